/*
 * Copies settings from fixed offsets of a packed byte record straight into the report kind the
 * converter refers to. ConvertSampleRecord finds the gas name of the owning sample and hands the
 * record to Convert, which checks the length once before it changes any setting. The two gas-table
 * entry points read nothing and return false.
 */
#include "reporttypes/micropore/dubinin/COldDubininReportConverter.h"

#include "reporttypes/micropore/dubinin/CDubininReportType.h"

#include <cmath>

bool COldDubininReportConverter::Convert(const std::uint8_t* record, std::size_t length, const CStr& gasName) {
    ClearError();
    // Every field lies before the end of the plot record: one check covers them all.
    if (!HasField(record, length, 0, kRecordLength)) return SkipShortRecord(length, kRecordLength - 1);
    // The last byte read is the curve choice at 269 + 18 = 287, inside the 289 bytes checked
    // above; a field beyond them needs a larger kRecordLength.
    constexpr std::size_t kSummary = 43, kReciprocal = 232, kMethod = 236, kFitExponent = 237, kExponent = 238,
                          kTabular = 242, kColumns = 243, kIsoPlot = 249, kPorePlot = 269;
    // The byte is sign-extended: 1 stays 1, but 0xFF becomes 65535, not 255.
    auto widened = [&](std::size_t offset) {
        return static_cast<std::uint16_t>(static_cast<std::int16_t>(*ReadInt8(record, length, offset)));
    };
    m_kind.m_reportFlags[DUB_REPORT_SUMMARY] = widened(kSummary);
    // A zero or non-finite reciprocal has no coefficient: the entry is left as it was.
    const float reciprocal = *ReadFloat(record, length, kReciprocal);
    const float coefficient = 1.0f / reciprocal;
    // The quotient is tested too, because a tiny nonzero reciprocal can overflow to infinity. A
    // reciprocal of 4 stores 0.25.
    if (reciprocal != 0.0f && std::isfinite(reciprocal) && std::isfinite(coefficient) && !gasName.IsEmpty())
        m_kind.m_adsParameters.SetEntry(gasName, static_cast<double>(coefficient), 0.0);
    const std::uint8_t method = *ReadUInt8(record, length, kMethod);
    // 0 selects Astakhov alone, 1 Radushkevich alone, 2 both; another value clears both flags.
    m_kind.m_methodFlags[DUB_FLAG_ASTAKHOV] = method == 0 || method == 2 ? 1 : 0;
    m_kind.m_methodFlags[DUB_FLAG_RADUSHKEVICH] = method == 1 || method == 2 ? 1 : 0;
    m_kind.m_methodFlags[DUB_FLAG_FIT_EXPONENT] = widened(kFitExponent);
    m_kind.m_exponent[DUB_DOUBLE_EXPONENT] = static_cast<double>(*ReadFloat(record, length, kExponent));
    m_kind.m_reportFlags[DUB_REPORT_TABULAR] = widened(kTabular);
    for (std::size_t i = 0; i < 6; ++i) m_kind.m_columns.columns[i] = widened(kColumns + i);
    m_kind.m_reportFlags[DUB_REPORT_ISO_PLOT] = widened(kIsoPlot);
    m_kind.m_reportFlags[DUB_REPORT_PORE_PLOT] = widened(kPorePlot);
    // The old plot record: its switch at 0, four limits (x min, x max, y min, y max) at 2, the
    // curve choice at 18.
    SOldPlotOptions old;
    float* limits[4] = {&old.xMin, &old.xMax, &old.yMin, &old.yMax};
    for (std::size_t i = 0; i < 4; ++i) *limits[i] = *ReadFloat(record, length, kPorePlot + 2 + 4 * i);
    old.curves = *ReadUInt8(record, length, kPorePlot + 18);
    m_kind.m_porePlotData.ConvertOldPlotOptions(old);
    return true;
}

bool COldDubininReportConverter::ConvertSampleRecord(const std::uint8_t* record, std::size_t length) {
    const std::unique_ptr<GAD> owner = m_kind.GetOwnerDataSet();
    // Without an owner the gas name is empty, so the affinity entry is skipped while the other
    // settings are still converted.
    return Convert(record, length, owner ? owner->gasName : CStr());
}

bool COldDubininReportConverter::ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) {
    (void)record;
    (void)length;
    ClearError();
    return false;
}

bool COldDubininReportConverter::ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) {
    (void)record;
    (void)length;
    ClearError();
    return false;
}
