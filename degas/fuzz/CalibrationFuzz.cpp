// Fuzzes a unit's calibration record: any bytes read as a stored record (with its version
// byte) either fail or write back the same 64 bytes; any two 64-byte records merge so that no
// stored time goes back, the atmosphere point stays, and the older flag tells of a point the
// unit had earlier. A unit's log item is worded and routed, or dropped, without reading past it.
// A 72-byte record answered by the unit merges into the calibration system's copy: a default
// restore is taken as it came, any other leaves no point undated that the unit dated.

#include "degas/CInstConfig412.h"
#include "degas/UnitLogItems.h"
#include "degas/calibration/CCalData412.h"
#include "degas/calibration/CCalSystemDVL.h"
#include "foundation/LogDispatch.h"
#include "link/LinkFrame.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

void FuzzCalibrationBody(const std::string& bytes) {
    std::istringstream in(bytes);
    SCalibrationRecord record;
    if (!record.ReadFromStream(in)) return;
    std::ostringstream out;
    if (!record.WriteToStream(out)) std::abort();
    if (out.str() != bytes.substr(0, out.str().size()) || out.str().size() != SCalibrationRecord::kSize + 1) std::abort();
}

void FuzzCalibrationMerge(const std::string& bytes) {
    if (bytes.size() < 2 * SCalibrationRecord::kSize) return;
    SCalibrationRecord stored, unit;
    if (!stored.FromBytes(bytes.substr(0, SCalibrationRecord::kSize)) ||
        !unit.FromBytes(bytes.substr(SCalibrationRecord::kSize, SCalibrationRecord::kSize)))
        std::abort();
    SCalibrationRecord before;
    before.FromBytes(stored.ToBytes());
    constexpr std::int32_t kNow = 1'700'000'000;
    bool older = false, updated = false, dated = false;
    MergeCalibrationRecord(stored, unit, kNow, older, updated, dated);
    using R = SCalibrationRecord;
    bool anyOlder = false;
    for (std::int32_t R::*time : {&R::offsetTime, &R::scaleTime, &R::servoLowTime, &R::servoHighTime, &R::gaugeVacTime}) {
        if (unit.*time == -1) std::abort();  // every -1 was dated
        if (stored.*time != std::max(before.*time, unit.*time)) std::abort();
        anyOlder = anyOlder || unit.*time < before.*time;
    }
    if (anyOlder != older) std::abort();
    if (stored.gaugeAtmTime != before.gaugeAtmTime || stored.ToBytes().substr(28, 4) != before.ToBytes().substr(28, 4) ||
        stored.ToBytes().substr(36, 4) != before.ToBytes().substr(36, 4))
        std::abort();
    // Merging the same record again changes nothing more.
    const std::string once = stored.ToBytes();
    MergeCalibrationRecord(stored, unit, kNow, older, updated, dated);
    if (stored.ToBytes() != once || updated || dated) std::abort();
}

// A unit's log item: any bytes are worded and routed, or dropped, without reading past them.
class FuzzLogMonitor : public IUnitLogMonitor {
public:
    void LogWarningText(const CStr&) override {}
    void WriteUnitLog(const CStr&, const std::uint8_t*) override {}
    void WritePortLog(int port, const CStr&, const std::uint8_t*) override {
        if (port < 0 || port > 5) std::abort();
    }
    bool DescribeStep(std::uint16_t, CStr& text) override {
        text = CStr(u"step");
        return true;
    }
    void LogDropped(const CStr&) override {}
};

void FuzzLogItem(const std::string& bytes) {
    static const std::shared_ptr<CInstConfigBase> config = std::make_shared<CInstConfig412>(1);
    // An exact-size copy, so that any read past the item is caught.
    std::vector<std::uint8_t> item(bytes.begin(), bytes.end());
    FuzzLogMonitor monitor;
    HandleLogItem(item.data(), item.size(), monitor, config, nullptr);
}

// Keeps nothing: the calibration file cannot be written here, and its message would pile up.
class FuzzQuietLog : public CLogUIInterface {
public:
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override {
        return {};
    }
    bool WasClosedAbnormally() override { return false; }
    bool RecordEntry(const SLogEntry&) override { return true; }
    SLogAnswer ShowEntry(const SLogEntry&, ui::Window*) override { return kAnswerFirst; }
};

void FuzzCalibrationRecord(const std::string& bytes) {
    if (bytes.size() < CComDVLOpFE::kRecordSize) return;
    static const bool installed = InstallMessageLog(std::make_unique<FuzzQuietLog>()) >= 0;
    (void)installed;
    static const auto config = std::make_shared<CInstConfig412>(1);
    static CCalSystemDVL system(config, nullptr);
    std::vector<std::uint8_t> record(bytes.begin(), bytes.begin() + CComDVLOpFE::kRecordSize);
    system.SetPending(static_cast<std::int32_t>(ReadLong(record.data() + 68) & 3), 1.0);
    system.OnCalibrationRecord(record.data(), *config, nullptr);
    if (system.GetPendingKind() != CCalSystemDVL::PendingNone) std::abort();
    if (static_cast<std::int32_t>(ReadLong(record.data() + 64)) == CCalSystemDVL::kKindDefaultPressure) {
        if (system.GetCalData().GetRecord().ToBytes() != std::string(bytes.data(), SCalibrationRecord::kSize)) std::abort();
        return;
    }
    using R = SCalibrationRecord;
    const R& stored = system.GetCalData().GetRecord();
    // An undated point a default restore left behind is dated by any unit time from -1 up.
    R sent;
    sent.FromBytes(bytes.substr(0, SCalibrationRecord::kSize));
    for (std::int32_t R::*time : {&R::offsetTime, &R::scaleTime, &R::servoLowTime, &R::servoHighTime, &R::gaugeVacTime})
        if (stored.*time == -1 && sent.*time >= -1) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 7) == 7) FuzzCalibrationRecord(bytes);
    else if ((data[0] & 3) == 2) FuzzLogItem(bytes);
    else if (data[0] & 1) FuzzCalibrationMerge(bytes);
    else FuzzCalibrationBody(bytes);
    return 0;
}
