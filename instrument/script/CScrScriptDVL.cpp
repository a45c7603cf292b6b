/*
 * Maps each product record to its type number and fixed payload size and leaves the appending to
 * the base class. The caller's block must hold at least the full size named in the call, because
 * that many bytes are copied unchecked; a null block sends zeros of the same length. The sizes
 * passed here add up to multiples of 8, so these records need no padding.
 */
#include "instrument/script/CScrScriptDVL.h"

// Four bytes are copied and the null tail of 4 only adds length: the payload is 8 bytes, the
// second half left at zero.
void CScrScriptDVL::WriteWaitTime(const std::uint8_t* payload) { WriteRecord(0, payload, 4, nullptr, 4); }
void CScrScriptDVL::WriteWaitPrompt(const std::uint8_t* payload) { WriteRecord(1, payload, kWaitPromptSize); }
void CScrScriptDVL::WriteWaitUntil(const std::uint8_t* payload) { WriteRecord(2, payload, kWaitUntilSize); }
void CScrScriptDVL::WriteWaitCondition3(const std::uint8_t* payload) { WriteRecord(3, payload, kWaitConditionSize); }
void CScrScriptDVL::WriteWaitCondition4(const std::uint8_t* payload) { WriteRecord(4, payload, kWaitConditionSize); }
void CScrScriptDVL::WriteWaitCondition5(const std::uint8_t* payload) { WriteRecord(5, payload, kWaitConditionSize); }
void CScrScriptDVL::WriteValves(const std::uint8_t* payload) { WriteRecord(6, payload, kValvesSize); }
void CScrScriptDVL::WriteServo(const std::uint8_t* payload) { WriteRecord(7, payload, kServoSize); }
void CScrScriptDVL::WriteServoEvac(const std::uint8_t* payload) { WriteRecord(8, payload, kServoEvacSize); }
void CScrScriptDVL::WriteRecord9(const std::uint8_t* payload) { WriteRecord(9, payload, kRecord9Size); }
void CScrScriptDVL::WriteTemperature(const std::uint8_t* payload) { WriteRecord(10, payload, kTemperatureSize); }
void CScrScriptDVL::WriteRecord11(const std::uint8_t* payload) { WriteRecord(11, payload, kRecord11Size); }
void CScrScriptDVL::WriteMeasure(const std::uint8_t* payload) { WriteRecord(13, payload, kMeasureSize); }
// Without a payload the record is just its 8-byte header with length 0.
void CScrScriptDVL::WriteRecord14() { WriteRecord(14, nullptr, 0); }
void CScrScriptDVL::WriteRecord15() { WriteRecord(15, nullptr, 0); }

void CScrScriptDVL::WriteRepeatUntil(std::uint16_t count, const std::uint8_t* condition) {
    // The variant goes into the head's second word. Head and condition make a 24-byte payload; a
    // null condition leaves only the 8-byte head.
    WriteRepeatCondition(count, 0, condition, kRepeatConditionBytes);
}

void CScrScriptDVL::WriteRepeatUntil1(std::uint16_t count, const std::uint8_t* condition) {
    WriteRepeatCondition(count, 1, condition, kRepeatConditionBytes);
}
