#pragma once
// Reading older instruments' data records: little-endian fields at byte offsets counted from
// the record's start. A field that does not lie wholly inside the record reads as 0, so a
// short or damaged record never reads past its bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace legacy {

using Record = std::span<const std::uint8_t>;

std::uint8_t Byte(Record record, std::size_t at);
std::uint16_t U16(Record record, std::size_t at);
std::int16_t I16(Record record, std::size_t at);
std::uint32_t U32(Record record, std::size_t at);
std::int32_t I32(Record record, std::size_t at);
float F32(Record record, std::size_t at);
double F64(Record record, std::size_t at);
// A narrow text field: up to its zero byte, its room or the record's end (Windows-1252 bytes).
std::string Narrow(Record record, std::size_t at, std::size_t room);

// a / b computed in single precision, then widened, as the older instruments did; a division
// by 0 gives an infinity of a's sign (NaN for 0 / 0) without a floating-point trap.
double SingleRatio(float a, float b);

} // namespace legacy
