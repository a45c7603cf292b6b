/*
 * Turns PNG resources into integer handles and shows them on windows. LoadIcon decodes a picture
 * into one table shared by the process; IconPixmap maps a handle back to it. GetIconSize and
 * WindowIconMessage both use that lookup, so an unknown handle reaches them as a null pixmap.
 */
#include "platform/ui/Icon.h"

#include "platform/sys/ResourceTemplates.h"
#include "platform/ui/Internal.h"

#include <QIcon>
#include <QPixmap>

#include <map>
#include <vector>

namespace ui {

namespace {

struct IconTable {
    std::map<unsigned, HICON> byId;
    std::vector<QPixmap> pictures;  // handle n is pictures[n - 1]
};

IconTable& Icons() {
    static IconTable table;
    return table;
}

} // namespace

HICON LoadIcon(unsigned id) {
    // QPixmap needs a live application object, so this precedes any decoding.
    detail::EnsureApplication();
    auto& table = Icons();
    if (auto it = table.byId.find(id); it != table.byId.end()) return it->second;
    const auto bytes = sys::ResourceImage(id);
    QPixmap picture;
    // Failures are not remembered: the next call with this id tries again.
    if (bytes.empty() || !picture.loadFromData(bytes.data(), static_cast<uint>(bytes.size()), "PNG")) return 0;
    table.pictures.push_back(picture);
    // Taken after the append, so the first picture gets 1 and 0 stays free for "no icon".
    const HICON icon = static_cast<HICON>(table.pictures.size());
    table.byId.emplace(id, icon);
    return icon;
}

Size GetIconSize(HICON icon) {
    const QPixmap picture = detail::IconPixmap(icon);
    return {picture.width(), picture.height()};
}

namespace detail {

QPixmap IconPixmap(HICON icon) {
    const auto& pictures = Icons().pictures;
    return icon >= 1 && icon <= pictures.size() ? pictures[icon - 1] : QPixmap();
}

LResult WindowIconMessage(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    const unsigned which = wParam == ICON_BIG ? ICON_BIG : ICON_SMALL;
    if (msg == WM_GETICON) return static_cast<LResult>(e->icons[which]);
    const HICON previous = e->icons[which];
    const HICON icon = static_cast<HICON>(lParam);
    // An unknown handle is no icon.
    e->icons[which] = IconPixmap(icon).isNull() ? 0 : icon;
    // Qt keeps one icon of several sizes: the big and the small picture together.
    QIcon shown;
    // Rebuilt from both slots, so clearing one keeps the other.
    for (HICON h : e->icons)
        if (h) shown.addPixmap(IconPixmap(h));
    e->widget->setWindowIcon(shown);
    return static_cast<LResult>(previous);
}

} // namespace detail

} // namespace ui
