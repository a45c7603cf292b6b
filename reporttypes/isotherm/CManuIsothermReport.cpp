/*
 * Draws a sample's isotherm and its overlays on up to four graphs with fixed limit lines, the
 * adsorption branch left of relative pressure 1 and the desorption branch mirrored to its right.
 * DoPlotReport has to run first: it calls FillReferenceLines, which picks limits and axis ranges
 * by enabled feature, and copies the data sets' points into m_dataSet. The part methods then
 * translate a part number through GraphOfPart and let MakeGraphPart turn the stored points and
 * lines into curves. When the run sets m_hasError, an error table precedes the graphs and shifts
 * their part numbers by one.
 */
#include "reporttypes/isotherm/CManuIsothermReport.h"

#include "datafiles/CSubsetOptions.h"
#include "editor/containers/CContainer.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "foundation/NMeta.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportTypeText.h"
#include "reporttypes/isotherm/editors/CManuIsothermEditor.h"
#include "reporttypebase/GADList.h"
#include "resources/ids/IsothermPeriphery.h"
#include "resources/ids/BETReport.h"
#include "resources/ids/IsothermReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <istream>
#include <limits>
#include <new>
#include <ostream>
#include <vector>

namespace {

// AddLine ends its point list at a point whose X equals this value exactly.
constexpr double kEnd = std::numeric_limits<double>::max();

constexpr std::uint32_t kManuPalette[16] = {0x0000FF, 0x00DC00, 0xFF0000, 0x808000, 0x800080, 0x008080,
                                            0x000000, 0x808080, 0xFFFF00, 0xFF00FF, 0xFFFF00, 0x00FFFF,
                                            0x808000, 0x800080, 0x008000, 0x820000};

const CUnits& ManuRelUnits() { return DPressureRel::Descriptor().format.units; }
const CUnits& ManuQuantityUnits() { return DVolumeAds::Descriptor().format.units; }

// Unit labels and paths enter texts only as format arguments: a "%" in them stays as it is.
CStr ManuFormat(unsigned formatId, const CStr& argument) {
    boost::wformat format = FormatFromResource(formatId);
    // With the error bits off, boost::format throws nothing when the resource text holds more or
    // fewer placeholders than the one argument.
    format.exceptions(boost::io::no_error_bits);
    format % argument;
    return CStr(format);
}

CStr ManuFormatNumber(const CStr& text, double value) {
    boost::wformat format = FormatFromText(text);
    format % value;
    return CStr(format);
}

} // namespace

// Leaves titleId, caption and scaleByReference alone, since Reset sets them and DoPlotReport does
// not set them again. A range left at 0 to 0 tells MakeGraphPart that the axis has no fixed range.
void SManuIsoGraph::Clear() {
    xMin = xMax = yMin = yMax = 0.0;
    lineCount = 0;
    lines = {};
}

// Copies the points into the graph's next free slot and answers a pointer into the graph itself,
// whose content Clear overwrites. Points beyond kMaxPoints are dropped; a full graph answers null
// and stays unchanged. With labelId 0 the label stays empty and MakeGraphPart numbers the line.
SManuIsoRefLine* SManuIsoGraph::AddLine(std::initializer_list<CVHPoint> points, std::uint32_t colour, unsigned labelId) {
    if (lineCount >= kMaxLines) return nullptr;
    SManuIsoRefLine& line = lines[lineCount++];
    line = SManuIsoRefLine{};
    for (const CVHPoint& p : points) {
        if (p.X() == kEnd || line.count >= SManuIsoRefLine::kMaxPoints) break;
        line.points[line.count++] = p;
    }
    line.colour = colour;
    if (labelId != 0) line.label = CStr(labelId);
    return &line;
}

CManuIsothermReport::CManuIsothermReport(const CFileSpec& spec, std::int32_t access)
    : CReportType(spec, access, kServiceModeFlag) {
    Reset();
    Reload();
}

CManuIsothermReport::CManuIsothermReport(CCoordSubset* owner) : CReportType(owner, kServiceModeFlag) {
    Reset();
    Reload();
}

CManuIsothermReport::~CManuIsothermReport() = default;

