// What a Horvath-Kawazoe report shows: the parts and their titles, the tabular report (the
// subtitle table, the results and parameters, six chosen columns), the cumulative and
// differential plots with their overlays, and the interactive editor's graph.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnits.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CColumnTable.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ItemRect.h"
#include "report/model/ReportColor.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypes/mesopore/distributions/CImportedPoreDistribution.h"
#include "reporttypes/micropore/hk/CHKReportType.h"
#include "resources/ids/HKReport.h"
#include "sample/CReportOptionsSubset.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

// Puts one argument into the text of resource id. The callers here pass a unit label, so a heading
// names the unit its numbers are shown in, and a text used this way needs a place for that
// argument.
CStr HKFormat(unsigned id, const CStr& argument) {
    CStr text;
    text.AssignFormat(FormatFromResource(id) % argument);
    return text;
}

namespace {

// Limits the imported curves that MakePlotPart draws on one plot. The interactive graph is built
// and refreshed without this limit.
constexpr std::size_t kHKMaxImported = 25;
// Indexed by column code, not by the column's place in the table. Slot 0 also serves codes outside
// the known range, so a new column code needs a slot here as well as a case in FillColumn and in
// the header switch.
constexpr std::int32_t kHKColumnDigits[7] = {6, 9, 5, 5, 3, 4, 4};

CStr HKLengthFormat(unsigned id) { return HKFormat(id, UT_SmallLength().GetLabel()); }

// printf-style number text ("%0.3e", "%0.2e"), optionally followed by a unit text.
CStr HKNumberText(const char* format, double value, const CStr& unit = CStr()) {
    // snprintf stores at most 63 characters and the terminator. A value such as 1e100 under "%.6f"
    // needs 108 characters and is cut off instead of running past the buffer.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    CStr text = CStr::FromUtf8(buffer);
    if (!unit.IsEmpty()) text += u" " + unit;
    return text;
}

double HKWidthShown(double angstrom) { return UT_SmallLength().ToDisplay(angstrom); }
// Values per width scale the opposite way to widths, hence the inverse unit. With nanometres
// shown, a width of 10 angstrom becomes 1, while 0.02 per angstrom becomes 0.2.
double HKPerWidthShown(double perAngstrom) { return UT_SmallLength_Inv().ToDisplay(perAngstrom); }

// The imported distributions of the first data set's report options; none outside a sample.
const CImportedPoreDataSetList* HKImportedSets(const GADList& list) {
    // Looks at data set 0 alone, whatever the list holds. The result is null when that entry has
    // no sample or its options section is of another class, and otherwise points into the sample's
    // own options, so the caller must not free it.
    const IGADSample* sample = list.GetAt(0).GetSample();
    if (!sample) return nullptr;
    const auto* options = dynamic_cast<const CReportOptionsSubset*>(sample->GetReportOptionsSection());
    return options ? &options->GetImportedPoreData() : nullptr;
}

// Sets fixed limits that are already in display units. With mayReverse, limits given in falling
// order turn the axis round: 20 to 5 becomes the range 5 to 20 with reversed set. The test is !(b
// > a), so equal limits set reversed too. Without mayReverse the limits are passed on as they
// come.
void HKManualAxis(CReportGraphAxis& axis, double a, double b, bool mayReverse) {
    SetAxisScaleFlags(axis, false, false);
    axis.reversed = 0;
    if (mayReverse && !(b > a)) {
        std::swap(a, b);
        axis.reversed = 1;
    }
    SetAxisRange(axis, a, b);
}

void HKAutoAxis(CReportGraphAxis& axis) {
    SetAxisScaleFlags(axis, false, true);
    axis.min = 0.0;
}

} // namespace

// One part for the error summary if any data set failed, plus one for each selected part, so the
// result runs from 0 to 4. It must count by the same rules as PartToEnum, which turns these part
// numbers back into kinds.
std::uint16_t CHKReportType::GetPartCount() const {
    int count = m_anyDataSetFailed != 0 ? 1 : 0;
    for (int i = 0; i < 3; ++i) count += m_reportFlags[static_cast<std::size_t>(i)] != 0 ? 1 : 0;
    return static_cast<std::uint16_t>(count);
}

