#pragma once
// Little-endian pieces for the hand-built records of the row and table tests.

#include <bit>
#include <cstdint>
#include <string>

inline std::string U8(unsigned v) { return std::string(1, static_cast<char>(v)); }

inline std::string U16(unsigned v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

inline std::string F64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    std::string s;
    for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return s;
}

inline const std::string kMarker = F64(std::bit_cast<double>(std::uint64_t{0x7FF8000000000000}));
