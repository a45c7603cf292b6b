// The one-dimensional statistics item: its records of every version, its figures against numpy,
// the window walk, limits, value texts, the table it builds and its pass/fail result.

#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/Schedule.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CheckResults.h"
#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/RegisterScheduleReports.h"
#include "scriptreports/ScrRptCommon.h"
#include "scriptreports/tests/Stat1DReferenceData.inc"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Parameter 0 in degrees with a %8.2f format; parameter 1 with two unit
// choices (factors 1 and 1000); parameter 2 without units.
const SScrParameterRow kRows[] = {{8600, 10121, 8, 2, 0, {}}, {8601, 10074, 8, 3, 0, {}}, {8602, 0, 8, 1, 0, {}}};

// One measured point: time in milliseconds and one float per column.
struct SRecord {
    std::uint32_t time;
    std::vector<float> values;
};

// Lays a point out as AddPoint takes it: a 32-bit time, then the floats, little-endian. Two values
// make 4 + 2 * 4 = 12 bytes.
std::string PointBytes(const SRecord& r) {
    std::ostringstream out;
    WriteLE(out, r.time);
    for (float v : r.values) WriteLE(out, v);
    return out.str();
}

std::string StoredBytes(const CDataContainer& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

// A null table or a missing column gives an empty list, so a comparison fails with a readable
// difference instead of a crash.
std::vector<std::u16string> Cells(const CReportTableData* table, std::size_t column) {
    std::vector<std::u16string> texts;
    if (!table || table->GetColumnCount() <= column) return texts;
    for (const CTableCellText& cell : table->GetColumn(column)->GetColumnDataSet()->GetCells()) texts.push_back(cell.GetText().Str());
    return texts;
}

// Supplies a registry with three parameters, a data set naming two of them and an empty data
// store. Parameter 2 is known to the registry but not in the set, which the tests use for the
// absent case.
class Stat1DTest : public ::testing::Test {
protected:
    void SetUp() override {
        SScrStepRegistry& registry = GetScriptStepRegistry(1);
        registry.AddStepParameters(kRows);
        // Choice 0 is label 10074 with factor 1, choice 1 is label 10076 with factor 1000. The
        // other two parameters get no choices.
        registry.SetParameterUnits(1, SScrParameterUnits{2, {10074, 10076}, {1.0, 1000.0}});
        set = dataSets.Add(CStr(u"Set"));
        set->parameters = {0, 1};
    }

    // Adds to table 0. The count passed to AddPoint is that of the floats and leaves out the time
    // in front of them.
    CScrCollTableData& Fill(const std::vector<SRecord>& records) {
        CScrCollTableData& table = data.GetTable(0);
        for (const SRecord& r : records) {
            const std::string bytes = PointBytes(r);
            EXPECT_TRUE(table.AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<std::uint16_t>(r.values.size())));
        }
        return table;
    }

    // Declared first, so it is in place before the other members are built and is destroyed after
    // them.
    ScopedStepRegistries registries;
    SScrDataSetList dataSets{1};
    // Points into dataSets, which owns the set.
    SScrDataSet* set = nullptr;
    CScrCollectedData data{nullptr};
};

TEST_F(Stat1DTest, FiguresMatchNumpyOnWidenedFloats) {
    struct SCase {
        const char* name;
        const double* times;
        const double* values;
        std::size_t n;
        int window;
        // In the order of the statistic numbers: 0 mean, 1 deviation, 2 variation, 3 minimum, 4
        // maximum, 5 duration, 6 window range. The loop below uses the index for both.
        double expected[7];
    };
    using namespace stat1dref;
    const SCase cases[] = {
        {"drift", kDriftTimes, kDriftValues, std::size(kDriftValues), kDriftWindow,
         {kDriftMean, kDriftStd, kDriftCv, kDriftMin, kDriftMax, kDriftDuration, kDriftWindowRange}},
        {"negative", kNegativeTimes, kNegativeValues, std::size(kNegativeValues), kNegativeWindow,
         {kNegativeMean, kNegativeStd, kNegativeCv, kNegativeMin, kNegativeMax, kNegativeDuration, kNegativeWindowRange}},
        {"noisy", kNoisyTimes, kNoisyValues, std::size(kNoisyValues), kNoisyWindow,
         {kNoisyMean, kNoisyStd, kNoisyCv, kNoisyMin, kNoisyMax, kNoisyDuration, kNoisyWindowRange}},
    };
    for (const SCase& c : cases) {
        // A store of its own for each case, so that points do not pile up from one series to the
        // next.
        CScrCollectedData fresh(nullptr);
        CScrCollTableData& table = fresh.GetTable(0);
        for (std::size_t i = 0; i < c.n; ++i) {
            // The value in column 1; column 0 is noise the walk must not see.
            const std::string bytes = PointBytes({static_cast<std::uint32_t>(c.times[i]), {-1e9F, static_cast<float>(c.values[i])}});
            ASSERT_TRUE(table.AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), 2));
        }
        const SScr1DAccumulation acc = AccumulateColumn(table, 1, static_cast<std::uint16_t>(c.window));
        EXPECT_EQ(acc.records, c.n) << c.name;
        for (int s = 0; s < 7; ++s) {
            const std::optional<double> v = ComputeStatistic1D(acc, s);
            ASSERT_TRUE(v) << c.name << " statistic " << s;
            // The tolerance is relative for figures above 1 and absolute below: 250 may be off by
            // 2.5e-7, 0.02 by 1e-9. A purely relative one would allow nothing where the expected
            // figure is 0.
            EXPECT_NEAR(*v, c.expected[s], 1e-9 * std::max(1.0, std::fabs(c.expected[s]))) << c.name << " statistic " << s;
        }
        // 7 is one past the last statistic and gives no value, even though records are there.
        EXPECT_FALSE(ComputeStatistic1D(acc, 7));
    }
}

