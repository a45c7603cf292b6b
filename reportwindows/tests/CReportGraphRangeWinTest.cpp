// The point and range graph windows on real windows: hit tests by the pixel, the marker order,
// off-scale handles, ordered reports, point exclusion, rebuilds while dragging, the clipping.
#include "ReportWindowsFixture.h"

#include "platform/sys/ProgramFolder.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CReportGraphPointWin.h"
#include "reportwindows/graph/CReportGraphRangeWin.h"
#include "reportwindows/graph/GraphEdgeLines.h"

#include <filesystem>
#include <tuple>

namespace {

// Tests the graph windows whose markers or range edges are dragged with the mouse, and the
// function that clips edge lines to the plot. The fixture holds a nine-point curve on a fixed x
// scale; a test opens a window on it, turns data values into pixels through the window's own axes
// and sends mouse messages there. Recorders keep what the window reports, so values, order and the
// final flag can be checked after the drag. The clipping tests need no window and run through
// tables of segments.
struct SPointMove {
    int marker;
    bool final;
    double value;
};

// Keeps the reports in order of arrival, so a test can tell those sent during a drag from the one
// sent on release.
class CPointRecorder : public CReportGraphPointWinNotify {
public:
    std::vector<SPointMove> moves;
    void PointMoved(int marker, bool final, double value) override { moves.push_back({marker, final, value}); }
};

struct SRangeReport {
    int id;
    bool final;
    double low, high;
    // Stays 0 for RangeMoved, which carries no mask.
    unsigned maskSize;
};

class CRangeRecorder : public CReportGraphRangeWinNotify {
public:
    std::vector<SRangeReport> ranges, selections;
    std::vector<std::vector<std::uint16_t>> masks;
    void RangeMoved(int id, bool final, double low, double high) override { ranges.push_back({id, final, low, high, 0}); }
    // Copies the flags, so a later change of the window's mask does not alter what was recorded.
    void PointMaskChanged(int, const SPointMask* mask) override { masks.push_back(mask->flags); }
    void RangeSelectionChanged(int id, bool final, double low, double high, const SPointMask* mask) override {
        selections.push_back({id, final, low, high, mask->GetSize()});
    }
};

class EdgeGraphTest : public ReportWindowsTest {
protected:
    void SetUp() override {
        ReportWindowsTest::SetUp();
        graph_.SetRect(MakeItemRect(0, 0, 728, 520), false);
        graph_.SetTitleText(CTableCellText(CStr(u"Isotherm"), {}));
        x_ = graph_.AddAxis(0, 1, CStr(u"Relative pressure"));
        y_ = graph_.AddAxis(2, 2, CStr(u"Quantity"));
        graph_.SetInteractive(true);
        CReportGraphCurve* c = graph_.AddCurve(CStr(u"a"), 1, 2, 0);
        SetCurveXData(*c, CDataSetColumn::Create(), 1);
        SetCurveYData(*c, CDataSetColumn::Create(), 2);
        // y is ten times x, so the point at x 5 lies at y 50 and has index 4; the tests that
        // exclude a point rely on this.
        c->SetPoints(std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}, std::vector<double>{10, 20, 30, 40, 50, 60, 70, 80, 90});
        // A fixed x range: range ends may lie beside it.
        x_->SetScale(true, false, false, 0.0, 10.0);
    }
    void TearDown() override {
        win_.reset();
        ReportWindowsTest::TearDown();
    }
    // win_ owns the window while the caller gets a reference of the derived type, valid until the
    // next Open or TearDown. A second Open in the same test releases the earlier window before the
    // new one is created.
    template <class W>
    W& Open(std::shared_ptr<W> win) {
        win_ = win;
        EXPECT_TRUE(win_->CreateItemWindow(&graph_, &host_));
        ui::test::ProcessPending();
        return *win;
    }
    void Send(ui::Msg msg, unsigned keys, int x, int y) {
        win_->SendMessage(msg, keys, ui::MakeLParam(static_cast<unsigned>(x), static_cast<unsigned>(y)));
    }
    // The on-scale flag is dropped, so callers pass values within the 0 to 10 scale. The frame is
    // built anew on each call and follows the current layout.
    int PixelOf(double value) const {
        bool on = false;
        return CGraphXAxisFrame(*win_).ToPixel(value, on);
    }
    int MidY() const {
        const ui::Rect p = win_->GetPlotRect();
        return (p.top + p.bottom) / 2;
    }
    int Cursor() const { return ui::GetClassCursor(win_->GetHandle()); }
    // A pixel of the client area (the grab includes the window's frame).
    unsigned long ClientPixel(int x, int y) const {
        // The grab counts from the outer corner of the window, so the distance from there to the
        // client origin is added. With the client area starting at 102 on the screen and the
        // window at 100, client x 5 is grabbed at 7.
        const ui::Rect client = ui::MapWindowPoints(win_->GetHandle(), 0, {0, 0, 0, 0});
        const ui::Rect outer = win_->GetWindowRect();
        return ui::test::GrabPixel(win_->GetHandle(), x + client.left - outer.left, y + client.top - outer.top);
    }

