// ImportIsothermText of 60,000 lines (header scan, parsing, unit conversion, doses, table rows;
// the collected data are made outside the measured time)
// against the same lines read with std::getline and std::from_chars into two vectors, measured
// in turn in the same run. Target: within 4 times the plain reading.
#include "conditions/CGasCollFreespace.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "datafiles/CCoordSubset.h"
#include "foundation/LogDispatch.h"
#include "sampledocument/CGasAdsCollectedData.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <memory>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Times ImportIsothermText on a generated text against a minimal reader of the same text. The text
// is built once and kept; each side opens its own string stream on it, so that cost falls on both.
// The import fills the collected data it is given, so every iteration gets a new IsoTextBenchData,
// while the plain reader starts from empty vectors. The last benchmark alternates the two and
// reports the ratio.
constexpr int kIsoTextLines = 60000;

class IsoTextBenchRoot : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

const std::string& IsoTextBenchText() {
    static const std::string text = [] {
        std::string t = "Pressure (kPa) Absolute\tAmount (mmol/g)\n";
        for (int i = 0; i < kIsoTextLines; ++i) {
            // Rises over the first half and falls over the second, so the text holds both
            // branches: the pressure goes from 0.001 up to 99.001 and back down to 0.0043.
            const int j = i < kIsoTextLines / 2 ? i : kIsoTextLines - i;
            // std::to_string writes six decimals, enough to keep the small steps apart: j = 1
            // gives 0.004300 and 0.010100.
            t += std::to_string(0.001 + j * 0.0033) + "\t" + std::to_string(0.01 + j * 0.0001) + "\n";
        }
        return t;
    }();
    return text;
}

// Collected data whose conditions give a Po and a free space.
struct IsoTextBenchData {
    IsoTextBenchData() : data(&root) {
        data.GetPoAndTSection().m_poSource = PoEntered;
        data.GetPoAndTSection().m_enteredPo.Set(760.0);
        data.GetPoAndTSection().SetBathTemperature(DBathTemp(77.35));
        data.GetFreeSpaceSection().m_type = FreeSpaceEntered;
        data.GetFreeSpaceSection().SetEnteredFreeSpace(40.0, 15.0);
    }
    // Declared before data, which takes its address on construction.
    IsoTextBenchRoot root;
    CGasAdsCollectedData data;
};

// The sum has no meaning of its own; it ties the call's result and the row count into one value
// for DoNotOptimize.
int IsoTextImport(CGasAdsCollectedData& data) {
    std::istringstream in(IsoTextBenchText());
    return data.ImportIsothermText(in, nullptr) + data.GetPortData().GetRowCount();
}

std::size_t IsoTextPlain() {
    std::istringstream in(IsoTextBenchText());
    std::vector<double> first, second;
    std::string line;
    // Drops the header line.
    std::getline(in, line);
    while (std::getline(in, line)) {
        double a = 0.0, b = 0.0;
        const char* end = line.data() + line.size();
        auto r = std::from_chars(line.data(), end, a);
        if (r.ec != std::errc()) continue;
        // std::from_chars doesn't skip leading blanks, so the separators have to be passed by hand
        // before the second number.
        const char* p = r.ptr;
        while (p != end && (*p == '\t' || *p == ' ' || *p == ',')) ++p;
        // Both numbers must parse before either is stored, which keeps the two vectors equally
        // long.
        if (std::from_chars(p, end, b).ec != std::errc()) continue;
        first.push_back(a);
        second.push_back(b);
    }
    return first.size() + second.size();
}

void BM_IsothermTextImport(benchmark::State& state) {
    ScopedMessageLog log;
    // Builds the static text now; otherwise the first measured import would pay for it.
    IsoTextBenchText();
    for (auto _ : state) {
        state.PauseTiming();
        // A new object for each pass, so that no import starts on the rows of the one before.
        auto bench = std::make_unique<IsoTextBenchData>();
        state.ResumeTiming();
        benchmark::DoNotOptimize(IsoTextImport(bench->data));
    }
}
BENCHMARK(BM_IsothermTextImport)->Unit(benchmark::kMillisecond);

void BM_IsothermTextPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(IsoTextPlain());
}
BENCHMARK(BM_IsothermTextPlain)->Unit(benchmark::kMillisecond);

void BM_IsothermTextAgainstPlain(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ScopedMessageLog log;
    double importSeconds = 0.0;
    double plainSeconds = 0.0;
    IsoTextBenchText();
    for (auto _ : state) {
        auto bench = std::make_unique<IsoTextBenchData>();
        // The clock starts after the data are made and stops before they are destroyed, so neither
        // counts in the ratio.
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(IsoTextImport(bench->data));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(IsoTextPlain());
        const auto t2 = Clock::now();
        importSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // A ratio of 3 means that the import took three times as long as the plain reading.
    state.counters["ratio"] = plainSeconds > 0.0 ? importSeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_IsothermTextAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