TEST_F(Stat1DTest, BoundariesOfTheWalk) {
    struct SCase {
        const char* what;
        std::vector<SRecord> records;
        std::uint16_t window;
        int statistic;
        double expected;
    };
    // Durations come in whole minutes: 89 s give 1 and 30 s give 0. In the window case minutes 0
    // and 30 form one window with range 5 - 1 = 4, and 61 and 100 the next with 9 - 2 = 7; the
    // larger counts, while the whole series would give 8. A negative mean gives variation 0, not
    // -0.5. The deviation divides by n: 1 and 3 give 1, where n - 1 would give about 1.41.
    const SCase cases[] = {
        {"one record: mean", {{5000, {3.5F}}}, 60, 0, 3.5},
        {"one record: deviation", {{5000, {3.5F}}}, 60, 1, 0},
        {"one record: variation", {{5000, {3.5F}}}, 60, 2, 0},
        {"one record: minimum", {{5000, {3.5F}}}, 60, 3, 3.5},
        {"one record: maximum", {{5000, {3.5F}}}, 60, 4, 3.5},
        {"one record: duration", {{5000, {3.5F}}}, 60, 5, 0},
        {"one record: window range", {{5000, {3.5F}}}, 60, 6, 0},
        {"89 s", {{1000, {1}}, {90000, {1}}}, 60, 5, 1},
        {"30 s", {{1000, {1}}, {31000, {1}}}, 60, 5, 0},
        {"windows of 60 minutes", {{0, {1}}, {30 * 60000, {5}}, {61 * 60000, {2}}, {100 * 60000, {9}}}, 60, 6, 7},
        {"negative mean", {{0, {-1}}, {1000, {-3}}}, 60, 2, 0},
        {"population deviation", {{0, {1}}, {1000, {3}}}, 60, 1, 1},
    };
    for (const SCase& c : cases) {
        CScrCollectedData fresh(nullptr);
        CScrCollTableData& table = fresh.GetTable(0);
        for (const SRecord& r : c.records) {
            const std::string bytes = PointBytes(r);
            ASSERT_TRUE(table.AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), 1));
        }
        const std::optional<double> v = ComputeStatistic1D(AccumulateColumn(table, 0, c.window), c.statistic);
        ASSERT_TRUE(v) << c.what;
        EXPECT_DOUBLE_EQ(*v, c.expected) << c.what;
    }
    // No record: no duration from a record that is not there, and no other figure either.
    CScrCollectedData empty(nullptr);
    // With no records the accumulation has no first or last time and no extremes, so each of the
    // seven statistics answers with no value instead of 0.
    const SScr1DAccumulation none = AccumulateColumn(empty.GetTable(0), 0, 60);
    for (int s = 0; s < 7; ++s) EXPECT_FALSE(ComputeStatistic1D(none, s)) << s;
    // Times wrap in unsigned milliseconds: 2^32 - 1000 to 59000 is one minute.
    EXPECT_DOUBLE_EQ(GetDataDurationMinutes(0xFFFFFFFFu - 999u, 59000u), 1.0);
}

TEST_F(Stat1DTest, ARecordExactlyOneWindowLengthAfterTheStartOpensTheNextWindow) {
    struct SCase {
        const char* what;
        std::vector<SRecord> records;
        double expected;
    };
    // 3,600,000 ms, the same 60 minutes that are passed to AccumulateColumn below. The two must be
    // changed together.
    const std::uint32_t window = 60u * 60000u;
    // At the length, both windows hold a single record and the range is 0. One millisecond earlier
    // 1 and 9 share a window: 8. In the last case the second window starts at the record at W, so
    // 2W - 1 lies W - 1 after it and still belongs to it: 9 - 2 = 7.
    const SCase cases[] = {
        // The window holds t - t0 < W only: at W the record starts a window of its own.
        {"at the length", {{0, {1}}, {window, {9}}}, 0},
        {"just inside", {{0, {1}}, {window - 1, {9}}}, 8},
        {"the window after", {{0, {1}}, {window, {9}}, {2 * window - 1, {2}}}, 7},
    };
    for (const SCase& c : cases) {
        CScrCollectedData fresh(nullptr);
        CScrCollTableData& table = fresh.GetTable(0);
        for (const SRecord& r : c.records) {
            const std::string bytes = PointBytes(r);
            ASSERT_TRUE(table.AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), 1));
        }
        const std::optional<double> v = ComputeStatistic1D(AccumulateColumn(table, 0, 60), CScrRpt1DStat::kWindowRange);
        ASSERT_TRUE(v) << c.what;
        EXPECT_DOUBLE_EQ(*v, c.expected) << c.what;
    }
}