    CReportGraphData graph_;
    CReportGraphAxis* x_ = nullptr;
    CReportGraphAxis* y_ = nullptr;
    std::shared_ptr<CReportGraphWin> win_;
};

TEST_F(EdgeGraphTest, AMarkerIsHitOnePixelAwayNotTwoAndTheHigherIndexDrags) {
    auto& win = Open(std::make_shared<CReportGraphPointWin>(3u));
    CPointRecorder first, second;
    // Both markers stand on the same value, so only the index can decide which one is hit.
    win.SetMarker(0, 4.0, &first);
    win.SetMarker(1, 4.0, &second);
    win.SetMarker(2, 8.0, nullptr);
    win.SetMarker(3, 1.0, &first);  // past the count: nothing
    EXPECT_EQ(win.GetMarkerCount(), 3u);
    const int p = PixelOf(4.0), y = MidY();
    Send(ui::WM_MOUSEMOVE, 0, p + 2, y);
    EXPECT_EQ(win.GetDragState(), 0);
    EXPECT_EQ(Cursor(), ui::IDC_ARROW);
    Send(ui::WM_MOUSEMOVE, 0, p - 1, y);
    // The state is 0 away from the markers, 1 over one and 2 while dragging.
    EXPECT_EQ(win.GetDragState(), 1);
    EXPECT_EQ(win.GetMarkerIndex(), 1);
    EXPECT_EQ(Cursor(), ui::IDC_SIZEWE);
    // Above the y range nothing is hit.
    Send(ui::WM_MOUSEMOVE, 0, p, win.GetPlotRect().top - 30);
    EXPECT_EQ(win.GetDragState(), 0);
    EXPECT_EQ(Cursor(), ui::IDC_ARROW);

    // The move above the plot cleared the hit, so the pointer returns to the marker before the
    // button goes down.
    Send(ui::WM_MOUSEMOVE, 0, p, y);
    Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, p, y);
    EXPECT_EQ(win.GetDragState(), 2);
    const int target = PixelOf(6.0);
    Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, target, y);
    // Past the plot the marker stops at its edge.
    Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, win.GetPlotRect().right + 50, y);
    Send(ui::WM_LBUTTONUP, 0, target, y);
    // The button is up but the pointer still rests on the marker, so the state falls back to 1 and
    // not to 0.
    EXPECT_EQ(win.GetDragState(), 1);
    EXPECT_TRUE(first.moves.empty());
    // One report for each of the two moves and a final one for the release. The middle one is 10,
    // the end of the scale, although the mouse was 50 pixels beyond the plot.
    ASSERT_EQ(second.moves.size(), 3u);
    EXPECT_FALSE(second.moves[0].final);
    // The value is worked back from a whole pixel, so it can only be near 6.
    EXPECT_NEAR(second.moves[0].value, 6.0, 0.05);
    EXPECT_NEAR(second.moves[1].value, 10.0, 0.05);
    EXPECT_TRUE(second.moves[2].final);
    EXPECT_NEAR(second.moves[2].value, 6.0, 0.05);
    EXPECT_EQ(win.GetMarker(0), 4.0);
    EXPECT_NEAR(win.GetMarker(1), 6.0, 0.05);
}

