// Edit controls: single-line (QLineEdit) and, with ES_MULTILINE, multi-line (QPlainTextEdit).
// Every paste, by key or context menu, first reaches the control's object as WM_PASTE, whose
// default handling inserts the clipboard's text; letter-case styles apply to typing and pasting.
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Controls.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QRegularExpression>
#include <QTextBlock>

#include <algorithm>
#include <limits>

namespace ui::detail {

// Tries the object name first, then the visible label: a label ending in a tab and Ctrl+V matches
// where that is the native paste shortcut.
bool IsPasteAction(const QAction* action) {
    if (action->objectName() == QStringLiteral("edit-paste")) return true;
    // Older Qt names no entries: the Paste entry shows the paste shortcut after a tab.
    const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    // With no paste shortcut the suffix would be a bare tab, so an empty key string is ruled out
    // first.
    return !keys.isEmpty() && action->text().endsWith(QLatin1Char('\t') + keys);
}

namespace {

// Every new edit starts with this limit, and EM_LIMITTEXT with 0 comes back to it.
constexpr int kDefaultLimit = 32767;

// Upper case wins when both style bits are set. The result can be longer than the input ("ß"
// becomes "SS"), so Paste applies the case before it measures the text.
QString ApplyCase(HandleEntry* e, QString text) {
    if (e->style & ES_UPPERCASE) return text.toUpper();
    if (e->style & ES_LOWERCASE) return text.toLower();
    return text;
}

// The limit lives in a dynamic property that MakeEdit sets on both kinds of edit; a widget without
// it would read as 0.
int Limit(QWidget* w) { return w->property("limit").toInt(); }

// The characters a single-line edit still takes where its selection is: the limit bounds what
// the user adds, never the text set before (which may be longer).
qsizetype RoomIn(QLineEdit* ed) {
    // Selected text counts as free, since an insertion replaces it. With limit 10 and 12
    // characters of which 3 are selected, 9 are kept and 1 fits; with nothing selected the room is
    // 0, not -2.
    const qsizetype kept = ed->text().size() - ed->selectedText().size();
    return std::max<qsizetype>(0, Limit(ed) - kept);
}

// False when the typed characters would take a single-line edit past its limit.
bool RoomForTyping(QWidget* w, const QString& typed) {
    auto* ed = qobject_cast<QLineEdit*>(w);
    // Keys without printable text, such as Backspace and the arrows, pass even when the edit is
    // full, so the user can still delete and move.
    if (!ed || typed.isEmpty() || !typed.at(0).isPrint()) return true;
    return typed.size() <= RoomIn(ed);
}

// A key press as the edit should see it: letter case applied; a paste goes to the object.
template <class Base>
class EditWidget : public Base {
public:
    EditWidget(HWND h, QWidget* parent) : Base(parent), hwnd_(h) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Looked up for each key press, because the widget holds only the handle. Without an entry
        // the key gets plain Qt behaviour.
        HandleEntry* e = Entry(hwnd_);
        if (!e) return Base::keyPressEvent(event);
        // The key stops here. Passing it on to Base as well would insert the clipboard a second
        // time, past the limit and case handling in Paste.
        if (event->matches(QKeySequence::Paste)) {
            Application::Instance().Guard([h = hwnd_] { SendMessage(h, WM_PASTE, 0, 0); });
            return;
        }
        if (!RoomForTyping(this, event->text())) return;
        if (!event->text().isEmpty() && (e->style & (ES_UPPERCASE | ES_LOWERCASE))) {
            // A key event's text cannot be changed in place, so Base gets a copy with new text.
            // Key and modifiers stay the same, so shortcuts still match.
            QKeyEvent changed(event->type(), event->key(), event->modifiers(), ApplyCase(e, event->text()),
                              event->isAutoRepeat(), static_cast<ushort>(event->count()));
            return Base::keyPressEvent(&changed);
        }
        Base::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = this->createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            if (!IsPasteAction(action)) continue;
            // Qt's own paste slot has to go before the new connection is made, or one click would
            // paste twice.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            // The menu is still open after this function returns, so the lambda keeps the handle
            // by value and not the widget.
            QObject::connect(action, &QAction::triggered, action, [h = hwnd_] {
                Application::Instance().Guard([h] { SendMessage(h, WM_PASTE, 0, 0); });
            });
        }
        // popup() returns at once, so the menu has to delete itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

private:
    HWND hwnd_;
};

using LineEdit = EditWidget<QLineEdit>;
using MultiLineEdit = EditWidget<QPlainTextEdit>;

QWidget* MakeEdit(HandleEntry* e, std::u16string_view text, QWidget* parentWidget) {
    const HWND h = e->hwnd;
    const unsigned style = e->style;
    if (style & ES_MULTILINE) {
        auto* ed = new MultiLineEdit(h, parentWidget);
        ed->setPlainText(ToQ(text));
        ed->setReadOnly(style & ES_READONLY);
        ed->setFrameShape(style & WS_BORDER ? QFrame::StyledPanel : QFrame::NoFrame);
        ed->setVerticalScrollBarPolicy(style & WS_VSCROLL ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // A horizontal scroll style means long lines run on; without it they wrap at the widget's
        // width.
        ed->setLineWrapMode(style & WS_HSCROLL ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        ed->setProperty("limit", kDefaultLimit);
        // Connected after the initial text is set, so creation sends no EN_CHANGE. textChanged
        // also fires for changes made by code, which is why the programmatic count is checked
        // here.
        QObject::connect(ed, &QPlainTextEdit::textChanged, ed, [h] {
            auto* entry = Entry(h);
            if (!entry || entry->programmatic) return;
            Application::Instance().Guard([h] { detail::NotifyParent(h, EN_CHANGE); });
        });
        return ed;
    }
    auto* ed = new LineEdit(h, parentWidget);
    // The limit is kept apart from the widget's own maximum, which would cut text already set.
    ed->setMaxLength(std::numeric_limits<int>::max());
    ed->setProperty("limit", kDefaultLimit);
    ed->setText(ToQ(text));
    ed->setReadOnly(style & ES_READONLY);
    ed->setFrame(style & WS_BORDER);
    if (style & ES_PASSWORD) ed->setEchoMode(QLineEdit::Password);
    if (style & ES_RIGHT) ed->setAlignment(Qt::AlignRight);
    else if (style & ES_CENTER) ed->setAlignment(Qt::AlignHCenter);
    // textEdited stays silent on setText, unlike textChanged, so WM_SETTEXT sends its own
    // EN_CHANGE.
    QObject::connect(ed, &QLineEdit::textEdited, ed, [h] {
        Application::Instance().Guard([h] { detail::NotifyParent(h, EN_CHANGE); });
    });
    return ed;
}

// The multi-line edit's text with line ends as the system keeps them ("\r\n").
QString PlainText(QPlainTextEdit* ed) { return ed->toPlainText().replace(QChar(u'\n'), QStringLiteral("\r\n")); }

// Answers the messages that depend on the multi-line widget; an empty result means the message was
// not handled here.
std::optional<LResult> MultiLineProc(HandleEntry* e, QPlainTextEdit* ed, Msg msg, WParam wParam, LParam lParam) {
    switch (msg) {
    case WM_SETTEXT: {
        {
            // The inner block ends the scope before the parent is told: textChanged is muted while
            // the text is replaced, and one EN_CHANGE follows.
            ProgrammaticScope scope(e);
            QString t = MessageText(lParam);
            t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            ed->setPlainText(t);
        }
        NotifyParent(e->hwnd, EN_CHANGE);
        return 1;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        // Length and copy use the same converted text, so a buffer sized by the first fits the
        // second: "a\nb" in the widget counts as 4 characters.
        const QString t = PlainText(ed);
        return msg == WM_GETTEXTLENGTH ? t.size() : CopyText(t, wParam, lParam);
    }
    case EM_LIMITTEXT:
        ed->setProperty("limit", wParam ? static_cast<int>(wParam) : kDefaultLimit);
        return 0;
    case EM_GETLIMITTEXT: return Limit(ed);
    case EM_SETSEL: {
        QTextCursor c = ed->textCursor();
        const int len = static_cast<int>(ed->toPlainText().size());
        const int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
        int end = static_cast<int>(lParam);
        // A start of -1 only drops the selection and leaves the caret where it is.
        if (start < 0) {
            c.clearSelection();
        } else {
            // An end of -1 means the end of the text, so (0, -1) selects everything.
            if (end < 0 || end > len) end = len;
            // The first call sets the anchor and the second drags the caret from it, so the caret
            // finishes at `end`, even when that lies before `start`.
            c.setPosition(std::min(start, len));
            c.setPosition(end, QTextCursor::KeepAnchor);
        }
        ed->setTextCursor(c);
        return 0;
    }
    case EM_SETREADONLY:
        ed->setReadOnly(wParam != 0);
        // The style bit follows the widget, because WM_STYLECHANGED_INTERNAL sets read-only again
        // from e->style and would otherwise undo this.
        if (wParam) e->style |= ES_READONLY;
        else e->style &= ~ES_READONLY;
        return 1;
    case EM_SCROLLCARET:
        ed->ensureCursorVisible();
        return 1;
    default: return std::nullopt;
    }
}

// The default paste: the clipboard's text, cut to the room the limit leaves.
void Paste(HandleEntry* e, QWidget* w) {
    // A read-only edit of either kind ignores the paste and sends no notification.
    if (auto* ed = qobject_cast<QLineEdit*>(w); ed && !ed->isReadOnly()) {
        QString t = ApplyCase(e, ToQ(GetClipboardText()));
        // One line: the first line of a multi-line text, as the system's edit takes it.
        const qsizetype br = t.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        // "one\r\ntwo" pastes as "one"; text that begins with a line break is cut to nothing.
        if (br >= 0) t.truncate(br);
        const qsizetype room = RoomIn(ed);
        // With limit 10 and 8 characters kept, a paste of 5 inserts its first 2.
        if (t.size() > room) t.truncate(room);
        ed->insert(t);
        NotifyParent(e->hwnd, EN_CHANGE);
    } else if (auto* ml = qobject_cast<QPlainTextEdit*>(w); ml && !ml->isReadOnly()) {
        QString t = ApplyCase(e, ToQ(GetClipboardText()));
        // Converted before measuring, so that a line break takes one character of the room, as it
        // does in the widget's text.
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QTextCursor c = ml->textCursor();
        const qsizetype kept = ml->toPlainText().size() - (c.selectionEnd() - c.selectionStart());
        const qsizetype room = std::max<qsizetype>(0, Limit(ml) - kept);
        if (t.size() > room) t.truncate(room);
        {
            // Mutes the widget's textChanged handler, leaving the single EN_CHANGE below.
            ProgrammaticScope scope(e);
            ml->insertPlainText(t);
        }
        NotifyParent(e->hwnd, EN_CHANGE);
    }
}

// Messages common to both kinds of edit are answered first; the rest go by the widget's actual
// type, multi-line ones to MultiLineProc and single-line ones to the switch below.
std::optional<LResult> EditProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    switch (msg) {
    case WM_SETFOCUS:
        NotifyParent(e->hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParent(e->hwnd, EN_KILLFOCUS);
        return 0;
    case WM_PASTE:
        Paste(e, e->widget);
        return 0;
    case WM_STYLECHANGED_INTERNAL:
        // At most one of these two casts succeeds, so the style reaches whichever widget the entry
        // has.
        if (auto* ed = qobject_cast<QLineEdit*>(e->widget.data())) ed->setReadOnly(e->style & ES_READONLY);
        if (auto* ml = qobject_cast<QPlainTextEdit*>(e->widget.data())) ml->setReadOnly(e->style & ES_READONLY);
        return 0;
    default: break;
    }
    if (auto* ml = qobject_cast<QPlainTextEdit*>(e->widget.data())) return MultiLineProc(e, ml, msg, wParam, lParam);
    auto* ed = qobject_cast<QLineEdit*>(e->widget.data());
    if (!ed) return std::nullopt;
    switch (msg) {
    case WM_SETTEXT: {
        // A line edit that is itself a top-level window leaves its text messages unhandled here.
        if (ed->isWindow()) return std::nullopt;
        ProgrammaticScope scope(e);
        ed->setText(MessageText(lParam));
        // Setting the text notifies, as the system's edit does.
        --e->programmatic;
        NotifyParent(e->hwnd, EN_CHANGE);
        ++e->programmatic;
        return 1;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (ed->isWindow()) return std::nullopt;
        const QString t = ed->text();
        return msg == WM_GETTEXTLENGTH ? t.size() : CopyText(t, wParam, lParam);
    }
    case EM_LIMITTEXT:
        ed->setProperty("limit", wParam ? static_cast<int>(wParam) : kDefaultLimit);
        return 0;
    case EM_GETLIMITTEXT: return Limit(ed);
    case EM_SETSEL: {
        const int len = static_cast<int>(ed->text().size());
        int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
        int end = static_cast<int>(lParam);
        if (start < 0) {
            ed->deselect();
            return 0;
        }
        if (end < 0 || end > len) end = len;
        start = std::min(start, len);
        // Qt takes a length, not an end: (2, 5) selects 3 characters. An end before the start
        // gives a negative length, which selects backwards.
        ed->setSelection(start, end - start);
        return 0;
    }
    case EM_GETSEL: {
        // Without a selection both ends are the caret position, so equal values mean nothing is
        // selected.
        int start = ed->hasSelectedText() ? ed->selectionStart() : ed->cursorPosition();
        int end = ed->hasSelectedText() ? ed->selectionEnd() : ed->cursorPosition();
        // Either pointer may be null; the return value carries both ends packed together as well.
        if (wParam) *reinterpret_cast<unsigned*>(wParam) = static_cast<unsigned>(start);
        if (lParam) *reinterpret_cast<unsigned*>(lParam) = static_cast<unsigned>(end);
        return static_cast<LResult>(MakeLParam(static_cast<unsigned>(start), static_cast<unsigned>(end)));
    }
    case EM_REPLACESEL:
        ed->insert(MessageText(lParam));
        NotifyParent(e->hwnd, EN_CHANGE);
        return 0;
    case EM_SETREADONLY:
        ed->setReadOnly(wParam != 0);
        if (wParam) e->style |= ES_READONLY;
        else e->style &= ~ES_READONLY;
        return 1;
    case EM_SCROLLCARET:
        // The line edit keeps its caret in view by itself.
        return 1;
    default: return std::nullopt;
    }
}

} // namespace

// Pairs the function that builds the widget with the one that answers its messages.
const ControlClass kEditClass{MakeEdit, EditProc};

} // namespace ui::detail
