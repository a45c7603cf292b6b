/*
 * Runs the parts the interactive DFT editors share: the result, smoothing and isotherm graphs with
 * their windows, and a job that carries on the calculation in idle time. A derived constructor
 * finishes with FinishConstruction, which sets up the graphs before the fields are attached.
 * Recalculate starts a calculation when the report type holds no results; the first step runs at
 * once and a CDFTCalculationInterupt queued for idle time does the rest, telling the editor after
 * each successful step. Editor and job point at each other and either may end first, so each must
 * break the link before it goes.
 */
#include "reporttypes/dft/editors/CDFTInteractiveEditors.h"

#include "datafiles/CFileSubsystem.h"
#include "datafiles/SInterruptQueue.h"
#include "foundation/CUnitsContext.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Application.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/ReportColor.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/dft/report/DFTReportText.h"
#include "resources/ids/DFTReport.h"

#include <utility>
#include <vector>

namespace {

// The constructor fills these window slots and the destructor empties them, so both must use the
// same numbers.
constexpr int kResultSlot = 0;
constexpr int kSmoothingSlot = 2;

// Frozen, attached to `graph`, sized to it and shown.
void OpenGraphWindow(CReportGraphWin& window, CReportGraphData& graph, ui::Window* host, CContext* plugin) {
    window.FreezeItemViewRect();
    // The check on Exists() keeps a repeated call from creating the window twice or adding the
    // plugin again.
    if (host && !window.Exists()) {
        window.CreateItemWindow(&graph, host);
        window.AddCommandPlugin(plugin);
    }
    graph.UpdateAxes();
    // Without a host no window was created; the graph still has its data and updated axes.
    if (!window.Exists()) return;
    window.UpdateWindow();
    window.OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
    window.ShowWindow(ui::SW_SHOW);
}

} // namespace

// Null when there is no file subsystem, so callers check the result before they add or remove a
// job.
SInterruptQueue* DFTIdleQueue() {
    const CFileSubsystem* files = GetFileSubsystem();
    return files ? files->GetIdleQueue() : nullptr;
}

// --- What the editors share ---

SPointMask CDFTInteractiveBase::MaskOf(const GADFlagVector& flags) {
    SPointMask mask;
    mask.flags.assign(flags.begin(), flags.end());
    return mask;
}

// Turns each nonzero mask entry into 1, so a mask of 0, 2, 1 gives the flags 0, 1, 1. Size and
// order are kept, since a flag belongs to a point by its position.
GADFlagVector CDFTInteractiveBase::FlagsOf(const SPointMask& mask) {
    GADFlagVector flags(static_cast<std::uint32_t>(mask.flags.size()));
    for (std::size_t i = 0; i < mask.flags.size(); ++i) flags[static_cast<std::uint32_t>(i)] = mask.flags[i] != 0 ? 1 : 0;
    return flags;
}

// Replaces the curve's points with those of one branch inside the given range, against relative
// pressure. No matching point leaves the curve empty.
void CDFTInteractiveBase::FillBranch(CReportGraphCurve& curve, const GAD& dataSet, int branch, const CPressureRange& range) {
    GADPointTable points;
    dataSet.CollectPointsForReport(points, GAD::kRelativeColumn, kIsothermReportId, range, branch, false);
    std::vector<double> xs, ys;
    for (const CVHPoint& point : points) {
        xs.push_back(point.X());
        ys.push_back(point.Y());
    }
    curve.ClearPoints();
    curve.SetPoints(std::move(xs), std::move(ys));
}

// Repainting needs a window that exists, but the item update is sent either way.
void CDFTInteractiveBase::Notify(CReportGraphWin& window) {
    if (window.Exists()) window.Invalidate(false);
    window.OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
}

// --- The job ---

CDFTCalculationInterupt::~CDFTCalculationInterupt() {
    // Lets the editor drop its m_calcJob pointer, which would otherwise dangle. A job without an
    // editor has nobody to tell.
    if (m_editor) m_editor->OnJobEnded(this);
}

// The job deletes itself here, so the caller must return the result at once and touch no member
// afterwards.
CInteruptFunc* CDFTCalculationInterupt::End() {
    delete this;
    return nullptr;
}

// Does one piece of the calculation per call. It returns the job itself while work may remain, and
// null once the job has deleted itself: when the calculation is complete, when DoPlotReport
// reports false, or when the report type or list is missing.
CInteruptFunc* CDFTCalculationInterupt::RunStep() {
    if (!m_reportType || !m_list || m_reportType->IsCalculationComplete(*m_list)) return End();
    if (!m_reportType->DoPlotReport(*m_list, m_reportType->GetSampleCount(*m_list))) return End();
    if (m_editor) m_editor->OnSmoothingChoiceChanged();
    return this;
}

