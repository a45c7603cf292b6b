/*
 * Draws GDI-style shapes, edges, icons and bitmaps through a QPainter, which a DC either owns
 * (over an image) or borrows (from a paint event). Pen, brush, colours, font and position live in
 * the DC's own state; the drawing methods read them from there, and SaveDC and RestoreDC copy that
 * state as a whole. Shapes are filled first and outlined after. One-pixel pens are turned into
 * spans and single pixels, while wider ones go to Qt's stroker. Batches of ellipses or polygons
 * first try a stamping shortcut and fall back to drawing one by one.
 */
#include "platform/ui/DC.h"
#include "platform/ui/DCImpl.h"
#include "platform/ui/OwnerDraw.h"

#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

Bitmap::Bitmap(int width, int height) : impl_(std::make_unique<Impl>()) {
    detail::EnsureApplication();
    // A QImage of zero or negative size is null and no painter can start on it, so each side is at
    // least 1. A new QImage's pixels are uninitialised, hence the fill.
    impl_->image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    impl_->image.fill(Qt::white);
}

Bitmap::~Bitmap() = default;

Size Bitmap::GetSize() const { return {impl_->image.width(), impl_->image.height()}; }

unsigned long Bitmap::GetPixel(int x, int y) const {
    // The answer for a point outside cannot be mistaken for a colour, because Rgb fills only the
    // low 24 bits. A pure red pixel inside answers 0x000000FF.
    if (!impl_->image.valid(x, y)) return 0xFFFFFFFFul;
    QRgb c = impl_->image.pixel(x, y);
    return Rgb(static_cast<unsigned>(qRed(c)), static_cast<unsigned>(qGreen(c)), static_cast<unsigned>(qBlue(c)));
}

bool Bitmap::SavePng(const std::string& utf8Path) const {
    return impl_->image.save(QString::fromStdString(utf8Path), "PNG");
}

DC::DC(Bitmap& bitmap) : DC(bitmap, DeviceCaps{}) {}

// The painter keeps a pointer to the bitmap's image, so the bitmap must outlive the DC. Qt allows
// one active painter on an image, so a second DC on the same bitmap has to wait until this one is
// gone.
DC::DC(Bitmap& bitmap, const DeviceCaps& caps) : impl_(std::make_unique<Impl>()) {
    QImage& image = bitmap.GetImpl().image;
    // Qt stores resolution in dots per metre: 96 dpi is 96 / 0.0254 = 3779.5, rounded to 3780. It
    // is set before the painter starts, because fonts sized in points are scaled by the device's
    // resolution.
    image.setDotsPerMeterX(static_cast<int>(std::lround(caps.logPixelsX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(caps.logPixelsY / 0.0254)));
    impl_->caps = caps;
    impl_->owned = std::make_unique<QPainter>(&image);
    impl_->painter = impl_->owned.get();
    impl_->painter->setFont(QApplication::font());
    // The state keeps a copy of the painter's font, so that a RestoreDC back to this point can put
    // it on the painter again.
    impl_->state.font = impl_->painter->font();
}

DC::DC(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

QPainter& detail::DCPainter(const DC& dc) { return *dc.GetImpl().painter; }

// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it. Deleting an
// owned painter ends its painting; a borrowed one is left running.
DC::~DC() = default;

// The painter is only borrowed: `owned` is not set, and the painter must outlive the DC.
// Resolution and font are taken from it, so that text is measured as the widget draws it.
DC detail::MakePaintDC(QPainter& painter) {
    auto impl = std::make_unique<DC::Impl>();
    impl->painter = &painter;
    if (QPaintDevice* device = painter.device()) {
        impl->caps.logPixelsX = device->logicalDpiX();
        impl->caps.logPixelsY = device->logicalDpiY();
    }
    impl->state.font = painter.font();
    return DC(std::move(impl));
}

void detail::SendDrawItem(HandleEntry* e, DrawItem& item, QPainter& painter) {
    // A handler may change the painter's font, pen or composition mode through the DC; the save
    // and the restore at the end keep such changes from the widget's own painting.
    painter.save();
    DC dc = MakePaintDC(painter);
    // The DC is a local, so item.dc is good only during this call and a handler must not keep it.
    item.dc = &dc;
    // Parent and object are read before a handler runs; `e` is not touched after that, whatever
    // the handler does to the window.
    const HWND parent = e->parent;
    Window* object = e->object;
    Application::Instance().Guard([&] {
        const auto wParam = static_cast<WParam>(item.ctlId);
        const auto lParam = reinterpret_cast<LParam>(&item);
        // The control's own object gets the reflected message first. Only when it does not handle
        // it, or there is no object, does the parent get WM_DRAWITEM.
        if (object && object->RouteMessage(WM_REFLECT_BASE + WM_DRAWITEM, wParam, lParam)) return;
        if (parent) SendMessage(parent, WM_DRAWITEM, wParam, lParam);
    });
    painter.restore();
}

void DC::FillSolidRect(const Rect& r, unsigned long rgb) {
    impl_->painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), dcdetail::ToColor(rgb));
}

