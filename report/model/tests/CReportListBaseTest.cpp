/*
 * Exercises a list of report type pointers that may or may not own its entries. Empty entries are
 * allowed and keep their position until a copy leaves them out. Ownership decides whether removal
 * deletes an entry, and the tests follow this through a counter of living objects. CloneFrom()
 * turns a list into an owning one, whatever it held before.
 */
#include "report/model/CReportListBase.h"
#include "report/model/tests/TestReportType.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CReportListBase, PositionsAndIdentifiers) {
    CReportListBase list;
    EXPECT_FALSE(list.IsOwning());
    TestReportType bet(103), first(102), second(102);
    EXPECT_EQ(list.Append(&bet), 1);
    list.Append(nullptr);
    list.Append(&first);
    list.Append(&second);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetAt(0), &bet);
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(list.GetAt(65535), nullptr);
    // An empty entry before the match is passed over rather than asked.
    EXPECT_EQ(list.IndexOfId(102), 2);
    EXPECT_EQ(list.FindById(102), &first);
    EXPECT_EQ(list.IndexOfId(999), -1);
    EXPECT_EQ(list.FindById(999), nullptr);
    // Positions start at 0, so 4 is just past the end of four entries and nothing is removed.
    EXPECT_EQ(list.RemoveAt(4), 0);
    EXPECT_EQ(list.RemoveAt(1), 1);
    EXPECT_EQ(list.GetAt(1), &first);
    // Not owning: the report type outlives its removal (ASan would see a delete of the stack).
    EXPECT_EQ(list.RemoveAt(0), 1);
    EXPECT_EQ(list.GetAt(0), &first);
    EXPECT_EQ(bet.GetReportId(), 103);
}

TEST(CReportListBase, AShallowCopyLeavesOutEmptyEntriesAndOwnsNothing) {
    // Declared before the list because the report types update it when they are destroyed.
    int alive = 0;
    CReportListBase list;
    list.SetOwning(true);
    list.Append(new TestReportType(100, 0, &alive));
    list.Append(nullptr);
    list.Append(new TestReportType(103, 0, &alive));
    auto copy = list.ShallowCopy();
    EXPECT_EQ(copy->GetCount(), 2);
    EXPECT_FALSE(copy->IsOwning());
    // Without the empty entry, position 2 of the list becomes position 1 of the copy.
    EXPECT_EQ(copy->GetAt(1), list.GetAt(2));
    copy->RemoveAt(0);
    copy.reset();
    EXPECT_EQ(alive, 2);
    list.RemoveAll();
    EXPECT_EQ(alive, 0);
}

TEST(CReportListBase, CloneFromReplacesTheEntriesWithOwnedClones) {
    int alive = 0;
    CReportListBase prototypes;
    prototypes.SetOwning(true);
    auto* bet = new TestReportType(103, 0, &alive);
    bet->value = 7;
    auto* failing = new TestReportType(104, 0, &alive);
    failing->failClone = true;
    prototypes.Append(new TestReportType(100, 0, &alive));
    prototypes.Append(failing);
    prototypes.Append(bet);
    EXPECT_EQ(alive, 3);

    CReportListBase document;
    TestReportType borrowed(999);
    document.Append(&borrowed);  // not owned: survives the clone
    // The borrowed entry must leave while the list is still not owning; switching first would
    // delete an object on the stack.
    document.CloneFrom(prototypes, nullptr);
    EXPECT_TRUE(document.IsOwning());
    // The failed clone is skipped without a gap, so 103 moves from position 2 to 1.
    EXPECT_EQ(document.GetCount(), 2);
    EXPECT_EQ(alive, 5);
    EXPECT_EQ(document.IndexOfId(103), 1);
    EXPECT_EQ(static_cast<TestReportType*>(document.FindById(103))->value, 7);
    EXPECT_NE(document.FindById(103), bet);

    // Again from the prototypes: the owned clones go first.
    document.CloneFrom(prototypes, nullptr);
    // Three prototypes and two new clones; 7 would mean the earlier clones had leaked.
    EXPECT_EQ(alive, 5);
    static_cast<TestReportType*>(document.GetAt(1))->value = 3;
    document.ResetAll();
    EXPECT_EQ(static_cast<TestReportType*>(document.GetAt(1))->value, 0);

    // Even from a copy of its own entries.
    auto own = document.ShallowCopy();
    // The source points at the very entries being replaced, so the clones must be made before the
    // old ones are deleted. Afterwards its pointers are stale, and it may only be destroyed.
    document.CloneFrom(*own, nullptr);
    EXPECT_EQ(document.GetCount(), 2);
    EXPECT_EQ(alive, 5);
    own.reset();
    document.RemoveAt(0);
    EXPECT_EQ(alive, 4);
}

} // namespace
