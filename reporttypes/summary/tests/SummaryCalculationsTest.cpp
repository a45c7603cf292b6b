// The summary's own figures against numpy (tools/summary_reference.py): single-point surface
// area, total pore volumes on each branch, 4V/A and nanoparticle size, and the pressures the
// interactive isotherm editor reads and sets.

#include "reporttypes/summary/tests/SummaryReferenceData.inc"
#include "reporttypes/summary/tests/SummaryTestSupport.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "resources/ids/SummaryReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

std::vector<std::pair<double, double>> Branch(const double* x, const double* q, std::size_t n) {
    std::vector<std::pair<double, double>> rows;
    for (std::size_t k = 0; k < n; ++k) rows.emplace_back(x[k], q[k]);
    return rows;
}

std::unique_ptr<GAD> ReferenceDataSet(SummarySample& sample) {
    return sample.MakeDataSet(Branch(sumref::kAdsX, sumref::kAdsQ, std::size(sumref::kAdsX)),
                              Branch(sumref::kDesX, sumref::kDesQ, std::size(sumref::kDesX)));
}

void ExpectClose(double actual, double expected) { EXPECT_NEAR(actual, expected, 1e-9 * std::fabs(expected)); }

TEST(SummaryCalculationsTest, SinglePointSurfaceArea) {
    SummarySample sample;
    sample.bet->range.Set(0.05, 0.30, 1);
    sample.bet->SetFitWindow(0.05, 0.35);
    auto dataSet = ReferenceDataSet(sample);
    CSummaryReportType& s = *sample.summary;

    // Automatic: the point nearest 0.3 inside the BET range, whose pressure is then in use.
    s.singlePointPressure = 0.0;
    ASSERT_TRUE(s.ComputeSinglePointArea(*dataSet));
    EXPECT_EQ(s.singlePointPressureInUse, sumref::kAutomaticPressure);
    ExpectClose(s.singlePointAreaValue, sumref::kAutomaticArea);
    ExpectClose(CSummaryReportType::ComputeNanoparticleSize(1.0, 1.0), 60000.0);
    EXPECT_NEAR(sumref::kSigmaFactor, 4.35258, 1e-5);  // m2/g per cm3 STP/g at sigma 0.162

    // Fixed: the whole window, the pressure in use left alone.
    s.singlePointPressure = 0.2;
    s.singlePointPressureInUse = 0.123;
    ASSERT_TRUE(s.ComputeSinglePointArea(*dataSet));
    ExpectClose(s.singlePointAreaValue, sumref::kFixedArea);
    EXPECT_EQ(s.singlePointPressureInUse, 0.123);

    // No BET kind while automatic: invalid, not the last figure.
    SummarySample without(false);
    auto other = ReferenceDataSet(without);
    s.singlePointPressure = 0.0;
    EXPECT_FALSE(s.ComputeSinglePointArea(*other));
    EXPECT_FALSE(s.singlePointAreaValid);
    EXPECT_EQ(s.singlePointAreaValue, 0.0);

    // A quantity of 0 is no area.
    SummarySample empty;
    auto zero = empty.MakeDataSet({{0.1, 0.0}, {0.2, 0.0}});
    s.singlePointPressure = 0.2;
    EXPECT_FALSE(s.ComputeSinglePointArea(*zero));
    EXPECT_FALSE(s.singlePointAreaValid);
}

TEST(SummaryCalculationsTest, TotalPoreVolumesOnEachBranch) {
    SummarySample sample;
    GADList list;
    list.Append(ReferenceDataSet(sample));
    CSummaryReportType& s = *sample.summary;
    s.adsPoreVolumePressure = 0.95;
    s.desPoreVolumePressure = 0.995;
    ASSERT_TRUE(s.ComputeSinglePointPoreVolumes(list, nullptr));
    EXPECT_TRUE(s.adsVolumeValid);
    EXPECT_TRUE(s.desVolumeValid);
    ExpectClose(s.poreVolume[0], sumref::kAdsVolume95);
    // Above the branch's highest point: that point, whose pressure is then in use.
    ExpectClose(s.poreVolume[1], sumref::kDesVolume995);
    EXPECT_EQ(s.GetPressureInUse(1), sumref::kDesX[0]);
    EXPECT_EQ(s.GetPressureInUse(0), 0.95);
    // No BJH kind: no pore-size limit.
    EXPECT_EQ(s.poreVolume[2], 0.0);
    // The test's own pressure leaves the working results alone.
    ExpectClose(CSummaryReportType::TotalPoreVolumeAt(list.GetAt(0), 1, 0.70), sumref::kDesVolume70);
    ExpectClose(s.poreVolume[1], sumref::kDesVolume995);

    // A sample without a desorption branch: last run's desorption volume is not kept.
    SummarySample adsOnly;
    GADList second;
    second.Append(adsOnly.MakeDataSet(Branch(sumref::kAdsX, sumref::kAdsQ, std::size(sumref::kAdsX))));
    ASSERT_TRUE(s.ComputeSinglePointPoreVolumes(second, nullptr));
    EXPECT_FALSE(s.desVolumeValid);
    EXPECT_EQ(s.poreVolume[1], 0.0);
}