void DC::SetTextColor(unsigned long rgb) { impl_->state.textColor = rgb; }

unsigned long DC::GetTextColor() const { return impl_->state.textColor; }

// Replaces the whole pen, so a dashed or null style selected before becomes solid.
void DC::SetPenColor(unsigned long rgb, int width) { SelectPen({PS_SOLID, width, rgb}); }

void DC::MoveTo(int x, int y) { impl_->state.position = QPoint(x, y); }

// The end pixel is left to the next segment, which starts at the position stored here. Joined
// lines thus touch a shared corner once, which matters under R2_NOT, where a second touch would
// undo the first.
void DC::LineTo(int x, int y) {
    impl_->Line(impl_->state.position, QPoint(x, y));
    impl_->state.position = QPoint(x, y);
}

Point DC::GetCurrentPosition() const { return {impl_->state.position.x(), impl_->state.position.y()}; }

void DC::Rectangle(const Rect& r) {
    if (r.IsEmpty()) return;
    QPainterPath path;
    // Without a pen the fill is one pixel smaller on the right and bottom, as the system's is
    // (the interior of the outline that is not drawn).
    const int less = impl_->state.pen.style == PS_NULL ? 1 : 0;
    path.addRect(QRectF(r.left, r.top, r.Width() - less, r.Height() - less));
    impl_->Fill(path, impl_->state.brush);
    // The corners lie on the last pixels inside: for (0, 0, 10, 10) they are (0, 0), (9, 0), (9,
    // 9) and (0, 9). The outline comes after the fill so that it lies on top.
    impl_->Outline({{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}});
}

void DC::Ellipse(const Rect& r) { Ellipses(&r, 1); }

namespace {

// One-pixel pens' output: whole runs as rectangles, lone pixels as points, in the pen's colour.
void PutSpansAndInk(QPainter& p, const QColor& colour, const std::vector<QRect>& spans, const std::vector<QPoint>& ink) {
    for (const QRect& span : spans) p.fillRect(span, colour);
    // fillRect needs no pen, so the painter's state is saved and changed only when there are
    // points to draw.
    if (ink.empty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(colour, 1));
    p.drawPoints(ink.data(), static_cast<int>(ink.size()));
    p.restore();
}

} // namespace

