#pragma once
// The pore-size distribution table of a DFT report, with the user's six columns. Record
// version 2: the enabled flag, then the column set's record; a version-1 record gets the
// default columns.

#include "reporttypes/dft/report/CDFTSubReport.h"
#include "reporttypes/dft/report/CPoreColumns.h"

#include <memory>

class CColumnTable;

class CDFTPoreResultTable : public CDFTSubReport {
public:
    CDFTPoreResultTable();
    ~CDFTPoreResultTable() override;

    void Reset() override;
    std::uint8_t GetVersion() const override { return 2; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CReportDataItemBase* AddToReport(CDFTReportType& reportType, GADList& list, const DFTCalcList& calcs,
                                     CReportPageData& page, int argument, CReportDataItemBase* previous) override;

    // The column dialog with the main window as parent; an accepted dialog marks the caller
    // modified.
    void OpenSettingsEditor(CVHEditorBase* callingEditor) override;
    bool HasSettingsEditor() const override { return true; }
    bool EditSettings(CReport* interactiveObject, CVHEditorBase* callingDialog) override;

    // Slots showing a column (value not 0).
    int CountColumns() const;
    // A column per non-empty slot, in slot order: heading with its unit suffix, number format and
    // the calculation's values; a value outside 1 to 9 gives an empty untitled column.
    void FillPoreColumnTable(CColumnTable& table, const std::shared_ptr<const CDFTCalc>& calc);
    CPoreColumns& GetColumns() { return *m_columns; }
    const CPoreColumns& GetColumns() const { return *m_columns; }

private:
    friend void RegisterDFTSubReportDescriptors();
    std::unique_ptr<CPoreColumns> m_columns;
};
