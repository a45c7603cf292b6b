/*
 * Hosts a set of client views in an MDI child window and moves the keyboard between them.
 * `m_Clients` holds non-owning pointers in activation order, and `m_pActiveClient` names the one
 * that gets the focus when the frame is activated. Tab stops and focus handlers in the views
 * report through SetActiveClient and step with ActivateNextClient and ActivatePreviousClient.
 * Views must unregister before they die, since these pointers are called later. The message
 * handlers unpack their parameters and pass them to virtual functions.
 */
#include "editor/views/CVHViewFrame.h"

#include "editor/views/CVHFrameInterface.h"
#include "foundation/CStr.h"
#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"

#include <algorithm>

CVHViewFrame::CVHViewFrame() : m_BackgroundColour(ui::GetSysColor(ui::COLOR_BTNFACE)) {}

CVHViewFrame::~CVHViewFrame() {
    if (Exists()) DestroyWindow();
}

const ui::MessageMap* CVHViewFrame::Map() {
    static const ui::MessageMap map(ui::MdiChildWindow::Map(), {
        ui::OnMessage(ui::WM_SIZE, &CVHViewFrame::OnSizeMessage),
        ui::OnMessage(ui::WM_MOVE, &CVHViewFrame::OnMoveMessage),
        ui::OnMessage(ui::WM_CLOSE, &CVHViewFrame::OnCloseMessage),
        ui::OnMessageIf(ui::WM_DESTROY, &CVHViewFrame::OnDestroyMessage),
        ui::OnMessage(ui::WM_MDIACTIVATE, &CVHViewFrame::OnMdiActivateMessage),
        ui::OnMessage(ui::WM_NCACTIVATE, &CVHViewFrame::OnNcActivateMessage),
        ui::OnMessage(ui::WM_ERASEBKGND, &CVHViewFrame::OnEraseMessage),
        ui::OnMessage(ui::WM_GETMINMAXINFO, &CVHViewFrame::OnMinMaxMessage),
        ui::OnMessage(ui::WM_SYSCOMMAND, &CVHViewFrame::OnSysCommandMessage),
        ui::OnMessage(ui::WM_MOUSEWHEEL, &CVHViewFrame::OnMouseWheelMessage),
    });
    return &map;
}

bool CVHViewFrame::CreateChildFrame(const ui::Rect& rect) {
    auto* main = dynamic_cast<ui::MdiFrameWindow*>(ui::FromHandle(ui::Application::Instance().GetMainWindow()));
    // Needs a main window that is an MDI frame, and works only while this frame has no window of
    // its own.
    if (!main || Exists()) return false;
    // An empty rectangle lets the MDI frame choose.
    const ui::Rect at = rect.left == rect.right && rect.top == rect.bottom ? ui::Rect{} : rect;
    constexpr unsigned kStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::WS_OVERLAPPEDWINDOW;
    if (!Create(ui::WindowKind::MdiChild, u"", kStyle, at, main, 0)) return false;
    // The content is built after the window because the views need it as their parent. If that
    // fails, the half-built window is removed, unless CreateContent has already destroyed it.
    if (!CreateContent()) {
        if (Exists()) DestroyWindow();
        return false;
    }
    return true;
}

int CVHViewFrame::PositionOf(const CVHFrameInterface* client) const {
    const auto it = std::find(m_Clients.begin(), m_Clients.end(), client);
    return it == m_Clients.end() ? -1 : static_cast<int>(it - m_Clients.begin());
}

void CVHViewFrame::RegisterClient(CVHFrameInterface* client, int position) {
    if (!client) return;
    // Taking the client out first keeps it in one slot at most. With A and B in the list,
    // registering A again at -1 gives null, B, A. If A was the active client, it is no longer
    // active afterwards.
    UnregisterClient(client);
    // A negative position appends; any other must name an existing slot, whose content is
    // replaced. A position past the end stores nothing.
    if (position < 0) m_Clients.push_back(client);
    else if (position < static_cast<int>(m_Clients.size())) m_Clients[static_cast<size_t>(position)] = client;
}

void CVHViewFrame::UnregisterClient(CVHFrameInterface* client) {
    const int at = PositionOf(client);
    if (at < 0) return;
    // The slot is emptied, not erased, so the positions of the other clients stay valid; loops
    // over the list must therefore skip nulls. The client is only compared and never called, which
    // matters because this runs from the views' destructors.
    m_Clients[static_cast<size_t>(at)] = nullptr;
    if (m_pActiveClient == client) m_pActiveClient = nullptr;
}

void CVHViewFrame::ActivateFrame() {
    if (auto* main = dynamic_cast<ui::MdiFrameWindow*>(GetParent())) {
        ui::WindowPlacement placement;
        // A minimized frame is restored before it is activated, so that its client is visible when
        // it gets the focus.
        if (GetWindowPlacement(placement) && placement.showCommand == ui::SW_SHOWMINIMIZED) main->MDIRestore(GetHandle());
        main->MDIActivate(GetHandle());
    }
    // Called whether or not the activation changed anything, so a frame that was already in front
    // also hands the focus back to its client.
    if (m_pActiveClient) m_pActiveClient->Activate();
}

