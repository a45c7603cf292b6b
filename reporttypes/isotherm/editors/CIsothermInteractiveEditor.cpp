/*
 * Lets the user work on an isotherm through a form, two graphs and a results table. An edit first
 * changes the sample, the collected data or one of the report kinds; where the data are affected,
 * RebuildStatus evaluates the first data set again, and Redraw then recalculates both kinds and
 * refreshes the table, markers and graphs. The collected data also reports changes through a
 * listener, which takes the same path. Report kinds, sample and collected data are borrowed
 * pointers, and the collected data must outlive the editor because the destructor still calls it.
 */
#include "reporttypes/isotherm/editors/CIsothermInteractiveEditor.h"

#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollFreespace.h"
#include "conditions/CGasCollPoAndT.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/views/DialogFont.h"
#include "foundation/CEventServer.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "platform/sys/CodePage.h"
#include "platform/ui/Clipboard.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CPressureRange.h"
#include "report/model/CReportGraphData.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "reporttypes/summary/CSummaryReportType.h"
#include "reporttypes/surface/editors/SurfaceEditorFiles.h"
#include "reportwindows/CReportPageWin.h"
#include "resources/ids/IsothermInteractiveEditor.h"
#include "resources/ids/ReportWindows.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsSample.h"

#include <boost/format.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr std::int32_t kDocumentFolder = 1;
// A sample still collecting hands its entered conditions to the collected data it is shown with.
constexpr std::int32_t kFeatureLiveConditions = 8206;
constexpr std::uint16_t kKindCollecting = 2;
constexpr std::int32_t kOpenBrowse = 1;
// The results table and the error shown in its place must use the same slot.
constexpr int kTextSlot = 3;
constexpr std::array<int, 2> kGraphSlots{0, 2};

// Relative pressure of row 0 of the first data set's pressure table; 0 without one.
double FirstRowPressure(const GADList* list) {
    if (!list || list->GetCount() == 0) return 0.0;
    const CPressureTable& table = list->GetAt(0).points;
    return table.GetCount() > 0 ? table.GetRow(0).GetPointValue(GAD::kRelativeColumn) : 0.0;
}

// Any status other than 1 or 2 gets the Po text, 0 included, so ask only when the status is not 0.
unsigned StatusTextId(int status) {
    switch (status) {
    case 1: return res::IDS_ISO_STATUS_TEMPERATURE;
    case 2: return res::IDS_ISO_STATUS_SMOOTHING;
    default: return res::IDS_ISO_STATUS_PO;
    }
}

} // namespace

