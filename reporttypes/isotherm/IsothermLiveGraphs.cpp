// The live graphs of the isotherm: the interactive isotherm editor's two graphs and the shared
// interactive report's graph, refilled from the data sets on every change.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/ReportColor.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "resources/ids/IsothermReport.h"

#include <boost/format.hpp>

#include <vector>

namespace {

// Builds and refills the graphs shown while an isotherm is edited or viewed. The builders lay down
// axes 1 and 2 and a pair of curves, adsorption and desorption, for a data set or for each of its
// cycles; the updaters find the axes by number and the curves by position. Builder and updater
// therefore have to walk data sets, cycles and branches in the same order. BuildInteractiveGraph
// leaves its curves empty for UpdateInteractiveGraph, while BuildSimpleInteractiveGraph fills its
// own. All points pass through FillInteractiveCurve, which converts them to display units.
CStr IsoLiveTitle(unsigned formatId, const CStr& unit) {
    boost::wformat format = FormatFromResource(formatId);
    // With the error bits off, a resource string that has fewer placeholders than the two
    // arguments fed below does not make boost throw. This must be set before the arguments are
    // fed.
    format.exceptions(boost::io::no_error_bits);
    format % unit % CStr();
    return CStr(format);
}

CStr IsoLiveLabel(const GAD& dataSet, bool adsorption) {
    CStr label = dataSet.GetDataSetLabel();
    label += u" : ";
    label += CStr(adsorption ? res::IDS_ISO_CURVE_ADSORPTION : res::IDS_ISO_CURVE_DESORPTION);
    return label;
}

CStr IsoLiveQuantityTitle() {
    return IsoLiveTitle(res::IDS_ISO_AXIS_QUANTITY, DVolumeAds::Descriptor().format.units.GetLabel());
}

// A type that is neither relative nor absolute gives an empty title, while FillInteractiveCurve
// plots such a type against relative pressure.
CStr IsoLiveXTitle(int type) {
    if (type == CIsothermReportType::eInterRelative)
        return IsoLiveTitle(res::IDS_ISO_AXIS_RELATIVE, DPressureRel::Descriptor().format.units.GetLabel());
    if (type == CIsothermReportType::eInterAbsolute)
        return IsoLiveTitle(res::IDS_ISO_AXIS_ABSOLUTE, DPressureAbs::Descriptor().format.units.GetLabel());
    return CStr();
}

} // namespace

// The title text doubles as the change detector: scale settings are reset only when the new title
// differs from the one on the axis. As the title carries the unit label, a change of unit resets
// the scale just as a change of pressure type does. With an unchanged title the current range
// stays as it is, and linearX has no effect.
void CIsothermReportType::UpdateAxisTitles(CReportGraphAxis& x, CReportGraphAxis& y, int type, bool linearX) {
    const CStr xTitle = IsoLiveXTitle(type);
    if (x.title.GetText() != xTitle) {
        x.title = CTableCellText(xTitle, {});
        x.reversed = 0;
        x.linear = linearX ? 1 : 0;
        if (linearX) {
            x.min = 0.0;
            // Relative pressure on a linear axis gets the fixed range 0 to 1; absolute pressure
            // has no natural upper end, so just its lower end is fixed.
            if (type == eInterRelative) {
                SetAxisScaleFlags(x, false, false);
                x.max = 1.0;
            } else {
                SetAxisScaleFlags(x, false, true);
            }
        } else {
            SetAxisScaleFlags(x, true, true);
        }
    }
    const CStr yTitle = IsoLiveQuantityTitle();
    // The quantity title does not depend on the type, so switching between relative and absolute
    // pressure leaves the y range alone.
    if (y.title.GetText() != yTitle) {
        y.title = CTableCellText(yTitle, {});
        y.min = 0.0;
        SetAxisScaleFlags(y, false, true);
    }
}

