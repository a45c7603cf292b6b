#pragma once
// The BET kind's interactive editor: the BET plot (slot 0) and the Rouquerol plot (slot 2), on
// both of which the user drags the fit range, the results page (slot 1) and the sample's
// isotherm with the report's pressure range; every change recomputes the kind at once.

#include "editor/containers/CVHEditor.h"
#include "reporttypebase/CInteractiveReport.h"

#include <memory>

class CBETReportType;
class CContainer;
class CReportType;
class GADList;

class CBETInteractiveEditor : public CVHEditor, public CInteractiveReport {
public:
    static constexpr int kTemplateId = 5452;

    // In `container`'s frame, or without one in `host`.
    CBETInteractiveEditor(int templateId, CBETReportType* report, CReportType* isothermKind, std::shared_ptr<GADList> list,
                          CContainer* container, ui::Window* host = nullptr);
    ~CBETInteractiveEditor() override;

    void OnGraphRangeChanged(int slot, double low, double high) override;
    void PrepareGraph(int slot, CReportModel& model, CReportGraphData& graph) override;
    void FillGraph(int slot, CReportGraphData& graph) override;
    void FillTopTable(CLabelValueTable& table) override;
    // Recomputes the kind, then redraws everything.
    void OnUpdate() override;
    void OnUnitSelectionChanged() override { CInteractiveReport::OnUnitSelectionChanged(); }
    void OnSizeHook(unsigned type, int cx, int cy) override;

    CBETReportType* GetReport() const { return m_pReport; }

private:
    CBETReportType* m_pReport;
    std::shared_ptr<GADList> m_pList;
};
