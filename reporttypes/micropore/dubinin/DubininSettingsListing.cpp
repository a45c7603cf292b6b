// The Dubinin kind's settings listing (methods, fit ranges, affinity coefficients, parts, the
// table's columns and the plots' axes) and its validation rows.

#include "foundation/CUnitSelection.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "resources/ids/DubininReport.h"

namespace {

// Builds the rows that describe the report's Dubinin settings and the row that checks its fit
// ranges. The settings come first as one label and value table; the column, isotherm plot and pore
// plot sections follow when their report flags are set. Each section is handed the item before it
// and returns its own as the new last item, so the order of the calls is the order on the page.
// The validation part stops early when a notice has taken its place.
constexpr std::int32_t kDubininPressureSymbolUpper = 38;

// Tells whether the current gas pressure symbol is the upper-case one, which decides how the
// transformed pressure is written below. With no unit selection the answer is false, so the
// default wording is used.
bool DubininPressureSymbolUpper() {
    const auto selection = GetUnitSelectionGasPressureSym();
    return selection && selection->GetCurrent() == kDubininPressureSymbolUpper;
}

CStr DubininYesNo(bool on) { return CStr(on ? res::IDS_DUB_YES : res::IDS_DUB_NO); }

// "a to b " and the unit text.
void DubininRangeRow(CLabelValueTable& table, unsigned labelId, double a, double b, const CStr& unit) {
    // The two numbers stay separate arguments of the pattern, a for the first placeholder and b
    // for the second, while the unit text is joined to the pattern itself.
    CStr pattern(u"{%0-v%} to {%1-v%} ");
    pattern += unit;
    table.AddRowCells(CTableCellText(CStr(labelId), {}), CTableCellText(pattern, {DGeneric1(a), DGeneric1(b)}));
}

} // namespace

