// Single-line edit controls.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

#include <QLineEdit>

#include <algorithm>

namespace ui::detail {

namespace {

QWidget* MakeEdit(HandleEntry* e, std::u16string_view text, QWidget* parentWidget) {
    const HWND h = e->hwnd;
    const unsigned style = e->style;
    auto* ed = new QLineEdit(ToQ(text), parentWidget);
    ed->setReadOnly(style & ES_READONLY);
    ed->setFrame(style & WS_BORDER);
    if (style & ES_PASSWORD) ed->setEchoMode(QLineEdit::Password);
    if (style & ES_RIGHT) ed->setAlignment(Qt::AlignRight);
    else if (style & ES_CENTER) ed->setAlignment(Qt::AlignHCenter);
    QObject::connect(ed, &QLineEdit::textEdited, ed, [h] {
        Application::Instance().Guard([h] { detail::NotifyParent(h, EN_CHANGE); });
    });
    return ed;
}

std::optional<LResult> EditProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    auto* ed = qobject_cast<QLineEdit*>(e->widget.data());
    if (!ed) return std::nullopt;
    switch (msg) {
    case WM_SETFOCUS:
        NotifyParent(e->hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParent(e->hwnd, EN_KILLFOCUS);
        return 0;
    case WM_SETTEXT: {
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
        ed->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
        return 0;
    case EM_GETLIMITTEXT: return ed->maxLength();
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
        if (end >= start) ed->setSelection(start, end - start);
        else ed->setSelection(start, end - start);
        return 0;
    }
    case EM_GETSEL: {
        int start = ed->hasSelectedText() ? ed->selectionStart() : ed->cursorPosition();
        int end = ed->hasSelectedText() ? ed->selectionEnd() : ed->cursorPosition();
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
    default: return std::nullopt;
    }
}

} // namespace

const ControlClass kEditClass{MakeEdit, EditProc};

} // namespace ui::detail
