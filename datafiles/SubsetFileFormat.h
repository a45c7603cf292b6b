#pragma once
// The fixed records of the container file: the 32-byte file header and the 18-byte header in
// front of every section. Both are read and written field by field, little-endian.

#include <cstdint>
#include <string>
#include <string_view>

namespace subsetformat {
constexpr std::uint32_t kFileHeaderSize = 32;
constexpr std::uint32_t kSegmentHeaderSize = 18;
constexpr std::uint16_t kAttributeSectionId = 100;
constexpr std::uint16_t kDirectorySectionId = 101;
constexpr std::uint16_t kFreeBlockId = 1;
constexpr std::uint16_t kFirstStreamId = 2000;
constexpr std::uint16_t kLastStreamId = 3409;
constexpr std::uint32_t kNoPosition = 0xFFFFFFFF;
} // namespace subsetformat

struct SSubsetFileHeader {
    char magic[12] = {};
    char major[2] = {'0', '2'};
    char minor[2] = {'0', '0'};
    std::int32_t created = 0;
    std::int32_t modified = 0;
    std::uint32_t directoryPosition = subsetformat::kNoPosition;
    std::uint32_t directorySize = subsetformat::kNoPosition;

    // The header a new file gets: the written magic, "02", "00", both times `now`.
    static SSubsetFileHeader MakeDefault(std::int64_t now);

    bool IsOldFormat() const { return major[0] == '0' && major[1] == '1'; }
    std::string Encode() const;
    // False when fewer than 32 bytes are given; validity is IsSubsetFileHeader's business.
    bool Decode(std::string_view bytes);
};

// True when the 32 bytes start with one of the two magics (zero included), major "02" or "01"
// and minor "00".
bool IsSubsetFileHeader(std::string_view bytes);

// Seconds since 1970 clamped into the signed 32-bit field.
std::int32_t ClampFileTime(std::int64_t seconds);

struct SSegmentHeader {
    bool isFree = false; // "FREE  " instead of "SUBSET"; informative only
    std::uint16_t id = 0;
    std::uint32_t size = 0;

    std::string Encode() const;
    // The same bytes appended to `out`, which may keep its memory from one header to the next.
    void AppendTo(std::string& out) const;
    bool Decode(std::string_view bytes);
};
