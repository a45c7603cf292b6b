/*
 * Keeps bitmap files in memory in one map keyed by path, each entry with the file's bytes, its use
 * count and two offsets into the bytes. AcquireBitmap reads and checks a file on first use and
 * only counts after that; ReleaseBitmap counts down and erases the entry at zero. The getters look
 * up and never load, and their pointers lead into the entry's own bytes, so a caller must hold a
 * use for as long as it reads through them. The map has no lock, so calls must not overlap between
 * threads.
 */
#include "report/model/BitmapCache.h"

#include "platform/sys/PathMapping.h"

#include <fstream>
#include <map>
#include <vector>

namespace {

struct SEntry {
    std::int32_t users = 0;
    std::vector<std::uint8_t> data;
    SBitmapLayout layout;
};

std::map<CStr, SEntry>& Cache() {
    static std::map<CStr, SEntry> cache;
    return cache;
}

// Put together byte by byte, lowest first, so neither the alignment of `p` nor the byte order of
// the machine matters: 28 00 00 00 in hex gives 40.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}

std::int32_t I32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(U32(p));
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

constexpr std::size_t kFileHeader = 14;
constexpr std::int64_t kMaxDimension = 65535;

bool ReadWholeFile(const CStr& path, std::vector<std::uint8_t>& data) {
    // Opened at the end so that tellg gives the size; the read then starts over from 0.
    std::ifstream in(sys::ResolvePath(path.ToUtf8()), std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    // Tested before the resize, so an oversized file costs no memory. A failed tellg gives -1 and
    // is refused here together with an empty file.
    if (size <= 0 || static_cast<std::uint64_t>(size) > kMaxBitmapFileSize) return false;
    data.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(data.data()), size));
}

} // namespace

bool CheckBitmapFile(const std::uint8_t* data, std::size_t size, SBitmapLayout& layout) {
    // At least 54 bytes, so the fixed fields read below, up to byte 49, lie inside the buffer
    // before the real header size is known.
    if (data == nullptr || size < kFileHeader + 40 || data[0] != 'B' || data[1] != 'M') return false;
    const std::uint64_t bitsOffset = U32(data + 10);
    const std::uint32_t headerSize = U32(data + kFileHeader);
    // The header kinds that carry the full set of fields the drawing code reads.
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124) return false;
    if (kFileHeader + headerSize > size) return false;
    const std::uint8_t* info = data + kFileHeader;
    const std::int64_t width = I32(info + 4);
    const std::int64_t height = I32(info + 8);
    const std::uint16_t planes = U16(info + 12);
    const std::uint16_t bitCount = U16(info + 14);
    const std::uint32_t compression = U32(info + 16);
    const std::uint32_t sizeImage = U32(info + 20);
    const std::uint32_t coloursUsed = U32(info + 32);
    // A negative height means rows stored top to bottom. In 64 bits even the lowest 32-bit value
    // can be negated without overflow.
    const std::int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || width > kMaxDimension || rows == 0 || rows > kMaxDimension || planes != 1) return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) return false;

    std::uint64_t imageSize = 0;
    std::uint64_t masks = 0;
    switch (compression) {
    case 0:  // uncompressed
    case 3:  // bit fields: the masks follow a plain 40-byte header
        if (compression == 3) {
            if (bitCount != 16 && bitCount != 32) return false;
            // Three 4-byte masks follow the 40-byte header; the longer headers hold them within
            // their own size.
            if (headerSize == 40) masks = 12;
        }
        // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 is 8, so
        // 32 bytes a row. The dimension limits keep the product within 64 bits.
        imageSize = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4 * static_cast<std::uint64_t>(rows);
        break;
    case 1:  // run-length, 8 bits
    case 2:  // run-length, 4 bits
        // A packed size cannot be worked out from the dimensions, so the header has to give it.
        if ((compression == 1 && bitCount != 8) || (compression == 2 && bitCount != 4) || height < 0 || sizeImage == 0) return false;
        imageSize = sizeImage;
        break;
    default:
        return false;
    }
    std::uint64_t colours = coloursUsed;
    if (bitCount <= 8) {
        // Zero stands for the full table of the depth, 256 colours at 8 bits. A larger count than
        // the depth can index is refused.
        if (colours == 0) colours = std::uint64_t{1} << bitCount;
        if (colours > (std::uint64_t{1} << bitCount)) return false;
    } else if (colours > 256) {
        return false;
    }
    // An 8-bit file with a 40-byte header and a full table gives 14 + 40 + 0 + 1024 = 1078.
    const std::uint64_t tableEnd = kFileHeader + headerSize + masks + 4 * colours;
    // The order matters: `bitsOffset` is known not to exceed `size` before it is subtracted, so
    // the difference cannot wrap.
    if (tableEnd > size || bitsOffset < kFileHeader + headerSize + masks || bitsOffset > size || imageSize > size - bitsOffset)
        return false;
    layout.headerOffset = kFileHeader;
    layout.bitsOffset = static_cast<std::size_t>(bitsOffset);
    return true;
}

bool AcquireBitmap(const CStr& path) {
    auto& cache = Cache();
    auto found = cache.find(path);
    if (found != cache.end()) {
        // The file is not read again, so a change on disk goes unseen while the entry has users.
        ++found->second.users;
        return true;
    }
    SEntry entry;
    // The entry is built outside the map, so a failure leaves the cache as it was.
    if (!ReadWholeFile(path, entry.data) || !CheckBitmapFile(entry.data.data(), entry.data.size(), entry.layout)) return false;
    entry.users = 1;
    cache.emplace(path, std::move(entry));
    return true;
}

void ReleaseBitmap(const CStr& path) {
    auto& cache = Cache();
    auto found = cache.find(path);
    // A path without an entry, such as one whose AcquireBitmap failed, is ignored.
    if (found == cache.end()) return;
    if (--found->second.users <= 0) cache.erase(found);
}

const std::uint8_t* GetCachedBitmapHeader(const CStr& path) {
    auto& cache = Cache();
    auto found = cache.find(path);
    return found == cache.end() ? nullptr : found->second.data.data() + found->second.layout.headerOffset;
}

const std::uint8_t* GetCachedBitmapBits(const CStr& path) {
    auto& cache = Cache();
    auto found = cache.find(path);
    return found == cache.end() ? nullptr : found->second.data.data() + found->second.layout.bitsOffset;
}

int GetBitmapUserCount(const CStr& path) {
    auto& cache = Cache();
    auto found = cache.find(path);
    return found == cache.end() ? 0 : found->second.users;
}
