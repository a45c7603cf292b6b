#pragma once
// A device context over a painter: a window inside WM_PAINT, or a memory bitmap.

#include "platform/ui/Font.h"
#include "platform/ui/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ui {

// Pen styles, hatch styles, background modes, text alignment, DrawText flags and device-caps
// indexes with the numbers of the system the program was written for.
constexpr int PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5;
constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5;
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr unsigned TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24;
constexpr unsigned DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
                   DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_NOCLIP = 0x100, DT_CALCRECT = 0x400,
                   DT_NOPREFIX = 0x800, DT_EDITCONTROL = 0x2000;
constexpr int HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, NUMCOLORS = 24,
              LOGPIXELSX = 88, LOGPIXELSY = 90, TECHNOLOGY = 2;
// DrawEdge: the borders, edges and sides.
constexpr unsigned BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8,
                   EDGE_RAISED = 0x5, EDGE_SUNKEN = 0xA, EDGE_ETCHED = 0x6, EDGE_BUMP = 0x9;
constexpr unsigned BF_LEFT = 0x1, BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8, BF_RECT = 0xF;
constexpr int DT_RASDISPLAY = 1, DT_RASPRINTER = 2;
// Raster operations of SetROP2: R2_NOT inverts the pixels a stroke covers, whatever its colour.
constexpr int R2_NOT = 6, R2_COPYPEN = 13;
// Raster operations of BitBlt (source S, destination D): S; S xor D; S and not D.
constexpr unsigned long SRCCOPY = 0x00CC0020, SRCINVERT = 0x00660046, SRCERASE = 0x00440328;
constexpr unsigned ETO_OPAQUE = 0x2;

// Width 0 (and 1) is the one-pixel pen, drawn pixel by pixel with the end pixel left out.
struct Pen {
    int style = PS_SOLID;
    int width = 1;
    unsigned long color = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    enum Kind { Solid, Hatched, Null };
    Kind kind = Solid;
    int hatch = HS_HORIZONTAL;
    unsigned long color = 0xFFFFFF;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// A font by its description. A negative height is the character height in device pixels, a
// positive one the cell height, 0 the default size; escapement in tenths of a degree,
// anticlockwise. A face the machine does not have gives the pinned font.
struct LogFont {
    int height = 0;
    int weight = 400;
    int escapement = 0;
    bool italic = false;
    bool underline = false;
    std::u16string faceName;
    friend bool operator==(const LogFont&, const LogFont&) = default;
};

// What a device reports of itself. A memory bitmap is a 96-dpi colour display unless told
// otherwise; the test printer poses as a 600-dpi two-colour raster printer.
struct DeviceCaps {
    int logPixelsX = 96;
    int logPixelsY = 96;
    int technology = DT_RASDISPLAY;
    int numColors = -1;
    // A printer's sheet measured without drawing on it: the printable area in pixels and the
    // paper's size in millimetres (0: the device's own).
    int horzRes = 0;
    int vertRes = 0;
    int horzSizeMm = 0;
    int vertSizeMm = 0;
    static DeviceCaps TestPrinter() { return {600, 600, DT_RASPRINTER, 2}; }
};

// A memory bitmap (32-bit RGB); saved as PNG.
class Bitmap {
public:
    Bitmap(int width, int height);
    ~Bitmap();
    Size GetSize() const;
    unsigned long GetPixel(int x, int y) const;  // 0x00BBGGRR
    bool SavePng(const std::string& utf8Path) const;
    // Image `id` of the resource library; null when there is none. A picture of only black and
    // white pixels loads as a monochrome bitmap.
    static std::unique_ptr<Bitmap> Load(unsigned id);
    bool IsMonochrome() const;
    struct Impl;
    Impl& GetImpl() const { return *impl_; }

private:
    std::unique_ptr<Impl> const impl_;
};

constexpr unsigned long Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

class DC {
public:
    explicit DC(Bitmap& bitmap);
    DC(Bitmap& bitmap, const DeviceCaps& caps);
    ~DC();
    DC(const DC&) = delete;
    DC& operator=(const DC&) = delete;

