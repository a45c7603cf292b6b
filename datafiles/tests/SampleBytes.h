#pragma once
// Byte builders for hand-made sample records: little-endian numbers, texts in the stream form
// and fixed-size narrow fields.

#include <cstdint>
#include <cstring>
#include <string>

namespace sample_bytes {

inline std::string I16(std::int16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
inline std::string I32(std::int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return s;
}
inline std::string F64(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, 8);
    std::string s;
    for (int i = 0; i < 8; ++i) s += static_cast<char>((bits >> (8 * i)) & 0xFF);
    return s;
}
// Tag 0xE0, version 1, byte length, UTF-16 with its terminator (ASCII texts only).
inline std::string Text(const std::string& ascii) {
    std::string s = "\xE0\x01";
    s += '\0';
    const std::uint32_t bytes = ascii.empty() ? 0 : static_cast<std::uint32_t>(2 * (ascii.size() + 1));
    s += I32(static_cast<std::int32_t>(bytes));
    if (ascii.empty()) return s;
    for (char c : ascii) {
        s += c;
        s += '\0';
    }
    return s + std::string(2, '\0');
}
inline std::string Narrow(const std::string& bytes, std::size_t width) {
    std::string s = bytes.substr(0, width);
    s.resize(width, '\0');
    return s;
}
inline std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

} // namespace sample_bytes
