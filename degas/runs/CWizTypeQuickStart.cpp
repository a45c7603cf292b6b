/*
 * Lets the operator edit the quick-start conditions through temporary copies, so the kept ones
 * stay untouched until the wizard is left. RefreshPorts writes a copy per port to a QSTEMP file,
 * and ChoosePort opens one copy at a time in an editor this wizard observes. The editor's
 * callbacks set m_bModified and bring the ports back when it closes. StartRun puts the kept values
 * back into the copies; PrepareQuit asks whether to take the changes over, stores them if so, and
 * then removes the copies and their files.
 */
#include "degas/runs/CWizTypeQuickStart.h"

#include "degas/CDegasCond.h"
#include "degas/RunWizardWindows.h"
#include "degas/runs/DegasRunData.h"
#include "editor/views/DialogFont.h"
#include "foundation/LogDispatch.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentControllerBase.h"
#include "instrument/CWizConfMonOp.h"
#include "instrument/CWizConfMonWizard.h"
#include "resources/ids/DegasRuns.h"

#include <boost/format.hpp>

#include <filesystem>
#include <system_error>

namespace {

constexpr int kQuickStartSection = 1393;
constexpr unsigned kQuickStartRevertCaption = 2034;
constexpr unsigned kQuickStartQuitCaption = 2028;

SWizConfMonTypeRecord QuickStartRecord() {
    SWizConfMonTypeRecord r;
    r.subsetId = kQuickStartSection;
    r.controllerDesc = &QuickStartRunWindow();
    r.formId = CWizTypeQuickStart::kTemplate;
    return r;
}

} // namespace

CWizTypeQuickStart::CWizTypeQuickStart(std::shared_ptr<NDVL::CQuickStartData> quickStartData,
                                       std::shared_ptr<CInstConfigBase> config, std::shared_ptr<CInstLog> log)
    : CWizTypeSelect(false, QuickStartRecord(), std::move(config), std::move(log)),
      m_pQuickStartData(std::move(quickStartData)) {}

// The editor is forgotten even if it refuses to close, so that it does not call back into a
// destroyed observer.
CWizTypeQuickStart::~CWizTypeQuickStart() {
    CloseEditor();
    ForgetEditor();
    ReleaseCopies();
}

// False means the editor refused to close and is still observed; the caller must then stop, or
// call ForgetEditor itself. With no editor open it succeeds.
bool CWizTypeQuickStart::CloseEditor() {
    // Closed at once: the copies it edits may go right after.
    if (m_pEditor && !m_pEditor->CloseFrame(1)) return false;
    ForgetEditor();
    return true;
}

void CWizTypeQuickStart::ForgetEditor() {
    if (m_pEditor) m_pEditor->RemoveCloseObserver(this);
    m_pEditor = nullptr;
}

std::shared_ptr<CWizConfMonOp> CWizTypeQuickStart::CreateOperation() {
    return std::make_shared<NWizConfMon::CWizOpConfirmOnly>();
}

int CWizTypeQuickStart::GetFrameWidth() { return 90 * GetDialogTextMetrics().aveCharWidth; }

int CWizTypeQuickStart::GetFrameHeight() {
    const ui::TextMetrics& tm = GetDialogTextMetrics();
    return 22 * (tm.height + tm.externalLeading);
}

void CWizTypeQuickStart::RefreshPorts() {
    m_bModified = false;
    // Copies left from an earlier page go first, with their files; an editor still open on one
    // that will not close keeps its copy (not its file) until this wizard goes.
    if (!CloseEditor()) {
        ForgetEditor();
        for (auto& copy : m_TempConditions)
            if (copy) m_Retired.push_back(std::move(copy));
    }
    ReleaseCopies();
    CFileSpec folder = GetConfig() ? GetConfig()->GetStateFileSpec() : CFileSpec();
    for (int k = 0; k < kPorts; ++k) {
        // Each port searches its own block of numbers, from kNamesPerPort * k up, so two ports
        // cannot settle on the same name. If the whole block is in use, the last name still exists
        // and the port gets no copy.
        const int first = kNamesPerPort * k;
        CFileSpec name = folder;
        for (int n = first; n < first + kNamesPerPort; ++n) {
            name.SetFileName(CStr(boost::wformat(L"QSTEMP%d.DEG") % n));
            if (!name.Exists()) break;
        }
        std::shared_ptr<CDegasCond> copy;
        const std::shared_ptr<CDegasCond> kept = m_pQuickStartData ? m_pQuickStartData->GetPortConditions(k) : nullptr;
        if (!name.Exists() && kept && !folder.IsEmpty()) {
            copy = NewDegasCond(name, 3);
            copy->CopyValues(*kept);
            // The name is recorded only once the file is known to be on disk, because
            // ReleaseCopies deletes whatever is recorded here.
            if (copy->SaveToFileSpec(name) && copy->CommitFile() && name.Exists()) m_MadeFiles[static_cast<std::size_t>(k)] = name;
            if (!copy->IsOpen() || m_MadeFiles[static_cast<std::size_t>(k)].IsEmpty()) copy.reset();
        }
        m_TempConditions[static_cast<std::size_t>(k)] = copy;
        SetPortText(k, copy ? copy->GetComment() : CStr());
        ShowPort(k, copy != nullptr);
    }
    if (CWizConfMonWizard* wizard = GetWizard()) {
        // Button 0 calls for a revert here rather than a start, so its caption is replaced. It
        // stays disabled until something has been changed.
        wizard->SetButtonText(0, CStr(kQuickStartRevertCaption));
        wizard->SetButtonText(3, CStr(kQuickStartQuitCaption));
    }
    EnableButton(0, false);
}

