/*
 * Draws DFT results as a graph, either as an item on a report page or as the live graph of an
 * interactive window. The category selects surface energy or pore width for the x axis, and the
 * graph type selects the plotted quantity. In both forms axes are created first, under keys 1 (x),
 * 2 (left y) and 3 (right y); curves are then tied to those keys and filled by
 * CDFTReportType::FillResultCurve. The interactive graph must be set up once before it can be
 * refilled with new calculations. Plot type, overlay and axis options are the settings kept in the
 * stream.
 */
#include "reporttypes/dft/report/CDFTResultGraph.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/ItemRect.h"
#include "report/model/ReportColor.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/dft/editors/CDFTResultGraphEditor.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/dft/report/DFTReportText.h"
#include "reporttypes/mesopore/distributions/CImportedPoreDistribution.h"
#include "resources/ids/DFTReport.h"
#include "sample/CImportedPoreDataSet.h"

#include <boost/format.hpp>

namespace {

TFormattedNumeric<double> XPrototype(std::int32_t category) {
    if (category == 1) return DSurfaceEnergy();
    return DPoreWidth();
}

// Surface-energy graphs plot an area whatever the type, so the category is tested first.
TFormattedNumeric<double> YPrototype(std::int32_t category, int type) {
    if (category == 1 || type == 2 || type == 3 || type == 4) return DDFTSurfaceArea();
    return DDFTPoreVolume();
}

// Joins resource texts into the form "first (a, b)". The separator is added only once `inner`
// holds text, so a single word gets no comma.
CStr GraphTypeParenthesised(unsigned first, std::initializer_list<unsigned> others) {
    CStr inner;
    for (unsigned id : others) {
        if (!inner.IsEmpty()) inner += CStr(u", ");
        inner += CStr(id);
    }
    return CStr(first) + CStr(u" (") + inner + CStr(u")");
}

} // namespace

// Category and type determine the kind of value each axis limit holds, so they are needed before
// the axis options can be built. The owner is kept as a plain pointer and is not deleted here; it
// must outlive the graph, because AddToReport uses it for imported overlays.
CDFTResultGraph::CDFTResultGraph(std::int32_t category, EType graphType, CDFTReportType* owner)
    : m_category(category), m_graphType(graphType), m_ownerReportType(owner), m_xAxisOptions(XPrototype(category)),
      m_yAxisOptions(YPrototype(category, graphType)) {
    CStr name;
    name.AssignFormat(FormatFromResource(res::IDS_DFT_GRAPH_NAME) % GetTypeName(graphType, true, category));
    SetName(name);
    Reset();
}

CDFTResultGraph::~CDFTResultGraph() = default;

// The axis options return to their own defaults, and the graph to lines with the other samples
// overlaid. The constructor relies on this to give the plot type and overlay their first values.
void CDFTResultGraph::Reset() {
    CBaseReport::Reset();
    m_xAxisOptions.Reset();
    m_yAxisOptions.Reset();
    m_plotType = ePlotLines;
    m_overlay = eGraphSamples;
}

// The fields must be read in the order WriteBody writes them: base part, plot type, overlay, x
// options, y options.
bool CDFTResultGraph::ReadBody(std::istream& in) {
    if (!CBaseReport::ReadBody(in)) return false;
    ReadLE(in, m_plotType);
    ReadLE(in, m_overlay);
    // Version 1 data of a surface-energy graph may hold the per-log-width overlay, which is taken
    // as area per width. The test needs m_overlay already read and must not touch later versions,
    // where the stored value stands as it is.
    if (GetStoredVersion() == 1 && m_category == 1 && m_overlay == eGraphAreaPerLogWidth) m_overlay = eGraphAreaPerWidth;
    if (in.good() && m_xAxisOptions.ReadFromStream(in)) m_yAxisOptions.ReadFromStream(in);
    return in.good();
}

bool CDFTResultGraph::WriteBody(std::ostream& out) const {
    if (!CBaseReport::WriteBody(out)) return false;
    WriteLE(out, m_plotType);
    WriteLE(out, m_overlay);
    // The y options are written only if the x options succeeded, so a failure stops the output
    // there and is reported to the caller.
    return m_xAxisOptions.WriteToStream(out) && m_yAxisOptions.WriteToStream(out);
}

