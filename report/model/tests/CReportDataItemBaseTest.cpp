/*
 * Report items are moved, sized and linked below one another while a recording view notes the
 * change codes they send. The geometry tests pin down inclusive edges, the limits of the
 * coordinate type and which calls stay silent. The placement tests show that linking records an
 * anchor and a gap without moving the item, and that refused links leave everything as it was. The
 * observer tests cover both orders of destruction, re-attaching, and observers that leave while a
 * notice is being sent. Items belong to their page and die with it, so the raw pointers are good
 * only as long as the page.
 */
#include "report/model/CReportDataItemBase.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTextData.h"
#include "report/model/tests/RecordingView.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

using ItemView = RecordingView<CReportDataItemBase>;
using Codes = std::vector<std::int32_t>;

// Gives each test a page with three text items, of which only the first is watched. Notices sent
// by b or c therefore do not show up in view.
class ItemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        a = page.AddTextItem();
        b = page.AddTextItem();
        c = page.AddTextItem();
        // Placed silently and before the view is attached, so every test starts with no codes
        // recorded.
        a->SetRect(MakeItemRect(75, 10, 174, 59), false);
        view.Attach(a);
    }

    // Members are destroyed in reverse order, so the view goes first, while the page and its items
    // still exist.
    CReportPageData page{u"Page"};
    CReportTextData* a = nullptr;
    CReportTextData* b = nullptr;
    CReportTextData* c = nullptr;
    ItemView view;
};

TEST(ItemRect, OperationsWorkOnAllFourEdges) {
    SItemRect r = MakeItemRect(1, 2, 3, 4);
    SItemRect copy;
    CopyItemRect(copy, r);
    EXPECT_TRUE(ItemRectEquals(copy, r));
    OffsetItemRect(copy, 10, -2);
    EXPECT_TRUE(ItemRectEquals(copy, MakeItemRect(11, 0, 13, 2)));
    // Each rectangle differs from r in exactly one edge, so a comparison that forgot an edge would
    // fail on one of them.
    for (SItemRect other : {MakeItemRect(0, 2, 3, 4), MakeItemRect(1, 0, 3, 4), MakeItemRect(1, 2, 0, 4),
                            MakeItemRect(1, 2, 3, 0)})
        EXPECT_FALSE(ItemRectEquals(other, r));
}

// Each change sends its own code, once; a geometry call that changes nothing sends nothing,
// while placement notices go out every time.
TEST_F(ItemFixture, EachChangeSendsItsCode) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::int32_t code;
        bool again;  // repeating the call sends the code again
    };
    // The codes are 3 for a whole rectangle, 1 for a move, 2 for a size and 4 for either placement
    // call.
    const std::vector<Case> cases = {
        {"SetRect", [&] { a->SetRect(MakeItemRect(75, 0, 174, 49), true); }, 3, false},
        {"MoveTo", [&] { a->MoveTo(100, 20, true); }, 1, false},
        {"SetSize", [&] { a->SetSize(10, 5, true); }, 2, false},
        {"ResetPlacement", [&] { a->ResetPlacement(); }, 4, true},
        {"PlaceBelow", [&] { a->PlaceBelow(b, 6); }, 4, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Puts the rectangle back without a notice. Otherwise a case could find its target already
        // in place from the case before and send nothing.
        a->SetRect(MakeItemRect(75, 10, 174, 59), false);
        view.codes.clear();
        test.change();
        EXPECT_EQ(view.codes, Codes{test.code});
        // The second, identical call separates the two kinds: geometry is already at its target
        // and stays quiet, while placement sends code 4 again.
        test.change();
        EXPECT_EQ(view.codes, (test.again ? Codes{test.code, test.code} : Codes{test.code}));
    }
    // The last case placed a below b, yet its rectangle is unchanged: PlaceBelow stores the link
    // and leaves the moving to someone else.
    EXPECT_TRUE(ItemRectEquals(a->GetRect(), MakeItemRect(75, 10, 174, 59)));
    a->MoveTo(100, 20, false);
    // A move keeps the distance between edges: 174 - 75 = 99 gives a right edge of 199, and 59 -
    // 10 = 49 gives a bottom of 69.
    EXPECT_TRUE(ItemRectEquals(a->GetRect(), MakeItemRect(100, 20, 199, 69)));
}

