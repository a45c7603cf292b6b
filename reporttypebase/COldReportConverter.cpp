/*
 * Reads little-endian fields out of an instrument record for the conversions a derived class
 * supplies. The readers ask HasField before touching bytes and give an empty optional when the
 * field does not fit; the signed readers reinterpret the unsigned result, so they share its bounds
 * check. A conversion that meets an empty optional can return SkipShortRecord's false, which
 * leaves the reason in the error text.
 */
#include "reporttypebase/COldReportConverter.h"

#include "foundation/MessageFormat.h"

#include <boost/format.hpp>
#include "resources/ids/SurfaceReports.h"

#include <cstring>

bool COldReportConverter::HasField(const std::uint8_t* record, std::size_t length, std::size_t offset, std::size_t size) {
    // The order matters: once the offset is known to be within the length, the subtraction cannot
    // wrap. With length 10, offset 8 admits 2 bytes but not 4.
    return record != nullptr && offset <= length && size <= length - offset;
}

std::optional<std::uint8_t> COldReportConverter::ReadUInt8(const std::uint8_t* record, std::size_t length,
                                                           std::size_t offset) {
    if (!HasField(record, length, offset, 1)) return std::nullopt;
    return record[offset];
}

std::optional<std::int8_t> COldReportConverter::ReadInt8(const std::uint8_t* record, std::size_t length,
                                                         std::size_t offset) {
    const auto byte = ReadUInt8(record, length, offset);
    if (!byte) return std::nullopt;
    return static_cast<std::int8_t>(*byte);
}

std::optional<std::uint16_t> COldReportConverter::ReadUInt16(const std::uint8_t* record, std::size_t length,
                                                             std::size_t offset) {
    if (!HasField(record, length, offset, 2)) return std::nullopt;
    return static_cast<std::uint16_t>(record[offset] | record[offset + 1] << 8);
}

std::optional<std::int16_t> COldReportConverter::ReadInt16(const std::uint8_t* record, std::size_t length,
                                                           std::size_t offset) {
    const auto word = ReadUInt16(record, length, offset);
    if (!word) return std::nullopt;
    return static_cast<std::int16_t>(*word);
}

std::optional<float> COldReportConverter::ReadFloat(const std::uint8_t* record, std::size_t length, std::size_t offset) {
    if (!HasField(record, length, offset, 4)) return std::nullopt;
    // Each byte is widened before its shift, so the top byte never lands in an int's sign bit.
    // Bytes 00 00 80 3F give 0x3F800000, which is 1.0f.
    const std::uint32_t bits = static_cast<std::uint32_t>(record[offset]) | static_cast<std::uint32_t>(record[offset + 1]) << 8 |
                               static_cast<std::uint32_t>(record[offset + 2]) << 16 |
                               static_cast<std::uint32_t>(record[offset + 3]) << 24;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool COldReportConverter::SkipShortRecord(std::size_t length, std::size_t offset) {
    boost::wformat text = FormatFromResource(res::IDS_SURF_OLD_RECORD_SHORT);
    // A resource text whose placeholders do not match the two values then still gives a message
    // instead of throwing.
    text.exceptions(boost::io::no_error_bits);
    text % static_cast<unsigned long long>(length) % static_cast<unsigned long long>(offset);
    m_error = CStr(text);
    return false;
}
