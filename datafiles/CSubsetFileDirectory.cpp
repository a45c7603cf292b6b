#include "datafiles/CSubsetFile.h"

#include <cstring>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

// Writing the directory: in place when its size is unchanged (only the bytes that changed),
// else as a new copy placed away from the old one before the header points at it.

namespace {

using namespace subsetformat;

// The bytes [first, last) outside which two strings of one size agree; first == last when equal.
std::pair<std::size_t, std::size_t> ChangedRange(std::string_view a, std::string_view b) {
    constexpr std::size_t kChunk = 64;
    const std::size_t n = a.size();
    std::size_t first = 0;
    while (first + kChunk <= n && std::memcmp(a.data() + first, b.data() + first, kChunk) == 0) first += kChunk;
    while (first < n && a[first] == b[first]) ++first;
    if (first == n) return {n, n};
    std::size_t last = n;
    while (last >= first + kChunk && std::memcmp(a.data() + last - kChunk, b.data() + last - kChunk, kChunk) == 0)
        last -= kChunk;
    while (last > first && a[last - 1] == b[last - 1]) --last;
    return {first, last};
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
        bytes = SSegmentHeader{false, kDirectorySectionId, size}.Encode();
        m_directory.Write(bytes);
        // The directory is rewritten on every relocation; only the bytes that changed since it
        // was last written need to reach the file for it to hold the whole new directory.
        std::size_t first = 0, last = bytes.size();
        if (m_directoryImage.size() == bytes.size()) {
            std::tie(first, last) = ChangedRange(bytes, m_directoryImage);
            if (first == last) return true;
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