TEST_F(ItemFixture, ChangesWithoutNotifyStaySilent) {
    a->SetRect(MakeItemRect(0, 0, 9, 9), false);
    a->MoveTo(5, 5, false);
    a->SetSize(20, 20, false);
    EXPECT_TRUE(view.codes.empty());
    EXPECT_TRUE(ItemRectEquals(a->GetRect(), MakeItemRect(5, 5, 24, 24)));
}

TEST_F(ItemFixture, SetSizeCountsBothEdgesIn) {
    a->SetRect(MakeItemRect(75, 0, 75, 0), false);
    // Both edges count as part of the item, so the far edge is start + size - 1: 75 + 700 - 1 =
    // 774 and 0 + 26 - 1 = 25.
    a->SetSize(700, 26, true);
    EXPECT_TRUE(ItemRectEquals(a->GetRect(), MakeItemRect(75, 0, 774, 25)));
    EXPECT_EQ(a->GetWidth(), 700);
    EXPECT_EQ(a->GetHeight(), 26);
}

TEST_F(ItemFixture, MovingAHugeItemStopsItsFarEdgesAtTheRange) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    a->SetRect(MakeItemRect(0, 0, 0, 0), false);
    // The right edge is now kMax - 1. Moving by 1000 would carry it past the 32-bit range, so it
    // has to stop at kMax and the item gets narrower.
    a->SetSize(kMax, kMax, false);
    a->MoveTo(1000, 2000, false);
    EXPECT_TRUE(ItemRectEquals(a->GetRect(), MakeItemRect(1000, 2000, kMax, kMax)));
    a->SetRect(MakeItemRect(-10, -10, 100, 100), false);
    // Nothing is cut off in this direction: the edges lie 110 apart and kMin + 110 still fits.
    a->MoveTo(kMin, kMin, false);
    EXPECT_TRUE(ItemRectEquals(a->GetRect(), MakeItemRect(kMin, kMin, kMin + 110, kMin + 110)));
    // The edges lie 4294967295 apart, which no signed 32-bit number can hold, so the distance has
    // to be worked out in a wider type before it is limited.
    a->SetRect(MakeItemRect(kMin, 0, kMax, 10), false);
    a->MoveTo(5, 0, false);
    EXPECT_TRUE(ItemRectEquals(a->GetRect(), MakeItemRect(5, 0, kMax, 10)));
}

TEST_F(ItemFixture, PlaceBelowRefusesNoAnchorItselfAndACycle) {
    b->PlaceBelow(a, 6);
    // Linking b is only preparation. Codes are cleared after it, and b gets its view after it, so
    // both lists show the refused calls alone.
    view.codes.clear();
    ItemView viewB;
    viewB.Attach(b);
    a->PlaceBelow(nullptr, 12);
    a->PlaceBelow(a, 12);
    a->PlaceBelow(b, 12);  // b already hangs below a
    EXPECT_TRUE(view.codes.empty());
    EXPECT_EQ(a->GetAnchor(), nullptr);
    EXPECT_EQ(a->GetVerticalAttach(), ITEM_ATTACH_FREE);
    EXPECT_EQ(b->GetDependent(), nullptr);
    EXPECT_EQ(b->GetAnchor(), a);
    EXPECT_TRUE(viewB.codes.empty());
}

TEST_F(ItemFixture, TheFirstItemPlacedBelowStaysTheDependent) {
    b->PlaceBelow(a, 6);
    c->PlaceBelow(a, 12);
    // An item remembers one dependent but can be the anchor of several. Here c has a as its anchor
    // although a names only b, so following dependents from a does not find c.
    EXPECT_EQ(a->GetDependent(), b);
    EXPECT_EQ(c->GetAnchor(), a);
    EXPECT_EQ(c->GetVerticalGap(), 12);
    EXPECT_EQ(c->GetVerticalAttach(), ITEM_ATTACH_BELOW);
    EXPECT_EQ(c->GetHorizontalAttach(), ITEM_ATTACH_FREE);
    // Being an anchor counts as a link too: a is attached to nothing itself but has a dependent.
    EXPECT_TRUE(a->HasLinks());
    EXPECT_TRUE(c->HasLinks());
    EXPECT_FALSE(a->HasNoPlacementLinks());

    c->ResetPlacement();
    EXPECT_FALSE(c->HasLinks());
    EXPECT_TRUE(c->HasNoPlacementLinks());
    EXPECT_EQ(c->GetVerticalGap(), 0);
    EXPECT_EQ(c->GetHorizontalAnchor(), nullptr);
    EXPECT_EQ(c->GetHorizontalGap(), 0);
}