// Walks the flags and counts the selected ones until it reaches the wanted part. With a failed
// data set and flags 1, 0, 1, part 0 is the summary, part 1 the table (code 0) and part 2 the
// second plot (code 2).
HKReportEnum CHKReportType::PartToEnum(int part) const {
    if (m_anyDataSetFailed != 0) {
        if (part == 0) return HK_PART_SUMMARY;
        // The summary takes number 0, so the selected parts move up by one and the number is
        // shifted back before the flags are searched.
        --part;
    }
    int j = 0;
    for (int e = 0; e < 3; ++e) {
        if (m_reportFlags[static_cast<std::size_t>(e)] == 0) continue;
        if (j++ == part) return static_cast<HKReportEnum>(e);
    }
    // Reached when part is beyond the last selected one; such a number is treated as the summary.
    return HK_PART_SUMMARY;
}

CStr CHKReportType::GetPartTitle(int part) const {
    const HKReportEnum e = PartToEnum(part);
    if (e == HK_PART_SUMMARY) return CStr(res::IDS_HK_TITLE) + CStr(res::IDS_HK_ERROR_SUFFIX);
    CStr base;
    // Code 0 is the table, so plot codes are one above their index in m_plots. A plot's title
    // follows the quantity it shows, not its slot, and two plots set to the same quantity
    // therefore share a title.
    if (e == HK_PART_TABULAR)
        base = CStr(res::IDS_HK_TABULAR_TITLE);
    else
        base = CStr(m_plots[static_cast<std::size_t>(e - 1)].ShowsDifferential() ? res::IDS_HK_PLOT_DIFFERENTIAL
                                                                                  : res::IDS_HK_PLOT_CUMULATIVE);
    unsigned k = 0;
    for (int i = 0; i < part; ++i) k += PartToEnum(i) == e ? 1u : 0u;
    if (k == 0) return base;
    return base + u" " + CStr::FromUtf8(std::to_string(k + 1));
}

CStr CHKReportType::GetSubtitle(const CHKCalc& calc) const {
    CStr text;
    // A model outside the three known ones leaves the text empty, and the correction note below is
    // then the whole subtitle.
    switch (m_poreModel) {
    case CHKCalc::eHKSlit: text = CStr(res::IDS_HK_SUBTITLE_SLIT); break;
    case CHKCalc::eHKCylinder: text = CStr(res::IDS_HK_SUBTITLE_CYLINDER); break;
    case CHKCalc::eHKSphere: text = CStr(res::IDS_HK_SUBTITLE_SPHERE); break;
    default: break;
    }
    if (calc.IsCorrectionActive()) {
        text += CStr(res::IDS_HK_SUBTITLE_CORRECTED);
        // Added on a line of its own, and only under an active correction; falling widths without
        // the correction go unmentioned here.
        if (calc.m_widthsFall) text += u"\n" + HKFormat(res::IDS_HK_NOT_MONOTONIC, UT_RelativePressure().GetLabel());
    }
    return text;
}

// Builds one part and returns the lowest item, which the caller can hand to the next part as
// previous. Each early return gives back the last item placed, so the chain stays unbroken when a
// part adds nothing.
CReportDataItemBase* CHKReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                                   CReportDataItemBase* previous) {
    (void)model;
    // A validation notice first; the error table goes below it.
    CReportDataItemBase* item = AppendExtraItem(list, page, previous);
    const HKReportEnum e = PartToEnum(part);
    // Tested before the empty list, because the error table is built without reading any data set
    // here.
    if (e == HK_PART_SUMMARY) return AddReportErrorTable(page, item);
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return item;
    }
    if (e == HK_PART_TABULAR) return MakeTabularPart(page, item);
    return MakePlotPart(e - 1, page, list, item);
}

