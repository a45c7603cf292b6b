// The BJH report against the bare computation, same run: DoPlotReport and every part (tabular
// report and six plots with all overlays) into a report model for 26 data sets of 2,000
// desorption points, against CBJHCalc of the same 26 inputs on plain vectors. Target: within 3
// times. Counters: the ratio, µs a data set, data set 0's totals. With DRAVELIN_BJH_ISOTHERM
// naming a two-column text file (p/p°, cm³ STP/g, desorption order) every data set takes its
// points instead.
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kBJHReportSets = 26;
constexpr int kBJHReportPoints = 2000;
constexpr double kBJHReportKelvin = 9.53;
constexpr double kBJHReportFactor = 0.0015468;

using BJHIsotherm = std::vector<std::pair<double, double>>;

// A desorption branch of a log-normal distribution of cylinders (peak 40 + 2 set Å).
BJHIsotherm BJHReportBranch(int set) {
    static const CThicknessFunction film(CThicknessFunction::HarkinsJura);
    BJHIsotherm points;
    const double peak = 40.0 + 2.0 * set;
    for (int k = 0; k < kBJHReportPoints; ++k) {
        const double x = 0.995 - 0.985 * k / (kBJHReportPoints - 1);
        const double t = film.Thickness(x);
        const double d = 2.0 * (kBJHReportKelvin / -std::log(x) + t);
        const double full = 0.25 * std::erfc(-std::log(d / peak) / (0.3 * std::sqrt(2.0)));
        const double wet = 0.5 * (1.0 - full / 0.5) * (4.0 * t / peak);
        points.emplace_back(x, (full + wet) / kBJHReportFactor);
    }
    return points;
}

BJHIsotherm BJHReportFileBranch() {
    BJHIsotherm points;
    const char* path = std::getenv("DRAVELIN_BJH_ISOTHERM");
    if (!path) return points;
    std::ifstream in(path);
    double x = 0.0, q = 0.0;
    while (in >> x >> q && points.size() < 65000) points.emplace_back(x, q);
    return points;
}

// A desorption branch as one sample's collected data, its kind in the sample's options.
class BJHReportSample : public IsothermBenchSample {
public:
    explicit BJHReportSample(const BJHIsotherm& points) {
        Collect(static_cast<int>(points.size()),
                [&points](int i) { return CPressureData(points[i].first * 760.0, points[i].first, points[i].second); });
        adsorption = 0;
        desorption = static_cast<int>(points.size());
        options = &owner;
        selected = true;
        file = u"/data/bench.SMP";
        carries = [](GAD& dataSet) { dataSet.densityFactor = kBJHReportFactor; };
    }

    BenchReportOptions owner;
    CBJHDesReportType& kind = AddKind<CBJHDesReportType>(&owner);
};

struct BJHReportSetup {
    BJHReportSetup() {
        const BJHIsotherm file = BJHReportFileBranch();
        for (int set = 0; set < kBJHReportSets; ++set) {
            samples.push_back(std::make_unique<BJHReportSample>(file.empty() ? BJHReportBranch(set) : file));
            AppendBenchDataSet(list, *samples.back());
        }
        CBJHDesReportType& kind = Kind();
        for (std::size_t k = 0; k < 7; ++k) kind.reportParts[k] = 1;
        for (CBJHPlotData& plot : kind.plots) plot.overlayData = eBJHPlotOverlays;
        for (int set = 0; set < kBJHReportSets; ++set) {
            SBJHCalcInput input;
            kind.BuildInput(input, list.GetAt(static_cast<std::uint16_t>(set)));
            inputs.push_back(std::move(input));
        }
    }
    CBJHDesReportType& Kind() { return samples.front()->kind; }

    std::vector<std::unique_ptr<BJHReportSample>> samples;
    GADList list;
    std::vector<SBJHCalcInput> inputs;
};

BJHReportSetup& BJHReportData() {
    static BJHReportSetup setup;
    return setup;
}

double RunBJHReport() {
    BJHReportSetup& setup = BJHReportData();
    CBJHDesReportType& kind = setup.Kind();
    kind.SetCollectErrors(false);
    const auto start = std::chrono::steady_clock::now();
    kind.DoPlotReport(setup.list, kBJHReportSets);
    CReportModel model(u"BJH");
    for (std::uint16_t part = 0; part < kind.GetPartCount(); ++part) {
        CReportPageData* page = model.AddPage(kind.GetPartTitle(part));
        benchmark::DoNotOptimize(kind.MakeReportPart(part, model, *page, setup.list, nullptr));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double RunBJHBare() {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<CBJHCalc>> results;
    for (const SBJHCalcInput& input : BJHReportData().inputs) results.push_back(std::make_unique<CBJHCalc>(input));
    benchmark::DoNotOptimize(results.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_BJHReport(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(RunBJHReport());
    state.counters["us_per_set"] = benchmark::Counter(static_cast<double>(kBJHReportSets) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["total_area"] = BJHReportData().Kind().GetTotalArea();
    state.counters["total_volume"] = BJHReportData().Kind().GetTotalPoreVolume();
}
BENCHMARK(BM_BJHReport)->Unit(benchmark::kMillisecond);

void BM_BJHBare(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(RunBJHBare());
}
BENCHMARK(BM_BJHBare)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration; the ratio of their summed times.
void BM_BJHReportAgainstBare(benchmark::State& state) {
    double report = 0.0, bare = 0.0;
    for (auto _ : state) {
        report += RunBJHReport();
        bare += RunBJHBare();
    }
    state.counters["ratio"] = bare > 0.0 ? report / bare : 0.0;
    state.counters["report_us_per_set"] = 1e6 * report / (static_cast<double>(state.iterations()) * kBJHReportSets);
    state.counters["bare_us_per_set"] = 1e6 * bare / (static_cast<double>(state.iterations()) * kBJHReportSets);
}
BENCHMARK(BM_BJHReportAgainstBare)->Unit(benchmark::kMillisecond);

} // namespace
