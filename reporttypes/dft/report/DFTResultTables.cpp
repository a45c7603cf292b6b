// The result tables of a DFT report: the measured against the fitted isotherm, the pore-size
// distribution in the user's columns and the surface-energy distribution. Numbers stay in
// internal units with their quantity's format, so a table follows the units in force when shown.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CColumnTable.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/dft/report/CDFTPoreResultTable.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/dft/report/DFTReportText.h"
#include "resources/ids/DFTReport.h"

#include <algorithm>

namespace {

// Lays out three report parts in the same way: take the first calculation, write the header rows,
// add a summary where the part has one, then fill a column table. The item returned by each table
// is passed on to the next as its predecessor, so the order of the GetItem calls is the order of
// the chain. Columns are first given heading, alignment and format, and then filled with
// unconverted numbers. The vectors read for one table may differ in length, so row counts are
// limited before values are copied.
constexpr std::int32_t kLeft = 75;
// Header, summary and value tables all use these two edges, so they line up below one another.
constexpr std::int32_t kRight = 775;

// Starts with a space so that it can be joined directly to a heading: the unit "nm" becomes "
// (nm)".
CStr Suffix(const CStr& unit) { return DFTFormatText(u" (%s)", unit); }

// Sets a column up for numbers before values are added. The title goes through the table, the
// alignment and format through the column object, which is skipped if the table has no column at
// this index.
void SetNumberColumn(CColumnTable& table, std::uint16_t index, const CStr& heading, const SNumericFormat& format) {
    table.SetColumnTitle(index, heading);
    if (auto column = table.GetColumn(index)) {
        column->alignment = COLUMN_ALIGN_RIGHT;
        column->numericFormat = format;
    }
}

// Copies at most the given number of rows, and no more than the vector holds. A shorter vector
// gives a shorter column instead of a read past its end.
void AddValues(CColumnTable& table, std::uint16_t index, const CNumVector<double>& values, std::uint32_t rows) {
    if (auto column = table.GetColumn(index)) column->data->AddValues(values.begin(), std::min(rows, values.GetCount()));
}

// A per-width column: the pore-volume digits, converted per unit of width. The differential
// unit types convert as the inverse length does and name the whole unit ("cm³/g·Å").
SNumericFormat PerWidthFormat(const CUnits& differential) {
    // Only the two number styles are taken from the volume format; its unit is replaced by the
    // differential one.
    const SNumericFormat& volume = DDFTPoreVolume::Descriptor().format;
    return SNumericFormat(differential, volume.entryStyle, volume.textStyle);
}

} // namespace

// Sets the measured isotherm beside the fitted one, point by point, with the absolute and the
// relative residual. The header comes first and the table is chained to it.
CReportDataItemBase* CDFTIsothermTable::AddToReport(CDFTReportType& reportType, GADList&, const DFTCalcList& calcs,
                                                    CReportPageData& page, int, CReportDataItemBase* previous) {
    // FirstCalc replaces a missing calculation, and the code below uses the pointer without
    // testing it.
    const std::shared_ptr<const CDFTCalc> calc = FirstCalc(reportType, calcs);
    CLabelValueTable header(&page, CTableCellText(), kLeft, kRight);
    reportType.AddHeaderRows(header, calc);
    CReportDataItemBase* last = header.GetItem(previous);

    using namespace res;
    CColumnTable table(&page, CTableCellText(CStr(IDS_DFT_ISOTHERM_TABLE_TITLE), {}), 5, kLeft, kRight);
    const SNumericFormat& pressure = DPressureRel::Descriptor().format;
    const SNumericFormat& amount = DVolumeAds::Descriptor().format;
    SetNumberColumn(table, 0, ColumnHeadingOnce(IDS_DFT_HEAD_PRESSURE, pressure), pressure);
    SetNumberColumn(table, 1, ColumnHeadingOnce(IDS_DFT_HEAD_MEASURED, amount), amount);
    SetNumberColumn(table, 2, ColumnHeadingOnce(IDS_DFT_HEAD_CALCULATED, amount), amount);
    SetNumberColumn(table, 3, ColumnHeadingOnce(IDS_DFT_HEAD_RESIDUAL, amount), amount);
    // The relative residual is a ratio without a unit, so its heading is plain text and its format
    // a signed general one.
    SetNumberColumn(table, 4, CStr(IDS_DFT_HEAD_RELATIVE), NF_SignedGeneric6().format);
    const auto rows = static_cast<std::uint16_t>(calc->GetFitPressures().GetCount());
    // Takes the shortest of the three vectors, since the loop reads all of them at the same index.
    // A calculation without fitted points gives a table with headings and no rows.
    const std::uint32_t n = std::min<std::uint32_t>({rows, calc->GetFitMeasured().GetCount(), calc->GetFitCalculated().GetCount()});
    table.ReserveRows(n);
    // Each pass adds one value to all five columns, which keeps the cells of one point in the same
    // row.
    for (std::uint32_t i = 0; i < n; ++i) {
        table.AddColumnValue(0, calc->GetFitPressures()[i]);
        table.AddColumnValue(1, calc->GetFitMeasured()[i]);
        table.AddColumnValue(2, calc->GetFitCalculated()[i]);
        table.AddColumnValue(3, calc->GetResidual(i));
        // Comes already limited to +-9.9999, and is 0 where the measured amount is 0, so the
        // column needs no handling of its own for a division by zero.
        table.AddColumnValue(4, calc->GetRelativeResidual(i));
    }
    return table.GetItem(last);
}

