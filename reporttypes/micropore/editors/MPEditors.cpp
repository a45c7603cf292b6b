/*
 * Edits one MP-method report in place: the options page binds its fields to the report's own
 * members, and a part list switches the table and the plots on or off. Choosing a part by button
 * or double-click opens the column dialog for the table row or a plot pane for the others. A plot
 * pane writes straight into that plot's data and has the options page rebuild its list when the
 * quantity changes or is restored, since the row texts name the quantity. Row numbers tie the
 * pieces together: row k uses report flag k and, from k = 1 on, plot k - 1.
 */
#include "reporttypes/micropore/editors/MPEditors.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CEventServer.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Application.h"
#include "reporttypes/mesopore/editors/CColumnArrayDialog.h"
#include "reporttypes/micropore/editors/MicroporeEditorFields.h"
#include "reporttypes/micropore/mp/CMPMethodReportType.h"
#include "reporttypes/surface/editors/EquationEditors.h"
#include "resources/ids/MPReport.h"
#include "resources/ids/MicroporeEditors.h"

#include <boost/format.hpp>

using micropore_editors::FieldDesc;

namespace {

// Accepts a null report because the base class initializer calls it before the constructor body
// can test the pointer.
CFileSpec MPFile(const CMPMethodReportType* report) { return report ? report->GetFileSpec() : CFileSpec(); }

// The two distribution texts have the current pore unit formatted in, so they go stale when the
// unit selection changes. An unknown quantity gives an empty text.
CStr MPPartText(std::int32_t quantity) {
    auto withPoreUnit = [](unsigned id) {
        CStr text;
        text.AssignFormat(FormatFromResource(id) % UT_BJHPoreDim().GetLabel());
        return text;
    };
    switch (quantity) {
    case MP_OVL_CUMULATIVE_VOLUME: return CStr(res::IDS_MP_PART_CUM_VOLUME);
    case MP_OVL_VOLUME_DISTRIBUTION: return withPoreUnit(res::IDS_MP_PART_DIFF_VOLUME);
    case MP_OVL_CUMULATIVE_AREA: return CStr(res::IDS_MP_PART_CUM_AREA);
    case MP_OVL_AREA_DISTRIBUTION: return withPoreUnit(res::IDS_MP_PART_DIFF_AREA);
    default: return CStr();
    }
}

} // namespace

// A null report leaves the page without fields, which is why the handlers below test m_report
// again.
CMPEditor::CMPEditor(CMPMethodReportType* report, CContainer* container)
    : CVHEditor(res::IDD_MP_OPTIONS, container, report, MPFile(report)), m_report(report) {
    if (!m_report) return;
    AddField(new CVHRadioField(11140, 11141, &m_report->m_thicknessCurve));
    AddField(new CVHButtonField(11010, this, &CMPEditor::EditThicknessCurve));
    AddField(new CVHButtonField(11020, this, &CMPEditor::OnEditPressures));
    m_partList = AddTypedField(new CVHCheckListBoxField(11007));
    if (m_partList) {
        m_partList->GetCheckedServer().Subscribe(this, CEventServer::EV_CHECK_CHANGE, 0, 0, &CMPEditor::OnPartCheck);
        m_partList->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CMPEditor::EditSelectedPart);
    }
    AddField(new CVHButtonField(11011, this, &CMPEditor::EditSelectedPart));
    AttachFields();
    FillPartList();
    QueryFileStateAndLock(true);
}

CMPEditor::~CMPEditor() = default;

// Rebuilds the rows from the report and puts the selection back by index. That works because the
// row order is fixed: the table first, then the plots in m_plotData order. With nothing selected
// (-1) no selection is restored.
void CMPEditor::FillPartList() {
    if (!m_partList || !m_report) return;
    const int current = m_partList->GetCurSel();
    m_partList->ResetContent();
    m_partList->AddItemWithData(CStr(res::IDS_MP_PART_TABULAR), 0, m_report->m_reportFlags[MP_PART_TABULAR] != 0);
    // Counts from 1 because row 0 is the table: k = 3 shows the text of m_plotData[2] with the
    // check state of m_reportFlags[3].
    for (std::size_t k = 1; k <= m_report->m_plotData.size(); ++k)
        m_partList->AddItemWithData(MPPartText(m_report->m_plotData[k - 1].Quantity), static_cast<std::int32_t>(k),
                                    m_report->m_reportFlags[k] != 0);
    if (current >= 0) m_partList->SetCurSel(current, false);
}

int CMPEditor::EditThicknessCurve(zEvent*) {
    if (!m_report) return 0;
    const bool harkins = m_report->m_thicknessCurve != 0;
    // The pane gets the address of the report's own equation, not of a copy. The cast to Equation*
    // gives the conditional a single result type for its two different members.
    OpenEquationPane(GetContainer(), harkins ? CThicknessFunction::HarkinsJura : CThicknessFunction::Halsey,
                     harkins ? static_cast<Equation*>(&m_report->m_harkins) : &m_report->m_halsey,
                     m_report->GetFileSpec(), this);
    return 1;
}

