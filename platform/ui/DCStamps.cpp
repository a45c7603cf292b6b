// Graph markers by the thousand written straight into an image's pixels: stamps of small
// ellipses and polygons as the painter draws them, for DC::Ellipses and DC::Polygons.
#include "platform/ui/DC.h"
#include "platform/ui/DCImpl.h"

#include "platform/ui/Internal.h"

#include <QImage>
#include <QPainter>
#include <QPaintEngine>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// One ellipse as the painter rasterises it in a box of one size: runs of opaque pixels, each of
// the pen's or the brush's colour, from the box's top left corner.
struct SEllipseStamp {
    int width = 0, height = 0;
    bool pen = false, brush = false;
    struct SRun {
        int dx, dy, length;
        bool pen;
    };
    std::vector<SRun> runs;
};

// Drawn once by the painter itself on a scratch image, in two colours that tell pen from brush:
// without antialiasing an ellipse covers the same pixels wherever a whole-pixel box puts it.
// False when the scratch shows anything but those two colours, fully opaque.
bool MakeEllipseStamp(SEllipseStamp& stamp) {
    constexpr int kMargin = 2;
    constexpr QRgb kPenInk = 0xFF0000FFu, kBrushInk = 0xFF00FF00u;
    QImage scratch(stamp.width + 2 * kMargin, stamp.height + 2 * kMargin, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter p(&scratch);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(stamp.pen ? QPen(QColor::fromRgba(kPenInk), 1) : QPen(Qt::NoPen));
        p.setBrush(stamp.brush ? QBrush(QColor::fromRgba(kBrushInk)) : QBrush(Qt::NoBrush));
        p.drawEllipse(QRect(kMargin, kMargin, stamp.width - 1, stamp.height - 1));
    }
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width();) {
            const QRgb ink = row[x];
            if (ink == 0) {
                ++x;
                continue;
            }
            if (ink != kPenInk && ink != kBrushInk) return false;
            int end = x + 1;
            while (end < scratch.width() && row[end] == ink) ++end;
            stamp.runs.push_back({x - kMargin, y - kMargin, end - x, ink == kPenInk});
            x = end;
        }
    }
    return true;
}

// The stamps met so far on this thread (markers come in a few sizes); null when the shape
// cannot be stamped.
const SEllipseStamp* EllipseStamp(int width, int height, bool pen, bool brush) {
    thread_local std::vector<std::pair<SEllipseStamp, bool>> stamps;
    for (const auto& [stamp, usable] : stamps) {
        if (stamp.width == width && stamp.height == height && stamp.pen == pen && stamp.brush == brush)
            return usable ? &stamp : nullptr;
    }
    if (stamps.size() >= 64) stamps.clear();
    SEllipseStamp stamp;
    stamp.width = width, stamp.height = height, stamp.pen = pen, stamp.brush = brush;
    const bool usable = MakeEllipseStamp(stamp);
    stamps.emplace_back(std::move(stamp), usable);
    return usable ? &stamps.back().first : nullptr;
}

// The image under the painter when shapes may be written into its pixels directly: a plain
// raster image of one pixel a unit, copying every pixel, at whole-pixel offsets, unclipped.
QImage* PlainImage(DC::Impl& impl) {
    QPainter& p = *impl.painter;
    if (impl.rop2 != R2_COPYPEN || p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0 ||
        p.hasClipping() || !impl.WholePixels() || !p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    // A shared image would copy itself away from the painter on the first write.
    if (!image->isDetached() || image->devicePixelRatio() != 1.0 ||
        (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied))
        return nullptr;
    return image;
}

} // namespace

// Many small ellipses of one solid pen and brush on a plain image go straight into its pixels,
// as the painter would put them there one after another (graph markers by the ten thousand:
// the painter's own path costs a microsecond each). False, having drawn nothing, when the
// painter's state or the image asks for the painter.
bool dcdetail::StampEllipses(DC::Impl& impl, const Rect* rects, int count) {
    constexpr int kLargestStamp = 64;
    QPainter& p = *impl.painter;
    const Pen& pen = impl.state.pen;
    const Brush& brush = impl.state.brush;
    if (count < 2 || (!impl.ThinPen() && pen.style != PS_NULL) || (brush.kind != Brush::Null && brush.kind != Brush::Solid))
        return false;
    QImage* image = PlainImage(impl);
    if (!image) return false;
    const bool withPen = pen.style != PS_NULL, withBrush = brush.kind == Brush::Solid;
    for (int k = 0; k < count; ++k) {
        const Rect& r = rects[k];
        if (r.IsEmpty()) continue;
        if (r.Width() > kLargestStamp || r.Height() > kLargestStamp || !EllipseStamp(r.Width(), r.Height(), withPen, withBrush))
            return false;
    }
    const QRgb penInk = QColor(dcdetail::ToColor(pen.color)).rgba(), brushInk = QColor(dcdetail::ToColor(brush.color)).rgba();
    const int dx = static_cast<int>(p.transform().dx()), dy = static_cast<int>(p.transform().dy());
    const int width = image->width(), height = image->height();
    const qsizetype stride = image->bytesPerLine();
    uchar* bits = image->bits();
    const SEllipseStamp* stamp = nullptr;
    for (int k = 0; k < count; ++k) {
        const Rect& r = rects[k];
        // The same box next covers the same pixels in the same colours.
        if (r.IsEmpty() || (k + 1 < count && rects[k + 1] == r)) continue;
        if (!stamp || stamp->width != r.Width() || stamp->height != r.Height())
            stamp = EllipseStamp(r.Width(), r.Height(), withPen, withBrush);
        const int left = r.left + dx, top = r.top + dy;
        for (const SEllipseStamp::SRun& run : stamp->runs) {
            const int y = top + run.dy;
            if (y < 0 || y >= height) continue;
            const int x0 = std::max(left + run.dx, 0), x1 = std::min(left + run.dx + run.length, width);
            if (x0 >= x1) continue;
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(row + x0, row + x1, run.pen ? penInk : brushInk);
        }
    }
    return true;
}

