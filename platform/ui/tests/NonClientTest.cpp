// Scroll bars, the non-client area and its window DC, mouse capture and leaving, held keys,
// deferred window batches.
#include "UiFixture.h"

#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/TestKit.h"

#include <vector>

using namespace ui;

namespace {

// One message as Recorder::WindowProc received it. The lParam is kept raw, so where it carried an
// address, as in WM_NCCALCSIZE, it must not be followed after the call; the tests read back only
// packed sizes and positions.
struct Seen {
    Msg msg;
    WParam wParam;
    LParam lParam;
};

// A window that records what it hears and may take an inset of its own off every side.
class Recorder : public Window {
public:
    // Pixels taken off each side, 0 for none. Set it before Create, so that the first
    // WM_NCCALCSIZE already applies it.
    int inset = 0;
    std::vector<Seen> seen;
    short ctrlAtKey = 0;

    // Every message is recorded before it is handled, so one sent during the default processing
    // lands after the one that caused it. The base class runs in all cases.
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override {
        seen.push_back({msg, wParam, lParam});
        if (msg == WM_NCCALCSIZE && inset) {
            // lParam is the address of the proposed rectangle, which is shrunk in place for the
            // default to work on: with an inset of 2, 100 by 50 becomes 96 by 46.
            auto* r = reinterpret_cast<Rect*>(lParam);
            *r = {r->left + inset, r->top + inset, r->right - inset, r->bottom - inset};
        }
        // Sampled while the message is handled; by the time PressKey has returned, the modifier is
        // up again.
        if (msg == WM_KEYDOWN) ctrlAtKey = GetKeyState(VK_CONTROL);
        return Window::WindowProc(msg, wParam, lParam);
    }
    int Count(Msg msg) const {
        int n = 0;
        for (const Seen& s : seen) n += s.msg == msg;
        return n;
    }
    // Searches from the back for the newest match and returns null if there is none. The pointer
    // goes into the vector, so the next recorded message may invalidate it.
    const Seen* Last(Msg msg) const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->msg == msg) return &*it;
        return nullptr;
    }
};

class NonClientTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Parent of the windows that the tests create; a failure here keeps the test body from
        // running.
        ASSERT_TRUE(host_.Create(WindowKind::Generic, u"host", WS_VISIBLE, {0, 0, 400, 300}, nullptr, 0));
    }
    void TearDown() override {
        host_.DestroyWindow();
        UiTest::TearDown();
    }
    Recorder host_;
};

TEST_F(NonClientTest, ScrollInfoIsClampedAndTheBarShowsOnlyWhileTheRangeExceedsThePage) {
    Recorder w;
    ASSERT_TRUE(w.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, {0, 0, 200, 100}, &host_, 7));
    test::ProcessPending();
    EXPECT_EQ(w.GetClientRect(), (Rect{0, 0, 200, 100}));
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    ASSERT_GT(bar, 0);

    struct Case {
        int min, max;
        unsigned page;
        int pos;
        unsigned wantPage;
        int wantPos;
        bool shown;
    };
    // The rows run on one window, so each starts from the bar the row before left: the fourth must
    // take away the bar that the third still showed. Its range 0..99 has 100 positions, so page
    // 400 becomes 100 and the last position is 99 - 99 = 0.
    const Case cases[] = {
        {0, 999, 100, 50, 100, 50, true},     // plain
        {0, 999, 100, 2000, 100, 900, true},  // position past the end: max - (page - 1)
        {0, 999, 100, -5, 100, 0, true},      // before the start
        {0, 99, 400, 10, 100, 0, false},      // page larger than the range: brought inside it, no bar
        {0, 99, 100, 0, 100, 0, false},       // range equal to the page
        {10, 10, 0, 3, 0, 10, false},         // empty range
    };
    for (const Case& c : cases) {
        ScrollInfo in;
        in.fMask = SIF_ALL;
        in.nMin = c.min, in.nMax = c.max, in.nPage = c.page, in.nPos = c.pos;
        const int kept = SetScrollInfo(w.GetHandle(), SB_VERT, in);
        ScrollInfo out;
        out.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(w.GetHandle(), SB_VERT, out));
        EXPECT_EQ(out.nPage, c.wantPage) << c.min << ".." << c.max << " page " << c.page;
        EXPECT_EQ(out.nPos, c.wantPos) << c.min << ".." << c.max << " pos " << c.pos;
        EXPECT_EQ(kept, c.wantPos);
        // No thumb is being dragged, so the track position equals the position.
        EXPECT_EQ(out.nTrackPos, c.wantPos);
        EXPECT_EQ(w.GetClientRect().right, c.shown ? 200 - bar : 200) << c.min << ".." << c.max;
    }
    // The bar showing shrinks the client, which the window hears as WM_SIZE.
    w.seen.clear();
    ScrollInfo in;
    in.fMask = SIF_ALL;
    in.nMax = 999, in.nPage = 100;
    SetScrollInfo(w.GetHandle(), SB_HORZ, in);
    test::ProcessPending();
    ASSERT_NE(w.Last(WM_SIZE), nullptr);
    // The width is the full 200 because the last row above left the vertical bar hidden; only the
    // height gives way to the new bar.
    EXPECT_EQ(w.Last(WM_SIZE)->lParam, MakeLParam(200, static_cast<unsigned>(100 - GetSystemMetrics(SM_CYHSCROLL))));
}

