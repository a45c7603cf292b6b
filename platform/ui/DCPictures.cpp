// Pictures on a device context: stretched icons, device-independent bitmaps, smooth lines and
// text cut by character.
#include "platform/ui/DC.h"

#include "platform/ui/Internal.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cstring>
#include <limits>

namespace ui {

namespace {

// Turns raw device-independent bitmaps into images and paints pictures, smooth lines and shortened
// text through the painter behind a DC. For a bitmap, the byte readers feed a header check that
// also works out how many header and pixel bytes there are, and only then is a complete BMP file
// built in memory and given to Qt's reader. StretchDIBits runs that check itself first, because it
// is handed pointers without lengths. Each drawing method saves the painter before changing hints,
// pen or transform and restores it afterwards, so nothing leaks into later drawing.
std::uint32_t DibU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t DibU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

constexpr std::int64_t kDibMaxDimension = 32768;

// The sizes of a header with its masks and colour table, and of its pixels; false for a kind the
// program does not read (the same kinds a bitmap file may hold).
bool DibSizes(const std::uint8_t* info, std::size_t infoSize, std::uint64_t& headerBytes, std::uint64_t& pixelBytes) {
    // Every field read below lies in the first 40 bytes, so this test has to come before the first
    // read.
    if (!info || infoSize < 40) return false;
    const std::uint32_t headerSize = DibU32(info);
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 && headerSize != 124) return false;
    if (headerSize > infoSize) return false;
    // Both sizes are signed: a negative height means the rows are stored top-down, which is why
    // the row count below takes its absolute value.
    const std::int64_t width = static_cast<std::int32_t>(DibU32(info + 4));
    const std::int64_t height = static_cast<std::int32_t>(DibU32(info + 8));
    const std::uint16_t planes = DibU16(info + 12);
    const std::uint16_t bitCount = DibU16(info + 14);
    const std::uint32_t compression = DibU32(info + 16);
    const std::uint32_t sizeImage = DibU32(info + 20);
    const std::uint32_t coloursUsed = DibU32(info + 32);
    const std::int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || width > kDibMaxDimension || rows == 0 || rows > kDibMaxDimension || planes != 1) return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32) return false;
    std::uint64_t masks = 0;
    switch (compression) {
    case 0:
    case 3:
        if (compression == 3) {
            if (bitCount != 16 && bitCount != 32) return false;
            // A 40-byte header has no room for the three colour masks, so they follow it as 12
            // extra bytes; the longer headers already contain them.
            if (headerSize == 40) masks = 12;
        }
        // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
        // = 4 words, so 16 bytes a row.
        pixelBytes = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4 * static_cast<std::uint64_t>(rows);
        break;
    case 1:
    case 2:
        // Run-length rows have no fixed length, so the size can only come from the header and must
        // not be zero; top-down rows are refused here.
        if ((compression == 1 && bitCount != 8) || (compression == 2 && bitCount != 4) || height < 0 || sizeImage == 0) return false;
        pixelBytes = sizeImage;
        break;
    default: return false;
    }
    std::uint64_t colours = coloursUsed;
    if (bitCount <= 8) {
        // Zero means a full table: with 4 bits a pixel that is 16 entries, 64 bytes, making
        // headerBytes 104 after a 40-byte header.
        if (colours == 0) colours = std::uint64_t{1} << bitCount;
        if (colours > (std::uint64_t{1} << bitCount)) return false;
    } else if (colours > 256) {
        return false;
    }
    headerBytes = headerSize + masks + 4 * colours;
    return headerBytes <= infoSize;
}

} // namespace

