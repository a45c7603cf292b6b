/*
 * Turns the bytes of an enhanced metafile into painter calls. Loading checks the header, works out
 * the frame and keeps a private copy of the bytes; each playback then walks that copy from the
 * start as a chain of sized records. Records that set something only change the player's state,
 * and a drawing record turns that state into painter settings just before it draws, so record
 * order decides the result. Created pens, brushes and fonts wait in a handle table until a select
 * record copies them into the state. Coordinates go through the window and viewport mapping, then
 * onto the target rectangle, then through the painter's own transform.
 */
#include "platform/ui/EnhMetaFile.h"

#include "platform/sys/PathMapping.h"
#include "platform/ui/DC.h"
#include "platform/ui/Internal.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <variant>

namespace ui {

namespace {

// Record types the player draws; others are skipped once their size is checked.
enum : std::uint32_t {
    // A number added here draws nothing until Record has a case for it, because the default branch
    // there accepts the record and moves on.
    EMR_HEADER = 1, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_EOF = 14, EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10, EMR_SETVIEWPORTEXTEX = 11, EMR_SETVIEWPORTORGEX = 12, EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_MOVETOEX = 27,
    EMR_SAVEDC = 33, EMR_RESTOREDC = 34, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40, EMR_ELLIPSE = 42, EMR_RECTANGLE = 43, EMR_LINETO = 54, EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTW = 84, EMR_POLYBEZIER16 = 85, EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87, EMR_POLYPOLYGON16 = 91,
};
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
// FromBytes reads header fields up to byte 87, so this one minimum covers all its fixed offsets.
constexpr std::size_t kEmfHeaderSize = 88;
// Set in a handle that names a built-in object instead of a table slot: 0x80000005 is stock object
// 5, the hollow brush in SelectStock.
constexpr std::uint32_t kStockObject = 0x80000000u;
constexpr int kMaxSavedStates = 64;

// Puts the value together byte by byte, low byte first, so neither the alignment of the pointer
// nor the byte order of the machine matters. The bytes 20 45 4D 46 give 0x464D4520. The caller has
// checked that four bytes are there.
std::uint32_t EmfU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::int32_t EmfI32(const std::uint8_t* p) { return static_cast<std::int32_t>(EmfU32(p)); }
// The cast brings the sign back: FE FF is read as 65534 and becomes -2.
std::int16_t EmfI16(const std::uint8_t* p) { return static_cast<std::int16_t>(p[0] | p[1] << 8); }

// Red is in the lowest byte, so 0x000080FF is red 255, green 128, blue 0. The top byte is ignored.
QColor EmfColor(std::uint32_t ref) {
    return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF), static_cast<int>((ref >> 16) & 0xFF));
}

// Style 5 draws no outline, and a width of 0 or 1 means one device pixel at any scale; Prepare
// applies both rules.
struct SEmfPen {
    std::uint32_t style = 0;
    int width = 0;
    QColor color = Qt::black;
};
struct SEmfBrush {
    bool hollow = false;
    QColor color = Qt::white;
};
struct SEmfFont {
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
};
using EmfObject = std::variant<std::monostate, SEmfPen, SEmfBrush, SEmfFont>;

// Everything a save record keeps, copied as a whole. Pens, brushes and fonts are held by value, so
// a saved state stays valid after the handles they came from are deleted. The handle table itself
// is not part of it.
struct SEmfState {
    SEmfPen pen;
    SEmfBrush brush;
    SEmfFont font;
    QColor textColor = Qt::black;
    bool opaqueBackground = true;
    QColor bkColor = Qt::white;
    bool winding = false;
    int mapMode = 1;
    // Origins and extents are in file units. The extents start at 1 so that the scale is 1 until a
    // record sets them.
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt{1, 1}, viewportExt{1, 1};
    // The current point in logical units. It is mapped only when a line is drawn, so a mapping
    // change between a move and a line also affects where the line starts.
    QPointF position;
};

// The playback of one file into one rectangle.
class CEmfPlayer {
public:
    CEmfPlayer(const std::uint8_t* data, std::size_t end, std::uint16_t handles, QPainter& painter, const QTransform& toTarget)
        : data_(data), end_(end), objects_(handles), painter_(painter), toTarget_(toTarget) {}

