/*
 * Exercises the table of Po readings as a growing array, a byte stream, a described value and a
 * report table. Stream tests write a table to a string, compare or alter its bytes and read them
 * back into another table. Indices, counts and minutes are unsigned 16-bit numbers, so the largest
 * value, 65535, is tried where a limit or a lost sign would show. The report tests need a page to
 * add to, and check that an empty table still yields its columns.
 */
#include "conditions/PoTable.h"

#include "conditions/ConditionsDescriptors.h"
#include "foundation/NMeta.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A failed write is recorded by the expectation, but the bytes written so far are still returned.
std::string Written(const PoTable& table)
{
    std::ostringstream out;
    EXPECT_TRUE(table.WriteToStream(out));
    return out.str();
}

// The result is handed back unchecked, because some callers expect the read to fail.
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
    // Fifteen bytes: 1 for the version, 2 for the count, 2 zeros and 10 for the default reading
    // (an 8-byte double and 2 bytes of minutes). Each stored reading adds 10 more, with the low
    // byte first.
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
    // Setting index 5 of an empty table makes six readings; the five skipped ones are filled with
    // the default reading, zero in both members.
    ASSERT_TRUE(table.SetPoint(5, 755.5, 42));
    ASSERT_EQ(table.GetCount(), 6);
    for (std::uint16_t i = 0; i < 5; ++i) {
        EXPECT_EQ(table[i].m_Po, 0.0);
        EXPECT_EQ(table[i].m_Minutes, 0);
    }
    EXPECT_EQ(table[5].m_Po, 755.5);
    EXPECT_EQ(table[5].m_Minutes, 42);
    // An index already inside the table overwrites its reading and leaves the count alone.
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
    // Byte 1 is the low byte of the count, so the header now claims 3 while the body still holds
    // 2.
    bytes[1] = 3;
    PoTable table;
    // The table starts with a reading of its own, so that being emptied by the failed read can be
    // seen.
    table.SetPoint(0, 9.0, 9);
    EXPECT_FALSE(ReadInto(table, bytes));
    EXPECT_EQ(table.GetCount(), 0);

    // Two unsupported versions, 0 and 2, then a valid version that promises 65535 readings and
    // ends before the default reading. Only the last gets far enough to clear the table.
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
    // Two empty texts would also compare equal above, so this makes sure that the label has
    // content.
    EXPECT_FALSE(tree.Values[1].Label.IsEmpty());
}

TEST(PoTableTest, ReportRows)
{
    CReportPageData page(u"Page");
    PoTable table;
    CReportTableData* empty = table.AddToReport(&page, nullptr, true);
    ASSERT_NE(empty, nullptr);
    ASSERT_EQ(empty->GetColumnCount(), 3u);
    EXPECT_EQ(empty->GetTitleText(), CStr(6370u));
    EXPECT_EQ(empty->GetColumn(0)->title.GetText(), u" ");
    EXPECT_EQ(empty->GetColumn(1)->title.GetText(), CStr(6371u));
    // Only the presence of the pressure unit is checked, so the title may hold other text around
    // it.
    EXPECT_NE(empty->GetColumn(2)->title.GetText().ToUtf8().find(DPoPress().GetUnitLabel().ToUtf8()), std::string::npos);
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(empty->GetColumn(c)->data->GetRowCount(), 0u);
        EXPECT_EQ(empty->GetColumn(c)->alignment, COLUMN_ALIGN_RIGHT);
    }

    table.SetPoint(0, 755.25, 0);
    table.SetPoint(1, 757.5, 65535);
    // Passing the earlier table and false for the last argument gives a continuation whose title
    // is a single blank.
    CReportTableData* rows = table.AddToReport(&page, empty, false);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->GetTitleText(), u" ");
    // The first column counts rows from 1, although the table's indices start at 0. The minutes
    // 65535 must print without a sign.
    const char* expected[2][2] = {{"1", "0"}, {"2", "65535"}};
    for (std::size_t r = 0; r < 2; ++r) {
        EXPECT_EQ(rows->GetColumn(0)->GetCellText(r).ToUtf8(), expected[r][0]);
        EXPECT_EQ(rows->GetColumn(1)->GetCellText(r).ToUtf8(), expected[r][1]);
        // The expected text uses the same pressure formatting as the report, so the check does not
        // depend on which unit is set.
        EXPECT_EQ(rows->GetColumn(2)->GetCellText(r), DPoPress(table[static_cast<std::uint16_t>(r)].m_Po).Format());
    }
    EXPECT_EQ(page.GetItemCount(), 2u);
    // Without a page there is nothing to add to, and the answer is null.
    EXPECT_EQ(table.AddToReport(nullptr, nullptr, true), nullptr);
}
