/*
 * Turns byte strings into integers and back through a reader that moves one position forward over
 * a borrowed view and a writer that appends to a borrowed string. Both use the same byte order, so
 * fields must be read in the order and widths they were written. Failure is sticky: after one
 * short read the later ones give zero or an empty view, so a caller can read a whole record and
 * test Ok() once.
 */
#pragma once
// Little-endian fields of the data-file forms, read with a bound: every read checks what is left
// of the bytes it was given and fails (leaving the reader failed) instead of reading past them.

#include <cstdint>
#include <string>
#include <string_view>

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_ok; }
    std::size_t Remaining() const { return m_ok ? m_bytes.size() - m_pos : 0; }
    std::size_t Position() const { return m_pos; }

    bool Has(std::size_t n) {
        // m_pos never passes the size, so this subtraction cannot wrap, whereas m_pos + n could
        // for a huge n.
        if (!m_ok || n > m_bytes.size() - m_pos) m_ok = false;
        return m_ok;
    }
    std::uint8_t U8() { return static_cast<std::uint8_t>(Get(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Get(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Get(4)); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::string_view Bytes(std::size_t n) {
        if (!Has(n)) return {};
        auto v = m_bytes.substr(m_pos, n);
        m_pos += n;
        return v;
    }
    void Skip(std::size_t n) { Bytes(n); }

private:
    std::uint64_t Get(std::size_t n) {
        if (!Has(n)) return 0;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i)
            v |= std::uint64_t(static_cast<unsigned char>(m_bytes[m_pos + i])) << (8 * i);
        m_pos += n;
        return v;
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    bool m_ok = true;
};

class ByteWriter {
public:
    explicit ByteWriter(std::string& out) : m_out(out) {}
    void U8(std::uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void U16(std::uint16_t v) { Put(v, 2); }
    void U32(std::uint32_t v) { Put(v, 4); }
    void I32(std::int32_t v) { Put(static_cast<std::uint32_t>(v), 4); }
    void Bytes(std::string_view b) { m_out.append(b); }
    void Zeros(std::size_t n) { m_out.append(n, '\0'); }

private:
    void Put(std::uint64_t v, std::size_t n) {
        // n must not exceed 8.
        char bytes[8];
        for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        m_out.append(bytes, n);
    }
    std::string& m_out;
};
