/*
 * Checks the gas table's lookups and its stream form. A lookup finds the interval of an axis that
 * holds the query, starting from a remembered hint, and interpolates there: linearly for Z and
 * liquid volume, and along ln p = a + b / T for saturation. A Z of 0 or less counts as a gap.
 * Refused saturation lookups return false and leave the output alone, which the tests see by
 * presetting it to -7. The stream tests build bytes field by field, so the layout is pinned
 * independently of Write.
 */
#include "adsorptive/CGasCompressibilityTable.h"

#include "adsorptive/tests/GasReferenceData.inc"
#include "foundation/BinaryStream.h"
#include "foundation/CStr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>

namespace {

CNumVector<double> Vec(std::initializer_list<double> values)
{
    return CNumVector<double>(static_cast<std::uint32_t>(values.size()), values.begin());
}

// A table over the given axes with Z rows given row by row.
CGasCompressibilityTable Table(std::initializer_list<double> pressures, std::initializer_list<double> temperatures,
                               std::initializer_list<std::initializer_list<double>> z = {})
{
    CGasCompressibilityTable t;
    t.pressures = Vec(pressures);
    t.temperatures = Vec(temperatures);
    t.z.Resize(static_cast<std::uint32_t>(pressures.size()), static_cast<std::uint32_t>(temperatures.size()));
    std::uint32_t r = 0;
    for (const auto& row : z) {
        std::uint32_t c = 0;
        for (double v : row) t.z(r, c++) = v;
        ++r;
    }
    // Runs last because the columns take their length from the temperatures; the grid filled above
    // survives it.
    t.Reset();
    return t;
}

TEST(CGasCompressibilityTableTest, LocateIntervalAtNodesBeyondEndsAndFromStaleHints)
{
    const CNumVector<double> axis = Vec({0, 10, 20, 30, 40});
    struct Case {
        double x;
        std::int32_t hint;
        std::int32_t expected;
    };
    // The result i means the interval from node i to node i + 1, so five nodes allow 0 to 3, and
    // queries beyond the ends get the nearest interval. At x = 10 the answer depends on the hint,
    // 0 from below and 1 from above; on a grid without gaps both interpolate to the same node
    // value.
    const Case cases[] = {
        {-5, 0, 0},  {5, 0, 0},    {10, 0, 0},  // stepping up stops at equality: a node stays below
        {10, 2, 1},  // stepping down stops at equality too, so from above it stays in the upper one
        {20, 3, 2},  {25, 0, 2},   {25, 3, 2},  {40, 0, 3},  {99, 0, 3},  {-99, 3, 0},
        {25, 7, 2},  // a hint past the axis (it shrank) restarts at 0
        {35, -4, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocateInterval(c.x, axis, c.hint), c.expected) << c.x << " from " << c.hint;
    // Fewer than two nodes also give 0, so the result alone does not promise that a second node
    // exists.
    for (const CNumVector<double>& shortAxis : {CNumVector<double>(), Vec({5}), Vec({5, 6})})
        EXPECT_EQ(LocateInterval(7, shortAxis, 3), 0);
}

TEST(CGasCompressibilityTableTest, BilinearZMatchesReferenceInsideAndBeyondTheGrid)
{
    CGasCompressibilityTable t;
    t.pressures = CNumVector<double>(5, gasref::kGridP);
    t.temperatures = CNumVector<double>(4, gasref::kGridT);
    t.z.Resize(5, 4);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) t.z(r, c) = gasref::kGridZ[r * 4 + c];
    const std::size_t n = std::size(gasref::kZValue);
    for (std::size_t q = 0; q < n; ++q) {
        // The queries are stored as alternating pressure and temperature.
        const double p = gasref::kZQuery[2 * q], temperature = gasref::kZQuery[2 * q + 1];
        EXPECT_NEAR(t.GetCompressibility(p, temperature), gasref::kZValue[q], 1e-12) << p << ", " << temperature;
    }
    // The hints travel with a copy and never change the answer.
    CGasCompressibilityTable copy(t);
    EXPECT_EQ(copy.rowHint, t.rowHint);
    EXPECT_EQ(copy.GetCompressibility(10, 80), t.GetCompressibility(10, 80));
}

TEST(CGasCompressibilityTableTest, GapsDropOutOfTheInterpolation)
{
    struct Case {
        const char* what;
        double z00, z01, z10, z11;
        double expected;  // at P = 5, T = 12.5 between P 0 … 10 and T 10 … 20
    };
    // T = 12.5 lies a quarter of the way along, so the full rows give 1.25 and 3.25, and P = 5
    // halves the distance: 2.25. A row with one gap takes its other corner unchanged, so 1.0 and
    // 3.25 give 2.125. A row with two gaps leaves the answer to the other row, and with no row
    // left the result is -1.
    const Case cases[] = {
        {"all present", 1.0, 2.0, 3.0, 4.0, 2.25},
        {"one corner 0 in the lower row", 1.0, 0.0, 3.0, 4.0, 1.0 + 0.5 * (3.25 - 1.0)},
        {"a negative corner in the upper row", 1.0, 2.0, 3.0, -1.0, 1.25 + 0.5 * (3.0 - 1.25)},
        {"lower row missing", 0.0, -1.0, 3.0, 4.0, 3.25},
        {"upper row missing", 1.0, 2.0, 0.0, 0.0, 1.25},
        {"nothing left", 0.0, -1.0, 0.0, -1.0, -1.0},
    };
    for (const Case& c : cases) {
        const CGasCompressibilityTable t = Table({0, 10}, {10, 20}, {{c.z00, c.z01}, {c.z10, c.z11}});
        EXPECT_DOUBLE_EQ(t.GetCompressibility(5, 12.5), c.expected) << c.what;
    }
    // One node on either axis leaves nothing to interpolate between, so Z is 1 whatever the grid
    // holds, here 0.5.
    EXPECT_EQ(Table({0}, {10, 20}, {{0.5, 0.5}}).GetCompressibility(5, 15), 1.0);  // only the ideal row
    EXPECT_EQ(Table({0, 10}, {10}, {{0.5}, {0.5}}).GetCompressibility(5, 15), 1.0);
}

TEST(CGasCompressibilityTableTest, DamagedTablesAreNeverReadOutOfRange)
{
    // Grid and columns shorter than the axes: what they lack counts as a gap.
    CGasCompressibilityTable t = Table({0, 10, 20}, {10, 20, 30});
    // The grid keeps column 0 of the first two rows only. At (5, 12) both rows fall back to that
    // column: (1.0 + 0.9) / 2 = 0.95. At (15, 25) all four corners are outside the grid.
    t.z.Resize(2, 1);
    t.z(0, 0) = 1.0;
    t.z(1, 0) = 0.9;
    EXPECT_DOUBLE_EQ(t.GetCompressibility(5, 12), 0.95);
    EXPECT_EQ(t.GetCompressibility(15, 25), -1.0);
    // Raised far above the queries, so the refusals below come from the short psat column and not
    // from the critical limits.
    t.criticalTemperature = t.criticalPressure = 1000;
    t.columns[CGasCompressibilityTable::Psat] = Vec({100});
    t.columns[CGasCompressibilityTable::VLiquid] = Vec({30, 31, 32, 33, 34});
    double out = -7;
    EXPECT_FALSE(t.GetSaturationPressure(out, 25, false));
    EXPECT_FALSE(t.GetSaturationTemperature(out, 50, false));
    EXPECT_EQ(out, -7);
    // 25 is halfway between the nodes 20 and 30, which hold 31 and 32. The elements past the three
    // temperatures are ignored, so 31 is already above the range.
    EXPECT_DOUBLE_EQ(t.GetLiquidMolarVolume(25), 31.5);
    EXPECT_EQ(t.GetLiquidMolarVolume(31), 0.0);
}

TEST(CGasCompressibilityTableTest, FitLogPressureLineRefusals)
{
    const CNumVector<double> temps = Vec({0, 100, 100, 200, 300, 400});
    const CNumVector<double> column = Vec({10, 10, 20, 20, 50, -3});
    struct Case {
        std::int32_t i;
        bool ok;
    };
    // Interval 0 starts at T = 0, where 1 / T does not exist, and its pressures are equal too.
    // Interval 1 has equal temperatures, interval 2 equal pressures, and interval 4 ends at -3,
    // which has no logarithm. 5 has no right-hand node and -1 no left-hand one. That leaves 3,
    // from 20 at 200 to 50 at 300.
    const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, false}, {5, false}, {-1, false}};
    for (const Case& c : cases) {
        double a = 0, b = 0;
        EXPECT_EQ(FitLogPressureLine(a, b, c.i, column, temps), c.ok) << c.i;
    }
    double a = 0, b = 0;
    ASSERT_TRUE(FitLogPressureLine(a, b, 3, column, temps));
    // The line must pass through both nodes: here b is about -549.8 and a about 5.745, so at 300
    // it gives 5.745 - 1.833 = 3.912 = ln 50.
    EXPECT_NEAR(a + b / 200, std::log(20.0), 1e-14);
    EXPECT_NEAR(a + b / 300, std::log(50.0), 1e-14);
}

