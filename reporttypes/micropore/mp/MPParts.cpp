// What an MP-method report shows: the tabular report of the first data set (equation, totals and
// the interval table), the four plots with their overlays (other samples, another quantity on a
// second axis, imported distributions), the error part and the settings listing.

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
#include "reporttypebase/IGADSample.h"
#include "reporttypes/mesopore/distributions/CImportedPoreDistribution.h"
#include "reporttypes/micropore/mp/CMPMethodReportType.h"
#include "reporttypes/surface/thickness/ThicknessFormulas.h"
#include "resources/ids/MPReport.h"
#include "sample/CReportOptionsSubset.h"

#include <boost/format.hpp>

#include <cstdio>
#include <sstream>
#include <vector>

namespace {

constexpr char16_t kMPColumnsFailed[] = u"1080-  Internal: Cannot generate one or more columns for M-P.";
constexpr char16_t kMPOverlayNameError[] = u"(Internal Error in MP::GetOverlayName)";

// What a record of one interval says: the run's reason for it, or the general text.
CStr MPNoIntervalText(unsigned reason) { return CStr(reason != 0 ? reason : res::IDS_MP_NO_RESULT); }
// Upper limit on the imported distributions drawn in one plot; further sets in the list are left
// out.
constexpr std::size_t kMPMaxImported = 25;

// Clearing the exception bits keeps a resource text with a differing number of placeholders from
// throwing when the argument is fed in or the result is read.
CStr MPFormat(unsigned id, const CStr& argument) {
    boost::wformat format = FormatFromResource(id);
    format.exceptions(boost::io::no_error_bits);
    format % argument;
    return CStr(format);
}

// Takes the label from the same unit object that converts the radii, so a heading and the numbers
// beneath it agree on the length unit.
CStr MPLengthFormat(unsigned id) { return MPFormat(id, UT_SmallLength().GetLabel()); }

// The results array a plot quantity shows and whether it is a per-length distribution.
const std::vector<double>& MPQuantityValues(const SMPResults& r, std::int32_t quantity, bool& perLength) {
    // The caller must convert values flagged here with the inverse length unit, because they are
    // amounts per unit of pore size. Cumulative values are used as stored.
    perLength = quantity == MP_OVL_VOLUME_DISTRIBUTION || quantity == MP_OVL_AREA_DISTRIBUTION;
    switch (quantity) {
    case MP_OVL_VOLUME_DISTRIBUTION: return r.VolumeDistribution;
    case MP_OVL_CUMULATIVE_AREA: return r.CumulativeArea;
    case MP_OVL_AREA_DISTRIBUTION: return r.AreaDistribution;
    // Covers cumulative volume itself and also the imported code, which as a quantity is drawn as
    // cumulative volume.
    default: return r.CumulativeVolume;
    }
}

// Looks at the first entry only, so the list must not be empty; MakeReportPart returns before this
// point when it is. The result is null if there is no sample or its options section is of another
// class. The pointer refers to data inside that section and must not be deleted.
const CImportedPoreDataSetList* MPImportedSets(const GADList& list) {
    const IGADSample* sample = list.GetAt(0).GetSample();
    if (!sample) return nullptr;
    const auto* options = dynamic_cast<const CReportOptionsSubset*>(sample->GetReportOptionsSection());
    return options ? &options->GetImportedPoreData() : nullptr;
}

CStr MPCurveName(std::uint16_t curve) {
    boost::wformat format = FormatFromResource(res::IDS_MP_CURVE_NAME);
    format.exceptions(boost::io::no_error_bits);
    format % curve;
    return CStr(format);
}

// "lower - upper" of one interval; the upper bound right-aligned in seven characters.
CStr MPRangeText(double lower, double upper) {
    char buffer[96];
    // Bounds 0.35 and 0.4 give "0.350 -   0.400", the padding keeping upper bounds aligned from
    // row to row. A very large number is cut off at the buffer's end, as snprintf never writes
    // past the given size.
    std::snprintf(buffer, sizeof buffer, "%0.3f - %7.3f", lower, upper);
    return CStr::FromUtf8(buffer);
}

// The settings text of a column content: the choice texts, then the range and the average.
CStr MPColumnChoiceText(int content) {
    // The texts for codes 0 to 7 have consecutive resource ids, so code 3 reads
    // IDS_MP_CHOICE_FIRST + 3. Codes 8 and 9 lie outside that run and have ids of their own.
    if (content >= MP_COL_NONE && content <= MP_COL_UNUSED) return CStr(res::IDS_MP_CHOICE_FIRST + static_cast<unsigned>(content));
    if (content == MP_COL_RADIUS_RANGE) return CStr(res::IDS_MP_CHOICE_RANGE);
    if (content == MP_COL_AVERAGE_RADIUS) return CStr(res::IDS_MP_CHOICE_AVERAGE);
    return CStr(res::IDS_MP_UNKNOWN);
}

} // namespace