void DC::Ellipses(const Rect* rects, int count) {
    if (rects == nullptr) return;
    // True means the batch is done; otherwise each ellipse is drawn by Qt below.
    if (dcdetail::StampEllipses(*impl_, rects, count)) return;
    QPainter& p = *impl_->painter;
    bool set = false;
    for (int k = 0; k < count; ++k) {
        const Rect& r = rects[k];
        if (r.IsEmpty()) continue;
        // The painter is set up at the first rectangle that is not empty and serves the rest of
        // the batch. A batch of empty ones leaves it untouched, and the matching restore is
        // skipped.
        if (!set) {
            set = true;
            p.save();
            p.setRenderHint(QPainter::Antialiasing, false);
            impl_->ApplyBackground();
            p.setBrushOrigin(0, 0);
            p.setBrush(dcdetail::ToQBrush(impl_->state.brush));
            if (impl_->state.pen.style == PS_NULL)
                p.setPen(Qt::NoPen);
            else if (impl_->ThinPen())
                p.setPen(QPen(dcdetail::ToColor(impl_->state.pen.color), 1));
            else
                p.setPen(impl_->WidePen());
        }
        // With a one-pixel pen Qt covers one pixel more than the rectangle's size, so a width of
        // 10 is passed as 9 to cover 10 pixels and leave `right` out.
        p.drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    }
    if (set) p.restore();
}

// Thin pens are worked out pixel by pixel. A wider one goes to Qt as a single polyline, since
// separate lines would have no joins at the corners. Fewer than two points draw nothing.
void DC::Polyline(const Point* points, int count) {
    if (points == nullptr || count < 2) return;
    if (impl_->ThinPen()) {
        Impl& impl = *impl_;
        // Copied in one colour, the segments cover the same pixels in any order: they go out as
        // one set of spans and points (a function's line is a segment a pixel column). Gaps shown
        // in the background colour go segment by segment, after each one's ink.
        const bool oneColour = impl.rop2 == R2_COPYPEN && impl.painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
                               (dcdetail::Pattern(impl.state.pen.style).empty() || impl.state.bkMode != OPAQUE);
        if (!oneColour || impl.state.pen.style == PS_NULL) {
            for (int i = 1; i < count; ++i)
                impl.ThinLine(QPoint(points[i - 1].x, points[i - 1].y), QPoint(points[i].x, points[i].y));
            return;
        }
        const bool wholePixels = impl.WholePixels();
        // `gaps` is only collected, not painted: this path is reached when the style has no gaps
        // or the background mode leaves them see-through.
        std::vector<QPoint> ink, gaps;
        std::vector<QRect> spans;
        for (int i = 1; i < count; ++i) {
            const QPoint a(points[i - 1].x, points[i - 1].y), b(points[i].x, points[i].y);
            QRect span;
            // SolidSpan's true with an empty span means there is nothing to draw; false sends the
            // segment to be split into single pixels.
            if (!impl.SolidSpan(a, b, wholePixels, span))
                impl.ThinLinePixels(a, b, ink, gaps);
            else if (!span.isEmpty())
                spans.push_back(span);
        }
        PutSpansAndInk(*impl.painter, dcdetail::ToColor(impl.state.pen.color), spans, ink);
        return;
    }
    std::vector<QPoint> q;
    q.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) q.emplace_back(points[i].x, points[i].y);
    QPainter& p = *impl_->painter;
    p.save();
    impl_->ApplyBackground();
    p.setPen(impl_->WidePen());
    p.drawPolyline(q.data(), count);
    p.restore();
}

void DC::Polygon(const Point* points, int count) {
    // Two points are accepted: they enclose no area, but still have an outline.
    if (points == nullptr || count < 2) return;
    std::vector<QPoint> q;
    q.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) q.emplace_back(points[i].x, points[i].y);
    QPainterPath path;
    // Odd-even filling leaves areas enclosed twice empty, such as the middle of a five-pointed
    // star drawn in one stroke.
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(q.begin(), q.end()))));
    path.closeSubpath();
    impl_->Fill(path, impl_->state.brush);
    impl_->Outline(q);
}