TEST_F(EdgeGraphTest, MarkerCountsKeepTheArrayAndResetTheListeners) {
    // No window is created here: markers can be set and counted before there is one.
    CReportGraphPointWin win(4u);
    CPointRecorder r;
    win.SetMarker(3, 7.5, &r);
    // Marker 3 is now out of use, but its 7.5 is still there when the count grows back to 4.
    win.SetMarkerCount(2);  // below the capacity: the array stays
    win.SetMarkerCount(4);
    EXPECT_EQ(win.GetMarker(3), 7.5);
    win.SetMarkerCount(0);
    EXPECT_EQ(win.GetMarkerCount(), 0u);
    win.SetMarkerCount(1);
    EXPECT_EQ(win.GetMarker(0), 0.0);
}

TEST_F(EdgeGraphTest, ALowEndBelowTheAxisShowsItsHandleOnlyBesideThePlotAndDragsIn) {
    auto& win = Open(std::make_shared<CReportGraphRangeWin>());
    CRangeRecorder r;
    // On the 0 to 10 scale the low end at -5 has no place in the plot, while the high end at 7
    // does.
    win.SetRangeListener(-5.0, 7.0, &r, 3);
    win.RebuildViews(false);
    win.Relayout();
    ui::test::ProcessPending();
    const ui::Rect plot = win.GetPlotRect();
    const int y = MidY();
    // Paints and handles pending messages before the grab, so the pixel shows the state after the
    // last mouse move.
    const auto pixelAt = [&](int x) {
        win_->SendMessage(ui::WM_PAINT, 0, 0);
        ui::test::ProcessPending();
        return ClientPixel(x, y);
    };
    // Not shown while the mouse is elsewhere.
    Send(ui::WM_MOUSEMOVE, 0, plot.left + 40, y);
    EXPECT_EQ(pixelAt(plot.left - 3), ui::Rgb(255, 255, 255));
    for (int dx = 0; dx <= 8; ++dx) {
        SCOPED_TRACE(dx);
        Send(ui::WM_MOUSEMOVE, 0, plot.left - dx, y);
        // The handle answers from 2 to 6 pixels left of the plot: 1 and 7 pixels away both miss.
        const bool inZone = dx >= 2 && dx <= 6;
        EXPECT_EQ(win.GetDragState(), inZone ? 1 : 0);
    }
    Send(ui::WM_MOUSEMOVE, 0, plot.left - 4, y);
    EXPECT_EQ(pixelAt(plot.left - 3), ui::Rgb(0, 0, 255));
    // The handle drags the end into the plot.
    Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, plot.left - 4, y);
    // State 1 means the pointer is over the low end, 3 that the low end is being dragged.
    EXPECT_EQ(win.GetDragState(), 3);
    const int target = PixelOf(2.0);
    Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, target, y);
    Send(ui::WM_LBUTTONUP, 0, target, y);
    EXPECT_NEAR(win.GetLow(), 2.0, 0.05);
    ASSERT_FALSE(r.ranges.empty());
    EXPECT_TRUE(r.ranges.back().final);
    EXPECT_EQ(r.ranges.back().id, 3);
    // Once the end is on the scale, it is drawn at its own pixel inside the plot.
    EXPECT_EQ(pixelAt(target), ui::Rgb(0, 0, 255));
}

