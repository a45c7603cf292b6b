// The Langmuir calculation against an independent computation (scipy, written by
// tools/langmuir_thickness_reference.py), its edge cases, the run over a report's data sets with
// its notices, and the curve smoother it interpolates report pressures with.
#include "foundation/CCurveSmoother.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypes/surface/tests/LangmuirReferenceData.inc"
#include "reporttypes/surface/tests/LangmuirTestSupport.h"
#include "resources/ids/LangmuirReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

std::vector<std::pair<double, double>> LangmuirMeasuredRows() {
    std::vector<std::pair<double, double>> rows;
    for (std::size_t k = 0; k < std::size(langmuirref::kMeasuredP); ++k)
        rows.emplace_back(langmuirref::kMeasuredP[k], langmuirref::kMeasuredQ[k]);
    return rows;
}

std::size_t LangmuirErrorCount(const CLangmuirReportType& kind, unsigned id) {
    const auto& errors = kind.GetErrorTexts();
    return static_cast<std::size_t>(std::count(errors.begin(), errors.end(), CStr(id)));
}

void ExpectLangmuirRelative(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

struct SLangmuirExpected {
    double slope, intercept, slopeError, interceptError, correlation, area, areaError, vm, b;
    const double* model;
};

void ExpectLangmuirResults(const CLangmuirReportType& kind, const SLangmuirExpected& e) {
    ExpectLangmuirRelative(kind.m_Fit.slope, e.slope, "slope");
    ExpectLangmuirRelative(kind.m_Fit.intercept, e.intercept, "intercept");
    ExpectLangmuirRelative(kind.m_Fit.slopeError, e.slopeError, "slope error");
    ExpectLangmuirRelative(kind.m_Fit.interceptError, e.interceptError, "intercept error");
    ExpectLangmuirRelative(kind.m_Fit.correlation, e.correlation, "r");
    ExpectLangmuirRelative(kind.m_SurfaceArea, e.area, "area");
    ExpectLangmuirRelative(kind.m_SurfaceAreaError, e.areaError, "area error");
    ExpectLangmuirRelative(kind.m_MonolayerCapacity, e.vm, "Vm");
    ExpectLangmuirRelative(kind.m_LangmuirConstant, e.b, "b");
    ASSERT_EQ(kind.m_ModelQuantities.GetCount(), std::size(langmuirref::kMeasuredP));
    for (std::uint16_t j = 0; j < kind.m_ModelQuantities.GetCount(); ++j)
        ExpectLangmuirRelative(kind.m_ModelQuantities.GetAt(j), e.model[j], "model");
}

struct LangmuirFixture {
    LangmuirFixture() {
        sample.SetPressureRows(LangmuirMeasuredRows());
        sample.langmuir->SetFitLimits(20.0, 400.0);
        list.Append(sample.MakeDataSet());
    }
    CLangmuirReportType& Kind() { return *sample.langmuir; }
    LangmuirSample sample;
    GADList list;
};

TEST(LangmuirCalculationTest, FitMatchesLinregressOverTheWindow) {
    LangmuirFixture f;
    ASSERT_TRUE(f.Kind().DoPlotReport(f.list, 1));
    EXPECT_TRUE(f.Kind().IsComputed());
    ExpectLangmuirResults(f.Kind(), {langmuirref::kSlope, langmuirref::kIntercept, langmuirref::kSlopeError,
                                     langmuirref::kInterceptError, langmuirref::kCorrelation, langmuirref::kArea,
                                     langmuirref::kAreaError, langmuirref::kVm, langmuirref::kB, langmuirref::kModel});
    EXPECT_EQ(f.Kind().m_CrossSectionalArea, 0.162);
    EXPECT_EQ(f.Kind().m_ReportPoints.GetCount(), std::size(langmuirref::kMeasuredP));
    EXPECT_DOUBLE_EQ(f.Kind().GetSurfaceArea(f.list.GetAt(0)), langmuirref::kArea);
}

TEST(LangmuirCalculationTest, ReportPressuresFollowTheShapePreservingCurve) {
    LangmuirFixture f;
    f.Kind().m_UseReportPressures = 1;
    ASSERT_TRUE(f.Kind().DoPlotReport(f.list, 1));
    ASSERT_EQ(f.Kind().m_ReportPoints.GetCount(), std::size(langmuirref::kReportQ));
    for (std::uint16_t k = 0; k < f.Kind().m_ReportPoints.GetCount(); ++k)
        ExpectLangmuirRelative(f.Kind().m_ReportPoints.GetAt(k).Y(), langmuirref::kReportQ[k], "report quantity");
    ExpectLangmuirResults(f.Kind(),
                          {langmuirref::kInterpolatedSlope, langmuirref::kInterpolatedIntercept,
                           langmuirref::kInterpolatedSlopeError, langmuirref::kInterpolatedInterceptError,
                           langmuirref::kInterpolatedCorrelation, langmuirref::kInterpolatedArea,
                           langmuirref::kInterpolatedAreaError, langmuirref::kInterpolatedVm, langmuirref::kInterpolatedB,
                           langmuirref::kInterpolatedModel});

    // An interactive view never uses them.
    f.Kind().SetInteractive(true);
    ASSERT_TRUE(f.Kind().DoPlotReport(f.list, 1));
    EXPECT_EQ(f.Kind().m_ReportPoints.GetCount(), std::size(langmuirref::kMeasuredP));
    ExpectLangmuirRelative(f.Kind().m_SurfaceArea, langmuirref::kArea, "interactive area");
}

TEST(LangmuirCalculationTest, SmootherDecimatesKnotsAndClampsItsEnds) {
    CCurveSmoother smoother;
    EXPECT_EQ(smoother.Evaluate(3.0), 0.0);  // nothing built
    TDynamicTableBase<CVHPoint, 0> table;
    table.SetSize(6000);
    for (std::uint16_t i = 0; i < 6000; ++i) {
        const double p = 1.0 + 699.0 * i / 5999.0;
        table.GetAt(i) = CVHPoint(p, 120.0 * 0.02 * p / (1.0 + 0.02 * p) * (1.0 + 0.002 * std::sin(p)));
    }
    // Given out of order: the smoother takes the points in increasing x.
    std::reverse(table.begin(), table.end());
    smoother.Build(table, table.GetCount(), 0, 0, false, false, 2500);
    EXPECT_EQ(smoother.GetKnotCount(), 2000u);
    for (std::size_t k = 0; k < std::size(langmuirref::kSmootherAt); ++k)
        EXPECT_NEAR(smoother.Evaluate(langmuirref::kSmootherAt[k]), langmuirref::kSmootherValues[k], 1e-9)
            << langmuirref::kSmootherAt[k];
}

// One row of the edge-case table: the sample's rows, its window, what the run shows.
struct SLangmuirEdge {
    const char* name;
    std::vector<std::pair<double, double>> rows;
    double from, to;
    std::int16_t useReportPressures;
    std::vector<double> reportPressures;  // empty: the defaults
    bool succeeds;
    unsigned message;  // 0: none of the calculation's messages
    double expectedVm;  // NaN: not checked; 0: results cleared
};

TEST(LangmuirCalculationTest, EdgeCases) {
    const double vm = 120.0, b = 0.02;
    auto exact = [&](std::initializer_list<double> ps) { return LangmuirModelRows(vm, b, ps); };
    auto with = [](std::vector<std::pair<double, double>> rows, std::pair<double, double> extra) {
        rows.push_back(extra);
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    const SLangmuirEdge cases[] = {
        // Points on the window's ends are fitted: the exact model comes back through 20 and 400.
        {"both ends", with(with(exact({20, 100, 400}), {10, 1.0}), {500, 1.0}), 20, 400, 0, {}, true, 0, vm},
        // A quantity of 0 gives a transform of 0 and enters the fit: the line is no longer exact.
        {"zero quantity fitted", with(exact({100, 200, 300}), {50, 0.0}), 20, 400, 0, {}, true, 0, NAN},
        {"zero quantity outside", with(exact({100, 200, 300}), {50, 0.0}), 60, 400, 0, {}, true, 0, vm},
        // One point in the window: results 0, no message, and the run fails.
        {"one window point", exact({50, 100, 300}), 95, 105, 0, {}, false, 0, 0.0},
        // Two report-pressure rows: message 8120 and the measured points are used.
        {"two report pressures", exact({50, 100, 300}), 20, 400, 1, {76, 152}, true,
         res::IDS_LANGMUIR_PRESSURES_UNUSABLE, vm},
        // The second report pressure must lie above the first measured one...
        {"report pressures below", exact({80, 150, 300}), 20, 400, 1, {}, false, res::IDS_LANGMUIR_PRESSURES_OUTSIDE, 0.0},
        // ... and some later measured one above the second-to-last report pressure.
        {"report pressures above", exact({20, 100, 180}), 20, 400, 1, {}, false, res::IDS_LANGMUIR_PRESSURES_OUTSIDE, 0.0},
        // P/Q constant (slope 0): no finite area. Q constant: the intercept is 0 or rounding,
        // and the amounts that do not rise are named.
        {"zero slope", {{100, 20}, {200, 40}, {300, 60}}, 20, 400, 0, {}, false, res::IDS_LANGMUIR_FIT_FAILED, 0.0},
        {"zero intercept", {{100, 100}, {200, 100}, {400, 100}}, 20, 400, 0, {}, false, res::IDS_LANGMUIR_AMOUNTS_FLAT, 0.0},
        // A NaN limit selects nothing.
        {"NaN window", exact({50, 100, 300}), NAN, 400, 0, {}, false, 0, 0.0},
    };
    for (const SLangmuirEdge& c : cases) {
        // The object computed a good data set before: nothing of it may survive.
        LangmuirFixture f;
        ASSERT_TRUE(f.Kind().DoPlotReport(f.list, 1)) << c.name;
        LangmuirSample sample;
        sample.SetPressureRows(c.rows);
        sample.langmuir->SetFitLimits(c.from, c.to);
        f.Kind().m_UseReportPressures = c.useReportPressures;
        if (!c.reportPressures.empty()) {
            f.Kind().m_ReportPressures.RemoveAll();
            for (double p : c.reportPressures) {
                CPressureData row;
                row.GetPointValue(3) = p;
                f.Kind().m_ReportPressures.InsertRow(row, f.Kind().m_ReportPressures.GetCount());
            }
        }
        GADList list;
        list.Append(sample.MakeDataSet());
        EXPECT_EQ(f.Kind().DoPlotReport(list, 1), c.succeeds) << c.name;
        for (unsigned id : {res::IDS_LANGMUIR_PRESSURES_UNUSABLE, res::IDS_LANGMUIR_PRESSURES_OUTSIDE,
                            res::IDS_LANGMUIR_FIT_FAILED, res::IDS_LANGMUIR_AMOUNTS_FLAT})
            EXPECT_EQ(LangmuirErrorCount(f.Kind(), id), id == c.message ? 1u : 0u) << c.name << " " << id;
        if (std::isnan(c.expectedVm)) {
            EXPECT_GT(std::fabs(f.Kind().m_MonolayerCapacity - vm), 1.0) << c.name;
        } else if (c.expectedVm == 0.0) {
            EXPECT_EQ(f.Kind().m_SurfaceArea, 0.0) << c.name;
            EXPECT_EQ(f.Kind().m_MonolayerCapacity, 0.0) << c.name;
            EXPECT_EQ(f.Kind().m_LangmuirConstant, 0.0) << c.name;
            EXPECT_EQ(f.Kind().m_Fit.valid, 0) << c.name;
        } else {
            EXPECT_NEAR(f.Kind().m_MonolayerCapacity, c.expectedVm, 1e-9 * c.expectedVm) << c.name;
            EXPECT_NEAR(f.Kind().m_LangmuirConstant, b, 1e-12) << c.name;
        }
    }
}

TEST(LangmuirCalculationTest, ZeroQuantityTransformsToZero) {
    LangmuirSample sample;
    sample.SetPressureRows({{50, 0.0}, {100, 40.0}, {200, 60.0}});
    GADList list;
    list.Append(sample.MakeDataSet());
    sample.langmuir->Calculate(list.GetAt(0));
    ASSERT_EQ(sample.langmuir->m_TransformPoints.GetCount(), 3);
    EXPECT_EQ(sample.langmuir->m_TransformPoints.GetAt(0).Y(), 0.0);
    EXPECT_EQ(sample.langmuir->m_TransformPoints.GetAt(1).Y(), 2.5);
}

TEST(LangmuirCalculationTest, AreaScalesWithTheCrossSection) {
    LangmuirSample sample;
    sample.SetPressureRows(LangmuirModelRows(1.0, 0.05, {20, 60, 150, 400}));
    GADList list;
    list.Append(sample.MakeDataSet(0.162));
    ASSERT_TRUE(sample.langmuir->DoPlotReport(list, 1));
    EXPECT_NEAR(sample.langmuir->m_MonolayerCapacity, 1.0, 1e-12);
    EXPECT_NEAR(sample.langmuir->m_SurfaceArea, 4.3526, 5e-5);
}

TEST(LangmuirCalculationTest, RunOverDataSets) {
    LangmuirFixture f;
    // No data sets, or more than a 16-bit count can hold.
    for (std::int32_t count : {0, 65536}) {
        EXPECT_FALSE(f.Kind().DoPlotReport(f.list, count)) << count;
        EXPECT_FALSE(f.Kind().IsComputed());
        const CStr& last = f.Kind().GetErrorTexts().back();
        EXPECT_EQ(last, CStr(u"1001-  INTERNAL ERROR: No sample data items passed to class LangmuirReportType"));
    }

    // 30 data sets; 1 and 27 fail. Only the first 26 have a flag; the run still succeeds.
    std::vector<std::unique_ptr<LangmuirSample>> samples;
    GADList list;
    for (int k = 0; k < 30; ++k) {
        samples.push_back(std::make_unique<LangmuirSample>());
        const bool poor = k == 1 || k == 27;
        samples.back()->SetPressureRows(poor ? LangmuirModelRows(100.0, 0.01, {50}) : LangmuirModelRows(100.0, 0.01, {50, 100, 200}));
        list.Append(samples.back()->MakeDataSet());
    }
    CLangmuirReportType& kind = *samples[0]->langmuir;
    ASSERT_TRUE(kind.DoPlotReport(list, 30));
    EXPECT_TRUE(kind.IsComputed());
    EXPECT_EQ(kind.m_failures.failed, 1);
    EXPECT_TRUE(kind.m_failures.IsFailed(1));
    EXPECT_FALSE(kind.m_failures.IsFailed(2));
    EXPECT_FALSE(kind.m_failures.IsFailed(27));
    EXPECT_EQ(LangmuirErrorCount(kind, res::IDS_LANGMUIR_PRIMARY_NOTICE), 1u);
    EXPECT_EQ(LangmuirErrorCount(kind, res::IDS_LANGMUIR_RESULT_NOTICE), 28u);
    EXPECT_EQ(LangmuirErrorCount(kind, res::IDS_LANGMUIR_OVERLAY_NOTICE), 29u);
    const CStr overlay = CStr(res::IDS_LANGMUIR_OVERLAY_PREFIX) + list.GetAt(1).GetSampleFile().GetCompactPath(54);
    EXPECT_EQ(LangmuirErrorCount(kind, 0), 0u);
    EXPECT_NE(std::find(kind.GetErrorTexts().begin(), kind.GetErrorTexts().end(), overlay), kind.GetErrorTexts().end());

    // The headings are added again on every run.
    ASSERT_TRUE(kind.DoPlotReport(list, 30));
    EXPECT_EQ(LangmuirErrorCount(kind, res::IDS_LANGMUIR_PRIMARY_NOTICE), 2u);

    // A failing first data set fails the run at once.
    GADList reversed;
    reversed.Append(samples[1]->MakeDataSet());
    reversed.Append(samples[0]->MakeDataSet());
    EXPECT_FALSE(kind.DoPlotReport(reversed, 2));
    EXPECT_FALSE(kind.IsComputed());
    EXPECT_TRUE(kind.m_failures.IsFailed(0));
}

// The parts draw each data set from its record of the run: the members and notices calculating
// it again gives, whatever was calculated in between, and never a record of an earlier run.
TEST(LangmuirCalculationTest, PartsDrawTheRunsRecords) {
    LangmuirSample good;
    good.SetPressureRows(LangmuirModelRows(100.0, 0.01, {50, 100, 200}));
    LangmuirSample poor;
    poor.SetPressureRows(LangmuirModelRows(100.0, 0.01, {50}));
    GADList list;
    list.Append(good.MakeDataSet());
    list.Append(poor.MakeDataSet());
    CLangmuirReportType& kind = *good.langmuir;
    kind.m_TransformPlot.SetFlag(ePlotOverlays, true);
    const double first = kind.GetSurfaceArea(list.GetAt(0));
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"page");
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    ASSERT_EQ(kind.GetPartKind(2), CLangmuirReportType::PART_TRANSFORM_PLOT);
    // The plot with the poor overlay: its notice again, its members last.
    const std::size_t tooFew = LangmuirErrorCount(kind, res::IDS_LANGMUIR_TOO_FEW_POINTS);
    kind.MakeReportPart(2, model, *page, list, nullptr);
    EXPECT_EQ(LangmuirErrorCount(kind, res::IDS_LANGMUIR_TOO_FEW_POINTS), tooFew + 1);
    EXPECT_EQ(kind.m_ReportPoints.GetCount(), 1);
    EXPECT_EQ(kind.m_SurfaceArea, 0.0);
    // Calculated over in between: the table part still shows the primary data set.
    kind.GetSurfaceArea(list.GetAt(1));
    kind.MakeReportPart(1, model, *page, list, nullptr);
    EXPECT_EQ(kind.m_SurfaceArea, first);
    // New points in the same data set: the next run's parts show them.
    good.SetPressureRows(LangmuirModelRows(120.0, 0.01, {50, 100, 200}));
    good.FillDataSet(list.GetAt(0));
    list.GetAt(0).crossSectionalArea = 0.162;
    const double refilled = kind.GetSurfaceArea(list.GetAt(0));
    ASSERT_NE(refilled, first);
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    kind.MakeReportPart(2, model, *page, list, nullptr);
    kind.MakeReportPart(1, model, *page, list, nullptr);
    EXPECT_EQ(kind.m_SurfaceArea, refilled);
}

} // namespace
