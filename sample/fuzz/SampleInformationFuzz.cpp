// Fuzzes the gas-adsorption sample information: the first byte picks the reader (the section,
// the user-parameter list, one parameter, or the older instruments' fills), the rest is its
// input. No input may crash or read past its bytes; the list always holds three parameters;
// whatever reads writes and reads back to the same bytes, and is described.

#include "foundation/LogDispatch.h"
#include "foundation/NMeta.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/fuzz/CompanionFuzz.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

class Root : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

void CheckThree(const CUserParameterList& list) {
    if (list.GetCount() != CUserParameterList::kCount) std::abort();
}

std::string Written(const CDataContainer& c) {
    std::ostringstream out;
    c.WriteToStream(out);
    return out.str();
}

// Reads `bytes`; when that succeeds, the written form must read back and write the same again.
template <class T>
bool CheckRoundTrip(T& first, T& second, const std::string& bytes) {
    std::istringstream in(bytes);
    if (!first.ReadFromStream(in)) return false;
    const std::string out = Written(first);
    std::istringstream again(out);
    if (!second.ReadFromStream(again)) std::abort();
    if (Written(second) != out) std::abort();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const bool registered = [] {
        RegisterSampleInformationDescriptors();
        RegisterUserParameterDescriptors();
        RegisterGasAdsSmpInfoDescriptors();
        return true;
    }();
    (void)registered;
    ScopedMessageLog log;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Root root;
    switch (data[0] % 4) {
    case 0: {
        CGasAdsSmpInfo a(&root), b(&root);
        CheckRoundTrip(a, b, bytes);
        CheckThree(a.GetUserParameters());
        Describe(a);
        break;
    }
    case 1: {
        CUserParameterList a, b;
        CheckRoundTrip(a, b, bytes);
        CheckThree(a);
        for (const CUserParameter& p : a) Describe(p);
        break;
    }
    case 2: {
        CUserParameter a, b;
        CheckRoundTrip(a, b, bytes);
        Describe(a);
        break;
    }
    default: {
        CGasAdsSmpInfo info(&root);
        info.FillFromGasDataRecord(bytes);
        info.FillFromLegacyHeader(bytes);
        info.FillFromLegacyHeaderAbs(bytes);
        info.ResetFromLegacyHeader(bytes);
        CGasAdsSmpInfo back(&root);
        std::istringstream in(Written(info));
        if (!back.ReadFromStream(in) || Written(back) != Written(info)) std::abort();
        Describe(info);
        FuzzCompanionFiles(bytes);
        break;
    }
    }
    return 0;
}