// Writes header, bounds summary and distribution table in that order, each chained to the one
// before.
CReportDataItemBase* CDFTPoreResultTable::AddToReport(CDFTReportType& reportType, GADList&, const DFTCalcList& calcs,
                                                      CReportPageData& page, int, CReportDataItemBase* previous) {
    const std::shared_ptr<const CDFTCalc> calc = FirstCalc(reportType, calcs);
    CLabelValueTable header(&page, CTableCellText(), kLeft, kRight);
    reportType.AddHeaderRows(header, calc);
    CReportDataItemBase* last = header.GetItem(previous);

    CColumnTable summary(&page, CTableCellText(), 5, kLeft, kRight);
    reportType.AddPoreSummaryRows(summary, calc);
    last = summary.GetItem(last);

    // The column count must equal the number of slots that are not ePCNone, because
    // FillPoreColumnTable numbers its columns by counting exactly those.
    CColumnTable table(&page, CTableCellText(CStr(res::IDS_DFT_PORE_TABLE), {}), static_cast<std::uint16_t>(CountColumns()),
                       kLeft, kRight);
    FillPoreColumnTable(table, calc);
    return table.GetItem(last);
}

// Goes through the user's column slots and for each chosen quantity fetches the values, picks
// heading and format, and fills the next table column. Without a calculation the headings are
// still written, over empty columns.
void CDFTPoreResultTable::FillPoreColumnTable(CColumnTable& table, const std::shared_ptr<const CDFTCalc>& calc) {
    using namespace res;
    const CStr widthSuffix = Suffix(DPoreWidth::Descriptor().format.GetUnitLabel());
    const CStr volumeSuffix = Suffix(CStr(IDS_DFT_VOLUME_SUFFIX));
    const CStr areaSuffix = Suffix(CStr(IDS_DFT_AREA_SUFFIX));
    const CStr perWidthVolumeSuffix = Suffix(UT_DifferentialVolume().GetLabel());
    const CStr perWidthAreaSuffix = Suffix(UT_DifferentialArea().GetLabel());
    const CStr widthUnit(IDS_DFT_WIDTH_UNIT);
    const SNumericFormat& width = DPoreWidth::Descriptor().format;
    const SNumericFormat& volume = DDFTPoreVolume::Descriptor().format;
    const SNumericFormat& area = DDFTSurfaceArea::Descriptor().format;
    // Kept as a local for the whole function, because the loop stores a pointer to it; the same
    // holds for the area format below.
    const SNumericFormat volumePerWidth = PerWidthFormat(UT_DifferentialVolume());
    const SNumericFormat areaPerWidth = PerWidthFormat(UT_DifferentialArea());

    CNumVector<double> widths;
    if (calc) calc->GetWidths(widths);
    // The width grid sets the number of rows for all columns, whether or not the width itself is
    // shown.
    const std::uint32_t rows = widths.GetCount();
    std::uint16_t k = 0;
    for (int slot = 0; slot < static_cast<int>(CPoreColumns::kColumnCount); ++slot) {
        const int v = m_columns->GetColumn(slot);
        if (v == NPoreCols::ePCNone) continue;
        // Table columns are numbered without gaps while slots may be empty: slots {width, none,
        // volume} fill columns 0 and 1. The number is taken only after the test for an empty slot.
        const std::uint16_t at = k++;
        // A reference into the column set's own storage, so the values stay there after the table
        // has been filled.
        CNumVector<double>& values = m_columns->Values(slot);
        // Drops what an earlier fill left in the slot. Without this, a missing calculation or an
        // unknown choice would show old numbers.
        values.Resize(0);
        CStr heading;
        const SNumericFormat* format = nullptr;
        if (calc) {
            switch (v) {
            case NPoreCols::ePCPoreWidth: values = widths; break;
            case NPoreCols::ePCIncrementalVolume: calc->GetIncrementalVolume(values); break;
            case NPoreCols::ePCCumulativeVolume: calc->GetCumulativeVolume(values); break;
            case NPoreCols::ePCVolumePerWidth: calc->GetVolumePerWidth(values); break;
            case NPoreCols::ePCVolumePerLogWidth: calc->GetVolumePerLogWidth(values); break;
            case NPoreCols::ePCIncrementalArea: calc->GetIncrementalArea(values); break;
            case NPoreCols::ePCCumulativeArea: calc->GetCumulativeArea(values); break;
            case NPoreCols::ePCAreaPerWidth: calc->GetAreaPerWidth(values); break;
            case NPoreCols::ePCAreaPerLogWidth: calc->GetAreaPerLogWidth(values); break;
            default: break;
            }
        }
        // The table appends the unit of a column's format to its heading: a heading names the
        // unit itself only where the format has none.
        const auto take = [&heading, &format](const CStr& text, const SNumericFormat& shown, const CStr& suffix) {
            // Example: a format that has a unit label keeps the bare text, since the table adds
            // the unit; one with an empty label gets text plus suffix. Adding the suffix in both
            // cases would show the unit twice.
            heading = shown.GetUnitLabel().IsEmpty() ? text + suffix : text;
            // Stores the address of the format, so it must outlive this call. The formats passed
            // below are descriptor references or locals of the function; one built in the argument
            // list would be gone before it is used.
            format = &shown;
        };
        // Kept apart from the switch that fetches values because it also has to run without a
        // calculation. A new quantity needs a case in both.
        switch (v) {
        case NPoreCols::ePCPoreWidth: take(DFTFormat(IDS_DFT_COLUMN_WIDTH_CHOICE, CStr(IDS_DFT_WIDTH_WORD)), width, widthSuffix); break;
        case NPoreCols::ePCIncrementalVolume: take(CStr(5292u), volume, volumeSuffix); break;
        case NPoreCols::ePCCumulativeVolume: take(CStr(5293u), volume, volumeSuffix); break;
        case NPoreCols::ePCVolumePerWidth: take(DFTFormat(5294u, widthUnit), volumePerWidth, perWidthVolumeSuffix); break;
        // Dividing by a logarithm adds no unit, so the plain volume format serves here, and the
        // plain area format for the matching area column.
        case NPoreCols::ePCVolumePerLogWidth: take(DFTFormat(5295u, widthUnit), volume, volumeSuffix); break;
        case NPoreCols::ePCIncrementalArea: take(CStr(5296u), area, areaSuffix); break;
        case NPoreCols::ePCCumulativeArea: take(CStr(5297u), area, areaSuffix); break;
        case NPoreCols::ePCAreaPerWidth: take(DFTFormat(5298u, widthUnit), areaPerWidth, perWidthAreaSuffix); break;
        case NPoreCols::ePCAreaPerLogWidth: take(DFTFormat(5299u, widthUnit), area, areaSuffix); break;
        default: break;
        }
        table.SetColumnTitle(at, heading);
        auto column = table.GetColumn(at);
        if (!column) continue;
        column->alignment = COLUMN_ALIGN_RIGHT;
        // Still null for a choice that neither switch knows: the column keeps an empty heading and
        // gets no values.
        if (!format) continue;
        column->numericFormat = *format;
        column->data->ReserveCells(rows);
        AddValues(table, at, values, rows);
    }
}

