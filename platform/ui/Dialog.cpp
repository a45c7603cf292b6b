#include "platform/ui/Dialog.h"

#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"
#include "platform/ui/ModalService.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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

namespace {

constexpr unsigned kDsAbsAlign = 0x01;

// The window the user sees as the dialog's owner: the nearest document window or top-level
// window of `parent` that is shown and not minimised, else the main window. None without either.
QWidget* OwnerFrame(Window* parent) {
    QWidget* w = nullptr;
    if (parent)
        if (auto* e = detail::Entry(parent->GetHandle()); e && e->widget) w = e->widget;
    for (; w; w = w->parentWidget())
        if ((w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) && w->isVisible() && !w->isMinimized()) return w;
    if (auto* e = detail::Entry(Application::Instance().GetMainWindow()); e && e->widget && e->widget->isVisible())
        return e->widget->window();
    return nullptr;
}

QRect ScreenRectOf(QWidget* w) {
    if (w->isWindow()) return w->frameGeometry();
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}

} // namespace

// In the middle of the owner, as the framework the dialogs were written for centres them, kept
// on the owner's screen.
void detail::CentreOnOwner(QWidget* dialog, Window* parent) {
    QWidget* owner = OwnerFrame(parent);
    const QRect around = owner ? ScreenRectOf(owner) : QRect();
    QScreen* screen = owner ? owner->screen() : QApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : around;
    const QRect centreOf = around.isValid() ? around : area;
    if (!centreOf.isValid()) return;
    // A window not shown yet has no frame: it will get one like its owner's.
    QSize size = dialog->frameGeometry().size();
    if (!dialog->isVisible() && owner) {
        const QWidget* top = owner->window();
        size += top->frameGeometry().size() - top->geometry().size();
    }
    int x = centreOf.center().x() - size.width() / 2;
    int y = centreOf.center().y() - size.height() / 2;
    if (area.isValid()) {
        x = std::max(area.left(), std::min(x, area.right() + 1 - size.width()));
        y = std::max(area.top(), std::min(y, area.bottom() + 1 - size.height()));
    }
    dialog->move(x, y);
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
    const bool centre = !child && t.rect.left == 0 && t.rect.top == 0 && !(t.style & kDsAbsAlign);
    const QPoint placed = e->widget->pos();
    const bool focus = SendMessage(WM_INITDIALOG, 0, 0) != 0;
    // A dialog left where its template put it, (0, 0) of its owner, goes to the middle of the
    // owner; one that placed itself while it initialised stays there.
    if (centre && Exists() && detail::Entry(GetHandle())->widget->pos() == placed)
        detail::CentreOnOwner(detail::Entry(GetHandle())->widget, parent);
    if (focus && Exists()) {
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
    // The focus goes back where it was when the dialog ends, as the dialog manager gives it
    // back to its owner: the window system would otherwise pick a window of its own.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const QPointer<QWidget> active = QApplication::activeWindow();
    if (!CreateWindowFromTemplate(data_->parent, true)) return -1;
    ShowWindow(SW_SHOW);
    if (pendingFocus_) FromHandle(pendingFocus_)->SetFocus();
    int result = ModalService::Current().RunDialog(*this);
    if (Exists()) DestroyWindow();
    data_->modal = false;
    detail::GiveBackFocus(active, focused);
    return result;
}

namespace detail {

void GiveBackFocus(const QPointer<QWidget>& active, const QPointer<QWidget>& focused) {
    if (!active || !active->isVisible()) return;
    QWidget* target = focused && focused->isVisible() && focused->window() == active ? focused.data() : nullptr;
    // A document window the dialog activated keeps the activation: the focus goes into it,
    // as the frame gives it to the active child window, not back to the one left before.
    QMdiSubWindow* sub = nullptr;
    for (QWidget* w = target; w && !sub; w = w->parentWidget()) sub = qobject_cast<QMdiSubWindow*>(w);
    if (sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() && sub->mdiArea()->activeSubWindow() != sub)
        target = sub->mdiArea()->activeSubWindow();
    if (target) target->setFocus(Qt::ActiveWindowFocusReason);
    // At once, as the dialog manager does before the dialog's caller goes on: a focus that
    // arrived later would put the focused field's message over what the caller then shows.
    active->activateWindow();
    QApplication::setActiveWindow(active);
}

} // namespace detail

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
