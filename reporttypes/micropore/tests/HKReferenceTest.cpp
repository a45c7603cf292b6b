// The report's widths, cumulative volumes, median width and monolayer capacity against an
// independent computation (tools/hk_reference.py: brentq roots of the three potentials and a
// numpy polyfit of the Langmuir line) on isotherms made from known pore widths: each width lies
// between the roots at 0.999 and 1.001 times its pressure.
#include "reporttypes/micropore/tests/HKReferenceData.inc"
#include "reporttypes/micropore/tests/HKTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct HKReferenceCase {
    const char* name;
    // The arrays have two lengths: fitX and fitQ hold fitCount rows, the isotherm given to the
    // sample, while the others hold count entries, one for each expected width.
    const double *x, *q, *fitX, *fitQ, *known, *low, *high, *cumulative;
    int count;
    std::size_t fitCount;
    double capacity, medianLow, medianHigh, temperature;
    const char16_t* gas;
    int adsorbent;  // row of the built-in set
    CHKCalc::EPoreModel model;
    bool corrected;
};

// The tag is pasted into the names of the reference data, so SlitN2 reads hkref::kSlitN2X,
// hkref::kSlitN2FitX and so on, and also names the case in messages. The values initialise
// HKReferenceCase by position, so their order must follow its fields.
#define HK_CASE(tag, gas, adsorbent, model, corrected)                                                              \
    HKReferenceCase {                                                                                               \
        #tag, hkref::k##tag##X, hkref::k##tag##Q, hkref::k##tag##FitX, hkref::k##tag##FitQ, hkref::k##tag##KnownWidth, \
            hkref::k##tag##Low, hkref::k##tag##High, hkref::k##tag##Cumulative, hkref::k##tag##Count,               \
            std::size(hkref::k##tag##FitX), hkref::k##tag##Capacity, hkref::k##tag##MedianLow,                      \
            hkref::k##tag##MedianHigh, hkref::k##tag##Temperature, gas, adsorbent, model, corrected                 \
    }

TEST(HKReferenceTest, WidthsVolumesMedianAndCapacity) {
    const HKReferenceCase cases[] = {
        HK_CASE(SlitN2, u"N2", 2, CHKCalc::eHKSlit, false),
        HK_CASE(SlitN2Corrected, u"N2", 2, CHKCalc::eHKSlit, true),
        HK_CASE(CylinderAr, u"Ar", 4, CHKCalc::eHKCylinder, false),
        HK_CASE(SphereAr, u"Ar", 4, CHKCalc::eHKSphere, false),
        HK_CASE(SphereArCorrected, u"Ar", 4, CHKCalc::eHKSphere, true),
    };
    for (const HKReferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        HKSample sample;
        sample.gas = c.gas;
        sample.temperature = c.temperature;
        // The volumes depend on this factor, so it has to be the one that belongs to the reference
        // data rather than the sample's default.
        sample.densityFactor = hkref::kFactor;
        sample.SetRows(c.fitX, c.fitQ, c.fitCount);
        CHKReportType& kind = *sample.hk;
        kind.GetPhysicalParams().SetSelectedAdsorbent(c.adsorbent);
        kind.m_poreModel = c.model;
        kind.m_loadingCorrection = c.corrected ? 1 : 0;
        kind.range.lowerLimit = 1e-12;
        // The limit lies 1 % above the last expected pressure, so that rounding cannot exclude
        // that point. The range must yield exactly count widths, which is asserted below.
        kind.range.upperLimit = c.x[c.count - 1] * 1.01;
        GADList list;
        list.Append(sample.MakeDataSet());
        ASSERT_TRUE(kind.DoPlotReport(list, 1));
        const CHKCalc& calc = kind.GetCalc(0);
        ASSERT_EQ(calc.m_status, CHKCalc::eComputed);
        EXPECT_EQ(calc.IsCorrectionActive(), c.corrected);
        CNumVector<double> widths, cumulative;
        calc.GetWidths(widths);
        calc.GetCumulativeVolumes(cumulative);
        ASSERT_EQ(widths.GetCount(), static_cast<std::uint32_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            // Ordering the two roots makes the check independent of whether the width rises or
            // falls with pressure.
            const double lo = std::min(c.low[i], c.high[i]), hi = std::max(c.low[i], c.high[i]);
            EXPECT_GE(widths[static_cast<std::uint32_t>(i)], lo) << i;
            EXPECT_LE(widths[static_cast<std::uint32_t>(i)], hi) << i;
            // The known widths are compared only without the correction.
            if (!c.corrected) {
                EXPECT_GE(c.known[i], lo) << i;  // the generator's own check of the known widths
                EXPECT_LE(c.known[i], hi) << i;
            }
            EXPECT_NEAR(cumulative[static_cast<std::uint32_t>(i)], c.cumulative[i], 1e-12) << i;
        }
        EXPECT_GE(kind.GetMedianPoreWidth().Get(), c.medianLow);
        EXPECT_LE(kind.GetMedianPoreWidth().Get(), c.medianHigh);
        // The total volume is the last point of the cumulative curve, and its pressure is that
        // point's pressure, handed through unchanged and so compared exactly.
        EXPECT_NEAR(kind.GetTotalPoreVolume().Get(), c.cumulative[c.count - 1], 1e-12);
        EXPECT_EQ(kind.GetTotalVolumePressure().Get(), c.x[c.count - 1]);
        // The tolerance is relative, one part in 1e9 of the capacity. The capacity is checked only
        // where the correction uses it.
        if (c.corrected) { EXPECT_NEAR(calc.m_monolayer, c.capacity, 1e-9 * c.capacity); }
    }
}

} // namespace
