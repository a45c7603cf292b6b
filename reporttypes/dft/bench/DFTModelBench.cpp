// A DFT kernel of 200 widths by 1,000 pressures: reading its model file and matching it to a
// 60-point isotherm, against reading the same file's bytes into plain vectors (the arrays and
// the kernel rows, no checks, no matching), in the same run. Target: within 2 times.
#include "reporttypebase/bench/BenchAgainstPlain.h"
#include "reporttypes/dft/models/CDFTModel.h"
#include "reporttypes/dft/models/CDFTModelSpecBase.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kBenchWidths = 200;
constexpr std::uint32_t kBenchPressures = 1000;

// Writes the model file once and keeps what both sides need: the path, the place where the arrays
// start and a 60-point isotherm to match. The file lives as long as the object.
struct BenchModelFile {
    std::filesystem::path path;
    std::uint64_t arraysOffset = 0;  // where the pressures begin
    std::vector<double> measuredP;
    std::vector<double> measuredQ;

    BenchModelFile() {
        path = std::filesystem::temp_directory_path() / ("dravelin-dft-bench-" + std::to_string(::getpid()) + ".dft");
        CDFTModelSpecBase header;
        header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.35, u"N2", u"Bench slit model");
        CNumVector<double> pressures(kBenchPressures);
        CNumVector<double> widths(kBenchWidths);
        CNumMatrix kernel(kBenchPressures, kBenchWidths);
        for (std::uint32_t j = 0; j < kBenchWidths; ++j) widths[j] = 3.5 * std::pow(1000.0 / 3.5, j / (kBenchWidths - 1.0));
        for (std::uint32_t i = 0; i < kBenchPressures; ++i) {
            // Runs from 1e-6 to 0.995, beyond the isotherm's 0.005 to 0.95 at both ends, so the
            // measured points lie inside the kernel's pressures.
            pressures[i] = 1e-6 * std::pow(0.995 / 1e-6, i / (kBenchPressures - 1.0));
            for (std::uint32_t j = 0; j < kBenchWidths; ++j) {
                // A smooth step in log pressure, one half where p = exp(-20 / width). For width 20
                // that is p = 0.368, and the factor on the next line is then 0.05 + 0.95 / 2 =
                // 0.525.
                const double step = 1.0 / (1.0 + std::exp(-(std::log(pressures[i]) + 20.0 / widths[j]) / 0.1));
                kernel(i, j) = (0.05 + 0.95 * step) * widths[j] / 0.89231;
            }
        }
        if (!WriteDFTModelFile(CStr::FromUtf8(path.string()), 2, header, 0.5, pressures, widths, kernel)) std::abort();
        // Counted back from the end of the file, so the header's length need not be known. The
        // arrays take 8,004 bytes for pressures, 1,604 for widths and 1,600,008 for the kernel,
        // 1,609,616 in all. This holds while they are the last things in the file; a change to the
        // writer's layout has to be followed here and in ReadPlainVectors.
        arraysOffset = std::filesystem::file_size(path) - (4 + 8ull * kBenchPressures) - (4 + 8ull * kBenchWidths)
                       - (8 + 8ull * kBenchPressures * kBenchWidths);
        for (int k = 0; k < 60; ++k) {
            const double p = 0.005 * std::pow(0.95 / 0.005, k / 59.0);
            measuredP.push_back(p);
            // A saturating term plus a linear one, so the amounts rise throughout: about 21.1 at p
            // = 0.005 and 318.3 at p = 0.95.
            measuredQ.push_back(300.0 * 15.0 * p / (1.0 + 15.0 * p) + 40.0 * p);
        }
    }
    ~BenchModelFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

const BenchModelFile& File() {
    static const BenchModelFile file;
    return file;
}

// Constructs a new CDFTModel on each call, so that opening the model belongs to the work measured.
// A nonzero return means no match, as CDFTCalc also reads it, and aborts because the time would
// not be that of a full match.
void ReadAndMatch() {
    const BenchModelFile& file = File();
    CDFTModel model(CStr::FromUtf8(file.path.string()));
    if (model.MatchIsotherm(file.measuredP, file.measuredQ) != 0) std::abort();
    benchmark::DoNotOptimize(model.GetUsedColumns());
}

// Reads raw doubles in the machine's own byte order. A short read leaves the rest of the vector at
// 0 and marks the stream as failed, which the caller checks.
std::vector<double> ReadPlain(std::ifstream& in, std::uint32_t count) {
    std::vector<double> values(count);
    in.read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(count * sizeof(double)));
    return values;
}

// Follows the file's order: pressure count and pressures, width count and widths, then rows,
// columns and the kernel row by row. Each count is read from the file and sizes the read after it.
void ReadPlainVectors() {
    const BenchModelFile& file = File();
    std::ifstream in(file.path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(file.arraysOffset));
    std::uint32_t count = 0;
    in.read(reinterpret_cast<char*>(&count), 4);
    const std::vector<double> pressures = ReadPlain(in, count);
    in.read(reinterpret_cast<char*>(&count), 4);
    const std::vector<double> grid = ReadPlain(in, count);
    std::uint32_t rows = 0, columns = 0;
    in.read(reinterpret_cast<char*>(&rows), 4);
    in.read(reinterpret_cast<char*>(&columns), 4);
    std::vector<std::vector<double>> kernel;
    kernel.reserve(rows);
    for (std::uint32_t r = 0; r < rows; ++r) kernel.push_back(ReadPlain(in, columns));
    // One check is enough because a failed stream stays failed. It has to come before
    // kernel.back(), which needs at least one row: a failure ahead of the row count leaves the
    // kernel empty.
    if (!in) std::abort();
    benchmark::DoNotOptimize(kernel.back().data());
    benchmark::DoNotOptimize(pressures.data());
    benchmark::DoNotOptimize(grid.data());
}

void BM_DFTModelReadAndMatch(benchmark::State& state) {
    for (auto _ : state) ReadAndMatch();
}
BENCHMARK(BM_DFTModelReadAndMatch)->Unit(benchmark::kMillisecond);

void BM_DFTModelPlainVectors(benchmark::State& state) {
    for (auto _ : state) ReadPlainVectors();
}
BENCHMARK(BM_DFTModelPlainVectors)->Unit(benchmark::kMillisecond);

// Hands both functions to one helper so that they are timed in the same run; the two benchmarks
// above time each alone.
void BM_DFTModelAgainstPlain(benchmark::State& state) { TimeAgainstPlain(state, ReadAndMatch, ReadPlainVectors); }
BENCHMARK(BM_DFTModelAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