TEST_F(Stat1DTest, LimitsAreStrictAndAValueWithoutANumberIsNotComputable) {
    CScrRpt1DStat item(1);
    // Parameter 2 has no unit, which is why the expected texts below end in an empty unit.
    item.selection.parameterId = 2;
    item.highOn[0] = item.lowOn[0] = item.highOn2[0] = item.lowOn2[0] = 1;
    // The second pair, 12 to 18, lies within the first, 10 to 20. That leaves the bands from 10 up
    // to 12 and from 18 up to 20 where only the secondary limits are broken.
    item.low[0] = 10, item.high[0] = 20, item.low2[0] = 12, item.high2[0] = 18;
    // The one text of its own in this test. It may appear for a value above 18 that is not above
    // 20; the other results fall back on the standard texts.
    item.highText2[0] = CStr(u"drifting");
    struct SCase {
        double value;
        int status;
        const char16_t* statusText;
    };
    const CStr out(res::IDS_STAT_OUT_OF_LIMITS), in(res::IDS_STAT_IN_LIMITS);
    // Limits are compared strictly: 20 is not above 20 but is above 18, so it is secondary; 18 is
    // not above 18, so it is inside. A null text stands for the standard text of that status.
    const SCase cases[] = {
        {20, CScrRpt1DStat::kSecondary, u"drifting"},  // on the high limit: inside the primary pair
        {10, CScrRpt1DStat::kSecondary, nullptr},      // on the low limit, below the low limit 2
        {25, CScrRpt1DStat::kPrimary, nullptr},        // above both: the primary text
        {5, CScrRpt1DStat::kPrimary, nullptr},
        {18, CScrRpt1DStat::kInside, nullptr},
        // Compared with a limit, NaN is false every way: it must not read as inside.
        {std::numeric_limits<double>::quiet_NaN(), SScrLimitResult::kNotComputable, nullptr},
        {std::numeric_limits<double>::infinity(), SScrLimitResult::kNotComputable, nullptr},
    };
    for (const SCase& c : cases) {
        const CScrRpt1DStat::SLimitResult r = item.EvaluateLimits(0, c.value);
        EXPECT_EQ(r.status, c.status) << c.value;
        // With limits switched on, the value goes into the second text together with the status,
        // and the first stays empty.
        EXPECT_TRUE(r.first.IsEmpty());
        const CStr expectedStatus = c.statusText ? CStr(c.statusText)
                                    : c.status == CScrRpt1DStat::kPrimary ? out
                                    : c.status == CScrRpt1DStat::kSecondary ? CStr(res::IDS_STAT_SECONDARY_EXCEEDED)
                                    : c.status == SScrLimitResult::kNotComputable ? CStr(res::IDS_SUB_NOT_COMPUTABLE)
                                                                                  : in;
        const CStr value = item.FormatValue(0, c.value);
        CStr expected(FormatFromResource(res::IDS_STAT_VALUE_STATUS) % expectedStatus % value % CStr());
        // Both limit pairs are listed whatever the status, also for a value inside them or one
        // that cannot be computed. The limits go through the same FormatValue as the value.
        expected += CStr(FormatFromResource(res::IDS_STAT_LIMITS_BOTH) % item.FormatValue(0, 10) % item.FormatValue(0, 20) % CStr());
        expected += CStr(FormatFromResource(res::IDS_STAT_LIMITS2_BOTH) % item.FormatValue(0, 12) % item.FormatValue(0, 18) % CStr());
        EXPECT_EQ(r.second.Str(), expected.Str()) << c.value;
    }
    // Without a flag: the value and its unit, status 3.
    const CScrRpt1DStat::SLimitResult plain = item.EvaluateLimits(3, 4.25);
    EXPECT_EQ(plain.status, CScrRpt1DStat::kNoLimit);
    EXPECT_EQ(plain.first.Str(), FormatParameterValue(2, 1, 4.25).Str());
}

