/*
 * Runs a frame that stacks a header, a page, a button row and a status view, and reports its end
 * to a controller. Size changes and new page or status views lead to LayoutViews, which takes the
 * header from the top and the other strips from the bottom, then gives the page what remains.
 * Ownership is split: adopted views belong to m_OwnedViews, while the page and the status view are
 * deleted directly. OnDestroyFrame unhooks the views before it calls the controller.
 */
#include "editor/wizard/CInstrumentSystemFrame.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/views/CVHFrameInterface.h"
#include "editor/views/DialogFont.h"
#include "editor/wizard/CWizzardButtonView.h"
#include "editor/wizard/CWizzardHandler.h"
#include "editor/wizard/CWizzardView.h"
#include "platform/ui/Messages.h"

#include <algorithm>

namespace {

// The main frame's status bar height, which the unit frames' bars take.
constexpr int kFrameStatusBarHeight = 23;

} // namespace

// The four slots must exist from the start, because RegisterClient refuses a position outside the
// list.
CInstrumentSystemFrame::CInstrumentSystemFrame(CInstrumentController* controller, bool flag)
    : m_pController(controller), m_bFlag(flag) {
    // Client positions 0 header, 1 page, 2 button row, 3 status view.
    m_Clients.resize(4, nullptr);
}

CInstrumentSystemFrame::~CInstrumentSystemFrame() {
    m_pButtonView = nullptr;
    m_pMainView = nullptr;
    // After OnDestroyFrame this pointer is already null and the delete does nothing.
    delete m_pStatusView;
    m_pStatusView = nullptr;
    m_OwnedViews.clear();
}

// Hands ownership to the frame. A view set as page or status view must not be adopted as well,
// since it would be deleted twice.
void CInstrumentSystemFrame::AdoptView(CVHFrameInterface* view) {
    if (view) m_OwnedViews.emplace_back(view);
}

// Clears the raw pointers only; nothing is deleted, and the client list and m_OwnedViews stay as
// they are.
void CInstrumentSystemFrame::ForgetView(CVHFrameInterface* view) {
    if (!view) return;
    if (m_pMainView == view) m_pMainView = nullptr;
    if (m_pHeaderView == view) m_pHeaderView = nullptr;
    if (m_pStatusView == view) m_pStatusView = nullptr;
}

void CInstrumentSystemFrame::SetButtonView(CWizzardButtonView* view) { m_pButtonView = view; }

void CInstrumentSystemFrame::SetMainView(CVHFrameInterface* view) {
    m_pMainView = view;
    LayoutViews();
}

void CInstrumentSystemFrame::SetStatusView(CVHFrameInterface* view) {
    // Without this test, setting the same view again would delete it and then store the dead
    // pointer.
    if (m_pStatusView == view) return;
    delete m_pStatusView;
    m_pStatusView = view;
    if (view) RegisterClient(view, 3);
    LayoutViews();
}

int CInstrumentSystemFrame::RowHeight() {
    const ui::TextMetrics& tm = GetDialogTextMetrics();
    // Two text lines: a height of 13 with no leading gives 26.
    return 2 * (tm.height + tm.externalLeading);
}

void CInstrumentSystemFrame::OnSizeFrame(unsigned type, int cx, int cy) { LayoutViews(type, cx, cy); }

void CInstrumentSystemFrame::LayoutViews() {
    if (!Exists()) return;
    const ui::Rect client = GetClientRect();
    // The remembered minimised state is passed on, so a relayout of a minimised frame stops after
    // the caption.
    LayoutViews(m_bMinimized ? ui::SIZE_MINIMIZED : ui::SIZE_RESTORED, client.Width(), client.Height());
}