// Follows the same sequence as the pore table, with fixed columns: energy, cumulative area and
// incremental area.
CReportDataItemBase* CDFTSurfaceEnergyResultTable::AddToReport(CDFTReportType& reportType, GADList&, const DFTCalcList& calcs,
                                                               CReportPageData& page, int, CReportDataItemBase* previous) {
    const std::shared_ptr<const CDFTCalc> calc = FirstCalc(reportType, calcs);
    CLabelValueTable header(&page, CTableCellText(), kLeft, kRight);
    reportType.AddHeaderRows(header, calc);
    CReportDataItemBase* last = header.GetItem(previous);

    CLabelValueTable summary(&page, CTableCellText(), kLeft, kRight);
    reportType.AddSurfaceEnergySummaryRows(summary, calc);
    last = summary.GetItem(last);

    using namespace res;
    CColumnTable table(&page, CTableCellText(CStr(IDS_DFT_ENERGY_TABLE), {}), 3, kLeft, kRight);
    SetNumberColumn(table, 0, CStr(IDS_DFT_HEAD_ENERGY), DSurfaceEnergy::Descriptor().format);
    SetNumberColumn(table, 1, CStr(IDS_DFT_HEAD_CUM_AREA), DDFTSurfaceArea::Descriptor().format);
    SetNumberColumn(table, 2, CStr(IDS_DFT_HEAD_INC_AREA), DDFTSurfaceArea::Descriptor().format);
    CNumVector<double> energies, cumulative, incremental;
    // For a surface-energy model the width getter delivers the energy grid.
    calc->GetWidths(energies);
    calc->GetCumulativeArea(cumulative);
    calc->GetIncrementalArea(incremental);
    // The energies set the row count, so an area vector that is longer is cut to the grid.
    const std::uint32_t rows = energies.GetCount();
    AddValues(table, 0, energies, rows);
    AddValues(table, 1, cumulative, rows);
    AddValues(table, 2, incremental, rows);
    return table.GetItem(last);
}
