// The sample's user-defined report section (both versions, with either form of the old record)
// and one slot's configuration, fed fuzzed bytes. A record that reads is written back and must
// read again to the same bytes; one that fails leaves the defaults.

#include "udr/CUDRScripts.h"
#include "udr/CUDRType.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

template <class T>
void RoundTrip(const std::string& bytes, T& first, T& second) {
    std::istringstream in(bytes);
    if (!first.ReadFromStream(in)) return;
    std::ostringstream out;
    first.WriteToStream(out);
    std::istringstream again(out.str());
    if (!second.ReadFromStream(again)) std::abort();
    std::ostringstream twice;
    second.WriteToStream(twice);
    if (twice.str() != out.str()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        NGasAds::CUDRType a(static_cast<CCoordSubset*>(nullptr)), b(static_cast<CCoordSubset*>(nullptr));
        std::istringstream in(bytes);
        if (!a.ReadFromStream(in)) {
            // A refused record is the reset one.
            if (!a.GetConcreteState()->scripts->GetScripts().empty() || a.GetConcreteState()->configs[0]->inUse != 0)
                std::abort();
        }
        RoundTrip(bytes, a, b);
    }
    {
        NGasAds::SUDRConfig a, b;
        RoundTrip(bytes, a, b);
    }
    return 0;
}
