#include "datafiles/CSubsetFile.h"

#include "datafiles/CContainerSection.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFolderAttributeDb.h"
#include "datafiles/CSeqFileSegment.h"
#include "datafiles/ISubsetSection.h"
#include "datafiles/ReusedStream.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <ostream>
#include <utility>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

// Writing sections: composed in memory, placed in place, in free space or at the end, and the
// free space they leave behind. The directory's own writes are in CSubsetFileDirectory.cpp.

namespace {

using namespace subsetformat;
using subseterror::ErrnoOr;

// An output stream buffer appending to a string.
class AppendBuf : public std::streambuf {
public:
    explicit AppendBuf(std::string& out) : m_out(out) {}

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) m_out.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        m_out.append(s, static_cast<std::size_t>(n));
        return n;
    }

private:
    std::string& m_out;
};

// All of `bytes` at `position`, in one call unless the system takes less.
bool WriteAllAt(int handle, std::string_view bytes, std::uint64_t position) {
    while (!bytes.empty()) {
        errno = 0;
        const ssize_t n = ::pwrite(handle, bytes.data(), bytes.size(), static_cast<off_t>(position));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        position += static_cast<std::uint64_t>(n);
    }
    return true;
}

} // namespace

bool CSubsetFile::WriteAt(std::uint32_t position, std::string_view bytes, bool sync) {
    // Bytes written over the directory make its last written image untrue; the next directory
    // write then writes it whole.
    if (m_header.directoryPosition != kNoPosition && m_header.directorySize != 0 &&
        position < std::uint64_t(m_header.directoryPosition) + kSegmentHeaderSize + m_header.directorySize &&
        m_header.directoryPosition < std::uint64_t(position) + bytes.size())
        m_directoryImage.clear();
    if (m_holding) {
        m_held.push_back({position, std::string(bytes)});
        m_fileSize = std::max<std::uint64_t>(m_fileSize, std::uint64_t(position) + bytes.size());
        return true;
    }
    return PutAt(position, bytes, sync);
}

bool CSubsetFile::PutAt(std::uint32_t position, std::string_view bytes, bool sync) {
    if (sync && m_writeHandle >= 0) {
        // Bytes the stream still holds reach the file first, so the order is as through the stream.
        // A failed read before leaves its state behind; it is no failure of this write.
        m_stream->clear();
        if (m_unflushed) m_stream->flush();
        m_unflushed = false;
        // What the stream read ahead may be stale now, and it stands elsewhere.
        m_use = Use::kNone;
        if (!*m_stream || !WriteAllAt(m_writeHandle, bytes, position)) {
            OnError(ErrnoOr(EIO));
            return false;
        }
        m_fileSize = std::max<std::uint64_t>(m_fileSize, std::uint64_t(position) + bytes.size());
        return true;
    }
    StreamAt(Use::kWrite, position).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (sync) {
        m_stream->flush();
        m_unflushed = false;
    }
    Advanced(bytes.size());
    if (!*m_stream) {
        OnError(ErrnoOr(EIO));
        return false;
    }
    m_fileSize = std::max<std::uint64_t>(m_fileSize, std::uint64_t(position) + bytes.size());
    return true;
}

bool CSubsetFile::IsLive(std::uint64_t from, std::uint64_t to) const {
    if (m_directory.IsLive(from, to)) return true;
    if (m_header.directoryPosition == kNoPosition || m_header.directorySize == 0) return false;
    const std::uint64_t a = m_header.directoryPosition, b = a + kSegmentHeaderSize + m_header.directorySize;
    return a < to && from < b;
}

void CSubsetFile::MarkFree(std::uint32_t position, std::uint32_t size) {
    // The tag is informative; never write it over bytes that were handed out again meanwhile.
    if (position < kFileHeaderSize || IsLive(position, std::uint64_t(position) + kSegmentHeaderSize)) return;
    WriteAt(position, SSegmentHeader{true, kFreeBlockId, size}.Encode());
}

std::uint32_t CSubsetFile::StartOfData() const {
    if (m_header.directorySize == 0 || m_header.directoryPosition == kNoPosition) return kFileHeaderSize;
    return m_header.directoryPosition + m_header.directorySize + kSegmentHeaderSize;
}

