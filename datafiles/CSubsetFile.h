#pragma once
// One open container file: a 32-byte header, then sections, each an 18-byte header and the
// stream form of one object; the directory (section 101) maps ids to places and keeps the free
// list. Sections are written one at a time: in place when the size is unchanged, else elsewhere.
//
// Writes never put new bytes over live ones: a moved section is written to its new place first,
// the directory next, and only then is the old place marked free.

#include "datafiles/CBaseVHI.h"
#include "datafiles/CDirectoryData.h"
#include "datafiles/CFAttrSubset.h"
#include "datafiles/SubsetFileFormat.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CReadSegment;
class CSeqFileSegment;
class CWriteSegment;
class ISubsetSection;

// Error codes kept by a container file beyond the C runtime's errno values.
namespace subseterror {
constexpr int kHubRefused = 1001;
constexpr int kSectionMissing = 1002;
constexpr int kSeekFailed = 1003;
constexpr int kHeaderMismatch = 1004;
constexpr int kProvideRefused = 1005;
constexpr int kNotContainer = 1006;
constexpr int kSizeMismatch = 1007;
constexpr int kDirectoryFull = 1008;
constexpr int kCopyFailed = 1010;
constexpr int kFileCut = 1011;        // a section reaches past the end of the file
constexpr int kSectionDamaged = 1012; // a section's data could not be read
// The C runtime's error when it set one, else `fallback`.
inline int ErrnoOr(int fallback) { return errno != 0 ? errno : fallback; }
} // namespace subseterror

class CSubsetFileErrorNotifyInterface {
public:
    virtual ~CSubsetFileErrorNotifyInterface() = default;
    virtual void OnError(int code) = 0;
};

constexpr std::uint64_t kUnknownStreamPosition = ~std::uint64_t{0};

// Section bytes on their way from the file to a data object. Grown without clearing: a read
// fills every byte that is used, and clearing a large section first costs as much as reading it.
class CSectionReadBuffer {
public:
    // Room for `size` bytes; their values are unspecified.
    char* Reserve(std::size_t size);
    std::size_t Capacity() const { return m_capacity; }
    void Swap(CSectionReadBuffer& other) noexcept {
        m_bytes.swap(other.m_bytes);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_capacity = 0;
};

// Reads section `id` as `entry` (or the header's directory place for 101) locates it, bounding
// every size by the stream's length. Errors 1003, 1004 and read failures go to `sink`; 1002
// (absent, or no data object) only to `error`. `streamAt`, when given, is where the stream stands
// for reading (no seek is made when the section starts there) and becomes where it stands after,
// or kUnknownStreamPosition.
bool ReadSubsetSection(std::uint16_t id, const SSubsetFileHeader& header, const SDirEntry& entry, std::istream& in,
                       ISubsetSection* data, int& error, CSubsetFileErrorNotifyInterface* sink,
                       std::uint16_t firstStreamId = subsetformat::kFirstStreamId, std::uint64_t knownLength = 0,
                       CSectionReadBuffer* buffer = nullptr, std::uint64_t* streamAt = nullptr);

struct SFileAttributesOnly {
    bool ok = false;
    SSubsetFileHeader header;
    CDirectoryData directory; // as stored (not sanitised); empty when it could not be read
    CFAttrGroup group;        // empty unless ok
};
// Header, directory and attribute section of a container file on any stream; nothing shown.
// Further sections can be read with ReadSubsetSection and the directory.
SFileAttributesOnly ReadFileAttributesOnly(std::istream& in);

class CSubsetFile : public CBaseVHI, public CSubsetFileErrorNotifyInterface {
public:
    // Open kinds: 1 and 3 read only; 2 read and write, or prepare a new file; others read and write.
    CSubsetFile(const CFileSpec& path, const SFileKey& key, int openKind);
    ~CSubsetFile() override;
    CSubsetFile(const CSubsetFile&) = delete;
    CSubsetFile& operator=(const CSubsetFile&) = delete;