void CManuIsothermReport::Reset() {
    ShowGraph = {0, 0, 1, 0};
    PlotAllDataSets = 1;
    ReferenceQuantity = 400.0;
    m_hasError = 0;
    m_noData.fill(0);
    for (auto& set : m_dataSet) set.reset();
    const unsigned titles[kGraphs] = {res::IDS_MANU_TITLE_GRAPH0, res::IDS_MANU_TITLE_GRAPH1, res::IDS_MANU_TITLE_GRAPH2,
                                      res::IDS_MANU_TITLE_GRAPH3};
    for (std::size_t g = 0; g < kGraphs; ++g) {
        m_graph[g] = SManuIsoGraph{};
        m_graph[g].titleId = titles[g];
    }
    m_graph[eManuReference].caption = CStr(res::IDS_MANU_CAPTION_GRAPH1);
    // This graph's limits and y range are fractions of ReferenceQuantity, multiplied out only when
    // it is drawn; a changed quantity therefore needs no new lines.
    m_graph[eManuReference].scaleByReference = 1;
}

bool CManuIsothermReport::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    if (!ok) Reset();
    return ok;
}

// The order must stay that of WriteBody: the graph flags, then PlotAllDataSets, then
// ReferenceQuantity. Versions below 2 have an extra record in front, which is skipped first.
bool CManuIsothermReport::ReadBody(std::istream& in) {
    if (GetStoredVersion() < 2 && !SkipLegacyReportRecord(in)) return false;
    for (std::int16_t& flag : ShowGraph)
        if (!ReadLE(in, flag)) return false;
    if (!ReadLE(in, PlotAllDataSets) || !ReadLE(in, ReferenceQuantity)) return false;
    return in.good();
}

bool CManuIsothermReport::WriteBody(std::ostream& out) const {
    for (std::int16_t flag : ShowGraph) WriteLE(out, flag);
    WriteLE(out, PlotAllDataSets);
    WriteLE(out, ReferenceQuantity);
    return out.good();
}

CStr CManuIsothermReport::GetInteractiveCaptionText() const { return CStr(res::IDS_MANU_DESCRIPTION); }

CReportTypeBase* CManuIsothermReport::Clone(CCoordSubset* owner) const { return new CManuIsothermReport(owner); }

CStr CManuIsothermReport::GetReportName() const { return CStr(res::IDS_MANU_NAME); }

bool CManuIsothermReport::CreateOptionsEditor(ui::Window* parent) {
    auto* pane = dynamic_cast<CContainer*>(parent);
    if (!pane || !CanCreateTemplate(kOptionsDialogId)) return false;
    new CManuIsothermEditor(this, pane);
    return true;
}

// m_hasError adds a part for the error table, so the count depends on the last DoPlotReport. The
// default flags give 1 part, or 2 with errors.
std::uint16_t CManuIsothermReport::GetPartCount() const {
    std::uint16_t parts = m_hasError != 0 ? 1 : 0;
    for (std::int16_t shown : ShowGraph) parts = static_cast<std::uint16_t>(parts + (shown != 0 ? 1 : 0));
    return parts;
}

// Counts down over the shown graphs until the part number is used up. With ShowGraph {0, 1, 1, 0}
// and an error table, part 0 gives -1, part 1 graph 1, part 2 graph 2 and part 3 -1.
int CManuIsothermReport::GraphOfPart(int part) const {
    if (part < 0) return -1;
    if (m_hasError != 0) {
        if (part == 0) return -1;
        --part;
    }
    for (std::size_t g = 0; g < kGraphs; ++g) {
        if (ShowGraph[g] == 0) continue;
        if (part-- == 0) return static_cast<int>(g);
    }
    return -1;
}

CStr CManuIsothermReport::GetPartTitle(int part) const {
    if (m_hasError != 0 && part == 0) return CStr(res::IDS_MANU_ERRORS);
    const int graph = GraphOfPart(part);
    return graph < 0 ? CStr() : CStr(m_graph[static_cast<std::size_t>(graph)].titleId);
}

CReportDataItemBase* CManuIsothermReport::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                         GADList& list, CReportDataItemBase* previous) {
    (void)model;
    if (m_hasError != 0 && part == 0) return AddReportErrorTable(page, previous);
    const int graph = GraphOfPart(part);
    if (graph < 0) return previous;
    return MakeGraphPart(graph, page, list, previous);
}

bool CManuIsothermReport::Validate(GADList& list) {
    (void)list;
    return false;
}

