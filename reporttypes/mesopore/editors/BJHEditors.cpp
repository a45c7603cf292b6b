/*
 * Builds the option fields of a BJH or Dollimore-Heal report for a modal dialog, a page and an
 * interactive editor with graphs. AddBJHFields binds one set of fields to the report kind and
 * routes option changes and buttons to the host's handlers. CBJHBaseEditor keeps the list of
 * report parts, whose item numbers index both reportParts and the plots. The interactive editor
 * adds two graphs that show the same pore-size window: a changed option or a moved range alters
 * the kind, the report is computed again, and the graphs are then updated.
 */
#include "reporttypes/mesopore/editors/CBJHEditors.h"

#include "datafiles/CFileSubsystem.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CUnitText.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "editor/views/DialogFont.h"
#include "foundation/CEventServer.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Messages.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/mesopore/bjh/BJHReportText.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "reporttypes/mesopore/editors/AdsParamEditors.h"
#include "reporttypes/mesopore/editors/BJHPanes.h"
#include "reporttypes/mesopore/editors/CBJHPlotEditors.h"
#include "reporttypes/mesopore/editors/CBJHTabularEditors.h"
#include "reporttypes/surface/editors/EquationEditors.h"
#include "reporttypes/surface/editors/SurfaceEditorFields.h"
#include "resources/ids/AdsParamEditors.h"
#include "resources/ids/BJHEditors.h"
#include "resources/ids/MesoporeReport.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using surface_editors::FieldDesc;

// Stands with 0 in the subscriptions below, so that one handler takes the event whatever control
// number it carries.
constexpr std::uint32_t kBJHAnyControl = 0xFFFFFFFFu;
constexpr double kPoreSizeLow = 1.0;
constexpr double kPoreSizeHigh = 99999.999;

// Built on each call and not kept, so that a changed unit selection counts at the next conversion.
CUnits BJHPoreSizeUnits() { return UT_BJHPoreDim().Combine(UT_SmallLength()); }

// Accepts null because the page's constructor calls it in its initialiser list, before its own
// test of the report.
CFileSpec BJHSubsetFile(const CBJHBaseReportType* report) { return report ? report->GetFileSpec() : CFileSpec(); }

// The unit texts 11153 and 11156 per pore-dimension choice (30 radius, 31 diameter, 29 width).
std::array<CUnitText::SChoiceText, 3> BJHPoreDimTexts(bool bjh, bool second) {
    using res::IDS_BJH_UNIT_TEXT_FIRST;
    using res::IDS_DH_UNIT_TEXT_FIRST;
    // Each method has six texts in a row, three for the first unit text and three for the second.
    // For the second one, choices 30, 31 and 29 take the offsets 3, 4 and 5, so the resource
    // numbers must stay consecutive.
    const unsigned first = (bjh ? IDS_BJH_UNIT_TEXT_FIRST : IDS_DH_UNIT_TEXT_FIRST) + (second ? 3u : 0u);
    return {CUnitText::SChoiceText{30, first}, CUnitText::SChoiceText{31, first + 1}, CUnitText::SChoiceText{29, first + 2}};
}

// AddField answers a more general pointer; the cast gives back the field's own type, whose event
// servers the callers need.
template <class F>
F* AddBJHField(CVHFieldContainerBase& fields, F* field) {
    return dynamic_cast<F*>(fields.AddField(field));
}

// Without a file subsystem the user counts as unrestricted.
bool BJHRestrictedUser() {
    const CFileSubsystem* files = GetFileSubsystem();
    return files && files->IsRestrictUser();
}

// The kind's title format (a template caption or a resource) with the branch's report name.
CStr BJHBranchTitle(const CStr& format, const CBJHBaseReportType& report) {
    return BJHFormatText(format, report.GetBranchName());
}

} // namespace