CGasCompressibilityTable SaturationTable()
{
    CGasCompressibilityTable t = Table({0, 100}, {60, 70, 80});
    t.criticalTemperature = 126.2;
    t.criticalPressure = 25000;
    t.columns[CGasCompressibilityTable::Psat] = Vec({100, 300, 700});
    // No interval has psub at both ends, so this table serves the refusal and the fallback to
    // psat.
    t.columns[CGasCompressibilityTable::Psub] = Vec({50, 0, 0});
    return t;
}

TEST(CGasCompressibilityTableTest, SaturationCurvesAndTheirRefusals)
{
    const CGasCompressibilityTable t = SaturationTable();
    double p = 0;
    ASSERT_TRUE(t.GetSaturationPressure(p, 70, false));
    EXPECT_NEAR(p, 300, 1e-9);
    // Between nodes the logarithm is linear in 1 / T, which gives about 471 here where a straight
    // line would give 500. The inverse lookup must use the same line to come back to 75.
    ASSERT_TRUE(t.GetSaturationPressure(p, 75, false));
    double back = 0;
    ASSERT_TRUE(t.GetSaturationTemperature(back, p, false));
    EXPECT_NEAR(back, 75, 1e-9);

    struct Case {
        const char* what;
        double tcrit;
        double temperature;
        bool solid;
    };
    // With solid set, a zero psub makes the pressure lookup refuse. The temperature lookup further
    // down differs: it falls back to psat instead.
    const Case refusals[] = {
        {"above the critical temperature", 126.2, 130, false},
        {"Tcrit 0 refuses every positive T", 0, 70, false},
        {"T of 0", 126.2, 0, false},
        {"psub 0 on the interval", 126.2, 75, true},
    };
    for (const Case& c : refusals) {
        CGasCompressibilityTable r = t;
        r.criticalTemperature = c.tcrit;
        double out = -7;
        EXPECT_FALSE(r.GetSaturationPressure(out, c.temperature, c.solid)) << c.what;
        EXPECT_EQ(out, -7) << c.what;
    }
    double out = -7;
    EXPECT_FALSE(t.GetSaturationTemperature(out, 30000, false));  // above Pcrit
    EXPECT_FALSE(t.GetSaturationTemperature(out, 0, false));
    EXPECT_FALSE(CGasCompressibilityTable().GetSaturationTemperature(out, 100, false));
    EXPECT_EQ(out, -7);

    // Solid: psub where both ends of its interval are non-zero, else psat.
    double solid = 0, vapour = 0;
    ASSERT_TRUE(t.GetSaturationTemperature(solid, 500, true));
    ASSERT_TRUE(t.GetSaturationTemperature(vapour, 500, false));
    EXPECT_EQ(solid, vapour);
    CGasCompressibilityTable sub = t;
    sub.columns[CGasCompressibilityTable::Psub] = Vec({20, 60, 200});
    ASSERT_TRUE(sub.GetSaturationTemperature(solid, 60, true));
    EXPECT_NEAR(solid, 70, 1e-9);
}

