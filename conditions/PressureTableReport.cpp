// The report tables of a pressure table: its measured points and its analysis targets.

#include "conditions/CPressureTableBase.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CColumnTable.h"
#include "report/model/CExportOptions.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/ConditionsReport.h"

#include <boost/format.hpp>

#include <string>
#include <vector>

namespace {

// The left and right edges shared by both tables.
constexpr std::int32_t kLeft = 75;
constexpr std::int32_t kRight = 775;
constexpr std::int32_t kPointsColumnWidth = 104;
constexpr std::int32_t kElapsedColumnWidth = 88;
constexpr std::int32_t kTargetsColumnWidth = 105;
// Relative targets shown as absolute pressures, against a saturation pressure of 1000.
constexpr double kAbsoluteScale = 1000.0;

// Puts a unit label into a heading text; callers take the label from the quantity type that also
// formats the cells.
CStr Heading(unsigned formatId, const CStr& unitLabel) {
    return CStr(FormatFromResource(formatId) % unitLabel);
}

// The kinds of column a points table can hold. The chosen kinds are kept in a list, so headings
// and cells are picked from one order and cannot drift apart.
enum class PointColumn { Absolute, Relative, Dosed, Adsorbed, Elapsed };

} // namespace

// Chooses the columns from the options, then sets headings, then fills the rows. When no table is
// made the result is `previous`, so a caller can go on placing items below it.
CReportDataItemBase* CPressureTableBase::AddPointsReportTable(CReportPageData* page, CReportDataItemBase* previous,
                                                              bool enteredTitle, const CExportOptions* options) const {
    // Without a page the table would die with its builder.
    if (!options || !page) return previous;
    // The two flags pick overlapping sets: this one asks for a pressure and the adsorbed amount,
    // the next for absolute pressure, dosed amount and elapsed time.
    const bool points = options->withDetailsA != 0;
    const bool details = options->withDetailsB != 0;
    std::vector<PointColumn> columns;
    // One test covers both reasons for the absolute column, so it appears once. With both flags
    // set and IsModeClearOrOverridden() true, all five columns appear; with this flag's set alone
    // and the mode test false, just Absolute and Adsorbed.
    if (details || (points && !IsModeClearOrOverridden())) columns.push_back(PointColumn::Absolute);
    if (points && IsModeClearOrOverridden()) columns.push_back(PointColumn::Relative);
    if (details) columns.push_back(PointColumn::Dosed);
    if (points) columns.push_back(PointColumn::Adsorbed);
    if (details) columns.push_back(PointColumn::Elapsed);
    // Neither flag set means no columns, and no empty table is put on the page.
    if (columns.empty()) return previous;

    const CStr title(enteredTitle ? res::IDS_PTREPORT_ENTERED_POINTS_TITLE : res::IDS_PTREPORT_POINTS_TITLE);
    CColumnTable table = CColumnTable::Create(options->withHeadings != 0, page, CTableCellText(title, {}),
                                              static_cast<std::uint16_t>(columns.size()), kLeft, kRight);
    CReportDataItemBase* item = table.GetItem(previous);
    for (std::uint16_t c = 0; c < columns.size(); ++c) {
        CStr heading;
        switch (columns[c]) {
        case PointColumn::Absolute: heading = Heading(res::IDS_PTREPORT_ABSOLUTE, DPressureAbs().GetUnitLabel()); break;
        case PointColumn::Relative: heading = Heading(res::IDS_PTREPORT_RELATIVE, DPressureRel().GetUnitLabel()); break;
        case PointColumn::Dosed: heading = Heading(res::IDS_PTREPORT_DOSED, DQuantityDosed().GetUnitLabel()); break;
        case PointColumn::Adsorbed: heading = Heading(res::IDS_PTREPORT_ADSORBED, DVolumeAds().GetUnitLabel()); break;
        case PointColumn::Elapsed:
            heading = CStr(FormatFromText(u"%s (%s)") % CStr(res::IDS_PTREPORT_ELAPSED_TIME) %
                           CStr(res::IDS_PTREPORT_MINUTES));
            break;
        }
        table.SetColumnTitle(c, heading);
        auto column = table.GetColumn(c);
        column->alignment = COLUMN_ALIGN_RIGHT;
        column->width = kPointsColumnWidth;
        if (columns[c] == PointColumn::Elapsed) {
            // Whole minutes, shown as they are.
            column->SetColumnNumberFormat(0);
            column->width = kElapsedColumnWidth;
        }
    }
    for (const CPressureData& row : *this) {
        for (std::uint16_t c = 0; c < columns.size(); ++c) {
            // The index given to GetPointValue belongs to the row's values, not to the table:
            // relative pressure is value 1 wherever its column stands.
            switch (columns[c]) {
            case PointColumn::Absolute: table.AddColumnText(c, DPressureAbs(row.GetPointValue(3)).Format()); break;
            case PointColumn::Relative: table.AddColumnText(c, DPressureRel(row.GetPointValue(1)).Format()); break;
            case PointColumn::Dosed: table.AddColumnText(c, DQuantityDosed(row.GetPointValue(2)).Format()); break;
            case PointColumn::Adsorbed: table.AddColumnText(c, DVolumeAds(row.GetPointValue(4)).Format()); break;
            // Added as a number, unlike the other cells, so the column's number format set above
            // applies to it.
            case PointColumn::Elapsed: table.AddColumnValue(c, row.ElapsedMinutes); break;
            }
        }
    }
    return item;
}

