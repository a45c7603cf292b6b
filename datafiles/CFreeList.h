#pragma once
// The free list of a container file: blocks of space left behind by sections that moved, kept
// sorted by position, stored in the directory section with a capacity that only grows.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ByteReader;

struct SFreeBlock {
    std::uint32_t position = 0;
    std::uint32_t size = 0;
    bool operator==(const SFreeBlock&) const = default;
};

class CFreeList {
public:
    static constexpr std::uint8_t kVersion = 1;
    static constexpr std::uint16_t kCapacityStep = 50;

    // Answers whether a live section lies inside [from, to): such a gap must not be merged away.
    using LiveCheck = std::function<bool(std::uint32_t from, std::uint32_t to)>;

    void Reset();
    // Adds a block and merges it with neighbours that end at most 18 bytes before it or begin at
    // most 18 bytes after it, unless `liveInGap` says a section lives in between.
    void Add(std::uint32_t position, std::uint32_t size, const LiveCheck& liveInGap = {});
    // First fit by position; 0 when nothing fits (0 is never a data position).
    std::uint32_t Take(std::uint32_t size);
    // Forgets every byte at or past `position`: blocks there go, a block running into it ends there.
    void DropFrom(std::uint32_t position);
    // Raises the capacity (never lowers it): keeps a measured directory size true.
    void Reserve(std::uint16_t capacity) { m_capacity = capacity > m_capacity ? capacity : m_capacity; }

    const std::vector<SFreeBlock>& GetBlocks() const { return m_blocks; }
    std::uint16_t GetCapacity() const { return m_capacity; }
    // Bytes of the stored form, version byte included.
    std::uint32_t GetStreamSize() const { return 5 + 8u * m_capacity; }

    void Write(std::string& out) const;
    // Reads the stored form (version byte first). False on a damaged form; the list is then reset.
    bool Read(ByteReader& in);

private:
    std::vector<SFreeBlock> m_blocks;
    std::uint16_t m_capacity = kCapacityStep;
};
