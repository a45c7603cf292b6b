/*
 * Shows one slot of a user-defined report in an interactive window: its first two graphs in panes
 * 0 and 2, and the first section of its first summary in pane 1. Running the report fills the
 * slot's sub-report, and the panes read their contents from there, so a run must come before each
 * redraw. A range set on a graph is stored in the slot's configuration, copied to the report type
 * and followed by a single rerun.
 */
#include "udr/editors/CUDRInteractiveEditor.h"

#include "editor/containers/CContainer.h"
#include "foundation/CTableCellText.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphData.h"
#include "reporttypebase/GADList.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/CUDRSubReport.h"
#include "udr/CUDRType.h"
#include "udr/UDROutputPage.h"

#include <utility>

namespace NGasAds {

namespace {
CFileSpec TypeFile(const CUDRType* type) { return type ? type->GetFileSpec() : CFileSpec(); }
} // namespace

// The base classes are initialized before the members, so the interactive report receives the list
// before it is moved into m_pList.
CUDRInteractiveEditor::CUDRInteractiveEditor(CUDRType* type, CReportType* isothermKind, int slot,
                                             std::shared_ptr<GADList> list, CContainer* container, ui::Window* host)
    : CVHEditor(kTemplateId, container, type, TypeFile(type), {}, host),
      CInteractiveReport(this, container, type, isothermKind, list), m_pType(type), m_pList(std::move(list)), m_nSlot(slot) {
    const auto state = type ? type->GetConcreteState() : nullptr;
    // Every way out of the constructor clears m_bBuilding; ApplyGraphRange would otherwise never
    // mark the editor as modified.
    if (!state || !m_pList || slot < 0 || slot >= kUDRSlotCount) {
        m_bBuilding = false;
        return;
    }
    m_pSubReport = state->subReports[static_cast<std::size_t>(slot)];
    m_pConfig = state->configs[static_cast<std::size_t>(slot)];
    if (!m_pSubReport || !m_pConfig) {
        m_bBuilding = false;
        return;
    }
    // Only this slot reruns while the editor is open; the isotherm shows this slot's range.
    m_pConfig->rerun = 1;
    m_pType->range.CopyFrom(m_pConfig->range);
    RunSlot();
    const auto summary = m_pSubReport->GetSummary(0);
    if (summary && !summary->sections.empty() && !summary->sections.front().rows.empty())
        ShowTopTable(1, 0.5, summary->sections.front().name);
    else
        ShowMessage(1, CStr(res::IDS_UDR_NO_SUMMARY));
    for (int pane : {0, 2}) {
        if (PaneGraph(pane)) CreateRangeGraph(pane, true);
        else ShowMessage(pane, CStr(res::IDS_UDR_NO_GRAPH));
    }
    // Still counted as building, so a range applied during this first calculation does not mark
    // the report as changed.
    Recalculate(true);
    m_bBuilding = false;
}

CUDRInteractiveEditor::~CUDRInteractiveEditor() {
    // The next report outside the editor reruns every slot in use.
    if (m_pConfig) m_pConfig->rerun = 0;
    m_pList.reset();
}

// The error page has to be created in the pane before the text can be shown on it.
void CUDRInteractiveEditor::ShowMessage(int pane, const CStr& text) {
    CreateErrorPage(pane, CStr());
    ShowSlotError(pane, text, CStr());
}

void CUDRInteractiveEditor::RunSlot() {
    if (m_pType && m_pList) m_pType->DoPlotReport(*m_pList, m_pType->GetSampleCount(*m_pList));
}

// Pane 0 maps to graph 0 and pane 2 to graph 1. Pane 1 holds the table, so it gets null like any
// other number.
std::shared_ptr<SUDRGraph> CUDRInteractiveEditor::PaneGraph(int pane) const {
    if (!m_pSubReport || (pane != 0 && pane != 2)) return nullptr;
    return m_pSubReport->GetGraph(pane == 0 ? 0 : 1);
}

// The slot runs before the base class updates, so that the panes are redrawn from the new results.
void CUDRInteractiveEditor::OnUpdate() {
    if (m_bApplyingRange) return;
    RunSlot();
    CInteractiveReport::OnUpdate();
}

void CUDRInteractiveEditor::ApplyGraphRange(double low, double high, const SPointMask* mask) {
    if (!m_pConfig || !m_pType) return;
    // The controller's set-range asks for an update of its own; the slot reruns once, below,
    // with the range in place (a second run would give the same parts at twice the cost).
    m_bApplyingRange = true;
    ApplyRangeToReport(m_pConfig->range, low, high, mask);
    m_bApplyingRange = false;
    m_pType->range.CopyFrom(m_pConfig->range);
    OnUpdate();
    if (m_bBuilding || !IsRangeLive()) return;
    SetModified(true);
}

// Sets up title, graph item and curves; FillGraph later renews the curves alone. Without a record
// the graph stays as it was handed in.
void CUDRInteractiveEditor::PrepareGraph(int pane, CReportModel&, CReportGraphData& graph) {
    if (const auto record = PaneGraph(pane)) {
        graph.SetTitleText(CTableCellText(record->title, {}));
        FillGraphItem(record.get(), &graph);
        FillGraphCurves(record.get(), &graph);
    }
}

void CUDRInteractiveEditor::FillGraph(int pane, CReportGraphData& graph) {
    if (const auto record = PaneGraph(pane)) FillGraphCurves(record.get(), &graph);
}

// Takes the same first section whose name the constructor gave to the table, and adds nothing when
// a rerun left no summary.
void CUDRInteractiveEditor::FillTopTable(CLabelValueTable& table) {
    const auto summary = m_pSubReport ? m_pSubReport->GetSummary(0) : nullptr;
    if (summary && !summary->sections.empty()) FillLabelValueTable(summary->sections.front(), table);
}

void CUDRInteractiveEditor::OnSizeHook(unsigned, int cx, int cy) {
    LayoutInteractiveWindows(cx, cy, nullptr, nullptr, nullptr, nullptr);
}

} // namespace NGasAds
