// One scripted report's round trip (a graph of 2,000 points, a table of 8 columns) through the
// embedded worker, against Debian's python3 started for the same script and module text: the
// worker keeps its interpreter and numpy loaded, so a run should cost at most half the bare call.

#include <benchmark/benchmark.h>

#include <boost/python/dict.hpp>

#include "udr/CPyManager.h"
#include "udr/CUDRScriptBase.h"
#include "udr/CUDRSubReport.h"
#include "udr/VhtModuleTexts.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr char kScript[] = "import vht\n"
                           "import numpy as np\n"
                           "x = np.linspace(0.0, 1.0, 2000)\n"
                           "vht.graph('Isotherm', 'p/p0', 'Quantity').add('fit', x, np.sqrt(x) * 3.0)\n"
                           "t = vht.table('Results').addtable('values')\n"
                           "for c in range(8):\n"
                           "    t.addcolumn('c%d' % c, x[:100] * c)\n";

class BenchJob : public CUDRScriptBase {
public:
    BenchJob() : CUDRScriptBase(std::make_shared<CUDRSubReport>(), u"", CStr::FromUtf8(kScript)) {}
    CStr GetDataType() const override { return u"Physisorption"; }
    bool FillInputData(boost::python::dict&) override { return true; }
};

void BM_RunScriptJob(benchmark::State& state) {
    SetPythonHome(u"/usr/lib/python3/dist-packages/");
    RunScriptJob(nullptr, std::make_shared<BenchJob>());  // the interpreter and numpy, once
    for (auto _ : state) {
        auto job = std::make_shared<BenchJob>();
        RunScriptJob(nullptr, job);
        if (job->GetOutput()->GetCount() != 2) state.SkipWithError("the script made no graph and table");
    }
}
BENCHMARK(BM_RunScriptJob)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same module text and script under a fresh interpreter per run.
void BM_BarePython(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("udr-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "vht_text.py", std::ios::binary) << GetSampleModuleText();
    std::ofstream(folder / "script.py", std::ios::binary) << kScript;
    std::ofstream(folder / "run.py", std::ios::binary)
        << "import sys, types\n"
           "folder = sys.argv[1]\n"
           "m = types.ModuleType('vht')\n"
           "sys.modules['vht'] = m\n"
           "exec(compile(open(folder + '/vht_text.py').read(), 'vht', 'exec'), m.__dict__)\n"
           "m._Initialize([], [], [], [], {'DataType': 'Physisorption'})\n"
           "exec(open(folder + '/script.py').read(), {'__builtins__': __builtins__})\n";
    const std::string command = std::string(DRAVELIN_PYTHON) + " -I " + (folder / "run.py").string() + " " + folder.string();
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("python3 failed");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BarePython)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
