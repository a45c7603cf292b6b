// The graph item window on real windows: band zoom and clicks, cursor lines, scaling commands,
// curve menus, the interactive flag, sizes, extents, strips, deferred codes, inverted strokes,
// the text copy and printing into a slice.
#include "ReportWindowsFixture.h"

#include "foundation/CUnitSelection.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Menu.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphCurveView.h"
#include "reportwindows/graph/CReportGraphWin.h"
#include "resources/ids/ReportGraphWindows.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace {

// Counts the codes the window handles and answers a headroom wish; exposes the slices.
class CCountingGraphWin : public CReportGraphWin {
public:
    // Codes in the order they got through; a code that arrives while updates are suspended is not
    // entered here, so the list shows what the window acted on and not what was reported to it.
    std::vector<int> handled;
    bool headroom = false;
    // Records before passing the code on, so a code comes ahead of anything the base does with it.
    // The base is called in both cases, since it also has to see the codes that arrive during a
    // suspension.
    void OnItemUpdate(int code) override {
        if (!AreUpdatesSuspended()) handled.push_back(code);
        CReportGraphWin::OnItemUpdate(code);
    }
    // Read through the virtual call, so a changed headroom shows only after the extents are
    // computed again, for example by RebuildViews.
    bool WantsValueHeadroom() const override { return headroom; }
    // Puts a slice in place directly, so PrintPage can be tried with a chosen page and rectangle
    // without paginating a report first.
    void AddSlice(const SPrintSlice& slice) { Slices().push_back(slice); }
};

// A plug-in with one item of its own; records the commands offered to it.
class CTestGraphPlugin : public CContext {
public:
    // Every id is entered before the plug-in decides whether it is its own, so commands it turns
    // down appear here as well.
    std::vector<unsigned> offered;
    // Not owned. While it is null the plug-in only records commands; once set, each command also
    // reports three codes to this window.
    CReportDataItemViewBase* view = nullptr;
    // Inserts at the given position and returns the next free one. With position 0 the item lands
    // at 0 and 1 comes back, which is why the menu test looks for the sub-menus one place further
    // on.
    int AddMenuItems(ui::Menu* popup, int position) override {
        popup->InsertMenu(static_cast<unsigned>(position), ui::MF_BYPOSITION, 40001, u"Mine");
        return position + 1;
    }
    // Claims only 40001, the id of its own item. For any other id it returns false, which leaves
    // the command to the window: a legend command is recorded here and still toggles the legend.
    bool HandleCommand(unsigned id, ui::LParam) override {
        offered.push_back(id);
        // Changes reported while the command runs wait until it ends.
        if (view) view->OnUpdate(REPORT_UPDATE_CONTENT), view->OnUpdate(5), view->OnUpdate(REPORT_UPDATE_CONTENT);
        return id == 40001;
    }
};

// The graph is filled first and the window made by Open, so a test can choose curves, scales and
// mode that the first layout already sees. What is changed after Open needs an update, a rebuild
// or a command to reach the views.
class GraphWinTest : public ReportWindowsTest {
protected:
    // Gives the graph two axes with the ids 1 and 2, which AddCurve and FindAxisView(2) rely on.
    // The graph is made interactive because the gestures and most commands have no effect
    // otherwise; one test clears the flag again to show that.
    void SetUp() override {
        ReportWindowsTest::SetUp();
        graph_.SetRect(MakeItemRect(0, 0, 728, 520), false);
        graph_.SetTitleText(CTableCellText(CStr(u"Isotherm"), {}));
        x_ = graph_.AddAxis(0, 1, CStr(u"Relative pressure"));
        y_ = graph_.AddAxis(2, 2, CStr(u"Quantity"));
        graph_.SetInteractive(true);
    }
    // The window refers to graph_ and host_, so it is closed before the base fixture takes down
    // its part.
    void TearDown() override {
        win_.reset();
        ReportWindowsTest::TearDown();
    }
    // The 1 and 2 passed here are the axis ids from SetUp. Each curve gets two columns of its own,
    // so rewriting the points of one curve leaves the others alone. Empty vectors give a curve
    // without points, which the menus leave out.
    CReportGraphCurve* AddCurve(const char16_t* title, std::vector<double> xs, std::vector<double> ys) {
        CReportGraphCurve* c = graph_.AddCurve(CStr(title), 1, 2, 0);
        SetCurveXData(*c, CDataSetColumn::Create(), 1);
        SetCurveYData(*c, CDataSetColumn::Create(), 2);
        c->SetPoints(xs, ys);
        return c;
    }
    // Pending messages are run before returning, so tests start from a window that has finished
    // its opening work. The assertion leaves only this helper when it fails, not the calling test.
    void Open() {
        win_ = std::make_shared<CCountingGraphWin>();
        ASSERT_TRUE(win_->CreateItemWindow(&graph_, &host_));
        ui::test::ProcessPending();
    }
    // Sends instead of posting, so the handler has finished when this returns and the test can
    // read the new state on the next line.
    void Send(ui::Msg msg, unsigned keys, int x, int y) {
        win_->SendMessage(msg, keys, ui::MakeLParam(static_cast<unsigned>(x), static_cast<unsigned>(y)));
    }
    // One press, one move and one release with the same key flags. Equal start and end points make
    // it a click, which is how the tests place cursor lines.
    void Drag(int x0, int y0, int x1, int y1, unsigned keys = 0) {
        Send(ui::WM_LBUTTONDOWN, keys, x0, y0);
        Send(ui::WM_MOUSEMOVE, keys, x1, y1);
        Send(ui::WM_LBUTTONUP, keys, x1, y1);
    }
    // Computed from the current plot rectangle at each call. A point fetched before a zoom or a
    // new size may no longer be the middle, so it has to be fetched again.
    ui::Point Mid() const {
        const ui::Rect p = win_->GetPlotRect();
        return {(p.left + p.right) / 2, (p.top + p.bottom) / 2};
    }
    void Command(unsigned id) { win_->SendMessage(ui::WM_COMMAND, id, 0); }

