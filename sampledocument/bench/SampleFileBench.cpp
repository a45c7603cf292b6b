// A sample of 10,000 collected points opened, saved to another file and reopened, against the
// same sections' bytes as one plain file read, written to another and read back, in turn in
// the same run. Target: within 3 times the plain work.
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollPressTable.h"
#include "datafiles/CFileManager.h"
#include "datafiles/DataObjectRegistry.h"
#include "foundation/LogDispatch.h"
#include "report/model/CReportListBase.h"
#include "reporttypebase/bench/BenchAgainstPlain.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CReportOptionsSubset.h"
#include "sample/CSampleTube.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A bare parent for the sections in SmpPlainSections, whose constructors take a subset pointer;
// with it the plain side needs no sample document.
class SmpPlainRoot : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

// Both sides check this row count after the last read, so a read that loses points ends the run
// instead of giving a good time.
constexpr std::uint16_t kSmpBenchPoints = 10000;

CFileSpec SmpBenchSpec(const std::filesystem::path& p) { return CFileSpec(CStr::FromUtf8(p.string())); }

// The data both sides work on, made from one sample: `source` is its saved file and `plain` the
// stream bytes of its five sections.
struct SmpBenchFiles {
    SmpBenchFiles() {
        folder = std::filesystem::temp_directory_path() / "smp-bench";
        std::filesystem::create_directories(folder);
        CFileManager::CreateInstance(u"Dravelin");
        RegisterGasAdsSampleFactories({});
        source = folder / "source.SMP";
        // A file left by an earlier run goes first, so the sample is created where no file exists.
        std::filesystem::remove(source);
        std::unique_ptr<CCoordSubset> made(CreateGasAdsSample(SmpBenchSpec(source), VHI_EXCLUSIVE));
        auto* sample = static_cast<CGasAdsSample*>(made.get());
        CGasCollPressTable& table = sample->GetGasAdsCollectedData()->GetPortData();
        // Row i is built from 1.0 + 0.07 * i and has 0.5 * i as its point value 2: row 0 gets 1.0
        // and 0, row 9999 gets 700.93 and 4999.5.
        for (std::uint16_t i = 0; i < kSmpBenchPoints; ++i) {
            CPressureData row(1.0 + 0.07 * i);
            row.GetPointValue(2) = 0.5 * i;
            table.GetPoints().InsertRow(row, i);
        }
        table.m_adsorptionCount = kSmpBenchPoints;
        // No path is given here, yet SmpOpenSaveReopen opens `source`: the save has to land in the
        // file the sample was created on.
        sample->SaveAs(CFileSpec());
        // The plain form: the same sections' stream forms, one after another.
        for (const CDataContainer* section :
             {static_cast<const CDataContainer*>(sample->GetGasAdsSampleInformation()),
              static_cast<const CDataContainer*>(sample->GetSampleTube()),
              static_cast<const CDataContainer*>(sample->GetAnalysisConditions()),
              static_cast<const CDataContainer*>(sample->GetReportOptions()),
              static_cast<const CDataContainer*>(sample->GetGasAdsCollectedData())}) {
            // Nothing is put between the sections to mark where one ends, so their order here must
            // stay that of SmpPlainSections::Read.
            std::ostringstream out;
            section->WriteToStream(out);
            plain += out.str();
        }
    }
    std::filesystem::path folder, source;
    std::string plain;
};

// Built on the first call and kept until the program ends; every later call gets the same files
// and bytes.
SmpBenchFiles& SmpBench() {
    static SmpBenchFiles files;
    return files;
}

