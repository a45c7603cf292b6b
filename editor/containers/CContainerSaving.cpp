/*
 * Decides what becomes of a document's edits when it is saved, closed or wanted by another holder
 * of its file. SaveFile hands a pane's edits to its parent, sends untitled documents and those of
 * another application through the host's Save As, and writes the rest in place after a row of
 * checks. Each of these routes clears the modified flag and ends in AfterSave, which tells the
 * observers and may close the window. QuerySave guards a close and calls SaveFile on Yes, and
 * CanShareFile combines both for the hub. The questions answer 0 for Yes and 1 for No.
 */
#include "editor/containers/CContainer.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CUserAccountInfo.h"
#include "datafiles/CVHIHub.h"
#include "datafiles/FileWriteFailure.h"
#include "editor/containers/CSaveAsMessageBox.h"
#include "editor/containers/CTabPanel.h"
#include "editor/containers/ChangeAudit.h"
#include "editor/containers/ContainerInternal.h"
#include "editor/containers/CVHEditor.h"
#include "editor/containers/IContainerHost.h"
#include "editor/fields/CRedrawGuard.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "editor/views/CVHView.h"
#include "editor/views/DialogFont.h"
#include "editor/views/StatusBarSize.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"

#include <boost/format.hpp>

#include <algorithm>
#include <functional>

// Saving, closing, the hub's questions and the change audit of a container.

using namespace container_detail;

// ---- saving and closing ----

bool CContainer::NeedsSaveAs() const {
    if (!m_pData || m_pData->IsTemplateObject() || !m_pData->GetFileSpec().Exists()) return false;
    const CSubsetFile* file = m_pData->GetSubsetFile();
    if (!file) return false;
    const CStr& application = file->GetAttribute(kApplicationName);
    // A file that names no application is saved in place.
    if (application.IsEmpty()) return false;
    CFileManager* manager = CFileManager::GetInstance();
    const CStr own = manager ? manager->GetApplicationName(m_pData->GetSubsetId()) : CStr();
    // Case is ignored. Without a file manager the own name is empty, so a file naming an
    // application then needs a Save As.
    return application.CompareNoCase(own) != 0;
}

bool CContainer::SaveFile(bool button) {
    if (!IsModified()) {
        // Save closes a pane even when nothing was edited. The message is posted, not sent, so
        // this call returns before the window and the pane object go.
        if (IsPane()) PostMessage(ui::WM_CLOSE);
        return true;
    }
    if (HasErrors()) {
        ActivateFrame();
        ShowMessageId(kFieldErrors, this);
        return false;
    }
    if (IsPane()) {
        // A pane's edits are in its parent's data: the parent's Save writes them.
        if (m_pParent) m_pParent->m_modified = true;
        // Cleared before the posted close arrives, or QuerySave would ask about edits already
        // handed to the parent.
        SetModified(false);
        PostMessage(ui::WM_CLOSE);
        return AfterSave();
    }
    if (!m_pData) return false;
    IContainerHost* host = IContainerHost::Get();
    const CFileSpec file = m_pData->GetFileSpec();

    if (m_untitled) {
        // A cancelled or failed Save As leaves the document untitled and modified.
        if (!host || !host->SaveContainerAs(*this, true)) return false;
        SetUntitled(false);
        SetModified(false);
        LayoutEditors(false);
        return AfterSave();
    }

    if (NeedsSaveAs()) {
        ActivateFrame();
        CStr application;
        if (const CSubsetFile* subset = m_pData->GetSubsetFile()) application = subset->GetAttribute(kApplicationName);
        CSaveAsMessageBox box(this, Format1(kOtherApplication, application), GetTitleText());
        box.RunModal();
        if (box.IsCancelled()) return false;
        // Only a Save As that happened clears the flags: after a cancelled one a close must
        // still ask.
        const bool saved = host && host->SaveContainerAs(*this, button);
        if (!saved) return false;
        SetModified(false);
        return AfterSave();
    }

    const CStr fullPath = file.GetFullPath();
    if (!file.DirectoryExists()) {
        ShowMessage(Format1(kFolderMissing, fullPath), this);
        return false;
    }
    if (!file.IsWritable()) {
        ShowMessage(Format1(kNotWritable, fullPath), this);
        return false;
    }
    if (!m_pData->IsTemplateObject()) {
        // The folder is remembered by kind of file: 3 for a KRX file, 1 for an SMP file. Other
        // files give 0 and leave the remembered folders alone.
        const std::int32_t kind = IsKrxFile(file) ? 3 : HasExtension(file, u"SMP") ? 1 : 0;
        if (kind != 0)
            if (CFileSubsystem* files = GetFileSubsystem(); files && files->HasDirectoryInfo(kind))
                files->FindDirectoryInfo(kind).SetDirectory(file.GetFolderPath());
    }
    if (GetOptionFlag(OPTION_USER_RIGHTS)) {
        if (!MayChangeDocumentType(m_pData->GetSubsetId())) {
            ShowMessage(Format2(kTypeNotChangeable, file.GetFileName(), GetUserDisplayText()), this);
            return false;
        }
        // Runs after the checks that can refuse the save, so a refused one logs nothing, and
        // before the write, so the entry is in the sample being written.
        if (!RecordChangeAudit(m_auditSnapshot, m_pData)) {
            ShowMessage(Format2(kAuditFailed, file.GetFileName(), GetUserDisplayText()), this);
            return false;
        }
    }
    // The save's answer counts: a failed write keeps the edits marked as unsaved.
    // A failure is told by its cause; a full disk or a file in use may be tried again.
    if (!SaveTellingWhyNot([&] { return m_pData->SaveToFileSpec(file) != 0; }, file, this)) return false;
    if (host) host->ForgetPendingFile(file);
    if (CSubsetFile* subset = m_pData->GetSubsetFile()) {
        CFileManager* manager = CFileManager::GetInstance();
        const CStr own = manager ? manager->GetApplicationName(m_pData->GetSubsetId()) : CStr();
        // NeedsSaveAs reads this attribute, so it is stamped only after the data was written. An
        // empty own name never replaces the stored one.
        if (!own.IsEmpty() && subset->GetAttribute(kApplicationName) != own) subset->SetAttribute(kApplicationName, own);
        if (IsKrxFile(file)) subset->SetAttribute(kCreatingApplication, subset->GetAttribute(kApplicationName));
        subset->SaveAttributes();
    }
    m_pData->CommitFile();
    SetModified(false);
    return AfterSave();
}