// The base classes are built before the members, so the free-space section has to be looked up
// from the sample here and cannot come from m_collected. The list is copied to the base and only
// afterwards moved into m_list. The body then binds the fields, calculates the reports, builds the
// graphs on them and ends with a full redraw.
CIsothermInteractiveEditor::CIsothermInteractiveEditor(CIsothermReportType* isotherm, CSummaryReportType* summary,
                                                       CGasAdsSample* sample, std::shared_ptr<GADList> list,
                                                       CContainer* container)
    : CGasCollFreespaceEditor(
          sample && dynamic_cast<CGasAdsCollectedData*>(sample->GetCollectedData())
              ? &dynamic_cast<CGasAdsCollectedData*>(sample->GetCollectedData())->GetFreeSpaceSection()
              : nullptr,
          container, static_cast<int>(res::IDD_ISOTHERM_INTERACTIVE), true),
      CInteractiveReport(this, container, isotherm, isotherm, list), m_isotherm(isotherm), m_summary(summary),
      m_sample(sample), m_collected(sample ? dynamic_cast<CGasAdsCollectedData*>(sample->GetCollectedData()) : nullptr),
      m_list(std::move(list)) {
    // Graph and window with the same index belong together; index 0 is the one flagged as first
    // when the graphs are built and updated.
    for (std::size_t i = 0; i < m_graphs.size(); ++i) {
        m_graphs[i] = std::make_shared<CReportGraphData>();
        m_windows[i] = std::make_shared<CReportGraphPointWin>(1);
    }
    // Read before the mass field is bound to m_mass, so the field starts from the sample's value.
    // OnMassChanged writes edits back.
    if (m_sample && m_sample->GetSampleInformation()) m_mass = m_sample->GetSampleInformation()->GetSampleMass();

    // The field is bound straight to the report kind's own setting, so a choice lands there
    // without copying and OnPlotChanged only has to redraw.
    m_pPlot = AddTypedField(new CVHRadioField(static_cast<int>(res::IDC_ISO_PLOT_FIRST),
                                              static_cast<int>(res::IDC_ISO_PLOT_LAST), &m_isotherm->interPlotType));
    m_pSelection = AddTypedField(new CVHRadioField(static_cast<int>(res::IDC_ISO_MARKER_FIRST),
                                                   static_cast<int>(res::IDC_ISO_MARKER_LAST), &m_selection));
    if (m_pPlot) {
        m_pPlot->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                              &CIsothermInteractiveEditor::OnPlotChanged);
        // The marker choice is tied to the first plot button, since only the relative pressure
        // plot shows a marker.
        if (m_pSelection) m_pPlot->EnableWhenSelected(m_pSelection, static_cast<int>(res::IDC_ISO_PLOT_FIRST), false);
    }
    if (m_pSelection)
        m_pSelection->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                   &CIsothermInteractiveEditor::OnSelectionChanged);
    m_pPoButton = AddTypedField(
        new CVHButtonField(static_cast<int>(res::IDC_ISO_PO_BUTTON), this, &CIsothermInteractiveEditor::OnPoClicked));
    m_pImportFile = AddTypedField(new CVHButtonField(static_cast<int>(res::IDC_ISO_IMPORT_FILE), this,
                                                     &CIsothermInteractiveEditor::OnImportFileClicked));
    m_pImportClipboard = AddTypedField(new CVHButtonField(static_cast<int>(res::IDC_ISO_IMPORT_CLIPBOARD), this,
                                                          &CIsothermInteractiveEditor::OnImportClipboardClicked));
    // The automatic position is a fixed multiple of the first point's relative pressure, or 0 when
    // there is no point.
    m_autoMarker = kMarkerFactor * FirstRowPressure(m_list.get());
    m_pMass = AddTypedField(new CVHNumericEditField(static_cast<int>(res::IDC_ISO_SAMPLE_MASS), &m_mass));
    if (m_pMass) {
        // Every valid keystroke is a new mass.
        m_pMass->SetNotifyChanges(true);
        m_pMass->GetChangedServer().Subscribe(this, CEventServer::EV_TEXT_CHANGING, 0, 0,
                                              &CIsothermInteractiveEditor::OnMassEdited);
    }
    TakeCollectingSampleConditions();
    AttachFields();
    // The free-space fields were filled before the sample's own values were handed over.
    if (IsCollectingSample()) RefreshFields();

    // Both kinds must be calculated before the graphs are built from them below.
    if (m_list && m_isotherm) m_isotherm->DoPlotReport(*m_list, m_isotherm->GetSampleCount(*m_list));
    if (m_list && m_summary) m_summary->DoPlotReport(*m_list, m_summary->GetSampleCount(*m_list));

    // The marker is picked with the mouse: the graphs take input unless the user is restricted.
    const CFileSubsystem* files = GetFileSubsystem();
    for (std::size_t i = 0; i < m_graphs.size(); ++i) {
        CReportGraphData& graph = *m_graphs[i];
        CReportGraphPointWin& window = *m_windows[i];
        graph.ResetPlacement();
        graph.SetInteractive(!files || !files->IsRestrictUser());
        if (m_list && m_isotherm) m_isotherm->BuildInteractiveGraph(graph, *m_list, m_isotherm->interPlotType, i == 0);
        graph.UpdateAxes();
        window.FreezeItemViewRect();
        window.CreateItemWindow(&graph, this);
        // Only a starting position: the Redraw at the end moves the marker to the pressure in use,
        // or removes it if another plot is chosen.
        window.SetMarker(0, m_autoMarker, this);
        window.AddCommandPlugin(this);
        window.UpdateWindow();
    }
    ShowTopTable(kTextSlot, 0.4, CStr(res::IDS_INTERACTIVE_DEFAULT_PAGE));
    // The form is tall: the results page starts below it.
    SetSplitFractions(0.64, 0.66);
    // Listening starts only once fields, graphs and windows exist. The values handed over earlier
    // in the constructor therefore cannot call back into a half-built editor.
    if (m_collected) m_collected->AddListener(this);
    OnUnitSelectionChanged();

    // Points come in only for samples of entered data.
    const bool imports = m_list && m_list->GetCount() > 0 && m_list->GetAt(0).GetSample() &&
                         m_list->GetAt(0).GetSample()->GetSampleStatus() == kImportSampleStatus;
    for (unsigned id : {res::IDC_ISO_IMPORT_FILE, res::IDC_ISO_IMPORT_CLIPBOARD})
        if (ui::Window* button = GetWindow() ? GetWindow()->GetDlgItem(static_cast<int>(id)) : nullptr)
            button->ShowWindow(imports ? ui::SW_SHOW : ui::SW_HIDE);
    // Must come before Redraw, which rebuilds the status itself only under certain conditions and
    // otherwise shows the table or error from the status it finds.
    RebuildStatus();
    Redraw();
}

