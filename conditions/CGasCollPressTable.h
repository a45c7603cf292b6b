#pragma once
// The measured isotherm points of a sample's collected data: a pressure table, the number of
// leading rows that form the adsorption branch and how the points came into being. Older
// records (versions 1 and 2) also carry the word that decides how their points are assigned
// to the report types.

#include "conditions/CPressureTable.h"
#include "conditions/LegacyRecord.h"
#include "foundation/CDataContainer.h"
#include "foundation/CNumVector.h"

#include <cstdint>
#include <iosfwd>

class CExportOptions;
class CompanionImport;
class IGasCollOwner;
class CReportDataItemBase;
class CReportListBase;
class CReportOptionsBase;
class CReportPageData;

namespace NGasCollPressTable {

enum EEnteredType : std::uint16_t {
    EnteredMeasured = 0,  // label 3543
    EnteredImported = 1,  // label 3544: points of a companion helium file
};

// 3543, 3544, or text 3433 for any other value.
CStr EnteredTypeName(std::uint16_t value);

} // namespace NGasCollPressTable

class CGasCollPressTable : public CDataContainer {
public:
    static constexpr std::uint8_t kVersion = 3;
    // Report positions a row's assignments are copied over.
    static constexpr std::uint16_t kAssignmentPositions = 30;

    // The rows' assignments refer to positions in `reportList` (its report types that work on a
    // selection of points); the list's report types must outlive the table.
    explicit CGasCollPressTable(const CReportListBase& reportList);
    CGasCollPressTable(const CGasCollPressTable&) = delete;
    CGasCollPressTable& operator=(const CGasCollPressTable&) = delete;

    // Empties the rows; keeps the single-Po flag and the legacy selection word.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The points' report table (see CPressureTableBase::AddPointsReportTable).
    CReportDataItemBase* AddReportItems(CReportPageData* page, CReportDataItemBase* previous, bool enteredTitle,
                                        const CExportOptions* options) const;

    // The last row of the adsorption branch: count - 1, or the count itself with the single-Po
    // flag set; 0 for no adsorption points.
    std::uint16_t GetAdsorptionEnd() const;
    void ResetToBlankRow();
    // Takes over what a newer copy of this table measured since: its adsorption count and
    // single-Po flag, the rows beyond this table's, and the raw columns of the earlier rows.
    // 1 when both end with the same rows, 0 when the other has fewer.
    int MergeMeasured(const CGasCollPressTable& other);
    void TakeAssignments(const CGasCollPressTable& other);
    // Rows from imported points when the four vectors are as long as each other and `top` (the
    // last adsorption row) lies within them; otherwise no rows and the count unchanged.
    void SetImportedPoints(const CNumVector<double>& absolute, const CNumVector<double>& relative,
                           const CNumVector<double>& adsorbed, const CNumVector<double>& dosed, std::uint16_t top);

    // Rebuilds, for every report type that works on a point selection, its pressure range and
    // the rows' assignment bits (records read from versions 0 and 1, or when forced). False,
    // changing nothing, when not forced and the table was read from a newer record.
    bool AssignReportPoints(CReportOptionsBase& options, std::int32_t unused, bool forced);

    // Fills from older instruments' records (LegacyPressureFills.cpp): the rows, the adsorption
    // count, the doses through `owner` and the record's report selections. Counts are clamped to
    // the record's room (1000 points of a gas-data record, 200 of a layout record).
    void FillFromGasDataRecord(legacy::Record record, const IGasCollOwner& owner);
    void FillFromLayoutARecord(legacy::Record record, const IGasCollOwner& owner);
    void FillFromLayoutARecordWithPort(legacy::Record record, const IGasCollOwner& owner);
    void FillFromLayoutBRecord(legacy::Record record, const IGasCollOwner& owner);
    // The dose pressures and amounts as they stand: no doses computed, no selections.
    void FillFromCompanionFile(const CompanionImport& import);

    CPressureTable& GetPoints() { return m_points; }
    const CPressureTable& GetPoints() const { return m_points; }
    std::uint16_t GetRowCount() const { return m_points.GetRowCount(); }

    CPressureTable m_points;
    std::uint16_t m_adsorptionCount = 0;
    std::uint8_t m_singlePo = 0;
    std::uint16_t m_enteredType = NGasCollPressTable::EnteredMeasured;
    std::uint16_t m_legacySelection = 1;
};