TEST_F(NonClientTest, InsetsOfTheWindowAndItsBorderAddUpAndTheWindowDcDrawsAroundTheClient) {
    Recorder w;
    w.inset = 2;
    ASSERT_TRUE(w.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 10, 110, 60}, &host_, 8));
    test::ProcessPending();
    // The window's own 2, then the border's 1 (the default runs after the window's answer).
    EXPECT_EQ(w.GetClientRect(), (Rect{0, 0, 94, 44}));
    // The insets come off the client only; the window keeps its 110 - 10 = 100.
    EXPECT_EQ(w.GetWindowRect().Width(), 100);
    EXPECT_GE(w.Count(WM_NCPAINT), 1);
    {
        WindowDC dc(w.GetHandle());
        // Coordinates count from the window's corner, not the client's. Right and bottom are
        // exclusive, so this fills all but the one-pixel border; the client starts at 3, which
        // puts the pixel (1, 1) read below in the window's own inset.
        dc->FillSolidRect({1, 1, 99, 49}, Rgb(0, 0, 255));
    }
    test::ProcessPending();
    EXPECT_EQ(test::GrabPixel(w.GetHandle(), 1, 1), Rgb(0, 0, 255));
    EXPECT_EQ(test::GrabPixel(w.GetHandle(), 0, 0), Rgb(0, 0, 0));  // the border the default drew

    // A window without border, bars or insets has no non-client area: the client is the window.
    Recorder plain;
    ASSERT_TRUE(plain.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE, {0, 0, 50, 40}, &host_, 9));
    EXPECT_EQ(plain.GetClientRect(), (Rect{0, 0, 50, 40}));
}

// A window far taller than its parent (a long table) shows its frame wherever it is moved to:
// the part that comes into view is drawn when it shows.
TEST_F(NonClientTest, AWindowTallerThanItsParentShowsItsFrameWhereverItIsMoved) {
    Recorder tall;
    ASSERT_TRUE(tall.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, {10, 10, 110, 30010}, &host_, 8));
    test::ProcessPending();
    EXPECT_EQ(test::GrabPixel(host_.GetHandle(), 10, 200), Rgb(0, 0, 0));
    // The window is 30000 high, so a top of 250 - 30000 puts its last row at 249 in the host.
    // SWP_NOSIZE makes the two zeros for the size irrelevant.
    ASSERT_TRUE(SetWindowPos(tall.GetHandle(), 0, 10, 250 - 30000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    test::ProcessPending();
    EXPECT_EQ(test::GrabPixel(host_.GetHandle(), 60, 249), Rgb(0, 0, 0));  // the bottom edge
    EXPECT_EQ(test::GrabPixel(host_.GetHandle(), 10, 100), Rgb(0, 0, 0));
    EXPECT_EQ(test::GrabPixel(host_.GetHandle(), 109, 200), Rgb(0, 0, 0));
}

TEST_F(NonClientTest, ScrollWindowMovesTheChildren) {
    Recorder child;
    ASSERT_TRUE(child.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE, {20, 30, 60, 70}, &host_, 3));
    ASSERT_TRUE(ScrollWindow(host_.GetHandle(), -5, -20));
    // An empty rectangle at the child's origin maps to its corner given twice: 20 - 5 = 15 and 30
    // - 20 = 10.
    EXPECT_EQ(MapWindowPoints(child.GetHandle(), host_.GetHandle(), {0, 0, 0, 0}), (Rect{15, 10, 15, 10}));
    EXPECT_TRUE(IsChild(host_.GetHandle(), child.GetHandle()));
    EXPECT_FALSE(IsChild(child.GetHandle(), host_.GetHandle()));
}

