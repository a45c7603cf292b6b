#pragma once
// The Dubinin kind's editors: the report options (page and dialog 5165), the transformed-
// isotherm plot options (5170) and the pore-size plot options (5150), each a page of the
// sample's report options and a dialog of the report window, working on the kind in place.

#include "editor/containers/CVHEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

class CContainer;
class CDubininReportType;
class CPlotData;
class CVHCheckField;
class CVHCheckListBoxField;
class CVHEditorBase;
struct zEvent;

class CDubininBaseEditor {
public:
    CDubininBaseEditor(CVHEditorBase& owner, CDubininReportType& report) : m_owner(owner), m_report(report) {}
    virtual ~CDubininBaseEditor() = default;

    // On a template other than 5165 the set stops after the affinity button.
    void AddFields(int templateId);
    // Tabular, transformed-isotherm and, with Astakhov, pore-size plot; a "%" in a text takes
    // the pore-dimension unit.
    void FillReportList();
    CVHCheckListBoxField* GetReportList() const { return m_reportList; }

    int OnExponentChanged(zEvent* event);
    int OnAstakhovClicked(zEvent* event);
    int OnRadushkevichClicked(zEvent* event);
    int OnReportListCheck(zEvent* event);
    int OnEditPart(zEvent* event);
    int OnEditPressures(zEvent* event);
    int OnAdsParameters(zEvent* event);

protected:
    virtual void OnChange() = 0;
    // The affinity coefficients: a modal dialog in the dialog form, a pane in the page form.
    virtual void EditAdsParameters() = 0;
    virtual ui::Window* ColumnParent() = 0;
    virtual void EditIsoPlot() = 0;
    virtual void EditPorePlot() = 0;

    CVHEditorBase& m_owner;
    CDubininReportType& m_report;
    CVHCheckListBoxField* m_reportList = nullptr;
    CVHCheckField* m_radushkevich = nullptr;
    CVHCheckField* m_astakhov = nullptr;
};

class CDubininDlg : public CInteractiveModalDialog, public CDubininBaseEditor {
public:
    CDubininDlg(CVHEditorBase* owner, CDubininReportType* report);
    ~CDubininDlg() override;

protected:
    bool OnInitDialog() override;
    void OnChange() override {}
    void EditAdsParameters() override;
    ui::Window* ColumnParent() override { return this; }
    void EditIsoPlot() override;
    void EditPorePlot() override;
};

class DubininEditor : public CVHEditor, public CUnitSelectionChangeNotify, public CDubininBaseEditor {
public:
    DubininEditor(int templateId, CDubininReportType* report, CContainer* container, ui::Window* host = nullptr);
    ~DubininEditor() override;

    void OnUnitSelectionChanged() override { FillReportList(); }
    virtual void Recalculate() {}
    // A coefficient changed in the affinity pane.
    void RerunReport() override { Recalculate(); }

protected:
    void OnChange() override { Recalculate(); }
    void EditAdsParameters() override;
    ui::Window* ColumnParent() override;
    void EditIsoPlot() override;
    void EditPorePlot() override;
};

// The transformed-isotherm plot options.
void AddDubininIsoFields(CVHEditorBase& editor, CPlotData& plot);

class CDubininIsoDlg : public CInteractiveModalDialog {
public:
    CDubininIsoDlg(CVHEditorBase* owner, CPlotData* plot, ui::Window* parent);
    ~CDubininIsoDlg() override;
};

class DubininIsoEditor : public CVHEditor {
public:
    DubininIsoEditor(CDubininReportType* report, CPlotData* plot, CContainer* container);
    ~DubininIsoEditor() override;
};

class CDubininBasePlotEditor {
public:
    CDubininBasePlotEditor(CVHEditorBase& owner, CPlotData& plot) : m_owner(owner), m_plot(plot) {}
    virtual ~CDubininBasePlotEditor() = default;
    void AddFields();
    int OnLinesClicked(zEvent* event);
    int OnMarkersClicked(zEvent* event);

protected:
    CVHEditorBase& m_owner;
    CPlotData& m_plot;
    CVHCheckField* m_lines = nullptr;
    CVHCheckField* m_markers = nullptr;
};

class CDubininPlotDlg : public CInteractiveModalDialog, public CDubininBasePlotEditor {
public:
    CDubininPlotDlg(CVHEditorBase* owner, CPlotData* plot, ui::Window* parent);
    ~CDubininPlotDlg() override;

protected:
    bool OnInitDialog() override;
};

class DubininPlotEditor : public CVHEditor, public CUnitSelectionChangeNotify, public CDubininBasePlotEditor {
public:
    DubininPlotEditor(CDubininReportType* report, CPlotData* plot, CContainer* container);
    ~DubininPlotEditor() override;
    void OnUnitSelectionChanged() override { RefreshFields(); }
};
