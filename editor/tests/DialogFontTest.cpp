/*
 * Checks that dialog fonts are cached per resolution, that the default font and its metrics belong
 * together, and that template measurement reports failure through its result and the message log.
 * The font cache outlives a single test, so the fixture empties it before and after each one.
 */
#include "editor/views/DialogFont.h"

#include "foundation/LogDispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogTemplate.h"
#include "resources/ids/Editor.h"

#include <gtest/gtest.h>

namespace {

class DialogFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::Instance();
        // Fonts left by an earlier test would otherwise be returned instead of newly made ones.
        DestroyDialogFonts();
    }
    void TearDown() override { DestroyDialogFonts(); }
};

} // namespace

TEST_F(DialogFontTest, MoreDotsPerInchGiveFewerTenths) {
    // The sizes fit 7680 / dpi with the fraction dropped: 7680 / 144 = 53.3 gives 53, and 7680 /
    // 72 = 106.7 gives 106.
    const std::pair<int, int> cases[] = {{96, 80}, {120, 64}, {144, 53}, {72, 106}, {192, 40}};
    for (auto [dpi, tenths] : cases) {
        const ui::HFONT font = GetDialogFontForSize(dpi);
        ASSERT_TRUE(ui::IsFont(font)) << dpi;
        const ui::FontDescription d = ui::GetFontDescription(font);
        EXPECT_EQ(d.tenthsOfPoint, tenths) << dpi;
        EXPECT_EQ(d.weight, kResolutionFontWeight) << dpi;
        EXPECT_EQ(d.face, kDialogFontFace);
        // One font per resolution.
        EXPECT_EQ(GetDialogFontForSize(dpi), font) << dpi;
    }
    EXPECT_NE(GetDialogFontForSize(96), GetDialogFontForSize(120));
}

TEST_F(DialogFontTest, TheDefaultFontIsMadeOnceWithItsMetrics) {
    const ui::HFONT font = CreateDialogFont();
    EXPECT_EQ(CreateDialogFont(), font);
    const ui::FontDescription d = ui::GetFontDescription(font);
    EXPECT_EQ(d.tenthsOfPoint, kDialogFontTenths);
    EXPECT_EQ(d.weight, ui::FW_NORMAL);
    // The face the program asks for is not on this system: the pinned dialog face stands in.
    EXPECT_NE(d.shownFace, d.face);
    const ui::TextMetrics& m = GetDialogTextMetrics();
    EXPECT_GT(m.height, 0);
    EXPECT_EQ(m.height, m.ascent + m.descent);
    EXPECT_GT(m.aveCharWidth, 0);
    EXPECT_EQ(m.height, ui::GetTextMetrics(font).height);
    // Destroying the cache invalidates handles already given out, so a caller must not keep one
    // across this call.
    DestroyDialogFonts();
    EXPECT_FALSE(ui::IsFont(font));
}

TEST_F(DialogFontTest, WithoutAMainWindowTheResolutionIs96) {
    ASSERT_EQ(ui::Application::Instance().GetMainWindow(), 0u);
    EXPECT_EQ(GetCurrentResolution(), 96);
    EXPECT_EQ(GetCurrentDialogFont(), GetDialogFontForSize(96));
    EXPECT_EQ(GetCurrentDialogFontMetrics().height, ui::GetTextMetrics(GetDialogFontForSize(96)).height);
}

TEST_F(DialogFontTest, TemplatesAreMeasuredAndAMissingOneIsLogged) {
    ScopedMessageLog log;
    const SDialogTemplateSize size = MeasureDialogTemplate(res::IDD_TEST_FIELDS);
    EXPECT_TRUE(size.success);
    // The template's 260 by 170 dialog units become pixels here; the measured size may be larger,
    // never smaller.
    const ui::Rect expected = ui::MapDialogRect({0, 0, 260, 170});
    EXPECT_GE(size.width, expected.Width());
    EXPECT_GE(size.height, expected.Height());
    EXPECT_TRUE(PendingLogEntries().empty());

    const SDialogTemplateSize missing = MeasureDialogTemplate(4242);
    EXPECT_EQ(missing.width, 0);
    EXPECT_EQ(missing.height, 0);
    EXPECT_FALSE(missing.success);
    ASSERT_EQ(PendingLogEntries().size(), 1u);
    EXPECT_EQ(PendingLogEntries().back().kind, ELogKind::Error);
    EXPECT_EQ(PendingLogEntries().back().text, CStr(1771u));
    // Called after the log count is checked, so an entry it may add cannot disturb that check.
    EXPECT_EQ(MeasureDialogTemplateSize(4242), (ui::Size{0, 0}));
}
