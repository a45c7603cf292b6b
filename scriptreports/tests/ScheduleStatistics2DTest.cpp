// The two-dimensional statistics item and the summary variables: records of every version, the
// line figures against scipy, the band and fit boundaries, the table, pass/fail, and formulas over
// variables evaluated against Python's math module.

#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "foundation/SymExpressionParser.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/Schedule.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CheckResults.h"
#include "scriptreports/CScrRpt2DStat.h"
#include "scriptreports/CScrRptSummaryVar.h"
#include "scriptreports/tests/Stat2DReferenceData.inc"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace stat2dtest {
namespace {

// Parameter 0 in degrees (%8.2f), parameter 1 with unit choices of factors 1 and 1000, parameter
// 2 without units; parameter 3 has no name.
const SScrParameterRow kRows[] = {{8600, 10121, 8, 2, 0, {}}, {8601, 10074, 8, 3, 0, {}}, {8602, 0, 8, 1, 0, {}}, {0, 0, 8, 1, 0, {}}};

// One point as a table stores it: a time in milliseconds (65000 counts as one minute after 5000)
// and one float for each column, in the order of the data set's parameters.
struct SRecord {
    std::uint32_t time;
    std::vector<float> values;
};

// Returns the stored image of an object, so that whole records can be compared byte for byte and a
// change to a field without its own check still shows.
std::string StoredBytes(const CDataContainer& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

// Collects the cell texts of one column from top to bottom. A null table or a column past the last
// gives an empty list, so a missing table fails the size checks instead of being dereferenced.
std::vector<std::u16string> Cells(const CReportTableData* table, std::size_t column) {
    std::vector<std::u16string> texts;
    if (!table || table->GetColumnCount() <= column) return texts;
    for (const CTableCellText& cell : table->GetColumn(column)->GetColumnDataSet()->GetCells()) texts.push_back(cell.GetText().Str());
    return texts;
}

// Base for the tests: one data set "Set" whose columns are parameters 0 and 1, and one
// collected-data object whose tables the tests fill by index. The data set decides which column a
// parameter is read from, so any table can be walked with it.
class Stat2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        SScrStepRegistry& registry = GetScriptStepRegistry(1);
        registry.AddStepParameters(kRows);
        registry.SetParameterUnits(1, SScrParameterUnits{2, {10074, 10076}, {1.0, 1000.0}});
        set = dataSets.Add(CStr(u"Set"));
        // The position in this list is the column of the parameter in a record: parameter 1 is
        // read from the second float. Tests that record a third column have to extend the list
        // themselves.
        set->parameters = {0, 1};
    }

    // Encodes each record as the little-endian time followed by its floats and adds it to the
    // table at the index. Nothing is cleared first, so a test that needs a new set of records in
    // the same body takes an index it has not used yet.
    CScrCollTableData& Fill(const std::vector<SRecord>& records, std::size_t index = 0) {
        CScrCollTableData& table = data.GetTable(index);
        for (const SRecord& r : records) {
            std::ostringstream out;
            WriteLE(out, r.time);
            for (float v : r.values) WriteLE(out, v);
            const std::string bytes = out.str();
            // The count passed is that of the floats without the time: {5000, {0, 1}} is 12 bytes
            // with a count of 2. The check is an EXPECT because an ASSERT returns without a value
            // and does not compile in a function that returns a reference.
            EXPECT_TRUE(table.AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<std::uint16_t>(r.values.size())));
        }
        return table;
    }

    // Keeps the accumulators of one walk, so that the statistics can be computed from them by
    // index afterwards. The values from Get are unscaled: no unit factor has been applied.
    struct SRun {
        CLinearRegression fit, band;
        CRunningStatistics x, y;
        SScr2DBand levels;
        std::uint32_t records = 0;
        double Get(int i) const { return Compute2DStatistic(i, fit, band, x, y, levels).value; }
    };
    // Takes the same walk as the report table, but returns the raw accumulators. The columns come
    // from the fixture's set whichever table is passed, so the table's records must follow that
    // set's order.
    SRun Run(const CScrCollTableData& table, const CScr2DComboBoxData& selection) const {
        SRun run;
        const CScr2DSelectionView view(selection);
        const SScr2DRun walked = Run2DStatistics(set, &table, view);
        run.fit = walked.fit;
        run.band = walked.bandFit;
        run.x = walked.x;
        run.y = walked.y;
        run.levels = walked.band;
        run.records = walked.records;
        return run;
    }

    // Starts from the reset state, so the range is off and both unit choices are 0 unless a test
    // changes them. Mode 0 takes absolute time as X, 1 the elapsed time and 2 the parameter x.
    static CScr2DComboBoxData Selection(std::uint16_t mode, std::uint16_t x = 0, std::uint16_t y = 1) {
        CScr2DComboBoxData s;
        s.Reset();
        s.xMode = mode;
        s.xParameter = x;
        s.yParameter = y;
        return s;
    }

    // Declared first, so it is constructed before the data sets and destroyed after them; SetUp
    // then registers its parameters while it is alive.
    ScopedStepRegistries registries;
    SScrDataSetList dataSets{1};
    SScrDataSet* set = nullptr;
    CScrCollectedData data{nullptr};
};

