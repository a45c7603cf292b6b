/*
 * Checks how a collected pressure table turns the points assigned to each report into that
 * report's pressure range, and into the two branch pressures of the summary. A point carries one
 * bit per position in the table's own report list, while the ranges are written to the reports in
 * the options; the two are matched by report id. After a run the bits mean something else: they
 * mark the unassigned rows of the branch that lie inside the new range.
 */
#include "conditions/CGasCollPressTable.h"
#include "conditions/ISummaryBranchPressure.h"
#include "conditions/tests/ConditionsBytes.h"
#include "report/model/CPressureRange.h"
#include "report/model/CReportOptionsBase.h"
#include "report/model/tests/TestReportType.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// A point-selection report kind with its pressure range.
class AssignKind : public TestReportType {
public:
    explicit AssignKind(ReportID id) : TestReportType(id) {}
    bool UsesPointSelection() const override { return true; }
    CPressureRange* GetPressureRange() override { return &range; }
    // Defined further down, because it has to create an AssignSummaryKind, which derives from this
    // class.
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    // The start values 0.3 and 0.4 differ from every limit the tests expect from an assignment, so
    // a range left alone can be recognised.
    CPressureRange range{0.3, 0.4, 1};
};

class AssignSummaryKind : public AssignKind, public ISummaryBranchPressure {
public:
    AssignSummaryKind() : AssignKind(100) {}
    void SetBranchPressure(int index, double value) override { pressures.at(static_cast<std::size_t>(index)) = value; }
    // 9.0 means never written. An assignment that finds no point on a branch writes -1.0 instead.
    std::array<double, 2> pressures{9.0, 9.0};
};

// Picks the class by id, so a cloned summary still answers to ISummaryBranchPressure. Only the
// range is carried over; the branch pressures of a copy start at 9.0 again.
CReportTypeBase* AssignKind::Clone(CCoordSubset* owner) const {
    (void)owner;
    AssignKind* copy = GetReportId() == 100 ? new AssignSummaryKind : new AssignKind(GetReportId());
    copy->range.CopyFrom(range);
    return copy;
}

class AssignOptions : public CReportOptionsBase {
public:
    std::uint16_t GetSubsetId() const override { return 901; }
    void Reset() override {}
};

// The table's list: positions 0 to 4 are 100, 102, 103, 107 and 121; the options lack 121.
class ReportPointAssignment : public ::testing::Test {
protected:
    // The offered list is local and owns its reports, so it is gone after the constructor. Tests
    // must reach the reports through the options, as Kind() does.
    ReportPointAssignment() {
        tableList.SetOwning(true);
        for (ReportID id : {100, 102, 103, 107, 121}) tableList.Append(id == 100 ? new AssignSummaryKind : new AssignKind(id));
        CReportListBase offered;
        offered.SetOwning(true);
        for (ReportID id : {100, 102, 103, 107}) offered.Append(id == 100 ? new AssignSummaryKind : new AssignKind(id));
        options.FillReportList(offered);
        table = std::make_unique<CGasCollPressTable>(tableList);
        // Adsorption rows 0-5, desorption from the adsorption end (row 5) on.
        const double relative[] = {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.25, 0.2, 0.15, 0.1};
        // The absolute pressure is the relative one times 700, so row 0 has 35 and row 5, the top,
        // has 210.
        for (std::uint16_t i = 0; i < 10; ++i)
            table->GetPoints().InsertRow(CPressureData(relative[i] * 700.0, relative[i]), i);
        table->m_adsorptionCount = 6;
    }

    // Looks only among the options, so it works for 100, 102, 103 and 107; there is no entry for
    // 121 to dereference.
    AssignKind& Kind(ReportID id) { return dynamic_cast<AssignKind&>(*options.GetReportList().FindById(id)); }
    // The position counts in the table's list and is not a report id: position 2 stands for report
    // 103.
    void Assign(std::uint16_t position, std::initializer_list<std::uint16_t> rows) {
        for (std::uint16_t i : rows) table->GetPoints().GetRow(i).SetAssigned(position, true);
    }
    std::vector<int> Assigned(std::uint16_t position) const {
        std::vector<int> rows;
        for (std::uint16_t i = 0; i < table->GetRowCount(); ++i)
            if (table->GetPoints().GetRow(i).IsAssigned(position)) rows.push_back(i);
        return rows;
    }

    CReportListBase tableList;
    AssignOptions options;
    std::unique_ptr<CGasCollPressTable> table;
};

