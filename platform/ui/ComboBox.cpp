// Combo boxes: drop-down lists, drop-downs with an edit, simple ones.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProxyStyle>

namespace ui::detail {

namespace {

// A drop-down list opens below its box, or above where the screen has no room below, as the
// system's do; the style's own list, a menu laid over the box with the current item on it, ran
// down to the screen's bottom edge.
class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* answer) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, answer);
    }
};

// The number of items a drop-down list shows at once before it scrolls, the system's.
constexpr int kDropDownItems = 30;

// Tells the parent before its list opens.
class ComboWidget : public QComboBox {
public:
    ComboWidget(HWND h, QWidget* parent) : QComboBox(parent), h_(h) {
        static DropDownListStyle* const style = new DropDownListStyle;
        setStyle(style);
        setMaxVisibleItems(kDropDownItems);
    }
    void showPopup() override {
        const HWND h = h_;
        Application::Instance().Guard([h] { detail::NotifyParent(h, CBN_DROPDOWN); });
        if (Entry(h)) QComboBox::showPopup();
    }

private:
    HWND h_;
};

QWidget* MakeComboBox(HandleEntry* e, std::u16string_view, QWidget* parentWidget) {
    const HWND h = e->hwnd;
    auto* cb = new ComboWidget(h, parentWidget);
    const unsigned type = e->style & 3;
    cb->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    cb->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(cb, &QComboBox::activated, cb, [h] {
        Application::Instance().Guard([h] { detail::NotifyParent(h, CBN_SELCHANGE); });
    });
    QObject::connect(cb, &QComboBox::editTextChanged, cb, [h] {
        auto* entry = Entry(h);
        if (!entry || entry->programmatic) return;
        Application::Instance().Guard([h] { detail::NotifyParent(h, CBN_EDITCHANGE); });
    });
    return cb;
}

std::optional<LResult> ComboBoxProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    auto* cb = qobject_cast<QComboBox*>(e->widget.data());
    if (!cb) return std::nullopt;
    switch (msg) {
    case WM_SETFOCUS:
        NotifyParent(e->hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyParent(e->hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_SETTEXT: {
        if (cb->isWindow()) return std::nullopt;
        ProgrammaticScope scope(e);
        if (cb->isEditable()) cb->setEditText(MessageText(lParam));
        return 1;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        if (cb->isWindow()) return std::nullopt;
        const QString t = cb->currentText();
        return msg == WM_GETTEXTLENGTH ? t.size() : CopyText(t, wParam, lParam);
    }
    case CB_LIMITTEXT:
        if (cb->lineEdit()) cb->lineEdit()->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
        return 1;
    default: return ListItemsProc(e, msg, wParam, lParam);
    }
}

} // namespace

const ControlClass kComboBoxClass{MakeComboBox, ComboBoxProc};

} // namespace ui::detail
