#pragma once
// The difference-hysteresis options (page 5103 in the report options, the same template as a
// modal dialog) and its interactive editor (5104): the density map, the scan distributions and
// the isotherm with its scans, rerun after every change of the kernel or the smoothing.

#include "editor/containers/CVHEditor.h"
#include "reporttypebase/CInteractiveReport.h"
#include "reporttypes/dft/editors/CDFTModelSpecEdit.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

#include <memory>

class CContainer;
class CDiffHysteresisReport;
class CVHFieldContainerBase;
class GADList;
template <class T>
class CVHComboBoxTypedField;

namespace dh_templates {
constexpr int kOptions = 5103;
constexpr int kInteractive = 5104;
} // namespace dh_templates

// Any change of the kernel or the smoothing reaches OnModelSpecChanged.
class CDiffHysteresisBaseEditor : public CModelSpecChangeNotify {
public:
    CDiffHysteresisBaseEditor(CDiffHysteresisReport* report, CVHFieldContainerBase* fields)
        : m_report(report), m_fields(fields) {}

    bool HandleModelSpecEvent(zEvent* event) override;
    bool HandleUserSmoothingEvent(zEvent* event) override;
    bool HandleSmoothingChoiceEvent(zEvent* event) override;

    CDiffHysteresisReport* GetReport() const { return m_report; }
    CDFTModelSpecEdit* GetModelEdit() const { return m_modelEdit; }
    CDFTRegularizationEdit* GetRegularizationEdit() const { return m_regularizationEdit; }

protected:
    // The sub-editors, and on the options template the four part check boxes.
    void AddDiffHysteresisSubEditors(int templateId);

    CDiffHysteresisReport* m_report;
    CDFTModelSpecEdit* m_modelEdit = nullptr;
    CDFTRegularizationEdit* m_regularizationEdit = nullptr;
    CVHFieldContainerBase* m_fields;
};

class CDiffHysteresisReportEditor : public CVHEditor, public CDiffHysteresisBaseEditor {
public:
    // Without a container the page sits in `host`.
    CDiffHysteresisReportEditor(CDiffHysteresisReport* report, CContainer* container, int templateId = dh_templates::kOptions,
                                ui::Window* host = nullptr);
    ~CDiffHysteresisReportEditor() override;
};

class CDiffHysteresisReportDlg : public CInteractiveModalDialog, public CDiffHysteresisBaseEditor {
public:
    CDiffHysteresisReportDlg(CVHEditorBase* parent, CDiffHysteresisReport* report);
    ~CDiffHysteresisReportDlg() override;

    bool OnInitDialog() override;
};

// Slots: 0 the density map, 2 the scan distributions, 3 the isotherm with the scans.
class CDiffHysteresisInteractiveEditor : public CDiffHysteresisReportEditor, public CInteractiveReport {
public:
    CDiffHysteresisInteractiveEditor(CDiffHysteresisReport* report, std::shared_ptr<GADList> list, CContainer* container,
                                     ui::Window* host = nullptr);
    ~CDiffHysteresisInteractiveEditor() override;

    void FillScanCombo();
    // Reruns the report, then refills the slots.
    void Recompute();
    void RerunReport() override { Recompute(); }
    void OnModelSpecChanged() override { Recompute(); }
    int OnScanSelected(zEvent* event);

    void PrepareGraph(int slot, CReportModel&, CReportGraphData& graph) override { SetupGraph(slot, graph); }
    void SetupGraph(int slot, CReportGraphData& graph);
    void FillGraph(int slot, CReportGraphData& graph) override;
    void SetupHysteresisIsothermGraph(CReportGraphData& graph);
    void AddIsothermCurves(CReportGraphData& graph);
    void OnUnitSelectionChanged() override { CInteractiveReport::OnUnitSelectionChanged(); }
    void OnSizeHook(unsigned type, int cx, int cy) override;

    int GetSelectedScan() const { return m_selectedScan; }
    CVHComboBoxTypedField<int>* GetScanCombo() const { return m_scanCombo; }

private:
    int m_selectedScan = 0;
    CVHComboBoxTypedField<int>* m_scanCombo = nullptr;
    std::shared_ptr<GADList> m_dataSets;
};