void CVHViewFrame::SetStatusText(const CStr& text) {
    if (!m_StatusBar.Exists()) return;
    // The text is sent, not posted, so its buffer only has to last for this call. The part id
    // belongs to the simple mode that CreateStatusBar switches on.
    m_StatusBar.SendMessage(ui::SB_SETTEXT, ui::SB_SIMPLEID, reinterpret_cast<ui::LParam>(text.Str().c_str()));
}

bool CVHViewFrame::ActivateNextClient() {
    // With no active client there is no place to step from; nothing changes and the result is
    // still true. False means that no client accepts the activation.
    if (!m_pActiveClient) return true;
    const int n = static_cast<int>(m_Clients.size());
    int at = PositionOf(m_pActiveClient);
    if (at < 0) at = n;
    CVHFrameInterface* candidate = nullptr;
    // The first activatable client is the fallback that makes the step wrap; the loop below
    // replaces it when one follows the active client. With A, B and C active in turn, A leads to B
    // and C leads back to A. If the active client is the only one that accepts, it is chosen again
    // and its first control gets the focus.
    for (CVHFrameInterface* c : m_Clients)
        if (c && c->CanActivate()) {
            candidate = c;
            break;
        }
    for (int i = at + 1; i < n; ++i)
        if (CVHFrameInterface* c = m_Clients[static_cast<size_t>(i)]; c && c->CanActivate()) {
            candidate = c;
            break;
        }
    m_pActiveClient = candidate;
    if (!candidate) return false;
    // The field has to be chosen before Activate, which moves the focus to it.
    candidate->PrepareFocusFirst();
    candidate->Activate();
    return true;
}

bool CVHViewFrame::ActivatePreviousClient() {
    if (!m_pActiveClient) return true;
    const int n = static_cast<int>(m_Clients.size());
    int at = PositionOf(m_pActiveClient);
    // An active client that is not in the list counts as standing past the end, so the search
    // begins with the last slot.
    if (at < 0) at = n;
    CVHFrameInterface* candidate = nullptr;
    // Mirrors ActivateNextClient: the last activatable client is the fallback, and the nearest one
    // before the active client replaces it. From the first client the step therefore wraps to the
    // last.
    for (int i = n; i-- > 0;)
        if (CVHFrameInterface* c = m_Clients[static_cast<size_t>(i)]; c && c->CanActivate()) {
            candidate = c;
            break;
        }
    for (int i = std::min(at, n) - 1; i >= 0; --i)
        if (CVHFrameInterface* c = m_Clients[static_cast<size_t>(i)]; c && c->CanActivate()) {
            candidate = c;
            break;
        }
    m_pActiveClient = candidate;
    if (!candidate) return false;
    candidate->PrepareFocusLast();
    candidate->Activate();
    return true;
}

void CVHViewFrame::SetActiveClient(CVHFrameInterface* client) {
    // Only records the client and moves no focus. Unregistered clients are refused, so a view
    // being destroyed cannot become active again.
    if (client == m_pActiveClient || !client || !client->CanActivate() || PositionOf(client) < 0) return;
    m_pActiveClient = client;
}

void CVHViewFrame::OnMouseWheelFrame(unsigned flags, short delta, int x, int y) {
    // Packs the values back into one message for the default processing. The delta goes through
    // unsigned short to keep its bits: -120 becomes 0xFF88 and does not spill into the flags.
    DefWindowProc(ui::WM_MOUSEWHEEL, ui::MakeWParam(flags, static_cast<unsigned short>(delta)),
                  ui::MakeLParam(static_cast<unsigned>(x), static_cast<unsigned>(y)));
}

void CVHViewFrame::ApplyTrackSizes(ui::MinMaxInfo& info) {
    if (m_MinTrackRect.Width()) info.minTrackSize.x = m_MinTrackRect.Width();
    if (m_MinTrackRect.Height()) info.minTrackSize.y = m_MinTrackRect.Height();
    if (m_MaxTrackRect.Width()) info.maxTrackSize.x = m_MaxTrackRect.Width();
    if (m_MaxTrackRect.Height()) info.maxTrackSize.y = m_MaxTrackRect.Height();
}

bool CVHViewFrame::EraseBackground(ui::DC& dc) {
    dc.FillSolidRect(GetClientRect(), m_BackgroundColour);
    return true;
}

bool CVHViewFrame::CreateStatusBar(const ui::Rect& rect, unsigned style) {
    if (!Exists()) return false;
    if (m_StatusBar.Exists()) m_StatusBar.DestroyWindow();
    const bool docked = rect.IsEmpty();
    // An empty rectangle docks the bar at the bottom and replaces the caller's style; with any
    // other rectangle the style is used as given, plus the child flag.
    if (docked) style = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::CCS_BOTTOM;
    if (!m_StatusBar.Create(ui::WindowKind::StatusBar, u"", style | ui::WS_CHILD, rect, this, 0)) return false;
    // Simple mode shows a single text across the bar, the one SetStatusText writes.
    m_StatusBar.SendMessage(ui::SB_SIMPLE, 1, 0);
    const ui::Rect r = m_StatusBar.GetWindowRect();
    m_StatusBarSize = {r.Width(), r.Height()};
    return true;
}

