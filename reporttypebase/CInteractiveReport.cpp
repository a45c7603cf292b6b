/*
 * Ties a report kind to an isotherm graph on which the user picks the pressure range and the
 * points to use. Recalculate builds the graph, shows the kind's range and exclusion flags in the
 * range window, and then sends them down the path of a user's selection: RangeSelectionChanged,
 * ApplyRangeToReport, OnUpdate. That path stores range and flags, redraws and marks the host
 * modified. The context menu acts on the same kind and on the first data set's sample. Both kinds
 * are held as plain pointers and must outlive this object, whose destructor still calls them.
 */
#include "reporttypebase/CInteractiveReport.h"

#include "datafiles/CFileSubsystem.h"
#include "editor/views/CVHFormView.h"
#include "foundation/CStr.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "report/model/CPressureRange.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphData.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"
#include "reportwindows/interactive/CInteractiveSize.h"
#include "resources/ids/SurfaceReports.h"

#include <algorithm>
#include <utility>

namespace {

// A static inside the function is built on the first call, so a chooser can be installed during
// static initialisation whatever the order of the source files. One slot serves every report
// window.
CInteractiveReport::OverlayChooser& OverlayChooserSlot() {
    static CInteractiveReport::OverlayChooser chooser;
    return chooser;
}

CInteractiveReport::PoreDataCommand& PoreDataCommandSlot() {
    static CInteractiveReport::PoreDataCommand command;
    return command;
}

// Decides which kinds get the imported pore data commands; for other ids the constructor turns the
// imported overlays off.
bool IsPoreId(ReportID id) {
    switch (id) {
    case 106: case 107: case 108: case 118: case 120: case 121: case 125: return true;
    default: return false;
    }
}

// Keeps one entry per point in the same order, because ApplyRangeToReport later turns the mask
// back into flags by index. No flags give an empty mask.
SPointMask ToMask(const GADFlagVector& flags) {
    SPointMask mask;
    mask.flags.reserve(flags.GetCount());
    for (std::uint32_t i = 0; i < flags.GetCount(); ++i) mask.flags.push_back(flags[i]);
    return mask;
}

} // namespace

// Replaces the chooser for all windows at once. Passing an empty function removes it, since the
// menu command tests the slot before calling it.
void CInteractiveReport::SetOverlayChooser(OverlayChooser chooser) { OverlayChooserSlot() = std::move(chooser); }
void CInteractiveReport::SetPoreDataCommand(PoreDataCommand command) { PoreDataCommandSlot() = std::move(command); }

// Works out from the report id which branch and which pressure scale the graph uses. These
// settings steer the later calls, so they are fixed before the first Recalculate. Without a kind
// the defaults stay.
CInteractiveReport::CInteractiveReport(CVHFormView* host, CContainer* frame, CReportType* kind, CReportType* isothermKind,
                                       std::shared_ptr<GADList> list)
    : CInteractive(host), m_kind(kind), m_isothermKind(isothermKind), m_list(std::move(list)) {
    m_graph = std::make_shared<CReportGraphData>();
    m_rangeWindow = std::make_shared<CReportGraphRangeWin>();
    // The default size leaves the graphs their width beside a form wider than the 450 pixels
    // the layout keeps at least (the form's width follows its font).
    const int formWidth = host ? host->GetDesignRect().Width() : 0;
    // A form 500 wide gives a width of 950 + 50 = 1000; a form of 450 or less, or no host at all,
    // gives 950.
    m_size = std::make_unique<CInteractiveSize>(frame, CStr(u"PhysiReportSize"),
                                                ui::Size{950 + std::max(0, formWidth - kMinimumRightWidth), 700});
    // Comes before the return for a missing kind, so that an isotherm kind passed alone is
    // switched as well; the destructor switches both back.
    SetInteractive(true);
    if (!m_kind) return;
    const ReportID id = m_kind->GetReportId();
    // These two ids read the desorption branch; the calls below pass the negated value to ask for
    // adsorption.
    m_desorption = (id == 107 || id == 121) ? 1 : 0;
    if (id == 104) {
        m_absolute = 1;
    } else if (id == 124) {
        // Absolute only where the adsorptive's gas model corrects for compressibility.
        const GAD* first = FirstDataSet();
        // With no data set, no sample or no gas model, kind 124 falls back to relative pressure.
        m_absolute = (first && first->GetSample() && first->GetSample()->GetGasModel()) ? 1 : 0;
    }
    // With a single data set there is nothing more to include, so the option is cleared. An empty
    // or missing list leaves it as it was.
    if (m_list && m_list->GetCount() == 1) m_kind->SetUseAllSamples(false);
    if (!IsPoreId(id)) m_kind->SetShowImportedOverlays(false);
}