// Runs three reference sets through the storage as floats and compares all the statistics with
// figures computed outside this program. The input is rounded to float on the way in, so the
// reference figures have to rest on the same widened values.
TEST_F(Stat2DTest, LineFiguresMatchScipyOnWidenedFloats) {
    using namespace stat2dref;
    struct SCase {
        const char* what;
        std::uint16_t mode;
        const double* expected;
    };
    std::vector<SRecord> byParameter, byTime;
    for (std::size_t i = 0; i < std::size(kParamX); ++i)
        byParameter.push_back({static_cast<std::uint32_t>(i * 1000), {static_cast<float>(kParamX[i]), static_cast<float>(kParamY[i])}});
    // The first column holds a constant -7 that the elapsed mode must ignore. If X were taken from
    // the column instead of the time, it would have no spread and the figures could not match.
    for (std::size_t i = 0; i < std::size(kElapsedY); ++i)
        byTime.push_back({static_cast<std::uint32_t>(kElapsedTimes[i]), {-7.0F, static_cast<float>(kElapsedY[i])}});
    std::vector<SRecord> ramp;
    for (int i = 0; i <= 100; ++i) ramp.push_back({static_cast<std::uint32_t>(i), {static_cast<float>(i), static_cast<float>(i)}});
    // Parallel to the cases below: entry c supplies the records whose expected figures stand in
    // cases[c], so both lists have to be changed together.
    const std::vector<SRecord>* records[] = {&byParameter, &byTime, &ramp};
    const SCase cases[] = {{"Y against X", 2, kParamFigures}, {"Y against elapsed time", 1, kElapsedFigures}, {"ramp", 2, kRampFigures}};
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        // A new data object for each case keeps the records of one case out of the next. Fill is
        // not used here because it writes to the fixture's own data.
        CScrCollectedData fresh(nullptr);
        CScrCollTableData& table = fresh.GetTable(0);
        for (const SRecord& r : *records[c]) {
            std::ostringstream out;
            WriteLE(out, r.time);
            for (float v : r.values) WriteLE(out, v);
            const std::string bytes = out.str();
            ASSERT_TRUE(table.AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), 2));
        }
        const SRun run = Run(table, Selection(cases[c].mode));
        ASSERT_EQ(run.records, records[c]->size());
        for (int i = 0; i < CScrRpt2DStat::kStatistics; ++i) {
            const double expected = cases[c].expected[i];
            // The tolerance is relative for figures above 1 and absolute below: an expected 500
            // may differ by 5e-6, an expected 0.001 by 1e-8. A purely relative bound would shrink
            // to nothing for an expected 0.
            EXPECT_NEAR(run.Get(i), expected, 1e-8 * std::max(1.0, std::fabs(expected))) << cases[c].what << " statistic " << i;
        }
    }
}

TEST_F(Stat2DTest, ExampleAndBoundaries) {
    // Elapsed minutes 0, 1, 2 and Y 1, 3, 5.
    const SRun example = Run(Fill({{5000, {0, 1}}, {65000, {0, 3}}, {125000, {0, 5}}}), Selection(1));
    // The times 5000, 65000 and 125000 become minutes 0, 1 and 2 from the first record, so Y
    // climbs by 4 in 2 minutes. Without the shift to the first record the slope would stay 2, but
    // the intercept checked next would not be 1.
    EXPECT_DOUBLE_EQ(example.Get(0), 2);
    EXPECT_DOUBLE_EQ(example.Get(1), 1);
    // The X at which the line crosses zero: 2x + 1 = 0 gives x = -0.5.
    EXPECT_DOUBLE_EQ(example.Get(2), -0.5);
    EXPECT_DOUBLE_EQ(example.Get(3), 1);
    // The covariance divided by the number of records: the deviations -1, 0, 1 and -2, 0, 2 give
    // products that sum to 4, and 4 / 3 follows. Division by n - 1 would give 2.
    EXPECT_NEAR(example.Get(6), 4.0 / 3.0, 1e-12);

    // The X range keeps both bounds.
    std::vector<SRecord> xs;
    // X runs over the whole numbers 0 to 15 with a flat Y, so the count and the X extremes alone
    // tell which records the range let through.
    for (int x = 0; x <= 15; ++x) xs.push_back({static_cast<std::uint32_t>(x), {static_cast<float>(x), 1.0F}});
    CScr2DComboBoxData range = Selection(2);
    range.rangeOn = 1, range.xMin = 5, range.xMax = 10;
    const SRun kept = Run(Fill(xs, 1), range);
    // Table 1 is the second data set's; the column lookup still uses this set's columns.
    EXPECT_EQ(kept.records, 6u);
    // Statistics 7 and 8 are the least and greatest X of the kept records. With 5, 6, 7, 8, 9 and
    // 10 kept they equal the bounds; an exclusive bound would give 6 or 9 and a count below six.
    EXPECT_DOUBLE_EQ(kept.Get(7), 5);
    EXPECT_DOUBLE_EQ(kept.Get(8), 10);

    // One record in the band: both band statistics carry the marker; the table shows 2140.
    const SRun single = Run(Fill({{0, {0, 0}}, {60000, {1, 5}}, {120000, {2, 100}}}, 2), Selection(2));
    // Y runs from 0 to 100, so the levels are 10 and 90, and fewer than two records lie between
    // them, too few for a line. The marker is a fixed constant and not a computed figure, hence
    // the exact comparison.
    EXPECT_EQ(single.Get(12), kScrBandUnavailable);
    EXPECT_EQ(single.Get(13), kScrBandUnavailable);

    // A negative prediction adds no relative deviation: line y = -10 + 10x at x = 0 is -10.
    const SRun negative = Run(Fill({{0, {0, -10}}, {1, {1, 0}}, {2, {2, 10}}, {3, {3, 20}}}, 3), Selection(2));
    // The records lie exactly on the line, so no other record adds to the sum either. At x = 1 the
    // prediction is 0, where a relative deviation would be 0 / 0 and turn the result into NaN.
    EXPECT_DOUBLE_EQ(negative.Get(11), 0);
}

