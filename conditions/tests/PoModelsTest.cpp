/*
 * Feeds small sets of pressure readings, or a temperature, to the Po models and checks the Po and
 * temperatures they answer. Measured and adjusted models start from timed readings: GetPoAt
 * interpolates between them, GetPo is their mean, and an analysis temperature that is not given is
 * derived from that mean. CPoFromPsat first turns a tube reading into a temperature and then that
 * temperature into the analysis gas's pressure, while CPoFromT does only the second step. Both
 * steps go through a gas model or a list of points, and without a usable relation the answer is 0.
 * Expected values come from the static curves of CTestGasModel, the point list itself or worked
 * arithmetic.
 */
#include "conditions/CAdjustedPo.h"
#include "conditions/CEnteredPo.h"
#include "conditions/CMeasuredPo.h"
#include "conditions/CPoFromPsat.h"
#include "conditions/CPoFromT.h"

#include "adsorptive/CPsatVsT.h"

#include "ConditionsReferenceData.inc"
#include "TestGasModel.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>

namespace {

// Model times are in milliseconds, so readings and queries written in minutes are multiplied by
// this.
constexpr std::uint32_t kMinute = 60000;

// An empty list gives a vector of count zero, which the edge cases below rely on.
CNumVector<double> PoVec(std::initializer_list<double> values)
{
    return CNumVector<double>(static_cast<std::uint32_t>(values.size()), std::data(values));
}

CNumVector<std::uint32_t> Times(std::initializer_list<std::uint32_t> values)
{
    return CNumVector<std::uint32_t>(static_cast<std::uint32_t>(values.size()), std::data(values));
}

// Points of the test gas's vapour curve from 70 K to 90 K.
CPsatVsT VapourPoints()
{
    CPsatVsT points;
    // The step of 2.5 is exact in binary, so t reaches 90.0 without rounding error and the list
    // holds nine points, the one at 90 K included. Add takes the pressure first and the
    // temperature second.
    for (double t = 70.0; t <= 90.0; t += 2.5) points.Add(CTestGasModel::Vapour(t), t);
    return points;
}

// Models are owned through CPoAndT or CPoInfo; the temperature side cannot delete one.
static_assert(!std::is_destructible_v<CTemperatureInfo>);
static_assert(std::has_virtual_destructor_v<CPoAndT>);

// Typed null pointers, because the models' constructors accept either relation as a pointer: the
// type picks the gas or the list form, which a bare nullptr could not do.
const CGasCompressibilityBase* NoGas = nullptr;
const CPsatVsT* NoPoints = nullptr;

} // namespace

// Over whole minutes against numpy.interp (tools/conditions_reference.py).
TEST(PoModelsTest, MeasuredPoMatchesReference)
{
    using namespace condref;
    CNumVector<double> values(std::size(kPoValues), kPoValues);
    CNumVector<std::uint32_t> times(std::size(kPoMinutes));
    // The reference readings are in minutes but the queries in milliseconds, so only the readings
    // are scaled.
    for (std::uint32_t i = 0; i < times.GetCount(); ++i) times[i] = static_cast<std::uint32_t>(kPoMinutes[i]) * kMinute;
    const CMeasuredPo po(values, times, 77.35, 295.0);
    for (std::size_t i = 0; i < std::size(kPoQueryMs); ++i) {
        const std::uint32_t t = static_cast<std::uint32_t>(kPoQueryMs[i]);
        EXPECT_NEAR(po.GetPoAt(t), kPoExpected[i], 1e-10) << t;
    }
}