// The kinds are switched back first, while both pointers must still be valid. The range window
// goes before the graph because it was created with a plain pointer to it.
CInteractiveReport::~CInteractiveReport() {
    SetInteractive(false);
    m_size.reset();
    m_rangeWindow.reset();
    m_graph.reset();
    m_list.reset();
}

// Null for a missing or empty list, so callers have to test it. The data set stays owned by the
// list, and the pointer is good only as long as the list keeps it.
GAD* CInteractiveReport::FirstDataSet() const {
    if (!m_list || m_list->GetCount() == 0) return nullptr;
    return &m_list->GetAt(0);
}

void CInteractiveReport::SetInteractive(bool on) {
    if (m_kind) m_kind->SetInteractive(on);
    if (m_isothermKind) m_isothermKind->SetInteractive(on);
}

bool CInteractiveReport::IsPoreDistributionKind() const { return m_kind && IsPoreId(m_kind->GetReportId()); }

bool CInteractiveReport::IsSampleStatus2() const {
    const GAD* first = FirstDataSet();
    return first && first->GetSample() && first->GetSample()->GetSampleStatus() == 2;
}

bool CInteractiveReport::IsDataBehind() const {
    const GAD* first = FirstDataSet();
    return first && first->IsBehindCollectedData();
}

ui::Window* CInteractiveReport::GetFourthWindow() { return m_rangeWindow.get(); }

// Gives the kind's range in the units the graph shows, or 0 to 1 without a kind. Only absolute
// pressures are converted, as relative ones have no unit. ApplyRangeToReport does the reverse, and
// the two must be changed together.
void CInteractiveReport::RangeForDisplay(double& low, double& high) const {
    low = m_kind ? m_kind->range.GetLowerLimit() : 0.0;
    high = m_kind ? m_kind->range.GetUpperLimit() : 1.0;
    if (m_absolute) {
        low = UT_GasPressure().ToDisplay(low);
        high = UT_GasPressure().ToDisplay(high);
    }
}

void CInteractiveReport::MarkModified() {
    if (CVHFormView* host = GetHost()) host->SetModified(true);
}

// Rebuilds the graph and reapplies the stored range. Does nothing without a kind or a list.
// rangeLive decides whether later selections from the graph are followed; it does not hold back
// the forced one made here.
void CInteractiveReport::Recalculate(bool rangeLive) {
    if (!m_kind || !m_list) return;
    m_graph->ResetPlacement();
    const CFileSubsystem* files = GetFileSubsystem();
    // A missing file subsystem counts as unrestricted, so the graph then stays interactive.
    m_graph->SetInteractive(!files || !files->IsRestrictUser());
    m_rangeLive = rangeLive ? 1 : 0;
    if (m_isothermKind) {
        const std::int32_t count = m_isothermKind->GetSampleCount(*m_list);
        m_isothermKind->DoPlotReport(*m_list, count);
        m_isothermKind->BuildSimpleInteractiveGraph(*m_graph, *m_list, !m_desorption, !m_absolute, m_kind->UsesAllSamples());
    }
    double low = 0.0, high = 1.0;
    RangeForDisplay(low, high);
    // Emptied first, so that flags of an earlier run do not remain when there is no data set to
    // fill them.
    m_flags.Resize(0);
    if (const GAD* first = FirstDataSet()) first->GetExclusionFlags(!m_desorption, m_kind->GetReportId(), m_flags);
    const ReportID id = m_kind->GetReportId();
    if (id == 108 || id == 118 || id == 125) {
        // The x axis of these kinds spans the whole relative-pressure range on a log scale.
        if (CReportGraphAxis* axis = m_graph->FindAxis(1)) {
            // The lower limit has to be above 0, as a log scale cannot show 0. The limits are set
            // ahead of UpdateAxes below, which would otherwise work from the automatic minimum.
            axis->autoMin = 0;
            axis->reversed = 0;
            axis->min = 1e-10;
            axis->max = 1.0;
        }
    }
    // A copy of its own is needed: the forced call below replaces m_flags while the mask is still
    // in use through its pointer.
    const SPointMask mask = ToMask(m_flags);
    m_rangeWindow->FreezeItemViewRect();
    // Set before the window is created, so a new window already has its selection when it first
    // appears.
    m_rangeWindow->SetRangeSelection(low, high, mask, this, kIsothermWindowId);
    // The window is created once and reused by later runs. Without a host it is not created, which
    // is why drawing asks Exists first.
    if (CVHFormView* host = GetHost(); host && !m_rangeWindow->Exists()) {
        m_rangeWindow->CreateItemWindow(m_graph.get(), host);
        m_rangeWindow->AddCommandPlugin(this);
    }
    // Forced, so the range takes effect even when live following is off. Since this runs the full
    // path, a recalculation also marks the host as modified.
    RangeSelectionChanged(kIsothermWindowId, true, low, high, &mask);
    m_graph->UpdateAxes();
    if (m_rangeWindow->Exists()) m_rangeWindow->Invalidate(false);
    m_rangeWindow->OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
}

