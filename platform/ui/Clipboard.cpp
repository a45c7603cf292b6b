// The clipboard's plain text and pictures.
#include "platform/ui/Clipboard.h"

#include "platform/ui/Internal.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>

namespace ui {

std::u16string GetClipboardText() {
    // Qt's clipboard belongs to the application object, so that must exist first, even when this
    // is the program's first call into the layer.
    detail::EnsureApplication();
    QClipboard* clipboard = QApplication::clipboard();
    return clipboard ? detail::FromQ(clipboard->text()) : std::u16string();
}

void SetClipboardText(std::u16string_view text) {
    detail::EnsureApplication();
    if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setText(detail::ToQ(text));
}

// Replaces whatever the clipboard held, text included.
void SetClipboardImage(const Bitmap& picture) {
    detail::EnsureApplication();
    if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setImage(picture.GetImpl().image);
}

Size GetClipboardImageSize() {
    detail::EnsureApplication();
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard) return {};
    const QImage image = clipboard->image();
    // Contents that are not a picture, such as plain text, come back as a null image and give the
    // empty size.
    return image.isNull() ? Size{} : Size{image.width(), image.height()};
}

} // namespace ui