// Takes a plot index from 0 to 3, not a quantity code. The two cumulative plots use a fixed unit
// text from the resources, while the distributions ask the unit catalogue, since their label
// depends on the length unit. The default branch serves plot 0.
CStr CMPMethodReportType::GetYAxisTitle(int plotIndex) {
    switch (plotIndex) {
    case 1: return MPFormat(res::IDS_MP_AXIS_VOLUME, UT_DifferentialVolume().GetLabel());
    case 2: return MPFormat(res::IDS_MP_AXIS_AREA, CStr(res::IDS_MP_AREA_UNIT));
    case 3: return MPFormat(res::IDS_MP_AXIS_AREA, UT_DifferentialArea().GetLabel());
    default: return MPFormat(res::IDS_MP_AXIS_VOLUME, CStr(res::IDS_MP_VOLUME_UNIT));
    }
}

// Takes a quantity code, unlike GetYAxisTitle. Only the four computed quantities, 2 to 5, have
// units here.
const CUnits& CMPMethodReportType::GetQuantityUnits(std::int32_t quantity) {
    switch (quantity) {
    case MP_OVL_CUMULATIVE_VOLUME: return UT_Volume();
    case MP_OVL_VOLUME_DISTRIBUTION: return UT_DifferentialVolume();
    case MP_OVL_CUMULATIVE_AREA: return UT_SurfaceArea();
    case MP_OVL_AREA_DISTRIBUTION: return UT_DifferentialArea();
    default: return UT_InvalidUnits();
    }
}

// The two distribution headers are given just the length label, as are the radius columns; the
// other headers receive a volume or area unit. Contents without a case, such as none and unused,
// get an empty header.
CStr CMPMethodReportType::GetColumnHeader(int content) {
    switch (content) {
    case MP_COL_INCREMENTAL_VOLUME: return MPFormat(res::IDS_MP_HEAD_INCREMENTAL_VOLUME, CStr(res::IDS_MP_VOLUME_UNIT));
    case MP_COL_CUMULATIVE_VOLUME: return MPFormat(res::IDS_MP_HEAD_CUMULATIVE_VOLUME, CStr(res::IDS_MP_VOLUME_UNIT));
    case MP_COL_VOLUME_DISTRIBUTION: return MPLengthFormat(res::IDS_MP_HEAD_VOLUME_DISTRIBUTION);
    case MP_COL_INCREMENTAL_AREA: return MPFormat(res::IDS_MP_HEAD_INCREMENTAL_AREA, CStr(res::IDS_MP_AREA_UNIT));
    case MP_COL_CUMULATIVE_AREA: return MPFormat(res::IDS_MP_HEAD_CUMULATIVE_AREA, CStr(res::IDS_MP_AREA_UNIT));
    case MP_COL_AREA_DISTRIBUTION: return MPLengthFormat(res::IDS_MP_HEAD_AREA_DISTRIBUTION);
    case MP_COL_RADIUS_RANGE: return MPLengthFormat(res::IDS_MP_HEAD_RANGE);
    case MP_COL_AVERAGE_RADIUS: return MPLengthFormat(res::IDS_MP_HEAD_AVERAGE);
    default: return CStr();
    }
}

// Relies on the seven overlay texts having consecutive resource ids in enumeration order: code 5
// reads IDS_MP_OVERLAY_FIRST + 5. The settings listing also uses it to name a plot by its
// quantity.
CStr CMPMethodReportType::GetOverlayName(std::int32_t value) {
    if (value >= MP_OVL_NONE && value <= MP_OVL_IMPORTED) return CStr(res::IDS_MP_OVERLAY_FIRST + static_cast<unsigned>(value));
    return CStr(kMPOverlayNameError);
}

