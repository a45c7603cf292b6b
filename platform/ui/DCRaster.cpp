// Raster operations, pixels, rounded rectangles, opaque text, the clip box and the viewport
// origin of a DC, and bitmaps loaded from the resource library.

#include "platform/ui/DC.h"
#include "platform/ui/PictureDecode.h"

#include "platform/sys/ResourceTemplates.h"
#include "platform/ui/Internal.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ui {

namespace {

// Copies bitmaps between device contexts and covers the smaller raster duties of a DC: single
// pixels, rounded rectangles, opaque text, clip box and viewport origin. Pictures are decoded into
// 32-bit images, and those loaded from resources are marked monochrome when they hold just black
// and white. BitBlt then takes one of two routes: straight into the target's memory through a row
// routine chosen by operation and source kind, or through the painter's composition modes for
// other devices. Monochrome sources take the DC's text and background colours on both routes.
QColor RasterColor(unsigned long rgb) {
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

// The incoming value has red in its low byte while QRgb has it in the third, so 0x0000FF becomes
// 0xFFFF0000. Used where pixels are written directly, without a QColor.
QRgb RasterRgb(unsigned long rgb) {
    return qRgb(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF));
}

// Every pixel black or white (alpha ignored).
bool IsTwoColour(const QImage& image) {
    // Rows are read as 32-bit pixels, so the image must already be in such a format. A picture
    // that is entirely black or entirely white counts too.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x] & 0xFFFFFFu;
            if (c != 0 && c != 0xFFFFFFu) return false;
        }
    }
    return true;
}

// Alpha is set to 0xFF each time, as Format_RGB32 expects; a plain XOR of two opaque pixels would
// leave it zero. SRCINVERT of 0xFF0000 on 0xFFFFFF gives 0x00FFFF, and repeating it brings the
// destination back. SRCERASE of 0xFFFFFF on 0x0000FF gives 0xFFFF00.
template <unsigned long Rop>
inline QRgb CombineRaster(QRgb source, QRgb destination) {
    if constexpr (Rop == SRCINVERT) return 0xFF000000u | ((source ^ destination) & 0xFFFFFFu);
    else if constexpr (Rop == SRCERASE) return 0xFF000000u | ((source & ~destination) & 0xFFFFFFu);
    else return 0xFF000000u | source;
}

// Four pixels at a time (GCC and clang vector extensions), the rest one by one.
typedef std::uint32_t RasterQuad __attribute__((vector_size(16)));

// Must give the same result as CombineRaster for each pixel, since one row may pass through both.
template <unsigned long Rop>
inline RasterQuad CombineRasterQuad(RasterQuad source, RasterQuad destination) {
    const RasterQuad rgb = {0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu};
    const RasterQuad alpha = ~rgb;
    if constexpr (Rop == SRCINVERT) return alpha | ((source ^ destination) & rgb);
    else if constexpr (Rop == SRCERASE) return alpha | ((source & ~destination) & rgb);
    else return alpha | (source & rgb);
}

// One row of a block: `count` pixels from `in` combined into `out`; a monochrome source's black
// takes `text`, its white `back`.
template <unsigned long Rop, bool Mono>
void BlitRasterRow(const QRgb* in, QRgb* out, int count, QRgb text, QRgb back) {
    const RasterQuad rgb = {0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu, 0xFFFFFFu};
    const RasterQuad texts = {text, text, text, text};
    const RasterQuad backs = {back, back, back, back};
    int i = 0;
    // A row of 10 pixels takes two rounds here and leaves two for the loop below.
    for (; i + 4 <= count; i += 4) {
        RasterQuad s, d;
        // Copied rather than cast, because a row may start at an address not aligned to 16 bytes.
        std::memcpy(&s, in + i, sizeof s);
        std::memcpy(&d, out + i, sizeof d);
        // Without alpha the test for black sees colour alone; an opaque black pixel would
        // otherwise not equal zero.
        s &= rgb;
        if constexpr (Mono) {
            const RasterQuad black = s == 0;  // all ones where the source pixel is black
            // Picks per pixel without a branch: the mask keeps the text colour where it is all
            // ones and the background colour elsewhere.
            s = (texts & black) | (backs & ~black);
        }
        const RasterQuad r = CombineRasterQuad<Rop>(s, d);
        std::memcpy(out + i, &r, sizeof r);
    }
    for (; i < count; ++i) {
        QRgb s = in[i] & 0xFFFFFFu;
        if constexpr (Mono) s = s == 0 ? text : back;
        out[i] = CombineRaster<Rop>(s & 0xFFFFFFu, out[i]);
    }
}