void CVHViewFrame::PostNcDestroy() {
    // The views went with the window: nothing is left to activate.
    m_Clients.clear();
    m_pActiveClient = nullptr;
    m_StatusBarSize = {};
    // The base comes last, so no member of this class is touched after it has run.
    ui::MdiChildWindow::PostNcDestroy();
}

ui::LResult CVHViewFrame::OnSizeMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_SIZE, wParam, lParam);
    // The stored bar size is refreshed before OnSizeFrame, so an override that lays out the views
    // sees the current height.
    if (m_StatusBar.Exists()) {
        const ui::Rect r = m_StatusBar.GetWindowRect();
        m_StatusBarSize = {r.Width(), r.Height()};
    }
    OnSizeFrame(static_cast<unsigned>(wParam), static_cast<int>(ui::LoWord(static_cast<ui::WParam>(lParam))),
                static_cast<int>(ui::HiWord(static_cast<ui::WParam>(lParam))));
    return 0;
}

ui::LResult CVHViewFrame::OnMoveMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_MOVE, wParam, lParam);
    // Positions are signed, since a child can lie left of or above its parent's client area.
    OnMoveFrame(static_cast<short>(ui::LoWord(static_cast<ui::WParam>(lParam))),
                static_cast<short>(ui::HiWord(static_cast<ui::WParam>(lParam))));
    return 0;
}

ui::LResult CVHViewFrame::OnCloseMessage(ui::WParam, ui::LParam) {
    // Returning without the default processing is what keeps the window open when CanClose
    // refuses.
    if (!CanClose()) return 0;
    OnCloseCleanup();
    // Checked again because the cleanup may already have destroyed the window.
    if (Exists()) DestroyWindow();
    return 0;
}

std::optional<ui::LResult> CVHViewFrame::OnDestroyMessage(ui::WParam, ui::LParam) {
    OnDestroyFrame();
    return std::nullopt;
}

ui::LResult CVHViewFrame::OnMdiActivateMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_MDIACTIVATE, wParam, lParam);
    // The message goes to both frames of a switch, with the activated window in lParam and the
    // deactivated one in wParam. Comparing with the own handle tells which side this frame is on.
    const auto activated = static_cast<ui::HWND>(lParam);
    OnActivateFrame(activated == GetHandle(), activated, static_cast<ui::HWND>(wParam));
    return 0;
}

ui::LResult CVHViewFrame::OnNcActivateMessage(ui::WParam wParam, ui::LParam lParam) {
    const ui::LResult r = DefWindowProc(ui::WM_NCACTIVATE, wParam, lParam);
    // The focus goes to the remembered client only when the frame becomes active, and after the
    // default processing has run.
    if (wParam && m_pActiveClient) m_pActiveClient->Activate();
    return r;
}

ui::LResult CVHViewFrame::OnEraseMessage(ui::WParam wParam, ui::LParam) {
    auto* dc = reinterpret_cast<ui::DC*>(wParam);
    return dc && EraseBackground(*dc) ? 1 : 0;
}

ui::LResult CVHViewFrame::OnMinMaxMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_GETMINMAXINFO, wParam, lParam);
    if (auto* info = reinterpret_cast<ui::MinMaxInfo*>(lParam)) ApplyTrackSizes(*info);
    return 0;
}

ui::LResult CVHViewFrame::OnSysCommandMessage(ui::WParam wParam, ui::LParam lParam) {
    // Alt+letter: the clients' mnemonics come before the main window's menu, which opens only
    // when none of them takes the letter.
    if ((wParam & 0xFFF0) == ui::SC_KEYMENU) {
        const auto character = static_cast<char16_t>(lParam);
        // The loop runs over a copy because a mnemonic may open or close views and so change the
        // list. The PositionOf check then skips a client that has left since the copy was made,
        // without calling through its pointer.
        for (CVHFrameInterface* client : std::vector<CVHFrameInterface*>(m_Clients))
            if (client && PositionOf(client) >= 0 && client->CanActivate() && client->HandleMnemonic(character)) return 0;
    }
    return DefWindowProc(ui::WM_SYSCOMMAND, wParam, lParam);
}

ui::LResult CVHViewFrame::OnMouseWheelMessage(ui::WParam wParam, ui::LParam lParam) {
    // The rotation is the signed high word: 0xFF88 arrives as -120. The default processing is left
    // to OnMouseWheelFrame, so an override decides whether it happens.
    OnMouseWheelFrame(ui::LoWord(wParam), static_cast<short>(ui::HiWord(wParam)),
                      static_cast<short>(ui::LoWord(static_cast<ui::WParam>(lParam))),
                      static_cast<short>(ui::HiWord(static_cast<ui::WParam>(lParam))));
    return 0;
}