    CReportGraphData graph_;
    CReportGraphAxis* x_ = nullptr;
    CReportGraphAxis* y_ = nullptr;
    std::shared_ptr<CCountingGraphWin> win_;
};

TEST_F(GraphWinTest, SmallBandsAreClicksAndFiveByFiveZooms) {
    AddCurve(u"a", {0, 1, 2, 3, 4}, {0, 10, 20, 30, 40});
    Open();
    const ui::Rect plot = win_->GetPlotRect();
    ASSERT_GT(plot.right - plot.left, 100);
    const ui::Point m = Mid();
    struct Case {
        int dx, dy;
        bool zoom;
    };
    // A zoom needs at least five pixels in both directions: 4 x 40 and 40 x 4 are still clicks,
    // although one side is long. The case of -4, -4 shows that the sign of the distance does not
    // matter. Automatic scaling runs first in each round, so no zoom is left from the round
    // before.
    for (const Case c : {Case{4, 4, false}, Case{4, 40, false}, Case{40, 4, false}, Case{-4, -4, false}, Case{5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "x" << c.dy);
        Command(res::ID_GRAPH_AUTOSCALE);
        {
            // Shift+click: cursor line 1 alone.
            Send(ui::WM_LBUTTONDOWN, ui::MK_SHIFT, m.x - 30, m.y - 30);
            Send(ui::WM_LBUTTONUP, ui::MK_SHIFT, m.x - 30, m.y - 30);
            ASSERT_TRUE(win_->IsCursorShown(1));
        }
        Drag(m.x, m.y, m.x + c.dx, m.y + c.dy);
        EXPECT_FALSE(win_->IsBandActive());
        EXPECT_EQ(win_->IsZoomed(), c.zoom);
        if (c.zoom) {
            EXPECT_FALSE(win_->IsCursorShown(0));
            // A zoom fixes both ends of the axis: the automatic flags go to 0 and the band's
            // limits are stored in min and max.
            EXPECT_EQ(x_->autoMin, 0);
            EXPECT_EQ(x_->autoMax, 0);
            EXPECT_LT(x_->min, x_->max);
            EXPECT_LT(y_->min, y_->max);
        } else {
            EXPECT_TRUE(win_->IsCursorShown(0));
            // The line stands where the button was released, not where it was pressed: for the 4 x
            // 40 case that is m.x + 4, m.y + 40.
            EXPECT_EQ(win_->GetCursorPoint(0).x, m.x + c.dx);
            EXPECT_EQ(win_->GetCursorPoint(0).y, m.y + c.dy);
            EXPECT_FALSE(win_->IsCursorShown(1));
        }
    }
    // Zooming from the lower right to the upper left stores the smaller end first too.
    Command(res::ID_GRAPH_AUTOSCALE);
    Drag(m.x + 50, m.y + 50, m.x - 50, m.y - 50);
    EXPECT_LT(x_->min, x_->max);
    EXPECT_LT(y_->min, y_->max);
    // The flags are 0 or 1, so a sum of 0 says that both ends are fixed.
    EXPECT_EQ(y_->autoMin + y_->autoMax, 0);
}

TEST_F(GraphWinTest, ShiftSetsCursorOneControlDoesNothingOutsideThePlotNothingStarts) {
    AddCurve(u"a", {0, 1, 2}, {0, 1, 2});
    Open();
    const ui::Point m = Mid();
    Drag(m.x, m.y, m.x, m.y);
    ASSERT_TRUE(win_->IsCursorShown(0));
    Drag(m.x + 20, m.y + 20, m.x + 20, m.y + 20, ui::MK_SHIFT);
    EXPECT_TRUE(win_->IsCursorShown(0));
    EXPECT_EQ(win_->GetCursorPoint(0).x, m.x);
    EXPECT_TRUE(win_->IsCursorShown(1));
    EXPECT_EQ(win_->GetCursorPoint(1).x, m.x + 20);
    // This band is 80 x 80 and would zoom without Ctrl. With Ctrl held, neither the scale nor the
    // lines change.
    Drag(m.x - 40, m.y - 40, m.x + 40, m.y + 40, ui::MK_CONTROL);
    EXPECT_FALSE(win_->IsZoomed());
    EXPECT_EQ(win_->GetCursorPoint(1).x, m.x + 20);
    // A press outside the plot starts no band: the release clears the lines.
    Drag(1, 1, m.x, m.y);
    EXPECT_FALSE(win_->IsZoomed());
    EXPECT_FALSE(win_->IsCursorShown(0));
    EXPECT_FALSE(win_->IsCursorShown(1));
}

TEST_F(GraphWinTest, AutomaticScalingAndTheStoredScaling) {
    AddCurve(u"a", {0, 1, 2}, {0, 5, 10});
    // The fixed range 2 to 8 is saved and then replaced by an automatic one, so the saved state
    // and the current state differ. Only a restore that reads the saved state can bring 2 and 8
    // back further down.
    y_->SetScale(true, false, false, 2, 8);
    y_->SaveState();
    y_->SetScale(true, true, true, 0, 1);
    Open();
    const ui::Point m = Mid();
    Drag(m.x - 30, m.y - 30, m.x + 30, m.y + 30);
    ASSERT_TRUE(win_->IsZoomed());
    Command(res::ID_GRAPH_AUTOSCALE);
    EXPECT_FALSE(win_->IsZoomed());
    // Both flags set add up to 2, so both axes are back to automatic ends after the zoom had fixed
    // them.
    for (const CReportGraphAxis* a : {x_, y_}) EXPECT_EQ(a->autoMin + a->autoMax, 2);
    Command(res::ID_GRAPH_RESTORE_SCALE);
    EXPECT_EQ(y_->autoMin + y_->autoMax, 0);
    EXPECT_DOUBLE_EQ(y_->min, 2);
    EXPECT_DOUBLE_EQ(y_->max, 8);
    double lo = 0, hi = 0;
    // The model alone could be right while the picture still uses the old range, so the range is
    // read from the axis view as well.
    win_->FindAxisView(2)->GetRange(lo, hi);
    EXPECT_DOUBLE_EQ(lo, 2);
    EXPECT_DOUBLE_EQ(hi, 8);
}

TEST_F(GraphWinTest, CurveMenusNumberHiddenAndShownCurvesInCurveOrder) {
    AddCurve(u"a", {0, 1}, {0, 1});
    CReportGraphCurve* b = AddCurve(u"b", {0, 1}, {1, 2});
    AddCurve(u"empty", {}, {});
    CReportGraphCurve* c = AddCurve(u"c", {0, 1}, {2, 3});
    AddCurve(u"d", {0, 1}, {3, 4});
    // With b and c hidden and one curve empty, the order a, b, c, d mixes shown and hidden curves.
    // That way a number taken from the curve's index would differ from one counted within its
    // group.
    HideCurve(*b);
    HideCurve(*c);
    graph_.SetGraphMode(2);
    Open();
    CTestGraphPlugin plugin;
    win_->AddCommandPlugin(&plugin);
    ui::Menu popup;
    ui::Menu bar;
    // The bar is the loaded resource and keeps its sub-menus; popup only takes the handle of the
    // first one so that BuildContextMenu can fill it.
    ASSERT_TRUE(bar.LoadMenu(res::IDR_REPORT_GRAPH_MENU));
    ASSERT_TRUE(popup.Attach(bar.GetSubMenu(0)));
    win_->BuildContextMenu(popup);
    // The plug-in's item shifts the sub-menus by one.
    EXPECT_EQ(popup.GetMenuItemID(0), 40001u);
    ui::Menu curves, styles;
    ASSERT_TRUE(curves.Attach(popup.GetSubMenu(1 + res::GRAPH_MENU_CURVES)));
    ASSERT_TRUE(styles.Attach(popup.GetSubMenu(1 + res::GRAPH_MENU_CURVE_STYLES)));
    // Shown curves count up from 34200 and hidden ones from 34100, each group for itself but
    // listed in curve order. So a and d get 34200 and 34201, b and c get 34100 and 34101. The
    // curve without points gets neither an item nor a number.
    const std::vector<std::pair<unsigned, std::u16string>> curveItems = {
        {34200, u"a"}, {34100, u"b"}, {34101, u"c"}, {34201, u"d"}};
    ASSERT_EQ(curves.GetMenuItemCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(curves.GetMenuItemID(i), curveItems[i].first);
        EXPECT_EQ(curves.GetMenuString(static_cast<unsigned>(i), ui::MF_BYPOSITION), curveItems[i].second);
        // The check mark stands for a shown curve, so exactly the items with ids from 34200 carry
        // it.
        EXPECT_EQ((curves.GetMenuState(static_cast<unsigned>(i), ui::MF_BYPOSITION) & ui::MF_CHECKED) != 0,
                  curveItems[i].first >= 34200);
    }
    // The style menu has two items for the two curves that are shown and have points, numbered
    // from 34300.
    ASSERT_EQ(styles.GetMenuItemCount(), 2);
    EXPECT_EQ(styles.GetMenuItemID(0), 34300u);
    EXPECT_EQ(styles.GetMenuItemID(1), 34301u);
    EXPECT_TRUE(popup.GetMenuState(res::ID_GRAPH_LEGEND, ui::MF_BYCOMMAND) & ui::MF_CHECKED);
    // These wrappers hold handles that belong to bar, so they give them up here and leave the
    // sub-menus to it.
    curves.Detach();
    styles.Detach();
    popup.Detach();

    // Showing the second hidden curve (c), hiding the first shown (a).
    Command(34101);
    // 34101 is the hidden group's start plus 1, hence c and not b. Showing c does not disturb the
    // next command: a is still the first shown curve, so 34200 still means a.
    EXPECT_EQ(c->visible, 1);
    Command(34200);
    EXPECT_EQ(graph_.GetCurve(0)->visible, 0);
    EXPECT_EQ(win_->GetCurveViews().size(), 3u);  // c, d and the empty one, which draws nothing
    // Other ids go to the plug-ins; the legend toggles.
    Command(40001);
    EXPECT_EQ(plugin.offered.back(), 40001u);
    Command(res::ID_GRAPH_LEGEND);
    EXPECT_EQ(graph_.GetGraphMode(), 0);
    Command(res::ID_GRAPH_LEGEND);
    EXPECT_EQ(graph_.GetGraphMode(), 2);
}

TEST_F(GraphWinTest, ARightClickOpensTheMenuWhoseCommandsReachTheWindow) {
    AddCurve(u"a", {0, 1}, {0, 1});
    // Starts with the legend off, so that mode 2 at the end can only come from the command chosen
    // in the menu.
    graph_.SetGraphMode(0);
    Open();
    ui::test::MouseClick(win_->GetHandle(), Mid(), true);
    ui::test::ProcessPending();
    ASSERT_NE(win_->GetContextMenu(), nullptr);
    EXPECT_TRUE(ui::test::ChoosePopupItem(*win_, win_->GetContextMenu()->GetHandle(), res::ID_GRAPH_LEGEND));
    ui::test::ProcessPending();
    EXPECT_EQ(graph_.GetGraphMode(), 2);
}

TEST_F(GraphWinTest, WithoutCurvesBothCurveMenusAreDisabled) {
    Open();
    ui::Menu bar, popup;
    ASSERT_TRUE(bar.LoadMenu(res::IDR_REPORT_GRAPH_MENU));
    ASSERT_TRUE(popup.Attach(bar.GetSubMenu(0)));
    graph_.SetGraphMode(0);
    win_->BuildContextMenu(popup);
    // No plug-in is added in this test, so the sub-menus stand at their own positions without the
    // shift by one.
    for (int at : {res::GRAPH_MENU_CURVES, res::GRAPH_MENU_CURVE_STYLES}) {
        EXPECT_TRUE(popup.GetMenuState(static_cast<unsigned>(at), ui::MF_BYPOSITION) & ui::MF_GRAYED) << at;
    }
    EXPECT_FALSE(popup.GetMenuState(res::ID_GRAPH_LEGEND, ui::MF_BYCOMMAND) & ui::MF_CHECKED);
    popup.Detach();
}

// The last item listed has the id 34200 + 99 = 34299. A hundred and first would get 34300, where
// the ids of the style menu begin, so the limit keeps the two ranges apart.
TEST_F(GraphWinTest, PastAHundredCurvesTheMenusListTheFirstHundred) {
    for (int i = 0; i < 102; ++i) AddCurve(u"c", {0, 1}, {0, 1});
    Open();
    ui::Menu bar, popup, curves;
    ASSERT_TRUE(bar.LoadMenu(res::IDR_REPORT_GRAPH_MENU));
    ASSERT_TRUE(popup.Attach(bar.GetSubMenu(0)));
    win_->BuildContextMenu(popup);
    ASSERT_TRUE(curves.Attach(popup.GetSubMenu(res::GRAPH_MENU_CURVES)));
    EXPECT_EQ(curves.GetMenuItemCount(), 100);
    EXPECT_EQ(curves.GetMenuItemID(99), 34299u);
    curves.Detach();
    popup.Detach();
}

TEST_F(GraphWinTest, WithTheFlagClearOnlyCopyingAPictureWorks) {
    AddCurve(u"a", {0, 1, 2}, {0, 1, 2});
    graph_.SetInteractive(false);
    Open();
    EXPECT_FALSE(win_->CanFocus());
    const ui::Point m = Mid();
    Drag(m.x - 30, m.y - 30, m.x + 30, m.y + 30);
    Drag(m.x, m.y, m.x, m.y);
    EXPECT_FALSE(win_->IsZoomed());
    EXPECT_FALSE(win_->IsCursorShown(0));
    const int mode = graph_.GetGraphMode();
    Command(res::ID_GRAPH_LEGEND);
    Command(res::ID_GRAPH_COPY_TEXT);
    EXPECT_EQ(graph_.GetGraphMode(), mode);
    win_->SetFocus();
    {
        ui::test::HeldKeys shift(ui::test::kShift);
        // With Shift held, key 120 must not bring up the context menu while the flag is clear.
        win_->SendMessage(ui::WM_KEYUP, 120, 0);
    }
    EXPECT_EQ(win_->GetContextMenu(), nullptr);
    // Text is put on the clipboard first, so an image found there afterwards was put there by the
    // key below.
    ui::SetClipboardText(u"before");
    {
        ui::test::HeldKeys ctrl(ui::test::kCtrl);
        win_->SendMessage(ui::WM_KEYUP, 67, 0);
    }
    // The picture copied has the size of the client area, one pixel for each on the screen.
    const ui::Size picture = ui::GetClipboardImageSize();
    EXPECT_EQ(picture.cx, win_->GetClientRect().Width());
    EXPECT_EQ(picture.cy, win_->GetClientRect().Height());
}

TEST_F(GraphWinTest, ANewSizeClearsTheCursorLinesTheSameSizeDoesNothing) {
    AddCurve(u"a", {0, 1, 2}, {0, 1, 2});
    Open();
    const ui::Point m = Mid();
    Drag(m.x, m.y, m.x, m.y);
    const ui::Rect r = win_->GetClientRect();
    // A size message that repeats the current size must not count as a change, or a line would
    // vanish although the plot has not moved.
    win_->SendMessage(ui::WM_SIZE, 0, ui::MakeLParam(static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height())));
    EXPECT_TRUE(win_->IsCursorShown(0));
    // Only the message says 40 pixels less; the window itself is not resized. The plot must be
    // laid out from the size in the message, and the lines go because their points are pixels of
    // the old layout.
    win_->SendMessage(ui::WM_SIZE, 0, ui::MakeLParam(static_cast<unsigned>(r.Width() - 40), static_cast<unsigned>(r.Height())));
    EXPECT_FALSE(win_->IsCursorShown(0));
    EXPECT_LT(win_->GetPlotRect().right, r.Width() - 40);
}