// Copies the first data set's result arrays into the value vectors of the six columns, converted
// to display units. The result is false when there are no results or when a column holds an
// unknown content. In the second case the loop still runs on, so the other columns are filled.
bool CMPMethodReportType::FillColumns() {
    const SMPResults* r = GetResults(0);
    if (!r) return false;
    const std::size_t m = r->IntervalCount;
    bool ok = true;
    for (int c = 0; c < static_cast<int>(MPColumnArray::kColumnCount); ++c) {
        CNumVector<double>& values = m_columns.Values(c);
        std::vector<double> v;
        // Appends to v, at most one value per interval and never past the end of the source, so a
        // short array gives a short column. A null unit means the values go in as stored.
        auto take = [&](const std::vector<double>& from, const CUnits* units) {
            v.reserve(m);
            for (std::size_t i = 0; i < m && i < from.size(); ++i) v.push_back(units ? units->ToDisplay(from[i]) : from[i]);
        };
        // Columns 0 and 1 are read as stored: GetColumn answers 0 for them.
        switch (m_columns.columns[static_cast<std::size_t>(c)]) {
        // v stays empty, and the assignment after the switch then replaces whatever the column
        // held from an earlier run.
        case MP_COL_NONE:
        case MP_COL_UNUSED: break;
        case MP_COL_INCREMENTAL_VOLUME: take(r->IncrementalVolume, nullptr); break;
        case MP_COL_CUMULATIVE_VOLUME: take(r->CumulativeVolume, nullptr); break;
        // A distribution is an amount per length, so it scales with the inverse of the length unit
        // and not with the length unit itself.
        case MP_COL_VOLUME_DISTRIBUTION: take(r->VolumeDistribution, &UT_SmallLength_Inv()); break;
        case MP_COL_INCREMENTAL_AREA: take(r->IncrementalArea, nullptr); break;
        case MP_COL_CUMULATIVE_AREA: take(r->CumulativeArea, nullptr); break;
        case MP_COL_AREA_DISTRIBUTION: take(r->AreaDistribution, &UT_SmallLength_Inv()); break;
        case MP_COL_RADIUS_RANGE:
            // The lower bound of the first interval, then every upper bound: one value more than rows.
            v.push_back(0.0);
            // Appends behind the zero already in v. Radii that display as 0.4, 0.5 and 0.6 give 0,
            // 0.4, 0.5, 0.6, and row l of the table pairs value l with value l + 1. Row 1
            // therefore runs from 0.4 to 0.5.
            take(r->Radius, &UT_SmallLength());
            break;
        case MP_COL_AVERAGE_RADIUS: take(r->AverageRadius, &UT_SmallLength()); break;
        default: ok = false; break;
        }
        values = CNumVector<double>(static_cast<std::uint32_t>(v.size()), v.data());
    }
    return ok;
}

// Dispatches one part and returns the item that the next part is to be placed after. When nothing
// is added, that is the previous item, so the chain of items is not broken.
CReportDataItemBase* CMPMethodReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                                         CReportDataItemBase* previous) {
    (void)model;
    // Kind 5 means the error part here, not MP_PART_SUMMARY, which has the same number. It is
    // handled ahead of the empty list check so that errors can be shown even without samples.
    const int kind = GetPartKind(static_cast<std::uint16_t>(part));
    if (kind == 5) return AddReportErrorTable(page, previous);
    // The plot code reads entry 0 of the list without checking, so an empty list has to stop here.
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return previous;
    }
    if (kind == MP_PART_TABULAR) return MakeTabularPart(page, previous);
    // Kinds 1 to 4 become indexes 0 to 3 into m_plotData.
    return MakePlotPart(kind - 1, page, list, previous);
}

