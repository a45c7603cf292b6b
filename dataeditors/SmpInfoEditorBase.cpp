/*
 * Runs the page of one sample's information and guards changes of its collected-data type. The
 * constructor makes the method combo, user fields, mass sub-editor and notes, attaches them and
 * then applies labels and visibility. A type change is first in the data and is then either
 * accepted or rolled back to the last accepted type. Choosing a method has the parent sample apply
 * that file, after which labels and fields are shown anew.
 */
#include "dataeditors/SmpInfoEditorBase.h"

#include "datafiles/CSampleBase.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CVHIHub.h"
#include "dataeditors/CMassFieldsSubEditor.h"
#include "dataeditors/SampleInfoFields.h"
#include "dataeditors/TemplateControls.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CSubEditor.h"
#include "editor/lists/CMethodCombo.h"
#include "foundation/CEventServer.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/CFileSpec.h"
#include "foundation/CharFilter.h"
#include "foundation/LogDispatch.h"

#include <array>

namespace {
constexpr std::uint32_t kUserFieldClasses = CVHEditField::kEmptyAllowed | CC_Printable;
constexpr std::uint32_t kEditorNotesClasses = CVHEditField::kEmptyAllowed | CC_MultiLine;
constexpr int kNotesId = 1117;
constexpr int kNotesLength = 512;
constexpr unsigned kAskTypeChange = 1820;
constexpr unsigned kTypeChangeRefused = 1810;
constexpr std::uint16_t kHeldStatus = 8;
constexpr int kMethodComboId = 1169;
constexpr std::uint16_t kSampleType = 300;

// The sample's type and the application whose methods it takes.
std::uint16_t MethodComboType(const CSampleInformationBase& info) {
    // Information without a parent sample falls back to type 300.
    const CCoordSubset* sample = info.GetParent();
    return sample ? sample->GetSubsetId() : kSampleType;
}

CStr MethodComboApplication(std::uint16_t type) {
    const CFileManager* manager = CFileManager::GetInstance();
    return manager ? manager->GetApplicationName(type) : CStr();
}

struct SUserField {
    std::size_t index;
    int valueId;
    int labelId;
    int length;
};
constexpr std::array<SUserField, 4> kUserFields{{{1, 1012, 1000, 51}, {2, 1043, 1031, 41}, {3, 1066, 1056, 41},
                                                 {4, 1222, 1224, 41}}};
} // namespace

// The type found in the data at opening counts as accepted and is what a first refused change
// returns to.
SmpInfoEditorBase::SmpInfoEditorBase(int templateId, CSampleInformationBase* info, CContainer* container)
    : CVHEditor(templateId, container, info, info->GetFileSpec()),
      m_pInfo(info),
      m_acceptedType(info->collectedDataType) {
    const TemplateControls controls(this);
    if (controls.Has(kMethodComboId)) {
        const std::uint16_t type = MethodComboType(*m_pInfo);
        m_pMethodCombo = CreateMethodCombo(*m_pInfo, *this, kMethodComboId, type, MethodComboApplication(type));
        // The handler is virtual and called through a member pointer, so an override in a derived
        // editor receives the selection.
        if (m_pMethodCombo)
            m_pMethodCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, kMethodComboId,
                                                           kMethodComboId, &SmpInfoEditorBase::OnMethodSelected);
    }
    for (const SUserField& f : kUserFields) {
        // Fields 1 to 3 are made without asking the template; only field 4 depends on its value
        // control being there.
        if (f.index == 4 && !controls.Has(f.valueId)) continue;
        CVHTextEditField* field = AddTextEditField(&m_pInfo->userValue[f.index], f.length, kUserFieldClasses, f.valueId,
                                                   controls.IdIfPresent(f.labelId));
        if (field && f.index == 1) field->SetLabelText(m_pInfo->userLabel[1]);
    }
    AddSubEditor(new CMassFieldsSubEditor(this, &m_pInfo->massInfo));
    if (controls.Has(kNotesId)) AddTextEditField(&m_pInfo->notes, kNotesLength, kEditorNotesClasses, kNotesId);
    // Attaching waits until the fields and the mass sub-editor have been added. The labels follow,
    // since they are written to the controls of the window.
    AttachFields();
    ShowControl(503, false);
    ShowControl(504, false);
    ApplyUserFieldLabels();
}

