/*
 * Checks how a list of freed file blocks joins neighbours, hands out space and keeps its stored
 * form. Each test builds its own list from position and length pairs and looks at the sorted
 * blocks that result. The last one also sends a list through bytes and back, then feeds the reader
 * damaged records.
 */
#include "datafiles/CFreeList.h"

#include "datafiles/ByteFields.h"

#include <gtest/gtest.h>

namespace {

TEST(CFreeListTest, MergesAcrossSmallGapsOnly) {
    struct Case {
        // The first block covers 50 to 100. A second at 118 leaves a gap of 18 bytes and is
        // joined, giving 50 to 128 or length 78; one at 119 leaves 19 and stays apart.
        std::uint32_t secondAt;
        std::size_t blocks;
    } cases[] = {{118, 1}, {119, 2}, {100, 1}, {90, 1}};
    for (auto c : cases) {
        CFreeList list;
        list.Add(50, 50);
        list.Add(c.secondAt, 10);
        EXPECT_EQ(list.GetBlocks().size(), c.blocks) << c.secondAt;
        if (c.blocks == 1) {
            EXPECT_EQ(list.GetBlocks()[0], (SFreeBlock{50, std::max<std::uint32_t>(c.secondAt + 10, 100) - 50}));
        }
    }
}

TEST(CFreeListTest, NeverMergesOverALiveSection) {
    // An 18-byte section (a header and no data) lies exactly between two freed blocks.
    CFreeList list;
    // True when the gap between two blocks, here 100 to 118, holds the section. Without this
    // answer the 18-byte gap would be joined.
    auto live = [](std::uint32_t from, std::uint32_t to) { return from <= 100 && 118 <= to; };
    list.Add(50, 50, live);
    list.Add(118, 20, live);
    ASSERT_EQ(list.GetBlocks().size(), 2u);
    EXPECT_EQ(list.Take(60), 0u); // no block of 60: the merged one would have covered the section
    EXPECT_EQ(list.Take(50), 50u);
}

TEST(CFreeListTest, TakeDropAndCapacity) {
    CFreeList list;
    list.Add(1000, 100);
    list.Add(200, 30);
    EXPECT_EQ(list.Take(0), 0u);
    EXPECT_EQ(list.Take(0x7FFFFFFF), 0u);
    EXPECT_EQ(list.Take(40), 1000u); // first fit by position
    EXPECT_EQ(list.GetBlocks()[1], (SFreeBlock{1040, 60}));
    EXPECT_EQ(list.Take(30), 200u); // taken whole
    EXPECT_EQ(list.GetBlocks().size(), 1u);
    list.DropFrom(1040);
    EXPECT_TRUE(list.GetBlocks().empty());

    // Two end records count towards the capacity: 47 blocks make 49 of 50, and the 48th reaches
    // 50, so the capacity grows to 100. The stream is then 5 + 100 * 8 = 805 bytes.
    for (std::uint32_t i = 0; i < 47; ++i) list.Add(100 + 100 * i, 10);
    EXPECT_EQ(list.GetCapacity(), 50);
    list.Add(100 + 100 * 47, 10);
    EXPECT_EQ(list.GetCapacity(), 100);
    EXPECT_EQ(list.GetStreamSize(), 805u);
}

TEST(CFreeListTest, StoredForm) {
    CFreeList list;
    list.Add(64, 32);
    std::string bytes;
    list.Write(bytes);
    ASSERT_EQ(bytes.size(), 405u);
    const std::string head("\x01\x32\x00\x03\x00\xFF\xFF\xFF\xFF\x00\x00\x00\x00\x40\x00\x00\x00\x20\x00\x00\x00"
                           "\xFF\xFF\xFF\x7F\x00\x00\x00\x00", 29);
    EXPECT_EQ(bytes.substr(0, 29), head);
    EXPECT_EQ(bytes.find_first_not_of('\0', 29), std::string::npos);

    CFreeList back;
    ByteReader r(bytes);
    ASSERT_TRUE(back.Read(r));
    EXPECT_EQ(back.GetBlocks(), list.GetBlocks());

    // A record cut short, a first byte of 2, and a count of 64 above the capacity of 50. The list
    // still holds a block before the first of them, so a failed read must also empty it.
    for (std::string bad : {bytes.substr(0, 100), std::string("\x02", 1) + bytes.substr(1),
                            bytes.substr(0, 3) + std::string("\x40\x00", 2) + bytes.substr(5)}) {
        ByteReader rb(bad);
        EXPECT_FALSE(back.Read(rb));
        EXPECT_TRUE(back.GetBlocks().empty());
    }
}

} // namespace
