// The Horvath-Kawazoe run over a report's data sets: the answer, the failure flags, the error
// list in its order over one and several runs, the model calculations the plots ask for, the
// clamp to 26 data sets, and the result handed to user scripts.
#include "report/model/SReportResults.h"
#include "reporttypes/micropore/tests/HKTestSupport.h"
#include "resources/ids/HKReport.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Putting the list inside a call keeps its commas within parentheses; in bare braces they would
// split the arguments of EXPECT_EQ.
std::vector<CStr> HKTexts(std::initializer_list<CStr> texts) { return std::vector<CStr>(texts); }

// Builds the heading as the run does, with the path shortened to 54, so the expected texts follow
// the resource string instead of repeating it.
CStr HKHeading(const char16_t* path) { return CStr(res::IDS_HK_OVERLAY_PREFIX) + CFileSpec(path).GetCompactPath(54); }

TEST(HKRunTest, NoDataSets) {
    HKSample sample;
    GADList list;
    EXPECT_FALSE(sample.hk->DoPlotReport(list, 0));
    ASSERT_EQ(sample.hk->GetErrorTexts().size(), 1u);
    EXPECT_TRUE(sample.hk->HasErrors());
}

TEST(HKRunTest, NoticesOncePerObjectAndTheErrorListOrder) {
    HKSample first(u"/data/one.SMP"), second(u"/data/two %d.SMP"), third(u"/data/three.SMP");
    first.SetRelativeRows(HKLangmuirRows());
    second.SetRelativeRows({{0.001, 50.0}, {0.5, 170.0}});  // one point in range
    third.SetRelativeRows(HKLangmuirRows(12));
    GADList list;
    list.Append(first.MakeDataSet());
    list.Append(second.MakeDataSet());
    list.Append(third.MakeDataSet());
    CHKReportType& kind = *first.hk;
    // The run succeeds although the second data set fails: that failure is only flagged and
    // listed, and the third set is still calculated.
    ASSERT_TRUE(kind.DoPlotReport(list, 3));
    EXPECT_EQ(kind.m_anyDataSetFailed, 1);
    EXPECT_EQ(kind.m_dataSetFailed[0], 0);
    EXPECT_EQ(kind.m_dataSetFailed[1], 1);
    EXPECT_EQ(kind.m_dataSetFailed[2], 0);
    const CStr h1 = HKHeading(u"/data/two %d.SMP"), h2 = HKHeading(u"/data/three.SMP");
    EXPECT_NE(h1.Str().find(u"%d"), std::u16string::npos);  // a "%" of the path stays as it is
    // The first data set gives the primary notice, and each overlaid one the overlay notice with
    // its heading. The heading h1 comes twice in a row, once for the notice and once above the
    // failure message of the second set.
    const std::vector<CStr> expected = HKTexts({CStr(res::IDS_HK_PRIMARY_NOTICE), CStr(res::IDS_HK_OVERLAY_NOTICE), h1, h1,
                                                CStr(res::IDS_HK_NO_RESULT), CStr(res::IDS_HK_OVERLAY_NOTICE), h2});
    EXPECT_EQ(kind.GetErrorTexts(), expected);
    EXPECT_EQ(kind.GetPartCount(), 4);

    // Again, with the third data set from the second's file: nothing new but the failure.
    third.file = u"/data/two %d.SMP";
    GADList again3;
    again3.Append(first.MakeDataSet());
    again3.Append(second.MakeDataSet());
    again3.Append(third.MakeDataSet());
    ASSERT_TRUE(kind.DoPlotReport(again3, 3));
    // The error list is not cleared between runs, so the new texts follow the old ones. Notices go
    // by file: the third set now has the second's path, which was already announced, and adds
    // nothing. A failure is listed again on each run.
    std::vector<CStr> again = expected;
    again.insert(again.end(), {h1, CStr(res::IDS_HK_NO_RESULT)});
    EXPECT_EQ(kind.GetErrorTexts(), again);
}

TEST(HKRunTest, FailedFirstDataSetAndZeroTemperature) {
    struct Case {
        std::vector<std::pair<double, double>> rows;
        double temperature;
        bool withKind;
        unsigned message;
    };
    const Case cases[] = {
        {{{0.01, 10.0}}, 77.35, true, res::IDS_HK_NO_RESULT},
        {HKLangmuirRows(), 0.0, true, res::IDS_HK_ZERO_TEMPERATURE},
        {HKLangmuirRows(), 77.35, false, res::IDS_HK_NO_RESULT},  // the sample has no HK kind
    };
    for (const Case& c : cases) {
        HKSample reported(u"/data/r.SMP");
        // The reporting kind and the measured sample are separate objects here, so the last case
        // can take the HK kind away from the sample while the report itself still has one.
        HKSample sample(u"/data/s.SMP", c.withKind);
        sample.SetRelativeRows(c.rows);
        sample.temperature = c.temperature;
        // This overlay would normally ask for a slit calculation. That makes the empty slot
        // checked below a result of the failure and not of a missing request.
        reported.hk->m_plots[0].SetOverlay(HK_OVL_SLIT_MODEL);
        GADList list;
        list.Append(sample.MakeDataSet());
        // A failed first data set fails the whole run, unlike a failed overlay.
        EXPECT_FALSE(reported.hk->DoPlotReport(list, 1));
        EXPECT_EQ(reported.hk->m_dataSetFailed[0], 1);
        EXPECT_EQ(reported.hk->GetErrorTexts().back(), CStr(c.message));
        EXPECT_FALSE(reported.hk->m_modelCalcs[0]);  // no model comparison after a failed first set
    }
}