// --- The common part ---

CDFTInteractiveBase::CDFTInteractiveBase(int templateId, CDFTReportType* reportType, std::shared_ptr<GADList> list,
                                         CContainer* container, ui::Window* host)
    : CDFTReportEditor(templateId, reportType, container, host),
      CInteractiveReport(this, container, reportType, nullptr, list), m_dftReportType(reportType),
      m_dataSets(std::move(list)), m_resultWindow(std::make_shared<CReportGraphWin>()),
      m_smoothingWindow(std::make_shared<CReportGraphPointWin>(1u)) {
    const CFileSubsystem* files = GetFileSubsystem();
    // Without a file subsystem the editor stays editable. The flag must be set here, because the
    // derived constructor's set-up reads it when it makes the graphs interactive or not.
    m_displayOnly = files && files->IsRestrictUser();
    SetExtraWindow(kResultSlot, m_resultWindow);
    SetExtraWindow(kSmoothingSlot, m_smoothingWindow);
}

// The job goes first, as it holds a pointer to this editor and could otherwise call into a
// half-destroyed object. m_calcJob is already null when the job is removed.
CDFTInteractiveBase::~CDFTInteractiveBase() {
    if (CDFTCalculationInterupt* job = std::exchange(m_calcJob, nullptr)) {
        job->Detach();
        if (SInterruptQueue* queue = DFTIdleQueue()) queue->Remove(job);
    }
    // The windows observe the graphs: they go first.
    SetExtraWindow(kResultSlot, nullptr);
    SetExtraWindow(kSmoothingSlot, nullptr);
    for (CReportGraphWin* window : {static_cast<CReportGraphWin*>(m_resultWindow.get()), static_cast<CReportGraphWin*>(m_smoothingWindow.get())})
        if (window && window->Exists()) window->DestroyWindow();
    m_resultWindow.reset();
    m_smoothingWindow.reset();
    m_dataSets.reset();
}

// The order matters: the graphs are set up, the fields attached, the results of the set-up
// discarded, and m_constructed set last, so that changes made during set-up do not count as the
// user's. With no report type or an empty list nothing is set up and m_constructed stays false.
void CDFTInteractiveBase::FinishConstruction() {
    if (!m_dftReportType || !m_dataSets || m_dataSets->GetCount() == 0) return;
    SetUpWindows();
    AttachFields();
    // What the range set-up computed used the options as they were before the fields attached.
    m_dftReportType->ClearCalculations();
    m_constructed = true;
}

void CDFTInteractiveBase::OnJobEnded(CDFTCalculationInterupt* job) {
    // The comparison protects a newer job: the end of an old one must not clear the pointer to its
    // successor.
    if (m_calcJob == job) m_calcJob = nullptr;
}

// The pointer refers into m_dataSets and is null for a missing or empty list.
GAD* CDFTInteractiveBase::FirstDataSet() const {
    return m_dataSets && m_dataSets->GetCount() > 0 ? &m_dataSets->GetAt(0) : nullptr;
}

// The isotherm functions below dereference the graph, the range window and the first data set
// without checking, so this has to be true before they are called.
bool CDFTInteractiveBase::IsIsothermReady() const {
    return GetGraphItem() && GetRangeWindow() && FirstDataSet() && GetHost() && GetHost()->Exists();
}

// Picks the flags by the report type's branch at the time of the call; a reference kept across a
// branch change would point at the other branch's flags.
GADFlagVector& CDFTInteractiveBase::BranchFlags() {
    return m_dftReportType && m_dftReportType->IsAdsorptionBranch() ? m_adsorptionFlags : m_desorptionFlags;
}

void CDFTInteractiveBase::SetUpWindows() {
    CDFTReportType& type = *m_dftReportType;
    // With a null host the graphs are still filled, but OpenGraphWindow creates no window for
    // them.
    ui::Window* host = GetHost() && GetHost()->Exists() ? GetHost() : nullptr;
    m_resultGraph.SetDrawInListOrder(true);
    m_resultGraph.ResetPlacement();
    m_resultGraph.SetInteractive(!m_displayOnly);
    type.SetUpInteractiveResultGraph(m_resultGraph);
    OpenGraphWindow(*m_resultWindow, m_resultGraph, host, static_cast<CInteractiveReport*>(this));

    m_smoothingGraph.ResetPlacement();
    m_smoothingGraph.SetInteractive(!m_displayOnly);
    type.SetUpGoodnessVsSmoothing(m_smoothingGraph);
    OpenGraphWindow(*m_smoothingWindow, m_smoothingGraph, host, static_cast<CInteractiveReport*>(this));

    SetUpIsothermGraph();
}

