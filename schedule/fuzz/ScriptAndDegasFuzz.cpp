// Fuzzes the readers of stored step scripts, degas records, schedule tables and report lists:
// any bytes must neither crash nor over-allocate, a refused script must leave nothing attached,
// and whatever reads must write a record that reads back. Older forms are read with conversions (a version-1 row keeps a soak
// temperature later versions clamp), so the written form must be stable from its second pass.

#include "degas/CDegasCond.h"
#include "degas/CDegasTable.h"
#include "foundation/LogDispatch.h"
#include "schedule/CScrAnlScript.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrAnalysisCond.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CScrReportOpt.h"
#include "schedule/document/CScrSampleInfo.h"
#include "schedule/document/CScrRptList.h"
#include "schedule/steps/RegisterPrepUnitSteps.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <sstream>
#include <string>

namespace {

// The unit's registry with its eleven step types, so every step body reader runs here.
void RegisterUnitSteps() {
    static const bool done = [] {
        RegisterPrepUnitSteps();
        return true;
    }();
    (void)done;
}

template <class T>
std::string Written(const T& record) {
    std::ostringstream out;
    record.WriteToStream(out);
    return out.str();
}

// Reads the bytes into a fresh record, or nothing when they do not read.
template <class Make>
bool Reread(const std::string& bytes, Make make, std::string& written) {
    auto record = make();
    std::istringstream in(bytes);
    if (!record->ReadFromStream(in)) return false;
    written = Written(*record);
    return true;
}

template <class Make>
void CheckRoundTrip(const std::string& bytes, Make make) {
    std::string once, twice, thrice;
    if (!Reread(bytes, make, once)) return;
    if (!Reread(once, make, twice) || !Reread(twice, make, thrice) || thrice != twice) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScopedMessageLog log;
    RegisterUnitSteps();
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 11) {
    case 0: {
        CScrAnlScript script(1);
        std::istringstream in(bytes);
        if (!script.ReadFromStream(in) && (script.GetStepCount() != 0 || script.GetDataSets().GetCount() != 0))
            std::abort();
        CheckRoundTrip(bytes, [] { return std::make_unique<CScrAnlScript>(1); });
        break;
    }
    case 1:
        CheckRoundTrip(bytes, [] { return std::make_unique<CDegasCond>(nullptr, 725); });
        break;
    case 2:
        CheckRoundTrip(bytes, [] { return std::make_unique<CDegasTable>(4); });
        break;
    case 3:
        CheckRoundTrip(bytes, [] { return std::make_unique<CDegasTableEntry>(); });
        break;
    case 4:
        // A collected-data table's block list: stored counts must not allocate past the bytes.
        CheckRoundTrip(bytes, [] { return std::make_unique<CScrCollTableData>(nullptr); });
        break;
    case 5:
        CheckRoundTrip(bytes, [] { return std::make_unique<CScrRptList>(1); });
        break;
    // The schedule's sections, every stored version (older ones are written back as the newest).
    case 6:
        CheckRoundTrip(bytes, [] { return std::make_unique<CScrAnalysisCond>(1, CFileSpec(), 0); });
        break;
    case 7:
        CheckRoundTrip(bytes, [] { return std::make_unique<CScrReportOpt>(1, CFileSpec(), 0); });
        break;
    case 8:
        CheckRoundTrip(bytes, [] { return std::make_unique<CScrSampleInfo>(1, nullptr); });
        break;
    case 9:
        CheckRoundTrip(bytes, [] { return std::make_unique<CScrCollectedData>(nullptr); });
        break;
    default: {
        // The unit's recording records, split at the first byte's lengths: whatever is taken
        // keeps the table's counts and blocks consistent enough to write.
        CScrCollectedData collected(nullptr);
        std::size_t at = 0;
        while (at < bytes.size()) {
            const std::size_t length = std::min<std::size_t>(bytes.size() - at, 12u + static_cast<std::uint8_t>(bytes[at]) * 8u);
            collected.AddDataRecord(std::string_view(bytes).substr(at, length));
            at += length;
        }
        std::ostringstream out;
        collected.WriteToStream(out);
        break;
    }
    }
    return 0;
}