TEST(HKRunTest, PoorCapacityFitKeepsTheUncorrectedResult) {
    HKSample sample;
    // From 0.03 upwards the quantities jump between 100 and 200, which no Langmuir line follows
    // well.
    sample.SetRelativeRows({{1e-5, 20.0}, {1e-4, 50.0}, {1e-3, 80.0}, {0.01, 95.0}, {0.03, 100.0},
                            {0.06, 150.0}, {0.1, 120.0}, {0.15, 200.0}, {0.2, 150.0}});
    CHKReportType& kind = *sample.hk;
    kind.m_loadingCorrection = 1;
    GADList list;
    list.Append(sample.MakeDataSet());
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    // The status reports the poor fit, yet the data set does not count as failed, because the
    // widths without the correction remain usable. In the list the primary text appears twice, as
    // the notice and again as the heading above the two messages.
    EXPECT_EQ(kind.GetCalc(0).m_status, CHKCalc::eFitPoorCorrelation);
    EXPECT_FALSE(kind.GetCalc(0).IsCorrectionActive());
    EXPECT_EQ(kind.m_dataSetFailed[0], 0);
    EXPECT_EQ(kind.GetErrorTexts(), HKTexts({CStr(res::IDS_HK_PRIMARY_NOTICE), CStr(res::IDS_HK_PRIMARY_NOTICE),
                                             CStr(res::IDS_HK_FIT_POOR), CStr(res::IDS_HK_NOT_CORRECTED)}));
}

TEST(HKRunTest, ModelCalculationsFollowThePlotOverlays) {
    struct Case {
        HKOverlayEnum plot0, plot1;
        std::array<bool, 3> present;
    };
    // Either plot can request a model, as the second case shows with the overlay on plot 1 alone.
    // The third case fills the slit slot although slit is also the report's own model after a
    // reset. Imported data and the cumulative curve need no model calculation.
    const Case cases[] = {
        {HK_OVL_CYLINDER_MODEL, HK_OVL_NONE, {false, true, false}},
        {HK_OVL_SAMPLES, HK_OVL_CYLINDER_MODEL, {false, true, false}},
        {HK_OVL_SLIT_MODEL, HK_OVL_SPHERE_MODEL, {true, false, true}},
        {HK_OVL_IMPORTED, HK_OVL_CUMULATIVE, {false, false, false}},
    };
    for (const Case& c : cases) {
        HKSample sample;
        sample.SetRelativeRows(HKLangmuirRows());
        CHKReportType& kind = *sample.hk;
        kind.m_plots[0].SetOverlay(c.plot0);
        kind.m_plots[1].SetOverlay(c.plot1);
        GADList list;
        list.Append(sample.MakeDataSet());
        ASSERT_TRUE(kind.DoPlotReport(list, 1));
        for (std::size_t m = 0; m < 3; ++m) {
            EXPECT_EQ(kind.m_modelCalcs[m] != nullptr, c.present[m]) << m;
            // The slot number equals the value of the pore model: 0 slit, 1 cylinder, 2 sphere.
            if (kind.m_modelCalcs[m]) { EXPECT_EQ(kind.m_modelCalcs[m]->m_poreModel, static_cast<CHKCalc::EPoreModel>(m)); }
        }
    }
}

TEST(HKRunTest, AtMost26DataSetsAreCalculated) {
    HKSample sample;
    sample.SetRelativeRows(HKLangmuirRows(6));
    GADList list;
    // One sample can stand for all 40 entries, because each call makes a data set of its own.
    for (int i = 0; i < 40; ++i) list.Append(sample.MakeDataSet());
    CHKReportType& kind = *sample.hk;
    ASSERT_TRUE(kind.DoPlotReport(list, 40));
    EXPECT_EQ(kind.m_calcs.size(), 26u);
    // The 14 sets beyond the limit are left out silently and do not count as failures.
    EXPECT_EQ(kind.m_anyDataSetFailed, 0);
}

TEST(HKRunTest, ScriptResultsAreIncrementsOfTheCumulativeCurve) {
    HKSample sample;
    sample.SetRelativeRows(HKLangmuirRows());
    CHKReportType& kind = *sample.hk;
    GADList list;
    list.Append(sample.MakeDataSet());
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    SReportResults results(u"hk");
    kind.AddScriptResults(results, 0);
    EXPECT_EQ(results.label, CStr(u"incremental distribution"));
    CNumVector<double> widths, cumulative;
    kind.GetCalc(0).GetWidths(widths);
    kind.GetCalc(0).GetCumulativeVolumes(cumulative);
    ASSERT_EQ(results.first.size(), results.second.size());
    ASSERT_EQ(results.first.size(), widths.GetCount());
    // The widths come back whole, and the increments sum to the whole volume.
    for (std::uint32_t i = 0; i < widths.GetCount(); ++i) EXPECT_EQ(results.first[i], widths[i]);
    const double total = std::accumulate(results.second.begin(), results.second.end(), 0.0);
    // If the first increment were missing or a step were counted twice, the sum would miss the
    // last cumulative value.
    EXPECT_NEAR(total, cumulative[cumulative.GetCount() - 1], 1e-12);

    // Index 26 is the first one past the limit on data sets, and 3 is within the limit but past
    // the single set of this run. Both must leave the label and the existing values alone.
    for (int index : {26, 3}) {
        SReportResults untouched(u"hk");
        untouched.first = {1.0};
        kind.AddScriptResults(untouched, index);
        EXPECT_TRUE(untouched.label.IsEmpty()) << index;
        EXPECT_EQ(untouched.first, std::vector<double>{1.0}) << index;
    }
}

} // namespace