void CWizTypeQuickStart::ChoosePort(int port) {
    // A second editor is refused while one is open, since m_pEditor can follow only one.
    if (port < 0 || port >= kPorts || m_pEditor) return;
    const std::shared_ptr<CDegasCond>& copy = m_TempConditions[static_cast<std::size_t>(port)];
    if (!copy) return;
    m_pEditor = CContainer::OpenWindow(*copy, false);
    if (m_pEditor) m_pEditor->AddCloseObserver(this);
    for (int k = 0; k < kPorts; ++k) ShowPort(k, false);
    EnableButton(0, false);
}

// Ports come back only where a copy exists, and their text is read again because the comment may
// have been edited. After the wizard has left its page nothing is touched but the pointer.
void CWizTypeQuickStart::OnContainerDestroyed(CContainer* container) {
    if (container != m_pEditor) return;
    m_pEditor = nullptr;
    if (HasLeft()) return;
    for (int k = 0; k < kPorts; ++k) {
        const std::shared_ptr<CDegasCond>& copy = m_TempConditions[static_cast<std::size_t>(k)];
        if (!copy) continue;
        SetPortText(k, copy->GetComment());
        ShowPort(k, true);
    }
    EnableButton(3, true);
    if (m_bModified) EnableButton(0, true);
}

// Saving in the editor writes to the copy, not to the kept conditions, so it only notes that there
// is something to ask about on quitting.
void CWizTypeQuickStart::OnContainerSaved(CContainer* container) {
    if (container == m_pEditor) m_bModified = true;
}

void CWizTypeQuickStart::OnContainerFileChanged(CContainer* container) {
    if (container == m_pEditor) m_bModified = true;
}

void CWizTypeQuickStart::RevertCopies() {
    for (int k = 0; k < kPorts; ++k) {
        const std::shared_ptr<CDegasCond>& copy = m_TempConditions[static_cast<std::size_t>(k)];
        const std::shared_ptr<CDegasCond> kept = m_pQuickStartData ? m_pQuickStartData->GetPortConditions(k) : nullptr;
        if (copy && kept) copy->CopyValues(*kept);
    }
}

// No run starts: after the revert the copies match the kept conditions again, so the button goes
// off and PrepareQuit has nothing to ask. False is returned in every case.
bool CWizTypeQuickStart::StartRun() {
    RevertCopies();
    EnableButton(0, false);
    m_bModified = false;
    return false;
}

bool CWizTypeQuickStart::PrepareQuit(ui::Window* parent) {
    // The editor must close before m_bModified is read, because a save made while closing still
    // sets it.
    if (!CloseEditor()) return false;
    if (m_bModified) {
        SLogAnswer answer = kAnswerNotAsked;
        AskYesNoCancelId(answer, res::IDS_RUN_KEEP_QUICK_START, parent);
        // The second answer takes the changes over and the first drops them. Whatever else comes
        // back, such as a cancel, keeps the wizard open with its copies intact.
        if (answer == kAnswerSecond) {
            for (int k = 0; k < kPorts; ++k) {
                const std::shared_ptr<CDegasCond>& copy = m_TempConditions[static_cast<std::size_t>(k)];
                const std::shared_ptr<CDegasCond> kept = m_pQuickStartData ? m_pQuickStartData->GetPortConditions(k) : nullptr;
                if (copy && kept) kept->CopyValues(*copy);
            }
            // Stored once, after the values of all ports have been copied over.
            if (m_pQuickStartData) m_pQuickStartData->Store();
        } else if (answer != kAnswerFirst) {
            return false;
        }
    }
    ReleaseCopies();
    return true;
}

void CWizTypeQuickStart::ReleaseCopies() {
    for (int k = 0; k < kPorts; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // The copy is let go before its file is deleted, so this wizard no longer holds the file
        // it removes.
        m_TempConditions[i].reset();
        // Only a file this wizard made: another holder's "QSTEMP" file stays.
        if (!m_MadeFiles[i].IsEmpty()) {
            std::error_code error;
            // The error_code form does not throw, which matters because the destructor comes
            // through here. A file that could not be removed is passed over by the name search in
            // RefreshPorts.
            std::filesystem::remove(m_MadeFiles[i].GetFullPath().ToUtf8(), error);
            // Clearing the name makes a second call harmless, as when the destructor follows
            // PrepareQuit.
            m_MadeFiles[i] = CFileSpec();
        }
    }
}
