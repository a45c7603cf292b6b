// Fuzzes the Dubinin kind's readers of outside bytes. The first byte picks one:
//   0 a Dubinin settings record of any version (a record that reads writes back as version 5
//     and reads again)
//   1 the converter of older instruments' records, for the gas "N2"
// None may crash or read outside the bytes; a refused record leaves the defaults.

#include "reporttypes/micropore/dubinin/COldDubininReportConverter.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

class DubininFuzzOwner : public CCoordSubset {
public:
    DubininFuzzOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static DubininFuzzOwner owner;
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    CDubininReportType kind(&owner);
    if (data[0] % 2 == 0) {
        std::istringstream in(std::string(reinterpret_cast<const char*>(body), length));
        if (kind.ReadFromStream(in)) {
            std::ostringstream out;
            kind.WriteToStream(out);
            CDubininReportType again(&owner);
            std::istringstream back(out.str());
            again.ReadFromStream(back);
            kind.RangesTooNarrow();
            kind.TransformedAbscissa(0.01, 1);
        }
    } else {
        COldDubininReportConverter converter(kind);
        converter.Convert(body, length, CStr(u"N2"));
    }
    return 0;
}
