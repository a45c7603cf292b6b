/*
 * Checks the arithmetic that takes the free gas off dosed amounts to get adsorbed amounts, and the
 * way back. The single-point functions are compared with formulas written out in the tests; the
 * series functions are then compared with those single-point functions or sent through a round
 * trip. CFixedConditions supplies the temperatures and the Po readings over time, and
 * CTestGasModel supplies Z. Series tests often start from an output filled with 9s, so that a
 * value left over from an earlier use shows up.
 */
#include "conditions/AdsorbedAmount.h"

#include "conditions/CFreeSpace.h"

#include "FixedConditions.h"
#include "TestGasModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <iterator>

namespace {

CNumVector<double> Vec(std::initializer_list<double> values)
{
    return CNumVector<double>(static_cast<std::uint32_t>(values.size()), std::data(values));
}

CNumVector<std::uint32_t> Times(std::initializer_list<std::uint32_t> values)
{
    return CNumVector<std::uint32_t>(static_cast<std::uint32_t>(values.size()), std::data(values));
}

} // namespace

TEST(AdsorbedAmountTest, ColdZoneVolume)
{
    struct SCase {
        double Vw, Vc, Tw, Ta, Expected;
    };
    // With Tw = 298 and Ta = 77.35 the divisor 1 - Ta / Tw is about 0.7404. Row three gives 25 /
    // 0.7404 = 33.8 and row four 5 / 0.7404 = 6.8, while row five would give 39 / 0.7404 = 52.7
    // and is held at Vc = 40. In row one the temperatures differ by 5e-7, which would make the
    // divisor almost 0, so they have to count as equal.
    const SCase cases[] = {
        {10.0, 40.0, 298.0, 298.0 + 5e-7, 40.0},                  // same temperature: Vc
        {50.0, 40.0, 298.0, 77.35, 0.0},                          // Vw > Vc below Tw: 0
        {15.0, 40.0, 298.0, 77.35, (40.0 - 15.0) / (1.0 - 77.35 / 298.0)},
        {15.0, 20.0, 298.0, 77.35, 20.0 * (1.0 - 15.0 / 20.0) / (1.0 - 77.35 / 298.0)},
        {1.0, 40.0, 298.0, 77.35, 40.0},                          // capped at Vc
    };
    for (const SCase& c : cases)
        EXPECT_DOUBLE_EQ(ColdZoneVolume(c.Vw, c.Vc, c.Tw, c.Ta), c.Expected) << c.Vw << " " << c.Vc << " " << c.Ta;
}

TEST(AdsorbedAmountTest, SingleFormulas)
{
    // A volume of 30 at pressure 76 holds 30 * 76 / 760 = 3. With alpha = 1e-3 that grows by 1 +
    // 1e-3 * 76 = 1.076, so the second line expects 13.228.
    EXPECT_DOUBLE_EQ(SubtractFreeGas(10.0, 30.0, 76.0, 0.0), 10.0 - 3.0);
    EXPECT_DOUBLE_EQ(AddFreeGas(10.0, 30.0, 76.0, 1e-3), 10.0 + 1.076 * 3.0);

    // w and v act at 170 K and below only.
    const double vw = 15.0, vc = 40.0, p = 300.0, alpha = 6.2e-5, w = 0.2, v = 0.9;
    // The 0.8 in the expected value is 1 - w and weakens the alpha term; v scales the cold volume
    // taken off vc.
    const double e77 = ColdZoneVolume(vw, vc, 298.0, 77.35);
    EXPECT_NEAR(FreeGasNonIdeal(vw, vc, p, 77.35, alpha, w, v), (e77 * p * alpha * 0.8 + (vc - e77 * v)) * p / 760.0,
                1e-12);
    // Exactly 170 still uses w and v, which pins the limit as inclusive. At 195 both drop out,
    // leaving the full alpha term and the whole of vc.
    const double e170 = ColdZoneVolume(vw, vc, 298.0, 170.0);
    EXPECT_NEAR(FreeGasNonIdeal(vw, vc, p, 170.0, alpha, w, v),
                (e170 * p * alpha * 0.8 + (vc - e170 * v)) * p / 760.0, 1e-12);
    const double e195 = ColdZoneVolume(vw, vc, 298.0, 195.0);
    EXPECT_NEAR(FreeGasNonIdeal(vw, vc, p, 195.0, alpha, w, v), (e195 * p * alpha + vc) * p / 760.0, 1e-12);
    EXPECT_DOUBLE_EQ(AddFreeGasNonIdeal(5.0, vw, vc, p, 195.0, alpha, w, v) - 5.0,
                     FreeGasNonIdeal(vw, vc, p, 195.0, alpha, w, v));
    EXPECT_DOUBLE_EQ(5.0 - SubtractFreeGasNonIdeal(5.0, vw, vc, p, 77.35, alpha, w, v),
                     FreeGasNonIdeal(vw, vc, p, 77.35, alpha, w, v));
}

