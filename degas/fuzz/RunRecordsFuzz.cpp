// Fuzzes a unit's run records as stored: a port record, the port data section of the state
// file (versions 1 and 2), the quick-start section of the ".cfg" file and the evacuate/backfill
// values and the evacuate/backfill wizard's record. Whatever reads is written back, and what was written reads back to the same bytes.

#include "degas/runs/CPortState.h"
#include "degas/runs/DegasRunData.h"
#include "degas/runs/NEvacBackfillCond.h"
#include "degas/runs/NEvacBackfillWizard.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

template <class Make>
void FuzzRunRecordRoundTrip(const std::string& bytes, Make make) {
    auto first = make();
    std::istringstream in(bytes);
    if (!first->ReadFromStream(in)) return;
    std::ostringstream out;
    if (!first->WriteToStream(out)) return;
    auto second = make();
    std::istringstream again(out.str());
    if (!second->ReadFromStream(again)) std::abort();
    std::ostringstream out2;
    if (!second->WriteToStream(out2) || out2.str() != out.str()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] & 7) {
    case 0:
        FuzzRunRecordRoundTrip(bytes, [] { return std::make_unique<CPortState>(); });
        break;
    case 1:
        FuzzRunRecordRoundTrip(bytes, [] { return std::make_unique<NDVL::CDegasSamplesData>(nullptr); });
        break;
    case 2:
        FuzzRunRecordRoundTrip(bytes, [] { return std::make_unique<NDVL::CQuickStartData>(nullptr); });
        break;
    case 3:
        FuzzRunRecordRoundTrip(bytes, [] { return std::make_unique<NEvacBackfill::CCond>(); });
        break;
    default:
        // The evacuate/backfill wizard's section body: the conditions, then six port flags.
        FuzzRunRecordRoundTrip(bytes, [] {
            auto config = std::make_shared<CEvacBackfillConfig412>(true, nullptr, nullptr);
            return std::make_unique<CWizTypeEvacBackfill412>(config, nullptr, nullptr, nullptr);
        });
        break;
    }
    return 0;
}
