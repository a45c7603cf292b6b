/*
 * Edits the pressures a report interpolates at and merges standard sets into them. A click on the
 * standard button opens the radio dialog, and its answer goes to MergeStandardPressures, which
 * changes the table itself, marks the editor modified and refills the grid. The merge keeps the
 * leading rising run of the table in order and leaves the rows after its peak as they are.
 */
#include "conditions/editors/CReportInterpTableSubEditor.h"

#include "conditions/CPressureData.h"
#include "conditions/CPressureTableBase.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHFormDialog.h"
#include "foundation/CEventServer.h"
#include "resources/ids/ConditionsEditors.h"

#include <cmath>
#include <span>

namespace {
constexpr double kInterpSameTolerance = 1e-9;
constexpr double kInterpDefaultRow = 1e-9;  // the relative grid's default row
constexpr std::uint32_t kInterpRelativeSlot = 1;

std::span<const double> InterpStandardSet(EnumSurfaceArea set) {
    // The returned span only points at these arrays, so they need static storage to outlive the
    // call.
    static constexpr double single[] = {0.3};
    static constexpr double three[] = {0.08, 0.14, 0.2};
    static constexpr double five[] = {0.06, 0.08, 0.12, 0.16, 0.2};
    static constexpr double low[] = {0.01, 0.03, 0.06, 0.08, 0.1};
    switch (set) {
    case SurfaceAreaSinglePoint: return single;
    case SurfaceAreaThreePoint: return three;
    case SurfaceAreaFivePoint: return five;
    case SurfaceAreaFiveLowPoint: return low;
    default: return {};
    }
}

// The standard-pressures question: one radio group over the five sets.
class CStandardPressuresDialog : public CVHFormDialog {
public:
    // The radio group's value is later cast straight to EnumSurfaceArea, so the order of the
    // buttons has to match the enum's values.
    CStandardPressuresDialog(ui::Window* parent, short* choice) : CVHFormDialog(parent, res::IDD_STANDARD_PRESSURES) {
        AddRadioField(choice, res::IDC_STANDARD_FIRST, res::IDC_STANDARD_LAST);
    }
};
} // namespace

CReportInterpTableSubEditor::CReportInterpTableSubEditor(CPressureTableBase* table, CVHFieldContainerBase* parent,
                                                         EPTableKind kind)
    : CPTable(parent, res::IDC_INTERP_GRID, kind, table, true, false), m_pInterpTable(table) {
    BindRowButtons(res::IDC_GRID_INSERT, res::IDC_GRID_DELETE, res::IDC_GRID_CLEAR, res::IDC_GRID_APPEND);
    if (CVHEditorBase* editor = GetParentEditor()) {
        m_pStandard = dynamic_cast<CVHButtonField*>(editor->FindFieldById(res::IDC_ADD_STANDARD));
        // The control may already have a field in the parent editor; that one is reused rather
        // than adding a second for the same id.
        if (!m_pStandard) m_pStandard = editor->AddButtonField(res::IDC_ADD_STANDARD);
        if (m_pStandard) {
            const auto id = static_cast<std::uint32_t>(res::IDC_ADD_STANDARD);
            m_pStandard->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, id, id,
                                                      &CReportInterpTableSubEditor::OnAddStandard);
            // The standard sets are relative pressures, so a table of absolute pressures does not
            // offer them.
            m_pStandard->Show(kind == PTableRelativeInterp);
        }
    }
}

void CReportInterpTableSubEditor::EnableTable(bool enable) {
    if (CVHEditorBase* editor = GetParentEditor()) editor->EnableControl(res::IDC_INTERP_GRID, enable);
    if (enable) EnableAllFields();
    else DisableAllFields();
    UpdateRowButtons(enable);
    // The standard button belongs to the parent editor and has a second condition, so it is set
    // apart from this sub-editor's own fields.
    if (m_pStandard) m_pStandard->Enable(enable && GetKind() == PTableRelativeInterp);
}

int CReportInterpTableSubEditor::OnAddStandard(zEvent*) {
    AddStandardPressures();
    return 1;
}

void CReportInterpTableSubEditor::AddStandardPressures() {
    CVHEditorBase* editor = GetParentEditor();
    short choice = SurfaceAreaFivePoint;
    CStandardPressuresDialog dialog(editor ? editor->GetWindow() : nullptr, &choice);
    // A dialog that is not accepted leaves the table untouched.
    if (!dialog.RunModal()) return;
    MergeStandardPressures(static_cast<EnumSurfaceArea>(choice));
}

void CReportInterpTableSubEditor::MergeStandardPressures(EnumSurfaceArea set) {
    CPressureTableBase& table = *m_pInterpTable;
    auto pressure = [&](int row) { return table.GetRow(static_cast<std::uint16_t>(row)).Values.Columns[kInterpRelativeSlot]; };
    // peak is the last row of the leading rising run. For 0.1, 0.3, 0.2 the first drop follows row
    // 1, so peak is 1; without a drop it is the last row, and -1 for an empty table. Equal
    // neighbours do not end the run.
    int peak = table.GetCount() - 1;
    for (int r = 0; r + 1 < table.GetCount(); ++r) {
        if (pressure(r + 1) < pressure(r)) {
            peak = r;
            break;
        }
    }
    // A lone default row is a placeholder and gives way to the set. The comparison is exact, so a
    // pressure merely close to it is kept.
    if (table.GetCount() == 1 && pressure(0) == kInterpDefaultRow) {
        table.RemoveAt(0);
        peak = -1;
    }
    auto insert = [&](double p, int at) {
        CPressureData row;
        row.Values.Columns[kInterpRelativeSlot] = p;
        table.InsertRow(row, static_cast<std::uint16_t>(at));
        // Rows go in no later than peak + 1, so the run grows by one and peak must follow.
        ++peak;
    };
    for (double p : InterpStandardSet(set)) {
        const int n = table.GetCount();
        // Once the table is full, the rest of the set is dropped.
        if (n >= kMaxTableRows) break;
        if (n == 0) {
            insert(p, 0);
            peak = 0;
        } else if (n == 1) {
            if (std::fabs(p - pressure(0)) < kInterpSameTolerance) continue;
            insert(p, p < pressure(0) ? 0 : 1);
        } else {
            // Without a larger pressure in the run, the new one goes right after the peak. Merging
            // 0.08, 0.14 and 0.2 into 0.1, 0.3, 0.2 gives 0.08, 0.1, 0.14, 0.2, 0.3, 0.2: the old
            // 0.2 lies past the peak and does not count as present.
            int at = peak + 1;
            bool present = false;
            for (int r = 0; r <= peak && r < n; ++r) {
                if (std::fabs(pressure(r) - p) < kInterpSameTolerance) {
                    present = true;
                    break;
                }
                if (pressure(r) > p) {
                    at = r;
                    break;
                }
            }
            if (!present) insert(p, at);
        }
    }
    if (CVHEditorBase* editor = GetParentEditor()) editor->SetModified(true);
    FillGrid();
    UpdateRowButtons(true);
}
