/*
 * Carries the settings of old binary records into a BJH report kind. The sample and gasdat
 * conversions refuse a kind that is not BJH, read their fields at fixed byte offsets into locals,
 * and only then write to the kind. Both share one helper for the thickness equation, whose
 * selector byte and Halsey sign differ between the two formats.
 */
#include "reporttypes/mesopore/bjh/COldBJHReportConverter.h"

#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "resources/ids/BJHReport.h"

#include <array>

namespace {

using OldBJHFloats3 = std::array<float, 3>;

// Halsey's first constant is stored with the opposite sign in the sample record.
void SetOldBJHThickness(CBJHBaseReportType& kind, bool harkinsJura, const OldBJHFloats3& p, bool negateHalsey) {
    kind.thicknessType = harkinsJura ? CThicknessFunction::HarkinsJura : CThicknessFunction::Halsey;
    // The casts give both branches the common type Equation, which the conditional needs to yield
    // one reference.
    Equation& equation = harkinsJura ? static_cast<Equation&>(kind.harkinsJura) : static_cast<Equation&>(kind.halsey);
    if (harkinsJura) {
        equation.SetConstant(CThicknessFunction::Constant0, p[0]);
        equation.SetConstant(CThicknessFunction::Constant1, p[1]);
    } else {
        // Halsey takes the first two values in swapped order. With p = {5, -3.5, 0.25} and
        // negateHalsey set, the constants become 3.5, 5 and 0.25; Harkins-Jura would take the same
        // three in stored order.
        equation.SetConstant(CThicknessFunction::Constant0, negateHalsey ? -static_cast<double>(p[1]) : p[1]);
        equation.SetConstant(CThicknessFunction::Constant1, p[0]);
    }
    equation.SetConstant(CThicknessFunction::Constant2, p[2]);
}

} // namespace

// Keeps a reference, so the kind must outlive the converter.
COldBJHReportConverter::COldBJHReportConverter(CBJHBaseReportType& kind) : m_kind(kind) {}

// Every field is read before anything changes: a record cut short converts nothing and says
// which offset lay beyond it.
bool COldBJHReportConverter::ConvertSampleRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    // A Dollimore-Heal kind leaves here with false just after the error was cleared, before any
    // byte is read.
    if (!m_kind.IsBJHMethod()) return false;
    constexpr std::size_t kMin = 0x209E, kMax = 0x20A2, kChoice = 0x20A6, kParams = 0x20A8;
    // Position matters, not offset: entry k fills reportParts[k + 1], so sorting these tables
    // would assign the choices to other parts.
    static constexpr std::array<std::size_t, 6> kAdsorptionParts{0x2118, 0x211E, 0x2122, 0x211A, 0x211C, 0x2120};
    static constexpr std::array<std::size_t, 6> kDesorptionParts{0x2126, 0x212A, 0x212E, 0x2124, 0x2128, 0x212C};
    const auto minimum = ReadFloat(record, length, kMin);
    if (!minimum) return SkipShortRecord(length, kMin);
    const auto maximum = ReadFloat(record, length, kMax);
    if (!maximum) return SkipShortRecord(length, kMax);
    const auto choice = ReadUInt8(record, length, kChoice);
    if (!choice) return SkipShortRecord(length, kChoice);
    OldBJHFloats3 p{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto value = ReadFloat(record, length, kParams + 4 * i);
        if (!value) return SkipShortRecord(length, kParams + 4 * i);
        p[i] = *value;
    }
    const auto& offsets = m_kind.IsAdsorptionBranch() ? kAdsorptionParts : kDesorptionParts;
    std::array<std::uint16_t, 6> parts{};
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        const auto part = ReadUInt16(record, length, offsets[k]);
        if (!part) return SkipShortRecord(length, offsets[k]);
        parts[k] = *part;
    }
    // Here a choice of 0 means Harkins-Jura and any other value Halsey; the gasdat record uses 1
    // for Harkins-Jura.
    SetOldBJHThickness(m_kind, *choice == 0, p, true);
    m_kind.tabularMode = eBJHTabularIntervals;
    m_kind.minPoreSize = *minimum;
    m_kind.maxPoreSize = *maximum;
    // Parts 0 and 7 have no field among those read here, so both are switched on; the six that
    // were read fill 1 to 6.
    m_kind.reportParts[0] = 1;
    m_kind.reportParts[7] = 1;
    for (std::size_t k = 0; k < parts.size(); ++k) m_kind.reportParts[k + 1] = parts[k];
    return true;
}

// Takes nothing from the record and leaves the kind as it was, so true here does not mean that
// settings changed.
bool COldBJHReportConverter::ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) {
    (void)record;
    (void)length;
    ClearError();
    return true;
}

