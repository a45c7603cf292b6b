#pragma once
// A device context over a painter: a window inside WM_PAINT, or a memory bitmap.

#include "platform/ui/Types.h"

#include <memory>
#include <string>
#include <string_view>

namespace ui {

// A memory bitmap (32-bit RGB); saved as PNG.
class Bitmap {
public:
    Bitmap(int width, int height);
    ~Bitmap();
    Size GetSize() const;
    unsigned long GetPixel(int x, int y) const;  // 0x00BBGGRR
    bool SavePng(const std::string& utf8Path) const;
    struct Impl;
    Impl& GetImpl() const { return *impl_; }

private:
    std::unique_ptr<Impl> const impl_;
};

constexpr unsigned long Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

class DC {
public:
    explicit DC(Bitmap& bitmap);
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
    void DrawBitmap(int x, int y, const Bitmap& bitmap);
    // The icon at its own size, blended over what is there by its alpha.
    void DrawIcon(int x, int y, HICON icon);

    // Layer-internal: a DC over a painter the layer owns (paint events).
    struct Impl;
    explicit DC(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace ui