TEST_F(Stat2DTest, TheBandKeepsRecordsOnBothOfItsLevels) {
    // Y from 0 to 100: the levels 10 and 90 exactly. The records on them count; the band line
    // through (1, 10), (2, 40) and (3, 90) has slope 40, through either pair alone 30 or 50.
    const SRun run = Run(Fill({{0, {0, 0}}, {1, {1, 10}}, {2, {2, 40}}, {3, {3, 90}}, {4, {4, 100}}}), Selection(2));
    // The levels are compared exactly because membership of the band hangs on them: were the lower
    // one a rounding step above 10, the record with Y = 10 would drop out and the slope would
    // become 50.
    EXPECT_EQ(run.levels.y10, 10.0);
    EXPECT_EQ(run.levels.y90, 90.0);
    EXPECT_EQ(run.band.GetCount(), 3);
    EXPECT_DOUBLE_EQ(run.Get(12), 40.0);
    // The X distance over which the band line climbs from Y10 to Y90: (90 - 10) / 40 = 2.
    EXPECT_DOUBLE_EQ(run.Get(13), 80.0 / 40.0);
}

// Fills tables from one item and asks it for pass/fail over the same records, so that the texts
// shown and the flags can be seen to agree. Flag 1 notes a value out of limits and flag 3 one that
// is not computable.
TEST_F(Stat2DTest, TableRowsAndPassFail) {
    CScrRpt2DStat item(1);
    item.selection = Selection(2);
    // With all rows shown, statistic i stands in row 1 + i below the heading row. The row indexes
    // used below depend on this.
    item.shown.fill(1);
    item.highOn[0] = 1, item.high[0] = 1.5;  // the slope 2 is out of limits
    CReportModel model(CStr(u"Model"));
    CReportPageData* page = model.AddPage(CStr(u"Page"));
    // Builds a new label/value table for each set of records, fills it from the item's current
    // selection and returns the label and value columns as copies. Each call names a table index
    // of its own, so the records of an earlier block do not mix in.
    auto fill = [&](const std::vector<SRecord>& records, std::size_t table) {
        CLabelValueTable t = item.MakeTable(*page, nullptr);
        item.FillTable(t, set, &Fill(records, table));
        return std::make_pair(Cells(t.GetReportItem(), 0), Cells(t.GetReportItem(), 1));
    };
    const CStr tooFew(res::IDS_STAT2D_TOO_FEW_POINTS);
    // One record: fitted statistics show 2220; the band ones 2140 with Y10 and Y90.
    {
        const auto [labels, values] = fill({{0, {1, 4}}}, 0);
        // One heading row, which names Y against X, and fifteen statistics.
        ASSERT_EQ(labels.size(), 16u);
        EXPECT_EQ(labels[0], (CStr(boost::wformat(L"%s %s") % CStr(8601) % CStr(res::IDS_STAT2D_AGAINST))).Str());
        EXPECT_EQ(values[0], CStr(8600).Str());
        for (int i : {0, 1, 2, 3, 6, 11}) EXPECT_EQ(values[1 + i], (CStr(u" ") + tooFew).Str()) << i;
        // A single Y of 4 is both the least and the greatest value, so both levels are 4. The text
        // stands in row 13, the row of statistic 12.
        const CStr band(FormatFromResource(res::IDS_STAT2D_BAND_UNAVAILABLE) % 4.0 % 4.0);
        EXPECT_EQ(values[13], (CStr(u" ") + band).Str());
        EXPECT_EQ(item.GetPassFail(set, &data.GetTable(0)).GetFlag(3), 1);
    }
    // A line: slope 2 breaks its high limit, the other rows have no limits.
    {
        const auto [labels, values] = fill({{0, {0, 1}}, {1, {1, 3}}, {2, {2, 5}}}, 1);
        ASSERT_EQ(labels.size(), 16u);
        EXPECT_EQ(labels[1], (CStr(res::IDS_STAT2D_SLOPE) + CStr(u":")).Str());
        // Searched for and not compared whole, because the cell also carries the number.
        EXPECT_NE(values[1].find(CStr(res::IDS_STAT_OUT_OF_LIMITS).Str()), std::u16string::npos);
        const CheckResultEntry result = item.GetPassFail(set, &data.GetTable(1));
        EXPECT_EQ(result.GetFlag(1), 1);
        // Y 1, 3 and 5 put the levels at 1.4 and 4.6, and just the middle record lies between
        // them.
        EXPECT_EQ(result.GetFlag(3), 1) << "a band of one record is not computable";
        // Band statistics hidden: the rows without limits note nothing, not "not computable".
        item.shown[CScrRpt2DStat::kBandSlope] = item.shown[CScrRpt2DStat::kBandSpan] = 0;
        const CheckResultEntry lined = item.GetPassFail(set, &data.GetTable(1));
        EXPECT_EQ(lined.GetFlag(1), 1);
        // Hidden rows take no part in the verdict, so the uncomputable band no longer sets the
        // flag, while the slope's broken limit above still does.
        EXPECT_EQ(lined.GetFlag(3), 0);
        // The next blocks again count rows from a full table, so the two hidden rows have to come
        // back.
        item.shown.fill(1);
    }
    // A NaN in Y: its statistics have no number, and the limited slope is not computable.
    {
        const auto [labels, values] = fill({{0, {0, 1}}, {1, {1, std::nanf("")}}, {2, {2, 5}}}, 4);
        EXPECT_NE(values[1].find(CStr(res::IDS_SUB_NOT_COMPUTABLE).Str()), std::u16string::npos) << CStr(values[1]).ToUtf8();
        const CheckResultEntry result = item.GetPassFail(set, &data.GetTable(4));
        // A NaN compares false with any limit, so a plain comparison could pass the slope as
        // within limits. Flags 0 and 1 must both stay clear and flag 3 alone carry the result.
        EXPECT_EQ(result.GetFlag(0), 0);
        EXPECT_EQ(result.GetFlag(1), 0);
        EXPECT_EQ(result.GetFlag(3), 1);
    }
    // Y absent: the 2211 row, then 2220; no data for pass/fail.
    item.selection.yParameter = 2;
    {
        const auto [labels, values] = fill({{0, {0, 1}}, {1, {1, 3}}}, 2);
        // The table ends after three rows: the heading, the missing parameter and the note on too
        // few points. The fifteen statistics rows are left out, and the texts have no leading
        // space here.
        EXPECT_EQ(values, (std::vector<std::u16string>{CStr(8600).Str(), CStr(res::IDS_STAT_NO_PARAMETER).Str(), tooFew.Str()}));
        EXPECT_EQ(item.GetPassFail(set, &data.GetTable(2)).GetFlag(3), 1);
    }
    // Y recorded in a column past the record width counts as absent, never read.
    set->parameters = {0, 1, 2};
    {
        // The selection still names parameter 2 from the block above. The set now places it in the
        // third column, while these records hold two floats, so the lookup succeeds and the record
        // width has to stop the read.
        const auto [labels, values] = fill({{0, {0, 1}}, {1, {1, 3}}}, 3);
        EXPECT_EQ(values.back(), tooFew.Str());
    }
}

