/*
 * Builds the editors for the report options and for the options of one plot. Each has a base class
 * that adds fields bound straight to the report or plot and handles their events, and two hosts: a
 * modal dialog and a page or pane. The bases reach their host through m_owner and through hooks
 * such as OnChange, EditPlot and Refresh. Fields are added first; texts and selections follow once
 * the controls are attached, in OnInitDialog for a dialog and in the constructor for a page. A
 * plot editor also refills its parent's report list, because the entries there depend on the
 * plot's quantity.
 */
#include "reporttypes/micropore/editors/HKEditors.h"

#include "datafiles/CFileSubsystem.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "editor/views/DialogFont.h"
#include "foundation/CEventServer.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Application.h"
#include "reporttypes/micropore/editors/HKAdsOptionsEditor.h"
#include "reporttypes/mesopore/editors/CColumnArrayDialog.h"
#include "reporttypes/micropore/editors/MicroporeEditorFields.h"
#include "reporttypes/micropore/hk/CHKReportType.h"
#include "resources/ids/HKReport.h"
#include "resources/ids/MicroporeEditors.h"

#include <boost/format.hpp>

using micropore_editors::FieldDesc;
using micropore_editors::SetControlText;

namespace {

CFileSpec HKFile(const CHKReportType* report) { return report ? report->GetFileSpec() : CFileSpec(); }

bool RestrictedUser() {
    const CFileSubsystem* files = GetFileSubsystem();
    return files && files->IsRestrictUser();
}

} // namespace

// ---- report options ------------------------------------------------------------------------

void CHKBaseEditor::AddFields(int templateId) {
    CHKReportType& r = m_report;
    auto* ip = m_owner.AddTypedField(new CVHRadioField(11204, 11205, &r.m_ipSelection));
    auto* calculated = m_owner.AddTypedField(new CVHStaticField(11206));
    auto* calculatedLabel = m_owner.AddTypedField(new CVHStaticField(11207));
    SNumberStyle scientific;
    scientific.width = 10;
    scientific.decimals = 3;
    scientific.notation = NOTATION_SCIENTIFIC;
    // The entered parameter may lie between 1e-46 and 9.99e-40, so it is shown in scientific
    // notation; fixed decimals would show zero.
    TNumericDesc<double> ipDesc{SNumericFormat(CUnits(), scientific, scientific), 1e-46, 9.99e-40, 3.49e-43};
    auto* entered = m_owner.AddTypedField(new CVHNumericEditField(11213, &r.m_enteredIP, ipDesc, 0, 11214));
    m_owner.AddField(new CVHButtonField(11032, this, &CHKBaseEditor::OnAdsorptiveOptions));
    auto* model = m_owner.AddTypedField(new CVHRadioField(11221, 11223, &r.m_poreModel));
    auto* loading = m_owner.AddTypedField(new CVHCheckField(11224, &r.m_loadingCorrection));
    auto* smooth = m_owner.AddTypedField(new CVHCheckField(11225, &r.m_smoothDifferential));

    if (ip) {
        // The two sources exclude each other: the calculated value and its label are live with
        // button 11204, the entry field with 11205.
        if (calculated) ip->EnableWhenSelected(calculated, 11204, false);
        if (calculatedLabel) ip->EnableWhenSelected(calculatedLabel, 11204, false);
        if (entered) ip->EnableWhenSelected(entered, 11205, false);
        // This choice has its own handler because the displayed calculated value must be brought
        // up to date before the change is reported.
        ip->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CHKBaseEditor::OnIPClicked);
    }
    if (model) {
        // The third pore model, 11223, switches off the choice between calculated and entered
        // parameter.
        if (ip) model->EnableWhenNotSelected(ip, 11223, true);
        model->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CHKBaseEditor::OnOptionChanged);
    }
    // The interactive graph follows every keystroke of the entered parameter.
    m_entered = entered;
    if (entered)
        entered->GetChangedServer().Subscribe(this, CEventServer::EV_TEXT_CHANGING, 0, 0, &CHKBaseEditor::OnEnteredIPTyped);
    for (CVHCheckField* check : {loading, smooth})
        if (check) check->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CHKBaseEditor::OnOptionChanged);

    // Other templates end here without a report list, which is why each method that uses
    // m_reportList tests it first.
    if (templateId != static_cast<int>(res::IDD_HK_OPTIONS)) return;
    m_owner.AddField(new CVHButtonField(11020, this, &CHKBaseEditor::OnEditPressures));
    m_owner.AddField(new CVHButtonField(11011, this, &CHKBaseEditor::OnEditPart));
    m_reportList = m_owner.AddTypedField(new CVHCheckListBoxField(11007));
    if (m_reportList) {
        m_reportList->GetCheckedServer().Subscribe(this, CEventServer::EV_CHECK_CHANGE, 0, 0,
                                                   &CHKBaseEditor::OnReportListCheck);
        // A double click on an entry does the same as the edit button 11011.
        m_reportList->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CHKBaseEditor::OnEditPart);
    }
}