std::uint32_t CSubsetFile::FindAppendPosition(std::uint32_t size) {
    CWriteSegment* writer = FindWriter();
    if (writer && writer->GetId() != 0 && m_directory.Has(writer->GetId())) {
        // The open streamed section sits at the end; the new block takes its place and the
        // section moves forward, leaving more than 64 KiB of room behind the block.
        const SDirEntry entry = m_directory.Find(writer->GetId());
        const std::uint32_t q = entry.position, l = entry.size;
        const std::uint32_t d = (size & ~0xFFFFu) + 0x20000u;
        std::string bytes;
        if (ReadAt(q, l, bytes) && WriteAt(q + d, bytes, true)) {
            m_directory.SetEntry(entry.id, q + d, l);
            if (d - size > kSegmentHeaderSize) {
                m_directory.freeList.Add(q + size, d - size, m_directory.LiveCheck());
                MarkFree(q + size, d - size);
            }
            MoveSegments(entry.id);
            return q;
        }
        writer->Close(segmentreason::kStreamFailed);
    }
    const std::uint32_t end = m_directory.EndOfData(StartOfData(), kSegmentHeaderSize);
    m_directory.freeList.DropFrom(end);
    return end;
}

bool CSubsetFile::WriteSubset(ISubsetSection& data) {
    const std::uint16_t id = data.SectionId();
    if (m_readOnly) {
        m_error = EACCES;
        return false;
    }
    if (!m_stream && !CreateFile()) return false;
    if (id == kDirectorySectionId) return WriteDirectory();

    const std::uint32_t measured = data.MeasureSection();
    // The section is composed in memory first: a writer that fails or disagrees with its
    // measured size leaves the file untouched.
    std::string& bytes = m_buffer;
    // Room for what the object says it writes, at once: grown by doubling, a large section is
    // copied over and over into fresh memory. A measure far off the mark is not trusted with
    // more than 64 MiB up front.
    constexpr std::uint32_t kLargestReserve = 64u << 20;
    bytes.reserve(std::size_t{kSegmentHeaderSize} + std::min(measured, kLargestReserve));
    bytes.assign(kSegmentHeaderSize, '\0');
    {
        AppendBuf sink(bytes);
        TReusedStream<std::ostream> os(&sink);
        if (!data.WriteSection(os.Get())) {
            OnError(EIO);
            return false;
        }
    }
    const std::size_t written = bytes.size() - kSegmentHeaderSize;
    if (written != measured) {
        // Recording either size would make the section unreadable; the old one stays.
        m_error = subseterror::kSizeMismatch;
        ShowMessage(CStr(FormatFromResource(res::IDS_SECTION_SIZE_MISMATCH) % m_spec.GetFullPath() % id %
                         written % measured));
        return false;
    }
    // An id in the streamed range is recorded as streamed sections are, header included, so
    // that readers and the free space bookkeeping see all of its bytes.
    const std::uint32_t recorded = measured + (m_directory.IsStreamed(id) ? kSegmentHeaderSize : 0);
    if (recorded < measured) {
        OnError(EFBIG);
        return false;
    }
    m_headerBytes.clear();
    SSegmentHeader{false, id, recorded}.AppendTo(m_headerBytes);
    bytes.replace(0, kSegmentHeaderSize, m_headerBytes);
    m_header.modified = ClampFileTime(Now());

    const SDirEntry old = m_directory.Find(id);
    if (old.id != 0 && old.size == recorded && old.position != 0 && !m_directory.SharesBytes(old)) {
        const bool ok = WriteAt(old.position, bytes, true);
        Settle();
        return ok;
    }
    if (old.id == 0 && m_directory.GetCount() >= CDirectoryData::kMaxEntries) {
        OnError(subseterror::kDirectoryFull);
        return false;
    }
    std::uint32_t position = m_directory.freeList.Take(static_cast<std::uint32_t>(bytes.size()));
    const bool fromFreeList = position != 0;
    if (!fromFreeList) position = FindAppendPosition(static_cast<std::uint32_t>(bytes.size()));
    if (!WriteAt(position, bytes, true)) { // on disk before the directory points at it
        if (fromFreeList) m_directory.freeList.Add(position, static_cast<std::uint32_t>(bytes.size()));
        Settle();
        return false;
    }
    m_directory.SetEntry(id, position, recorded);
    if (old.id != 0 && old.position != 0 && old.size > 0)
        m_directory.FreeBytes(old.position, m_directory.Extent(old));
    MoveSegments(id);
    const bool ok = WriteDirectory();
    if (old.id != 0 && old.position != 0 && old.size > 0) MarkFree(old.position, old.size);
    Settle();
    return ok;
}