// Stacks three tables, each placed below the one before: title and subtitle, results with
// parameters, and the six columns. The numbers come from data set 0 alone.
CReportDataItemBase* CHKReportType::MakeTabularPart(CReportPageData& page, CReportDataItemBase* previous) {
    const CHKCalc& c0 = GetCalc(0);
    const std::size_t n = c0.m_pressures.size();
    CLabelValueTable t1(&page, CTableCellText(CStr(res::IDS_HK_TABULAR_TITLE), {}), 75, 775);
    t1.AddRow(CStr(), GetSubtitle(c0));
    CReportDataItemBase* last = t1.GetItem(previous);
    // Without usable points the part ends after its title. FillColumnData stands last so that it
    // runs only for an accepted point count; it also fills the m_columns values that the third
    // table reads, so it can't be moved below that table.
    if (n < 2 || n > 65534 || !FillColumnData()) return last;

    const bool calculated = m_ipSelection == HK_IP_CALCULATED;
    const bool slit = m_poreModel == CHKCalc::eHKSlit;
    const CStr densityUnit(res::IDS_HK_DENSITY_UNIT), dispersionUnit(res::IDS_HK_DISPERSION_UNIT);
    CLabelValueTable t2(&page, CTableCellText(CStr(), {}), 75, 775);
    // The first table already carries the title.
    t2.HideTitle();
    t2.AddRow(CStr(res::IDS_HK_ROW_MAX_VOLUME),
              HKNumberText("%.6f", c0.m_maxVolume, CStr(res::IDS_HK_VOLUME_UNIT)));
    t2.AddRow(CStr(res::IDS_HK_ROW_MAX_PRESSURE), HKNumberText("%.9f", c0.m_maxVolumePressure));
    t2.AddQuantityRowById(res::IDS_HK_ROW_MEDIAN, DPoreWidth3(c0.m_medianWidth), nullptr);
    const SNumericFormat& relative = DPressureRel::Descriptor().format;
    // The two limits are formatted on their own and trimmed, so that padding from the number
    // format doesn't end up inside the "x to y" text.
    CStr lower = relative.Format(range.lowerLimit), upper = relative.Format(range.upperLimit);
    t2.AddRow(CStr(res::IDS_HK_ROW_RANGE), CStr(boost::wformat(L"%s to %s") % lower.Trim() % upper.Trim()));
    if (c0.IsCorrectionActive()) t2.AddQuantityRowById(res::IDS_HK_ROW_CAPACITY, DVolumeAds(c0.m_monolayer), nullptr);
    t2.AddBlankRow();
    t2.AddQuantityRowById(res::IDS_HK_ROW_ADSORBATE_DIAMETER, DMolecularDiameter(c0.m_adsorbate.m_diameter), nullptr);
    // The zero-energy distances are listed for the slit model alone, here and for the adsorbent
    // below. The settings listing shows them for every model.
    if (slit)
        t2.AddQuantityRowById(res::IDS_HK_ROW_ADSORBATE_ZERO, DMolecularDiameter(c0.m_adsorbate.m_zeroEnergyDist), nullptr);
    // Densities and dispersion values are listed when the interaction parameter is calculated from
    // them. If it was entered, the else branch further down shows the entered number in their
    // place.
    if (calculated) {
        t2.AddRow(CStr(res::IDS_HK_ROW_ADSORBATE_DENSITY), HKNumberText("%0.3e", c0.m_adsorbate.m_density, densityUnit));
        t2.AddRow(CStr(res::IDS_HK_ROW_ADSORBATE_DISPERSION), HKNumberText("%0.3e", c0.m_adsorbateDispersion, dispersionUnit));
    }
    t2.AddQuantityRowById(res::IDS_HK_ROW_ADSORBENT_DIAMETER, DMolecularDiameter(c0.m_adsorbent.m_diameter), nullptr);
    if (slit)
        t2.AddQuantityRowById(res::IDS_HK_ROW_ADSORBENT_ZERO, DMolecularDiameter(c0.m_adsorbent.m_zeroEnergyDist), nullptr);
    if (calculated) {
        t2.AddRow(CStr(res::IDS_HK_ROW_ADSORBENT_DENSITY), HKNumberText("%0.3e", c0.m_adsorbent.m_density, densityUnit));
        t2.AddRow(CStr(res::IDS_HK_ROW_ADSORBENT_DISPERSION), HKNumberText("%0.3e", c0.m_adsorbentDispersion, dispersionUnit));
    } else {
        t2.AddRow(CStr(res::IDS_HK_ROW_ENTERED_IP), HKNumberText("%0.2e", m_enteredIP, CStr(res::IDS_HK_IP_UNIT)));
    }
    t2.AddBlankRow();
    t2.AddRow(CStr(res::IDS_HK_ROW_DENSITY_FACTOR), HKNumberText("%.7f", c0.m_volumeFactor));
    last = t2.GetItem(last);

    CColumnTable t3(&page, CTableCellText(CStr(), {}), 6, 75, 775);
    for (std::uint16_t c = 0; c < 6; ++c) {
        const int code = m_columns.GetColumn(c);
        // Guards the lookup in kHKColumnDigits and the value copy below. The stored code is a
        // plain number here and may lie outside the enum.
        const bool known = code > HK_COL_NONE && code <= HK_COL_DIFFERENTIAL_VOLUME;
        CStr header;
        switch (code) {
        case HK_COL_RELATIVE_PRESSURE: header = HKFormat(res::IDS_HK_COLUMN_RELATIVE, UT_RelativePressure().GetLabel()); break;
        case HK_COL_ABSOLUTE_PRESSURE:
            header = HKFormat(res::IDS_HK_COLUMN_ABSOLUTE, DPressureAbs::Descriptor().format.GetUnitLabel());
            break;
        case HK_COL_QUANTITY_ADSORBED:
            header = HKFormat(res::IDS_HK_COLUMN_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel());
            break;
        case HK_COL_PORE_WIDTH: header = HKLengthFormat(res::IDS_HK_COLUMN_WIDTH); break;
        case HK_COL_CUMULATIVE_VOLUME: header = CStr(res::IDS_HK_COLUMN_CUMULATIVE); break;
        case HK_COL_DIFFERENTIAL_VOLUME:
            header = HKLengthFormat(m_smoothDifferential != 0 ? res::IDS_HK_COLUMN_SMOOTHED : res::IDS_HK_COLUMN_DIFFERENTIAL);
            break;
        default: break;
        }
        t3.SetColumnTitle(c, header);
        auto column = t3.GetColumn(c);
        column->SetColumnNumberFormat(kHKColumnDigits[known ? code : 0]);
        column->alignment = 2;
        // An empty or unknown column keeps its place with a blank title and no values, so the
        // columns after it don't shift to the left.
        if (!known) continue;
        // FillColumn has already converted these values to display units; converting them again
        // here would scale them twice.
        const CNumVector<double>& values = m_columns.Values(c);
        t3.ReserveRows(values.GetCount());
        for (double v : values) t3.AddColumnValue(c, v);
    }
    return t3.GetItem(last);
}

