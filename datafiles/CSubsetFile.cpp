#include "datafiles/CSubsetFile.h"

#include "datafiles/ByteFields.h"
#include "datafiles/CContainerSection.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSeqFileSegment.h"
#include "datafiles/CSubsetFileQuietErrors.h"
#include "datafiles/CVHIHub.h"
#include "datafiles/ISubsetSection.h"
#include "datafiles/ReusedStream.h"
#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/Clock.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

// Opening and reading: the header, the directory and the attributes on open, sections read
// where they stand. Section writes are in CSubsetFileWrite.cpp, the directory's in
// CSubsetFileDirectory.cpp, streamed sections in CSubsetFileStreams.cpp.

namespace {

using namespace subsetformat;
using subseterror::ErrnoOr;

// The stream length, leaving the position at 0.
std::uint64_t StreamLength(std::istream& in) {
    in.clear();
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    in.seekg(0);
    return end < 0 ? 0 : static_cast<std::uint64_t>(end);
}

// The directory as a section: version byte and body, with its own stored-form rules.
class DirectorySection : public ISubsetSection {
public:
    explicit DirectorySection(CDirectoryData& dir) : m_dir(dir) {}
    std::uint16_t SectionId() const override { return kDirectorySectionId; }
    std::uint32_t MeasureSection() override { return m_dir.GetStreamSize(); }
    bool WriteSection(std::ostream& out) override {
        std::string bytes;
        m_dir.Write(bytes);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return bool(out);
    }
    bool ReadSection(std::istream& in) override {
        // Read in place when the section is in memory already, as the container's reads leave it.
        std::string bytes;
        std::string_view view;
        if (const auto* memory = dynamic_cast<const CMemoryInBuf*>(in.rdbuf())) {
            view = memory->Unread();
        } else {
            char chunk[4096];
            while (const auto n = in.rdbuf()->sgetn(chunk, sizeof chunk))
                bytes.append(chunk, static_cast<std::size_t>(n));
            view = bytes;
        }
        ByteReader r(view);
        if (m_dir.Read(r)) return true;
        m_dir.Reset();
        return false;
    }

private:
    CDirectoryData& m_dir;
};

// Bytes read from `at` in a file, as a stream that seeks by the file's positions.
class CPlacedInBuf : public std::streambuf {
public:
    CPlacedInBuf(std::string& bytes, std::uint64_t at) : m_at(at) { setg(bytes.data(), bytes.data(), bytes.data() + bytes.size()); }

protected:
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        const auto p = static_cast<std::uint64_t>(static_cast<off_type>(position));
        if (!(which & std::ios_base::in) || p < m_at || p - m_at > static_cast<std::uint64_t>(egptr() - eback()))
            return pos_type(off_type(-1));
        setg(eback(), eback() + (p - m_at), egptr());
        return position;
    }

private:
    std::uint64_t m_at;
};

// The working buffers of the last file object closed on this thread. Files are opened and
// closed one after another (a save, then a reopen); handing the same buffers back to the
// allocator each time let it return the memory to the system and fault it in again for the
// next file, which cost more than the file's own reads and writes. Buffers larger than
// kKeptBufferLimit are not kept, which bounds what a thread holds.
constexpr std::size_t kKeptBufferLimit = std::size_t{1} << 20;
struct SKeptBuffers {
    std::string write;
    CSectionReadBuffer read;
};
thread_local SKeptBuffers t_kept;

} // namespace

char* CSectionReadBuffer::Reserve(std::size_t size) {
    if (size > m_capacity) {
        m_bytes.reset(new char[size]); // left uninitialised on purpose
        m_capacity = size;
    }
    return m_bytes.get();
}