// Only the text on the form is set; the value is not stored in the report. With an entered
// parameter the old text stays, as its control is disabled then.
void CHKBaseEditor::ShowCalculatedIP() {
    if (m_report.m_ipSelection != HK_IP_CALCULATED) return;
    const CHKPhysicalParams& params = m_report.GetPhysicalParams();
    const double value =
        CombinedInteraction(params.GetAdsorbent(-1), params.FindAdsorbate(params.m_adsorbateName));
    CStr text;
    // Two decimals and an exponent in at least eight characters, so 3.49e-43 fills the width
    // exactly.
    text.AssignFormat(boost::wformat(L"%8.2e") % value);
    SetControlText(m_owner, 11206, text);
}

void CHKBaseEditor::FillReportList() {
    if (!m_reportList) return;
    // Read before ResetContent empties the list, so that a refill keeps the user's place. No
    // selection, -1, becomes the first entry.
    const int current = std::max(m_reportList->GetCurSel(), 0);
    m_reportList->ResetContent();
    m_reportList->AddItemWithData(CStr(res::IDS_HK_SET_TABULAR), 0, m_report.m_reportFlags[HK_PART_TABULAR] != 0);
    for (std::size_t i = 0; i < m_report.m_plots.size(); ++i) {
        const std::int32_t quantity = m_report.m_plots[i].Quantity;
        // Plots of another quantity get no entry, so a position does not identify a plot: if plot
        // 0 is skipped, plot 1 stands at position 1 but carries item data 2.
        if (quantity != HK_OVL_CUMULATIVE && quantity != HK_OVL_DIFFERENTIAL) continue;
        const unsigned text = quantity == HK_OVL_CUMULATIVE ? res::IDS_HK_SET_CUMULATIVE : res::IDS_HK_SET_DIFFERENTIAL;
        // Item data is the part number, which is also the index into m_reportFlags: 0 for the
        // table, i + 1 for plot i. OnReportListCheck and OnEditPart depend on this numbering.
        m_reportList->AddItemWithData(CStr(text), static_cast<std::int32_t>(i + 1), m_report.m_reportFlags[i + 1] != 0);
    }
    m_reportList->SetCurSel(current, false);
}

int CHKBaseEditor::OnIPClicked(zEvent* event) {
    ShowCalculatedIP();
    return OnOptionChanged(event);
}

int CHKBaseEditor::OnEnteredIPTyped(zEvent* event) {
    // The member follows each valid keystroke, so a recalculation sees what is typed.
    if (m_entered) m_entered->CommitChange();
    return OnOptionChanged(event);
}

int CHKBaseEditor::OnOptionChanged(zEvent*) {
    OnChange();
    return 1;
}

int CHKBaseEditor::OnReportListCheck(zEvent*) {
    if (!m_reportList) return 0;
    const int item = m_reportList->GetCurSel();
    if (item < 0) return 0;
    // The mark has already changed when this runs, so a locked list is put right by setting the
    // opposite state, and neither the flags nor the modified state are touched.
    const bool checked = m_reportList->IsCheckListItemChecked(item);
    if (!m_reportList->IsEnabled()) {
        // A locked list keeps what it showed.
        m_reportList->SetItemState(item, !checked);
        return 1;
    }
    // The flag is found through the item data, not the position, and a part number outside
    // m_reportFlags is ignored.
    const std::int32_t part = m_reportList->GetItemData(item);
    if (part >= 0 && static_cast<std::size_t>(part) < m_report.m_reportFlags.size())
        m_report.m_reportFlags[static_cast<std::size_t>(part)] = checked ? 1 : 0;
    m_owner.SetModified(true);
    return 1;
}

