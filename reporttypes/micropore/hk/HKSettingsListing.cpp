// The Horvath-Kawazoe kind's settings listing (model, range, the two materials, parts, the
// table's columns and each selected plot's axes and overlay) and its validation table.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "reporttypes/micropore/hk/CHKReportType.h"
#include "resources/ids/HKReport.h"

namespace {

// Shown as a plot's title when its stored quantity is neither of the two known ones.
constexpr char16_t kHKUnspecifiedPlot[] = u"INTERNAL: Unspecified HK plot option.";

CStr HKPlotTitle(const HKPlotData& plot) {
    switch (plot.Quantity) {
    case HK_OVL_CUMULATIVE: return CStr(res::IDS_HK_SET_CUMULATIVE);
    case HK_OVL_DIFFERENTIAL: return CStr(res::IDS_HK_SET_DIFFERENTIAL);
    default: return CStr(kHKUnspecifiedPlot);
    }
}

} // namespace

// Adds the main table first, then the column list if the table part is selected, then the axes and
// overlay of each selected plot. Each block goes below the one before, and the last one is
// returned for the caller to continue from.
CReportDataItemBase* CHKReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                       const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    const bool showLabels = true;
    CLabelValueTable table = CLabelValueTable::Create(showLabels, page, CTableCellText(CStr(res::IDS_HK_TITLE), {}), 75, 775);
    // Borrows the names of the model overlays, so slit, cylinder and sphere must come in the same
    // order in both enums. The range is checked first, as another code would pick an unrelated
    // text.
    const unsigned model = m_poreModel >= CHKCalc::eHKSlit && m_poreModel <= CHKCalc::eHKSphere
                               ? res::IDS_HK_OVERLAY_FIRST + HK_OVL_SLIT_MODEL + static_cast<unsigned>(m_poreModel)
                               : res::IDS_HK_UNKNOWN;
    table.AddRowById(res::IDS_HK_SET_MODEL, CStr(model));
    table.AddYesNoRow(res::IDS_HK_SET_LOADING, m_loadingCorrection != 0);
    table.AddYesNoRow(res::IDS_HK_SET_SMOOTHED, m_smoothDifferential != 0);
    table.AddBlankRow();
    table.AddQuantityRowById(res::IDS_HK_SET_LOWER, DPressureRel(range.lowerLimit), nullptr);
    table.AddQuantityRowById(res::IDS_HK_SET_UPPER, DPressureRel(range.upperLimit), nullptr);
    table.AddBlankRow();

    const bool calculated = m_ipSelection == HK_IP_CALCULATED;
    const CStr densityUnit(res::IDS_HK_DENSITY_UNIT);
    // Used for both materials, so their rows have the same order. It captures calculated by
    // reference, which is why that is set before the first call.
    auto material = [&](unsigned nameLabel, const CPhysParameter& p) {
        table.AddRowById(nameLabel, p.m_name);
        table.AddQuantityRowById(res::IDS_HK_SET_DIAMETER, DMolecularDiameter(p.m_diameter), nullptr);
        table.AddQuantityRowById(res::IDS_HK_SET_ZERO_ENERGY, DMolecularDiameter(p.m_zeroEnergyDist), nullptr);
        // Polarizability, susceptibility and density are listed when the interaction parameter is
        // calculated. With an entered one the list stops here, and the entered value follows after
        // both materials.
        if (!calculated) return;
        table.AddQuantityRowById(res::IDS_HK_SET_POLARIZABILITY, DHKParamPolar(p.m_polarizability), nullptr);
        table.AddQuantityRowById(res::IDS_HK_SET_SUSCEPTIBILITY, DHKParamMagSuscept(p.m_magSusceptibility), nullptr);
        // The density format is created without a unit, so the unit text is passed along with the
        // value.
        table.AddQuantityRowById(res::IDS_HK_SET_DENSITY, DHKParamDensity(p.m_density), densityUnit.GetText());
    };
    const CHKPhysicalParams& params = GetPhysicalParams();
    material(res::IDS_HK_SET_ADSORBENT, params.GetAdsorbent(-1));
    table.AddBlankRow();
    material(res::IDS_HK_SET_ADSORBATE, params.FindAdsorbate(params.m_adsorbateName));
    if (!calculated) {
        const CStr unit(res::IDS_HK_IP_UNIT);
        table.AddQuantityRowById(res::IDS_HK_SET_ENTERED_IP, DHKEnteredIP(m_enteredIP), unit.GetText());
    }
    table.AddBlankRow();
    table.AddYesNoRow(res::IDS_HK_SET_TABULAR, m_reportFlags[HK_PART_TABULAR] != 0);
    // Flag 0 belongs to the table, hence the offset of one. Every plot gets a yes or no row here,
    // while the detailed settings below cover the selected plots alone.
    for (std::size_t i = 0; i < m_plots.size(); ++i) table.AddYesNoRowText(HKPlotTitle(m_plots[i]), m_reportFlags[1 + i] != 0);
    CReportDataItemBase* last = table.GetItem(previous);
    if (m_reportFlags[HK_PART_TABULAR] != 0) last = AppendColumnSettings(page, last);
    for (int i = 0; i < kPlotCount; ++i)
        if (m_reportFlags[static_cast<std::size_t>(1 + i)] != 0) last = AppendPlotSettings(page, i, last);
    return last;
}