bool ReadSubsetSection(std::uint16_t id, const SSubsetFileHeader& header, const SDirEntry& entry, std::istream& in,
                       ISubsetSection* data, int& error, CSubsetFileErrorNotifyInterface* sink,
                       std::uint16_t firstStreamId, std::uint64_t knownLength, CSectionReadBuffer* buffer,
                       std::uint64_t* streamAt) {
    auto fail = [&](int code) {
        error = code;
        if (sink) sink->OnError(code);
        return false;
    };
    const std::uint64_t at = streamAt ? *streamAt : kUnknownStreamPosition;
    if (streamAt) *streamAt = kUnknownStreamPosition;
    std::uint64_t position = entry.position, size = entry.size;
    if (id == kDirectorySectionId) {
        position = header.directoryPosition;
        size = header.directorySize;
    } else if (entry.id == 0) {
        error = subseterror::kSectionMissing;
        return false;
    }
    const std::uint64_t length = knownLength != 0 ? knownLength : StreamLength(in);
    if (!in || position < kFileHeaderSize || position + kSegmentHeaderSize > length) return fail(subseterror::kSeekFailed);
    // Streamed sections count their header in the entry and are read through segments only.
    std::uint64_t body = size;
    if (id >= firstStreamId && id != kDirectorySectionId) body = size >= kSegmentHeaderSize ? size - kSegmentHeaderSize : 0;
    // Header and data in one read when the data lies inside the file; else the header alone,
    // which tells a mismatch from a cut file.
    const bool inside = position + kSegmentHeaderSize + body <= length;
    const std::uint64_t count = kSegmentHeaderSize + (inside ? body : 0);
    CSectionReadBuffer local;
    char* const bytes = (buffer ? *buffer : local).Reserve(static_cast<std::size_t>(count));
    if (at != position) in.seekg(static_cast<std::streamoff>(position));
    errno = 0;  // a stale value would name another call's failure
    in.read(bytes, static_cast<std::streamsize>(count));
    if (!in) return fail(ErrnoOr(EIO));
    SSegmentHeader h;
    if (!h.Decode(std::string_view(bytes, static_cast<std::size_t>(count)))) return fail(subseterror::kHeaderMismatch);
    if (streamAt) *streamAt = position + count;
    if (h.id != id || h.size != size) return fail(subseterror::kHeaderMismatch);
    if (!data) {
        error = subseterror::kSectionMissing;
        return false;
    }
    if (!inside) {
        std::istringstream none; // a failing read leaves the object at its defaults
        data->ReadSection(none);
        return fail(subseterror::kFileCut);
    }
    CMemoryInBuf view(bytes + kSegmentHeaderSize, bytes + count);
    TReusedStream<std::istream> sectionBody(&view);
    if (!data->ReadSection(sectionBody.Get())) return fail(subseterror::kSectionDamaged);
    return true;
}

CSubsetFile::CSubsetFile(const CFileSpec& path, const SFileKey& key, int openKind)
    : m_spec(path), m_key(key), m_path(path.GetSystemPath()), m_header(SSubsetFileHeader::MakeDefault(Now())) {
    // A file opened while another is open on this thread finds nothing kept and allocates its own.
    m_buffer.swap(t_kept.write);
    m_readBuffer.Swap(t_kept.read);
    std::error_code ec;
    // Answers only for a regular file (a folder or a missing path sets `ec`): one look-up
    // tells both.
    const auto size = std::filesystem::file_size(m_path, ec);
    if (!ec) {
        m_readOnly = openKind == 1 || openKind == 3;
        auto mode = std::ios::in | std::ios::binary;
        if (!m_readOnly) mode |= std::ios::out;
        errno = 0;
        m_stream = std::make_unique<std::fstream>(m_path, mode);
        if (!*m_stream) {
            m_stream.reset();
            OnError(ErrnoOr(EACCES));
            return;
        }
        m_fileSize = size;
        m_use = Use::kRead; // a stream just opened stands at 0
        m_streamAt = 0;
        char raw[kFileHeaderSize];
        StreamAt(Use::kRead, 0).read(raw, kFileHeaderSize);
        Advanced(kFileHeaderSize);
        const std::string_view bytes(raw, kFileHeaderSize);
        if (!*m_stream || !IsSubsetFileHeader(bytes)) {
            m_stream.reset();
            m_error = subseterror::kNotContainer;
            return;
        }
        m_header.Decode(bytes);
        m_directory.oldFormat = m_header.IsOldFormat();
        m_open = ReadDirectory();
        if (!m_open) {
            m_stream.reset();
            m_directory.Reset();
            return;
        }
        if (!m_readOnly) OpenWriteHandle();
        CContainerSection attributes(kAttributeSectionId, m_attributes);
        m_attributes.open = ReadSection(attributes);
        if (!m_attributes.open) m_attributes.group.Reset();
        return;
    }
    const auto folder = m_path.has_parent_path() ? m_path.parent_path() : std::filesystem::path(".");
    if (openKind == 2 && std::filesystem::is_directory(folder, ec)) {
        m_header.directoryPosition = kNoPosition;
        m_header.directorySize = 0;
        m_open = true;
        m_attributes.open = true;
        return;
    }
    OnError(ENOENT);
}