// The table shows the figures of the one walk the summary variables take too, in every mode
// and range setting, to the last digit shown.
TEST_F(Stat2DTest, TableFiguresAreTheWalksInEveryMode) {
    std::vector<SRecord> records;
    // Forty records at uneven minutes from about 0.08 to 5.23, with an X that repeats after
    // thirteen records and a Y that wobbles around a rise, so that no statistic comes out as a
    // round number that two different computations could share.
    for (int i = 0; i < 40; ++i)
        records.push_back({5000u + static_cast<std::uint32_t>(i) * 7919u,
                           {static_cast<float>(i % 13) * 0.7F - 2.0F, static_cast<float>(std::sin(i * 0.9) * 3.0 + i * 0.25)}});
    const CScrCollTableData& table = Fill(records);
    CReportModel model(CStr(u"Model"));
    CReportPageData* page = model.AddPage(CStr(u"Page"));
    for (const std::uint16_t mode : {CScr2DComboBoxData::kTime, CScr2DComboBoxData::kElapsed, CScr2DComboBoxData::kParameter}) {
        for (const bool ranged : {false, true}) {
            CScr2DComboBoxData selection = Selection(mode);
            selection.rangeOn = ranged ? 1 : 0;
            // The bounds lie inside the data in each mode: minutes 1 to 4 of 0.08 to 5.23, elapsed
            // minutes 0.5 to 4 of 0 to 5.15, and X -1 to 4 of -2 to 6.4. The range thus cuts
            // records at both ends.
            selection.xMin = mode == CScr2DComboBoxData::kParameter ? -1.0 : mode == CScr2DComboBoxData::kTime ? 1.0 : 0.5;
            selection.xMax = mode == CScr2DComboBoxData::kParameter ? 4.0 : 4.0;
            CScrRpt2DStat item(1);
            item.selection = selection;
            item.shown.fill(1);
            // Nine decimals let a small difference between the two computations reach the text;
            // with few decimals, rounding would hide it.
            for (CStr& d : item.decimals) d = CStr(u"9");
            CLabelValueTable t = item.MakeTable(*page, nullptr);
            item.FillTable(t, set, &table);
            const std::vector<std::u16string> values = Cells(t.GetReportItem(), 1);
            const SRun run = Run(table, selection);
            ASSERT_GT(run.records, 2u) << mode << ranged;
            ASSERT_GE(values.size(), static_cast<std::size_t>(CScrRpt2DStat::kStatistics));
            for (int i = 0; i < CScrRpt2DStat::kStatistics; ++i) {
                // The space after the number belongs to the comparison: without it an expected
                // "1.5" would also match the start of a cell that shows "1.52".
                const std::u16string expected = FormatWithDecimals(9, ScaleStatistic2D(1, i, run.Get(i), selection)).Str() + u" ";
                // Counted from the end of the column, so the heading rows above the statistics do
                // not matter.
                const std::u16string& shown = values[values.size() - CScrRpt2DStat::kStatistics + static_cast<std::size_t>(i)];
                EXPECT_EQ(shown.substr(0, expected.size()), expected) << "mode " << mode << " ranged " << ranged << " statistic " << i;
            }
        }
    }
}

