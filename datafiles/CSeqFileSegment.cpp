/*
 * Carries bytes between a caller and one streamed section of a CSubsetFile, at a cursor counted
 * from the start of the section's data. Read and Write go through the file's held writes while it
 * is holding, else through the file's one shared stream. Failures end in Close, which drops
 * m_file, so later calls return the stored status without touching the file.
 */
#include "datafiles/CSeqFileSegment.h"

#include "datafiles/CSubsetFile.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>

CSeqFileSegment::CSeqFileSegment(CBaseVHI* owner, CSubsetFile* file, std::uint16_t id)
    : m_owner(owner), m_file(file), m_id(id) {}

CSeqFileSegment::~CSeqFileSegment() {
    if (m_file) Close(segmentreason::kDestroyed);
}

bool CSeqFileSegment::Locate() {
    if (!m_file) return false;
    const SDirEntry& e = m_file->m_directory.Find(m_id);
    // Below the file header there is no section, streamed or not.
    if (e.id == 0 || e.position < subsetformat::kFileHeaderSize) return false;
    m_start = e.position + subsetformat::kSegmentHeaderSize;
    // The entry's size counts the segment header; a smaller size gives length 0 instead of
    // wrapping round.
    m_length = e.size >= subsetformat::kSegmentHeaderSize ? e.size - subsetformat::kSegmentHeaderSize : 0;
    return true;
}

void CSeqFileSegment::Close(std::uint16_t reason) {
    // CSubsetFile closes its front segment until its list is empty, and this unlinking is what
    // ends those loops.
    if (m_file) m_file->Unlink(this);
    m_owner = nullptr;
    m_file = nullptr;
    m_writer = false;
    // Reason 4 gives 4 * 16 + 1 = 65: GetReason shifts it back to 4, and the low bits, 1, make
    // IsUsable false.
    m_status = static_cast<std::uint16_t>(reason * 16 + 1);
}

std::uint16_t CSeqFileSegment::Read(void* buffer, std::uint32_t count, std::uint32_t* got) {
    m_lastCount = 0;
    if (!IsUsable()) return m_status;
    // With length 100 and cursor 80, a count of 50 becomes 20; the inner min yields 0 when the
    // cursor is past the end.
    const std::uint32_t want = std::min(count, m_length - std::min(m_cursor, m_length));
    const std::uint64_t from = std::uint64_t(m_start) + m_cursor;
    std::uint32_t n = 0;
    bool good = true;
    if (m_file->IsHolding()) {
        // Through what a held save wrote.
        std::string bytes;
        good = m_file->ReadAt(from, want, bytes);
        if (good) std::copy(bytes.begin(), bytes.end(), static_cast<char*>(buffer));
        n = good ? want : 0;
    } else {
        auto& stream = m_file->StreamAt(CSubsetFile::Use::kRead, from);
        stream.read(static_cast<char*>(buffer), want);
        n = static_cast<std::uint32_t>(std::max<std::streamsize>(stream.gcount(), 0));
        m_file->Advanced(n);
        good = bool(stream);
        // Cleared only after Advanced and good have seen the stream's error state.
        stream.clear();
    }
    m_cursor += n;
    m_lastCount = n;
    if (got) *got = n;
    if (n == count || (got && n != 0)) {
        if (!good) Close(segmentreason::kStreamFailed);
        return m_status;
    }
    Close(segmentreason::kEndOfData);
    return m_status;
}

std::uint16_t CSeqFileSegment::Write(const void* data, std::uint32_t count) {
    m_lastCount = 0;
    if (!IsUsable()) return m_status;
    if (!m_writer) {
        Close(segmentreason::kStreamFailed);
        return m_status;
    }
    CSubsetFile& file = *m_file;
    const std::uint64_t before = std::uint64_t(m_start) + m_cursor;
    bool good = true;
    if (file.IsHolding()) {
        good = file.WriteAt(static_cast<std::uint32_t>(before), std::string_view(static_cast<const char*>(data), count));
    } else {
        auto& stream = file.StreamAt(CSubsetFile::Use::kWrite, before);
        stream.write(static_cast<const char*>(data), count);
        // Flushed here so that good also covers bytes the stream was still buffering.
        stream.flush();
        file.Advanced(count);
        good = bool(stream);
    }
    const std::uint64_t after = good ? before + count : before;
    if (good) {
        file.m_fileSize = std::max(file.m_fileSize, after);
        m_length = file.UpdateStreamSectionEnd(m_id, after);
    }
    if (!m_file) return m_status; // the directory write failed and closed us
    const auto n = static_cast<std::uint32_t>(after - before);
    m_cursor += n;
    m_lastCount = n;
    if (good && n == count) {
        // Tested after the write, so the bytes that cross the limit are already in the file; a
        // cursor exactly at the limit stays open.
        if (m_cursor > kMaxDataBytes) Close(segmentreason::kTooLarge);
        return m_status;
    }
    Close(segmentreason::kStreamFailed);
    return m_status;
}

void CWriteSegment::MoveToEnd() {
    if (!IsUsable()) return;
    CSubsetFile& file = *m_file;
    const std::uint32_t end = file.m_directory.EndOfData(file.StartOfData(), subsetformat::kSegmentHeaderSize);
    // Equal ends mean the section is already last, and the directory is left alone.
    if (end != m_start + m_length) {
        file.FindAppendPosition(0);
        (void)file.WriteDirectory();
    }
}
