#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

// The counted array the numeric library takes and returns: a count, a capacity and an owned
// buffer (none while the capacity is 0). Work areas are resized over and over during a fit, so a
// resize keeps its buffer whenever it is large enough.
template <class T>
class CNumVector {
public:
    CNumVector() = default;

    explicit CNumVector(std::uint32_t count) { Resize(count); }

    CNumVector(std::uint32_t count, const T* values)
    {
        Resize(count);
        if (count > 0) std::copy(values, values + count, m_buffer.get());
    }

    // A copy holds exactly the source's elements: capacity = count, no buffer when empty.
    CNumVector(const CNumVector& other)
    {
        if (other.m_count > 0) {
            m_buffer.reset(new T[other.m_count]);
            m_capacity = other.m_count;
            m_count = other.m_count;
            std::copy(other.begin(), other.end(), m_buffer.get());
        }
    }

    // Assignment keeps this buffer when it is large enough; an empty source frees it.
    CNumVector& operator=(const CNumVector& other)
    {
        if (this == &other) return *this;
        if (other.m_count == 0) {
            FreeArrayBuffer();
            return *this;
        }
        if (m_capacity < other.m_count) {
            m_buffer.reset(new T[other.m_count]);
            m_capacity = other.m_count;
        }
        m_count = other.m_count;
        std::copy(other.begin(), other.end(), m_buffer.get());
        return *this;
    }

    CNumVector(CNumVector&& other) noexcept
        : m_count(other.m_count), m_capacity(other.m_capacity), m_buffer(std::move(other.m_buffer))
    {
        other.m_count = other.m_capacity = 0;
    }

    CNumVector& operator=(CNumVector&& other) noexcept
    {
        if (this != &other) {
            m_count = other.m_count;
            m_capacity = other.m_capacity;
            m_buffer = std::move(other.m_buffer);
            other.m_count = other.m_capacity = 0;
        }
        return *this;
    }

    // Sets the count. The buffer is replaced only when the count exceeds the capacity, and
    // released when the count is 0. New elements are value-initialised (0 for numbers), also
    // those that reuse capacity left by an earlier shrink; elements kept from before hold their
    // old values.
    void Resize(std::uint32_t count)
    {
        if (count == 0) {
            FreeArrayBuffer();
            return;
        }
        if (count > m_capacity) {
            std::unique_ptr<T[]> grown(new T[count]);
            if (m_count > 0) std::copy(begin(), end(), grown.get());
            m_buffer = std::move(grown);
            m_capacity = count;
        }
        if (count > m_count) std::fill(m_buffer.get() + m_count, m_buffer.get() + count, T());
        m_count = count;
    }

    // As Resize, but elements beyond the old count are left unset: for a caller that writes
    // every one of them next (stream readers filling large grids).
    void ResizeForOverwrite(std::uint32_t count)
    {
        if (count == 0) {
            FreeArrayBuffer();
            return;
        }
        if (count > m_capacity) {
            std::unique_ptr<T[]> grown(new T[count]);
            if (m_count > 0) std::copy(begin(), end(), grown.get());
            m_buffer = std::move(grown);
            m_capacity = count;
        }
        m_count = count;
    }

    void FreeArrayBuffer()
    {
        m_buffer.reset();
        m_count = 0;
        m_capacity = 0;
    }

    void Fill(const T& value) { std::fill(begin(), end(), value); }

    std::uint32_t GetCount() const { return m_count; }
    std::uint32_t GetCapacity() const { return m_capacity; }
    bool IsEmpty() const { return m_count == 0; }

    T& operator[](std::size_t i) { return m_buffer[i]; }
    const T& operator[](std::size_t i) const { return m_buffer[i]; }

    T* data() { return m_buffer.get(); }
    const T* data() const { return m_buffer.get(); }
    T* begin() { return m_buffer.get(); }
    T* end() { return m_buffer.get() + m_count; }
    const T* begin() const { return m_buffer.get(); }
    const T* end() const { return m_buffer.get() + m_count; }

private:
    std::uint32_t m_count = 0;
    std::uint32_t m_capacity = 0;
    std::unique_ptr<T[]> m_buffer;
};
