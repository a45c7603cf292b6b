// The alpha-s and f-plot calculations against an independent computation (scipy's PCHIP and
// linregress, tools/alphas_fplot_reference.py), their edge cases, and the runs over a report's
// data sets: failures, flags and the notices of the error list.
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/CDataSetColumn.h"
#include "reporttypes/surface/tests/AlphaSFPlotTestSupport.h"
#include "resources/ids/AlphaSFPlotReport.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace {

// Runs the alpha-s and f-plot kinds on small samples and compares what they hold afterwards with
// stored reference values or with numbers that can be worked out by hand. A test fills an
// AlphaSSample, appends its data set to a GADList, calls DoPlotReport or ComputeDataSet on a kind
// and then reads results, fit and error texts from that same kind. One fixture gives a linear
// isotherm with a known slope, another a run over many samples for either kind. This helper allows
// a relative error of 1e-9, with 1e-12 added so that an expected value of zero still has a
// tolerance.
void AlphaSExpectNear(double actual, double expected) { EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected) + 1e-12); }

TEST(AlphaSCalculationTest, TransformFitAreaAndPoreVolumeMatchScipy) {
    AlphaSSample sample;
    sample.SetReferenceRows();
    sample.SetReferenceCurves();
    GADList list;
    list.Append(sample.MakeDataSet());
    CAlphaSReportType& kind = *sample.alphas;
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    const SAlphaSResults& r = kind.GetResults();
    // The loop indexes the reference arrays by k, so a wrong count has to stop the test here.
    ASSERT_EQ(r.isotherm.GetCount(), std::size(alphasref::kPressures));
    for (std::uint16_t k = 0; k < r.isotherm.GetCount(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.inReference[k], 1);
        AlphaSExpectNear(r.transformed[k].X(), alphasref::kAlphaS[k]);
        // Compared exactly: the transformation replaces the pressure by alpha-s and must leave the
        // quantity untouched.
        EXPECT_EQ(r.transformed[k].Y(), alphasref::kQuantities[k]);
        // The reference table stores its flags as doubles, hence the conversion to 1 or 0.
        EXPECT_EQ(r.inFit[k], alphasref::kInFit[k] != 0.0 ? 1 : 0);
    }
    const SLinearRegression& fit = kind.GetFit();
    EXPECT_EQ(fit.valid, 1);
    AlphaSExpectNear(fit.slope, alphasref::kSlope);
    AlphaSExpectNear(fit.intercept, alphasref::kIntercept);
    AlphaSExpectNear(fit.slopeError, alphasref::kSlopeError);
    AlphaSExpectNear(fit.interceptError, alphasref::kInterceptError);
    AlphaSExpectNear(fit.correlation, alphasref::kCorrelation);
    DSurfaceArea0 area;
    ASSERT_TRUE(kind.ComputeSurfaceArea(area));
    AlphaSExpectNear(area.Get(), alphasref::kArea);
    // The pore volume is the intercept, the quantity at alpha-s 0, times the data set's density
    // factor.
    AlphaSExpectNear(fit.intercept * list.GetAt(0).densityFactor, alphasref::kPoreVolume);
}

// A linear reference curve (alpha-s = p from 0.1 to 0.9) and a linear isotherm q = 100 + 50 p.
struct AlphaSLinearFixture {
    // As alpha-s equals the pressure here, each fit must give slope 50 and intercept 100: pressure
    // 0.3 becomes alpha-s 0.3 with quantity 115. The members declared below are already
    // constructed when this body runs.
    explicit AlphaSLinearFixture(const std::vector<double>& pressures, double from = 0.2, double to = 0.4) {
        CAlphaSReportType& kind = Kind();
        // A new kind's curve is not empty but holds a placeholder point, which would otherwise
        // stay in front of the nine points.
        kind.m_ReferenceCurve.RemoveAll();
        for (int k = 1; k <= 9; ++k) AlphaSSample::AppendPoint(kind.m_ReferenceCurve, 0.1 * k, 0.1 * k);
        kind.SetAlphaSRange(from, to);
        kind.m_ReferenceArea = DSurfaceArea0(12.0);
        std::vector<std::pair<double, double>> rows;
        for (double p : pressures) rows.emplace_back(p, 100.0 + 50.0 * p);
        sample.SetRelativeRows(rows);
        list.Append(sample.MakeDataSet());
    }
    CAlphaSReportType& Kind() { return *sample.alphas; }
    bool Run() { return Kind().DoPlotReport(list, 1); }

    AlphaSSample sample;
    GADList list;
};