// Uses parameter 1 on both axes with the factor 1000, so the power of the factor tells how each
// statistic depends on X and Y.
TEST_F(Stat2DTest, ScalingAndUnitsFollowTheStatistic) {
    CScrRpt2DStat item(1);
    item.selection = Selection(2, 1, 1);
    item.selection.xUnitChoice = 1;  // x 1000
    item.selection.yUnitChoice = 1;
    const CStr u(10076);
    struct SCase {
        int statistic;
        double factor;
        std::u16string unit;
    };
    // The slope divides Y by X, and 1000 / 1000 leaves it unchanged. The covariance in entry 6
    // multiplies them, so 2 becomes 2 000 000. Entries 3 and 11 are ratios without unit.
    const SCase cases[] = {
        {0, 1, (u + CStr(u" / ") + u).Str()}, {1, 1000, u.Str()}, {2, 1000, u.Str()}, {3, 1, u""},
        {6, 1e6, (u + CStr(u" ") + u).Str()},  {11, 1, u""},      {13, 1000, u.Str()}, {14, 1000, (u + CStr(u" - ") + u).Str()},
    };
    for (const SCase& c : cases) {
        EXPECT_DOUBLE_EQ(ScaleStatistic2D(1, c.statistic, 2.0, item.selection), 2.0 * c.factor) << c.statistic;
        EXPECT_EQ(item.GetStatisticUnit(c.statistic).Str(), c.unit) << c.statistic;
    }
    // In the time modes X is in minutes and unscaled.
    item.selection.xMode = 1;
    // The X unit choice is still 1 but no longer counts, so only Y's factor remains: 2 becomes
    // 2000, where the parameter mode above gave 2.
    EXPECT_DOUBLE_EQ(ScaleStatistic2D(1, 0, 2.0, item.selection), 2000.0);
    EXPECT_EQ(item.GetStatisticUnit(2).Str(), CStr(res::IDS_STAT_MINUTES).Str());
}

// Older records as their layouts lay them out.
class Legacy2DWriter {
public:
    // Writes a value at the width of its type. Callers name the type for literals, since a bare 1
    // would be taken as int and fill more bytes than the 16-bit field.
    template <class T>
    Legacy2DWriter& Le(T v) {
        WriteLE(out, v);
        return *this;
    }
    Legacy2DWriter& Words(int n, std::uint16_t value) {
        for (int i = 0; i < n; ++i) Le(value);
        return *this;
    }
    // One double for each of the fifteen statistics.
    Legacy2DWriter& Doubles(double value) {
        for (int i = 0; i < 15; ++i) Le(value);
        return *this;
    }
    // A field of fixed width, padded with zeros or cut. At width 16 "Spread over sixteen" leaves
    // "Spread over sixt" with no terminator, so a reader has to stop at the width.
    Legacy2DWriter& Narrow(const std::string& text, std::size_t width) {
        std::string field = text;
        field.resize(width, '\0');
        out << field;
        return *this;
    }
    Legacy2DWriter& Text(const char16_t* text) {
        std::string bytes;
        CStr(text).AppendStored(bytes);
        out << bytes;
        return *this;
    }
    // One set of limits: the low switches on, the high ones off, then the low values and the high
    // values.
    Legacy2DWriter& Pair(double limit) { return Words(15, 1).Words(15, 0).Doubles(limit).Doubles(0); }
    Legacy2DWriter& Tail() {
        for (int i = 0; i < 30; ++i) Text(i == 0 ? u"3" : u"");
        for (int i = 0; i < 60; ++i) Text(i == 0 ? u"too low" : u"");
        return *this;
    }
    std::ostringstream out;
};