CReportDataItemBase* CDubininReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                            const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    // Read once because it gates three things: the fit exponent row, the exponent row and the pore
    // plot row of the settings table.
    const bool astakhov = m_methodFlags[DUB_FLAG_ASTAKHOV] != 0;
    CLabelValueTable table(page, CTableCellText(CStr(res::IDS_DUB_DESCRIPTION), {}), 75, 775);
    table.AddYesNoRow(res::IDS_DUB_SET_ASTAKHOV, astakhov);
    table.AddYesNoRow(res::IDS_DUB_SET_RADUSHKEVICH, m_methodFlags[DUB_FLAG_RADUSHKEVICH] != 0);
    if (astakhov) {
        table.AddYesNoRow(res::IDS_DUB_SET_FIT_EXPONENT, m_methodFlags[DUB_FLAG_FIT_EXPONENT] != 0);
        // A fixed exponent is an input and gets its own row. With the fit flag set the exponent
        // comes out of the fit, so no value is listed here.
        if (m_methodFlags[DUB_FLAG_FIT_EXPONENT] == 0)
            table.AddNumericRowById(res::IDS_DUB_SET_EXPONENT, 4, m_exponent[DUB_DOUBLE_EXPONENT], nullptr);
    }
    // Index 0 is the low bound and index 1 the high one. Both methods' ranges are listed whichever
    // method is switched on.
    FormatPressureRangeText(table, CStr(res::IDS_DUB_ROW_RAD_RANGE), DPressureRel(m_radRange[0]),
                            DPressureRel(m_radRange[1]), nullptr);
    FormatPressureRangeText(table, CStr(res::IDS_DUB_ROW_AST_RANGE), DPressureRel(m_astRange[0]),
                            DPressureRel(m_astRange[1]), nullptr);
    table.AddQuantityRowById(res::IDS_DUB_SET_RANGE_LOW, DPressureRel(range.GetLowerLimit()), nullptr);
    table.AddQuantityRowById(res::IDS_DUB_SET_RANGE_HIGH, DPressureRel(range.GetUpperLimit()), nullptr);
    table.AddBlankRow();
    table.AddRowById(res::IDS_DUB_SET_AFFINITY_HEAD, CStr());
    table.AddRow(CStr(), CStr(res::IDS_DUB_SET_AFFINITY_NOTE));
    table.AddRowByIds(res::IDS_DUB_SET_GAS_LABEL, res::IDS_DUB_SET_GAS_VALUE);
    // Entries with an empty name produce no row, so the length of this part follows the named
    // adsorptives.
    for (const AdsData& entry : m_adsParameters.m_entries)
        if (!entry.m_name.IsEmpty()) table.AddNumericRow(entry.m_name, 5, entry.GetValue(0), nullptr);
    table.AddBlankRow();
    table.AddYesNoRow(res::IDS_DUB_SET_TABULAR, m_reportFlags[DUB_REPORT_TABULAR] != 0);
    table.AddYesNoRow(res::IDS_DUB_SET_ISO_PLOT, m_reportFlags[DUB_REPORT_ISO_PLOT] != 0);
    if (astakhov) table.AddYesNoRow(res::IDS_DUB_SET_PORE_PLOT, m_reportFlags[DUB_REPORT_PORE_PLOT] != 0);
    // Closes the settings table behind the caller's item; from here on last is the tail that each
    // further section is attached to.
    CReportDataItemBase* last = table.GetItem(previous);

    const bool upper = DubininPressureSymbolUpper();
    if (m_reportFlags[DUB_REPORT_TABULAR] != 0) {
        CLabelValueTable columns(page, CTableCellText(CStr(res::IDS_DUB_SET_COLUMNS), {}), 75, 775);
        for (int i = 0; i < 6; ++i) {
            // Labels and contents are both found by adding to a first string id, so those ids must
            // stay consecutive and in code order. For i = 0 holding value 3, the label is the
            // first column id and the text is the first value id plus 3.
            const int v = m_columns.GetColumn(i);
            // A damaged value past the eight contents names none of them.
            unsigned text = v <= DUB_COL_PORE_WIDTH ? res::IDS_DUB_SET_COLUMN_VALUE_FIRST + static_cast<unsigned>(v)
                                                    : res::IDS_DUB_NO_VALUE;
            // Has to follow the lookup above, because it replaces the text already chosen for the
            // transformed column.
            if (v == DUB_COL_TRANSFORMED && upper) text = res::IDS_DUB_SET_TRANSFORMED_SYM;
            columns.AddRowByIds(res::IDS_DUB_SET_COLUMN_FIRST + static_cast<unsigned>(i), text);
        }
        last = columns.GetItem(last);
    }
    if (m_reportFlags[DUB_REPORT_ISO_PLOT] != 0) {
        CLabelValueTable iso(page, CTableCellText(CStr(res::IDS_DUB_SET_ISO_PLOT_TITLE), {}), 75, 775);
        iso.AddRowById(res::IDS_DUB_SET_OVERLAYS, DubininYesNo(m_isoPlotData.Flag(ePlotOverlays)));
        iso.AddRowById(res::IDS_DUB_SET_AUTO_SCALE, DubininYesNo(m_isoPlotData.Flag(ePlotAutoScaleX)));
        // Fixed limits are listed when auto scale is off, as they have no say otherwise.
        if (!m_isoPlotData.Flag(ePlotAutoScaleX))
            DubininRangeRow(iso, res::IDS_DUB_SET_AXIS_RANGE, m_isoPlotData.Minimum().X(), m_isoPlotData.Maximum().X(),
                            CStr(upper ? res::IDS_DUB_SET_TRANSFORMED_SYM : res::IDS_DUB_SET_TRANSFORMED_UNIT));
        // The y axis reuses the label ids of the x axis, so the order of the rows, x before y, is
        // what tells them apart.
        iso.AddRowById(res::IDS_DUB_SET_AUTO_SCALE, DubininYesNo(m_isoPlotData.Flag(ePlotAutoScaleY)));
        if (!m_isoPlotData.Flag(ePlotAutoScaleY))
            DubininRangeRow(iso, res::IDS_DUB_SET_AXIS_RANGE, m_isoPlotData.Minimum().Y(), m_isoPlotData.Maximum().Y(),
                            CStr(res::IDS_DUB_SET_LOG_UNIT));
        last = iso.GetItem(last);
    }
    if (m_reportFlags[DUB_REPORT_PORE_PLOT] != 0)
        last = m_porePlotData.DescribeAxisOptions(page, last, UT_SmallLength(), UT_DifferentialVolume(),
                                                  CStr(res::IDS_DUB_SET_PORE_PLOT), true, true, true);
    return last;
}

bool CDubininReportType::AddRangeCheckRows(CLabelValueTable& table) const {
    // The result is returned as well as shown, and true means the check failed, not that it
    // passed.
    const bool narrow = RangesTooNarrow();
    table.AddRowPair(CStr(res::IDS_DUB_CHECK_RANGE),
                     CStr(narrow ? res::IDS_DUB_CHECK_FAILED : res::IDS_DUB_CHECK_PASSED),
                     narrow ? CStr(res::IDS_DUB_CHECK_REMARK) : CStr());
    return narrow;
}

CReportDataItemBase* CDubininReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model,
                                                                 GADList& list, CReportDataItemBase* previous) {
    (void)model;
    CReportDataItemBase* notice = AddNotGeneratedNotice(list, page, previous);
    // An item other than previous means a notice was added, and it then stands in place of the
    // range check.
    if (notice != previous) return notice;
    CLabelValueTable table(&page, CTableCellText(GetReportName(), {}), 75, 775);
    AddRangeCheckRows(table);
    table.AddBlankRow();
    return table.GetItem(previous);
}
