#include "platform/ui/DC.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Messages.h"
#include "UiFixture.h"

namespace {

TEST_F(UiTest, IconsLoadByIdOnceAndMissCleanly) {
    const ui::HICON icon = ui::LoadIcon(res::IDI_UI_TEST_ICON);
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(ui::LoadIcon(res::IDI_UI_TEST_ICON), icon);
    EXPECT_EQ(ui::GetIconSize(icon), (ui::Size{24, 16}));
    EXPECT_EQ(ui::LoadIcon(4000000000u), 0u);
    EXPECT_EQ(ui::GetIconSize(0), (ui::Size{0, 0}));
    EXPECT_EQ(ui::GetIconSize(icon + 1000), (ui::Size{0, 0}));
}

// The picture's own pixels, blended by its alpha: opaque red on the left, the white bitmap
// showing through on the right.
TEST_F(UiTest, IconsDrawAtTheirOwnSizeByTheirAlpha) {
    ui::Bitmap bitmap(40, 20);
    {
        ui::DC dc(bitmap);
        dc.DrawIcon(4, 2, ui::LoadIcon(res::IDI_UI_TEST_ICON));
        dc.DrawIcon(0, 0, 0);  // no icon: nothing drawn
    }
    EXPECT_EQ(bitmap.GetPixel(5, 3), ui::Rgb(255, 0, 0));
    EXPECT_EQ(bitmap.GetPixel(15, 17), ui::Rgb(255, 0, 0));
    EXPECT_EQ(bitmap.GetPixel(17, 3), ui::Rgb(255, 255, 255));
    EXPECT_EQ(bitmap.GetPixel(3, 3), ui::Rgb(255, 255, 255));
    EXPECT_EQ(bitmap.GetPixel(5, 18), ui::Rgb(255, 255, 255));
}

// WM_SETICON answers the icon it replaces; the big and the small icon are kept apart, and a
// handle that names no icon removes it.
TEST_F(UiTest, WindowsKeepTheirBigAndSmallIcons) {
    ui::FrameWindow frame;
    ASSERT_TRUE(frame.CreateFrame(u"Icons", {0, 0, 200, 100}));
    const auto icon = static_cast<ui::LParam>(ui::LoadIcon(res::IDI_UI_TEST_ICON));
    struct Step {
        ui::WParam which;
        ui::LParam icon;
        ui::LResult previous;
        ui::LResult big, small;
    };
    const Step steps[] = {
        {ui::ICON_BIG, icon, 0, icon, 0},
        {ui::ICON_SMALL, icon, 0, icon, icon},
        {ui::ICON_BIG, 0, icon, 0, icon},
        {ui::ICON_SMALL, icon + 1000, icon, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "which " << s.which << " icon " << s.icon);
        EXPECT_EQ(frame.SendMessage(ui::WM_SETICON, s.which, s.icon), s.previous);
        EXPECT_EQ(frame.SendMessage(ui::WM_GETICON, ui::ICON_BIG), s.big);
        EXPECT_EQ(frame.SendMessage(ui::WM_GETICON, ui::ICON_SMALL), s.small);
    }
}

} // namespace
