#include "platform/ui/DialogTemplate.h"

#include "platform/sys/ResourceTemplates.h"
#include "platform/ui/Internal.h"

#include <QApplication>
#include <QFontMetrics>

namespace ui {

std::optional<DialogTemplate> DialogTemplate::Load(unsigned templateId) {
    auto rows = sys::ResourceDialog(templateId);
    if (rows.empty()) return std::nullopt;
    DialogTemplate t;
    const auto& head = rows[0];
    t.caption = head.text ? head.text : u"";
    t.rect = {head.x, head.y, head.x + head.cx, head.y + head.cy};
    t.style = head.style;
    for (size_t i = 1; i < rows.size(); ++i) {
        const auto& r = rows[i];
        t.items.push_back({r.kind, r.id, {r.x, r.y, r.x + r.cx, r.y + r.cy}, r.style, r.text ? r.text : u""});
    }
    return t;
}

Size DialogBaseUnits() {
    detail::EnsureApplication();
    // Every dialog unit conversion asks; shaping the letters each time cost more than the
    // controls they place. Measured again only when the dialog font changes.
    // Left alive at exit: a font must not outlive the font engines' teardown.
    static auto* measured = new QFont;
    static Size units{0, 0};
    const QFont font = QApplication::font();
    if (units.cy > 0 && font == *measured) return units;
    QFontMetrics m(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int width = m.horizontalAdvance(letters);
    *measured = font;
    units = {(width / 26 + 1) / 2, m.height()};
    return units;
}

namespace {
int MulDiv(int value, int numerator, int denominator) {
    long long p = static_cast<long long>(value) * numerator;
    return static_cast<int>(p >= 0 ? (p + denominator / 2) / denominator : (p - denominator / 2) / denominator);
}
} // namespace

Rect MapDialogRect(const Rect& r) {
    Size base = DialogBaseUnits();
    return {MulDiv(r.left, base.cx, 4), MulDiv(r.top, base.cy, 8), MulDiv(r.right, base.cx, 4),
            MulDiv(r.bottom, base.cy, 8)};
}

} // namespace ui