// Works in three steps: axes from the plot's options, the curve of data set 0, then the chosen
// overlay. Axis ids 1, 2 and 3 stand for bottom, left and right, and the curves name their axes by
// these ids, so an axis must use the same id as its curves.
CReportDataItemBase* CHKReportType::MakePlotPart(int plotIndex, CReportPageData& page, GADList& list,
                                                 CReportDataItemBase* previous) {
    const HKPlotData& q = m_plots[static_cast<std::size_t>(plotIndex)];
    const bool differential = q.ShowsDifferential();
    const CHKCalc& c0 = GetCalc(0);
    // One point makes no curve, so a line of text takes the graph's place and no axes are added.
    if (c0.m_pressures.size() < 2) {
        CReportTextData* text = page.AddTextItem();
        text->SetText(CTableCellText(CStr(res::IDS_HK_NO_RESULT), {}));
        text->SetRect(MakeItemRect(220, 0, 775, 0), true);
        if (previous) text->PlaceBelow(previous, 0);
        return text;
    }
    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    // The graph is 20 units shorter when it stands below another item.
    graph->SetRect(MakeItemRect(75, 0, 775, previous ? 630 : 650), true);
    graph->SetTitleText(CTableCellText(CStr(differential ? res::IDS_HK_PLOT_DIFFERENTIAL : res::IDS_HK_PLOT_CUMULATIVE), {}));
    graph->SetSubtitle(CTableCellText(GetSubtitle(c0), {}));
    CReportGraphAxis* x = graph->AddAxis(AXIS_BOTTOM, 1, u"X-Axis");
    CReportGraphAxis* y = graph->AddAxis(AXIS_LEFT, 2, u"Y-Axis");
    x->title = CTableCellText(HKLengthFormat(res::IDS_HK_AXIS_WIDTH), {});
    if (differential)
        y->title = CTableCellText(
            HKLengthFormat(m_smoothDifferential != 0 ? res::IDS_HK_AXIS_SMOOTHED : res::IDS_HK_AXIS_DIFFERENTIAL), {});
    else
        y->title = CTableCellText(CStr(res::IDS_HK_AXIS_CUMULATIVE), {});
    // The stored limits are in angstrom and are converted to the shown unit first. The x axis may
    // run backwards, the y axis may not.
    if (!q.Flag(ePlotAutoScaleX))
        HKManualAxis(*x, HKWidthShown(q.Minimum().X()), HKWidthShown(q.Maximum().X()), true);
    else
        HKAutoAxis(*x);
    if (!q.Flag(ePlotAutoScaleY)) {
        double a = q.Minimum().Y(), b = q.Maximum().Y();
        if (plotIndex == HK_PLOT_DIFFERENTIAL) {
            a = HKPerWidthShown(a);
            b = HKPerWidthShown(b);
        }
        HKManualAxis(*y, a, b, false);
    } else {
        HKAutoAxis(*y);
    }
    graph->SetGraphMode(2);

    // The main curve is series 0 and follows the line and marker flags of this plot. AddHKCurve
    // may return null, in which case there is nothing to fill.
    if (CReportGraphCurve* curve = AddHKCurve(*graph, q, 0, 1, 2, list.GetAt(0).GetDataSetLabel()))
        FillHKCurve(*curve, differential, c0, 0);

    // Overlay and model curves draw with the plot defaults.
    const HKPlotData defaults;
    const int overlay = q.Overlay();
    switch (overlay) {
    case HK_OVL_SAMPLES:
        // Starts at 1 because data set 0 is the main curve. The index also serves as series
        // number, which gives each sample its own step in the colour and marker sequence.
        for (std::uint16_t j = 1; j < list.GetCount(); ++j)
            if (CReportGraphCurve* curve = AddHKCurve(*graph, defaults, j, 1, 2, list.GetAt(j).GetDataSetLabel()))
                FillHKCurve(*curve, differential, GetCalc(j), j);
        break;
    case HK_OVL_CUMULATIVE:
    case HK_OVL_DIFFERENTIAL: {
        // The other quantity of the same data set is drawn against its own right-hand axis, as
        // volumes and volumes per width don't share a scale. The x axis is common to both.
        const bool second = overlay == HK_OVL_DIFFERENTIAL;
        CReportGraphAxis* y2 = graph->AddAxis(AXIS_RIGHT, 3, u"Y-Axis 2");
        y2->reversed = 0;
        y2->title = CTableCellText(second ? HKLengthFormat(res::IDS_HK_AXIS_DIFFERENTIAL) : CStr(res::IDS_HK_AXIS_CUMULATIVE), {});
        HKAutoAxis(*y2);
        // Overlay names are found by adding the overlay code to the first id, so the resource ids
        // must keep the order of the enum. The smoothed differential has a separate text outside
        // that row.
        const unsigned title = !second ? res::IDS_HK_OVERLAY_FIRST + HK_OVL_CUMULATIVE
                               : m_smoothDifferential != 0 ? res::IDS_HK_OVERLAY_SMOOTHED
                                                           : res::IDS_HK_OVERLAY_FIRST + HK_OVL_DIFFERENTIAL;
        if (CReportGraphCurve* curve = AddHKCurve(*graph, defaults, 1, 1, 3, CStr(title)))
            FillHKCurve(*curve, second, c0, 0);
        break;
    }
    case HK_OVL_SLIT_MODEL:
    case HK_OVL_CYLINDER_MODEL:
    case HK_OVL_SPHERE_MODEL: {
        // Maps the three model overlays to 0, 1 and 2 in m_modelCalcs, which holds only if their
        // codes are consecutive and in the array's order.
        const auto m = static_cast<std::size_t>(overlay - HK_OVL_SLIT_MODEL);
        CReportGraphCurve* curve =
            AddHKCurve(*graph, defaults, 1, 1, 2, CStr(res::IDS_HK_OVERLAY_FIRST + static_cast<unsigned>(overlay)));
        // The curve is added even if that model has no calculation, and then stays empty. Passing
        // 0 as the data set means a failure of the first data set blanks this curve too.
        if (curve && m_modelCalcs[m]) FillHKCurve(*curve, differential, *m_modelCalcs[m], 0);
        break;
    }
    case HK_OVL_IMPORTED:
        if (const CImportedPoreDataSetList* sets = HKImportedSets(list)) {
            std::uint16_t k = 0;
            for (const CImportedPoreDataSet& set : *sets) {
                if (k >= kHKMaxImported) break;
                // Raised before it is used as series number, so imported curves start at 1 and
                // leave series 0 to the sample. The 25th set gets number 25 and the next one ends
                // the loop.
                ++k;
                CReportGraphCurve* curve = AddGraphCurve(*graph, set.m_name, 1, 2, k, 0, false, 0);
                // Quantity 2 asks for the differential curve and 0 for the cumulative one,
                // matching what the main curve shows.
                if (curve) FillImportedDistributionCurve(*curve, set, differential ? 2 : 0, UT_SmallLength());
            }
        }
        break;
    default: break;
    }
    return graph;
}

