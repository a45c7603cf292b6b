// The report view's toolbar: page tabs that scroll, close and come back, the buttons' places.
#include "ReportWindowsFixture.h"

#include "foundation/CSoftTimer.h"
#include "platform/ui/MdiFrameWindow.h"
#include "report/model/CReportDest.h"
#include "reportwindows/CBitmapButtonCustom.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportModelViewToolBar.h"
#include "resources/ids/ReportWindows.h"

#include <string>

namespace {

// Fixture that shows a report in a real frame and drives its toolbar by messages. Hit areas are
// read after a paint: Show and Click end with one, while a test that calls SelectTab directly
// paints for itself.
class ToolBarTest : public ReportFrameTest {
protected:
    // A report of `count` pages titled by `titles` (repeated), shown in a frame `width` wide.
    CReportModelView* Show(int count, const std::u16string& title = u"Page", int width = 820) {
        model_ = MakeReportModel(CStr(u"Report"));
        for (int i = 0; i < count; ++i) {
            CReportPageData* p = model_->AddPage(CStr(title + u" " + std::u16string(1, static_cast<char16_t>(u'A' + i))));
            SetRect(p->AddTextItem(), 75, 20, 775, 80);
        }
        ShowReportModel(res::IDI_REPORT, model_, CReportDest(), CFileSpec());
        // The last MDI child is taken as the frame just opened. If there is none, or it is of
        // another type, Show returns null, which the tests assert against before going on.
        const auto children = main_.GetMdiChildren();
        auto* frame = children.empty() ? nullptr : dynamic_cast<CReportModelFrame*>(ui::FromHandle(children.back()));
        if (!frame) return nullptr;
        // The width decides how many tabs fit. Pending messages are then processed so that the new
        // size has reached the toolbar before it is painted.
        ui::SetWindowPos(frame->GetHandle(), 0, 0, 0, width, 500, ui::SWP_NOZORDER);
        ui::test::ProcessPending();
        Paint(frame->GetView()->GetToolBar());
        return frame->GetView();
    }
    // Paints the tabs into a bitmap of the bar's client size and throws the picture away; what
    // counts is the state the painting leaves in the bar.
    static void Paint(CReportModelViewToolBar& bar) {
        const ui::Rect c = bar.GetClientRect();
        ui::Bitmap b(c.Width(), c.Height());
        ui::DC dc(b);
        bar.PaintTabs(dc);
    }
    static CReportPageData* Shown(CReportModelView* view) {
        return view->GetSplitter() ? view->GetSplitter()->GetBodyPane()->GetPage() : nullptr;
    }
    // Indexes the model's pages, not the tabs. Closing a tab leaves the model's order alone, so
    // PageAt(3) stays the same page while its tab moves or disappears.
    CReportPageData* PageAt(int index) { return (model_->PagesBegin() + index)->get(); }
    static int CloseBoxes(const CReportModelViewToolBar& bar) {
        int n = 0;
        for (const STabHitArea& a : bar.GetHitAreas()) n += a.kind == STabHitArea::kCloseTab;
        return n;
    }
    static void Click(CReportModelViewToolBar& bar, const ui::Rect& r, ui::WParam keys = ui::MK_LBUTTON) {
        // Mouse messages carry y in the high word and x in the low one. The point lies 2 pixels
        // inside the top left corner: for left 100 and top 5 it is x 102, y 7. An empty rectangle
        // would click at (2, 2).
        const ui::LParam at = static_cast<ui::LParam>(((r.top + 2) << 16) | (r.left + 2));
        bar.SendMessage(ui::WM_LBUTTONDOWN, keys, at);
        Paint(bar);
    }
    // Returns the first area of the kind; a negative tab accepts whichever tab it belongs to, as
    // the scroll buttons need. With no match the rectangle is empty.
    static ui::Rect AreaOf(const CReportModelViewToolBar& bar, int kind, int tab = -1) {
        for (const STabHitArea& a : bar.GetHitAreas())
            if (a.kind == kind && (tab < 0 || a.tab == tab)) return a.rect;
        return {};
    }