// Host must derive from CBJHBaseEditor and have the handlers named below. `options` adds the
// pore-size window, the pressure range and the list of report parts, which only the full options
// templates ask for.
template <class Host>
void AddBJHFields(CVHFieldContainerBase& fields, CBJHBaseReportType& r, Host* host, bool options) {
    const bool bjh = r.IsBJHMethod();
    auto changed = [host](CEventServer& server, std::int32_t code) {
        server.Subscribe(host, code, 0, kBJHAnyControl, &Host::OnOptionChanged);
    };
    // The buttons 11140 to 11145 are six choices stored in thicknessType, which the thickness
    // button later uses to open the equation that belongs to it.
    auto* thickness = AddBJHField(fields, new CVHRadioField(11140, 11145, &r.thicknessType));
    changed(thickness->GetClickedServer(), CEventServer::EV_CLICK);
    AddBJHField(fields, new CVHButtonField(11010, host, &Host::OnEditThicknessCurve));
    auto* smooth = AddBJHField(fields, new CVHCheckField(11164, &r.smoothDerivatives));
    changed(smooth->GetClickedServer(), CEventServer::EV_CLICK);
    if (bjh) {
        // Only the BJH method has this field and the correction choice. The upper limit is 1 for
        // adsorption; for desorption, where the field is hidden, 1e300 leaves the stored value
        // practically unlimited.
        auto* fraction = AddBJHField(fields, new CVHNumericEditField(11160, &r.openEndFraction,
                                                               FieldDesc(CUnits(), 4, 2, 0.0, r.IsAdsorptionBranch() ? 1.0 : 1e300),
                                                               11163, 0));
        // Only the adsorption kind shows it (the hosts hide it otherwise), committed per keystroke.
        if (r.IsAdsorptionBranch()) {
            // Told only of valid texts: each is stored at once and counts as an option change.
            fraction->GetChangedServer().Subscribe(static_cast<void*>(host), CEventServer::EV_TEXT_CHANGING, 0, kBJHAnyControl,
                                                   [fraction, host](zEvent* event) {
                                                       // Stored first, since the option change may rerun
                                                       // the report from the kind's data.
                                                       fraction->CommitChange();
                                                       return host->OnOptionChanged(event);
                                                   });
        }
        auto* correction = AddBJHField(fields, new CVHRadioField(11165, 11167, &r.correction));
        changed(correction->GetClickedServer(), CEventServer::EV_CLICK);
    }
    auto* order = AddBJHField(fields, new CVHRadioField(11168, 11169, &r.cumulativeDirection));
    changed(order->GetClickedServer(), CEventServer::EV_CLICK);
    AddBJHField(fields, new CVHButtonField(11162, host, &Host::OnEditAdsParameters));
    // The list methods return early for a host that stops here, as it has no list.
    if (!options) return;

    // The two limits overlap, from 11.1 to 99999.8, so each field's own range cannot keep the
    // minimum below the maximum; the pair is joined for that below.
    auto* minimum = AddBJHField(fields, new CVHNumericEditField(11151, &r.minPoreSize, FieldDesc(BJHPoreSizeUnits(), 9, 3, 1.0, 99999.8), 0, 11152));
    auto* maximum = AddBJHField(fields, new CVHNumericEditField(11154, &r.maxPoreSize, FieldDesc(BJHPoreSizeUnits(), 9, 3, 11.1, 99999.9), 0, 11155));
    MakeMinMaxSubEditor(&fields, minimum, maximum);
    AddBJHField(fields, new CUnitText(11153, GetUnitSelectionBJHPoreDim(), BJHPoreDimTexts(bjh, false)));
    AddBJHField(fields, new CUnitText(11156, GetUnitSelectionBJHPoreDim(), BJHPoreDimTexts(bjh, true)));
    AddBJHField(fields, new CVHButtonField(11011, host, &Host::OnEditReportSection));
    // The handler belongs to the base class, so the host is passed as that type; the same holds
    // for the list's check handler.
    AddBJHField(fields, new CVHButtonField(11020, static_cast<CBJHBaseEditor*>(host), &CBJHBaseEditor::OnEditPressureRange));
    auto* list = AddBJHField(fields, new CVHCheckListBoxField(11007));
    // Kept for FillReportList and SelectedEntry, which therefore work only after the fields have
    // been added.
    static_cast<CBJHBaseEditor*>(host)->m_reportList = list;
    // A tick switches a part on or off, while a double click opens its settings just as button
    // 11011 does.
    list->GetCheckedServer().Subscribe(static_cast<CBJHBaseEditor*>(host), CEventServer::EV_CHECK_CHANGE, 0, kBJHAnyControl,
                                       &CBJHBaseEditor::OnReportListCheck);
    list->GetClickedServer().Subscribe(host, CEventServer::EV_DBLCLICK, 0, kBJHAnyControl, &Host::OnEditReportSection);
}

// The template's body stands in this file, so a further host used from elsewhere needs its own
// line here.
template void AddBJHFields<CBJHDlg>(CVHFieldContainerBase&, CBJHBaseReportType&, CBJHDlg*, bool);
template void AddBJHFields<CBJHEditor>(CVHFieldContainerBase&, CBJHBaseReportType&, CBJHEditor*, bool);

// --- The report-part list ---

