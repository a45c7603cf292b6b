// Fuzzes the stored forms of the sample's collected data and report options: the first byte
// picks the record, the rest is its stream form behind any version byte. No input may crash or
// read past its bytes; whatever reads writes the current version and reads back to the same
// bytes. A first byte from 0xF0 on makes the rest a whole sample file, opened (access 2) and
// reported into a model.

#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileManager.h"
#include "datafiles/DataObjectRegistry.h"
#include "report/model/CReportModel.h"
#include "sampledocument/CGasAdsSample.h"
#include "foundation/LogDispatch.h"
#include "report/model/CReportListBase.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

class FuzzRoot : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

std::string FuzzWritten(const CDataContainer& c) {
    std::ostringstream out;
    c.WriteToStream(out);
    return out.str();
}

template <class T>
void FuzzRoundTrip(T& first, T& second, const std::string& bytes) {
    std::istringstream in(bytes);
    if (!first.ReadFromStream(in)) return;
    const std::string out = FuzzWritten(first);
    std::istringstream again(out);
    if (!second.ReadFromStream(again)) std::abort();
    if (FuzzWritten(second) != out) std::abort();
}

void FuzzSampleFile(const std::string& bytes) {
    static const bool ready = [] {
        CFileManager::CreateInstance(u"Dravelin");
        RegisterGasAdsSampleFactories({});
        return true;
    }();
    (void)ready;
    static const std::filesystem::path path = [] {
        const auto folder = std::filesystem::temp_directory_path() / ("smpfuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return folder / "fuzz.SMP";
    }();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::unique_ptr<CCoordSubset> object(CreateGasAdsSample(CFileSpec(CStr::FromUtf8(path.string())), 2));
    if (auto* sample = dynamic_cast<CGasAdsSample*>(object.get()); sample && sample->IsOpen()) {
        CReportModel model(CStr(u"fuzz"));
        sample->FillReport(model);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    ScopedMessageLog log;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] >= 0xF0) {
        FuzzSampleFile(bytes);
        return 0;
    }
    FuzzRoot root;
    if (data[0] % 2 == 0) {
        CGasAdsCollectedData first(&root);
        CGasAdsCollectedData second(&root);
        FuzzRoundTrip(first, second, bytes);
    } else {
        static const CReportListBase kinds;
        CReportOptionsSubset first(&root, kinds);
        CReportOptionsSubset second(&root, kinds);
        FuzzRoundTrip(first, second, bytes);
    }
    return 0;
}