CIsothermInteractiveEditor::~CIsothermInteractiveEditor() {
    // Comes first, so that a change in the data can no longer reach an editor that is being taken
    // down.
    if (m_collected) m_collected->RemoveListener(this);
    // The windows go before the graphs, as each was created on a plain pointer to its graph.
    for (auto& window : m_windows) {
        if (window && window->Exists()) window->DestroyWindow();
        window.reset();
    }
    for (auto& graph : m_graphs) graph.reset();
    m_list.reset();
}

// A status of 0 allows the results table; any other value puts an error text in its place. Without
// collected data or a data set the last status is kept.
void CIsothermInteractiveEditor::RebuildStatus() {
    if (!m_collected || !m_list || m_list->GetCount() == 0) return;
    m_status = m_collected->GetIsothermData(m_list->GetAt(0));
}

// Both windows get the same marker. A pressure in use above 0 sets it, so 0.3 puts it at 0.3,
// while 0 falls back to the automatic position. Plots other than relative pressure get no marker,
// because the position is a relative pressure.
void CIsothermInteractiveEditor::PlaceMarkers() {
    const bool show = m_isotherm && m_isotherm->interPlotType == CIsothermReportType::eInterRelative;
    double x = m_autoMarker;
    if (show && m_summary) {
        const double inUse = m_summary->GetPressureInUse(m_selection);
        if (inUse > 0.0) x = inUse;
    }
    for (auto& window : m_windows) {
        if (show) {
            // Restores the marker that another plot type may have removed, before it is given its
            // position.
            window->SetMarkerCount(1);
            window->SetMarker(0, x, this);
        } else {
            window->SetMarkerCount(0);
        }
    }
}

// The order matters: the data status comes first, then both report kinds, then whatever reads
// them. PlaceMarkers asks the summary for its pressure in use, and the graphs are updated from the
// recalculated isotherm kind. Without a kind or a list nothing is touched.
void CIsothermInteractiveEditor::Redraw() {
    if (!m_isotherm || !m_list) return;
    // Covers data that have moved on without a call to this editor. Callers that change the data
    // themselves run RebuildStatus first.
    if (IsSampleStatus2() && IsDataBehind()) RebuildStatus();
    m_isotherm->DoPlotReport(*m_list, m_isotherm->GetSampleCount(*m_list));
    if (m_summary) m_summary->DoPlotReport(*m_list, m_summary->GetSampleCount(*m_list));
    CInteractive::OnUpdate();
    RefreshTextPage();
    PlaceMarkers();
    for (std::size_t i = 0; i < m_graphs.size(); ++i) {
        m_isotherm->UpdateInteractiveGraph(*m_graphs[i], *m_list, m_isotherm->interPlotType, i == 0);
        m_graphs[i]->UpdateAxes();
        m_windows[i]->OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
        if (m_windows[i]->Exists()) m_windows[i]->Invalidate(false);
    }
}

// Adds rows only for the relative pressure plot with status 0, the same case in which
// RefreshTextPage shows the page. Keep the two conditions in step.
void CIsothermInteractiveEditor::FillTopTable(CLabelValueTable& table) {
    if (m_summary && m_list && m_isotherm && m_isotherm->interPlotType == CIsothermReportType::eInterRelative &&
        m_status == 0)
        m_summary->AppendSinglePointTable(table, *m_list);
}

// Chooses between three states: hidden for plots other than relative pressure, an error text when
// the status is not 0, and otherwise the results page.
void CIsothermInteractiveEditor::RefreshTextPage() {
    // Clears the earlier error before choosing, or it would stay on after the status has returned
    // to 0 or the plot has changed.
    HideSlotError(kTextSlot);
    CReportPageWin* page = GetTopPageWindow();
    const bool relative = m_isotherm && m_isotherm->interPlotType == CIsothermReportType::eInterRelative;
    if (!relative) {
        if (page && page->Exists()) page->ShowWindow(ui::SW_HIDE);
    } else if (m_status != 0) {
        ShowSlotError(kTextSlot, CStr(StatusTextId(m_status)), CStr(res::IDS_INTERACTIVE_ERROR));
    } else if (page && page->Exists()) {
        page->ShowWindow(ui::SW_SHOW);
    }
}