// The first enabled feature in the order tight, wide, narrow, standard decides, even if several
// are on. For the first two graphs x runs over the folded axis, so 1 is the turning point and 2
// the far end of desorption. The tight case adds six lines to one graph; kMaxLines must allow
// that, because a null answer from AddLine goes unnoticed here.
void CManuIsothermReport::FillReferenceLines() {
    m_noData.fill(0);
    // A run starts from empty graphs, so a second run draws the same lines, not twice as many.
    for (SManuIsoGraph& graph : m_graph) graph.Clear();
    const CSubsetOptions& features = GetFeatureSet();
    SManuIsoGraph& g0 = m_graph[eManuRepeatability];
    SManuIsoGraph& g1 = m_graph[eManuReference];
    // Adds a pair of lines mirrored about zero. The values 0.15 and 0.5 give an upper line from
    // 0.15 at x 0 to 0.5 at x 1 and back to 0.15 at x 2, with its negative below.
    const auto band = [&g0](double end, double middle, std::uint32_t colour, unsigned lowLabel, unsigned highLabel) {
        g0.AddLine({{0, -end}, {1, -middle}, {2, -end}}, colour, lowLabel);
        g0.AddLine({{0, end}, {1, middle}, {2, end}}, colour, highLabel);
    };
    // Box and window edges are factors of ReferenceQuantity: at 400 the box spans 398 to 402
    // inside a y range of 396 to 404, and the narrow feature widens these to 396 to 404 inside 392
    // to 408.
    double boxLow = 0.995, boxHigh = 1.005, windowLow = 0.99, windowHigh = 1.01;
    bool figures = true;
    g0.xMin = 0.0;
    g0.xMax = 2.1;
    if (features.IsEnabled(kFeatureTight)) {
        g0.yMin = -0.075, g0.yMax = 0.075;
        band(0.006, 0.026, 0x808000, 0, res::IDS_MANU_BAND_INNER);
        band(0.017, 0.073, 0xFF0000, 0, res::IDS_MANU_BAND_MIDDLE);
        band(0.039, 0.167, 0x0000FF, 0, res::IDS_MANU_BAND_OUTER);
    } else if (features.IsEnabled(kFeatureWide)) {
        g0.yMin = -0.55, g0.yMax = 0.55;
        band(0.15, 0.5, 0xFF0000, res::IDS_MANU_LOWER_LIMIT, res::IDS_MANU_UPPER_LIMIT);
    } else if (features.IsEnabled(kFeatureNarrow)) {
        g0.yMin = -0.028, g0.yMax = 0.028;
        band(0.006, 0.026, 0xFF0000, res::IDS_MANU_LOWER_LIMIT, res::IDS_MANU_UPPER_LIMIT);
        boxLow = 0.99, boxHigh = 1.01, windowLow = 0.98, windowHigh = 1.02;
    } else if (features.IsEnabled(kFeatureStandard) || features.IsEnabled(kFeatureStandardAlt)) {
        g0.yMin = -0.35, g0.yMax = 0.35;
        g0.AddLine({{0, -0.05}, {1, -0.3}, {2, -0.15}}, 0xFF0000, res::IDS_MANU_LOWER_LIMIT);
        g0.AddLine({{0, 0.05}, {1, 0.3}, {2, 0.15}}, 0xFF0000, res::IDS_MANU_UPPER_LIMIT);
    } else {
        figures = false;
        // Undoes the x range set above; all four bounds are then 0 and the graph gets no fixed
        // range.
        g0.xMin = g0.xMax = 0.0;
    }
    if (figures) {
        // The first corner is repeated as the fifth point so that the outline closes; with
        // kMaxPoints below 5 it would stay open.
        g1.AddLine({{0.5, boxLow}, {1.5, boxLow}, {1.5, boxHigh}, {0.5, boxHigh}, {0.5, boxLow}}, 0xFF0000,
                   res::IDS_MANU_BOX);
        g1.xMin = 0.4, g1.xMax = 1.6;
        g1.yMin = windowLow, g1.yMax = windowHigh;
    }
    // This graph does not depend on the features. Its x range ends at 0.35, so desorption points,
    // mirrored to the right of 1, fall outside it.
    SManuIsoGraph& g3 = m_graph[eManuLowPressure];
    g3.xMin = 0.0, g3.xMax = 0.35;
    g3.yMin = -0.0015, g3.yMax = 0.004;
    g3.AddLine({{0.06, -0.0005}, {0.12, -0.0006}, {0.18, -0.0007}, {0.24, -0.001}, {0.3, -0.0012}}, 0xFF0000,
               res::IDS_MANU_LOWER_LIMIT);
    g3.AddLine({{0.06, 0.0022}, {0.12, 0.0027}, {0.18, 0.0031}, {0.24, 0.0035}, {0.3, 0.0039}}, 0xFF0000,
               res::IDS_MANU_UPPER_LIMIT);
}

