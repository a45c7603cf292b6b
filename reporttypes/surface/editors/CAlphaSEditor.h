#pragma once
// The alpha-s kind's editors: the options page and the interactive editors' modal dialog on
// template 5276, and the interactive editor on template 5463 (curve, files and area only), where
// the user drags the alpha-s range and every change recomputes at once.

#include "editor/containers/CVHEditor.h"
#include "reporttypebase/CInteractiveReport.h"
#include "reporttypes/surface/editors/CAlphaSBaseEditor.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

#include <memory>

class CAlphaSReportType;
class CContainer;
class CReportType;
class CVHFieldContainerBase;
class GADList;

class CAlphaSDlg : public CInteractiveModalDialog, public CAlphaSBaseEditor {
public:
    // Under the application's main window.
    CAlphaSDlg(CVHEditorBase* owner, CAlphaSReportType* report);
    ~CAlphaSDlg() override;

    bool OnInitDialog() override;
};

class CAlphaSEditor : public CVHEditor, public CAlphaSBaseEditor {
public:
    CAlphaSEditor(int templateId, CAlphaSReportType* report, CContainer* container, ui::Window* host = nullptr);
    ~CAlphaSEditor() override;
};

class CAlphaSInteractiveEditor : public CAlphaSEditor, public CInteractiveReport {
public:
    static constexpr int kTemplateId = 5463;

    CAlphaSInteractiveEditor(CAlphaSReportType* report, CReportType* isothermKind, std::shared_ptr<GADList> list,
                             CContainer* container, ui::Window* host = nullptr);
    ~CAlphaSInteractiveEditor() override;

    // Computes the kind again for every data set, then redraws.
    void Recompute();
    void OnSettingsChanged() override { Recompute(); }

    void OnGraphRangeChanged(int slot, double low, double high) override;
    void PrepareGraph(int slot, CReportModel& model, CReportGraphData& graph) override;
    void FillGraph(int slot, CReportGraphData& graph) override;
    void FillTopTable(CLabelValueTable& table) override;
    void OnUpdate() override { Recompute(); }
    void OnUnitSelectionChanged() override { CInteractiveReport::OnUnitSelectionChanged(); }
    void OnSizeHook(unsigned type, int cx, int cy) override;

private:
    CAlphaSReportType* m_pReport;
    std::shared_ptr<GADList> m_pList;
};

// The fields of all three editors; those marked for template 5276 only when `full`.
void AddAlphaSFields(CVHFieldContainerBase& fields, CAlphaSReportType& report, CAlphaSBaseEditor& editor, bool full);