bool CSubsetFile::WriteAttributes() {
    CContainerSection section(kAttributeSectionId, m_attributes);
    m_attributes.open = WriteSubset(section);
    return m_attributes.open;
}

int CSubsetFile::SaveAttributes() {
    m_attributesSaved = false;
    if (!m_stream || m_readOnly) return 0;
    if (!WriteAttributes()) return 0;
    m_attributesSaved = true;
    Settle();
    if (m_holding) {
        // The list takes the file's write time, which the held writes have yet to make.
        m_listPending = true;
        return 1;
    }
    return StoreInFolderList();
}

bool CSubsetFile::HoldWrites() {
    if (m_holding || !m_stream || m_readOnly) return false;
    Settle();
    m_beforeHold = {m_header, m_directory, m_directoryImage, m_fileSize, m_attributes.open};
    m_holding = true;
    return true;
}

int CSubsetFile::RoomForHeldWrites() {
    std::uint64_t end = 0;
    for (const SHeldWrite& write : m_held) end = std::max<std::uint64_t>(end, write.position + write.bytes.size());
    // The limit counts for every byte written past it, also over bytes the file has already.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && end > limit.rlim_cur) return EFBIG;
    const std::uint64_t from = m_beforeHold.fileSize;
    if (end <= from) return 0;
    // The blocks the file grows by, taken before its first byte is written (its size and bytes
    // stay as they are); where the file system cannot, its free room says.
    if (m_writeHandle >= 0) {
        if (::fallocate(m_writeHandle, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(from), static_cast<off_t>(end - from)) == 0)
            return 0;
        if (errno == ENOSPC || errno == EDQUOT) return errno;
    }
    struct statvfs disk {};
    if (::statvfs(m_path.c_str(), &disk) == 0 && std::uint64_t(disk.f_bavail) * disk.f_frsize < end - from) return ENOSPC;
    return 0;
}

bool CSubsetFile::EndHold(bool apply) {
    if (!m_holding) return true;
    const int refused = apply ? RoomForHeldWrites() : 0;
    m_holding = false;
    std::vector<SHeldWrite> held;
    held.swap(m_held);
    const bool listPending = std::exchange(m_listPending, false);
    SBeforeHold before = std::exchange(m_beforeHold, SBeforeHold{});
    if (!apply || refused != 0) {
        m_header = before.header;
        m_directory = std::move(before.directory);
        m_directoryImage = std::move(before.directoryImage);
        m_fileSize = before.fileSize;
        m_attributes.open = before.attributesOpen;
        m_attributesSaved = false;
        // A streamed section made during the hold was never written.
        for (CSeqFileSegment* segment : std::vector<CSeqFileSegment*>(m_segments))
            if (!segment->Locate()) segment->Close(segmentreason::kStreamFailed);
        if (refused != 0) OnError(refused);
        return false;
    }
    for (const SHeldWrite& write : held)
        if (!PutAt(static_cast<std::uint32_t>(write.position), write.bytes, true)) return false;
    Settle();
    if (listPending) StoreInFolderList();
    return true;
}

int CSubsetFile::StoreInFolderList() {
    auto* manager = CFileManager::GetInstance();
    if (!manager) return 0;
    if (manager->StoreFileRecord(m_spec, m_attributes.group, m_spec.GetLastWriteTime())) {
        m_unlistedTold = false;
        return 1;
    }
    // The file itself is written: the list is only behind, and catches up when the folder is
    // listed next. Told once while it stays behind, with SQLite's word for why, as a warning
    // (severity 1), not as the error of a failed save.
    const CStr& cause = manager->GetListFailure();
    if (!m_unlistedTold && !cause.IsEmpty()) {
        m_unlistedTold = true;
        const std::filesystem::path list = m_path.parent_path() / CFolderAttributeDb::kDatabaseName;
        LogWarning(CStr(FormatFromResource(res::IDS_FOLDER_LIST_BEHIND) % m_spec.GetFullPath() %
                        CStr::FromUtf8(list.string()) % cause),
                   1);
    }
    return 0;
}
