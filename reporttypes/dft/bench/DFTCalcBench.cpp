// A whole DFT calculation (model file read, kernel matched, system built, NNLS with smoothing
// rows, distributions) on a 200-width by 1,000-pressure synthetic kernel. tools/dft_benchmark.py
// runs it and times scipy.optimize.nnls on the same A and b (written here when
// DRAVELIN_DFT_SYSTEM names a file), in the same run. Target: within 1.5 times.
#include "reporttypes/dft/calc/CDFTCalc.h"
#include "reporttypes/dft/models/CDFTModel.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Pressures are the kernel's rows and widths its columns.
constexpr std::uint32_t kWidths = 200;
constexpr std::uint32_t kPressures = 1000;
constexpr double kSmoothing = 0.01;

// Writes a synthetic model file and computes the isotherm that a known distribution gives on it,
// so the calculation has a realistic problem to solve. The file lasts as long as this object.
struct BenchCalcInput {
    std::filesystem::path path;
    CDFTCalcInput input;

    BenchCalcInput() {
        // The process id keeps benches running at the same time from sharing a file.
        path = std::filesystem::temp_directory_path() / ("dravelin-dftcalc-bench-" + std::to_string(::getpid()) + ".dft");
        CDFTModelSpecBase header;
        header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.35, u"N2", u"Bench calc model");
        CNumVector<double> pressures(kPressures);
        CNumVector<double> widths(kWidths);
        CNumMatrix kernel(kPressures, kWidths);
        // Even steps in the logarithm: j 0 gives 3.5, j 199 gives 1000, each width about 2.9 %
        // above the last. The pressures below run from 1e-6 to 0.99 the same way.
        for (std::uint32_t j = 0; j < kWidths; ++j) widths[j] = 3.5 * std::pow(1000.0 / 3.5, j / (kWidths - 1.0));
        for (std::uint32_t i = 0; i < kPressures; ++i) pressures[i] = 1e-6 * std::pow(0.99 / 1e-6, i / (kPressures - 1.0));
        std::vector<double> area(kWidths);
        for (std::uint32_t j = 0; j < kWidths; ++j) {
            // Two bell curves over log10 of the width: height 30 at 40 with spread 0.2, and height
            // 5 at 10 with spread 0.1.
            const double z = (std::log10(widths[j]) - std::log10(40.0)) / 0.2;
            area[j] = 30.0 * std::exp(-0.5 * z * z) + 5.0 * std::exp(-0.5 * std::pow((std::log10(widths[j]) - 1.0) / 0.1, 2.0));
        }
        for (std::uint32_t i = 0; i < kPressures; ++i) {
            double q = 0.0;
            for (std::uint32_t j = 0; j < kWidths; ++j) {
                // The pressure at which a width fills, rising with the width: about 0.135 for
                // width 10 and 0.61 for 40.
                const double pc = std::exp(-20.0 / widths[j]);
                // A smooth step in ln p from 0.05 to 1, scaled by the width. At p equal to pc the
                // step is 0.05 + 0.95 / 2 = 0.525.
                kernel(i, j) = (0.05 + 0.95 / (1.0 + std::exp(-(std::log(pressures[i]) - std::log(pc)) / 0.1))) * 1e-3 * widths[j] / 10.0;
                q += kernel(i, j) * area[j];
            }
            input.m_pressures1.push_back(pressures[i]);
            // A ripple of at most one part in 10,000 stands for noise; being a sine of the row
            // number, it is the same in each run.
            input.m_amounts1.push_back(q * (1.0 + 1e-4 * std::sin(7.0 * i)));
        }
        const CStr file = CStr::FromUtf8(path.string());
        if (!WriteDFTModelFile(file, 2, header, -1.0, pressures, widths, kernel)) std::abort();
        input.m_model1 = header;
        input.m_model1.m_modelFile = file;
        input.m_model1.m_headerRead = true;
        input.m_gas1 = u"N2";
        input.m_temperature1 = 77.35;
        input.m_regParam = kSmoothing;
        input.m_logSmoothingFlag = true;
        // Comes last, as it opens the model file and reads the points set above.
        WriteSystem();
    }
    ~BenchCalcInput() {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }

    // A and b as the calculation builds them, for the scipy side: rows and columns (32 bits),
    // then A row by row and b, little-endian doubles.
    void WriteSystem() const {
        const char* target = std::getenv("DRAVELIN_DFT_SYSTEM");
        if (!target || !*target) return;
        CDFTModel kernel(input.m_model1.m_modelFile);
        // The kernel is matched to the isotherm before the system is built from it.
        if (kernel.MatchIsotherm(input.m_pressures1, input.m_amounts1) != 0) std::abort();
        CNumMatrix a;
        CNumVector<double> b, grid;
        bool zero = false;
        // The smoothing value and the true flag must equal m_regParam and m_logSmoothingFlag
        // above, or the two sides solve different systems.
        CDFTCalc::BuildSystem(kernel, kSmoothing, true, a, b, grid, zero);
        std::ofstream out(target, std::ios::binary);
        const std::uint32_t shape[2] = {a.GetRowCount(), a.GetColumnCount()};
        // Bytes go out as they lie in memory, so the file is little-endian only where the machine
        // is.
        out.write(reinterpret_cast<const char*>(shape), sizeof shape);
        for (std::uint32_t r = 0; r < a.GetRowCount(); ++r)
            out.write(reinterpret_cast<const char*>(a[r].data()), static_cast<std::streamsize>(sizeof(double) * a.GetColumnCount()));
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(sizeof(double) * b.GetCount()));
    }
};

void BM_DFTCalcWhole(benchmark::State& state) {
    // Built once, outside the timed loop, and destroyed at program exit, which removes the file.
    static const BenchCalcInput bench;
    for (auto _ : state) {
        // Made anew in each pass, so the model file reading is timed too.
        auto calc = MakeDFTCalc(bench.input);
        if (!calc->IsOk()) state.SkipWithError("the calculation failed");
        benchmark::DoNotOptimize(calc->GetTotalVolume());
    }
}
BENCHMARK(BM_DFTCalcWhole)->Unit(benchmark::kMillisecond);

} // namespace