void CBJHBaseEditor::FillReportList() {
    if (!m_reportList || !m_report) return;
    // Read before the reset, which loses the selection. With nothing selected the -1 becomes 0, so
    // the first item is chosen.
    const int selected = std::max(m_reportList->GetCurSel(), 0);
    m_reportList->ResetContent();
    const auto& parts = m_report->reportParts;
    // Item 0 is the table and item i is plot i - 1. The other list methods rely on this order, so
    // an item put in between would shift every later part.
    m_reportList->AddItem(CStr(m_report->IsBJHMethod() ? res::IDS_BJH_TABULAR_NAME : res::IDS_DH_TABULAR_NAME), 0,
                          parts[0] != 0);
    for (int i = 1; i <= CBJHBaseReportType::kPlotCount; ++i)
        m_reportList->AddItem(GetOverlayName(m_report->plots[static_cast<std::size_t>(i - 1)].plotKind), i,
                              parts[static_cast<std::size_t>(i)] != 0);
    m_reportList->SetCurSel(selected, true);
}

int CBJHBaseEditor::OnReportListCheck(zEvent*) {
    if (!m_reportList || !m_report) return 0;
    // The selected item is taken as the one whose box changed; -1 or a number past the last plot
    // stores nothing.
    const int item = m_reportList->GetCurSel();
    if (item < 0 || item > CBJHBaseReportType::kPlotCount) return 0;
    m_report->reportParts[static_cast<std::size_t>(item)] = m_reportList->IsCheckListItemChecked(item) ? 1 : 0;
    MarkHostModified();
    // Not handled: older subscriptions still run.
    return 0;
}

int CBJHBaseEditor::OnEditPressureRange(zEvent*) {
    // The pressures are edited by the report kind itself, with this host as the owner if it is an
    // editor.
    if (m_report) m_report->EditReportPressures(dynamic_cast<CVHEditorBase*>(m_fields), nullptr, nullptr);
    return 0;
}

int CBJHBaseEditor::SelectedEntry() const {
    if (!m_reportList) return -1;
    const int item = m_reportList->GetCurSel();
    // Answers -1 for no usable selection, so callers must test before they index: 0 is the table,
    // and 3 means plots[2].
    return item >= 0 && item <= CBJHBaseReportType::kPlotCount ? item : -1;
}

// --- The modal dialog ---

CBJHDlg::CBJHDlg(CVHEditorBase* owner, CBJHBaseReportType* report)
    : CInteractiveModalDialog(owner, report->GetOptionsDialogId(), *report), CBJHBaseEditor(this, report), m_owner(owner) {
    // The report must not be null here, as it was already dereferenced for the template number.
    // Title and list need windows and wait for OnInitDialog.
    AddBJHFields(*this, *report, this, true);
}

CBJHDlg::~CBJHDlg() = default;

bool CBJHDlg::OnInitDialog() {
    const bool result = CInteractiveModalDialog::OnInitDialog();
    // The template's caption serves as the format for the branch name, so it must be read before
    // it is replaced and while the window already exists.
    SetTitle(BJHBranchTitle(CStr(ui::Window::GetWindowText()), *m_report));
    FillReportList();
    if (m_report->IsBJHMethod()) {
        const int show = m_report->IsAdsorptionBranch() ? ui::SW_SHOW : ui::SW_HIDE;
        // The open-end fraction and its companion control appear only for adsorption. The
        // Dollimore-Heal method never adds the field, so it skips this step.
        for (int id : {11160, 11163})
            if (ui::Window* item = GetDlgItem(id)) item->ShowWindow(show);
    }
    return result;
}

int CBJHDlg::OnEditThicknessCurve(zEvent*) {
    // A type outside the six does nothing.
    if (Equation* equation = m_report->SelectedEquation())
        RunEquationDialog(static_cast<CThicknessFunction::EType>(m_report->thicknessType), equation, m_owner, this);
    return 1;
}

int CBJHDlg::OnEditAdsParameters(zEvent*) {
    // The dialog edits the report's own record. It gets m_owner, not this dialog, as the editor
    // whose report is rerun after a value change.
    CBJHAdsDlg dialog(m_report->IsBJHMethod(), this, m_owner, m_report->adsParameters);
    dialog.RunModal();
    return 1;
}

int CBJHDlg::OnEditReportSection(zEvent*) {
    const int entry = SelectedEntry();
    // With no part selected the entry is -1 and neither branch opens anything.
    if (entry == 0) {
        CBJHTabularDlg dialog(this, m_owner, m_report);
        dialog.RunModal();
    } else if (entry >= 1) {
        CBJHPlotDlg dialog(this, m_owner, &m_report->plots[static_cast<std::size_t>(entry - 1)]);
        dialog.RunModal();
    }
    return 1;
}