// Prepares what MakeGraphPart draws. False means there was no data set or no memory; a data set
// without points only adds messages and the run goes on. Slots past the list's count may still
// hold an earlier run's points, which MakeGraphPart does not reach because it stops at the count
// of the list it is given.
bool CManuIsothermReport::DoPlotReport(GADList& list, std::int32_t count) {
    (void)count;
    const std::uint16_t sets = list.GetCount();
    if (sets == 0) {
        AddNoSampleDataError();
        return false;
    }
    FillReferenceLines();
    m_hasError = 0;
    m_noData.fill(0);
    for (std::uint16_t i = 0; i < sets; ++i) {
        const GAD& dataSet = list.GetAt(i);
        const CStr path = dataSet.GetSampleFile().GetCompactPath(54);
        if (i >= kDataSets) {
            // Only the sample and 25 overlays have room; the rest are named and left out.
            CStr text(u"1057-  INTERNAL: more data sets than the manufacturer isotherm report holds: ");
            text += path;
            AddErrorText(text);
            continue;
        }
        if (i == 1) AddErrorMessage(res::IDS_MANU_OVERLAYS_HEADING);
        if (i >= 1) {
            AddErrorMessage(res::IDS_BET_OVERLAY_NOTICE);
            CStr heading(res::IDS_BET_OVERLAY_PREFIX);
            heading += path;
            AddErrorText(heading);
            AddErrorMessage(res::IDS_BET_OVERLAY_NOTICE);
        }
        m_dataSet[i].reset();
        m_dataSet[i].reset(new (std::nothrow) SManuIsoDataSet);
        if (!m_dataSet[i]) {
            AddErrorText(u"1002-  INTERNAL: Memory Exhausted Generating This Report");
            return false;
        }
        SManuIsoDataSet& set = *m_dataSet[i];
        set.adsorptionCount = dataSet.adsorptionCount;
        dataSet.points.CollectPoints(set.relative, GAD::kRelativeColumn);
        dataSet.points.CollectPoints(set.absolute, GAD::kAbsoluteColumn);
        set.hasPoints = set.relative.GetCount() > 0 ? 1 : 0;
        if (set.hasPoints == 0) {
            AddErrorMessage(res::IDS_ISO_NO_POINTS);
            // Only an overlay without points is marked in m_noData and turns on the error table;
            // an empty first set gets a message of its own and neither flag.
            if (i == 0) {
                AddErrorMessage(res::IDS_BET_FIRST_SET_FAILED);
            } else {
                m_noData[i] = 1;
                m_hasError = 1;
            }
        } else if (i >= 1) {
            AddErrorMessage(res::IDS_ISO_DATA_OK);
        }
    }
    return true;
}

std::uint32_t ManuIsothermColour(std::size_t index) { return kManuPalette[index % 16]; }