TEST(SummaryCalculationsTest, AveragePoreWidthTakesTheFirstUsableArea) {
    SummarySample sample;
    CLangmuirReportType langmuir(&sample.options);
    GADList list;
    list.Append(ReferenceDataSet(sample));
    CSummaryReportType& s = *sample.summary;
    const auto volumes = [&] {
        s.adsVolumeValid = true;
        s.desVolumeValid = false;
        s.poreVolume = {0.1, 0.0, 0.0, 0.0};
    };
    // The BET kind has no result: the Langmuir area (m2/g, as the BET area is) is the basis.
    volumes();
    langmuir.m_Computed = 1;
    langmuir.m_SurfaceArea = 100.0;
    ASSERT_TRUE(s.ComputeAveragePoreWidth(list, sample.bet.get(), nullptr, &langmuir));
    EXPECT_EQ(s.basisText, CStr(res::IDS_SUM_BASIS_LANGMUIR));
    EXPECT_TRUE(s.adsWidthValid);
    ExpectClose(s.adsAverageWidth, sumref::kWidth01Over100);
    EXPECT_FALSE(s.desWidthValid);
    // Then the single-point area.
    volumes();
    langmuir.m_Computed = 0;
    s.singlePointAreaValid = true;
    s.singlePointAreaValue = 100.0;
    ASSERT_TRUE(s.ComputeAveragePoreWidth(list, sample.bet.get(), nullptr, &langmuir));
    EXPECT_EQ(s.basisText, CStr(res::IDS_SUM_BASIS_SINGLE_POINT));
    // No area at all: no width, and none left from before.
    s.singlePointAreaValid = false;
    EXPECT_FALSE(s.ComputeAveragePoreWidth(list, sample.bet.get(), nullptr, &langmuir));
    EXPECT_FALSE(s.adsWidthValid);
    EXPECT_EQ(s.adsAverageWidth, 0.0);
}

TEST(SummaryCalculationsTest, NanoparticleSize) {
    const struct {
        double area, density, expected;
    } cases[] = {{100, 2, sumref::kParticle100Rho2}, {100, 0, 0}, {0, 2, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 2, 0}};
    for (const auto& c : cases) ExpectClose(CSummaryReportType::ComputeNanoparticleSize(c.area, c.density), c.expected);
}

TEST(SummaryCalculationsTest, PressuresOfTheInteractiveEditor) {
    SummarySample sample;
    CSummaryReportType& s = *sample.summary;
    s.SetPressure(0, 0.91);
    s.SetPressure(1, 0.92);
    s.SetPressure(2, 0.25);
    s.SetPressure(3, 0.5);
    EXPECT_EQ(s.adsPoreVolumePressure, 0.91);
    EXPECT_EQ(s.GetPressureInUse(0), 0.91);
    EXPECT_EQ(s.desPoreVolumePressure, 0.92);
    EXPECT_EQ(s.GetPressureInUse(1), 0.92);
    EXPECT_EQ(s.singlePointPressure, 0.25);
    EXPECT_EQ(s.GetPressureInUse(2), 0.25);
    EXPECT_EQ(s.GetPressureInUse(7), 0.91);
    s.SetIncludeFlag(0, 0);
    s.SetIncludeFlag(1, 0);
    s.SetIncludeFlag(2, 0);
    s.SetIncludeFlag(3, 0);
    EXPECT_EQ(s.adsTotalPoreVolume, 0);
    EXPECT_EQ(s.desTotalPoreVolume, 0);
    EXPECT_EQ(s.singlePointArea, 0);
    EXPECT_EQ(s.betArea, 1);
    // A new adsorptive makes the single point automatic again.
    static_cast<ISummaryReportKind&>(s).OnAdsorptiveChanged();
    EXPECT_EQ(s.singlePointPressure, 0.0);
    EXPECT_EQ(s.GetPressureInUse(2), 0.0);

    // The editor's table: adsorption found, desorption not included.
    GADList list;
    list.Append(ReferenceDataSet(sample));
    s.SetIncludeFlag(0, 1);
    s.SetPressure(0, 0.95);
    s.SetIncludeFlag(2, 1);
    s.singlePointPressure = 0.2;
    CLabelValueTable table(nullptr, CTableCellText(CStr(u"t"), {}), 75, 775);
    s.AppendSinglePointTable(table, list);
    const std::string text = DescribeTable(*table.TakeItem());
    EXPECT_NE(text.find("[Pore volume=" + DPoreVolume(sumref::kAdsVolume95).FormatWithUnit().ToUtf8() + "]"),
              std::string::npos) << text;
    EXPECT_NE(text.find("[Desorption total pore volume= ] [Pore volume=Not available] [at P/Po=-]"), std::string::npos)
        << text;
    EXPECT_NE(text.find("[Single point surface area=" + DSurfaceArea(sumref::kFixedArea).FormatWithUnit().ToUtf8() + "]"),
              std::string::npos) << text;
}

} // namespace