TEST_F(GraphWinTest, YExtentsCountPointsInsideTheXRangeAndSkipValuesThatAreNotNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Only x = 1, 2 and 3 lie within 0.5 to 3.5. Their values are 10, nan and 30, so the extent is
    // 10 to 30; 500 and -200 belong to points outside and would show at once if they were counted.
    AddCurve(u"a", {0, 1, 2, 3, 4}, {500, 10, nan, 30, -200});
    x_->SetScale(true, false, false, 0.5, 3.5);
    y_->SetScale(true, true, true, 0, 1);
    struct Case {
        bool headroom;
        double hi;
    };
    // Headroom raises only the top, here by 1.6 above 30, and leaves the lower end at 10.
    for (const Case c : {Case{false, 30.0}, Case{true, 31.6}}) {
        Open();
        win_->headroom = c.headroom;
        // The flag is set after the window has opened, so the extents are computed again here to
        // take it into account.
        win_->RebuildViews(true);
        EXPECT_NEAR(y_->dataMin, 10, 1e-9);
        EXPECT_NEAR(y_->dataMax, c.hi, 1e-9);
        win_.reset();
    }
    // Labels widen the end on their side: a label above the highest point raises the top.
    CReportGraphCurve* curve = graph_.GetCurve(0);
    auto labels = CDataSetColumn::Create();
    for (int i = 0; i < 5; ++i) labels->AddText(CStr(u"p"));
    // There is one label for each of the five points, and they are in place before Open, so the
    // first scan already has to make room for them.
    curve->SetSlotData(CURVE_SLOT_LABELS, labels, 0);
    curve->labelPosition = 1;
    Open();
    EXPECT_GT(y_->dataMax, 30.0);
    EXPECT_NEAR(y_->dataMin, 10, 1e-9);
}