bool CContainer::AfterSave() {
    if (CVHEditor* editor = GetCurrentEditor()) editor->SetInitialFocus();
    // Works on a copy, so an observer may remove itself while it is being told.
    for (CObserver* observer : std::vector<CObserver*>(m_observers)) observer->OnContainerSaved(this);
    if (!m_closeAfterSave) return true;
    // The callers have already cleared the modified flag, so QuerySave does not ask again about
    // what was just saved. Its answer becomes the result of SaveFile.
    const bool agreed = QuerySave();
    if (agreed) PostMessage(ui::WM_CLOSE);
    if (ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow())) main->Invalidate();
    return agreed;
}

void CContainer::DiscardChanges() {
    if (IsPane()) {
        // A pane may work on its parent's data object, so only what its current editor tracked is
        // restored; loading the whole object again would drop the parent's other edits too.
        if (CVHEditor* editor = GetCurrentEditor()) editor->RestoreTrackedData();
    } else if (m_pData) {
        m_pData->LoadFromFileSpec(CFileSpec(), 2);
    }
    SetModified(false);
}

bool CContainer::QuerySave() {
    IContainerHost* host = IContainerHost::Get();
    if (host && m_pData) host->ForgetPendingFile(m_pData->GetFileSpec());
    if (HasErrors()) {
        // Edits with field errors cannot be saved, so the only question is whether to drop them,
        // and No keeps the container open. Without edits nothing is asked.
        if (IsModified()) {
            SLogAnswer answer{};
            if (AskYesNoId(answer, kAskDiscardErrors, this) == 1) return false;
        }
        DiscardChanges();
        return true;
    }
    if (!IsModified()) return true;
    ActivateFrame();
    SLogAnswer answer{};
    switch (AskYesNoCancel(answer, Format1(kAskSaveChanges, GetTitleText()), this)) {
    case 0:
        if (IsPane()) {
            // Yes on a pane writes nothing: the edits are already in the parent's data, so the
            // parent's current editor is marked modified instead.
            if (CVHEditor* editor = m_pParent ? m_pParent->GetCurrentEditor() : nullptr) editor->SetModified(true);
            return true;
        }
        // A save that fails or is cancelled returns false, which keeps the container open with its
        // edits.
        return SaveFile(false);
    case 1: DiscardChanges(); return true;
    default: return false;
    }
}

