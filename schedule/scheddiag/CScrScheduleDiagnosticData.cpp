/*
 * Keeps a plan of four schedules in memory, moves it to and from its file section, and turns a
 * schedule's scripts into result files. ReadBody and WriteBody mirror each other field by field,
 * so a change to one needs the same change in the other. Access to a schedule clamps its index,
 * while the result folders turn down an index outside 0 to 3. The seam class owns one plan and
 * forwards the instrument framework's calls to it; the install function registers the factory that
 * makes the seam.
 */
#include "schedule/scheddiag/CScrScheduleDiagnosticData.h"

#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/ScheduleChecker.h"
#include "platform/sys/Clock.h"
#include "resources/ids/Instrument.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/ScheduleDocuments.h"
#include "schedule/scheddiag/CScrSchedDiagDlg.h"

#include <boost/format.hpp>

#include <array>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

// The user-diagnostic folder ("service/userdiag").
constexpr std::int32_t kSchedDiagUserDiagKind = 4;
// A stored file spec is at least its tag, version and an empty text.
constexpr std::uint64_t kSchedDiagMinSpecBytes = 4;

// Schedule index to the text that names its result folder; fixed for the program's life.
constexpr std::array<unsigned, CScrScheduleDiagnosticData::kSchedules> kSchedDiagFolderTexts = {
    res::IDS_SCHED_FREQUENCY_BASE, res::IDS_SCHED_FREQUENCY_BASE + 1, res::IDS_SCHED_FREQUENCY_BASE + 2,
    res::IDS_SCHED_FREQUENCY_BASE + 3};

// Empty when there is no file subsystem; GetResultFolder passes that on, and CreateResultFolders
// then makes nothing.
CStr SchedDiagUserFolder() {
    const CFileSubsystem* files = GetFileSubsystem();
    return files ? files->FindDirectoryInfo(kSchedDiagUserDiagKind).GetFolder() : CStr();
}

} // namespace

// tm_year counts from 1900, so 71 is 1971, and a tm_isdst of -1 leaves it to the conversion to
// settle daylight saving. A result of -1 counts as failure and is thrown, which also ends a Reset
// or the constructor.
std::int64_t CScrScheduleDiagnosticData::DefaultWindowTime() {
    std::tm t{};
    t.tm_year = 71;
    t.tm_mon = 0;
    t.tm_mday = 1;
    t.tm_isdst = -1;
    const std::int64_t value = sys::CurrentClock().FromLocalTime(t);
    if (value == -1) throw std::invalid_argument("scheduled-diagnostic default time");
    return value;
}

CScrScheduleDiagnosticData::CScrScheduleDiagnosticData(const CFileSpec& file, std::shared_ptr<CInstConfigBase> config)
    : CCoordSubset(file, 3, 0), m_pConfig(std::move(config)) {
    // Defaults go in first, because a file that does not open leaves them standing as the plan.
    Reset();
    Reload();
    if (!IsOpen())
        LogWarning(CStr(FormatFromResource(res::IDS_SCHED_DIAG_NOT_OPENED) % file.GetCompactPath(54)));
}

CScrScheduleDiagnosticData::~CScrScheduleDiagnosticData() = default;

void CScrScheduleDiagnosticData::Reset() {
    for (int i = 0; i < kSchedules; ++i) ResetSchedule(i);
    m_Selection = 0;
    m_Weekday = 0;
    m_MonthDay = 0;
}

void CScrScheduleDiagnosticData::ResetSchedule(int i) {
    SScrSchedule& s = GetSchedule(i);
    s = SScrSchedule{};
    // The struct's own times are 0, which is not local midnight in every time zone, so both ends
    // are set here.
    s.windowStart = s.windowEnd = DefaultWindowTime();
    SetStarted(i, false);
}

// A schedule takes 26 bytes besides its scripts and the closing fields take 8, so a plan with no
// scripts is 4 * 26 + 8 = 112 bytes.
bool CScrScheduleDiagnosticData::WriteBody(std::ostream& out) const {
    for (int i = 0; i < kSchedules; ++i) {
        const SScrSchedule& s = GetSchedule(i);
        WriteLE<std::int64_t>(out, s.windowStart);
        WriteLE<std::int64_t>(out, s.windowEnd);
        WriteLE<std::uint32_t>(out, static_cast<std::uint32_t>(s.scripts.size()));
        for (const CFileSpec& script : s.scripts) script.Write(out);
        WriteLE<std::uint16_t>(out, s.ask);
        WriteLE<std::uint16_t>(out, s.askMinutes);
        WriteLE<std::uint16_t>(out, m_Started[Slot(i)]);
    }
    WriteLE<std::int32_t>(out, m_Selection);
    WriteLE<std::uint16_t>(out, m_Weekday);
    WriteLE<std::uint16_t>(out, m_MonthDay);
    // One check at the end covers the earlier writes, since a stream keeps its error state.
    return out.good();
}