void CIsothermReportType::FillInteractiveCurve(CReportGraphCurve& curve, const GAD& dataSet, int type,
                                               std::uint32_t cycle, bool adsorption) const {
    // Clearing comes first so that the early return below leaves an empty curve instead of the
    // points of the previous fill.
    curve.ClearPoints();
    GADPointTable relative, absolute;
    // Cycle 0 takes the whole branch within the data set's report range; higher numbers ask the
    // data set for that cycle's points, with 0 for adsorption and 1 for desorption.
    if (cycle > 0) {
        dataSet.GetCyclePoints(relative, absolute, cycle, adsorption ? 0 : 1);
    } else {
        const int branch = adsorption ? GAD_ADSORPTION : GAD_DESORPTION;
        dataSet.CollectPointsForReport(relative, GAD::kRelativeColumn, kReportId, dataSet.range, branch, false);
        dataSet.CollectPointsForReport(absolute, GAD::kAbsoluteColumn, kReportId, dataSet.range, branch, false);
    }
    // The relative table sets the count for both tables, so the absolute one must hold at least as
    // many rows, in the same order.
    const std::uint16_t count = relative.GetCount();
    // A desorption branch of a single point draws nothing.
    if (!adsorption && count <= 1) return;
    const CUnits& quantity = DVolumeAds::Descriptor().format.units;
    std::vector<double> xs, ys;
    for (std::uint16_t j = 0; j < count; ++j) {
        xs.push_back(type == eInterAbsolute ? DPressureAbs::Descriptor().format.units.ToDisplay(absolute[j].X())
                                            : DPressureRel::Descriptor().format.units.ToDisplay(relative[j].X()));
        // The quantity is read from the relative table whichever pressure is on the x axis.
        ys.push_back(quantity.ToDisplay(relative[j].Y()));
    }
    curve.SetPoints(xs, ys);
}

// Creates the axes and named curves without points; UpdateInteractiveGraph has to follow to fill
// them. The result is the number of curves asked for, two a cycle, even if AddGraphCurve returned
// null for some.
int CIsothermReportType::BuildInteractiveGraph(CReportGraphData& graph, const GADList& list, int type, bool linearX) {
    graph.SetTitleText(CTableCellText(CStr(res::IDS_ISO_DESCRIPTION), {}));
    CReportGraphAxis* x = graph.AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph.AddAxis(2, 2, u"Y-Axis");
    UpdateAxisTitles(*x, *y, type, linearX);
    // UpdateAxisTitles sets neither linear nor reversed on the y axis, so they are set here.
    y->linear = 1;
    y->reversed = 0;
    y->min = 0.0;
    SetAxisScaleFlags(*y, false, true);
    int curves = 0;
    for (std::int32_t i = 0; i < GetSampleCount(list); ++i) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(i));
        const std::uint32_t cycles = dataSet.GetCycleCount();
        // Cycles are numbered from 1 in the labels, and the number is added only when there are
        // several. The updater counts the same cycles from 0, so the curve labelled " - 1" is
        // filled with cycle 0.
        for (std::uint32_t j = 1; j <= cycles; ++j) {
            CStr ads = IsoLiveLabel(dataSet, true), des = IsoLiveLabel(dataSet, false);
            if (cycles > 1) {
                boost::wformat suffix(L" - %d");
                suffix % j;
                ads += CStr(suffix);
                des += CStr(suffix);
            }
            const auto series = static_cast<std::uint16_t>(i);
            AddGraphCurve(graph, ads, 1, 2, series, 0, false, 0);
            CReportGraphCurve* second = AddGraphCurve(graph, des, 1, 2, series, 0, false, 1);
            // The first data set's desorption curves take a paler shade of palette colour 0, which
            // ties them to its adsorption curves.
            if (i == 0 && second != nullptr) SetCurveColor(*second, DesaturateColor(CReportGraphData::GetCurveColor(0), 0.4f));
            curves += 2;
        }
    }
    return curves;
}

int CIsothermReportType::UpdateInteractiveGraph(CReportGraphData& graph, const GADList& list, int type, bool linearX) const {
    if (CReportGraphAxis* x = graph.FindAxis(1))
        if (CReportGraphAxis* y = graph.FindAxis(2)) UpdateAxisTitles(*x, *y, type, linearX);
    // Runs through the curves in the order BuildInteractiveGraph added them. Data sets of 1 and 3
    // cycles own curves 0 and 1, then 2 to 7, and the result is 8. It advances even where a curve
    // is missing, so the later ones keep their places; a cycle count that changed since the build
    // would shift them.
    std::size_t next = 0;
    for (std::int32_t i = 0; i < GetSampleCount(list); ++i) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(i));
        for (std::uint32_t k = 0; k < dataSet.GetCycleCount(); ++k)
            for (bool adsorption : {true, false})
                if (CReportGraphCurve* curve = graph.GetCurve(next++))
                    FillInteractiveCurve(*curve, dataSet, type, k, adsorption);
    }
    return static_cast<int>(next);
}