CSubsetFile::~CSubsetFile() {
    while (!m_segments.empty()) m_segments.front()->Close(segmentreason::kDestroyed);
    CloseWriteHandle();
    if (m_buffer.capacity() <= kKeptBufferLimit && m_buffer.capacity() > t_kept.write.capacity())
        m_buffer.swap(t_kept.write);
    if (m_readBuffer.Capacity() <= kKeptBufferLimit && m_readBuffer.Capacity() > t_kept.read.Capacity())
        m_readBuffer.Swap(t_kept.read);
}

std::int64_t CSubsetFile::Now() const { return sys::CurrentClock().WallTime(); }

void CSubsetFile::OnError(int code) {
    m_error = code;
    CSubsetFileQuietErrors::KeepOrReport(code, m_spec.GetFullPath());
}

std::uint16_t CSubsetFile::ReleaseHolder() {
    for (auto it = m_segments.begin(); it != m_segments.end();) {
        CSeqFileSegment* s = *it;
        if (!OwnerHoldsFile(s->GetOwner())) {
            s->Close(segmentreason::kNotHolder); // unlinks it
            it = m_segments.begin();
        } else {
            ++it;
        }
    }
    if (m_holders > 0) --m_holders;
    return m_holders;
}

bool CSubsetFile::ReadDirectory() {
    DirectorySection section(m_directory);
    std::uint64_t at = m_use == Use::kRead ? m_streamAt : kUnknownStreamPosition;
    m_stream->clear();
    const bool ok = ReadSubsetSection(kDirectorySectionId, m_header, {}, *m_stream, &section, m_error, this,
                                      m_directory.firstStreamId, m_fileSize, &m_readBuffer, &at);
    m_use = at == kUnknownStreamPosition ? Use::kNone : Use::kRead;
    m_streamAt = at;
    if (!ok) return false;
    const std::uint64_t from = m_header.directoryPosition;
    m_directory.Sanitize(m_fileSize, from, from + kSegmentHeaderSize + m_header.directorySize);
    return true;
}

bool CSubsetFile::ReadSection(ISubsetSection& data, CBaseVHI* asker) {
    const std::uint16_t id = data.SectionId();
    bool ok = false;
    if (!m_stream) {
        m_error = subseterror::kSectionMissing;
    } else if (m_holding) {
        // The section as a held save leaves it: its bytes read through the held writes.
        const SDirEntry entry = m_directory.Find(id);
        const bool directory = id == kDirectorySectionId;
        const std::uint64_t position = directory ? m_header.directoryPosition : entry.position;
        const std::uint64_t size = directory ? m_header.directorySize : entry.size;
        const std::uint64_t end = std::min<std::uint64_t>(m_fileSize, position + kSegmentHeaderSize + size);
        std::string bytes;
        if (position < end && !ReadAt(position, static_cast<std::size_t>(end - position), bytes)) bytes.clear();
        CPlacedInBuf placed(bytes, position);
        std::istream in(&placed);
        CSectionReadBuffer nested;
        CSectionReadBuffer* buffer = m_readDepth > 0 ? &nested : &m_readBuffer;
        ++m_readDepth;
        ok = ReadSubsetSection(id, m_header, entry, in, &data, m_error, this, m_directory.firstStreamId, m_fileSize, buffer);
        --m_readDepth;
    } else {
        // Sections are read where they stand: saved in order, they follow one another and need
        // no seek between them.
        std::uint64_t at = m_use == Use::kRead ? m_streamAt : kUnknownStreamPosition;
        m_stream->clear();
        // A data object may read another section of this file while its own is being read:
        // the inner read must not overwrite the bytes the outer one is still reading from.
        CSectionReadBuffer nested;
        CSectionReadBuffer* buffer = m_readDepth > 0 ? &nested : &m_readBuffer;
        if (m_readDepth > 0) m_nestedRead = true;
        ++m_readDepth;
        ok = ReadSubsetSection(id, m_header, m_directory.Find(id), *m_stream, &data, m_error, this,
                               m_directory.firstStreamId, m_fileSize, buffer, &at);
        --m_readDepth;
        // After a nested read the stream stands where the inner read left it, not at `at`.
        const bool moved = m_readDepth == 0 && m_nestedRead;
        if (m_readDepth == 0) m_nestedRead = false;
        m_use = at == kUnknownStreamPosition || moved ? Use::kNone : Use::kRead;
        m_streamAt = at;
    }
    if (ok || id == kDirectorySectionId || id == 102) return ok;
    auto* manager = CFileManager::GetInstance();
    return manager && manager->ReadFromTemplate(data, asker, id) != 0;
}

