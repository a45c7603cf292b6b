#include "datafiles/CSubsetFile.h"

#include "datafiles/ByteFields.h"
#include "datafiles/CContainerSection.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSeqFileSegment.h"
#include "datafiles/CVHIHub.h"
#include "datafiles/ISubsetSection.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/Clock.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>

namespace {

using namespace subsetformat;

int ErrnoOr(int fallback) { return errno != 0 ? errno : fallback; }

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

// An input stream over bytes it does not copy.
class BytesBuf : public std::streambuf {
public:
    BytesBuf(char* begin, char* end) { setg(begin, begin, end); }
    // The bytes not read yet.
    std::string_view Unread() const { return {gptr(), static_cast<std::size_t>(egptr() - gptr())}; }

protected:
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        char* base = dir == std::ios_base::beg ? eback() : dir == std::ios_base::cur ? gptr() : egptr();
        if (base + off < eback() || base + off > egptr()) return pos_type(off_type(-1));
        setg(eback(), base + off, egptr());
        return pos_type(off_type(gptr() - eback()));
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }
};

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
        if (const auto* memory = dynamic_cast<const BytesBuf*>(in.rdbuf())) {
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
    in.read(bytes, static_cast<std::streamsize>(count));
    SSegmentHeader h;
    if (!in || !h.Decode(std::string_view(bytes, static_cast<std::size_t>(count)))) return fail(ErrnoOr(EIO));
    if (streamAt) *streamAt = position + count;
    if (h.id != id || h.size != size) return fail(subseterror::kHeaderMismatch);
    if (!data) {
        error = subseterror::kSectionMissing;
        return false;
    }
    if (!inside) {
        std::istringstream none; // a failing read leaves the object at its defaults
        data->ReadSection(none);
        return fail(EIO);
    }
    BytesBuf view(bytes + kSegmentHeaderSize, bytes + count);
    std::istream sectionBody(&view);
    if (!data->ReadSection(sectionBody)) return fail(EIO);
    return true;
}

CSubsetFile::CSubsetFile(const CFileSpec& path, const SFileKey& key, int openKind)
    : m_spec(path), m_key(key), m_path(path.GetSystemPath()), m_header(SSubsetFileHeader::MakeDefault(Now())) {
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
}

std::int64_t CSubsetFile::Now() const { return sys::CurrentClock().WallTime(); }

void CSubsetFile::OnError(int code) {
    m_error = code;
    ReportErrorNumber(code, m_spec.GetFullPath(), 2);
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
    } else {
        // Sections are read where they stand: saved in order, they follow one another and need
        // no seek between them.
        std::uint64_t at = m_use == Use::kRead ? m_streamAt : kUnknownStreamPosition;
        m_stream->clear();
        ok = ReadSubsetSection(id, m_header, m_directory.Find(id), *m_stream, &data, m_error, this,
                               m_directory.firstStreamId, m_fileSize, &m_readBuffer, &at);
        m_use = at == kUnknownStreamPosition ? Use::kNone : Use::kRead;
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
    m_stream->flush();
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
    m_stream->open(m_path, std::ios::in | std::ios::out | std::ios::binary);
    return bool(*m_stream);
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
    m_stream->flush();
    ok = ok && bool(*m_stream);
    m_stream->close();
    m_stream->open(m_path, std::ios::in | std::ios::out | std::ios::binary);
    m_use = Use::kNone;
    return ok;
}

bool CSubsetFile::WriteAt(std::uint32_t position, std::string_view bytes, bool sync) {
    // Bytes written over the directory make its last written image untrue; the next directory
    // write then writes it whole.
    if (m_header.directoryPosition != kNoPosition && m_header.directorySize != 0 &&
        position < std::uint64_t(m_header.directoryPosition) + kSegmentHeaderSize + m_header.directorySize &&
        m_header.directoryPosition < std::uint64_t(position) + bytes.size())
        m_directoryImage.clear();
    StreamAt(Use::kWrite, position).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (sync) m_stream->flush();
    Advanced(bytes.size());
    if (!*m_stream) {
        OnError(ErrnoOr(EIO));
        return false;
    }
    m_fileSize = std::max<std::uint64_t>(m_fileSize, std::uint64_t(position) + bytes.size());
    return true;
}

