// Fuzzes the t-plot kind's readers of outside bytes. The first byte picks one:
//   0 a t-plot settings record of any version (a record that reads writes back as version 5)
//   1 to 3 the t-plot converters of older instruments' records (sample, gas-mixture, gas table)
// None may crash or read outside the bytes; a refused record leaves the defaults.

#include "reporttypes/surface/tplot/CTPlotReportType.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

class TPlotFuzzOwner : public CCoordSubset {
public:
    TPlotFuzzOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static TPlotFuzzOwner owner;
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    CTPlotReportType kind(&owner);
    switch (data[0] % 4) {
    case 0: {
        std::istringstream in(std::string(reinterpret_cast<const char*>(body), length));
        if (kind.ReadFromStream(in)) {
            std::ostringstream out;
            kind.WriteToStream(out);
            kind.GetSelectedEquation().Thickness(0.5);
        }
        break;
    }
    case 1: kind.CreateOldConverter()->ConvertSampleRecord(body, length); break;
    case 2: kind.CreateOldConverter()->ConvertGasdatmRecord(body, length); break;
    default: kind.CreateOldConverter()->ConvertGasdatRecord(body, length); break;
    }
    return 0;
}