bool CSubsetFile::ReadSubset(ISubsetSection& data, CBaseVHI* asker, bool consult) {
    auto* hub = CVHIHub::GetInstance();
    if (!consult || m_holders <= 1 || !hub) return ReadSection(data, asker);
    const SFileKey key = hub->FindKey(static_cast<std::int16_t>(data.SectionId()), m_spec);
    if (key.IsNull()) return ReadSection(data, asker);
    auto provided = hub->AskProvideData(asker, key);
    if (provided.answer == VHI_REFUSE) {
        OnError(subseterror::kProvideRefused);
        return false;
    }
    if (provided.answer == VHI_HANDLED) {
        provided.stream->seekg(0);
        return data.ReadSection(*provided.stream);
    }
    return ReadSection(data, asker);
}

bool CSubsetFile::Rewind() {
    if (!m_stream) return false;
    m_use = Use::kNone;
    m_stream->flush();
    m_stream->clear();
    m_stream->seekg(0);
    m_stream->seekp(0);
    return bool(*m_stream);
}

void CSubsetFile::Settle() {
    if (!m_stream) return;
    if (m_unflushed) m_stream->flush();
    m_unflushed = false;
    if (!*m_stream) m_use = Use::kNone;
    m_stream->clear();
}

std::fstream& CSubsetFile::StreamAt(Use use, std::uint64_t position) {
    m_stream->clear();
    if (m_use != use || m_streamAt != position) {
        if (use == Use::kRead) m_stream->seekg(static_cast<std::streamoff>(position));
        else m_stream->seekp(static_cast<std::streamoff>(position));
    }
    m_use = use;
    m_streamAt = position;
    if (use == Use::kWrite) m_unflushed = true;
    return *m_stream;
}

void CSubsetFile::Advanced(std::uint64_t count) {
    if (*m_stream) m_streamAt += count;
    else m_use = Use::kNone;
}

bool CSubsetFile::Reopen() {
    if (!m_stream) return false;
    m_use = Use::kNone;
    m_stream->flush();
    m_stream->close();
    CloseWriteHandle();
    m_stream->open(m_path, std::ios::in | std::ios::out | std::ios::binary);
    if (*m_stream) OpenWriteHandle();
    return bool(*m_stream);
}

void CSubsetFile::OpenWriteHandle() {
    CloseWriteHandle();
    const int saved = errno;
    m_writeHandle = ::open(m_path.c_str(), O_WRONLY | O_CLOEXEC);
    errno = saved; // without it the stream does the writes, as before
}

void CSubsetFile::CloseWriteHandle() {
    if (m_writeHandle >= 0) ::close(m_writeHandle);
    m_writeHandle = -1;
}

