/*
 * Drives one unit operation through confirmation, run and end, and keeps the state in a section of
 * the unit's state file. Button 0 starts the operation and moves to Running; from there the unit's
 * reports decide how the run ends, while button 3 merely requests an abort. Entering, starting and
 * leaving each store the section, so that the constructor can compare a stored run with what the
 * unit is really doing.
 */
#include "instrument/CWizConfMonWizard.h"

#include "editor/wizard/CInstrumentSystemFrame.h"
#include "editor/wizard/CWizzardButtonView.h"
#include "editor/wizard/CWizzardView.h"
#include "foundation/CStr.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CWizConfMonOp.h"
#include "instrument/CWizConfMonType.h"
#include "logging/instlog/AutoRestart.h"
#include "resources/ids/EditorWizard.h"
#include "resources/ids/Instrument.h"

#include <istream>
#include <ostream>

// Bases are initialised before members, so `config` still holds its pointer when the state file is
// asked for, and is moved into m_pConfig afterwards. GetSubsetId and ReadBody go through m_pType,
// so the type has to be in place before the section is read.
CWizConfMonWizard::CWizConfMonWizard(CWizConfMon* owner, std::shared_ptr<CWizConfMonType> type,
                                     std::shared_ptr<CInstConfigBase> config)
    : CCoordSubset(config ? config->GetStateFileSpec() : CFileSpec(), 3, 0), m_pOwner(owner), m_pConfig(std::move(config)),
      m_pType(std::move(type)) {
    if (m_pType) m_pOp = m_pType->CreateOperation();
    if (m_pOp) m_pOp->SetWizard(this);
    if (m_pConfig && !m_pConfig->GetStateFileSpec().IsEmpty()) {
        Reload();
        // An object that cannot be written back counts as not open.
        m_bSectionOpen = IsOpen() && SaveToFileSpec(GetFileSpec()) != 0;
        if (m_bSectionOpen) CommitFile();
    }
    // A stored Running counts only if the unit confirms it. The entry steps are then made up for
    // here, because Enter accepts nothing but Idle.
    if (m_RunState == Running && m_pOp && m_pOp->IsRunning()) {
        CWizzardStateMgr::Finish();
        if (m_pType) m_pType->OnEnter();
        BeginAutoRestart();
        SetButtonEnabled(0, false);
        m_bResumed = true;
    } else if (m_RunState != Idle) {
        // Confirming, Failed, or a Running that the unit no longer confirms falls back to Idle,
        // and the file is corrected at once.
        m_RunState = Idle;
        Store();
    }
    SetButtonVisible(1, false);
    SetButtonVisible(2, false);
    SetButtonCaptions();
}

CWizConfMonWizard::~CWizConfMonWizard() {
    // The operation is shared and may outlive the wizard, so its back pointer is cleared.
    if (m_pOp) {
        m_pOp->StopFollowing();
        m_pOp->SetWizard(nullptr);
    }
    if (m_pType) m_pType->DeleteCancelConfirm();
    // A run still going at the end stays protected: the next start takes it up again.
}

std::uint16_t CWizConfMonWizard::GetSubsetId() const { return m_pType ? m_pType->GetSubsetId() : 0; }

void CWizConfMonWizard::Reset() {
    if (m_pType) m_pType->Reset();
    m_RunState = Idle;
}

bool CWizConfMonWizard::ReadBody(std::istream& in) {
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4)) return false;
    // Lowest byte first, whatever the machine's byte order: 02 00 00 00 gives 2, Running.
    const auto value = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
                                                 (static_cast<std::uint32_t>(bytes[2]) << 16) |
                                                 (static_cast<std::uint32_t>(bytes[3]) << 24));
    // A state this wizard does not know is not a run to take up.
    m_RunState = value >= Idle && value <= Failed ? static_cast<ERunState>(value) : Idle;
    return m_pType ? m_pType->ReadFromStream(in) : true;
}

bool CWizConfMonWizard::WriteBody(std::ostream& out) const {
    const auto v = static_cast<std::uint32_t>(m_RunState);
    const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                           static_cast<char>((v >> 24) & 0xFF)};
    out.write(bytes, 4);
    if (!out) return false;
    return m_pType ? m_pType->WriteToStream(out) : true;
}

void CWizConfMonWizard::Store() {
    // Without an open section the state lives in memory only.
    if (!m_bSectionOpen) return;
    SaveToFileSpec(GetFileSpec());
    CommitFile();
}

void CWizConfMonWizard::SetButtonCaptions() {
    SetButtonText(0, CStr(res::IDS_WIZ_START_BUTTON));
    SetButtonText(3, CStr(m_RunState == Failed ? res::IDS_WIZ_CLOSE_BUTTON : res::IDS_WIZARD_BUTTON_2));
}

ui::Window* CWizConfMonWizard::ViewWindow() const {
    // The page's window is preferred; without one the button row's frame serves, and with neither
    // the result is null.
    if (CWizzardView* view = const_cast<CWizConfMonWizard*>(this)->GetView())
        if (ui::Window* page = view->GetPageWindow()) return page;
    if (CWizzardButtonView* row = const_cast<CWizConfMonWizard*>(this)->GetButtonView()) return row->GetInstrumentFrame();
    return nullptr;
}

