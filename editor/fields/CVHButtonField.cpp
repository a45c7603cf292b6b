/*
 * Makes a push button a field of an editor, either by attaching to a dialog's control or by
 * creating a window of its own, with an icon if asked. Clicks come in as reflected WM_COMMAND
 * messages, or from Enter outside a dialog, and both end in OnClicked, which notifies the click
 * server. Focus changes are passed on to the base field's handlers.
 */
#include "editor/fields/CVHButtonField.h"

#include "editor/fields/CVHEditorBase.h"
#include "editor/views/DialogFont.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Messages.h"

CVHButtonField::CVHButtonField(int controlId) : CVHField(controlId) {}

CVHButtonField::CVHButtonField(CVHEditorBase* editor, int controlId, unsigned iconId, unsigned style)
    : CVHField(editor, controlId) {
    ui::Window* window = editor ? editor->GetWindow() : nullptr;
    ui::Window* old = window ? window->GetDlgItem(controlId) : nullptr;
    // With no control of that id the field stays without a window.
    if (!old) return;
    // Caption and place are read before the old control is destroyed; its screen rectangle is
    // converted to the parent's client coordinates, which a child window is created with.
    m_Text = CStr(old->GetWindowText());
    const ui::Rect rect = ui::MapWindowPoints(0, window->GetHandle(), old->GetWindowRect());
    old->DestroyWindow();
    if (!Create(ui::WindowKind::PushButton, m_Text.Str(), style | ui::WS_CHILD, rect, window, controlId)) return;
    SetIconAndTip(iconId);
}

std::unique_ptr<CVHButtonField> CVHButtonField::CreateWithIcon(CVHEditorBase* editor, const ui::Rect& rect, unsigned style,
                                                               const CStr& caption, int controlId, unsigned iconId) {
    auto field = std::make_unique<CVHButtonField>(controlId);
    field->m_pEditor = editor;
    field->m_Text = caption;
    // A style of 0 selects a visible tab stop. A caller's own style must bring WS_VISIBLE and
    // WS_TABSTOP itself, as just WS_CHILD of these three is added below.
    if (!style) style = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP;
    if (iconId) style |= ui::BS_ICON;
    ui::Window* window = editor ? editor->GetWindow() : nullptr;
    if (window && field->Create(ui::WindowKind::PushButton, caption.Str(), style | ui::WS_CHILD, rect, window, controlId)) {
        SetDialogFont(*field);
        if (iconId) field->SetIconAndTip(iconId);
    }
    // The field is returned even when no window could be made; Exists tells the two cases apart.
    return field;
}

void CVHButtonField::SetIconAndTip(unsigned iconId) {
    if (!Exists() || !iconId) return;
    if (!(GetStyle() & ui::BS_ICON)) ModifyStyle(0, ui::BS_ICON);
    SendMessage(ui::BM_SETIMAGE, ui::IMAGE_ICON, static_cast<ui::LParam>(ui::LoadIcon(iconId)));
    // A button showing an icon does not draw its caption, so the caption becomes the tip, without
    // its mnemonic mark: "&Open" gives "Open".
    CStr tip = m_Text;
    tip.RemoveFirst(u"&");
    ui::SetToolTip(GetHandle(), tip.Str());
}
CVHButtonField::~CVHButtonField() = default;

const ui::MessageMap* CVHButtonField::Map() {
    static const ui::MessageMap map(ui::Window::Map(), {
        ui::OnMessage(ui::WM_SETFOCUS, &CVHButtonField::OnFocusIn),
        ui::OnMessage(ui::WM_KILLFOCUS, &CVHButtonField::OnFocusOut),
        ui::OnMessageIf(ui::WM_REFLECT_BASE + ui::WM_COMMAND, &CVHButtonField::OnReflectedCommand),
        ui::OnMessageIf(ui::WM_KEYDOWN, &CVHButtonField::OnKeyDown),
    });
    return &map;
}

bool CVHButtonField::AttachEditor(CVHEditorBase* editor) { return AttachWindowControl(editor); }

ui::Window* CVHButtonField::GetWnd() const {
    return Exists() ? const_cast<CVHButtonField*>(this) : nullptr;
}

bool CVHButtonField::SetNotifyChanges(bool notify) {
    m_ClickedServer.Enable(notify);
    return CVHField::SetNotifyChanges(notify);
}

void CVHButtonField::OnClicked() { m_ClickedServer.Notify(this, CEventServer::EV_CLICK, static_cast<std::uint32_t>(m_nControlId), 0); }

ui::LResult CVHButtonField::OnFocusIn(ui::WParam previous, ui::LParam lParam) {
    // The default handling comes first and the field is told afterwards; OnFocusOut keeps the
    // reverse order.
    DefWindowProc(ui::WM_SETFOCUS, previous, lParam);
    OnSetFocus(static_cast<ui::HWND>(previous));
    return 0;
}

ui::LResult CVHButtonField::OnFocusOut(ui::WParam next, ui::LParam lParam) {
    OnKillFocus(static_cast<ui::HWND>(next));
    DefWindowProc(ui::WM_KILLFOCUS, next, lParam);
    return 0;
}

std::optional<ui::LResult> CVHButtonField::OnReflectedCommand(ui::WParam wParam, ui::LParam) {
    if (ui::HiWord(wParam) == ui::BN_CLICKED) OnClicked();
    // The dialog still sees the click: OK, Cancel and its own handlers depend on it.
    return std::nullopt;
}

std::optional<ui::LResult> CVHButtonField::OnKeyDown(ui::WParam key, ui::LParam lParam) {
    // The result is taken before OnClicked, so the default handling of the key is finished when
    // the click handlers run.
    const ui::LResult r = DefWindowProc(ui::WM_KEYDOWN, key, lParam);
    // In a dialog Enter reaches the button as a click through the dialog manager.
    if (key == ui::VK_RETURN && !dynamic_cast<ui::Dialog*>(GetTopLevel())) OnClicked();
    return r;
}
