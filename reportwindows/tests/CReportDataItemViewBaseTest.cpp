// The item window base: pixel rectangles, frozen windows, deferred codes; the shared hook: keys,
// clicks, focus frames and the selection ring; the dialog ender.
#include "ReportWindowsFixture.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/TestKitGTest.h"
#include "reportwindows/CModalDlgManager.h"
#include "reportwindows/ItemViewWindowProc.h"

namespace {

using ui::Rect;

class ItemWinTest : public ReportWindowsTest {
protected:
    void SetUp() override {
        ReportWindowsTest::SetUp();
        text_ = page_.AddTextItem();
        SetRect(text_, 0, 0, 200, 100);
        other_ = page_.AddTextItem();
        SetRect(other_, 0, 300, 200, 400);
        pageWin_ = std::make_unique<CReportPageWin>(1);
        pageWin_->Attach(&page_);
        ASSERT_TRUE(pageWin_->CreatePageWindow(CStr(u"p"), {0, 0, 500, 400}, &host_));
        host_.SetFocus();
        ui::test::ProcessPending();
    }
    void TearDown() override {
        pageWin_.reset();
        ReportWindowsTest::TearDown();
    }
    // Records the scroll messages the page window gets.
    struct Spy : CReportPageWin {
        using CReportPageWin::CReportPageWin;
        std::vector<std::pair<ui::Msg, unsigned>> scrolls;
        ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
            if (msg == ui::WM_VSCROLL || msg == ui::WM_HSCROLL) scrolls.emplace_back(msg, ui::LoWord(wParam));
            return CReportPageWin::WindowProc(msg, wParam, lParam);
        }
    };
    CReportPageData page_{CStr(u"Items")};
    CReportTextData* text_ = nullptr;
    CReportTextData* other_ = nullptr;
    std::unique_ptr<CReportPageWin> pageWin_;
};

TEST_F(ItemWinTest, PixelRectanglesOffsetsAndFrozenMoves) {
    CTestItemWin w;
    w.PrepareItemWindow(text_, nullptr);
    ASSERT_EQ(w.GetScreenResolutionY(), 96);
    SetRect(text_, 0, 100, 100, 200);
    w.SetPageOffset(150);
    const Rect px = w.GetItemRectPixels();
    EXPECT_EQ(px.top, 96 + 144);
    EXPECT_EQ(px.right, 97);  // 96 + 1: the window is right - left + 1 = 98 wide
    w.MoveItemPixels(0, 240, false);
    EXPECT_EQ(text_->GetRect().top, 100);
    w.MoveItemPixels(96, 336, false);  // one inch right and down
    EXPECT_EQ(text_->GetRect().left, 100);
    EXPECT_EQ(text_->GetRect().top, 200);

    // Frozen, the window keeps its own rectangle and the item stays.
    w.FreezeItemViewRect();
    const Rect frozen = w.GetItemRectPixels();
    w.MoveItemPixels(10, 20, true);
    const Rect moved = w.GetItemRectPixels();
    EXPECT_EQ(moved.right - moved.left, frozen.right - frozen.left);
    EXPECT_EQ(moved.bottom - moved.top, frozen.bottom - frozen.top);
    EXPECT_EQ(text_->GetRect().left, 100);
    EXPECT_EQ(w.codes.back(), REPORT_UPDATE_MOVED);
    w.ThawItemViewRect();
    EXPECT_EQ(w.GetItemRect().top, 200);

    // Without an item or a resolution: empty rectangles, moves do nothing.
    CTestItemWin bare;
    EXPECT_EQ(bare.GetItemRectPixels(), Rect{});
    bare.MoveItemPixels(5, 5, true);
    EXPECT_TRUE(bare.codes.empty());

    // The window of a placed item is right - left + 1 pixels wide.
    SetRect(text_, 0, 0, 100, 100);
    pageWin_->Update(0);
    CTestItemWin* shown = Win(*pageWin_, text_);
    EXPECT_EQ(shown->GetWindowRect().Width(), 98);
}

TEST_F(ItemWinTest, SuspendedCodesAreHandledOnceEachInArrivalOrder) {
    CTestItemWin w;
    w.PrepareItemWindow(text_, nullptr);
    w.SetUpdatesSuspended(true);
    for (int i = 0; i < 2; ++i) {
        text_->SetSize(50 + i, 60, true);     // 2
        text_->MoveTo(10 + i, 20, true);      // 1
    }
    EXPECT_TRUE(w.codes.empty());
    w.SetUpdatesSuspended(false);
    EXPECT_EQ(w.codes, (std::vector<int>{REPORT_UPDATE_RESIZED, REPORT_UPDATE_MOVED}));
}