// --- The options page ---

CBJHEditor::CBJHEditor(int templateId, CBJHBaseReportType* report, CContainer* container, ui::Window* host)
    : CVHEditor(templateId, container, report, BJHSubsetFile(report), {}, host), CBJHBaseEditor(this, report) {
    // A page without a report stays without fields, and the handlers test for this again.
    if (!m_report) return;
    SetTitle(BJHBranchTitle(CStr(ui::Window::GetWindowText()), *m_report));
    // Only these two templates take the window and list controls; any other one gets the shorter
    // set of fields.
    const bool options = templateId == CBJHBaseReportType::kBJHOptionsDialogId
                         || templateId == CBJHBaseReportType::kDHOptionsDialogId;
    AddBJHFields(*this, *m_report, this, options);
    if (m_report->IsBJHMethod()) {
        const int show = m_report->IsAdsorptionBranch() ? ui::SW_SHOW : ui::SW_HIDE;
        for (int id : {11160, 11163})
            if (ui::Window* item = GetDlgItem(id)) item->ShowWindow(show);
    }
    // All fields must have been added before they are attached, and the list needs its control
    // before it can be filled. Locking and disabling come last so that they act on the finished
    // page.
    AttachFields();
    FillReportList();
    QueryFileStateAndLock(true);
    if (BJHRestrictedUser()) DisableAllFields();
}

CBJHEditor::~CBJHEditor() = default;

void CBJHEditor::MarkHostModified() {
    // The interactive editor sets m_displayOnly for a restricted user, whose ticks then do not
    // mark the page as changed.
    if (!m_displayOnly) SetModified(true);
}

int CBJHEditor::OnOptionChanged(zEvent*) {
    RerunReport();
    return 1;
}

int CBJHEditor::OnEditThicknessCurve(zEvent*) {
    if (!m_report) return 1;
    // A thickness type without an equation opens no pane. The page passes itself along and is told
    // of changed constants through OnSubEditorChanged.
    if (Equation* equation = m_report->SelectedEquation())
        OpenEquationPane(GetContainer(), static_cast<CThicknessFunction::EType>(m_report->thicknessType), equation,
                         BJHSubsetFile(m_report), this);
    return 1;
}

// The equation's page changed a constant: the report follows at once.
void CBJHEditor::OnSubEditorChanged() { OnOptionChanged(nullptr); }

int CBJHEditor::OnEditAdsParameters(zEvent*) {
    if (!m_report) return 1;
    const bool bjh = m_report->IsBJHMethod();
    AdsParameters* record = &m_report->adsParameters;
    const unsigned templateId = bjh ? res::IDD_BJH_ADS_PARAMS : res::IDD_DH_ADS_PARAMS;
    // The pane works on the report's record, and this page is passed as the owner, so a valid
    // value typed there reruns this report.
    OpenBJHPane(GetContainer(), static_cast<int>(templateId), record, [&](CContainer* pane) {
        new BJHAdsEditor(bjh, *record, pane, m_report->GetFileSpec(), this);
    });
    return 1;
}

int CBJHEditor::OnEditReportSection(zEvent*) {
    const int entry = SelectedEntry();
    // Tested together, because the plot index below needs an entry of at least 1 and the table
    // page needs the report.
    if (entry < 0 || !m_report) return 1;
    if (entry == 0) {
        OpenBJHPane(GetContainer(), BJHTabularEditor::kTemplateId, m_report,
                    [&](CContainer* pane) { new BJHTabularEditor(m_report, pane); });
        return 1;
    }
    // Points into the report's own array, so edits in the pane change the report directly and the
    // report must outlive the pane.
    CBJHPlotData* plot = &m_report->plots[static_cast<std::size_t>(entry - 1)];
    OpenBJHPane(GetContainer(), CBJHPlotEditor::kTemplateId, plot, [&](CContainer* pane) { new CBJHPlotEditor(plot, this, pane); });
    return 1;
}

// Filling again fetches each item's text anew; the ticks come from reportParts and the selection
// is kept.
void CBJHEditor::OnUnitSelectionChanged() { FillReportList(); }

// --- The interactive editor ---