TEST_F(Stat1DTest, ValueTextsByDecimalsAndStatistic) {
    CScrRpt1DStat item(1);
    item.selection.parameterId = 0;
    struct SCase {
        int statistic;
        const char16_t* decimals;
        double value;
        std::u16string expected;
    };
    const std::u16string own = FormatParameterValue(0, 1, 2.34567).Str();
    // A decimals text counts only if it is a clean number in range: -1, 10, " 3 " and "x" fall
    // back on the parameter's format, while "+2" is accepted. 2.5 without decimals gives "2", a
    // tie going to the even digit. Statistic 2 has a form of its own, the ratio followed by its
    // percentage, and statistic 5 drops the decimals of a whole number.
    const SCase cases[] = {
        {0, u"3", 2.34567, u"2.346"},     {0, u"-1", 2.34567, own},   {0, u"10", 2.34567, own},
        {0, u" 3 ", 2.34567, own},        {0, u"x", 2.34567, own},    {0, u"0", 2.5, u"2"},
        {0, u"+2", 2.34567, u"2.35"},     {2, u"", 0.0123, u"0.012300 (1.2300%)"},
        {5, u"", 12.0, u"12"},            {0, u"", 2.34567, own},
    };
    for (const SCase& c : cases) {
        // The text stays in the item for later cases, so each case sets its own before formatting,
        // the empty one included.
        item.decimals[static_cast<std::size_t>(c.statistic)] = CStr(c.decimals);
        EXPECT_EQ(item.FormatValue(c.statistic, c.value).Str(), c.expected) << c.statistic << " '" << CStr(c.decimals).ToUtf8() << "'";
    }
    // The %8.2f of parameter 0 rounds to 2.35 and pads to eight characters, hence the four blanks.
    EXPECT_EQ(own, u"    2.35");
}

