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

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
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
        const int left = std::min(a.x(), b.x() + (b.x() < a.x() ? 1 : 0));
        const int top = std::min(a.y(), b.y() + (b.y() < a.y() ? 1 : 0));
        const int width = a.y() == b.y() ? std::abs(b.x() - a.x()) : 1;
        const int height = a.y() == b.y() ? 1 : std::abs(b.y() - a.y());
        span = QRect(left, top, width, height);
        return true;
    }

    // The pixels of a one-pixel line from a to b without b, split into the pen's ink and its
    // style's gaps; the style runs on from the phase it stands at.
    void ThinLinePixels(QPoint a, QPoint b, std::vector<QPoint>& ink, std::vector<QPoint>& gaps) {
        const std::vector<int>& pattern = dcdetail::Pattern(state.pen.style);
        int cycle = 0;
        for (int part : pattern) cycle += part;
        int x = a.x(), y = a.y();
        const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
        const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
        int error = dx + dy;
        while (x != b.x() || y != b.y()) {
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
            (on ? ink : gaps).push_back(QPoint(x, y));
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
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
