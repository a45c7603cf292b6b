/*
 * Keeps the PC's copy of a unit's calibration, reconciles it with the record the unit reports and
 * turns it into texts for the configuration dialog. The constructor loads the file over default
 * values; MergeFromUnit then takes newer points from the unit and saves. A point counts as present
 * when its time is valid, and the same test decides both the calibrated state and which texts
 * appear.
 */
#include "degas/calibration/CCalData412.h"

#include "editor/fields/CVHEditorBase.h"
#include "editor/fields/CVHStaticField.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "instrument/CInstConfigBase.h"
#include "platform/sys/Clock.h"
#include "resources/ids/DegasCalibration.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

CStr CalDateText(std::int32_t t) {
    CTimeStamp stamp;
    stamp.SetFromTime64(t);
    return stamp.FormatLocal();
}

// The offset as the pressure it stands for, worked in single precision as the unit does.
float CalOffsetPressure(float offset) {
    // An offset equal to the nominal one gives a pressure of 0.
    return (offset - SCalibrationRecord::kNominalOffset) * SCalibrationRecord::kNominalScale;
}

// The nominal scale gives 100, one 2 % above it 102.
float CalScalePercent(float scale) { return scale / SCalibrationRecord::kNominalScale * 100.0f; }

// Unlike ==, this finds a NaN equal to an identical NaN, and it tells 0.0 from -0.0.
bool SameCalBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// One calibration point: its time in the stored and the unit's record and its values.
struct SCalPoint {
    // Member pointers let one loop handle the points, though their fields have different names.
    std::int32_t SCalibrationRecord::*time;
    float SCalibrationRecord::*first;
    float SCalibrationRecord::*second;  // null for a pressure point
};

} // namespace

CCalData412::CCalData412(const std::shared_ptr<CInstConfigBase>& config)
    : CCoordSubset(config ? config->GetCalibrationFile() : CFileSpec(), 3, 0), CInstConfigData(config) {
    // The defaults go in first, so a file that cannot be read leaves a defined record.
    Reset();
    Reload();
    if (!IsOpen() && config && !config->IsDemo())
        ShowMessage(CStr().AssignFormat(FormatFromResource(res::IDS_CAL_OPEN_FAILED) % GetFileSpec().GetFullPath()));
    Register();
}

CCalData412::~CCalData412() = default;

void CCalData412::Reset() { m_Record.Reset(); }

bool CCalData412::ReadBody(std::istream& in) {
    Reset();
    return m_Record.ReadBody(in);
}

bool CCalData412::WriteBody(std::ostream& out) const { return m_Record.WriteBody(out); }

// Requires the same five times that the merge handles; the gauge's atmosphere point is not asked
// for.
bool CCalData412::IsFullyCalibrated() const {
    const SCalibrationRecord& r = m_Record;
    return SCalibrationRecord::IsValidTime(r.offsetTime) && SCalibrationRecord::IsValidTime(r.scaleTime) &&
           SCalibrationRecord::IsValidTime(r.gaugeVacTime) && SCalibrationRecord::IsValidTime(r.servoLowTime) &&
           SCalibrationRecord::IsValidTime(r.servoHighTime);
}

void MergeCalibrationRecord(SCalibrationRecord& stored, SCalibrationRecord& unit, std::int32_t now, bool& older,
                            bool& updated, bool& dated) {
    older = updated = dated = false;
    using R = SCalibrationRecord;
    // The gauge's atmosphere point is never taken from the unit.
    static const SCalPoint kPoints[] = {
        {&R::offsetTime, &R::offset, nullptr},
        {&R::scaleTime, &R::scale, nullptr},
        {&R::servoLowTime, &R::servoLow, &R::servoLowCounts},
        {&R::servoHighTime, &R::servoHigh, &R::servoHighCounts},
        {&R::gaugeVacTime, &R::gaugeVacReading, &R::gaugeVacPressure},
    };
    // Points are decided independently, so one merge can set both `older` and `updated`. Stored
    // 200 against unit 100 keeps the stored point and sets `older`; stored 100 against unit 200
    // takes the unit's and sets `updated`.
    for (const SCalPoint& p : kPoints) {
        std::int32_t& u = unit.*p.time;
        std::int32_t& t = stored.*p.time;
        if (u == -1) {
            // Dating comes before the comparison, so an undated point competes as if made now. `u`
            // refers into the caller's record, which therefore changes too.
            u = now;
            dated = true;
        }
        // Compared as bits: a NaN from the unit is a value like any other, taken once.
        const bool differs = !SameCalBits(unit.*p.first, stored.*p.first) ||
                             (p.second && !SameCalBits(unit.*p.second, stored.*p.second));
        if (u < t) {
            older = true;
        } else if (u > t || differs) {
            // With equal times but different values the unit's point is taken without setting
            // `updated`, so the caller does not report the unit as newer.
            if (u > t) updated = true;
            t = u;
            stored.*p.first = unit.*p.first;
            if (p.second) stored.*p.second = unit.*p.second;
        }
    }
}

