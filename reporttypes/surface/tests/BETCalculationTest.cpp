// The BET calculation against an independent computation (scipy, written by
// tools/bet_report_reference.py), the point selection, report pressures, the run over a
// report's data sets with its notices, the checks, and the named results.
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/CDataSetColumn.h"
#include "reporttypes/surface/tests/BETReferenceData.inc"
#include "reporttypes/surface/tests/BETTestSupport.h"
#include "resources/ids/BETReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Runs the BET calculation on small isotherms whose answers are known, either from the generated
// reference arrays or because the rows come from the BET equation itself. Rows of relative
// pressure and quantity go into a sample, which yields data sets; these pass either through
// PrepareDataSet into a CBETResults directly, or in a list through DoPlotReport, which also
// collects error texts and keeps one result for each set. Later tests read what such a run leaves
// behind: notices, named results, validation rows. The limit checks instead work on a result
// record filled by hand.
std::vector<std::pair<double, double>> BETMeasuredRows() {
    std::vector<std::pair<double, double>> rows;
    for (std::size_t k = 0; k < std::size(betref::kMeasuredX); ++k)
        rows.emplace_back(betref::kMeasuredX[k], betref::kMeasuredQ[k]);
    return rows;
}

// The BET model of C and Vm at the given pressures, exactly.
std::vector<std::pair<double, double>> BETModelRows(double c, double vm, std::initializer_list<double> xs) {
    std::vector<std::pair<double, double>> rows;
    // Every x must be below 1, since 1 - x is a divisor. For c = 100, vm = 40 and x = 0.1 this
    // gives 400 / (10.9 * 0.9), about 40.77. Transformed to x / ((1 - x) q), such rows lie exactly
    // on a line with slope (c - 1) / (c vm) and intercept 1 / (c vm), so a fit must return c and
    // vm up to rounding.
    for (double x : xs) rows.emplace_back(x, c * vm * x / (((c - 1.0) * x + 1.0) * (1.0 - x)));
    return rows;
}

std::vector<double> BETValues(const CNumVector<double>& v) { return std::vector<double>(v.begin(), v.end()); }

// The kind keeps its errors as texts, not ids, so the id is turned into its text before the
// search.
bool BETHasError(const CBETReportType& kind, unsigned id) {
    const auto& errors = kind.GetErrorTexts();
    return std::find(errors.begin(), errors.end(), CStr(id)) != errors.end();
}

// Counts repeats, for the tests that require a notice to appear once only.
std::size_t BETErrorCount(const CBETReportType& kind, unsigned id) {
    const auto& errors = kind.GetErrorTexts();
    return static_cast<std::size_t>(std::count(errors.begin(), errors.end(), CStr(id)));
}

