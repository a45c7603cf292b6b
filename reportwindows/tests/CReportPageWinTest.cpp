// The page window: item windows by mode, placement by links, graphs fitted, scroll bars,
// pagination onto sheets and the text export.
#include "ReportWindowsFixture.h"

#include "platform/ui/DC.h"

#include <sstream>

namespace {

using ui::Rect;

class PageWinTest : public ReportWindowsTest {
protected:
    // A page window of `mode` on `page`, client `cx` by `cy` pixels (the bars take from it).
    std::unique_ptr<CReportPageWin> Show(CReportPageData& page, int mode, int cx = 600, int cy = 400) {
        auto w = std::make_unique<CReportPageWin>(mode);
        w->Attach(&page);
        EXPECT_TRUE(w->CreatePageWindow(page.GetTitle(), {0, 0, cx, cy}, &host_));
        ui::test::ProcessPending();
        return w;
    }
    CReportPageData page_{CStr(u"Page 1")};
};

TEST_F(PageWinTest, ModesChooseTheItemsAndItemsBelowTheHeaderAreOffsetByIt) {
    CReportHeaderData* header = page_.AddHeaderItem();
    SetRect(header, 0, 0, 799, 199);
    CReportTextData* a = page_.AddTextItem();
    SetRect(a, 50, 0, 300, 40);
    CReportTextData* b = page_.AddTextItem();
    SetRect(b, 50, 100, 300, 140);

    auto body = Show(page_, 1);
    EXPECT_EQ(body->GetItemWindows().size(), 2u);
    EXPECT_EQ(Win(*body, a)->GetPageOffset(), 0);
    EXPECT_EQ(body->GetHeaderWindow(), nullptr);

    auto whole = Show(page_, 2);
    EXPECT_EQ(whole->GetItemWindows().size(), 3u);
    EXPECT_EQ(Win(*whole, a)->GetPageOffset(), 200);
    EXPECT_EQ(Win(*whole, b)->GetPageOffset(), 200);
    EXPECT_EQ(Win(*whole, header)->GetPageOffset(), 0);
    EXPECT_EQ(whole->GetHeaderWindow(), Win(*whole, header));

    auto top = Show(page_, 0);
    ASSERT_EQ(top->GetItemWindows().size(), 1u);
    EXPECT_EQ(top->GetHeaderWindow(), Win(*top, header));

    // A kind without a window maker is left out; a deleted item's window goes at the next notice.
    {
        ScopedReportItemViewMaker none(typeid(CReportTableData), nullptr);
        page_.AddTableItem();
        body->Update(0);
        EXPECT_EQ(body->GetItemWindows().size(), 2u);
    }
}

TEST_F(PageWinTest, PlacementBelowAndRightOfFollowsTheRows) {
    CReportTextData* a = page_.AddTextItem();
    SetRect(a, 0, 100, 399, 299);
    CReportTextData* b = page_.AddTextItem();
    SetRect(b, 0, 0, 399, 50);
    b->PlaceBelow(a, 6);
    auto w = Show(page_, 1);
    EXPECT_EQ(b->GetRect().top, 306);  // 299 + 1 + 6

    // C to the right of A: the window side keeps the link (the model places nothing there, so
    // C's horizontal gap is 0: its left becomes A's right).
    CReportTextData* c = page_.AddTextItem();
    SetRect(c, 0, 120, 200, 349);
    w->Update(0);
    CTestItemWin* wa = Win(*w, a);
    CTestItemWin* wc = Win(*w, c);
    wc->PlaceRightOfView(wa);
    EXPECT_EQ(wa->GetLayoutLinks().right, wc);
    EXPECT_FALSE(wc->IsFreelyPlaced());
    w->LayoutItems(CReportPageWin::kLayoutScreen);
    EXPECT_EQ(c->GetRect().left, 399 + c->GetHorizontalGap());
    EXPECT_EQ(c->GetRect().top, 120);  // the top stays
    EXPECT_EQ(wa->RowBottom(3), 351);  // max(299, 349 + 1) + 1
    EXPECT_EQ(wc->RowBottom(0), 350);  // walked left from C: A ends higher
    EXPECT_EQ(b->GetRect().top, 357);
    // A ring of right-of links ends.
    wa->PlaceRightOfView(wc);
    w->LayoutItems(CReportPageWin::kLayoutScreen);
    EXPECT_GT(wa->RowBottom(3), 0);
}

TEST_F(PageWinTest, GraphsFitThePageWindowOnScreenAndKeepTheirRectangleInPrint) {
    CReportTextData* a = page_.AddTextItem();
    SetRect(a, 50, 0, 400, 99);
    CReportGraphData* g = page_.AddGraphItem(a, 50, 700);
    auto w = Show(page_, 1, 900, 500);
    CTestItemWin* wg = Win(*w, g);
    ASSERT_TRUE(wg->IsFrozen());
    const Rect client = w->GetClientRect();
    w->FitGraph({900, 500}, wg, CReportPageWin::kLayoutScreen);
    Rect px = wg->GetItemRectPixels();
    EXPECT_EQ(px.right - px.left + 1, (96 * 850 + 50) / 100);  // max(700, 900 - 50)
    EXPECT_EQ(px.bottom - px.top + 1, (96 * 500 + 50) / 100);  // max(300, 500)
    w->FitGraph({600, 200}, wg, 1);
    px = wg->GetItemRectPixels();
    EXPECT_EQ(px.right - px.left + 1, (96 * 700 + 50) / 100);
    EXPECT_EQ(px.bottom - px.top + 1, (96 * 300 + 50) / 100);
    w->FitGraph({900, 500}, wg, CReportPageWin::kLayoutPrint);
    EXPECT_FALSE(wg->IsFrozen());
    EXPECT_EQ(g->GetRect().right, 700);
    (void)client;

    // Alone on the page, a graph fills the window and follows its size.
    CReportPageData single(CStr(u"Graph"));
    CReportGraphData* only = single.AddGraphItem(nullptr, 75, 775);
    auto s = Show(single, 2, 500, 300);
    const Rect c = s->GetClientRect();
    EXPECT_EQ(Win(*s, only)->GetItemRectPixels(), (Rect{0, 0, c.Width(), c.Height()}));
    ui::SetWindowPos(s->GetHandle(), 0, 0, 0, 640, 480, ui::SWP_NOZORDER | ui::SWP_NOMOVE);
    ui::test::ProcessPending();
    const Rect c2 = s->GetClientRect();
    EXPECT_EQ(Win(*s, only)->GetItemRectPixels(), (Rect{0, 0, c2.Width(), c2.Height()}));
}

TEST_F(PageWinTest, ScrollRangesLinesPagesAndEnds) {
    CReportTextData* a = page_.AddTextItem();
    CReportTextData* b = page_.AddTextItem();
    SetRect(a, 0, 0, 100, 100);
    // 1,000 pixels of content (0 to 999) at 96 dpi: bottom (96 · 1041 + 50) / 100 + 1 = 1000.
    SetRect(b, 0, 900, 100, 1041);
    auto w = Show(page_, 1, 400, 400);
    const int clientHeight = w->GetClientRect().Height();
    ui::ScrollInfo info;
    info.fMask = ui::SIF_ALL;
    ASSERT_TRUE(ui::GetScrollInfo(w->GetHandle(), ui::SB_VERT, info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 999);
    EXPECT_EQ(static_cast<int>(info.nPage), clientHeight);

    struct Step {
        unsigned code;
        int want;
    };
    const int last = 999 - clientHeight;
    for (const Step& s : {Step{ui::SB_LINEDOWN, clientHeight / 8}, Step{ui::SB_PAGEDOWN, clientHeight / 8 + clientHeight},
                          Step{ui::SB_BOTTOM, last}, Step{ui::SB_LINEDOWN, last}, Step{ui::SB_PAGEUP, last - clientHeight},
                          Step{ui::SB_TOP, 0}, Step{ui::SB_LINEUP, 0}}) {
        w->SendMessage(ui::WM_VSCROLL, s.code, 0);
        EXPECT_EQ(ui::GetScrollPos(w->GetHandle(), ui::SB_VERT), s.want) << "code " << s.code;
    }
    // The item windows moved with the content.
    w->SendMessage(ui::WM_VSCROLL, ui::SB_LINEDOWN, 0);
    const Rect at = ui::MapWindowPoints(Win(*w, b)->GetHandle(), w->GetHandle(), {0, 0, 0, 0});
    // The client starts inside the edge (2) and the border (1).
    EXPECT_EQ(at.top - 3, Win(*w, b)->GetItemRectPixels().top - clientHeight / 8);

    // 300 pixels of content in a 400-pixel window, not scrolled: no range.
    w->SendMessage(ui::WM_VSCROLL, ui::SB_TOP, 0);
    SetRect(b, 0, 150, 100, 300);
    w->Update(0);
    info.fMask = ui::SIF_ALL;
    ui::GetScrollInfo(w->GetHandle(), ui::SB_VERT, info);
    EXPECT_EQ(info.nMax, info.nMin);
}

TEST_F(PageWinTest, TextExportPutsTheHeaderFirstThenTopsInPageOrder) {
    CReportHeaderData* header = page_.AddHeaderItem();
    SetRect(header, 0, 0, 799, 99);
    const int tops[] = {300, 100, 200, 100};
    for (int t : tops) SetRect(page_.AddTextItem(), 0, t, 100, t + 20);
    auto w = Show(page_, 2);
    std::wostringstream out;
    w->WriteText(out);
    EXPECT_EQ(out.str(), L"header\r\ntop 100\r\ntop 100\r\ntop 200\r\ntop 300\r\n");
    // Equal tops keep the page's order: the second window written is the second item at 100.
    std::wostringstream tables;
    w->WriteTables(tables);
    EXPECT_EQ(tables.str(), L"table\t300\r\ntable\t100\r\ntable\t200\r\ntable\t100\r\n");

    CReportPageWin unattached(1);
    std::wostringstream none;
    unattached.WriteText(none);
    EXPECT_TRUE(none.str().empty());
    EXPECT_EQ(unattached.Paginate(*std::make_unique<ui::DC>(*std::make_unique<ui::Bitmap>(1, 1))), 0);
}

class PrintTest : public PageWinTest {
protected:
    // A sheet at 600 dpi: 8.5 x 11 inches, no bitmap that size.
    ui::Bitmap bitmap_{8, 8};
    ui::DC dc_{bitmap_, ui::DeviceCaps::TestPrinter()};
    const Rect sheet_{0, 0, 5100, 6600};
};

TEST_F(PrintTest, SheetsRepeatTheHeaderWithTheirJobNumbers) {
    CReportHeaderData* header = page_.AddHeaderItem();
    SetRect(header, 0, 0, 799, 99);
    // Items 6 inches tall: one a sheet.
    CReportTextData* first = page_.AddTextItem();
    SetRect(first, 0, 0, 700, 599);
    CReportTextData* second = page_.AddTextItem();
    SetRect(second, 0, 0, 700, 599);
    second->PlaceBelow(first, 6);
    CReportTextData* third = page_.AddTextItem();
    SetRect(third, 0, 0, 700, 599);
    third->PlaceBelow(second, 6);
    auto w = Show(page_, 2);
    w->PreparePrint(dc_, sheet_);
    EXPECT_EQ(w->GetBodyBand().top, 594);  // below the header on the sheet: (600 · 99 + 50) / 100
    ASSERT_EQ(w->Paginate(dc_), 3);
    for (int i = 0; i < 3; ++i) w->PrintSheet(dc_, i, 4 + i, 8);
    auto* h = dynamic_cast<CTestHeaderWin*>(w->GetHeaderWindow());
    EXPECT_EQ(h->shownWhilePrinted, (std::vector<std::u16string>{u"Page 5 of 8", u"Page 6 of 8", u"Page 7 of 8"}));
    EXPECT_EQ(h->cell.Str(), u"Page");  // put back
    EXPECT_EQ(Win(*w, third)->printed.size(), 3u);
    EXPECT_TRUE(Win(*w, third)->HasSliceOnPage(2));
    EXPECT_EQ(Win(*w, first)->GetSliceRect(0).top, 600);  // offset by the header: 100 at 600 dpi
}

TEST_F(PrintTest, ItemsBelowOthersMoveToTheNextSheetAndTallItemsAreClipped) {
    CReportTextData* a = page_.AddTextItem();
    CReportTextData* b = page_.AddTextItem();
    auto w = Show(page_, 2);
    CTestItemWin* wa = Win(*w, a);
    CTestItemWin* wb = Win(*w, b);
    const Rect band{0, 0, 5100, 6600};
    struct Case {
        const char* what;
        int aBottom;      // 1/100 inch
        int bHeight;      // 1/100 inch
        unsigned wantPage;
        int wantTop;
        int wantBottom;
    };
    // a ends 3 units above the band (6597 device units at 600 dpi is 1099.5: 1099 gives 6594 +
    // 3 = 6597 via (600 · 1099 + 50) / 100 = 6594).
    const Case cases[] = {
        {"below, fits", 199, 100, 0, 1194 + 36, 1194 + 36 + 594},
        {"below, a ends near the band's bottom", 1099, 100, 1, 0, 594},
        {"taller than the band", 0, 1200, 1, 0, 6600},
    };
    for (const Case& c : cases) {
        SetRect(a, 0, 0, 700, c.aBottom);
        SetRect(b, 0, 0, 700, c.bHeight - 1);
        wb->ResetLayoutLinks();
        if (c.aBottom) wb->PlaceBelowView(wa);
        b->PlaceBelow(a, 6);
        wa->ClearSlices();
        wa->SetPrintScroll(0, 0);
        wa->PaginateForPrint(dc_, sheet_, band);
        const unsigned page = wb->PaginateForPrint(dc_, sheet_, band);
        ASSERT_NE(wb->LastSlice(), nullptr);
        EXPECT_EQ(page, c.wantPage) << c.what;
        EXPECT_EQ(wb->LastSlice()->rect.top, c.wantTop) << c.what;
        EXPECT_EQ(wb->LastSlice()->rect.bottom, c.wantBottom) << c.what;
    }
}

TEST_F(PrintTest, AHeaderAndOneGraphPrintOnOneSheetAndALoneItemKeepsItsRectangle) {
    CReportHeaderData* header = page_.AddHeaderItem();
    SetRect(header, 0, 0, 799, 99);
    CReportGraphData* g = page_.AddGraphItem(nullptr, 75, 775);
    SetRect(g, 75, 800, 775, 1800);  // would reach the second sheet
    auto w = Show(page_, 2);
    w->PreparePrint(dc_, sheet_);
    EXPECT_EQ(w->Paginate(dc_), 1);
    const SPrintSlice* s = Win(*w, g)->LastSlice();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->page, 0u);
    EXPECT_LE(s->rect.bottom, 6600);
    EXPECT_LT(g->GetRect().bottom, 1800);  // the graph was shrunk to the sheet

    CReportPageData lone(CStr(u"Lone"));
    CReportTextData* t = lone.AddTextItem();
    SetRect(t, 75, 50, 775, 250);
    auto temporary = std::make_unique<CReportPageWin>(2);
    temporary->Attach(&lone);
    ASSERT_TRUE(temporary->CreatePageWindow(lone.GetTitle(), {0, 0, 0, 0}, &host_));
    temporary->PreparePrint(dc_, sheet_);
    EXPECT_EQ(temporary->Paginate(dc_), 1);
    EXPECT_EQ(Win(*temporary, t)->LastSlice()->rect, (Rect{450, 300, 4650, 1500}));

    // A header taller than the sheet leaves no band: still one slice each, nothing divided by it.
    SetRect(header, 0, 0, 799, 1500);
    w->Update(0);
    w->PreparePrint(dc_, sheet_);
    EXPECT_GE(w->Paginate(dc_), 1);
}

} // namespace
