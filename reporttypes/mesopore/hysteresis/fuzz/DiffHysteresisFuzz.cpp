// Fuzzes the difference-hysteresis record: the bytes are the record (any version, the four part
// flags, the smoothing and the model choice). None may crash, read outside the bytes or allocate
// what a count claims without the bytes behind it. Whatever reads is written back, read again
// and written again to the same bytes.

#include "reporttypes/mesopore/hysteresis/CDiffHysteresisReport.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The report options a kind belongs to.
class FuzzOwner : public CCoordSubset {
public:
    FuzzOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FuzzOwner owner;
    auto record = std::make_unique<CDiffHysteresisReport>(&owner);
    std::istringstream in(bytes);
    if (!record->ReadFromStream(in)) return 0;
    std::ostringstream first;
    Require(record->WriteToStream(first));
    auto again = std::make_unique<CDiffHysteresisReport>(&owner);
    std::istringstream back(first.str());
    Require(again->ReadFromStream(back));
    std::ostringstream second;
    Require(again->WriteToStream(second));
    Require(first.str() == second.str());
    return 0;
}
