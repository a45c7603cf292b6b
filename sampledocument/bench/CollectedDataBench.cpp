// GetIsothermData of 5,000 points (thermal transpiration, the compressibility formula,
// smoothing, three masses of two species) against the same kernels on plain arrays plus one
// copy of the rows, measured in turn in the same run. Target: within 2 times the plain work.
#include "adsorptive/CAdsorptiveDataSubset.h"
#include "adsorptive/CMassSpecList.h"
#include "conditions/AdsorbedAmount.h"
#include "conditions/BranchTurningPoints.h"
#include "conditions/CFreeSpace.h"
#include "conditions/CGasCollFreespace.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/CPoAndT.h"
#include "foundation/CNumNNLS.h"
#include "foundation/LogDispatch.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/bench/BenchAgainstPlain.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CIsothermSmooth.h"
#include "sampledocument/NormaliseToTotal.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Times GetIsothermData on a synthetic isotherm against the same numeric kernels called directly.
// One static BenchData, built on first use, supplies both sides, and its settings decide which
// corrections GetIsothermData has to make. BenchPlain repeats some of those settings as literals,
// so a change to one must be made in the other, or the two sides no longer do the same work. Two
// benchmarks time the sides separately and the third hands both to TimeAgainstPlain.
constexpr std::uint16_t kBenchPoints = 5000;
constexpr std::uint16_t kBenchAdsorption = 3000;

// A bare parent for the subsets in BenchData, with no state of its own to reset.
class BenchRoot : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

// Serves as the registered lookup and also fills BenchPlain's design matrix, so both sides use the
// same fragments. Any name other than N2 gets the second pattern. The two species share mass 28,
// so that mass alone can't tell them apart.
SMassSpecTableEntry BenchSpecies(const CStr& name) {
    SMassSpecTableEntry entry;
    entry.name = name;
    entry.masses = CNumVector<double>(2);
    entry.intensities = CNumVector<double>(2);
    entry.masses[0] = name == u"N2" ? 28.0 : 44.0, entry.intensities[0] = 100.0;
    entry.masses[1] = name == u"N2" ? 14.0 : 28.0, entry.intensities[1] = 10.0;
    return entry;
}

struct BenchData {
    BenchData() : gas(&root, 320, u"N2"), options(&root, kinds), data(&root) {
        CPressureTableBase::SetMassSpecLookup(BenchSpecies);
        gas.SetSecondName(u"N2");
        gas.GetHardSphereDiameterField() = 0.364;
        for (const char16_t* name : {u"N2", u"CO2"}) {
            SMassSpecTableEntry e = BenchSpecies(name);
            gas.GetMassSpecList().Add(e);
        }
        options.Reset();
        options.SetTubeDiameter(1.0);
        options.SetThermalTranspiration(1);
        options.SetOptionWord(1);
        data.SetAdsorptive(&gas);
        data.SetReportOptions(&options);
        CGasCollPoAndT& po = data.GetPoAndTSection();
        po.m_poSource = PoMeasuredAtInterval;
        po.m_tempSource = TempEntered;
        po.SetBathTemperature(DBathTemp(77.35));
        // The readings cycle through 758 to 762, so Po varies over the run and is not one
        // constant.
        for (std::uint16_t i = 0; i < 20; ++i) po.m_readings1.SetPoint(i, 758.0 + i % 5, static_cast<std::uint16_t>(i * 60));
        CGasCollFreespace& fs = data.GetFreeSpaceSection();
        fs.m_type = FreeSpaceEntered;
        fs.SetEnteredFreeSpace(12.0, 30.0);
        CPressureTable& rows = data.GetPortData().GetPoints();
        CNumVector<double> masses(3);
        masses[0] = 28.0, masses[1] = 32.0, masses[2] = 44.0;
        CNumMatrix intensities(kBenchPoints, 3);
        for (std::uint16_t i = 0; i < kBenchPoints; ++i) {
            const bool up = i < kBenchAdsorption;
            // Adsorption climbs in equal ratios: the exponent runs from 0 to 1, taking x from 1e-6
            // to 0.98. Desorption falls in equal steps from 0.98 to about 0.08 at the last row.
            const double x = up ? 1e-6 * std::pow(1e6 * 0.98, double(i) / (kBenchAdsorption - 1))
                                : 0.98 - 0.9 * double(i - kBenchAdsorption) / (kBenchPoints - kBenchAdsorption);
            const double p = x * 760.0;
            CPressureData row(p);
            // A Langmuir curve with a plateau of 120: at x = 0.025 the product 40x is 1 and q is
            // 60. The desorption branch lies 4 percent higher, which gives a hysteresis.
            const double q = 120.0 * 40.0 * x / (1.0 + 40.0 * x) * (up ? 1.0 : 1.04);
            // The dose is a part proportional to q plus a part that grows with pressure and
            // reaches 12.0 at 760, the first of the entered free space values.
            row.GetPointValue(2) = q * 0.25 + 12.0 * p / 760.0;
            row.ElapsedMinutes = static_cast<std::uint16_t>(i / 5);
            rows.InsertRow(row, i);
            intensities(i, 0) = 900.0 - 0.01 * i;
            intensities(i, 1) = 0.5;
            intensities(i, 2) = 100.0 + 0.01 * i;
        }
        // Must match the row at which the loop above turns from rising to falling pressures.
        data.GetPortData().m_adsorptionCount = kBenchAdsorption;
        data.SetMassSpecData(masses, intensities);
    }
    // The lookup belongs to the table class and not to this object, so it is cleared when the data
    // go.
    ~BenchData() { CPressureTableBase::SetMassSpecLookup({}); }