bool CSubsetFile::ReadAt(std::uint64_t position, std::size_t count, std::string& out) {
    if (position + count > m_fileSize) return false;
    out.assign(count, '\0');
    StreamAt(Use::kRead, position).read(out.data(), static_cast<std::streamsize>(count));
    Advanced(count);
    return bool(*m_stream);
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
    bytes.assign(kSegmentHeaderSize, '\0');
    {
        AppendBuf sink(bytes);
        std::ostream os(&sink);
        if (!data.WriteSection(os)) {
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
    bytes.replace(0, kSegmentHeaderSize, SSegmentHeader{false, id, recorded}.Encode());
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

void CSubsetFile::SetStatusAttribute(int status) {
    SetAttribute(3, CStr::FromUtf8(std::to_string(status)));
}

bool CSubsetFile::WriteAttributes() {
    CContainerSection section(kAttributeSectionId, m_attributes);
    m_attributes.open = WriteSubset(section);
    return m_attributes.open;
}

int CSubsetFile::SaveAttributes() {
    if (!m_stream || m_readOnly) return 0;
    if (!WriteAttributes()) return 0;
    Settle();
    auto* manager = CFileManager::GetInstance();
    return manager ? manager->StoreFileRecord(m_spec, m_attributes.group, m_spec.GetLastWriteTime()) : 0;
}

SFileAttributesOnly ReadFileAttributesOnly(std::istream& in) {
    SFileAttributesOnly result;
    char raw[kFileHeaderSize];
    in.clear();
    in.seekg(0);
    if (!in.read(raw, kFileHeaderSize) || !IsSubsetFileHeader(std::string_view(raw, kFileHeaderSize))) return result;
    result.header.Decode(std::string_view(raw, kFileHeaderSize));
    CDirectoryData directory;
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

// ---- streamed sections ----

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

void CSubsetFile::MoveSegments(std::uint16_t id) {
    for (auto* s : m_segments)
        if (s->GetId() == id && s->IsUsable()) s->Locate();
}

bool CSubsetFile::OwnerHoldsFile(CBaseVHI* owner) const {
    auto* hub = CVHIHub::GetInstance();
    return hub && hub->Holds(owner, m_key);
}

std::uint16_t CSubsetFile::FirstFreeStreamId(std::uint32_t from) const {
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
    if (from <= kLastStreamId) id = FirstFreeStreamId(from);
    else if (idOffset != kLastStreamId - kFirstStreamId + 1 && from <= 0xFFFF) id = static_cast<std::uint16_t>(from);
    if (id == 0) return refuse(segmentreason::kNoFreeId);
    if (!CreateStreamSection(id)) return refuse(segmentreason::kStreamFailed);
    segment->m_id = id;
    if (!OwnerHoldsFile(owner)) return refuse(segmentreason::kNotHolder);
    segment->Locate();
    segment->m_writer = true;
    m_segments.insert(m_segments.begin(), segment.get());
    segment->MoveToEnd();
    segment->m_cursor = segment->m_length;
    return segment;
}

std::shared_ptr<CWriteSegment> CSubsetFile::OpenWriteSegmentFor(std::uint16_t id, CBaseVHI* owner) {
    if (FirstFreeStreamId(kFirstStreamId) != id) {
        auto segment = std::make_shared<CWriteSegment>(owner, this, id);
        segment->m_file = nullptr;
        segment->Close(segmentreason::kNoFreeId);
        return segment;
    }
    return OpenWriteSegment(owner, static_cast<std::uint16_t>(id - kFirstStreamId));
}

bool CSubsetFile::CreateStreamSection(std::uint16_t id) {
    if (!WriteDirectory()) return false;
    const std::uint32_t end = m_directory.EndOfData(StartOfData(), kSegmentHeaderSize);
    m_directory.freeList.DropFrom(end);
    if (!m_directory.SetEntry(id, end, kSegmentHeaderSize)) {
        OnError(subseterror::kDirectoryFull);
        return false;
    }
    if (!WriteAt(end, SSegmentHeader{false, id, 0}.Encode())) {
        m_directory.RemoveEntry(id);
        return false;
    }
    return WriteDirectory();
}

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
    for (auto id : m_directory.GetSectionIds()) {
        if (id < kFirstStreamId || id > kLastStreamId) continue;
        if (!CopyStreamSection(id, owner, target)) {
            m_error = subseterror::kCopyFailed;
            return false;
        }
    }
    return true;
}

bool CSubsetFile::CopyStreamSection(std::uint16_t id, CBaseVHI* owner, CSubsetFile* target) {
    auto in = OpenReadSegment(owner, id, true);
    if (!in->IsUsable()) return false;
    auto out = target->OpenWriteSegmentFor(id, owner);
    if (!out->IsUsable()) return false;
    std::string buffer(4096, '\0');
    while (out->IsUsable()) {
        std::uint32_t got = 0;
        in->Read(buffer.data(), static_cast<std::uint32_t>(buffer.size()), &got);
        if (got == 0) break;
        out->Write(buffer.data(), got);
    }
    return true;
}