    // True when an end record is reached or the records fill the data exactly; a leftover of fewer
    // than 8 bytes gives false.
    bool Run() {
        std::size_t at = 0;
        while (at + 8 <= end_) {
            const std::uint32_t type = EmfU32(data_ + at);
            const std::uint32_t size = EmfU32(data_ + at + 4);
            // The minimum of 8 makes every step move forward, so a size of 0 cannot loop for ever.
            // The subtraction cannot wrap because at never passes end_, whereas adding size to at
            // could overflow where size_t is 32 bits wide.
            if (size < 8 || size % 4 != 0 || size > end_ - at) return false;
            if (at == 0 && type != EMR_HEADER) return false;
            if (type == EMR_EOF) return true;
            if (!Record(type, data_ + at, size)) return false;
            at += size;
        }
        return at == end_;
    }

private:
    // Built anew for each drawing record, since any record before it may have changed the origins
    // or extents.
    QTransform Mapping() const {
        // Logical to reference-device units, then onto the target rectangle.
        QTransform t;
        const SEmfState& s = state_;
        double sx = 1, sy = 1;
        // The extents count only in map modes 7 and 8; in other modes one logical unit stays one
        // reference unit. The zero test guards the divisions below.
        if ((s.mapMode == 7 || s.mapMode == 8) && s.windowExt.width() != 0 && s.windowExt.height() != 0) {
            sx = s.viewportExt.width() / s.windowExt.width();
            sy = s.viewportExt.height() / s.windowExt.height();
        }
        // Each Qt call here acts before the ones already made, so a point first loses the window
        // origin, then is scaled, then gains the viewport origin. With window origin 100, window
        // extent 200, viewport extent 100 and viewport origin 10, x = 300 becomes (300 - 100) *
        // 0.5 + 10 = 110.
        t.translate(s.viewportOrg.x(), s.viewportOrg.y());
        t.scale(sx, sy);
        t.translate(-s.windowOrg.x(), -s.windowOrg.y());
        return t * toTarget_;
    }

    // Sets transform, pen and brush from the state before a shape is drawn. Nothing is carried
    // over from the previous drawing record, which matters because TextOut leaves its text colour
    // in the painter's pen. Open shapes pass false and get no brush.
    void Prepare(bool fill) {
        painter_.setTransform(Mapping());
        const SEmfPen& pen = state_.pen;
        if (pen.style == 5) {
            painter_.setPen(Qt::NoPen);
        } else {
            QPen q(pen.color);
            // A cosmetic pen ignores the transform, so a thin line stays one pixel wide when the
            // picture is shrunk or enlarged. Wider pens scale with the picture.
            if (pen.width <= 1) q.setCosmetic(true), q.setWidth(1);
            else q.setWidthF(pen.width);
            static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
            // The cap at 4 keeps the index inside the five entries whatever the file says.
            q.setStyle(styles[std::min<std::uint32_t>(pen.style & 0xF, 4)]);
            painter_.setPen(q);
        }
        painter_.setBrush(fill && !state_.brush.hollow ? QBrush(state_.brush.color) : QBrush(Qt::NoBrush));
    }

    // Reads the four edges that follow the 8-byte record head. They become doubles before any
    // subtraction, so edges at both ends of the int range cannot overflow the width.
    static QRectF Box(const std::uint8_t* r) {
        const double l = EmfI32(r + 8), t = EmfI32(r + 12), rr = EmfI32(r + 16), b = EmfI32(r + 20);
        return QRectF(QPointF(l, t), QPointF(rr, b));
    }

    // Slot 0 is refused, as is any index past the table. Creating and deleting pass false, so a
    // stock handle fails there: with its top bit set it is far larger than a table of at most
    // 65535 slots.
    bool Object(std::uint32_t index, bool forSelect) const {
        if (forSelect && (index & kStockObject)) return (index & ~kStockObject) <= 17;
        return index > 0 && index < objects_.size();
    }

