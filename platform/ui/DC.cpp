#include "platform/ui/DC.h"
#include "platform/ui/OwnerDraw.h"

#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include "platform/ui/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QPalette>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

struct Bitmap::Impl {
    QImage image;
};

void SetClipboardImage(const Bitmap& picture) {
    detail::EnsureApplication();
    if (QClipboard* clipboard = QApplication::clipboard()) clipboard->setImage(picture.GetImpl().image);
}

Bitmap::Bitmap(int width, int height) : impl_(std::make_unique<Impl>()) {
    detail::EnsureApplication();
    impl_->image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    impl_->image.fill(Qt::white);
}

Bitmap::~Bitmap() = default;

Size Bitmap::GetSize() const { return {impl_->image.width(), impl_->image.height()}; }

unsigned long Bitmap::GetPixel(int x, int y) const {
    if (!impl_->image.valid(x, y)) return 0xFFFFFFFFul;
    QRgb c = impl_->image.pixel(x, y);
    return Rgb(static_cast<unsigned>(qRed(c)), static_cast<unsigned>(qGreen(c)), static_cast<unsigned>(qBlue(c)));
}

bool Bitmap::SavePng(const std::string& utf8Path) const {
    return impl_->image.save(QString::fromStdString(utf8Path), "PNG");
}

namespace {

QColor ToColor(unsigned long rgb) {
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
const std::vector<int>& Pattern(int style) {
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

Qt::PenStyle ToQtStyle(int style) {
    switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

QBrush ToQBrush(const Brush& brush) {
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern, Qt::FDiagPattern,
                                             Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    switch (brush.kind) {
    case Brush::Solid: return QBrush(ToColor(brush.color));
    case Brush::Hatched: return QBrush(ToColor(brush.color), hatches[std::clamp(brush.hatch, 0, 5)]);
    default: return QBrush(Qt::NoBrush);
    }
}

QFont MakeFont(const LogFont& logFont, QPaintDevice* device) {
    QFont font = QApplication::font();
    const QString face = detail::ToQ(logFont.faceName);
    if (!face.isEmpty() && detail::HasFontFamily(face)) font.setFamily(face);
    if (logFont.height < 0) {
        font.setPixelSize(-logFont.height);
    } else if (logFont.height > 0) {
        // A cell height: the size whose ascent and descent add up to it.
        QFont probe(font);
        probe.setPixelSize(logFont.height);
        const QFontMetrics m(probe, device);
        const int cell = std::max(m.ascent() + m.descent(), 1);
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(double(logFont.height) * logFont.height / cell))));
    }
    font.setWeight(static_cast<QFont::Weight>(logFont.weight <= 0 ? 400 : std::clamp(logFont.weight, 1, 1000)));
    font.setItalic(logFont.italic);
    font.setUnderline(logFont.underline);
    return font;
}

} // namespace

struct DC::Impl {
    std::unique_ptr<QPainter> owned;
    QPainter* painter = nullptr;
    DCState state;
    std::vector<DCState> saved;
    DeviceCaps caps;
    int rop2 = R2_COPYPEN;

    QFontMetrics Metrics() const { return QFontMetrics(painter->font(), painter->device()); }

