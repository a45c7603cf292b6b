/*
 * Opens streamed sections as read or write segments and copies them from one container file to
 * another. Callers own the segments, while m_segments holds plain pointers to those that opened,
 * so a segment must be unlinked before it is destroyed. A refused open still returns a segment,
 * closed with a reason and detached from the file, so callers test IsUsable rather than the
 * pointer. A writer's section is created at the end of the data, where it has room to grow.
 */
#include "datafiles/CSubsetFile.h"

#include "datafiles/CSeqFileSegment.h"
#include "datafiles/CVHIHub.h"

#include <algorithm>
#include <memory>
#include <string>

// Streamed sections: opened for reading or writing through segments, and copied between files.

using namespace subsetformat;

bool CSubsetFile::HasSectionHeader(std::uint16_t id) {
    std::string raw;
    SSegmentHeader h;
    return ReadAt(m_directory.GetPosition(id), kSegmentHeaderSize, raw) && h.Decode(raw) && h.id == id;
}

void CSubsetFile::Unlink(CSeqFileSegment* segment) { std::erase(m_segments, segment); }

CWriteSegment* CSubsetFile::FindWriter() const {
    for (auto* s : m_segments)
        if (s->m_writer) return static_cast<CWriteSegment*>(s);
    return nullptr;
}

// Call this after the directory entry has changed, since Locate is what makes open segments follow
// their section to its new place.
void CSubsetFile::MoveSegments(std::uint16_t id) {
    for (auto* s : m_segments)
        if (s->GetId() == id && s->IsUsable()) s->Locate();
}

// Without a hub nobody counts as a holder, so checked opens are refused.
bool CSubsetFile::OwnerHoldsFile(CBaseVHI* owner) const {
    auto* hub = CVHIHub::GetInstance();
    return hub && hub->Holds(owner, m_key);
}

std::uint16_t CSubsetFile::FirstFreeStreamId(std::uint32_t from) const {
    // The 32-bit counter can step past the last id without wrapping; 0 means that no id is free.
    for (std::uint32_t id = from; id <= kLastStreamId; ++id)
        if (!m_directory.Has(static_cast<std::uint16_t>(id))) return static_cast<std::uint16_t>(id);
    return 0;
}

std::shared_ptr<CReadSegment> CSubsetFile::OpenReadSegment(CBaseVHI* owner, std::uint16_t id, bool check) {
    auto segment = std::make_shared<CReadSegment>(owner, this, id);
    if (!m_stream) {
        segment->m_file = nullptr;
        segment->Close(segmentreason::kNoSection);
    } else if (check && !OwnerHoldsFile(owner)) {
        segment->m_file = nullptr;
        segment->Close(segmentreason::kNotHolder);
    } else if (!segment->Locate() || !HasSectionHeader(id)) {
        segment->m_file = nullptr;
        segment->Close(segmentreason::kNoSection);
    } else {
        m_segments.insert(m_segments.begin(), segment.get());
    }
    return segment;
}

std::shared_ptr<CWriteSegment> CSubsetFile::OpenWriteSegment(CBaseVHI* owner, std::uint16_t idOffset) {
    auto segment = std::make_shared<CWriteSegment>(owner, this, 0);
    auto refuse = [&](std::uint16_t reason) {
        segment->m_file = nullptr;
        segment->Close(reason);
        return segment;
    };
    if (m_readOnly) return refuse(segmentreason::kReadOnly);
    if (FindWriter()) return refuse(segmentreason::kSecondWriter);
    if (!m_stream && !CreateFile()) return refuse(segmentreason::kReadOnly);
    const std::uint32_t from = kFirstStreamId + std::uint32_t(idOffset);
    std::uint16_t id = 0;
    // An offset inside the streamed range yields the first free id from there on. The offset
    // landing just past the last id is refused, and a larger one names the id itself if that fits
    // 16 bits.
    if (from <= kLastStreamId) id = FirstFreeStreamId(from);
    else if (idOffset != kLastStreamId - kFirstStreamId + 1 && from <= 0xFFFF) id = static_cast<std::uint16_t>(from);
    if (id == 0) return refuse(segmentreason::kNoFreeId);
    if (!CreateStreamSection(id)) return refuse(segmentreason::kStreamFailed);
    segment->m_id = id;
    if (!OwnerHoldsFile(owner)) return refuse(segmentreason::kNotHolder);
    segment->Locate();
    segment->m_writer = true;
    // Once listed as the writer, this section is moved forward by FindAppendPosition whenever
    // another block has to be appended.
    m_segments.insert(m_segments.begin(), segment.get());
    segment->MoveToEnd();
    segment->m_cursor = segment->m_length;
    return segment;
}

