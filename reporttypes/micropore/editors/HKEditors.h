#pragma once
// The Horvath-Kawazoe kind's editors: the report options (page 5140, dialog 5140, the
// interactive form 5454 that stops after the smoothing check) and the plot options (page and
// dialog 5151). Both forms share one field set each and work on the kind in place.

#include "editor/containers/CVHEditor.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

class CContainer;
class CHKReportType;
class CVHCheckField;
class CVHCheckListBoxField;
class CVHEditorBase;
class CVHFieldContainerBase;
class CVHNumericEditField;
class CVHRadioField;
class HKPlotData;
template <class T>
class CVHComboBoxTypedField;
struct zEvent;

class CHKBaseEditor {
public:
    CHKBaseEditor(CVHEditorBase& owner, CHKReportType& report) : m_owner(owner), m_report(report) {}
    virtual ~CHKBaseEditor() = default;

    // Builds the report-options fields; on a template other than 5140 the set stops after 11225.
    void AddFields(int templateId);
    // Control 11206 shows N_a*A_a + N_A*A_A of the materials in use while it is calculated.
    void ShowCalculatedIP();
    void FillReportList();
    CVHCheckListBoxField* GetReportList() const { return m_reportList; }
    CHKReportType& GetReport() const { return m_report; }

    int OnIPClicked(zEvent* event);
    int OnOptionChanged(zEvent* event);
    int OnEnteredIPTyped(zEvent* event);
    int OnReportListCheck(zEvent* event);
    int OnEditPart(zEvent* event);
    int OnAdsorptiveOptions(zEvent* event);
    int OnEditPressures(zEvent* event);

protected:
    // What the form does on an option change: nothing in the dialog, the recalculation hook in the
    // page.
    virtual void OnChange() = 0;
    // After the adsorptive options were accepted.
    virtual void Refresh() = 0;
    virtual ui::Window* ColumnParent() = 0;
    virtual void EditPlot(int plot) = 0;

    CVHEditorBase& m_owner;
    CHKReportType& m_report;
    CVHCheckListBoxField* m_reportList = nullptr;
    CVHNumericEditField* m_entered = nullptr;
};

class CHKDlg : public CInteractiveModalDialog, public CHKBaseEditor {
public:
    CHKDlg(CVHEditorBase* owner, CHKReportType* report);
    ~CHKDlg() override;

protected:
    bool OnInitDialog() override;
    void OnChange() override {}
    void Refresh() override;
    ui::Window* ColumnParent() override { return this; }
    void EditPlot(int plot) override;
};

class CHKEditor : public CVHEditor, public CHKBaseEditor {
public:
    CHKEditor(int templateId, CHKReportType* report, CContainer* container, ui::Window* host = nullptr);
    ~CHKEditor() override;

    // The page recalculates nothing; the interactive editor recomputes its graph.
    virtual void Recalculate() {}

protected:
    void OnChange() override { Recalculate(); }
    void Refresh() override { Recalculate(); }
    ui::Window* ColumnParent() override;
    void EditPlot(int plot) override;
};

class CHKPlotBaseEditor {
public:
    CHKPlotBaseEditor(CVHEditorBase& owner, HKPlotData& plot, CHKBaseEditor* parent)
        : m_owner(owner), m_plot(plot), m_parent(parent) {}
    virtual ~CHKPlotBaseEditor() = default;

    void AddFields();
    void FillQuantityList();
    void FillOverlayList();
    // Label 11052 and the title follow the quantity; other quantities change nothing.
    void UpdateUnitLabels();
    void SelectCurrentEntries();
    HKPlotData& GetPlot() const { return m_plot; }
    CVHComboBoxTypedField<std::int32_t>* GetQuantityList() const { return m_quantity; }
    CVHComboBoxTypedField<std::uint16_t>* GetOverlayList() const { return m_overlay; }

    int OnLinesClicked(zEvent* event);
    int OnMarkersClicked(zEvent* event);
    int OnQuantityChanged(zEvent* event);

protected:
    void ResetPendingSelection();
    void RefillParentList();

    CVHEditorBase& m_owner;
    HKPlotData& m_plot;
    CHKBaseEditor* m_parent;
    CVHComboBoxTypedField<std::int32_t>* m_quantity = nullptr;
    CVHComboBoxTypedField<std::uint16_t>* m_overlay = nullptr;
    CVHNumericEditField* m_yMin = nullptr;
    CVHNumericEditField* m_yMax = nullptr;
    CVHCheckField* m_lines = nullptr;
    CVHCheckField* m_markers = nullptr;
};

class CHKPlotDlg : public CInteractiveModalDialog, public CHKPlotBaseEditor {
public:
    CHKPlotDlg(CHKDlg* owner, HKPlotData* plot);
    ~CHKPlotDlg() override;
    bool CanCancel() override;

protected:
    bool OnInitDialog() override;
};

class HKPlotEditor : public CVHEditor, public CHKPlotBaseEditor {
public:
    HKPlotEditor(CHKEditor* owner, HKPlotData* plot, CContainer* container);
    ~HKPlotEditor() override;
    void RestoreTrackedData() override;
};