void DC::Polygons(const Point* points, const int* counts, int polygons) {
    if (points == nullptr || counts == nullptr) return;
    Impl& impl = *impl_;
    const Pen& pen = impl.state.pen;
    const Brush& brush = impl.state.brush;
    // Painted in one colour, the polygons cover the same pixels in any order: their fills go out
    // under one painter state and their outlines as one set of points (markers by the thousand).
    const bool oneColour = impl.rop2 == R2_COPYPEN && pen.style == PS_SOLID && pen.width <= 1 &&
                           (brush.kind == Brush::Null || (brush.kind == Brush::Solid && brush.color == pen.color));
    if (!oneColour) {
        // `points` moves on by each polygon's count, in this loop and the one below: counts {3, 4}
        // give points 0 to 2 and then 3 to 6. A negative count moves it by 0, so it never steps
        // back.
        for (int k = 0; k < polygons; points += std::max(counts[k], 0), ++k) Polygon(points, counts[k]);
        return;
    }
    if (dcdetail::StampPolygons(impl, points, counts, polygons)) return;
    QPainter& p = *impl.painter;
    const bool wholePixels = impl.WholePixels();
    std::vector<QPoint> ink, gaps;
    std::vector<QRect> spans;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    impl.ApplyBackground();
    p.setBrushOrigin(0, 0);
    const QBrush fill = dcdetail::ToQBrush(brush);
    QPolygon polygon;
    for (int k = 0; k < polygons; points += std::max(counts[k], 0), ++k) {
        const int count = counts[k];
        // Too short to draw, yet its points are still skipped by the loop's step, which keeps
        // later polygons aligned.
        if (count < 2) continue;
        polygon.resize(count);
        for (int i = 0; i < count; ++i) polygon[i] = QPoint(points[i].x, points[i].y);
        if (brush.kind != Brush::Null) {
            QPainterPath path;
            path.setFillRule(Qt::OddEvenFill);
            path.addPolygon(QPolygonF(polygon));
            path.closeSubpath();
            p.fillPath(path, fill);
        }
        for (int i = 0; i < count; ++i) {
            // The remainder closes the ring: with three corners the edges are 0-1, 1-2 and 2-0.
            const QPoint a = polygon[i], b = polygon[(i + 1) % count];
            QRect span;
            if (!impl.SolidSpan(a, b, wholePixels, span))
                impl.ThinLinePixels(a, b, ink, gaps);
            else if (!span.isEmpty())
                spans.push_back(span);
        }
    }
    p.restore();
    // The outlines go on after the last fill, not after each polygon's own. That gives the same
    // picture only because oneColour made sure that fill and pen share a colour or there is no
    // fill.
    PutSpansAndInk(p, dcdetail::ToColor(pen.color), spans, ink);
}

// Fills with the given brush and leaves the selected one alone. No outline is drawn, so the full
// width and height are covered whatever the pen.
void DC::FillRect(const Rect& r, const Brush& brush) {
    if (r.IsEmpty()) return;
    QPainterPath path;
    path.addRect(QRectF(r.left, r.top, r.Width(), r.Height()));
    impl_->Fill(path, brush);
}

Pen DC::SelectPen(const Pen& pen) {
    const Pen previous = impl_->state.pen;
    impl_->state.pen = pen;
    // Starts again from 0 with each selection, even of an equal pen, so nothing carries over from
    // lines drawn before. Selecting a pen between two joined LineTo calls therefore has an effect
    // of its own.
    impl_->state.phase = 0;
    return previous;
}

Brush DC::SelectBrush(const Brush& brush) {
    const Brush previous = impl_->state.brush;
    impl_->state.brush = brush;
    return previous;
}

Pen DC::GetPen() const { return impl_->state.pen; }
Brush DC::GetBrush() const { return impl_->state.brush; }
LogFont DC::GetFont() const { return impl_->state.logFont; }

int DC::SaveDC() {
    impl_->saved.push_back(impl_->state);
    // The answer is the depth after saving, counted from 1, so 0 is never a valid save number.
    return static_cast<int>(impl_->saved.size());
}