TEST_F(NonClientTest, DeferredBatchMovesEveryWindowAndAMissingWindowSpoilsIt) {
    Recorder a, b;
    ASSERT_TRUE(a.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, &host_, 1));
    ASSERT_TRUE(b.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, &host_, 2));
    HDWP batch = BeginDeferWindowPos(2);
    // The handle is taken anew from each call, since 0 reports a batch that failed.
    batch = DeferWindowPos(batch, a.GetHandle(), 0, 5, 6, 30, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    batch = DeferWindowPos(batch, b.GetHandle(), 0, 50, 60, 70, 80, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_NE(batch, 0u);
    EXPECT_EQ(a.GetClientRect(), (Rect{0, 0, 10, 10}));  // nothing moves before the end
    EXPECT_TRUE(EndDeferWindowPos(batch));
    // Position and size become edges: 50 + 70 = 120 and 60 + 80 = 140.
    EXPECT_EQ(MapWindowPoints(b.GetHandle(), host_.GetHandle(), {0, 0, 70, 80}), (Rect{50, 60, 120, 140}));
    EXPECT_EQ(a.GetClientRect(), (Rect{0, 0, 30, 40}));

    HDWP spoilt = BeginDeferWindowPos(1);
    // The number names no window. The result is not stored, so the end below is tried with the
    // handle from the beginning.
    EXPECT_EQ(DeferWindowPos(spoilt, 0xFFFFFF, 0, 0, 0, 1, 1, 0), 0u);
    EXPECT_FALSE(EndDeferWindowPos(spoilt));
}

TEST_F(NonClientTest, MouseButtonsCaptureAndLeaving) {
    Recorder w;
    ASSERT_TRUE(w.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE | WS_BORDER, {0, 0, 100, 100}, &host_, 4));
    test::ProcessPending();
    test::MouseButton(w.GetHandle(), {12, 34}, true);
    ASSERT_NE(w.Last(WM_LBUTTONDOWN), nullptr);
    EXPECT_EQ(w.Last(WM_LBUTTONDOWN)->lParam, MakeLParam(12, 34));
    EXPECT_EQ(w.Last(WM_LBUTTONDOWN)->wParam & MK_LBUTTON, MK_LBUTTON);

    // A captured window hears the release over another window, in its own coordinates.
    Recorder other;
    ASSERT_TRUE(other.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE, {200, 0, 300, 100}, &host_, 5));
    SetCapture(w.GetHandle());
    EXPECT_EQ(GetCapture(), w.GetHandle());
    test::MouseButton(other.GetHandle(), {0, 0}, false);
    ASSERT_NE(w.Last(WM_LBUTTONUP), nullptr);
    // The other client starts at (200, 0) in the host and this one at (1, 1), inside its border:
    // 200 - 1 = 199 and 0 - 1 = -1, cut to 16 bits to fit its half of the lParam.
    EXPECT_EQ(w.Last(WM_LBUTTONUP)->lParam, MakeLParam(199, static_cast<unsigned>(-1) & 0xFFFF));
    EXPECT_EQ(other.Count(WM_LBUTTONUP), 0);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_EQ(w.Count(WM_CAPTURECHANGED), 1);

    // WM_MOUSELEAVE once, and only when asked for.
    test::MouseLeave(w.GetHandle());
    EXPECT_EQ(w.Count(WM_MOUSELEAVE), 0);
    // One request is good for one WM_MOUSELEAVE, so of the two leaves below only the first is
    // heard.
    TrackMouseEvent(w.GetHandle(), TME_LEAVE);
    test::MoveMouse(w.GetHandle(), 5, 5);
    EXPECT_EQ(w.Last(WM_MOUSEMOVE)->lParam, MakeLParam(5, 5));
    test::MouseLeave(w.GetHandle());
    test::MouseLeave(w.GetHandle());
    EXPECT_EQ(w.Count(WM_MOUSELEAVE), 1);

    SetClassCursor(w.GetHandle(), IDC_SIZENS);
    EXPECT_EQ(GetClassCursor(w.GetHandle()), IDC_SIZENS);
    // The cursor belongs to the one window, though both are of the same kind.
    EXPECT_EQ(GetClassCursor(other.GetHandle()), IDC_ARROW);
}

