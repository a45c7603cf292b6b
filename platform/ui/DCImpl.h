#pragma once
// What the device context's files share: its state, the conversions to Qt and its Impl.
// Private to platform/ui.

#include "platform/ui/DC.h"

#include <QBrush>
#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPicture>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

namespace dcdetail {

inline QColor ToColor(unsigned long rgb) {
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

// Everything SaveDC keeps.
struct DCState {
    Pen pen;
    Brush brush;
    LogFont logFont;
    QFont font;
    unsigned long textColor = 0;
    unsigned long bkColor = 0xFFFFFF;
    int bkMode = TRANSPARENT;
    unsigned align = TA_LEFT | TA_TOP;
    QPoint position;
    int phase = 0;  // how far a one-pixel styled line has run into its pattern
};

// The dash patterns of one-pixel pens, in pixels, on first.
inline const std::vector<int>& Pattern(int style) {
    static const std::vector<int> none;
    static const std::vector<int> dash = {18, 6};
    static const std::vector<int> dot = {3, 3};
    static const std::vector<int> dashDot = {9, 6, 3, 6};
    static const std::vector<int> dashDotDot = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashDot;
    case PS_DASHDOTDOT: return dashDotDot;
    default: return none;
    }
}

// The walk of a one-pixel line from a to b without b: one pixel a step, Steps() steps, each
// moving one pixel along the line's longer axis and, where the error says so, the other. The
// state after any step is had at once, so a walk may start and stop anywhere on the line and
// give the pixels the whole walk gives there.
class LineWalk {
public:
    LineWalk(QPoint a, QPoint b)
        : ax_(a.x()), ay_(a.y()), dx_(std::abs(std::int64_t{b.x()} - a.x())), dy_(std::abs(std::int64_t{b.y()} - a.y())),
          sx_(a.x() < b.x() ? 1 : -1), sy_(a.y() < b.y() ? 1 : -1) {}

    std::int64_t Steps() const { return std::max(dx_, dy_); }

    // The pixel and the error at step k: along the longer axis k pixels, along the other the
    // ones the error has called for by then, floor((2 * shorter * k + longer) / (2 * longer)).
    void At(std::int64_t k, std::int64_t& x, std::int64_t& y, std::int64_t& error) const {
        if (dx_ >= dy_) {
            const std::int64_t m = dx_ == 0 ? 0 : Quotient(2 * Wide(dy_) * k + dx_, 2 * Wide(dx_));
            x = ax_ + sx_ * k, y = ay_ + sy_ * m;
            error = static_cast<std::int64_t>(Wide(dx_) - dy_ - Wide(k) * dy_ + Wide(m) * dx_);
        } else {
            const std::int64_t n = Quotient(2 * Wide(dx_) * k + dy_, 2 * Wide(dy_));
            x = ax_ + sx_ * n, y = ay_ + sy_ * k;
            error = static_cast<std::int64_t>(Wide(dx_) - dy_ + Wide(k) * dx_ - Wide(n) * dy_);
        }
    }
    void Step(std::int64_t& x, std::int64_t& y, std::int64_t& error) const {
        const std::int64_t twice = 2 * error;
        if (twice >= -dy_) error -= dy_, x += sx_;
        if (twice <= dx_) error += dx_, y += sy_;
    }

