/*
 * Opens a repeated block and picks its form by mode: a fixed count, or a stability condition with
 * a limit on the passes. Both groups of settings are stored whatever the mode, so switching modes
 * loses nothing, but the summary and the script use only the active group. CreateBlockEnd supplies
 * the stop step that closes the block.
 */
#include "schedule/steps/CScrDVLRepeatStart.h"

#include "instrument/script/CScrScriptDVL.h"
#include "resources/ids/Schedule.h"
#include "schedule/CScrAnlRepeatStop.h"
#include "schedule/steps/CScrDVLRepeatStartEditor.h"
#include "schedule/steps/SaturatingConversion.h"

#include <istream>
#include <ostream>

// Assigning a fresh object takes the defaults from the member initialisers, so they are not listed
// again here.
void CScrDVLRepeatStart::Reset() { *this = CScrDVLRepeatStart(); }

// The order must stay the same as in WriteBody, since the body carries no field names.
bool CScrDVLRepeatStart::ReadBody(std::istream& in) {
    return ReadFlag(in, mode) && ReadNumber(in, count) && ReadNumber(in, maximumPasses) && ReadFlag(in, variant) &&
           ReadNumber(in, slope) && ReadNumber(in, interval) && ReadNumber(in, points);
}

bool CScrDVLRepeatStart::WriteBody(std::ostream& out) const {
    WriteFlag(out, mode);
    WriteNumber(out, count);
    WriteNumber(out, maximumPasses);
    WriteFlag(out, variant);
    WriteNumber(out, slope);
    WriteNumber(out, interval);
    WriteNumber(out, points);
    return out.good();
}

std::unique_ptr<CScrAnlStep> CScrDVLRepeatStart::Clone() const { return std::make_unique<CScrDVLRepeatStart>(*this); }

CStr CScrDVLRepeatStart::GetTypeName() const { return CStr(res::IDS_STEP_REPEAT_START); }

CStr CScrDVLRepeatStart::GetSummary() const {
    if (mode == 0) return FormatText(res::IDS_REPEAT_COUNT_FMT, {count.Format()});
    if (mode == 1)
        return FormatText(variant == 0 ? res::IDS_REPEAT_UNTIL0_FMT : res::IDS_REPEAT_UNTIL1_FMT,
                          {maximumPasses.Format(), slope.Format(), slope.GetUnitLabel(), interval.Format(),
                           points.Format()});
    // A stored mode other than 0 or 1 still gets a readable line.
    return GetTypeName();
}

std::unique_ptr<CScrAnlStep> CScrDVLRepeatStart::CreateBlockEnd() const { return MakeRepeatStop(5); }

// Mode 0 with a count of 3 sends just that count. Mode 1 sends the pass limit beside a payload of
// slope, interval, points and a closing 0, in that order; the variant only chooses which of the
// two calls carries it. In any other mode the buffer is left untouched.
void CScrDVLRepeatStart::EmitRecords(CScrScriptDVL& buffer, std::uint16_t, SScrDataSetList&) {
    if (mode == 0) {
        buffer.WriteRepeatCount(SaturateToU16(count.Get()));
    } else if (mode == 1) {
        TRecordPayload<CScrScriptDVL::kRepeatConditionBytes> condition;
        condition.F32(static_cast<float>(slope.Get()));
        condition.U32(SaturateToU32(interval.Get()));
        condition.U32(SaturateToU32(points.Get()));
        condition.U32(0);
        const std::uint16_t passes = SaturateToU16(maximumPasses.Get());
        if (variant != 0) buffer.WriteRepeatUntil1(passes, condition.data());
        else buffer.WriteRepeatUntil(passes, condition.data());
    }
}

bool CScrDVLRepeatStart::Edit(ui::Window* parent, bool editable, SScrDataSetList&, bool) {
    CScrDVLRepeatStartEditor editor(parent, *this, editable);
    return editor.RunModal();
}