    void FillSolidRect(const Rect& rect, unsigned long rgb);
    void SetTextColor(unsigned long rgb);
    void SetPenColor(unsigned long rgb, int width = 1);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Rectangle(const Rect& rect);
    void TextOut(int x, int y, std::u16string_view text);
    Size GetTextExtent(std::u16string_view text) const;
    // True when the text's extent is surely below `width` without shaping it: a short text of
    // digits, blanks, signs, points and exponents whose summed advances, widened by the most any
    // pair of them shapes apart and a margin, stay below. The bound grows with every character,
    // so each beginning of such a text is narrower too. False says nothing (measure it).
    bool IsTextSurelyNarrower(std::u16string_view text, int width) const;
    // The same for every text of at most `length` characters from QuickNumberCharacters.
    bool IsNumberTextSurelyNarrower(std::size_t length, int width) const;
    static std::u16string_view QuickNumberCharacters();
    void DrawBitmap(int x, int y, const Bitmap& bitmap);
    // Combines cx x cy pixels of the source from (sx, sy) with the DC's at (x, y) by SRCCOPY,
    // SRCINVERT or SRCERASE. A monochrome source gives its black pixels the text colour and
    // its white ones the background colour. False for another operation.
    bool BitBlt(int x, int y, int cx, int cy, const Bitmap& source, int sx, int sy, unsigned long rop);
    // Answers the colour set.
    unsigned long SetPixel(int x, int y, unsigned long rgb);
    // In the selected pen and brush, corners rounded by ellipses of the given size.
    void RoundRect(const Rect& rect, int cornerWidth, int cornerHeight);
    // The text at (x, y); with ETO_OPAQUE and a rectangle, the rectangle is first filled with
    // the background colour.
    void ExtTextOut(int x, int y, unsigned options, const Rect* rect, std::u16string_view text);
    // The smallest rectangle around what can be drawn, in logical coordinates.
    Rect GetClipBox() const;
    // Moves the logical origin to device point (x, y); answers the previous origin.
    Point SetViewportOrg(int x, int y);
    unsigned long GetBkColor() const;
    // The icon at its own size, blended over what is there by its alpha.
    void DrawIcon(int x, int y, HICON icon);
    // The icon stretched into the rectangle, smoothly; nothing for a handle without a picture.
    void DrawIconStretched(const Rect& rect, HICON icon);
    // A device-independent bitmap (a BITMAPINFO header and its pixels, as a bitmap file holds them
    // after its file header) stretched into (x, y, width, height) from the source rectangle, copied.
    // The header must have been checked by the caller; answers false for a kind it cannot show.
    bool StretchDIBits(int x, int y, int width, int height, int sx, int sy, int sw, int sh, const std::uint8_t* bits,
                       const std::uint8_t* info);
    // An anti-aliased line of a fractional width, in the colour; round ends.
    void DrawSmoothLine(double x1, double y1, double x2, double y2, double width, unsigned long color);
    // The characters of `text` that fit unwrapped into the rectangle's width, cut after the last
    // whole one (no ellipsis), drawn from its top-left in the text colour unless `measureOnly`.
    // Answers the box they take (left and top of the rectangle, the drawn width and line height).
    Rect DrawTextCut(std::u16string_view text, const Rect& rect, bool measureOnly = false);

    // Selection: each returns what was selected before.
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(const Brush& brush);
    LogFont SelectFont(const LogFont& font);
    Pen GetPen() const;
    Brush GetBrush() const;
    LogFont GetFont() const;
    // Pen, brush, font, colours, modes, alignment and position; RestoreDC(-1) takes back the
    // last save, RestoreDC(n) the save that answered n. False for a save that is not there.
    int SaveDC();
    bool RestoreDC(int saved);

    // Shapes in the selected pen and brush; right and bottom are left out as lines' ends are.
    void Polyline(const Point* points, int count);
    void Polygon(const Point* points, int count);
    // Polygons one after another as Polygon draws each: `counts` holds how many of `points` each
    // one takes.
    void Polygons(const Point* points, const int* counts, int polygons);
    void Ellipse(const Rect& rect);
    // Ellipses one after another as Ellipse draws each.
    void Ellipses(const Rect* rects, int count);
    void FillRect(const Rect& rect, const Brush& brush);
    Point GetCurrentPosition() const;

    unsigned long GetTextColor() const;
    int SetBkMode(int mode);  // returns the previous mode; starts TRANSPARENT
    unsigned long SetBkColor(unsigned long rgb);
    unsigned SetTextAlign(unsigned align);  // in the text's own direction
    TextMetrics GetTextMetrics() const;
    // The text's height; with DT_CALCRECT the rectangle is widened or narrowed to the text and
    // nothing is drawn. DT_WORDBREAK breaks at blanks and line feeds only.
    int DrawText(std::u16string_view text, Rect& rect, unsigned format);
    int GetDeviceCaps(int index) const;
    // Lines, shapes and fills from now on: R2_NOT inverts what they cover (drawing the same
    // strokes twice leaves the pixels as they were; each pixel of a stroke is touched once),
    // R2_COPYPEN paints. Answers the previous mode.
    int SetROP2(int mode);
    // The dotted focus rectangle, drawn by inverting (drawing it twice takes it away).
    void DrawFocusRect(const Rect& rect);
    // A 3-D edge (EDGE_ / BDR_ kinds) on the sides BF_ names, inside the rectangle.
    void DrawEdge(const Rect& rect, unsigned edge, unsigned sides);

    // Layer-internal: a DC over a painter the layer owns (paint events).
    struct Impl;
    explicit DC(std::unique_ptr<Impl> impl);
    Impl& GetImpl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// The whole surface of a window, non-client area included, outside WM_PAINT (what WM_NCPAINT
// and frames draw with). Origin at the window's top-left corner; it shows once the DC ends.
// A window without a non-client area draws nowhere.
class WindowDC {
public:
    explicit WindowDC(HWND hwnd);
    ~WindowDC();
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    DC& Get() { return *dc_; }
    DC* operator->() { return dc_.get(); }

private:
    HWND hwnd_;
    std::unique_ptr<DC> dc_;
};

} // namespace ui