    void ApplyBackground() {
        painter->setBackgroundMode(state.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        painter->setBackground(ToColor(state.bkColor));
    }

    bool ThinPen() const { return state.pen.width <= 1; }

    QPen WidePen() const {
        if (state.pen.style == PS_NULL) return QPen(Qt::NoPen);
        return QPen(ToColor(state.pen.color), state.pen.width, ToQtStyle(state.pen.style), Qt::RoundCap, Qt::RoundJoin);
    }

    // A one-pixel line from a to b without b, pixel by pixel so that the style runs on from
    // segment to segment and the gaps take the background colour in opaque mode.
    void ThinLine(QPoint a, QPoint b) {
        if (state.pen.style == PS_NULL) return;
        const std::vector<int>& pattern = Pattern(state.pen.style);
        const QTransform& t = painter->transform();
        const bool wholePixels = t.type() <= QTransform::TxTranslate && t.dx() == std::trunc(t.dx()) && t.dy() == std::trunc(t.dy());
        if (pattern.empty() && (a.x() == b.x() || a.y() == b.y()) && wholePixels) {
            // A solid level or upright line is the span up to its end point: the same pixels in
            // one fill instead of one point each (tab outlines, frames, grid lines).
            if (a == b) return;
            const int left = std::min(a.x(), b.x() + (b.x() < a.x() ? 1 : 0));
            const int top = std::min(a.y(), b.y() + (b.y() < a.y() ? 1 : 0));
            const int width = a.y() == b.y() ? std::abs(b.x() - a.x()) : 1;
            const int height = a.y() == b.y() ? 1 : std::abs(b.y() - a.y());
            painter->fillRect(QRect(left, top, width, height), ToColor(state.pen.color));
            return;
        }
        int cycle = 0;
        for (int part : pattern) cycle += part;
        std::vector<QPoint> ink, gaps;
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
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(ToColor(state.pen.color), 1));
        if (!ink.empty()) painter->drawPoints(ink.data(), static_cast<int>(ink.size()));
        if (state.bkMode == OPAQUE && !gaps.empty()) {
            painter->setPen(QPen(ToColor(state.bkColor), 1));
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
        painter->fillPath(path, ToQBrush(brush));
        painter->restore();
    }
};

DC::DC(Bitmap& bitmap) : DC(bitmap, DeviceCaps{}) {}

DC::DC(Bitmap& bitmap, const DeviceCaps& caps) : impl_(std::make_unique<Impl>()) {
    QImage& image = bitmap.GetImpl().image;
    image.setDotsPerMeterX(static_cast<int>(std::lround(caps.logPixelsX / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(caps.logPixelsY / 0.0254)));
    impl_->caps = caps;
    impl_->owned = std::make_unique<QPainter>(&image);
    impl_->painter = impl_->owned.get();
    impl_->painter->setFont(QApplication::font());
    impl_->state.font = impl_->painter->font();
}

DC::DC(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

DC::~DC() = default;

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
    painter.save();
    DC dc = MakePaintDC(painter);
    item.dc = &dc;
    const HWND parent = e->parent;
    Window* object = e->object;
    Application::Instance().Guard([&] {
        const auto wParam = static_cast<WParam>(item.ctlId);
        const auto lParam = reinterpret_cast<LParam>(&item);
        if (object && object->RouteMessage(WM_REFLECT_BASE + WM_DRAWITEM, wParam, lParam)) return;
        if (parent) SendMessage(parent, WM_DRAWITEM, wParam, lParam);
    });
    painter.restore();
}

void DC::FillSolidRect(const Rect& r, unsigned long rgb) {
    impl_->painter->fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToColor(rgb));
}

void DC::SetTextColor(unsigned long rgb) { impl_->state.textColor = rgb; }

unsigned long DC::GetTextColor() const { return impl_->state.textColor; }

void DC::SetPenColor(unsigned long rgb, int width) { SelectPen({PS_SOLID, width, rgb}); }

void DC::MoveTo(int x, int y) { impl_->state.position = QPoint(x, y); }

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
    impl_->Outline({{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}});
}

void DC::Ellipse(const Rect& r) {
    if (r.IsEmpty()) return;
    QPainter& p = *impl_->painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    impl_->ApplyBackground();
    p.setBrushOrigin(0, 0);
    p.setBrush(ToQBrush(impl_->state.brush));
    if (impl_->state.pen.style == PS_NULL)
        p.setPen(Qt::NoPen);
    else if (impl_->ThinPen())
        p.setPen(QPen(ToColor(impl_->state.pen.color), 1));
    else
        p.setPen(impl_->WidePen());
    p.drawEllipse(QRect(r.left, r.top, r.Width() - 1, r.Height() - 1));
    p.restore();
}

void DC::Polyline(const Point* points, int count) {
    if (points == nullptr || count < 2) return;
    if (impl_->ThinPen()) {
        for (int i = 1; i < count; ++i)
            impl_->ThinLine(QPoint(points[i - 1].x, points[i - 1].y), QPoint(points[i].x, points[i].y));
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
    if (points == nullptr || count < 2) return;
    std::vector<QPoint> q;
    q.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) q.emplace_back(points[i].x, points[i].y);
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addPolygon(QPolygonF(QPolygon(QList<QPoint>(q.begin(), q.end()))));
    path.closeSubpath();
    impl_->Fill(path, impl_->state.brush);
    impl_->Outline(q);
}

void DC::FillRect(const Rect& r, const Brush& brush) {
    if (r.IsEmpty()) return;
    QPainterPath path;
    path.addRect(QRectF(r.left, r.top, r.Width(), r.Height()));
    impl_->Fill(path, brush);
}

Pen DC::SelectPen(const Pen& pen) {
    const Pen previous = impl_->state.pen;
    impl_->state.pen = pen;
    impl_->state.phase = 0;
    return previous;
}

Brush DC::SelectBrush(const Brush& brush) {
    const Brush previous = impl_->state.brush;
    impl_->state.brush = brush;
    return previous;
}

LogFont DC::SelectFont(const LogFont& font) {
    const LogFont previous = impl_->state.logFont;
    impl_->state.logFont = font;
    impl_->state.font = MakeFont(font, impl_->painter->device());
    impl_->painter->setFont(impl_->state.font);
    return previous;
}

