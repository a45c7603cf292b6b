// Fuzzes the isotherm report kind's readers of outside bytes. The first byte picks one:
//   0 an isotherm settings record of any version (one that reads writes back as version 7)
//   1 a plot record
//   2 to 4 the converters of older instruments' records (sample, gas-mixture, gas table)
// None may crash or read outside the bytes; a refused record leaves the defaults.

#include "reporttypes/isotherm/CIsothermReportType.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

class IsothermFuzzOwner : public CCoordSubset {
public:
    IsothermFuzzOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static IsothermFuzzOwner owner;
    CIsothermReportType kind(&owner);
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    const std::string bytes(reinterpret_cast<const char*>(body), length);
    switch (data[0] % 5) {
    case 0: {
        std::istringstream in(bytes);
        if (kind.ReadFromStream(in)) {
            std::ostringstream out;
            kind.WriteToStream(out);
        }
        break;
    }
    case 1: {
        std::istringstream in(bytes);
        CPlotData plot;
        if (plot.ReadFromStream(in)) {
            std::ostringstream out;
            plot.WriteToStream(out);
        }
        break;
    }
    case 2: kind.CreateOldConverter()->ConvertSampleRecord(body, length); break;
    case 3: kind.CreateOldConverter()->ConvertGasdatmRecord(body, length); break;
    default: kind.CreateOldConverter()->ConvertGasdatRecord(body, length); break;
    }
    return 0;
}