CBJHInteractiveEditor::CBJHInteractiveEditor(int templateId, CBJHBaseReportType* report, CReportType* isothermKind,
                                             std::shared_ptr<GADList> list, CContainer* container, ui::Window* host)
    : CBJHEditor(templateId, report, container, host), CInteractiveReport(this, container, report, isothermKind, list),
      m_dataSet(std::move(list)) {
    // Base classes are built before members, so CInteractiveReport has been given the list before
    // m_dataSet takes it over by move.
    if (!m_report || !m_dataSet) return;
    m_displayOnly = BJHRestrictedUser();
    // Computed before the graphs are created, since they are built from the report and its data
    // set. The range is then set on graphs that exist, and the recalculation comes last.
    m_report->DoPlotReport(*m_dataSet, m_report->GetSampleCount(*m_dataSet));
    CreateRangeGraph(0, true);
    CreateRangeGraph(2, true);
    ShowRangeOnGraphs();
    Recalculate(true);
}

// Lets go of this editor's share of the data set before the base classes are destroyed.
CBJHInteractiveEditor::~CBJHInteractiveEditor() { m_dataSet.reset(); }

void CBJHInteractiveEditor::ShowRangeOnGraphs() {
    // The kind keeps its limits in internal units while the graphs work in displayed ones, so both
    // ends are converted with the current selection.
    const CUnits units = BJHPoreSizeUnits();
    const double low = units.ToDisplay(m_report->GetMinimumPoreSize());
    const double high = units.ToDisplay(m_report->GetMaximumPoreSize());
    SetGraphRange(0, low, high);
    SetGraphRange(2, low, high);
}

// The slot number is ignored because both graphs show one window: a range moved on either is set
// on both.
void CBJHInteractiveEditor::OnGraphRangeChanged(int, double low, double high) {
    if (!m_report || !m_dataSet) return;
    const CUnits units = BJHPoreSizeUnits();
    auto internal = [&](double shown) {
        // Converting back from a displayed number can miss a limit slightly. 0.9996 becomes 1 and
        // 99999.9993 becomes 99999.999, while values inside the limits stay as they are and values
        // further outside go on unclamped.
        double v = units.ToInternal(shown);
        // A value that shows as a limit becomes that limit exactly.
        const double half = 0.0005;
        if (v >= kPoreSizeLow - half && v <= kPoreSizeHigh + half) v = std::clamp(v, kPoreSizeLow, kPoreSizeHigh);
        return v;
    };
    // Done before the restricted-user test, so that the two graphs agree even when nothing is
    // stored.
    SetGraphRange(0, low, high);
    SetGraphRange(2, low, high);
    // A restricted user may look, not store: the kind and the file stay as they were.
    if (m_displayOnly) return;
    // The window has to be in the kind before the rerun, which computes from it.
    m_report->SetPoreSizeWindow(internal(low), internal(high));
    SetModified(true);
    RerunReport();
}

void CBJHInteractiveEditor::PrepareGraph(int slot, CReportModel&, CReportGraphData& graph) {
    // Slots 0 and 2 are the two created in the constructor. The report tells them apart by a flag
    // that is true for slot 0; any other slot is left untouched.
    if (!m_report || !m_dataSet || (slot != 0 && slot != 2)) return;
    m_report->BuildInteractivePoreGraph(slot == 0, 0, graph, *m_dataSet);
}

void CBJHInteractiveEditor::FillGraph(int slot, CReportGraphData& graph) {
    if (!m_report || !m_dataSet || (slot != 0 && slot != 2)) return;
    // Uses the same slot rule as PrepareGraph, but refreshes a graph already built.
    m_report->RefreshInteractivePoreGraph(slot == 0, graph, *m_dataSet);
}

void CBJHInteractiveEditor::RerunReport() {
    // A call that arrives while an update is running is dropped, not queued; otherwise a change
    // raised by the update could start the computation again from within itself.
    if (!m_report || !m_dataSet || m_updating) return;
    m_updating = true;
    // The report is computed before OnUpdate, so that the graphs are updated from the new results.
    m_report->DoPlotReport(*m_dataSet, m_report->GetSampleCount(*m_dataSet));
    CInteractiveReport::OnUpdate();
    m_updating = false;
}

void CBJHInteractiveEditor::OnUnitSelectionChanged() {
    // The kind's limits have not changed, only their displayed numbers, so the range is converted
    // anew before the base class handles the change.
    if (m_report) ShowRangeOnGraphs();
    CInteractiveReport::OnUnitSelectionChanged();
}

void CBJHInteractiveEditor::OnSizeHook(unsigned, int cx, int cy) {
    LayoutInteractiveWindows(cx, cy, nullptr, nullptr, nullptr, nullptr);
}
