#pragma once
// The ring of 1,024-byte record blocks that the unit fills while a step script records: up to
// 128 streams share a pool of N blocks; each stream writes records of v float values into its
// newest block and, when that is full, opens the next, reusing its oldest slot. A record is
// [32-bit milliseconds since recording started][v floats]. One spare block takes whatever is
// written for a stream without blocks.
//
// Block: [stream][v][full][block number][record count][0], 16 bits each, then the records.

#include "foundation/CStopwatch.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// A received or copied block, its size computed from the header (1,024 without one).
class CScrBlockView {
public:
    static constexpr std::uint32_t kBlockSize = 1024;
    static constexpr std::uint32_t kHeaderSize = 12;

    CScrBlockView() = default;
    // `size` bytes at `block` are readable; the view answers what the header claims.
    CScrBlockView(const std::uint8_t* block, std::uint32_t available);

    // 4·(r·(v+1) + 3), or kBlockSize when no header is given; 64 bits so a hostile header
    // cannot wrap.
    static std::uint64_t UsedSize(const std::uint8_t* header);

    const std::uint8_t* GetBlock() const { return m_pBlock; }
    std::uint32_t GetSize() const { return m_uiSize; }
    std::uint16_t GetStream() const;
    std::uint16_t GetValuesPerRecord() const;
    bool IsFull() const;
    std::uint16_t GetNumber() const;
    std::uint16_t GetRecordCount() const;
    // Record i (below the count), null otherwise.
    const std::uint8_t* GetRecord(unsigned i) const;

private:
    const std::uint8_t* m_pBlock = nullptr;
    std::uint32_t m_uiSize = kBlockSize;
};

class CScrRecBlockSet {
public:
    static constexpr unsigned kMaxStreams = 128;
    static constexpr std::uint32_t kBlockSize = CScrBlockView::kBlockSize;
    // The largest v whose record still fits one block.
    static constexpr std::uint16_t kMaxValuesPerRecord = (kBlockSize - CScrBlockView::kHeaderSize) / 4 - 1;

    explicit CScrRecBlockSet(unsigned blockCount);

    // Gives each of the first `count` streams (at most 128) an equal share of the blocks.
    void Partition(unsigned count);
    // Only while the stream is on its first block, empty or without values yet; false when
    // refused (also for a v whose record cannot fit a block).
    bool SetStreamValues(unsigned stream, std::uint16_t valuesPerRecord);
    void StartRecording();
    void StopRecording();
    void Reset() { Partition(0); }

    // The next free record of the stream's newest block (opening the next block when it is
    // full); the spare block's record 0 when not recording or the stream has no blocks.
    std::uint8_t* GetWriteRecord(unsigned stream);
    // Stamps and counts the next free record of the newest block.
    void AppendRecord(unsigned stream);
    // The used part of the block with that number (the spare block for a stream without blocks).
    std::vector<std::uint8_t> CopyBlock(unsigned stream, std::uint16_t blockNumber) const;

    std::uint16_t GetOldest(unsigned stream) const;
    std::uint16_t GetNewest(unsigned stream) const;
    std::uint16_t GetNewestCount(unsigned stream) const;
    unsigned GetStreamCount() const { return m_uiStreams; }
    unsigned GetBlockCount(unsigned stream) const;
    std::uint16_t GetValuesPerRecord(unsigned stream) const {
        return stream < kMaxStreams ? m_Streams[stream].valuesPerRecord : 0;
    }
    bool IsRecording() const { return m_bRecording; }
    bool IsChanged() const { return m_bChanged; }
    void ClearChanged() { m_bChanged = false; }

    static float GetRecordValue(const std::uint8_t* record, unsigned i);
    static const std::uint8_t* GetRecordData(const std::uint8_t* record);
    static void SetRecordValue(std::uint8_t* record, unsigned i, float value);
    static void SetRecordStamp(std::uint8_t* record, std::uint32_t milliseconds);
    // How many records of v values a block holds.
    static unsigned RecordsPerBlock(std::uint16_t valuesPerRecord);

private:
    struct SStream {
        std::uint16_t oldest = 0;
        std::uint16_t newest = 0;
        unsigned blocks = 0;
        std::uint16_t valuesPerRecord = 0;
        unsigned firstHandle = 0;
    };

    std::uint8_t* Slot(const SStream& s, std::uint16_t number);
    const std::uint8_t* Slot(const SStream& s, std::uint16_t number) const;
    std::uint8_t* Spare() { return m_Blocks.back().data(); }
    void OpenBlock(unsigned stream, std::uint16_t number);

    std::vector<std::array<std::uint8_t, kBlockSize>> m_Blocks;  // N + 1, the last is the spare
    unsigned m_uiStreams = 0;
    std::array<SStream, kMaxStreams> m_Streams{};
    bool m_bRecording = false;
    CStopwatch m_Stopwatch;
    bool m_bChanged = false;
    unsigned m_uiPool;
};