// Adds a curve with two new, empty data columns and styles it; FillHKCurve supplies the points
// afterwards. Returns null if the graph gives no curve, so callers must test the result.
CReportGraphCurve* CHKReportType::AddHKCurve(CReportGraphData& graph, const HKPlotData& plot, std::uint16_t series,
                                             std::int32_t xAxis, std::int32_t yAxis, const CStr& title) const {
    CReportGraphCurve* curve =
        graph.AddCurveWithData(title, CDataSetColumn::Create(), xAxis, CDataSetColumn::Create(), yAxis, nullptr, 0, {});
    if (!curve) return nullptr;
    SetCurveSplitSegments(*curve, 1);
    const bool lines = plot.Flag(ePlotFlag0);
    const bool markers = plot.Flag(ePlotFlag1);
    SetCurveColor(*curve, GetSeriesColor(series));
    SetCurvePenStyle(*curve, 0);
    // Markers repeat after eleven series: series 10 has marker 10 and series 11 is back at marker
    // 0.
    SetCurveMarker(*curve, series % 11, 0);
    if (lines || markers) {
        SetCurveDrawMode(*curve, lines && markers ? CURVE_LINE_AND_MARKERS : lines ? CURVE_LINE : CURVE_MARKERS);
        ShowCurve(*curve);
    } else {
        // With neither lines nor markers chosen the curve stays in the graph but is hidden.
        HideCurve(*curve);
    }
    return curve;
}

