// The clipboard's plain text.
#include "platform/ui/Clipboard.h"

#include "platform/ui/Internal.h"

#include <QApplication>
#include <QClipboard>

namespace ui {

std::u16string GetClipboardText() {
    detail::EnsureApplication();
    QClipboard* clipboard = QApplication::clipboard();
    return clipboard ? detail::FromQ(clipboard->text()) : std::u16string();
}

void SetClipboardText(std::u16string_view text) {
    detail::EnsureApplication();
    if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setText(detail::ToQ(text));
}

} // namespace ui