    // Members are constructed in this order and destroyed in reverse: root and kinds must exist
    // before gas, options and data are built on them.
    ScopedMessageLog log;
    BenchRoot root;
    CReportListBase kinds;
    CAdsorptiveDataSubset gas;
    CReportOptionsSubset options;
    CGasAdsCollectedData data;
};

// All benchmarks here share this one set, so code that changes its inputs would alter what later
// runs measure.
BenchData& Bench() {
    static BenchData data;
    return data;
}

void BenchIsotherm(GAD& record) { benchmark::DoNotOptimize(Bench().data.GetIsothermData(record)); }

// The same kernels on plain arrays, and one copy of the rows.
void BenchPlain() {
    BenchData& b = Bench();
    const CPressureTable& table = b.data.GetPortData().GetPoints();
    std::vector<CPressureData> rows(table.begin(), table.end());
    const auto n = static_cast<std::uint32_t>(rows.size());
    CNumVector<double> pressures(n), doses(n), corrected, relative, quantities;
    CNumVector<std::uint32_t> times(n);
    for (std::uint32_t r = 0; r < n; ++r) {
        pressures[r] = rows[r].GetPointValue(0);
        doses[r] = rows[r].GetPointValue(2);
        // Minutes become milliseconds in 32 bits: the last row's 999 minutes give 59,940,000, far
        // beyond 16 bits.
        times[r] = std::uint32_t{rows[r].ElapsedMinutes} * 60000u;
    }
    const std::shared_ptr<CPoAndT> source = b.data.GetPoAndTSource();
    // The 1.0 and 0.364 repeat the tube diameter and hard sphere diameter set in BenchData.
    CorrectThermalTranspiration(corrected, pressures, 1.0, 0.364, *source, 0.99);
    ToRelativePressures(relative, corrected, times, *source);
    const std::shared_ptr<CFreeSpace> model = b.data.GetFreeSpaceModel(source.get());
    // The amounts are computed from the measured pressures; the corrected ones go into the
    // relative pressures and the smoothing.
    AdsorbedFromDosedCompressibility(quantities, doses, pressures, 1.0, *model, *source, b.data.GetActiveData(), 0.0);
    CIsothermSmooth::Points points(n);
    for (std::uint32_t r = 0; r < n; ++r) points[r] = {corrected[r], quantities[r]};
    CIsothermSmooth smoother;
    smoother.SmoothIsotherm(source->GetPo(), points);
    // One row for each measured mass and one column for each species; mass 32 is in neither
    // species' list.
    CNumMatrix design(3, 2);
    const double masses[3] = {28.0, 32.0, 44.0};
    for (std::uint32_t j = 0; j < 3; ++j)
        for (std::uint32_t i = 0; i < 2; ++i)
            design(j, i) = BenchSpecies(i == 0 ? u"N2" : u"CO2").GetFragmentFraction(masses[j]);
    const CNumMatrix& intensities = b.data.GetIntensityMatrix();
    // Every row is a fit of its own, 3 masses by 2 species, scaled afterwards to a total of 100.
    for (std::uint32_t f = 0; f < n; ++f) {
        CNumNNLS solver(design, intensities[f]);
        solver.Run();
        CNumVector<double> x = solver.GetSolution();
        NormaliseToTotal(x, 100.0);
        benchmark::DoNotOptimize(x.data());
    }
    std::vector<double> rel(relative.begin(), relative.end());
    STurningPoints turn;
    FindBranchTurningPoints(rel, 0, true, turn);
    // Marks the results as used, so that the compiler can't drop the work that led to them.
    benchmark::DoNotOptimize(rows.data());
    benchmark::DoNotOptimize(turn.bottom);
}

void BM_GetIsothermData(benchmark::State& state) {
    GAD record(nullptr);
    for (auto _ : state) BenchIsotherm(record);
    // Shows the point count of the last run, a check that the full isotherm was produced.
    state.counters["rows"] = record.points.GetCount();
}
BENCHMARK(BM_GetIsothermData)->Unit(benchmark::kMillisecond);

void BM_PlainKernelsAndCopy(benchmark::State& state) {
    for (auto _ : state) BenchPlain();
}
BENCHMARK(BM_PlainKernelsAndCopy)->Unit(benchmark::kMillisecond);

void BM_IsothermAgainstPlain(benchmark::State& state) {
    GAD record(nullptr);
    TimeAgainstPlain(state, [&] { BenchIsotherm(record); }, BenchPlain);
}
BENCHMARK(BM_IsothermAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