bool COldBJHReportConverter::ConvertGasdatRecord(const std::uint8_t* record, std::size_t length) {
    ClearError();
    if (!m_kind.IsBJHMethod()) return false;
    // The fields are packed: the three floats start at the odd offset 0x85 and end at 0x90.
    // Reading by offset avoids any dependence on struct padding.
    constexpr std::size_t kSummary = 0x21, kChoice = 0x84, kParams = 0x85, kMin = 0x92, kMax = 0x96, kOpen = 0x9A,
                          kTabular = 0x9E, kNote = 0x9F, kColumns = 0xA2, kPlots = 0xA8;
    const auto summary = ReadInt8(record, length, kSummary);
    if (!summary) return SkipShortRecord(length, kSummary);
    const auto choice = ReadUInt8(record, length, kChoice);
    if (!choice) return SkipShortRecord(length, kChoice);
    OldBJHFloats3 p{};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto value = ReadFloat(record, length, kParams + 4 * i);
        if (!value) return SkipShortRecord(length, kParams + 4 * i);
        p[i] = *value;
    }
    const auto minimum = ReadFloat(record, length, kMin);
    if (!minimum) return SkipShortRecord(length, kMin);
    const auto maximum = ReadFloat(record, length, kMax);
    if (!maximum) return SkipShortRecord(length, kMax);
    const auto open = ReadFloat(record, length, kOpen);
    if (!open) return SkipShortRecord(length, kOpen);
    const auto tabular = ReadInt8(record, length, kTabular);
    if (!tabular) return SkipShortRecord(length, kTabular);
    const auto note = ReadUInt8(record, length, kNote);
    if (!note) return SkipShortRecord(length, kNote);
    std::array<std::int8_t, 6> columns{};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const auto code = ReadInt8(record, length, kColumns + i);
        if (!code) return SkipShortRecord(length, kColumns + i);
        columns[i] = *code;
    }
    struct SOldPlot {
        std::int8_t part = 0;
        std::uint8_t xStyle = 0;
        SOldPlotOptions options;
    };
    std::array<SOldPlot, 6> plots{};
    for (std::size_t k = 0; k < plots.size(); ++k) {
        const std::size_t at = kPlots + kOldPlotRecordSize * k;
        // The whole record must be there: byte 0 the part, byte 1 the X style, four limits from
        // byte 2, the curve choice at byte 18.
        if (!HasField(record, length, at, kOldPlotRecordSize)) return SkipShortRecord(length, at + kOldPlotRecordSize - 1);
        // These dereferences rely on the check above. The last one reads byte 18, so
        // kOldPlotRecordSize must stay at least 19.
        plots[k].part = *ReadInt8(record, length, at);
        plots[k].xStyle = *ReadUInt8(record, length, at + 1);
        plots[k].options.xMin = *ReadFloat(record, length, at + 2);
        plots[k].options.xMax = *ReadFloat(record, length, at + 6);
        plots[k].options.yMin = *ReadFloat(record, length, at + 10);
        plots[k].options.yMax = *ReadFloat(record, length, at + 14);
        plots[k].options.curves = *ReadUInt8(record, length, at + 18);
    }
    SetOldBJHThickness(m_kind, *choice == 1, p, false);
    m_kind.tabularMode = eBJHTabularIntervals;
    // The note adds a message but does not stop the conversion. It is pushed only after every read
    // has succeeded, so a short record leaves no message behind.
    if (*note == 1) m_messages.push_back(CStr(res::IDS_BJH_OLD_NOTE));
    m_kind.minPoreSize = *minimum;
    m_kind.maxPoreSize = *maximum;
    m_kind.openEndFraction = *open;
    // Widening through a signed type keeps a negative byte's sign: -1 is stored as 0xFFFF, not
    // 0x00FF. The plot parts and the summary below follow the same rule.
    m_kind.reportParts[0] = static_cast<std::uint16_t>(static_cast<std::int16_t>(*tabular));
    for (std::size_t k = 0; k < plots.size(); ++k)
        m_kind.reportParts[k + 1] = static_cast<std::uint16_t>(static_cast<std::int16_t>(plots[k].part));
    // The summary comes early in the record but is the last part: tabular is 0, the six plots are
    // 1 to 6, and this is 7.
    m_kind.reportParts[7] = static_cast<std::uint16_t>(static_cast<std::int16_t>(*summary));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        std::int16_t code = columns[i];
        // Only the first column is translated, from pressure range to size range; the same code in
        // a later column is kept.
        if (i == 0 && code == eBJHColPressureRange) code = eBJHColSizeRange;
        m_kind.columns.SetCode(static_cast<int>(i), code);
    }
    // Each plot takes its limits, curve choice and X style together; the part codes went to
    // reportParts above.
    for (std::size_t k = 0; k < plots.size(); ++k)
        m_kind.plots[k].ConvertOldPlotOptions(plots[k].options, plots[k].xStyle);
    return true;
}
