/*
 * Runs the wizard from a table of transitions: GoToState finds the row for the current state and a
 * key, and SetState replaces the state, enters the new one and refreshes page and default button.
 * It also keeps the captions and flags of the four buttons and passes each change to the row, if
 * there is one. The frame owns the row it adopts, while the page view is owned here;
 * ButtonViewGone and ViewGone drop the pointers when either goes by itself.
 */
#include "editor/wizard/CWizzardHandler.h"

#include "editor/wizard/CInstrumentSystemFrame.h"
#include "editor/wizard/CWizzardButtonView.h"
#include "editor/wizard/CWizzardView.h"
#include "platform/ui/Messages.h"
#include "resources/ids/EditorWizard.h"

CWizzardHandler::CWizzardHandler()
    : m_Captions{CStr(res::IDS_WIZARD_BUTTON_0), CStr(res::IDS_WIZARD_BUTTON_1), CStr(res::IDS_WIZARD_BUTTON_2),
                 CStr(res::IDS_WIZARD_BUTTON_3)} {}

CWizzardHandler::~CWizzardHandler() {
    // The row belongs to the frame and can outlive the wizard, so its pointer back is cleared.
    if (m_pButtonView) m_pButtonView->DetachWizard();
    m_pButtonView = nullptr;
    // The view goes first: its page may still point at the current state's data.
    m_pView.reset();
    m_pCurrent.reset();
}

bool CWizzardHandler::IsButtonActive(int index) {
    return index >= 0 && index < 4 && m_Enabled[static_cast<size_t>(index)] && m_Visible[static_cast<size_t>(index)];
}

void CWizzardHandler::Leave() {
    if (CWizzardButtonView* row = m_pButtonView) {
        if (CInstrumentSystemFrame* frame = row->GetInstrumentFrame()) {
            // The row is taken out before the close is asked for, because the frame's CanClose
            // would click an active button of the row instead of closing. The message is posted,
            // so the frame closes only after this call is done.
            frame->SetButtonView(nullptr);
            frame->UnregisterClient(row);
            frame->PostMessage(ui::WM_CLOSE);
        }
    }
    CWizzardStateMgr::Leave();
}

void CWizzardHandler::SetButtonEnabled(int index, bool on) {
    if (index < 0 || index > 3) return;
    m_Enabled[static_cast<size_t>(index)] = on ? 1 : 0;
    if (m_pButtonView) m_pButtonView->RefreshButtonEnabled(index);
}

void CWizzardHandler::SetButtonText(int index, const CStr& text) {
    if (index < 0 || index > 3) return;
    m_Captions[static_cast<size_t>(index)] = text;
    if (m_pButtonView) m_pButtonView->RefreshButtonText(index);
}

void CWizzardHandler::SetButtonVisible(int index, bool on) {
    if (index < 0 || index > 3) return;
    m_Visible[static_cast<size_t>(index)] = on ? 1 : 0;
    if (m_pButtonView) m_pButtonView->RefreshButtonVisible(index);
}

void CWizzardHandler::UpdateButtons() {
    // The page is refreshed before the focus is placed, so the default button is chosen from the
    // flags as they stand after that.
    if (m_pView) m_pView->RefreshPage();
    if (m_pButtonView) m_pButtonView->ChooseDefaultButton();
}

CVHFrameInterface* CWizzardHandler::GetPage() { return m_pView ? m_pView->GetPage() : nullptr; }

void CWizzardHandler::GoToState(int key) {
    if (m_Table.empty()) return;
    // The first matching row decides, and without a match the state stays. Only the low 16 bits of
    // the key count: 0x10005 matches a row with key 5.
    for (const STransition& row : m_Table) {
        // The row's values are unsigned and the index signed: at -1 nothing matches.
        if (static_cast<int>(row.from) != m_nCurrentIndex || static_cast<int>(row.key) != (key & 0xFFFF)) continue;
        // A target of 0 ends the wizard, so no state can have that number in the table.
        if (row.to == 0) Leave();
        else SetState(CreateState(row.to), row.to, true);
        return;
    }
}

CWizzardButtonView* CWizzardHandler::CreateButtonView(CInstrumentSystemFrame* frame) {
    if (!frame) return nullptr;
    auto* row = new CWizzardButtonView(frame, this);
    // From here the frame deletes the row; m_pButtonView only refers to it.
    frame->AdoptView(row);
    m_pButtonView = row;
    frame->SetActiveClient(row);
    return row;
}

CWizzardView* CWizzardHandler::CreateView(CInstrumentSystemFrame* frame) {
    // The view is made once; later calls return it whatever frame they pass.
    if (!m_pView) m_pView = std::make_unique<CWizzardView>(frame, this);
    return m_pView.get();
}

// Values are cut to 16 bits. A key of -1 is stored as 65535 and still found, as GoToState masks
// its key in the same way.
void CWizzardHandler::AddTransition(int from, int key, int to) {
    m_Table.push_back({static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(key), static_cast<std::uint16_t>(to)});
}

void CWizzardHandler::SetState(CWizzardState* state, int index, bool enter) {
    // Takes ownership at once, so the new state is held while the old one is dropped.
    std::unique_ptr<CWizzardState> owned(state);
    DropCurrentState();
    m_pCurrent = std::move(owned);
    // Stored before Enter, so that a GoToState made from there looks up rows of the new state.
    m_nCurrentIndex = static_cast<std::int16_t>(index);
    if (m_pCurrent && enter) m_pCurrent->Enter();
    // Without `enter` the state is only put in place, though the buttons are still refreshed.
    if (enter) OnStateChanged();
    UpdateButtons();
}

void CWizzardHandler::ButtonViewGone(CWizzardButtonView* view) {
    if (m_pButtonView == view) m_pButtonView = nullptr;
}

void CWizzardHandler::ViewGone(CWizzardView* view) {
    // Released and not reset: the view is already on its way out, and deleting it here would
    // destroy it twice.
    if (m_pView.get() == view) m_pView.release();
}