// The statistics' number texts are written without printf where they can be: they must read as
// printf writes them, rounding ties, signed zeros, huge, tiny and non-finite values included.
TEST(ScheduleStatisticsNumbers, DecimalsAndGeneralFormReadAsPrintfWritesThem) {
    // Chosen for where hand-written formatting tends to differ: 0.125 with two decimals is an
    // exact tie, 2.675 is stored slightly below its decimal value, -0.0004 with three decimals
    // keeps its sign as -0.000, and 9.99995 with three carries into a new digit, 10.000. 1e-4 and
    // 1e-5 lie on either side of the point where %g changes to an exponent.
    const double values[] = {0.0, -0.0, 1.5, 2.5, -2.5, 0.125, 0.375, 1.0005, 2.675, -0.0004, 9.99995, 0.1f, 3.14159f,
                             1234.5678f, 1e-5, 1e-4, 123456.5, 1234567.0, 4.9e-324, -1e-300, 123456789.125, 9.2e18, 1e300,
                             -1.7976931348623157e308, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    for (const double value : values) {
        // Large enough for the longest text: the lowest double has 309 digits before the point,
        // which with sign, point and nine decimals makes 320 characters.
        char expected[1000];
        for (int decimals = 0; decimals <= 9; ++decimals) {
            std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
            EXPECT_EQ(FormatWithDecimals(decimals, value).ToUtf8(), expected) << decimals << " " << value;
        }
        std::snprintf(expected, sizeof expected, "%g", value);
        EXPECT_EQ(FormatScrGeneral(value).ToUtf8(), expected) << value;
    }
}

TEST_F(Stat1DTest, UnitChoiceScalesValuesAndNamesTheUnit) {
    CScrRpt1DStat item(1);
    item.selection.parameterId = 1;
    item.selection.unitChoice = 1;
    item.highOn[0] = 1;
    // The computed value is scaled before it is compared: 2.0 becomes 2000 and exceeds 1500.
    // Compared unscaled, 2 would pass as inside.
    item.high[0] = 1500;  // in the unit of choice
    EXPECT_DOUBLE_EQ(ScaleToSelectedUnit(1, 2.0, item.selection), 2000.0);
    // The caller passes the value in the parameter's base unit; EvaluateLimits does the scaling,
    // so a value scaled beforehand would be multiplied twice.
    const CScrRpt1DStat::SLimitResult r = item.EvaluateLimits(0, 2.0);
    EXPECT_EQ(r.status, CScrRpt1DStat::kPrimary);
    // The text must hold the scaled number followed by a blank and the label of choice 1.
    EXPECT_NE(r.second.Str().find(item.FormatValue(0, 2000.0).Str() + u" " + CStr(10076u).Str()), std::u16string::npos);
    // A ratio and a duration keep their value and their own unit.
    item.shown[2] = item.shown[5] = 1;
    // The unit choice with factor 1000 is still set, so "3" shows that the duration is left out of
    // the scaling.
    EXPECT_EQ(item.EvaluateLimits(5, 3.0).first.Str(), u"3");
    EXPECT_EQ(item.EvaluateLimits(5, 3.0).second.Str(), CStr(res::IDS_STAT_MINUTES).Str());
    EXPECT_TRUE(item.EvaluateLimits(2, 0.5).second.IsEmpty());
    // A parameter without choices is not scaled.
    item.selection.parameterId = 2;
    // unitChoice is still 1 here: a choice without a matching entry in the parameter's units must
    // act as factor 1.
    EXPECT_DOUBLE_EQ(ScaleToSelectedUnit(1, 2.0, item.selection), 2.0);
    EXPECT_EQ(GetScriptStepRegistry(1).GetParameterUnits(0).count, 0);
    EXPECT_EQ(GetScriptStepRegistry(1).GetParameterDesc(1).label, 10074);
}

TEST_F(Stat1DTest, RecordsRoundTripAndResetGoldens) {
    CScr1DComboBoxData selection;
    EXPECT_EQ(selection.parameterId, 0xFFFF);
    selection.Reset();
    // Version 1, parameter 0, window 0x3c = 60 minutes and unit choice 0. Reset thus gives a real
    // parameter, where construction leaves 0xFFFF. The length is passed because the bytes contain
    // zeros that would end a plain literal.
    EXPECT_EQ(StoredBytes(selection), std::string("\x01\x00\x00\x3c\x00\x00\x00", 7));

    CScrRpt1DStat item(1);
    std::string expected;
    expected += std::string("\x01\x01\x00", 3);              // show-if: version 1, always shown
    expected += std::string("\x01\x00\x00\x3c\x00\x00\x00", 7);  // selection
    expected += std::string(14, '\0');                        // shown
    CStr(res::IDS_STAT1D_NAME).AppendStored(expected);
    // Two limit pairs, each with low flags, high flags, low values and high values for seven
    // statistics: 7 * 2 = 14 bytes for a set of flags and 7 * 8 = 56 for a set of doubles, 280
    // bytes in all.
    expected += std::string(14 + 14 + 56 + 56 + 14 + 14 + 56 + 56, '\0');
    std::string empty;
    CStr().AppendStored(empty);
    // 14 are the decimals and label of each statistic; 28 are the four limit texts of each. A new
    // item has them all empty, so their order does not show in these bytes.
    for (int i = 0; i < 14 + 28; ++i) expected += empty;
    // The record's own version, 8, comes before the nested show-if and selection records, which
    // carry versions of their own.
    EXPECT_EQ(StoredBytes(item), std::string(1, '\x08') + expected);

    // The values are spread over different arrays and indices, so that a field read into its
    // neighbour changes the bytes.
    item.name = CStr(u"Flow");
    item.selection.parameterId = 1;
    item.selection.windowMinutes = 15;
    item.shown = {1, 0, 1, 0, 1, 0, 1};
    item.highOn[4] = 1;
    item.high[4] = 7.25;
    item.lowText2[6] = CStr(u"low");
    item.decimals[0] = CStr(u"3");
    item.label[1] = CStr(u"Spread");
    CScrRpt1DStat copy(1);
    std::istringstream in(StoredBytes(item));
    ASSERT_TRUE(copy.ReadFromStream(in));
    // Comparing the written forms covers each stored field without naming it. It cannot notice a
    // field that writing and reading both leave out.
    EXPECT_EQ(StoredBytes(copy), StoredBytes(item));
}

// Older records as their layouts lay them out, byte by byte.
class Legacy1DWriter {
public:
    // The type decides the stored width, so callers name it where a literal would be an int:
    // Le<std::uint8_t>(1) writes one byte, Le(1) would write four. Returning the writer lets the
    // calls be chained in record order.
    template <class T>
    Legacy1DWriter& Le(T v) {
        WriteLE(out, v);
        return *this;
    }
    Legacy1DWriter& Words(std::initializer_list<std::uint16_t> words) {
        for (auto w : words) Le(w);
        return *this;
    }
    // Writes one value for each of the seven statistics, the given one for statistic 0 and 0.0 for
    // the rest.
    Legacy1DWriter& Doubles(double first) {
        Le(first);
        for (int i = 1; i < 7; ++i) Le(0.0);
        return *this;
    }
    // Cuts or pads to exactly width bytes. A text of that length leaves no room for a terminating
    // zero, which the version 4 label relies on.
    Legacy1DWriter& Narrow(const std::string& text, std::size_t width) {
        std::string field = text;
        field.resize(width, '\0');
        out << field;
        return *this;
    }
    Legacy1DWriter& Text(const char16_t* text) {
        std::string bytes;
        CStr(text).AppendStored(bytes);
        out << bytes;
        return *this;
    }
    std::ostringstream out;
};

TEST_F(Stat1DTest, OlderVersionsRead) {
    const std::initializer_list<std::uint16_t> seven = {1, 1, 1, 1, 1, 1, 1};
    const std::initializer_list<std::uint16_t> zeros = {0, 0, 0, 0, 0, 0, 0};
    // One limit pair: all low flags on, all high flags off, low value 2.5 for statistic 0, high
    // values 0. The checks on lowOn and low below depend on this order.
    auto pairs = [&](Legacy1DWriter& w) { w.Words(seven).Words(zeros).Doubles(2.5).Doubles(0); };
    // The end of a record. From version 5 on, decimals and label are stored strings that alternate
    // by statistic; version 4 writes them itself as fixed fields and passes false.
    auto tail = [&](Legacy1DWriter& w, bool wide) {
        if (wide)
            for (int i = 0; i < 7; ++i) w.Text(i == 0 ? u"3" : u"").Text(i == 1 ? u"Spread" : u"");
        // The texts come in blocks of seven, the low texts first, so index 7 is the high text of
        // statistic 0.
        for (int i = 0; i < 28; ++i) w.Text(i == 7 ? u"too high" : u"");
    };
    struct SCase {
        int version;
        std::string bytes;
    };
    std::vector<SCase> cases;
    {
        Legacy1DWriter w;
        // Version 1 has five shown flags and no window length. After reading, statistic 6 must be
        // off and the window must be 60 minutes.
        w.Le<std::uint8_t>(1).Le<std::uint16_t>(1).Words({1, 1, 1, 1, 1}).Narrow("Old", 64);
        cases.push_back({1, w.out.str()});
    }
    for (int v = 2; v <= 4; ++v) {
        Legacy1DWriter w;
        // Version 2 brings seven shown flags and the window length after the name, version 3 adds
        // the first limit pair, and version 4 the unit choice, the second pair, decimals, labels
        // and limit texts.
        w.Le<std::uint8_t>(static_cast<std::uint8_t>(v)).Le<std::uint16_t>(1).Words(seven).Narrow("Old", 64).Le<std::uint16_t>(15);
        if (v >= 3) pairs(w);
        if (v >= 4) {
            // The first word is the unit choice; the second limit pair follows, all off.
            w.Le<std::uint16_t>(1).Words(zeros).Words(zeros).Doubles(0).Doubles(0);
            // Decimals of 2 bytes; a label that fills its 16 bytes without a terminating zero.
            w.Narrow("3", 2);
            for (int i = 1; i < 7; ++i) w.Narrow("", 2);
            w.Narrow("", 16).Narrow("SpreadSpreadSpre", 16);
            for (int i = 2; i < 7; ++i) w.Narrow("", 16);
            tail(w, false);
        }
        cases.push_back({v, w.out.str()});
    }
    {
        Legacy1DWriter w;
        // Version 5 keeps the order of version 4 but stores the name as a string instead of a
        // 64-byte field.
        w.Le<std::uint8_t>(5).Le<std::uint16_t>(1).Words(seven).Text(u"Old").Le<std::uint16_t>(15);
        pairs(w);
        w.Le<std::uint16_t>(1).Words(zeros).Words(zeros).Doubles(0).Doubles(0);
        tail(w, true);
        cases.push_back({5, w.out.str()});
    }
    for (int v = 6; v <= 7; ++v) {
        for (std::int32_t legacy : {0, 2}) {
            // Version 6 has no show-if number, so the second round would only repeat the first.
            if (v == 6 && legacy == 2) continue;
            Legacy1DWriter w;
            w.Le<std::uint8_t>(static_cast<std::uint8_t>(v));
            if (v == 7) w.Le<std::int32_t>(legacy);
            // From version 6 on the selection is a nested record: version byte 1, then parameter
            // 1, window 15 and unit choice 1. It now stands before the shown flags and the name.
            w.Le<std::uint8_t>(1).Words({1, 15, 1}).Words(seven).Text(u"Old");
            pairs(w);
            w.Words(zeros).Words(zeros).Doubles(0).Doubles(0);
            tail(w, true);
            // Versions 6 and 7 are tagged with ten times the version plus the show-if number,
            // giving 60, 70 and 72, so that the checks can tell the two version 7 records apart.
            // Dividing by ten gives the version back.
            cases.push_back({v * 10 + legacy, w.out.str()});
        }
    }
    for (const SCase& c : cases) {
        const int version = c.version >= 10 ? c.version / 10 : c.version;
        CScrRpt1DStat item(1);
        std::istringstream in(c.bytes);
        ASSERT_TRUE(item.ReadFromStream(in)) << c.version;
        // A reader that stops early would leave the stream in the middle of the item and spoil
        // whatever follows it in a report.
        EXPECT_EQ(in.peek(), std::char_traits<char>::eof()) << c.version << ": the whole record";
        EXPECT_EQ(item.name.Str(), u"Old") << c.version;
        EXPECT_EQ(item.selection.parameterId, 1) << c.version;
        EXPECT_EQ(item.selection.windowMinutes, version == 1 ? 60 : 15) << c.version;
        EXPECT_EQ(item.shown[4], 1) << c.version;
        EXPECT_EQ(item.shown[6], version == 1 ? 0 : 1) << c.version;
        EXPECT_EQ(item.lowOn[0], version >= 3 ? 1 : 0) << c.version;
        EXPECT_DOUBLE_EQ(item.low[0], version >= 3 ? 2.5 : 0) << c.version;
        EXPECT_EQ(item.selection.unitChoice, version >= 4 ? 1 : 0) << c.version;
        EXPECT_EQ(item.decimals[0].Str(), version >= 4 ? u"3" : u"") << c.version;
        EXPECT_EQ(item.label[1].Str(), version == 4 ? u"SpreadSpreadSpre" : version >= 5 ? u"Spread" : u"") << c.version;
        EXPECT_EQ(item.highText[0].Str(), version >= 4 ? u"too high" : u"") << c.version;
        // Only version 7 with number 2 names a condition. Number 0 and the records without a
        // number mean always shown.
        EXPECT_EQ(item.GetShowIf().alwaysShown, c.version == 72 ? 0 : 1) << c.version;
    }
    // A record cut short fails.
    const std::string& full = cases.back().bytes;
    CScrRpt1DStat cut(1);
    std::istringstream in(full.substr(0, full.size() - 3));
    EXPECT_FALSE(cut.ReadFromStream(in));
}

TEST_F(Stat1DTest, DataReportBuildsTheTableAndPassFail) {
    // Registers the maker that MakeScrRptItem needs, and that the stored report needs again when
    // it is read back.
    RegisterScheduleReports();
    // Column 0 has mean 22 and maximum 24 over 120000 ms = 2 minutes. Column 1 holds other
    // numbers, so a wrong column shows in the table.
    Fill({{0, {20.0F, 1.0F}}, {60000, {22.0F, 2.0F}}, {120000, {24.0F, 3.0F}}});
    auto made = MakeScrRptItem(CScrRptItem::kStat1D, 1);
    ASSERT_TRUE(made);
    // Borrowed from made and usable for the settings below; from InsertItem on, the report owns
    // the item.
    auto* item = dynamic_cast<CScrRpt1DStat*>(made.get());
    ASSERT_TRUE(item);
    item->name = CStr(u"Temperature check");
    item->selection.parameterId = 0;
    item->shown = {1, 0, 0, 0, 1, 1, 0};
    item->highOn[4] = 1;
    item->high[4] = 23;
    item->label[0] = CStr(u"Average");
    CScrRptData report(1);
    report.SetDataSetName(CStr(u"Set"));
    report.InsertItem(std::move(made), 0);
    // Sends the report through its stored form first, so that the table and the result below come
    // from an item that was read, not from the one set up here.
    std::istringstream in([&] {
        std::ostringstream out;
        report.WriteToStream(out);
        return out.str();
    }());
    CScrRptData stored(1);
    ASSERT_TRUE(stored.ReadFromStream(in));
    ASSERT_EQ(stored.GetItemCount(), 1u);

    CReportModel model(CStr(u"Model"));
    CReportPageData* page = model.AddPage(CStr(u"Page"));
    const auto* table = dynamic_cast<const CReportTableData*>(stored.Build(*page, model, nullptr, &dataSets, &data, nullptr));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetTitle().GetText().Str(), u"Temperature check");
    // A heading row, then the three shown statistics. A label of the item's own replaces the
    // standard name, as for the mean; the others use string 2111 plus their number, here 2115 and
    // 2116.
    EXPECT_EQ(Cells(table, 0), (std::vector<std::u16string>{u" ", u"Average:", CStr(2115u).Str() + u":", CStr(2116u).Str() + u":"}));
    const auto values = Cells(table, 1);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], CStr(8600u).Str());
    EXPECT_EQ(values[1], FormatParameterValue(0, 1, 22.0).Str() + u" " + CStr(10121u).Str());
    // The maximum of 24 is above the high limit of 23.
    EXPECT_NE(values[2].find(CStr(res::IDS_STAT_OUT_OF_LIMITS).Str()), std::u16string::npos);
    EXPECT_EQ(values[3], u"2 " + CStr(res::IDS_STAT_MINUTES).Str());

    const CheckResultList result = stored.GetPassFail(&dataSets, &data);
    ASSERT_EQ(result.GetEntries().size(), 1u);
    EXPECT_EQ(result.GetEntries()[0].GetText().Str(), u"Temperature check");
    // Flag 1 stands for a broken primary limit and flag 0 for a value inside the limits. Mean and
    // duration have no limits and add nothing.
    EXPECT_EQ(result.GetEntries()[0].GetFlag(1), 1);
    EXPECT_EQ(result.GetEntries()[0].GetFlag(0), 0);
}

