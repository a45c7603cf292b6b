#include "UiFixture.h"

#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

using namespace ui;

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
        EXPECT_EQ(d.face != d.shownFace, c.pinnedFace);
        const TextMetrics m = GetTextMetrics(font);
        EXPECT_EQ(m.height, m.ascent + m.descent);
        EXPECT_GE(m.height, c.pixels);
        EXPECT_GT(m.aveCharWidth, 0);
        EXPECT_GE(m.externalLeading, 0);
        EXPECT_TRUE(DeleteFont(font));
        EXPECT_FALSE(IsFont(font));
    }
    EXPECT_EQ(CreatePointFont(u"DejaVu Sans", 0, FW_NORMAL, 96), 0u);
    EXPECT_EQ(GetTextMetrics(12345).height, 0);
    // Heavier and larger fonts measure wider.
    const HFONT normal = CreatePointFont(u"DejaVu Sans", 80, FW_NORMAL, 96);
    const HFONT black = CreatePointFont(u"DejaVu Sans", 80, FW_BLACK, 96);
    EXPECT_GT(GetTextExtent(black, u"Degas").cx, GetTextExtent(normal, u"Degas").cx);
    DeleteFont(normal);
    DeleteFont(black);
}

TEST_F(UiTest, AWindowTakesAFontAndMeasuresItsTextInIt) {
    Dialog& dialog = OpenGallery();
    Window* label = dialog.GetDlgItem(1012);
    EXPECT_EQ(GetWindowDpi(dialog.GetHandle()), 96);
    EXPECT_EQ(GetWindowDpi(0), 96);
    EXPECT_EQ(label->SendMessage(WM_GETFONT), 0);
    const int before = GetControlTextExtent(*label, u"Status: ready").cx;
    const HFONT big = CreatePointFont(u"DejaVu Sans", 160, FW_BOLD, 96);
    label->SendMessage(WM_SETFONT, big, 1);
    EXPECT_EQ(static_cast<HFONT>(label->SendMessage(WM_GETFONT)), big);
    EXPECT_EQ(GetControlTextExtent(*label, u"Status: ready").cx, GetTextExtent(big, u"Status: ready").cx);
    EXPECT_GT(GetControlTextExtent(*label, u"Status: ready").cx, before);
    label->SendMessage(WM_SETFONT, 0, 1);
    EXPECT_EQ(GetControlTextExtent(*label, u"Status: ready").cx, before);
    DeleteFont(big);
}
