/*
 * Puts a status bar under a form dialog by growing the window by the bar's height when the fields
 * attach. Field errors then steer the OK button: raising one disables it, and clearing the last
 * one enables it again and empties the bar, unless the dialog was set to start with OK disabled.
 */
#include "editor/fields/CMessageFormDlg.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHField.h"
#include "editor/views/StatusBarSize.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"

namespace {
constexpr unsigned kStatusBarStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::CCS_NORESIZE | ui::CCS_BOTTOM;
} // namespace

CMessageFormDlg::CMessageFormDlg(ui::Window* parent, int templateId, bool disableOkOnStart, bool showOnInit)
    : CVHFormDialog(parent, templateId), m_bDisableOkOnStart(disableOkOnStart), m_bShowOnInit(showOnInit) {}

CMessageFormDlg::~CMessageFormDlg() {
    // The status bar is a child of the dialog: it goes with the dialog's window.
    if (Exists()) DestroyWindow();
}

ui::Window* CMessageFormDlg::GetStatusBar() const {
    // The object can exist without a window, when Create failed or the window is already gone, so
    // both are checked.
    return m_pStatusBar && m_pStatusBar->Exists() ? m_pStatusBar.get() : nullptr;
}

bool CMessageFormDlg::AttachFields() {
    const ui::Rect client = GetClientRect();
    const ui::Size bar = GetStatusBarSize(ui::FromHandle(ui::Application::Instance().GetMainWindow()));
    // The bar starts where the client area ends: with a client height of 200 and a bar of 20 it
    // spans 200 to 220, which comes into view once the window has grown by 20.
    const ui::Rect rect{0, client.bottom, client.Width(), client.bottom + bar.cy};
    if (!GetStatusBar()) {
        m_pStatusBar = std::make_unique<ui::Window>();
        // Simple mode is what makes text sent to SB_SIMPLEID appear.
        if (m_pStatusBar->Create(ui::WindowKind::StatusBar, u"", kStatusBarStyle, rect, this, 0))
            m_pStatusBar->SendMessage(ui::SB_SIMPLE, 1);
    }
    // Shown (or hidden) first, so that the window's decoration is known when it grows.
    ui::SetWindowPos(GetHandle(), ui::HWND_TOP, 0, 0, 0, 0,
                     ui::SWP_NOMOVE | ui::SWP_NOSIZE | (m_bShowOnInit ? ui::SWP_SHOWWINDOW : ui::SWP_HIDEWINDOW));
    const ui::Rect outer = GetWindowRect();
    ui::SetWindowPos(GetHandle(), ui::HWND_TOP, 0, 0, outer.Width(), outer.Height() + bar.cy, ui::SWP_NOMOVE);
    CVHFormDialog::AttachFields();
    if (m_bDisableOkOnStart && m_pOkField) m_pOkField->Enable(false);
    if (!GetFocusedField()) {
        // The answer is true when the first tab stop is no field and the focus is left alone,
        // false once a field has been given it.
        const ui::HWND first = ui::GetNextDlgTabItem(*this, 0, false);
        auto* field = dynamic_cast<CVHField*>(ui::FromHandle(first));
        if (!field) return true;
        SetFocusedField(field);
    }
    SetInitialFocus();
    return false;
}

void CMessageFormDlg::ShowFieldMessage(const CStr& text) {
    if (ui::Window* bar = GetStatusBar())
        bar->SendMessage(ui::SB_SETTEXT, ui::SB_SIMPLEID, reinterpret_cast<ui::LParam>(text.GetText()));
}

void CMessageFormDlg::OnFieldErrorRaised(CVHField*) {
    if (m_pOkField) m_pOkField->Enable(false);
}

void CMessageFormDlg::OnFieldErrorCleared(CVHField*) {
    if (HasErrors() || m_bDisableOkOnStart) return;
    if (m_pOkField) m_pOkField->Enable(true);
    ShowFieldMessage(CStr());
}

bool CMessageFormDlg::CanOk() {
    if (!HasErrors()) return true;
    if (m_pOkField) m_pOkField->Enable(false);
    return false;
}