void CContainer::CloseAsking() {
    if (HasErrors()) {
        DiscardChanges();
    } else if (IsModified()) {
        ActivateFrame();
        SLogAnswer answer{};
        if (AskYesNo(answer, Format1(kAskSaveChanges, GetTitleText()), this) == 0)
            SaveFile(false);
        else
            DiscardChanges();
    }
    // It closes whatever the answers were: its document is leaving the caller's list.
    SetModified(false);
    // The container and its editors are all cleared, so that QuerySave, reached through CanClose,
    // neither asks again nor refuses the close.
    for (CVHEditor* editor : m_editors) editor->SetModified(false);
    // Sent, not posted, so the close is handled before the caller goes on. It stays the last
    // statement because the container may be deleted by it.
    SendMessage(ui::WM_CLOSE);
}

void CContainer::OnCloseCleanup() {
    // The editors go first, while the button bar and the data object still exist.
    RemoveEditors();
    if (m_pParent)
        m_pParent->ForgetPane(this);
    else if (IContainerHost* host = IContainerHost::Get())
        host->UnregisterModeless(this);
    if (m_pButtonBar) UnregisterClient(m_pButtonBar);
    // Cleared because later calls test these pointers, as OnFileStatusChanged does with the report
    // button.
    m_pSaveButton = m_pCloseButton = m_pReportButton = nullptr;
    m_pViewSelector = nullptr;
    // Must come before the delete below. A data object that is not owned lives on and is no longer
    // marked as being in a container.
    if (m_pData) m_pData->SetInContainer(false);
    if (m_ownsData) {
        delete m_pData;
        m_pData = nullptr;
    }
}

// ---- hub answers ----

EVHIResponse CContainer::CanShareFile(const SFileKey& key, std::int32_t mode) {
    if (!m_pData || m_fileKey.IsNull() || key != m_fileKey || (mode != VHI_SAMPLE_4 && mode != VHI_SAMPLE_5))
        return VHI_NOT_CONCERNED;
    if (HasErrors()) {
        ShowMessage(Format1(kShareRefusedErrors, GetTitleText()), this);
        return VHI_REFUSE;
    }
    if (IsModified()) {
        SLogAnswer answer{};
        if (AskYesNo(answer, Format1(kAskSaveForShare, GetTitleText()), this) == 1) return VHI_REFUSE;
    }
    // An unmodified document passes SaveFile at once, so its file is given up without a question.
    const bool saved = SaveFile(false);
    // The close is posted so the hub gets its answer before the window goes. That answer depends
    // on the save alone.
    if (saved && QuerySave()) PostMessage(ui::WM_CLOSE);
    return saved ? VHI_HANDLED : VHI_REFUSE;
}

EVHIResponse CContainer::OnFileStatusChanged(const SFileKey& key, std::uint16_t status) {
    if (!m_pData || m_fileKey.IsNull() || key != m_fileKey) return VHI_NOT_CONCERNED;
    if (!m_pData->IsTemplateObject() && m_pReportButton) {
        // Only the three lowest bits count: a status of 5 refreshes the report button, a status of
        // 8 disables it.
        if ((status & 7) != 0)
            RefreshReportButton();
        else
            m_pReportButton->Enable(false);
        RefreshViewSelector();
    }
    if (m_pTabPanel) m_pTabPanel->FitTabWidths();
    return VHI_NOT_CONCERNED;
}

void CContainer::OnFileChanged(const SFileKey& key, std::int32_t value) {
    if (m_pData && !m_fileKey.IsNull() && key == m_fileKey) m_pData->OnContainerFileChanged(this, value);
}

// ---- change audit ----

bool CContainer::RecordChangeAudit(std::unique_ptr<NMeta::STypeValue>& snapshot, CCoordSubset* data) {
    // Without a snapshot there is nothing to compare, which counts as success and lets the save go
    // on.
    if (!snapshot) return true;
    auto* sample = dynamic_cast<CSampleBase*>(data);
    if (!sample) return false;
    std::unique_ptr<NMeta::STypeValue> now = DescribeData(*sample);
    if (!now) return false;
    AuditLabelPath path;
    CStr text;
    DiffTypeValues(*snapshot, *now, path, text);
    // No difference leaves the log and the snapshot as they were.
    if (text.IsEmpty()) return true;
    // The snapshot moves on to the present state, so the next save logs only later edits, and a
    // retry after a failed write does not log the same ones twice.
    snapshot = std::move(now);
    // Strips blanks and line ends from the end only. The empty test comes first because back()
    // needs at least one character.
    while (!text.IsEmpty() && (text.Str().back() == u' ' || text.Str().back() == u'\r' || text.Str().back() == u'\n' ||
                               text.Str().back() == u'\t'))
        text = CStr(text.Str().substr(0, text.Str().size() - 1));
    CStr entry = Format1(kAuditHeader, GetUserDisplayText());
    entry.Append(text);
    sample->AddLogEntry(CTimeStamp(), entry);
    return true;
}
