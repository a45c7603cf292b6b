// Fuzzes the alpha-s and f-plot kinds' settings records. The first byte picks the kind (even
// alpha-s, odd f-plot); the rest is a record of any version. A record that reads writes back in
// the current version and computes one small data set; none may crash or read outside the bytes,
// and a refused record leaves the defaults.

#include "reporttypes/surface/alphas/CAlphaSReportType.h"
#include "reporttypes/surface/fplot/CFPlotReportType.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

class AlphaSFuzzOwner : public CCoordSubset {
public:
    AlphaSFuzzOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

template <class Kind>
void AlphaSFuzzRecord(CCoordSubset& owner, const std::string& bytes) {
    Kind kind(&owner);
    std::istringstream in(bytes);
    if (!kind.ReadFromStream(in)) return;
    std::ostringstream out;
    kind.WriteToStream(out);
    GADList list;
    kind.DoPlotReport(list, 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static AlphaSFuzzOwner owner;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        AlphaSFuzzRecord<CAlphaSReportType>(owner, body);
    else
        AlphaSFuzzRecord<CFPlotReportType>(owner, body);
    return 0;
}