// Both intervals are closed: 0.1 and 0.9 still belong to the reference curve, 0.2 and 0.4 to the
// fit range. The first and last pressures lie 1e-7 outside the curve and must be left out.
TEST(AlphaSCalculationTest, SpanAndRangeEndsAreIncluded) {
    AlphaSLinearFixture f({0.0999999, 0.1, 0.2, 0.3, 0.4, 0.5, 0.9, 0.9000001});
    ASSERT_TRUE(f.Run());
    const SAlphaSResults& r = f.Kind().GetResults();
    const short inReference[] = {0, 1, 1, 1, 1, 1, 1, 0};
    const short inFit[] = {0, 0, 1, 1, 1, 0, 0, 0};
    for (std::uint16_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r.inReference[k], inReference[k]);
        EXPECT_EQ(r.inFit[k], inFit[k]);
        if (inReference[k] == 0) {
            // A point outside the curve keeps its place with -1 in both coordinates, so the
            // transformed points stay aligned by index with the isotherm.
            EXPECT_EQ(r.transformed[k].X(), -1.0);
            EXPECT_EQ(r.transformed[k].Y(), -1.0);
        } else {
            EXPECT_NEAR(r.transformed[k].X(), r.isotherm[k].X(), 1e-12);
        }
    }
    EXPECT_NEAR(f.Kind().GetFit().slope, 50.0, 1e-9);
}

// The range is 0.2 to 0.4. The first case has only 0.3 inside it, and one point gives no line. The
// second has 0.25 and 0.35 with quantities 112.5 and 117.5, so the slope is 5 / 0.1 = 50.
TEST(AlphaSCalculationTest, TooFewPointsInTheRange) {
    struct Case {
        std::vector<double> pressures;
        bool ok;
    };
    const Case cases[] = {{{0.1, 0.3, 0.6}, false}, {{0.1, 0.25, 0.35, 0.6}, true}};
    for (const Case& c : cases) {
        AlphaSLinearFixture f(c.pressures);
        EXPECT_EQ(f.Run(), c.ok);
        const SLinearRegression& fit = f.Kind().GetFit();
        EXPECT_EQ(fit.valid != 0, c.ok);
        EXPECT_EQ(AlphaSErrorCount(f.Kind(), CStr(res::IDS_ALPHAS_TOO_FEW_IN_RANGE)), c.ok ? 0u : 1u);
        if (c.ok) {
            // Two points: a line with no standard errors.
            EXPECT_EQ(fit.slopeError, 0.0);
            EXPECT_EQ(fit.interceptError, 0.0);
            EXPECT_NEAR(fit.slope, 50.0, 1e-9);
        } else {
            EXPECT_EQ(f.Kind().GetPartCount(), 3);  // the error part with both others
        }
    }
}

// One kind object computes both data sets in turn. The second has too few points in the range, and
// its refusal must clear the line the first one left behind.
TEST(AlphaSCalculationTest, RefusedFitKeepsNoEarlierLine) {
    AlphaSSample good(u"/data/good.SMP");
    AlphaSSample poor(u"/data/poor.SMP");
    for (AlphaSSample* s : {&good, &poor}) {
        s->alphas->m_ReferenceCurve.RemoveAll();
        for (int k = 1; k <= 9; ++k) AlphaSSample::AppendPoint(s->alphas->m_ReferenceCurve, 0.1 * k, 0.1 * k);
    }
    good.SetRelativeRows({{0.2, 110.0}, {0.3, 115.0}, {0.4, 120.0}});
    poor.SetRelativeRows({{0.3, 115.0}, {0.7, 135.0}});
    GADList list;
    list.Append(poor.MakeDataSet());
    list.Append(good.MakeDataSet());
    CAlphaSReportType& kind = *good.alphas;
    // The good data set is computed first although it is second in the list; the test depends on
    // this order.
    kind.ComputeDataSet(list.GetAt(1));
    ASSERT_EQ(kind.GetFit().valid, 1);
    kind.ComputeDataSet(list.GetAt(0));
    const SLinearRegression& fit = kind.GetFit();
    EXPECT_EQ(fit.valid, 0);
    EXPECT_EQ(fit.slope, 0.0);
    EXPECT_EQ(fit.intercept, 0.0);
    // The results table shows the single "not computed" row.
    CLabelValueTable table(nullptr, CTableCellText(CStr(), {}), 75, 775);
    // The poor data set is the one computed last and also the first in the list, so there is no
    // line to show whether the table goes by the held results or by the list.
    kind.FillResultsTable(table, list);
    auto item = table.TakeItem();
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->GetColumn(0)->GetColumnDataSet()->GetCells().size(), 1u);
    EXPECT_EQ(item->GetColumn(1)->GetCellText(0).Str(), CStr(res::IDS_ALPHAS_NO_RESULTS).Str());
}

