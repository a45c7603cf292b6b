// Static text and static pictures.
#include "platform/ui/Controls.h"

#include <QLabel>
#include <QStyle>

namespace ui::detail {

namespace {

// `name` is tried as a picture file first, and a loaded picture wins over the icon words. When
// loading fails, "warning", "error" and "question" pick their icons, and any other name, an empty
// one included, gives the information icon.
QPixmap StandardImage(const QString& name, QWidget* w) {
    QStyle::StandardPixmap sp = QStyle::SP_MessageBoxInformation;
    if (name == u"warning") sp = QStyle::SP_MessageBoxWarning;
    else if (name == u"error") sp = QStyle::SP_MessageBoxCritical;
    else if (name == u"question") sp = QStyle::SP_MessageBoxQuestion;
    QPixmap file(name);
    if (!file.isNull()) return file;
    return w->style()->standardIcon(sp).pixmap(32, 32);
}

QWidget* MakeStatic(HandleEntry* e, std::u16string_view text, QWidget* parentWidget) {
    auto* l = new QLabel(DisplayText(text), parentWidget);
    // A static shows its text as it stands: a file name or path is never read as markup.
    l->setTextFormat(Qt::PlainText);
    const unsigned type = e->style & SS_TYPEMASK;
    l->setAlignment((type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                    Qt::AlignTop);
    // SS_LEFT, SS_CENTER and SS_RIGHT are 0, 1 and 2, so these wrap. A higher type such as
    // SS_LEFTNOWORDWRAP (12) falls through to left alignment above and stays unwrapped.
    l->setWordWrap(type <= SS_RIGHT);
    return l;
}

QWidget* MakeStaticImage(HandleEntry*, std::u16string_view text, QWidget* parentWidget) {
    auto* l = new QLabel(parentWidget);
    l->setPixmap(StandardImage(ToQ(text), l));
    return l;
}

// Serves both static classes, so WM_SETTEXT looks at the entry's kind: a picture static takes the
// text as an image name, as at creation. An empty result means the message was not handled here.
std::optional<LResult> StaticProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    auto* l = qobject_cast<QLabel*>(e->widget.data());
    if (!l || l->isWindow()) return std::nullopt;
    switch (msg) {
    case WM_SETTEXT: {
        ProgrammaticScope scope(e);
        if (e->kind == WindowKind::StaticImage) l->setPixmap(StandardImage(MessageText(lParam), l));
        else l->setText(MessageText(lParam));
        return 1;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        const QString t = l->text();
        // The length counts UTF-16 units without a terminator.
        return msg == WM_GETTEXTLENGTH ? t.size() : CopyText(t, wParam, lParam);
    }
    default: return std::nullopt;
    }
}

} // namespace

const ControlClass kStaticClass{MakeStatic, StaticProc};
const ControlClass kStaticImageClass{MakeStaticImage, StaticProc};

} // namespace ui::detail
