#pragma once
// The options editors of the BJH and Dollimore-Heal kinds: the modal dialog of the interactive
// editors, the options page of the report options, and the interactive editor with the two live
// pore graphs on which the pore-size range is dragged. All three bind one field list straight
// to the kind's members; the Dollimore-Heal kinds show neither fraction nor correction.

#include "editor/containers/CVHEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "reporttypebase/CInteractiveReport.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

#include <memory>

class CBJHBaseReportType;
class CContainer;
class CReportType;
class CVHCheckListBoxField;
class CVHFieldContainerBase;
class GADList;
struct zEvent;

// What the three hosts share: the report-part list (null where the template has none).
class CBJHBaseEditor {
public:
    CBJHBaseEditor(CVHFieldContainerBase* fields, CBJHBaseReportType* report) : m_fields(fields), m_report(report) {}
    virtual ~CBJHBaseEditor() = default;

    // Entry 0 the tabular report, 1 to 6 the plots named by their type; the selection stays.
    void FillReportList();
    int OnReportListCheck(zEvent* event);
    int OnEditPressureRange(zEvent* event);
    CVHCheckListBoxField* GetReportList() const { return m_reportList; }
    CBJHBaseReportType* GetReport() const { return m_report; }
    // The host's modified mark.
    virtual void MarkHostModified() = 0;

protected:
    // 0 the tabular report, 1 to 6 a plot; -1 without a selection.
    int SelectedEntry() const;

    CVHCheckListBoxField* m_reportList = nullptr;
    CVHFieldContainerBase* m_fields;
    CBJHBaseReportType* m_report;

    template <class Host>
    friend void AddBJHFields(CVHFieldContainerBase& fields, CBJHBaseReportType& report, Host* host, bool options);
};

class CBJHDlg : public CInteractiveModalDialog, public CBJHBaseEditor {
public:
    // Template 5114 (BJH) or 5220 (Dollimore-Heal), under the application's main window.
    CBJHDlg(CVHEditorBase* owner, CBJHBaseReportType* report);
    ~CBJHDlg() override;

    int OnOptionChanged(zEvent*) { return 1; }
    int OnEditThicknessCurve(zEvent* event);
    int OnEditAdsParameters(zEvent* event);
    int OnEditReportSection(zEvent* event);
    void MarkHostModified() override { SetModified(true); }

protected:
    bool OnInitDialog() override;

private:
    CVHEditorBase* m_owner;
};

class CBJHEditor : public CVHEditor, public CBJHBaseEditor, public CUnitSelectionChangeNotify {
public:
    // On the report options' pane `container`, or without one in `host`.
    CBJHEditor(int templateId, CBJHBaseReportType* report, CContainer* container, ui::Window* host = nullptr);
    ~CBJHEditor() override;

    void OnSubEditorChanged() override;
    int OnOptionChanged(zEvent* event);
    int OnEditThicknessCurve(zEvent* event);
    int OnEditAdsParameters(zEvent* event);
    int OnEditReportSection(zEvent* event);
    void OnUnitSelectionChanged() override;
    void MarkHostModified() override;
    // What an option change does besides storing it: `CVHEditor::RerunReport`, nothing on the
    // options page.

protected:
    // Display-only: the restricted user's interactive editor stores nothing.
    bool IsDisplayOnly() const { return m_displayOnly; }
    bool m_displayOnly = false;
};

class CBJHInteractiveEditor : public CBJHEditor, public CInteractiveReport {
public:
    // In `container`'s frame, or without one in `host`.
    CBJHInteractiveEditor(int templateId, CBJHBaseReportType* report, CReportType* isothermKind,
                          std::shared_ptr<GADList> list, CContainer* container, ui::Window* host = nullptr);
    ~CBJHInteractiveEditor() override;

    // Both graphs take the dragged range (display units); the kind's window follows.
    void OnGraphRangeChanged(int slot, double low, double high) override;
    void PrepareGraph(int slot, CReportModel& model, CReportGraphData& graph) override;
    void FillGraph(int slot, CReportGraphData& graph) override;
    void RerunReport() override;
    void OnUpdate() override { RerunReport(); }
    void OnUnitSelectionChanged() override;
    void OnSizeHook(unsigned type, int cx, int cy) override;

private:
    // The kind's window in display units.
    void ShowRangeOnGraphs();

    std::shared_ptr<GADList> m_dataSet;
    bool m_updating = false;
};

// The field list of all three hosts; `options` adds the range, list and buttons of the options
// templates (the interactive templates have the first seven rows only).
template <class Host>
void AddBJHFields(CVHFieldContainerBase& fields, CBJHBaseReportType& report, Host* host, bool options);