// Pins the current layout byte for byte, then builds records of versions 1 to 9 by hand and checks
// that reading them yields the same meaning, with defaults for the fields a version did not have
// yet.
TEST_F(Stat2DTest, RecordsOfEveryVersion) {
    CScr2DComboBoxData selection;
    EXPECT_EQ(selection.xParameter, 0xFFFF);
    selection.Reset();
    std::string body = StoredBytes(selection);
    // Four words, two doubles, two words: 28 bytes after the version.
    ASSERT_EQ(body.size(), 29u);
    // The version byte, then mode 1, both parameters 0 and the range off. The length is given
    // because the literal contains zero bytes, at which the string would otherwise end.
    EXPECT_EQ(body.substr(0, 9), std::string("\x01\x01\x00\x00\x00\x00\x00\x00\x00", 9));

    CScrRpt2DStat item(1);
    std::string expected = std::string("\x0a\x01\x01\x00", 4) + body + std::string(30, '\0');
    CStr(res::IDS_STAT2D_NAME).AppendStored(expected);
    // Two sets of limits of 300 bytes each: fifteen low and fifteen high switches of two bytes,
    // then fifteen low and fifteen high doubles.
    expected += std::string(30 + 30 + 120 + 120 + 30 + 30 + 120 + 120, '\0');
    std::string empty;
    CStr().AppendStored(empty);
    for (int i = 0; i < 30 + 60; ++i) expected += empty;
    EXPECT_EQ(StoredBytes(item), expected);

    // What a record must read back as: the mode after conversion, whether the fifteenth statistic
    // is shown, whether the first set of limits exists (from version 4) and whether the fields
    // added in version 5 do.
    struct SCase {
        int version;
        std::string bytes;
        std::uint16_t mode, shown14;
        bool primary, secondary;
    };
    std::vector<SCase> cases;
    for (int v = 1; v <= 6; ++v) {
        Legacy2DWriter w;
        // Up to version 5 a time flag: 1 (absolute time) in even versions, 0 (parameter) in odd.
        const std::uint16_t stored = v == 6 ? 1 : static_cast<std::uint16_t>(v % 2 == 0);
        w.Le<std::uint8_t>(static_cast<std::uint8_t>(v)).Le(stored).Le<std::uint16_t>(1).Le<std::uint16_t>(0).Le<std::uint16_t>(1);
        // The number of shown switches grew from 11 to 14 to 15. The statistics a version did not
        // know must read as hidden, which the checks on shown[11] and shown[14] cover.
        w.Le(2.0).Le(8.0).Words(v == 1 ? 11 : v == 2 ? 14 : 15, 1).Narrow("Old", 64);
        if (v >= 4) w.Pair(2.5);
        if (v >= 5) {
            // The unit choices 0 for X and 1 for Y, then the second set of limits, with its thirty
            // switches off and its thirty values 0.
            w.Le<std::uint16_t>(0).Le<std::uint16_t>(1).Words(30, 0).Doubles(0).Doubles(0);
            for (int i = 0; i < 15; ++i) w.Narrow(i == 0 ? "3" : "", 2);
            for (int i = 0; i < 15; ++i) w.Narrow(i == 1 ? "Spread over sixteen" : "", 16);
            for (int i = 0; i < 60; ++i) w.Text(i == 0 ? u"too low" : u"");
        }
        // Version 6 stores the mode itself, so 1 stays 1. Before it the word is a flag: version 4
        // stores 1 and reads as mode 0, version 5 stores 0 and reads as mode 2.
        const std::uint16_t mode = v == 6 ? 1 : stored ? 0 : 2;
        cases.push_back({v, w.out.str(), mode, static_cast<std::uint16_t>(v >= 3), v >= 4, v >= 5});
    }
    // From version 7 texts have their stored form instead of a fixed width. Versions 8 and 9 hold
    // the selection as a record with its own version byte, and version 9 puts a 32-bit word ahead
    // of it.
    for (int v = 7; v <= 9; ++v) {
        Legacy2DWriter w;
        w.Le<std::uint8_t>(static_cast<std::uint8_t>(v));
        if (v == 9) w.Le<std::int32_t>(0);
        if (v == 7) w.Words(1, 2).Le<std::uint16_t>(1).Le<std::uint16_t>(0).Le<std::uint16_t>(1).Le(2.0).Le(8.0);
        else w.Le<std::uint8_t>(1).Words(1, 2).Le<std::uint16_t>(1).Le<std::uint16_t>(0).Le<std::uint16_t>(1).Le(2.0).Le(8.0).Words(1, 0).Words(1, 1);
        w.Words(15, 1).Text(u"Old").Pair(2.5);
        // Version 7 keeps its unit choices here, after the first set of limits, while versions 8
        // and 9 have already written them at the end of the selection.
        if (v == 7) w.Words(1, 0).Words(1, 1);
        w.Words(30, 0).Doubles(0).Doubles(0);
        // Decimals and labels alternate here, whereas versions 5 and 6 store fifteen decimals and
        // then fifteen labels. A reader that kept the older order would take the first label for
        // the second decimals text.
        for (int i = 0; i < 15; ++i) w.Text(i == 0 ? u"3" : u"").Text(i == 1 ? u"Spread over sixt" : u"");
        for (int i = 0; i < 60; ++i) w.Text(i == 0 ? u"too low" : u"");
        cases.push_back({v, w.out.str(), 2, 1, true, true});
    }
    for (const SCase& c : cases) {
        CScrRpt2DStat read(1);
        std::istringstream in(c.bytes);
        ASSERT_TRUE(read.ReadFromStream(in)) << "version " << c.version;
        EXPECT_EQ(read.selection.xMode, c.mode) << c.version;
        EXPECT_EQ(read.selection.xParameter, 1) << c.version;
        EXPECT_EQ(read.selection.rangeOn, 1) << c.version;
        EXPECT_DOUBLE_EQ(read.selection.xMax, 8.0) << c.version;
        EXPECT_EQ(read.name.Str(), u"Old") << c.version;
        EXPECT_EQ(read.shown[10], 1) << c.version;
        EXPECT_EQ(read.shown[11], c.version >= 2) << c.version;
        EXPECT_EQ(read.shown[14], c.shown14) << c.version;
        EXPECT_EQ(read.lowOn[0], c.primary) << c.version;
        // The last entry of the array is checked, so a reader that stops short of fifteen values
        // or starts at the wrong offset is noticed.
        EXPECT_DOUBLE_EQ(read.low[14], c.primary ? 2.5 : 0) << c.version;
        EXPECT_EQ(read.selection.yUnitChoice, c.secondary) << c.version;
        EXPECT_EQ(read.decimals[0].Str(), c.secondary ? u"3" : u"") << c.version;
        EXPECT_EQ(read.label[1].Str(), c.secondary ? u"Spread over sixt" : u"") << c.version;
        EXPECT_EQ(read.lowText[0].Str(), c.secondary ? u"too low" : u"") << c.version;
        // Every older record is written anew as version 10 and reads back the same.
        CScrRpt2DStat again(1);
        std::istringstream rewritten(StoredBytes(read));
        ASSERT_TRUE(again.ReadFromStream(rewritten));
        // Comparing the images covers the fields that have no check of their own above.
        EXPECT_EQ(StoredBytes(again), StoredBytes(read));
        // Cut short, the record fails.
        CScrRpt2DStat cut(1);
        std::istringstream shorter(c.bytes.substr(0, c.bytes.size() / 2));
        EXPECT_FALSE(cut.ReadFromStream(shorter)) << c.version;
    }
}

