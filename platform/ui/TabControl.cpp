// Tab controls: a widget of our own that keeps the tabs and draws them, leaving each tab's face
// to its owner when owner-drawn. QTabBar was not used: it sizes, elides and selects tabs by its
// own rules, and its selection cannot be refused before it moves.
#include "platform/ui/TabControl.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DC.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace ui::detail {

namespace {

// The tab row starts this far inside the control; the display area's border is as wide.
constexpr int kMargin = 2;
// Padding round a tab's text when the tab is sized by it.
constexpr int kTextPadX = 6, kTextPadY = 3;

// One tab. The text may hold several lines, of which ItemWidth measures the widest; the control
// only stores the data word and hands it to the owner in DrawItem.
struct TabItem {
    QString text;
    std::intptr_t data = 0;
};

// Holds the tabs, the selection and the focused tab, and works out all geometry from them on
// demand. Nothing is cached, so a change to a text, the size or the style needs only update() to
// be shown. selected and focus are -1 or a valid index, and code that adds or removes items must
// adjust both.
class TabWidget : public QWidget {
public:
    // Qt::TabFocus without click focus is what keeps a mouse press from taking the focus.
    TabWidget(HWND h, QWidget* parent) : QWidget(parent), hwnd(h) { setFocusPolicy(Qt::TabFocus); }