namespace {

// An axis's range from its options: automatic, or the options' limits in display units.
void ApplyAxisOptions(CReportGraphAxis& axis, const CGraphAxisOptions& options) {
    if (options.autoScale != 0) {
        SetAxisScaleFlags(axis, true, true);
        return;
    }
    SetAxisScaleFlags(axis, false, false);
    // Limits are stored in internal units while the axis works in display units. The units of the
    // minimum are used to convert both ends.
    const CUnits& units = options.minimum.GetDesc().format.units;
    SetAxisRange(axis, units.ToDisplay(options.minimum.Get()), units.ToDisplay(options.maximum.Get()));
}

// Only volume graphs can carry imported distributions; for area types the imported overlay draws
// nothing extra.
bool TakesImportedOverlay(int type) {
    return type == CDFTResultGraph::eGraphCumulativeVolume || type == CDFTResultGraph::eGraphIncrementalVolume
           || type == CDFTResultGraph::eGraphVolumePerLogWidth || type == CDFTResultGraph::eGraphVolumePerWidth;
}

// The imported distribution's plot kind of a volume graph type.
int ImportedPlotKind(int type) {
    switch (type) {
    case CDFTResultGraph::eGraphCumulativeVolume: return 0;
    case CDFTResultGraph::eGraphIncrementalVolume: return 1;
    case CDFTResultGraph::eGraphVolumePerWidth: return 2;
    // Callers test TakesImportedOverlay first, so the one type that arrives here is volume per log
    // width.
    default: return 3;
    }
}

} // namespace

CStr CDFTResultGraph::GetGraphTitle(int type) const {
    const CStr category(m_category == 1 ? res::IDS_DFT_TITLE_SURFACE_ENERGY : res::IDS_DFT_TITLE_PORE_SIZE);
    return DFTFormat(res::IDS_DFT_GRAPH_TITLE, TypeName(type, false), category);
}

CStr CDFTResultGraph::GetXAxisTitle() const {
    if (m_category == 1) return CStr(res::IDS_DFT_AXIS_ENERGY);
    return DFTFormat(res::IDS_DFT_AXIS_WIDTH, DPoreWidth::Descriptor().format.units.GetLabel());
}

