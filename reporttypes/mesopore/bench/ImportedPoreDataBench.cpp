// The text import of imported pore data: 25 sets of 10,000 lines each into an empty list
// (ImportFromStream, header search, look-ahead, conversion, increments and the set's copy)
// against a plain strtod pass over the same bytes (two numbers a line), timed in turn within
// each iteration (BM_ImportAgainstStrtod, target within 3 times).

#include "reporttypes/mesopore/imported/ImportedPoreData.h"
#include "sample/CImportedPoreDataSet.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Times a text import against a bare number scan of the same generated text. ImportText builds the
// text once and keeps it, RunImportText and RunImportStrtod each return the seconds of one pass,
// and the benchmark sums both to report their ratio.
constexpr int kImportSets = 25;
constexpr int kImportLines = 10000;

const std::string& ImportText() {
    static const std::string text = [] {
        std::string out;
        char line[64];
        for (int s = 0; s < kImportSets; ++s) {
            out += "Sample " + std::to_string(s) + "\n";
            out += "Pore Diameter (nm)\tCumulative Pore Volume (cm3/g)\n";
            for (int i = 0; i < kImportLines; ++i) {
                // Diameters fall from 500 to about 1.05 and so stay positive, while volumes rise
                // to 0.1. The set term is tiny: set 10 adds 1e-8, one step in the last printed
                // digit.
                std::snprintf(line, sizeof line, "%.6f\t%.8f\n", 500.0 - 0.0499 * i, 1e-5 * (i + 1) + 1e-9 * s);
                out += line;
            }
        }
        return out;
    }();
    return text;
}

double RunImportText() {
    const auto start = std::chrono::steady_clock::now();
    CImportedPoreDataSetList list;
    std::istringstream in(ImportText());
    CStr report;
    const int imported = ImportFromStream(list, in, report, CStr(u"bench"));
    benchmark::DoNotOptimize(imported);
    // A short import would look fast, so a wrong set count stops the run instead of giving a
    // misleading ratio.
    if (imported != kImportSets) std::abort();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double RunImportStrtod() {
    const auto start = std::chrono::steady_clock::now();
    const std::string& text = ImportText();
    const char* p = text.c_str();
    double sum = 0.0;
    while (*p) {
        char* end = nullptr;
        const double x = std::strtod(p, &end);
        // On a title or heading line strtod converts nothing and leaves end at p, so the line is
        // skipped without adding to the sum.
        if (end != p) {
            const char* q = end;
            const double y = std::strtod(q, &end);
            sum += x + y;
        }
        while (*end && *end != '\n') ++end;
        // Steps past the newline, or stays on the terminating null so that the loop ends.
        p = *end ? end + 1 : end;
    }
    benchmark::DoNotOptimize(sum);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ImportAgainstStrtod(benchmark::State& state) {
    double import = 0.0, plain = 0.0;
    // Alternating the two passes lets slow changes in machine speed affect both sums alike.
    for (auto _ : state) {
        import += RunImportText();
        plain += RunImportStrtod();
    }
    state.counters["ratio"] = plain > 0.0 ? import / plain : 0.0;
    state.counters["import_ms"] = 1e3 * import / static_cast<double>(state.iterations());
    state.counters["strtod_ms"] = 1e3 * plain / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ImportAgainstStrtod)->Unit(benchmark::kMillisecond);

} // namespace