// A block of rows: `rows` rows of `count` pixels, each row `inStride` / `outStride` bytes on.
template <unsigned long Rop, bool Mono>
void BlitRasterBlock(const uchar* in, qsizetype inStride, uchar* out, qsizetype outStride, int rows, int count, QRgb text,
                     QRgb back) {
    for (int row = 0; row < rows; ++row)
        BlitRasterRow<Rop, Mono>(reinterpret_cast<const QRgb*>(in + row * inStride), reinterpret_cast<QRgb*>(out + row * outStride),
                                 count, text, back);
}

using RasterBlockFn = void (*)(const uchar*, qsizetype, uchar*, qsizetype, int, int, QRgb, QRgb);

// Choosing once per block keeps tests of operation and source kind out of the pixel loops. The
// default is SRCCOPY, as BitBlt has turned other codes away before calling.
RasterBlockFn RasterBlockFor(unsigned long rop, bool mono) {
    switch (rop) {
    case SRCINVERT: return mono ? BlitRasterBlock<SRCINVERT, true> : BlitRasterBlock<SRCINVERT, false>;
    case SRCERASE: return mono ? BlitRasterBlock<SRCERASE, true> : BlitRasterBlock<SRCERASE, false>;
    default: return mono ? BlitRasterBlock<SRCCOPY, true> : BlitRasterBlock<SRCCOPY, false>;
    }
}

} // namespace

// The format is recognised from the data itself, unlike in Bitmap::Load, which accepts PNG only.
// The monochrome flag is not set here, so a black and white picture is not singled out for
// recolouring. Gives null for empty, oversized or undecodable data.
std::unique_ptr<Bitmap> DecodePicture(const unsigned char* data, std::size_t size) {
    QImage picture;
    if (!data || size == 0 || size > static_cast<std::size_t>(INT32_MAX) ||
        !picture.loadFromData(data, static_cast<int>(size)) || picture.isNull())
        return nullptr;
    // The 1 by 1 size is a placeholder; the decoded image replaces it on the next line.
    auto bitmap = std::make_unique<Bitmap>(1, 1);
    bitmap->GetImpl().image = picture.convertToFormat(QImage::Format_RGB32);
    return bitmap;
}

std::unique_ptr<Bitmap> Bitmap::Load(unsigned id) {
    const auto bytes = sys::ResourceImage(id);
    QImage picture;
    if (bytes.empty() || !picture.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "PNG")) return nullptr;
    auto bitmap = std::make_unique<Bitmap>(1, 1);
    bitmap->impl_->image = picture.convertToFormat(QImage::Format_RGB32);
    // Tested after the conversion, because IsTwoColour needs 32-bit pixels. The flag makes BitBlt
    // replace black and white with the DC's colours.
    bitmap->impl_->monochrome = IsTwoColour(bitmap->impl_->image);
    return bitmap;
}

bool Bitmap::IsMonochrome() const { return impl_->monochrome; }

