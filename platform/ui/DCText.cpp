// The device context's text: fonts, metrics, TextOut and DrawText.
#include "platform/ui/DC.h"
#include "platform/ui/DCImpl.h"

#include "platform/ui/Internal.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ui {

namespace {

// Turns font descriptions into painter fonts, then measures and draws text with them. Selecting a
// font stores its description beside the built font, which the painter receives at once; later
// calls read metrics through the implementation object. Measuring shapes the text and remembers
// the width per thread, and wrapping and placing lines in a rectangle use those same widths. For
// number texts there is a cheaper route, a one-sided bound summed from per-character widths, which
// can confirm that a text fits but never that it does not.
QFont MakeFont(const LogFont& logFont, QPaintDevice* device) {
    QFont font = QApplication::font();
    const QString family = detail::InstalledFamily(detail::ToQ(logFont.faceName));
    if (!family.isEmpty()) font.setFamily(family);
    if (logFont.height < 0) {
        // A negative height is the pixel size itself: -16 gives 16 pixels. Zero passes both
        // branches and keeps the size of the application's font.
        font.setPixelSize(-logFont.height);
    } else if (logFont.height > 0) {
        // A cell height: the size whose ascent and descent add up to it.
        QFont probe(font);
        probe.setPixelSize(logFont.height);
        const QFontMetrics m(probe, device);
        const int cell = std::max(m.ascent() + m.descent(), 1);
        // Scales by the probe's result: for a height of 20 whose probe measures a cell of 24, 20 *
        // 20 / 24 = 16.7 rounds to 17 pixels. Rounding can leave the real cell slightly off the
        // request.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(double(logFont.height) * logFont.height / cell))));
    }
    // Zero or less stands for normal weight, 400; other values are held within 1 to 1000.
    font.setWeight(static_cast<QFont::Weight>(logFont.weight <= 0 ? 400 : std::clamp(logFont.weight, 1, 1000)));
    font.setItalic(logFont.italic);
    font.setUnderline(logFont.underline);
    return font;
}

// The characters of number texts ("-1.5e+07", "  1,234.5"): the quick bound covers texts of these.
constexpr std::u16string_view kQuickCharacters = u" 0123456789.,-+eE";
// Longer texts get no quick answer, so callers have to measure them.
constexpr std::size_t kQuickLongest = 64;

} // namespace

namespace dcdetail {

// Parts of an upper bound on a shaped width. Each one must err on the large side, because a caller
// skips the real measurement when the bound fits.
struct SQuickAdvances {
    qreal advance[128] = {};  // 0: not a quick character
    qreal widest = 0;         // the largest advance
    qreal pairSlack = 0;      // the most two neighbours shape wider than their advances
    qreal margin = 0;         // for what shaping does beyond pairs
};

} // namespace dcdetail

// The tables live in a map that is never emptied, each behind its own pointer, so the address kept
// in quickAdvances survives later insertions. The map belongs to one thread, and so does that
// pointer.
const dcdetail::SQuickAdvances& DC::Impl::QuickAdvances() const {
    const QFontMetrics& m = Metrics();
    if (quickAdvances) return *quickAdvances;
    // Shaping every pair once per font and device (a few hundred short texts) costs less than
    // one table's cells shaped one by one.
    const QFontMetricsF f(metricsFont, metricsDevice);
    // Resolution is part of the key because one font can shape to different widths on devices of
    // different dpi.
    const QString key = metricsFont.key() + QLatin1Char('|') + QString::number(metricsDevice ? metricsDevice->logicalDpiX() : 0) +
                        QLatin1Char(',') + QString::number(metricsDevice ? metricsDevice->logicalDpiY() : 0);
    thread_local std::map<QString, std::unique_ptr<dcdetail::SQuickAdvances>> cache;
    auto& entry = cache[key];
    if (!entry) {
        entry = std::make_unique<dcdetail::SQuickAdvances>();
        for (char16_t c : kQuickCharacters) {
            // Indexing by character is within bounds because the quick characters are all below
            // 128; anything added to that list must be too.
            entry->advance[c] = f.horizontalAdvance(QString(QChar(c)));
            entry->widest = std::max(entry->widest, entry->advance[c]);
        }
        for (char16_t a : kQuickCharacters) {
            for (char16_t b : kQuickCharacters) {
                const QChar units[] = {QChar(a), QChar(b)};
                const QString pair(units, 2);
                // The slack starts at 0 and only grows, so pairs that kern closer together never
                // lower the bound. If two advances of 8 and 7 shape to 15.5 as a pair, the slack
                // becomes at least 0.5.
                entry->pairSlack = std::max(entry->pairSlack, f.horizontalAdvance(pair) - entry->advance[a] - entry->advance[b]);
            }
        }
        // Grows with the font: a height of 16 gives 1 + 16 / 8 = 3 pixels.
        entry->margin = 1.0 + std::max<qreal>(f.height(), m.height()) / 8.0;
    }
    quickAdvances = entry.get();
    return *quickAdvances;
}

