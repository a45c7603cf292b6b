// Raster operations, pixels, rounded rectangles, opaque text, the clip box and the viewport
// origin of a DC, and bitmaps loaded from the resource library.

#include "platform/ui/DC.h"

#include "platform/sys/ResourceTemplates.h"
#include "platform/ui/Internal.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>

namespace ui {

namespace {

QColor RasterColor(unsigned long rgb) {
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

QRgb RasterRgb(unsigned long rgb) {
    return qRgb(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

// Every pixel black or white (alpha ignored).
bool IsTwoColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x] & 0xFFFFFFu;
            if (c != 0 && c != 0xFFFFFFu) return false;
        }
    }
    return true;
}

QRgb CombineRaster(QRgb source, QRgb destination, unsigned long rop) {
    switch (rop) {
    case SRCINVERT: return 0xFF000000u | ((source ^ destination) & 0xFFFFFFu);
    case SRCERASE: return 0xFF000000u | ((source & ~destination) & 0xFFFFFFu);
    default: return 0xFF000000u | source;
    }
}

} // namespace

std::unique_ptr<Bitmap> Bitmap::Load(unsigned id) {
    const auto bytes = sys::ResourceImage(id);
    QImage picture;
    if (bytes.empty() || !picture.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG")) return nullptr;
    auto bitmap = std::make_unique<Bitmap>(1, 1);
    bitmap->impl_->image = picture.convertToFormat(QImage::Format_RGB32);
    bitmap->impl_->monochrome = IsTwoColour(bitmap->impl_->image);
    return bitmap;
}

bool Bitmap::IsMonochrome() const { return impl_->monochrome; }

bool DC::BitBlt(int x, int y, int cx, int cy, const Bitmap& source, int sx, int sy, unsigned long rop) {
    if (rop != SRCCOPY && rop != SRCINVERT && rop != SRCERASE) return false;
    const QImage& src = source.GetImpl().image;
    const bool mono = source.IsMonochrome();
    const QRgb text = RasterRgb(GetTextColor());
    const QRgb back = RasterRgb(GetBkColor());
    QPainter& painter = detail::DCPainter(*this);
    auto* target = dynamic_cast<QImage*>(painter.device());
    const QTransform& t = painter.transform();
    if (target && t.type() <= QTransform::TxTranslate && target->format() == QImage::Format_RGB32) {
        // Pixel by pixel on the memory bitmap, the way the system combines them.
        const int dx = static_cast<int>(t.dx()), dy = static_cast<int>(t.dy());
        const bool clipped = painter.hasClipping();
        const QRegion clip = clipped ? painter.clipRegion() : QRegion();
        for (int j = 0; j < cy; ++j) {
            const int srcY = sy + j, dstY = y + j + dy;
            if (srcY < 0 || srcY >= src.height() || dstY < 0 || dstY >= target->height()) continue;
            const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(srcY));
            auto* out = reinterpret_cast<QRgb*>(target->scanLine(dstY));
            for (int i = 0; i < cx; ++i) {
                const int srcX = sx + i, dstX = x + i + dx;
                if (srcX < 0 || srcX >= src.width() || dstX < 0 || dstX >= target->width()) continue;
                if (clipped && !clip.contains(QPoint(x + i, y + j))) continue;
                QRgb s = in[srcX];
                if (mono) s = (s & 0xFFFFFFu) == 0 ? text : back;
                out[dstX] = CombineRaster(s & 0xFFFFFFu, out[dstX], rop);
            }
        }
        return true;
    }
    // Another device: the painter's own raster operations.
    QImage part = src.copy(sx, sy, cx, cy).convertToFormat(QImage::Format_RGB32);
    if (mono) {
        for (int j = 0; j < part.height(); ++j) {
            auto* line = reinterpret_cast<QRgb*>(part.scanLine(j));
            for (int i = 0; i < part.width(); ++i) line[i] = (line[i] & 0xFFFFFFu) == 0 ? text : back;
        }
    }
    painter.save();
    painter.setCompositionMode(rop == SRCINVERT   ? QPainter::RasterOp_SourceXorDestination
                               : rop == SRCERASE ? QPainter::RasterOp_SourceAndNotDestination
                                                 : QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x, y), part);
    painter.restore();
    return true;
}

unsigned long DC::SetPixel(int x, int y, unsigned long rgb) {
    detail::DCPainter(*this).fillRect(QRect(x, y, 1, 1), RasterColor(rgb));
    return rgb & 0xFFFFFFul;
}

void DC::RoundRect(const Rect& r, int cornerWidth, int cornerHeight) {
    if (r.IsEmpty()) return;
    QPainter& p = detail::DCPainter(*this);
    const Pen pen = GetPen();
    const Brush brush = GetBrush();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (pen.style == PS_NULL) p.setPen(Qt::NoPen);
    else p.setPen(QPen(RasterColor(pen.color), std::max(pen.width, 1)));
    if (brush.kind == Brush::Null) p.setBrush(Qt::NoBrush);
    else p.setBrush(RasterColor(brush.color));
    // The outline runs inside the rectangle, its right and bottom edges left out.
    p.drawRoundedRect(QRectF(r.left, r.top, r.Width() - 1, r.Height() - 1), cornerWidth / 2.0, cornerHeight / 2.0);
    p.restore();
}

void DC::ExtTextOut(int x, int y, unsigned options, const Rect* rect, std::u16string_view text) {
    if ((options & ETO_OPAQUE) && rect) FillSolidRect(*rect, GetBkColor());
    TextOut(x, y, text);
}

Rect DC::GetClipBox() const {
    QPainter& p = detail::DCPainter(*this);
    QRect box;
    if (p.hasClipping()) {
        box = p.clipBoundingRect().toAlignedRect();
    } else if (QPaintDevice* device = p.device()) {
        box = p.transform().inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    }
    return {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
}

namespace {
Point SetViewportOrgOf(QPainter& p, int x, int y) {
    const QTransform t = p.transform();
    p.setTransform(QTransform::fromTranslate(x, y));
    return {static_cast<int>(t.dx()), static_cast<int>(t.dy())};
}
} // namespace

Point DC::SetViewportOrg(int x, int y) { return SetViewportOrgOf(detail::DCPainter(*this), x, y); }

} // namespace ui
