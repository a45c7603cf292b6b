/*
 * Keeps the log frame and its heap-allocated view together from CreateContent to OnDestroyFrame,
 * and shows or hides the frame through the current CLogUI.
 */
#include "logging/CErrorLogFrame.h"

#include "editor/views/DialogFont.h"
#include "logging/CErrorLogView.h"
#include "logging/CLogUI.h"
#include "platform/ui/Messages.h"
#include "resources/ids/Logging.h"

CErrorLogFrame::CErrorLogFrame() : m_Title(res::IDS_LOG_WINDOW_TITLE) {}

CErrorLogFrame::~CErrorLogFrame() {
    if (Exists()) DestroyWindow();
}

bool CErrorLogFrame::CreateContent() {
    if (!MeasureDialogTemplate(CErrorLogView::kTemplate).success) return false;
    m_pView = new CErrorLogView(this);
    RegisterClient(m_pView, -1);
    SetWindowText(m_Title.Str());
    return true;
}

bool CErrorLogFrame::CanClose() {
    if (!IsWindowVisible()) return true;
    ShowWindow(ui::SW_HIDE);
    return false;
}

// The view lets go of its fields and leaves the frame's clients before it is deleted; the null
// pointer makes a repeated call harmless.
void CErrorLogFrame::OnDestroyFrame() {
    if (!m_pView) return;
    m_pView->ReleaseFields();
    UnregisterClient(m_pView);
    delete m_pView;
    m_pView = nullptr;
}

void ShowLogWindow(bool show) {
    CLogUI* log = CLogUI::Current();
    if (!log) return;
    log->EnsureLogWindow();
    CErrorLogFrame* window = log->GetLogWindow();
    // EnsureLogWindow makes nothing without a main window, so the frame can still be null.
    if (!window || !window->Exists()) return;
    if (show) {
        window->ShowWindow(ui::SW_SHOW);
        window->ActivateFrame();
    } else {
        window->ShowWindow(ui::SW_HIDE);
    }
}
