/*
 * Checks how a window's placement is kept as one line of text in an ini file and given back to a
 * real frame window. The fields are the open flag, the placement flags, the show command, the
 * minimised and maximised positions and the normal rectangle as left, top, right, bottom. Tests
 * seed or inspect that line with Store and Stored around the calls under test: construction reads
 * it, Apply places the window and Detach records how it was closed.
 */
#include "editor/views/CAutoReposition.h"

#include "foundation/CIniFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

struct PlacementTest : ::testing::Test {
    // The test's name is part of the path, so tests do not read each other's ini values.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("dravelin-placement-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    CStr ini;
    ui::FrameWindow frame;

    void SetUp() override {
        ui::Application::Instance();
        std::filesystem::create_directories(folder);
        auto p = (folder / "dravelin.ini").u16string();
        ini = CStr(p);
        ASSERT_TRUE(frame.CreateFrame(u"Unit", {0, 0, 300, 200}));
    }
    void TearDown() override {
        frame.DestroyWindow();
        std::filesystem::remove_all(folder);
    }
    std::u16string Stored(const char16_t* key) {
        CStr text;
        CIniFile(ini).ReadString(CStr(u"private"), CStr(key), text, 256, CStr());
        return text.Str();
    }
    void Store(const char16_t* key, const char16_t* value) {
        CIniFile(ini).WriteString(CStr(u"private"), CStr(key), CStr(value));
    }
};

} // namespace

TEST_F(PlacementTest, WithoutAValueShowsNormallyAndWritesAtOnce) {
    CAutoReposition placement(ini, CStr(u"private"), CStr(u"MainWinPos"), false);
    EXPECT_FALSE(placement.IsSaved());
    placement.Apply(&frame, true);
    EXPECT_TRUE(frame.IsWindowVisible());
    ui::WindowPlacement p;
    ASSERT_TRUE(frame.GetWindowPlacement(p));
    EXPECT_EQ(p.showCommand, ui::SW_SHOWNORMAL);
    // Open, no flags, SW_SHOWNORMAL. The rest of the line is left unchecked because it holds the
    // window's actual coordinates.
    EXPECT_TRUE(Stored(u"MainWinPos").starts_with(u"1 0 1 "));
    EXPECT_TRUE(placement.IsSaved());
}

TEST_F(PlacementTest, StoredValueRestoresAMaximisedWindowWithItsNormalRectangle) {
    Store(u"MainWinPos", u"1 0 3 -1 -1 -1 -1 10 20 810 620");
    CAutoReposition placement(ini, CStr(u"private"), CStr(u"MainWinPos"), false);
    EXPECT_TRUE(placement.IsOpen());
    placement.Apply(&frame, true);
    // Lets queued window messages run before the placement is read back.
    ui::test::ProcessPending();
    ui::WindowPlacement p;
    ASSERT_TRUE(frame.GetWindowPlacement(p));
    EXPECT_EQ(p.showCommand, ui::SW_SHOWMAXIMIZED);
    EXPECT_EQ(p.normalPosition, (ui::Rect{10, 20, 810, 620}));
    // Written back as it is now.
    EXPECT_EQ(Stored(u"MainWinPos"), u"1 0 3 -1 -1 -1 -1 10 20 810 620");
}

TEST_F(PlacementTest, ApplyWithoutShowPlacesButLeavesHiddenAndWritesNothing) {
    Store(u"UnitPos", u"1 0 1 -1 -1 -1 -1 30 40 330 240");
    CAutoReposition placement(ini, CStr(u"private"), CStr(u"UnitPos"), false);
    placement.Apply(&frame, false);
    EXPECT_FALSE(frame.IsWindowVisible());
    ui::WindowPlacement p;
    ASSERT_TRUE(frame.GetWindowPlacement(p));
    EXPECT_EQ(p.normalPosition, (ui::Rect{30, 40, 330, 240}));
    EXPECT_EQ(Stored(u"UnitPos"), u"1 0 1 -1 -1 -1 -1 30 40 330 240");
}

TEST_F(PlacementTest, ClosedByTheUserIsNotReopenedNextTime) {
    {
        CAutoReposition placement(ini, CStr(u"private"), CStr(u"UnitPos"), false);
        placement.Apply(&frame, true);
        // False means the user closed the window, which turns the leading 1 written by Apply into
        // 0.
        placement.Detach(&frame, false);
    }
    EXPECT_TRUE(Stored(u"UnitPos").starts_with(u"0 "));
    // Constructed with true, yet not open: the stored 0 wins over the argument. The last check is
    // the reverse, a stored 1 against false.
    CAutoReposition next(ini, CStr(u"private"), CStr(u"UnitPos"), true);
    EXPECT_FALSE(next.IsOpen());
    // Closed at program exit (keep open) is reopened.
    next.Apply(&frame, true);
    next.Detach(&frame, true);
    EXPECT_TRUE(CAutoReposition(ini, CStr(u"private"), CStr(u"UnitPos"), false).IsOpen());
}

// A window closed and made again in the same run (a unit's wizard) opens where it was, at the
// size it had, every time.
TEST_F(PlacementTest, AWindowMadeAgainOpensAsItWasLeft) {
    CAutoReposition placement(ini, CStr(u"private"), CStr(u"WizardPos"), false);
    placement.Apply(&frame, true);
    // 750 - 50 gives the width 700 and 320 - 5 the height 315 expected after reopening.
    frame.MoveWindow({50, 5, 750, 320});
    ui::test::ProcessPending();
    placement.Detach(&frame, false);
    // Two rounds, so that an error growing with every opening would show. The frame is made again
    // at 300 by 200, so the expected size can come from the placement alone. It also has to be
    // visible, although Detach recorded it as closed.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        frame.DestroyWindow();
        ASSERT_TRUE(frame.CreateFrame(u"Unit", {0, 0, 300, 200}));
        placement.Apply(&frame, true);
        ui::test::ProcessPending();
        EXPECT_TRUE(frame.IsWindowVisible());
        EXPECT_EQ(frame.GetWindowRect().Width(), 700);
        EXPECT_EQ(frame.GetWindowRect().Height(), 315);
        placement.Detach(&frame, false);
    }
}

TEST_F(PlacementTest, ShortValueChangesOnlyTheLeadingFields) {
    Store(u"Full", u"1 0 1 -1 -1 -1 -1 10 20 810 620");
    Store(u"Short", u"0 2 0x3");
    CAutoReposition placement(ini, CStr(u"private"), CStr(u"Full"), false);
    // Configure reads "Short" over the values already taken from "Full". Its three fields replace
    // the open flag, the flags and the show command, and the rectangle from "Full" stays.
    placement.Configure(ini, CStr(u"private"), CStr(u"Short"), true);
    EXPECT_FALSE(placement.IsOpen());
    EXPECT_EQ(placement.GetPlacement().flags, 2u);
    EXPECT_EQ(placement.GetPlacement().showCommand, 3);  // hexadecimal is read too
    EXPECT_EQ(placement.GetPlacement().normalPosition, (ui::Rect{10, 20, 810, 620}));
}