// With height 400, a row of 26, a status view of 50 and a bar of 23, the header takes 0 to 36, the
// status view 350 to 400, the buttons 324 to 350, the bar 301 to 324 and the page 36 to 301.
void CInstrumentSystemFrame::LayoutViews(unsigned type, int width, int height) {
    // The flag and the caption are updated before the early returns, so they also follow a
    // minimise.
    m_bMinimized = type == ui::SIZE_MINIMIZED;
    if (m_pController) m_pController->UpdateCaption();
    if (type != ui::SIZE_RESTORED && type != ui::SIZE_MAXIMIZED) return;
    if (!Exists()) return;
    const int row = RowHeight();
    int bottom = height;
    m_ViewRect = {0, 0, width, 0};
    if (m_pHeaderView) {
        if (ui::Window* w = m_pHeaderView->GetWnd()) w->MoveWindow({0, 0, width, row + 10});
        m_ViewRect.top = row + 10;
    }
    if (m_pStatusView) {
        if (ui::Window* w = m_pStatusView->GetWnd()) {
            // The view's minimum tracking height wins; without one it keeps its present height.
            int preferred = m_pStatusView->m_MinTrackRect.Height();
            if (preferred <= 0) preferred = w->GetWindowRect().Height();
            w->MoveWindow({0, bottom - preferred, width, bottom});
            bottom -= preferred;
        }
    }
    if (m_pButtonView) {
        if (ui::Window* w = m_pButtonView->GetWnd()) w->MoveWindow({0, bottom - row, width, bottom});
        bottom -= row;
        // The bar is made during the first layout with a button row and only moved afterwards,
        // keeping its own height.
        if (m_StatusBar.Exists()) {
            const int barHeight = m_StatusBar.GetWindowRect().Height();
            m_StatusBar.MoveWindow({0, bottom - barHeight, width, bottom});
        } else {
            CreateStatusBar({0, bottom - kFrameStatusBarHeight, width, bottom},
                            ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::CCS_NORESIZE | ui::CCS_BOTTOM);
        }
        // Measured rather than assumed; if the bar could not be made, the page gets its space.
        m_nStatusBarHeight = m_StatusBar.Exists() ? m_StatusBar.GetWindowRect().Height() : 0;
        bottom -= m_nStatusBarHeight;
    }
    // In a very short window the strips would push the bottom above the top; the page then gets an
    // empty rectangle instead of a negative height.
    m_ViewRect.bottom = std::max(m_ViewRect.top, bottom);
    if (auto* view = dynamic_cast<CWizzardView*>(m_pMainView)) view->MovePage(m_ViewRect, true);
    else if (m_pMainView)
        if (ui::Window* w = m_pMainView->GetWnd()) w->MoveWindow(m_ViewRect);
    Invalidate();
}

bool CInstrumentSystemFrame::CanClose() {
    if (m_pButtonView) {
        // The first enabled button of the two, 2 before 3, gets a click and the close is refused,
        // leaving the next step to that button. The click is posted, so it is handled after this
        // method has returned.
        for (int index : {2, 3}) {
            CVHButtonField* button = m_pButtonView->GetActiveButton(index);
            if (button && button->IsWindowEnabled()) {
                button->PostMessage(ui::BM_CLICK);
                return false;
            }
        }
    }
    return true;
}

void CInstrumentSystemFrame::OnCloseCleanup() { m_bClosedByOperator = true; }

void CInstrumentSystemFrame::OnDestroyFrame() {
    // The slots are emptied but kept, before any view is deleted, so the client list never points
    // at a dead view.
    std::fill(m_Clients.begin(), m_Clients.end(), nullptr);
    m_pActiveClient = nullptr;
    // A button row outlives its window until the frame object goes: its wizard forgets it now.
    for (const auto& owned : m_OwnedViews)
        if (auto* row = dynamic_cast<CWizzardButtonView*>(owned.get()))
            if (CWizzardHandler* wizard = row->GetWizard()) {
                wizard->ButtonViewGone(row);
                row->DetachWizard();
            }
    CVHFrameInterface* page = m_pMainView;
    // Cleared before the delete, so code run by the page's destructor finds no main view here.
    m_pMainView = nullptr;
    delete page;
    delete m_pStatusView;
    m_pStatusView = nullptr;
    m_pButtonView = nullptr;
    m_pHeaderView = nullptr;
    // Comes last, when the frame's view pointers are already null.
    if (m_pController) m_pController->OnFrameClosed(m_bClosedByOperator);
}

void CInstrumentSystemFrame::ForwardToHandler(int first, int second) {
    if (!m_pButtonView) return;
    if (CWizzardHandler* wizard = m_pButtonView->GetWizard()) wizard->ReservedHook(first, second);
}

// Tries the active client, then the page if it has a window, then the button row and the header;
// the first that accepts is activated.
void CInstrumentSystemFrame::OnFocus(bool gained) {
    if (!gained) return;
    if (m_pActiveClient && m_pActiveClient->CanActivate()) {
        m_pActiveClient->Activate();
        return;
    }
    if (m_pMainView && m_pMainView->GetWnd() && m_pMainView->CanActivate()) {
        m_pMainView->Activate();
        return;
    }
    for (CVHFrameInterface* client : {static_cast<CVHFrameInterface*>(m_pButtonView), m_pHeaderView})
        if (client && client->CanActivate()) {
            client->Activate();
            return;
        }
}
