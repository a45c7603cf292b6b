#pragma once
// One recording data set of a schedule's collected data: its points, stored back to back in
// blocks that are sections of the schedule's container (ids 2000 to 2999). One block per table
// is loaded at a time.

#include "datafiles/CCoordSubset.h"
#include "foundation/CDataContainer.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class CScrCollectedData;

// A point: a 32-bit time in milliseconds, then n 32-bit floats.
struct SScrPointView {
    const unsigned char* bytes = nullptr;
    std::uint16_t valueCount = 0;

    bool IsValid() const { return bytes != nullptr; }
    std::uint32_t Time() const {
        std::uint32_t t = 0;
        for (int i = 3; i >= 0; --i) t = (t << 8) | bytes[i];
        return t;
    }
    float Value(std::uint16_t k) const {
        std::uint32_t bits = 0;
        for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[4 + 4 * std::size_t(k) + std::size_t(i)];
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
};

inline std::size_t ScrPointSize(std::uint16_t n) { return 4u * n + 4u; }

class CScrCollDataBlock : public CCoordSubset {
public:
    // Reads its section; a block made with point count 0 drops what it read.
    CScrCollDataBlock(std::uint16_t sectionId, std::uint16_t pointCount, CCoordSubset* collectedData);

    std::uint16_t GetSubsetId() const override { return m_id; }
    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The point's bytes (4 x n + 4 of them); false when the block cannot take it.
    bool AppendPoint(const unsigned char* point, std::uint16_t n);
    // Point j; past the point count the block's first point; none without data.
    // Inline: the statistics and table walks ask for every record.
    SScrPointView GetPointView(std::uint16_t j) const {
        if (m_data.empty()) return {};
        const std::size_t size = ScrPointSize(m_valueCount);
        const std::size_t at = j < m_points ? j * size : 0;
        if (at + size > m_data.size()) return {};
        return {reinterpret_cast<const unsigned char*>(m_data.data()) + at, m_valueCount};
    }
    // visit(GetPointView(j)) for j below `count`, the block's sizes read once rather than per point.
    template <class Visit>
    void VisitPointViews(std::uint16_t count, Visit& visit) const {
        const auto* data = reinterpret_cast<const unsigned char*>(m_data.data());
        const std::size_t bytes = m_data.size(), size = ScrPointSize(m_valueCount);
        const std::uint16_t points = m_points, n = m_valueCount;
        for (std::uint16_t j = 0; j < count; ++j) {
            const std::size_t at = j < points ? j * size : 0;
            visit(bytes == 0 || at + size > bytes ? SScrPointView{} : SScrPointView{data + at, n});
        }
    }
    std::uint16_t GetPointCount() const { return m_points; }
    std::uint16_t GetValueCount() const { return m_valueCount; }
    std::size_t GetUsedBytes() const { return m_data.size(); }

private:
    std::uint16_t m_id;
    std::uint16_t m_valueCount = 0;
    std::uint16_t m_points = 0;
    std::string m_data;
};

class CScrCollTableDataNotify {
public:
    virtual ~CScrCollTableDataNotify() = default;
    virtual void OnCollTableDataChanged() = 0;
};

class CScrCollTableData : public CDataContainer {
public:
    struct SBlockEntry {
        std::uint16_t id = 0;
        std::uint16_t points = 0;
    };
    static constexpr std::size_t kMaxBlockBytes = 56320;
    static constexpr std::size_t kMaxObservers = 10;

    explicit CScrCollTableData(CScrCollectedData* owner) : m_owner(owner) {}
    // The collected data that holds the table (none for a table of its own).
    CScrCollectedData* GetOwner() const { return m_owner; }
    ~CScrCollTableData() override;
    CScrCollTableData(const CScrCollTableData&) = delete;
    CScrCollTableData& operator=(const CScrCollTableData&) = delete;

    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // False when the point was dropped (no block id left).
    bool AddPoint(const unsigned char* point, std::uint16_t n);
    // Point n, loading its block (and saving the schedule first when another block of a run
    // is loaded). The first point of the last block for n past the total; none without points.
    SScrPointView GetPoint(std::uint32_t n);
    // The index of the first point whose time is not below `t`; the total when none.
    std::uint32_t FindPointAtTime(std::uint32_t t);
    // Times in seconds, then the n value columns, over every point.
    std::vector<std::vector<float>> ExportColumns();
    // Every point in order, block by block (GetPoint walks the blocks for each point); an
    // invalid view where a block cannot be loaded.
    template <class Visit>
    void ForEachPoint(Visit visit) {
        for (std::size_t k = 0; k < m_blocks.size(); ++k) {
            CScrCollDataBlock* block = LoadBlock(k);
            const std::uint16_t count = m_blocks[k].points;
            if (block) block->VisitPointViews(count, visit);
            else
                for (std::uint16_t j = 0; j < count; ++j) visit(SScrPointView{});
        }
    }

    std::uint32_t GetTotalPoints() const { return m_total; }
    std::uint16_t GetValueCount() const { return m_valueCount; }
    const std::vector<SBlockEntry>& GetBlocks() const { return m_blocks; }
    std::uint16_t LastBlockId() const { return m_blocks.empty() ? 0 : m_blocks.back().id; }
    // Writes the loaded block into `file` (success when none is loaded).
    bool SaveOpenBlock(CSubsetFile* file);

    void AddObserver(CScrCollTableDataNotify* observer);
    void RemoveObserver(CScrCollTableDataNotify* observer);
    void NotifyObservers();

private:
    // Loads block `index` as the open block.
    CScrCollDataBlock* LoadBlock(std::size_t index);
    void DropOpenBlock();

    CScrCollectedData* m_owner;
    std::vector<SBlockEntry> m_blocks;
    std::uint32_t m_total = 0;
    std::uint16_t m_valueCount = 0;
    std::size_t m_openIndex = 0;
    std::unique_ptr<CScrCollDataBlock> m_open;
    std::vector<CScrCollTableDataNotify*> m_observers;
};
