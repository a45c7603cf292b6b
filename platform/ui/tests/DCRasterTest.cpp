/*
 * Draws into small in-memory bitmaps through a DC and reads single pixels back to check block
 * copies, the moved viewport origin, rounded rectangles and opaque text boxes. Blocks come from a
 * two-pixel source made by a helper. Expected colours are computed from source and destination,
 * and pixels just outside a shape are read too, so drawing too much fails as well.
 */
#include "UiFixture.h"

#include "platform/ui/DC.h"

namespace ui {
namespace {

// A 2 x 1 source: one pixel of each of two colours.
std::unique_ptr<Bitmap> TwoPixels(unsigned long a, unsigned long b) {
    auto source = std::make_unique<Bitmap>(2, 1);
    DC dc(*source);
    dc.SetPixel(0, 0, a);
    dc.SetPixel(1, 0, b);
    return source;
}

TEST_F(UiTest, RasterOperationsCombineSourceAndDestination) {
    const unsigned long dest = 0x336699, src = 0x0F0F0F;
    struct Case {
        unsigned long rop;
        unsigned long expected;
    };
    // For the colours above, the inverting copy expects 0x3C6996 and the erasing copy 0x0C0906, so
    // the three results all differ from each other and from the destination.
    const Case cases[] = {
        {SRCCOPY, src},
        {SRCINVERT, src ^ dest},
        {SRCERASE, src & ~dest & 0xFFFFFF},
    };
    const auto source = TwoPixels(src, src);
    for (const Case& c : cases) {
        Bitmap target(4, 4);
        DC dc(target);
        dc.FillSolidRect({0, 0, 4, 4}, dest);
        EXPECT_TRUE(dc.BitBlt(1, 1, 2, 1, *source, 0, 0, c.rop));
        EXPECT_EQ(target.GetPixel(1, 1), c.expected) << std::hex << c.rop;
        // The block covers x 1 to 2 in row 1, so this is the first pixel to its right.
        EXPECT_EQ(target.GetPixel(3, 1), dest);  // outside the block
        EXPECT_EQ(target.GetPixel(1, 2), dest);
    }
    Bitmap target(2, 2);
    DC dc(target);
    EXPECT_FALSE(dc.BitBlt(0, 0, 1, 1, *source, 0, 0, 0x00EE0086));  // another operation: nothing
    EXPECT_FALSE(source->IsMonochrome());
    EXPECT_EQ(Bitmap::Load(0), nullptr);
}

TEST_F(UiTest, ViewportOriginClipBoxPixelsAndRoundedRectangles) {
    Bitmap target(40, 30);
    DC dc(target);
    EXPECT_EQ(dc.GetClipBox(), (Rect{0, 0, 40, 30}));
    EXPECT_EQ(dc.SetViewportOrg(-10, -5), (Point{0, 0}));
    // Device position is logical position plus origin, so device x 0 to 40 reads as logical 10 to
    // 50.
    EXPECT_EQ(dc.GetClipBox(), (Rect{10, 5, 50, 35}));  // logical coordinates
    dc.SetPixel(12, 6, 0x0000FF);
    EXPECT_EQ(target.GetPixel(2, 1), 0x0000FFu);
    const auto source = TwoPixels(0x00FF00, 0xFF0000);
    dc.BitBlt(20, 10, 2, 1, *source, 0, 0, SRCCOPY);
    EXPECT_EQ(target.GetPixel(10, 5), 0x00FF00u);
    EXPECT_EQ(target.GetPixel(11, 5), 0xFF0000u);
    EXPECT_EQ(dc.SetViewportOrg(0, 0), (Point{-10, -5}));

    dc.FillSolidRect({0, 0, 40, 30}, 0xFFFFFF);
    dc.SelectPen({PS_SOLID, 1, 0});
    dc.SelectBrush({Brush::Solid, 0, 0x00FF00});
    dc.RoundRect({5, 5, 35, 25}, 17, 17);
    EXPECT_EQ(target.GetPixel(20, 15), 0x00FF00u);  // filled
    EXPECT_EQ(target.GetPixel(20, 5), 0u);          // the outline
    EXPECT_EQ(target.GetPixel(6, 6), 0xFFFFFFu);    // a rounded corner leaves the corner out
    EXPECT_EQ(target.GetPixel(36, 15), 0xFFFFFFu);

    dc.SetBkColor(0x0000FF);
    const Rect box{0, 26, 10, 30};
    dc.ExtTextOut(0, 26, ETO_OPAQUE, &box, u"");
    EXPECT_EQ(target.GetPixel(5, 28), 0x0000FFu);
}

} // namespace
} // namespace ui