TEST(CGasCompressibilityTableTest, SaturationTemperatureWhereLnPEqualsTheIntercept)
{
    CGasCompressibilityTable t = Table({0, 100}, {60, 70});
    t.criticalTemperature = 126;
    // The pressure at the intercept is 100 * 3^7 = 218700, far above the nodes, so the critical
    // pressure must be high enough not to refuse it first.
    t.criticalPressure = 1e12;
    t.columns[CGasCompressibilityTable::Psat] = Vec({100, 300});
    double a = 0, b = 0;
    ASSERT_TRUE(FitLogPressureLine(a, b, 0, t.columns[CGasCompressibilityTable::Psat], t.temperatures));
    // A pressure whose logarithm is the intercept exactly.
    double p = std::exp(a);
    // exp and log both round, so log(exp(a)) may miss a by a bit. Stepping p to neighbouring
    // doubles looks for an exact hit, and the assertion after it keeps the test from passing on a
    // near miss.
    for (int step = 0; step < 8 && std::log(p) != a; ++step) p = std::nextafter(p, std::log(p) < a ? 1e300 : 0.0);
    ASSERT_EQ(std::log(p), a);
    double temperature = 0;
    ASSERT_TRUE(t.GetSaturationTemperature(temperature, p, false));
    // Solving for T means dividing b by ln p - a, which is zero here. A fixed temperature is
    // returned instead of an infinite one.
    EXPECT_EQ(temperature, 273.1499938964844);
}