bool DC::RestoreDC(int saved) {
    const int count = static_cast<int>(impl_->saved.size());
    // Negative numbers count back from the newest save. With three saves, -1 gives 3 and -3 gives
    // 1, while -4 gives 0 and fails below, as 0 itself does.
    const int index = saved < 0 ? count + saved + 1 : saved;
    if (index < 1 || index > count) return false;
    impl_->state = impl_->saved[static_cast<size_t>(index - 1)];
    // The restored save is dropped together with those made after it: restoring 2 of 3 leaves only
    // save 1, and the numbers 2 and 3 are free again.
    impl_->saved.resize(static_cast<size_t>(index - 1));
    // The painter holds a font of its own, which has to follow the state; otherwise text would go
    // on in the font selected since the save.
    impl_->painter->setFont(impl_->state.font);
    return true;
}

int DC::SetROP2(int mode) {
    const int previous = impl_->rop2;
    // Other modes change nothing and get the current mode as their answer, so a caller that later
    // sets the answer back does no harm.
    if (mode != R2_NOT && mode != R2_COPYPEN) return previous;
    impl_->rop2 = mode;
    // The painter's composition mode must stay in step with rop2: Polyline checks both before it
    // batches segments, because inverted pixels depend on how often they are touched.
    impl_->painter->setCompositionMode(mode == R2_NOT ? QPainter::RasterOp_NotDestination
                                                     : QPainter::CompositionMode_SourceOver);
    return previous;
}

int DC::SetBkMode(int mode) {
    const int previous = impl_->state.bkMode;
    // An unknown mode is ignored, and the current one is still answered.
    if (mode == TRANSPARENT || mode == OPAQUE) impl_->state.bkMode = mode;
    return previous;
}

unsigned long DC::GetBkColor() const { return impl_->state.bkColor; }

unsigned long DC::SetBkColor(unsigned long rgb) {
    const unsigned long previous = impl_->state.bkColor;
    impl_->state.bkColor = rgb;
    return previous;
}

unsigned DC::SetTextAlign(unsigned align) {
    const unsigned previous = impl_->state.align;
    impl_->state.align = align;
    return previous;
}

void DC::DrawFocusRect(const Rect& r) {
    if (r.IsEmpty()) return;
    QPainter& p = *impl_->painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Exclusive-or with white flips each colour bit, so a second drawing of the same rectangle
    // brings the old pixels back.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(Qt::NoPen);
    // Every other pixel of the outline, inverted.
    auto dot = [&](int x, int y) {
        // The pattern hangs on the coordinates, not on the rectangle's corner. For (0, 0, 4, 4)
        // the top row gets x = 0 and 2, the bottom row, at y = 3, gets x = 1 and 3.
        if (((x + y) & 1) == 0) p.fillRect(x, y, 1, 1, Qt::white);
    };
    for (int x = r.left; x < r.right; ++x) dot(x, r.top), dot(x, r.bottom - 1);
    // The side columns leave out the top and bottom rows, whose corners are already done;
    // inverting a corner twice would make it vanish.
    for (int y = r.top + 1; y < r.bottom - 1; ++y) dot(r.left, y), dot(r.right - 1, y);
    p.restore();
}

