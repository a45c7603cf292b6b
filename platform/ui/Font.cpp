// Fonts by handle, and WM_SETFONT / WM_GETFONT of every window.
#include "platform/ui/Font.h"

#include "platform/ui/Internal.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace ui {

namespace {

// One font with the description it was made from. The measured texts belong to the record and go
// with it when the font is deleted.
struct FontRecord {
    FontDescription description;
    QFont font;
    // Measured texts: a font never changes, and shaping the same titles and labels again at
    // every layout and every opened window cost more than the windows themselves.
    std::map<std::u16string, Size, std::less<>> extents;
};

// Handles start at 1, which leaves 0 to mean no font. The counter only moves forward, so a handle
// kept after its font was deleted finds nothing instead of some newer font.
struct Fonts {
    std::map<HFONT, FontRecord> records;
    HFONT next = 1;
};

Fonts& AllFonts() {
    static Fonts fonts;
    return fonts;
}

// The pointer stays valid while other fonts are added or removed, because map nodes do not move;
// it ends with the deletion of this font.
FontRecord* Find(HFONT font) {
    auto& all = AllFonts().records;
    auto it = all.find(font);
    return it == all.end() ? nullptr : &it->second;
}

// Limit for each font. When it is reached the whole store is emptied and fills again, so texts
// that change all the time cannot make it grow without bound.
constexpr std::size_t kMeasuredTextsKept = 512;

} // namespace