// Header and pixels may lie apart in memory, as each is copied on its own. The result is a null
// image when the header is refused, fewer than pixelBytes bytes are given, or the reader fails, so
// callers test isNull().
QImage detail::DibToImage(const std::uint8_t* info, std::size_t infoSize, const std::uint8_t* bits, std::size_t bitsSize) {
    std::uint64_t headerBytes = 0, pixelBytes = 0;
    if (!bits || !DibSizes(info, infoSize, headerBytes, pixelBytes) || pixelBytes > bitsSize) return {};
    // A bitmap file in memory, read by the image reader: file header, header and table, pixels.
    const std::uint64_t total = 14 + headerBytes + pixelBytes;
    // The file header holds its total in a 32-bit field.
    if (total > std::numeric_limits<std::uint32_t>::max()) return {};
    QByteArray file(static_cast<qsizetype>(total), '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(file.data());
    auto put32 = [](std::uint8_t* p, std::uint64_t v) {
        for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(out + 2, total);
    // Where the pixels start, counted from the beginning of the file: 14 + 104 = 118 for a
    // 16-colour bitmap with a 40-byte header. The reserved bytes before this field stay zero from
    // the fill.
    put32(out + 10, 14 + headerBytes);
    std::memcpy(out + 14, info, headerBytes);
    std::memcpy(out + 14 + headerBytes, bits, pixelBytes);
    QImage image;
    image.loadFromData(file, "BMP");
    return image;
}

// The whole picture is fitted to the rectangle, whatever its proportions; an empty or inverted
// rectangle draws nothing.
void DC::DrawIconStretched(const Rect& rect, HICON icon) {
    const QPixmap picture = detail::IconPixmap(icon);
    if (picture.isNull() || rect.Width() <= 0 || rect.Height() <= 0) return;
    QPainter& p = detail::PainterOf(*this);
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawPixmap(QRect(rect.left, rect.top, rect.Width(), rect.Height()), picture);
    p.restore();
}

bool DC::StretchDIBits(int x, int y, int width, int height, int sx, int sy, int sw, int sh, const std::uint8_t* bits,
                       const std::uint8_t* info) {
    std::uint64_t headerBytes = 0, pixelBytes = 0;
    // The caller checked the header against its file: take the sizes it states.
    if (!DibSizes(info, std::numeric_limits<std::size_t>::max(), headerBytes, pixelBytes)) return false;
    const QImage image = detail::DibToImage(info, static_cast<std::size_t>(headerBytes), bits, static_cast<std::size_t>(pixelBytes));
    if (image.isNull()) return false;
    QPainter& p = detail::PainterOf(*this);
    p.save();
    // Smoothing stays off so that enlarged pixels keep hard edges and no blended colours appear.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Negative extents mirror, as the system's stretch does.
    QRectF target(x, y, width, height);
    QTransform mirror;
    if (width < 0 || height < 0) {
        target = target.normalized();
        // Mirrors about the target's centre, the last call acting first. With x 100 and width -10
        // the target becomes 90 to 100, its centre 95, and the edge at 90 lands on 100. Combining
        // with the present transform, rather than replacing it, keeps the viewport origin.
        mirror.translate(target.center().x(), target.center().y());
        mirror.scale(width < 0 ? -1 : 1, height < 0 ? -1 : 1);
        mirror.translate(-target.center().x(), -target.center().y());
        p.setTransform(mirror, true);
    }
    p.drawImage(target, image, QRectF(sx, sy, sw, sh));
    p.restore();
    return true;
}

void DC::DrawSmoothLine(double x1, double y1, double x2, double y2, double width, unsigned long color) {
    QPainter& p = detail::PainterOf(*this);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF)));
    // Qt draws a pen of width 0 as a one-pixel line at any scale.
    pen.setWidthF(width);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    p.restore();
}

Rect DC::DrawTextCut(std::u16string_view text, const Rect& rect, bool measureOnly) {
    QPainter& p = detail::PainterOf(*this);
    const QFontMetrics m(p.font(), p.device());
    // Whole characters while they fit; a surrogate pair is one character.
    int fits = 0;
    // Width of the longest prefix that fits, kept apart from the one that overflowed: prefixes 7,
    // 15 and 22 wide in a rectangle of 20 leave 15 here.
    int width = 0;
    const QString whole = detail::ToQ(text);
    for (int i = 0; i < whole.size();) {
        const int step = whole.at(i).isHighSurrogate() && i + 1 < whole.size() ? 2 : 1;
        // The prefix is measured as a whole, not summed by character, so kerning between
        // neighbours counts.
        const int w = m.horizontalAdvance(whole.left(i + step));
        if (w > rect.Width()) break;
        i += step;
        fits = i;
        width = w;
    }
    // With nothing fitting the box is zero wide but still one line high; the rectangle's own
    // height is not consulted.
    const Rect box{rect.left, rect.top, rect.left + width, rect.top + m.ascent() + m.descent()};
    if (!measureOnly && fits > 0) {
        p.save();
        p.setPen(QColor(static_cast<int>(detail::TextColorOf(*this) & 0xFF), static_cast<int>((detail::TextColorOf(*this) >> 8) & 0xFF),
                        static_cast<int>((detail::TextColorOf(*this) >> 16) & 0xFF)));
        p.setRenderHint(QPainter::TextAntialiasing, true);
        // drawText takes the baseline, hence the ascent added to the top.
        p.drawText(QPoint(rect.left, rect.top + m.ascent()), whole.left(fits));
        p.restore();
    }
    return box;
}

} // namespace ui