// Returns the earlier description so that a caller can select it again afterwards. The font is
// built for the painter's current device, since a cell height is resolved with that device's
// metrics.
LogFont DC::SelectFont(const LogFont& font) {
    const LogFont previous = impl_->state.logFont;
    impl_->state.logFont = font;
    impl_->state.font = MakeFont(font, impl_->painter->device());
    impl_->painter->setFont(impl_->state.font);
    return previous;
}

TextMetrics DC::GetTextMetrics() const {
    // Once per font and device: the average width is looked up in the font's tables each time,
    // and tables ask for a line's height once a cell.
    const QFontMetrics& m = impl_->Metrics();
    if (!impl_->textMetrics) {
        TextMetrics t;
        t.ascent = m.ascent();
        t.descent = m.descent();
        t.height = t.ascent + t.descent;
        t.externalLeading = std::max(m.leading(), 0);
        const int pixelSize = impl_->painter->font().pixelSize();
        // The part of the cell above the nominal size: a height of 24 at pixel size 20 gives 4. Qt
        // reports -1 for a font sized in points, and the answer is then 0.
        t.internalLeading = pixelSize > 0 ? std::max(t.height - pixelSize, 0) : 0;
        t.aveCharWidth = m.averageCharWidth();
        t.maxCharWidth = m.maxWidth();
        impl_->textMetrics = t;
    }
    TextMetrics t = *impl_->textMetrics;
    // Filled into the copy on each call, as requested in the description and not as resolved by
    // MakeFont: a requested 0 is reported as 0 although the font is built with 400.
    t.weight = impl_->state.logFont.weight;
    return t;
}

void DC::TextOut(int x, int y, std::u16string_view text) {
    QPainter& p = *impl_->painter;
    const QString q = detail::ToQ(text);
    const QFontMetrics m = impl_->Metrics();
    const int width = m.horizontalAdvance(q);
    const int height = m.ascent() + m.descent();
    const unsigned align = impl_->state.align;
    // Alignment is along the text's own baseline, whatever its escapement.
    int dx = 0;
    // In the Windows values TA_CENTER contains the bit of TA_RIGHT, and TA_BASELINE that of
    // TA_BOTTOM. The whole mask is therefore compared, and before the single bit is tested.
    if ((align & TA_CENTER) == TA_CENTER)
        dx = -width / 2;
    else if ((align & TA_RIGHT) != 0)
        dx = -width;
    int dy = 0;
    if ((align & TA_BASELINE) == TA_BASELINE)
        dy = -m.ascent();
    else if ((align & TA_BOTTOM) != 0)
        dy = -height;
    p.save();
    // Moving the origin first makes the rotation turn about (x, y), and dx and dy then apply along
    // the turned text.
    p.translate(x, y);
    // Escapement counts tenths of a degree counterclockwise while the painter turns clockwise,
    // hence the sign: 900 becomes -90 and the text runs upwards.
    if (impl_->state.logFont.escapement != 0) p.rotate(-impl_->state.logFont.escapement / 10.0);
    if (impl_->state.bkMode == OPAQUE) p.fillRect(QRect(dx, dy, width, height), dcdetail::ToColor(impl_->state.bkColor));
    p.setPen(dcdetail::ToColor(impl_->state.textColor));
    p.drawText(QPoint(dx, dy + m.ascent()), q);
    p.restore();
}

