/*
 * Computes the CRC one byte at a time from a table made on first use.
 */
#include "link/Crc16.h"

#include <array>

namespace {

std::array<std::uint16_t, 256> MakeTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        // For i = 1, seven shifts turn 0x0100 into 0x8000 and the eighth leaves 0x1021.
        std::uint16_t crc = static_cast<std::uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
        table[i] = crc;
    }
    return table;
}

const std::array<std::uint16_t, 256>& Table() {
    static const std::array<std::uint16_t, 256> table = MakeTable();
    return table;
}

} // namespace

void BuildCrcTable() { (void)Table(); }

std::uint16_t Crc16Update(const std::uint8_t* data, std::size_t length, std::uint16_t crc) {
    const auto& table = Table();
    // Length 0 returns crc unchanged; data may be fed in pieces by passing each result on.
    for (std::size_t i = 0; i < length; ++i)
        crc = static_cast<std::uint16_t>((crc << 8) ^ table[((crc >> 8) ^ data[i]) & 0xFF]);
    return crc;
}