void ExpectBETRelative(double actual, double expected, const char* what) {
    // The tolerance is relative for large values and absolute for small ones: an expected 200
    // allows 2e-7, while an expected 0.02 still allows 1e-9.
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST(BETCalculationTest, FitMatchesLinregressOfTheSameTransformedPoints) {
    BETSample sample;
    // The wide range separates the two selections: points inside it but outside the narrower fit
    // window end up in otherX, and only the window's points are fitted.
    sample.bet->range.Set(0.0, 0.99, 1);
    sample.SetRows(BETMeasuredRows());
    GADList list;
    list.Append(sample.MakeDataSet());
    ASSERT_TRUE(sample.bet->DoPlotReport(list, 1));
    EXPECT_TRUE(sample.bet->IsComputed());
    const CBETResults& r = sample.bet->GetResults(0);
    EXPECT_EQ(r.status, 4);
    ExpectBETRelative(r.slope, betref::kSlope, "slope");
    ExpectBETRelative(r.intercept, betref::kIntercept, "intercept");
    ExpectBETRelative(r.slopeError, betref::kSlopeError, "slope error");
    ExpectBETRelative(r.interceptError, betref::kInterceptError, "intercept error");
    ExpectBETRelative(r.correlation, betref::kCorrelation, "r");
    ExpectBETRelative(r.C, betref::kC, "C");
    ExpectBETRelative(r.Vm, betref::kVm, "Vm");
    ExpectBETRelative(r.surfaceArea, betref::kArea, "area");
    ExpectBETRelative(r.surfaceAreaError, betref::kAreaError, "area error");
    EXPECT_EQ(BETValues(r.betX), (std::vector<double>{0.05, 0.08, 0.11, 0.15, 0.2, 0.25, 0.3}));
    // The point at 0.995 lies outside the range: neither fitted nor other.
    EXPECT_EQ(BETValues(r.otherX), (std::vector<double>{0.02, 0.35, 0.45, 0.6, 0.8}));
    // The model has a value for each measured row, including those that took no part in the fit.
    EXPECT_EQ(r.model.GetCount(), std::size(betref::kMeasuredX));
    EXPECT_DOUBLE_EQ(sample.bet->GetSurfaceArea(), r.surfaceArea);
    // The stored result, GetSurfaceArea and a fresh computation from the data set must all agree
    // on the same area.
    EXPECT_DOUBLE_EQ(sample.bet->ComputeSurfaceArea(list.GetAt(0)), r.surfaceArea);
}

TEST(BETCalculationTest, ExactIsothermRecoversItsConstants) {
    BETSample sample;
    // The first and last pressures lie outside 0.05 to 0.3, so the selection can be checked as
    // well as the constants.
    sample.SetRows(BETModelRows(120.0, 45.0, {0.02, 0.06, 0.1, 0.16, 0.22, 0.28, 0.4}));
    auto dataSet = sample.MakeDataSet(0.162);
    SBETPoints points;
    sample.bet->PrepareDataSet(points, *dataSet);
    const CBETResults r(points);
    EXPECT_NEAR(r.C, 120.0, 1e-7);
    EXPECT_NEAR(r.Vm, 45.0, 1e-9);
    EXPECT_NEAR(r.correlation, 1.0, 1e-12);
    // sigma 0.162 nm2: 4.35258 m2/g for every cm3 STP/g of monolayer.
    EXPECT_NEAR(r.surfaceArea / r.Vm, 4.35258, 1e-5);
    // Prepared flags: present everywhere, range 0.05 to 0.3, window the same.
    EXPECT_EQ(BETValues(r.betX), (std::vector<double>{0.06, 0.1, 0.16, 0.22, 0.28}));
    EXPECT_EQ(points.flags[0], 1);
    // 7 is 1 for present, 2 for inside the range and 4 for inside the fit window. The points at
    // 0.02 and 0.4 keep only the 1.
    EXPECT_EQ(points.flags[1], 7);
    EXPECT_EQ(points.flags[6], 1);
}

TEST(BETCalculationTest, PointSelection) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> rows;
        // Index of the row to exclude, or -1 for none.
        int excludedRow;
        std::vector<double> fitted, other;
        // Set where just two points are fitted. A line passes through both exactly and no degree
        // of freedom is left to estimate an error from, so the errors are expected to be 0.
        bool zeroErrors;
    } const cases[] = {
        {"two points", {{0.1, 50.0}, {0.2, 60.0}}, -1, {0.1, 0.2}, {}, true},
        {"at and past saturation", {{0.1, 50.0}, {0.2, 60.0}, {0.5, 70.0}, {1.0, 90.0}, {1.05, 95.0}}, -1,
         {0.1, 0.2}, {0.5}, true},
        {"excluded inside the window", {{0.1, 50.0}, {0.15, 55.0}, {0.2, 60.0}, {0.25, 63.0}, {0.5, 70.0}}, 1,
         {0.1, 0.2, 0.25}, {0.5}, false},
    };
    for (const auto& c : cases) {
        BETSample sample;
        // Reaches past saturation on purpose, so that points at 1 and above are kept out by their
        // own rule and not by the range.
        sample.bet->range.Set(0.0, 2.0, 1);
        sample.bet->m_BETTo = 0.3;
        sample.SetRows(c.rows);
        // The excluded row must show up in neither list: in the third case 0.15 is missing from
        // both fitted and other, although it lies inside the window.
        if (c.excludedRow >= 0) sample.collected->GetRow(static_cast<std::uint16_t>(c.excludedRow)).SetAssigned(0, true);
        auto dataSet = sample.MakeDataSet();
        SBETPoints points;
        sample.bet->PrepareDataSet(points, *dataSet);
        const CBETResults r(points);
        EXPECT_EQ(r.status, 4) << c.name;
        EXPECT_EQ(BETValues(r.betX), c.fitted) << c.name;
        EXPECT_EQ(BETValues(r.otherX), c.other) << c.name;
        for (std::uint32_t k = 0; k < points.x.GetCount(); ++k) {
            // The transform divides by 1 - x, so a point at or past 1 may be present but never in
            // range or window, even with a range up to 2.
            if (points.x[k] >= 1.0) {
                EXPECT_EQ(points.flags[k], 1) << c.name;
            }
        }
        if (c.zeroErrors) {
            EXPECT_EQ(r.slopeError, 0.0) << c.name;
            EXPECT_EQ(r.interceptError, 0.0) << c.name;
            EXPECT_EQ(r.surfaceAreaError, 0.0) << c.name;
        }
    }
}

