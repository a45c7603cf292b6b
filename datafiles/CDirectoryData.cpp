#include "datafiles/CDirectoryData.h"

#include "datafiles/ByteFields.h"
#include "datafiles/SubsetFileFormat.h"

#include <algorithm>
#include <utility>

void CDirectoryData::Reset() {
    m_entries.clear();
    freeList.Reset();
}

const SDirEntry& CDirectoryData::Find(std::uint16_t id) const {
    static const SDirEntry kNone{};
    for (const auto& e : m_entries)
        if (e.id == id) return e;
    return kNone;
}

std::set<std::uint16_t> CDirectoryData::GetSectionIds() const {
    std::set<std::uint16_t> ids;
    for (const auto& e : m_entries) ids.insert(e.id);
    return ids;
}

bool CDirectoryData::SetEntry(std::uint16_t id, std::uint32_t position, std::uint32_t size) {
    for (auto& e : m_entries)
        if (e.id == id) {
            e.position = position;
            e.size = size;
            return true;
        }
    if (m_entries.size() >= kMaxEntries) return false;
    m_entries.push_back({id, position, size});
    return true;
}

void CDirectoryData::RemoveEntry(std::uint16_t id) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const SDirEntry& e) { return e.id == id; });
    if (it == m_entries.end()) return;
    const SDirEntry gone = *it;
    *it = m_entries.back();
    m_entries.pop_back();
    // Position 0 marks an entry that was never placed; freeing it would hand out the file header.
    if (gone.position >= subsetformat::kFileHeaderSize)
        FreeBytes(gone.position, Extent(gone));
}

std::uint64_t CDirectoryData::Extent(const SDirEntry& e) const {
    // A streamed entry's size counts its header; one shorter than the header is damage, and
    // still covers the header's bytes, so that no write lands on them.
    if (IsStreamed(e.id)) return std::max<std::uint64_t>(e.size, subsetformat::kSegmentHeaderSize);
    return std::uint64_t(e.size) + subsetformat::kSegmentHeaderSize;
}

std::uint32_t CDirectoryData::EndOfData(std::uint32_t start, std::uint32_t headerSize) const {
    std::uint64_t end = start;
    for (const auto& e : m_entries) {
        if (e.position == 0) continue;
        const std::uint64_t extent = IsStreamed(e.id) ? std::max<std::uint64_t>(e.size, headerSize) : e.size + headerSize;
        end = std::max(end, std::uint64_t(e.position) + extent);
    }
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(end, 0xFFFFFFFFu));
}

bool CDirectoryData::IsLive(std::uint64_t from, std::uint64_t to) const {
    for (const auto& e : m_entries) {
        if (e.position == 0) continue;
        const std::uint64_t a = e.position, b = a + Extent(e);
        if (a < to && from < b) return true;
    }
    return false;
}

bool CDirectoryData::SharesBytes(const SDirEntry& e) const {
    const std::uint64_t from = e.position, to = from + Extent(e);
    for (const auto& other : m_entries) {
        if (other.id == e.id || other.position == 0) continue;
        const std::uint64_t a = other.position, b = a + Extent(other);
        if (a < to && from < b) return true;
    }
    return false;
}

void CDirectoryData::FreeBytes(std::uint32_t position, std::uint64_t size) {
    // A damaged directory can hold entries that share bytes; freeing one section's place must
    // not hand out the bytes another still reads from.
    const std::uint64_t from = position, to = from + size;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> live;
    for (const auto& e : m_entries) {
        if (e.position == 0) continue;
        const std::uint64_t a = e.position, b = a + Extent(e);
        if (a < to && from < b) live.emplace_back(a, b);
    }
    std::sort(live.begin(), live.end());
    auto add = [&](std::uint64_t a, std::uint64_t b) {
        if (b <= a) return;
        const auto size = static_cast<std::uint32_t>(std::min<std::uint64_t>(b - a, 0xFFFFFFFFu));
        freeList.Add(static_cast<std::uint32_t>(a), size, LiveCheck());
    };
    std::uint64_t at = from;
    for (const auto& [a, b] : live) {
        add(at, std::min(a, to));
        at = std::max(at, b);
    }
    add(at, to);
}

CFreeList::LiveCheck CDirectoryData::LiveCheck() const {
    return [this](std::uint32_t from, std::uint32_t to) { return IsLive(from, to); };
}

std::uint32_t CDirectoryData::GetStreamSize() const {
    return 1 + 2 + 10u * kMaxEntries + freeList.GetStreamSize();
}

void CDirectoryData::Write(std::string& out) const {
    out.reserve(out.size() + GetStreamSize());
    ByteWriter w(out);
    w.U8(kVersion);
    w.U16(GetCount());
    for (const auto& e : m_entries) {
        w.U16(e.id);
        w.U32(e.position);
        w.U32(e.size);
    }
    w.Zeros(10u * (kMaxEntries - m_entries.size()));
    freeList.Write(out);
}

bool CDirectoryData::Read(ByteReader& in) {
    Reset();
    const std::uint8_t version = in.U8();
    if (!in.Ok() || version == 0 || version > kVersion) return false;
    const std::uint16_t slots = version == 1 ? kOldMaxEntries : kMaxEntries;
    const std::uint16_t count = in.U16();
    if (!in.Ok() || count > slots || !in.Has(10u * slots)) return false;
    // Slots past the count hold nothing: stepped over, not decoded (a directory has 1,410 and a
    // small document uses three).
    for (std::uint16_t i = 0; i < count; ++i) {
        SDirEntry e;
        e.id = in.U16();
        e.position = in.U32();
        e.size = in.U32();
        if (e.id != 0 && !Has(e.id)) m_entries.push_back(e);
    }
    in.Skip(10u * (slots - count));
    if (!oldFormat && !freeList.Read(in)) freeList.Reset();
    return true;
}

void CDirectoryData::Sanitize(std::uint64_t fileSize, std::uint64_t directoryFrom, std::uint64_t directoryTo) {
    std::erase_if(m_entries, [&](const SDirEntry& e) {
        // The file header locates the directory; an entry claiming its id is damage that would
        // offer the directory as an ordinary section.
        if (e.id == subsetformat::kDirectorySectionId) return true;
        if (e.position == 0) return false; // not placed yet: harmless
        // Which ids are streamed is the document's to say, after opening (schedule files start
        // at 3100): an entry from 2000 up may be either kind, so it is judged by the fewest bytes
        // it can cover.
        const std::uint64_t least =
            std::uint64_t(e.size) + (e.id < subsetformat::kFirstStreamId ? subsetformat::kSegmentHeaderSize : 0);
        const std::uint64_t end = e.position + least;
        return e.position < subsetformat::kFileHeaderSize || end > fileSize ||
               (e.position < directoryTo && directoryFrom < end);
    });
    std::uint64_t lastEnd = 0;
    bool changed = false;
    std::vector<SFreeBlock> kept;
    for (const auto& b : freeList.GetBlocks()) {
        const std::uint64_t from = b.position, to = from + b.size;
        const bool bad = from < std::max<std::uint64_t>(lastEnd, subsetformat::kFileHeaderSize) || to > fileSize ||
                         IsLive(from, to) || (from < directoryTo && directoryFrom < to);
        if (bad) {
            changed = true;
            continue;
        }
        kept.push_back(b);
        lastEnd = to;
    }
    if (!changed) return;
    const std::uint16_t capacity = freeList.GetCapacity();
    freeList.Reset();
    for (const auto& b : kept) freeList.Add(b.position, b.size, LiveCheck());
    freeList.Reserve(capacity);
}
