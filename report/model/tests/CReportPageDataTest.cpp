/*
 * Checks how a report model finds its pages, how a page creates, links and sorts its items, and
 * which of these steps reach an observer. Model and page hand out raw pointers to what they hold,
 * so the tests compare by identity and follow a pointer only while its holder lives. A
 * RecordingView attached to a page collects the notice codes in its codes vector. Where one step's
 * notices must be told from earlier ones, the test clears that vector first.
 */
#include "report/model/CReportGraphData.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/tests/RecordingView.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Codes = std::vector<std::int32_t>;

// Flattens the page's smart pointers into raw ones, so that a whole item order can be compared in
// a single EXPECT_EQ. The result owns nothing and is stale once the page's items change.
std::vector<const CReportDataItemBase*> ItemsOf(const CReportPageData& page) {
    std::vector<const CReportDataItemBase*> items;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it) items.push_back(it->get());
    return items;
}

TEST(CReportModel, FindsPagesByExactTitleInOrder) {
    auto model = MakeReportModel(u"Report");
    EXPECT_EQ(model->GetTitle(), u"Report");
    EXPECT_TRUE(model->IsEmpty());
    EXPECT_FALSE(model->IsFromDataFile());
    EXPECT_EQ(model->FindPage(u"BET"), nullptr);

    // Equal titles are allowed: both calls make a page of their own, and a lookup by that title
    // gives the earlier one.
    CReportPageData* first = model->AddPage(u"BET");
    CReportPageData* second = model->AddPage(u"BET");
    model->AddPage(u"Isotherm");
    EXPECT_FALSE(model->IsEmpty());
    EXPECT_EQ(model->GetPageCount(), 3u);
    EXPECT_EQ(model->FindPage(u"BET"), first);
    EXPECT_NE(first, second);
    EXPECT_EQ(model->FindPage(u"bet"), nullptr);
    EXPECT_EQ((*model->PagesBegin())->GetTitle(), u"BET");

    model->SetFromDataFile();
    EXPECT_TRUE(model->IsFromDataFile());
}

// Destroying the model detaches every observer of its pages and items.
TEST(CReportModel, DestructionDetachesPageAndItemObservers) {
    // Both views are declared outside the block so that they outlive the model and can still be
    // asked what they observe.
    RecordingView<CReportPageData> pageView;
    RecordingView<CReportDataItemBase> itemView;
    {
        auto model = MakeReportModel(u"Report");
        CReportPageData* page = model->AddPage(u"Page");
        pageView.Attach(page);
        itemView.Attach(page->AddTableItem());
    }
    EXPECT_EQ(pageView.GetObserved(), nullptr);
    EXPECT_EQ(itemView.GetObserved(), nullptr);
}

TEST(CReportPageData, EveryAddNotifiesContentAndNewItemsAreFree) {
    CReportPageData page(u"Page");
    RecordingView<CReportPageData> view;
    view.Attach(&page);
    // A braced list is evaluated left to right, so items holds the creation order that the
    // comparison with ItemsOf below relies on.
    const CReportDataItemBase* items[] = {page.AddTextItem(), page.AddTableItem(), page.AddHeaderItem(),
                                          page.AddGraphItem(nullptr, 75, 775)};
    EXPECT_EQ(view.codes, (Codes{0, 0, 0, 0}));
    for (const CReportDataItemBase* item : items) {
        EXPECT_TRUE(item->HasNoPlacementLinks());
        EXPECT_EQ(item->GetVerticalAttach(), ITEM_ATTACH_FREE);
        EXPECT_EQ(item->GetHorizontalAttach(), ITEM_ATTACH_FREE);
        EXPECT_TRUE(item->IsSelectable());
    }
    EXPECT_TRUE(ItemRectEquals(items[0]->GetRect(), MakeItemRect(0, 0, 0, 0)));
    EXPECT_TRUE(ItemRectEquals(items[1]->GetRect(), MakeItemRect(0, 0, 0, 0)));
    EXPECT_TRUE(ItemRectEquals(items[3]->GetRect(), MakeItemRect(75, 0, 775, 650)));
    EXPECT_EQ(ItemsOf(page), (std::vector<const CReportDataItemBase*>(std::begin(items), std::end(items))));

    // Drops the four codes of the adds, so that the last check speaks for ClearItems alone. Once
    // the items are cleared, the pointers in the array must not be followed.
    view.codes.clear();
    page.ClearItems();
    EXPECT_EQ(page.GetItemCount(), 0u);
    EXPECT_EQ(page.GetHeader(), nullptr);
    EXPECT_TRUE(view.codes.empty());
}

TEST(CReportPageData, AGraphWithAnAnchorHangsSixBelowIt) {
    CReportPageData page(u"Page");
    CReportTableData* table = page.AddTableItem();
    CReportGraphData* graph = page.AddGraphItem(table, 100, 700);
    EXPECT_EQ(graph->GetAnchor(), table);
    EXPECT_EQ(graph->GetVerticalGap(), 6);
    EXPECT_EQ(table->GetDependent(), graph);
    // The gap of 6 is kept apart from the rectangle: top is still 0 and bottom 650, just as for a
    // graph without an anchor.
    EXPECT_TRUE(ItemRectEquals(graph->GetRect(), MakeItemRect(100, 0, 700, 650)));
}

TEST(CReportPageData, ASecondHeaderBecomesThePageHeaderAndBothStay) {
    CReportPageData page(u"Page");
    CReportHeaderData* first = page.AddHeaderItem();
    CReportHeaderData* second = page.AddHeaderItem();
    EXPECT_EQ(page.GetHeader(), second);
    EXPECT_EQ(ItemsOf(page), (std::vector<const CReportDataItemBase*>{first, second}));
}

// Headers come first, then by top; items at one height keep the order they were made in.
TEST(CReportPageData, SortingPutsHeadersFirstThenByTopKeepingCreationOrder) {
    CReportPageData page(u"Page");
    RecordingView<CReportPageData> view;
    view.Attach(&page);
    struct Row {
        bool header;
        std::int32_t top;
    };
    // Traced by index: 4 leads as the header despite its top of 500, then 5 (top 0), 1 and 3 (top
    // 100), 0 and 2 (top 300).
    const std::vector<Row> rows = {{false, 300}, {false, 100}, {false, 300}, {false, 100}, {true, 500}, {false, 0}};
    std::vector<const CReportDataItemBase*> made;
    for (const Row& row : rows) {
        CReportDataItemBase* item = row.header ? static_cast<CReportDataItemBase*>(page.AddHeaderItem())
                                               : static_cast<CReportDataItemBase*>(page.AddTextItem());
        item->SetRect(MakeItemRect(75, row.top, 775, row.top + 10), false);
        made.push_back(item);
    }
    // The adds above have sent notices of their own; without this the check that sorting is silent
    // would fail.
    view.codes.clear();
    page.SortItemsForOutput();
    EXPECT_EQ(ItemsOf(page), (std::vector<const CReportDataItemBase*>{made[4], made[5], made[1], made[3], made[0], made[2]}));
    EXPECT_TRUE(view.codes.empty());

    EXPECT_TRUE(CompareItemsForOutput(*made[4], *made[5]));
    EXPECT_FALSE(CompareItemsForOutput(*made[5], *made[4]));
    // Items of equal height compare false both ways, as a strict ordering demands. The comparison
    // therefore cannot settle ties, and creation order survives only if the sort itself is stable.
    EXPECT_FALSE(CompareItemsForOutput(*made[1], *made[3]));
    EXPECT_FALSE(CompareItemsForOutput(*made[3], *made[1]));
}

} // namespace
