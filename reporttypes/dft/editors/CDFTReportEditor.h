#pragma once
// The DFT kinds' options: the page in the report-options container (CDFTReportEditor) and the
// modal dialog of the report windows (CDFTReportDlg). Both carry CDFTBaseReportEditor, which
// builds the fields of the template, lists the sub-reports and handles the second sample.

#include "editor/containers/CVHEditor.h"
#include "reporttypes/dft/editors/CDFTModelSpecEdit.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

class CContainer;
class CCoordSubset;
class CDFTReportType;
class CGasAdsSample;
class CReport;
class CVHButtonField;
class CVHCheckListBoxField;
class CVHRadioField;

namespace dft_templates {
constexpr int kPoreSize = 5284;
constexpr int kSurfaceEnergy = 5285;
constexpr int kInteractive = 5457;
constexpr int kDualModel = 5467;
constexpr int kDialog = 5468;
constexpr int kDualInteractive = 5469;
} // namespace dft_templates

// The sample whose report options hold `kind`, when there is one; its status, analysis
// temperature and gas then filter a model list.
CGasAdsSample* DFTOwningSample(CCoordSubset* kind);
void DFTFilterByAdsorptive(CDFTModelSpecEdit* edit, CGasAdsSample* sample);

class CDFTBaseReportEditor : public CModelSpecChangeNotify {
public:
    CDFTBaseReportEditor(CDFTReportType* reportType, CVHEditorBase* fieldContainer);
    ~CDFTBaseReportEditor() override;

    // A changed model, branch or second sample drops every stored calculation.
    bool HandleModelSpecEvent(zEvent* event) override;
    // A new user value drops only the calculation made with the old one.
    bool HandleUserSmoothingEvent(zEvent* event) override;
    // Empty path: no second sample.
    virtual void SetSecondSampleFile(const CStr& path) { (void)path; }

    void FillSubReportList();
    int OnSubReportSelected(zEvent* event);
    int OnSubReportChecked(zEvent* event);
    virtual int OnEditSubReport(zEvent* event) = 0;
    int OnPressures(zEvent* event);
    int OnSelectSecondSample(zEvent* event);
    int OnClearSecondSample(zEvent* event);
    int OnOpenSecondSample(zEvent* event);
    void ShowSecondSampleTexts();

    CDFTReportType* GetReportType() const { return m_reportType; }
    CVHCheckListBoxField* GetSubReportList() const { return m_subReportList; }
    CVHButtonField* GetEditSubReportButton() const { return m_editSubReportButton; }
    CDFTModelSpecEdit* GetModelEdit() const { return m_modelEdit; }
    CDFTModelSpecEdit* GetSecondModelEdit() const { return m_secondModelEdit; }
    CDFTRegularizationEdit* GetRegularizationEdit() const { return m_regularizationEdit; }
    CVHRadioField* GetBranchField() const { return m_branchField; }

protected:
    void AddDFTReportFields(int templateId);
    // Text 129 and the second-sample enables for `loaded` (null: none).
    void ShowSecondSample(const CGasAdsSample* loaded);
    // The selected sub-report, or null (no selection, or past the list).
    CReport* SelectedSubReport();

    CVHCheckListBoxField* m_subReportList = nullptr;
    CVHButtonField* m_editSubReportButton = nullptr;
    CDFTModelSpecEdit* m_secondModelEdit = nullptr;
    CDFTModelSpecEdit* m_modelEdit = nullptr;
    CDFTReportType* m_reportType;
    CVHButtonField* m_openSecondSampleButton = nullptr;
    CVHButtonField* m_clearSecondSampleButton = nullptr;
    CDFTRegularizationEdit* m_regularizationEdit = nullptr;
    CVHRadioField* m_branchField = nullptr;
    CVHEditorBase* m_fieldContainer;
};

class CDFTReportEditor : public CVHEditor, public CDFTBaseReportEditor {
public:
    // Without a container the page sits in `host`.
    CDFTReportEditor(int templateId, CDFTReportType* reportType, CContainer* container, ui::Window* host = nullptr);
    ~CDFTReportEditor() override;

    bool AttachFields() override;
    void SetSecondSampleFile(const CStr& path) override;
    // The sub-report's settings page in this editor's container.
    int OnEditSubReport(zEvent* event) override;
};

class CDFTReportDlg : public CInteractiveModalDialog, public CDFTBaseReportEditor {
public:
    CDFTReportDlg(int templateId, CReport* interactiveObject, CDFTReportType* reportType, CVHEditorBase* owner = nullptr);
    ~CDFTReportDlg() override;

    bool OnInitDialog() override;
    bool AttachFields() override;
    // The sub-report's settings dialog over this one.
    int OnEditSubReport(zEvent* event) override;

private:
    CReport* m_interactiveObject;
    CDFTReportType* m_dialogReportType;
};
