/*
 * Turns records of three old layouts into the settings of an existing CBETReportType. The
 * constructor presets what those records do not supply, and one Convert method then fills in the
 * rest. The two gas layouts differ only in their offsets and share ConvertGasRecord. Each method
 * reads all it needs before it changes a setting, so a short record leaves just the presets.
 */
#include "reporttypes/surface/bet/COldBETReportConverter.h"

#include "reporttypes/surface/bet/CBETReportType.h"

// No Convert method touches these settings. The isotherm values equal those ReadBody gives
// versions below 4, and the window equals that of versions up to 4; keep them in step.
COldBETReportConverter::COldBETReportConverter(CBETReportType& kind) : m_kind(kind) {
    m_kind.m_GraphFlags[CBETReportType::FLAG_BET_OVERLAYS] = 0;
    m_kind.m_GraphFlags[CBETReportType::FLAG_ISOTHERM_OVERLAYS] = 0;
    m_kind.m_GraphFlags[CBETReportType::FLAG_ISOTHERM_X_AUTO] = 1;
    m_kind.m_GraphFlags[CBETReportType::FLAG_ISOTHERM_Y_AUTO] = 1;
    m_kind.m_PartSwitches[CBETReportType::PART_ISOTHERM_PLOT] = 0;
    m_kind.m_ScaleCorners[CBETReportType::CORNER_ISOTHERM_MIN] = CVHPoint(0.0, 0.0);
    m_kind.m_ScaleCorners[CBETReportType::CORNER_ISOTHERM_MAX] = CVHPoint(1.0, 9999.9999);
    m_kind.m_BETFrom = 0.0;
    m_kind.m_BETTo = 1.0;
}

// Only the plot switch comes from the record. Table and summary are turned on and both BET axes
// made automatic, while the BET corners stay as they are.
bool COldBETReportConverter::ConvertSampleRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    constexpr std::size_t kPlotSwitch = 8466;
    const auto plot = ReadInt16(record, length, kPlotSwitch);
    if (!plot) return SkipShortRecord(length, kPlotSwitch);
    m_kind.m_PartSwitches[CBETReportType::PART_TABLE] = 1;
    m_kind.m_PartSwitches[CBETReportType::PART_SUMMARY] = 1;
    m_kind.m_PartSwitches[CBETReportType::PART_BET_PLOT] = *plot;
    m_kind.m_GraphFlags[CBETReportType::FLAG_BET_X_AUTO] = 1;
    m_kind.m_GraphFlags[CBETReportType::FLAG_BET_Y_AUTO] = 1;
    return true;
}

bool COldBETReportConverter::ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) {
    // The offsets are table, plot, summary and first limit. The four limits are floats four bytes
    // apart, here at 70, 74, 78 and 82.
    return ConvertGasRecord(record, length, 66, 68, 43, 70);
}

bool COldBETReportConverter::ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) {
    return ConvertGasRecord(record, length, 52, 53, 33, 54);
}

bool COldBETReportConverter::ConvertGasRecord(const std::uint8_t* record, std::size_t length, std::size_t tableOffset,
                                              std::size_t plotOffset, std::size_t summaryOffset, std::size_t limits) {
    ClearError();
    // Every field is read before anything changes: a short record converts nothing.
    const auto table = ReadInt8(record, length, tableOffset);
    if (!table) return SkipShortRecord(length, tableOffset);
    const auto plot = ReadInt8(record, length, plotOffset);
    if (!plot) return SkipShortRecord(length, plotOffset);
    const auto summary = ReadInt8(record, length, summaryOffset);
    if (!summary) return SkipShortRecord(length, summaryOffset);
    float values[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto value = ReadFloat(record, length, limits + 4 * i);
        if (!value) return SkipShortRecord(length, limits + 4 * i);
        values[i] = *value;
    }
    // The record holds both X limits before the Y limits, whereas a corner pairs X with Y: 0, 0.3,
    // 0, 50 becomes corners (0, 0) and (0.3, 50).
    const double xMin = values[0], xMax = values[1], yMin = values[2], yMax = values[3];
    m_kind.m_PartSwitches[CBETReportType::PART_TABLE] = *table;
    m_kind.m_PartSwitches[CBETReportType::PART_BET_PLOT] = *plot;
    m_kind.m_PartSwitches[CBETReportType::PART_SUMMARY] = *summary;
    // Two zero limits mean an automatic axis, judged for X and Y separately. Limits of 0 and 0.3
    // give 0, since one zero is a valid end of a fixed scale.
    m_kind.m_GraphFlags[CBETReportType::FLAG_BET_X_AUTO] = (xMin == 0.0 && xMax == 0.0) ? 1 : 0;
    m_kind.m_GraphFlags[CBETReportType::FLAG_BET_Y_AUTO] = (yMin == 0.0 && yMax == 0.0) ? 1 : 0;
    m_kind.m_ScaleCorners[CBETReportType::CORNER_BET_MIN] = CVHPoint(xMin, yMin);
    m_kind.m_ScaleCorners[CBETReportType::CORNER_BET_MAX] = CVHPoint(xMax, yMax);
    return true;
}
