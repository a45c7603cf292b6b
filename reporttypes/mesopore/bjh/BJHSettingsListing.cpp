// The settings listing of the BJH and Dollimore-Heal kinds: one table of the computation's
// settings and the selected parts, one for the tabular report, one a selected plot.
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnitSelection.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/MesoporeReport.h"

#include <boost/format.hpp>

namespace {

// Lists the settings of a report as label and value tables, for reading rather than editing.
// AppendOptionsItems builds the tables in page order and passes the last item from one to the
// next, so each new table follows the one before it. The general table names the parts whether
// selected or not; the detail tables after it appear for selected parts only. Labels that mention
// a pore size are filled with the current pore dimension choice, and this helper does that for a
// resource format.
CStr WithChoice(unsigned id) {
    CStr text;
    text.AssignFormat(FormatFromResource(id) % GetUnitSelectionBJHPoreDim()->GetChoiceLabel());
    return text;
}

} // namespace

// A derivative over the logarithm of size keeps the unit of the quantity itself, because a
// logarithm has no unit. So dV/dlogD shares the volume unit with the cumulative volume, while
// dV/dD needs a unit of volume per length. An unknown kind gives the invalid unit.
const CUnits& BJHPlotYUnits(std::uint16_t plotKind) {
    switch (plotKind) {
    case eBJHPlotDVdD: return UT_DifferentialVolume();
    case eBJHPlotCumArea:
    case eBJHPlotDAdLogD: return UT_SurfaceArea();
    case eBJHPlotDAdD: return UT_DifferentialArea();
    case eBJHPlotCumVolume:
    case eBJHPlotDVdLogD: return UT_Volume();
    default: return UT_InvalidUnits();
    }
}

CReportDataItemBase* CBJHBaseReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                            const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    const bool showLabels = true;
    const bool bjh = IsBJHMethod();
    CLabelValueTable table =
        CLabelValueTable::Create(showLabels, page, CTableCellText(GetReportName(), {}), 75, 775);
    // The pointer may be null when no equation is selected; the table then goes on without
    // coefficient rows.
    if (const Equation* equation = SelectedEquation()) equation->AppendSettingsRows(table);
    table.AddQuantityRow(WithChoice(res::IDS_BJH_ROW_MIN_PORE), DPoreSize(minPoreSize), nullptr);
    table.AddQuantityRow(WithChoice(res::IDS_BJH_ROW_MAX_PORE), DPoreSize(maxPoreSize), nullptr);
    // The open end fraction is listed for the BJH method alone; the tabular report's constants
    // table leaves it out for Dollimore-Heal in the same way.
    if (bjh) table.AddNumericRowById(res::IDS_BJH_ROW_OPEN_END, 2, openEndFraction, nullptr);
    table.AddYesNoRow(res::IDS_BJH_ROW_SMOOTH, smoothDerivatives != 0);
    table.AddRowByIds(res::IDS_BJH_ROW_DIRECTION,
                      cumulativeDirection != 0 ? res::IDS_BJH_DIRECTION_BACKWARD : res::IDS_BJH_DIRECTION_FORWARD);

    table.AddBlankRow();
    table.AddRow(CStr(u" "), CStr(res::IDS_BJH_ROW_ADSORPTIVES));
    CStr kelvinUnit;
    kelvinUnit.AssignFormat(FormatFromResource(res::IDS_BJH_ROW_KELVIN_UNIT) % UT_SmallLength().GetLabel());
    table.AddRowById(res::IDS_BJH_ROW_KELVIN_HEAD, kelvinUnit);
    // Empty entries are skipped. The stored value is converted to the display length, the unit
    // named in the heading row above.
    for (const AdsData& entry : adsParameters.m_entries)
        if (!entry.IsEmpty()) table.AddNumericRow(entry.m_name, 5, UT_SmallLength().ToDisplay(entry.m_value), nullptr);

    const CStr firstPartName(bjh ? res::IDS_BJH_TABULAR_NAME : res::IDS_DH_TABULAR_NAME);
    table.AddBlankRow();
    // Entry 0 is the tabular report and entry i takes its name from plots[i - 1], the same shift
    // that the loop over the plots uses below.
    for (int i = 0; i < kPlotCount + 1; ++i) {
        const CStr label = i == 0 ? firstPartName : GetOverlayName(plots[static_cast<std::size_t>(i - 1)].plotKind);
        table.AddYesNoRowText(label, reportParts[static_cast<std::size_t>(i)] != 0);
    }
    table.AddBlankRow();
    CReportDataItemBase* last = table.GetItem(previous);

    if (reportParts[eBJHTabularPart] != 0) {
        CLabelValueTable tabular = CLabelValueTable::Create(showLabels, page, CTableCellText(firstPartName, {}), 75, 775);
        tabular.AddRowById(res::IDS_BJH_ROW_TABULAR_MODE, tabularMode != 0 ? CStr(res::IDS_BJH_TABULAR_MODE_INTERVALS)
                                                                           : WithChoice(res::IDS_BJH_TABULAR_MODE_FIXED));
        DescribeColumns(columns, tabular);
        // The fixed pore sizes matter only in fixed mode, where the columns are interpolated at
        // them; interval mode uses the computed boundaries instead.
        if (tabularMode == 0) fixedPores.AppendSettingsRows(tabular);
        last = tabular.GetItem(last);
    }

    const CUnits xUnit = UT_SmallLength().Combine(UT_BJHPoreDim());
    for (int k = 1; k <= kPlotCount; ++k) {
        if (reportParts[static_cast<std::size_t>(k)] == 0) continue;
        const CBJHPlotData& plot = plots[static_cast<std::size_t>(k - 1)];
        // The item returned becomes the previous one of the next plot. Dropping it would break the
        // chain and with it the order of the tables.
        last = DescribePlotOptions(plot, page, last, xUnit, BJHPlotYUnits(plot.plotKind), GetOverlayName(plot.plotKind),
                                   true);
    }
    return last;
}