// Limits fall halfway between the outermost assigned row and its neighbour outside. For 103, rows
// 1 and 3 give (0.05 + 0.1) / 2 = 0.075 and (0.2 + 0.25) / 2 = 0.225. For 107, row 9 has no
// neighbour beyond it, so the lower limit is 0.
TEST_F(ReportPointAssignment, RangesAndBitsPerReportKind) {
    Assign(0, {2, 7});        // summary: one adsorption, one desorption point
    Assign(1, {0, 1});        // isotherm
    Assign(2, {1, 3, 8});     // 103: row 2 lies between, row 8 is off the branch
    Assign(3, {7, 9});        // 107 on the desorption branch, down to its last row
    Assign(4, {4});           // 121: not among the options
    Kind(107).range.SetMode(1);

    ASSERT_TRUE(table->AssignReportPoints(options, 0, false));  // never read: not refused

    const auto& summary = dynamic_cast<AssignSummaryKind&>(Kind(100));
    // Index 0 takes the adsorption point, row 2 with 0.15, and index 1 the desorption point, row 7
    // with 0.2. The summary's range becomes 0 to 1 and its bits are cleared.
    EXPECT_EQ(summary.pressures[0], 0.15);
    EXPECT_EQ(summary.pressures[1], 0.2);
    struct Expect {
        ReportID id;
        std::uint16_t position;
        double low, high;
        std::vector<int> rows;
    };
    const Expect cases[] = {
        {100, 0, 0.0, 1.0, {}},
        {102, 1, 0.0, 1.0, {}},
        {103, 2, (0.05 + 0.1) * 0.5, (0.25 + 0.2) * 0.5, {2}},
        {107, 3, 0.0, (0.25 + 0.2) * 0.5, {8}},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.id);
        const CPressureRange& range = *Kind(c.id).GetPressureRange();
        EXPECT_DOUBLE_EQ(range.GetLowerLimit(), c.low);
        EXPECT_DOUBLE_EQ(range.GetUpperLimit(), c.high);
        EXPECT_EQ(range.GetMode(), 1);
        EXPECT_EQ(Assigned(c.position), c.rows);
    }
    // Report 121 has no partner in the options, so its bits keep their old meaning.
    EXPECT_EQ(Assigned(4), std::vector<int>{4});
}

// The summary's branch pressures split at the adsorption end: rows before it are adsorption,
// the end row itself already desorption; with a single Po the end moves one row on.
TEST_F(ReportPointAssignment, SummarySplitsAtTheAdsorptionEndRow) {
    struct Case {
        std::uint8_t singlePo;
        std::vector<std::uint16_t> rows;
        double adsorption, desorption;
    };
    const Case cases[] = {
        {0, {4, 5}, 0.25, 0.3},   // end 5: row 4 adsorbs, row 5 desorbs
        {0, {5}, -1.0, 0.3},
        {0, {4}, 0.25, -1.0},
        {1, {4, 5}, 0.3, -1.0},   // end 6: both adsorb, the last one counts
        {1, {5, 6}, 0.3, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.singlePo) << " " << c.adsorption << " " << c.desorption);
        // The table is shared by all cases, so the bits of the previous one must go first.
        for (std::uint16_t i = 0; i < table->GetRowCount(); ++i) table->GetPoints().GetRow(i).SetAssigned(0, false);
        table->m_singlePo = c.singlePo;
        for (std::uint16_t row : c.rows) table->GetPoints().GetRow(row).SetAssigned(0, true);
        ASSERT_TRUE(table->AssignReportPoints(options, 0, true));
        const auto& summary = dynamic_cast<AssignSummaryKind&>(Kind(100));
        EXPECT_EQ(summary.pressures[0], c.adsorption);
        EXPECT_EQ(summary.pressures[1], c.desorption);
    }
}

// With no points both limits sit at the top of the scale, 1000 absolute or 1 relative, which
// leaves a range of no width. The summary differs: it keeps the full range 0 to 1 and reports -1
// for both branches.
TEST_F(ReportPointAssignment, NothingAssignedGivesTheTopAbsoluteOrRelative) {
    Kind(103).range.SetMode(0);  // absolute: column 0, top 1000 mmHg
    ASSERT_TRUE(table->AssignReportPoints(options, 0, true));
    EXPECT_EQ(Kind(103).range.GetLowerLimit(), 1000.0);
    EXPECT_EQ(Kind(103).range.GetUpperLimit(), 1000.0);
    EXPECT_EQ(Kind(103).range.GetMode(), 0);
    EXPECT_EQ(Kind(107).range.GetLowerLimit(), 1.0);
    EXPECT_EQ(Kind(107).range.GetUpperLimit(), 1.0);
    const auto& summary = dynamic_cast<AssignSummaryKind&>(Kind(100));
    EXPECT_EQ(summary.pressures[0], -1.0);
    EXPECT_EQ(summary.pressures[1], -1.0);
    EXPECT_EQ(Kind(100).range.GetLowerLimit(), 0.0);
    EXPECT_EQ(Kind(100).range.GetUpperLimit(), 1.0);
    for (std::uint16_t k = 0; k < 5; ++k) EXPECT_TRUE(Assigned(k).empty()) << k;
}

