// The stored records of the scripted reports fed fuzzed bytes: a script list of any version, a
// Python-computed schedule report, a schedule report list holding one, and the control values a
// user-defined report document keeps (read for its page without Python). A record that reads
// is written back and must read again to the same bytes.

#include "schedule/document/CScrRptList.h"
#include "udr/CScrRptUDR.h"
#include "udr/KeptControlValues.h"
#include "udr/CUDRScripts.h"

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
    static const bool registered = (RegisterScheduleScriptReport(), true);
    (void)registered;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        CUDRScripts a, b;
        RoundTrip(bytes, a, b);
    }
    {
        CScrRptUDR a(1), b(1);
        RoundTrip(bytes, a, b);
    }
    {
        std::istringstream in(bytes);
        CScrRptList list(1);
        if (list.ReadFromStream(in)) {
            std::ostringstream out;
            list.WriteToStream(out);
        }
    }
    for (const auto& kept : NMultiType::ReadKeptControlValues(CStr::FromUtf8(bytes)))
        if (kept.second.GetLength() > 201) std::abort();  // 200 characters at most, then an ellipsis
    return 0;
}
