// Fuzzes the MP-method kind's readers of outside bytes. The first byte picks one:
//   0 a settings body of any version (1 to 4; a body that reads writes back as version 4 and
//     reads again to the same bytes)
//   1 the old converter on a fuzzed fixed record
// None may crash or read outside the bytes; a refused record leaves the defaults.

#include "reporttypes/micropore/mp/CMPMethodReportType.h"
#include "reporttypes/micropore/mp/COldMPReportConverter.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

class MPFuzzOwner : public CCoordSubset {
public:
    MPFuzzOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static MPFuzzOwner owner;
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    CMPMethodReportType first(&owner);
    if (data[0] % 2 == 0) {
        std::istringstream in(std::string(reinterpret_cast<const char*>(body), length));
        if (!first.ReadFromStream(in)) return 0;
    } else {
        COldMPReportConverter converter(first);
        converter.Convert(body, length);
    }
    // Whatever was read or converted writes, reads back and writes the same bytes.
    std::ostringstream out;
    first.WriteToStream(out);
    CMPMethodReportType second(&owner);
    std::istringstream again(out.str());
    if (!second.ReadFromStream(again)) std::abort();
    std::ostringstream rewritten;
    second.WriteToStream(rewritten);
    if (rewritten.str() != out.str()) std::abort();
    return 0;
}
