#pragma once
// The degassing unit's record buffer: the control records and one writer per product record.
// Each writer copies the payload its caller laid out (little-endian words, 4-byte floats,
// flags 0 or 1); only the wait-time record's second word is never taken from the caller and
// goes out as zero. No writer produces record type 12.

#include "instrument/script/CScrScriptBase.h"

#include <cstdint>

class CScrScriptDVL : public CScrScriptBase {
public:
    using CScrScriptBase::CScrScriptBase;

    // Payload sizes of the product records.
    static constexpr std::uint32_t kWaitTimeSize = 8;
    static constexpr std::uint32_t kWaitPromptSize = 8;
    static constexpr std::uint32_t kWaitUntilSize = 24;
    static constexpr std::uint32_t kWaitConditionSize = 16;
    static constexpr std::uint32_t kValvesSize = 120;
    static constexpr std::uint32_t kServoSize = 8;
    static constexpr std::uint32_t kServoEvacSize = 16;
    static constexpr std::uint32_t kRecord9Size = 16;
    static constexpr std::uint32_t kTemperatureSize = 104;
    static constexpr std::uint32_t kRecord11Size = 40;
    static constexpr std::uint32_t kMeasureSize = 16;
    static constexpr std::uint32_t kRepeatConditionBytes = 16;

    void WriteWaitTime(const std::uint8_t* payload);        // 0: only the first word is taken
    void WriteWaitPrompt(const std::uint8_t* payload);      // 1
    void WriteWaitUntil(const std::uint8_t* payload);       // 2
    void WriteWaitCondition3(const std::uint8_t* payload);  // 3
    void WriteWaitCondition4(const std::uint8_t* payload);  // 4
    void WriteWaitCondition5(const std::uint8_t* payload);  // 5
    void WriteValves(const std::uint8_t* payload);          // 6
    void WriteServo(const std::uint8_t* payload);           // 7
    void WriteServoEvac(const std::uint8_t* payload);       // 8
    void WriteRecord9(const std::uint8_t* payload);         // 9
    void WriteTemperature(const std::uint8_t* payload);     // 10
    void WriteRecord11(const std::uint8_t* payload);        // 11
    void WriteMeasure(const std::uint8_t* payload);         // 13
    void WriteRecord14();                                   // 14
    void WriteRecord15();                                   // 15
    // Repeat-until records of variant 0 and 1, with 16 condition bytes.
    void WriteRepeatUntil(std::uint16_t count, const std::uint8_t* condition);
    void WriteRepeatUntil1(std::uint16_t count, const std::uint8_t* condition);
};
