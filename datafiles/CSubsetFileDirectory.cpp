#include "datafiles/CSubsetFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

// Writing the directory: in place when its size is unchanged (only the bytes that changed),
// else as a new copy placed away from the old one before the header points at it.

namespace {

using namespace subsetformat;

// The bytes [first, last) of [from, to) outside which two strings agree; first == last when equal.
std::pair<std::size_t, std::size_t> ChangedRange(std::string_view a, std::string_view b, std::size_t from,
                                                 std::size_t to) {
    constexpr std::size_t kChunk = 64;
    std::size_t first = from;
    while (first + kChunk <= to && std::memcmp(a.data() + first, b.data() + first, kChunk) == 0) first += kChunk;
    while (first < to && a[first] == b[first]) ++first;
    if (first == to) return {to, to};
    std::size_t last = to;
    while (last >= first + kChunk && std::memcmp(a.data() + last - kChunk, b.data() + last - kChunk, kChunk) == 0)
        last -= kChunk;
    while (last > first && a[last - 1] == b[last - 1]) --last;
    return {first, last};
}

// Where two directory images of one size (section header included) can differ: the entry table
// up to the longer one's last entry, and the free list up to the longer one's last block. Both
// are zeros beyond those, as the directory writes them.
struct SDirectorySpans {
    std::size_t entriesEnd, freeListFrom, freeListEnd;
};
SDirectorySpans DirectorySpans(std::string_view a, std::string_view b) {
    constexpr std::size_t kBody = kSegmentHeaderSize;
    constexpr std::size_t kFreeList = kBody + 3 + 10u * CDirectoryData::kMaxEntries;
    auto u16 = [](std::string_view s, std::size_t at) {
        return std::size_t(static_cast<unsigned char>(s[at])) | std::size_t(static_cast<unsigned char>(s[at + 1])) << 8;
    };
    const std::size_t entries = std::max(u16(a, kBody + 1), u16(b, kBody + 1));
    const std::size_t blocks = std::max(u16(a, kFreeList + 3), u16(b, kFreeList + 3)); // sentinels included
    return {std::min(a.size(), kBody + 3 + 10 * entries), kFreeList, std::min(a.size(), kFreeList + 5 + 8 * blocks)};
}

} // namespace

bool CSubsetFile::WriteDirectory() {
    if (m_readOnly) {
        m_error = EACCES;
        return false;
    }
    if (!m_stream && !CreateFile()) return false;
    const std::uint32_t oldPos = m_header.directoryPosition, oldSize = m_header.directorySize;
    const bool oldValid = oldPos != kNoPosition && oldPos != 0 && oldSize != 0;
    std::uint32_t size = m_directory.GetStreamSize();
    m_header.modified = ClampFileTime(Now());
    if (oldValid && oldSize == size) {
        std::string& bytes = m_directoryBytes;
        bytes.clear();
        SSegmentHeader{false, kDirectorySectionId, size}.AppendTo(bytes);
        m_directory.Write(bytes);
        // The directory is rewritten on every relocation; only the bytes that changed since it
        // was last written need to reach the file for it to hold the whole new directory.
        std::size_t first = 0, last = bytes.size();
        if (m_directoryImage.size() == bytes.size()) {
            const auto spans = DirectorySpans(bytes, m_directoryImage);
            const auto entries = ChangedRange(bytes, m_directoryImage, 0, spans.entriesEnd);
            const auto freeList = ChangedRange(bytes, m_directoryImage, spans.freeListFrom, spans.freeListEnd);
            const bool entriesChanged = entries.first != entries.second, freeListChanged = freeList.first != freeList.second;
            if (!entriesChanged && !freeListChanged) return true;
            first = entriesChanged ? entries.first : freeList.first;
            last = freeListChanged ? freeList.second : entries.second;
        }
        const bool ok = WriteAt(oldPos + static_cast<std::uint32_t>(first),
                                std::string_view(bytes).substr(first, last - first), true);
        if (ok) m_directoryImage.swap(bytes);
        else m_directoryImage.clear();
        return ok;
    }
    m_directoryImage.clear();
    // Place the new copy away from the old one; the old block joins the free list only in the
    // written copy, so the directory on disk stays valid until the header points elsewhere.
    std::uint32_t position = m_directory.freeList.Take(size + kSegmentHeaderSize);
    if (position == 0) position = FindAppendPosition(size + kSegmentHeaderSize);
    if (oldValid) m_directory.freeList.Add(oldPos, oldSize + kSegmentHeaderSize, m_directory.LiveCheck());
    const std::uint32_t grown = m_directory.GetStreamSize();
    if (grown < size) {
        m_directory.freeList.Reserve(static_cast<std::uint16_t>((size - 5 - 3 - 10u * CDirectoryData::kMaxEntries) / 8));
    } else if (grown > size) {
        // Freeing the old block raised the free list's capacity: the taken room is too small.
        // Give it back and append with room for the largest list this placement can produce.
        m_directory.freeList.Add(position, size + kSegmentHeaderSize, m_directory.LiveCheck());
        const auto blocks = std::uint32_t(m_directory.freeList.GetBlocks().size());
        m_directory.freeList.Reserve(static_cast<std::uint16_t>(((blocks + 3) / 50) * 50 + 50));
        size = m_directory.GetStreamSize();
        position = FindAppendPosition(size + kSegmentHeaderSize);
        const std::uint32_t now = m_directory.GetStreamSize();
        if (now < size)
            m_directory.freeList.Reserve(static_cast<std::uint16_t>((size - 5 - 3 - 10u * CDirectoryData::kMaxEntries) / 8));
    }
    std::string bytes = SSegmentHeader{false, kDirectorySectionId, size}.Encode();
    m_directory.Write(bytes);
    if (bytes.size() != size + kSegmentHeaderSize) {
        OnError(subseterror::kSizeMismatch);
        return false;
    }
    if (!WriteAt(position, bytes, true)) return false; // on disk before the header points at it
    m_directoryImage = bytes;
    m_header.directoryPosition = position;
    m_header.directorySize = size;
    if (!WriteAt(0, m_header.Encode(), true)) return false;
    if (oldValid) MarkFree(oldPos, oldSize);
    return true;
}
