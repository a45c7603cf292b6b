/*
 * Checks how a pressure table turns the selection bytes of a legacy record into report assignments
 * for each row. One path reads a flag byte per row, with bit meanings that depend on the layout;
 * the other works from pressures, the Po and a rule byte, and adds a few flag bits. Both take the
 * record and the block's start within it, use the row count of the table, and replace whatever was
 * selected before. The table therefore needs its rows before a record is applied.
 */
#include "conditions/CPressureTable.h"
#include "conditions/LegacyRecord.h"
#include "conditions/tests/LegacyBytes.h"
#include "conditions/tests/LegacyVectors.h"
#include "conditions/tests/PointReports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace {

// Not zero, so that a read which forgets to add the block's start misses the bytes written here.
constexpr std::size_t kSelBlock = 40;  // where the test puts the block inside its record

// A legacy record with the block at kSelBlock holding the flags and pressures of the rows.
struct SelRecord {
    LegacyRecordBytes rec{kSelBlock + 19000};
    // Refers to the buffer of the member above and so has to be declared after it. A copied
    // SelRecord would still refer to the bytes of the original.
    std::vector<std::uint8_t>& bytes = rec.bytes;
    void Byte(std::size_t offset, std::uint8_t v) { rec.U8(kSelBlock + offset, v); }
    // Writes no point count; the table's rows decide how many pressures are read. Flag bytes stay
    // 0 unless Byte sets them.
    void Isotherm(float po, const std::vector<float>& pressures, std::uint8_t rule) {
        rec.F32(kSelBlock + 8524, po);
        for (std::size_t i = 0; i < pressures.size(); ++i) rec.F32(kSelBlock + 8604 + 4 * i, pressures[i]);
        rec.U8(kSelBlock + 8334, rule);
    }
};

// 100 summary, 103 BET, 104 Langmuir, 105 t-plot, 106/107 BJH, 108 HK, 109 DR, 110 MP, all
// working on points, at positions 0 to 8.
const CReportListBase& AllLegacyReports() {
    static const PointReportList list{{100, true}, {103, true}, {104, true}, {105, true}, {106, true},
                                      {107, true}, {108, true}, {109, true}, {110, true}};
    return list;
}

class LegacySelections : public ::testing::Test {
protected:
    // The ids selected for each row.
    static std::vector<std::set<ReportID>> Selected(const CPressureTable& table) {
        std::vector<std::set<ReportID>> out(table.GetRowCount());
        const CReportListBase& list = table.GetReportList();
        for (std::uint16_t r = 0; r < table.GetRowCount(); ++r)
            for (std::uint16_t k = 0; k < list.GetCount(); ++k)
                if (table.GetRow(r).IsAssigned(k)) out[r].insert(list.GetAt(k)->GetReportId());
        return out;
    }
    static void AddRows(CPressureTable& table, std::uint16_t n) {
        for (std::uint16_t i = 0; i < n; ++i) table.InsertRow(CPressureData(1.0), i);
        // With everything assigned beforehand, a report that the import fails to clear shows up in
        // the compared sets.
        table.SetAllRowsAssigned(true);  // every import starts by clearing
    }
};

TEST_F(LegacySelections, FlagBitsByLayout) {
    struct Case {
        const char* name;
        bool layoutB;
        std::uint8_t flags;
        std::set<ReportID> expected;
    };
    // Bits 1 and 2 mean the same in both layouts. Bits 4, 8 and 16 select 108, 109, 110 through
    // ApplyLegacyFlagsA but 106, 107, 100 through ApplyLegacyFlagsB. The upper three bits select
    // nothing.
    const Case cases[] = {
        {"A 1", false, 1, {103, 104}},
        {"A 2", false, 2, {105}},
        {"A 4 8 16", false, 4 | 8 | 16, {108, 109, 110}},
        {"B 0x1F", true, 0x1F, {103, 104, 105, 106, 107, 100}},
        {"B 4", true, 4, {106}},
        {"B 16", true, 16, {100}},
        {"A 0", false, 0, {}},
        {"A high bits", false, 0xE0, {}},
    };
    for (const Case& c : cases) {
        CPressureTable table(AllLegacyReports());
        AddRows(table, 2);
        SelRecord rec;
        // Only row 1 gets a flag byte. Row 0 reads 0 and must end up empty although AddRows had
        // assigned every report to it.
        rec.Byte(827 + 1, c.flags);
        if (c.layoutB)
            table.ApplyLegacyFlagsB(rec.bytes, kSelBlock);
        else
            table.ApplyLegacyFlagsA(rec.bytes, kSelBlock);
        const auto sel = Selected(table);
        EXPECT_TRUE(sel[0].empty()) << c.name;
        EXPECT_EQ(sel[1], c.expected) << c.name;
    }
}