// Extents come from the ends of the finite values converted; values shown as infinite, a factor
// that turns the order round and the complement rule must still give what each value shown gives;
// points whose x does not show as a number count for no y extent.
TEST_F(GraphWinTest, ExtentsAreThoseOfTheValuesAsShown) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> ys;
        double factor, offset, complementBase;  // of the y axis; complementBase 0: no rule
        double lo, hi;                          // the y extent shown
        std::vector<double> xs = {};            // none: 0, 1, 2 ...
        double xFactor = 1;
    };
    // Traced: factor 10 makes 1e308 infinite, so 5 and -1 remain as 50 and -10. With -2v + 1 the
    // values 1, 4, -3 show as -1, -7, 7, so the largest value gives the lower end. Base 10 shows 2
    // and 12 as 8 and -2. With nan and inf among the x, only 1, 3 and 5 count. An x of 1e308 times
    // 10 drops the 100 and leaves 3 to 4.
    const Case cases[] = {
        {"plain", {nan, -inf, 3, -2, inf, 7}, 1, 0, 0, -2, 7},
        {"overflows when shown", {1e308, 5, -1}, 10, 0, 0, -10, 50},
        {"factor turns the order", {1, 4, -3}, -2, 1, 0, -7, 7},
        {"complement", {2, 12, nan}, 1, 0, 10, -2, 8},
        {"zero at an end", {-0.0, 0.0, 2}, 1, 0, 0, 0, 2},
        {"x not a number", {1, 100, 3, -100, 5}, 1, 0, 0, 1, 5, {0, nan, 2, inf, 4}},
        {"x overflows when shown", {100, 3, 4}, 1, 0, 0, 3, 4, {1e308, 1, 2}, 10},
    };
    auto selection = CUnitSelection::Create(u"TestExtent", {{0, 10003}});
    for (const Case& c : cases) {
        // A graph of its own for each case, since the axes' units differ from case to case.
        CReportGraphData graph;
        graph.SetRect(MakeItemRect(0, 0, 728, 520), false);
        CReportGraphAxis* x = graph.AddAxis(0, 1, CStr(u"x"));
        x->units = MakeUnitType(std::string("UT_TestExtentX ") + c.name, selection, {{0, 10003, c.xFactor, 0}}, true);
        CReportGraphAxis* y = graph.AddAxis(2, 2, CStr(u"y"));
        y->units = MakeUnitType(std::string("UT_TestExtent ") + c.name, selection, {{0, 10003, c.factor, c.offset}}, true);
        if (c.complementBase != 0) y->complement = SComplementRule{selection, 0, c.complementBase};
        std::vector<double> xs = c.xs;
        // Fills up from the length already given: a case without x values gets 0, 1, 2 and so on,
        // while a case that lists them all gets nothing added.
        for (std::size_t i = xs.size(); i < c.ys.size(); ++i) xs.push_back(static_cast<double>(i));
        CReportGraphCurve* curve = graph.AddCurve(CStr(u"a"), 1, 2, 0);
        SetCurveXData(*curve, CDataSetColumn::Create(), 1);
        SetCurveYData(*curve, CDataSetColumn::Create(), 2);
        curve->SetPoints(xs, c.ys);
        win_ = std::make_shared<CCountingGraphWin>();
        ASSERT_TRUE(win_->CreateItemWindow(&graph, &host_));
        ui::test::ProcessPending();
        // Confirms that the rule is in force just in the case that sets a base, so the complement
        // result does not come from a rule that was never applied.
        ASSERT_TRUE(y->complement.Applies() == (c.complementBase != 0)) << c.name;
        EXPECT_NEAR(y->GetDataMinDisplay(), c.lo, 1e-9) << c.name;
        EXPECT_NEAR(y->GetDataMaxDisplay(), c.hi, 1e-9) << c.name;
        // The window is closed while the graph it shows still exists; graph is local to this
        // round.
        win_.reset();
    }
}