// Stacks up to three tables: a heading with the thickness equation, the totals, and the interval
// rows. Each GetItem call takes the item above and returns the new last one, so the calls must
// follow page order. If there are too few intervals or a column fails, the heading alone is
// returned with the message as an extra row.
CReportDataItemBase* CMPMethodReportType::MakeTabularPart(CReportPageData& page, CReportDataItemBase* previous) {
    const SMPResults* r = GetResults(0);
    // Missing results count as zero intervals, so the check for fewer than two below also protects
    // every later use of r.
    const std::size_t m = r ? r->IntervalCount : 0;
    // Under the part's tab ("MP-Method Report Tabular Report") the table reads "Tabular Report".
    CLabelValueTable heading(&page, CTableCellText(CStr(res::IDS_MP_TITLE_FIRST), {}), 75, 775);
    if (m_thicknessCurve <= 1) {
        std::wostringstream text;
        if (m_thicknessCurve == 0)
            WriteHalseyFormula(text, m_halsey);
        else
            WriteHarkinsJuraFormula(text, m_harkins);
        // The finished equation goes in as an argument, so a percent sign inside it would not be
        // taken as a format directive.
        heading.AddRow(CStr(), CStr(boost::wformat(L"%s") % text.str()));
    }
    if (m < 2) {
        heading.AddRow(CStr(), MPNoIntervalText(m_firstNoIntervalReason));
        return heading.GetItem(previous);
    }
    // Has to run before the interval table is built, which reads the vectors filled here. It also
    // comes before the heading is closed, so that a failure can still add its row there.
    if (!FillColumns()) {
        heading.AddRow(CStr(), CStr(kMPColumnsFailed));
        return heading.GetItem(previous);
    }
    CReportDataItemBase* last = heading.GetItem(previous);

    CLabelValueTable totals(&page, CTableCellText(CStr(), {}), 75, 775);
    totals.HideTitle();
    const CStr areaUnit(res::IDS_MP_AREA_UNIT);
    totals.AddNumericRowById(res::IDS_MP_ROW_SURFACE_AREA, 4, r->SurfaceArea, areaUnit.GetText());
    // The input record may be absent even though results exist; the density factor is then printed
    // as 0.
    const SMPDataSet* input = m_dataSets[0].get();
    totals.AddNumericRowById(res::IDS_MP_ROW_DENSITY_FACTOR, 7, input ? input->DensityFactor : 0.0, nullptr);
    last = totals.GetItem(last);

    // A free column set to "unused" shows nothing, as "none" does.
    std::vector<int> shown;
    // Collects positions, not contents, so that the table closes up over gaps. Contents 8, 9, 1,
    // 0, 3, 7 give positions 0, 1, 2, 4 and a table of four columns, where table column 3 shows
    // settings column 4.
    for (std::size_t c = 0; c < m_columns.columns.size(); ++c)
        if (m_columns.columns[c] != MP_COL_NONE && m_columns.columns[c] != MP_COL_UNUSED) shown.push_back(static_cast<int>(c));
    CColumnTable table(&page, CTableCellText(CStr(), {}), static_cast<std::uint16_t>(shown.size()), 75, 775);
    table.ReserveRows(m);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const auto index = static_cast<std::uint16_t>(k);
        const int content = m_columns.columns[static_cast<std::size_t>(shown[k])];
        const CNumVector<double>& values = m_columns.Values(shown[k]);
        table.SetColumnTitle(index, GetColumnHeader(content));
        auto column = table.GetColumn(index);
        column->alignment = COLUMN_ALIGN_RIGHT;
        // The radius range is written as text with its own three decimals, so the number format
        // applies only to the other columns.
        if (content != MP_COL_RADIUS_RANGE) column->SetColumnNumberFormat(4);
        // A range row needs two neighbouring values and gets an empty text if the second is
        // missing. A numeric column that is shorter than the interval count simply receives no
        // value for the remaining rows.
        for (std::uint32_t l = 0; l < m; ++l) {
            if (content == MP_COL_RADIUS_RANGE)
                table.AddColumnText(index, l + 1 < values.GetCount() ? MPRangeText(values[l], values[l + 1]) : CStr());
            else if (l < values.GetCount())
                table.AddColumnValue(index, values[l]);
        }
    }
    return table.GetItem(last);
}

