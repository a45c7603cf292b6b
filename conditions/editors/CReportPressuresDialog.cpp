/*
 * Puts a report's pressure dialog together from sub-editors that work directly on the caller's
 * range, point table and interpolation flag. The constructors create the fields and sub-editors;
 * AttachFields then fills the points grid and sets the enabled states, after the base class has
 * attached the fields. In the BET form the check box's click event switches the interpolation
 * table on and off. Missing options, tables or flags drop the matching part of the dialog or leave
 * it disabled.
 */
#include "conditions/editors/CReportPressuresDialog.h"

#include "conditions/editors/CPressureRangeSubEditor.h"
#include "conditions/editors/CReportInterpTableSubEditor.h"
#include "conditions/editors/IReportPressureOptions.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/grid/CVHGridField.h"
#include "foundation/CEventServer.h"
#include "report/model/CPressureRange.h"
#include "resources/ids/ConditionsEditors.h"

#include <boost/format.hpp>

namespace {
constexpr int kReportPointsColumnWidth = 5;
} // namespace

CReportPressuresDialog::CReportPressuresDialog(ui::Window* parent, int templateId, IReportPressureOptions* options,
                                               std::uint16_t reportId, const CStr& reportName, CPressureRange* range)
    : CMessageFormDlg(parent, templateId), m_pRange(range), m_ReportName(reportName) {
    m_pRangeEditor = new CPressureRangeSubEditor(range, this, res::IDC_RANGE_LOWER, res::IDC_RANGE_LOWER_UNIT,
                                                 res::IDC_RANGE_UPPER, res::IDC_RANGE_UPPER_UNIT);
    AddSubEditor(m_pRangeEditor);
    // The table comes from the options, so a non-null table also proves options non-null for the
    // IsHighRange call below.
    CPressureTableBase* table = options ? options->GetReportPressureTable() : nullptr;
    if (table) {
        m_pPointsEditor = new CReportPressuresSubEdit(table, this, reportId, options->IsHighRange());
        AddSubEditor(m_pPointsEditor);
    }
}

bool CReportPressuresDialog::OnInitDialog() {
    const bool result = CMessageFormDlg::OnInitDialog();
    // boost::wformat works on wide characters, so both parts are converted to wide text and the
    // finished title back again.
    boost::wformat title(L"%s %s");
    title % ToWideText(m_ReportName) % ToWideText(CStr(res::IDS_REPORT_PRESSURES_TITLE));
    SetWindowText(FromWideText(title.str()).Str());
    return result;
}

bool CReportPressuresDialog::AttachFields() {
    const bool result = CMessageFormDlg::AttachFields();
    if (m_pPointsEditor) {
        m_pPointsEditor->FillGrid();
    } else {
        // Without a points editor nothing handles these template controls, so they are disabled
        // rather than left to be clicked without effect.
        for (int id : {res::IDC_REPORT_POINTS_CLEAR, res::IDC_REPORT_POINTS_SET, res::IDC_REPORT_POINTS_GRID})
            EnableControl(id, false);
    }
    return result;
}

CReportPressuresDialogBET::CReportPressuresDialogBET(ui::Window* parent, int templateId, IReportPressureOptions* options,
                                                     std::uint16_t reportId, const CStr& reportName,
                                                     CPressureRange* range, CPressureTableBase* interpTable,
                                                     std::uint16_t* useInterpolation)
    : CReportPressuresDialog(parent, templateId, options, reportId, reportName, range), m_pInterpTable(interpTable),
      m_pUseInterpolation(useInterpolation) {
    // The check field is bound to the caller's flag. The click handler reads that flag and not the
    // control, so it relies on the field having stored the new state before the event arrives.
    if (m_pUseInterpolation) {
        if (CVHCheckField* check = AddTypedField(new CVHCheckField(res::IDC_INTERPOLATE, m_pUseInterpolation)))
            check->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0,
                                                &CReportPressuresDialogBET::OnInterpolationClicked);
    }
    if (m_pInterpTable) {
        // A non-zero mode selects the relative table; mode 0 or a null range selects the absolute
        // one.
        const EPTableKind kind = m_pRange && m_pRange->GetMode() != 0 ? PTableRelativeInterp : PTableAbsoluteInterp;
        m_pInterpEditor = new CReportInterpTableSubEditor(m_pInterpTable, this, kind);
        AddSubEditor(m_pInterpEditor);
    }
}

bool CReportPressuresDialogBET::AttachFields() {
    const bool result = CReportPressuresDialog::AttachFields();
    // Sets the starting state, which otherwise would not follow the flag until the first click. A
    // null flag pointer counts as off.
    if (m_pInterpEditor) m_pInterpEditor->EnableTable(m_pUseInterpolation && *m_pUseInterpolation != 0);
    return result;
}

int CReportPressuresDialogBET::OnInterpolationClicked(zEvent*) {
    if (m_pInterpEditor) m_pInterpEditor->EnableTable(m_pUseInterpolation && *m_pUseInterpolation != 0);
    return 0;
}

CReportPressuresSubEdit::CReportPressuresSubEdit(CPressureTableBase* table, CVHFieldContainerBase* parent,
                                                 std::uint16_t reportId, bool highRange)
    : CPTable(parent, res::IDC_REPORT_POINTS_GRID, PTableReportPoints, table, true, highRange), m_nReportId(reportId) {
    if (CVHEditorBase* editor = GetParentEditor()) {
        // Pairs a button id with its handler, so another button for this table needs just one more
        // row here.
        const std::pair<int, int (CReportPressuresSubEdit::*)(zEvent*)> buttons[] = {
            {res::IDC_REPORT_POINTS_CLEAR, &CReportPressuresSubEdit::OnClearAll},
            {res::IDC_REPORT_POINTS_SET, &CReportPressuresSubEdit::OnSetAll},
        };
        for (const auto& [id, handler] : buttons) {
            CVHButtonField* button = dynamic_cast<CVHButtonField*>(editor->FindFieldById(id));
            // An existing field for the id is reused; a new one is added only when the parent
            // editor has none.
            if (!button) button = editor->AddButtonField(id);
            if (button)
                button->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, static_cast<std::uint32_t>(id),
                                                     static_cast<std::uint32_t>(id), handler);
        }
    }
}

// The base fill has to come first, since the column choice applies to the grid it has built. Doing
// both in the override means a refill through this method keeps the choice.
void CReportPressuresSubEdit::FillGrid() {
    CPTable::FillGrid();
    // Only this report's column is offered; the others stay hidden.
    ShowReportColumn(m_nReportId, kReportPointsColumnWidth);
}

// Only the bit of m_nReportId changes, so the points picked for other reports in the same table
// stay as they were.
int CReportPressuresSubEdit::OnClearAll(zEvent*) {
    SetReportForAllRows(m_nReportId, false);
    return 1;
}

int CReportPressuresSubEdit::OnSetAll(zEvent*) {
    SetReportForAllRows(m_nReportId, true);
    return 1;
}