// From sqrt(Ta/Tw) at low pressure to 1 at high pressure; no correction where a pressure or a
// temperature is not above 0.
TEST(AdsorbedAmountTest, ThermalTranspirationFactor)
{
    const double ta = 77.35, tw = 298.0, tube = 0.9, molecule = 0.364;
    // Starts at a value no result can have, so the 1.0 expected below proves that the function
    // sets the factor even when it corrects nothing.
    double factor = -1.0;
    EXPECT_EQ(ThermalTranspirationFactor(0.0, tube, molecule, ta, tw, &factor), 0.0);
    EXPECT_EQ(factor, 1.0);
    EXPECT_EQ(ThermalTranspirationFactor(5.0, tube, molecule, 0.0, tw, &factor), 5.0);
    EXPECT_EQ(factor, 1.0);
    ThermalTranspirationFactor(1e-9, tube, molecule, ta, tw, &factor);
    // sqrt(77.35 / 298) is about 0.509, so the lowest readings are cut to nearly half.
    EXPECT_NEAR(factor, std::sqrt(ta / tw), 1e-8);
    ThermalTranspirationFactor(1e6, tube, molecule, ta, tw, &factor);
    EXPECT_NEAR(factor, 1.0, 1e-6);
    const double p = 0.05;
    const double cold = ThermalTranspirationFactor(p, tube, molecule, ta, tw, &factor);
    EXPECT_GT(factor, std::sqrt(ta / tw));
    EXPECT_LT(factor, 1.0);
    EXPECT_DOUBLE_EQ(cold, factor * p);
    EXPECT_DOUBLE_EQ(ThermalTranspirationFactor(p, tube, molecule, ta, tw), cold);
}

TEST(AdsorbedAmountTest, CorrectThermalTranspiration)
{
    const CFixedConditions temperatures(298.0, 77.35);
    const CNumVector<double> p = Vec({1e-4, 1e-3, 1e-2, 0.1, 1.0, 100.0});
    auto corrected = [&](std::uint32_t i) {
        return ThermalTranspirationFactor(p[i], 0.9, 0.364, 77.35, 298.0);
    };
    CNumVector<double> out;
    // A limit of 0 lies below every factor, so all readings stay as they are. Factors do not go
    // above 1, so the limit of 2 further down corrects every point.
    CorrectThermalTranspiration(out, p, 0.9, 0.364, temperatures, 0.0);
    for (std::uint32_t i = 0; i < p.GetCount(); ++i) EXPECT_EQ(out[i], p[i]);
    CorrectThermalTranspiration(out, p, 0.9, 0.364, temperatures, 2.0);
    for (std::uint32_t i = 0; i < p.GetCount(); ++i) EXPECT_EQ(out[i], corrected(i));
    // Corrected while each point's own factor stays below the limit: the point that reaches it
    // keeps its reading, as do all after it.
    double factor = 0.0;
    // Taking the limit from point 2 itself makes an exact tie, which shows that the comparison is
    // strict. Points 0 and 1 have lower pressures and so lower factors, and are corrected; point 2
    // ends the correction.
    ThermalTranspirationFactor(p[2], 0.9, 0.364, 77.35, 298.0, &factor);
    CorrectThermalTranspiration(out, p, 0.9, 0.364, temperatures, factor);
    for (std::uint32_t i = 0; i < p.GetCount(); ++i) EXPECT_EQ(out[i], i < 2 ? corrected(i) : p[i]) << i;
}