// Takes the limits in display units. When the range is not live, a selection that is not forced is
// dropped before it can reach the kind.
void CInteractiveReport::RangeSelectionChanged(int, bool force, double low, double high, const SPointMask* mask) {
    if (!m_rangeLive && !force) return;
    ApplyGraphRange(low, high, mask);
    if (m_graph) {
        // Done after the range is applied, because OnUpdate may have refreshed the curve and the
        // marking must land on its present points.
        if (CReportGraphCurve* curve = m_graph->GetCurve(0)) SelectRange(*curve, low, high, mask);
    }
    m_rangeWindow->OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
}

void CInteractiveReport::ApplyGraphRange(double low, double high, const SPointMask* mask) {
    if (m_kind) ApplyRangeToReport(m_kind->range, low, high, mask);
}

// Stores a range given in display units and, if a mask is given, the point flags with it. The
// target is a parameter, so the same steps can serve a range other than the kind's own.
void CInteractiveReport::ApplyRangeToReport(CPressureRange& target, double low, double high, const SPointMask* mask) {
    if (m_absolute) {
        low = UT_GasPressure().ToInternal(low);
        high = UT_GasPressure().ToInternal(high);
    }
    // The last argument is 1 for relative and 0 for absolute pressure; it has to agree with the
    // conversion just above.
    target.Set(low, high, m_absolute ? 0 : 1);
    // A null mask leaves the data set's exclusion flags and m_flags untouched.
    if (mask && m_kind) {
        if (GAD* first = FirstDataSet()) {
            GADFlagVector flags(static_cast<std::uint32_t>(mask->flags.size()));
            for (std::size_t i = 0; i < mask->flags.size(); ++i) flags[i] = mask->flags[i] != 0 ? 1 : 0;
            // Keeps what the data set returns, not the flags passed in, so that m_flags reflects
            // its answer when the window is filled again.
            m_flags = first->ApplyBranchExclusionFlags(!m_desorption, m_kind->GetReportId(), flags);
        }
    }
    // Comes after range and flags are stored, so that the redraw works with the new values.
    OnUpdate();
    MarkModified();
}

// The base class is updated in any case; the graph only when both kinds, a list and a host are
// there. It updates the graph in place, whereas Recalculate builds it anew.
void CInteractiveReport::OnUpdate() {
    CInteractive::OnUpdate();
    if (!m_isothermKind || !m_kind || !m_list || !GetHost()) return;
    m_isothermKind->UpdateSimpleInteractiveGraph(*m_graph, *m_list, m_absolute != 0, m_kind->GetSampleCount(*m_list),
                                                 !m_desorption);
    m_graph->UpdateAxes();
    if (m_rangeWindow->Exists()) m_rangeWindow->Invalidate(false);
    m_rangeWindow->OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
}

