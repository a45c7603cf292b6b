/*
 * Puts a sample's main sections on one page, each with its own picker, and hides the areas of tube
 * and degas when they are not offered. The constructor adds the fields, attaches them, applies the
 * file lock and then takes a hold on the analysis conditions' file, which the destructor gives
 * back. Two handlers replace sections of the open document, from a method or from another sample
 * file, and afterwards set the information's labels again.
 */
#include "sampledocument/editors/CGasAdsSimpleSampleEditor.h"

#include "adsorptive/editors/CNoviceAdsDataSubEditor.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "dataeditors/SampleInfoFields.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "degas/editors/CNoviceDegasCondEditor.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/lists/CMethodCombo.h"
#include "foundation/CContainerSnapshot.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "resources/ids/SampleInfoEditors.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CReportOptionsSubset.h"
#include "sample/CSampleTube.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/editors/CNoviceReportsSubEditor.h"
#include "sampledocument/editors/CSimpleSmpInfoSubEditor.h"
#include "sampledocument/editors/SmpInfoEditorParts.h"

// A null document is accepted: the base then gets an empty file spec and the body leaves at once,
// with no fields and no hold.
CGasAdsSimpleSampleEditor::CGasAdsSimpleSampleEditor(int templateId, CGasAdsSample* document, CContainer* container)
    : CVHEditor(templateId, container, document, document ? document->GetFileSpec() : CFileSpec()),
      m_pDocument(document) {
    if (!m_pDocument || !Exists()) return;
    CGasAdsSmpInfo* info = m_pDocument->GetGasAdsSampleInformation();
    // Null when the information makes another kind of sub-editor, so each later use tests the
    // pointer.
    if (info) m_pInformation = dynamic_cast<CSimpleSmpInfoSubEditor*>(info->MakeSimpleSubEditor(this));

    if (info && GetDlgItem(res::IDC_SMP_METHOD_FILE)) {
        // Methods written by the application that wrote this file.
        CFileManager* manager = CFileManager::GetInstance();
        const CStr application = manager ? manager->GetFileAttribute(m_pDocument->GetFileSpec(), 0) : CStr();
        m_pMethodField = CreateMethodCombo(*info, *this, res::IDC_SMP_METHOD_FILE, m_pDocument->GetSubsetId(), application);
        if (m_pMethodField)
            m_pMethodField->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, res::IDC_SMP_METHOD_FILE,
                                                           res::IDC_SMP_METHOD_FILE,
                                                           &CGasAdsSimpleSampleEditor::OnMethodFileChosen);
    }

    // The sections' pickers, in the order of the form.
    CSampleTube* tube = m_pDocument->GetSampleTube();
    // Needs both a tube and the feature; if either is missing, the area and its picker are hidden
    // together.
    if (tube && m_pDocument->GetFeatureSet().IsEnabled(kFeatureTubePicker))
        tube->AddNoviceSubEditor(this, res::IDC_SMP_TUBE_FILE);
    else
        for (int id : {res::IDC_SMP_TUBE_AREA, res::IDC_SMP_TUBE_FILE}) ShowControl(id, false);
    const CFileSubsystem* files = GetFileSubsystem();
    // Without a file subsystem there is no setting to ask, and the picker is shown as long as the
    // sample has degas conditions.
    if (m_pDocument->GetDegasConditions() && (!files || files->IsShowDegasConditions()))
        AddNoviceDegasCondEditor(this, m_pDocument->GetDegasConditions(), res::IDC_SMP_DEGAS_FILE, 0);
    else
        for (int id : {res::IDC_SMP_DEGAS_AREA, res::IDC_SMP_DEGAS_FILE}) ShowControl(id, false);
    if (CGasAdsAnalysisCond* conditions = m_pDocument->GetAnalysisConditions())
        conditions->AddNoviceSubEditor(this, res::IDC_SMP_CONDITIONS_FILE);
    // The pointer is not kept: the sub-editor is handed the page as its host and is not deleted
    // here.
    if (GetDlgItem(res::IDC_SMP_ADSORPTIVE_FILE) && m_pDocument->GetAdsorptiveData())
        new CNoviceAdsDataSubEditor(this, m_pDocument->GetAdsorptiveData(), res::IDC_SMP_ADSORPTIVE_FILE);
    if (m_pDocument->GetReportOptions())
        new CNoviceReportsSubEditor(this, m_pDocument->GetReportOptions(), res::IDC_SMP_REPORTS_FILE);

    AddField(new CVHButtonField(res::IDC_SMP_ADD_LOG_ENTRY, this, &CGasAdsSimpleSampleEditor::OnAddLogEntry));
    if (CVHField* load = AddField(
            new CVHButtonField(res::IDC_SMP_LOAD_FROM_SAMPLE, this, &CGasAdsSimpleSampleEditor::OnLoadConditions)))
        AddFileStateLockedField(load, kLoadButtonMask);
    AttachFields();
    // After attaching, so that the lock acts on the complete set of fields, the load button with
    // its mask among them.
    QueryFileStateAndLock(false);

    if (CGasAdsAnalysisCond* conditions = m_pDocument->GetAnalysisConditions())
        if (CVHIHub* hub = CVHIHub::GetInstance()) {
            m_keyFile = conditions->GetFileSpec();
            // The key returned is what the destructor needs to detach; it stays null when there
            // are no conditions or no hub.
            m_conditionsKey = hub->AttachFile(this, static_cast<std::int16_t>(CGasAdsAnalysisCond::kSectionId), m_keyFile,
                                              VHI_NORMAL);
        }
}

