#pragma once
// The t-plot kind's editors: the options page (template 5149), the modal dialog of the report
// window and the interactive editor (template 5450), all carrying the fields of AddTPlotFields and
// working on the kind in place. Button 11010 opens the chosen thickness equation's page beside
// the options page, or its dialog over the dialog.

#include "editor/containers/CVHEditor.h"
#include "reporttypebase/CInteractiveReport.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

#include <memory>

class CContainer;
class CReportType;
class CTPlotReportType;
class CVHFieldContainerBase;
class CVHNumericEditField;
template <class T>
class CVHMinMaxSubEditor;
class GADList;
struct zEvent;

// The thickness range's two fields, kept apart by at least 0.1 angstrom inside 0 to 999.
struct STPlotRangeFields {
    CVHNumericEditField* minimum = nullptr;
    CVHNumericEditField* maximum = nullptr;
    CVHMinMaxSubEditor<double>* pair = nullptr;
    void OnMinimumChanged(CTPlotReportType& report) const;
    void OnMaximumChanged(CTPlotReportType& report) const;
};

class TPlotEditor : public CVHEditor {
public:
    static constexpr int kOptionsTemplateId = 5149;

    // On the report options' pane `container`, or without one in `host`.
    TPlotEditor(int templateId, CTPlotReportType* report, CContainer* container, ui::Window* host = nullptr);
    ~TPlotEditor() override;

    int OnFieldChanged(zEvent* event);
    int OnEditThicknessCurve(zEvent* event);
    int OnEditReportPressures(zEvent* event);
    int OnThicknessMinChanged(zEvent* event);
    int OnThicknessMaxChanged(zEvent* event);
    void SetRangeFields(const STPlotRangeFields& fields) { m_range = fields; }

    CTPlotReportType* GetReport() const { return m_pReport; }

protected:
    CTPlotReportType* m_pReport;
    STPlotRangeFields m_range;
};

class CTPlotDlg : public CInteractiveModalDialog {
public:
    // Under the application's main window.
    CTPlotDlg(CVHEditorBase* owner, CTPlotReportType* report);
    ~CTPlotDlg() override;

    int OnFieldChanged(zEvent*) { return 1; }
    // The chosen equation's dialog; its answer (0 for a kind above 5).
    int OnEditThicknessCurve(zEvent* event);
    int OnEditReportPressures(zEvent* event);
    int OnThicknessMinChanged(zEvent* event);
    int OnThicknessMaxChanged(zEvent* event);
    void SetRangeFields(const STPlotRangeFields& fields) { m_range = fields; }

private:
    CVHEditorBase* m_owner;
    CTPlotReportType* m_pReport;
    STPlotRangeFields m_range;
};

// The t-plot with its dragged thickness range (slot 0) and the results page (slot 2) beside
// the sample's isotherm; each drag and each change of the fields recomputes at once.
class CTPlotInteractiveEditor : public TPlotEditor, public CInteractiveReport {
public:
    static constexpr int kTemplateId = 5450;

    CTPlotInteractiveEditor(CTPlotReportType* report, CReportType* isothermKind, std::shared_ptr<GADList> list,
                            CContainer* container, ui::Window* host = nullptr);
    ~CTPlotInteractiveEditor() override;

    void OnGraphRangeChanged(int slot, double low, double high) override;
    void PrepareGraph(int slot, CReportModel& model, CReportGraphData& graph) override;
    void FillGraph(int slot, CReportGraphData& graph) override;
    void FillTopTable(CLabelValueTable& table) override;
    void OnSubEditorChanged() override { OnUpdate(); }
    // Recomputes the kind, then redraws everything.
    void OnUpdate() override;
    void OnUnitSelectionChanged() override;
    void OnSizeHook(unsigned type, int cx, int cy) override;

private:
    // The kind's thickness range in display units, each end held to 0 to 100 angstrom when it
    // reads as inside them.
    void ShowThicknessRange();

    std::shared_ptr<GADList> m_pList;
};

// The fields of the three forms in their order; `options` adds rows 6 to 20 (templates with the
// range, the switches and the report-pressures button). Answers the thickness range's fields.
template <class Host>
STPlotRangeFields AddTPlotFields(CVHFieldContainerBase& fields, CTPlotReportType& report, Host* host, bool options);

// A thickness end in angstrom as the graph and the kind take it: inside 0 to 100 when it reads
// as inside them, else as it is.
double ClampThicknessEnd(double angstrom);
