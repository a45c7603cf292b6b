#pragma once
// One part slot of the sample's user-defined report, interactively: the isotherm with the
// slot's pressure range, the slot's first two graphs and its first summary as its script made
// them. A range drag changes this slot's range only and reruns this slot's script alone.

#include "editor/containers/CVHEditor.h"
#include "reporttypebase/CInteractiveReport.h"

#include <memory>

class CContainer;
class CUDRSubReport;
class GADList;
struct SUDRConfigBase;
struct SUDRGraph;

namespace NGasAds {

class CUDRType;
struct SUDRConfig;

class CUDRInteractiveEditor : public CVHEditor, public CInteractiveReport {
public:
    static constexpr int kTemplateId = 1352;

    // In `container`'s frame, or without one in `host`.
    CUDRInteractiveEditor(CUDRType* type, CReportType* isothermKind, int slot, std::shared_ptr<GADList> list,
                          CContainer* container, ui::Window* host = nullptr);
    ~CUDRInteractiveEditor() override;

    // Reruns the slot, then redraws.
    void OnUpdate() override;
    void ApplyGraphRange(double low, double high, const SPointMask* mask) override;
    void PrepareGraph(int pane, CReportModel& model, CReportGraphData& graph) override;
    void FillGraph(int pane, CReportGraphData& graph) override;
    void FillTopTable(CLabelValueTable& table) override;
    void OnUnitSelectionChanged() override { CInteractiveReport::OnUnitSelectionChanged(); }
    void OnSizeHook(unsigned type, int cx, int cy) override;

    int GetSlot() const { return m_nSlot; }
    const std::shared_ptr<SUDRConfig>& GetConfig() const { return m_pConfig; }

private:
    void RunSlot();
    // A pane the script left empty shows `text` in its place.
    void ShowMessage(int pane, const CStr& text);
    // Pane 0 shows the first graph, pane 2 the second.
    std::shared_ptr<SUDRGraph> PaneGraph(int pane) const;

    CUDRType* m_pType;
    std::shared_ptr<GADList> m_pList;
    std::shared_ptr<CUDRSubReport> m_pSubReport;
    std::shared_ptr<SUDRConfig> m_pConfig;
    int m_nSlot;
    bool m_bBuilding = true;
    // Set while the controller writes a dragged range: its redraw waits for the slot's one rerun.
    bool m_bApplyingRange = false;
};

} // namespace NGasAds
