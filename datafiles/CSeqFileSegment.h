#pragma once
// A streamed section open for reading or writing. Segments are handed out as shared pointers and
// report every failure through their status word: the low four bits the state (4 open, 1 closed),
// the bits above the reason of closing.

#include <cstdint>

class CBaseVHI;
class CSubsetFile;

namespace segmentreason {
constexpr std::uint16_t kDestroyed = 0;
constexpr std::uint16_t kNotHolder = 1;
constexpr std::uint16_t kSecondWriter = 2;
constexpr std::uint16_t kNoSection = 3;
constexpr std::uint16_t kEndOfData = 4;
constexpr std::uint16_t kStreamFailed = 5;
constexpr std::uint16_t kNoFreeId = 6;
constexpr std::uint16_t kTooLarge = 8;
constexpr std::uint16_t kReadOnly = 9;
} // namespace segmentreason

class CSeqFileSegment {
public:
    static constexpr std::uint16_t kOpen = 4;
    static constexpr std::uint32_t kMaxDataBytes = 40100000;

    virtual ~CSeqFileSegment();
    CSeqFileSegment(const CSeqFileSegment&) = delete;
    CSeqFileSegment& operator=(const CSeqFileSegment&) = delete;

    // Reads up to `count` bytes. With `got` a short read is fine until one returns nothing;
    // without it any short read closes the segment (reason 4). Answers the status word.
    std::uint16_t Read(void* buffer, std::uint32_t count, std::uint32_t* got = nullptr);
    std::uint16_t Write(const void* data, std::uint32_t count);
    void Close(std::uint16_t reason);

    std::uint16_t GetStatus() const { return m_status; }
    std::uint16_t GetReason() const { return m_status >> 4; }
    bool IsUsable() const { return (m_status & 0xF) >= 3; }
    std::uint16_t GetId() const { return m_id; }
    std::uint32_t GetCursor() const { return m_cursor; }
    std::uint32_t GetLength() const { return m_length; }
    std::uint32_t GetLastCount() const { return m_lastCount; }
    CBaseVHI* GetOwner() const { return m_owner; }

protected:
    CSeqFileSegment(CBaseVHI* owner, CSubsetFile* file, std::uint16_t id);
    // Takes data start and length from the directory entry; false when the id has none.
    bool Locate();

protected:
    friend class CSubsetFile;

    CBaseVHI* m_owner = nullptr;
    CSubsetFile* m_file = nullptr;
    std::uint32_t m_start = 0;
    std::uint32_t m_length = 0;
    std::uint32_t m_cursor = 0;
    std::uint32_t m_lastCount = 0;
    std::uint16_t m_status = kOpen;
    std::uint16_t m_id = 0;
    bool m_writer = false;
};

class CReadSegment : public CSeqFileSegment {
public:
    CReadSegment(CBaseVHI* owner, CSubsetFile* file, std::uint16_t id) : CSeqFileSegment(owner, file, id) {}
};

class CWriteSegment : public CSeqFileSegment {
public:
    CWriteSegment(CBaseVHI* owner, CSubsetFile* file, std::uint16_t id) : CSeqFileSegment(owner, file, id) {}
    // Moves the section to the end of the file's data when something lies behind it.
    void MoveToEnd();
};
