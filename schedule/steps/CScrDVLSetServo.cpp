/*
 * Sets the servo valve either to a target pressure or off, and stores and describes that choice.
 * The mode and rateLimit together decide which record is sent and how much the details show. The
 * rate and time count only when mode is 0 and the limit is on, yet they are stored in every case.
 */
#include "schedule/steps/CScrDVLSetServo.h"

#include "instrument/script/CScrScriptDVL.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLSetServoEditor.h"
#include "schedule/steps/SaturatingConversion.h"

#include <istream>
#include <ostream>

void CScrDVLSetServo::Reset() {
    mode = 0;
    target = DServoTarget3();
    rate = DEvacRate();
    time = DScrDVLTimeMin();
    rateLimit = 0;
}

bool CScrDVLSetServo::ReadBody(std::istream& in) {
    if (!(ReadFlag(in, mode) && ReadNumber(in, target) && ReadNumber(in, rate) && ReadNumber(in, time))) return false;
    // A format-1 body ends after the time, so reading a flag here would take bytes that follow the
    // body. The limit is set on, unlike the 0 that Reset gives a new step.
    if (GetStoredVersion() < 2) {
        rateLimit = 1;
        return true;
    }
    return ReadFlag(in, rateLimit);
}

bool CScrDVLSetServo::WriteBody(std::ostream& out) const {
    WriteFlag(out, mode);
    WriteNumber(out, target);
    WriteNumber(out, rate);
    WriteNumber(out, time);
    WriteFlag(out, rateLimit);
    return out.good();
}

std::unique_ptr<CScrAnlStep> CScrDVLSetServo::Clone() const { return std::make_unique<CScrDVLSetServo>(*this); }

CStr CScrDVLSetServo::GetTypeName() const { return CStr(res::IDS_STEP_SET_SERVO); }

CStr CScrDVLSetServo::GetSummary() const {
    if (mode == 0) return FormatText(res::IDS_SERVO_TARGET_FMT, {Plain(target.Get())});
    if (mode == 1) return CStr(res::IDS_SERVO_OFF);
    return GetTypeName();
}

CStr CScrDVLSetServo::GetDetails() const {
    // Only a limited evacuation has more to tell than the summary.
    if (mode == 0 && rateLimit != 0)
        return FormatText(res::IDS_SERVO_LIMITED_FMT, {Plain(target.Get()), Plain(rate.Get()), time.Format()});
    return GetSummary();
}

// A limited evacuation has its own record; plain control and switching off share the other one.
// Other modes send nothing.
void CScrDVLSetServo::EmitRecords(CScrScriptDVL& buffer, std::uint16_t, SScrDataSetList&) {
    if (mode == 0 && rateLimit != 0) {
        TRecordPayload<CScrScriptDVL::kServoEvacSize> payload;
        payload.F32(static_cast<float>(target.Get()));
        payload.F32(static_cast<float>(rate.Get()));
        // The factor turns minutes into milliseconds: 1.5 becomes 90000.
        payload.U32(SaturateToU32(time.Get() * 60000.0));
        payload.U32(1);
        buffer.WriteServoEvac(payload.data());
    } else if (mode == 0 || mode == 1) {
        TRecordPayload<CScrScriptDVL::kServoSize> payload;
        // Mode 0 with a target of 5 sends 5.0 and 1. Mode 1 sends 0.0 and 0, so a target left in
        // the step does not reach the record.
        payload.F32(mode == 0 ? static_cast<float>(target.Get()) : 0.0f);
        payload.U32(mode == 0 ? 1u : 0u);
        buffer.WriteServo(payload.data());
    }
}

bool CScrDVLSetServo::Edit(ui::Window* parent, bool editable, SScrDataSetList&, bool) {
    CScrDVLSetServoEditor editor(parent, *this, editable);
    return editor.RunModal();
}