void CDFTInteractiveBase::PrepareIsothermGraph() {
    CReportGraphData& graph = *GetGraphItem();
    // Cleared first, so that setting up again does not add the axes a second time. The ids 1 and 2
    // given to the axes below are the ones the AddCurve calls refer to.
    graph.Clear();
    graph.ResetPlacement();
    graph.SetInteractive(!m_displayOnly);
    graph.SetPlaceholderContext(GetUnitsContextGasLib());
    graph.SetTitleText(CTableCellText(CStr(res::IDS_DFT_ISOTHERM_TITLE), {}));
    CReportGraphAxis* x = graph.AddAxis(0, 1, CStr(res::IDS_DFT_ISOTHERM_X_TITLE));
    x->units = UT_RelativePressure();
    x->linear = 1;
    SetAxisScaleFlags(*x, false, true);
    x->min = 0.0;
    x->max = 1.0;
    CReportGraphAxis* y = graph.AddAxis(2, 2, CStr(res::IDS_DFT_ISOTHERM_Y_TITLE));
    y->units = UT_GasAmountAdsorbed();
    y->linear = 1;
    SetAxisScaleFlags(*y, false, true);
    y->min = 0.0;
}

// Rebuilds the curves from nothing: measured points, then the adsorption points if both branches
// are shown, then the fit. The fit is therefore curve 1 or curve 2, depending on the report's
// options. A failed calculation leaves the measured points without a line.
void CDFTInteractiveBase::BuildIsothermCurves() {
    CReportGraphData& graph = *GetGraphItem();
    const GAD& dataSet = *FirstDataSet();
    CDFTReportType& type = *m_dftReportType;
    graph.ClearCurves();
    const CStr label = dataSet.GetDataSetLabel();
    const bool adsorption = type.IsAdsorptionBranch();
    const CStr branch(adsorption ? res::IDS_DFT_BRANCH_ADSORPTION : res::IDS_DFT_BRANCH_DESORPTION);
    CReportGraphCurve* measured = graph.AddCurve(DFTFormatText(u"%s : %s", label, branch), 1, 2, 0);
    // The upper limit for the extra adsorption curve. If the last measured point lies at 0.3,
    // adsorption points are collected from 0 to 0.3; with no measured points the limit stays 1.
    double lastPressure = 1.0;
    if (measured) {
        SetCurveSeriesStyle(*measured, CURVE_MARKERS, 0, 0);
        SetCurveMarker(*measured, 4, 0);
        FillBranch(*measured, dataSet, adsorption ? GAD_ADSORPTION : GAD_DESORPTION, dataSet.range);
        if (const auto x = measured->GetXData(); x && !x->GetValues().empty()) lastPressure = x->GetValues().back();
    }
    if (type.IsBothBranches()) {
        if (CReportGraphCurve* adsorbed =
                graph.AddCurve(DFTFormatText(u"%s : %s", label, CStr(res::IDS_DFT_BRANCH_ADSORPTION)), 1, 2, 0)) {
            SetCurveSeriesStyle(*adsorbed, CURVE_MARKERS, 1, 0);
            SetCurveMarker(*adsorbed, 4, 0);
            FillBranch(*adsorbed, dataSet, GAD_ADSORPTION, CPressureRange(0.0, lastPressure, 1));
        }
    }
    const std::shared_ptr<const CDFTCalc> calc = type.GetCalc(0);
    if (calc->IsOk()) {
        if (CReportGraphCurve* fit =
                graph.AddCurve(DFTFormatText(u"%s: %s", label, CStr(res::IDS_DFT_FITTED_ISOTHERM)), 1, 2, 0)) {
            SetCurveSeriesStyle(*fit, CURVE_LINE, 0, 0);
            SetCurveColor(*fit, MakeReportColor(0, 0, 0));
            SetCurveFillColor(*fit, MakeReportColor(0, 0, 0));
            CDFTReportType::FillFirstFitCurve(*fit, calc);
        }
    }
}

void CDFTInteractiveBase::LoadExcludedFlags() {
    GADFlagVector& flags = BranchFlags();
    flags.Resize(0);
    FirstDataSet()->GetExclusionFlags(m_dftReportType->IsAdsorptionBranch(), m_dftReportType->GetReportId(), flags);
}

// The selection is set before the window is created, so the window opens with the range in place.
// The editor passes itself along with the selection.
void CDFTInteractiveBase::ShowRange(double low, double high, const GADFlagVector& flags) {
    CReportGraphRangeWin& window = *GetRangeWindow();
    window.FreezeItemViewRect();
    window.SetRangeSelection(low, high, MaskOf(flags), static_cast<CInteractiveReport*>(this), kIsothermWindowId);
    if (!window.Exists() && GetHost() && GetHost()->Exists()) {
        window.CreateItemWindow(GetGraphItem(), GetHost());
        window.AddCommandPlugin(static_cast<CInteractiveReport*>(this));
    }
}

