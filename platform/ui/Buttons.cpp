// Push buttons, check boxes, radio buttons and group boxes.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/OwnerDraw.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QGroupBox>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace ui::detail {

namespace {

// Auto radio buttons: the group runs from a WS_GROUP button to the next control with WS_GROUP.
void CheckRadioInGroup(HWND button) {
    // Works out the group from the parent's child list: it walks back from `button` to the nearest
    // WS_GROUP control, or the first child if there is none, then forward until the next WS_GROUP.
    // With A (WS_GROUP), B, C, D (WS_GROUP) and C as `button`, the range is A to C, so C is
    // checked, A and B are cleared and D keeps its state. A button or parent without an entry
    // changes nothing.
    auto* e = Entry(button);
    if (!e || !e->parent) return;
    auto* parent = FromHandle(e->parent);
    if (!parent) return;
    auto children = parent->GetChildren();
    auto at = std::find(children.begin(), children.end(), button);
    if (at == children.end()) return;
    auto first = at;
    while (first != children.begin()) {
        auto* pe = Entry(*first);
        if (pe && (pe->style & WS_GROUP)) break;
        --first;
    }
    for (auto it = first; it != children.end(); ++it) {
        auto* ce = Entry(*it);
        if (!ce) continue;
        // The range's own first control may carry WS_GROUP; a later one with it starts the next
        // group.
        if (it != first && (ce->style & WS_GROUP)) break;
        // Other kinds of control inside the range are passed over without ending the group.
        if (ce->kind == WindowKind::RadioButton)
            if (auto* rb = qobject_cast<QRadioButton*>(ce->widget.data())) {
                ProgrammaticScope scope(ce);
                // setChecked does not emit clicked, so none of these changes sends the parent a
                // BN_CLICKED.
                rb->setChecked(*it == button);
            }
    }
}

// BS_OWNERDRAW: the owner paints the button (WM_DRAWITEM, offered to the button's own object
// first); the pointer's moves over it and its leaving reach the button's object.
class OwnerDrawnButton : public QPushButton {
public:
    OwnerDrawnButton(HWND h, const QString& text, QWidget* parent) : QPushButton(text, parent), h_(h) {
        // Without tracking, Qt reports moves only while a mouse button is held, and plain hovering
        // would never arrive as WM_MOUSEMOVE.
        setMouseTracking(true);
    }

protected:
    // Replaces Qt's drawing altogether: the base paintEvent is not called, so nothing appears
    // except what the receiver of the draw item paints. A button whose entry is gone paints
    // nothing.
    void paintEvent(QPaintEvent*) override {
        HandleEntry* e = Entry(h_);
        if (!e) return;
        QPainter painter(this);
        DrawItem item;
        item.ctlType = ODT_BUTTON;
        item.ctlId = e->id;
        item.itemId = 0;
        // The flags combine: a pressed, enabled button with the focus gives ODS_SELECTED |
        // ODS_FOCUS.
        item.itemState = (isDown() ? ODS_SELECTED : 0u) | (isEnabled() ? 0u : ODS_DISABLED) | (hasFocus() ? ODS_FOCUS : 0u);
        item.hwndItem = h_;
        item.rcItem = {0, 0, width(), height()};
        SendDrawItem(e, item, painter);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        const HWND h = h_;
        const QPoint at = event->position().toPoint();
        Application::Instance().Guard([h, at] {
            // The position is packed with x in the low 16 bits and y in the high 16, so (10, 5)
            // travels as 0x0005000A.
            ui::SendMessage(h, WM_MOUSEMOVE, 0, static_cast<LParam>((at.x() & 0xFFFF) | ((at.y() & 0xFFFF) << 16)));
        });
        QPushButton::mouseMoveEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        const HWND h = h_;
        Application::Instance().Guard([h] { ui::SendMessage(h, WM_MOUSELEAVE, 0, 0); });
        QPushButton::leaveEvent(event);
    }

private:
    HWND h_;
};

QWidget* MakePushButton(HandleEntry* e, std::u16string_view text, QWidget* parentWidget) {
    const HWND h = e->hwnd;
    auto* b = (e->style & BS_TYPEMASK) == BS_OWNERDRAW ? new OwnerDrawnButton(h, DisplayText(text), parentWidget)
                                                        : new QPushButton(DisplayText(text), parentWidget);
    // In a dialog Qt makes push buttons auto-default, and the default would then move with the
    // focus; here it follows BS_DEFPUSHBUTTON alone.
    b->setAutoDefault(false);
    b->setDefault((e->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    // The lambda keeps the handle and not the entry pointer, so each click looks the button up
    // afresh.
    QObject::connect(b, &QPushButton::clicked, b, [h] {
        Application::Instance().Guard([h] { detail::NotifyParent(h, BN_CLICKED); });
    });
    return b;
}

QWidget* MakeCheckBox(HandleEntry* e, std::u16string_view text, QWidget* parentWidget) {
    const HWND h = e->hwnd;
    auto* c = new QCheckBox(DisplayText(text), parentWidget);
    const unsigned type = e->style & BS_TYPEMASK;
    // Only the two three-state types let clicks cycle through the partially checked state.
    c->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
    // Qt changes the check state before it emits clicked, so a parent that asks with BM_GETCHECK
    // reads the new state.
    QObject::connect(c, &QCheckBox::clicked, c, [h] {
        Application::Instance().Guard([h] { detail::NotifyParent(h, BN_CLICKED); });
    });
    return c;
}

QWidget* MakeRadioButton(HandleEntry* e, std::u16string_view text, QWidget* parentWidget) {
    const HWND h = e->hwnd;
    auto* r = new QRadioButton(DisplayText(text), parentWidget);
    // Qt's own exclusion spans all radio buttons of one parent widget, which would merge separate
    // WS_GROUP groups.
    r->setAutoExclusive(false);
    const bool automatic = (e->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
    QObject::connect(r, &QRadioButton::clicked, r, [h, automatic] {
        Application::Instance().Guard([h, automatic] {
            // With Qt's exclusion off, clicking a checked button unchecks it; this checks it again
            // and clears the others, before the parent is told, so its handler sees the group
            // settled.
            if (automatic) CheckRadioInGroup(h);
            detail::NotifyParent(h, BN_CLICKED);
        });
    });
    return r;
}

QWidget* MakeGroupBox(HandleEntry*, std::u16string_view text, QWidget* parentWidget) {
    return new QGroupBox(DisplayText(text), parentWidget);
}

// An icon button (BS_ICON) with its icon set shows the picture instead of its caption.
bool IconShown(HandleEntry* e) {
    return (e->style & BS_ICON) && e->widget && e->widget->property("iconHandle").toUInt() != 0;
}

// Serves all four button classes, so each case casts to the widget type it needs and passes over
// the others. An empty optional means the message was not handled here.
std::optional<LResult> ButtonProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    QWidget* w = e->widget;
    switch (msg) {
    case WM_SETTEXT: {
        if (w->isWindow()) return std::nullopt;
        ProgrammaticScope scope(e);
        // A button showing an icon keeps its caption without drawing it.
        if (IconShown(e)) w->setProperty("iconCaption", MessageText(lParam));
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(MessageText(lParam));
        else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(MessageText(lParam));
        return 1;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (w->isWindow()) return std::nullopt;
        QString t;
        // The button's own text is empty while the icon shows, so the caption comes from the
        // property.
        if (IconShown(e)) t = w->property("iconCaption").toString();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) t = g->title();
        return msg == WM_GETTEXTLENGTH ? t.size() : CopyText(t, wParam, lParam);
    }
    case BM_GETIMAGE:
        return wParam == IMAGE_ICON ? static_cast<LResult>(w->property("iconHandle").toUInt()) : 0;
    case BM_SETIMAGE: {
        auto* b = qobject_cast<QPushButton*>(w);
        if (!b || wParam != IMAGE_ICON) return 0;
        // The old handle, whether the icon was shown and the caption must all be read before
        // iconHandle is overwritten, because IconShown depends on that property.
        const LResult previous = static_cast<LResult>(w->property("iconHandle").toUInt());
        const auto icon = static_cast<HICON>(lParam);
        const QPixmap picture = IconPixmap(icon);
        const bool wasShown = IconShown(e);
        const QString caption = wasShown ? w->property("iconCaption").toString() : b->text();
        // An icon without a picture is stored as 0, which counts as no icon and brings the caption
        // back.
        w->setProperty("iconHandle", picture.isNull() ? 0u : static_cast<unsigned>(icon));
        b->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
        if (!picture.isNull()) b->setIconSize(picture.size());
        ProgrammaticScope scope(e);
        // With BS_ICON, a button captioned "Open" moves "Open" to iconCaption and empties its
        // text; clearing the icon later puts it back. Without BS_ICON the caption stays beside the
        // picture.
        if (IconShown(e)) {
            w->setProperty("iconCaption", caption);
            b->setText(QString());
        } else if (wasShown) {
            b->setText(caption);
        }
        return previous;
    }
    case BM_GETCHECK:
        if (auto* c = qobject_cast<QCheckBox*>(w))
            return c->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : c->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        if (auto* r = qobject_cast<QRadioButton*>(w)) return r->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        return 0;
    case BM_SETCHECK: {
        ProgrammaticScope scope(e);
        // On a two-state box BST_INDETERMINATE counts as any nonzero value and checks it.
        if (auto* c = qobject_cast<QCheckBox*>(w))
            c->setCheckState(wParam == BST_INDETERMINATE && c->isTristate() ? Qt::PartiallyChecked
                             : wParam ? Qt::Checked : Qt::Unchecked);
        // Sets this button alone; the rest of its group is left as it was.
        if (auto* r = qobject_cast<QRadioButton*>(w)) r->setChecked(wParam == BST_CHECKED);
        return 0;
    }
    case BM_CLICK:
        // click() emits clicked, so this takes the same path as a user's click, radio grouping and
        // BN_CLICKED included. A disabled button ignores it.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isEnabled()) b->click();
        return 0;
    case BM_SETSTYLE:
        // Only the low 16 bits are replaced: 0x50010000 with wParam 1 becomes 0x50010001.
        e->style = (e->style & ~0xFFFFu) | (static_cast<unsigned>(wParam) & 0xFFFFu);
        if (auto* pb = qobject_cast<QPushButton*>(w)) pb->setDefault((wParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return 0;
    default: return std::nullopt;
    }
}

} // namespace

const ControlClass kPushButtonClass{MakePushButton, ButtonProc};
const ControlClass kCheckBoxClass{MakeCheckBox, ButtonProc};
const ControlClass kRadioButtonClass{MakeRadioButton, ButtonProc};
const ControlClass kGroupBoxClass{MakeGroupBox, ButtonProc};

} // namespace ui::detail

namespace ui {

// Both ends of the id range are included and ids without a control are skipped. With 100 to 102
// and `check` 101, only 101 ends up checked; a `check` outside the range clears them all. WS_GROUP
// plays no part.
void CheckRadioButton(const Window& dialog, int first, int last, int check) {
    for (int id = first; id <= last; ++id)
        if (HWND h = dialog.GetDlgItemHandle(id)) SendMessage(h, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A handle without an entry or widget is ignored.
void SetToolTip(HWND hwnd, std::u16string_view text) {
    if (auto* e = detail::Entry(hwnd); e && e->widget) e->widget->setToolTip(detail::ToQ(text));
}

std::u16string GetToolTip(HWND hwnd) {
    auto* e = detail::Entry(hwnd);
    return e && e->widget ? detail::FromQ(e->widget->toolTip()) : std::u16string();
}

} // namespace ui