    CScopedSoftTimerList timers_;
    std::shared_ptr<CReportModel> model_;
};

TEST_F(ToolBarTest, OnePageHasNoCloseBoxAndNoReopenButton) {
    CReportModelView* view = Show(1);
    ASSERT_NE(view, nullptr);
    CReportModelViewToolBar& bar = view->GetToolBar();
    EXPECT_EQ(CloseBoxes(bar), 0);
    // Slot 0 is the reopen button, which stays hidden as long as no tab has been closed.
    EXPECT_FALSE(bar.GetButton(0)->IsWindowVisible());
    EXPECT_TRUE(bar.AreAllTabsShown());
    // The buttons carry their pictures and their tips.
    for (int slot = 0; slot < 6; ++slot) {
        // Asserted rather than expected, since the next lines use the pointer.
        ASSERT_NE(bar.GetButton(slot), nullptr) << slot;
        EXPECT_TRUE(bar.GetButton(slot)->HasImage()) << slot;
        EXPECT_FALSE(bar.GetToolTip().GetToolText(bar.GetButton(slot)->GetHandle()).empty()) << slot;
    }
}

TEST_F(ToolBarTest, ClosingTabsShowsTheirNeighboursAndReopeningRestoresTheOrder) {
    CReportModelView* view = Show(4);
    ASSERT_NE(view, nullptr);
    CReportModelViewToolBar& bar = view->GetToolBar();
    EXPECT_EQ(CloseBoxes(bar), 4);
    // A page the program shows has its tab highlighted as a clicked one does.
    view->ShowPage(PageAt(1));
    EXPECT_EQ(bar.GetCurrentTab(), 1);
    bar.SelectTab(2);
    Paint(bar);
    // Closing the current tab (index 2 of 4) shows the page that moved into index 2.
    Click(bar, AreaOf(bar, STabHitArea::kCloseTab, 2));
    // With pages A to D, closing C leaves A B D, so D now stands at index 2 and is shown.
    EXPECT_EQ(bar.GetPageTabs().size(), 3u);
    EXPECT_EQ(bar.GetCurrentTab(), 2);
    EXPECT_EQ(Shown(view), PageAt(3));
    EXPECT_TRUE(bar.GetButton(0)->IsWindowVisible());
    // Closing the last tab while current shows the new last one.
    Click(bar, AreaOf(bar, STabHitArea::kCloseTab, 2));
    // A B D becomes A B. Index 2 no longer exists, so the selection falls back to index 1, page B.
    EXPECT_EQ(bar.GetCurrentTab(), 1);
    EXPECT_EQ(Shown(view), PageAt(1));
    // Reopen twice: the tab closed last goes back first, to where it was.
    bar.SendMessage(ui::WM_COMMAND, res::IDC_REPORT_REOPEN_TAB, 0);
    // D returns at index 2, giving A B D. The second command puts C back at index 2 as well and
    // pushes D to 3, which restores A B C D.
    EXPECT_EQ(bar.GetPageTabs()[2], PageAt(3));
    EXPECT_EQ(Shown(view), PageAt(3));
    bar.SendMessage(ui::WM_COMMAND, res::IDC_REPORT_REOPEN_TAB, 0);
    ASSERT_EQ(bar.GetPageTabs().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bar.GetPageTabs()[static_cast<std::size_t>(i)], PageAt(i)) << i;
    // A reopened tab becomes the current one, here C. With nothing left to reopen, the button
    // hides again.
    EXPECT_EQ(bar.GetCurrentTab(), 2);
    EXPECT_FALSE(bar.GetButton(0)->IsWindowVisible());
    bar.SendMessage(ui::WM_COMMAND, res::IDC_REPORT_REOPEN_TAB, 0);  // nothing left
    EXPECT_EQ(bar.GetPageTabs().size(), 4u);
}

TEST_F(ToolBarTest, ClosingOneThenThreeAndReopeningTwice) {
    CReportModelView* view = Show(5);
    ASSERT_NE(view, nullptr);
    CReportModelViewToolBar& bar = view->GetToolBar();
    // A B C D E becomes A C D E, so E is at index 3 when it is closed next. The remembered
    // positions fit only if undone in reverse: with B back first, index 3 would put E before D.
    bar.CloseTab(PageAt(1));
    bar.CloseTab(bar.GetPageTabs()[3]);  // index 3 at that time: page E
    bar.ReopenTab();
    EXPECT_EQ(bar.GetPageTabs()[3], PageAt(4));
    EXPECT_EQ(bar.GetCurrentTab(), 3);
    bar.ReopenTab();
    EXPECT_EQ(bar.GetPageTabs()[1], PageAt(1));
    EXPECT_EQ(bar.GetCurrentTab(), 1);
}

TEST_F(ToolBarTest, TabsWiderThanTheStripScrollByOne) {
    CReportModelView* view = Show(8, u"A rather long page title", 700);
    ASSERT_NE(view, nullptr);
    CReportModelViewToolBar& bar = view->GetToolBar();
    const int R = bar.GetClientRect().right;
    EXPECT_FALSE(bar.AreAllTabsShown());
    // Ends up at the rightmost tab drawn. It points into the bar's own list, so it is read before
    // the first Click repaints the bar.
    const STabHitArea* last = nullptr;
    for (const STabHitArea& a : bar.GetHitAreas())
        if (a.kind == STabHitArea::kSelectTab) last = &a;
    ASSERT_NE(last, nullptr);
    // The tab that does not fit is cut off 63 pixels before the bar's right edge, and a cut tab
    // gets no close box.
    EXPECT_EQ(last->rect.right, R - 63);
    const int cut = last->tab;
    for (const STabHitArea& a : bar.GetHitAreas()) EXPECT_FALSE(a.kind == STabHitArea::kCloseTab && a.tab == cut);
    // Only the left button alone scrolls.
    Click(bar, AreaOf(bar, STabHitArea::kScrollRight), ui::MK_LBUTTON | ui::MK_SHIFT);
    EXPECT_EQ(bar.GetFirstVisibleTab(), 0);
    Click(bar, AreaOf(bar, STabHitArea::kScrollRight));
    EXPECT_EQ(bar.GetFirstVisibleTab(), 1);
    Click(bar, AreaOf(bar, STabHitArea::kScrollRight));
    EXPECT_EQ(bar.GetFirstVisibleTab(), 2);
    Click(bar, AreaOf(bar, STabHitArea::kScrollLeft));
    EXPECT_EQ(bar.GetFirstVisibleTab(), 1);
    // A click on a tab shows its page.
    Click(bar, AreaOf(bar, STabHitArea::kSelectTab, 2));
    EXPECT_EQ(bar.GetCurrentTab(), 2);
    EXPECT_EQ(Shown(view), PageAt(2));
}

TEST_F(ToolBarTest, PrintButtonIsCentredUnlessTheLeftGroupReachesFurther) {
    CReportModelView* view = Show(1);
    ASSERT_NE(view, nullptr);
    CReportModelViewToolBar& bar = view->GetToolBar();
    // A fixed width makes the centre predictable: (600 - 60) / 2 = 270.
    bar.GetButton(4)->SetDrawnWidth(60);
    bar.LayoutButtons(600);
    // Window rectangles are in screen coordinates; this maps them to the bar's own, in which the
    // layout is expressed.
    auto place = [&](int slot) { return ui::MapWindowPoints(0, bar.GetHandle(), bar.GetButton(slot)->GetWindowRect()); };
    // The right edge of slot 3 plus the margin that slot 1 keeps on the left. It must be below 270
    // here, or the centred case would not be the one tested.
    const int leftGroup = place(1).left + place(3).right;
    ASSERT_LT(leftGroup, 270);
    EXPECT_EQ(place(4).left, 270);
    EXPECT_EQ(place(4).Width(), 60);
    // 60 / 0.769 is about 78.02, cut to 78.
    EXPECT_EQ(place(4).Height(), static_cast<int>(60 / 0.769));
    // The style button keeps slot 1's margin on the right.
    EXPECT_EQ(place(5).left, 600 - place(1).left - bar.GetButton(5)->GetButtonSize().cx);
    // A narrow bar: the left group wins.
    bar.LayoutButtons(100);
    // Centring would give (100 - 60) / 2 = 20, which lies inside the left group, so the button
    // moves to just after that group.
    EXPECT_EQ(place(4).left, leftGroup);
}

TEST_F(ToolBarTest, StyleButtonRunsTheInstalledDialog) {
    CReportModelView* view = Show(1);
    ASSERT_NE(view, nullptr);
    int runs = 0;
    // Installing a runner hands back the one before it. The lambda holds references to this test's
    // locals, so the old runner has to be put back before they go out of scope.
    const ReportStyleDialogRunner previous = SetReportStyleDialogRunner([&](CReportModelView& v) {
        EXPECT_EQ(&v, view);
        ++runs;
    });
    ui::test::Click(view->GetToolBar().GetButton(5)->GetHandle());
    EXPECT_EQ(runs, 1);
    SetReportStyleDialogRunner(previous);
    ui::test::Click(view->GetToolBar().GetButton(5)->GetHandle());  // none installed: nothing
    EXPECT_EQ(runs, 1);
}

} // namespace
