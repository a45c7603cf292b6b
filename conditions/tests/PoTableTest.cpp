#include "conditions/PoTable.h"

#include "conditions/ConditionsDescriptors.h"
#include "foundation/NMeta.h"
#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string Written(const PoTable& table)
{
    std::ostringstream out;
    EXPECT_TRUE(table.WriteToStream(out));
    return out.str();
}

bool ReadInto(PoTable& table, const std::string& bytes)
{
    std::istringstream in(bytes);
    return table.ReadFromStream(in);
}

} // namespace

// Version byte 1, count, a 16-bit 0, the default reading, then each reading (Po double, minutes).
TEST(PoTableTest, StreamForm)
{
    PoTable table;
    EXPECT_EQ(Written(table), Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    ASSERT_TRUE(table.SetPoint(0, 760.0, 65535));
    const std::string one = Written(table);
    // 760.0 = 0x4087C00000000000
    EXPECT_EQ(one, Bytes({1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                          0, 0, 0, 0, 0, 0xC0, 0x87, 0x40, 0xFF, 0xFF}));
    PoTable read;
    ASSERT_TRUE(ReadInto(read, one));
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read[0].m_Po, 760.0);
    EXPECT_EQ(read[0].m_Minutes, 65535);  // the minutes carry no sign
}

TEST(PoTableTest, SetPointGrowsAndRefusesTheLastIndex)
{
    PoTable table;
    ASSERT_TRUE(table.SetPoint(5, 755.5, 42));
    ASSERT_EQ(table.GetCount(), 6);
    for (std::uint16_t i = 0; i < 5; ++i) {
        EXPECT_EQ(table[i].m_Po, 0.0);
        EXPECT_EQ(table[i].m_Minutes, 0);
    }
    EXPECT_EQ(table[5].m_Po, 755.5);
    EXPECT_EQ(table[5].m_Minutes, 42);
    ASSERT_TRUE(table.SetPoint(2, 757.0, 7));
    EXPECT_EQ(table.GetCount(), 6);
    EXPECT_EQ(table[2].m_Po, 757.0);

    // 65536 readings do not fit a 16-bit count: nothing changes, the default reading included.
    EXPECT_FALSE(table.SetPoint(65535, 1.0, 1));
    EXPECT_EQ(table.GetCount(), 6);
    EXPECT_EQ(table.GetDefault().m_Po, 0.0);
}

// A body that promises three readings but holds two fails, and the table is emptied.
TEST(PoTableTest, ShortBodyResets)
{
    PoTable source;
    source.SetPoint(0, 750.0, 1);
    source.SetPoint(1, 751.0, 2);
    std::string bytes = Written(source);
    bytes[1] = 3;
    PoTable table;
    table.SetPoint(0, 9.0, 9);
    EXPECT_FALSE(ReadInto(table, bytes));
    EXPECT_EQ(table.GetCount(), 0);

    for (const std::string& bad : {Bytes({0, 0, 0}), Bytes({2, 0, 0, 0, 0}), Bytes({1, 0xFF, 0xFF, 0, 0})}) {
        PoTable t;
        t.SetPoint(0, 9.0, 9);
        EXPECT_FALSE(ReadInto(t, bad));
        EXPECT_EQ(t.GetCount(), bad[0] == 1 ? 0 : 1);  // a refused version leaves the table alone
    }
}

TEST(PoTableTest, ReadingDescription)
{
    RegisterConditionsDescriptors();
    const NMeta::STypeValue tree = Describe(PoPoint(758.25, 90));
    ASSERT_EQ(tree.Values.size(), 2u);
    EXPECT_EQ(tree.Values[0].Raw.ToUtf8(), "758.25");
    EXPECT_EQ(tree.Values[0].Label.ToUtf8(), CStr(3514u).ToUtf8());
    EXPECT_EQ(tree.Values[1].Raw.ToUtf8(), "90");
    EXPECT_EQ(tree.Values[1].Label.ToUtf8(), CStr(3537u).ToUtf8());
    EXPECT_FALSE(tree.Values[1].Label.IsEmpty());
}