TEST(CGasCompressibilityTableTest, LiquidMolarVolumeMatchesReferenceWithinItsRun)
{
    CGasCompressibilityTable t;
    t.temperatures = CNumVector<double>(6, gasref::kVLiquidT);
    t.columns[CGasCompressibilityTable::VLiquid] = CNumVector<double>(6, gasref::kVLiquidV);
    for (std::size_t q = 0; q < std::size(gasref::kVLiquidQuery); ++q)
        EXPECT_NEAR(t.GetLiquidMolarVolume(gasref::kVLiquidQuery[q]), gasref::kVLiquidValue[q], 1e-12);
    EXPECT_EQ(t.GetLiquidMolarVolume(100.5), 0.0);  // above the run
    // The first interval is carried on downwards: its slope is 1.3 / 8 = 0.1625 per kelvin, and 7
    // K below its first node that gives 34.6 - 1.1375 = 33.4625.
    EXPECT_NEAR(t.GetLiquidMolarVolume(70), 34.6 - 7 * (35.9 - 34.6) / 8, 1e-12);  // below: extended
    EXPECT_EQ(CGasCompressibilityTable().GetLiquidMolarVolume(77), 0.0);
}

// A model whose Z is positive only above 80 K; its sublimation-side saturation temperature is
// fixed.
class StepModel : public CGasCompressibilityBase {
public:
    double saturation = 0;
    bool refuse = false;
    double GetCompressibility(double, double temperature) const override { return temperature > 80 ? 0.95 : -1; }
    bool GetSaturationPressure(double&, double, bool) const override { return false; }
    bool GetSaturationTemperature(double& temperature, double, bool solid) const override
    {
        // Answers the solid lookup alone, so the cases that expect 82 or 83 also prove that
        // EvaluateBelowSaturation asks with solid set.
        if (refuse || !solid) return false;
        temperature = saturation;
        return true;
    }
    double GetLiquidMolarVolume(double) const override { return 0; }
    int GetNumberOfAtoms() const override { return 2; }
    double GetMolecularWeight() const override { return 28; }
    double GetCriticalTemperature() const override { return 126; }
    double GetCriticalPressure() const override { return 25000; }
    double GetTriplePointTemperature() const override { return 63; }
};