TEST(ItemObservers, AnObserverThatDiesFirstLeavesTheItem) {
    CReportPageData page(u"Page");
    CReportTextData* item = page.AddTextItem();
    {
        ItemView view;
        view.Attach(item);
        EXPECT_TRUE(item->HasObserver(&view));
    }
    EXPECT_EQ(item->GetObserverCount(), 0u);
    // Notifies after the view has gone. A pointer left in the item's list would be used here.
    item->MoveTo(3, 3, true);
}

TEST(ItemObservers, AnItemThatDiesFirstIsForgottenByItsObservers) {
    ItemView view;
    RecordingView<CReportPageData> pageView;
    {
        CReportPageData page(u"Page");
        pageView.Attach(&page);
        view.Attach(page.AddTextItem());
        // Checked inside the block so that the null seen after it is known to come from the item's
        // destruction.
        EXPECT_NE(view.GetObserved(), nullptr);
    }
    EXPECT_EQ(view.GetObserved(), nullptr);
    EXPECT_EQ(pageView.GetObserved(), nullptr);
    // Detaching when nothing is observed has to do nothing, since the item and page no longer
    // exist.
    view.Detach();
    pageView.Detach();
}

TEST(ItemObservers, AttachMovesAnObserverAndKeepsItOnce) {
    CReportPageData page(u"Page");
    CReportTextData* first = page.AddTextItem();
    CReportTextData* second = page.AddTextItem();
    ItemView view;
    view.Attach(first);
    // Attaching to the same item again must not register the view twice, or each change would be
    // recorded twice.
    view.Attach(first);
    EXPECT_EQ(first->GetObserverCount(), 1u);
    view.Attach(second);
    EXPECT_EQ(first->GetObserverCount(), 0u);
    EXPECT_TRUE(second->HasObserver(&view));
    // A notice from the item the view has left must not reach it.
    first->MoveTo(9, 9, true);
    EXPECT_TRUE(view.codes.empty());
}

// An observer that removes another while being told: the removed one hears nothing more,
// whether it merely left or was destroyed.
TEST(ItemObservers, ObserversLeavingDuringANoticeAreSkipped) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "detached");
        CReportPageData page(u"Page");
        CReportTextData* item = page.AddTextItem();
        auto first = std::make_unique<ItemView>();
        auto second = std::make_unique<ItemView>();
        first->Attach(item);
        second->Attach(item);
        // Whichever is told first removes the other.
        ItemView* early = std::less<ItemView*>()(first.get(), second.get()) ? first.get() : second.get();
        // The view with the lower address is taken to be told first. std::less is used because it
        // orders unrelated pointers reliably, which the plain operator does not promise.
        std::unique_ptr<ItemView>& late = early == first.get() ? second : first;
        // Kept for reading the codes afterwards. It dangles once the view is destroyed, which is
        // why the check below runs only in the detached case.
        ItemView* lateRaw = late.get();
        early->onUpdate = [&] {
            // After a destroying round the pointer is empty, and a further notice must not go
            // through it.
            if (!late) return;
            if (destroy)
                late.reset();
            else
                late->Detach();
        };
        item->MoveTo(1, 1, true);
        EXPECT_EQ(early->codes, Codes{1});
        if (!destroy) {
            EXPECT_TRUE(lateRaw->codes.empty());
        }
        // Both ways of leaving take the late view off the item's list and keep the early one on
        // it.
        EXPECT_EQ(item->GetObserverCount(), 1u);
    }
}

} // namespace