// Returns the item that the next one should be placed after: the new graph, or `previous`
// unchanged when no graph could be added, so the page layout can go on.
CReportDataItemBase* CDFTResultGraph::AddToReport(CDFTReportType&, GADList& list, const DFTCalcList& calcs,
                                                  CReportPageData& page, int, CReportDataItemBase* previous) {
    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    if (!graph) return previous;
    // A graph that follows another item is 20 units shorter, 630 against 650.
    graph->SetRect(MakeItemRect(75, 0, 775, previous ? 630 : 650), true);
    graph->SetTitleText(CTableCellText(GetGraphTitle(m_graphType), {}));

    CReportGraphAxis* x = graph->AddAxis(0, 1, GetXAxisTitle());
    // Energies are spread on a linear axis, pore widths on a non-linear one.
    x->linear = m_category == 1 ? 1 : 0;
    ApplyAxisOptions(*x, m_xAxisOptions);
    CReportGraphAxis* y = graph->AddAxis(2, 2, GetYAxisTitle(m_graphType));
    y->linear = 1;
    ApplyAxisOptions(*y, m_yAxisOptions);
    graph->SetGraphMode(2);

    // Every list entry past the calculations reads as a failed one (headings, no values).
    const auto calcAt = [&calcs](std::size_t i) {
        return i < calcs.size() && calcs[i] ? calcs[i] : MakeDFTCalc(CDFTCalcInput());
    };
    // The main data set is always series 0 on the left axis. A failed calculation still gets its
    // curve, so its title remains on the graph.
    if (CReportGraphCurve* main = AddResultCurve(*graph, list.GetAt(0), 0, m_graphType, 2))
        CDFTReportType::FillResultCurve(*main, calcAt(0), m_graphType);

    if (m_overlay == eGraphSamples) {
        // Starts at 1 because data set 0 is already drawn, and stops at 0xFFFF because series
        // numbers and list indices are 16 bits wide.
        for (std::size_t i = 1; i < calcs.size() && i <= 0xFFFF; ++i) {
            const auto n = static_cast<std::uint16_t>(i);
            if (CReportGraphCurve* curve = AddResultCurve(*graph, list.GetAt(n), n, m_graphType, 2))
                CDFTReportType::FillResultCurve(*curve, calcAt(i), m_graphType);
        }
    } else if (m_overlay == eGraphImported) {
        const CImportedPoreDataSetList* sets = DFTImportedSetsOfOwner(m_ownerReportType);
        // The owner may have no imported sets, in which case the pointer is null and only the main
        // curve is shown.
        if (sets && TakesImportedOverlay(m_graphType)) {
            // Read by index only below the list's own count: the list's accessor has no bound check.
            const CUnits& widthUnits = UT_SmallLength();
            for (std::uint32_t k = 0; k < sets->CountImportedPoreDistributions(); ++k) {
                const CImportedPoreDataSet& set = sets->GetImportedPoreDistribution(k);
                // Numbered from k + 1, since series 0 belongs to the main result.
                CReportGraphCurve* curve =
                    m_ownerReportType->AddGraphCurve(*graph, set.m_name, 1, 2, static_cast<std::uint16_t>(k + 1), 0, false, 0);
                // One curve that cannot be added is skipped and the remaining sets are still
                // drawn.
                if (!curve) continue;
                CImportedPoreDistribution(set).FillCurve(*curve, ImportedPlotKind(m_graphType), widthUnits, false, false);
            }
        }
    } else if (m_overlay != eGraphNone) {
        // Any other overlay value is itself a graph type: a second quantity of data set 0, drawn
        // against its own axis on the right.
        CReportGraphAxis* y2 = graph->AddAxis(3, 3, GetYAxisTitle(m_overlay));
        y2->linear = 1;
        // Always automatic, because the stored y options hold limits for the left axis and its
        // quantity.
        SetAxisScaleFlags(*y2, true, true);
        if (CReportGraphCurve* curve = AddResultCurve(*graph, list.GetAt(0), 1, m_overlay, 3))
            CDFTReportType::FillResultCurve(*curve, calcAt(0), m_overlay);
    }
    return graph;
}

CReportGraphCurve* CDFTResultGraph::AddResultCurve(CReportGraphData& graph, const GAD& dataSet, std::uint16_t series,
                                                   int type, std::int32_t yKey) const {
    // With samples overlaid, the curves show one quantity and differ by data set, so the label
    // names the sample. Otherwise they show different quantities and the type name tells them
    // apart.
    const CStr title = m_overlay == eGraphSamples ? dataSet.GetDataSetLabel() : TypeName(type, false);
    CReportGraphCurve* curve = graph.AddCurve(title, 1, yKey, 0);
    if (!curve) return nullptr;
    // Only the main curve can be drawn as bars; overlays stay lines with markers even when bars
    // are chosen.
    const bool bars = series == 0 && m_plotType == ePlotBars;
    SetCurveSeriesStyle(*curve, bars ? CURVE_BARS : CURVE_LINE_AND_MARKERS, series, 0);
    return curve;
}

CStr CDFTResultGraph::GetYUnitText(int type) const {
    // The codes for no overlay, sample overlay and imported overlay are not quantities, so they
    // have no unit. The same goes for values out of range.
    if (type < eGraphCumulativeArea || type > eGraphVolumePerWidth || type == eGraphImported) return CStr();
    // On an energy graph the two area-per-width and plain cases are the only distinction made; all
    // other types share one unit text.
    if (m_category == 1) return CStr(type == eGraphAreaPerWidth ? res::IDS_DFT_ENERGY_PER_UNIT : res::IDS_DFT_ENERGY_UNIT);
    switch (type) {
    case eGraphCumulativeArea:
    case eGraphIncrementalArea:
    // A derivative by the logarithm of width keeps the unit of the area itself, as a logarithm has
    // no dimension. Dividing by the width does change the unit, so that case takes its label from
    // the unit catalogue. The volume types below follow the same pattern.
    case eGraphAreaPerLogWidth: return CStr(res::IDS_DFT_AREA_UNIT);
    case eGraphAreaPerWidth: return UT_DifferentialArea().GetLabel();
    case eGraphVolumePerWidth: return UT_DifferentialVolume().GetLabel();
    default: return CStr(res::IDS_DFT_VOLUME_UNIT);
    }
}