    // With `consult`, unsaved data another holder of the section keeps takes precedence.
    bool ReadSubset(ISubsetSection& data, CBaseVHI* asker, bool consult);
    // From the file; a missing section (other than 101 and 102) comes from the template file.
    bool ReadSection(ISubsetSection& data, CBaseVHI* asker = nullptr);
    [[nodiscard]] bool WriteSubset(ISubsetSection& data);
    bool CreateFile();
    // After a first save that failed: the file this object created for it is removed, and the
    // object stands as before its first write (open as new). Nothing for a file it did not make.
    void DiscardNewFile();
    bool Reopen();
    bool Rewind();

    void RemoveSection(std::uint16_t id);
    void RemoveAllSections();
    std::set<std::uint16_t> GetSectionIds() const { return m_directory.GetSectionIds(); }
    std::uint32_t GetSectionSize(std::uint16_t id) const { return m_directory.GetSize(id); }
    void SetFirstStreamId(std::uint16_t id) { m_directory.firstStreamId = id; }

    void OnError(int code) override;

    const CStr& GetAttribute(std::int16_t id) const { return m_attributes.group.GetValue(id); }
    int SetAttribute(std::int16_t id, const CStr& text) {
        m_attributes.group.SetAttribute(id, text);
        return 1;
    }
    bool HasAttribute(const SFAttrItem& item) const { return m_attributes.group.HasValue(item); }
    CFAttrGroup& GetAttributeGroup() { return m_attributes.group; }
    void SetStatusAttribute(int status);
    // Writes the attribute section; its result becomes the section's open flag.
    bool WriteAttributes();
    bool HasAttributeSection() const { return m_attributes.open; }
    // Writes the attribute section and mirrors it in the folder's attribute database; the
    // database's answer, 0 when there is none or nothing was written.
    int SaveAttributes();
    // Whether the last SaveAttributes wrote the attribute section into the file (whatever the
    // database answered).
    bool WereAttributesSaved() const { return m_attributesSaved; }
    // Stores the attribute group and the file's write time in its folder's attribute database;
    // 0 when that could not be done (told once while it stays so).
    int StoreInFolderList();

    // A save over the file as it stands, held back: from here its writes are kept in order (reads
    // see them) and reach the file at EndHold, once the whole save is composed and known to fit.
    // False, and nothing held, for a file not made yet, a read-only one, or a hold under way.
    bool HoldWrites();
    // Ends the hold. With `apply`, the held writes go to the file when it can take them all (the
    // session's file-size limit, the room on the disk); otherwise error EFBIG or ENOSPC is kept
    // and reported, and without `apply` they are dropped: either way the file stays byte for
    // byte as it was and this object as before the hold. True when the writes reached the file.
    bool EndHold(bool apply);
    bool IsHolding() const { return m_holding; }

    bool IsOpen() const { return m_open; }
    bool IsReadOnly() const { return m_readOnly; }
    bool HasStream() const { return m_stream != nullptr; }
    int GetError() const { return m_error; }
    void SetError(int code) { m_error = code; }
    std::uint16_t GetHolderCount() const { return m_holders; }
    void AddHolder() { ++m_holders; }
    std::uint16_t ReleaseHolder();
    const std::filesystem::path& GetPath() const { return m_path; }
    const CFileSpec& GetFileSpec() const { return m_spec; }
    const SFileKey& GetFileKey() const { return m_key; }
    const SSubsetFileHeader& GetHeader() const { return m_header; }
    const CDirectoryData& GetDirectory() const { return m_directory; }

    // Streamed sections.
    std::shared_ptr<CReadSegment> OpenReadSegment(CBaseVHI* owner, std::uint16_t id, bool check);
    std::shared_ptr<CWriteSegment> OpenWriteSegment(CBaseVHI* owner, std::uint16_t idOffset);
    std::shared_ptr<CWriteSegment> OpenWriteSegmentFor(std::uint16_t id, CBaseVHI* owner);
    bool CopyStreamSections(CBaseVHI* owner, CSubsetFile* target);
    bool CopyStreamSection(std::uint16_t id, CBaseVHI* owner, CSubsetFile* target);

private:
    friend class CSeqFileSegment;
    friend class CWriteSegment;