void SmpOpenSaveReopen() {
    SmpBenchFiles& f = SmpBench();
    const auto copy = f.folder / "copy.SMP";
    // Removed each time, so that each pass saves to a new file and does not replace the last
    // pass's copy.
    std::filesystem::remove(copy);
    {
        // The block destroys this sample before the copy is opened again, so the two are not alive
        // together.
        std::unique_ptr<CCoordSubset> opened(CreateObjectFromFile(SmpBenchSpec(f.source), VHI_SHARE, false));
        if (!opened || !opened->SaveAs(SmpBenchSpec(copy))) std::abort();
    }
    std::unique_ptr<CCoordSubset> again(CreateObjectFromFile(SmpBenchSpec(copy), VHI_SHARE, false));
    auto* sample = dynamic_cast<CGasAdsSample*>(again.get());
    // The cast of a null pointer gives null, so a failed reopening is caught here too, as is a
    // document of another kind.
    if (!sample || sample->GetCollectedPressureTable()->GetRowCount() != kSmpBenchPoints) std::abort();
}

// The sections read from one plain file, written to another and read back: the same three
// steps as the sample's open, save and reopen.
struct SmpPlainSections {
    // The sections take the address of `root`, which is declared first and therefore constructed
    // before them and destroyed after them.
    SmpPlainSections()
        : info(&root), tube(&root), conditions(&root), options(&root, Kinds()), data(&root) {}
    // Static, so the one list outlives each object whose options were built on it.
    static const CReportListBase& Kinds() {
        static const CReportListBase kinds;
        return kinds;
    }
    // Each section starts where the one before it stopped, and the first failure ends the chain
    // with false.
    bool Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return info.ReadFromStream(in) && tube.ReadFromStream(in) && conditions.ReadFromStream(in) &&
               options.ReadFromStream(in) && data.ReadFromStream(in);
    }
    // Same order as Read, or the copy could not be read back. The stream closes on return, before
    // the copy is opened for reading.
    bool Write(const std::filesystem::path& p) const {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        return info.WriteToStream(out) && tube.WriteToStream(out) && conditions.WriteToStream(out) &&
               options.WriteToStream(out) && data.WriteToStream(out);
    }
    SmpPlainRoot root;
    CGasAdsSmpInfo info;
    CSampleTube tube;
    CGasAdsAnalysisCond conditions;
    CReportOptionsSubset options;
    CGasAdsCollectedData data;
};

void SmpPlainWriteRead() {
    SmpBenchFiles& f = SmpBench();
    const auto plainPath = f.folder / "plain.bin";
    const auto copyPath = f.folder / "plain-copy.bin";
    if (!std::filesystem::exists(plainPath)) {
        std::ofstream out(plainPath, std::ios::binary | std::ios::trunc);
        out.write(f.plain.data(), static_cast<std::streamsize>(f.plain.size()));
    }
    bool ok = false;
    {
        // The first set of sections is gone before the second is built, so the copy is read into
        // fresh objects.
        SmpPlainSections first;
        ok = first.Read(plainPath) && first.Write(copyPath);
    }
    SmpPlainSections again;
    // After a failed first pass the copy is not read at all, and the check below aborts.
    ok = ok && again.Read(copyPath);
    if (!ok || again.data.GetPortData().GetPoints().GetRowCount() != kSmpBenchPoints) std::abort();
}

void BM_SampleOpenSaveReopen(benchmark::State& state) {
    // Made before the loop, so its construction is not part of the measured time.
    ScopedMessageLog log;
    for (auto _ : state) SmpOpenSaveReopen();
}
BENCHMARK(BM_SampleOpenSaveReopen)->Unit(benchmark::kMillisecond);

void BM_SamplePlainFile(benchmark::State& state) {
    ScopedMessageLog log;
    for (auto _ : state) SmpPlainWriteRead();
}
BENCHMARK(BM_SamplePlainFile)->Unit(benchmark::kMillisecond);

void BM_SampleFileAgainstPlain(benchmark::State& state) {
    ScopedMessageLog log;
    // Both functions take no arguments and get their data from SmpBench, so they can be passed on
    // directly.
    TimeAgainstPlain(state, SmpOpenSaveReopen, SmpPlainWriteRead);
}
BENCHMARK(BM_SampleFileAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