    // The steps [first, last) whose pixels can lie in `area` (more may be given, none missed);
    // all of them when `area` is null.
    std::pair<std::int64_t, std::int64_t> StepsNear(const QRect& area) const {
        const std::int64_t steps = Steps();
        if (area.isNull()) return {0, steps};
        // Each axis bounds the steps: the longer one exactly, the other through the line's slope.
        const bool xLonger = dx_ >= dy_;
        const auto along = [&](std::int64_t start, int sign, std::int64_t low, std::int64_t high, std::int64_t longer,
                               std::int64_t shorter, bool longerAxis) -> std::pair<std::int64_t, std::int64_t> {
            // Offsets from the start, in the line's direction, that stay inside [low, high].
            const std::int64_t from = sign > 0 ? low - start : start - high;
            const std::int64_t to = sign > 0 ? high - start : start - low;
            if (longerAxis) return {from, to + 1};
            if (shorter == 0) return from <= 0 && 0 <= to ? std::pair<std::int64_t, std::int64_t>{0, steps} : std::pair<std::int64_t, std::int64_t>{0, 0};
            // The other axis has moved m pixels by step k where m is within a pixel of k * shorter / longer.
            return {Quotient(Wide(from - 1) * longer, shorter) - 1, Quotient(Wide(to + 1) * longer, shorter) + 2};
        };
        const auto [x0, x1] = along(ax_, sx_, area.left(), area.right(), xLonger ? dx_ : dy_, xLonger ? dy_ : dx_, xLonger);
        const auto [y0, y1] = along(ay_, sy_, area.top(), area.bottom(), xLonger ? dx_ : dy_, xLonger ? dy_ : dx_, !xLonger);
        const std::int64_t first = std::clamp<std::int64_t>(std::max(x0, y0), 0, steps);
        const std::int64_t last = std::clamp<std::int64_t>(std::min(x1, y1), first, steps);
        return {first, last};
    }

private:
    // Products of two coordinates' spans reach 2^65.
    static __int128 Wide(std::int64_t v) { return v; }
    // The quotient rounded down (towards minus infinity), for a positive divisor; held within
    // what a step count can be.
    static std::int64_t Quotient(__int128 n, __int128 d) {
        __int128 q = n / d;
        if (n % d != 0 && n < 0) --q;
        constexpr __int128 kBound = __int128{1} << 40;
        return static_cast<std::int64_t>(std::clamp(q, -kBound, kBound));
    }

    std::int64_t ax_, ay_, dx_, dy_;
    int sx_, sy_;
};

inline Qt::PenStyle ToQtStyle(int style) {
    switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

inline QBrush ToQBrush(const Brush& brush) {
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern, Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    switch (brush.kind) {
    case Brush::Solid: return QBrush(ToColor(brush.color));
    case Brush::Hatched: return QBrush(ToColor(brush.color), hatches[std::clamp(brush.hatch, 0, 5)]);
    default: return QBrush(Qt::NoBrush);
    }
}

// Per font and device: what bounds a short number text's width without shaping it (DCText.cpp).
struct SQuickAdvances;

} // namespace dcdetail

struct DC::Impl {
    using DCState = dcdetail::DCState;
    std::unique_ptr<QPainter> owned;
    QPainter* painter = nullptr;
    DCState state;
    std::vector<DCState> saved;
    DeviceCaps caps;
    int rop2 = R2_COPYPEN;
    mutable std::optional<QFontMetrics> metrics;
    mutable QFont metricsFont;
    mutable QPaintDevice* metricsDevice = nullptr;
    mutable int lineHeight = -1;
    mutable std::optional<TextMetrics> textMetrics;  // of Metrics (GetTextMetrics), weight aside
    mutable const dcdetail::SQuickAdvances* quickAdvances = nullptr;

    // The metrics of the painter's font on its device, made again only when either changes:
    // tables ask for them once a cell.
    const QFontMetrics& Metrics() const {
        if (!metrics || metricsDevice != painter->device() || !(metricsFont == painter->font())) {
            metricsFont = painter->font();
            metricsDevice = painter->device();
            metrics.emplace(metricsFont, metricsDevice);
            lineHeight = -1;
            textMetrics.reset();
            quickAdvances = nullptr;
        }
        return *metrics;
    }
    // Ascent and descent of Metrics: one text line.
    int LineHeight() const {
        const QFontMetrics& m = Metrics();
        if (lineHeight < 0) lineHeight = m.ascent() + m.descent();
        return lineHeight;
    }
    // The advances of short number texts for the font of Metrics (DCText.cpp).
    const dcdetail::SQuickAdvances& QuickAdvances() const;

