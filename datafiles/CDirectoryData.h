#pragma once
// The body of a container file's directory (section 101): the entry table mapping section ids to
// positions and sizes, and the free list.

#include "datafiles/CFreeList.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class ByteReader;

struct SDirEntry {
    std::uint16_t id = 0;
    std::uint32_t position = 0;
    std::uint32_t size = 0;
};

class CDirectoryData {
public:
    static constexpr std::uint16_t kMaxEntries = 1410;
    static constexpr std::uint16_t kOldMaxEntries = 60;
    static constexpr std::uint8_t kVersion = 2;

    bool oldFormat = false;          // the file header's major is "01": no stored free list
    std::uint16_t firstStreamId = 2000; // not stored: the kind of document tells it
    CFreeList freeList;

    void Reset();
    // The entry of `id`, or an all-zero entry.
    const SDirEntry& Find(std::uint16_t id) const;
    bool Has(std::uint16_t id) const { return Find(id).id != 0; }
    std::uint32_t GetPosition(std::uint16_t id) const { return Find(id).position; }
    std::uint32_t GetSize(std::uint16_t id) const { return Find(id).size; }
    std::uint16_t GetCount() const { return static_cast<std::uint16_t>(m_entries.size()); }
    const std::vector<SDirEntry>& GetEntries() const { return m_entries; }
    std::set<std::uint16_t> GetSectionIds() const;

    // Updates or appends an entry; false (nothing recorded) when the table is full.
    bool SetEntry(std::uint16_t id, std::uint32_t position, std::uint32_t size);
    // Frees the entry's bytes into the free list and drops the entry (the last one takes its slot).
    void RemoveEntry(std::uint16_t id);

    bool IsStreamed(std::uint16_t id) const { return id >= firstStreamId; }
    // Bytes an entry covers in the file: the 18-byte header counts for ordinary sections only,
    // since streamed entries already include it.
    std::uint64_t Extent(const SDirEntry& e) const;
    std::uint32_t EndOfData(std::uint32_t start, std::uint32_t headerSize) const;
    // True when an entry's bytes intersect [from, to).
    bool IsLive(std::uint64_t from, std::uint64_t to) const;
    // True when another entry claims some of `e`'s bytes (only in a damaged file).
    bool SharesBytes(const SDirEntry& e) const;
    // Adds the bytes of [position, position + size) that no entry claims to the free list.
    void FreeBytes(std::uint32_t position, std::uint64_t size);
    CFreeList::LiveCheck LiveCheck() const;

    // Bytes of the stored form, version byte included (14508 with a fresh free list).
    std::uint32_t GetStreamSize() const;
    void Write(std::string& out) const;
    // Reads the stored form; false when the entry table is damaged. A damaged free list only
    // empties the list (space leaks, data stays).
    bool Read(ByteReader& in);
    // Drops what would let a write land on live bytes or far outside the file: entries outside
    // the file or for the directory itself, and free blocks outside it or over live bytes (the
    // directory's own included).
    void Sanitize(std::uint64_t fileSize, std::uint64_t directoryFrom, std::uint64_t directoryTo);

private:
    std::vector<SDirEntry> m_entries;
};