TEST(CGasCompressibilityTableTest, EvaluateBelowSaturation)
{
    struct Case {
        const char* what;
        double temperature;
        double saturation;
        bool refuse;
        double z;
        double used;
    };
    // At 90 K Z is positive and saturation plays no part. At 77 K Z is -1, so Z is taken at the
    // saturation temperature if that is close enough: 82 is 5 K away and gives 0.95, while 83 is 6
    // K away and gives -1 although the model has a Z there. The temperature reported is still 83
    // in that case; it stays 77 only when the lookup refuses.
    const Case cases[] = {
        {"Z at T", 90, 0, false, 0.95, 90},
        {"saturation 5 K away", 77, 82, false, 0.95, 82},
        {"saturation 6 K away", 77, 83, false, -1, 83},
        {"lookup refused", 77, 0, true, -1, 77},
    };
    for (const Case& c : cases) {
        StepModel model;
        model.saturation = c.saturation;
        model.refuse = c.refuse;
        double used = 0;
        EXPECT_EQ(model.EvaluateBelowSaturation(100, c.temperature, &used), c.z) << c.what;
        EXPECT_EQ(used, c.used) << c.what;
        // The output pointer is optional, and leaving it out must not change Z.
        EXPECT_EQ(model.EvaluateBelowSaturation(100, c.temperature), c.z) << c.what;
    }
}

TEST(CGasCompressibilityTableTest, ResetKeepsAxesAndGrid)
{
    CGasCompressibilityTable t = Table({0, 10}, {10, 20, 30}, {{1, 1, 1}, {0.9, 0.9, 0.9}});
    t.numberOfAtoms = 3;
    t.specificHeatCapacity = 7;
    // Two elements against three temperatures, so Reset has to correct the length as well as the
    // values.
    t.columns[CGasCompressibilityTable::Gamma] = Vec({1, 2});
    t.Reset();
    EXPECT_EQ(t.numberOfAtoms, 1);
    EXPECT_EQ(t.specificHeatCapacity, 1.0);
    EXPECT_EQ(t.mfc, 1.0);
    EXPECT_EQ(t.z(1, 2), 0.9);
    for (const CNumVector<double>& column : t.columns) {
        ASSERT_EQ(column.GetCount(), 3u);
        EXPECT_EQ(column[1], 0.0);
    }
    EXPECT_FALSE(t.IsEmpty());
    EXPECT_TRUE(CGasCompressibilityTable().IsEmpty());
}

// The stream form, built field by field.
class CompressibilityBytes {
public:
    CompressibilityBytes& U8(std::uint8_t v) { return Put(v); }
    CompressibilityBytes& I32(std::int32_t v) { return Put(v); }
    CompressibilityBytes& D(double v) { return Put(v); }
    CompressibilityBytes& Array(std::initializer_list<double> values)
    {
        Put(static_cast<std::uint32_t>(values.size()));
        for (double v : values) Put(v);
        return *this;
    }
    CompressibilityBytes& Raw(const std::string& bytes)
    {
        m_out << bytes;
        return *this;
    }
    std::string str() const { return m_out.str(); }

private:
    template <class T>
    CompressibilityBytes& Put(T v)
    {
        // The type of v decides how many bytes are written, which is why the wrappers above fix
        // it: a plain 1 goes out as 1, 4 or 8 bytes depending on U8, I32 or D.
        WriteLE(m_out, v);
        return *this;
    }
    std::ostringstream m_out;
};

// 2 pressures × 2 temperatures: axes, then the grid.
CompressibilityBytes& Axes(CompressibilityBytes& b)
{
    return b.Array({0, 100}).Array({77, 87}).Raw(CompressibilityBytes().I32(2).I32(2).D(1).D(1).D(0.9).D(0.95).str());
}

TEST(CGasCompressibilityTableTest, WritesGoldenBytes)
{
    std::ostringstream empty;
    ASSERT_TRUE(CGasCompressibilityTable().Write(empty));
    const std::string golden = CompressibilityBytes()
                                   .U8(7).I32(1).D(0).D(1.0).I32(0).D(0).D(0).D(1.0)
                                   .D(0).D(0).D(0).D(0)
                                   .Array({}).Array({}).I32(0).I32(0)
                                   .Array({}).Array({}).Array({}).Array({})
                                   .str();
    // The version byte and constants take 81 bytes. Six empty arrays of 4 bytes and the grid's two
    // counts add 32, which makes 113. The filled table below adds 16 doubles, 4 on the axes, 4 in
    // the grid and 8 in the columns: 113 + 128 = 241.
    EXPECT_EQ(empty.str().size(), 113u);
    EXPECT_EQ(empty.str(), golden);

    CGasCompressibilityTable t = Table({0, 100}, {77, 87}, {{1, 1}, {0.9, 0.95}});
    t.numberOfAtoms = 2;
    t.molecularWeight = 28.0134;
    t.kalrez = 1;
    t.criticalTemperature = 126.2;
    t.columns[CGasCompressibilityTable::Psat] = Vec({760, 2000});
    t.columns[CGasCompressibilityTable::VLiquid] = Vec({34.7, 36.1});
    std::ostringstream out;
    ASSERT_TRUE(t.Write(out));
    CompressibilityBytes expected;
    expected.U8(7).I32(2).D(28.0134).D(1.0).I32(1).D(0).D(0).D(1.0).D(126.2).D(0).D(0).D(0);
    Axes(expected).Array({760, 2000}).Array({0, 0}).Array({0, 0}).Array({34.7, 36.1});
    EXPECT_EQ(out.str().size(), 241u);
    EXPECT_EQ(out.str(), expected.str());

    CGasCompressibilityTable back;
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Read(in));
    std::ostringstream again;
    back.Write(again);
    EXPECT_EQ(again.str(), out.str());
}