TEST(PoModelsTest, MeasuredPoEdges)
{
    // With one reading there is nothing to interpolate, so times before, at and after it give the
    // same value.
    const CMeasuredPo single(PoVec({755.0}), Times({10 * kMinute}), 77.35, 295.0);
    for (std::uint32_t t : {0u, 10 * kMinute, 99 * kMinute}) EXPECT_EQ(single.GetPoAt(t), 755.0);
    EXPECT_EQ(single.GetPo(), 755.0);

    // Two readings within one minute: between them the earlier value; past the last the last.
    const CMeasuredPo series(PoVec({750.0, 752.0, 760.0}), Times({kMinute, kMinute + 20000, 5 * kMinute}), 77.35,
                             295.0);
    struct SCase {
        std::uint32_t T;
        double Expected;
    };
    // Interpolation drops the part of a minute. At 3 min 59.999 s the time counts as 3, between
    // 752 at minute 1 and 760 at minute 5, which gives 760 + (3 - 5) * 8 / 4 = 756. A query at 1
    // min 20 s reaches the second reading and gives 752, while ten seconds earlier it is still
    // 750. Before the first reading the first value holds.
    const SCase cases[] = {
        {0, 750.0},
        {kMinute + 10000, 750.0},
        {kMinute + 20000, 760.0 + (1.0 - 5.0) * 8.0 / 4.0},
        {3 * kMinute + 59999, 760.0 + (3.0 - 5.0) * 8.0 / 4.0},
        {5 * kMinute, 760.0},
        {500 * kMinute, 760.0},
    };
    for (const SCase& c : cases) EXPECT_DOUBLE_EQ(series.GetPoAt(c.T), c.Expected) << c.T;
    // The mean is over readings, not weighted by time: 2262 / 3 = 754, although the last interval
    // is much the longest.
    EXPECT_DOUBLE_EQ(series.GetPo(), (750.0 + 752.0 + 760.0) / 3.0);

    // Built without values it answers 0, Po and mean alike, and takes 0 K from either relation.
    const CTestGasModel gas;
    const CPsatVsT points = VapourPoints();
    // The second model has a value but no time for it, and must behave like the one with neither.
    for (const CMeasuredPo& empty : {CMeasuredPo(PoVec({}), Times({}), 77.35, 295.0),
                                     CMeasuredPo(PoVec({750.0}), Times({}), 77.35, 295.0)}) {
        EXPECT_EQ(empty.GetPoAt(kMinute), 0.0);
        EXPECT_EQ(empty.GetPo(), 0.0);
    }
    EXPECT_EQ(CMeasuredPo(PoVec({}), Times({}), &gas, 295.0).GetAnalysisTemperature(), CTestGasModel::SolidTemperature(0.0));
}