// A true result also means that sample and collected data exist, and callers use both without
// checking again.
bool CIsothermInteractiveEditor::IsCollectingSample() const {
    return m_sample && m_collected && m_sample->GetFeatureSet().IsEnabled(kFeatureLiveConditions) &&
           m_sample->GetSampleKind() == kKindCollecting;
}

// Copies from the analysis conditions only values marked as entered, so the others keep what the
// collected data already holds. It has to run before the fields are refreshed, or they would go on
// showing the older values.
void CIsothermInteractiveEditor::TakeCollectingSampleConditions() {
    if (!IsCollectingSample()) return;
    const CGasAdsAnalysisCond* conditions = m_sample->GetAnalysisConditions();
    if (!conditions) return;
    if (m_sample->GetFreeSpaceMode() == FreeSpaceEntered)
        m_collected->GetFreeSpaceSection().SetEnteredFreeSpace(conditions->m_freeSpace.m_cold.Get(),
                                                               conditions->m_freeSpace.m_warm.Get());
    const PoAndTDC& poAndT = conditions->m_poAndT;
    if (poAndT.m_poOption == PoEntered) m_collected->GetPoAndTSection().SetPo(poAndT.m_enteredPo);
    if (poAndT.m_tempOption == TempEntered) m_collected->GetPoAndTSection().SetBathTemperature(poAndT.m_bathTemperature);
}

// Common end of an edit or import: marks the report modified, stores the free spaces, then
// evaluates the data and redraws.
void CIsothermInteractiveEditor::Apply() {
    SetModified(true);
    // The free spaces typed here are the collecting sample's own.
    if (IsCollectingSample())
        if (CGasAdsAnalysisCond* conditions = m_sample->GetAnalysisConditions()) {
            // The way back of TakeCollectingSampleConditions. Without it, an editor opened later
            // on a sample with entered free space would overwrite the typed values with the older
            // ones from the conditions.
            const CGasCollFreespace& section = m_collected->GetFreeSpaceSection();
            conditions->m_freeSpace.m_cold.Set(section.m_enteredCold.Get());
            conditions->m_freeSpace.m_warm.Set(section.m_enteredWarm.Get());
        }
    RebuildStatus();
    Redraw();
}

// Called by the collected data as its listener. The status is rebuilt here because Redraw alone
// may leave it as it was.
void CIsothermInteractiveEditor::OnCollectedDataChanged(CGasAdsCollectedData&) {
    RebuildStatus();
    Redraw();
}

// The button's text contains the pressure unit, so it has to be written again whenever the unit
// changes. The constructor calls this once for the first text.
void CIsothermInteractiveEditor::OnUnitSelectionChanged() {
    if (ui::Window* button = GetWindow() ? GetWindow()->GetDlgItem(static_cast<int>(res::IDC_ISO_PO_BUTTON)) : nullptr) {
        CStr text;
        text.AssignFormat(FormatFromResource(res::IDS_ISO_PO_BUTTON) % UT_GasPo().GetLabel());
        button->SetWindowText(text.Str());
    }
    CInteractive::OnUnitSelectionChanged();
}

void CIsothermInteractiveEditor::OnSizeHook(unsigned, int cx, int cy) {
    LayoutInteractiveWindows(cx, cy, m_windows[0].get(), nullptr, m_windows[1].get(), nullptr);
}

// Only the end of a move changes the summary; moves in between just redraw. The drop settles on a
// measured point or on the automatic position, whichever is nearer. The closing Redraw runs in
// both cases and sets the marker to the pressure in use, so a drop that changes nothing jumps
// back.
void CIsothermInteractiveEditor::PointMoved(int, bool final, double value) {
    if (final && m_summary && m_list && m_list->GetCount() > 0) {
        const double current = m_summary->GetPressureInUse(m_selection);
        // The lookup can replace the pressure with that of the point it finds. A quantity still at
        // -1 with the pressure unchanged means nothing was found, and the drop is ignored.
        double pressure = value, quantity = -1.0;
        const CPressureRange range(0.0, 1.0, 1);
        // Marker choice 1 searches the desorption branch, any other choice the adsorption branch.
        const int branch = m_selection == 1 ? GAD_DESORPTION : GAD_ADSORPTION;
        m_list->GetAt(0).GetQuantityAtPressure(pressure, quantity, CIsothermReportType::kReportId, range, branch, false);
        if (quantity != -1.0 || pressure != value) {
            // Strictly nearer the automatic position takes it; a tie takes the point.
            const bool automatic = std::fabs(value - m_autoMarker) < std::fabs(value - pressure);
            const double chosen = automatic ? m_autoMarker : pressure;
            // A drop that ends on the pressure already in use does not mark the report as
            // modified.
            if (chosen != current) {
                // Flag 0 goes with the automatic position and 1 with a point the user picked.
                m_summary->SetIncludeFlag(m_selection, automatic ? 0 : 1);
                m_summary->SetPressure(m_selection, chosen);
                SetModified(true);
            }
        }
    }
    Redraw();
}