std::shared_ptr<CWriteSegment> CSubsetFile::OpenWriteSegmentFor(std::uint16_t id, CBaseVHI* owner) {
    // Only the lowest free streamed id is accepted, so a copy keeps its id or is refused.
    if (FirstFreeStreamId(kFirstStreamId) != id) {
        auto segment = std::make_shared<CWriteSegment>(owner, this, id);
        segment->m_file = nullptr;
        segment->Close(segmentreason::kNoFreeId);
        return segment;
    }
    return OpenWriteSegment(owner, static_cast<std::uint16_t>(id - kFirstStreamId));
}

bool CSubsetFile::CreateStreamSection(std::uint16_t id) {
    // This settles the directory's place first, because StartOfData, and so the end found below,
    // depends on it.
    if (!WriteDirectory()) return false;
    const std::uint32_t end = m_directory.EndOfData(StartOfData(), kSegmentHeaderSize);
    m_directory.freeList.DropFrom(end);
    if (!m_directory.SetEntry(id, end, kSegmentHeaderSize)) {
        OnError(subseterror::kDirectoryFull);
        return false;
    }
    // Needs no sync: the directory write below sends its bytes after these. Until then the entry
    // exists only in memory, so a failure just removes it.
    if (!WriteAt(end, SSegmentHeader{false, id, 0}.Encode())) {
        m_directory.RemoveEntry(id);
        return false;
    }
    return WriteDirectory();
}

// The end is an absolute file position and the recorded size includes the 18-byte header: a
// section at 1000 ending at 1118 is recorded as 118, and 100 is returned.
std::uint32_t CSubsetFile::UpdateStreamSectionEnd(std::uint16_t id, std::uint64_t endPosition) {
    m_header.modified = ClampFileTime(Now());
    const SDirEntry e = m_directory.Find(id);
    if (e.id == 0 || endPosition < e.position) return 0;
    const auto size = static_cast<std::uint32_t>(endPosition - e.position);
    m_directory.SetEntry(id, e.position, size);
    if (!WriteDirectory()) return size - kSegmentHeaderSize;
    return size - kSegmentHeaderSize;
}

bool CSubsetFile::CopyStreamSections(CBaseVHI* owner, CSubsetFile* target) {
    if (!target) return false;
    // The set runs in ascending order, as OpenWriteSegmentFor needs when filling an empty target
    // from the lowest id up.
    for (auto id : m_directory.GetSectionIds()) {
        if (id < kFirstStreamId || id > kLastStreamId) continue;
        if (!CopyStreamSection(id, owner, target)) {
            m_error = subseterror::kCopyFailed;
            return false;
        }
    }
    return true;
}

// The owner must hold both files, as each open checks it against its own file's key. The target
// takes one writer at a time, so this one must be gone before the next section is copied.
bool CSubsetFile::CopyStreamSection(std::uint16_t id, CBaseVHI* owner, CSubsetFile* target) {
    auto in = OpenReadSegment(owner, id, true);
    if (!in->IsUsable()) return false;
    auto out = target->OpenWriteSegmentFor(id, owner);
    if (!out->IsUsable()) return false;
    std::string buffer(4096, '\0');
    while (out->IsUsable()) {
        // Reset on each pass, so a read that delivers nothing ends the loop.
        std::uint32_t got = 0;
        in->Read(buffer.data(), static_cast<std::uint32_t>(buffer.size()), &got);
        if (got == 0) break;
        out->Write(buffer.data(), got);
    }
    return true;
}