// False means an operation other than the three handled; a block clipped away entirely still
// returns true.
bool DC::BitBlt(int x, int y, int cx, int cy, const Bitmap& source, int sx, int sy, unsigned long rop) {
    if (rop != SRCCOPY && rop != SRCINVERT && rop != SRCERASE) return false;
    const QImage& src = source.GetImpl().image;
    const bool mono = source.IsMonochrome();
    const QRgb text = RasterRgb(GetTextColor());
    const QRgb back = RasterRgb(GetBkColor());
    QPainter& painter = detail::DCPainter(*this);
    auto* target = dynamic_cast<QImage*>(painter.device());
    const QTransform& t = painter.transform();
    // Direct writing needs a 4-byte pixel layout and a transform that does no more than shift;
    // anything else goes through the painter below.
    if (target && t.type() <= QTransform::TxTranslate && target->format() == QImage::Format_RGB32) {
        // Pixel by pixel on the memory bitmap, the way the system combines them, over the part
        // of the block that lies inside the source, the target and a rectangular clip.
        const int dx = static_cast<int>(t.dx()), dy = static_cast<int>(t.dy());
        // The block is held in the target's own pixels from here on: with the viewport origin at
        // 10, x = 5 starts at column 15.
        QRect block(x + dx, y + dy, cx, cy);
        block &= QRect(0, 0, target->width(), target->height());
        // The source's rectangle as it falls on the target, so no pixel outside the source is
        // read. With column 15 taking sx = 3, a source 8 wide covers columns 12 to 19.
        block &= QRect(x + dx - sx, y + dy - sy, src.width(), src.height());
        QRegion clip;
        bool perPixelClip = false;
        if (painter.hasClipping()) {
            // The painter reports its clip in logical coordinates, so it is shifted to match the
            // block.
            clip = painter.clipRegion().translated(dx, dy);
            if (clip.rectCount() == 1) block &= clip.boundingRect();
            else perPixelClip = true;
        }
        if (block.isEmpty()) return true;
        // Added to a target position these give the source position: 3 - 15 = -12, so column 15
        // reads source column 3. They come from the unclipped corner and stay right however much
        // the block was cut.
        const int shiftX = sx - (x + dx), shiftY = sy - (y + dy);
        const RasterBlockFn blit = RasterBlockFor(rop, mono);
        uchar* bits = target->bits();
        const qsizetype stride = target->bytesPerLine();
        const uchar* srcBits = src.constBits();
        const qsizetype srcStride = src.bytesPerLine();
        auto at = [&](int col, int row) { return bits + row * stride + col * 4; };
        auto from = [&](int col, int row) { return srcBits + (row + shiftY) * srcStride + (col + shiftX) * 4; };
        if (!perPixelClip) {
            blit(from(block.left(), block.top()), srcStride, at(block.left(), block.top()), stride, block.height(), block.width(),
                 text, back);
            return true;
        }
        // A clip of several rectangles is tested at each pixel, with blocks of one by one; an
        // empty clip lets none through.
        for (int row = block.top(); row <= block.bottom(); ++row)
            for (int col = block.left(); col <= block.right(); ++col)
                if (clip.contains(QPoint(col, row))) blit(from(col, row), srcStride, at(col, row), stride, 1, 1, text, back);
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
    // These modes match CombineRaster: XOR, source AND NOT destination, and plain copy. The
    // surrounding save and restore keep the mode from affecting later drawing.
    painter.setCompositionMode(rop == SRCINVERT   ? QPainter::RasterOp_SourceXorDestination
                               : rop == SRCERASE ? QPainter::RasterOp_SourceAndNotDestination
                                                 : QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(x, y), part);
    painter.restore();
    return true;
}

// Drawn as a one-pixel fill, so the clip and viewport origin apply. The return value is the
// requested colour, not one read back from the device.
unsigned long DC::SetPixel(int x, int y, unsigned long rgb) {
    detail::DCPainter(*this).fillRect(QRect(x, y, 1, 1), RasterColor(rgb));
    return rgb & 0xFFFFFFul;
}

// The corner sizes are full ellipse diameters, while Qt takes radii, hence the halves. One pixel
// comes off each extent because the pen adds it back: a rectangle from 10 to 20 with a one-pixel
// pen covers columns 10 to 19.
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
    // The fill has to come before the text or it would cover it; without a rectangle there is
    // nothing to fill.
    if ((options & ETO_OPAQUE) && rect) FillSolidRect(*rect, GetBkColor());
    TextOut(x, y, text);
}

Rect DC::GetClipBox() const {
    QPainter& p = detail::DCPainter(*this);
    QRect box;
    if (p.hasClipping()) {
        box = p.clipBoundingRect().toAlignedRect();
    } else if (QPaintDevice* device = p.device()) {
        // Maps the device's area back into logical coordinates: with the origin at 10 a device 100
        // wide gives -10 to 90.
        box = p.combinedTransform().inverted().mapRect(QRect(0, 0, device->width(), device->height()));
    }
    // Built from width and height because QRect::right() is the last column inside, while Rect's
    // right edge lies one past it. With neither clip nor device all four values are 0.
    return {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
}

namespace {
Point SetViewportOrgOf(QPainter& p, int x, int y) {
    const QTransform t = p.transform();
    // Replaces the transform instead of adding to it: setting 10 and then 5 leaves 5, and the
    // second call returns 10, which the caller can pass back to restore the origin.
    p.setTransform(QTransform::fromTranslate(x, y));
    return {static_cast<int>(t.dx()), static_cast<int>(t.dy())};
}
} // namespace

Point DC::SetViewportOrg(int x, int y) { return SetViewportOrgOf(detail::DCPainter(*this), x, y); }

} // namespace ui
