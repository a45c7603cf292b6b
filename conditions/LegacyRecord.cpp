/*
 * Decodes numbers and narrow text from a span of bytes. Multi-byte numbers share one template that
 * checks the bounds, brings the bytes into host order and copies them into the value, while single
 * bytes and text check their own bounds. No state is kept between calls.
 */
#include "conditions/LegacyRecord.h"

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace {

bool LegacyRecordFits(legacy::Record record, std::size_t at, std::size_t size) {
    // The first test must come first, because the subtraction is unsigned and would wrap for an
    // offset past the end. In a 10-byte record, four bytes at 8 fail since only 2 remain.
    return at <= record.size() && record.size() - at >= size;
}

template <class T>
T LegacyRecordRead(legacy::Record record, std::size_t at) {
    if (!LegacyRecordFits(record, at, sizeof(T))) return T{};
    // The records are little-endian whatever the host.
    unsigned char bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = record[at + i];
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(bytes[i], bytes[sizeof(T) - 1 - i]);
    T value;
    // Copying the bytes avoids a misaligned read: fields may start at odd offsets, such as 745.
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

} // namespace

namespace legacy {

std::uint8_t Byte(Record record, std::size_t at) { return at < record.size() ? record[at] : 0; }
std::uint16_t U16(Record record, std::size_t at) { return LegacyRecordRead<std::uint16_t>(record, at); }
std::int16_t I16(Record record, std::size_t at) { return LegacyRecordRead<std::int16_t>(record, at); }
std::uint32_t U32(Record record, std::size_t at) { return LegacyRecordRead<std::uint32_t>(record, at); }
std::int32_t I32(Record record, std::size_t at) { return LegacyRecordRead<std::int32_t>(record, at); }
float F32(Record record, std::size_t at) { return LegacyRecordRead<float>(record, at); }
double F64(Record record, std::size_t at) { return LegacyRecordRead<double>(record, at); }

std::string Narrow(Record record, std::size_t at, std::size_t room) {
    std::string out;
    for (std::size_t i = 0; i < room && at < record.size() && i < record.size() - at; ++i) {
        const auto c = static_cast<char>(record[at + i]);
        if (c == '\0') break;
        out.push_back(c);
    }
    return out;
}

double SingleRatio(float a, float b) {
    // Negative zero also compares equal to 0, so the infinity's sign comes from `a` alone.
    if (b == 0.0f) {
        if (a > 0.0f) return std::numeric_limits<double>::infinity();
        if (a < 0.0f) return -std::numeric_limits<double>::infinity();
        return std::numeric_limits<double>::quiet_NaN();
    }
    return static_cast<double>(a / b);
}

} // namespace legacy