// A window updated after its points or the style's fonts changed is laid out and scaled as a
// window opened fresh on the graph: nothing measured, scanned or converted for the last update
// stands in for what is there now (values rewritten in the same column, fewer and more points,
// larger label and title fonts), with and without a legend that measures the entries itself.
TEST_F(GraphWinTest, AnUpdatedWindowMatchesAFreshOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // GetReportStyle gives access to the one shared style, and two cases double a font size in it.
    // This copy puts the style back before each mode and at the end.
    const NRSDefaults::SReportStyleData savedStyle = GetReportStyle();
    CReportGraphCurve* curve = AddCurve(u"first", {0.1, 0.2, 0.3, 0.4}, {1, 2, 3, 4});
    AddCurve(u"second", {0.1, 0.9}, {2, 1});
    // Rewritten in the columns' own room: the same arrays, other values.
    const std::vector<double> inPlaceX{0.1, 0.5, 0.9, 1.3}, inPlaceY{10, -20, 3e5, 4};
    std::vector<double> more(40), moreY(40);
    for (int i = 0; i < 40; ++i) more[i] = 0.05 * i, moreY[i] = 1000.0 * i;
    struct Case {
        const char* name;
        std::function<void()> change;
        bool widerLabels = false;  // the value axis's labels wider than before the change
        bool tallerTitle = false;  // its title taller
    };
    // The cases run one after another on the same open window, and each change stays for those
    // that follow. By the last case the window has been through five updates, which gives anything
    // kept from an earlier one the chance to show.
    const Case cases[] = {
        {"values in place", [&] { curve->SetPoints(inPlaceX, inPlaceY); }},
        {"fewer, one not shown", [&] { curve->SetPoints(std::vector<double>{0.2, nan, 0.6}, {5, 6, 7}); }},
        {"more points", [&] { curve->SetPoints(more, moreY); }},
        {"larger label font", [] { GetReportStyle().fonts[7].size *= 2; }, true},
        {"larger title font", [] { GetReportStyle().fonts[6].size *= 2; }, false, true},
        {"renamed curve", [&] { curve->SetTitle(CTableCellText(CStr(u"a much longer title"), {})); }},
    };
    for (const std::int32_t mode : {0, 4}) {
        GetReportStyle() = savedStyle;
        graph_.SetGraphMode(mode);
        Open();
        for (const Case& c : cases) {
            // Measured before the change, because the font cases must also prove that their change
            // had a visible effect; two equal windows alone would not show that.
            const int labelsBefore = win_->FindAxisView(2)->GetLabelExtent();
            const int titleBefore = win_->FindAxisView(2)->GetTitleHeight();
            c.change();
            win_->OnItemUpdate(REPORT_UPDATE_CONTENT);
            if (c.widerLabels) { EXPECT_GT(win_->FindAxisView(2)->GetLabelExtent(), labelsBefore) << c.name; }
            if (c.tallerTitle) { EXPECT_GT(win_->FindAxisView(2)->GetTitleHeight(), titleBefore) << c.name; }
            // Opened on the same graph after the change, so it has no earlier state to carry over.
            // It closes at the end of each round.
            CCountingGraphWin fresh;
            ASSERT_TRUE(fresh.CreateItemWindow(&graph_, &host_));
            ui::test::ProcessPending();
            const std::string name = std::string(c.name) + " mode " + std::to_string(mode);
            const ui::Rect a = win_->GetPlotRect(), b = fresh.GetPlotRect();
            EXPECT_TRUE(a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom) << name;
            ASSERT_EQ(win_->GetAxisViews().size(), fresh.GetAxisViews().size()) << name;
            for (std::size_t i = 0; i < fresh.GetAxisViews().size(); ++i) {
                const CGraphAxisView& u = *win_->GetAxisViews()[i];
                const CGraphAxisView& f = *fresh.GetAxisViews()[i];
                // Compared for exact equality on purpose: the same data through the same steps
                // must give the same numbers, so even a small difference points to a value left
                // from before.
                EXPECT_EQ(u.GetMin(), f.GetMin()) << name;
                EXPECT_EQ(u.GetMax(), f.GetMax()) << name;
                EXPECT_EQ(u.GetMargin(), f.GetMargin()) << name;
                EXPECT_EQ(u.GetOverhangBefore(), f.GetOverhangBefore()) << name;
                EXPECT_EQ(u.GetTitleHeight(), f.GetTitleHeight()) << name;
            }
            ASSERT_EQ(win_->GetCurveViews().size(), fresh.GetCurveViews().size()) << name;
            for (std::size_t i = 0; i < fresh.GetCurveViews().size(); ++i) {
                const CGraphCurveView& u = *win_->GetCurveViews()[i];
                const CGraphCurveView& f = *fresh.GetCurveViews()[i];
                EXPECT_EQ(u.GetX(), f.GetX()) << name;
                EXPECT_EQ(u.GetY(), f.GetY()) << name;
                EXPECT_EQ(u.GetLegendTotalWidth(), f.GetLegendTotalWidth()) << name;
                EXPECT_EQ(u.GetLegendEntryHeight(), f.GetLegendEntryHeight()) << name;
            }
        }
        // Points and title are put back after the window is closed, so the second mode starts from
        // the same graph as the first.
        win_.reset();
        curve->SetPoints(std::vector<double>{0.1, 0.2, 0.3, 0.4}, {1, 2, 3, 4});
        curve->SetTitle(CTableCellText(CStr(u"first"), {}));
    }
    GetReportStyle() = savedStyle;
}