void BETSetReportPressures(CBETReportType& kind, std::initializer_list<double> pressures) {
    kind.m_ReportPressures.RemoveAll();
    for (double p : pressures) {
        CPressureData row;
        row.GetPointValue(1) = p;
        // Inserting at the current count appends, so the table keeps the given order, including
        // falling or repeated pressures.
        kind.m_ReportPressures.InsertRow(row, kind.m_ReportPressures.GetCount());
    }
    kind.m_UseReportPressures = 1;
}

TEST(BETCalculationTest, ReportPressures) {
    // Interior values along the measured points, against scipy's Akima interpolation.
    {
        BETSample sample;
        sample.bet->range.Set(0.9, 0.95, 1);  // interpolated points ignore the range and exclusions
        sample.SetRows(BETMeasuredRows());
        sample.collected->GetRow(1).SetAssigned(0, true);
        // The switch is turned on without filling the table, so the kind's own default pressures
        // are used; they must equal the reference list.
        sample.bet->m_UseReportPressures = 1;
        auto dataSet = sample.MakeDataSet();
        SBETPoints points;
        sample.bet->PrepareDataSet(points, *dataSet);
        ASSERT_EQ(points.x.GetCount(), std::size(betref::kReportPressures));
        for (std::size_t k = 0; k < std::size(betref::kReportPressures); ++k) {
            EXPECT_EQ(points.x[static_cast<std::uint32_t>(k)], betref::kReportPressures[k]);
            EXPECT_NEAR(points.y[static_cast<std::uint32_t>(k)], betref::kReportQ[k], 1e-9 * betref::kReportQ[k]) << k;
        }
        // 15 adds 8 for interpolated to present, range and window. The range bit is set although
        // the range here is 0.9 to 0.95. The fifth pressure has 11, which lacks the 4 for the
        // window.
        EXPECT_EQ(points.flags[0], 15);
        EXPECT_EQ(points.flags[4], 11);
        // Interactive mode ignores the report pressures.
        sample.bet->SetInteractive(true);
        SBETPoints measured;
        sample.bet->PrepareDataSet(measured, *dataSet);
        EXPECT_EQ(measured.x.GetCount(), std::size(betref::kMeasuredX));
    }
    // A pressure at 1 is present and interpolated only; an equal pressure does not end the
    // rising run.
    {
        BETSample sample;
        sample.SetRows(BETMeasuredRows());
        BETSetReportPressures(*sample.bet, {0.1, 0.2, 0.5, 1.0});
        auto dataSet = sample.MakeDataSet();
        SBETPoints points;
        sample.bet->PrepareDataSet(points, *dataSet);
        EXPECT_EQ(BETValues(points.x), (std::vector<double>{0.1, 0.2, 0.5, 1.0}));
        // 0.1 and 0.2 are in the window and get 15, 0.5 is past it and gets 11, and 1.0 loses the
        // range bit too, which leaves 1 + 8 = 9.
        EXPECT_EQ(std::vector<std::uint16_t>(points.flags.begin(), points.flags.end()),
                  (std::vector<std::uint16_t>{15, 15, 11, 9}));
        // The drop from 0.5 to 0.4 ends the run, so the last pressure is discarded and four
        // remain, the repeated 0.2 among them.
        BETSetReportPressures(*sample.bet, {0.1, 0.2, 0.2, 0.5, 0.4});
        SBETPoints repeated;
        sample.bet->PrepareDataSet(repeated, *dataSet);
        EXPECT_EQ(BETValues(repeated.x), (std::vector<double>{0.1, 0.2, 0.2, 0.5}));
        EXPECT_EQ(repeated.y[1], repeated.y[2]);
    }
    // Unusable tables: the measured points without a window, so nothing is fitted.
    struct Case {
        // In the second case the run stops at the drop to 0.2 with only 0.1 and 0.3 in it, and the
        // table is refused; the longer run above was still accepted after losing its last
        // pressure.
        std::vector<double> pressures;
        unsigned message;
    } const cases[] = {
        {{}, res::IDS_BET_REPORT_PRESSURES_UNUSABLE},
        {{0.1, 0.3, 0.2, 0.4}, res::IDS_BET_REPORT_PRESSURES_UNUSABLE},
        {{0.01, 0.1, 0.2}, res::IDS_BET_REPORT_PRESSURES_OUTSIDE},       // below the first point
        {{0.1, 0.2, 0.999, 1.2}, res::IDS_BET_REPORT_PRESSURES_OUTSIDE},  // nothing above 0.999
    };
    for (const auto& c : cases) {
        BETSample sample;
        sample.SetRows(BETMeasuredRows());
        // The default pressures have to go first, or the empty case would not be empty.
        sample.bet->m_ReportPressures.RemoveAll();
        for (double p : c.pressures) {
            CPressureData row;
            row.GetPointValue(1) = p;
            sample.bet->m_ReportPressures.InsertRow(row, sample.bet->m_ReportPressures.GetCount());
        }
        sample.bet->m_UseReportPressures = 1;
        GADList list;
        list.Append(sample.MakeDataSet());
        EXPECT_FALSE(sample.bet->DoPlotReport(list, 1)) << c.pressures.size();
        EXPECT_TRUE(BETHasError(*sample.bet, c.message)) << c.pressures.size();
        // The run reports both the particular reason and the general failure of the first data
        // set.
        EXPECT_TRUE(BETHasError(*sample.bet, res::IDS_BET_FIRST_SET_FAILED));
        EXPECT_EQ(sample.bet->GetResults(0).betX.GetCount(), 0u);
        // The measured points are still there to be shown, although none of them was fitted.
        EXPECT_EQ(sample.bet->GetResults(0).x.GetCount(), std::size(betref::kMeasuredX));
    }
}

