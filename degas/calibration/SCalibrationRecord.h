#pragma once
// A degas unit's calibration as it reports it and as the PC keeps it: 64 bytes of times
// (seconds since 1970; 0 or -1 = never) and single-precision values.

#include "foundation/CDataContainer.h"

#include <array>
#include <cstdint>
#include <string>

struct SCalibrationRecord : public CDataContainer {
    static constexpr std::size_t kSize = 64;
    // Transducer counts at 0 mmHg and mmHg per count when nothing is calibrated.
    static constexpr float kNominalOffset = 64424508.0f;
    static constexpr float kNominalScale = 0.000004901698f;

    SCalibrationRecord() { Reset(); }

    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The 64 bytes as they stand; a shorter text reads nothing and answers false.
    std::string ToBytes() const;
    bool FromBytes(const std::string& bytes);

    static bool IsValidTime(std::int32_t t) { return t != 0 && t != -1; }

    // The pressure part.
    std::int32_t offsetTime = 0;
    std::int32_t scaleTime = 0;
    float offset = 0;
    float scale = 0;
    // The vacuum gauge: point A the vacuum, point B the atmosphere.
    std::int32_t gaugeVacTime = 0;
    std::int32_t gaugeAtmTime = 0;
    float gaugeVacReading = 0;
    float gaugeAtmReading = 0;
    float gaugeVacPressure = 0;
    float gaugeAtmPressure = 0;
    // The servo valve: point A the low point, point B the high point.
    std::int32_t servoLowTime = 0;
    std::int32_t servoHighTime = 0;
    float servoLow = 0;
    float servoHigh = 0;
    float servoLowCounts = 0;
    float servoHighCounts = 0;
};
