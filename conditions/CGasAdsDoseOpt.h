#pragma once
// The dosing section of the analysis conditions: up to ten dose entries and a low-pressure dose
// group. Six further values belong to the editor layout without an entry list and are never
// stored.

#include "conditions/CGasAdsDoseOptEntry.h"
#include "datafiles/CLinkSubsetOptions.h"
#include "foundation/CDataContainer.h"

#include <cstdint>
#include <optional>
#include <vector>

class CReportDataItemBase;
class CReportPageData;
class CReportTableData;

class CGasAdsDoseOpt : public CDataContainer, public CLinkSubsetOptions {
public:
    static constexpr std::uint8_t kVersion = 2;
    static constexpr std::uint16_t kMaxEntries = 10;
    static constexpr std::int32_t kFeatureLowPressureGroup = 1034;

    explicit CGasAdsDoseOpt(CCoordSubset* owner) : CLinkSubsetOptions(owner) { CGasAdsDoseOpt::Reset(); }

    // No entries, every value its default.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // A count above ten fails the read.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetEntryCount() const { return m_entryCount; }
    const std::vector<CGasAdsDoseOptEntry>& GetEntries() const { return m_entries; }
    CGasAdsDoseOptEntry& GetEntry(std::uint16_t index) { return m_entries.at(index); }
    // Inserts a copy at `index` (the count appends); false when full or past the count.
    bool InsertEntry(const CGasAdsDoseOptEntry& entry, std::uint16_t index);
    bool RemoveEntry(std::uint16_t index);

    // The entries run rising, then falling (adsorption, then desorption). Start pressures are
    // judged as displayed: relative, or in absolute mode as the absolute pressure (x 1000);
    // two that show the same text are equal.
    // Entries from the first on that do not fall below the one before: 0 without entries.
    std::uint16_t GetRisingLength(bool absolute = false) const;
    // Where a new start pressure goes with the list selection at `selection` (-1 for none):
    // within the rising run while the selection is in it, else within the falling run but
    // never before its start. None when an entry of the run walked shows the same pressure.
    std::optional<std::uint16_t> FindInsertPosition(double pressure, int selection, bool absolute = false) const;
    // After an edit: a strictly rising run from the first entry, then a strictly falling one,
    // to the end. Fewer than two entries always pass.
    bool IsEntryOrderValid(bool absolute = false) const;

    // A table of the entries (start pressure, dose increment or a blank, dose parameter or a
    // blank) on `page` below `previous`, and with feature 1034 the low-pressure dose group
    // below it. The last item, or null without a page.
    CReportTableData* AppendReportSettings(CReportPageData* page, CReportDataItemBase* previous, bool showLabels) const;

    std::int16_t m_lowPressureDose = 0;
    double m_lowPressureAmount = 0.01;
    double m_rangeMin = 0.0;
    double m_rangeMax = 999.0;
    // Not stored.
    std::int16_t m_firstOption = 0;
    std::int16_t m_secondOption = 0;
    double m_firstOptionValue = 0.01;
    double m_secondOptionValue = 25.0;
    double m_absTolerance = 5.0;
    double m_percentTolerance = 5.0;

private:
    friend void RegisterAnalysisCondDescriptors();

    std::uint16_t m_entryCount = 0;
    std::vector<CGasAdsDoseOptEntry> m_entries;
};