TEST(BETCalculationTest, FailingDataSets) {
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> rows;
        std::uint16_t status;
        unsigned reason;
    } const cases[] = {
        {"one point in the window", {{0.1, 50.0}, {0.5, 70.0}}, 1, res::IDS_BET_REASON_TOO_FEW_POINTS},
        // x / ((1 - x) y) = 2 x exactly: the line goes through the origin.
        {"zero intercept", {{0.5, 1.0}, {0.75, 2.0}}, 17, res::IDS_BET_REASON_ZERO_INTERCEPT},
    };
    for (const auto& c : cases) {
        BETSample sample;
        sample.bet->range.Set(0.0, 0.9, 1);
        // The zero-intercept points at 0.5 and 0.75 lie above the usual upper limit of 0.3, so
        // that case widens the window to 0 to 0.9. They transform to 0.5 / (0.5 * 1) = 1 and 0.75
        // / (0.25 * 2) = 1.5, both equal to 2 x.
        sample.bet->m_BETFrom = c.status == 17 ? 0.0 : 0.05;
        sample.bet->m_BETTo = c.status == 17 ? 0.9 : 0.3;
        sample.SetRows(c.rows);
        GADList list;
        list.Append(sample.MakeDataSet());
        EXPECT_FALSE(sample.bet->DoPlotReport(list, 1)) << c.name;
        const CBETResults& r = sample.bet->GetResults(0);
        EXPECT_EQ(r.status, c.status) << c.name;
        // A failed fit must leave zeros. With a zero intercept in particular, C and Vm have no
        // usable value, since C is 1 + slope / intercept.
        EXPECT_EQ(r.surfaceArea, 0.0) << c.name;
        EXPECT_EQ(r.C, 0.0) << c.name;
        EXPECT_TRUE(BETHasError(*sample.bet, c.reason)) << c.name;
        EXPECT_TRUE(BETHasError(*sample.bet, res::IDS_BET_FIRST_SET_FAILED)) << c.name;
        EXPECT_TRUE(sample.bet->AnyDataSetFailed()) << c.name;
        EXPECT_FALSE(sample.bet->IsComputed()) << c.name;
    }
    // No data sets, and a sample without BET settings.
    BETSample sample;
    GADList empty;
    EXPECT_FALSE(sample.bet->DoPlotReport(empty, 0));
    TestSample other;  // its kind 103 is not a BET kind
    GADList list;
    list.Append(std::make_unique<GAD>(&other));
    EXPECT_FALSE(sample.bet->DoPlotReport(list, 1));
    // A result record exists even for a sample without settings, so index 0 can be read after the
    // failed run.
    EXPECT_EQ(sample.bet->GetResults(0).status, 1);
    EXPECT_EQ(sample.bet->GetResults(0).crossSectionalArea, 0.0);
}