// Adds the axes, then the measured curves, then the limit lines. The list must be the one
// DoPlotReport had, as curve titles are taken from it by the index of the stored set.
CReportGraphData* CManuIsothermReport::MakeGraphPart(int graphIndex, CReportPageData& page, GADList& list,
                                                     CReportDataItemBase* previous) const {
    const SManuIsoGraph& d = m_graph[static_cast<std::size_t>(graphIndex)];
    const bool scaled = d.scaleByReference != 0;
    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    graph->SetTitleText(CTableCellText(CStr(d.titleId), {}));
    if (!d.caption.IsEmpty()) graph->SetSubtitle(CTableCellText(ManuFormatNumber(d.caption, ReferenceQuantity), {}));
    graph->SetGraphMode(2);

    CReportGraphAxis* x = graph->AddAxis(0, 1, u"X-Axis");
    x->title = CTableCellText(ManuFormat(res::IDS_ISO_AXIS_RELATIVE, ManuRelUnits().GetLabel()), {});
    x->linear = 1;
    x->reversed = 0;
    SetAxisScaleFlags(*x, false, false);
    if (d.xMin != 0.0 || d.xMax != 0.0)
        SetAxisRange(*x, d.xMin, d.xMax);
    else
        SetAxisScaleFlags(*x, true, true);

    CReportGraphAxis* y = graph->AddAxis(2, 2, u"Y-Axis");
    y->title = CTableCellText(ManuFormat(res::IDS_MANU_AXIS_QUANTITY, ManuQuantityUnits().GetLabel()), {});
    y->linear = 1;
    y->reversed = 0;
    SetAxisScaleFlags(*y, false, false);
    if (d.yMin != 0.0 || d.yMax != 0.0) {
        const double factor = scaled ? ReferenceQuantity : 1.0;
        SetAxisRange(*y, ManuQuantityUnits().ToDisplay(d.yMin * factor), ManuQuantityUnits().ToDisplay(d.yMax * factor));
    } else {
        SetAxisScaleFlags(*y, true, true);
    }

    // On the scaled graph a quantity is carried over to pressure 760 in proportion: 400 at
    // absolute pressure 800 plots as 400 * 760 / 800 = 380. A row without an absolute point, or
    // with pressure 0, plots as 0, which avoids a division by zero.
    const auto plotted = [&](const SManuIsoDataSet& set, std::uint16_t k) {
        const CVHPoint& p = set.relative[k];
        if (!scaled) return p.Y();
        if (k >= set.absolute.GetCount()) return 0.0;
        const double pressure = set.absolute[k].X();
        return pressure == 0.0 ? 0.0 : p.Y() * 760.0 / pressure;
    };
    const std::uint16_t available = list.GetCount();
    const std::size_t curves = PlotAllDataSets != 0 ? available : std::min<std::size_t>(1, available);
    const CUnits& rel = ManuRelUnits();
    const CUnits& quantity = ManuQuantityUnits();
    for (std::size_t j = 0; j < curves && j < kDataSets; ++j) {
        const SManuIsoDataSet* set = m_dataSet[j].get();
        if (m_noData[j] != 0 || set == nullptr) continue;
        // Decided by the number of sets asked for, not drawn: if one of two sets has no points,
        // the other still gets its path as title and a palette colour.
        const bool single = curves < 2;
        const CStr path = single ? CStr() : list.GetAt(static_cast<std::uint16_t>(j)).GetSampleFile().GetCompactPath(54);
        const auto style = [&](CReportGraphCurve& curve, bool adsorption) {
            SetCurveSplitSegments(curve, 1);
            SetCurveDrawMode(curve, 3);
            SetCurvePenStyle(curve, 0);
            if (single) {
                SetCurveColor(curve, adsorption ? 0x000000 : 0x000080);
                SetCurveMarker(curve, adsorption ? 7 : 4, 0);
            } else {
                SetCurveColor(curve, ManuIsothermColour(j));
                // Colours repeat after 16 sets and markers after 11, so sets 0 and 16 share a
                // colour but have markers 0 and 5.
                SetCurveMarker(curve, static_cast<std::int32_t>(j % 11), 0);
            }
        };
        std::vector<double> xs, ys;
        xs.reserve(set->adsorptionCount);
        ys.reserve(set->adsorptionCount);
        for (std::uint16_t k = 0; k < set->adsorptionCount; ++k) {
            xs.push_back(rel.ToDisplay(set->relative[k].X()));
            ys.push_back(quantity.ToDisplay(plotted(*set, k)));
        }
        const CStr adsTitle = single ? CStr(res::IDS_MANU_ADSORPTION) : path;
        if (CReportGraphCurve* curve = graph->AddCurveWithData(adsTitle, CDataSetColumn::Create(), 1, CDataSetColumn::Create(),
                                                               2, nullptr, 0, {})) {
            curve->SetPoints(std::move(xs), std::move(ys));
            style(*curve, true);
        }
        const std::uint16_t rows = set->relative.GetCount();
        if (rows > set->adsorptionCount) {
            // The desorption branch starts at the last adsorption point, folded right of 1.
            std::vector<double> dx, dy;
            // With 30 adsorption points in 50 rows, first is 29 and the branch has 21 points,
            // joined to the adsorption curve. A count of 0 is handled apart because 0 - 1 would
            // wrap to 65535 and leave the branch empty.
            const std::uint16_t first = set->adsorptionCount > 0 ? static_cast<std::uint16_t>(set->adsorptionCount - 1) : 0;
            for (std::uint16_t k = first; k < rows; ++k) {
                // Relative pressure 0.5 lands at 1.500001 and pressure 1 at 1.000001, just right
                // of the adsorption point it mirrors.
                dx.push_back(rel.ToDisplay(2.000001 - set->relative[k].X()));
                dy.push_back(quantity.ToDisplay(plotted(*set, k)));
            }
            const CStr desTitle = single ? CStr(res::IDS_MANU_DESORPTION) : path;
            if (CReportGraphCurve* curve = graph->AddCurveWithData(desTitle, CDataSetColumn::Create(), 1,
                                                                   CDataSetColumn::Create(), 2, nullptr, 0, {})) {
                curve->SetPoints(std::move(dx), std::move(dy));
                style(*curve, false);
            }
        }
    }

    const TNumericDesc<double>& limits = DVolumeAds::Descriptor();
    const auto clamp = [&limits](double v) { return std::clamp(v, limits.lowerLimit, limits.upperLimit); };
    for (std::uint16_t l = 0; l < d.lineCount; ++l) {
        const SManuIsoRefLine& line = d.lines[l];
        std::vector<double> lx, ly;
        for (std::uint16_t k = 0; k < line.count; ++k) {
            double value = line.points[k].Y();
            if (scaled) {
                value = clamp(value * ReferenceQuantity);
                // Each edge moves away from ReferenceQuantity: at 400 the edges 398 and 402 become
                // 397.95 and 402.05. The shift can pass the type's limits, hence the second clamp.
                if (graphIndex == eManuReference) {
                    // The box stays visible beside data that sit on the reference quantity.
                    value += value < ReferenceQuantity ? -0.05 : 0.05;
                    value = clamp(value);
                }
            }
            lx.push_back(rel.ToDisplay(line.points[k].X()));
            ly.push_back(quantity.ToDisplay(value));
        }
        CStr title = line.label;
        // The number counts every line of the graph, labelled or not: the unlabelled lower lines
        // of the tight feature become Overlay 1, 3 and 5.
        if (title.IsEmpty()) {
            boost::wformat numbered(L"Overlay %d");
            numbered % (l + 1);
            title = CStr(numbered);
        }
        CReportGraphCurve* curve =
            graph->AddCurveWithData(title, CDataSetColumn::Create(), 1, CDataSetColumn::Create(), 2, nullptr, 0, {});
        if (!curve) continue;
        curve->SetPoints(std::move(lx), std::move(ly));
        SetCurveSplitSegments(*curve, 0);
        SetCurveDrawMode(*curve, 1);
        SetCurvePenStyle(*curve, 0);
        SetCurveColor(*curve, line.colour);
        SetCurveMarker(*curve, 4, 0);
    }
    return graph;
}