TEST(AdsorbedAmountTest, RelativeAndAbsolutePressures)
{
    // A reading holds until the next one, without interpolation: at 60000 Po is still 760, so 380
    // gives 0.5. At 130000 the reading of 0 is in force and counts as no Po, and at 200000 it is
    // 750.
    const CFixedConditions po(298.0, 77.35, {{0, 760.0}, {120000, 0.0}, {180000, 750.0}});
    CNumVector<double> out = Vec({9, 9, 9, 9});
    EXPECT_TRUE(ToRelativePressures(out, Vec({76.0, 380.0}), Times({0, 60000}), po));
    ASSERT_EQ(out.GetCount(), 2u);
    EXPECT_DOUBLE_EQ(out[0], 0.1);
    EXPECT_DOUBLE_EQ(out[1], 0.5);

    // Stops at the first point without a Po; later points stay 0 whatever the output held.
    out = Vec({9, 9, 9, 9});
    EXPECT_FALSE(ToRelativePressures(out, Vec({76.0, 100.0, 150.0}), Times({0, 130000, 200000}), po));
    ASSERT_EQ(out.GetCount(), 3u);
    EXPECT_DOUBLE_EQ(out[0], 0.1);
    EXPECT_EQ(out[1], 0.0);
    EXPECT_EQ(out[2], 0.0);
    EXPECT_FALSE(ToRelativePressures(out, Vec({76.0, 100.0}), Times({0}), po));  // no time for point 1
    EXPECT_EQ(out[1], 0.0);
    // An empty series is a success, not a failure, and shrinks the output to no points.
    EXPECT_TRUE(ToRelativePressures(out, Vec({}), Times({}), po));
    EXPECT_EQ(out.GetCount(), 0u);

    // The way back multiplies by the Po of each point's time: 0.2 * 750 = 150 at 200000. The time
    // 150000 below falls where Po is 0, so that call fails.
    EXPECT_TRUE(ToAbsolutePressures(out, Vec({0.1, 0.2}), Times({0, 200000}), po));
    EXPECT_DOUBLE_EQ(out[0], 76.0);
    EXPECT_DOUBLE_EQ(out[1], 150.0);
    EXPECT_FALSE(ToAbsolutePressures(out, Vec({0.1, 0.2}), Times({0, 150000}), po));
}

// Amounts adsorbed from amounts dosed and back give the start again.
TEST(AdsorbedAmountTest, RoundTrips)
{
    // The last argument is added to both volumes, which is why the expected values use 15.6 and
    // 40.6. The 0.93 is handed on as v.
    const CFreeSpace fs(15.0, 40.0, 0.93, 0.6);
    const CNumVector<double> p = Vec({5.0, 50.0, 200.0, 600.0});
    const CNumVector<double> dosed = Vec({30.0, 80.0, 140.0, 260.0});
    const double mass = 0.35, alpha = 6.2e-5, w = 0.15;
    // One temperature on each side of the 170 limit, so the round trip runs both with and without
    // w and v.
    for (double ta : {77.35, 195.0}) {
        SCOPED_TRACE(ta);
        const CFixedConditions temperatures(298.0, ta);
        CNumVector<double> adsorbed, back;
        EXPECT_EQ(AdsorbedFromDosed(adsorbed, dosed, p, mass, fs, alpha), 4u);
        // The free gas is 1.0031 * 40.6 * 50 / 760 = 2.679, which leaves 77.321, or about 220.9
        // per unit of mass.
        EXPECT_NEAR(adsorbed[1], (80.0 - (1 + alpha * 50.0) * 40.6 * 50.0 / 760.0) / mass, 1e-10);
        DosedFromAdsorbed(back, adsorbed, p, mass, fs, alpha);
        for (std::uint32_t i = 0; i < 4; ++i) EXPECT_NEAR(back[i], dosed[i], 1e-10);

        EXPECT_EQ(AdsorbedFromDosedNonIdeal(adsorbed, dosed, p, mass, fs, temperatures, alpha, w), 4u);
        EXPECT_NEAR(adsorbed[2],
                    SubtractFreeGasNonIdeal(140.0, 15.6, 40.6, 200.0, ta, alpha, w, 0.93) / mass, 1e-12);
        DosedFromAdsorbedNonIdeal(back, adsorbed, p, mass, fs, temperatures, alpha, w);
        for (std::uint32_t i = 0; i < 4; ++i) EXPECT_NEAR(back[i], dosed[i], 1e-10);
    }
    // A shorter pressure series leaves the points without a pressure at 0, not at old values.
    CNumVector<double> out = Vec({9, 9, 9, 9, 9});
    // The return value is still 4, the number of dosed amounts, although only two points have a
    // pressure. A caller cannot use it to tell how many points were computed.
    EXPECT_EQ(AdsorbedFromDosed(out, dosed, Vec({5.0, 50.0}), mass, fs, alpha), 4u);
    EXPECT_NE(out[1], 0.0);
    EXPECT_EQ(out[2], 0.0);
    EXPECT_EQ(out[3], 0.0);
}