// Makes two curves a data set, with adsorptionFirst choosing which branch takes the even position.
// UpdateSimpleInteractiveGraph has to be given the same choice, or the points would end up under
// the other branch's label.
int CIsothermReportType::BuildSimpleInteractiveGraph(CReportGraphData& graph, const GADList& list, bool adsorptionFirst,
                                                     bool relative, bool allSamples) {
    graph.SetTitleText(CTableCellText(CStr(res::IDS_ISO_DESCRIPTION), {}));
    CReportGraphAxis* x = graph.AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph.AddAxis(2, 2, u"Y-Axis");
    x->linear = 1;
    x->reversed = 0;
    x->min = 0.0;
    if (relative) {
        SetAxisScaleFlags(*x, false, false);
        x->max = 1.0;
    } else {
        SetAxisScaleFlags(*x, false, true);
    }
    y->linear = 1;
    y->reversed = 0;
    y->min = 0.0;
    SetAxisScaleFlags(*y, false, true);
    x->title = CTableCellText(IsoLiveXTitle(relative ? eInterRelative : eInterAbsolute), {});
    y->title = CTableCellText(IsoLiveQuantityTitle(), {});
    // Without allSamples just the first data set is drawn; an empty list gives 0 samples and a
    // graph with axes alone.
    const std::int32_t samples = allSamples ? static_cast<std::int32_t>(list.GetCount()) : std::min<std::int32_t>(1, list.GetCount());
    int curves = 0;
    for (std::int32_t i = 0; i < samples; ++i) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(i));
        const auto series = static_cast<std::uint16_t>(i);
        CReportGraphCurve* first = AddGraphCurve(graph, IsoLiveLabel(dataSet, adsorptionFirst), 1, 2, series, 0, false, 0);
        CReportGraphCurve* second = AddGraphCurve(graph, IsoLiveLabel(dataSet, !adsorptionFirst), 1, 2, series, 0, false, 1);
        for (CReportGraphCurve* curve : {first, second})
            if (curve != nullptr) SetCurveDrawMode(*curve, 1);
        // Runs after the loop that gives both curves draw mode 1, because the first data set's
        // first curve overrides it with mode 3 and a marker.
        if (i == 0) {
            if (first != nullptr) {
                SetCurveMarker(*first, 4, 0);
                SetCurveDrawMode(*first, 3);
            }
            if (second != nullptr) SetCurveColor(*second, DesaturateColor(CReportGraphData::GetCurveColor(0), 0.4f));
        }
        const int type = relative ? eInterRelative : eInterAbsolute;
        // Cycle 0 is passed for both branches, so this graph shows whole branches and never single
        // cycles.
        if (first != nullptr) FillInteractiveCurve(*first, dataSet, type, 0, adsorptionFirst);
        if (second != nullptr) FillInteractiveCurve(*second, dataSet, type, 0, !adsorptionFirst);
        curves += 2;
    }
    return curves;
}

// Replaces titles and points but leaves the axis ranges as they are. count is the number of data
// sets, not of curves, and must not exceed the list, since it is not checked here.
int CIsothermReportType::UpdateSimpleInteractiveGraph(CReportGraphData& graph, const GADList& list, bool absolute,
                                                      int count, bool adsorptionFirst) const {
    const int type = absolute ? eInterAbsolute : eInterRelative;
    if (CReportGraphAxis* x = graph.FindAxis(1)) x->title = CTableCellText(IsoLiveXTitle(type), {});
    if (CReportGraphAxis* y = graph.FindAxis(2)) y->title = CTableCellText(IsoLiveQuantityTitle(), {});
    for (int i = 0; i < count; ++i) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(i));
        // Data set i owns curves 2i and 2i + 1, as the builder added them: data set 3 fills curves
        // 6 and 7.
        if (CReportGraphCurve* first = graph.GetCurve(static_cast<std::size_t>(2 * i)))
            FillInteractiveCurve(*first, dataSet, type, 0, adsorptionFirst);
        if (CReportGraphCurve* second = graph.GetCurve(static_cast<std::size_t>(2 * i + 1)))
            FillInteractiveCurve(*second, dataSet, type, 0, !adsorptionFirst);
    }
    return 2 * count;
}
