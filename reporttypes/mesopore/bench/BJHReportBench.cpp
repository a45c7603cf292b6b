// The BJH report against the bare computation, same run: DoPlotReport and every part (tabular
// report and six plots with all overlays) into a report model for 26 data sets of 2,000
// desorption points, against CBJHCalc of the same 26 inputs on plain vectors. Target: within 3
// times. Counters: the ratio, µs a data set, data set 0's totals. With DRAVELIN_BJH_ISOTHERM
// naming a two-column text file (p/p°, cm³ STP/g, desorption order) every data set takes its
// points instead.
#include "conditions/CPressureTable.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"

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

class BJHReportOwner : public CCoordSubset {
public:
    BJHReportOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

class BJHReportSample : public IGADSample {
public:
    explicit BJHReportSample(const BJHIsotherm& points) : kind(std::make_unique<CBJHDesReportType>(&owner)) {
        kinds.Append(kind.get());
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
        collected->SetSize(static_cast<std::uint16_t>(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i)
            collected->GetRow(static_cast<std::uint16_t>(i)) =
                CPressureData(points[i].first * 760.0, points[i].first, points[i].second);
        count = static_cast<std::uint16_t>(points.size());
    }
    ~BJHReportSample() override { collected.reset(); }
    const CCoordSubset* GetReportOptionsSection() const override { return &owner; }
    const CReportListBase& GetReportKinds() const override { return kinds; }
    bool IsReportSelected(ReportID) const override { return true; }
    CPressureTable* GetCollectedPressureTable() override { return collected.get(); }
    const CPressureTable* GetCollectedPressureTable() const override { return collected.get(); }
    CFileSpec GetSampleFileSpec() const override { return CFileSpec(u"/data/bench.SMP"); }
    CStr GetSampleComment() const override { return {}; }
    const CGasCompressibilityBase* GetGasModel() const override { return nullptr; }
    int FillDataSet(GAD& dataSet) override {
        dataSet.Reset();
        dataSet.adsorptionCount = 0;
        dataSet.desorptionCount = count;
        dataSet.FillPoints(*collected);
        dataSet.densityFactor = kBJHReportFactor;
        return 0;
    }

    BJHReportOwner owner;
    std::unique_ptr<CBJHDesReportType> kind;
    CReportListBase kinds;
    std::unique_ptr<CPressureTable> collected;
    std::uint16_t count = 0;
};

struct BJHReportSetup {
    BJHReportSetup() {
        const BJHIsotherm file = BJHReportFileBranch();
        for (int set = 0; set < kBJHReportSets; ++set) {
            samples.push_back(std::make_unique<BJHReportSample>(file.empty() ? BJHReportBranch(set) : file));
            auto dataSet = std::make_unique<GAD>(samples.back().get());
            samples.back()->FillDataSet(*dataSet);
            list.Append(std::move(dataSet));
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
    CBJHDesReportType& Kind() { return *samples.front()->kind; }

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