// Writes the points in display units. If it returns early the curve keeps whatever points it had,
// so a caller that reuses a curve must clear it first, as RefreshInteractiveGraph does.
void CHKReportType::FillHKCurve(CReportGraphCurve& curve, bool differential, const CHKCalc& calc,
                                std::size_t dataSet) const {
    // Relies on the order of the status codes: those up to eCoverageReached have points worth
    // drawing, later ones don't.
    if (calc.m_status > CHKCalc::eCoverageReached) return;
    // The size test protects the flag array; a data set with an index of kFlagCount or more is
    // drawn without a failure check.
    if (dataSet < kFlagCount && m_dataSetFailed[dataSet] != 0) return;
    CNumVector<double> widths, values;
    calc.GetWidths(widths);
    if (differential)
        calc.GetDerivatives(values);
    else
        calc.GetCumulativeVolumes(values);
    // Pairs widths with values up to the shorter list, so unequal lengths can't read past an end.
    const std::uint32_t n = std::min(widths.GetCount(), values.GetCount());
    const CDisplayConversion width(UT_SmallLength());
    const CDisplayConversion perWidth(UT_SmallLength_Inv());
    std::vector<double> xs(n), ys(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        xs[i] = width(widths[i]);
        // Only the differential is per unit of width and has to follow the length unit. The
        // cumulative volume is passed on unchanged.
        ys[i] = differential ? perWidth(values[i]) : values[i];
    }
    curve.SetPoints(xs, ys);
}