// Lists a row's start pressure, increment and target, with the dose increment and equilibration
// interval between them when `withDosing` is set. `absolute` changes how the stored relative
// pressures are shown, not the rows themselves.
CReportDataItemBase* CPressureTableBase::AddTargetsReportTable(CReportPageData* page, CReportDataItemBase* previous,
                                                               bool absolute, bool withDosing,
                                                               const CExportOptions* options) const {
    if (!options || !page) return previous;
    const std::uint16_t count = withDosing ? 5 : 3;
    // The target keeps the last column in both layouts: 4 of five columns, 2 of three.
    const std::uint16_t last = count - 1;
    CColumnTable table = CColumnTable::Create(options->withHeadings != 0, page,
                                              CTableCellText(CStr(res::IDS_PTREPORT_TARGETS_TITLE), {}), count, kLeft,
                                              kRight);
    CReportDataItemBase* item = table.GetItem(previous);
    const CStr unit = absolute ? DPressureAbs().GetUnitLabel() : DPressureRel().GetUnitLabel();
    table.SetColumnTitle(0, Heading(res::IDS_PTREPORT_START, unit));
    table.SetColumnTitle(1, Heading(res::IDS_PTREPORT_INCREMENT, unit));
    if (withDosing) {
        table.SetColumnTitle(2, Heading(res::IDS_PTREPORT_DOSE_INCREMENT, DVolumeAds().GetUnitLabel()));
        table.SetColumnTitle(3, CStr(res::IDS_PTREPORT_EQUILIBRATION));
    }
    table.SetColumnTitle(last, Heading(res::IDS_PTREPORT_TARGET, unit));
    for (std::uint16_t c = 0; c < count; ++c) {
        auto column = table.GetColumn(c);
        column->alignment = COLUMN_ALIGN_RIGHT;
        column->width = kTargetsColumnWidth;
    }

    // A stored 0.25 shows as the absolute pressure 250, or as the relative pressure 0.25 when
    // `absolute` is false.
    auto pressureText = [absolute](double value) {
        return absolute ? DPressureAbs(kAbsoluteScale * value).Format() : DPressureRel(value).Format();
    };
    for (const CPressureData& row : *this) {
        table.AddColumnText(0, pressureText(row.StartPressure));
        const double increment = row.PressureIncrement.Get();
        // The scaled value is used for absolute pressures: an increment of 0.05 shows as 50. The
        // scale is positive, so an increment of 0 or less fails both tests and leaves the cell
        // blank.
        if (absolute && kAbsoluteScale * increment > 0)
            table.AddColumnText(1, DPressureAbs(kAbsoluteScale * increment).Format());
        else if (increment > 0)
            table.AddColumnText(1, row.PressureIncrement.Format());
        else
            table.AddColumnText(1, CStr());
        // Blank cells are still added here as above, because cells are given by column without a
        // row number and a skipped one would shift later rows.
        if (withDosing) {
            table.AddColumnText(2, row.DoseIncrement.Get() > 0 ? row.DoseIncrement.Format() : CStr(u" "));
            // An interval of 0 is left blank; others are written as the bare whole number without
            // a unit.
            const std::uint16_t interval = row.EquilibrationInterval.Get();
            table.AddColumnText(3, interval != 0 ? CStr::FromUtf8(std::to_string(interval)) : CStr());
        }
        // Value 1 is the row's relative pressure, so it goes through the same conversion as the
        // start pressure.
        table.AddColumnText(last, pressureText(row.GetPointValue(1)));
    }
    return item;
}
