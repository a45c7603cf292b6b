/*
 * Implements the focus traps at both ends of a view's tab order. CreateTabWindow makes an empty
 * window that can still receive the focus and puts it at one end of the sibling order. When the
 * focus lands on it, OnFocus marks its view as the frame's active client and has the frame step to
 * the next or previous one.
 */
#include "editor/views/CVHTabField.h"

#include "editor/fields/CVHEditorBase.h"
#include "editor/views/CVHFrameInterface.h"
#include "editor/views/CVHViewFrame.h"
#include "platform/ui/Messages.h"

CVHTabField::CVHTabField(CVHEditorBase* editor, CVHFrameInterface* view, int controlId)
    : CVHField(editor, controlId), m_pView(view) {}

CVHTabField::~CVHTabField() = default;

const ui::MessageMap* CVHTabField::Map() {
    static const ui::MessageMap map(ui::Window::Map(), {
        ui::OnMessageIf(ui::WM_SETFOCUS, &CVHTabField::OnFocus),
    });
    return &map;
}

bool CVHTabField::CreateTabWindow(ui::Window& parent) {
    if (Exists()) return true;
    const bool first = GetControlId() == CVHEditorBase::kFirstTabButton;
    const ui::Rect client = parent.GetClientRect();
    const ui::Rect at = first ? ui::Rect{} : ui::Rect{client.right, client.bottom, client.right, client.bottom};
    if (!Create(ui::WindowKind::Generic, u"TAB", ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP, at, &parent, GetControlId()))
        return false;
    // The dialog manager walks siblings in this order for Tab, which is what puts the stop before
    // or after the controls. A control later placed beyond either end falls outside the bracket.
    ui::SetWindowPos(GetHandle(), first ? ui::HWND_TOP : ui::HWND_BOTTOM, 0, 0, 0, 0, ui::SWP_NOMOVE | ui::SWP_NOSIZE);
    return true;
}

bool CVHTabField::AttachEditor(CVHEditorBase* editor) {
    CVHField::AttachEditor(editor);
    // The base's result is not used: success means having a window, so attaching before
    // CreateTabWindow gives false.
    return Exists();
}

ui::Window* CVHTabField::GetWnd() const { return Exists() ? const_cast<CVHTabField*>(this) : nullptr; }

std::optional<ui::LResult> CVHTabField::OnFocus(ui::WParam, ui::LParam) {
    CVHViewFrame* frame = m_pView ? m_pView->GetOwnerFrame() : nullptr;
    if (!frame) return 0;
    // The view whose tab stop the focus reached is the one the keyboard is in, however the
    // focus got into it (a click lands on a control, not on its view).
    frame->SetActiveClient(m_pView);
    // The frame wraps around, so when its only activatable client is this view, Tab past the last
    // control returns to its first one.
    if (GetControlId() == CVHEditorBase::kLastTabButton) frame->ActivateNextClient();
    else if (GetControlId() == CVHEditorBase::kFirstTabButton) frame->ActivatePreviousClient();
    return 0;
}