bool CScrScheduleDiagnosticData::ReadBody(std::istream& in) {
    for (int i = 0; i < kSchedules; ++i) {
        SScrSchedule s;
        std::uint32_t count = 0;
        if (!ReadLE(in, s.windowStart) || !ReadLE(in, s.windowEnd) || !ReadLE(in, count)) return false;
        // A corrupt count must not turn into a large allocation.
        if (const auto left = RemainingBytes(in); left && static_cast<std::uint64_t>(count) * kSchedDiagMinSpecBytes > *left) {
            // A count of 1000 needs at least 4000 bytes, so with 300 left the read fails here. The
            // product is taken in 64 bits because a count of 0x40000000 times 4 would wrap to 0 in
            // 32. When the remaining size is unknown, the loop below stops at the first script
            // that cannot be read.
            in.setstate(std::ios::failbit);
            return false;
        }
        for (std::uint32_t k = 0; k < count; ++k) {
            CFileSpec script;
            if (!script.Read(in)) return false;
            s.scripts.push_back(std::move(script));
        }
        std::uint16_t started = 0;
        if (!ReadLE(in, s.ask) || !ReadLE(in, s.askMinutes) || !ReadLE(in, started)) return false;
        // Stored only once the whole schedule has been read: if the input ends inside schedule 2,
        // schedules 0 and 1 hold the new values while 2 and 3 keep what they had.
        GetSchedule(i) = std::move(s);
        m_Started[Slot(i)] = started;
    }
    return ReadLE(in, m_Selection) && ReadLE(in, m_Weekday) && ReadLE(in, m_MonthDay);
}

bool CScrScheduleDiagnosticData::Edit() {
    CScrSchedDiagDlg dialog(*this);
    return dialog.RunModal();
}

bool CScrScheduleDiagnosticData::AllListsEmpty() const {
    for (const SScrSchedule& s : m_Schedules)
        if (!s.scripts.empty()) return false;
    return true;
}

bool CScrScheduleDiagnosticData::InWindow(int i, std::int64_t now) const {
    return TimeOfDayInWindow(now, GetSchedule(i).windowStart, GetSchedule(i).windowEnd);
}

void CScrScheduleDiagnosticData::ClearStartedFlags(std::int64_t now) {
    // With a window from 22:00 to 23:00, a call at 22:30 keeps the flag, so the schedule does not
    // start twice, and a call at 23:30 clears it.
    for (int i = 0; i < kSchedules; ++i)
        if (!InWindow(i, now)) SetStarted(i, false);
}

void CScrScheduleDiagnosticData::CreateResultFolders() {
    for (int i = 0; i < kSchedules; ++i) {
        const CStr folder = GetResultFolder(i);
        if (folder.IsEmpty()) continue;
        std::error_code error;
        // This overload reports failure through its argument instead of throwing, so a folder that
        // cannot be made does not keep the others from being tried.
        std::filesystem::create_directories(std::filesystem::path(folder.Str()), error);
    }
}

CStr CScrScheduleDiagnosticData::GetResultFolder(int i) {
    // Checked here because the table lookup has no clamp: index 5 gives an empty text, although
    // GetSchedule(5) would give schedule 3.
    if (i < 0 || i >= kSchedules) return {};
    const CStr base = SchedDiagUserFolder();
    if (base.IsEmpty()) return {};
    std::filesystem::path path(base.Str());
    path /= std::filesystem::path(CStr(kSchedDiagFolderTexts[static_cast<std::size_t>(i)]).Str());
    return CStr(path.u16string() + u"/");
}

CScrScheduleDiagnosticSeam::CScrScheduleDiagnosticSeam(const CFileSpec& file, const std::shared_ptr<CInstConfigBase>& config)
    : m_Data(file, config) {}

bool CScrScheduleDiagnosticSeam::Reload() { return m_Data.LoadFromFileSpec(CFileSpec(), 2) != 0; }

bool CScrScheduleDiagnosticSeam::Save() { return m_Data.SaveToFileSpec(CFileSpec()) != 0; }

// Returns the copies that were saved, in list order, so the result can be shorter than the script
// list: of three scripts whose second does not open, two come back.
std::vector<CFileSpec> CScrScheduleDiagnosticSeam::PrepareSamples(int entry, const CInstConfigBase& config) {
    std::vector<CFileSpec> results;
    // The started schedule's own folder, whichever schedule the dialog showed last.
    const CStr folder = CScrScheduleDiagnosticData::GetResultFolder(entry);
    std::uint16_t counter = 0;
    for (const CFileSpec& script : m_Data.GetSchedule(entry).scripts) {
        CScrSample schedule(config.GetScriptKind(), script, 2, true);
        if (!schedule.IsOpen()) continue;
        CFileSpec out;
        MakeUniqueScheduleFileName(schedule, out, counter, config.GetName(), folder);
        // Without a file name the loop ends, but the copies already saved are still returned.
        if (out.IsEmpty()) break;
        if (schedule.SaveAs(out) != 0) results.push_back(out);
    }
    return results;
}

void InstallScheduleDiagnosticPlan() {
    InstrumentHooks().makeScheduleDiagnosticData = [](const CFileSpec& file, const std::shared_ptr<CInstConfigBase>& config) {
        return std::unique_ptr<IScheduleDiagnosticData>(std::make_unique<CScrScheduleDiagnosticSeam>(file, config));
    };
}
