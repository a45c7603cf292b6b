/*
 * Turns the t-plot part of three older record layouts into the settings of one CTPlotReportType.
 * Each conversion clears the last error, reads its fields from fixed byte offsets into locals, and
 * only then writes to the report type. A failed read therefore leaves the settings as the
 * constructor or an earlier conversion set them. The layouts differ in offsets, in equation codes
 * and in the order of the constants, so nothing about one can be carried over to another.
 */
#include "reporttypes/surface/tplot/COldTPlotReportConverter.h"

#include "reporttypes/surface/tplot/CTPlotReportType.h"

#include <array>

namespace {

using Floats3 = std::array<float, 3>;

// Takes the constants in the equation's own order; callers whose record stores them differently
// rearrange them in the call.
void SetTPlotConstants(Equation& equation, double c0, double c1, double c2) {
    equation.SetConstant(CThicknessFunction::Constant0, c0);
    equation.SetConstant(CThicknessFunction::Constant1, c1);
    equation.SetConstant(CThicknessFunction::Constant2, c2);
}

} // namespace

// The report type is changed at once, even if no conversion follows, and is held by reference, so
// it has to outlive the converter.
COldTPlotReportConverter::COldTPlotReportConverter(CTPlotReportType& kind) : m_kind(kind) {
    m_kind.m_BroekhoffDeBoer.Reset();
    m_kind.m_UserDefined.Reset();
    m_kind.m_TotalAreaSource = BETArea;
    m_kind.m_EnteredArea = DSurfaceArea(1.0);
}

// Each conversion reads every field it needs before it changes anything: a record shorter than
// an offset converts nothing and says which offset lay beyond it.
bool COldTPlotReportConverter::ConvertSampleRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    // Both groups of three floats take 12 bytes, so the constants at 8310 run right up to the
    // parameters at 8322.
    constexpr std::size_t kCode = 8308, kConstants = 8310, kParams = 8322, kPlot = 8470;
    const auto code = ReadUInt8(record, length, kCode);
    if (!code) return SkipShortRecord(length, kCode);
    Floats3 constants{}, params{};
    // The two groups are read in turn, which decides the offset reported for a short record: one
    // of 8314 bytes holds the first constant and then fails at 8322, not at 8314.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto c = ReadFloat(record, length, kConstants + 4 * i);
        if (!c) return SkipShortRecord(length, kConstants + 4 * i);
        constants[i] = *c;
        const auto p = ReadFloat(record, length, kParams + 4 * i);
        if (!p) return SkipShortRecord(length, kParams + 4 * i);
        params[i] = *p;
    }
    const auto plot = ReadInt16(record, length, kPlot);
    if (!plot) return SkipShortRecord(length, kPlot);
    // Here 0 means Harkins-Jura and 1 means Halsey; in the two conversions below 1 means
    // Harkins-Jura.
    switch (*code) {
    case 0:
        m_kind.m_EquationType = CThicknessFunction::HarkinsJura;
        SetTPlotConstants(m_kind.m_HarkinsJura, constants[0], constants[1], constants[2]);
        break;
    case 1:
        m_kind.m_EquationType = CThicknessFunction::Halsey;
        // The record keeps the first two Halsey constants in the opposite order and the second
        // without its minus sign: 3.54, 5, 0.333 become -5, 3.54, 0.333.
        SetTPlotConstants(m_kind.m_Halsey, -static_cast<double>(constants[1]), constants[0], constants[2]);
        break;
    case 2:
        // The code selects carbon black: its constants are the ones the record holds.
        m_kind.m_EquationType = CThicknessFunction::CarbonBlack;
        SetTPlotConstants(m_kind.m_CarbonBlack, constants[0], constants[1], constants[2]);
        break;
    // An unknown code keeps the present equation and its constants, yet the rest of the record is
    // still converted and the answer is true.
    default: break;
    }
    // No table switch is read from this record, so the table is always turned on.
    m_kind.m_ShowTable = 1;
    m_kind.m_ShowPlot = *plot != 0 ? 1 : 0;
    for (int i = 0; i < 3; ++i) m_kind.m_TPlotParams[static_cast<std::size_t>(i)] = params[static_cast<std::size_t>(i)];
    // Has to follow the loop, which has just put the record's factor into this array.
    m_kind.SetCorrectionFactorFromRecord(m_kind.m_TPlotParams[CorrectionFactor]);
    // This conversion reads no axis limits, so both axes are set to scale themselves.
    m_kind.m_PlotData.SetFlag(ePlotAutoScaleX, true);
    m_kind.m_PlotData.SetFlag(ePlotAutoScaleY, true);
    return true;
}

