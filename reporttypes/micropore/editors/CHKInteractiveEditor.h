#pragma once
// The Horvath-Kawazoe interactive editor: the options up to the smoothing check (template 5454)
// beside the pore-size graph (slot 0), the results page (slot 2) and the sample's isotherm with
// the report's pressure range; every option change recomputes the kind and redraws the graph.

#include "reporttypebase/CInteractiveReport.h"
#include "reporttypes/micropore/editors/HKEditors.h"

#include <memory>

class CReportType;
class GADList;

class CHKInteractiveEditor : public CHKEditor, public CInteractiveReport {
public:
    static constexpr int kTemplateId = 5454;

    // In `container`'s frame, or without one in `host`.
    CHKInteractiveEditor(CHKReportType* report, CReportType* isothermKind, std::shared_ptr<GADList> list,
                         CContainer* container, ui::Window* host = nullptr);
    ~CHKInteractiveEditor() override;

    void Recalculate() override { OnUpdate(); }
    void PrepareGraph(int slot, CReportModel& model, CReportGraphData& graph) override;
    void FillGraph(int slot, CReportGraphData& graph) override;
    void FillTopTable(CLabelValueTable& table) override;
    // Recomputes the kind, then redraws everything.
    void OnUpdate() override;
    void OnSizeHook(unsigned type, int cx, int cy) override;

private:
    std::shared_ptr<GADList> m_pList;
};