TEST(BETCalculationTest, OverlaysNoticesAndNamedResults) {
    BETSample sample;
    sample.SetRows(BETModelRows(100.0, 40.0, {0.06, 0.1, 0.16, 0.22, 0.28}));
    BETSample poor;  // one point in its window: fails as an overlay
    poor.SetRows({{0.1, 50.0}, {0.5, 70.0}});
    sample.bet->m_GraphFlags[CBETReportType::FLAG_BET_OVERLAYS] = 1;
    GADList list;
    // The same sample is added twice, which gives the primary set and the first overlay one path,
    // as the notice counts below need.
    list.Append(sample.MakeDataSet());
    list.Append(sample.MakeDataSet());
    list.Append(poor.MakeDataSet());
    // The poor overlay does not fail the run; DoPlotReport still returns true as long as the first
    // data set has a fit.
    for (int run = 0; run < 2; ++run) ASSERT_TRUE(sample.bet->DoPlotReport(list, 3));
    // Notices once per object: the second run and the second overlay of the same path add none.
    EXPECT_EQ(BETErrorCount(*sample.bet, res::IDS_BET_PRIMARY_NOTICE), 1u);
    EXPECT_EQ(BETErrorCount(*sample.bet, res::IDS_BET_OVERLAY_NOTICE), 1u);
    EXPECT_EQ(BETErrorCount(*sample.bet, res::IDS_BET_RESULT_NOTICE), 1u);
    EXPECT_TRUE(sample.bet->AnyDataSetFailed());
    EXPECT_FALSE(sample.bet->DataSetFailed(1));
    EXPECT_TRUE(sample.bet->DataSetFailed(2));
    EXPECT_EQ(sample.bet->GetPartCount(), 3);  // the error part, the table and the BET plot

    SReportResults results(u"user");
    sample.bet->AddScriptResults(results, 1);
    ASSERT_EQ(results.values.size(), 3u);
    EXPECT_DOUBLE_EQ(results.values["surface area"], sample.bet->GetResults(1).surfaceArea);
    EXPECT_NEAR(results.values["bet constant"], 100.0, 1e-7);
    EXPECT_NEAR(results.values["monolayer capacity"], 40.0, 1e-9);
    // Index 2 is the failed overlay, while 26 and -1 have no data set in this run; each must add
    // nothing.
    for (int index : {2, 26, -1}) {
        SReportResults none(u"user");
        sample.bet->AddScriptResults(none, index);
        EXPECT_TRUE(none.values.empty()) << index;
    }
    // A 27th data set has a usable result, but named results stop at the 26th.
    GADList many;
    for (int i = 0; i < 27; ++i) many.Append(sample.MakeDataSet());
    ASSERT_TRUE(sample.bet->DoPlotReport(many, 27));
    // Established first, so that the missing names at index 26 can only come from the limit and
    // not from a failed fit.
    ASSERT_TRUE(sample.bet->GetResults(26).IsUsable());
    for (int index : {25, 26}) {
        SReportResults named(u"user");
        sample.bet->AddScriptResults(named, index);
        // Indexes count from 0, so 25 is the 26th data set, the last one to give its three values.
        EXPECT_EQ(named.values.size(), index == 25 ? 3u : 0u) << index;
    }
}