// The area is the reference area times the slope divided by the quantity at alpha-s 0.4. For
// pressures 0.35 and 0.45 that quantity is interpolated between 117.5 and 122.5 to 120, so the
// area is 12 * 50 / 120 = 5. Points only above or only below 0.4 give no area, while a reference
// area of zero is accepted and gives zero.
TEST(AlphaSCalculationTest, SurfaceAreaFromTheQuantityAtPointFour) {
    struct Case {
        std::vector<double> pressures;
        double referenceArea;
        bool ok;
        double q04;
    };
    // q = 100 + 50 p; slope 50 over the range 0.2 to 0.5.
    const Case cases[] = {
        {{0.45, 0.5}, 12.0, false, 0.0},
        {{0.35, 0.45}, 12.0, true, 120.0},
        {{0.3, 0.4, 0.45}, 12.0, true, 120.0},
        {{0.3, 0.35}, 12.0, false, 0.0},
        {{0.35, 0.45}, 0.0, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressures.front());
        // With the range widened to 0.5 every case has at least two points in it, so a refusal
        // comes from the missing quantity at 0.4 and not from the fit.
        AlphaSLinearFixture f(c.pressures, 0.2, 0.5);
        f.Kind().m_ReferenceArea = DSurfaceArea0(c.referenceArea);
        f.Run();
        // Starts at 99 so that the case expecting zero shows the value was really written.
        DSurfaceArea0 area(99.0);
        EXPECT_EQ(f.Kind().ComputeSurfaceArea(area), c.ok);
        if (!c.ok) continue;
        if (c.referenceArea == 0.0)
            EXPECT_EQ(area.Get(), 0.0);
        else
            EXPECT_NEAR(area.Get(), c.referenceArea * 50.0 / c.q04, 1e-9);
    }
}

TEST(AlphaSCalculationTest, NonFiniteReferenceCurveIsTakenAsEmpty) {
    AlphaSLinearFixture f({0.2, 0.3, 0.4});
    // The nine good points stay in front of this one. A single NaN pressure is enough to make the
    // whole curve unusable, so no isotherm point counts as inside it.
    AlphaSSample::AppendPoint(f.Kind().m_ReferenceCurve, std::nan(""), 0.5);
    EXPECT_FALSE(f.Run());
    EXPECT_EQ(AlphaSErrorCount(f.Kind(), CStr(res::IDS_ALPHAS_TOO_FEW_IN_RANGE)), 1u);
    for (short flag : f.Kind().GetResults().inReference) EXPECT_EQ(flag, 0);
}

// Without a reference curve the reason says what to set, not that the range holds too few points.
// A new kind's curve is a single placeholder point, which spans no pressure: once it gave the
// range's reason on every new sample.
TEST(AlphaSCalculationTest, NoReferenceCurveSaysSo) {
    for (bool fresh : {false, true}) {
        SCOPED_TRACE(fresh ? "a new kind's curve" : "no points");
        AlphaSLinearFixture f({0.2, 0.3, 0.4});
        if (fresh) {
            // The fixture has already filled the curve, so the assertion makes sure that Reset
            // brought the single placeholder point back.
            f.Kind().Reset();
            ASSERT_EQ(f.Kind().m_ReferenceCurve.GetCount(), 1);
        } else {
            f.Kind().m_ReferenceCurve.RemoveAll();
        }
        EXPECT_FALSE(f.Run());
        // Exactly one of the two reasons may appear, so the other one is checked to be absent.
        EXPECT_EQ(AlphaSErrorCount(f.Kind(), CStr(res::IDS_ALPHAS_NO_REFERENCE_CURVE)), 1u);
        EXPECT_EQ(AlphaSErrorCount(f.Kind(), CStr(res::IDS_ALPHAS_TOO_FEW_IN_RANGE)), 0u);
    }
}