// Adds summary variables over the same data set and evaluates formulas that refer to them by name.
class SummaryVarTest : public Stat2DTest {
protected:
    CScrRptSummaryVar& AddVariable(const char16_t* name, std::uint16_t parameter, const char16_t* dataSet = u"Set") {
        // The variables are held by pointer, so a reference returned here stays valid when later
        // calls make the vector grow. They also keep the address of the data set list, which lies
        // in the base class and therefore outlives them.
        variables.push_back(std::make_unique<CScrRptSummaryVar>(1, nullptr, &dataSets));
        CScrRptSummaryVar& v = *variables.back();
        v.name = CStr(name);
        v.label = CStr(name);
        v.dataSetName = CStr(dataSet);
        v.selection1D.parameterId = parameter;
        return v;
    }
    // Parses and evaluates over `collected`; the value, the error flag and the messages.
    std::tuple<double, bool, CStr> Evaluate(const char* formula, CSymExpressionContextScrFormula& context) {
        bool error = false;
        CStr messages;
        const CSymExpression expression = ParseSymExpression(formula, context, error, messages);
        // A formula that does not parse is not evaluated; the 0 returned is a filler, and callers
        // look at the flag. After a good parse, Evaluate may still set the same flag, with no
        // message added.
        if (error) return {0.0, true, messages};
        const double value = expression.Evaluate(&context, error);
        return {value, error, messages};
    }
    std::vector<std::unique_ptr<CScrRptSummaryVar>> variables;
};

TEST_F(SummaryVarTest, RecordCopiesAndUnitText) {
    CScrRptSummaryVar fresh(1, nullptr, nullptr);
    std::string expected("\x01", 1);
    for (const char16_t* text : {u"Continuous", u"Variable", u""}) CStr(text).AppendStored(expected);
    expected += std::string("\x09\x00\x00\x00", 4);
    CScr1DComboBoxData one;
    one.Reset();
    CScr2DComboBoxData two;
    two.Reset();
    expected += StoredBytes(one) + StoredBytes(two) + std::string(12, '\0');
    EXPECT_EQ(StoredBytes(fresh), expected);
    CScrRptSummaryVar read(1, nullptr, nullptr);
    std::istringstream in(expected);
    ASSERT_TRUE(read.ReadFromStream(in));
    EXPECT_EQ(StoredBytes(read), expected);
    // Three bytes fewer end the record inside its last twelve bytes, so all the texts and both
    // selections still read and the failure has to come from the very end.
    std::istringstream cut(expected.substr(0, expected.size() - 3));
    EXPECT_FALSE(read.ReadFromStream(cut));

    CScrRptSummaryVar& flow = AddVariable(u"flow", 1);
    // The number comes from a counter in the source, which each Clone raises: the copies become
    // Copy1 and Copy2, while a copy starts its own count at 0.
    const auto first = flow.Clone();
    const auto second = flow.Clone();
    EXPECT_EQ(first->name.Str(), u"flow-Copy1");
    EXPECT_EQ(second->name.Str(), u"flow-Copy2");
    EXPECT_EQ(second->label.Str(), u"flow-Copy2");
    EXPECT_EQ(first->copyCounter, 0);
    EXPECT_EQ(flow.copyCounter, 2);
    EXPECT_EQ(MakeCopyName(CStr(u"x"), 0).Str(), u"x-Copy");

    flow.selection1D.unitChoice = 1;
    EXPECT_EQ(flow.GetUnitText().Str(), CStr(10076).Str());
    flow.statisticMode = CScrRptSummaryVar::TwoDimensional;
    flow.selection2D = Selection(1, 0, 1);
    // With elapsed time as X the unit is that of Y per minute. Y's unit choice in the 2-D
    // selection is 0, hence 10074, although the 1-D selection above chose 10076.
    EXPECT_EQ(flow.GetUnitText().Str(), (CStr(10074) + CStr(u"/") + CStr(res::IDS_STAT_MINUTES)).Str());
    flow.statisticMode = 7;
    EXPECT_TRUE(flow.GetUnitText().IsEmpty());
}

TEST_F(SummaryVarTest, FormulasMatchPythonMath) {
    using namespace stat2dref;
    // Each variable is the mean of a constant column.
    Fill({{0, {static_cast<float>(kVariable_a), static_cast<float>(kVariable_b), static_cast<float>(kVariable_c)}},
          {60000, {static_cast<float>(kVariable_a), static_cast<float>(kVariable_b), static_cast<float>(kVariable_c)}}});
    set->parameters = {0, 1, 2};
    AddVariable(u"a", 0);
    AddVariable(u"b", 1);
    AddVariable(u"c", 2);
    for (const SFormulaCase& f : kFormulas) {
        // A context gathers values and errors while formulas are evaluated, so each formula gets a
        // new one and HasErrors below speaks of that formula alone.
        CSymExpressionContextScrFormula context(1, variables, &dataSets, &data);
        const auto [value, error, messages] = Evaluate(f.text, context);
        EXPECT_TRUE(messages.IsEmpty()) << f.text << ": " << messages.ToUtf8();
        EXPECT_EQ(error, f.error) << f.text;
        EXPECT_FALSE(context.HasErrors()) << f.text;
        if (f.error) continue;
        // NaN equals nothing, itself included, and the difference of two equal infinities is NaN,
        // so neither can go through EXPECT_NEAR. The exact comparison for infinity checks its sign
        // too.
        if (std::isnan(f.value)) EXPECT_TRUE(std::isnan(value)) << f.text;
        else if (std::isinf(f.value)) EXPECT_EQ(value, f.value) << f.text;
        else EXPECT_NEAR(value, f.value, 1e-12 * std::max(1.0, std::fabs(f.value))) << f.text;
    }
}