void DC::DrawEdge(const Rect& rect, unsigned edge, unsigned sides) {
    // A copy, because each ring shrinks it for the next one.
    Rect r = rect;
    QPainter& p = *impl_->painter;
    // One ring: top-left in one colour, bottom-right in the other, then one pixel inwards.
    auto ring = [&](int topLeft, int bottomRight) {
        // A very small rectangle can be used up by the outer ring, and the inner one is then left
        // out.
        if (r.IsEmpty()) return;
        const QColor tl = dcdetail::ToColor(GetSysColor(topLeft)), br = dcdetail::ToColor(GetSysColor(bottomRight));
        if (sides & BF_TOP) p.fillRect(r.left, r.top, r.Width(), 1, tl);
        if (sides & BF_LEFT) p.fillRect(r.left, r.top, 1, r.Height(), tl);
        // Bottom and right are painted after top and left, so they own the bottom-left and
        // top-right corner pixels where the two colours meet.
        if (sides & BF_BOTTOM) p.fillRect(r.left, r.bottom - 1, r.Width(), 1, br);
        if (sides & BF_RIGHT) p.fillRect(r.right - 1, r.top, 1, r.Height(), br);
        // Only the sides drawn move inwards; on a side left out, the inner ring still reaches the
        // rectangle's border.
        if (sides & BF_LEFT) ++r.left;
        if (sides & BF_TOP) ++r.top;
        if (sides & BF_RIGHT) --r.right;
        if (sides & BF_BOTTOM) --r.bottom;
    };
    // The outer ring must come first, as the inner one uses the shrunken rectangle. EDGE_SUNKEN
    // (0xA) is 0x2 and 0x8: on (0, 0, 20, 20) the outer ring runs along the border and the inner
    // one along (1, 1, 19, 19). If both raised and sunken bits are set, raised wins.
    if (edge & BDR_RAISEDOUTER) ring(COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    else if (edge & BDR_SUNKENOUTER) ring(COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    if (edge & BDR_RAISEDINNER) ring(COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
    else if (edge & BDR_SUNKENINNER) ring(COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

// The DC owns the painter but not the image, which must outlive it. Unlike the DC over a Bitmap,
// it leaves the image's resolution and the painter's starting font as they are.
std::unique_ptr<DC> detail::MakeImageDC(QImage& image) {
    auto impl = std::make_unique<DC::Impl>();
    impl->owned = std::make_unique<QPainter>(&image);
    impl->painter = impl->owned.get();
    impl->state.font = impl->painter->font();
    return std::make_unique<DC>(std::move(impl));
}

int DC::GetDeviceCaps(int index) const {
    const DeviceCaps& caps = impl_->caps;
    const QPaintDevice* device = impl_->painter->device();
    // A size given in the caps wins over the device's own, so a printer's sheet can be reported
    // without an image that large. Without a device the answer is 0.
    const int width = caps.horzRes > 0 ? caps.horzRes : device != nullptr ? device->width() : 0;
    const int height = caps.vertRes > 0 ? caps.vertRes : device != nullptr ? device->height() : 0;
    switch (index) {
    case LOGPIXELSX: return caps.logPixelsX;
    case LOGPIXELSY: return caps.logPixelsY;
    case TECHNOLOGY: return caps.technology;
    case NUMCOLORS: return caps.numColors;
    case HORZRES: return width;
    case VERTRES: return height;
    case HORZSIZE:
        if (caps.horzSizeMm > 0) return caps.horzSizeMm;
        // Millimetres follow from pixels and resolution: 800 pixels at 96 dpi are 800 * 25.4 / 96
        // = 211.7, rounded to 212. A resolution of 0 answers 0 instead of dividing by it.
        return caps.logPixelsX > 0 ? static_cast<int>(std::lround(width * 25.4 / caps.logPixelsX)) : 0;
    case VERTSIZE:
        if (caps.vertSizeMm > 0) return caps.vertSizeMm;
        return caps.logPixelsY > 0 ? static_cast<int>(std::lround(height * 25.4 / caps.logPixelsY)) : 0;
    // Only a two-colour device counts as one bit deep; the default numColors of -1 gives 32.
    case BITSPIXEL: return caps.numColors == 2 ? 1 : 32;
    case PLANES: return 1;
    default: return 0;
    }
}

void DC::DrawBitmap(int x, int y, const Bitmap& bitmap) {
    impl_->painter->drawImage(QPoint(x, y), bitmap.GetImpl().image);
}

QPainter& detail::PainterOf(DC& dc) { return *dc.GetImpl().painter; }

unsigned long detail::TextColorOf(const DC& dc) { return dc.GetImpl().state.textColor; }

void DC::DrawIcon(int x, int y, HICON icon) {
    const QPixmap picture = detail::IconPixmap(icon);
    // A handle without a picture gives a null pixmap and draws nothing.
    if (!picture.isNull()) impl_->painter->drawPixmap(x, y, picture);
}

} // namespace ui
