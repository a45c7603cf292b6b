#pragma once
// The element store of every record table: a growable array indexed by 16-bit numbers, and one
// default element that answers every index past the end and fills the table when it grows.

#include "foundation/IsIterable.h"

#include <cstdint>
#include <vector>

template <class T, std::uint16_t N = 0>
class TDynamicTableBase : public NMeta::IsIterable {
public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    TDynamicTableBase() : m_default(), m_elements(N, m_default) {}
    TDynamicTableBase(const TDynamicTableBase&) = default;
    TDynamicTableBase& operator=(const TDynamicTableBase& other) { return Assign(other); }
    virtual ~TDynamicTableBase() = default;

    // Copies the other's elements; this table keeps its own default element.
    virtual TDynamicTableBase& Assign(const TDynamicTableBase& other) {
        if (this != &other) m_elements = other.m_elements;
        return *this;
    }

    // 1 when the element was erased, 0 when the index is not below the count.
    virtual int RemoveAt(std::uint16_t index) {
        if (index >= GetCount()) return 0;
        m_elements.erase(m_elements.begin() + index);
        return 1;
    }

    virtual void RemoveAll() { m_elements.clear(); }

    // Erases the elements from n on, or appends copies of the default element; the new count.
    virtual std::uint16_t SetSize(std::uint16_t n) {
        m_elements.resize(n, m_default);
        return GetCount();
    }

    std::uint16_t GetCount() const { return static_cast<std::uint16_t>(m_elements.size()); }

    // The element at `index`, or the default element past the end (so a write through an index
    // past the end changes the default element).
    T& GetAt(std::uint16_t index) { return index < GetCount() ? m_elements[index] : m_default; }
    const T& GetAt(std::uint16_t index) const { return index < GetCount() ? m_elements[index] : m_default; }
    T& operator[](std::uint16_t index) { return GetAt(index); }
    const T& operator[](std::uint16_t index) const { return GetAt(index); }

    // Exchanges the elements (each table keeps its default element) without copying them.
    void SwapElements(TDynamicTableBase& other) noexcept { m_elements.swap(other.m_elements); }

    T& GetDefault() { return m_default; }
    const T& GetDefault() const { return m_default; }

    iterator begin() { return m_elements.begin(); }
    iterator end() { return m_elements.end(); }
    const_iterator begin() const { return m_elements.begin(); }
    const_iterator end() const { return m_elements.end(); }

protected:
    T m_default;
    std::vector<T> m_elements;
};
