/*
 * Checks that data sets stay sorted by name, so adding one can shift the indices of others, and
 * that a set lives only as long as its use count.
 */
#include "schedule/SScrDataSetList.h"

#include <gtest/gtest.h>

namespace {

TEST(SScrDataSetList, SortsByCodeUnitsSoIndicesFollowTheNames) {
    SScrDataSetList list(1);
    list.Add(u"b");
    list.Add(u"a");
    EXPECT_EQ(list.IndexOf(u"a"), 0);
    EXPECT_EQ(list.IndexOf(u"b"), 1);
    list.Add(u"B"); // upper case sorts before lower case
    EXPECT_EQ(list.IndexOf(u"B"), 0);
    EXPECT_EQ(list.IndexOf(u"a"), 1);
    EXPECT_EQ(list.IndexOf(u"b"), 2);
    // An unknown name gives 0, the same as the first set; only Find tells them apart.
    EXPECT_EQ(list.IndexOf(u"missing"), 0);
    EXPECT_EQ(list.Find(u"missing"), nullptr);
    EXPECT_EQ(list.GetCount(), 3);
}

TEST(SScrDataSetList, TheLastReleaseRemovesTheSet) {
    SScrDataSetList list(1);
    auto* set = list.Add(u"points");
    set->SetParameterCount(3);
    EXPECT_EQ(set->GetParameterCount(), 3);
    EXPECT_EQ(set->owner, &list);
    // Add left the count at 1 and this makes it 2, so the first Release leaves 1.
    ++set->useCount;
    set->Release();
    ASSERT_EQ(list.Find(u"points"), set);
    EXPECT_EQ(set->useCount, 1);
    set->Release();
    EXPECT_EQ(list.GetCount(), 0);
}

} // namespace
