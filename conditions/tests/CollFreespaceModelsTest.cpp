// The free-space models of the collection section and the amounts of free-space type 3.

#include "conditions/CFreeSpace.h"
#include "conditions/CGasCollFreespace.h"

#include "ConditionsReferenceData.inc"
#include "FixedConditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <typeinfo>

namespace {

// This is 273.15 rounded to single precision and held as a double. The expected values need this
// exact number: a plain 273.15 differs by about 2e-8 relative, far outside the 1e-12 tolerance
// below.
constexpr double kModelIcePoint = 273.1499938964844;
constexpr double kModelTa = 77.35;
constexpr double kModelTw = 295.0;

// Entered 16/45, measured 15/44, blank 40, port 0.75; the own tube with zone volumes 3 (warm)
// and 5.5 (cold); the attached tube with free spaces 20/50 and zone volumes 3 and 4.5.
struct ModelSetup {
    ModelSetup() : fs(nullptr), attached(nullptr) {
        // Each source gets its own pair of numbers, so a result shows which source was read: 16/45
        // can only be the entered values, 15/44 the measured ones.
        fs.m_enteredWarm.Set(16.0);
        fs.m_enteredCold.Set(45.0);
        fs.m_measuredWarm.Set(15.0);
        fs.m_measuredCold.Set(44.0);
        fs.m_blankCold = 40.0;
        fs.m_portVolume.Set(0.75);
        // The second zone volume follows this setting: 3.5 here gives 5.5, and 2.5 on the attached
        // tube gives 4.5. Changing either one invalidates the literals in the case tables.
        fs.m_tube.m_tubeVolume.Set(3.5);
        attached.m_tubeVolume.Set(2.5);
        attached.m_warmFreeSpace.Set(20.0);
        attached.m_coldFreeSpace.Set(50.0);
    }
    CGasCollFreespace fs;
    CSampleTubeData attached;
    CFixedConditions temperatures{kModelTw, kModelTa};
};

// The tolerance is relative for large values and stays at 1e-12 near zero, so the expected zeros
// can be checked too; for 45 it is 4.6e-11. Factor and port volume are compared exactly, so a
// caller must build its model with factor 0.9 and port volume 0.75.
void ExpectCollModel(const CFreeSpace& m, double warm, double cold, const char* name) {
    EXPECT_NEAR(m.GetWarmFreeSpace(false), warm, 1e-12 * (1.0 + std::fabs(warm))) << name;
    EXPECT_NEAR(m.GetColdFreeSpace(false), cold, 1e-12 * (1.0 + std::fabs(cold))) << name;
    EXPECT_EQ(m.GetFactor(), 0.9) << name;
    EXPECT_EQ(m.GetPortVolume(), 0.75) << name;
}

// Each row reaches one branch. The sample takes up mass / density = 0.5 / 2 = 0.25, or 0.5 when
// density 0 counts as 1. For tube type 0 and density 2 the cold value is 4.25 * 273.15 / 77.35 + 3
// * 273.15 / 298, about 17.76. The zone branches use a fixed 298, while the branch from the tube's
// free spaces uses the warm temperature 295. The reference row subtracts no sample volume.
TEST(CollFreespaceModels, BuildFreeSpaceBranches) {
    struct Case {
        const char* name;
        std::uint16_t type;
        bool reference, ownTube, attach;
        std::int16_t tubeType;
        double density, warm, cold;
    };
    const double mass = 0.5;
    const Case cases[] = {
        {"reference with own tube", 3, true, true, false, 2, 2.0, (3.0 + 5.5) * kModelIcePoint / 298.0,
         5.5 * kModelIcePoint / kModelTa + 3.0 * kModelIcePoint / 298.0},
        {"reference without own tube: entered", 3, true, false, false, 2, 2.0, 16.0, 45.0},
        {"type 5: blank less sample", 5, false, true, true, 0, 2.0, 0.0, 40.0 - (0.5 / 2.0) * (kModelIcePoint / kModelTa)},
        {"no tube: entered", 4, false, false, false, 2, 2.0, 16.0, 45.0},
        {"tube type 0, density 0 taken as 1", 4, false, false, true, 0, 0.0,
         (4.5 - 0.5) * kModelIcePoint / 298.0 + 3.0 * kModelIcePoint / 298.0, (4.5 - 0.5) * kModelIcePoint / kModelTa + 3.0 * kModelIcePoint / 298.0},
        {"tube type 0, density 2", 4, false, false, true, 0, 2.0, (4.5 - 0.25) * kModelIcePoint / 298.0 + 3.0 * kModelIcePoint / 298.0,
         (4.5 - 0.25) * kModelIcePoint / kModelTa + 3.0 * kModelIcePoint / 298.0},
        {"otherwise calculated from the tube's free spaces", 4, false, false, true, 1, 2.0, 20.0 - 0.25 * kModelIcePoint / kModelTw,
         50.0 - 0.25 * kModelIcePoint / kModelTa},
    };
    for (const Case& c : cases) {
        // A fresh setup for each row keeps a tube attached by one row from reaching the rows that
        // expect none.
        ModelSetup s;
        s.fs.m_type = static_cast<EnumFreeSpaceType>(c.type);
        s.fs.m_useOwnTubeVolumes = c.ownTube ? 1 : 0;
        s.attached.SetTubeType(c.tubeType);
        if (c.attach) s.fs.AttachSampleTube(&s.attached);
        // The expected values contain 3 and 5.5 as literals, so a change in how the tube derives
        // its zones stops the test here and not in a confusing model mismatch.
        ASSERT_EQ(s.fs.m_tube.GetFirstComputedVolume(), 3.0);
        ASSERT_EQ(s.fs.m_tube.GetSecondComputedVolume(), 5.5);
        const CFreeSpace m = s.fs.BuildFreeSpace(mass, c.density, 0.9, s.temperatures, c.reference);
        EXPECT_EQ(typeid(m), typeid(CFreeSpace)) << c.name;
        ExpectCollModel(m, c.warm, c.cold, c.name);
    }
}

// The kind decides only among the type 3 rows: 2 gives entered, 0 measured, 4 calculated and 3 a
// model of zeros. Type 6 gives the measured model, types 7 and 8 zeros.
TEST(CollFreespaceModels, ModelByTypeAndKind) {
    struct Case {
        std::uint16_t type, kind;
        const std::type_info& model;
        double warm, cold;
    };
    // Sample volume, 0.25. Type 5 then expects a cold value of 40 - 0.25 * 273.15 / 77.35, about
    // 39.12.
    const double e = 0.5 / 2.0;
    const Case cases[] = {
        {0, 0, typeid(CMeasuredFreeSpace), 15.0, 44.0},
        {1, 0, typeid(CMeasuredFreeSpace), 15.0, 44.0},
        {2, 0, typeid(CEnteredFreeSpace), 16.0, 45.0},
        {3, 2, typeid(CEnteredFreeSpace), 16.0, 45.0},
        {3, 0, typeid(CMeasuredFreeSpace), 15.0, 44.0},
        {3, 4, typeid(CFreeSpace), 20.0 - e * kModelIcePoint / kModelTw, 50.0 - e * kModelIcePoint / kModelTa},
        {3, 3, typeid(CFreeSpace), 0.0, 0.0},
        {4, 0, typeid(CFreeSpace), 20.0 - e * kModelIcePoint / kModelTw, 50.0 - e * kModelIcePoint / kModelTa},
        {5, 0, typeid(CFreeSpace), 0.0, 40.0 - e * kModelIcePoint / kModelTa},
        {6, 0, typeid(CMeasuredFreeSpace), 15.0, 44.0},
        {7, 0, typeid(CFreeSpace), 0.0, 0.0},
        {8, 0, typeid(CFreeSpace), 0.0, 0.0},
    };
    ModelSetup s;
    s.attached.SetTubeType(1);
    s.fs.AttachSampleTube(&s.attached);
    for (const Case& c : cases) {
        // The calculated models follow the section's own type (5: the blank value).
        s.fs.m_type = static_cast<EnumFreeSpaceType>(c.type);
        const auto m = s.fs.CreateFreeSpaceModel(c.type, 0.5, 2.0, 0.9, s.temperatures, c.kind);
        ASSERT_NE(m, nullptr);
        const CFreeSpace& model = *m;
        // The exact dynamic type is compared because a dynamic_cast to CFreeSpace would also
        // accept the entered and measured models derived from it.
        EXPECT_EQ(typeid(model), c.model) << c.type << ' ' << c.kind;
        ExpectCollModel(*m, c.warm, c.cold, "model");
    }
    // The short forms take the entered values for type 3.
    s.fs.m_type = FreeSpaceEnteredCorrected;
    const auto shortForm = s.fs.CreateFreeSpaceModel(0.5, 2.0, 0.9, s.temperatures);
    const auto forType3 = s.fs.CreateFreeSpaceModelForType(3, 0.5, 2.0, 0.9, s.temperatures);
    // The type passed in wins over the section's own, which is still 3 here: 0 gives the measured
    // model.
    const auto forType0 = s.fs.CreateFreeSpaceModelForType(0, 0.5, 2.0, 0.9, s.temperatures);
    EXPECT_NE(dynamic_cast<const CEnteredFreeSpace*>(shortForm.get()), nullptr);
    EXPECT_NE(dynamic_cast<const CEnteredFreeSpace*>(forType3.get()), nullptr);
    EXPECT_NE(dynamic_cast<const CMeasuredFreeSpace*>(forType0.get()), nullptr);
}

// N comes from the array itself. The cast to an integer type drops any fraction, and the values
// must fit T.
template <class T, std::size_t N>
CNumVector<T> ModelVec(const double (&values)[N]) {
    CNumVector<T> v(static_cast<std::uint32_t>(N));
    for (std::size_t i = 0; i < N; ++i) v[i] = static_cast<T>(values[i]);
    return v;
}

// The section of the reference vectors: entered 16/45, the own tube's zones 3 and 4.5, port 0.75.
struct QhTableSetup {
    QhTableSetup() : fs(nullptr) {
        fs.m_type = FreeSpaceEnteredCorrected;
        fs.m_enteredWarm.Set(16.0);
        fs.m_enteredCold.Set(45.0);
        fs.m_portVolume.Set(0.75);
        fs.m_useOwnTubeVolumes = 1;
        fs.m_tube.m_tubeVolume.Set(2.5);
        // The minutes array sets the row count, so the quantity and pressure arrays need at least
        // as many entries. The size has to be set before the points are assigned by index.
        fs.m_table.SetSize(static_cast<std::uint16_t>(std::size(condref::kQhMinutes)));
        for (std::uint16_t i = 0; i < fs.m_table.GetCount(); ++i)
            fs.m_table[i] = CQuasiHalvekPoint(condref::kQhQuantity[i], condref::kQhPressure[i],
                                              static_cast<std::uint16_t>(condref::kQhMinutes[i]));
    }
    CGasCollFreespace fs;
    CFixedConditions temperatures{kModelTw, kModelTa};
    // Dosed amounts, pressures and times belong together by index.
    CNumVector<double> dosed = ModelVec<double>(condref::kQhDosed);
    CNumVector<double> pressures = ModelVec<double>(condref::kQhPressures);
    CNumVector<std::uint32_t> times = ModelVec<std::uint32_t>(condref::kQhTimesMs);
};

TEST(CollFreespaceModels, TableCorrectedAmountsAgainstReference) {
    QhTableSetup s;
    CNumVector<double> out;
    s.fs.ComputeTableCorrectedAmounts(out, s.dosed, s.pressures, s.times, 0.5, 2.0, 0.9, s.temperatures, 6.2e-05,
                                      0.05);
    // Stops the test on a wrong count, before the loop could read past the end of the reference
    // array.
    ASSERT_EQ(out.GetCount(), std::size(condref::kQhAmounts));
    for (std::size_t i = 0; i < out.GetCount(); ++i)
        EXPECT_NEAR(out[i], condref::kQhAmounts[i], 1e-10 * (1.0 + std::fabs(condref::kQhAmounts[i]))) << i;
    // The last time is past 65,535 minutes: it reads the last table point, as the reference does.
    EXPECT_GT(condref::kQhTimesMs[std::size(condref::kQhTimesMs) - 1], 65535.0 * 60000.0);
}

TEST(CollFreespaceModels, TableCorrectedAmountsWithoutTableOrMass) {
    {
        QhTableSetup s;
        // Starting with three elements shows that the call empties the output and does not merely
        // leave it alone.
        CNumVector<double> out(3);
        // The table is still filled here, so the type alone causes the empty result.
        s.fs.m_type = FreeSpaceEntered;
        s.fs.ComputeTableCorrectedAmounts(out, s.dosed, s.pressures, s.times, 0.5, 2.0, 0.9, s.temperatures, 6.2e-05,
                                          0.05);
        EXPECT_EQ(out.GetCount(), 0u);
    }
    {
        QhTableSetup s;
        CNumVector<double> out(3);
        // Now the type is right and only the table is missing.
        s.fs.m_table.RemoveAll();
        s.fs.ComputeTableCorrectedAmounts(out, s.dosed, s.pressures, s.times, 0.5, 2.0, 0.9, s.temperatures, 6.2e-05,
                                          0.05);
        EXPECT_EQ(out.GetCount(), 0u);
    }
    // A mass that is zero or negative is not treated like a missing table: the output keeps one
    // entry per dose, each exactly zero.
    for (double mass : {0.0, -1.0}) {
        QhTableSetup s;
        CNumVector<double> out;
        s.fs.ComputeTableCorrectedAmounts(out, s.dosed, s.pressures, s.times, mass, 2.0, 0.9, s.temperatures,
                                          6.2e-05, 0.05);
        ASSERT_EQ(out.GetCount(), s.dosed.GetCount());
        for (double v : out) EXPECT_EQ(v, 0.0) << mass;
    }
}

} // namespace