    void ApplyBackground() {
        painter->setBackgroundMode(state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        painter->setBackground(dcdetail::ToColor(state.bkColor));
    }

    bool ThinPen() const { return state.pen.width <= 1; }

    QPen WidePen() const {
        if (state.pen.style == PS_NULL) return QPen(Qt::NoPen);
        return QPen(dcdetail::ToColor(state.pen.color), state.pen.width, dcdetail::ToQtStyle(state.pen.style), Qt::RoundCap, Qt::RoundJoin);
    }

    // The translation moves by whole pixels only: a solid level or upright line is then a span.
    bool WholePixels() const {
        const QTransform& t = painter->transform();
        return t.type() <= QTransform::TxTranslate && t.dx() == std::trunc(t.dx()) && t.dy() == std::trunc(t.dy());
    }

    // A solid level or upright line from a to b without b as the span it covers: the same pixels
    // in one fill instead of one point each (tab outlines, frames, grid lines). False for any
    // other line; `span` stays empty for a line from a point to itself.
    bool SolidSpan(QPoint a, QPoint b, bool wholePixels, QRect& span) const {
        if (!dcdetail::Pattern(state.pen.style).empty() || (a.x() != b.x() && a.y() != b.y()) || !wholePixels) return false;
        span = QRect();
        if (a == b) return true;
        // In 64 bits and cut to what shows: a span may reach across the whole coordinate range.
        const std::int64_t left = std::min<std::int64_t>(a.x(), std::int64_t{b.x()} + (b.x() < a.x() ? 1 : 0));
        const std::int64_t top = std::min<std::int64_t>(a.y(), std::int64_t{b.y()} + (b.y() < a.y() ? 1 : 0));
        const std::int64_t right = left + (a.y() == b.y() ? std::abs(std::int64_t{b.x()} - a.x()) : 1);
        const std::int64_t bottom = top + (a.y() == b.y() ? 1 : std::abs(std::int64_t{b.y()} - a.y()));
        const QRect shown = ShownArea();
        const auto cut = [](std::int64_t v, int low, int high) { return static_cast<int>(std::clamp<std::int64_t>(v, low, high)); };
        const int lowX = shown.isNull() ? INT_MIN / 2 : shown.left(), highX = shown.isNull() ? INT_MAX / 2 : shown.right() + 1;
        const int lowY = shown.isNull() ? INT_MIN / 2 : shown.top(), highY = shown.isNull() ? INT_MAX / 2 : shown.bottom() + 1;
        const int l = cut(left, lowX, highX), t = cut(top, lowY, highY);
        span = QRect(l, t, std::max(0, cut(right, lowX, highX) - l), std::max(0, cut(bottom, lowY, highY) - t));
        return true;
    }

    // The rectangle, in the painter's coordinates, outside which no pixel shows, grown by a
    // pixel; null when not known (a recording without bounds, a transform that cannot be undone).
    QRect ShownArea() const {
        const QPaintDevice* device = painter->device();
        if (!device) return {};
        QRect shown(0, 0, device->width(), device->height());
        if (device->devType() == QInternal::Picture) shown = static_cast<const QPicture*>(device)->boundingRect();
        bool invertible = false;
        const QTransform back = painter->transform().inverted(&invertible);
        if (shown.isEmpty() || !invertible) return {};
        return back.mapRect(QRectF(shown)).toAlignedRect().adjusted(-1, -1, 1, 1);
    }

    // The pixels of a one-pixel line from a to b without b, split into the pen's ink and its
    // style's gaps; the style runs on from the phase it stands at. Only the steps that can land
    // near the shown area are walked, the style moved on over the others: a line reaching far
    // past the device (a curve drawn at a huge scale) otherwise took a walk of billions of pixels.
    void ThinLinePixels(QPoint a, QPoint b, std::vector<QPoint>& ink, std::vector<QPoint>& gaps) {
        const std::vector<int>& pattern = dcdetail::Pattern(state.pen.style);
        int cycle = 0;
        for (int part : pattern) cycle += part;
        const dcdetail::LineWalk walk(a, b);
        const auto [first, last] = walk.StepsNear(ShownArea());
        const auto moveOn = [&](std::int64_t steps) {
            if (cycle > 0) state.phase = static_cast<int>((state.phase + steps % cycle) % cycle);
        };
        moveOn(first);
        std::int64_t x = 0, y = 0, error = 0;
        walk.At(first, x, y, error);
        for (std::int64_t step = first; step < last; ++step) {
            bool on = true;
            if (cycle > 0) {
                int at = state.phase % cycle;
                for (size_t i = 0; i < pattern.size(); ++i) {
                    if (at < pattern[i]) {
                        on = i % 2 == 0;
                        break;
                    }
                    at -= pattern[i];
                }
                state.phase = (state.phase + 1) % cycle;
            }
            (on ? ink : gaps).push_back(QPoint(static_cast<int>(x), static_cast<int>(y)));
            walk.Step(x, y, error);
        }
        moveOn(walk.Steps() - last);
    }

    // A one-pixel line from a to b without b, pixel by pixel so that the style runs on from
    // segment to segment and the gaps take the background colour in opaque mode.
    void ThinLine(QPoint a, QPoint b) {
        if (state.pen.style == PS_NULL) return;
        QRect span;
        if (SolidSpan(a, b, WholePixels(), span)) {
            if (!span.isEmpty()) painter->fillRect(span, dcdetail::ToColor(state.pen.color));
            return;
        }
        std::vector<QPoint> ink, gaps;
        ThinLinePixels(a, b, ink, gaps);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(dcdetail::ToColor(state.pen.color), 1));
        if (!ink.empty()) painter->drawPoints(ink.data(), static_cast<int>(ink.size()));
        if (state.bkMode == OPAQUE && !gaps.empty()) {
            painter->setPen(QPen(dcdetail::ToColor(state.bkColor), 1));
            painter->drawPoints(gaps.data(), static_cast<int>(gaps.size()));
        }
        painter->restore();
    }

