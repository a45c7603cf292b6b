#pragma once
// The report pressures dialogs of a report kind: its pressure range and, with report options,
// which points of the report pressure table the report uses. The BET form adds the table of
// pressures the report interpolates at, switched on by a check box.

#include "conditions/editors/CPTable.h"
#include "editor/fields/CMessageFormDlg.h"
#include "foundation/CStr.h"

#include <cstdint>

class CPressureRange;
class CPressureRangeSubEditor;
class CReportInterpTableSubEditor;
class CReportPressuresSubEdit;
class CPressureTableBase;
class IReportPressureOptions;
struct zEvent;

class CReportPressuresDialog : public CMessageFormDlg {
public:
    // `options` may be null: the dialog then edits the range only.
    CReportPressuresDialog(ui::Window* parent, int templateId, IReportPressureOptions* options, std::uint16_t reportId,
                           const CStr& reportName, CPressureRange* range);

    bool AttachFields() override;

    CPressureRangeSubEditor* GetRangeEditor() const { return m_pRangeEditor; }
    CReportPressuresSubEdit* GetPointsEditor() const { return m_pPointsEditor; }

protected:
    bool OnInitDialog() override;

    CPressureRange* m_pRange;

private:
    CStr m_ReportName;
    CPressureRangeSubEditor* m_pRangeEditor = nullptr;
    CReportPressuresSubEdit* m_pPointsEditor = nullptr;
};

class CReportPressuresDialogBET : public CReportPressuresDialog {
public:
    CReportPressuresDialogBET(ui::Window* parent, int templateId, IReportPressureOptions* options,
                              std::uint16_t reportId, const CStr& reportName, CPressureRange* range,
                              CPressureTableBase* interpTable, std::uint16_t* useInterpolation);

    bool AttachFields() override;

    CReportInterpTableSubEditor* GetInterpEditor() const { return m_pInterpEditor; }

private:
    int OnInterpolationClicked(zEvent*);

    CPressureTableBase* m_pInterpTable;
    std::uint16_t* m_pUseInterpolation;
    CReportInterpTableSubEditor* m_pInterpEditor = nullptr;
};

// The report pressure table's points, with one report's check column: the data columns are
// read-only, the two buttons clear or set the report's bit in every row.
class CReportPressuresSubEdit : public CPTable {
public:
    CReportPressuresSubEdit(CPressureTableBase* table, CVHFieldContainerBase* parent, std::uint16_t reportId,
                            bool highRange);

    void FillGrid() override;
    std::uint16_t GetReportId() const { return m_nReportId; }

private:
    int OnClearAll(zEvent*);
    int OnSetAll(zEvent*);

    std::uint16_t m_nReportId;
};