TEST_F(LegacySelections, BetNeedsLangmuirAndAbsentTypesAreSkipped) {
    // Without 104 the first bit selects nothing, not even 103, since the two go together. The bits
    // for 109 and 110 are passed over in the same way.
    const PointReportList noLangmuir{{103, true}, {105, true}, {108, true}};
    CPressureTable table(noLangmuir);
    AddRows(table, 1);
    SelRecord rec;
    rec.Byte(827, 0x1F);
    table.ApplyLegacyFlagsA(rec.bytes, kSelBlock);
    EXPECT_EQ(Selected(table)[0], (std::set<ReportID>{105, 108}));
    rec.Isotherm(100.0f, {50.0f}, 0);
    // 3 sets bits 1 and 2. The pair is skipped again and 105 stays, while 108 from the call before
    // has to disappear.
    rec.Byte(18604, 3);
    table.ApplyLegacyIsothermFlags(rec.bytes, kSelBlock);
    EXPECT_EQ(Selected(table)[0], (std::set<ReportID>{105}));
}

TEST_F(LegacySelections, FlagsPastTheRecordReadAsZero) {
    CPressureTable table(AllLegacyReports());
    AddRows(table, 5);
    // 40 + 827 + 2 = 869 bytes, so the last two are the flags of rows 0 and 1, and row 2 already
    // reads past the end.
    std::vector<std::uint8_t> shortRecord(kSelBlock + 827 + 2, 0x02);  // flags of rows 0 and 1 only
    table.ApplyLegacyFlagsA(shortRecord, kSelBlock);
    const auto sel = Selected(table);
    EXPECT_EQ(sel[1], std::set<ReportID>{105});
    EXPECT_TRUE(sel[2].empty());
    EXPECT_TRUE(sel[4].empty());
    table.ApplyLegacyIsothermFlags(shortRecord, kSelBlock);  // no Po, no pressures: nothing
    for (const auto& s : Selected(table)) EXPECT_TRUE(s.empty());
    // An empty record must simply be accepted; nothing is compared after it.
    table.ApplyLegacyFlagsB({}, 0);
}

TEST_F(LegacySelections, SingleRatiosMatchNumpy) {
    for (const auto& c : legacyref::kRatios) EXPECT_EQ(legacy::SingleRatio(c.pressure, c.po), c.ratio) << c.pressure;
    // A Po of 0 is not caught: the division gives infinity, or NaN for 0 / 0.
    EXPECT_EQ(legacy::SingleRatio(1.0f, 0.0f), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(legacy::SingleRatio(0.0f, 0.0f)));
}

TEST_F(LegacySelections, IsothermBranchesAndSummaryRules) {
    const auto& level = legacyref::kRatios;
    struct Case {
        const char* name;
        float po;
        std::vector<float> pressures;
        std::uint8_t rule;
        std::vector<std::set<ReportID>> expected;
    };
    // With a Po of 100, the pressures 10, 40, 80 rise and take 106, and 70 and 30 fall and take
    // 107. 120 gives a ratio of 1.2, and above 1 a row takes neither. Rules 1 and 2 add the
    // summary, 100, to certain rows; rules 0 and 3 add none.
    const Case cases[] = {
        {"rising, one falling", 100.0f, {10, 40, 80, 70, 30, 120}, 0,
         {{106}, {106}, {106}, {107}, {107}, {}}},
        {"rule 1, falls after the maximum", 100.0f, {10, 50, 200, 150}, 1, {{106}, {106, 100}, {}, {}}},
        {"rule 1, all rising, last r 0.8", 100.0f, {10, 50, 80}, 1, {{106}, {106, 100}, {106, 100}}},
        {"rule 1, all rising, last above Po", 100.0f, {10, 50, 80, 150}, 1,
         {{106, 100}, {106}, {106, 100}, {}}},
        {"rule 2 after the maximum", 100.0f, {10, 200, 90, 40}, 2, {{106}, {}, {107, 100}, {107}}},
        {"rule 2 without a pressure above 0", 100.0f, {0, 0}, 2, {{106, 100}, {106}}},
        {"rule 3", 100.0f, {10, 50}, 3, {{106}, {106}}},
        {"equal in single precision stays rising", level[6].po, {level[6].pressure, level[7].pressure}, 0,
         {{106}, {106}}},
        {"no rows", 100.0f, {}, 1, {}},
    };
    for (const Case& c : cases) {
        CPressureTable table(AllLegacyReports());
        AddRows(table, static_cast<std::uint16_t>(c.pressures.size()));
        SelRecord rec;
        rec.Isotherm(c.po, c.pressures, c.rule);
        table.ApplyLegacyIsothermFlags(rec.bytes, kSelBlock);
        EXPECT_EQ(Selected(table), c.expected) << c.name;
    }
    // Bits 1 and 2 of the isotherm block; bits 4 to 16 mean nothing there.
    CPressureTable table(AllLegacyReports());
    AddRows(table, 1);
    SelRecord rec;
    // 150 / 100 is above 1 and rule 0 adds no summary, so what is selected can only come from the
    // flag byte.
    rec.Isotherm(100.0f, {150.0f}, 0);
    rec.Byte(18604, 0x1F);
    table.ApplyLegacyIsothermFlags(rec.bytes, kSelBlock);
    EXPECT_EQ(Selected(table)[0], (std::set<ReportID>{103, 104, 105}));
}

} // namespace