// Builds one graph in a fixed order: axes first, because curves refer to them by number, then the
// main curve of the first sample, then the overlay. Axis number 1 is the radius, 2 the left axis
// and 3 the right axis that a second quantity needs.
CReportDataItemBase* CMPMethodReportType::MakePlotPart(int plot, CReportPageData& page, GADList& list,
                                                       CReportDataItemBase* previous) {
    const MPPlotData& p = m_plotData[static_cast<std::size_t>(plot)];
    const SMPResults* r = GetResults(0);
    // Uses the same minimum of two intervals as the table. The reason is returned as a text item
    // in place of the graph, set below the previous item if there is one.
    if (!r || r->IntervalCount < 2) {
        CReportTextData* text = page.AddTextItem();
        text->SetText(CTableCellText(MPNoIntervalText(m_firstNoIntervalReason), {}));
        text->SetRect(MakeItemRect(220, 0, 775, 25), true);
        if (previous)
            text->PlaceBelow(previous, 6);
        else
            text->ResetPlacement();
        return text;
    }
    // Title, axis text and unit conversion follow the quantity chosen for this plot, not the
    // plot's position. Plot 0 set to the area distribution thus gets the title and axis of that
    // distribution.
    const int titleKind = TitleKindOfQuantity(p.Quantity);
    const int q = PlotIndexOfTitleKind(titleKind);
    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    graph->SetRect(MakeItemRect(75, 0, 775, previous ? 630 : 650), true);
    graph->SetTitleText(CTableCellText(MakePartTitle(titleKind), {}));

    CReportGraphAxis* x = graph->AddAxis(AXIS_BOTTOM, 1, u"X-Axis");
    x->title = CTableCellText(MPLengthFormat(res::IDS_MP_AXIS_RADIUS), {});
    // Automatic scaling still pins the lower end to zero, so the radius axis begins at the origin
    // whatever the data.
    if (p.Flag(ePlotAutoScaleX)) {
        SetAxisScaleFlags(*x, false, true);
        x->min = 0.0;
    } else {
        const double lo = UT_SmallLength().ToDisplay(p.Minimum().X());
        const double hi = UT_SmallLength().ToDisplay(p.Maximum().X());
        SetAxisScaleFlags(*x, false, false);
        // Limits given from high to low are swapped and the axis is reversed: 2 to 0.5 becomes the
        // range 0.5 to 2, drawn backwards. Two equal limits take the second branch as well.
        if (lo < hi) {
            SetAxisRange(*x, lo, hi);
            x->reversed = 0;
        } else {
            SetAxisRange(*x, hi, lo);
            x->reversed = 1;
        }
    }
    CReportGraphAxis* y = graph->AddAxis(AXIS_LEFT, 2, u"Y-Axis");
    y->title = CTableCellText(GetYAxisTitle(q), {});
    if (p.Flag(ePlotAutoScaleY)) {
        SetAxisScaleFlags(*y, false, true);
        y->min = 0.0;
    } else {
        double lo = p.Minimum().Y(), hi = p.Maximum().Y();
        // Plots 1 and 3 are the distributions. Their limits need the same inverse length
        // conversion that AddCurve applies to the points, or axis and curve would be on different
        // scales.
        if (q == 1 || q == 3) {
            lo = UT_SmallLength_Inv().ToDisplay(lo);
            hi = UT_SmallLength_Inv().ToDisplay(hi);
        }
        SetAxisScaleFlags(*y, false, false);
        SetAxisRange(*y, lo, hi);
    }
    y->reversed = 0;
    graph->SetGraphMode(2);

    CReportGraphCurve* main = AddCurve(*graph, 0, p, 0, 2);
    if (main) main->SetTitle(CTableCellText(list.GetAt(0).GetDataSetLabel(), {}));

    const std::int32_t overlay = p.overlayData;
    switch (overlay) {
    case MP_OVL_SAMPLES:
        // Starts at 1 because sample 0 is already the main curve. The index serves as both curve
        // number and data set number.
        for (std::uint16_t i = 1; i < list.GetCount(); ++i) {
            CReportGraphCurve* curve = AddCurve(*graph, i, p, i, 2);
            if (!curve) continue;
            CStr title = list.GetAt(i).GetDataSetLabel();
            // The bound check comes first because the list may be longer than the failure array. A
            // failed sample still has a curve, without points, and its prefixed title tells the
            // reader why.
            if (i < kMaxDataSets && m_dataSetFailed[i] != 0) title = CStr(res::IDS_MP_FAILED_PREFIX) + title;
            curve->SetTitle(CTableCellText(title, {}));
        }
        break;
    case MP_OVL_CUMULATIVE_VOLUME:
    case MP_OVL_VOLUME_DISTRIBUTION:
    case MP_OVL_CUMULATIVE_AREA:
    case MP_OVL_AREA_DISTRIBUTION: {
        const int otherKind = TitleKindOfQuantity(overlay);
        CReportGraphAxis* y2 = graph->AddAxis(AXIS_RIGHT, 3, u"Y-Axis 2");
        y2->title = CTableCellText(GetYAxisTitle(PlotIndexOfTitleKind(otherKind)), {});
        y2->reversed = 0;
        // Drawn with the plot defaults: lines and markers.
        MPPlotData other;
        other.Quantity = overlay;
        // Plots data set 0 again as curve 1, which gives the second quantity its own curve number
        // for colour and marker, and ties it to the right axis.
        if (CReportGraphCurve* curve = AddCurve(*graph, 1, other, 0, 3))
            curve->SetTitle(CTableCellText(MakePartTitle(otherKind), {}));
        break;
    }
    case MP_OVL_IMPORTED:
        // Imported data is overlaid only on plots 0 and 1, the volume plots; area plots keep just
        // their main curve.
        if (q > 1) break;
        // Replaces the sample label with the quantity's title, since the other curves in this plot
        // carry the names of imported sets.
        if (main) main->SetTitle(CTableCellText(MakePartTitle(titleKind), {}));
        if (const CImportedPoreDataSetList* sets = MPImportedSets(list)) {
            std::uint16_t a = 0;
            for (const CImportedPoreDataSet& set : *sets) {
                // The counter is raised before use, so imported curves are numbered 1 to 25 and
                // number 0 remains with the main curve.
                if (a >= kMPMaxImported) break;
                ++a;
                if (CReportGraphCurve* curve = AddGraphCurve(*graph, set.m_name, 1, 2, a, 0, false, 0))
                    FillImportedDistributionCurve(*curve, set, q == 0 ? 0 : 2, UT_SmallLength());
            }
        }
        break;
    default: break;
    }
    return graph;
}