TEST_F(ReportPointAssignment, AbsolutePressuresReadColumnZero) {
    Kind(103).range.SetMode(0);
    Assign(2, {1, 3});
    ASSERT_TRUE(table->AssignReportPoints(options, 0, true));
    // The midpoints are now taken from the absolute column: rows 0 and 1 give (35 + 70) / 2 =
    // 52.5, rows 3 and 4 give (140 + 175) / 2 = 157.5.
    EXPECT_DOUBLE_EQ(Kind(103).range.GetLowerLimit(), 0.075 * 700.0);
    EXPECT_DOUBLE_EQ(Kind(103).range.GetUpperLimit(), 0.225 * 700.0);
    EXPECT_EQ(Assigned(2), std::vector<int>{2});
}

TEST_F(ReportPointAssignment, LegacyWordZeroTakesTheSelectedFlags) {
    table->m_legacySelection = 0;
    table->GetPoints().GetRow(3).Selected = 1;
    table->GetPoints().GetRow(8).Selected = 1;
    Assign(2, {0, 1});
    Assign(4, {5});
    ASSERT_TRUE(table->AssignReportPoints(options, 0, true));
    // The rows flagged as selected replace the bits of every report in the options, the earlier
    // rows 0 and 1 of position 2 included. Ranges and branch pressures stay as they were.
    for (std::uint16_t k = 0; k < 4; ++k) EXPECT_EQ(Assigned(k), (std::vector<int>{3, 8})) << k;
    EXPECT_EQ(Assigned(4), std::vector<int>{5});
    EXPECT_EQ(Kind(103).range.GetLowerLimit(), 0.3);
    EXPECT_EQ(Kind(103).range.GetUpperLimit(), 0.4);
    EXPECT_EQ(dynamic_cast<AssignSummaryKind&>(Kind(100)).pressures[0], 9.0);
}

TEST_F(ReportPointAssignment, OnlyOldRecordsUnlessForced) {
    std::ostringstream out;
    table->WriteToStream(out);
    // The record starts with its version byte. It is cut off so that each case can put its own in
    // front.
    const std::string body = out.str().substr(1);
    for (std::uint8_t version : {1, 2, 3}) {
        CGasCollPressTable read(tableList);
        // Records below version 3 are read with one more 16-bit word at the end, so it has to be
        // supplied for versions 1 and 2.
        std::istringstream in(U8(version) + body + (version < 3 ? U16(1) : std::string()));
        ASSERT_TRUE(read.ReadFromStream(in));
        // Without force only version 1 is converted; with force every version is.
        EXPECT_EQ(read.AssignReportPoints(options, 0, false), version < 2) << int(version);
        EXPECT_TRUE(read.AssignReportPoints(options, 0, true));
    }
    // Refused: the range stays.
    Kind(103).range.Set(0.5, 0.6, 1);
    CGasCollPressTable read(tableList);
    std::istringstream in(U8(3) + body);
    ASSERT_TRUE(read.ReadFromStream(in));
    read.AssignReportPoints(options, 0, false);
    EXPECT_EQ(Kind(103).range.GetLowerLimit(), 0.5);
}

TEST_F(ReportPointAssignment, StoredAdsorptionCountBeyondTheRows) {
    table->m_adsorptionCount = 50;  // the branch ends at the last row
    Assign(2, {8, 9});
    ASSERT_TRUE(table->AssignReportPoints(options, 0, true));
    // The count of 50 is cut to the ten rows, so all of them form one branch. Row 8 is the
    // assigned row next to an outside neighbour, row 7, which gives (0.2 + 0.15) / 2 = 0.175; row
    // 9 ends the table, so the upper limit is 1.
    EXPECT_DOUBLE_EQ(Kind(103).range.GetLowerLimit(), (0.2 + 0.15) * 0.5);
    EXPECT_EQ(Kind(103).range.GetUpperLimit(), 1.0);
    // The rows of 0.2 to 0.3 lie between; the assigned rows end clear.
    EXPECT_EQ(Assigned(2), (std::vector<int>{3, 4, 5, 6, 7}));
}

} // namespace