// Adds two items for a plot, the axis options and then the overlay choice. The overlay table is
// chained to the axes item, and its own item is returned for the next plot.
CReportDataItemBase* CBJHBaseReportType::DescribePlotOptions(const CBJHPlotData& plot, CReportPageData* page,
                                                             CReportDataItemBase* previous, const CUnits& xUnit,
                                                             const CUnits& yUnit, const CStr& heading, bool showLabels) {
    CReportDataItemBase* axes = plot.DescribeAxisOptions(page, previous, xUnit, yUnit, heading, false, true, showLabels);
    CStr title = heading;
    title += CStr(res::IDS_BJH_PLOT_OPTIONS_SUFFIX);
    CLabelValueTable table = CLabelValueTable::Create(showLabels, page, CTableCellText(title, {}), 75, 775);
    table.AddRowById(res::IDS_BJH_ROW_OVERLAY, GetOverlayName(plot.overlayData));
    return table.GetItem(axes);
}

void CBJHBaseReportType::DescribeColumns(const BJHColumnArray& columns, CLabelValueTable& table) {
    table.AddRowById(res::IDS_BJH_ROW_COLUMNS, CStr());
    for (int i = 0; i < static_cast<int>(BJHColumnArray::kColumnCount); ++i) {
        const unsigned code = static_cast<unsigned>(columns.GetCode(i));
        // A code past the last known column has no text to show, so its row is left out. Row
        // labels follow the index i, so the columns after it keep their numbers: the third is
        // still labelled as third.
        if (code > eBJHColSizeRange) continue;
        table.AddRowById(res::IDS_BJH_ROW_COLUMN_FIRST + static_cast<unsigned>(i),
                         FormatBJHColumnText(res::IDS_BJH_COLUMN_VALUE_FIRST, code));
    }
}
