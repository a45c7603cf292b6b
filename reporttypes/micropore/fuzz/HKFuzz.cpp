// Fuzzes the Horvath-Kawazoe kind's readers of outside bytes. The first byte picks one:
//   0 a settings body of any version (1 to 6; a body that reads writes back as version 6 and
//     reads again to the same bytes)
//   1 a material set of any version (1 to 3), written back and read again the same way
//   2 the old converter on a fuzzed fixed record, under the gas "Kr"
// None may crash or read outside the bytes; a refused record leaves the defaults.

#include "reporttypes/micropore/hk/COldHKReportConverter.h"
#include "reporttypes/micropore/hk/CHKReportType.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

class HKFuzzOwner : public CCoordSubset {
public:
    HKFuzzOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

template <class Record>
void HKFuzzRoundTrip(Record& first, Record& second, const std::uint8_t* body, std::size_t length) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(body), length));
    if (!first.ReadFromStream(in)) return;
    std::ostringstream out;
    first.WriteToStream(out);
    std::istringstream again(out.str());
    if (!second.ReadFromStream(again)) std::abort();
    std::ostringstream rewritten;
    second.WriteToStream(rewritten);
    if (rewritten.str() != out.str()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static HKFuzzOwner owner;
    const std::uint8_t* body = data + 1;
    const std::size_t length = size - 1;
    switch (data[0] % 3) {
    case 0: {
        CHKReportType first(&owner), second(&owner);
        HKFuzzRoundTrip(first, second, body, length);
        break;
    }
    case 1: {
        CHKPhysicalParams first, second;
        first.Reset();
        second.Reset();
        HKFuzzRoundTrip(first, second, body, length);
        break;
    }
    default: {
        CHKReportType kind(&owner);
        COldHKReportConverter converter(kind);
        converter.Convert(body, length, CStr(u"Kr"));
        break;
    }
    }
    return 0;
}