TEST_F(GraphWinTest, PickMarkerShapeTakesTheLowestShapeNobodyBlocks) {
    using Others = std::vector<std::pair<int, int>>;
    struct Case {
        int own;
        Others others;
        int expected;
    };
    // The second number of a pair is a shape. With 0 and 1 taken, 2 is the answer; with nobody
    // else, even an own shape of 3 falls back to 0. An own shape of 11 is kept, although 1 would
    // be free in that case. When 0 to 11 are all taken, the answer is 0.
    const Case cases[] = {
        {11, {{2, 0}}, 11},
        {3, {}, 0},
        {3, {{2, 0}, {3, 1}}, 2},
        {3, {{1, 0}, {0, 1}}, 1},           // bars block nothing
        {3, {{1, -1}, {2, 0}}, 1},          // a line not given a shape blocks none
        {5, {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}, {2, 10}, {2, 11}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(CReportGraphWin::PickMarkerShape(c.own, c.others), c.expected) << c.own;
}

TEST_F(GraphWinTest, StripsStackOneCurveEachAtTheirHeight) {
    for (int i = 0; i < 3; ++i) AddCurve(u"s", {0, 1, 2}, {0, 1.0 * i, 2});
    Open();
    win_->SetStackedStrips(true);
    ASSERT_EQ(win_->GetStrips().size(), 3u);
    const int h = win_->GetClientRect().Height();
    // Each strip costs 15 pixels besides its height and the whole stack 50. A client height of 500
    // gives (500 - 45 - 50) / 3 = 135; below 335 the result would fall under 80, and 80 is used
    // instead.
    const int expected = std::max(80, (h - 15 * 3 - 50) / 3);
    for (const SGraphStrip& s : win_->GetStrips()) EXPECT_EQ(s.bottom - s.top, expected);
    // Each strip has axes of its own.
    EXPECT_NE(win_->GetStrips()[0].yAxis, win_->GetStrips()[1].yAxis);
    EXPECT_EQ(win_->GetStripsBottom(), win_->GetStrips().back().bottom);
    // A click in the second strip puts cursor line 0 there.
    const SGraphStrip second = win_->GetStrips()[1];
    const int cx = (second.left + second.right) / 2, cy = (second.top + second.bottom) / 2;
    // Two pixels are below the five a zoom needs, so this counts as a click.
    Drag(cx, cy, cx + 2, cy + 2);
    EXPECT_TRUE(win_->IsCursorShown(0));
    // The plot rectangle follows the click: it is now that of the strip clicked, and the cursor
    // line belongs to it.
    EXPECT_EQ(win_->GetPlotRect(), (ui::Rect{second.left, second.top, second.right, second.bottom}));
    // The value may still be waiting to be drawn or may already have its rectangle, depending on
    // whether a paint has run, so either state is accepted.
    EXPECT_TRUE(second.yAxis->IsCursorValuePending(0) || second.yAxis->GetCursorValueRect(0).Width() > 0);
}

TEST_F(GraphWinTest, CodesDuringACommandAreHandledOnceEachAfterIt) {
    AddCurve(u"a", {0, 1}, {0, 1});
    Open();
    CTestGraphPlugin plugin;
    plugin.view = win_.get();
    win_->AddCommandPlugin(&plugin);
    // Drops the codes that came in while the window opened.
    win_->handled.clear();
    Command(res::ID_GRAPH_AUTOSCALE);
    EXPECT_EQ(plugin.offered, std::vector<unsigned>{res::ID_GRAPH_AUTOSCALE});
    // The plug-in reported content, 5 and content again during the command. Nothing was recorded
    // while updates were suspended; afterwards each code comes once, in the order of its first
    // report.
    EXPECT_EQ(win_->handled, (std::vector<int>{0, 5}));
}

TEST_F(GraphWinTest, BandAndCursorLinesDrawnTwiceLeaveThePixels) {
    AddCurve(u"a", {0, 1, 2, 3}, {0, 3, 1, 2});
    Open();
    const ui::Point m = Mid();
    Drag(m.x, m.y, m.x, m.y);
    Drag(m.x + 25, m.y - 15, m.x + 25, m.y - 15, ui::MK_SHIFT);
    win_->UpdateWindow();
    ui::test::ProcessPending();
    ui::Bitmap bitmap(win_->GetClientRect().Width(), win_->GetClientRect().Height());
    ui::DC dc(bitmap);
    // A coloured corner lets the inversion be tried on something other than white, where a plain
    // overdraw could go unnoticed.
    dc.FillSolidRect({0, 0, 400, 300}, ui::Rgb(40, 120, 200));
    win_->DrawGraph(dc);
    std::vector<unsigned long> before;
    // Every third row is enough for vertical lines, but no column is skipped, since a line one
    // pixel wide could fall between sampled columns.
    for (int y = 0; y < bitmap.GetSize().cy; y += 3) {
        for (int x = 0; x < bitmap.GetSize().cx; ++x) before.push_back(bitmap.GetPixel(x, y));
    }
    // The cursor line crosses the plot: its pixels over the plot's white (below the filled
    // corner, wherever the fonts' metrics put the plot) are inverted.
    int inverted = 0;
    for (int y = std::max(m.y + 20, 301); y < win_->GetPlotRect().bottom - 2; ++y)
        inverted += bitmap.GetPixel(m.x, y) == (~ui::Rgb(255, 255, 255) & 0xFFFFFFu);
    // Shows that the line is really in the picture; otherwise the comparison below would also pass
    // if nothing were ever drawn.
    EXPECT_GT(inverted, 10);
    // Inverting a pixel twice gives back its first value, so each call is paired with a second one
    // and the picture must end as it began.
    for (int i = 0; i < 2; ++i) {
        win_->InvertCursorLine(dc, 0);
        win_->InvertCursorLine(dc, 0);
        win_->InvertCursorLine(dc, 1);
        win_->InvertCursorLine(dc, 1);
        win_->InvertBand(dc);
        win_->InvertBand(dc);
    }
    std::size_t k = 0, changed = 0;
    for (int y = 0; y < bitmap.GetSize().cy; y += 3) {
        for (int x = 0; x < bitmap.GetSize().cx; ++x) changed += before[k++] != bitmap.GetPixel(x, y);
    }
    EXPECT_EQ(changed, 0u);
}

TEST_F(GraphWinTest, CopyAsTextWritesTitleCurvesAndPoints) {
    graph_.SetTitleText(CTableCellText(CStr(u"Run"), {}));
    AddCurve(u"ads", {0.1, 0.2}, {1.5, 2});
    Open();
    win_->SetFocus();
    Command(res::ID_GRAPH_COPY_TEXT);
    // The title and an empty line come first, then for each curve its title, the two axis titles
    // as headings, one tab-separated line per point and an empty line.
    EXPECT_EQ(ui::GetClipboardText(),
              u"Run\n\nads\nRelative pressure\tQuantity\n0.1\t1.5\n0.2\t2\n\n");
}

TEST_F(GraphWinTest, PrintPageDrawsAtPrinterResolutionInsideItsSlice) {
    AddCurve(u"a", {0, 40, 80, 100}, {0, 3, 1, 2});
    Open();
    const int w = 2000, h = 1500;
    const ui::Rect area{150, 200, 1850, 1300};
    ui::Bitmap sheet(w, h);
    // Printer capabilities over a plain bitmap: the window lays out as for paper, while the test
    // can still read the pixels.
    ui::DC dc(sheet, ui::DeviceCaps::TestPrinter());
    dc.FillSolidRect({0, 0, w, h}, ui::Rgb(255, 255, 255));
    SPrintSlice slice;
    slice.page = 0;
    slice.rect = area;
    win_->AddSlice(slice);
    // Page 1 has no slice, so the result is empty. This runs before page 0, so anything it drew
    // would still be counted below.
    EXPECT_TRUE(win_->PrintPage(dc, 1, {}).IsEmpty());
    EXPECT_EQ(win_->PrintPage(dc, 0, {}), slice.rect);
    int inside = 0, outside = 0;
    for (int y = 0; y < h; y += 3) {
        for (int x = 0; x < w; x += 3) {
            const bool in = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
            // The conditional picks which of the two counters goes up. The sheet was filled white,
            // so any other colour is something the window drew.
            if (sheet.GetPixel(x, y) != ui::Rgb(255, 255, 255)) ++(in ? inside : outside);
        }
    }
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
    // The window's own layout is back for the screen.
    EXPECT_LT(win_->GetPlotRect().right, win_->GetClientRect().Width());
}

TEST_F(GraphWinTest, ScreenshotOfAZoomedGraphWithBothCursorLines) {
    AddCurve(u"Adsorption", {0.05, 0.1, 0.2, 0.3, 0.5, 0.7, 0.9}, {40, 52, 60, 66, 75, 90, 130});
    CReportGraphCurve* des = AddCurve(u"Desorption", {0.9, 0.7, 0.5, 0.4, 0.3}, {130, 100, 84, 70, 67});
    SetCurveColor(*des, ui::Rgb(214, 39, 41));
    SetCurveDrawMode(*des, CURVE_LINE_AND_MARKERS);
    graph_.SetGraphMode(4);
    Open();
    const ui::Point m = Mid();
    Drag(m.x - 200, m.y - 120, m.x + 200, m.y + 120);
    ASSERT_TRUE(win_->IsZoomed());
    // Fetched again because the new labels after the zoom may have moved the plot.
    const ui::Point z = Mid();
    Drag(z.x - 60, z.y + 20, z.x - 60, z.y + 20);
    Drag(z.x + 80, z.y - 30, z.x + 80, z.y - 30, ui::MK_SHIFT);
    ASSERT_TRUE(win_->IsCursorShown(0) && win_->IsCursorShown(1));
    // Lets outstanding paints finish, so that the picture shows the zoom and both lines.
    ui::test::ProcessPending();
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(ui::test::GrabPng(win_->GetHandle(), (folder / "GraphItemWindow.png").string()));
}

} // namespace