// The run of either kind over n data sets of n samples (`failing` holds one point only).
template <class Kind>
struct AlphaSRunFixture {
    // Every sample gets its own path, which the overlay headings are later matched against. A
    // failing index of -1 matches no sample, so all of them get the full rows.
    AlphaSRunFixture(int n, int failing) {
        for (int i = 0; i < n; ++i) {
            // Held by pointer, so a sample keeps its address while the vector grows.
            samples.push_back(std::make_unique<AlphaSSample>(CStr(boost::wformat(L"/data/s%d.SMP") % i)));
            AlphaSSample& s = *samples.back();
            s.SetReferenceCurves();
            // One row is too little for a line, and the checks below expect this data set to fail
            // for the f-plot as well.
            if (i == failing)
                s.SetRelativeRows({{0.9, 55.0}});
            else
                s.SetReferenceRows();
            list.Append(s.MakeDataSet());
        }
    }
    // The kind of sample 0 runs the report over the whole list; the other samples take part
    // through their data sets.
    Kind& Running() {
        if constexpr (std::is_same_v<Kind, CAlphaSReportType>)
            return *samples[0]->alphas;
        else
            return *samples[0]->fplot;
    }
    // Declared before the list, so the list is destroyed first and the samples outlive the data
    // sets made from them.
    std::vector<std::unique_ptr<AlphaSSample>> samples;
    GADList list;
};

// Each block builds a fresh fixture, because the error texts and flags of a kind carry over from
// one run to the next.
template <class Kind>
void AlphaSRunChecks() {
    {
        AlphaSRunFixture<Kind> f(1, -1);
        // One count is below the smallest useful number, the other is the first that no longer
        // fits in 16 unsigned bits. Both must be refused with a text that starts with 1001-.
        for (std::int32_t count : {0, 65536}) {
            EXPECT_FALSE(f.Running().DoPlotReport(f.list, count));
            EXPECT_EQ(f.Running().GetErrorTexts().back().Left(5), CStr(u"1001-"));
        }
    }
    {
        AlphaSRunFixture<Kind> f(3, 1);
        // A failing overlay does not fail the run: the call still returns true and only the flags
        // tell of it.
        ASSERT_TRUE(f.Running().DoPlotReport(f.list, 3));
        EXPECT_TRUE(f.Running().AnyDataSetFailed());
        if constexpr (std::is_same_v<Kind, CAlphaSReportType>) {
            EXPECT_FALSE(f.Running().DataSetFailed(0));
            EXPECT_TRUE(f.Running().DataSetFailed(1));
            EXPECT_FALSE(f.Running().DataSetFailed(2));
        }
        // A second run adds the primary heading and the result notice no more.
        ASSERT_TRUE(f.Running().DoPlotReport(f.list, 3));
        EXPECT_EQ(AlphaSErrorCount(f.Running(), CStr(res::IDS_AF_PRIMARY_NOTICE)), 1u);
        EXPECT_EQ(AlphaSErrorCount(f.Running(), CStr(res::IDS_AF_RESULT_NOTICE)), 1u);
        // Built from the same prefix and shortened path as the report's own heading, since the
        // count goes by matching text.
        const CStr overlay = CStr(res::IDS_AF_OVERLAY_PREFIX) + f.list.GetAt(1).GetSampleFile().GetCompactPath(54);
        EXPECT_EQ(AlphaSErrorCount(f.Running(), overlay), 1u);
    }
    {
        // A failing primary data set fails the run at once.
        AlphaSRunFixture<Kind> f(2, 0);
        // No overlay notice may appear, as the run ends before it reaches data set 1.
        EXPECT_FALSE(f.Running().DoPlotReport(f.list, 2));
        EXPECT_EQ(AlphaSErrorCount(f.Running(), CStr(res::IDS_AF_OVERLAY_NOTICE)), 0u);
    }
    {
        // 30 data sets: 25 overlay headings are kept, the 26th goes in every run; no flag past 25.
        AlphaSRunFixture<Kind> f(30, 29);
        // Run twice to tell kept headings from repeated ones: after two runs heading 25 is there
        // once and heading 26 twice. Neither data set is the failing one, so headings are written
        // for overlays that succeed too.
        ASSERT_TRUE(f.Running().DoPlotReport(f.list, 30));
        ASSERT_TRUE(f.Running().DoPlotReport(f.list, 30));
        // The failure of data set 29 still shows in the overall answer, although it has no flag of
        // its own.
        EXPECT_TRUE(f.Running().AnyDataSetFailed());
        const CStr overlay25 = CStr(res::IDS_AF_OVERLAY_PREFIX) + f.list.GetAt(25).GetSampleFile().GetCompactPath(54);
        const CStr overlay26 = CStr(res::IDS_AF_OVERLAY_PREFIX) + f.list.GetAt(26).GetSampleFile().GetCompactPath(54);
        EXPECT_EQ(AlphaSErrorCount(f.Running(), overlay25), 1u);
        EXPECT_EQ(AlphaSErrorCount(f.Running(), overlay26), 2u);
        if constexpr (std::is_same_v<Kind, CAlphaSReportType>) { EXPECT_FALSE(f.Running().DataSetFailed(29)); }
    }
}