// Does nothing if the curve does not exist. With null flags the points are chosen by the limits
// alone; otherwise the flags go along as a mask.
void CDFTInteractiveBase::MarkUsedPoints(std::size_t curveIndex, double low, double high, const GADFlagVector* flags) {
    CReportGraphData* graph = GetGraphItem();
    CReportGraphCurve* curve = graph ? graph->GetCurve(curveIndex) : nullptr;
    if (!curve) return;
    if (flags) {
        const SPointMask mask = MaskOf(*flags);
        SelectRange(*curve, low, high, &mask);
    } else {
        SelectRangeUnmasked(*curve, low, high);
    }
}

void CDFTInteractiveBase::LayoutWindows(int cx, int cy) { LayoutInteractiveWindows(cx, cy, nullptr, nullptr, nullptr, nullptr); }

// Detached before it leaves the queue, so the job can no longer reach the editor, whatever becomes
// of it. Calling this without a job is harmless.
void CDFTInteractiveBase::RemoveQueuedJob() {
    CDFTCalculationInterupt* job = std::exchange(m_calcJob, nullptr);
    if (!job) return;
    job->Detach();
    if (SInterruptQueue* queue = DFTIdleQueue()) queue->Remove(job);
}

// Any earlier job must have been removed, because m_calcJob is simply overwritten. The first step
// runs directly, so there may be something to draw at once; without an idle queue that step is all
// that is done. The job is not deleted here: it deletes itself when it ends.
void CDFTInteractiveBase::StartCalculation() {
    if (!m_dftReportType || !m_dataSets) return;
    m_dftReportType->DoPlotReport(*m_dataSets, m_dftReportType->GetSampleCount(*m_dataSets));
    SInterruptQueue* queue = DFTIdleQueue();
    if (!queue) return;
    m_calcJob = new CDFTCalculationInterupt(this, m_dftReportType, m_dataSets);
    queue->Add(m_calcJob);
}

void CDFTInteractiveBase::Recalculate() {
    if (!m_dftReportType || !m_dataSets) return;
    ui::Application::Instance().BeginWaitCursor();
    // A calculation starts only when neither smoothing points nor results exist. Otherwise a
    // running job is left alone and the display is merely brought up to date.
    if (m_dftReportType->GetSmoothingCount() == 0 && m_dftReportType->GetResultCount() == 0) {
        RemoveQueuedJob();
        StartCalculation();
    }
    OnSmoothingChoiceChanged();
    ui::Application::Instance().EndWaitCursor();
}

// Unlike Recalculate, this restarts the calculation even if results exist, replacing any queued
// job.
void CDFTInteractiveBase::OnUserSmoothingChanged() {
    if (!m_dftReportType || !m_dataSets) return;
    RemoveQueuedJob();
    StartCalculation();
    OnSmoothingChoiceChanged();
}

void CDFTInteractiveBase::RefreshResults() {
    if (!m_dftReportType || !m_dataSets) return;
    CDFTReportType& type = *m_dftReportType;
    type.FillGoodnessVsSmoothing(m_smoothingGraph);
    m_smoothingGraph.UpdateAxes();
    Notify(*m_smoothingWindow);
    const double value = type.m_regularization.GetValue();
    m_smoothingWindow->SetMarkerCount(1);
    // A smoothing value of 0 is marked at 1e-6, while 0.01 is marked at 0.01. Just the marker is
    // shifted; the chosen value remains 0.
    m_smoothingWindow->SetMarker(0, value == 0.0 ? 1e-6 : value, this);
    // Has to precede the filling of the result graph, which would otherwise show the previous
    // choice.
    type.ApplySmoothingChoice();
    type.FillInteractiveResultGraph(m_resultGraph, *m_dataSets);
    m_resultGraph.UpdateAxes();
    Notify(*m_resultWindow);
}

// Positions passed while the marker is still being dragged are ignored; the drop alone changes the
// choice.
void CDFTInteractiveBase::PointMoved(int marker, bool final, double value) {
    if (final) OnPointChanged(marker, value);
}

void CDFTInteractiveBase::OnPointChanged(int marker, double value) {
    if (marker != 0 || !m_dftReportType) return;
    // A restricted user's marker shows where it was dropped; the choice stays.
    if (m_displayOnly) return;
    // The dropped position is snapped to the nearest smoothing value in the report type's list,
    // and the field is touched only if that is a different entry. The update below runs in both
    // cases.
    const int index = m_dftReportType->NearestSmoothingIndex(value);
    if (index != m_dftReportType->m_regularization.GetIndex() && m_regularizationEdit) m_regularizationEdit->Select(index);
    OnSmoothingChoiceChanged();
}
