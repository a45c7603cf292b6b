/*
 * Writes the same bytes under two names in a temporary folder and runs the companion reader and
 * the import over them for each port. The gas models are registered once, before the first read,
 * and stay for the rest of the process. A status outside 1, 2, 5 and 6 or a non-finite amount
 * aborts, which the fuzzer reports as a failure.
 */
#include "sample/fuzz/CompanionFuzz.h"

#include "adsorptive/CGasCompressibilityBase.h"
#include "sample/CompanionImport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

class CompanionFuzzGas : public CGasCompressibilityBase {
public:
    explicit CompanionFuzzGas(double beta) : m_beta(beta) {}
    // With beta 0 the factor stays at 1; with 0.01 it falls as the pressure rises, for example 1 -
    // 0.01 * 300 / 300 = 0.99 at p = 300 and t = 300.
    double GetCompressibility(double p, double t) const override { return 1.0 - m_beta * p / t; }
    bool GetSaturationPressure(double& p, double t, bool) const override {
        p = t * 2.0;
        return true;
    }
    bool GetSaturationTemperature(double&, double, bool) const override { return false; }
    double GetLiquidMolarVolume(double) const override { return 0.0; }
    int GetNumberOfAtoms() const override { return 1; }
    double GetMolecularWeight() const override { return 4.0; }
    double GetCriticalTemperature() const override { return 300.0; }
    double GetCriticalPressure() const override { return 0.0; }
    double GetTriplePointTemperature() const override { return 0.0; }

private:
    double m_beta;
};

} // namespace

void FuzzCompanionFiles(const std::string& bytes) {
    static const ScopedCompanionGasModels models([] {
        SCompanionGasModels m;
        m.available = [] { return true; };
        m.make = [](const CStr& gas, CStr& fluid) -> std::unique_ptr<CGasCompressibilityBase> {
            fluid = gas;
            return std::make_unique<CompanionFuzzGas>(gas == CStr(u"He") ? 0.0 : 0.01);
        };
        return m;
    }());
    static const std::filesystem::path folder = [] {
        // The process id keeps fuzzers that run side by side from overwriting each other's files.
        auto p = std::filesystem::temp_directory_path() / ("dravelin-companion-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    // Each temporary stream closes at the end of its statement, so both files are complete before
    // the reads.
    for (const char* name : {"FUZZ.DAT", "FUZZ.HiHe"}) std::ofstream(folder / name, std::ios::binary) << bytes;
    const CFileSpec file(CStr::FromUtf8((folder / "FUZZ.DAT").string()));
    for (std::uint16_t port = 0; port <= 2; ++port) {
        CompanionFileData read;
        const int status = ReadHiHeFile(file, port, read);
        if (status != 1 && status != 2 && status != 5 && status != 6) std::abort();
        CompanionImport import(file, port);
        for (std::uint32_t i = 0; i < import.GetAmounts().GetCount(); ++i)
            if (!std::isfinite(import.GetAmounts()[i])) std::abort();
        (void)import.GetStatusText();
    }
}
