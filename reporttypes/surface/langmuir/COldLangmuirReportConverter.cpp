/*
 * Turns three fixed-layout records of older instruments into Langmuir settings. The constructor
 * writes the values these records do not hold, then a convert call reads its fields at fixed
 * offsets and writes them to the same kind. Each call collects what it needs before changing
 * anything, so a record that is too short leaves the kind as it was before the call.
 */
#include "reporttypes/surface/langmuir/COldLangmuirReportConverter.h"

#include "reporttypes/surface/langmuir/CLangmuirReportType.h"

namespace {

// The older plot block: the part switch at 0, four limits (x min, x max, y min, y max) at 2,
// the curve choice at 18.
constexpr std::size_t kLangmuirBlockLimits = 2;
// The four 4-byte limits fill bytes 2 to 17, so the choice comes right after them.
constexpr std::size_t kLangmuirBlockCurves = 18;

} // namespace

// The kind is held by reference and must outlive the converter.
COldLangmuirReportConverter::COldLangmuirReportConverter(CLangmuirReportType& kind) : m_kind(kind) {
    m_kind.m_ShowIsothermPlot = 0;
    CPlotData& plot = m_kind.m_IsothermPlot;
    plot.SetFlag(ePlotAutoScaleX, true);
    plot.SetFlag(ePlotAutoScaleY, true);
    plot.SetFlag(ePlotOverlays, false);
    plot.limits[ePlotScaleMin] = CVHPoint(0.0, 0.0);
    plot.limits[ePlotScaleMax] = CVHPoint(1000.0, 1000.0);
    m_kind.SetFitLimits(0.0, 1000.0);
}

// Takes one field, the plot switch, so bytes past 8469 are not needed; the table and the automatic
// axes are switched on whatever the record holds.
bool COldLangmuirReportConverter::ConvertSampleRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    constexpr std::size_t kPlotSwitch = 8468;
    const auto plot = ReadInt16(record, length, kPlotSwitch);
    if (!plot) return SkipShortRecord(length, kPlotSwitch);
    m_kind.m_ShowTable = 1;
    m_kind.m_ShowTransformPlot = *plot != 0 ? 1 : 0;
    m_kind.m_TransformPlot.SetFlag(ePlotAutoScaleX, true);
    m_kind.m_TransformPlot.SetFlag(ePlotAutoScaleY, true);
    m_kind.m_TransformPlot.SetFlag(ePlotOverlays, false);
    return true;
}

// The block starts at 90, which puts the limits at 92, 96, 100 and 104 and the curve choice at
// 108, so a record needs at least 109 bytes.
bool COldLangmuirReportConverter::ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    constexpr std::size_t kTable = 88, kBlock = 90;
    // Every field is read before anything changes: a short record converts nothing.
    const auto table = ReadUInt8(record, length, kTable);
    if (!table) return SkipShortRecord(length, kTable);
    const auto plot = ReadUInt8(record, length, kBlock);
    if (!plot) return SkipShortRecord(length, kBlock);
    SOldPlotOptions old;
    float* values[4] = {&old.xMin, &old.xMax, &old.yMin, &old.yMax};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t offset = kBlock + kLangmuirBlockLimits + 4 * i;
        const auto value = ReadFloat(record, length, offset);
        if (!value) return SkipShortRecord(length, offset);
        *values[i] = *value;
    }
    const auto curves = ReadUInt8(record, length, kBlock + kLangmuirBlockCurves);
    if (!curves) return SkipShortRecord(length, kBlock + kLangmuirBlockCurves);
    old.curves = *curves;
    m_kind.m_ShowTable = *table != 0 ? 1 : 0;
    m_kind.m_ShowTransformPlot = *plot != 0 ? 1 : 0;
    m_kind.m_TransformPlot.ConvertOldPlotOptions(old);
    return true;
}

// The limits follow the two switches at 72, 76, 80 and 84, so 88 bytes are enough. No curve choice
// is read, hence the overlay flag is switched off directly.
bool COldLangmuirReportConverter::ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    constexpr std::size_t kTable = 70, kPlot = 71, kLimits = 72;
    const auto table = ReadUInt8(record, length, kTable);
    if (!table) return SkipShortRecord(length, kTable);
    const auto plot = ReadUInt8(record, length, kPlot);
    if (!plot) return SkipShortRecord(length, kPlot);
    SOldPlotOptions old;
    float* values[4] = {&old.xMin, &old.xMax, &old.yMin, &old.yMax};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = ReadFloat(record, length, kLimits + 4 * i);
        if (!value) return SkipShortRecord(length, kLimits + 4 * i);
        *values[i] = *value;
    }
    m_kind.m_ShowTable = *table != 0 ? 1 : 0;
    m_kind.m_ShowTransformPlot = *plot != 0 ? 1 : 0;
    m_kind.m_TransformPlot.ConvertOldRange(old);
    m_kind.m_TransformPlot.SetFlag(ePlotOverlays, false);
    return true;
}
