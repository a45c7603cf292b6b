// Fuzzes the readers of stored step scripts, degas records, schedule tables, report lists, the
// log monitor's and the analysis monitor's records, the service-test wizard's record, and the
// unit's answers on the schedule channel as both monitors hear them:
// any bytes must neither crash nor over-allocate, a refused script must leave nothing attached,
// and whatever reads must write a record that reads back. Older forms are read with conversions (a version-1 row keeps a soak
// temperature later versions clamp), so the written form must be stable from its second pass.

#include "datafiles/CAnalysisSamplesData.h"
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
#include "schedule/run/CScrAnlMon.h"
#include "schedule/run/CScrLogMonitor.h"
#include "schedule/scheddiag/CScrScheduleDiagnosticData.h"
#include "schedule/servicetest/CServiceTestWizard.h"
#include "schedule/steps/RegisterPrepUnitSteps.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <sstream>
#include <string>

namespace {

std::size_t ReadWordAt(const std::uint8_t* p) { return static_cast<std::size_t>(p[0] | (p[1] << 8)); }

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

class FuzzAnlMon : public CScrAnlMon {
public:
    explicit FuzzAnlMon(CScrCommTransport* transport) : CScrAnlMon(nullptr, transport, nullptr, nullptr) {}
    CStr GetPromptCaption() override { return {}; }
    CStr GetPromptText(std::uint8_t, std::uint16_t) override { return {}; }
    bool BuildProgram(CScrScriptDVL&) override { return false; }
    std::uint16_t GetStepCount() override { return 0; }
    void OnRunStarted() override {}
    std::uint16_t OnRunEnding() override { return 0; }
    void OnRunInfo() override {}
    void OnDataPoints(const CScrBlockView& reply, std::uint16_t firstNew) override {
        // Every point the reply claims must lie within its bytes.
        for (unsigned i = firstNew; i < reply.GetRecordCount(); ++i)
            if (!reply.GetRecord(i)) std::abort();
    }
    void OnLogStarted() override {}
    void OnLogFinished() override {}
    void OnRunFinished() override {}
};

// A schedule channel without a link: what the monitors send comes straight back.
class FuzzScrTransport : public CScrCommTransport {
public:
    FuzzScrTransport() : CScrCommTransport(nullptr) {}
};

// Answers 11, 12 and 13 as the unit sends them: [id][u16 length][payload], one after another.
void FeedScheduleAnswers(const std::string& bytes) {
    FuzzScrTransport transport;
    CScrLogMonitor logMonitor(&transport, CScrLogMonitor::kSubsetId, nullptr, nullptr,
                              [](const std::uint8_t* item, std::size_t size, CScrLogMonitor&, const std::shared_ptr<CInstConfigBase>&) {
                                  if (size < 4 || ReadWordAt(item) != size) std::abort();
                              },
                              CFileSpec());
    logMonitor.Start();
    FuzzAnlMon monitor(&transport);
    monitor.GetLog().SetMode(CScrAnlMonLog::kRunning);
    monitor.GetTable().SetMode(CScrAnlMonTable::kFinishing);
    monitor.GetTable().Attach(&transport);
    std::size_t at = 0;
    while (at + 3 <= bytes.size()) {
        static const std::uint8_t ids[] = {11, 12, 13};
        const std::uint8_t id = ids[static_cast<std::uint8_t>(bytes[at]) % 3];
        std::size_t length = static_cast<std::uint8_t>(bytes[at + 1]) | (static_cast<std::uint8_t>(bytes[at + 2]) << 8);
        at += 3;
        length = std::min(length, bytes.size() - at);
        std::vector<std::uint8_t> message(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length));
        message.reserve(1);
        transport.OnMessageReceived(id, message.data(), static_cast<std::uint32_t>(message.size()));
        at += length;
    }
}

// The analysis monitor's state record: what reads must write what it read.
void CheckAnlMonRecord(const std::string& bytes) {
    FuzzAnlMon first(nullptr);
    std::istringstream in(bytes);
    first.Read(in);
    if (in.fail()) return;
    std::ostringstream once;
    first.Write(once);
    FuzzAnlMon second(nullptr);
    std::istringstream again(once.str());
    second.Read(again);
    std::ostringstream twice;
    second.Write(twice);
    if (again.fail() || twice.str() != once.str() || once.str() != bytes.substr(0, once.str().size())) std::abort();
}

// The service-test wizard's record, of every kind, read while the unit's state is unknown, idle
// or running (a stored run restores the analysis state and its monitor record).
void CheckWizardRecord(const std::string& bytes) {
    if (bytes.empty()) return;
    const auto mode = static_cast<std::uint8_t>(bytes[0]);
    const int kind = mode % 4;
    const int unit = (mode / 4) % 3;  // 0 no status yet, 1 idle, 2 running
    FuzzScrTransport transport;
    if (unit != 0) {
        std::vector<std::uint8_t> status(CScrCommTransport::kStateSize, 0);
        status[4] = unit == 2 ? 1 : 0;
        transport.OnMessageReceived(11, status.data(), static_cast<std::uint32_t>(status.size()));
    }
    CheckRoundTrip(bytes.substr(1), [&] { return std::make_unique<CServiceTestWizard>(kind, &transport, nullptr, true); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScopedMessageLog log;
    RegisterUnitSteps();
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The scheduled-diagnostic plan: script counts must not allocate past the bytes.
    if (data[0] == 0xFE) {
        CheckWizardRecord(bytes);
        return 0;
    }
    if (data[0] == 0xFF) {
        CheckRoundTrip(bytes, [] { return std::make_unique<CScrScheduleDiagnosticData>(CFileSpec(), nullptr); });
        return 0;
    }
    switch (data[0] % 15) {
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
    case 10: {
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
    // The run side: the log monitor's and analysis monitor's records, unit answers.
    case 11:
        CheckRoundTrip(bytes, [] {
            return std::make_unique<CScrLogMonitor>(nullptr, CScrLogMonitor::kSubsetId, nullptr, nullptr,
                                                    CScrLogMonitor::ItemHandler(), CFileSpec());
        });
        break;
    case 12:
        CheckAnlMonRecord(bytes);
        break;
    case 14:
        // The run's list of sample files: paths of files that are not there are dropped.
        CheckRoundTrip(bytes, [] { return std::make_unique<CAnalysisSamplesData>(300, 3, 1, 8); });
        break;
    default:
        FeedScheduleAnswers(bytes);
        break;
    }
    return 0;
}