TEST_F(EdgeGraphTest, LowDraggedPastHighIsReportedOrderedAndKeptAsDragged) {
    auto& win = Open(std::make_shared<CReportGraphRangeWin>());
    CRangeRecorder r;
    // Range and selection share one recorder but have the ids 1 and 2, so a single drag must
    // report to both.
    win.SetRangeListener(3.0, 5.0, &r, 1);
    win.SetRangeSelection(3.0, 5.0, SPointMask{{0, 1}}, &r, 2);
    const int y = MidY();
    // Both edges near one another: the low edge wins where both are hit.
    EXPECT_EQ(win.HitEdge(PixelOf(3.0) + 1, y), 1);
    EXPECT_EQ(win.HitEdge(PixelOf(5.0), y), 2);
    // An edge is hit one pixel away but not two, just like a marker.
    EXPECT_EQ(win.HitEdge(PixelOf(5.0) + 2, y), 0);
    Send(ui::WM_MOUSEMOVE, 0, PixelOf(3.0), y);
    Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, PixelOf(3.0), y);
    // A rebuild while dragging keeps the axis ranges.
    double lo = 0, hi = 0;
    win.FindAxisView(2)->GetRange(lo, hi);
    // Values up to 900 would stretch the y axis if the update rescaled it, and the edges would
    // then be dragged against a changed plot.
    graph_.GetCurves().front()->SetPoints(std::vector<double>{1, 2}, std::vector<double>{500, 900});
    win.OnItemUpdate(CReportGraphWin::kGraphRangeUpdate);
    double lo2 = 0, hi2 = 0;
    win.FindAxisView(2)->GetRange(lo2, hi2);
    EXPECT_EQ(std::tie(lo, hi), std::tie(lo2, hi2));
    const int target = PixelOf(8.0);
    Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, target, y);
    Send(ui::WM_LBUTTONUP, 0, target, y);
    // The window does not swap its ends: low stays at 8 above a high of 5, and only the reports
    // are put in order, as 5 to 8.
    EXPECT_NEAR(win.GetLow(), 8.0, 0.05);
    EXPECT_EQ(win.GetHigh(), 5.0);
    // One report for the move and one for the release, on each of the two channels.
    ASSERT_EQ(r.ranges.size(), 2u);
    ASSERT_EQ(r.selections.size(), 2u);
    for (const SRangeReport& report : r.ranges) {
        EXPECT_EQ(report.low, 5.0);
        EXPECT_NEAR(report.high, 8.0, 0.05);
        EXPECT_EQ(report.id, 1);
    }
    EXPECT_FALSE(r.ranges[0].final);
    EXPECT_TRUE(r.ranges[1].final);
    EXPECT_EQ(r.selections[1].id, 2);
    EXPECT_EQ(r.selections[1].maskSize, 2u);
}

TEST_F(EdgeGraphTest, CtrlClickTogglesTheNearestPointWithinNinePixels) {
    auto& win = Open(std::make_shared<CReportGraphRangeWin>());
    CRangeRecorder r;
    // Two flags for nine points: a mask shorter than the curve, which the first click that hits a
    // point has to replace.
    win.SetRangeSelection(1.0, 9.0, SPointMask{{1, 1}}, &r, 4);
    win.SetMaskListener(&r, 5);
    bool on = false;
    const int px = PixelOf(5.0), py = win.FindAxisView(2)->DataToPixelChecked(50.0, on);
    ASSERT_TRUE(on);
    // Ten pixels to the side is just out of reach.
    Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON | ui::MK_CONTROL, px + 10, py);
    Send(ui::WM_LBUTTONUP, ui::MK_CONTROL, px + 10, py);
    EXPECT_EQ(win.GetMask().GetSize(), 2u);  // nothing changed: the short mask stays
    EXPECT_TRUE(r.masks.empty());
    // Nine pixels off in both directions still hits, though the straight distance is nearly 13:
    // the limit applies to x and y separately.
    Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON | ui::MK_CONTROL, px + 9, py - 9);
    Send(ui::WM_LBUTTONUP, ui::MK_CONTROL, px + 9, py - 9);
    // The short mask became a cleared one of the curve's length, then the point was excluded.
    ASSERT_EQ(win.GetMask().GetSize(), 9u);
    const std::vector<std::uint16_t> expected{0, 0, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(win.GetMask().flags, expected);
    // The click that missed reported nothing; the one that hit reports once to the mask listener
    // and once, as final, to the selection listener.
    ASSERT_EQ(r.masks.size(), 1u);
    ASSERT_EQ(r.selections.size(), 1u);
    EXPECT_TRUE(r.selections[0].final);
    EXPECT_EQ(r.selections[0].id, 4);
    // A second click on the same point takes the exclusion back, so its flag goes from 1 to 0.
    Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON | ui::MK_CONTROL, px, py);
    EXPECT_EQ(win.GetMask().flags, std::vector<std::uint16_t>(9, 0));
    // With Ctrl held the press toggles a point and does not start a band.
    EXPECT_FALSE(win.IsBandActive());
}

