#pragma once
// The Dubinin interactive editor, one per method: the exponent and the affinity button
// (template 5456) beside the transformed isotherm (slot 0) on which the user drags the fit
// range, the results page (slot 2) and the sample's isotherm with the report's pressure range.

#include "reporttypebase/CInteractiveReport.h"
#include "reporttypes/micropore/editors/DubininEditors.h"

#include <memory>

class CReportType;
class GADList;

class CDubininInteractiveEditor : public DubininEditor, public CInteractiveReport {
public:
    static constexpr int kTemplateId = 5456;

    // `method` 0 shows Dubinin-Radushkevich, 1 Dubinin-Astakhov. In `container`'s frame, or
    // without one in `host`.
    CDubininInteractiveEditor(CDubininReportType* report, int method, CReportType* isothermKind,
                              std::shared_ptr<GADList> list, CContainer* container, ui::Window* host = nullptr);
    ~CDubininInteractiveEditor() override;

    // The fit range's bounds as abscissae of the graph: the axis runs against the pressure.
    void UpdateRangeMarkers();
    void Recalculate() override { OnUpdate(); }
    void OnGraphRangeChanged(int slot, double low, double high) override;
    // The pressure range as the base applies it; then the markers, which the recomputed
    // exponent may have moved.
    void ApplyGraphRange(double low, double high, const SPointMask* mask) override;
    void PrepareGraph(int slot, CReportModel& model, CReportGraphData& graph) override;
    void FillGraph(int slot, CReportGraphData& graph) override;
    void FillTopTable(CLabelValueTable& table) override;
    // Recomputes the kind, redraws everything; the Astakhov markers follow the new exponent.
    void OnUpdate() override;
    void OnUnitSelectionChanged() override;
    void OnSizeHook(unsigned type, int cx, int cy) override;

    int GetMethod() const { return m_method; }

private:
    int m_method;
    std::shared_ptr<GADList> m_pList;
};