CStr CDFTResultGraph::GetYAxisTitle(int type) const {
    return TypeName(type, false) + CStr(u" (") + GetYUnitText(type) + CStr(u")");
}

// Call once on a new graph: it creates the three axes that FillInteractiveGraph later looks up by
// key. The axis names given here are placeholders, replaced by the last call.
void CDFTResultGraph::SetUpInteractiveGraph(CReportGraphData& graph) const {
    const int type = m_category == 1 ? eGraphCumulativeArea : eGraphCumulativeVolume;
    graph.SetTitleText(CTableCellText(GetGraphTitle(type), {}));
    CReportGraphAxis* x = graph.AddAxis(0, 1, u"X-Axis");
    x->linear = m_category == 1 ? 1 : 0;
    CReportGraphAxis* y = graph.AddAxis(2, 2, u"Y-Axis");
    CReportGraphAxis* y2 = graph.AddAxis(3, 3, u"Y2-Axis");
    // The axis texts take the colours of curves 0 and 1, which is the order in which
    // FillInteractiveGraph adds the first data set's left and right curves.
    y->titleColor = y->labelColor = CReportGraphData::GetCurveColor(0);
    y2->titleColor = y2->labelColor = CReportGraphData::GetCurveColor(1);
    for (CReportGraphAxis* axis : {x, y, y2}) SetAxisScaleFlags(*axis, true, true);
    y->linear = 1;
    y2->linear = 1;
    SetInteractiveAxisTitles(x, y, y2);
}

void CDFTResultGraph::SetInteractiveAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y, CReportGraphAxis* y2) const {
    // Axes come from a lookup by key that may find nothing. If one is missing, none of the titles
    // is changed.
    if (!x || !y || !y2) return;
    x->title = CTableCellText(GetXAxisTitle(), {});
    y->title = CTableCellText(GetYAxisTitle(m_category == 1 ? eGraphCumulativeArea : eGraphCumulativeVolume), {});
    y2->title = CTableCellText(GetYAxisTitle(m_category == 1 ? eGraphAreaPerWidth : eGraphVolumePerWidth), {});
}

// Replaces the curves with two per calculation: the cumulative quantity on the left axis and the
// per-width quantity on the right. For two calculations that makes four curves, in the order left,
// right, left, right.
void CDFTResultGraph::FillInteractiveGraph(CReportGraphData& graph, const DFTCalcList& calcs, GADList& list) const {
    // With no calculations yet, the curves already shown stay as they are.
    if (calcs.empty()) return;
    graph.ClearCurves();
    // Each calculation takes its label from the data set at the same position. If there are more
    // calculations than data sets, they no longer belong together, and the graph is left without
    // curves.
    if (calcs.size() > static_cast<std::size_t>(list.GetCount())) return;
    const int a = m_category == 1 ? eGraphCumulativeArea : eGraphCumulativeVolume;
    const int b = m_category == 1 ? eGraphAreaPerWidth : eGraphVolumePerWidth;
    for (std::size_t i = 0; i < calcs.size(); ++i) {
        const auto n = static_cast<std::uint16_t>(i);
        const CStr label = list.GetAt(n).GetDataSetLabel();
        if (CReportGraphCurve* curve = graph.AddCurve(DFTFormatText(u" %s : %s ", label, TypeName(a, true)), 1, 2, 0)) {
            SetCurveSeriesStyle(*curve, CURVE_LINE, n, 0);
            CDFTReportType::FillResultCurve(*curve, calcs[i], a);
        }
        if (CReportGraphCurve* curve = graph.AddCurve(DFTFormatText(u" %s : %s ", label, TypeName(b, true)), 1, 3, 0)) {
            SetCurveSeriesStyle(*curve, CURVE_LINE, n, 1);
            CDFTReportType::FillResultCurve(*curve, calcs[i], b);
        }
    }
    // Titles are set again on each refill, so a changed display unit shows up in them.
    SetInteractiveAxisTitles(graph.FindAxis(1), graph.FindAxis(2), graph.FindAxis(3));
}