TEST(AdsorbedAmountTest, CompressibilityFormulas)
{
    // This is 273.15 rounded to float and widened to double. Passing the exact 273.15 as the
    // temperature would move the 22414 below by about 5e-4, far outside the tolerance of 1e-9.
    constexpr double K = 273.1499938964844;
    CTestGasModel ideal;
    // 760 mmHg in 22414 cm3 at 273.15 K is 22414 cm3 STP; a model without Z counts as ideal.
    EXPECT_NEAR(GasQuantityAtPVT(760.0, 22414.0, K, ideal), 22414.0, 1e-9);
    CTestGasModel noZ;
    noZ.NoZBelow = 1e9;
    EXPECT_NEAR(GasQuantityAtPVT(760.0, 22414.0, K, noZ), 22414.0, 1e-9);
    CTestGasModel real;
    real.Beta = 0.02;
    EXPECT_NEAR(GasQuantityAtPVT(300.0, 50.0, 77.35, real), 300.0 * 50.0 / ((1 - 0.02 * 300.0 / 77.35) * 77.35) * K / 760.0,
                1e-9);

    const double vw = 15.0, vc = 40.0, p = 300.0, tw = 298.0, ta = 77.35;
    EXPECT_NEAR(FreeGasCompressibility(vw, vc, p, tw, ta, ideal), vc * p / 760.0, 1e-12);
    const double e = ColdZoneVolume(vw, vc, tw, ta);
    // Z is 1 - Beta * p / T, about 0.980 on the warm side and 0.922 on the cold side. Each volume
    // is divided by its own Z, so a Z below 1 means more free gas.
    const double zw = 1 - 0.02 * p / tw, za = 1 - 0.02 * p / ta;
    const double free = ((vc - e) / zw + e / za) * p / 760.0;
    EXPECT_NEAR(FreeGasCompressibility(vw, vc, p, tw, ta, real), free, 1e-12);
    EXPECT_NEAR(AddFreeGasCompressibility(5.0, vw, vc, p, tw, ta, real), 5.0 + free, 1e-12);
    const double g = 34.7;
    // The adsorbed amount itself displaces free gas, so it stands on both sides of the balance: a
    // = 100 - free + a * f. Solved for a, this gives the divisor 1 - f, with f about 0.0023 here.
    EXPECT_NEAR(SubtractFreeGasCompressibility(100.0, vw, vc, p, tw, ta, real, g),
                (100.0 - free) / (1.0 - p * g * K / (za * 22414.0 * ta * 760.0)), 1e-10);
    // No displacement without a Z at Ta or without a temperature.
    EXPECT_NEAR(SubtractFreeGasCompressibility(100.0, vw, vc, p, tw, ta, noZ, g), 100.0 - vc * p / 760.0, 1e-12);
    EXPECT_NEAR(SubtractFreeGasCompressibility(100.0, vw, vc, p, tw, 0.0, ideal, g),
                100.0 - FreeGasCompressibility(vw, vc, p, tw, 0.0, ideal), 1e-12);
}

// The warm side moves to the analysis temperature at the first point whose pressure has no Z
// at the ambient temperature, and stays there.
TEST(AdsorbedAmountTest, CompressibilityWarmSideSwitch)
{
    class CNoWarmZAbove500 : public CTestGasModel {
    public:
        // A Z of 0 means the model has none. The bound of 200 lies between 77.35 and 298, so at
        // pressure 600 only the warm side loses its Z and the cold side can still be computed.
        double GetCompressibility(double pressure, double temperature) const override {
            if (pressure > 500.0 && temperature > 200.0) return 0.0;
            return CTestGasModel::GetCompressibility(pressure, temperature);
        }
    } model;
    model.Beta = 0.02;
    const CFreeSpace fs(15.0, 40.0, 0.9, 0.5);
    const CFixedConditions temperatures(298.0, 77.35);
    // The last pressure is back under 500, where the warm side would have a Z again. It tells a
    // switch that lasts from one decided afresh at each point.
    const CNumVector<double> p = Vec({100.0, 400.0, 600.0, 300.0});
    const CNumVector<double> dosed = Vec({40.0, 90.0, 150.0, 200.0});
    const double mass = 0.4, g = 34.7;
    CNumVector<double> out;
    ASSERT_EQ(AdsorbedFromDosedCompressibility(out, dosed, p, mass, fs, temperatures, model, g), 4u);
    for (std::uint32_t i = 0; i < 4; ++i) {
        const double warmSide = i < 2 ? 298.0 : 77.35;
        EXPECT_DOUBLE_EQ(out[i], SubtractFreeGasCompressibility(dosed[i], 15.5, 40.5, p[i], warmSide, 77.35, model, g) / mass)
            << i;
    }

    // With g = 0 and no switch, back to the amounts dosed.
    const CNumVector<double> low = Vec({50.0, 150.0, 300.0, 450.0});
    ASSERT_EQ(AdsorbedFromDosedCompressibility(out, dosed, low, mass, fs, temperatures, model, 0.0), 4u);
    CNumVector<double> back;
    DosedFromAdsorbedCompressibility(back, out, low, mass, fs, temperatures, model);
    for (std::uint32_t i = 0; i < 4; ++i) EXPECT_NEAR(back[i], dosed[i], 1e-10);
}
