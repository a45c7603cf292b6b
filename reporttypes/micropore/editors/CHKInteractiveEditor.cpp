/*
 * Shows the Horvath-Kawazoe options beside a pore-size graph and keeps the two in step. Each
 * update recomputes the report from the sample list first, then lets the interactive base redraw;
 * the graph and table hooks take their content from that report.
 */
#include "reporttypes/micropore/editors/CHKInteractiveEditor.h"

#include "reporttypebase/GADList.h"
#include "reporttypes/micropore/hk/CHKReportType.h"

#include <utility>

CHKInteractiveEditor::CHKInteractiveEditor(CHKReportType* report, CReportType* isothermKind,
                                           std::shared_ptr<GADList> list, CContainer* container, ui::Window* host)
    : CHKEditor(kTemplateId, report, container, host), CInteractiveReport(this, container, report, isothermKind, list),
      m_pList(std::move(list)) {
    // Without a list there is nothing to compute, so no graph is created, and the hooks and
    // OnUpdate test the pointer again for the same reason.
    if (!m_pList) return;
    // Comes before the graph is created, so that the first drawing has computed results to show.
    m_report.DoPlotReport(*m_pList, m_report.GetSampleCount(*m_pList));
    ShowDefaultErrorPage(2, 0.5);
    CreatePlainGraph(0, true);
    CInteractiveReport::Recalculate(true);
}

CHKInteractiveEditor::~CHKInteractiveEditor() { m_pList.reset(); }

void CHKInteractiveEditor::PrepareGraph(int slot, CReportModel&, CReportGraphData& graph) {
    if (m_pList && slot == 0) m_report.BuildInteractiveGraph(graph, *m_pList);
}

void CHKInteractiveEditor::FillGraph(int slot, CReportGraphData& graph) {
    if (m_pList && slot == 0) m_report.RefreshInteractiveGraph(graph, *m_pList);
}

void CHKInteractiveEditor::FillTopTable(CLabelValueTable& table) { m_report.AppendInteractiveResults(table); }

void CHKInteractiveEditor::OnUpdate() {
    if (m_pList) m_report.DoPlotReport(*m_pList, m_report.GetSampleCount(*m_pList));
    CInteractiveReport::OnUpdate();
}

void CHKInteractiveEditor::OnSizeHook(unsigned, int cx, int cy) {
    LayoutInteractiveWindows(cx, cy, nullptr, nullptr, nullptr, nullptr);
}