// Adds one curve in display units. The curve number decides name, colour, marker and which failure
// flag is read; dataSet picks the results, and plot supplies the quantity and the line and marker
// flags. A missing or failed data set still gives a curve, only without points, so callers can
// title it. They must check for null, which is returned when the graph adds nothing.
CReportGraphCurve* CMPMethodReportType::AddCurve(CReportGraphData& graph, std::uint16_t curve, const MPPlotData& plot,
                                                 std::uint16_t dataSet, std::int32_t axis) const {
    std::vector<double> xs, ys;
    // A number beyond the array counts as failed; the order of the two tests keeps the index
    // within bounds.
    const bool failed = curve >= kMaxDataSets || m_dataSetFailed[curve] != 0;
    const SMPResults* r = dataSet < kMaxDataSets ? m_results[dataSet].get() : nullptr;
    // Data set 0 is drawn regardless of the flag. Otherwise a second quantity, which is curve 1 of
    // data set 0, would vanish whenever sample 1 had failed.
    if (r && (dataSet == 0 || !failed)) {
        bool perLength = false;
        const std::vector<double>& values = MPQuantityValues(*r, plot.Quantity, perLength);
        // The smallest of the three sizes bounds the loop, so neither array is read past its end.
        const std::size_t n = std::min<std::size_t>({r->IntervalCount, r->Radius.size(), values.size()});
        xs.reserve(n);
        ys.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            xs.push_back(UT_SmallLength().ToDisplay(r->Radius[i]));
            ys.push_back(perLength ? UT_SmallLength_Inv().ToDisplay(values[i]) : values[i]);
        }
    }
    auto xColumn = CDataSetColumn::Create();
    auto yColumn = CDataSetColumn::Create();
    xColumn->AddValues(xs.data(), xs.size());
    yColumn->AddValues(ys.data(), ys.size());
    CReportGraphCurve* added = graph.AddCurveWithData(MPCurveName(curve),
                                                      xColumn, 1, yColumn, axis, nullptr, 0, {});
    if (!added) return nullptr;
    SetCurveSplitSegments(*added, 1);
    ShowCurve(*added);
    // With neither flag set the curve is hidden, but it is still in the graph and is returned as
    // usual.
    const bool lines = plot.Flag(ePlotFlag0), markers = plot.Flag(ePlotFlag1);
    if (lines && markers)
        SetCurveDrawMode(*added, CURVE_LINE_AND_MARKERS);
    else if (lines)
        SetCurveDrawMode(*added, CURVE_LINE);
    else if (markers)
        SetCurveDrawMode(*added, CURVE_MARKERS);
    else
        HideCurve(*added);
    SetCurveColor(*added, CReportGraphData::GetCurveColor(curve));
    SetCurvePenStyle(*added, 0);
    SetCurveMarker(*added, GetMarkerIndex(curve), 0);
    return added;
}