int CHKBaseEditor::OnEditPart(zEvent*) {
    if (!m_reportList) return 0;
    const int item = m_reportList->GetCurSel();
    if (item < 0) return 0;
    const std::int32_t part = m_reportList->GetItemData(item);
    // Part 0 opens the column dialog, which marks the owner modified only if EditColumns reports a
    // change. Parts 1 and 2 are plots 0 and 1, and the host decides how they are shown.
    if (part == 0) {
        if (m_report.m_columns.EditColumns(ColumnParent(), m_report.GetReportName())) m_owner.SetModified(true);
    } else if (part == 1 || part == 2) {
        EditPlot(part - 1);
    }
    return 1;
}

int CHKBaseEditor::OnAdsorptiveOptions(zEvent*) {
    // The dialog works on the report's own parameter set, not on a copy of it. The last argument
    // decides whether the constants used only for a calculated parameter can be edited.
    HKAdsOptionsEditor dialog(m_owner.GetWindow(), &m_report, &m_report.GetPhysicalParams(),
                              m_report.m_ipSelection == HK_IP_CALCULATED);
    if (!dialog.RunModal()) return 1;
    // Other materials or constants change the calculated parameter, so its text is worked out
    // again after OK.
    ShowCalculatedIP();
    Refresh();
    m_owner.SetModified(true);
    return 1;
}

int CHKBaseEditor::OnEditPressures(zEvent*) {
    m_report.EditReportPressures(&m_owner, nullptr, nullptr);
    return 1;
}

// The dialog base is constructed before CHKBaseEditor, so by the time the body adds fields through
// m_owner both halves exist.
CHKDlg::CHKDlg(CVHEditorBase* owner, CHKReportType* report)
    : CInteractiveModalDialog(owner, res::IDD_HK_OPTIONS, *report), CHKBaseEditor(*this, *report) {
    AddFields(res::IDD_HK_OPTIONS);
}

CHKDlg::~CHKDlg() = default;

// The calculated value and the report list are filled only after the base class has initialised
// the dialog and its controls.
bool CHKDlg::OnInitDialog() {
    const bool result = CInteractiveModalDialog::OnInitDialog();
    ShowCalculatedIP();
    FillReportList();
    return result;
}

void CHKDlg::Refresh() { RefreshFields(); }

// The plot is edited in place in the report. Passing this dialog as owner lets the plot dialog
// refill the report list here.
void CHKDlg::EditPlot(int plot) {
    CHKPlotDlg dialog(this, &m_report.m_plots[static_cast<std::size_t>(plot)]);
    dialog.RunModal();
}

CHKEditor::CHKEditor(int templateId, CHKReportType* report, CContainer* container, ui::Window* host)
    : CVHEditor(templateId, container, report, HKFile(report), {}, host), CHKBaseEditor(*this, *report) {
    // Attaching must come between adding the fields and filling them. FillReportList returns at
    // once if the template brought no list.
    AddFields(templateId);
    AttachFields();
    ShowCalculatedIP();
    FillReportList();
    QueryFileStateAndLock(true);
    if (RestrictedUser()) DisableAllFields();
}

CHKEditor::~CHKEditor() = default;

ui::Window* CHKEditor::ColumnParent() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

void CHKEditor::EditPlot(int plot) {
    CContainer* container = GetContainer();
    // Without a container there is nowhere to put a pane, and the request is dropped.
    if (!container) return;
    // The pane goes on using this address after the call returns, so the elements of m_plots must
    // not move while it is open.
    HKPlotData* data = &m_report.m_plots[static_cast<std::size_t>(plot)];
    // The lambda captures local variables by reference, so it may run only during this call and
    // must not be kept for later.
    micropore_editors::ShowOrAddPane(*container, data, static_cast<int>(res::IDD_HK_PLOT_OPTIONS), &m_report,
                                     [&](CContainer* pane) { new HKPlotEditor(this, data, pane); });
}

// ---- plot options --------------------------------------------------------------------------

