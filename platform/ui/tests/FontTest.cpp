/*
 * Checks how fonts are made from a face, a size in tenths of a point, a weight and a resolution,
 * and how text is measured in them. A handle from CreatePointFont is described, measured and then
 * given back with DeleteFont. Measurements are compared between two routes to the same font, such
 * as a handle against a device context or a control against the handle it was given, so few pixel
 * widths are written down.
 */
#include "UiFixture.h"

#include "platform/ui/DC.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

using namespace ui;

// The pixel heights follow from tenths / 10 * dpi / 72, rounded: 80 tenths at 96 dpi give 10.67,
// so 11, while 80 at 144 dpi and 120 at 96 dpi both give 16.
TEST_F(UiTest, FontsAreMadeForAResolutionWithTheirMetrics) {
    struct Case {
        const char16_t* face;
        int tenths, weight, dpi;
        int pixels;
        bool pinnedFace;
    };
    const Case cases[] = {{u"DejaVu Sans", 80, FW_NORMAL, 96, 11, false},
                          {u"No Such Face", 80, FW_BLACK, 96, 11, true},
                          {u"DejaVu Sans", 80, FW_NORMAL, 144, 16, false},
                          {u"DejaVu Sans", 120, FW_BOLD, 96, 16, false}};
    for (const Case& c : cases) {
        const HFONT font = CreatePointFont(c.face, c.tenths, c.weight, c.dpi);
        ASSERT_TRUE(IsFont(font));
        const FontDescription d = GetFontDescription(font);
        EXPECT_EQ(d.pixelHeight, c.pixels);
        EXPECT_EQ(d.weight, c.weight);
        EXPECT_EQ(d.shownFace == u"DejaVu Sans", true);
        // The description keeps the name that was asked for beside the face really drawn, so the
        // two differ just for the unknown face.
        EXPECT_EQ(d.face != d.shownFace, c.pinnedFace);
        const TextMetrics m = GetTextMetrics(font);
        EXPECT_EQ(m.height, m.ascent + m.descent);
        EXPECT_GE(m.height, c.pixels);
        EXPECT_GT(m.aveCharWidth, 0);
        EXPECT_GE(m.externalLeading, 0);
        EXPECT_TRUE(DeleteFont(font));
        EXPECT_FALSE(IsFont(font));
    }
    // A size of zero makes no font, and an unknown handle measures as zero height instead of
    // failing.
    EXPECT_EQ(CreatePointFont(u"DejaVu Sans", 0, FW_NORMAL, 96), 0u);
    EXPECT_EQ(GetTextMetrics(12345).height, 0);
    // Heavier and larger fonts measure wider.
    const HFONT normal = CreatePointFont(u"DejaVu Sans", 80, FW_NORMAL, 96);
    const HFONT black = CreatePointFont(u"DejaVu Sans", 80, FW_BLACK, 96);
    EXPECT_GT(GetTextExtent(black, u"Degas").cx, GetTextExtent(normal, u"Degas").cx);
    DeleteFont(normal);
    DeleteFont(black);
}

// The faces stored report styles name draw in their metric-compatible families, on a device
// context as through a font handle, so that a 9-decimal number measures as wide as it was laid
// out for; a face with no such family still gets the pinned face.
TEST_F(UiTest, StyleFacesDrawInTheirMetricCompatibleFamilies) {
    struct Case {
        const char16_t* face;
        const char16_t* family;
    };
    const Case cases[] = {{u"Microsoft Sans Serif", u"Liberation Sans"}, {u"arial", u"Liberation Sans"},
                          {u"Times New Roman", u"Liberation Serif"},     {u"Courier New", u"Liberation Mono"},
                          {u"Wingdings", u"DejaVu Sans"}};
    Bitmap bitmap(200, 50);
    DC dc(bitmap);
    for (const Case& c : cases) {
        // Narrowing char by char is enough here because the face names are plain ASCII.
        SCOPED_TRACE(std::string(c.face, c.face + std::char_traits<char16_t>::length(c.face)));
        const HFONT asked = CreatePointFont(c.face, 80, FW_NORMAL, 96);
        const HFONT family = CreatePointFont(c.family, 80, FW_NORMAL, 96);
        EXPECT_TRUE(GetFontDescription(asked).face == c.face);
        EXPECT_TRUE(GetFontDescription(asked).shownFace == c.family);
        EXPECT_EQ(GetTextExtent(asked, u"0.123456789").cx, GetTextExtent(family, u"0.123456789").cx);
        DeleteFont(asked);
        DeleteFont(family);
        LogFont logFont;
        // The negative height asks for the 11 pixels that 8 points make at 96 dpi, so this font
        // matches the handles above.
        logFont.height = -11;
        logFont.faceName = c.face;
        dc.SelectFont(logFont);
        const int askedWidth = dc.GetTextExtent(u"0.123456789").cx;
        logFont.faceName = c.family;
        dc.SelectFont(logFont);
        EXPECT_EQ(askedWidth, dc.GetTextExtent(u"0.123456789").cx);
    }
}

TEST_F(UiTest, AWindowTakesAFontAndMeasuresItsTextInIt) {
    Dialog& dialog = OpenGallery();
    Window* label = dialog.GetDlgItem(1012);
    EXPECT_EQ(GetWindowDpi(dialog.GetHandle()), 96);
    EXPECT_EQ(GetWindowDpi(0), 96);
    // Zero means that no font was set; the label then measures in its default font.
    EXPECT_EQ(label->SendMessage(WM_GETFONT), 0);
    const int before = GetControlTextExtent(*label, u"Status: ready").cx;
    const HFONT big = CreatePointFont(u"DejaVu Sans", 160, FW_BOLD, 96);
    label->SendMessage(WM_SETFONT, big, 1);
    EXPECT_EQ(static_cast<HFONT>(label->SendMessage(WM_GETFONT)), big);
    EXPECT_EQ(GetControlTextExtent(*label, u"Status: ready").cx, GetTextExtent(big, u"Status: ready").cx);
    EXPECT_GT(GetControlTextExtent(*label, u"Status: ready").cx, before);
    // Setting zero brings the default font back, and doing so before DeleteFont keeps the label
    // from holding a deleted handle.
    label->SendMessage(WM_SETFONT, 0, 1);
    EXPECT_EQ(GetControlTextExtent(*label, u"Status: ready").cx, before);
    DeleteFont(big);
}
