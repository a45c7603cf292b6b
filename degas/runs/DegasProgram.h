#pragma once
// The payloads that start runs on a unit's ports: the 704-byte degas program (request 10), the
// 48-byte evacuate request (11) and the 32-byte backfill request (12). Each is little-endian
// and zeroed before it is filled; fields are written one by one at their offsets.

#include "foundation/CStr.h"
#include "foundation/TFormattedNumeric.h"

#include <array>
#include <cstdint>
#include <set>
#include <vector>

class CDegasCond;

// One port's block of the degas program.
struct SPortProgram {
    static constexpr std::size_t kSize = 112;
    static constexpr std::size_t kSteps = 6;
    // At most five steps are written: a degas table holds five rows.
    static constexpr std::size_t kWrittenSteps = 5;

    float rampRate = 0;
    float evacRate = 0;
    std::uint32_t targetTemperature = 0;
    float unrestrictedEvacPressure = 0;
    float vacuumLevel = 0;
    std::uint32_t evacTime = 0;
    std::uint32_t stepCount = 0;
    std::uint32_t holdPressure = 0;
    std::uint32_t backfillSwitch = 0;
    std::uint32_t backfillTypeOne = 0;
    std::array<float, kSteps> stepRampRate{};
    std::array<std::uint32_t, kSteps> stepSoakTemperature{};
    std::array<std::uint32_t, kSteps> stepSoakTime{};

    void WriteTo(std::uint8_t* block) const;
};

struct SDegasProgram {
    static constexpr std::size_t kSize = 704;
    static constexpr std::size_t kPorts = 6;

    std::uint32_t portCount = 0;
    std::array<std::uint32_t, kPorts> portIndex{};
    std::array<SPortProgram, kPorts> programs{};

    std::vector<std::uint8_t> ToBytes() const;
};

struct SEvacuateRequest {
    static constexpr std::size_t kSize = 48;
    std::uint32_t portCount = 0;
    std::array<std::uint32_t, 6> portIndex{};
    float evacRate = 0;
    float unrestrictedEvacPressure = 0;
    float vacuumLevel = 0;

    std::vector<std::uint8_t> ToBytes() const;
};

struct SBackfillRequest {
    static constexpr std::size_t kSize = 32;
    float servoTarget = 0;
    std::uint32_t portCount = 0;
    std::array<std::uint32_t, 6> portIndex{};

    std::vector<std::uint8_t> ToBytes() const;
};

// Doubles as the wire takes them: truncated toward zero into 0 to 2^32 - 1, or rounded to
// single precision within its finite range; NaN gives 0 either way.
std::uint32_t WireUInt32(double value);
float WireFloat(double value);
// A temperature in the whole degrees Celsius the unit takes, to the nearest: a whole kelvin
// value is a Celsius value ending in .15 or .85, and 393 K cut to 119 °C would heat to 392 K.
std::uint32_t WireTemperature(double celsius);

// Warnings of one port, each text once, in text order.
using RampWarnings = std::set<CStr>;

// `value` limited to the DDVRampRate range; 8622 goes into `warnings` when the limit shows.
TFormattedNumeric<double> ClampRampRate(RampWarnings& warnings, const TFormattedNumeric<double>& value);

// The port's block from its conditions; warnings of limited ramp rates go into `warnings`.
void FillPortProgram(const CDegasCond& conditions, RampWarnings& warnings, SPortProgram& block);
