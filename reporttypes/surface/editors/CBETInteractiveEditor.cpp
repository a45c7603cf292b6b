/*
 * Ties the BET kind's calculation to two plots that share one fit range. The constructor computes
 * the report from the sample list, creates the range graphs and gives both the stored range. A
 * drag on either plot goes through OnGraphRangeChanged, which stores the range, copies it to the
 * other plot and runs OnUpdate to recompute and redraw. The report and the list must both be
 * present, else the handlers that need them do nothing.
 */
#include "reporttypes/surface/editors/CBETInteractiveEditor.h"

#include "editor/containers/CContainer.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reportwindows/graph/CReportGraphRangeWin.h"

#include <utility>

namespace {
// Needed because the base initialisers run before the constructor body can test `report` for null.
CFileSpec InteractiveBETFile(const CBETReportType* report) { return report ? report->GetFileSpec() : CFileSpec(); }
} // namespace

CBETInteractiveEditor::CBETInteractiveEditor(int templateId, CBETReportType* report, CReportType* isothermKind,
                                             std::shared_ptr<GADList> list, CContainer* container, ui::Window* host)
    : CVHEditor(templateId, container, report, InteractiveBETFile(report), {}, host),
      CInteractiveReport(this, container, report, isothermKind, list), m_pReport(report), m_pList(std::move(list)) {
    if (!m_pReport || !m_pList) return;
    // The report is computed before the graphs exist, so that they are built from current results.
    m_pReport->DoPlotReport(*m_pList, m_pReport->GetSampleCount(*m_pList));
    ShowDefaultErrorPage(1, 0.5);
    CreateRangeGraph(0, true);
    CreateRangeGraph(2, true);
    SetGraphRange(0, m_pReport->m_BETFrom, m_pReport->m_BETTo);
    SetGraphRange(2, m_pReport->m_BETFrom, m_pReport->m_BETTo);
    Recalculate(true);
}

CBETInteractiveEditor::~CBETInteractiveEditor() { m_pList.reset(); }

void CBETInteractiveEditor::OnGraphRangeChanged(int slot, double low, double high) {
    if (!m_pReport) return;
    m_pReport->SetFitWindow(low, high);
    // The other plot's window takes the range without a redraw of its own: OnUpdate refills and
    // redraws both plots next.
    const int other = slot == 0 ? 2 : 0;
    // A missing window, or one of another class, gives null here and is skipped.
    if (auto* window = dynamic_cast<CReportGraphRangeWin*>(GetGraphWindow(other)))
        window->SetRangeListener(low, high, static_cast<CInteractive*>(this), other);
    // Runs after SetFitWindow, so the recalculation uses the new range.
    OnUpdate();
    SetModified(true);
}

void CBETInteractiveEditor::PrepareGraph(int slot, CReportModel&, CReportGraphData& graph) {
    if (!m_pReport || !m_pList) return;
    if (slot == 0) m_pReport->BuildInteractiveBETGraph(graph, *m_pList);
    if (slot == 2) m_pReport->BuildInteractiveRouquerolGraph(graph, *m_pList);
}

void CBETInteractiveEditor::FillGraph(int slot, CReportGraphData& graph) {
    if (!m_pReport || !m_pList) return;
    if (slot == 0) m_pReport->RefreshBETGraph(graph, *m_pList);
    if (slot == 2) m_pReport->RefreshRouquerolGraph(graph, *m_pList);
}

void CBETInteractiveEditor::FillTopTable(CLabelValueTable& table) {
    // The area comes from the first sample only, so the list must have an entry 0.
    if (m_pReport && m_pList) m_pReport->FillResultsTable(table, m_pList->GetAt(0).crossSectionalArea);
}

void CBETInteractiveEditor::OnUpdate() {
    if (m_pReport && m_pList) m_pReport->DoPlotReport(*m_pList, m_pReport->GetSampleCount(*m_pList));
    CInteractiveReport::OnUpdate();
}

void CBETInteractiveEditor::OnSizeHook(unsigned, int cx, int cy) {
    LayoutInteractiveWindows(cx, cy, nullptr, nullptr, nullptr, nullptr);
}
