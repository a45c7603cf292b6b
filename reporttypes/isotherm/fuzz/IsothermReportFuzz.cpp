// Fuzzes the isotherm report kind's readers of outside bytes. The first byte picks one:
//   0 an isotherm settings record of any version (one that reads writes back as version 7)
//   1 a plot record
//   2 to 4 the converters of older instruments' records (sample, gas-mixture, gas table)
//   5 an options report record of version 1 to 3: one that reads writes back its flag and reads
//     back equal; one that fails leaves the flag at 1
// None may crash or read outside the bytes; a refused record leaves the defaults.

#include "reporttypes/isotherm/CIsothermReportType.h"
#include "reporttypes/isotherm/COptionsReportType.h"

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
    switch (data[0] % 6) {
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
    case 5: {
        COptionsReportType options(&owner);
        std::istringstream in(bytes);
        if (!options.ReadFromStream(in)) {
            if (options.flags[0] != 1) __builtin_trap();  // a record that fails is reset
            break;
        }
        std::ostringstream out;
        if (!options.WriteToStream(out) || out.str().size() != 3) __builtin_trap();
        COptionsReportType again(&owner);
        std::istringstream back(out.str());
        if (!again.ReadFromStream(back) || again.flags != options.flags) __builtin_trap();
        break;
    }
    default: kind.CreateOldConverter()->ConvertGasdatRecord(body, length); break;
    }
    return 0;
}
