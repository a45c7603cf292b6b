/*
 * Holds the heating settings of six mantles and turns them into a stored body, a details text and
 * a script record. The editor works directly on this object, so all three are built from whatever
 * it leaves here. The body stores the option first and then one whole array after another, while
 * the record interleaves the values mantle by mantle.
 */
#include "schedule/steps/CScrDVLSetTemperature.h"

#include "instrument/script/CScrScriptDVL.h"
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLSetTemperatureEditor.h"

#include <istream>
#include <ostream>

void CScrDVLSetTemperature::Reset() { *this = CScrDVLSetTemperature(); }

// Must keep the field order of WriteBody. With 13 two-byte flags and 12 eight-byte numbers the
// body takes 122 bytes. A failed read returns at once and leaves the fields read before it
// changed.
bool CScrDVLSetTemperature::ReadBody(std::istream& in) {
    if (!ReadFlag(in, option)) return false;
    for (auto& flag : set)
        if (!ReadFlag(in, flag)) return false;
    for (auto& flag : heat)
        if (!ReadFlag(in, flag)) return false;
    for (auto& value : target)
        if (!ReadNumber(in, value)) return false;
    for (auto& value : rate)
        if (!ReadNumber(in, value)) return false;
    return true;
}

bool CScrDVLSetTemperature::WriteBody(std::ostream& out) const {
    WriteFlag(out, option);
    for (auto flag : set) WriteFlag(out, flag);
    for (auto flag : heat) WriteFlag(out, flag);
    for (const auto& value : target) WriteNumber(out, value);
    for (const auto& value : rate) WriteNumber(out, value);
    return out.good();
}

std::unique_ptr<CScrAnlStep> CScrDVLSetTemperature::Clone() const {
    return std::make_unique<CScrDVLSetTemperature>(*this);
}

CStr CScrDVLSetTemperature::GetTypeName() const { return CStr(res::IDS_STEP_SET_TEMPERATURE); }
CStr CScrDVLSetTemperature::GetSummary() const { return CStr(res::IDS_TEMPERATURE_LEAD); }

CStr CScrDVLSetTemperature::GetDetails() const {
    CStr text(res::IDS_TEMPERATURE_LEAD);
    for (std::size_t k = 0; k < kMantles; ++k) {
        // A mantle that is not set gets no entry: with only set[2] on, the text is the lead and
        // one entry for mantle 3.
        if (set[k] == 0) continue;
        text.AppendChar(u' ');
        const CStr number = Integer(static_cast<long long>(k) + 1);
        if (heat[k] != 0)
            text.Append(FormatText(res::IDS_TEMPERATURE_HEAT_FMT, {number, target[k].Format(), rate[k].Format()}));
        else
            text.Append(FormatText(res::IDS_TEMPERATURE_NOHEAT_FMT, {number}));
    }
    return text;
}

void CScrDVLSetTemperature::EmitRecords(CScrScriptDVL& buffer, std::uint16_t, SScrDataSetList&) {
    TRecordPayload<CScrScriptDVL::kTemperatureSize> payload;
    // Each mantle takes four 32-bit words, so mantle k starts at byte 16 * k, and the option flag
    // follows the sixth at byte 96.
    for (std::size_t k = 0; k < kMantles; ++k) {
        payload.F32(static_cast<float>(target[k].Get()));
        payload.F32(static_cast<float>(rate[k].Get()));
        payload.Flag(set[k]);
        payload.Flag(heat[k]);
    }
    payload.Flag(option);
    payload.U32(0);
    buffer.WriteTemperature(payload.data());
}

bool CScrDVLSetTemperature::Edit(ui::Window* parent, bool editable, SScrDataSetList&, bool) {
    CScrDVLSetTemperatureEditor editor(parent, *this, editable);
    return editor.RunModal();
}
