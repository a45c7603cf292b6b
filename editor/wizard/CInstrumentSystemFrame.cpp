#include "editor/wizard/CInstrumentSystemFrame.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/views/CVHFrameInterface.h"
#include "editor/views/DialogFont.h"
#include "editor/wizard/CWizzardButtonView.h"
#include "editor/wizard/CWizzardView.h"
#include "platform/ui/Messages.h"

#include <algorithm>

CInstrumentSystemFrame::CInstrumentSystemFrame(CInstrumentController* controller, bool flag)
    : m_pController(controller), m_bFlag(flag) {
    // Client positions 0 header, 1 page, 2 button row.
    m_Clients.resize(3, nullptr);
}

CInstrumentSystemFrame::~CInstrumentSystemFrame() {
    m_pButtonView = nullptr;
    m_pMainView = nullptr;
    m_OwnedViews.clear();
}

void CInstrumentSystemFrame::AdoptView(CVHFrameInterface* view) {
    if (view) m_OwnedViews.emplace_back(view);
}

void CInstrumentSystemFrame::SetButtonView(CWizzardButtonView* view) { m_pButtonView = view; }

void CInstrumentSystemFrame::SetMainView(CVHFrameInterface* view) {
    m_pMainView = view;
    LayoutViews();
}

int CInstrumentSystemFrame::RowHeight() {
    const ui::TextMetrics& tm = GetDialogTextMetrics();
    return 2 * (tm.height + tm.externalLeading);
}

void CInstrumentSystemFrame::OnSizeFrame(unsigned type, int, int) {
    if (type == ui::SIZE_RESTORED || type == ui::SIZE_MAXIMIZED) LayoutViews();
}

void CInstrumentSystemFrame::LayoutViews() {
    if (!Exists()) return;
    const ui::Rect client = GetClientRect();
    const int row = RowHeight();
    const int headerHeight = row + 10;
    if (m_pHeaderView)
        if (ui::Window* w = m_pHeaderView->GetWnd()) w->MoveWindow({0, 0, client.right, headerHeight});
    if (m_pButtonView)
        if (ui::Window* w = m_pButtonView->GetWnd()) w->MoveWindow({0, client.bottom - row, client.right, client.bottom});
    if (!m_StatusBar.Exists()) CreateStatusBar({0, 0, client.right, 20}, ui::WS_VISIBLE);
    const int statusHeight = m_StatusBar.Exists() ? m_StatusBar.GetWindowRect().Height() : 0;
    const int statusTop = client.bottom - row - statusHeight;
    if (m_StatusBar.Exists()) m_StatusBar.MoveWindow({0, statusTop, client.right, client.bottom - row});
    m_ViewRect = {0, headerHeight, client.right, std::max(headerHeight, statusTop)};
    if (auto* view = dynamic_cast<CWizzardView*>(m_pMainView)) view->MovePage(m_ViewRect, true);
    Invalidate();
}

bool CInstrumentSystemFrame::CanClose() {
    if (m_pButtonView) {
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