void CCalData412::MergeFromUnit(SCalibrationRecord& unit, bool& older, bool& updated, bool& dated, bool force) {
    older = updated = dated = false;
    // A forced copy compares and dates nothing: the three flags stay false and a time of -1 is
    // kept as it came.
    if (force) m_Record.FromBytes(unit.ToBytes());
    else
        MergeCalibrationRecord(m_Record, unit, static_cast<std::int32_t>(sys::CurrentClock().WallTime()), older, updated,
                               dated);
    Save();
}

bool CCalData412::Save() {
    // The commit is reached only after a successful write. A file that was not open counts as a
    // failure and is reported as well.
    const bool written = IsOpen() && SaveToFileSpec(GetFileSpec()) != 0 && CommitFile() != 0;
    // Named by the file this save wrote, not the configuration's other copy.
    if (!written)
        ShowMessage(CStr().AssignFormat(FormatFromResource(res::IDS_CAL_SAVE_FAILED) % GetFileSpec().GetFullPath()));
    return written;
}

CStr CCalData412::GetConfigText(int i) const {
    const SCalibrationRecord& r = m_Record;
    const bool offsetValid = SCalibrationRecord::IsValidTime(r.offsetTime);
    const bool scaleValid = SCalibrationRecord::IsValidTime(r.scaleTime);
    switch (i) {
    case 0:
        return offsetValid ? CalDateText(r.offsetTime) : CStr();
    case 1:
        return offsetValid ? DCalPressure1000Scale(CalOffsetPressure(r.offset)).FormatWithUnit() : CStr(u"None");
    case 2:
        return scaleValid ? CalDateText(r.scaleTime) : CStr();
    case 3: {
        if (!scaleValid) return CStr(u"None");
        char text[64];
        // The nominal scale prints as "100.00 %".
        std::snprintf(text, sizeof text, "%0.2f %%", static_cast<double>(CalScalePercent(r.scale)));
        return CStr::FromUtf8(text);
    }
    case 4:
        return SCalibrationRecord::IsValidTime(r.gaugeVacTime) ? CalDateText(r.gaugeVacTime) : CStr();
    case 5:
        // The servo date needs both points and is the later of the two: times 1000 and 2000 show
        // the date of 2000.
        if (!SCalibrationRecord::IsValidTime(r.servoLowTime) || !SCalibrationRecord::IsValidTime(r.servoHighTime))
            return CStr();
        return CalDateText(std::max(r.servoLowTime, r.servoHighTime));
    default:
        return CStr();
    }
}

// The caller must pass a pointer that was a CVHEditorBase* before it became void*; a pointer to
// another base of the same object would be misread.
void CCalData412::FillConfigPage(void* page) { FillConfigDialog(static_cast<CVHEditorBase*>(page)); }

void CCalData412::FillConfigDialog(CVHEditorBase* dialogEditor) {
    // A null editor clears the remembered dialog and adds no fields.
    m_pDialog = dialogEditor;
    if (!dialogEditor) return;
    for (int i = 0; i < kConfigControlCount; ++i)
        dialogEditor->AddField(new CVHStaticField(kFirstConfigControl + i, GetConfigText(i)));
}