int CMPEditor::OnEditPressures(zEvent*) {
    if (m_report) m_report->EditReportPressures(this, nullptr, nullptr);
    return 1;
}

// The row comes from the list's selection, not from the event; -1 (nothing selected) and rows past
// MP_PART_PLOT4 are refused before the row is used as a flag index. The flag is written directly
// rather than through a bound field, so SetModified has to report the change.
int CMPEditor::OnPartCheck(zEvent*) {
    if (!m_partList || !m_report) return 0;
    const int row = m_partList->GetCurSel();
    if (row < 0 || row > MP_PART_PLOT4) return 0;
    m_report->m_reportFlags[static_cast<std::size_t>(row)] = m_partList->IsCheckListItemChecked(row) ? 1 : 0;
    SetModified(true);
    return 1;
}

int CMPEditor::EditSelectedPart(zEvent*) {
    if (!m_partList || !m_report) return 0;
    const int row = m_partList->GetCurSel();
    if (row < 0 || row > MP_PART_PLOT4) return 0;
    if (row == MP_PART_TABULAR) {
        ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
        // A false result from the column dialog leaves the modified state as it was.
        if (m_report->m_columns.EditColumns(main, m_report->GetReportName())) SetModified(true);
        return 1;
    }
    if (!GetContainer()) return 1;
    // Plot rows start at 1 and the array at 0, so row 2 edits m_plotData[1]. ShowOrAddPane looks
    // panes up by this address and the template number, so choosing the same row again shows the
    // existing pane instead of adding a second one.
    MPPlotData* plot = &m_report->m_plotData[static_cast<std::size_t>(row - 1)];
    // Capturing by reference works because ShowOrAddPane runs the lambda before it returns, or not
    // at all. The number passed on is 5146 + row, so row 1 gives 5147; it takes no part in the
    // pane lookup.
    micropore_editors::ShowOrAddPane(*GetContainer(), plot, static_cast<int>(res::IDD_HK_PLOT_OPTIONS), m_report,
                                     [&](CContainer* pane) { new CMPPlotEditor(this, 5146 + row, plot, pane); });
    return 1;
}

// A null parent is accepted and gives a default file spec, but plot is dereferenced at once and
// must be valid.
CMPPlotEditor::CMPPlotEditor(CMPEditor* parent, int paneKey, MPPlotData* plot, CContainer* container)
    : CVHEditor(res::IDD_HK_PLOT_OPTIONS, container, plot, parent ? parent->GetFileKey().file : CFileSpec()),
      m_parentEditor(parent), m_paneKey(paneKey), m_plot(plot) {
    MPPlotData& p = *m_plot;
    m_linesCheck = AddTypedField(new CVHCheckField(11030, &p.flags[ePlotFlag0]));
    m_markersCheck = AddTypedField(new CVHCheckField(11031, &p.flags[ePlotFlag1]));
    m_quantityCombo = AddTypedField(new CVHComboBoxTypedField<std::int32_t>(11063, &p.Quantity));
    m_overlayCombo = AddTypedField(new CVHComboBoxTypedField<std::uint16_t>(11050, &p.overlayData));
    auto* xAuto = AddTypedField(new CVHCheckField(11032, &p.flags[ePlotAutoScaleX]));
    auto* xMin = AddTypedField(new CVHNumericEditField(11034, &p.limits[ePlotScaleMin].At(0),
                                                       FieldDesc(UT_SmallLength(), 7, 1, 0.0, 10000.0), 11057, 0));
    auto* xMax = AddTypedField(new CVHNumericEditField(11035, &p.limits[ePlotScaleMax].At(0),
                                                       FieldDesc(UT_SmallLength(), 7, 1, 0.0, 10000.0), 11051, 0));
    auto* yAuto = AddTypedField(new CVHCheckField(11033, &p.flags[ePlotAutoScaleY]));
    // Limits are indexed by axis, At(0) for X and At(1) for Y. X keeps the small-length unit,
    // while the Y unit depends on the quantity and is replaced in OnQuantityChanged.
    const CUnits& yUnits = CMPMethodReportType::GetQuantityUnits(p.Quantity);
    m_yMinField = AddTypedField(new CVHNumericEditField(11036, &p.limits[ePlotScaleMin].At(1),
                                                        FieldDesc(yUnits, 10, 4, -9999.0, 9999.0), 11060, 0));
    m_yMaxField = AddTypedField(new CVHNumericEditField(11037, &p.limits[ePlotScaleMax].At(1),
                                                        FieldDesc(yUnits, 10, 4, -9999.0, 9999.0), 0, 11052));
    micropore_editors::AddAxisRules(*this, xAuto, xMin, xMax, yAuto, m_yMinField, m_yMaxField);
    if (m_linesCheck)
        m_linesCheck->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CMPPlotEditor::OnLinesClicked);
    if (m_markersCheck)
        m_markersCheck->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CMPPlotEditor::OnMarkersClicked);
    if (m_quantityCombo) {
        // The quantity value is both the item data and the offset into the text ids, so the
        // enumerators and the string block must keep the same order without gaps.
        for (std::int32_t value = MP_OVL_CUMULATIVE_VOLUME; value <= MP_OVL_AREA_DISTRIBUTION; ++value)
            m_quantityCombo->AddItem(CStr(res::IDS_MP_OVERLAY_FIRST + static_cast<unsigned>(value)), value, false);
        m_quantityCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                         &CMPPlotEditor::OnQuantityChanged);
    }
    FillOverlayChoices();
    // The overlay list is filled first because this call selects an entry in it by text. The call
    // reaches this class's own override even though it is made from the constructor.
    AttachFields();
    UpdateQuantityTexts();
    QueryFileStateAndLock(true);
}