namespace {

// Shaped widths met before, by text, font and resolution: a graph measures the same legend and
// axis texts at each relayout, and shaping is most of a measurement.
struct STextAdvance {
    QFont font;
    int dpiX, dpiY;
    int advance;
};

// The metrics must belong to the given font on the given device, because only the font and the dpi
// are compared on a hit. Without a device there is no resolution to compare, so the text is
// measured each time.
int CachedAdvance(const QFontMetrics& metrics, const QFont& font, const QPaintDevice* device, std::u16string_view text) {
    if (!device) return metrics.horizontalAdvance(detail::ToQ(text));
    thread_local std::unordered_map<std::u16string, std::vector<STextAdvance>> advances;
    thread_local std::size_t entries = 0;
    const int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
    std::vector<STextAdvance>& known = advances[std::u16string(text)];
    for (const STextAdvance& a : known)
        if (a.dpiX == dpiX && a.dpiY == dpiY && a.font == font) return a.advance;
    const int advance = metrics.horizontalAdvance(detail::ToQ(text));
    // Entries counts widths, not texts, as one text may hold several fonts. Clearing destroys the
    // vector that known refers to, so the new width goes in through a fresh lookup.
    if (entries >= 4096) {
        advances.clear();
        entries = 0;
        advances[std::u16string(text)].push_back({font, dpiX, dpiY, advance});
    } else {
        known.push_back({font, dpiX, dpiY, advance});
    }
    ++entries;
    return advance;
}

} // namespace

Size DC::GetTextExtent(std::u16string_view text) const {
    const int height = impl_->LineHeight();
    // An empty text still has the height of a line.
    if (text.empty()) return {0, height};
    const QFontMetrics& metrics = impl_->Metrics();
    return {CachedAdvance(metrics, impl_->metricsFont, impl_->metricsDevice, text), height};
}

// True is certain within the bound, while false only means that the text must be measured. Three
// characters of 8 with slack 0.5 and margin 3 give 24 + 1 + 3 + 0.5 = 28.5, which passes for a
// width of 29 but not for 28.
bool DC::IsTextSurelyNarrower(std::u16string_view text, int width) const {
    if (text.empty() || text.size() > kQuickLongest) return false;
    const dcdetail::SQuickAdvances& quick = impl_->QuickAdvances();
    qreal sum = 0;
    for (char16_t c : text) {
        if (c >= 128 || quick.advance[c] <= 0) return false;
        sum += quick.advance[c];
    }
    sum += quick.pairSlack * static_cast<qreal>(text.size() - 1) + quick.margin;
    // The extent is the shaped width rounded: at most half a pixel more.
    return sum + 0.5 < width;
}

// Needs only the length, taking the widest character throughout, so it can answer before the text
// is formatted. The caller must keep to the characters of QuickNumberCharacters, as nothing here
// can check them.
bool DC::IsNumberTextSurelyNarrower(std::size_t length, int width) const {
    if (length == 0 || length > kQuickLongest) return false;
    const dcdetail::SQuickAdvances& quick = impl_->QuickAdvances();
    const auto n = static_cast<qreal>(length);
    return n * quick.widest + (n - 1) * quick.pairSlack + quick.margin + 0.5 < width;
}

std::u16string_view DC::QuickNumberCharacters() { return kQuickCharacters; }

