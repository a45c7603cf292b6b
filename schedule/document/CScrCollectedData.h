#pragma once
// The collected data of a schedule: the points that the unit's recording data sets sent during
// a run, one table per data set (up to 128), with the run text, the run's start and end time
// and the step map of the run.

#include "datafiles/CollectedDataBase.h"
#include "schedule/document/CScrCollTableData.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

class CReportDataItemBase;
class CReportPageData;
class CScrCollDataNotify {
public:
    virtual ~CScrCollDataNotify() = default;
    virtual void OnCollDataChanged() = 0;
};

class CScrCollectedData : public CollectedDataBase {
public:
    // Its table on `page`, 12 below `placement`; the last item added.
    CReportDataItemBase* AddReportPart(CReportPageData& page, CReportDataItemBase* placement) const;
    static constexpr std::size_t kTables = 128;

    explicit CScrCollectedData(CCoordSubset* schedule);
    ~CScrCollectedData() override;

    std::uint16_t GetSubsetId() const override { return 1054; }
    void Reset() override;
    std::uint8_t GetVersion() const override { return 4; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    int SaveToFile(CSubsetFile* file) override;
    int SaveMerged(CSubsetFile* file) override;
    // Writes the section again after reading it from the file (or as it stands, mode 4).
    int FlushToFile(CSubsetFile* file);

    // One recording data record as the unit sends it; false when it was not taken.
    bool AddDataRecord(std::string_view record);
    // Table `index`; table 0 for an index of 128 or more.
    CScrCollTableData& GetTable(std::size_t index);
    // Table `index`, or none for an index of 128 or more (no table of its own).
    const CScrCollTableData* FindTable(std::size_t index) const { return index < kTables ? m_tables[index].get() : nullptr; }
    // The next free block id (after the last block of every table), or 0 when none is left.
    std::uint16_t AllocateBlockId() const;
    // One warning per table when its points find no block id.
    void WarnNoBlockId(const CScrCollTableData* table);

    const CStr& GetRunText() const { return m_runText; }
    void SetRunText(const CStr& text) { m_runText = text; }
    std::uint16_t GetStepValue(std::uint32_t key) const;
    void SetStepValue(std::uint32_t key, std::uint16_t value) { m_stepMap[key] = value; }
    const std::map<std::uint32_t, std::uint16_t>& GetStepMap() const { return m_stepMap; }
    std::uint16_t GetSequence(std::size_t index) const { return index < kTables ? m_sequences[index] : 0; }
    std::uint16_t GetTaken(std::size_t index) const { return index < kTables ? m_taken[index] : 0; }

    void AddObserver(CScrCollDataNotify* observer);
    void RemoveObserver(CScrCollDataNotify* observer);

private:
    std::vector<std::unique_ptr<CScrCollTableData>> m_tables;
    std::array<std::uint16_t, kTables> m_valueCounts{};
    std::array<std::uint16_t, kTables> m_sequences{};
    std::array<std::uint16_t, kTables> m_taken{};
    CStr m_runText;
    std::map<std::uint32_t, std::uint16_t> m_stepMap;
    std::vector<CScrCollDataNotify*> m_observers;
    std::set<const CScrCollTableData*> m_warned;
};