    // Carries out one record; r points at its type field, so the payload starts at r + 8. False
    // ends the playback. Each case must check the size before it reads, because Run guarantees
    // only the first 8 bytes.
    bool Record(std::uint32_t type, const std::uint8_t* r, std::uint32_t size) {
        // Compares in 64 bits so that a count from the file cannot wrap: 0x40000000 points of 4
        // bytes are 2^32 bytes, which 32-bit arithmetic would turn into 0 and let through.
        auto need = [&](std::uint64_t n) { return static_cast<std::uint64_t>(size) >= n; };
        switch (type) {
        case EMR_HEADER: return need(kEmfHeaderSize);
        case EMR_SETWINDOWEXTEX:
        case EMR_SETWINDOWORGEX:
        case EMR_SETVIEWPORTEXTEX:
        case EMR_SETVIEWPORTORGEX: {
            if (!need(16)) return false;
            const double x = EmfI32(r + 8), y = EmfI32(r + 12);
            if (type == EMR_SETWINDOWEXTEX) state_.windowExt = {x, y};
            else if (type == EMR_SETWINDOWORGEX) state_.windowOrg = {x, y};
            else if (type == EMR_SETVIEWPORTEXTEX) state_.viewportExt = {x, y};
            else state_.viewportOrg = {x, y};
            return true;
        }
        case EMR_SETMAPMODE:
        case EMR_SETBKMODE:
        case EMR_SETPOLYFILLMODE:
        case EMR_SETTEXTCOLOR:
        case EMR_SETBKCOLOR: {
            if (!need(12)) return false;
            const std::uint32_t v = EmfU32(r + 8);
            if (type == EMR_SETMAPMODE) state_.mapMode = static_cast<int>(v);
            else if (type == EMR_SETBKMODE) state_.opaqueBackground = v == 2;
            else if (type == EMR_SETPOLYFILLMODE) state_.winding = v == 2;
            else if (type == EMR_SETTEXTCOLOR) state_.textColor = EmfColor(v);
            else state_.bkColor = EmfColor(v);
            return true;
        }
        case EMR_SAVEDC:
            // Saves beyond the limit are passed over without failing, which bounds the memory a
            // file made of save records can take.
            if (saved_.size() < kMaxSavedStates) saved_.push_back(state_);
            return true;
        case EMR_RESTOREDC:
            if (!need(12)) return false;
            if (!saved_.empty()) state_ = saved_.back(), saved_.pop_back();
            return true;
        case EMR_MOVETOEX:
        case EMR_LINETO: {
            if (!need(16)) return false;
            const QPointF p(EmfI32(r + 8), EmfI32(r + 12));
            if (type == EMR_LINETO) {
                Prepare(false);
                painter_.drawLine(state_.position, p);
            }
            // The end of a line becomes the current point, so successive line records form a
            // connected path.
            state_.position = p;
            return true;
        }
        case EMR_CREATEPEN: {
            if (!need(28) || !Object(EmfU32(r + 8), false)) return false;
            // The bytes from 20 to 23 are skipped: they hold the second coordinate of the width,
            // which a pen does not use. Creating into a slot that is in use replaces its object.
            objects_[EmfU32(r + 8)] = SEmfPen{EmfU32(r + 12), EmfI32(r + 16), EmfColor(EmfU32(r + 24))};
            return true;
        }
        case EMR_CREATEBRUSHINDIRECT: {
            if (!need(24) || !Object(EmfU32(r + 8), false)) return false;
            // Style 1 is hollow; every other style fills with the plain colour.
            objects_[EmfU32(r + 8)] = SEmfBrush{EmfU32(r + 12) == 1, EmfColor(EmfU32(r + 16))};
            return true;
        }
        case EMR_EXTCREATEFONTINDIRECTW: {
            // The 92 bytes are the font structure that follows the index at offset 12. Of it, only
            // height, weight, italic and underline are taken.
            if (!need(12 + 92) || !Object(EmfU32(r + 8), false)) return false;
            objects_[EmfU32(r + 8)] = SEmfFont{EmfI32(r + 12), EmfI32(r + 28), r[32] != 0, r[33] != 0};
            return true;
        }
        case EMR_SELECTOBJECT: {
            if (!need(12)) return false;
            const std::uint32_t index = EmfU32(r + 8);
            if (!Object(index, true)) return false;
            // Must come before the table lookup, since a stock handle is no valid index into
            // objects_.
            if (index & kStockObject) return SelectStock(index & ~kStockObject), true;
            // The object is copied into the state, so deleting or replacing the slot later leaves
            // the current pen, brush or font as it is. Selecting an empty slot matches none of the
            // three types and changes nothing.
            const EmfObject& o = objects_[index];
            if (const auto* pen = std::get_if<SEmfPen>(&o)) state_.pen = *pen;
            else if (const auto* brush = std::get_if<SEmfBrush>(&o)) state_.brush = *brush;
            else if (const auto* font = std::get_if<SEmfFont>(&o)) state_.font = *font;
            return true;
        }
        case EMR_DELETEOBJECT: {
            if (!need(12) || !Object(EmfU32(r + 8), false)) return false;
            objects_[EmfU32(r + 8)] = std::monostate{};
            return true;
        }
        case EMR_ELLIPSE:
        case EMR_RECTANGLE: {
            if (!need(24)) return false;
            Prepare(true);
            const QRectF box = Box(r);
            if (type == EMR_ELLIPSE) painter_.drawEllipse(box);
            else painter_.drawRect(box);
            return true;
        }
        case EMR_POLYGON:
        case EMR_POLYLINE:
        case EMR_POLYBEZIER16:
        case EMR_POLYGON16:
        case EMR_POLYLINE16: {
            if (!need(28)) return false;
            const std::uint64_t count = EmfU32(r + 24);
            // The types with 16 in their name store a point in 4 bytes, the others in 8.
            const bool small = type != EMR_POLYGON && type != EMR_POLYLINE;
            // Has to pass before the reserve below; otherwise a few bytes of file could ask for
            // memory for billions of points.
            if (!need(28 + count * (small ? 4 : 8))) return false;
            QPolygonF points;
            points.reserve(static_cast<qsizetype>(count));
            for (std::uint64_t i = 0; i < count; ++i) {
                const std::uint8_t* p = r + 28 + i * (small ? 4 : 8);
                points << (small ? QPointF(EmfI16(p), EmfI16(p + 2)) : QPointF(EmfI32(p), EmfI32(p + 4)));
            }
            const bool polygon = type == EMR_POLYGON || type == EMR_POLYGON16;
            Prepare(polygon);
            if (polygon) {
                painter_.drawPolygon(points, state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
            } else if (type == EMR_POLYBEZIER16) {
                // A curve needs a start point plus three points per segment: 7 points make two
                // segments. Any other count draws nothing, but playback goes on.
                if (points.size() < 4 || (points.size() - 1) % 3 != 0) return true;
                QPainterPath path(points[0]);
                for (qsizetype i = 1; i + 2 < points.size(); i += 3) path.cubicTo(points[i], points[i + 1], points[i + 2]);
                painter_.setBrush(Qt::NoBrush);
                painter_.drawPath(path);
            } else {
                painter_.drawPolyline(points);
            }
            return true;
        }
        case EMR_POLYPOLYGON16: {
            if (!need(32)) return false;
            const std::uint64_t polys = EmfU32(r + 24), total = EmfU32(r + 28);
            if (!need(32 + polys * 4 + total * 4)) return false;
            // All polygons go into one path so that the fill rule applies across them and an inner
            // ring can cut a hole in an outer one. Drawn one by one, the inner ring would be
            // painted over.
            QPainterPath path;
            path.setFillRule(state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
            std::uint64_t used = 0;
            for (std::uint64_t k = 0; k < polys; ++k) {
                const std::uint64_t n = EmfU32(r + 32 + k * 4);
                // Since used never exceeds total, the subtraction cannot wrap, and this keeps each
                // polygon inside the point array whose size was checked above. With total 10 and 6
                // used, a polygon of 5 points is refused.
                if (n > total - used) return false;
                QPolygonF poly;
                for (std::uint64_t i = 0; i < n; ++i) {
                    // The points of all polygons follow the array of counts without gaps, so used
                    // is the index of this polygon's first point.
                    const std::uint8_t* p = r + 32 + polys * 4 + (used + i) * 4;
                    poly << QPointF(EmfI16(p), EmfI16(p + 2));
                }
                used += n;
                path.addPolygon(poly);
                path.closeSubpath();
            }
            Prepare(true);
            painter_.drawPath(path);
            return true;
        }
        case EMR_STRETCHDIBITS: return StretchDib(r, size);
        case EMR_EXTTEXTOUTW: return TextOut(r, size);
        default: return true;
        }
    }

    // Takes the number without its stock bit. Numbers 9 to 17 pass the check in Object but leave
    // the state unchanged.
    void SelectStock(std::uint32_t n) {
        switch (n) {
        case 0: state_.brush = {false, Qt::white}; break;
        case 1: state_.brush = {false, QColor(192, 192, 192)}; break;
        case 2: state_.brush = {false, QColor(128, 128, 128)}; break;
        case 3: state_.brush = {false, QColor(64, 64, 64)}; break;
        case 4: state_.brush = {false, Qt::black}; break;
        case 5: state_.brush = {true, Qt::white}; break;
        case 6: state_.pen = {0, 0, Qt::white}; break;
        case 7: state_.pen = {0, 0, Qt::black}; break;
        case 8: state_.pen = {5, 0, Qt::black}; break;
        default: break;
        }
    }

    bool StretchDib(const std::uint8_t* r, std::uint32_t size) {
        if (size < 80) return false;
        const std::uint64_t offBmi = EmfU32(r + 48), cbBmi = EmfU32(r + 52), offBits = EmfU32(r + 56), cbBits = EmfU32(r + 60);
        // Offsets count from the start of the record. Each sum of two 32-bit values fits in 64
        // bits, so a huge offset cannot wrap into range. An empty header or empty pixel data is
        // refused as well.
        if (offBmi + cbBmi > size || offBits + cbBits > size || cbBmi == 0 || cbBits == 0) return false;
        const QImage image = detail::DibToImage(r + offBmi, static_cast<std::size_t>(cbBmi), r + offBits, static_cast<std::size_t>(cbBits));
        if (image.isNull()) return false;
        const double x = EmfI32(r + 24), y = EmfI32(r + 28), sx = EmfI32(r + 32), sy = EmfI32(r + 36);
        const double sw = EmfI32(r + 40), sh = EmfI32(r + 44), dw = EmfI32(r + 72), dh = EmfI32(r + 76);
        painter_.setTransform(Mapping());
        painter_.drawImage(QRectF(x, y, dw, dh), image, QRectF(sx, sy, sw, sh));
        return true;
    }

    bool TextOut(const std::uint8_t* r, std::uint32_t size) {
        if (size < 76) return false;
        const std::uint64_t chars = EmfU32(r + 44), offString = EmfU32(r + 48);
        if (offString + chars * 2 > size) return false;
        std::u16string text;
        for (std::uint64_t i = 0; i < chars; ++i) text += static_cast<char16_t>(r[offString + 2 * i] | r[offString + 2 * i + 1] << 8);
        // The family stays that of the painter's font. Size, weight, italic and underline are all
        // set below, so no style from an earlier text record remains.
        QFont font = painter_.font();
        // The height may carry either sign and only its size counts: -16 and 16 both give 16
        // pixels. The lower limit is needed because Qt does not accept a pixel size of 0.
        font.setPixelSize(std::clamp(std::abs(state_.font.height), 1, 4096));
        font.setWeight(static_cast<QFont::Weight>(std::clamp(state_.font.weight <= 0 ? 400 : state_.font.weight, 1, 1000)));
        font.setItalic(state_.font.italic);
        font.setUnderline(state_.font.underline);
        painter_.setTransform(Mapping());
        painter_.setFont(font);
        painter_.setPen(state_.textColor);
        const QFontMetrics m(font);
        // In floating point: a reference point at the edge of the int range must not overflow.
        painter_.drawText(QPointF(EmfI32(r + 36), static_cast<qreal>(EmfI32(r + 40)) + m.ascent()), detail::ToQ(text));
        return true;
    }

    // Not owned: the bytes belong to the EnhMetaFile, which must outlive the player.
    const std::uint8_t* data_;
    std::size_t end_;
    // One slot per handle, sized once from the header; an empty slot holds monostate.
    std::vector<EmfObject> objects_;
    QPainter& painter_;
    QTransform toTarget_;
    SEmfState state_;
    std::vector<SEmfState> saved_;
};

} // namespace

std::unique_ptr<EnhMetaFile> EnhMetaFile::Open(const std::string& utf8Path) {
    std::ifstream in(sys::ResolvePath(utf8Path), std::ios::binary);
    if (!in) return nullptr;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // A picture larger than this is no logo.
    if (length < 0 || length > (64 << 20)) return nullptr;
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    // An empty file skips the read and is then refused by FromBytes for being shorter than a
    // header.
    if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length)) return nullptr;
    return FromBytes(bytes.data(), bytes.size());
}

