/*
 * Builds the controls for a DFT result graph's settings and shows them either as a page in a
 * report-options pane or as a modal dialog. Both constructors hand the graph's own members to
 * AddResultGraphFields, so the graph has to outlive whichever host edits it. The page route reuses
 * a pane already open for the same graph, and otherwise adds one, checks the template, creates the
 * page, then fits and shows it. The modal route needs no container.
 */
#include "reporttypes/dft/editors/CDFTResultGraphEditor.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "editor/views/DialogFont.h"
#include "platform/ui/Window.h"
#include "report/model/CGraphAxisOptions.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/dft/report/CDFTResultGraph.h"
#include "reporttypes/dft/report/DFTReportText.h"
#include "resources/ids/DFTReport.h"

namespace {

// Runs in the page's base initializer, ahead of the constructor's null check, so it has to accept
// a null graph itself; that, or a graph without an owner, gives an empty file spec.
CFileSpec GraphFile(const CDFTResultGraph* graph) {
    return graph && graph->m_ownerReportType ? graph->m_ownerReportType->GetFileSpec() : CFileSpec();
}

bool TakesImportedOverlay(int type) { return type == 5 || type == 6 || type == 7 || type == 10; }

} // namespace

// Filters a fixed candidate order, so the result follows kOrder and not the numeric values. With a
// nonzero category and graph type 8, the candidates are 0, 1, 8, 2, 3, 9, and 8 drops out as the
// graph's own type.
std::vector<int> ResultGraphOverlayChoices(const CDFTResultGraph& graph) {
    static constexpr int kOrder[] = {0, 1, 8, 2, 3, 9, 4, 5, 6, 10, 7};
    // A surface-energy graph has only the area quantities: the first six candidates.
    const std::size_t count = graph.m_category != 0 ? 6 : std::size(kOrder);
    std::vector<int> choices;
    for (std::size_t i = 0; i < count; ++i) {
        const int value = kOrder[i];
        if (value == graph.m_graphType) continue;
        if (value == CDFTResultGraph::eGraphImported && !TakesImportedOverlay(graph.m_graphType)) continue;
        choices.push_back(value);
    }
    return choices;
}

void AddResultGraphFields(CVHFieldContainerBase& fields, CDFTResultGraph& graph, CGraphAxisSubEditor*& xAxis,
                          CGraphAxisSubEditor*& yAxis) {
    fields.AddField(new CVHRadioField(res::IDC_DFT_GRAPH_LINES, res::IDC_DFT_GRAPH_BARS, &graph.m_plotType));
    auto* overlay = new CVHComboBoxTypedField<std::uint16_t>(res::IDC_DFT_GRAPH_OVERLAY, &graph.m_overlay);
    // Each item carries its type number, not its position, so leaving out a candidate does not
    // shift the meaning of m_overlay.
    for (int value : ResultGraphOverlayChoices(graph)) overlay->AddItem(graph.TypeName(value, false), value, false);
    fields.AddField(overlay);
    xAxis = graph.m_xAxisOptions.CreateSubEditor(fields, res::IDC_DFT_GRAPH_X_AXIS, false);
    yAxis = graph.m_yAxisOptions.CreateSubEditor(fields, res::IDC_DFT_GRAPH_Y_AXIS, false);
}

CStr ResultGraphSettingsTitle(const CDFTResultGraph& graph) {
    return DFTFormat(res::IDS_DFT_GRAPH_SETTINGS_TITLE, graph.GetReportName());
}

CDFTResultGraphEditor::CDFTResultGraphEditor(CDFTResultGraph* graph, CContainer* container, int paneId)
    : CVHEditor(static_cast<int>(res::IDD_DFT_RESULT_GRAPH), container, graph, GraphFile(graph)), m_pGraph(graph),
      m_nPaneId(paneId) {
    // A null graph leaves a page without fields or title, and never attached.
    if (!m_pGraph) return;
    AddResultGraphFields(*this, *m_pGraph, m_pXAxis, m_pYAxis);
    const CStr title = ResultGraphSettingsTitle(*m_pGraph);
    SetTitle(title);
    if (container) container->SetWindowText(title.Str());
    // Has to follow AddResultGraphFields, which creates the fields to attach.
    AttachFields();
    QueryFileStateAndLock(true);
}

CDFTResultGraphEditor::~CDFTResultGraphEditor() = default;

// Dereferences the graph at once, so unlike the page it must not be given null.
CDFTResultGraphDlg::CDFTResultGraphDlg(CVHEditorBase* owner, CDFTResultGraph* graph, ui::Window* parent)
    : CInteractiveModalDialog(owner, static_cast<int>(res::IDD_DFT_RESULT_GRAPH), *graph, parent), m_pGraph(graph) {
    AddResultGraphFields(*this, *m_pGraph, m_pXAxis, m_pYAxis);
    SetTitle(ResultGraphSettingsTitle(*m_pGraph));
}

CDFTResultGraphDlg::~CDFTResultGraphDlg() = default;

void OpenDFTResultGraphEditor(CDFTResultGraph& graph, CVHEditorBase* callingEditor) {
    auto* editor = dynamic_cast<CVHEditor*>(callingEditor);
    CContainer* container = editor ? editor->GetContainer() : nullptr;
    if (!container) return;
    // Keyed by the graph itself: the pane number alone is shared by the graphs of every DFT kind
    // in one report-options container.
    if (const int existing = container->FindPane(&graph, static_cast<int>(res::IDD_DFT_RESULT_GRAPH)); existing >= 0) {
        container->ShowPane(existing, ui::SW_SHOWNORMAL);
        return;
    }
    const int index = container->AddPane(&graph, nullptr);
    if (index < 0) return;
    // Measured before the page is created, so a failure only has to remove the pane just added.
    if (!MeasureDialogTemplate(res::IDD_DFT_RESULT_GRAPH).success) {
        container->DestroyPane(index);
        return;
    }
    new CDFTResultGraphEditor(&graph, container->GetPaneWnd(index), graph.GetPaneId());
    // Fitted once the page is in the pane, and shown last.
    container->FitPane(index);
    container->ShowPane(index, ui::SW_SHOWNORMAL);
}

bool RunDFTResultGraphDialog(CDFTResultGraph& graph, CVHEditorBase* callingDialog) {
    ui::Window* parent = callingDialog ? callingDialog->GetWindow() : nullptr;
    CDFTResultGraphDlg dialog(callingDialog, &graph, parent);
    return dialog.RunModal();
}
