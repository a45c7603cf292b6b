#pragma once
// The settings of one DFT result graph (drawing style, overlay, axis ranges) on template 5286:
// a page in a pane of the report-options container, or a modal dialog over an interactive
// report's dialog. Both build their fields with AddResultGraphFields.

#include "editor/containers/CVHEditor.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

#include <vector>

class CContainer;
class CDFTResultGraph;
class CGraphAxisSubEditor;
class CVHFieldContainerBase;

class CDFTResultGraphEditor : public CVHEditor {
public:
    CDFTResultGraphEditor(CDFTResultGraph* graph, CContainer* container, int paneId);
    ~CDFTResultGraphEditor() override;

    CDFTResultGraph* GetGraph() const { return m_pGraph; }
    int GetPaneId() const { return m_nPaneId; }

private:
    CDFTResultGraph* m_pGraph;
    int m_nPaneId;
    CGraphAxisSubEditor* m_pXAxis = nullptr;
    CGraphAxisSubEditor* m_pYAxis = nullptr;
};

class CDFTResultGraphDlg : public CInteractiveModalDialog {
public:
    CDFTResultGraphDlg(CVHEditorBase* owner, CDFTResultGraph* graph, ui::Window* parent);
    ~CDFTResultGraphDlg() override;

    CGraphAxisSubEditor* GetXAxisEditor() const { return m_pXAxis; }
    CGraphAxisSubEditor* GetYAxisEditor() const { return m_pYAxis; }

private:
    CDFTResultGraph* m_pGraph;
    CGraphAxisSubEditor* m_pXAxis = nullptr;
    CGraphAxisSubEditor* m_pYAxis = nullptr;
};

// The overlay choices a graph offers, in the combo box's order.
std::vector<int> ResultGraphOverlayChoices(const CDFTResultGraph& graph);
// Radio 101-102 (plot type), overlay combo 105 and the axis groups 110 and 120.
void AddResultGraphFields(CVHFieldContainerBase& fields, CDFTResultGraph& graph, CGraphAxisSubEditor*& xAxis,
                          CGraphAxisSubEditor*& yAxis);
// The window title of both hosts.
CStr ResultGraphSettingsTitle(const CDFTResultGraph& graph);

// What the graph's settings operations do: the page in a pane of the calling editor's
// container (an open one of this graph shown again), and the modal dialog (true for OK).
void OpenDFTResultGraphEditor(CDFTResultGraph& graph, CVHEditorBase* callingEditor);
bool RunDFTResultGraphDialog(CDFTResultGraph& graph, CVHEditorBase* callingDialog);