    int Count() const { return static_cast<int>(items.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    // The style is read from the handle's entry each time, so a change counts at once; without an
    // entry it is 0.
    unsigned Style() const {
        const HandleEntry* e = Entry(hwnd);
        return e ? e->style : 0;
    }
    // Without a set height the row fits one line of the font: a font 16 pixels high gives 16 + 2 *
    // 3 = 22.
    int RowHeight() const { return size.cy > 0 ? size.cy : fontMetrics().height() + 2 * kTextPadY; }
    // The index must be valid, as it is not checked here. A set width counts only with
    // TCS_FIXEDWIDTH; otherwise the widest line decides, so a line of 40 pixels gives 40 + 2 * 6 =
    // 52.
    int ItemWidth(int index) const {
        if ((Style() & TCS_FIXEDWIDTH) && size.cx > 0) return size.cx;
        int widest = 0;
        for (const QString& line : items[static_cast<std::size_t>(index)].text.split(u'\n'))
            widest = std::max(widest, fontMetrics().horizontalAdvance(line));
        return widest + 2 * kTextPadX;
    }
    // The left edge is the sum of the widths before it. With widths 50 and 60, tab 1 runs from 2 +
    // 50 = 52 to 112. The index must be valid.
    Rect ItemRect(int index) const {
        int left = kMargin;
        for (int i = 0; i < index; ++i) left += ItemWidth(i);
        return {left, kMargin, left + ItemWidth(index), kMargin + RowHeight()};
    }
    // Right and bottom edges are exclusive, so the x where two tabs meet belongs to the right-hand
    // one and no point hits two tabs.
    int HitTest(Point at) const {
        for (int i = 0; i < Count(); ++i) {
            const Rect r = ItemRect(i);
            if (at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom) return i;
        }
        return -1;
    }

    // WM_NOTIFY to the control's own object, then to the parent; the answer of whoever took it.
    LResult Notify(int code) {
        Window* object = FromHandle(hwnd);
        HandleEntry* e = Entry(hwnd);
        if (!object || !e) return 0;
        // The header lives on this stack frame, so a receiver may use the pointer only during the
        // call.
        NotifyHeader nm{hwnd, e->id, code};
        // An empty answer means that the object's map did not take the message, and only then is
        // the parent asked. Without a parent the answer is 0, which for TCN_SELCHANGING allows the
        // change.
        if (auto r = object->RouteMessage(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WParam>(e->id), reinterpret_cast<LParam>(&nm)))
            return *r;
        return e->parent ? ui::SendMessage(e->parent, WM_NOTIFY, static_cast<WParam>(e->id), reinterpret_cast<LParam>(&nm)) : 0;
    }

    // The user's choice of a tab: asked, then made, then told.
    void Choose(int index) {
        // Out-of-range indices are dropped here, so callers such as keyPressEvent may pass -1 or
        // Count() unchecked. Choosing the selected tab again sends nothing.
        if (!Valid(index) || index == selected) return;
        // The handler of TCN_SELCHANGING may destroy this control. The guarded pointer then turns
        // null and no member is touched any more.
        QPointer<TabWidget> self(this);
        if (Notify(TCN_SELCHANGING) != 0 || !self) return;
        // The selection moves before TCN_SELCHANGE goes out, so a handler that asks GetCurSel gets
        // the new tab. That notice comes last because its handler may destroy the control too.
        selected = focus = index;
        update();
        Notify(TCN_SELCHANGE);
    }

    HWND hwnd;
    std::vector<TabItem> items;
    // A width or height of 0 means not set, and the size then comes from the font and the text.
    Size size;
    int selected = -1;
    int focus = -1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const unsigned long face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_3DHIGHLIGHT),
                            shadow = GetSysColor(COLOR_3DSHADOW);
        DC dc = MakePaintDC(painter);
        const Rect client{0, 0, width(), height()};
        dc.FillSolidRect(client, face);
        // The display area's border; its top line stays open under the selected tab.
        const int top = kMargin + RowHeight();
        const Rect open = Valid(selected) ? ItemRect(selected) : Rect{};
        dc.SetPenColor(light);
        dc.MoveTo(0, client.bottom - 1);
        dc.LineTo(0, top);
        // With a selected tab the line is drawn in two pieces, up to its left edge and on from its
        // right edge, which leaves the gap. Without one it runs across the whole width.
        if (open.IsEmpty()) {
            dc.LineTo(client.right, top);
        } else {
            dc.LineTo(open.left, top);
            dc.MoveTo(open.right, top);
            dc.LineTo(client.right, top);
        }
        dc.SetPenColor(shadow);
        dc.MoveTo(client.right - 1, top + 1);
        dc.LineTo(client.right - 1, client.bottom - 1);
        dc.LineTo(0, client.bottom - 1);

        // The entry is fetched here for the owner's drawing and tested before each tab, since a
        // handler may remove it.
        HandleEntry* e = Entry(hwnd);
        const bool ownerDrawn = (Style() & TCS_OWNERDRAWFIXED) != 0;
        for (int i = 0; i < Count() && e; ++i) {
            const Rect r = ItemRect(i);
            if (ownerDrawn) {
                DrawItem item;
                item.ctlType = ODT_TAB;
                item.ctlId = e->id;
                item.itemId = i;
                item.itemState = i == selected ? ODS_SELECTED : 0u;
                item.hwndItem = hwnd;
                item.rcItem = r;
                item.itemData = items[static_cast<std::size_t>(i)].data;
                SendDrawItem(e, item, painter);
                // SendDrawItem runs the owner's code, which may destroy the control. The entry is
                // looked up again, and painting stops if it has gone.
                e = Entry(hwnd);
                if (!e) return;
            } else {
                Rect text = r;
                dc.DrawText(FromQ(items[static_cast<std::size_t>(i)].text), text,
                            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            }
            // The tab's outline: lit on the left and top, shaded on the right.
            dc.SetPenColor(light);
            dc.MoveTo(r.left, r.bottom - 1);
            dc.LineTo(r.left, r.top);
            dc.LineTo(r.right - 1, r.top);
            // Only the pen colour changes here; the line goes on from the top right corner where
            // the lit one ended.
            dc.SetPenColor(shadow);
            dc.LineTo(r.right - 1, r.bottom);
        }
        // The rectangle follows focus, not selected, as SetCurFocus can set them apart. It is
        // drawn last, over the owner's painting, 3 pixels inside the tab.
        if (hasFocus() && Valid(focus)) {
            const Rect r = ItemRect(focus);
            dc.DrawFocusRect({r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
        }
    }
    // The press is not acted on here: the tab is chosen in TabControlProc when WM_LBUTTONDOWN
    // arrives there.
    void mousePressEvent(QMouseEvent* event) override { MouseEvent(this, event); }
    void mouseReleaseEvent(QMouseEvent* event) override { MouseEvent(this, event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { MouseEvent(this, event); }
    // Moves from the selected tab without wrapping round. On the last of 3 tabs Right asks for 3,
    // which Choose ignores. With nothing selected Right gives 0, the first tab, and Left gives -2,
    // which is ignored too. Other keys go on to QWidget.
    void keyPressEvent(QKeyEvent* event) override {
        int to = -1;
        switch (event->key()) {
        case Qt::Key_Left: to = selected - 1; break;
        case Qt::Key_Right: to = selected + 1; break;
        case Qt::Key_Home: to = 0; break;
        case Qt::Key_End: to = Count() - 1; break;
        default: return QWidget::keyPressEvent(event);
        }
        // Choose runs the program's notification handlers, so it is called through the
        // application's Guard.
        Application::Instance().Guard([&] { Choose(to); });
    }
    // The focus rectangle is drawn only while the control has the focus, so gaining or losing it
    // needs a repaint.
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        update();
    }
};

// Gives null when the handle has no entry or its widget is of another kind. The TabControl
// functions below rely on that to fail quietly when there is no window.
TabWidget* Widget(HWND hwnd) {
    HandleEntry* e = Entry(hwnd);
    return e ? dynamic_cast<TabWidget*>(e->widget.data()) : nullptr;
}

QWidget* MakeTabControl(HandleEntry* e, std::u16string_view, QWidget* parentWidget) {
    return new TabWidget(e->hwnd, parentWidget);
}

std::optional<LResult> TabControlProc(HandleEntry* e, Msg msg, WParam, LParam lParam) {
    auto* w = dynamic_cast<TabWidget*>(e->widget.data());
    if (!w) return std::nullopt;
    switch (msg) {
    case WM_LBUTTONDOWN: {
        // The casts to short keep the sign: a low word of 0xFFFF is x = -1, not 65535, and so hits
        // no tab.
        const Point at{static_cast<short>(LoWord(static_cast<std::uintptr_t>(lParam))),
                       static_cast<short>(HiWord(static_cast<std::uintptr_t>(lParam)))};
        const int index = w->HitTest(at);
        // A click beside the tabs counts as handled but changes nothing.
        if (index < 0) return 0;
        w->Choose(index);
        return 0;
    }
    // The style decides on fixed widths and owner drawing, so a new one can change the whole row.
    case WM_STYLECHANGED_INTERNAL: w->update(); return 0;
    default: return std::nullopt;
    }
}

} // namespace

const ControlClass kTabControlClass{MakeTabControl, TabControlProc};

} // namespace ui::detail

namespace ui {

using detail::TabWidget;
using detail::Widget;

bool TabControl::Create(unsigned style, const Rect& rect, Window* parent, int controlId) {
    return Window::Create(WindowKind::TabControl, u"", style | WS_CHILD, rect, parent, controlId);
}

int TabControl::InsertItem(int index, std::u16string_view text, std::intptr_t data) {
    TabWidget* w = Widget(GetHandle());
    if (!w || index < 0) return -1;
    // An index past the end appends; a negative one was refused above.
    index = std::min(index, w->Count());
    w->items.insert(w->items.begin() + index, {detail::ToQ(text), data});
    // The first tab is selected; later ones keep the selection on its tab.
    if (w->Count() == 1) w->selected = w->focus = 0;
    else {
        // With tab 2 selected, inserting at 1 makes it 3, while inserting at 3 leaves it at 2. A
        // value of -1 stays as it is, because index is at least 0.
        if (w->selected >= index) ++w->selected;
        if (w->focus >= index) ++w->focus;
    }
    w->update();
    return index;
}

bool TabControl::DeleteItem(int index) {
    TabWidget* w = Widget(GetHandle());
    if (!w || !w->Valid(index)) return false;
    w->items.erase(w->items.begin() + index);
    // With tab 3 selected, deleting tab 1 gives 2, deleting tab 5 leaves 3, and deleting tab 3
    // gives -1. No neighbour is selected in place of a deleted tab.
    auto follow = [&](int& at) { at = at == index ? -1 : at > index ? at - 1 : at; };
    follow(w->selected);
    follow(w->focus);
    w->update();
    return true;
}

bool TabControl::DeleteAllItems() {
    TabWidget* w = Widget(GetHandle());
    if (!w) return false;
    w->items.clear();
    w->selected = w->focus = -1;
    w->update();
    return true;
}

int TabControl::GetItemCount() const {
    const TabWidget* w = Widget(GetHandle());
    return w ? w->Count() : 0;
}

bool TabControl::GetItem(int index, std::u16string* text, std::intptr_t* data) const {
    const TabWidget* w = Widget(GetHandle());
    if (!w || !w->Valid(index)) return false;
    const detail::TabItem& item = w->items[static_cast<std::size_t>(index)];
    if (text) *text = detail::FromQ(item.text);
    if (data) *data = item.data;
    return true;
}

// With widths taken from the text, a new text also moves the tabs to its right, so the whole
// control is repainted.
bool TabControl::SetItemText(int index, std::u16string_view text) {
    TabWidget* w = Widget(GetHandle());
    if (!w || !w->Valid(index)) return false;
    w->items[static_cast<std::size_t>(index)].text = detail::ToQ(text);
    w->update();
    return true;
}

bool TabControl::SetItemData(int index, std::intptr_t data) {
    TabWidget* w = Widget(GetHandle());
    if (!w || !w->Valid(index)) return false;
    w->items[static_cast<std::size_t>(index)].data = data;
    // An owner may paint from the data word, so a new one needs a repaint.
    w->update();
    return true;
}

Size TabControl::SetItemSize(Size size) {
    TabWidget* w = Widget(GetHandle());
    if (!w) return {};
    // Taken before the change below. The width is that of the first tab as it is laid out, or the
    // stored width when there are no tabs.
    const Size before{w->Count() > 0 ? w->ItemWidth(0) : w->size.cx, w->RowHeight()};
    if (size.cx > 0) w->size.cx = size.cx;
    if (size.cy > 0) w->size.cy = size.cy;
    w->update();
    return before;
}

bool TabControl::GetItemRect(int index, Rect& rect) const {
    const TabWidget* w = Widget(GetHandle());
    if (!w || !w->Valid(index)) return false;
    rect = w->ItemRect(index);
    return true;
}

// The two directions undo each other. With a row of 22, the window rectangle (0, 0, 200, 100)
// gives the display area (2, 26, 198, 98): 2 pixels on three sides and 22 + 2 * 2 at the top. With
// larger set, the signs turn and the same amounts are added back.
void TabControl::AdjustRect(bool larger, Rect& rect) const {
    const TabWidget* w = Widget(GetHandle());
    if (!w) return;
    const int row = w->RowHeight();
    const int sign = larger ? -1 : 1;
    rect.left += sign * detail::kMargin;
    rect.top += sign * (row + 2 * detail::kMargin);
    rect.right -= sign * detail::kMargin;
    rect.bottom -= sign * detail::kMargin;
}

int TabControl::HitTest(Point at) const {
    const TabWidget* w = Widget(GetHandle());
    return w ? w->HitTest(at) : -1;
}

int TabControl::GetCurSel() const {
    const TabWidget* w = Widget(GetHandle());
    return w ? w->selected : -1;
}

// Moves the focused tab along with the selection. An answer of -1 can also mean that nothing was
// selected before.
int TabControl::SetCurSel(int index) {
    TabWidget* w = Widget(GetHandle());
    if (!w || !w->Valid(index)) return -1;
    const int before = w->selected;
    w->selected = w->focus = index;
    w->update();
    return before;
}

int TabControl::GetCurFocus() const {
    const TabWidget* w = Widget(GetHandle());
    return w ? w->focus : -1;
}

// Moves only the focus rectangle; the selection stays, and the arrow keys still start from the
// selected tab.
void TabControl::SetCurFocus(int index) {
    TabWidget* w = Widget(GetHandle());
    if (!w || !w->Valid(index)) return;
    w->focus = index;
    w->update();
}

} // namespace ui