    bool ReadDirectory();
    bool WriteDirectory();
    // Writes header and data at `position`; false (with the error reported) when the stream fails.
    // With `sync` the bytes are handed to the system before the call returns, so that what
    // points at them is written only after them.
    bool WriteAt(std::uint32_t position, std::string_view bytes, bool sync = false);
    // WriteAt's own write to the file, past any hold.
    bool PutAt(std::uint32_t position, std::string_view bytes, bool sync);
    // 0 when the held writes fit the file-size limit and the disk, else the error they would meet.
    int RoomForHeldWrites();
    bool ReadAt(std::uint64_t position, std::size_t count, std::string& out);
    // Readies the stream to read or write at `position`: a seek only when the last use of the
    // same kind did not end there (a seek is a system call, and drops what was read ahead).
    enum class Use : std::uint8_t { kNone, kRead, kWrite };
    std::fstream& StreamAt(Use use, std::uint64_t position);
    // After a read or write of `count` bytes through StreamAt.
    void Advanced(std::uint64_t count);
    // Hands written bytes to the system; the stream's position is left where it is.
    void Settle();
    // A second handle on the file for writes at a given place (one call where the stream takes
    // a seek and a write); none for files opened read only, or when it cannot be opened.
    void OpenWriteHandle();
    void CloseWriteHandle();
    std::uint32_t FindAppendPosition(std::uint32_t size);
    std::uint32_t StartOfData() const;
    bool IsLive(std::uint64_t from, std::uint64_t to) const;
    void MarkFree(std::uint32_t position, std::uint32_t size);
    void MoveSegments(std::uint16_t id);
    bool OwnerHoldsFile(CBaseVHI* owner) const;
    // True when the header at the entry's place names `id`: the entry is not pointing elsewhere.
    bool HasSectionHeader(std::uint16_t id);
    std::uint16_t FirstFreeStreamId(std::uint32_t from) const;
    bool CreateStreamSection(std::uint16_t id);
    std::uint32_t UpdateStreamSectionEnd(std::uint16_t id, std::uint64_t endPosition);
    void Unlink(CSeqFileSegment* segment);
    CWriteSegment* FindWriter() const;
    std::int64_t Now() const;

    bool m_readOnly = false;
    std::uint16_t m_holders = 0;
    CFileSpec m_spec;
    SFileKey m_key;
    std::filesystem::path m_path; // the path's place in the file system
    std::unique_ptr<std::fstream> m_stream;
    int m_writeHandle = -1; // see OpenWriteHandle
    std::uint64_t m_fileSize = 0;
    bool m_open = false;
    int m_error = 0;
    SSubsetFileHeader m_header;
    CDirectoryData m_directory;
    CFAttrSubset m_attributes;
    Use m_use = Use::kNone;        // the last use of the stream, kNone when its position is unknown
    std::uint64_t m_streamAt = 0; // where that use left it
    bool m_unflushed = false;     // the stream may hold written bytes the system has not had
    std::string m_directoryImage; // the directory as last written (header included), or empty
    std::string m_directoryBytes; // the directory being written, kept to spare allocations
    std::string m_buffer;         // section bytes on their way out, kept to spare allocations
    std::string m_headerBytes;    // and their header
    CSectionReadBuffer m_readBuffer; // and on their way in
    int m_readDepth = 0;             // section reads under way: a nested one gets its own buffer
    bool m_nestedRead = false;       // a nested read moved the stream under the outer one
    bool m_created = false;          // this object made the file (see DiscardNewFile)
    bool m_attributesSaved = false;  // see WereAttributesSaved
    bool m_unlistedTold = false;     // the folder's list could not take this file, and the user knows
    std::vector<CSeqFileSegment*> m_segments; // newest first
    // A held save (HoldWrites): its writes in order, and what this object was before it.
    struct SHeldWrite {
        std::uint64_t position;
        std::string bytes;
    };
    struct SBeforeHold {
        SSubsetFileHeader header;
        CDirectoryData directory;
        std::string directoryImage;
        std::uint64_t fileSize = 0;
        bool attributesOpen = false;
    };
    bool m_holding = false;
    bool m_listPending = false; // the folder's list hears of the held save once it is written
    std::vector<SHeldWrite> m_held;
    SBeforeHold m_beforeHold;
};