CStr GetManufactIsoLabel(int value) {
    // The range check also keeps '1' + value a single digit; graphs 0 to 3 are labelled 1 to 4.
    if (value < 0 || value > 3) return CStr(res::IDS_PLOT_NO_LABEL);
    const CStr digit(std::u16string(1, static_cast<char16_t>(u'1' + value)));
    return JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_MANU_GRAPH), [digit] { return digit; })();
}

void RegisterManuIsothermReportDescriptor() {
    using R = CManuIsothermReport;
    // Describes the same three members that WriteBody stores; a new setting belongs in both, while
    // run results such as m_dataSet stay out.
    RegisterTypeDescriptor<R>(
        MakeResourceTextSource(res::IDS_MANU_CLASS),
        {MakeMemberEntry(&R::ShowGraph, MakeResourceTextSource(res::IDS_MANU_SHOW_GRAPHS),
                         NMeta::MakeArrayDescriber<std::int16_t, R::kGraphs>(
                             NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText),
                             [](const std::int32_t& index) { return GetManufactIsoLabel(index); })),
         MakeMemberEntry(&R::PlotAllDataSets,
                         JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_MANU_OVERLAY),
                                                      MakeResourceTextSource(res::IDS_MANU_SAMPLE)),
                         NMeta::MakeNumberDescriber<std::int16_t>(6)),
         MakeMemberEntry(&R::ReferenceQuantity,
                         JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_MANU_QUANTITY),
                                                      MakeResourceTextSource(res::IDS_MANU_REFERENCE)),
                         NMeta::MakeNumberDescriber<double>(6))});
}