void SmpInfoEditorBase::ApplyUserFieldLabels() {
    // Without a window there are no label controls to write to, so the call does nothing.
    ui::Window* window = GetWindow();
    if (!window) return;
    const TemplateControls controls(this);
    for (const SUserField& f : kUserFields) {
        if (f.index == 4 && !controls.Has(f.valueId)) continue;
        if (ui::Window* label = window->GetDlgItem(f.labelId)) label->SetWindowText(m_pInfo->userLabel[f.index].Str());
        // Field 1 gets its label text but skips the hidden test, so its controls are never hidden
        // here.
        if (f.index == 1) continue;
        const bool show = m_pInfo->IsUserFieldHidden(static_cast<std::int16_t>(f.index)) == 0;
        ShowControl(f.labelId, show);
        ShowControl(f.valueId, show);
    }
}

// By the time this runs the new type is already in the data, so m_acceptedType is the only record
// of the old one. A refusal writes it back and reloads the fields; a further event then finds both
// values equal and stops at the first test.
int SmpInfoEditorBase::OnCollectedDataTypeChanged(zEvent*) {
    if (m_pInfo->collectedDataType == m_acceptedType) return 0;
    if (RequestCollectedDataTypeChange(m_pInfo->collectedDataType)) {
        m_acceptedType = m_pInfo->collectedDataType;
    } else {
        m_pInfo->collectedDataType = m_acceptedType;
        RefreshFields();
    }
    return 0;
}

// Two consents are needed: the user's, unless the file is already held with status 8, and that of
// the other holders through the hub. Without a hub the user is still asked, but the change is then
// refused with a message. A false answer leaves the data as it is; the caller restores the old
// type.
bool SmpInfoEditorBase::RequestCollectedDataTypeChange(std::int16_t newType) {
    CVHIHub* hub = CVHIHub::GetInstance();
    std::uint16_t status = 0;
    const EVHIResponse held = hub ? hub->QueryFileStatus(this, GetFileKey(), status) : VHI_NOT_CONCERNED;
    // The whole word must equal 8 and the query must have been handled; a status of 9, or an
    // unhandled query, still leads to the question.
    if (!(held == VHI_HANDLED && status == kHeldStatus)) {
        SLogAnswer answer = 0;
        if (!AnswerIsFirst(AskYesNoId(answer, kAskTypeChange, GetContainer(), 2))) return false;
    }
    // Measured is announced as 8 and every other type as 4.
    const std::uint16_t word = newType == Measured ? 8 : 4;
    if (!hub || hub->NotifyStatusChanged(this, GetFileKey(), word) != VHI_HANDLED) {
        ShowMessageId(kTypeChangeRefused, nullptr, 2);
        return false;
    }
    return true;
}

int SmpInfoEditorBase::OnMethodSelected(zEvent*) {
    CFileSpec method;
    if (m_pMethodCombo && m_pMethodCombo->GetSelectedFile(method)) ApplyMethodFile(method);
    return 1;
}

// A parent that is missing or is no CSampleBase ends in the error report, just like a file that
// could not be applied. On success the labels are applied again because they and the hidden flags
// are read from the information, not kept by the page.
void SmpInfoEditorBase::ApplyMethodFile(const CFileSpec& method) {
    auto* sample = dynamic_cast<CSampleBase*>(m_pInfo->GetParent());
    if (sample && sample->ApplyTemplateFile(method, true)) {
        ApplyUserFieldLabels();
        RefreshFields();
        if (CContainer* container = GetContainer()) container->ClearStatusAndRefresh();
        SetModified(true);
        return;
    }
    ReportErrorNumber(m_pInfo->GetFileError(), method.GetFullPath(), 2);
}

// Adds the owned sub-editors to the base check, so a rejected weight in the mass fields counts as
// an error of the page.
bool SmpInfoEditorBase::HasErrors() const {
    if (CVHEditor::HasErrors()) return true;
    for (const auto& sub : m_OwnedSubEditors)
        if (sub->HasErrors()) return true;
    return false;
}