// The mass must reach the sample information before RebuildStatus evaluates the data set again.
void CIsothermInteractiveEditor::OnMassChanged() {
    if (m_sample && m_sample->GetSampleInformation()) m_sample->GetSampleInformation()->massInfo.sampleMass = m_mass;
    RebuildStatus();
    Redraw();
}

// Returns true when the Po pane is on screen. A pane already open for this section and dialog is
// shown again, so repeated clicks do not add a second one. It returns false without collected data
// or a container, or if the new pane or its editor cannot be made.
bool CIsothermInteractiveEditor::OnPoEditor() {
    CContainer* container = GetContainer();
    if (!m_collected || !container) return false;
    CGasCollPoAndT& po = m_collected->GetPoAndTSection();
    const std::uint16_t templateId = po.GetEditorDialogId();
    int index = container->FindPane(&po, templateId);
    if (index >= 0) {
        container->ShowPane(index, ui::SW_SHOW);
        return true;
    }
    index = container->AddPane(&po, nullptr);
    if (index < 0) return false;
    CContainer* pane = container->GetPaneWnd(index);
    if (!pane || !po.OpenEditor(templateId, pane, m_sample ? m_sample->GetFileSpec() : CFileSpec(), false, nullptr))
        return false;
    container->FitPane(index);
    return true;
}

// Shared by file and clipboard import; the source is null for the clipboard. Callers take a result
// of 0 or less as nothing imported, which is also the answer without collected data.
int CIsothermInteractiveEditor::ImportPoints(std::istream& in, const CFileSpec* source) {
    return m_collected ? m_collected->ImportIsothermText(in, source) : 0;
}

// Returns false if no file was chosen or no points were read, and then Apply is not run.
bool CIsothermInteractiveEditor::OnImportFile() {
    const CFileSpec file = surface_editors::ChooseSurfaceFile(kDocumentFolder, CStr(u"*.TXT"),
                                                              res::IDS_ISO_IMPORT_TITLE, kOpenBrowse);
    if (file.IsEmpty()) return false;
    // Binary mode hands the line ends to the reader as they stand in the file; the clipboard
    // stream is opened the same way.
    std::ifstream in(std::filesystem::path(file.GetFullPath().Str()), std::ios::in | std::ios::binary);
    if (ImportPoints(in, &file) <= 0) return false;
    Apply();
    return true;
}

// Returns 0 only when the clipboard held text but no points came of it; an empty clipboard still
// gives 1.
int CIsothermInteractiveEditor::OnImportClipboard() {
    const std::u16string text = ui::GetClipboardText();
    if (!text.empty()) {
        // The reader takes a byte stream, so the UTF-16 text is converted to the ANSI code page
        // first.
        std::istringstream in(sys::Utf16ToAnsi(text), std::ios::in | std::ios::binary);
        if (ImportPoints(in, nullptr) <= 0) return 0;
    }
    // Also when the clipboard held nothing to read, as the editor has always done.
    Apply();
    return 1;
}

// The bound setting already holds the new plot, so a redraw is enough.
int CIsothermInteractiveEditor::OnPlotChanged(zEvent*) {
    Redraw();
    return 0;
}

int CIsothermInteractiveEditor::OnSelectionChanged(zEvent*) {
    Redraw();
    return 0;
}

// The result of OnPoEditor is dropped: the handler returns 0 whether or not a pane could be
// opened, as the import handlers do.
int CIsothermInteractiveEditor::OnPoClicked(zEvent*) {
    OnPoEditor();
    return 0;
}

int CIsothermInteractiveEditor::OnImportFileClicked(zEvent*) {
    OnImportFile();
    return 0;
}

int CIsothermInteractiveEditor::OnImportClipboardClicked(zEvent*) {
    OnImportClipboard();
    return 0;
}

int CIsothermInteractiveEditor::OnMassEdited(zEvent*) {
    // Puts the typed text into m_mass first. The other way round, OnMassChanged would store the
    // mass from before this keystroke.
    if (m_pMass) m_pMass->CommitChange();
    OnMassChanged();
    return 0;
}