// A null key means no hold was taken. The hub is asked for again because it may no longer exist
// when the page closes.
CGasAdsSimpleSampleEditor::~CGasAdsSimpleSampleEditor() {
    if (m_conditionsKey.IsNull()) return;
    if (CVHIHub* hub = CVHIHub::GetInstance()) hub->Detach(this, m_conditionsKey);
}

// Answers 0, while the other two handlers answer 1.
int CGasAdsSimpleSampleEditor::OnAddLogEntry(zEvent*) {
    if (m_pDocument && m_pDocument->GetGasAdsSampleInformation())
        AddSampleLogNote(*this, *m_pDocument->GetGasAdsSampleInformation());
    return 0;
}

int CGasAdsSimpleSampleEditor::OnLoadConditions(zEvent*) {
    if (m_pDocument && m_pDocument->GetGasAdsSampleInformation())
        LoadSectionsFromSampleFile(*this, m_pDocument, *m_pDocument->GetGasAdsSampleInformation());
    // The other file's labels come with its information; a refresh does not reach them.
    if (m_pInformation) m_pInformation->ApplyLabels();
    return 1;
}

int CGasAdsSimpleSampleEditor::OnMethodFileChosen(zEvent*) {
    CFileSpec method;
    // With no file selected nothing has been touched yet, so leaving here needs no undoing.
    if (!m_pDocument || !m_pMethodField || !m_pMethodField->GetSelectedFile(method)) return 1;
    CContainerSnapshot kept;
    // The sections are kept before the method is applied, because ApplyTemplateFile works on the
    // open document itself and may fail partway.
    KeepTakenSections(*m_pDocument, kept);
    if (m_pDocument->ApplyTemplateFile(method, true)) {
        // With a container the refresh goes through it; a page without one refreshes just its own
        // fields.
        if (CContainer* container = GetContainer()) container->ClearStatusAndRefresh();
        else RefreshFields();
        if (m_pInformation) m_pInformation->ApplyLabels();
        SetModified(true);
        return 1;
    }
    // On failure the kept sections go back before the message is shown, so the user returns to the
    // old settings. An error number of 0 would say nothing and is reported as kSectionMissing.
    const int error = m_pDocument->GetFileError();
    kept.Restore();
    ReportErrorNumber(error != 0 ? error : subseterror::kSectionMissing, method.GetFullPath(), 2);
    return 1;
}