CMPPlotEditor::~CMPPlotEditor() = default;

bool CMPPlotEditor::AttachFields() {
    const bool attached = CVHEditor::AttachFields();
    if (m_overlayCombo) m_overlayCombo->SelectString(CStr(res::IDS_MP_OVERLAY_FIRST + m_plot->overlayData), true);
    if (m_quantityCombo)
        m_quantityCombo->SelectString(CStr(res::IDS_MP_OVERLAY_FIRST + static_cast<unsigned>(m_plot->Quantity)), true);
    return attached;
}

// Both combos drop their selection before the base class puts the tracked values back. The parent
// list is refilled last because the restored quantity may differ from the one its row shows.
void CMPPlotEditor::RestoreTrackedData() {
    if (m_quantityCombo) m_quantityCombo->SetCurSel(-1, false);
    if (m_overlayCombo) m_overlayCombo->SetCurSel(-1, false);
    CVHEditor::RestoreTrackedData();
    if (m_parentEditor) m_parentEditor->FillPartList();
}

// Offers the overlays that fit the current quantity; a curve is not offered as an overlay of
// itself.
void CMPPlotEditor::FillOverlayChoices() {
    if (!m_overlayCombo) return;
    m_overlayCombo->ResetContent();
    for (std::int32_t value : {0, 1, 6, 2, 3, 4, 5}) {
        if (value == m_plot->Quantity) continue;
        // Imported distributions are volumes: only volume plots offer them.
        if (value == MP_OVL_IMPORTED && m_plot->Quantity > MP_OVL_VOLUME_DISTRIBUTION) continue;
        m_overlayCombo->AddItem(CStr(res::IDS_MP_OVERLAY_FIRST + static_cast<unsigned>(value)), value, false);
    }
    // An overlay equal to the new quantity has just lost its entry, so it falls back to 0: with
    // Quantity 2, a stored overlay of 2 becomes 0. This must come before LoadControl, which shows
    // the stored value.
    if (static_cast<std::int32_t>(m_plot->overlayData) == m_plot->Quantity) m_plot->overlayData = 0;
    m_overlayCombo->LoadControl();
}

// A quantity outside the four plotted ones leaves the label and title untouched, which also keeps
// the title offset from going below zero.
void CMPPlotEditor::UpdateQuantityTexts() {
    const std::int32_t quantity = m_plot->Quantity;
    if (quantity < MP_OVL_CUMULATIVE_VOLUME || quantity > MP_OVL_AREA_DISTRIBUTION) return;
    micropore_editors::SetControlText(*this, 11052, CMPMethodReportType::GetQuantityUnits(quantity).GetLabel());
    SetTitle(CStr(res::IDS_MP_PLOT_TITLE_FIRST + static_cast<unsigned>(quantity - MP_OVL_CUMULATIVE_VOLUME)));
}

// Reads the quantity from m_plot, not from the event. The Y fields take their new units before
// RefreshFields runs, so that they are redrawn with them.
int CMPPlotEditor::OnQuantityChanged(zEvent*) {
    FillOverlayChoices();
    UpdateQuantityTexts();
    const CUnits& units = CMPMethodReportType::GetQuantityUnits(m_plot->Quantity);
    if (m_yMinField) m_yMinField->SetUnits(units);
    if (m_yMaxField) m_yMaxField->SetUnits(units);
    RefreshFields();
    if (m_parentEditor) m_parentEditor->FillPartList();
    return 1;
}

// If clearing the lines leaves both flags 0, KeepOneCurve sets the marker flag to 1 and reloads
// the marker check passed here; otherwise nothing changes.
int CMPPlotEditor::OnLinesClicked(zEvent*) {
    micropore_editors::KeepOneCurve(*m_plot, m_markersCheck, true);
    return 1;
}

// The mirror case: false makes the line flag the one that comes back.
int CMPPlotEditor::OnMarkersClicked(zEvent*) {
    micropore_editors::KeepOneCurve(*m_plot, m_linesCheck, false);
    return 1;
}