bool CSubsetFile::CreateFile() {
    if (m_stream) return true;
    std::error_code ec;
    // Only a file that was missing when this object opened it is created; one that appeared
    // since is somebody's data and is never truncated.
    if (std::filesystem::exists(m_path, ec)) {
        OnError(EEXIST);
        return false;
    }
    errno = 0;
    m_stream = std::make_unique<std::fstream>(m_path, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!*m_stream) {
        m_stream.reset();
        OnError(ErrnoOr(EACCES));
        return false;
    }
    m_fileSize = 0;
    m_use = Use::kNone;
    m_header.created = ClampFileTime(Now());
    m_header.directoryPosition = kNoPosition;
    m_header.directorySize = 0;
    bool ok = WriteAt(0, m_header.Encode()) && WriteDirectory();
    errno = 0;
    m_stream->flush();
    if (ok && !*m_stream) {
        OnError(ErrnoOr(EIO));
        ok = false;
    }
    m_stream->close();
    m_created = true;
    if (!ok) {
        DiscardNewFile();
        return false;
    }
    m_stream->open(m_path, std::ios::in | std::ios::out | std::ios::binary);
    m_use = Use::kNone;
    if (*m_stream) OpenWriteHandle();
    return ok;
}

void CSubsetFile::DiscardNewFile() {
    if (!m_created) return;
    // The file was missing before: what a failed start made of it is nobody's data, and a
    // later write starts again from nothing.
    while (!m_segments.empty()) m_segments.front()->Close(segmentreason::kStreamFailed);
    m_holding = false;
    m_held.clear();
    CloseWriteHandle();
    m_stream.reset();
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
    m_created = false;
    m_fileSize = 0;
    m_use = Use::kNone;
    m_unflushed = false;
    m_header.directoryPosition = kNoPosition;
    m_header.directorySize = 0;
    m_directory.Reset();
    m_directoryImage.clear();
}

bool CSubsetFile::ReadAt(std::uint64_t position, std::size_t count, std::string& out) {
    if (position + count > m_fileSize) return false;
    out.assign(count, '\0');
    // Under a hold the file ends where it ended before, and the held writes lie over it.
    const std::uint64_t onDisk = m_holding ? std::min<std::uint64_t>(position + count, m_beforeHold.fileSize) : position + count;
    if (onDisk > position) {
        StreamAt(Use::kRead, position).read(out.data(), static_cast<std::streamsize>(onDisk - position));
        Advanced(onDisk - position);
        if (!*m_stream) return false;
    }
    if (m_holding)
        for (const SHeldWrite& write : m_held) {
            const std::uint64_t from = std::max(position, write.position);
            const std::uint64_t to = std::min<std::uint64_t>(position + count, write.position + write.bytes.size());
            if (from < to) out.replace(from - position, to - from, write.bytes, from - write.position, to - from);
        }
    return true;
}

void CSubsetFile::SetStatusAttribute(int status) {
    SetAttribute(3, CStr::FromUtf8(std::to_string(status)));
}

SFileAttributesOnly ReadFileAttributesOnly(std::istream& in) {
    SFileAttributesOnly result;
    char raw[kFileHeaderSize];
    in.clear();
    in.seekg(0);
    if (!in.read(raw, kFileHeaderSize) || !IsSubsetFileHeader(std::string_view(raw, kFileHeaderSize))) return result;
    result.header.Decode(std::string_view(raw, kFileHeaderSize));
    CDirectoryData& directory = result.directory;
    directory.oldFormat = result.header.IsOldFormat();
    DirectorySection dirSection(directory);
    int error = 0;
    if (!ReadSubsetSection(kDirectorySectionId, result.header, {}, in, &dirSection, error, nullptr)) return result;
    CFAttrSubset attributes;
    CContainerSection section(kAttributeSectionId, attributes);
    result.ok = ReadSubsetSection(kAttributeSectionId, result.header, directory.Find(kAttributeSectionId), in, &section,
                                  error, nullptr);
    if (result.ok) result.group = attributes.group;
    return result;
}

void CSubsetFile::RemoveSection(std::uint16_t id) { m_directory.RemoveEntry(id); }

void CSubsetFile::RemoveAllSections() {
    for (auto id : m_directory.GetSectionIds())
        if (id >= kAttributeSectionId) m_directory.RemoveEntry(id);
}
