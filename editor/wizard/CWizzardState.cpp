/*
 * Forwards a state's requests about buttons and page to its owner, and lets a state manager hold
 * one current sub-state that receives button presses, page creation and Finish. Every change of
 * state passes through DropCurrentState, which leaves the old state, ends its page and then
 * releases it. A state without an owner answers false or null and ignores the other requests.
 */
#include "editor/wizard/CWizzardState.h"

#include "editor/wizard/CWizzardHandler.h"
#include "editor/wizard/CWizzardView.h"
#include "foundation/CStr.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <istream>
#include <ostream>

CWizzardState::~CWizzardState() = default;

bool CWizzardState::IsButtonActive(int index) { return m_pOwner && m_pOwner->IsButtonActive(index); }

void CWizzardState::OnButton(int index) {
    switch (index) {
    case 0: OnButton0(); break;
    case 1: OnButton1(); break;
    case 2: OnButton2(); break;
    case 3: OnButton3(); break;
    default: break;
    }
}

void CWizzardState::SetButtonEnabled(int index, bool on) {
    if (m_pOwner) m_pOwner->SetButtonEnabled(index, on);
}

void CWizzardState::SetButtonText(int index, const CStr& text) {
    if (m_pOwner) m_pOwner->SetButtonText(index, text);
}

void CWizzardState::UpdateButtons() {
    if (m_pOwner) m_pOwner->UpdateButtons();
}

CVHFrameInterface* CWizzardState::CreatePage(CWizzardView*) { return nullptr; }

CVHFrameInterface* CWizzardState::GetPage() { return m_pOwner ? m_pOwner->GetPage() : nullptr; }

std::int32_t CWizzardState::Finish() {
    m_nActivity = 3;
    return 1;
}

void CWizzardState::OnStateChanged() {
    if (m_pOwner) m_pOwner->OnStateChanged();
}

CWizzardButtonView* CWizzardState::GetButtonView() { return m_pOwner ? m_pOwner->GetButtonView() : nullptr; }

namespace {

// Each child gets the message before its own children do; the parent itself gets none.
void CancelModeInTree(ui::HWND parent) {
    ui::Window* w = ui::FromHandle(parent);
    if (!w) return;
    for (ui::HWND child : w->GetChildren()) {
        ui::SendMessage(child, ui::WM_CANCELMODE);
        CancelModeInTree(child);
    }
}

} // namespace

CWizzardStateMgr::~CWizzardStateMgr() = default;

void CWizzardStateMgr::DropCurrentState() {
    if (!m_pCurrent) return;
    // The state leaves while its page still exists; the page is torn down only afterwards.
    m_pCurrent->Leave();
    if (CWizzardHandler* owner = m_pCurrent->GetOwner()) {
        CWizzardView* view = owner->GetView();
        // A page that does not follow the states (GetStatePage is false) stays up across the
        // change.
        if (view && (view->GetStatePage() || !view->GetPage())) {
            // Whatever the page's controls were doing (an open edit, a captured mouse) ends now.
            if (ui::Window* page = view->GetPageWindow()) CancelModeInTree(page->GetHandle());
            view->SetPage(nullptr);
        }
    }
    // During a button press the state is parked, because freeing it here would destroy an object
    // whose method is still running.
    if (m_nButtonDepth > 0) m_Dropped.push_back(std::move(m_pCurrent));
    else m_pCurrent.reset();
}

void CWizzardStateMgr::OnButton(int index) {
    if (!m_pCurrent) {
        CWizzardState::OnButton(index);
        return;
    }
    // Presses can nest: the depth then runs 1, 2, 1, 0, and parked states are freed only at 0.
    ++m_nButtonDepth;
    m_pCurrent->OnButton(index);
    if (--m_nButtonDepth == 0) m_Dropped.clear();
}

void CWizzardStateMgr::Enter() {
    m_nActivity = 3;
    DropCurrentState();
    m_nCurrentIndex = -1;
    OnStateChanged();
    UpdateButtons();
}

void CWizzardStateMgr::Leave() {
    DropCurrentState();
    m_nCurrentIndex = -1;
    OnStateChanged();
    UpdateButtons();
    m_nActivity = 0;
}

CVHFrameInterface* CWizzardStateMgr::CreatePage(CWizzardView* view) {
    return m_pCurrent ? m_pCurrent->CreatePage(view) : nullptr;
}

void CWizzardStateMgr::Read(std::istream& in) {
    DropCurrentState();
    m_nCurrentIndex = -1;
    UpdateButtons();
    // With fewer than two bytes the index stays -1. Bytes 02 01 give 258, and FF FF give -1
    // through the signed cast.
    unsigned char bytes[2];
    if (in.read(reinterpret_cast<char*>(bytes), 2))
        m_nCurrentIndex = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

void CWizzardStateMgr::Write(std::ostream& out) {
    const auto v = static_cast<std::uint16_t>(m_nCurrentIndex);
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

std::int32_t CWizzardStateMgr::Finish() {
    m_nActivity = 3;
    return m_pCurrent ? m_pCurrent->Finish() : 1;
}