TEST_F(EdgeGraphTest, WithoutTheInteractiveFlagNothingMoves) {
    // Cleared before the window is opened, so it is never interactive.
    graph_.SetInteractive(false);
    auto& win = Open(std::make_shared<CReportGraphRangeWin>());
    win.SetRange(3.0, 5.0);
    Send(ui::WM_MOUSEMOVE, 0, PixelOf(3.0), MidY());
    // The press lies right on the low edge and has Ctrl held, so neither an edge drag nor a point
    // toggle may start.
    Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON | ui::MK_CONTROL, PixelOf(3.0), MidY());
    EXPECT_EQ(win.GetDragState(), 0);
    EXPECT_TRUE(win.GetMask().flags.empty());
}

TEST_F(EdgeGraphTest, RangeHintsIncludeTheEndsAsStored) {
    // Lets both ends of the x axis follow the data, as a fixed scale would hide the effect of the
    // hints.
    x_->SetScale(true, true, true, 0.0, 1.0);
    auto& win = Open(std::make_shared<CReportGraphRangeWin>());
    // Low lies above high on purpose: the axis has to cover both ends whichever is larger.
    win.SetRange(20.0, -3.0);
    win.RebuildViews(true);
    double lo = 0, hi = 0;
    win.FindAxisView(0)->GetRange(lo, hi);
    EXPECT_LE(lo, -3.0);
    EXPECT_GE(hi, 20.0);
    double a = 0, b = 0;
    // The range lies along x, so it has no hint for the y axis.
    EXPECT_FALSE(win.GetAxisRangeHint(*win.FindAxisView(2), a, b));
}

// A new sample's isotherm plot: no points yet, the marker at 0.95. The marker alone spans
// nothing; the axis shows the empty plot's range with the marker in it, not 0.9499995 to
// 0.9500005. With data the marker still widens the data's range.
TEST_F(EdgeGraphTest, ALoneMarkerWidensTheEmptyPlotsRangeInsteadOfBecomingIt) {
    struct Case {
        bool linear;
        std::vector<double> xs;
        double low, high;
    };
    // Without points the expected range is that of the empty plot, and 0.95 already lies in it.
    // With points at 0.1 and 0.3 the low end comes from the data and the high end from the marker,
    // which gives 0.1 to 0.95.
    const Case cases[] = {
        {true, {}, 0.0, 1.0},
        {false, {}, 0.1, 1.0},
        {true, {0.1, 0.3}, 0.1, 0.95},
        {false, {0.01, 0.3}, 0.01, 0.95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "linear " << c.linear << ", " << c.xs.size() << " points");
        x_->SetScale(c.linear, true, true, 0.0, 1.0);
        // Only x matters here, so each point gets the same y.
        graph_.GetCurves().front()->SetPoints(c.xs, std::vector<double>(c.xs.size(), 5.0));
        auto& win = Open(std::make_shared<CReportGraphPointWin>(1u));
        win.SetMarker(0, 0.95, nullptr);
        win.RebuildViews(true);
        double lo = 0, hi = 0;
        win.FindAxisView(0)->GetRange(lo, hi);
        // Compared almost to the last digit, so an end rounded outwards or padded by a small
        // margin would fail.
        EXPECT_DOUBLE_EQ(lo, c.low);
        EXPECT_DOUBLE_EQ(hi, c.high);
    }
}