namespace {

// One polygon's pixels in one colour, from its first point, as Polygons draws it alone.
struct SPolygonStamp {
    bool filled = false;
    std::vector<Point> shape;  // the points less the first
    struct SRun {
        int dx, dy, length;
    };
    std::vector<SRun> runs;
};

const SPolygonStamp* PolygonStamp(const Point* points, int count, bool filled) {
    constexpr int kMargin = 2, kLargestStamp = 64;
    thread_local std::vector<std::pair<SPolygonStamp, bool>> stamps;
    auto same = [&](const SPolygonStamp& stamp) {
        if (stamp.filled != filled || static_cast<int>(stamp.shape.size()) != count) return false;
        for (int i = 0; i < count; ++i) {
            if (stamp.shape[i].x != points[i].x - points[0].x || stamp.shape[i].y != points[i].y - points[0].y) return false;
        }
        return true;
    };
    for (const auto& [stamp, usable] : stamps)
        if (same(stamp)) return usable ? &stamp : nullptr;
    if (stamps.size() >= 64) stamps.clear();
    SPolygonStamp stamp;
    stamp.filled = filled;
    int left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < count; ++i) {
        const Point d{points[i].x - points[0].x, points[i].y - points[0].y};
        stamp.shape.push_back(d);
        left = std::min(left, d.x), right = std::max(right, d.x), top = std::min(top, d.y), bottom = std::max(bottom, d.y);
    }
    const bool usable = right - left <= kLargestStamp && bottom - top <= kLargestStamp;
    if (usable) {
        // Drawn alone on a white scratch in black: whatever is not white is the polygon.
        const int width = right - left + 2 * kMargin + 1, height = bottom - top + 2 * kMargin + 1;
        const int ox = kMargin - left, oy = kMargin - top;
        Bitmap scratch(width, height);
        {
            DC dc(scratch);
            dc.SelectPen({PS_SOLID, 1, 0});
            dc.SelectBrush(filled ? Brush{Brush::Solid, 0, 0} : Brush{Brush::Null, 0, 0});
            std::vector<Point> placed;
            for (const Point& d : stamp.shape) placed.push_back({d.x + ox, d.y + oy});
            dc.Polygons(placed.data(), &count, 1);
        }
        const QImage& image = scratch.GetImpl().image;
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width;) {
                if (row[x] == 0xFFFFFFFFu) {
                    ++x;
                    continue;
                }
                int end = x + 1;
                while (end < width && row[end] != 0xFFFFFFFFu) ++end;
                stamp.runs.push_back({x - ox, y - oy, end - x});
                x = end;
            }
        }
    }
    stamps.emplace_back(std::move(stamp), usable);
    return usable ? &stamps.back().first : nullptr;
}

} // namespace

// Polygons of one shape in one colour (markers) on a plain image: each one's pixels written as
// Polygons draws them, in any order since one colour covers the same pixels in any. False,
// having drawn nothing, when they differ in shape or the painter or image asks for the painter.
bool dcdetail::StampPolygons(DC::Impl& impl, const Point* points, const int* counts, int polygons) {
    if (polygons < 2) return false;
    QImage* image = PlainImage(impl);
    if (!image) return false;
    const bool filled = impl.state.brush.kind != Brush::Null;
    const SPolygonStamp* stamp = nullptr;
    const Point* at = points;
    for (int k = 0; k < polygons; at += std::max(counts[k], 0), ++k) {
        if (counts[k] < 2) continue;
        if (stamp) {
            if (static_cast<int>(stamp->shape.size()) != counts[k]) return false;
            for (int i = 0; i < counts[k]; ++i)
                if (stamp->shape[i].x != at[i].x - at[0].x || stamp->shape[i].y != at[i].y - at[0].y) return false;
        } else if (!(stamp = PolygonStamp(at, counts[k], filled))) {
            return false;
        }
    }
    if (!stamp) return true;
    const QRgb ink = QColor(dcdetail::ToColor(impl.state.pen.color)).rgba();
    const QTransform& t = impl.painter->transform();
    const int dx = static_cast<int>(t.dx()), dy = static_cast<int>(t.dy());
    const int width = image->width(), height = image->height();
    const qsizetype stride = image->bytesPerLine();
    uchar* bits = image->bits();
    at = points;
    for (int k = 0; k < polygons; at += std::max(counts[k], 0), ++k) {
        if (counts[k] < 2) continue;
        const int left = at[0].x + dx, top = at[0].y + dy;
        for (const SPolygonStamp::SRun& run : stamp->runs) {
            const int y = top + run.dy;
            if (y < 0 || y >= height) continue;
            const int x0 = std::max(left + run.dx, 0), x1 = std::min(left + run.dx + run.length, width);
            if (x0 >= x1) continue;
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(row + x0, row + x1, ink);
        }
    }
    return true;
}

} // namespace ui
