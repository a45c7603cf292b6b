/*
 * Converts degas conditions into the byte payloads that start runs. FillPortProgram limits and
 * narrows one port's values into an SPortProgram, and the ToBytes methods lay such blocks, or the
 * simpler evacuate and backfill values, into a zeroed buffer at fixed offsets. Bytes between
 * fields and blocks that are not used therefore go out as zero.
 */
#include "degas/runs/DegasProgram.h"

#include "degas/CDegasCond.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DegasRuns.h"

#include <boost/format.hpp>

#include <bit>
#include <cmath>
#include <limits>

namespace {

// Shifting makes the byte order independent of the host: 704 (0x2C0) is written as C0 02 00 00.
void ProgramPut(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

// Sends the bit pattern, not a converted number: 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
void ProgramPutFloat(std::uint8_t* p, float v) { ProgramPut(p, std::bit_cast<std::uint32_t>(v)); }

} // namespace

std::uint32_t WireUInt32(double value) {
    if (std::isnan(value) || value <= 0) return 0;
    // The limits are tested before the cast because converting an out-of-range double to an
    // integer is undefined in C++. In range the fraction is dropped: 12.9 gives 12.
    if (value >= 4294967295.0) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

// 76.85 gives 77, where truncation alone would give 76. Temperatures below zero end as 0 through
// WireUInt32.
std::uint32_t WireTemperature(double celsius) { return WireUInt32(std::round(celsius)); }

float WireFloat(double value) {
    if (std::isnan(value)) return 0.0f;
    constexpr double kMax = std::numeric_limits<float>::max();
    // Infinities are caught here too and become the largest finite float of their sign.
    if (value > kMax) return std::numeric_limits<float>::max();
    if (value < -kMax) return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

// Ten 4-byte values fill offsets 0 to 39, then three arrays of six start at 40, 64 and 88 and end
// at 112. Step index 1 thus lies at 44, 68 and 92.
void SPortProgram::WriteTo(std::uint8_t* b) const {
    ProgramPutFloat(b + 0, rampRate);
    ProgramPutFloat(b + 4, evacRate);
    ProgramPut(b + 8, targetTemperature);
    ProgramPutFloat(b + 12, unrestrictedEvacPressure);
    ProgramPutFloat(b + 16, vacuumLevel);
    ProgramPut(b + 20, evacTime);
    ProgramPut(b + 24, stepCount);
    ProgramPut(b + 28, holdPressure);
    ProgramPut(b + 32, backfillSwitch);
    ProgramPut(b + 36, backfillTypeOne);
    for (std::size_t i = 0; i < kSteps; ++i) {
        ProgramPutFloat(b + 40 + 4 * i, stepRampRate[i]);
        ProgramPut(b + 64 + 4 * i, stepSoakTemperature[i]);
        ProgramPut(b + 88 + 4 * i, stepSoakTime[i]);
    }
}

std::vector<std::uint8_t> SDegasProgram::ToBytes() const {
    std::vector<std::uint8_t> bytes(kSize, 0);
    ProgramPut(bytes.data(), portCount);
    for (std::size_t k = 0; k < kPorts; ++k) ProgramPut(bytes.data() + 8 + 4 * k, portIndex[k]);
    // Blocks are packed by position k, not by port number: block 1 starts at 32 + 112 = 144, and
    // portIndex[1] tells which port it is for. The test against kPorts keeps a larger portCount
    // from writing past the buffer.
    for (std::size_t k = 0; k < kPorts && k < portCount; ++k) programs[k].WriteTo(bytes.data() + 32 + SPortProgram::kSize * k);
    return bytes;
}

std::vector<std::uint8_t> SEvacuateRequest::ToBytes() const {
    std::vector<std::uint8_t> bytes(kSize, 0);
    ProgramPut(bytes.data(), portCount);
    for (std::size_t k = 0; k < portIndex.size(); ++k) ProgramPut(bytes.data() + 8 + 4 * k, portIndex[k]);
    // The six indices end at 8 + 24 = 32, where the rates begin. Bytes 4 to 7 and 44 to 47 stay
    // zero.
    ProgramPutFloat(bytes.data() + 32, evacRate);
    ProgramPutFloat(bytes.data() + 36, unrestrictedEvacPressure);
    ProgramPutFloat(bytes.data() + 40, vacuumLevel);
    return bytes;
}

std::vector<std::uint8_t> SBackfillRequest::ToBytes() const {
    std::vector<std::uint8_t> bytes(kSize, 0);
    // Unlike the other two payloads, the target comes first and the count sits at offset 4,
    // leaving no gap before the indices.
    ProgramPutFloat(bytes.data(), servoTarget);
    ProgramPut(bytes.data() + 4, portCount);
    for (std::size_t k = 0; k < portIndex.size(); ++k) ProgramPut(bytes.data() + 8 + 4 * k, portIndex[k]);
    return bytes;
}

// NaN needs its own test because std::max and std::min, called in this argument order, would pass
// it through. The two rates are compared as formatted text, so an excess too small to show in the
// displayed digits is limited without a warning.
TFormattedNumeric<double> ClampRampRate(RampWarnings& warnings, const TFormattedNumeric<double>& value) {
    const auto& desc = DDVRampRate::Descriptor();
    const double v = value.Get();
    // NaN is not a rate: it goes as the lower limit.
    const double limited = std::isnan(v) ? desc.lowerLimit : std::min(std::max(v, desc.lowerLimit), desc.upperLimit);
    TFormattedNumeric<double> result(desc, limited);
    const TFormattedNumeric<double> asRampRate(desc, v);
    if (asRampRate.Format() == result.Format()) return result;
    warnings.insert(CStr().AssignFormat(FormatFromResource(res::IDS_RUN_RAMP_LIMITED) % value.FormatWithUnit() %
                                        result.FormatWithUnit()));
    return result;
}

void FillPortProgram(const CDegasCond& c, RampWarnings& warnings, SPortProgram& block) {
    block.rampRate = WireFloat(ClampRampRate(warnings, c.m_evacRampRate).Get());
    block.evacRate = WireFloat(c.m_evacRate.Get());
    block.targetTemperature = WireTemperature(c.m_evacTempTarget.Get());
    block.unrestrictedEvacPressure = WireFloat(c.m_unresEvac.Get());
    block.vacuumLevel = WireFloat(c.m_vacSetPoint.Get());
    block.evacTime = WireUInt32(c.m_evacTime.Get());
    const CDegasTable& table = c.GetTable();
    block.stepCount = table.GetRowCount();
    block.holdPressure = WireUInt32(c.m_holdPress.Get());
    block.backfillSwitch = c.m_backfill != 0 ? 1 : 0;
    block.backfillTypeOne = c.m_backfillType == NDegasCond::BACKFILL_TYPE_1 ? 1 : 0;
    // With three table rows, entries 0 to 2 are written and the rest keep what the caller's block
    // held, which is zero in a fresh one.
    const std::size_t n = std::min<std::size_t>(block.stepCount, SPortProgram::kWrittenSteps);
    for (std::size_t i = 0; i < n; ++i) {
        const auto row = static_cast<std::uint16_t>(i);
        block.stepRampRate[i] = WireFloat(ClampRampRate(warnings, c.GetStepRampRate(row)).Get());
        const CDegasTableEntry* entry = table.GetRow(row);
        block.stepSoakTemperature[i] = WireTemperature(entry->m_soakTemp.Get());
        block.stepSoakTime[i] = entry->m_soakTime.Get();
    }
}