TEST_F(SummaryVarTest, NamesErrorsAndValueLines) {
    // The variables are means over the two records: parameter 0 gives 12.3456 and parameter 1
    // gives (2 + 4) / 2 = 3, which tells the two variables named "a" apart.
    Fill({{0, {12.3456F, 2.0F}}, {60000, {12.3456F, 4.0F}}});
    AddVariable(u"a", 0);
    AddVariable(u"a", 1);  // a duplicate: the first one counts
    AddVariable(u"pi", 1);
    {
        CSymExpressionContextScrFormula context(1, variables, &dataSets, &data);
        const auto [value, error, messages] = Evaluate("a + a", context);
        EXPECT_FALSE(error);
        EXPECT_NEAR(value, 2 * 12.3456, 1e-5);
        // One entry for each use in the formula, not for each variable. The second entry pointing
        // at the first variable shows that the duplicate was passed over.
        ASSERT_EQ(context.GetValues().size(), 2u);
        EXPECT_EQ(context.GetValues()[1].variable, variables[0].get());
    }
    {
        CSymExpressionContextScrFormula context(1, variables, &dataSets, &data);
        EXPECT_NEAR(std::get<0>(Evaluate("pi", context)), 3.0, 1e-12) << "the variable hides the constant";
    }
    {
        CSymExpressionContextScrFormula context(1, variables, &dataSets, &data);
        const auto [v1, e1, m1] = Evaluate("sin(a)", context);
        EXPECT_TRUE(e1);
        EXPECT_EQ(m1.ToUtf8(), "Unknown function: 'sin'\n");
        const auto [v2, e2, m2] = Evaluate("b", context);
        EXPECT_TRUE(e2);
        EXPECT_EQ(m2.ToUtf8(), "Unknown constant: 'b'\n");
        EXPECT_EQ(context.FindVariable("A"), -1) << "names are case-sensitive";
    }
    // A formula check (no data): every variable is 0.
    {
        CSymExpressionContextScrFormula context(1, variables, &dataSets, nullptr);
        EXPECT_EQ(std::get<0>(Evaluate("a + 1", context)), 1.0);
        // The value line exists even without data, so a formula check still records which
        // variables were used.
        EXPECT_EQ(context.GetValues().size(), 1u);
    }
    // Missing data sets A and B: one code-0 line naming A, no value entries.
    AddVariable(u"x", 0, u"A");
    AddVariable(u"y", 0, u"B");
    {
        CSymExpressionContextScrFormula context(1, variables, &dataSets, &data);
        const auto [value, error, messages] = Evaluate("x + y", context);
        // A missing data set is reported by the context and not through the evaluation flag, so
        // callers have to look at both.
        EXPECT_FALSE(error);
        EXPECT_TRUE(context.GetValues().empty());
        CStr text;
        context.AppendErrorText(text);
        EXPECT_EQ(text.Str(), (CStr(boost::wformat(L"Error: %s : %s\n") % CStr(res::IDS_SCR_RPT_NO_DATASET) % CStr(u"A"))).Str());
    }
    // A 2-D variable whose X range holds no point.
    CScrRptSummaryVar& line = AddVariable(u"line", 0);
    line.statisticMode = CScrRptSummaryVar::TwoDimensional;
    line.selection2D = Selection(1, 0, 1);
    line.selection2D.rangeOn = 1, line.selection2D.xMin = 50, line.selection2D.xMax = 60;
    {
        CSymExpressionContextScrFormula context(1, variables, &dataSets, &data);
        // The records lie at elapsed minutes 0 and 1, so the range 50 to 60 keeps none and there
        // is no line to evaluate.
        EXPECT_EQ(std::get<0>(Evaluate("line", context)), CSymExpressionContextScrFormula::kFailed);
        CStr text;
        context.AppendErrorText(text);
        EXPECT_EQ(text.ToUtf8(), "Error: The number of line points is 0.\n");
    }
    // Value line: label = value unit.
    {
        CScrRptSummaryVar& mass = AddVariable(u"m", 0);
        mass.label = CStr(u"Mass");
        mass.decimals = 2;
        GetScriptStepRegistry(1).SetParameterUnits(0, SScrParameterUnits{1, {10121}, {1.0}});
        CSymExpressionContextScrFormula context(1, variables, &dataSets, &data);
        // The result is not needed; evaluating is what puts the entry for "m" into the context,
        // and FormatValueLine(0) reads that entry. Two decimals turn 12.3456 into 12.35.
        Evaluate("m", context);
        EXPECT_EQ(context.FormatValueLine(0).Str(), (CStr(u"Mass = 12.35 ") + CStr(10121)).Str());
    }
}

} // namespace
} // namespace stat2dtest
