/*
 * Fills an MP report kind's settings from a fixed-layout byte record, reading each field at a
 * constant offset. Convert checks the length once and then writes straight into the kind it was
 * given, so settings the record does not hold keep their values. The two gas table methods convert
 * nothing.
 */
#include "reporttypes/micropore/mp/COldMPReportConverter.h"

#include "reporttypes/micropore/mp/CMPMethodReportType.h"

namespace {

// Byte offsets into the record. The three 4-byte constants fill 299 to 310, and the plot records
// lie 20 bytes apart.
constexpr std::size_t kSummaryFlag = 43;
constexpr std::size_t kCurve = 298;
constexpr std::size_t kConstants = 299;
constexpr std::size_t kTabularFlag = 311;
constexpr std::size_t kColumns = 314;
constexpr std::size_t kPlots[4] = {318, 338, 358, 378};

} // namespace

// A short record returns before the first assignment, leaving the kind untouched.
bool COldMPReportConverter::Convert(const std::uint8_t* record, std::size_t length) {
    ClearError();
    // Every field lies below the end of the fourth plot record: check that once.
    if (!HasField(record, length, 0, kRecordLength)) return SkipShortRecord(length, kRecordLength - 1);
    // Both readers dereference without a test and rely on the length check above: the last byte
    // read is 378 + 18 = 396, below 398.
    const auto f = [&](std::size_t at) { return *ReadFloat(record, length, at); };
    const auto s = [&](std::size_t at) { return static_cast<std::int16_t>(*ReadInt8(record, length, at)); };

    m_kind.m_reportFlags[MP_PART_SUMMARY] = static_cast<std::uint16_t>(s(kSummaryFlag));
    // Any byte other than 1 selects the Halsey equation.
    m_kind.m_thicknessCurve = *ReadUInt8(record, length, kCurve) == 1 ? 1 : 0;
    // Only the chosen equation receives the three constants; the other keeps its own.
    Equation& curve = m_kind.m_thicknessCurve == 1 ? static_cast<Equation&>(m_kind.m_harkins)
                                                   : static_cast<Equation&>(m_kind.m_halsey);
    curve.SetConstant(CThicknessFunction::Constant0, static_cast<double>(f(kConstants)));
    curve.SetConstant(CThicknessFunction::Constant1, static_cast<double>(f(kConstants + 4)));
    curve.SetConstant(CThicknessFunction::Constant2, static_cast<double>(f(kConstants + 8)));
    m_kind.m_reportFlags[MP_PART_TABULAR] = static_cast<std::uint16_t>(s(kTabularFlag));
    // The record holds four column codes, so the first two columns are fixed and the codes go to
    // columns 2 to 5.
    m_kind.m_columns.columns[0] = MP_COL_RADIUS_RANGE;
    m_kind.m_columns.columns[1] = MP_COL_AVERAGE_RADIUS;
    // A code no column shows leaves the column as it was.
    for (int i = 0; i < 4; ++i) m_kind.m_columns.SetColumn(2 + i, s(kColumns + static_cast<std::size_t>(i)));
    // An old plot record: the part switch at 0, four limits (x min, x max, y min, y max) at 2,
    // the curve choice at 18.
    for (std::size_t i = 0; i < 4; ++i) {
        m_kind.m_reportFlags[MP_PART_PLOT1 + i] = static_cast<std::uint16_t>(s(kPlots[i]));
        SOldPlotOptions old;
        old.xMin = f(kPlots[i] + 2);
        old.xMax = f(kPlots[i] + 6);
        old.yMin = f(kPlots[i] + 10);
        old.yMax = f(kPlots[i] + 14);
        old.curves = *ReadUInt8(record, length, kPlots[i] + 18);
        m_kind.m_plotData[i].ConvertOldPlotOptions(old);
    }
    return true;
}

bool COldMPReportConverter::ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) {
    (void)record;
    (void)length;
    // Clearing first keeps an error of an earlier record from standing beside this answer.
    ClearError();
    return false;
}

bool COldMPReportConverter::ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) {
    (void)record;
    (void)length;
    ClearError();
    return false;
}