Pen DC::GetPen() const { return impl_->state.pen; }
Brush DC::GetBrush() const { return impl_->state.brush; }
LogFont DC::GetFont() const { return impl_->state.logFont; }

int DC::SaveDC() {
    impl_->saved.push_back(impl_->state);
    return static_cast<int>(impl_->saved.size());
}

bool DC::RestoreDC(int saved) {
    const int count = static_cast<int>(impl_->saved.size());
    const int index = saved < 0 ? count + saved + 1 : saved;
    if (index < 1 || index > count) return false;
    impl_->state = impl_->saved[static_cast<size_t>(index - 1)];
    impl_->saved.resize(static_cast<size_t>(index - 1));
    impl_->painter->setFont(impl_->state.font);
    return true;
}

int DC::SetROP2(int mode) {
    const int previous = impl_->rop2;
    if (mode != R2_NOT && mode != R2_COPYPEN) return previous;
    impl_->rop2 = mode;
    impl_->painter->setCompositionMode(mode == R2_NOT ? QPainter::RasterOp_NotDestination
                                                     : QPainter::CompositionMode_SourceOver);
    return previous;
}

int DC::SetBkMode(int mode) {
    const int previous = impl_->state.bkMode;
    if (mode == TRANSPARENT || mode == OPAQUE) impl_->state.bkMode = mode;
    return previous;
}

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

TextMetrics DC::GetTextMetrics() const {
    const QFontMetrics m = impl_->Metrics();
    TextMetrics t;
    t.ascent = m.ascent();
    t.descent = m.descent();
    t.height = t.ascent + t.descent;
    t.externalLeading = std::max(m.leading(), 0);
    const int pixelSize = impl_->painter->font().pixelSize();
    t.internalLeading = pixelSize > 0 ? std::max(t.height - pixelSize, 0) : 0;
    t.aveCharWidth = m.averageCharWidth();
    t.maxCharWidth = m.maxWidth();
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
    p.translate(x, y);
    if (impl_->state.logFont.escapement != 0) p.rotate(-impl_->state.logFont.escapement / 10.0);
    if (impl_->state.bkMode == OPAQUE) p.fillRect(QRect(dx, dy, width, height), ToColor(impl_->state.bkColor));
    p.setPen(ToColor(impl_->state.textColor));
    p.drawText(QPoint(dx, dy + m.ascent()), q);
    p.restore();
}

Size DC::GetTextExtent(std::u16string_view text) const {
    const QFontMetrics m = impl_->Metrics();
    return {m.horizontalAdvance(detail::ToQ(text)), m.ascent() + m.descent()};
}

int DC::DrawText(std::u16string_view text, Rect& rect, unsigned format) {
    const QFontMetrics m = impl_->Metrics();
    const int lineHeight = m.ascent() + m.descent();
    // Prefix characters: "&&" is one "&", a lone "&" disappears.
    std::u16string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((format & DT_NOPREFIX) == 0 && text[i] == u'&') {
            if (i + 1 < text.size()) plain += text[++i];
            continue;
        }
        if (text[i] != u'\r') plain += text[i];
    }
    auto width = [&](const std::u16string& s) { return m.horizontalAdvance(detail::ToQ(s)); };
    std::vector<std::u16string> lines;
    if ((format & DT_SINGLELINE) != 0) {
        std::u16string one = plain;
        std::replace(one.begin(), one.end(), u'\n', u' ');
        lines.push_back(one);
    } else {
        size_t start = 0;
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
                    if (!line.empty() && width(joined) > rect.Width()) {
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
    if ((format & DT_CALCRECT) != 0) {
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }
    QPainter& p = *impl_->painter;
    p.save();
    if ((format & DT_NOCLIP) == 0) p.setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Qt::IntersectClip);
    int y = rect.top;
    if ((format & DT_SINGLELINE) != 0) {
        if ((format & DT_VCENTER) != 0) y = rect.top + (rect.Height() - lineHeight) / 2;
        else if ((format & DT_BOTTOM) != 0) y = rect.bottom - lineHeight;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const QString q = detail::ToQ(lines[i]);
        const int w = widths[i];
        int x = rect.left;
        if ((format & DT_CENTER) != 0) x = rect.left + (rect.Width() - w) / 2;
        else if ((format & DT_RIGHT) != 0) x = rect.right - w;
        if (impl_->state.bkMode == OPAQUE) p.fillRect(QRect(x, y, w, lineHeight), ToColor(impl_->state.bkColor));
        p.setPen(ToColor(impl_->state.textColor));
        p.drawText(QPoint(x, y + m.ascent()), q);
        y += lineHeight;
    }
    p.restore();
    return height;
}