void CDFTResultGraph::OpenSettingsEditor(CVHEditorBase* callingEditor) { OpenDFTResultGraphEditor(*this, callingEditor); }

bool CDFTResultGraph::EditSettings(CReport* interactiveObject, CVHEditorBase* callingDialog) {
    (void)interactiveObject;
    return RunDFTResultGraphDialog(*this, callingDialog);
}

CStr CDFTResultGraph::GetTypeName(int type, bool longForm, std::int32_t category) {
    // Both tables hold 11 entries, for types 0 to 10, so this test also guards the index used
    // below.
    if (type < 0 || type > eGraphVolumePerWidth) return CStr();
    // Per-width area has a separate name on an energy graph, the same in long and short form, so
    // it must be answered before the tables are used.
    if (type == eGraphAreaPerWidth && category == 1) return CStr(7579u);
    // Types 0, 1 and 8 have one name; 2 to 7 a long and a short one; 9 and 10 likewise.
    static constexpr unsigned kLong[] = {7560, 7561, 7562, 7564, 7566, 7568, 7570, 7572, 7574, 7575, 7577};
    static constexpr unsigned kShort[] = {7560, 7561, 7563, 7565, 7567, 7569, 7571, 7573, 7574, 7576, 7578};
    // Type 3, for example, gives text 7564 in the long form and 7565 in the short one.
    return CStr(longForm ? kLong[type] : kShort[type]);
}

// An unknown value gives the "no value" text, so a bad stored setting still shows something
// readable.
CStr GetPlotTypeText(int value) {
    switch (value) {
    case CDFTResultGraph::ePlotLines: return CStr(res::IDS_DFT_PLOT_LINES);
    case CDFTResultGraph::ePlotBars: return CStr(res::IDS_DFT_PLOT_BARS);
    default: return CStr(res::IDS_DFT_NO_VALUE);
    }
}

// Texts for the overlay and graph type codes. The numbers are the same codes that index the tables
// in GetTypeName, so a change to the enum has to be made in both places. No category is passed in,
// so each code has one fixed text, and a code outside 0 to 10 gives the "no value" text where
// GetTypeName gives an empty one.
CStr GetGraphTypeText(int value) {
    using namespace res;
    switch (value) {
    case 0: return CStr(IDS_DFT_NONE_WORD);
    case 1: return CStr(IDS_DFT_SAMPLES_WORD);
    case 2: return GraphTypeParenthesised(IDS_DFT_CATEGORY_SURFACE_ENERGY, {IDS_DFT_WORD_CUMULATIVE});
    case 3: return GraphTypeParenthesised(IDS_DFT_CATEGORY_SURFACE_ENERGY, {IDS_DFT_WORD_INCREMENTAL});
    case 4: return GraphTypeParenthesised(IDS_DFT_WORD_DA_DLOGW, {IDS_DFT_CATEGORY_SURFACE_ENERGY});
    case 5: return GraphTypeParenthesised(IDS_DFT_WORD_VOLUME, {IDS_DFT_WORD_PORE, IDS_DFT_WORD_CUMULATIVE});
    case 6: return GraphTypeParenthesised(IDS_DFT_WORD_VOLUME, {IDS_DFT_WORD_PORE, IDS_DFT_WORD_INCREMENTAL});
    case 7: return GraphTypeParenthesised(IDS_DFT_WORD_DV_DW, {IDS_DFT_WORD_PORE});
    case 8: return CStr(IDS_DFT_IMPORTED_WORD);
    case 9: return CStr(IDS_DFT_WORD_DA_DW);
    case 10: return CStr(IDS_DFT_WORD_DV_DW);
    default: return CStr(IDS_DFT_NO_VALUE);
    }
}