TEST_F(NonClientTest, KeyStateAndPagingKeys) {
    Recorder w;
    ASSERT_TRUE(w.Create(WindowKind::Generic, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, {0, 0, 50, 50}, &host_, 6));
    // The keys go to the window with the focus, so this has to come first.
    test::Focus(w.GetHandle());
    test::PressKey(VK_NEXT, test::kCtrl);
    ASSERT_NE(w.Last(WM_KEYDOWN), nullptr);
    EXPECT_EQ(w.Last(WM_KEYDOWN)->wParam, VK_NEXT);
    // A key that is down sets the high bit, which makes the short negative.
    EXPECT_LT(w.ctrlAtKey, 0);
    for (unsigned vk : {VK_PRIOR, VK_HOME, VK_END}) {
        test::PressKey(vk);
        EXPECT_EQ(w.Last(WM_KEYDOWN)->wParam, vk);
        EXPECT_EQ(w.ctrlAtKey, 0);
    }
    {
        // Shift counts as held for as long as this object lives, hence the inner scope.
        test::HeldKeys held(test::kShift);
        EXPECT_LT(GetKeyState(VK_SHIFT), 0);
        EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    }
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

TEST_F(NonClientTest, PenlessRectangleIsOnePixelSmallerAndEdgesAndFocusRectangles) {
    Bitmap bitmap(20, 20);
    DC dc(bitmap);
    dc.SelectPen({PS_NULL, 0, 0});
    dc.SelectBrush({Brush::Solid, HS_HORIZONTAL, Rgb(192, 192, 192)});
    // Without a pen the last column and row stay unpainted: x runs from 0 to 18 and y from 5 to 8,
    // so (19, 8) and (5, 9) keep the bitmap's white.
    dc.Rectangle({0, 5, 20, 10});
    EXPECT_EQ(bitmap.GetPixel(0, 5), Rgb(192, 192, 192));
    EXPECT_EQ(bitmap.GetPixel(18, 8), Rgb(192, 192, 192));
    EXPECT_EQ(bitmap.GetPixel(19, 8), Rgb(255, 255, 255));
    EXPECT_EQ(bitmap.GetPixel(5, 9), Rgb(255, 255, 255));

    Bitmap edges(10, 10);
    {
        DC e(edges);
        // A bump is a raised outer edge around a sunken inner one: light at the outer top left,
        // dark at the outer bottom right and dark again at the inner top left. BF_RECT draws the
        // four sides and leaves the middle alone.
        e.DrawEdge({0, 0, 10, 10}, EDGE_BUMP, BF_RECT);
        e.DrawFocusRect({0, 0, 10, 10});
        e.DrawFocusRect({0, 0, 10, 10});  // twice: gone again
    }
    EXPECT_EQ(edges.GetPixel(0, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(edges.GetPixel(9, 9), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(edges.GetPixel(1, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(edges.GetPixel(5, 5), Rgb(255, 255, 255));
}

} // namespace
