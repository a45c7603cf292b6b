/*
 * Keeps one page alive for the wizard: RefreshPage asks the wizard for the current state's page,
 * and SetPage swaps it in, registers it with the frame and fits it to the view rectangle. The
 * frame may be null, in which case the page is still owned but neither registered nor placed.
 */
#include "editor/wizard/CWizzardView.h"

#include "editor/wizard/CInstrumentSystemFrame.h"
#include "editor/wizard/CWizzardHandler.h"
#include "platform/ui/Window.h"

CWizzardView::CWizzardView(CInstrumentSystemFrame* frame, CWizzardHandler* wizard)
    : CVHFrameInterface(frame), m_pWizard(wizard) {}

CWizzardView::~CWizzardView() {
    // The page goes first, while the frame can still be asked to unregister it.
    SetPage(nullptr);
    if (CInstrumentSystemFrame* frame = Frame()) frame->ForgetView(this);
    if (m_pWizard) m_pWizard->ViewGone(this);
}

CInstrumentSystemFrame* CWizzardView::Frame() const { return dynamic_cast<CInstrumentSystemFrame*>(GetOwnerFrame()); }

ui::Window* CWizzardView::GetPageWindow() const { return m_hPageWnd ? ui::FromHandle(m_hPageWnd) : nullptr; }

ui::Window* CWizzardView::GetWnd() const { return GetPageWindow(); }

bool CWizzardView::CanActivate() { return m_pPage && m_pPage->CanActivate(); }

void CWizzardView::RefreshPage() {
    if ((m_bStatePage || !m_pPage) && m_pWizard) SetPage(m_pWizard->CreatePage(this));
}

void CWizzardView::SetPage(CVHFrameInterface* page) {
    CInstrumentSystemFrame* frame = Frame();
    if (CVHFrameInterface* old = m_pPage; old && old != page) {
        // The frame must let go of the old page before it is deleted, or it would keep a dangling
        // client.
        if (frame) frame->UnregisterClient(old);
        m_pPage = nullptr;
        m_hPageWnd = 0;
        // Deleting the page ends its window as well.
        delete old;
    }
    m_pPage = page;
    if (page) {
        page->CreateTabFields();
        if (frame) frame->RegisterClient(page, 1);
        if (ui::Window* w = page->GetWnd()) m_hPageWnd = w->GetHandle();
        if (frame && frame->GetActiveClient()) frame->GetActiveClient()->Activate();
    }
    if (frame && m_hPageWnd) {
        const ui::Rect rect = frame->GetFrameViewRect();
        // An all-zero rectangle is skipped, so the page's window keeps its size.
        if (rect.left || rect.top || rect.right || rect.bottom) MovePage(rect, true);
    }
}

void CWizzardView::MovePage(const ui::Rect& rect, bool repaint) {
    if (ui::Window* w = GetPageWindow()) w->MoveWindow(rect, repaint);
}