std::unique_ptr<EnhMetaFile> EnhMetaFile::FromBytes(const std::uint8_t* data, std::size_t size) {
    if (!data || size < kEmfHeaderSize) return nullptr;
    const std::uint32_t type = EmfU32(data), recordSize = EmfU32(data + 4);
    if (type != EMR_HEADER || recordSize < kEmfHeaderSize || recordSize % 4 != 0 || recordSize > size) return nullptr;
    if (EmfU32(data + 40) != kEmfSignature) return nullptr;
    const std::uint32_t total = EmfU32(data + 48);
    // The size stated in the header must hold at least the header record and must not exceed the
    // bytes given. Data after it is allowed and is left out of the copy.
    if (total < recordSize || total > size) return nullptr;
    std::unique_ptr<EnhMetaFile> file(new EnhMetaFile);
    file->bytes_.assign(data, data + total);
    file->end_ = total;
    file->handles_ = static_cast<std::uint16_t>(data[56] | data[57] << 8);
    // The frame (0.01 mm) in reference pixels when the device sizes are given, else the bounds.
    const std::int64_t devW = EmfI32(data + 72), devH = EmfI32(data + 76), mmW = EmfI32(data + 80), mmH = EmfI32(data + 84);
    if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) {
        // Works in 64 bits because a coordinate times a device size can exceed an int. A frame
        // edge at 2540 on a device 1000 pixels and 254 mm wide gives 2540 * 1000 / 25400 = pixel
        // 100.
        auto px = [](std::int64_t v, std::int64_t dev, std::int64_t mm) { return static_cast<int>(v * dev / (mm * 100)); };
        file->frame_ = {px(EmfI32(data + 24), devW, mmW), px(EmfI32(data + 28), devH, mmH), px(EmfI32(data + 32), devW, mmW),
                        px(EmfI32(data + 36), devH, mmH)};
    }
    // Also catches a frame that is empty or reversed after the conversion.
    if (file->frame_.right <= file->frame_.left || file->frame_.bottom <= file->frame_.top)
        file->frame_ = {EmfI32(data + 8), EmfI32(data + 12), EmfI32(data + 16), EmfI32(data + 20)};
    return file;
}

