#pragma once
// The Langmuir kind's interactive editor: the transform plot (slot 0) on which the user drags the
// fit window, the results page (slot 1) and the sample's isotherm with the report's pressure
// range; every change recomputes the kind at once.

#include "editor/containers/CVHEditor.h"
#include "reporttypebase/CInteractiveReport.h"

#include <memory>

class CContainer;
class CLangmuirReportType;
class CReportType;
class GADList;

class CLangmuirInteractiveEditor : public CVHEditor, public CInteractiveReport {
public:
    static constexpr int kTemplateId = 5453;

    // In `container`'s frame, or without one in `host`.
    CLangmuirInteractiveEditor(CLangmuirReportType* report, CReportType* isothermKind, std::shared_ptr<GADList> list,
                               CContainer* container, ui::Window* host = nullptr);
    ~CLangmuirInteractiveEditor() override;

    void OnGraphRangeChanged(int slot, double low, double high) override;
    void PrepareGraph(int slot, CReportModel& model, CReportGraphData& graph) override;
    void FillGraph(int slot, CReportGraphData& graph) override;
    void FillTopTable(CLabelValueTable& table) override;
    // Recomputes the kind, then redraws everything.
    void OnUpdate() override;
    void OnUnitSelectionChanged() override;
    void OnSizeHook(unsigned type, int cx, int cy) override;

    CLangmuirReportType* GetReport() const { return m_pReport; }

private:
    // The fit window in the display pressure unit.
    void ShowFitWindow();

    CLangmuirReportType* m_pReport;
    std::shared_ptr<GADList> m_pList;
};

// A dragged fit-window end (display unit) in mmHg: inside 0 to 1000 when it reads as inside
// them, else as converted.
double LangmuirFitEndFromDisplay(double shown);
