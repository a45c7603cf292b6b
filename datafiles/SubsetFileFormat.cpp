/*
 * Packs and unpacks the fixed records of the container file through ByteWriter and ByteReader.
 * Encoding and decoding rely on the same field order and widths, so a change on one side needs the
 * same change on the other. Decoding checks only the length; whether a file header is acceptable
 * is decided separately by IsSubsetFileHeader on the raw bytes.
 */
#include "datafiles/SubsetFileFormat.h"

#include "datafiles/ByteFields.h"

#include <cstring>
#include <limits>

namespace {
// Eleven characters and the terminating zero fill the 12 bytes, so the comparisons cover the zero
// too.
constexpr char kMagic[12] = "^vVHT##&&FS";
constexpr char kOldMagic[12] = "C++ IS GOOD";
} // namespace

SSubsetFileHeader SSubsetFileHeader::MakeDefault(std::int64_t now) {
    SSubsetFileHeader h;
    std::memcpy(h.magic, kMagic, sizeof h.magic);
    h.created = h.modified = ClampFileTime(now);
    return h;
}

std::string SSubsetFileHeader::Encode() const {
    std::string out;
    ByteWriter w(out);
    w.Bytes(std::string_view(magic, 12));
    w.Bytes(std::string_view(major, 2));
    w.Bytes(std::string_view(minor, 2));
    w.I32(created);
    w.I32(modified);
    w.U32(directoryPosition);
    w.U32(directorySize);
    return out;
}

bool SSubsetFileHeader::Decode(std::string_view bytes) {
    ByteReader r(bytes);
    // This one check covers all the reads below: 12 + 2 + 2 + 4 * 4 = 32 bytes.
    if (!r.Has(subsetformat::kFileHeaderSize)) return false;
    std::memcpy(magic, r.Bytes(12).data(), 12);
    std::memcpy(major, r.Bytes(2).data(), 2);
    std::memcpy(minor, r.Bytes(2).data(), 2);
    created = r.I32();
    modified = r.I32();
    directoryPosition = r.U32();
    directorySize = r.U32();
    return true;
}

bool IsSubsetFileHeader(std::string_view bytes) {
    if (bytes.size() < subsetformat::kFileHeaderSize) return false;
    const bool magicOk = std::memcmp(bytes.data(), kMagic, 12) == 0 || std::memcmp(bytes.data(), kOldMagic, 12) == 0;
    // Needs the length check above, since substr throws when its start lies past the end.
    const auto major = bytes.substr(12, 2);
    return magicOk && (major == "02" || major == "01") && bytes.substr(14, 2) == "00";
}

std::int32_t ClampFileTime(std::int64_t seconds) {
    if (seconds < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (seconds > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(seconds);
}

std::string SSegmentHeader::Encode() const {
    std::string out;
    AppendTo(out);
    return out;
}

void SSegmentHeader::AppendTo(std::string& out) const {
    ByteWriter w(out);
    w.Bytes(isFree ? "FREE  " : "SUBSET");
    // The decimal id, zero-terminated inside six bytes; the rest is zero.
    std::string text = std::to_string(id);
    // An id has at most five digits (65535), so at least one zero remains; 300 becomes "300" and
    // three zeros.
    text.resize(6, '\0');
    w.Bytes(text);
    w.U16(id);
    w.U32(size);
}

bool SSegmentHeader::Decode(std::string_view bytes) {
    ByteReader r(bytes);
    if (!r.Has(subsetformat::kSegmentHeaderSize)) return false;
    isFree = r.Bytes(6) == "FREE  ";
    // The decimal text is passed over; the id comes from the binary field after it.
    r.Skip(6);
    id = r.U16();
    size = r.U32();
    return true;
}