// A BET kind whose first result record the test sets.
class BETCheckProbe : public CBETReportType {
public:
    using CBETReportType::CBETReportType;
    // Creates the record on first use, so the checks can run without any calculation. The
    // reference stays valid while the kind holds the record, because the vector stores a shared
    // pointer to it.
    CBETResults& First() {
        if (m_Results.empty()) m_Results.push_back(std::make_shared<CBETResults>());
        return *m_Results[0];
    }
};

std::vector<CStr> BETColumnTexts(const CReportDataItemBase* item, std::size_t column) {
    std::vector<CStr> texts;
    // A null item, an item that is no table and a missing column all give an empty list, so
    // callers check the size before indexing.
    const auto* table = dynamic_cast<const CReportTableData*>(item);
    if (!table || column >= table->GetColumnCount()) return texts;
    for (const CTableCellText& cell : table->GetColumn(column)->GetColumnDataSet()->GetCells()) texts.push_back(cell.GetText());
    return texts;
}

TEST(BETCalculationTest, ChecksAtTheirLimits) {
    TestObject owner(338, nullptr);
    BETCheckProbe kind(&owner);
    CBETResults& r = kind.First();
    r.correlation = 0.9975;
    r.betX = CNumVector<double>(2, std::vector<double>{0.05, 0.3}.data());
    struct Case {
        double value;
        bool passes;
    };
    // Both limits count as passing: 0 and 300 are accepted, 300.1 and -0.1 are not. A null table
    // asks for the verdict alone, without rows.
    for (const Case& c : {Case{-0.1, false}, Case{0.0, true}, Case{300.0, true}, Case{300.1, false}}) {
        r.C = c.value;
        EXPECT_EQ(kind.CheckBETConstant(nullptr), c.passes) << c.value;
    }
    r.C = 100.0;
    // The limit itself passes, so only a value below 0.9975 fails.
    for (const Case& c : {Case{0.9975, true}, Case{0.99749, false}}) {
        r.correlation = c.value;
        EXPECT_EQ(kind.CheckCorrelation(nullptr), c.passes) << c.value;
    }
    for (const Case& c : {Case{0.0, true}, Case{-1.0, false}}) {
        r.surfaceArea = c.value;
        EXPECT_EQ(kind.CheckSurfaceArea(nullptr), c.passes) << c.value;
    }
    struct RangeCase {
        std::vector<double> fitted;
        // Both ends of 0.05 to 0.3 are allowed, and an empty list of fitted points passes too.
        bool passes;
    } const ranges[] = {{{0.05, 0.3}, true}, {{0.0499, 0.3}, false}, {{0.05, 0.3001}, false}, {{}, true}};
    for (const auto& c : ranges) {
        r.betX = CNumVector<double>(static_cast<std::uint32_t>(c.fitted.size()), c.fitted.data());
        EXPECT_EQ(kind.CheckBETRange(nullptr), c.passes) << c.fitted.size();
    }

    // The rows: label with status, blank with remark, blank; no row for a range without points.
    r.correlation = 0.9;
    r.surfaceArea = 10.0;
    CLabelValueTable table(nullptr, CTableCellText(u"BET", {}), 75, 775);
    kind.CheckBETConstant(&table);
    kind.CheckCorrelation(&table);
    kind.CheckBETRange(&table);
    auto item = table.TakeItem();
    const std::vector<CStr> values = BETColumnTexts(item.get(), 1);
    // Two checks with three rows each. The constant takes rows 0 to 2 and the correlation rows 3
    // to 5, its status at 3 and its remark at 4.
    ASSERT_EQ(values.size(), 6u);
    EXPECT_EQ(values[0], CStr(res::IDS_BET_CHECK_PASSED));
    EXPECT_EQ(values[3], CStr(u"BET correlation coefficient below 0.9975"));
    EXPECT_EQ(values[4], CStr(res::IDS_BET_CORRELATION_REMARK));
}

