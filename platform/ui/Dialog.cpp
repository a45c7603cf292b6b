#include "platform/ui/Dialog.h"

#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"
#include "platform/ui/ModalService.h"

#include <QLabel>
#include <QWidget>

namespace ui {

struct Dialog::Data {
    unsigned templateId = 0;
    Window* parent = nullptr;
    std::optional<DialogTemplate> tmpl;
    bool modal = false;
    bool ended = false;
    int result = IDCANCEL;
};

Dialog::Dialog(unsigned templateId, Window* parent) : data_(std::make_unique<Data>()) {
    data_->templateId = templateId;
    data_->parent = parent;
}

Dialog::~Dialog() {
    if (Exists()) DestroyWindow();
}

void Dialog::SetTemplate(DialogTemplate dialogTemplate) { data_->tmpl = std::move(dialogTemplate); }
unsigned Dialog::GetTemplateId() const { return data_->templateId; }
bool Dialog::IsModal() const { return data_->modal; }
bool Dialog::IsEnded() const { return data_->ended; }
int Dialog::GetResult() const { return data_->result; }

const MessageMap* Dialog::Map() {
    static const MessageMap map(Window::Map(), {
        OnMessage(WM_INITDIALOG, &Dialog::HandleInitDialog),
        OnControl(BN_CLICKED, IDOK, &Dialog::HandleOk),
        OnControl(BN_CLICKED, IDCANCEL, &Dialog::HandleCancel),
        OnMessage(WM_CLOSE, &Dialog::HandleClose),
    });
    return &map;
}

LResult Dialog::HandleInitDialog(WParam, LParam) { return OnInitDialog() ? 1 : 0; }
void Dialog::HandleOk() { OnOK(); }
void Dialog::HandleCancel() { OnCancel(); }

// Closing a dialog's window is its Cancel, as the system's dialog manager does it.
LResult Dialog::HandleClose(WParam, LParam) {
    SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), static_cast<LParam>(GetDlgItemHandle(IDCANCEL)));
    return 0;
}

int Dialog::GetDefaultId() const {
    for (HWND c : GetChildren())
        if (auto* e = detail::Entry(c); e && e->kind == WindowKind::PushButton &&
                                        (e->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return e->id;
    return IDOK;
}

bool Dialog::CreateWindowFromTemplate(Window* parent, bool modal, bool child) {
    if (Exists()) return false;
    if (!data_->tmpl && data_->templateId) data_->tmpl = DialogTemplate::Load(data_->templateId);
    if (!data_->tmpl) return false;
    const DialogTemplate& t = *data_->tmpl;
    data_->modal = modal;
    data_->ended = false;
    data_->result = IDCANCEL;
    Rect size = MapDialogRect({0, 0, t.rect.Width(), t.rect.Height()});
    Rect at = MapDialogRect(t.rect);
    const unsigned style = child ? (t.style & ~WS_VISIBLE) | WS_CHILD : t.style & ~WS_VISIBLE & ~WS_CHILD;
    if (!Window::Create(WindowKind::Dialog, t.caption, style,
                        {at.left, at.top, at.left + size.Width(), at.top + size.Height()}, parent, 0))
        return false;
    auto* e = detail::Entry(GetHandle());
    e->widget->setFixedSize(size.Width(), size.Height());
    if (modal) e->widget->setWindowModality(Qt::ApplicationModal);
    detail::CreateTemplateControls(*this, t);
    if (SendMessage(WM_INITDIALOG, 0, 0) && Exists()) {
        for (HWND c : GetChildren()) {
            auto* ce = detail::Entry(c);
            if (ce && (ce->style & WS_TABSTOP) && ce->widget->isEnabled() && !ce->widget->isHidden()) {
                pendingFocus_ = c;
                break;
            }
        }
    }
    return Exists();
}

namespace detail {

void CreateTemplateControls(Window& host, const DialogTemplate& t) {
    QLabel* pendingBuddy = nullptr;
    for (const auto& item : t.items) {
        auto control = std::make_unique<Window>();
        const WindowKind kind = KindFromClass(item.controlClass, item.style);
        if (!control->Create(kind, item.text, item.style | WS_CHILD, MapDialogRect(item.rect), &host, item.id))
            continue;
        auto* ce = detail::Entry(control->GetHandle());
        // A static's mnemonic moves the focus to the control after it.
        if (pendingBuddy && kind != WindowKind::Static && kind != WindowKind::GroupBox) {
            pendingBuddy->setBuddy(ce->widget);
            pendingBuddy = nullptr;
        }
        if (kind == WindowKind::Static && item.text.find(u'&') != std::u16string::npos)
            pendingBuddy = qobject_cast<QLabel*>(ce->widget.data());
        ce->ownedObject = std::move(control);
    }
}

} // namespace detail

int Dialog::DoModal() {
    if (!CreateWindowFromTemplate(data_->parent, true)) return -1;
    ShowWindow(SW_SHOW);
    if (pendingFocus_) FromHandle(pendingFocus_)->SetFocus();
    int result = ModalService::Current().RunDialog(*this);
    if (Exists()) DestroyWindow();
    data_->modal = false;
    return result;
}

bool Dialog::Create(Window* parent) { return CreateModeless(parent ? parent : data_->parent, false); }

bool Dialog::CreateChild(Window* parent) { return parent && CreateModeless(parent, true); }

bool Dialog::CreateModeless(Window* parent, bool child) {
    if (!CreateWindowFromTemplate(parent, false, child)) return false;
    if (data_->tmpl->style & WS_VISIBLE) {
        ShowWindow(SW_SHOW);
        if (pendingFocus_ && IsWindow(pendingFocus_)) FromHandle(pendingFocus_)->SetFocus();
    }
    return true;
}

void Dialog::EndDialog(int result) {
    data_->result = result;
    if (data_->modal) {
        data_->ended = true;
        if (Exists()) ShowWindow(SW_HIDE);
    } else if (Exists()) {
        data_->ended = true;
        DestroyWindow();
    }
}

} // namespace ui