TEST_F(Stat1DTest, AbsentOrTooWideColumnIsNotComputable) {
    Fill({{0, {20.0F}}, {1000, {21.0F}}});  // one float a record, though the set names two
    CScrRpt1DStat item(1);
    item.shown[0] = 1;
    item.lowOn[0] = 1;
    // Parameter 1 is in the set at column 1, but the records have only column 0. Parameter 2 is
    // not in the set, so its lookup answers the parameter count, 2, which is past the record as
    // well.
    for (std::uint16_t parameter : {std::uint16_t{1}, std::uint16_t{2}}) {  // past the record; not in the set
        item.selection.parameterId = parameter;
        CReportModel model(CStr(u"Model"));
        CReportPageData* page = model.AddPage(CStr(u"Page"));
        const auto* table = dynamic_cast<const CReportTableData*>(
            item.Build(*page, model, nullptr, set, &data.GetTable(0), nullptr, CStr()));
        // The second column holds this one message and no statistic rows, although the mean is
        // shown.
        EXPECT_EQ(Cells(table, 1), (std::vector<std::u16string>{CStr(res::IDS_STAT_NO_PARAMETER).Str()})) << parameter;
        const CheckResultEntry entry = item.GetPassFail(set, &data.GetTable(0));
        // Flag 3 stands for not computable. The absent parameter must be reported and not pass as
        // inside the limits.
        EXPECT_EQ(entry.GetFlag(3), 1) << parameter;
        EXPECT_EQ(entry.GetText().Str(), item.name.Str());
    }
    // Parameter 0 is there; only shown statistics with limits take part.
    item.selection.parameterId = 0;
    // The mean, 20.5, is not below the low limit, which is still 0, so the result is inside.
    EXPECT_EQ(item.GetPassFail(set, &data.GetTable(0)).GetFlag(0), 1);
    item.lowOn[0] = 0;
    // The high limit is 0 and the minimum 20, so this would count as exceeded if statistics that
    // are not shown took part. No flag at all is expected.
    item.highOn[3] = 1;  // not shown
    EXPECT_FALSE(item.GetPassFail(set, &data.GetTable(0)).HasAnyFlag());
}