CWizzardView* CWizConfMonWizard::CreateView(CInstrumentSystemFrame* frame) {
    CWizzardView* view = CWizzardHandler::CreateView(frame);
    // The wizard changes the page itself when its state changes; a refresh keeps it.
    if (view) view->SetStatePage(0);
    return view;
}

CVHFrameInterface* CWizConfMonWizard::CreatePage(CWizzardView* view) {
    if (!view || !m_pType) return nullptr;
    auto* frame = dynamic_cast<CInstrumentSystemFrame*>(view->GetOwnerFrame());
    if (!frame) return nullptr;
    if (m_RunState == Confirming) return m_pType->CreateConfirmView(frame, this);
    if (m_RunState == Running) return m_pType->CreateMonitorView(frame, this);
    return nullptr;
}

void CWizConfMonWizard::ReplacePage() {
    if (CWizzardView* view = GetView()) view->SetPage(CreatePage(view));
}

void CWizConfMonWizard::Enter() {
    // A resumed run is already past this point; entering again would throw it back to Confirming.
    if (m_RunState != Idle) return;
    CWizzardHandler::Enter();
    SetButtonCaptions();
    // Button 0 stays disabled until the type's OnEnter has returned.
    SetButtonEnabled(0, false);
    if (m_pType) m_pType->OnEnter();
    SetButtonEnabled(0, true);
    m_RunState = Confirming;
    ReplacePage();
    UpdateButtons();
    Store();
}

void CWizConfMonWizard::Leave() {
    const ERunState was = m_RunState;
    if (m_pType) {
        m_pType->DeleteCancelConfirm();
        m_pType->OnLeave();
        m_pType->OnLeaveView();
    }
    // Running and Failed lie behind BeginAutoRestart, so these two end it; a wizard left while
    // confirming never began it.
    if (was == Running || was == Failed) EndAutoRestart();
    // Set before the base class leaves, so that code running there already sees Idle, and before
    // Store, which writes it.
    m_RunState = Idle;
    CWizzardHandler::Leave();
    Store();
}

void CWizConfMonWizard::OnButton0() {
    if (m_RunState != Confirming || !m_pType) return;
    // The refusals differ: ConfirmStart and ReadyToStart keep the confirmation page open, while
    // MayStart closes the wizard.
    if (!m_pType->ConfirmStart()) return;
    if (!m_pType->MayStart()) {
        Leave();
        return;
    }
    if (!m_pType->ReadyToStart()) return;
    if (!m_pOp || !m_pOp->Start()) return;
    // The state replayed at once is the one before the run: it arrives while still confirming.
    m_pOp->Follow();
    BeginAutoRestart();
    SetButtonEnabled(0, false);
    // Set after Follow, so that OnUnitReport drops a replayed 0 instead of taking it for the end
    // of the run.
    m_RunState = Running;
    ReplacePage();
    UpdateButtons();
    Store();
}

void CWizConfMonWizard::OnButton3() {
    switch (m_RunState) {
    case Confirming:
        if (m_pType && m_pType->ConfirmQuit(this, ViewWindow())) {
            m_pType->OnQuit();
            Leave();
        }
        break;
    case Running:
        // The state stays Running after the abort; the wizard moves on when the unit reports 0.
        if (m_pType && m_pType->ConfirmCancel(this, ViewWindow()) && m_pOp) m_pOp->Abort();
        break;
    case Failed:
        // A failed run is still being followed, unlike a successful one, so this is done before
        // leaving.
        if (m_pOp) m_pOp->StopFollowing();
        Leave();
        break;
    default: break;
    }
}

void CWizConfMonWizard::OnUnitReport(int state) {
    if (m_RunState != Running || !m_pType) return;
    // Codes 3 and 4 are acknowledged but do not end the run; 0 does. A finished run thus goes 3,
    // Acknowledge(1), 0, and RunSucceeded then chooses between Leave and Failed.
    switch (state) {
    case 3:
        m_pType->OnUnitReport3();
        if (m_pOp) m_pOp->Acknowledge(1);
        break;
    case 4:
        m_pType->OnUnitReport4();
        if (m_pOp) m_pOp->Acknowledge(0);
        break;
    case 0:
        // The modeless cancel question may still be open, and with the run over it has nothing
        // left to ask.
        m_pType->DeleteCancelConfirm();
        if (m_pType->RunSucceeded()) {
            if (m_pOp) m_pOp->StopFollowing();
            Leave();
        } else {
            // The page is not replaced here, so the monitor page stays up until the operator
            // closes the wizard.
            m_pType->OnRunFailed();
            SetButtonText(3, CStr(res::IDS_WIZ_CLOSE_BUTTON));
            // Not stored: a restart finds the run and asks the unit again.
            m_RunState = Failed;
        }
        break;
    default: break;
    }
}