TEST(BETCalculationTest, ValidationReport) {
    BETSample sample;
    // These rows meet the limits of the checks: C is 100, the points lie exactly on a line and the
    // fitted pressures run from 0.06 to 0.28.
    sample.SetRows(BETModelRows(100.0, 40.0, {0.06, 0.1, 0.16, 0.22, 0.28}));
    GADList list;
    list.Append(sample.MakeDataSet());
    EXPECT_FALSE(sample.bet->Validate(list));
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"page");
    CReportDataItemBase* item = sample.bet->AppendValidationDetails(*page, model, list, nullptr);
    const std::vector<CStr> labels = BETColumnTexts(item, 0);
    ASSERT_GE(labels.size(), 12u);
    EXPECT_EQ(labels[0], CStr(res::IDS_BET_CHECK_CONSTANT));
    // Each check takes three rows, so the fourth one starts at row 9 and at least 12 rows are
    // needed.
    EXPECT_EQ(labels[9], CStr(res::IDS_BET_CHECK_RANGE));

    // A failed fit: the not-generated notice alone.
    sample.SetRows({{0.1, 50.0}});
    GADList failing;
    failing.Append(sample.MakeDataSet());
    // The item of the first call is passed in as the previous one, and at most one row may come
    // back in place of the check rows.
    EXPECT_TRUE(BETColumnTexts(sample.bet->AppendValidationDetails(*page, model, failing, item), 0).size() <= 1);
}

TEST(BETCalculationTest, OptionsRows) {
    TestObject owner(338, nullptr);
    CBETReportType kind(&owner);
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"page");
    struct Case {
        std::int16_t betPlot, betXAuto, isothermPlot, isothermYAuto;
        // Expected labels from top to bottom. Switching the BET plot on adds 7068, 7066 and 7067
        // after 7063; turning off its automatic x axis puts 7080 after 7066. The isotherm plot
        // adds the same three after 7064, with 7081 following 7067 when its y axis is not
        // automatic.
        std::vector<unsigned> labels;  // 0: a blank row
    } const cases[] = {
        {0, 1, 0, 1, {7062, 7063, 0, 7064, 0, 7105, 0}},
        {1, 1, 0, 1, {7062, 7063, 7068, 7066, 7067, 0, 7064, 0, 7105, 0}},
        {1, 0, 1, 0, {7062, 7063, 7068, 7066, 7080, 7067, 0, 7064, 7068, 7066, 7067, 7081, 0, 7105, 0}},
    };
    for (const auto& c : cases) {
        // The switches are addressed by position: part 1 is the BET plot and part 2 the isotherm
        // plot, while graph flags 0 and 5 are the automatic BET x axis and isotherm y axis.
        kind.m_PartSwitches[1] = c.betPlot;
        kind.m_GraphFlags[0] = c.betXAuto;
        kind.m_PartSwitches[2] = c.isothermPlot;
        kind.m_GraphFlags[5] = c.isothermYAuto;
        const std::vector<CStr> labels = BETColumnTexts(kind.AppendOptionsItems(page, 0, nullptr, nullptr), 0);
        std::vector<CStr> expected;
        // A blank row holds a single space, not an empty text, so 0 is translated to that before
        // comparing.
        for (unsigned id : c.labels) expected.push_back(id == 0 ? CStr(u" ") : CStr(id));
        EXPECT_EQ(labels, expected) << c.labels.size();
    }
}

} // namespace