void CHKPlotBaseEditor::AddFields() {
    HKPlotData& p = m_plot;
    m_lines = m_owner.AddTypedField(new CVHCheckField(11030, &p.flags[ePlotFlag0]));
    m_markers = m_owner.AddTypedField(new CVHCheckField(11031, &p.flags[ePlotFlag1]));
    m_quantity = m_owner.AddTypedField(new CVHComboBoxTypedField<std::int32_t>(11063, &p.Quantity));
    m_overlay = m_owner.AddTypedField(new CVHComboBoxTypedField<std::uint16_t>(11050, &p.overlayData));
    auto* xAuto = m_owner.AddTypedField(new CVHCheckField(11032, &p.flags[ePlotAutoScaleX]));
    // Index 0 of the scale limits is the x axis and index 1 the y axis. The x limits are lengths
    // whatever the quantity, so these fields need not be remembered.
    auto* xMin = m_owner.AddTypedField(
        new CVHNumericEditField(11034, &p.limits[ePlotScaleMin].At(0), FieldDesc(UT_SmallLength(), 7, 1, 0.0, 10000.0), 0, 11057));
    // 11035 is narrower than 11034, as the form always had it.
    auto* xMax = m_owner.AddTypedField(
        new CVHNumericEditField(11035, &p.limits[ePlotScaleMax].At(0), FieldDesc(UT_SmallLength(), 5, 1, 0.0, 10000.0), 0, 11051));
    auto* yAuto = m_owner.AddTypedField(new CVHCheckField(11033, &p.flags[ePlotAutoScaleY]));
    // The y units depend on the quantity plotted. The two y fields are kept as members so that
    // OnQuantityChanged can give them new units.
    const CUnits& yUnits = CHKReportType::GetPlotUnits(p);
    m_yMin = m_owner.AddTypedField(
        new CVHNumericEditField(11036, &p.limits[ePlotScaleMin].At(1), FieldDesc(yUnits, 9, 4, -9999.0, 9999.0), 0, 11060));
    m_yMax = m_owner.AddTypedField(
        new CVHNumericEditField(11037, &p.limits[ePlotScaleMax].At(1), FieldDesc(yUnits, 9, 4, -9999.0, 9999.0), 0, 11052));
    if (m_lines) m_lines->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CHKPlotBaseEditor::OnLinesClicked);
    if (m_markers)
        m_markers->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CHKPlotBaseEditor::OnMarkersClicked);
    if (m_quantity)
        m_quantity->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                    &CHKPlotBaseEditor::OnQuantityChanged);
    micropore_editors::AddAxisRules(m_owner, xAuto, xMin, xMax, yAuto, m_yMin, m_yMax);
}

void CHKPlotBaseEditor::FillQuantityList() {
    if (!m_quantity) return;
    m_quantity->ResetContent();
    // These are the two quantities that FillReportList lists and UpdateUnitLabels has titles for;
    // a further one would have to be added in all three places.
    for (std::int32_t value : {HK_OVL_CUMULATIVE, HK_OVL_DIFFERENTIAL})
        m_quantity->AddItem(CStr(res::IDS_HK_OVERLAY_FIRST + static_cast<unsigned>(value)), value, false);
}

void CHKPlotBaseEditor::FillOverlayList() {
    if (!m_overlay) return;
    m_overlay->ResetContent();
    // Each number is both the stored value and the offset of its text, so the display order is
    // free: 7 comes third here and still takes text IDS_HK_OVERLAY_FIRST + 7.
    for (std::int32_t value : {0, 1, 7, 2, 3, 4, 5, 6}) {
        if (value == m_plot.Quantity) continue;
        if (value == HK_OVL_IMPORTED && m_plot.Quantity >= 4) continue;
        m_overlay->AddItem(CStr(res::IDS_HK_OVERLAY_FIRST + static_cast<unsigned>(value)), value, false);
    }
    // A plot cannot overlay its own quantity. If a switch of quantity makes the two equal, the
    // overlay falls back to 0 before LoadControl, so that the control shows the corrected value.
    if (static_cast<std::int32_t>(m_plot.overlayData) == m_plot.Quantity) m_plot.overlayData = 0;
    m_overlay->LoadControl();
}

// For a quantity other than these two, both the unit label and the title stay as they were.
void CHKPlotBaseEditor::UpdateUnitLabels() {
    unsigned title = 0;
    if (m_plot.Quantity == HK_OVL_CUMULATIVE) title = res::IDS_HK_PLOT_TITLE_CUMULATIVE;
    else if (m_plot.Quantity == HK_OVL_DIFFERENTIAL) title = res::IDS_HK_PLOT_TITLE_DIFFERENTIAL;
    else return;
    SetControlText(m_owner, 11052, CHKReportType::GetPlotUnits(m_plot).GetLabel());
    m_owner.SetTitle(CStr(title));
}

