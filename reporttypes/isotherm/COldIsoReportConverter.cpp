/*
 * Fills one isotherm report's settings from values at fixed byte offsets in old report records.
 * Each conversion clears the error, reads what it needs and only then changes the report, which
 * the converter refers to but does not own. A read past the end leaves through SkipShortRecord
 * with the report untouched. The two gas records share the helpers for the curve byte and the axis
 * range.
 */
#include "reporttypes/isotherm/COldIsoReportConverter.h"

#include "reporttypes/isotherm/CIsothermReportType.h"

namespace {

// Curve byte: 0 both series, 1 the second, 2 the first.
void ApplyIsoCurveByte(CPlotData& plot, std::int8_t curves) {
    // Both flags are written each time, so a byte outside 0 to 2 clears both.
    plot.SetFlag(ePlotFlag0, curves == 0 || curves == 2);
    plot.SetFlag(ePlotFlag1, curves == 0 || curves == 1);
}

} // namespace

bool COldIsoReportConverter::ReadOldRange(const std::uint8_t* record, std::size_t length, std::size_t offset,
                                          SOldPlotOptions& range) {
    // The floats are gathered here and copied to the range only after the fourth is read, so a
    // failure leaves the caller's range as it was. From offset 48 they are read at 48, 52, 56 and
    // 60.
    float values[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = ReadFloat(record, length, offset + 4 * i);
        if (!value) return SkipShortRecord(length, offset + 4 * i);
        values[i] = *value;
    }
    range.xMin = values[0];
    range.xMax = values[1];
    range.yMin = values[2];
    range.yMax = values[3];
    return true;
}

bool COldIsoReportConverter::ConvertSampleRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    constexpr std::size_t kPlotSwitch = 8464;
    const auto plot = ReadInt16(record, length, kPlotSwitch);
    if (!plot) return SkipShortRecord(length, kPlotSwitch);
    // The table is switched on whatever the record holds. Part flags not assigned here keep their
    // earlier values.
    m_kind.partFlags[eIsoTabular] = 1;
    m_kind.partFlags[eIsoLinearPlot] = *plot != 0 ? 1 : 0;
    m_kind.partFlags[eIsoLogPlot] = 0;
    m_kind.branchFlags = {1, 1};
    m_kind.linearPlot.flags = {1, 1, 1, 1, 0};
    return true;
}

bool COldIsoReportConverter::ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    // Every field is read before anything changes: a short record converts nothing.
    const auto table = ReadInt8(record, length, 36);
    if (!table) return SkipShortRecord(length, 36);
    const auto linear = ReadInt8(record, length, 37);
    if (!linear) return SkipShortRecord(length, 37);
    const auto scale = ReadUInt8(record, length, 47);
    if (!scale) return SkipShortRecord(length, 47);
    const auto curves = ReadInt8(record, length, 64);
    if (!curves) return SkipShortRecord(length, 64);
    SOldPlotOptions range;
    if (!ReadOldRange(record, length, 48, range)) return false;
    // The log plot is on only when the scale byte is 0, whatever the linear flag says.
    m_kind.partFlags = {*table, *linear, static_cast<std::int16_t>(*scale == 0 ? 1 : 0), 0, 0, 0};
    m_kind.branchFlags = {1, 0};
    ApplyIsoCurveByte(m_kind.linearPlot, *curves);
    m_kind.linearPlot.ConvertOldRange(range);
    // Both plots take the same old range, but the curve byte and the overlay flag reach the linear
    // plot alone.
    m_kind.logPlot.ConvertOldRange(range);
    m_kind.linearPlot.SetFlag(ePlotOverlays, false);
    return true;
}

bool COldIsoReportConverter::ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    const auto table = ReadInt8(record, length, 25);
    if (!table) return SkipShortRecord(length, 25);
    const auto linear = ReadInt8(record, length, 26);
    if (!linear) return SkipShortRecord(length, 26);
    const auto branches = ReadInt8(record, length, 50);
    if (!branches) return SkipShortRecord(length, 50);
    const auto curves = ReadInt8(record, length, 51);
    if (!curves) return SkipShortRecord(length, 51);
    SOldPlotOptions range;
    if (!ReadOldRange(record, length, 34, range)) return false;
    m_kind.partFlags = {*table, *linear, 0, 0, 0, 0};
    // Branch byte 0 gives adsorption alone, 1 desorption alone and 2 both; another value switches
    // both off.
    m_kind.branchFlags = {static_cast<std::int16_t>(*branches == 0 || *branches == 2 ? 1 : 0),
                          static_cast<std::int16_t>(*branches == 1 || *branches == 2 ? 1 : 0)};
    ApplyIsoCurveByte(m_kind.linearPlot, *curves);
    m_kind.linearPlot.ConvertOldRange(range);
    m_kind.linearPlot.SetFlag(ePlotOverlays, false);
    return true;
}
