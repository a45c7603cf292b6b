/*
 * Puts together the editor page of a sample tube and lets the user replace the tube's record with
 * one from a file. The constructor adds the parts the form has controls for, attaches the fields
 * and then asks the hub about the file's state. Choosing a file leads to OnFileChosen, which loads
 * into the same tube object the data editor's fields point to. MakeSampleTubeEditor checks the
 * form before anything is built.
 */
#include "sampledocument/editors/CSampleTubeEditor.h"

#include "dataeditors/TemplateControls.h"
#include "datafiles/CVHIHub.h"
#include "editor/containers/CContainer.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/CEventServer.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/ids/SampleInfoEditors.h"
#include "sample/CSampleTube.h"
#include "sampledocument/editors/CNoviceSampleTubeEditor.h"
#include "sampledocument/editors/CSampleTubeDataEditor.h"

// The tube must not be null; its file is read before the body runs.
CSampleTubeEditor::CSampleTubeEditor(int templateId, CSampleTube* tube, CContainer* container)
    : CVHEditor(templateId, container, tube, tube->GetFileSpec()), m_pTube(tube) {
    const TemplateControls controls(this);
    if (controls.Has(res::IDC_TUBE_NOVICE_AREA))
        new CNoviceSampleTubeEditor(this, m_pTube, res::IDC_TUBE_NOVICE_AREA);
    m_pDataEditor = new CSampleTubeDataEditor(&m_pTube->GetData(), this);
    if (controls.Has(res::IDC_SMP_TUBE_FILE)) {
        // The text is set before the combo is made, because the combo is bound to it.
        m_fileText = m_pTube->GetComment();
        m_pFileField = AddTypedField(NewSampleTubeFileCombo(res::IDC_SMP_TUBE_FILE, m_fileText));
        if (m_pFileField) {
            const auto id = static_cast<std::uint32_t>(res::IDC_SMP_TUBE_FILE);
            m_pFileField->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, id, id,
                                                         &CSampleTubeEditor::OnFileChosen);
        }
    }
    AttachFields();
    std::uint16_t status = 0;
    CVHIHub* hub = CVHIHub::GetInstance();
    // The lock is applied only if the hub handled the query; otherwise status is still 0 and says
    // nothing about the file.
    if (hub && hub->QueryFileStatus(this, GetFileKey(), status) == VHI_HANDLED) ApplyFileStateLock(status, false);
}

int CSampleTubeEditor::OnFileChosen(zEvent*) {
    CFileSpec file;
    if (!m_pFileField || !m_pFileField->GetSelectedFile(file)) return 1;
    const bool loaded = LoadSampleTubeFromFile(*m_pTube, file);
    // Done after success and failure alike: the line shows the tube's comment as it now is, not
    // the file that was picked.
    m_pFileField->SetBoundText(m_pTube->GetComment());
    if (!loaded) return 1;
    if (CContainer* container = GetContainer()) container->ClearStatusAndRefresh();
    else RefreshFields();
    SetModified(true);
    return 1;
}

CSampleTubeEditor* MakeSampleTubeEditor(CSampleTube& tube, CContainer* container) {
    const unsigned templateId = tube.GetEditorTemplate();
    // The template is loaded here as a test, so a missing form gives null instead of an editor
    // without a window.
    if (!container || !ui::DialogTemplate::Load(templateId)) return nullptr;
    return new CSampleTubeEditor(static_cast<int>(templateId), &tube, container);
}