TEST(AlphaSCalculationTest, RunFailuresFlagsAndNotices) { AlphaSRunChecks<CAlphaSReportType>(); }
TEST(FPlotCalculationTest, RunFailuresFlagsAndNotices) { AlphaSRunChecks<CFPlotReportType>(); }

TEST(FPlotCalculationTest, RatioMatchesNumpyOnTheSamePchip) {
    AlphaSSample sample;
    sample.SetReferenceRows();
    sample.SetReferenceCurves();
    GADList list;
    list.Append(sample.MakeDataSet());
    CFPlotReportType& kind = *sample.fplot;
    // ComputeDataSet returns the id of a message, and 0 means that it succeeded. The reference
    // points are passed in, not taken from the kind by the call itself.
    ASSERT_EQ(kind.ComputeDataSet(list.GetAt(0), kind.m_ReferencePoints), 0u);
    const SFPlotResults& r = kind.GetResults();
    // Sample points and reference values share one index, and the ratio of the two quantities at
    // each index is the f value.
    ASSERT_EQ(r.samplePoints.GetCount(), std::size(alphasref::kF));
    for (std::uint16_t k = 0; k < r.samplePoints.GetCount(); ++k)
        AlphaSExpectNear(r.samplePoints[k].Y() / r.referenceValues[k].Y(), alphasref::kF[k]);
}

// Each case gives the expected message id and the number of points kept; whenever a message is
// returned, nothing is kept.
TEST(FPlotCalculationTest, StopsAndTheReferenceSpan) {
    struct Case {
        const char* what;
        bool file;
        std::vector<std::pair<double, double>> reference;
        std::vector<std::pair<double, double>> rows;
        unsigned message;
        std::uint16_t kept;
    };
    // The last case has its reference out of order, with 0.5 before 0.3, yet the span is 0.1 to
    // 0.5. Of the rows, 0.05 and 0.6 fall outside, while 0.3 and the end point 0.5 are kept. The
    // case without a file has good reference points, so the file alone decides it.
    const Case cases[] = {
        {"default reference", true, {{0.0, 0.0}}, {{0.1, 10.0}, {0.2, 12.0}}, res::IDS_FPLOT_OUTSIDE_REFERENCE, 0},
        {"no reference points", true, {}, {{0.1, 10.0}}, res::IDS_FPLOT_NO_REFERENCE_POINTS, 0},
        {"not a number", true, {{0.1, 1.0}, {0.5, std::nan("")}}, {{0.1, 10.0}}, res::IDS_FPLOT_NO_REFERENCE_POINTS, 0},
        {"no file", false, {{0.1, 1.0}, {0.5, 2.0}}, {{0.1, 10.0}}, res::IDS_FPLOT_NO_REFERENCE_FILE, 0},
        {"no points", true, {{0.1, 1.0}, {0.5, 2.0}}, {}, res::IDS_FPLOT_NO_POINTS, 0},
        {"largest pressure kept", true, {{0.1, 1.0}, {0.5, 2.0}, {0.3, 1.5}}, {{0.05, 9.0}, {0.3, 12.0}, {0.5, 14.0}, {0.6, 15.0}}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlphaSSample sample;
        CFPlotReportType& kind = *sample.fplot;
        if (c.file) kind.m_ReferenceFile = CFileSpec(u"/ref/a.SMP");
        // Drops the default point, so that a case with an empty reference really has none.
        kind.m_ReferencePoints.RemoveAll();
        for (const auto& [x, y] : c.reference) AlphaSSample::AppendPoint(kind.m_ReferencePoints, x, y);
        sample.SetRelativeRows(c.rows);
        GADList list;
        list.Append(sample.MakeDataSet());
        EXPECT_EQ(kind.ComputeDataSet(list.GetAt(0), kind.m_ReferencePoints), c.message);
        EXPECT_EQ(kind.GetResults().samplePoints.GetCount(), c.kept);
        // Both tables must shrink together, or the ratios would pair a quantity with the reference
        // at another pressure.
        EXPECT_EQ(kind.GetResults().referenceValues.GetCount(), c.kept);
        if (c.kept == 2) {
            // Index 1 is the row at 0.5, whose reference value is 2.0 as given in the table of
            // cases.
            EXPECT_EQ(kind.GetResults().samplePoints[1].X(), 0.5);
            EXPECT_NEAR(kind.GetResults().referenceValues[1].Y(), 2.0, 1e-12);
        }
    }
}

} // namespace