    void Line(QPoint a, QPoint b) {
        if (ThinPen()) {
            ThinLine(a, b);
            return;
        }
        painter->save();
        ApplyBackground();
        painter->setPen(WidePen());
        painter->drawLine(a, b);
        painter->restore();
    }

    // The outline through the points, closed: every vertex is drawn.
    void Outline(const std::vector<QPoint>& points) {
        if (points.empty()) return;
        if (ThinPen()) {
            for (size_t i = 0; i < points.size(); ++i) ThinLine(points[i], points[(i + 1) % points.size()]);
            if (points.size() == 1) ThinLine(points[0], points[0] + QPoint(1, 0));
            return;
        }
        painter->save();
        ApplyBackground();
        painter->setPen(WidePen());
        painter->setBrush(Qt::NoBrush);
        painter->drawPolygon(points.data(), static_cast<int>(points.size()));
        painter->restore();
    }

    void Fill(const QPainterPath& path, const Brush& brush) {
        if (brush.kind == Brush::Null) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        ApplyBackground();
        painter->setBrushOrigin(0, 0);
        painter->fillPath(path, dcdetail::ToQBrush(brush));
        painter->restore();
    }
};

namespace dcdetail {

// Markers written straight into the pixels of a plain image under the painter (DCStamps.cpp):
// many small ellipses of one solid pen and brush, polygons of one shape in one colour. False,
// having drawn nothing, where the painter has to draw them.
bool StampEllipses(DC::Impl& impl, const Rect* rects, int count);
bool StampPolygons(DC::Impl& impl, const Point* points, const int* counts, int polygons);

} // namespace dcdetail

} // namespace ui
