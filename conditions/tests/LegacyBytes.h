/*
 * Lets a test build a raw record by chained writes. Every writer stores its value one byte at a
 * time through a bounds-checked access to the same buffer and returns the record itself. Where two
 * writes overlap, the later one wins, so the order of a chain can matter.
 */
#pragma once
// A zero-filled older-instrument record that tests write fields into, little-endian, at byte
// offsets from its start.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

struct LegacyRecordBytes {
    explicit LegacyRecordBytes(std::size_t size) : bytes(size, 0) {}
    LegacyRecordBytes& U8(std::size_t at, std::uint8_t v) {
        bytes.at(at) = v;
        return *this;
    }
    LegacyRecordBytes& U16(std::size_t at, std::uint16_t v) {
        bytes.at(at) = static_cast<std::uint8_t>(v), bytes.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
        return *this;
    }
    LegacyRecordBytes& U32(std::size_t at, std::uint32_t v) {
        // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01. An offset past the end
        // throws instead of growing the record.
        for (std::size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
        return *this;
    }
    LegacyRecordBytes& F32(std::size_t at, float v) { return U32(at, std::bit_cast<std::uint32_t>(v)); }
    LegacyRecordBytes& F64(std::size_t at, double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        for (std::size_t i = 0; i < 8; ++i) bytes.at(at + i) = static_cast<std::uint8_t>(bits >> (8 * i));
        return *this;
    }
    // Narrow text, zero-terminated within `room`.
    LegacyRecordBytes& Text(std::size_t at, std::string_view text, std::size_t room) {
        // The whole room is written, so characters left there by an earlier write become zeros.
        for (std::size_t i = 0; i < room; ++i) bytes.at(at + i) = i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0;
        return *this;
    }
    std::vector<std::uint8_t> bytes;
};