TEST_F(Stat1DTest, SettingsListing) {
    CScrRpt1DStat item(1);
    item.selection.parameterId = 0;
    item.selection.windowMinutes = 30;
    item.shown = {1, 0, 0, 0, 0, 0, 1};
    item.decimals[0] = CStr(u"2");
    item.lowOn[0] = item.highOn[0] = 1;
    item.low[0] = 1, item.high[0] = 2;
    item.highOn2[6] = 1;
    item.high2[6] = 5;
    CReportModel model(CStr(u"Model"));
    CReportPageData* page = model.AddPage(CStr(u"Page"));
    const auto* table = dynamic_cast<const CReportTableData*>(item.DescribeSettings(*page, nullptr));
    ASSERT_TRUE(table);
    const CStr window(FormatFromResource(res::IDS_STAT1D_WINDOW_RANGE) % 30);
    // Name, show-if and parameter, then a row for each of the seven statistics, shown or not. A
    // statistic with limits is followed by a row with an empty first cell: 3 + 7 + 2 = 12.
    EXPECT_EQ(Cells(table, 0), (std::vector<std::u16string>{CStr(res::IDS_SCR_RPT_NAME_LABEL).Str(), CStr(res::IDS_SCR_SHOWIF_ALWAYS).Str(),
                                                             CStr(res::IDS_STAT_PARAMETER).Str(), CStr(2111u).Str(), u"", CStr(2112u).Str(),
                                                             CStr(2113u).Str(), CStr(2114u).Str(), CStr(2115u).Str(), CStr(2116u).Str(),
                                                             window.Str(), u""}));
    const auto values = Cells(table, 1);
    ASSERT_EQ(values.size(), 12u);
    EXPECT_EQ(values[3], CStr(res::IDS_STAT_YES).Str() + CStr(res::IDS_STAT_DESC_DECIMALS).Str() + u"2");
    // The limits follow the decimals of their statistic: "2" turns 1 and 2 into 1.00 and 2.00.
    EXPECT_EQ(values[4], CStr(FormatFromResource(res::IDS_STAT_DESC_LIMITS) %
                              CStr(FormatFromResource(res::IDS_STAT_DESCR_BOTH) % CStr(u"1.00") % CStr(u"2.00") % CStr(10121u)))
                             .Str());
    EXPECT_EQ(values[5], CStr(res::IDS_STAT_NO).Str());
    // Statistic 6 has no decimals set, so its limit takes the parameter's own format, and with
    // just the high flag on the one-sided text is used.
    EXPECT_EQ(values[11], CStr(FormatFromResource(res::IDS_STAT_DESC_LIMITS2) %
                               CStr(FormatFromResource(res::IDS_STAT_DESCR_HIGH) % FormatParameterValue(0, 1, 5) % CStr(10121u)))
                              .Str());
}

// Row texts are joined without a formatter: the result must be the formatter's, a surrogate
// without its partner included.
TEST(ScheduleRowText, JoinedAsTheFormatWritesThem) {
    // label holds a high surrogate without its partner and unit a low one, while value ends in a
    // complete pair. Joining must neither drop nor replace the lone halves.
    const CStr label(u"Mean \xD800x"), value(u"12.5 \xD83D\xDE00"), unit(u"\xDC00");
    EXPECT_EQ(JoinScrText({label.Str(), u":"}).Str(), CStr(boost::wformat(L"%s:") % label).Str());
    // The blank keeps the pair at the end of value apart from the lone low surrogate in unit, so
    // the expected text has the same units in the same order.
    EXPECT_EQ(JoinScrText({value.Str(), u" ", unit.Str()}).Str(), CStr(boost::wformat(L"%s %s") % value % unit).Str());
    // Joining nothing gives an empty text.
    EXPECT_EQ(JoinScrText({}).Str(), u"");
}

} // namespace