// Loads one column in the calculation's units, then converts it in place. An empty column counts
// as success and clears values; an unknown code returns false and leaves values as they were.
bool CHKReportType::FillColumn(CNumVector<double>& values, int code, std::size_t dataSet) const {
    const CHKCalc& calc = GetCalc(dataSet);
    auto shown = [&values](const CUnits& units) {
        const CDisplayConversion convert(units);
        for (double& v : values) v = convert(v);
    };
    auto copy = [&values](const std::vector<double>& from) {
        values = CNumVector<double>(static_cast<std::uint32_t>(from.size()), from.data());
    };
    switch (code) {
    case HK_COL_NONE: values = CNumVector<double>(); return true;
    case HK_COL_RELATIVE_PRESSURE:
        copy(calc.m_pressures);
        shown(DPressureRel::Descriptor().format.units);
        return true;
    case HK_COL_ABSOLUTE_PRESSURE:
        // These pressures belong to the report, not to calc, so dataSet has no effect on them.
        // FillColumnData passes 0.
        copy(m_absPressures);
        shown(DPressureAbs::Descriptor().format.units);
        return true;
    case HK_COL_QUANTITY_ADSORBED:
        copy(calc.m_quantities);
        shown(DVolumeAds::Descriptor().format.units);
        return true;
    case HK_COL_PORE_WIDTH:
        calc.GetWidths(values);
        shown(UT_SmallLength());
        return true;
    case HK_COL_CUMULATIVE_VOLUME: calc.GetCumulativeVolumes(values); return true;
    case HK_COL_DIFFERENTIAL_VOLUME:
        calc.GetDerivatives(values);
        shown(UT_SmallLength_Inv());
        return true;
    default: return false;
    }
}

bool CHKReportType::FillColumnData() {
    if (GetCalc(0).m_pressures.size() < 2) return false;
    bool ok = true;
    // FillColumn stands to the left of && so that it runs for all six columns even after one has
    // failed. The other way round, a failure would leave the later columns with their old values.
    for (int c = 0; c < 6; ++c) ok = FillColumn(m_columns.Values(c), m_columns.GetColumn(c), 0) && ok;
    return ok;
}

// Plot quantities use the codes of the overlay enum. A stored value that is neither volume gets
// the invalid unit.
const CUnits& CHKReportType::GetPlotUnits(const HKPlotData& plot) {
    switch (plot.Quantity) {
    case HK_OVL_CUMULATIVE: return UT_Volume();
    case HK_OVL_DIFFERENTIAL: return UT_DifferentialVolume();
    default: return UT_InvalidUnits();
    }
}

// Null axes are skipped, since a refresh looks them up by id and may not find them. Two of the
// titles contain the length unit, which is why a refresh sets them again.
void CHKReportType::SetInteractiveAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y, CReportGraphAxis* y2) {
    if (x) x->title = CTableCellText(HKLengthFormat(res::IDS_HK_AXIS_WIDTH), {});
    if (y) y->title = CTableCellText(CStr(res::IDS_HK_AXIS_CUMULATIVE), {});
    if (y2) y2->title = CTableCellText(HKLengthFormat(res::IDS_HK_AXIS_DIFFERENTIAL), {});
}