// Fields are packed without padding, so floats sit at odd offsets such as 111 and are fetched by
// offset, not through a structure. The last byte used is the curve choice at 136 + 18 = 154.
bool COldTPlotReportConverter::ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    // The older plot block: the part switch at 0, four limits (x min, x max, y min, y max) at
    // 2, the curve choice at 18.
    constexpr std::size_t kCode = 110, kConstants = 111, kRange = 123, kTable = 131, kFactor = 132, kBlock = 136;
    const auto code = ReadUInt8(record, length, kCode);
    if (!code) return SkipShortRecord(length, kCode);
    Floats3 constants{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto c = ReadFloat(record, length, kConstants + 4 * i);
        if (!c) return SkipShortRecord(length, kConstants + 4 * i);
        constants[i] = *c;
    }
    const auto minimum = ReadFloat(record, length, kRange);
    if (!minimum) return SkipShortRecord(length, kRange);
    const auto maximum = ReadFloat(record, length, kRange + 4);
    if (!maximum) return SkipShortRecord(length, kRange + 4);
    const auto table = ReadUInt8(record, length, kTable);
    if (!table) return SkipShortRecord(length, kTable);
    const auto factor = ReadFloat(record, length, kFactor);
    if (!factor) return SkipShortRecord(length, kFactor);
    const auto plot = ReadUInt8(record, length, kBlock);
    if (!plot) return SkipShortRecord(length, kBlock);
    SOldPlotOptions old;
    // The array fixes the order in which the limits are stored; with the block at 136 they lie at
    // 138, 142, 146 and 150.
    float* limits[4] = {&old.xMin, &old.xMax, &old.yMin, &old.yMax};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = ReadFloat(record, length, kBlock + 2 + 4 * i);
        if (!value) return SkipShortRecord(length, kBlock + 2 + 4 * i);
        *limits[i] = *value;
    }
    const auto curves = ReadUInt8(record, length, kBlock + 18);
    if (!curves) return SkipShortRecord(length, kBlock + 18);
    old.curves = *curves;
    // Any code other than 1 means Halsey. The type is set before the selected equation is asked
    // for, so that the constants reach the newly chosen one.
    m_kind.m_EquationType = *code == 1 ? CThicknessFunction::HarkinsJura : CThicknessFunction::Halsey;
    SetTPlotConstants(m_kind.GetSelectedEquation(), constants[0], constants[1], constants[2]);
    m_kind.m_ShowTable = *table != 0 ? 1 : 0;
    m_kind.m_ShowPlot = *plot != 0 ? 1 : 0;
    m_kind.SetThicknessRange(*minimum, *maximum);
    m_kind.SetCorrectionFactorFromRecord(*factor);
    m_kind.m_PlotData.ConvertOldPlotOptions(old);
    return true;
}

// Resembles the conversion above, but the correction factor comes before the thickness range, byte
// 101 is passed over, and the axis limits follow directly after the plot switch. The last limit
// ends at byte 131.
bool COldTPlotReportConverter::ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    constexpr std::size_t kCode = 88, kConstants = 89, kTable = 102, kFactor = 103, kRange = 107, kPlot = 115,
                          kAxes = 116;
    const auto code = ReadUInt8(record, length, kCode);
    if (!code) return SkipShortRecord(length, kCode);
    Floats3 constants{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto c = ReadFloat(record, length, kConstants + 4 * i);
        if (!c) return SkipShortRecord(length, kConstants + 4 * i);
        constants[i] = *c;
    }
    const auto table = ReadUInt8(record, length, kTable);
    if (!table) return SkipShortRecord(length, kTable);
    const auto factor = ReadFloat(record, length, kFactor);
    if (!factor) return SkipShortRecord(length, kFactor);
    const auto minimum = ReadFloat(record, length, kRange);
    if (!minimum) return SkipShortRecord(length, kRange);
    const auto maximum = ReadFloat(record, length, kRange + 4);
    if (!maximum) return SkipShortRecord(length, kRange + 4);
    const auto plot = ReadUInt8(record, length, kPlot);
    if (!plot) return SkipShortRecord(length, kPlot);
    SOldPlotOptions old;
    float* limits[4] = {&old.xMin, &old.xMax, &old.yMin, &old.yMax};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = ReadFloat(record, length, kAxes + 4 * i);
        if (!value) return SkipShortRecord(length, kAxes + 4 * i);
        *limits[i] = *value;
    }
    if (*code == 1) {
        m_kind.m_EquationType = CThicknessFunction::HarkinsJura;
        SetTPlotConstants(m_kind.m_HarkinsJura, constants[0], constants[1], constants[2]);
    } else {
        m_kind.m_EquationType = CThicknessFunction::Halsey;
        // The first two constants change places for Halsey only; Harkins-Jura takes them as
        // stored.
        SetTPlotConstants(m_kind.m_Halsey, constants[1], constants[0], constants[2]);
    }
    m_kind.m_ShowTable = *table != 0 ? 1 : 0;
    m_kind.m_ShowPlot = *plot != 0 ? 1 : 0;
    m_kind.SetThicknessRange(*minimum, *maximum);
    m_kind.SetCorrectionFactorFromRecord(*factor);
    // Only the four limits were filled from this record, not the curve choice, so the range alone
    // is handed on instead of the full set of old plot options.
    m_kind.m_PlotData.ConvertOldRange(old);
    return true;
}
