// A full BET report: DoPlotReport over 26 data sets of 2,000 points and every part into a
// report model, against a plain least squares of the same fitted points (transform, sums,
// slope, intercept, C, Vm, area) in the same run. Target: within 50 times the plain work.
// With DRAVELIN_BET_ISOTHERM naming a two-column file (relative pressure, cm3 STP/g) that
// isotherm is used instead of the synthetic one, so outside programs' figures can be set beside
// the counters area, C and Vm.
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/surface/bet/CBETReportType.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr int kBETBenchSets = 26;
constexpr int kBETBenchPoints = 2000;
constexpr double kBETBenchSigma = 0.162;

struct SBETBenchIsotherm {
    std::vector<double> x;
    std::vector<double> q;
};

SBETBenchIsotherm LoadBETBenchIsotherm() {
    SBETBenchIsotherm isotherm;
    if (const char* path = std::getenv("DRAVELIN_BET_ISOTHERM")) {
        std::ifstream in(path);
        double x = 0.0, q = 0.0;
        while (in >> x >> q && isotherm.x.size() < 65000) {
            isotherm.x.push_back(x);
            isotherm.q.push_back(q);
        }
    }
    if (isotherm.x.empty()) {
        // The BET model of C 90 and Vm 110 from 0.01 to 0.95, rising.
        for (int k = 0; k < kBETBenchPoints; ++k) {
            const double x = 0.01 + 0.94 * k / (kBETBenchPoints - 1);
            isotherm.x.push_back(x);
            isotherm.q.push_back(90.0 * 110.0 * x / ((89.0 * x + 1.0) * (1.0 - x)));
        }
    }
    return isotherm;
}

class BETBenchSample : public IsothermBenchSample {
public:
    BETBenchSample() {
        bet.m_PartSwitches = {1, 1, 1, 1};
        bet.m_GraphFlags = {1, 1, 1, 1, 1, 1};
        bet.SetCollectErrors(false);
        isotherm = LoadBETBenchIsotherm();
        Collect(static_cast<int>(isotherm.x.size()),
                [this](int r) { return CPressureData(isotherm.x[r] * 760.0, isotherm.x[r], isotherm.q[r]); });
    }

    CBETReportType& bet = AddKind<CBETReportType>();
    SBETBenchIsotherm isotherm;
};

BETBenchSample& BETBenchSampleInstance() {
    static BETBenchSample sample;
    return sample;
}

GADList& BETBenchList() {
    return BETBenchSampleInstance().DataSets(kBETBenchSets, [](GAD& dataSet) { dataSet.crossSectionalArea = kBETBenchSigma; });
}

void BETBenchFullReport() { RunBenchFullReport(BETBenchSampleInstance().bet, BETBenchList(), kBETBenchSets, u"BET"); }

struct SBETBenchPlain {
    double area = 0.0, c = 0.0, vm = 0.0;
};

// The same fitted points (window 0.05 to 0.3) by hand, for every data set.
SBETBenchPlain BETBenchPlainFit() {
    const SBETBenchIsotherm& iso = BETBenchSampleInstance().isotherm;
    SBETBenchPlain result;
    for (int set = 0; set < kBETBenchSets; ++set) {
        double n = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
        for (std::size_t k = 0; k < iso.x.size(); ++k) {
            const double x = iso.x[k];
            if (!(x >= 0.05 && x <= 0.3)) continue;
            const double t = x / ((1.0 - x) * iso.q[k]);
            n += 1.0;
            sx += x;
            sy += t;
            sxx += x * x;
            sxy += x * t;
        }
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double intercept = (sy - slope * sx) / n;
        result.c = (slope + intercept) / intercept;
        result.vm = 1.0 / (slope + intercept);
        result.area = kBETBenchSigma * 6.02214129e23 / ((slope + intercept) * 2.2414e22);
        benchmark::DoNotOptimize(result);
    }
    return result;
}

void BM_BETFullReport(benchmark::State& state) {
    for (auto _ : state) BETBenchFullReport();
    const CBETResults& r = BETBenchSampleInstance().bet.GetResults(0);
    state.counters["area"] = r.surfaceArea;
    state.counters["C"] = r.C;
    state.counters["Vm"] = r.Vm;
    state.counters["us_per_set"] =
        benchmark::Counter(static_cast<double>(kBETBenchSets), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BETFullReport)->Unit(benchmark::kMillisecond);

// The calculation alone, without the parts: what the report spends beyond the model's copies.
void BM_BETDoPlotReportOnly(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(BETBenchSampleInstance().bet.DoPlotReport(BETBenchList(), kBETBenchSets));
}
BENCHMARK(BM_BETDoPlotReportOnly)->Unit(benchmark::kMillisecond);

void BM_BETPlainLeastSquares(benchmark::State& state) {
    SBETBenchPlain plain;
    for (auto _ : state) plain = BETBenchPlainFit();
    state.counters["area"] = plain.area;
    state.counters["C"] = plain.c;
    state.counters["Vm"] = plain.vm;
}
BENCHMARK(BM_BETPlainLeastSquares)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration: the ratio of their times under the same load.
void BM_BETAgainstPlain(benchmark::State& state) {
    const SBenchSplit split = TimeAgainstPlain(state, BETBenchFullReport, BETBenchPlainFit);
    state.counters["us_per_set"] = state.iterations() > 0
                                       ? split.reportSeconds * 1e6 / (static_cast<double>(state.iterations()) * kBETBenchSets)
                                       : 0.0;
}
BENCHMARK(BM_BETAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