// Lists the six columns in table order, each with a label picked by position and a value picked by
// column code. The empty code 0 has its own text, and codes outside the enum show as unknown, so a
// damaged setting still gives a row.
CReportDataItemBase* CHKReportType::AppendColumnSettings(CReportPageData* page, CReportDataItemBase* previous) const {
    CLabelValueTable table = CLabelValueTable::Create(true, page, CTableCellText(CStr(res::IDS_HK_SET_TABULAR), {}), 75, 775);
    for (int c = 0; c < 6; ++c) {
        const int code = m_columns.GetColumn(c);
        const CStr value = code >= HK_COL_NONE && code <= HK_COL_DIFFERENTIAL_VOLUME
                               ? CStr(res::IDS_HK_COLUMN_VALUE_FIRST + static_cast<unsigned>(code))
                               : CStr(res::IDS_HK_UNKNOWN);
        table.AddRowById(res::IDS_HK_COLUMN_LABEL_FIRST + static_cast<unsigned>(c), value);
    }
    return table.GetItem(previous);
}

// The axis options come first and the overlay table is placed below them, so axes, not previous,
// goes into GetItem. Widths use the length unit and the y axis takes the unit of the plot's
// quantity.
CReportDataItemBase* CHKReportType::AppendPlotSettings(CReportPageData* page, int plot, CReportDataItemBase* previous) const {
    const HKPlotData& q = m_plots[static_cast<std::size_t>(plot)];
    const CStr title = HKPlotTitle(q);
    CReportDataItemBase* axes = q.DescribeAxisOptions(page, previous, UT_SmallLength(), GetPlotUnits(q), title, true, false, true);
    CLabelValueTable table =
        CLabelValueTable::Create(true, page, CTableCellText(title + CStr(res::IDS_HK_OPTIONS_SUFFIX), {}), 75, 775);
    const int overlay = q.Overlay();
    table.AddRowById(res::IDS_HK_SET_OVERLAY, overlay >= HK_OVL_NONE && overlay <= HK_OVL_IMPORTED
                                                  ? CStr(res::IDS_HK_OVERLAY_FIRST + static_cast<unsigned>(overlay))
                                                  : CStr(res::IDS_HK_UNKNOWN));
    return table.GetItem(axes);
}

// AddNotGeneratedNotice hands back previous when it adds nothing. Any other item means a notice
// was placed, and that notice then stands instead of the validation table.
CReportDataItemBase* CHKReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                            CReportDataItemBase* previous) {
    (void)model;
    CReportDataItemBase* notice = AddNotGeneratedNotice(list, page, previous);
    if (notice != previous) return notice;
    CLabelValueTable table(&page, CTableCellText(GetReportName(), {}), 75, 775);
    HighPressureUsed(list, &table);
    return table.GetItem(previous);
}
