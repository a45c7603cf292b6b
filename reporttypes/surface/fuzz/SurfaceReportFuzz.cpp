// Fuzzes the surface-area report kinds' readers of outside bytes. The first byte picks one:
//   0 a BET settings record of any version (a record that reads writes back as version 7)
//   1 to 3 the BET converters of older instruments' records (sample, gas-mixture, gas table)
//   4 a Freundlich settings record, 5 a Temkin one, of any version and layout byte
// None may crash or read outside the bytes; a refused record leaves the defaults.

#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"
#include "reporttypes/surface/temkin/CTemkinReportType.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

// A section owner without a file.
class SurfaceFuzzOwner : public CCoordSubset {
public:
    SurfaceFuzzOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

// A record that reads writes back whole.
template <class Kind>
void SurfaceFuzzRecord(Kind& kind, const std::uint8_t* body, std::size_t length) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(body), length));
    if (kind.ReadFromStream(in)) {
        std::ostringstream out;
        kind.WriteToStream(out);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static SurfaceFuzzOwner owner;
    CBETReportType kind(&owner);
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    switch (data[0] % 6) {
    case 0: {
        std::istringstream in(std::string(reinterpret_cast<const char*>(body), length));
        if (kind.ReadFromStream(in)) {
            std::ostringstream out;
            kind.WriteToStream(out);
        }
        break;
    }
    case 1: kind.CreateOldConverter()->ConvertSampleRecord(body, length); break;
    case 2: kind.CreateOldConverter()->ConvertGasdatmRecord(body, length); break;
    case 3: kind.CreateOldConverter()->ConvertGasdatRecord(body, length); break;
    case 4: {
        CFreundlichReportType freundlich(&owner);
        SurfaceFuzzRecord(freundlich, body, length);
        break;
    }
    default: {
        CTemkinReportType temkin(&owner);
        SurfaceFuzzRecord(temkin, body, length);
        break;
    }
    }
    return 0;
}