void DC::DrawFocusRect(const Rect& r) {
    if (r.IsEmpty()) return;
    QPainter& p = *impl_->painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(Qt::NoPen);
    // Every other pixel of the outline, inverted.
    auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0) p.fillRect(x, y, 1, 1, Qt::white);
    };
    for (int x = r.left; x < r.right; ++x) dot(x, r.top), dot(x, r.bottom - 1);
    for (int y = r.top + 1; y < r.bottom - 1; ++y) dot(r.left, y), dot(r.right - 1, y);
    p.restore();
}

void DC::DrawEdge(const Rect& rect, unsigned edge, unsigned sides) {
    Rect r = rect;
    QPainter& p = *impl_->painter;
    // One ring: top-left in one colour, bottom-right in the other, then one pixel inwards.
    auto ring = [&](int topLeft, int bottomRight) {
        if (r.IsEmpty()) return;
        const QColor tl = ToColor(GetSysColor(topLeft)), br = ToColor(GetSysColor(bottomRight));
        if (sides & BF_TOP) p.fillRect(r.left, r.top, r.Width(), 1, tl);
        if (sides & BF_LEFT) p.fillRect(r.left, r.top, 1, r.Height(), tl);
        if (sides & BF_BOTTOM) p.fillRect(r.left, r.bottom - 1, r.Width(), 1, br);
        if (sides & BF_RIGHT) p.fillRect(r.right - 1, r.top, 1, r.Height(), br);
        if (sides & BF_LEFT) ++r.left;
        if (sides & BF_TOP) ++r.top;
        if (sides & BF_RIGHT) --r.right;
        if (sides & BF_BOTTOM) --r.bottom;
    };
    if (edge & BDR_RAISEDOUTER) ring(COLOR_3DLIGHT, COLOR_3DDKSHADOW);
    else if (edge & BDR_SUNKENOUTER) ring(COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    if (edge & BDR_RAISEDINNER) ring(COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
    else if (edge & BDR_SUNKENINNER) ring(COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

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
    const int width = device != nullptr ? device->width() : 0;
    const int height = device != nullptr ? device->height() : 0;
    switch (index) {
    case LOGPIXELSX: return caps.logPixelsX;
    case LOGPIXELSY: return caps.logPixelsY;
    case TECHNOLOGY: return caps.technology;
    case NUMCOLORS: return caps.numColors;
    case HORZRES: return width;
    case VERTRES: return height;
    case HORZSIZE: return caps.logPixelsX > 0 ? static_cast<int>(std::lround(width * 25.4 / caps.logPixelsX)) : 0;
    case VERTSIZE: return caps.logPixelsY > 0 ? static_cast<int>(std::lround(height * 25.4 / caps.logPixelsY)) : 0;
    case BITSPIXEL: return caps.numColors == 2 ? 1 : 32;
    case PLANES: return 1;
    default: return 0;
    }
}

void DC::DrawBitmap(int x, int y, const Bitmap& bitmap) {
    impl_->painter->drawImage(QPoint(x, y), bitmap.GetImpl().image);
}

void DC::DrawIcon(int x, int y, HICON icon) {
    const QPixmap picture = detail::IconPixmap(icon);
    if (!picture.isNull()) impl_->painter->drawPixmap(x, y, picture);
}

} // namespace ui

namespace ui {

unsigned long GetSysColor(int index) {
    detail::EnsureApplication();
    const QPalette p = QApplication::palette();
    QColor c;
    switch (index) {
    case COLOR_WINDOW: c = p.color(QPalette::Active, QPalette::Base); break;
    case COLOR_WINDOWTEXT: c = p.color(QPalette::Active, QPalette::Text); break;
    case COLOR_GRAYTEXT: c = p.color(QPalette::Disabled, QPalette::Text); break;
    case COLOR_WINDOWFRAME: c = Qt::black; break;
    case COLOR_3DSHADOW: c = p.color(QPalette::Active, QPalette::Mid); break;
    case COLOR_3DHIGHLIGHT: c = p.color(QPalette::Active, QPalette::Light); break;
    case COLOR_3DDKSHADOW: c = p.color(QPalette::Active, QPalette::Shadow); break;
    case COLOR_3DLIGHT: c = p.color(QPalette::Active, QPalette::Midlight); break;
    case COLOR_HIGHLIGHT: c = p.color(QPalette::Active, QPalette::Highlight); break;
    case COLOR_BTNFACE:
    default: c = p.color(QPalette::Active, QPalette::Button); break;
    }
    return Rgb(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()), static_cast<unsigned>(c.blue()));
}

} // namespace ui
