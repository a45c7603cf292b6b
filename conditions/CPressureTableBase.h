#pragma once
// A table of pressure-table rows with the report types its points can be selected for, a mode
// word and the gases its composition columns hold.

#include "adsorptive/CMassSpecList.h"
#include "conditions/AssignmentTable.h"
#include "conditions/CPressureData.h"
#include "foundation/SNumericFormat.h"
#include "foundation/TDynamicTableDC.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <span>

class CExportOptions;
class CReportDataItemBase;
class CReportListBase;
class CReportPageData;
class CVHPoint;

using CPressureDataTable = TDynamicTableDC<CPressureData, 0, 1>;

class CPressureTableBase : public CPressureDataTable, public AssignmentTable {
public:
    // Keeps, without owning them, the report types of the owner's list that work on a selection
    // of points, in their order: position k is bit k of every row's mask. The list's owner
    // keeps the report types alive as long as the table.
    explicit CPressureTableBase(const CReportListBase& reportList);
    CPressureTableBase(const CPressureTableBase&) = delete;
    CPressureTableBase& operator=(const CPressureTableBase&) = delete;
    ~CPressureTableBase() override;

    // Rows are replaced, never assigned through the element table: copy with AssignFrom.
    TDynamicTableBase& Assign(const TDynamicTableBase&) override { return *this; }

    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // With no rows the mode word takes the value; answers the mode word.
    virtual std::uint16_t AdoptModeIfEmpty(std::uint16_t mode);
    virtual std::uint16_t GetModeWord() const { return ModeWord; }
    virtual bool IsModeWordClear() const { return ModeWord == 0; }
    virtual bool IsModeSetOrOverridden() const { return ModeWord != 0 || ModeOverride != 0; }
    virtual bool IsModeClearOrOverridden() const { return ModeWord == 0 || ModeOverride != 0; }
    // Row n, or the default row past the end.
    virtual const CPressureData& GetRow(std::uint16_t n) const { return GetAt(n); }
    CPressureData& GetRow(std::uint16_t n) { return GetAt(n); }
    // Rows, selection bytes of the table, mode words and gases; a table assigned to itself
    // stays as it is.
    virtual void AssignFrom(const CPressureTableBase& other);
    virtual void SetAssignmentFlag(std::uint8_t flag);
    virtual bool OmitsRelativeColumn() const { return false; }
    // The rows part of record versions 3 and 4: every row followed by its selection byte.
    virtual bool ReadOldBody(std::istream& in);
    virtual SNumberStyle GetAmountDigitFormat() const;
    virtual SNumberStyle GetPressureDigitFormat() const;
    virtual void AfterRead() {}

    AssignmentData& GetAssignmentData(std::uint16_t n) override { return GetAt(n); }
    // Also into every row (its low 8 bits), not the default row.
    void SetCurrentReport(std::uint16_t value) override;
    std::uint16_t GetRowCount() const override { return GetCount(); }

    // A copy of the row at index (index = count appends); false past the count.
    bool InsertRow(const CPressureData& row, std::uint16_t index);
    // Room for n rows, so that a table filled row by row is not moved as it grows.
    void ReserveRows(std::uint16_t n) { m_elements.reserve(n); }
    // Moves the row to the end; false when the table is full.
    bool AppendRow(CPressureData&& row);
    // A row made in place by the value constructor; false when the table is full.
    bool AppendRow(double absolutePressure, double relativePressure, double quantityAdsorbed, double quantityDosed,
                   std::uint16_t elapsedMinutes);
    void SetAllRowsAssigned(bool on);
    // Every row's mask back into its report ids (before a write).
    void StoreMasksAsIds();
    const CReportListBase& GetReportList() const { return *ReportList; }

    // Older instruments' per-point report flags (LegacyPointSelections.cpp). `record` is the
    // whole legacy record, `position` where its block starts; bytes past the record read as 0.
    // Each clears every selection first and works on the rows already in the table.
    void ApplyLegacyFlagsA(std::span<const std::uint8_t> record, std::size_t position);
    void ApplyLegacyFlagsB(std::span<const std::uint8_t> record, std::size_t position);
    void ApplyLegacyIsothermFlags(std::span<const std::uint8_t> record, std::size_t position);
    void SetModeWord(std::uint16_t value) { ModeWord = value; }

    // The report table of measured points on `page`, placed below `previous`: the columns that
    // flags 4 and 5 of the export options choose, one row a point. Answers the table, or
    // `previous` without options, a page or a chosen column.
    CReportDataItemBase* AddPointsReportTable(CReportPageData* page, CReportDataItemBase* previous, bool enteredTitle,
                                              const CExportOptions* options) const;
    // The report table of analysis targets: start, increment, (dose, equilibration,) target;
    // pressures absolute (the relative values times 1000) or relative. Answers the table, or
    // `previous` without options or a page.
    CReportDataItemBase* AddTargetsReportTable(CReportPageData* page, CReportDataItemBase* previous, bool absolute,
                                               bool withDosing, const CExportOptions* options) const;

    // Empties `points`, then one point a row: x from column `xColumn` (past 10 reads column 10),
    // y the quantity adsorbed.
    void CollectPoints(TDynamicTableBase<CVHPoint, 0>& points, std::uint32_t xColumn) const;

    // Keeps the gases the given list holds, in their order, then appends each gas of the given
    // list that the library knows with a positive first intensity.
    void SyncMassSpecList(const CMassSpecList& list);
    const CMassSpecList& GetMassSpecList() const { return MassSpecList; }
    CMassSpecList& GetMassSpecList() { return MassSpecList; }

    // The library of fragment patterns that SyncMassSpecList asks; until one is installed every
    // gas is unknown (the empty entry).
    using MassSpecLookup = std::function<SMassSpecTableEntry(const CStr& name)>;
    static void SetMassSpecLookup(MassSpecLookup lookup);

    std::uint16_t ModeWord = 1;
    std::uint16_t ModeOverride = 0;

protected:
    // The current rows part; `fillStartPressures` only for it.
    bool ReadRows(std::istream& in);
    bool ReadModeAndFinish(std::istream& in, bool ok, bool fillStartPressures);

    std::unique_ptr<CReportListBase> ReportList;
    CMassSpecList MassSpecList;
};