bool EnhMetaFile::Play(DC& dc, const Rect& rect) const {
    // The edges are inclusive, hence the 1: a frame from 0 to 99 is 100 wide, and a target 200
    // wide scales it by 2.
    const double fw = static_cast<double>(frame_.right) - frame_.left + 1;
    const double fh = static_cast<double>(frame_.bottom) - frame_.top + 1;
    if (fw <= 0 || fh <= 0 || rect.Width() <= 0 || rect.Height() <= 0) return false;
    QPainter& painter = detail::PainterOf(dc);
    painter.save();
    // Taken before the player runs, because each drawing record replaces the painter's transform.
    // Multiplied in last, it keeps the picture in place when the caller has already moved or
    // scaled the painter.
    const QTransform base = painter.transform();
    painter.setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QTransform toTarget;
    toTarget.translate(rect.left, rect.top);
    toTarget.scale(rect.Width() / fw, rect.Height() / fh);
    // In double: the frame comes from the file, and -INT_MIN does not fit an int.
    toTarget.translate(-static_cast<double>(frame_.left), -static_cast<double>(frame_.top));
    CEmfPlayer player(bytes_.data(), end_, std::max<std::uint16_t>(handles_, 1), painter, toTarget * base);
    const bool sound = player.Run();
    // Reached after a failed playback too, so the caller gets back its clip, transform, pen and
    // font in either case.
    painter.restore();
    return sound;
}

} // namespace ui