int DC::DrawText(std::u16string_view text, Rect& rect, unsigned format) {
    const QFontMetrics m = impl_->Metrics();
    const int lineHeight = m.ascent() + m.descent();
    // Prefix characters: "&&" is one "&", a lone "&" disappears.
    std::u16string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((format & DT_NOPREFIX) == 0 && text[i] == u'&') {
            // The character after the prefix is taken without a second look, so "&&&" gives "&":
            // the first two make one, the third stands alone and vanishes.
            if (i + 1 < text.size()) plain += text[++i];
            continue;
        }
        if (text[i] != u'\r') plain += text[i];
    }
    auto width = [&](const std::u16string& s) { return CachedAdvance(m, impl_->metricsFont, impl_->metricsDevice, s); };
    std::vector<std::u16string> lines;
    if ((format & DT_SINGLELINE) != 0) {
        std::u16string one = plain;
        std::replace(one.begin(), one.end(), u'\n', u' ');
        lines.push_back(one);
    } else {
        size_t start = 0;
        // A break at the very end yields one more, empty line, and an empty text yields one empty
        // line, so "a\n" is two lines high.
        while (true) {
            const size_t end = plain.find(u'\n', start);
            const std::u16string paragraph = plain.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
            if ((format & DT_WORDBREAK) == 0) {
                lines.push_back(paragraph);
            } else {
                // Greedy at blanks; a word wider than the rectangle stays whole on its line.
                std::u16string line;
                size_t i = 0;
                while (i < paragraph.size()) {
                    size_t blanks = i;
                    while (blanks < paragraph.size() && paragraph[blanks] == u' ') ++blanks;
                    size_t wordEnd = blanks;
                    while (wordEnd < paragraph.size() && paragraph[wordEnd] != u' ') ++wordEnd;
                    const std::u16string word = paragraph.substr(blanks, wordEnd - blanks);
                    const std::u16string joined = line + paragraph.substr(i, blanks - i) + word;
                    // With room for 10 characters of equal width, "aaaa bbbb cc" first joins to 9,
                    // then would reach 12, so "cc" starts a new line and the blank before it is
                    // dropped. An empty line accepts any word, which keeps the loop advancing.
                    if (!line.empty() && width(joined) > rect.Width()) {
                        // Blanks after the last word never start a line of their own.
                        if (word.empty()) break;
                        lines.push_back(line);
                        line = word;
                    } else {
                        line = joined;
                    }
                    i = wordEnd;
                }
                lines.push_back(line);
            }
            if (end == std::u16string::npos) break;
            start = end + 1;
        }
    }
    // Each line is shaped once: its width places it as well.
    std::vector<int> widths;
    widths.reserve(lines.size());
    for (const auto& line : lines) widths.push_back(width(line));
    const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
    const int height = lineHeight * static_cast<int>(lines.size());
    // Only measures: left and top stay, right and bottom are set to the text. Wrapping has already
    // used the incoming width, so the caller must supply one along with DT_WORDBREAK.
    if ((format & DT_CALCRECT) != 0) {
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }
    QPainter& p = *impl_->painter;
    p.save();
    // Intersecting keeps a clip the caller has set in force; the restore below brings it back.
    if ((format & DT_NOCLIP) == 0) p.setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Qt::IntersectClip);
    int y = rect.top;
    if ((format & DT_SINGLELINE) != 0) {
        // Vertical placement applies to single lines only. A line of 20 in a height of 30 starts 5
        // below the top; in a height of 10 it starts 5 above it.
        if ((format & DT_VCENTER) != 0) y = rect.top + (rect.Height() - lineHeight) / 2;
        else if ((format & DT_BOTTOM) != 0) y = rect.bottom - lineHeight;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString q = detail::ToQ(lines[i]);
        const int w = widths[i];
        int x = rect.left;
        if ((format & DT_CENTER) != 0) x = rect.left + (rect.Width() - w) / 2;
        else if ((format & DT_RIGHT) != 0) x = rect.right - w;
        if (impl_->state.bkMode == OPAQUE) p.fillRect(QRect(x, y, w, lineHeight), dcdetail::ToColor(impl_->state.bkColor));
        p.setPen(dcdetail::ToColor(impl_->state.textColor));
        // The painter places text by its baseline, hence the ascent below the line's top.
        p.drawText(QPoint(x, y + m.ascent()), q);
        y += lineHeight;
    }
    p.restore();
    return height;
}

} // namespace ui
