/*
 * Implements a wait whose waitType, 0 to 10, selects which of the many stored fields count:
 * minutes, seconds, an operator prompt, a pressure or its slope, or a mantle's temperature or its
 * slope. Types 5, 6, 9 and 10 are types 3, 4, 7 and 8 with a time limit added. The body always
 * carries the fields of all types, while GetDetails and EmitRecords pick those of the current one.
 * A new type therefore needs a case in both switches.
 */
#include "schedule/steps/CScrDVLWait.h"

#include "instrument/script/CScrScriptDVL.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLWaitEditor.h"
#include "schedule/steps/SaturatingConversion.h"

#include <istream>
#include <ostream>

namespace {

// Minutes to whole milliseconds for the record: 1.5 gives 90000. A 32-bit word ends at 4294967295
// ms, about 71582 minutes, hence the conversion through SaturateToU32.
std::uint32_t Milliseconds(double minutes) { return SaturateToU32(minutes * 60000.0); }

CStr ComparisonText(std::uint16_t flag) { return CStr(flag != 0 ? res::IDS_WAIT_ABOVE : res::IDS_WAIT_BELOW); }
CStr SourceText(std::uint16_t flag) { return CStr(flag != 0 ? res::IDS_SOURCE_GAUGE : res::IDS_SOURCE_TRANSDUCER); }

} // namespace

void CScrDVLWait::Reset() { *this = CScrDVLWait(); }

// Reads every field whatever the wait type, in the fixed order of WriteBody. The chained
// conditions stop at the first failure, leaving earlier fields already overwritten.
bool CScrDVLWait::ReadBody(std::istream& in) {
    if (!(ReadFlag(in, waitType) && ReadNumber(in, minutes) && ReadNumber(in, seconds))) return false;
    prompt.Read(in);
    // The prompt's own read result is not used, so the stream is tested before the remaining
    // fields are read.
    return in.good() && ReadFlag(in, comparisonA) && ReadNumber(in, pressureA) && ReadFlag(in, comparisonB) &&
           ReadNumber(in, pressureB) && ReadNumber(in, limit5) && ReadNumber(in, limit6) && ReadFlag(in, source) &&
           ReadNumber(in, pressureSlope) && ReadNumber(in, temperatureA) && ReadNumber(in, temperatureB) &&
           ReadNumber(in, limit9) && ReadNumber(in, limit10) && ReadNumber(in, mantle) &&
           ReadNumber(in, temperatureSlope);
}

// Fields that the current type does not use are written too, so switching the type later finds
// their old values.
bool CScrDVLWait::WriteBody(std::ostream& out) const {
    WriteFlag(out, waitType);
    WriteNumber(out, minutes);
    WriteNumber(out, seconds);
    prompt.Write(out);
    WriteFlag(out, comparisonA);
    WriteNumber(out, pressureA);
    WriteFlag(out, comparisonB);
    WriteNumber(out, pressureB);
    WriteNumber(out, limit5);
    WriteNumber(out, limit6);
    WriteFlag(out, source);
    WriteNumber(out, pressureSlope);
    WriteNumber(out, temperatureA);
    WriteNumber(out, temperatureB);
    WriteNumber(out, limit9);
    WriteNumber(out, limit10);
    WriteNumber(out, mantle);
    WriteNumber(out, temperatureSlope);
    return out.good();
}

std::unique_ptr<CScrAnlStep> CScrDVLWait::Clone() const { return std::make_unique<CScrDVLWait>(*this); }

CStr CScrDVLWait::GetTypeName() const { return CStr(res::IDS_STEP_WAIT); }

// Pressures, temperatures and slopes are printed with Plain, as bare internal values, while times,
// limits and the mantle number use their own formats. The argument order must follow each resource
// format, which is why limit and slope change places between cases.
CStr CScrDVLWait::GetDetails() const {
    switch (waitType) {
    case 0: return FormatText(res::IDS_WAIT_MINUTES_FMT, {minutes.Format()});
    case 1: return FormatText(res::IDS_WAIT_SECONDS_FMT, {seconds.Format()});
    case 2: return FormatText(res::IDS_WAIT_PROMPT_FMT, {prompt});
    case 3:
        return FormatText(res::IDS_WAIT_PRESSURE_FMT,
                          {ComparisonText(comparisonA), Plain(pressureA.Get()), SourceText(source)});
    // Types 4 and 6 share pressureSlope, and 8 and 10 share temperatureSlope; the pressure and
    // temperature levels have separate fields with and without a limit.
    case 4: return FormatText(res::IDS_WAIT_PSLOPE_FMT, {SourceText(source), Plain(pressureSlope.Get())});
    case 5:
        return FormatText(res::IDS_WAIT_PRESSURE_LIMIT_FMT, {ComparisonText(comparisonB), Plain(pressureB.Get()),
                                                             limit5.Format(), SourceText(source)});
    case 6:
        return FormatText(res::IDS_WAIT_PSLOPE_LIMIT_FMT,
                          {limit6.Format(), SourceText(source), Plain(pressureSlope.Get())});
    case 7: return FormatText(res::IDS_WAIT_TEMP_FMT, {Plain(temperatureA.Get()), mantle.Format()});
    case 8: return FormatText(res::IDS_WAIT_TSLOPE_FMT, {mantle.Format(), Plain(temperatureSlope.Get())});
    case 9:
        return FormatText(res::IDS_WAIT_TEMP_LIMIT_FMT, {Plain(temperatureB.Get()), mantle.Format(), limit9.Format()});
    case 10:
        return FormatText(res::IDS_WAIT_TSLOPE_LIMIT_FMT,
                          {mantle.Format(), limit10.Format(), Plain(temperatureSlope.Get())});
    // An unknown type still gets a text, the summary, although EmitRecords writes nothing for it.
    default: return GetSummary();
    }
}