// Clipping of the edge lines against a plain reference: every step of t, the points of the
// segment that lie inside, first and last.
TEST(ClipGraphSegmentTest, MatchesTheParametricDefinition) {
    const ui::Rect plot{10, 20, 110, 220};
    struct Case {
        int x0, y0, x1, y1;
        bool clipX;
        bool drawn;
        SGraphSegment out;
    };
    // Results are rounded to whole pixels: from 0,100 to 200,101 the line is at y 100.05 where x
    // is 10 and at 100.55 where x is 110, which gives 100 and 101. The direction is kept, so a
    // segment drawn upwards comes back with its lower end first.
    const Case cases[] = {
        {50, 0, 50, 300, false, true, {50, 20, 50, 220}},
        {50, 300, 50, 0, false, true, {50, 220, 50, 20}},
        {5, 0, 5, 300, false, true, {5, 20, 5, 220}},     // only vertically: x left as it is
        {5, 0, 5, 300, true, true, {5, 20, 5, 220}},      // no x extent: x does not cut
        {50, 230, 50, 400, false, false, {}},             // below the plot
        {0, 0, 120, 240, true, true, {10, 20, 110, 220}}, // diagonal through both corners
        {0, 100, 200, 101, true, true, {10, 100, 110, 101}},
        {-100, 0, 0, 10, true, false, {}},
        {60, 60, 60, 60, true, true, {60, 60, 60, 60}},   // a point inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1);
        SGraphSegment s;
        ASSERT_EQ(ClipGraphSegment(c.x0, c.y0, c.x1, c.y1, plot, c.clipX, s), c.drawn);
        // Rows that are not drawn have no expected ends, so the output is only compared when
        // something is left of the segment.
        if (c.drawn) {
            EXPECT_EQ(std::tie(s.x0, s.y0, s.x1, s.y1), std::tie(c.out.x0, c.out.y0, c.out.x1, c.out.y1));
        }
    }
}

// Against tools/edge_lines_reference.py: exact rationals over the candidate parameters.
TEST(ClipGraphSegmentTest, MatchesTheBruteForceReference) {
    // The included rows fill these fields by position, so their order here must match the data.
    // Each row brings its own plot rectangle.
    struct Case {
        int x0, y0, x1, y1, left, top, right, bottom;
        bool clipX, drawn;
        int ox0, oy0, ox1, oy1;
    };
    static const Case cases[] = {
#include "EdgeLinesReferenceData.inc"
    };
    for (const Case& c : cases) {
        // Prints the whole input, since the rows have no names by which a failing one could be
        // found.
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1 << " in " << c.left << ","
                                        << c.top << " " << c.right << "," << c.bottom << (c.clipX ? " x" : ""));
        SGraphSegment s;
        ASSERT_EQ(ClipGraphSegment(c.x0, c.y0, c.x1, c.y1, {c.left, c.top, c.right, c.bottom}, c.clipX, s), c.drawn);
        if (c.drawn) {
            EXPECT_EQ(std::tie(s.x0, s.y0, s.x1, s.y1), std::tie(c.ox0, c.oy0, c.ox1, c.oy1));
        }
    }
}

TEST_F(EdgeGraphTest, ScreenshotOfARangeWithBothEdgesAndAnExcludedPoint) {
    auto& win = Open(std::make_shared<CReportGraphRangeWin>());
    win.SetRange(2.5, 7.5);
    bool on = false;
    const int py = win.FindAxisView(2)->DataToPixelChecked(50.0, on);
    // Excludes the point at x 5, y 50, which is index 4 of the mask.
    Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON | ui::MK_CONTROL, PixelOf(5.0), py);
    ASSERT_EQ(win.GetMask().flags[4], 1);
    // What the interactive editors make of the mask: excluded points hollow, the rest filled.
    CReportGraphCurve& curve = *graph_.GetCurves().front();
    SetCurveDrawMode(curve, CURVE_LINE_AND_MARKERS);
    auto selection = CDataSetColumn::Create();
    // One value for each of the nine points, 0 for an excluded one and 1 for the rest. The
    // temporary vector lives until the end of the statement, so its pointer holds for the call.
    for (std::size_t i = 0; i < 9; ++i) selection->AddValues(std::vector<double>{win.GetMask().IsExcluded(i) ? 0.0 : 1.0}.data(), 1);
    curve.SetSlotData(CURVE_SLOT_MARKERS, selection, 0);
    // The column was set on the curve directly, so the window is told that its content changed
    // before the picture is taken.
    win.OnItemUpdate(REPORT_UPDATE_CONTENT);
    ui::test::ProcessPending();
    // Checks that the low edge is drawn in blue, as the saved picture itself is compared with
    // nothing.
    EXPECT_EQ(ClientPixel(PixelOf(2.5), MidY()), ui::Rgb(0, 0, 255));
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(ui::test::GrabPng(win.GetHandle(), (folder / "RangeGraphWindow.png").string()));
}

} // namespace
