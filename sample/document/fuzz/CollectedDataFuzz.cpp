// Fuzzes the stored forms of the sample's collected data and report options: the first byte
// picks the record, the rest is its stream form behind any version byte. No input may crash or
// read past its bytes; whatever reads writes the current version and reads back to the same
// bytes.

#include "datafiles/CCoordSubset.h"
#include "foundation/LogDispatch.h"
#include "report/model/CReportListBase.h"
#include "sample/CReportOptionsSubset.h"
#include "sample/document/CGasAdsCollectedData.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    ScopedMessageLog log;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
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
