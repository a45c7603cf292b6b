#pragma once
// The data link's CRC-16: polynomial 0x1021, initial value 0, no reflection, no final XOR,
// most significant bit first through a 256-entry table built once per process.

#include <cstddef>
#include <cstdint>

// Fills the table; later calls do nothing. Crc16Update builds it when needed.
void BuildCrcTable();
// Continues the CRC `crc` over `length` bytes.
std::uint16_t Crc16Update(const std::uint8_t* data, std::size_t length, std::uint16_t crc);