TEST_F(ItemWinTest, KeysScrollThePageWindowAndTabWalksTheRing) {
    Spy spy(1);
    spy.Attach(&page_);
    ASSERT_TRUE(spy.CreatePageWindow(CStr(u"spy"), {0, 0, 300, 200}, &host_));
    CTestItemWin* w = Win(spy, text_);
    ASSERT_EQ(w->GetPageWindow(), &spy);
    struct Key {
        unsigned vk;
        unsigned mods;
        ui::Msg msg;
        unsigned code;
    };
    const Key keys[] = {
        {ui::VK_UP, 0, ui::WM_VSCROLL, ui::SB_LINEUP},       {ui::VK_UP, ui::test::kCtrl, ui::WM_HSCROLL, ui::SB_LINEUP},
        {ui::VK_DOWN, 0, ui::WM_VSCROLL, ui::SB_LINEDOWN},   {ui::VK_NEXT, ui::test::kCtrl, ui::WM_HSCROLL, ui::SB_PAGEDOWN},
        {ui::VK_PRIOR, 0, ui::WM_VSCROLL, ui::SB_PAGEUP},    {ui::VK_HOME, 0, ui::WM_VSCROLL, ui::SB_TOP},
        {ui::VK_END, ui::test::kCtrl, ui::WM_VSCROLL, ui::SB_BOTTOM},
    };
    for (const Key& k : keys) {
        spy.scrolls.clear();
        {
            ui::test::HeldKeys held(k.mods);
            w->SendMessage(ui::WM_KEYDOWN, k.vk, 0);
        }
        ASSERT_EQ(spy.scrolls.size(), 1u) << k.vk;
        EXPECT_EQ(spy.scrolls[0], std::make_pair(k.msg, k.code)) << k.vk << " mods " << k.mods;
    }

    // Tab: the window cannot take the selection: its mark goes, the focus stays; Ctrl+Tab
    // does nothing.
    w->focusable = true;
    w->TakeFocus();
    ASSERT_TRUE(w->HasFocusMark());
    w->focusable = false;
    {
        ui::test::HeldKeys held(ui::test::kCtrl);
        w->SendMessage(ui::WM_KEYDOWN, ui::VK_TAB, 0);
    }
    EXPECT_TRUE(w->HasFocusMark());
    w->SendMessage(ui::WM_KEYDOWN, ui::VK_TAB, 0);
    EXPECT_FALSE(w->HasFocusMark());

    // A ring of three: Tab moves the mark past a member that cannot take it; Shift+Tab back.
    CTestItemWin* o = Win(spy, other_);
    CTestItemWin third;
    third.PrepareItemWindow(text_, nullptr);
    third.focusable = false;
    w->focusable = true;
    third.LinkAfter(*w);
    o->LinkAfter(third);
    w->TakeFocus();
    w->SendMessage(ui::WM_KEYDOWN, ui::VK_TAB, 0);
    EXPECT_TRUE(o->HasFocusMark());
    EXPECT_FALSE(w->HasFocusMark());
    {
        ui::test::HeldKeys held(ui::test::kShift);
        o->SendMessage(ui::WM_KEYDOWN, ui::VK_TAB, 0);
    }
    EXPECT_TRUE(w->HasFocusMark());
    EXPECT_FALSE(o->HasFocusMark());
}

TEST_F(ItemWinTest, ClicksFocusSelectableItemsAndDrawTheFocusFrame) {
    CTestItemWin* w = Win(*pageWin_, text_);
    w->focusable = false;  // a text window never holds the selection mark
    const int edge = ui::GetSystemMetrics(ui::SM_CXEDGE);
    ASSERT_EQ(w->GetWindowRect().Width() - w->GetClientRect().Width(), 2 * (edge + 1));  // edge and border
    ui::test::MouseClick(w->GetHandle(), {5, 5});
    EXPECT_TRUE(w->HasFocus());
    EXPECT_TRUE(w->IsFocused());
    EXPECT_FALSE(w->HasFocusMark());
    ui::test::ProcessPending();
    EXPECT_EQ(ui::test::GrabPixel(w->GetHandle(), 0, 0), ui::GetSysColor(ui::COLOR_3DLIGHT));

    // Focus moved into a child of the item window keeps the frame.
    ui::Window child;
    ASSERT_TRUE(child.Create(ui::WindowKind::Generic, u"", ui::WS_CHILD | ui::WS_VISIBLE, {0, 0, 10, 10}, w, 1));
    child.SetFocus();
    EXPECT_TRUE(w->IsFocused());
    child.DestroyWindow();
    // Focus elsewhere: the frame goes.
    host_.SetFocus();
    EXPECT_FALSE(w->IsFocused());

    // A header sub-item (not selectable): no focus, no inset, no frame.
    other_->SetSelectable(false);
    pageWin_->Attach(&page_);
    CTestItemWin* sub = Win(*pageWin_, other_);
    EXPECT_EQ(sub->GetWindowRect().Width() - sub->GetClientRect().Width(), 2);  // the border only
    ui::test::MouseClick(sub->GetHandle(), {3, 3});
    EXPECT_FALSE(sub->HasFocus());
    EXPECT_FALSE(sub->IsFocused());
}

TEST_F(ItemWinTest, HoverFrameComesWithTheMouseAndGoesWhenItLeaves) {
    CTestItemWin* w = Win(*pageWin_, text_);
    ui::test::MoveMouse(w->GetHandle(), 10, 10);
    EXPECT_TRUE(w->IsHover());
    ui::test::MouseLeave(w->GetHandle());
    EXPECT_FALSE(w->IsHover());
    ui::test::ProcessPending();
    EXPECT_EQ(ui::test::GrabPixel(w->GetHandle(), 0, 0), w->GetFrameColor());

    // Before WM_CREATE no frame is drawn: the frame colour is not set.
    CTestItemWin early;
    EXPECT_EQ(early.GetFrameColor(), CReportDataItemViewBase::kNoFrameColor);
    DrawFocusFrame(&early);  // no window, no colour: nothing happens
}

TEST_F(ItemWinTest, ADyingWindowEndsItsDialogWith3AndTheRunnerSeesItGone) {
    ui::test::ModalScript script(ui::test::FailTest);
    auto holder = std::make_unique<CModalDlgManager>();
    std::weak_ptr<void> alive = holder->GetLiveness();
    int result = 0;
    script.AnswerDialog([&](ui::Dialog& dialog) {
        holder->SetOpenDialog(&dialog);
        holder.reset();  // the window dies while its dialog is open
    });
    ui::Dialog dialog(1259);
    result = dialog.DoModal();
    EXPECT_EQ(result, CModalDlgManager::kEndedByOwner);
    EXPECT_TRUE(alive.expired());
}

} // namespace