std::u16string FixedPitchFace() {
    // The system's fixed font may name an alias ("monospace") the font database does not list;
    // an installed family draws what is asked for.
    const QString system = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    for (const QString& face : {system, QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono")})
        if (detail::HasFontFamily(face)) return detail::FromQ(face);
    // None of the candidates is listed, so the system's own name is handed back and Qt picks a
    // match for it.
    return detail::FromQ(system);
}

HFONT CreatePointFont(std::u16string_view face, int tenthsOfPoint, int weight, int dpi) {
    detail::EnsureApplication();
    if (tenthsOfPoint < 1 || dpi < 1) return 0;
    FontRecord r;
    r.description.face = std::u16string(face);
    const QString asked = detail::ToQ(face);
    const QString installed = detail::InstalledFamily(asked);
    // A face with neither an installed family nor a listed replacement is shown in the
    // application's font; the description keeps the asked name beside the shown one.
    const QString shown = installed.isEmpty() ? QApplication::font().family() : installed;
    r.description.shownFace = detail::FromQ(shown);
    r.description.tenthsOfPoint = tenthsOfPoint;
    // A weight of 0 or less means normal, so 0 becomes 400, while 1000 is cut to 900.
    r.description.weight = std::clamp(weight <= 0 ? FW_NORMAL : weight, 100, 900);
    r.description.dpi = dpi;
    // 720 is 72 points per inch times ten: 90 tenths at 96 dpi are 8640 / 720 = 12 pixels, and 80
    // tenths are 10.67, rounded to 11. Very small sizes are raised to 1 because Qt takes no pixel
    // size of 0.
    r.description.pixelHeight = std::max(1, static_cast<int>(std::lround(tenthsOfPoint * dpi / 720.0)));
    r.font = QFont(shown);
    r.font.setPixelSize(r.description.pixelHeight);
    r.font.setWeight(static_cast<QFont::Weight>(r.description.weight));
    auto& fonts = AllFonts();
    const HFONT h = fonts.next++;
    fonts.records.emplace(h, std::move(r));
    return h;
}

// Widgets that were given the font keep drawing in it, since they hold their own QFont copy.
bool DeleteFont(HFONT font) { return AllFonts().records.erase(font) > 0; }
bool IsFont(HFONT font) { return Find(font) != nullptr; }

FontDescription GetFontDescription(HFONT font) {
    const FontRecord* r = Find(font);
    // The zeros are written out because the defaults of FontDescription are weight 400 and 96 dpi,
    // which would look like a real font.
    return r ? r->description : FontDescription{{}, {}, 0, 0, 0, 0};
}

TextMetrics GetTextMetrics(HFONT font) {
    const FontRecord* r = Find(font);
    if (!r) return {};
    const QFontMetrics m(r->font);
    TextMetrics t;
    t.ascent = m.ascent();
    t.descent = m.descent();
    t.height = t.ascent + t.descent;
    // The part of the line height beyond the nominal size: a height of 19 for a 16-pixel font
    // gives 3. It is held at 0 for fonts whose lines are lower than their size.
    t.internalLeading = std::max(t.height - r->font.pixelSize(), 0);
    t.externalLeading = std::max(0, m.leading());
    t.aveCharWidth = m.averageCharWidth();
    t.maxCharWidth = m.maxWidth();
    t.weight = r->description.weight;
    return t;
}

Size GetTextExtent(HFONT font, std::u16string_view text) {
    FontRecord* r = Find(font);
    if (!r) return {};
    // The map's transparent comparison allows the lookup by view, so a text already measured costs
    // no string copy.
    if (const auto it = r->extents.find(text); it != r->extents.end()) return it->second;
    const QFontMetrics m(r->font);
    const Size extent{m.horizontalAdvance(detail::ToQ(text)), m.height()};
    if (r->extents.size() >= kMeasuredTextsKept) r->extents.clear();
    r->extents.emplace(text, extent);
    return extent;
}

int GetWindowDpi(HWND hwnd) {
    detail::EnsureApplication();
    // The window's own widget answers first, then the primary screen, and 96 stands in when there
    // is no screen.
    if (auto* e = detail::Entry(hwnd); e && e->widget) return e->widget->logicalDpiY();
    QScreen* screen = QApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

Size GetControlTextExtent(const Window& control, std::u16string_view text) {
    auto* e = detail::Entry(control.GetHandle());
    if (!e || !e->widget) return {};
    // A control drawing in the font it was given measures as that font, which keeps what it measured.
    if (const FontRecord* r = Find(e->font); r && e->widget->font() == r->font) return GetTextExtent(e->font, text);
    // Reached when the control has no font handle, when its font was deleted, or when the widget
    // draws in a different font from the one the handle names.
    const QFontMetrics m(e->widget->font());
    return {m.horizontalAdvance(detail::ToQ(text)), m.height()};
}

Size GetControlTabbedTextExtent(const Window& control, std::u16string_view text) {
    auto* e = detail::Entry(control.GetHandle());
    if (!e || !e->widget) return {};
    const QFontMetrics m(e->widget->font());
    // At least 1, because the width is divided by it.
    const int stop = std::max(1, 8 * m.averageCharWidth());
    int width = 0;
    std::u16string_view rest = text;
    for (;;) {
        const auto tab = rest.find(u'\t');
        width += m.horizontalAdvance(detail::ToQ(rest.substr(0, tab)));
        if (tab == std::u16string_view::npos) break;
        // Moves to the next stop strictly beyond the text. With stops every 56 pixels, a width of
        // 50 goes to 56 and a width of exactly 56 goes to 112, so a tab always takes up some
        // space.
        width = (width / stop + 1) * stop;
        rest.remove_prefix(tab + 1);
    }
    return {width, m.height()};
}

int GetControlTabbedTextWidth(const Window& control, const std::vector<std::u16string_view>& texts) {
    auto* e = detail::Entry(control.GetHandle());
    if (!e || !e->widget) return 0;
    const QFontMetrics m(e->widget->font());
    const int stop = std::max(1, 8 * m.averageCharWidth());
    // The keys are views into the caller's texts, so they hold only for this call and must not be
    // kept longer.
    std::unordered_map<std::u16string_view, int> measured;
    const auto advance = [&](std::u16string_view stretch) {
        auto [it, inserted] = measured.try_emplace(stretch, 0);
        // Measures only on first sight of a stretch; try_emplace finds or adds the entry in a
        // single lookup.
        if (inserted) it->second = m.horizontalAdvance(detail::ToQ(stretch));
        return it->second;
    };
    int widest = 0;
    for (std::u16string_view rest : texts) {
        int width = 0;
        for (;;) {
            const auto tab = rest.find(u'\t');
            width += advance(rest.substr(0, tab));
            if (tab == std::u16string_view::npos) break;
            width = (width / stop + 1) * stop;
            rest.remove_prefix(tab + 1);
        }
        widest = std::max(widest, width);
    }
    return widest;
}

namespace detail {

// Returns no value for messages other than the two font ones, which is distinct from the 0 that
// answers WM_SETFONT.
std::optional<LResult> FontMessage(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    if (msg == WM_GETFONT) return static_cast<LResult>(e->font);
    if (msg != WM_SETFONT) return std::nullopt;
    const auto font = static_cast<HFONT>(wParam);
    const FontRecord* r = Find(font);
    // An unknown handle is stored as 0, and the widget below goes back to the application's font
    // to match.
    e->font = r ? font : 0;
    if (e->widget) {
        e->widget->setFont(r ? r->font : QApplication::font());
        if (lParam) e->widget->update();
    }
    return 0;
}

// Both answers are remembered for the life of the process, so a family that becomes available
// after it was first asked about is still reported as missing.
bool HasFontFamily(const QString& face) {
    static std::map<QString, bool> known;
    const auto it = known.find(face);
    if (it != known.end()) return it->second;
    const bool has = QFontDatabase::hasFamily(face);
    known.emplace(face, has);
    return has;
}

QString InstalledFamily(const QString& face) {
    if (face.isEmpty()) return {};
    if (HasFontFamily(face)) return face;
    // Families with the same advance widths as the faces a report style names (Debian's
    // fonts-liberation2). A face drawn in a wider family breaks numbers over two lines.
    static const struct {
        const char* face;
        const char* family;
    } kMetricFamilies[] = {
        {"Microsoft Sans Serif", "Liberation Sans"}, {"MS Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},                {"Helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},     {"Times", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},          {"Courier", "Liberation Mono"},
    };
    // Compares whole names without regard to case: "arial" leads to Liberation Sans, but "Arial
    // Narrow" matches no row and gives an empty result. The first matching row decides, even when
    // its replacement is not installed.
    for (const auto& row : kMetricFamilies) {
        if (face.compare(QLatin1String(row.face), Qt::CaseInsensitive) != 0) continue;
        const QString family = QLatin1String(row.family);
        return HasFontFamily(family) ? family : QString();
    }
    return {};
}

} // namespace detail

} // namespace ui