// Returns how many entries were inserted, so the caller can go on behind them: 6 for an ordinary
// kind and 10 for a pore distribution kind, separators included, if every insertion works.
int CInteractiveReport::AddMenuItems(ui::Menu* popup, int position) {
    if (!popup || !m_kind) return 0;
    int inserted = 0;
    auto insert = [&](unsigned flags, unsigned id, unsigned textId) {
        const CStr text = textId ? CStr(textId) : CStr();
        // An insertion that fails is not counted, so the next entry takes its position and no gap
        // arises. Starting at position 3, the entries go to 3, 4, 5 and so on.
        if (popup->InsertMenu(static_cast<unsigned>(position + inserted), ui::MF_BYPOSITION | flags, id, text.Str())) ++inserted;
    };
    auto separator = [&] { insert(ui::MF_SEPARATOR, 0, 0); };
    const GAD* first = FirstDataSet();
    const IGADSample* sample = first ? first->GetSample() : nullptr;
    // The tick follows the first data set's sample alone; without one the entry appears unticked.
    const bool generated = sample && sample->IsReportSelected(m_kind->GetReportId());
    insert(generated ? ui::MF_CHECKED : 0, kCmdGenerate, res::IDS_CONTEXT_INCLUDE_IN_REPORT);
    insert(m_kind->UsesAllSamples() ? ui::MF_CHECKED : 0, kCmdUseAllSamples, res::IDS_CONTEXT_USE_ALL_SAMPLES);
    separator();
    insert(0, kCmdParameters, res::IDS_CONTEXT_PARAMETERS);
    insert(0, kCmdOverlays, res::IDS_CONTEXT_OVERLAY_SAMPLES);
    if (IsPoreDistributionKind()) {
        separator();
        insert(0, kCmdImportPoreData, res::IDS_CONTEXT_IMPORT_PORE_DATA);
        insert(0, kCmdEditImported, res::IDS_CONTEXT_EDIT_IMPORTED);
        insert(m_kind->ShowsImportedOverlays() ? ui::MF_CHECKED : 0, kCmdShowImported, res::IDS_CONTEXT_SHOW_IMPORTED);
    }
    separator();
    return inserted;
}

// True means the command is dealt with and goes no further. Ids from 0x10000 up are swallowed, and
// ids outside the command range are left to others. The range test needs kCmdUseAllSamples to be
// the lowest and kCmdParameters the highest of the commands.
bool CInteractiveReport::HandleCommand(unsigned id, ui::LParam) {
    if (id >= 0x10000) return true;
    if (id < kCmdUseAllSamples || id > kCmdParameters) return false;
    if (!m_kind) return true;
    GAD* first = FirstDataSet();
    IGADSample* sample = first ? first->GetSample() : nullptr;
    switch (id) {
    case kCmdUseAllSamples:
        m_kind->SetUseAllSamples(!m_kind->UsesAllSamples());
        OnUpdate();
        break;
    case kCmdGenerate:
        if (sample) {
            const ReportID reportId = m_kind->GetReportId();
            sample->SetReportSelected(reportId, !sample->IsReportSelected(reportId));
        }
        MarkModified();
        break;
    case kCmdOverlays: {
        int overlays = 0;
        // The slot is tested before the call because calling an empty std::function throws. A
        // false result changes nothing; otherwise the overlay count sets the option, so 2 turns it
        // on and 0 turns it off.
        if (sample && OverlayChooserSlot() && OverlayChooserSlot()(*sample, overlays)) {
            MarkModified();
            m_kind->SetUseAllSamples(overlays > 0);
        }
        break;
    }
    case kCmdImportPoreData:
    case kCmdEditImported:
        // Only the pore-distribution kinds hold imported data; until their editors install
        // the command there is nothing to do.
        if (IsPoreDistributionKind() && PoreDataCommandSlot() && PoreDataCommandSlot()(*this, id)) {
            // Importing switches the overlays on so that the new data shows; editing leaves the
            // user's choice alone.
            if (id == kCmdImportPoreData) m_kind->SetShowImportedOverlays(true);
            MarkModified();
        }
        break;
    case kCmdShowImported:
        m_kind->SetShowImportedOverlays(!m_kind->ShowsImportedOverlays());
        OnUpdate();
        break;
    case kCmdParameters:
        // A dialog that returns false leaves graph and modified state as they are.
        if (m_kind->RunInteractiveDialog(GetHost(), 0)) {
            OnUpdate();
            MarkModified();
        }
        break;
    default: break;
    }
    return true;
}

// Reads the limits again from the kind, which holds them in internal units, instead of converting
// the numbers on screen; repeated unit changes thus add no rounding. The excluded points are
// passed along so the selection keeps them.
void CInteractiveReport::OnUnitSelectionChanged() {
    double low = 0.0, high = 1.0;
    RangeForDisplay(low, high);
    if (m_rangeWindow) m_rangeWindow->SetRangeSelection(low, high, ToMask(m_flags), this, kIsothermWindowId);
    CInteractive::OnUnitSelectionChanged();
}