// The prompt is the step's one message, number 0, and is returned whatever the wait type.
CStr CScrDVLWait::GetMessageText(std::uint16_t n) const { return n == 0 ? prompt : CStr(); }

// The result tells whether this is a wait in seconds; a caller that needs only that may pass null.
// When it returns false, the value is left alone.
bool CScrDVLWait::GetWaitSeconds(double* value) const {
    if (waitType != 1) return false;
    if (value != nullptr) *value = seconds.Get();
    return true;
}

// Gives minutes as stored, without converting them to seconds.
bool CScrDVLWait::GetWaitMinutes(double* value) const {
    if (waitType != 0) return false;
    if (value != nullptr) *value = minutes.Get();
    return true;
}

// Writes at most one record, chosen by the wait type. A type with a limit shares its record layout
// with the type without one and differs in the limit time and the flag after it.
void CScrDVLWait::EmitRecords(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList&) {
    // Mantles count from 1 in the step and from 0 in the record, so mantle 3 is sent as 2. Only
    // the temperature cases use it.
    const std::uint32_t mantleIndex = SaturateToU32(mantle.Get() - 1.0);
    switch (waitType) {
    case 0:
    case 1: {
        TRecordPayload<CScrScriptDVL::kWaitTimeSize> payload;
        // Both time waits end up in milliseconds: 2 minutes gives 120000 and 2 seconds gives 2000.
        payload.U32(waitType == 0 ? Milliseconds(minutes.Get()) : SaturateToU32(seconds.Get() * 1000.0));
        buffer.WriteWaitTime(payload.data());
        break;
    }
    case 2: {
        TRecordPayload<CScrScriptDVL::kWaitPromptSize> payload;
        payload.U32(0);
        // The record carries the message number, not the text; the text itself is available from
        // GetMessageText(0).
        payload.U32(messageBase);
        buffer.WriteWaitPrompt(payload.data());
        break;
    }
    case 3:
    case 5: {
        // With type 5 and a limit of 2 minutes, the words after the 8-byte pressure are 120000 and
        // 1; type 3 puts 0 and 0 there.
        const bool limited = waitType == 5;
        TRecordPayload<CScrScriptDVL::kWaitUntilSize> payload;
        payload.F64(limited ? pressureB.Get() : pressureA.Get());
        payload.U32(limited ? Milliseconds(limit5.Get()) : 0u);
        payload.U32(limited ? 1u : 0u);
        payload.Flag(limited ? comparisonB : comparisonA);
        payload.Flag(source);
        buffer.WriteWaitUntil(payload.data());
        break;
    }
    case 4:
    case 6: {
        const bool limited = waitType == 6;
        TRecordPayload<CScrScriptDVL::kWaitConditionSize> payload;
        payload.F32(static_cast<float>(pressureSlope.Get()));
        payload.U32(limited ? Milliseconds(limit6.Get()) : 0u);
        payload.U32(limited ? 1u : 0u);
        // The fourth word is the pressure source here; in the temperature records the same place
        // holds the mantle index.
        payload.Flag(source);
        buffer.WriteWaitCondition3(payload.data());
        break;
    }
    case 7:
    case 9: {
        const bool limited = waitType == 9;
        TRecordPayload<CScrScriptDVL::kWaitConditionSize> payload;
        // The level comes from the field that belongs to the type, so a value entered for the
        // limited wait never reaches the unlimited one.
        payload.F32(static_cast<float>(limited ? temperatureB.Get() : temperatureA.Get()));
        payload.U32(limited ? Milliseconds(limit9.Get()) : 0u);
        payload.U32(limited ? 1u : 0u);
        payload.U32(mantleIndex);
        buffer.WriteWaitCondition4(payload.data());
        break;
    }
    case 8:
    case 10: {
        const bool limited = waitType == 10;
        TRecordPayload<CScrScriptDVL::kWaitConditionSize> payload;
        payload.F32(static_cast<float>(temperatureSlope.Get()));
        payload.U32(limited ? Milliseconds(limit10.Get()) : 0u);
        payload.U32(limited ? 1u : 0u);
        payload.U32(mantleIndex);
        buffer.WriteWaitCondition5(payload.data());
        break;
    }
    default: break;
    }
}

bool CScrDVLWait::Edit(ui::Window* parent, bool editable, SScrDataSetList&, bool) {
    CScrDVLWaitEditor editor(parent, *this, editable);
    return editor.RunModal();
}
