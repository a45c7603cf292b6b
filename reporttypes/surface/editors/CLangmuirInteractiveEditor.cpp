/*
 * Keeps the Langmuir fit window, stored in mmHg, in step with a plot that works in the user's
 * pressure unit. Dragged ends are converted by LangmuirFitEndFromDisplay and stored, then OnUpdate
 * recomputes and redraws; ShowFitWindow converts the other way at start and whenever the unit
 * selection changes. Only slot 0 carries a range.
 */
#include "reporttypes/surface/editors/CLangmuirInteractiveEditor.h"

#include "editor/containers/CContainer.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"

#include <algorithm>
#include <utility>

namespace {
// Guards the base initialiser against a null report.
CFileSpec InteractiveLangmuirFile(const CLangmuirReportType* report) {
    return report ? report->GetFileSpec() : CFileSpec();
}
} // namespace

double LangmuirFitEndFromDisplay(double shown) {
    const TNumericDesc<double>& desc = DPressureAbs::Descriptor();
    const double mmHg = desc.format.units.ToInternal(shown);
    // A value clearly outside is returned as converted and not pulled to the nearest limit. The
    // clamp below serves an end that still counts as inside but, through conversion, lies a hair
    // beyond a limit; it is put exactly on that limit.
    if (!desc.IsWithinLimits(mmHg)) return mmHg;
    return std::clamp(mmHg, desc.lowerLimit, desc.upperLimit);
}

CLangmuirInteractiveEditor::CLangmuirInteractiveEditor(CLangmuirReportType* report, CReportType* isothermKind,
                                                       std::shared_ptr<GADList> list, CContainer* container,
                                                       ui::Window* host)
    : CVHEditor(kTemplateId, container, report, InteractiveLangmuirFile(report), {}, host),
      CInteractiveReport(this, container, report, isothermKind, list), m_pReport(report), m_pList(std::move(list)) {
    if (!m_pReport || !m_pList) return;
    // Results first, then the graph, then its range: ShowFitWindow sets the range of the graph
    // made just before it.
    m_pReport->DoPlotReport(*m_pList, m_pReport->GetSampleCount(*m_pList));
    ShowDefaultErrorPage(1, 0.5);
    CreateRangeGraph(0, true);
    ShowFitWindow();
    Recalculate(true);
}

CLangmuirInteractiveEditor::~CLangmuirInteractiveEditor() { m_pList.reset(); }

// Uses m_pReport without a test, so callers check it first.
void CLangmuirInteractiveEditor::ShowFitWindow() {
    const CUnits& units = DPressureAbs::Descriptor().format.units;
    SetGraphRange(0, units.ToDisplay(m_pReport->m_LangmuirFrom), units.ToDisplay(m_pReport->m_LangmuirTo));
}

void CLangmuirInteractiveEditor::OnGraphRangeChanged(int slot, double low, double high) {
    if (!m_pReport || slot != 0) return;
    // SetFitLimits takes mmHg, while `low` and `high` arrive in the display unit.
    m_pReport->SetFitLimits(LangmuirFitEndFromDisplay(low), LangmuirFitEndFromDisplay(high));
    OnUpdate();
    SetModified(true);
}

void CLangmuirInteractiveEditor::PrepareGraph(int slot, CReportModel&, CReportGraphData& graph) {
    if (m_pReport && m_pList && slot == 0) m_pReport->BuildInteractiveGraph(graph, *m_pList);
}

void CLangmuirInteractiveEditor::FillGraph(int slot, CReportGraphData& graph) {
    if (m_pReport && m_pList && slot == 0) m_pReport->RefreshInteractiveGraph(graph, *m_pList);
}

void CLangmuirInteractiveEditor::FillTopTable(CLabelValueTable& table) {
    if (m_pReport && m_pList) m_pReport->FillInteractiveResults(table, *m_pList);
}

void CLangmuirInteractiveEditor::OnUpdate() {
    // Recomputes before the base redraws, or the plot and the results would show the previous fit.
    if (m_pReport && m_pList) m_pReport->DoPlotReport(*m_pList, m_pReport->GetSampleCount(*m_pList));
    CInteractiveReport::OnUpdate();
}

void CLangmuirInteractiveEditor::OnUnitSelectionChanged() {
    // The stored ends stay the same but their displayed numbers change: 750 mmHg is about 100 in
    // kPa. The range is set again before the base handles the new unit, or it would keep the old
    // unit's numbers.
    if (m_pReport) ShowFitWindow();
    CInteractiveReport::OnUnitSelectionChanged();
}

void CLangmuirInteractiveEditor::OnSizeHook(unsigned, int cx, int cy) {
    LayoutInteractiveWindows(cx, cy, nullptr, nullptr, nullptr, nullptr);
}