// Lists the equation's settings and a yes or no for the tabular report and each plot, then adds
// detail tables just for the parts switched on. Every table is chained to the one before it
// through last.
CReportDataItemBase* CMPMethodReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                             const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    CLabelValueTable table = CLabelValueTable::Create(true, page, CTableCellText(CStr(res::IDS_MP_DESCRIPTION), {}), 75, 775);
    if (m_thicknessCurve == 0)
        m_halsey.AppendSettingsRows(table);
    else
        m_harkins.AppendSettingsRows(table);
    table.AddBlankRow();
    for (std::size_t k = MP_PART_TABULAR; k <= MP_PART_PLOT4; ++k) {
        // Flag k belongs to plot k - 1, because flag 0 is the tabular report; flag 4 therefore
        // names m_plotData[3]. Plots are named by their chosen quantity, so two rows can read the
        // same.
        const CStr label = k == MP_PART_TABULAR ? CStr(res::IDS_MP_TITLE_FIRST) : GetOverlayName(m_plotData[k - 1].Quantity);
        table.AddRow(label, CStr(m_reportFlags[k] != 0 ? res::IDS_MP_YES : res::IDS_MP_NO));
    }
    CReportDataItemBase* last = table.GetItem(previous);
    if (m_reportFlags[MP_PART_TABULAR] != 0) last = AppendColumnSettings(page, last);
    for (int k = 1; k <= kPlotCount; ++k)
        if (m_reportFlags[static_cast<std::size_t>(k)] != 0) last = AppendPlotSettings(page, k - 1, last);
    return last;
}

CReportDataItemBase* CMPMethodReportType::AppendColumnSettings(CReportPageData* page, CReportDataItemBase* previous) const {
    CLabelValueTable table = CLabelValueTable::Create(true, page, CTableCellText(CStr(res::IDS_MP_TITLE_FIRST), {}), 75, 775);
    table.AddRowByIds(res::IDS_MP_SET_COLUMN_FIRST, res::IDS_MP_CHOICE_RANGE);
    table.AddRowByIds(res::IDS_MP_SET_COLUMN_FIRST + 1, res::IDS_MP_CHOICE_AVERAGE);
    // Begins at 2 because the first two columns are fixed and were written above with constant
    // texts. The row labels have consecutive resource ids, one for each column.
    for (int c = 2; c < static_cast<int>(MPColumnArray::kColumnCount); ++c)
        table.AddRowById(res::IDS_MP_SET_COLUMN_FIRST + static_cast<unsigned>(c), MPColumnChoiceText(m_columns.GetColumn(c)));
    return table.GetItem(previous);
}

// Writes the axis options first, with the radius in the length unit and the other axis in the
// units of the plotted quantity, then places the overlay table after them.
CReportDataItemBase* CMPMethodReportType::AppendPlotSettings(CReportPageData* page, int plot, CReportDataItemBase* previous) const {
    const MPPlotData& p = m_plotData[static_cast<std::size_t>(plot)];
    const CStr name = GetOverlayName(p.Quantity);
    CReportDataItemBase* axes =
        p.DescribeAxisOptions(page, previous, UT_SmallLength(), GetQuantityUnits(p.Quantity), name, true, false, true);
    CLabelValueTable table =
        CLabelValueTable::Create(true, page, CTableCellText(name + CStr(res::IDS_MP_OPTIONS_SUFFIX), {}), 75, 775);
    table.AddRowById(res::IDS_MP_SET_OVERLAY, GetOverlayName(p.overlayData));
    return table.GetItem(axes);
}