// Entries are found by their text, so the strings must be built exactly as in the two fill
// methods, and the lists must be filled beforehand.
void CHKPlotBaseEditor::SelectCurrentEntries() {
    if (m_quantity)
        m_quantity->SelectString(CStr(res::IDS_HK_OVERLAY_FIRST + static_cast<unsigned>(m_plot.Quantity)), true);
    if (m_overlay) m_overlay->SelectString(CStr(res::IDS_HK_OVERLAY_FIRST + m_plot.overlayData), true);
}

int CHKPlotBaseEditor::OnLinesClicked(zEvent*) {
    // Each of the two click handlers hands over the other check box; the flag tells a click on the
    // lines (true) from one on the markers (false).
    micropore_editors::KeepOneCurve(m_plot, m_markers, true);
    return 1;
}

int CHKPlotBaseEditor::OnMarkersClicked(zEvent*) {
    micropore_editors::KeepOneCurve(m_plot, m_lines, false);
    return 1;
}

// Relies on m_plot.Quantity already holding the new choice. The overlay list comes first because
// it may reset the overlay, and the units are set before RefreshFields so that the limits are
// redrawn in them.
int CHKPlotBaseEditor::OnQuantityChanged(zEvent*) {
    FillOverlayList();
    UpdateUnitLabels();
    const CUnits& units = CHKReportType::GetPlotUnits(m_plot);
    if (m_yMin) m_yMin->SetUnits(units);
    if (m_yMax) m_yMax->SetUnits(units);
    m_owner.RefreshFields();
    // The parent's entry is named after the quantity, so it would go on showing the old one
    // without this.
    RefillParentList();
    return 1;
}

// Clears the selection in both lists without touching the plot. The cancel and restore paths call
// it before the base class acts.
void CHKPlotBaseEditor::ResetPendingSelection() {
    if (m_quantity) m_quantity->SetCurSel(-1, false);
    if (m_overlay) m_overlay->SetCurSel(-1, false);
}

// The parent may be null, as both plot hosts can be constructed without an owner.
void CHKPlotBaseEditor::RefillParentList() {
    if (m_parent) m_parent->FillReportList();
}

CHKPlotDlg::CHKPlotDlg(CHKDlg* owner, HKPlotData* plot)
    : CInteractiveModalDialog(owner ? owner->GetOwnerEditor() : nullptr, res::IDD_HK_PLOT_OPTIONS, *plot, owner),
      CHKPlotBaseEditor(*this, *plot, owner) {
    AddFields();
    UpdateUnitLabels();
    FillQuantityList();
    FillOverlayList();
}

CHKPlotDlg::~CHKPlotDlg() = default;

// The constructor ran before the dialog was initialised, so the labels are set again here and the
// current entries selected.
bool CHKPlotDlg::OnInitDialog() {
    const bool result = CInteractiveModalDialog::OnInitDialog();
    UpdateUnitLabels();
    SelectCurrentEntries();
    return result;
}

bool CHKPlotDlg::CanCancel() {
    ResetPendingSelection();
    const bool result = CInteractiveModalDialog::CanCancel();
    // Comes after the base class has handled the cancel, so the parent's list is built from the
    // quantity the plot has by then.
    RefillParentList();
    return result;
}

HKPlotEditor::HKPlotEditor(CHKEditor* owner, HKPlotData* plot, CContainer* container)
    : CVHEditor(res::IDD_HK_PLOT_OPTIONS, container, plot, owner ? owner->GetFileKey().file : CFileSpec()),
      CHKPlotBaseEditor(*this, *plot, owner) {
    AddFields();
    UpdateUnitLabels();
    FillQuantityList();
    FillOverlayList();
    // A pane has no OnInitDialog step here, so it attaches its controls itself and can then select
    // the current entries at once.
    AttachFields();
    SelectCurrentEntries();
    QueryFileStateAndLock(true);
}

HKPlotEditor::~HKPlotEditor() = default;

// Follows the same order as CHKPlotDlg::CanCancel: drop the selections, let the base class restore
// the plot, then rebuild the parent's list from the restored quantity.
void HKPlotEditor::RestoreTrackedData() {
    ResetPendingSelection();
    CVHEditor::RestoreTrackedData();
    RefillParentList();
}