// Adds the curves without points and leaves the filling to RefreshInteractiveGraph, which finds
// them by position. The order is therefore fixed: cumulative then differential for each sample,
// then the same pair for each imported set. Two samples and one imported set give curves 0 to 5,
// with the imported pair at 4 and 5.
void CHKReportType::BuildInteractiveGraph(CReportGraphData& graph, GADList& list) const {
    graph.SetTitleText(CTableCellText(CStr(res::IDS_HK_PLOT_CUMULATIVE), {}));
    CReportGraphAxis* x = graph.AddAxis(AXIS_BOTTOM, 1, u"X-Axis");
    CReportGraphAxis* y = graph.AddAxis(AXIS_LEFT, 2, u"Y-Axis");
    CReportGraphAxis* y2 = graph.AddAxis(AXIS_RIGHT, 3, u"Y-Axis 2");
    for (CReportGraphAxis* axis : {x, y, y2}) HKAutoAxis(*axis);
    y->titleColor = y->labelColor = GetSeriesColor(0);
    y2->titleColor = y2->labelColor = GetSeriesColor(1);
    SetInteractiveAxisTitles(x, y, y2);
    const CStr separator(u" : ");
    const CStr cumulative(res::IDS_HK_SET_CUMULATIVE);
    const CStr differential = HKLengthFormat(res::IDS_HK_SET_DIFFERENTIAL);
    std::uint16_t series = 0;
    // series keeps counting into the imported sets below, so they don't reuse a sample's number.
    for (std::int32_t k = 0; k < GetSampleCount(list); ++k, ++series) {
        const CStr label = list.GetAt(static_cast<std::uint16_t>(k)).GetDataSetLabel();
        AddGraphCurve(graph, label + separator + cumulative, 1, 2, series, 0, false, 0);
        AddGraphCurve(graph, label + separator + differential, 1, 3, series, 0, false, 1);
    }
    // RefreshInteractiveGraph makes the same test; if the two differed, it would look for curves
    // that were not added.
    if (!ShowsImportedOverlays()) return;
    if (const CImportedPoreDataSetList* sets = HKImportedSets(list))
        for (const CImportedPoreDataSet& set : *sets) {
            AddGraphCurve(graph, set.m_name + separator + cumulative, 1, 2, series, 0, false, 0);
            // series moves on after the second curve, so both curves of a set share one number.
            AddGraphCurve(graph, set.m_name + separator + differential, 1, 3, series++, 0, false, 1);
        }
}

void CHKReportType::RefreshInteractiveGraph(CReportGraphData& graph, GADList& list) const {
    SetInteractiveAxisTitles(graph.FindAxis(1), graph.FindAxis(2), graph.FindAxis(3));
    std::size_t index = 0;
    for (std::int32_t k = 0; k < GetSampleCount(list); ++k) {
        for (bool differential : {false, true}) {
            if (CReportGraphCurve* curve = graph.GetCurve(index)) {
                // FillHKCurve returns without touching the curve for a failed data set, and the
                // old points would otherwise stay visible.
                curve->ClearPoints();
                FillHKCurve(*curve, differential, GetCalc(static_cast<std::size_t>(k)), static_cast<std::size_t>(k));
            }
            // Counts even when no curve was found, so that the following data sets still meet
            // their own curves.
            ++index;
        }
    }
    if (!ShowsImportedOverlays()) return;
    if (const CImportedPoreDataSetList* sets = HKImportedSets(list))
        for (const CImportedPoreDataSet& set : *sets)
            for (int quantity : {0, 2})
                if (CReportGraphCurve* curve = graph.GetCurve(index++))
                    FillImportedDistributionCurve(*curve, set, quantity, UT_SmallLength());
}

// Adds the main results of data set 0, or a single row saying there are none. The status is tested
// first so that the result fields are not shown for a calculation that ended without a result.
void CHKReportType::AppendInteractiveResults(CLabelValueTable& table) const {
    const CHKCalc& c0 = GetCalc(0);
    if (c0.m_status >= CHKCalc::eNoResult) {
        table.AddRowByIds(res::IDS_HK_NO_RESULTS_LABEL, res::IDS_HK_NO_RESULTS);
        return;
    }
    table.AddRow(CStr(res::IDS_HK_ROW_MAX_VOLUME), HKNumberText("%.6f", c0.m_maxVolume, CStr(res::IDS_HK_VOLUME_UNIT)));
    table.AddRow(CStr(res::IDS_HK_ROW_MAX_PRESSURE), HKNumberText("%.9f", c0.m_maxVolumePressure));
    table.AddQuantityRowById(res::IDS_HK_ROW_MEDIAN, DPoreWidth3(c0.m_medianWidth), nullptr);
}