// The three forms: the temperature given, from Po through the gas model's sublimation side, or
// through the point list; a missing relation leaves 0 K.
TEST(PoModelsTest, TemperatureForms)
{
    CTestGasModel gas;
    const CPsatVsT points = VapourPoints();
    const double po = CTestGasModel::Vapour(77.35);
    // The two readings lie evenly around po, so their mean is po and the measured models must
    // derive the same temperature as the entered ones.
    const CNumVector<double> values = PoVec({po - 4.0, po + 4.0});
    const CNumVector<std::uint32_t> times = Times({0, 60 * kMinute});
    const double solidT = CTestGasModel::SolidTemperature(po);
    double listT = 0.0;
    // The list's own answer becomes the expected value, so the check after it first makes sure
    // that this answer is close to the 77.35 K that po was made from.
    points.TemperatureAtPsat(listT, po);
    ASSERT_NEAR(listT, 77.35, 1e-3);

    struct SCase {
        const char* Name;
        std::shared_ptr<CPoAndT> Model;
        double Temperature;
    };
    // The derived adjusted models aim for po - 4 at time 0, which is what the first reading
    // already says. The shift is therefore zero and the mean stays po. The adjusted model with a
    // given temperature aims for po instead, which moves its readings by 4 but must leave 77 K
    // alone.
    const SCase cases[] = {
        {"entered, given", std::make_shared<CEnteredPo>(po, 77.0, 295.0), 77.0},
        {"entered, gas", std::make_shared<CEnteredPo>(po, &gas, 295.0), solidT},
        {"entered, list", std::make_shared<CEnteredPo>(po, &points, 295.0), listT},
        {"entered, no gas", std::make_shared<CEnteredPo>(po, NoGas, 295.0), 0.0},
        {"entered, no list", std::make_shared<CEnteredPo>(po, NoPoints, 295.0), 0.0},
        {"measured, given", std::make_shared<CMeasuredPo>(values, times, 77.0, 295.0), 77.0},
        {"measured, gas", std::make_shared<CMeasuredPo>(values, times, &gas, 295.0), solidT},
        {"measured, list", std::make_shared<CMeasuredPo>(values, times, &points, 295.0), listT},
        {"measured, no list", std::make_shared<CMeasuredPo>(values, times, NoPoints, 295.0), 0.0},
        {"adjusted, given", std::make_shared<CAdjustedPo>(values, times, po, 0, 77.0, 295.0), 77.0},
        {"adjusted, gas", std::make_shared<CAdjustedPo>(values, times, po - 4.0, 0, &gas, 295.0), solidT},
        {"adjusted, list", std::make_shared<CAdjustedPo>(values, times, po - 4.0, 0, &points, 295.0), listT},
        {"adjusted, no gas", std::make_shared<CAdjustedPo>(values, times, po - 4.0, 0, NoGas, 295.0), 0.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A small tolerance is needed because the mean of po - 4 and po + 4 may differ from po in
        // the last bits.
        EXPECT_NEAR(c.Model->GetAnalysisTemperature(), c.Temperature, 1e-9);
        EXPECT_EQ(c.Model->GetAmbientTemperature(), 295.0);
        // A missing relation costs only the temperature; Po itself is still answered.
        EXPECT_GT(c.Model->GetPo(), 0.0);
    }
    // From here the gas model exists but refuses its sublimation side, which must end in 0 K just
    // as a null gas does. The models are built after the flag is set.
    gas.RefuseSolid = true;
    EXPECT_EQ(CEnteredPo(po, &gas, 295.0).GetAnalysisTemperature(), 0.0);
    EXPECT_EQ(CMeasuredPo(values, times, &gas, 295.0).GetAnalysisTemperature(), 0.0);
}

// Moved as a whole to read the target at the reference time.
TEST(PoModelsTest, AdjustedPo)
{
    const CNumVector<double> values = PoVec({750.0, 754.0, 757.0});
    const CNumVector<std::uint32_t> times = Times({0, 10 * kMinute, 20 * kMinute});
    // The reading at 10 minutes is 754, so everything moves up by 6: 750, 754 and 757 become 756,
    // 760 and 763.
    const CAdjustedPo atReading(values, times, 760.0, 10 * kMinute, 77.35, 295.0);
    EXPECT_DOUBLE_EQ(atReading.GetPoAt(10 * kMinute), 760.0);
    EXPECT_DOUBLE_EQ(atReading.GetPoAt(0), 756.0);
    EXPECT_DOUBLE_EQ(atReading.GetPoAt(20 * kMinute), 763.0);
    EXPECT_DOUBLE_EQ(atReading.GetPo(), (756.0 + 760.0 + 763.0) / 3.0);

    // The reference time falls between readings, so the shift comes from the interpolated 752 and
    // is 8, which takes the first reading to 758.
    const CAdjustedPo between(values, times, 760.0, 5 * kMinute, 77.35, 295.0);  // 752 there
    EXPECT_DOUBLE_EQ(between.GetPoAt(0), 758.0);
    EXPECT_DOUBLE_EQ(between.GetPoAt(5 * kMinute), 760.0);

    // A derived temperature follows the moved values.
    const CTestGasModel gas;
    // The temperature must belong to the moved mean of about 759.67, not to the measured mean of
    // about 753.67.
    const CAdjustedPo derived(values, times, 760.0, 10 * kMinute, &gas, 295.0);
    EXPECT_DOUBLE_EQ(derived.GetAnalysisTemperature(), CTestGasModel::SolidTemperature(derived.GetPo()));
}

TEST(PoModelsTest, PoFromPsatTube)
{
    // The tube gas is the test gas, read through its sublimation side; the analysis gas has a
    // vapour curve 1.5 times as high.
    const CTestGasModel tube;
    // Scales both curves, so a tube and an analysis gas that were mixed up would show as a missing
    // factor of 1.5. A refusal is passed on before the scaling, leaving p as the base left it.
    class CHigherGas : public CTestGasModel {
    public:
        bool GetSaturationPressure(double& p, double t, bool solid) const override {
            if (!CTestGasModel::GetSaturationPressure(p, t, solid)) return false;
            p *= 1.5;
            return true;
        }
    } analysis;
    const CNumVector<double> values = PoVec({700.0, 720.0, 760.0});
    const CNumVector<std::uint32_t> times = Times({0, 30 * kMinute, 60 * kMinute});
    const CPoFromPsat byGas(values, times, &tube, &analysis, 295.0);
    const double t30 = CTestGasModel::SolidTemperature(720.0);
    EXPECT_DOUBLE_EQ(byGas.GetTemperatureAt(30 * kMinute), t30);
    EXPECT_DOUBLE_EQ(byGas.GetPoAt(30 * kMinute), 1.5 * CTestGasModel::Vapour(t30));
    // The mean is taken over the pressures and then converted. Since the curve is not a straight
    // line, averaging three temperatures would give another result.
    const double tMean = CTestGasModel::SolidTemperature((700.0 + 720.0 + 760.0) / 3.0);
    EXPECT_DOUBLE_EQ(byGas.GetPo(), 1.5 * CTestGasModel::Vapour(tMean));
    EXPECT_DOUBLE_EQ(byGas.GetAnalysisTemperature(), tMean);
    EXPECT_DOUBLE_EQ(byGas.PoAtTemperature(80.0), 1.5 * CTestGasModel::Vapour(80.0));

    // The analysis gas refuses its vapour curve: its sublimation curve; both: 0.
    CHigherGas solidOnly;
    solidOnly.RefuseVapour = true;
    // The refused vapour curve makes the model try the sublimation curve, which this class scales
    // by 1.5 as well.
    EXPECT_DOUBLE_EQ(CPoFromPsat(values, times, 77.35, &tube, &solidOnly, 295.0).PoAtTemperature(70.0),
                     1.5 * CTestGasModel::Solid(70.0));
    solidOnly.RefuseSolid = true;
    EXPECT_EQ(CPoFromPsat(values, times, 77.35, &tube, &solidOnly, 295.0).GetPoAt(0), 0.0);

    // Point lists: above the analysis list's range, its last point's pressure.
    const CPsatVsT points = VapourPoints();
    // The same list serves as tube and analysis gas, so a reading goes to a temperature and back
    // and should return nearly unchanged.
    const CPoFromPsat byList(values, times, &points, &points, 295.0);
    EXPECT_NEAR(byList.GetPoAt(0), 700.0, 1e-2);  // through the fitted curve and back
    // 120 K is beyond the list's last point at 90 K, so the pressure is held there rather than
    // extrapolated.
    EXPECT_DOUBLE_EQ(byList.PoAtTemperature(120.0), points.GetLastPressure());
    // The given 77 K sets the analysis temperature only. GetTemperatureAt still converts the tube
    // reading of 700 through the list, and does so even though there is no analysis relation.
    const CPoFromPsat given(values, times, 77.0, &points, NoPoints, 295.0);
    EXPECT_EQ(given.GetAnalysisTemperature(), 77.0);
    EXPECT_EQ(given.GetPoAt(0), 0.0);  // no analysis-gas relation
    EXPECT_NEAR(given.GetTemperatureAt(0), CTestGasModel::VapourTemperature(700.0), 1e-3);
    EXPECT_EQ(CPoFromPsat(values, times, 77.0, NoGas, NoGas, 295.0).GetTemperatureAt(0), 0.0);
}

TEST(PoModelsTest, PoFromTemperature)
{
    CTestGasModel gas;
    const CPsatVsT points = VapourPoints();
    EXPECT_DOUBLE_EQ(CPoFromT(77.35, &gas, 295.0).GetPo(), CTestGasModel::Vapour(77.35));
    // With the vapour curve refused, Po comes from the sublimation curve at the same temperature.
    gas.RefuseVapour = true;
    EXPECT_DOUBLE_EQ(CPoFromT(60.0, &gas, 295.0).GetPoAt(kMinute), CTestGasModel::Solid(60.0));
    gas.RefuseSolid = true;
    // When both curves refuse, Po is 0 but the entered temperatures are kept.
    const CPoFromT refused(77.35, &gas, 295.0);
    EXPECT_EQ(refused.GetPo(), 0.0);
    EXPECT_EQ(refused.GetAnalysisTemperature(), 77.35);
    EXPECT_EQ(refused.GetAmbientTemperature(), 295.0);
    EXPECT_NEAR(CPoFromT(77.35, &points, 295.0).GetPo(), CTestGasModel::Vapour(77.35), 1e-6);
    // 95 K lies above the list's 90 K end, so the last pressure is used.
    EXPECT_DOUBLE_EQ(CPoFromT(95.0, &points, 295.0).GetPo(), points.GetLastPressure());
    EXPECT_EQ(CPoFromT(77.35, NoPoints, 295.0).GetPo(), 0.0);
}
