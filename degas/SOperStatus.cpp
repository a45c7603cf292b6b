/*
 * Converts the status record between its 152 bytes and the struct. Decode and Encode use the same
 * offsets and must change together. Neither knows the buffer's length, so the caller must provide
 * all 152 bytes.
 */
#include "degas/SOperStatus.h"

#include <bit>

namespace {

std::uint32_t Read32(const std::uint8_t* p) {
    // Each byte is widened before its shift; left as an int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Write32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace

SOperStatus SOperStatus::Decode(const std::uint8_t* bytes) {
    SOperStatus status;
    for (int k = 0; k < kPorts; ++k) {
        // Port k starts at 24 * k: port 5 covers bytes 120 to 143, which puts the unit word at
        // 144.
        const std::uint8_t* p = bytes + SPortStatus::kSize * k;
        for (int i = 0; i < 4; ++i) status.ports[k].values[i] = std::bit_cast<float>(Read32(p + 4 * i));
        status.ports[k].eventCode = static_cast<std::int32_t>(Read32(p + 16));
        status.ports[k].reserved = Read32(p + 20);
    }
    status.unitWord = static_cast<std::int32_t>(Read32(bytes + 144));
    status.reserved = Read32(bytes + 148);
    return status;
}

void SOperStatus::Encode(std::uint8_t* bytes) const {
    for (int k = 0; k < kPorts; ++k) {
        std::uint8_t* p = bytes + SPortStatus::kSize * k;
        for (int i = 0; i < 4; ++i) Write32(p + 4 * i, std::bit_cast<std::uint32_t>(ports[k].values[i]));
        Write32(p + 16, static_cast<std::uint32_t>(ports[k].eventCode));
        Write32(p + 20, ports[k].reserved);
    }
    Write32(bytes + 144, static_cast<std::uint32_t>(unitWord));
    Write32(bytes + 148, reserved);
}