std::string NarrowText(const char* text)
{
    std::string s = CompressibilityBytes().I32(0x05765768).I32(static_cast<std::int32_t>(std::strlen(text))).str();
    // The stored length leaves out the terminator, yet the byte is there and must be consumed. It
    // is appended as a character because a "\0" literal would add nothing.
    return s + text + '\0';
}

std::string WideText(const char16_t* text)
{
    std::ostringstream out;
    CStr(text).Write(out);
    return out.str();
}

TEST(CGasCompressibilityTableTest, ReadsEveryOlderVersion)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::int32_t atoms;
        double mw, mfc;
        std::int32_t kalrez;
        double hsd, tc, cp, tcrit;
        double psat, psub, vliquid;  // element 1 of each column
    };
    // Version 1 is axes and grid alone. Version 2 adds a text and three columns without psub.
    // Version 3 drops the text, puts constants before the axes and adds psub. Then 4 adds mfc, 5
    // kalrez and 6 the thermal conductivity; the form read as 7 adds the atom count and the
    // specific heat capacity. What a version lacks must come out as the default, such as 1.0 for
    // mfc.
    CompressibilityBytes v1, v2narrow, v2wide, v3, v4, v5, v6, v8;
    v1.U8(1);
    v2narrow.U8(2);
    v2wide.U8(2);
    v3.U8(3);
    v4.U8(4);
    v5.U8(5);
    v6.U8(6);
    v8.U8(8);  // read like 7
    Axes(v1);
    Axes(v2narrow).Raw(NarrowText("old note")).Array({760, 2000}).Array({1, 1}).Array({34, 35});
    Axes(v2wide).Raw(WideText(u"old note")).Array({760, 2000}).Array({1, 1}).Array({34, 35});
    Axes(v3.D(28).D(0.3).D(126.2).D(25000).D(63).D(94)).Array({760, 2000}).Array({10, 20}).Array({1, 1}).Array({34, 35});
    Axes(v4.D(28).D(1.5).D(0.3).D(126.2).D(25000).D(63).D(94)).Array({760, 2000}).Array({10, 20}).Array({1, 1}).Array({34, 35});
    Axes(v5.D(28).D(1.5).I32(1).D(0.3).D(126.2).D(25000).D(63).D(94))
        .Array({760, 2000}).Array({10, 20}).Array({1, 1}).Array({34, 35});
    Axes(v6.D(28).D(1.5).I32(1).D(0.3).D(0.025).D(126.2).D(25000).D(63).D(94))
        .Array({760, 2000}).Array({10, 20}).Array({1, 1}).Array({34, 35});
    Axes(v8.I32(2).D(28).D(1.5).I32(1).D(0.3).D(0.025).D(1.04).D(126.2).D(25000).D(63).D(94))
        .Array({760, 2000}).Array({10, 20}).Array({1, 1}).Array({34, 35});
    const Case cases[] = {
        {"version 1", v1.str(), 1, 0, 1.0, 0, 0, 0, 1.0, 0, 0, 0, 0},
        {"version 2, narrow text", v2narrow.str(), 1, 0, 1.0, 0, 0, 0, 1.0, 0, 2000, 0, 35},
        {"version 2, wide text", v2wide.str(), 1, 0, 1.0, 0, 0, 0, 1.0, 0, 2000, 0, 35},
        {"version 3", v3.str(), 1, 28, 1.0, 0, 0.3, 0, 1.0, 126.2, 2000, 20, 35},
        {"version 4", v4.str(), 1, 28, 1.5, 0, 0.3, 0, 1.0, 126.2, 2000, 20, 35},
        {"version 5", v5.str(), 1, 28, 1.5, 1, 0.3, 0, 1.0, 126.2, 2000, 20, 35},
        {"version 6", v6.str(), 1, 28, 1.5, 1, 0.3, 0.025, 1.0, 126.2, 2000, 20, 35},
        {"version 8", v8.str(), 2, 28, 1.5, 1, 0.3, 0.025, 1.04, 126.2, 2000, 20, 35},
    };
    for (const Case& c : cases) {
        // Other sizes and non-default values to begin with, so anything a version does not store
        // would show if Read failed to reset it.
        CGasCompressibilityTable t = Table({0, 1, 2}, {1, 2, 3});  // replaced
        t.columns[CGasCompressibilityTable::Gamma] = Vec({9, 9, 9});
        t.mfc = 4;
        std::istringstream in(c.bytes);
        ASSERT_TRUE(t.Read(in)) << c.what;
        // Nothing may be left over: a field skipped or read at the wrong width could otherwise go
        // unnoticed at the end of the body.
        EXPECT_EQ(in.peek(), EOF) << c.what;
        EXPECT_EQ(t.numberOfAtoms, c.atoms) << c.what;
        EXPECT_EQ(t.molecularWeight, c.mw) << c.what;
        EXPECT_EQ(t.mfc, c.mfc) << c.what;
        EXPECT_EQ(t.kalrez, c.kalrez) << c.what;
        EXPECT_EQ(t.hsd, c.hsd) << c.what;
        EXPECT_EQ(t.thermalConductivity, c.tc) << c.what;
        EXPECT_EQ(t.specificHeatCapacity, c.cp) << c.what;
        EXPECT_EQ(t.criticalTemperature, c.tcrit) << c.what;
        ASSERT_EQ(t.pressures.GetCount(), 2u) << c.what;
        EXPECT_EQ(t.z(1, 1), 0.95) << c.what;
        // Holds for version 1 too, which stores no columns: they are still sized to the two
        // temperatures.
        for (const CNumVector<double>& column : t.columns) ASSERT_EQ(column.GetCount(), 2u) << c.what;
        EXPECT_EQ(t.columns[CGasCompressibilityTable::Psat][1], c.psat) << c.what;
        EXPECT_EQ(t.columns[CGasCompressibilityTable::Psub][1], c.psub) << c.what;
        EXPECT_EQ(t.columns[CGasCompressibilityTable::VLiquid][1], c.vliquid) << c.what;
    }
}

TEST(CGasCompressibilityTableTest, AFailedReadKeepsWhatItRead)
{
    CompressibilityBytes b;
    // Ends after the second constant. Read does not roll back, so after false a caller holds a mix
    // of new values and defaults.
    b.U8(7).I32(3).D(28);
    CGasCompressibilityTable t;
    std::istringstream in(b.str());
    EXPECT_FALSE(t.Read(in));
    EXPECT_EQ(t.numberOfAtoms, 3);
    EXPECT_EQ(t.molecularWeight, 28);

    // A column count past what remains fails without allocating.
    CompressibilityBytes big;
    big.U8(1).Array({0}).Array({77}).I32(1).I32(1).D(1);
    CGasCompressibilityTable u;
    // The first column claims 9,999,999 doubles, about 80 MB, with no bytes behind it. The same
    // table then reads a good body, so the failure must leave nothing that blocks reuse.
    std::istringstream huge(CompressibilityBytes().U8(2).Array({}).Array({}).I32(0).I32(0).Raw(WideText(u"")).I32(9'999'999).str());
    EXPECT_FALSE(u.Read(huge));
    std::istringstream ok(big.str());
    EXPECT_TRUE(u.Read(ok));
}

} // namespace
