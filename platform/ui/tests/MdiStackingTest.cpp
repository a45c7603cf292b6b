// Child frames that float over another one: placed behind a sibling without activation, their
// minimised and maximised state, their own large icon.
#include "UiFixture.h"

#include "platform/ui/Icon.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"

#include <vector>

using namespace ui;

namespace {

struct MdiChildren : public ::testing::Test {
    void SetUp() override {
        Application::Instance();
        ASSERT_TRUE(frame.CreateFrame(u"Main", {0, 0, 800, 600}));
        frame.ShowWindow(SW_SHOW);
        ASSERT_TRUE(a.CreateChild(frame, u"A", {0, 0, 300, 200}));
        ASSERT_TRUE(b.CreateChild(frame, u"B", {20, 20, 320, 220}));
        ASSERT_TRUE(c.CreateChild(frame, u"C", {40, 40, 340, 240}));
        test::ProcessPending();
    }
    void TearDown() override { test::ProcessPending(); }

    test::ModalScript script{test::FailTest};
    MdiFrameWindow frame;
    MdiChildWindow a, b, c;
};

} // namespace

// The active child goes behind another and stays the active one; nobody hears of an
// activation. Handles that are not two children of one frame change nothing.
TEST_F(MdiChildren, PlacedBehindASiblingWithoutActivation) {
    frame.MDIActivate(a.GetHandle());
    ASSERT_EQ(frame.GetMdiChildrenInZOrder(), (std::vector<HWND>{a.GetHandle(), c.GetHandle(), b.GetHandle()}));
    ASSERT_TRUE(MDIPlaceBehind(a.GetHandle(), c.GetHandle()));
    test::ProcessPending();
    EXPECT_EQ(frame.GetMdiChildrenInZOrder(), (std::vector<HWND>{c.GetHandle(), a.GetHandle(), b.GetHandle()}));
    EXPECT_EQ(frame.MDIGetActive(), a.GetHandle());

    MdiFrameWindow other;
    ASSERT_TRUE(other.CreateFrame(u"Other", {0, 0, 400, 300}));
    MdiChildWindow stranger;
    ASSERT_TRUE(stranger.CreateChild(other, u"S", {0, 0, 200, 100}));
    EXPECT_FALSE(MDIPlaceBehind(a.GetHandle(), stranger.GetHandle()));
    EXPECT_FALSE(MDIPlaceBehind(a.GetHandle(), a.GetHandle()));
    EXPECT_FALSE(MDIPlaceBehind(a.GetHandle(), frame.GetHandle()));
    EXPECT_FALSE(MDIPlaceBehind(0, c.GetHandle()));
    EXPECT_EQ(frame.GetMdiChildrenInZOrder(), (std::vector<HWND>{c.GetHandle(), a.GetHandle(), b.GetHandle()}));
}

TEST_F(MdiChildren, MinimisedAndMaximisedQueriesFollowTheShowState) {
    struct Step {
        int show;
        bool iconic, zoomed;
    };
    for (const Step& s : {Step{SW_MINIMIZE, true, false}, Step{SW_SHOWMAXIMIZED, false, true},
                          Step{SW_RESTORE, false, false}, Step{SW_SHOWMINIMIZED, true, false},
                          Step{SW_SHOWNORMAL, false, false}}) {
        b.ShowWindow(s.show);
        test::ProcessPending();
        EXPECT_EQ(IsIconic(b.GetHandle()), s.iconic) << s.show;
        EXPECT_EQ(IsZoomed(b.GetHandle()), s.zoomed) << s.show;
    }
    EXPECT_FALSE(IsIconic(0));
    EXPECT_FALSE(IsZoomed(0));
}

// A child frame keeps its own large icon, apart from the small one.
TEST_F(MdiChildren, AChildFrameKeepsItsLargeIcon) {
    const auto icon = static_cast<LParam>(LoadIcon(res::IDI_UI_TEST_ICON));
    ASSERT_NE(icon, 0);
    EXPECT_EQ(b.SendMessage(WM_SETICON, ICON_BIG, icon), 0);
    EXPECT_EQ(b.SendMessage(WM_GETICON, ICON_BIG), icon);
    EXPECT_EQ(b.SendMessage(WM_GETICON, ICON_SMALL), 0);
    EXPECT_EQ(a.SendMessage(WM_GETICON, ICON_BIG), 0);
}
