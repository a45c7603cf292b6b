// The graph window's axis scaling: the extent of every curve, column and overlay on its axes.
#include "reportwindows/graph/CReportGraphWin.h"

#include "foundation/CCurveFunction.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportSeriesBlock.h"
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphCurveView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Widens [lo, hi] by a finite value; `have` tells whether the range holds anything yet.
void GraphWinWiden(double v, double& lo, double& hi, bool& have) {
    if (!std::isfinite(v)) return;
    if (!have) {
        lo = hi = v;
        have = true;
        return;
    }
    lo = std::min(lo, v);
    hi = std::max(hi, v);
}

// The least and the greatest of the first `count` values that are finite and that `keep(i)`;
// the least above the greatest when there are none. Four running ends, so that no value waits for
// the comparison before it. Which of two equal values an end keeps matters only for zeros of
// opposite signs: a conversion shows both alike, or as zero, and a zero end shown takes its sign
// from the values (see below).
template <class Keep>
std::pair<double, double> GraphWinRawEnds(const double* values, std::size_t count, Keep keep) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    double los[4] = {kInfinity, kInfinity, kInfinity, kInfinity};
    double his[4] = {-kInfinity, -kInfinity, -kInfinity, -kInfinity};
    auto take = [&](std::size_t i, std::size_t lane) {
        const double v = values[i];
        const bool use = std::isfinite(v) && keep(i);
        los[lane] = use && v < los[lane] ? v : los[lane];
        his[lane] = use && v > his[lane] ? v : his[lane];
    };
    std::size_t at = 0;
    for (; at + 4 <= count; at += 4) {
        for (std::size_t lane = 0; lane < 4; ++lane) take(at + lane, lane);
    }
    for (; at < count; ++at) take(at, 0);
    return {std::min({los[0], los[1], los[2], los[3]}), std::max({his[0], his[1], his[2], his[3]})};
}

// Widens [lo, hi] by display(v) for each of the first `count` values that `keep(i)` and that shows
// as a finite number. Every step of a display conversion keeps order in floating point (rounding
// is monotonic), and a value that is not finite never shows as one: when the ends of the finite
// values show as finite numbers they bound all the others, and two conversions do instead of one
// a value. An end shown as zero takes the sign of the first value shown as zero, as widening value
// by value would; ends shown as infinite go value by value. True when every finite value kept
// shows as a finite number. `raw` holds the ends of the finite values kept.
template <class Display, class Keep>
bool GraphWinWidenShownFrom(std::pair<double, double> raw, const std::vector<double>& values, std::size_t count,
                            const Display& display, Keep keep, double& lo, double& hi, bool& have) {
    const auto [rawLo, rawHi] = raw;
    if (rawLo > rawHi) return true;
    const double a = display(rawLo), b = display(rawHi);
    if (!std::isfinite(a) || !std::isfinite(b)) {
        for (std::size_t i = 0; i < count; ++i)
            if (keep(i)) GraphWinWiden(display(values[i]), lo, hi, have);
        return false;
    }
    auto signedEnd = [&](double end) {
        if (end != 0) return end;
        for (std::size_t i = 0; i < count; ++i) {
            if (!keep(i)) continue;
            if (const double d = display(values[i]); d == 0) return d;
        }
        return end;
    };
    GraphWinWiden(signedEnd(std::min(a, b)), lo, hi, have);
    GraphWinWiden(signedEnd(std::max(a, b)), lo, hi, have);
    return true;
}

template <class Display, class Keep>
bool GraphWinWidenShown(const std::vector<double>& values, std::size_t count, const Display& display, Keep keep,
                        double& lo, double& hi, bool& have) {
    return GraphWinWidenShownFrom(GraphWinRawEnds(values.data(), count, keep), values, count, display, keep, lo, hi, have);
}

// Three columns by three rows around the point: 0 1 2 above, 3 4 5 level, 6 7 8 below.
int GraphWinLabelColumn(int position) { return ((position % 3) + 3) % 3; }
int GraphWinLabelRow(int position) { return std::clamp(position, 0, 8) / 3; }

} // namespace

// The extent of a curve's data bound to an axis, the linked chain included; false when nothing
// counts. Values that are not finite are left out (one NaN would lose the range).
bool CReportGraphWin::CurveExtent(const CReportGraphCurve& first, const CGraphAxisView& axis, std::int32_t axisId,
                                  double& lo, double& hi) const {
    bool have = false;
    for (const CReportGraphCurve* curve = &first; curve; curve = curve->linked.get()) {
        const auto xData = curve->GetXData();
        const std::int32_t xId = curve->GetSlot(CURVE_SLOT_X).axisId;
        for (int slot : {CURVE_SLOT_X, CURVE_SLOT_Y, CURVE_SLOT_THIRD, CURVE_SLOT_MARKERS}) {
            const SCurveSlot& s = curve->GetSlot(slot);
            if (!s.data || !s.data->IsNumeric() || s.axisId != axisId) continue;
            const std::vector<double>& values = s.data->GetValues();
            bool setHave = false;
            double setLo = 0.0, setHi = 0.0;
            const bool filterByX = slot == CURVE_SLOT_Y && xData && xData->IsNumeric();
            const CReportGraphAxis::SDisplay display = axis.GetAxis().GetDisplay();
            if (!filterByX) {
                const SColumnEnds& ends = ColumnEnds(values);
                GraphWinWidenShownFrom({ends.lo, ends.hi}, values, values.size(), display, [](std::size_t) { return true; },
                                       setLo, setHi, setHave);
            } else {
                double xLo = -std::numeric_limits<double>::infinity(), xHi = std::numeric_limits<double>::infinity();
                const CGraphAxisView* xView = nullptr;
                for (std::size_t i = 0; i < m_axisViews.size(); ++i) {
                    if (m_axisIds[i] == xId) xView = m_axisViews[i].get();
                }
                const std::vector<double>& xs = xData->GetValues();
                // The x range is that of the x values as the x axis view shows them, all of them.
                bool wholeXRange = false;
                if (const CReportGraphAxis* xAxis = m_graph->FindAxis(xId)) {
                    bool xHave = false;
                    double dLo = 0.0, dHi = 0.0;
                    const SColumnEnds& ends = ColumnEnds(xs);
                    const bool orderKept = GraphWinWidenShownFrom({ends.lo, ends.hi}, xs, xs.size(), xAxis->GetDisplay(),
                                                                  [](std::size_t) { return true; }, dLo, dHi, xHave);
                    const double fixedLo = std::min(xAxis->GetMinDisplay(), xAxis->GetMaxDisplay());
                    const double fixedHi = std::max(xAxis->GetMinDisplay(), xAxis->GetMaxDisplay());
                    if (xHave) {
                        xLo = xAxis->autoMin ? dLo : fixedLo;
                        xHi = xAxis->autoMax ? dHi : fixedHi;
                    }
                    wholeXRange = orderKept && xHave && xAxis->autoMin && xAxis->autoMax && xView && &xView->GetAxis() == xAxis;
                }
                // Only the points whose x, as the x axis view shows it, falls in the x range: over the
                // whole range, those whose x is finite.
                std::optional<CReportGraphAxis::SDisplay> shown;
                if (xView) shown.emplace(xView->GetAxis().GetDisplay());
                auto inXRange = [&](std::size_t i) {
                    if (wholeXRange) return std::isfinite(xs[i]);
                    const double xv = shown ? (*shown)(xs[i]) : xs[i];
                    return xv >= xLo && xv <= xHi;
                };
                GraphWinWidenShown(values, std::min(values.size(), xs.size()), display, inXRange, setLo, setHi, setHave);
            }
            if (!setHave) continue;
            const SCurveSlot& labels = curve->GetSlot(CURVE_SLOT_LABELS);
            const bool hasLabels = labels.data && labels.data->IsText() && !labels.data->GetCells().empty();
            if (hasLabels && (slot == CURVE_SLOT_X || slot == CURVE_SLOT_Y)) {
                // The label's far edge must fall inside the range: measured at 8 by 16 pixels
                // against the plot's last size (the window's own when it was never laid out).
                const bool alongX = slot == CURVE_SLOT_X;
                const int pixels = alongX ? std::max(1, m_plotRight - m_plotLeft) : std::max(1, m_plotBottom - m_plotTop);
                const int extentPixels = alongX ? 8 * 8 : 16;
                const int side = alongX ? GraphWinLabelColumn(curve->labelPosition) - 1
                                        : 1 - GraphWinLabelRow(curve->labelPosition);
                const double span = setHi > setLo ? setHi - setLo : 1.0;
                const double perPixel = span / pixels;
                for (double v : values) {
                    const double d = display(v);
                    if (!std::isfinite(d) || side == 0) continue;
                    double edge = d + side * extentPixels * perPixel;
                    if (side > 0 && d > setHi - 0.08 * span) edge += 0.08 * span;
                    if (side < 0 && d < setLo + 0.08 * span) edge -= 0.08 * span;
                    if (std::isfinite(edge)) setLo = std::min(setLo, edge), setHi = std::max(setHi, edge);
                }
            } else if (slot == CURVE_SLOT_Y && WantsValueHeadroom()) {
                setHi += 0.08 * (setHi - setLo);
            }
            GraphWinWiden(setLo, lo, hi, have);
            GraphWinWiden(setHi, lo, hi, have);
        }
    }
    return have;
}

const CReportGraphWin::SColumnEnds& CReportGraphWin::ColumnEnds(const std::vector<double>& values) const {
    for (const SColumnEnds& ends : m_columnEnds)
        if (ends.values == values.data() && ends.count == values.size()) return ends;
    const auto [lo, hi] = GraphWinRawEnds(values.data(), values.size(), [](std::size_t) { return true; });
    return m_columnEnds.emplace_back(SColumnEnds{values.data(), values.size(), lo, hi});
}

bool CReportGraphWin::GetAxisRangeHint(CGraphAxisView&, double&, double&) { return false; }

void CReportGraphWin::Rescale() {
    // The columns stand still while the axes are scaled; not a moment longer.
    m_columnEnds.clear();
    struct SForget {
        std::vector<SColumnEnds>& ends;
        ~SForget() { ends.clear(); }
    } forget{m_columnEnds};
    for (std::size_t a = 0; a < m_axisViews.size(); ++a) {
        CGraphAxisView& view = *m_axisViews[a];
        const std::int32_t id = m_axisIds[a];
        double lo = 0.0, hi = 0.0;
        bool have = false;
        double hintLo = 0.0, hintHi = 0.0;
        const bool hinted = GetAxisRangeHint(view, hintLo, hintHi);
        // A lone marker (a range of no width) is no range of its own: it only widens the data's,
        // or the empty plot's below, so an empty plot never scales to a point.
        const bool lone = hinted && hintLo == hintHi;
        if (hinted && !lone) {
            GraphWinWiden(hintLo, lo, hi, have);
            GraphWinWiden(hintHi, lo, hi, have);
        }
        if (m_stackedStrips) {
            for (const SGraphStrip& strip : m_strips) {
                if (strip.xAxis != &view && strip.yAxis != &view) continue;
                double clo = 0.0, chi = 0.0;
                if (CurveExtent(strip.curve->GetCurve(), view, id, clo, chi)) {
                    GraphWinWiden(clo, lo, hi, have);
                    GraphWinWiden(chi, lo, hi, have);
                }
            }
        } else {
            for (const auto& curve : m_graph->GetCurves()) {
                if (!curve->visible) continue;
                double clo = 0.0, chi = 0.0;
                if (CurveExtent(*curve, view, id, clo, chi)) {
                    GraphWinWiden(clo, lo, hi, have);
                    GraphWinWiden(chi, lo, hi, have);
                }
            }
        }
        if (const CReportSeriesBlock* block = m_graph->GetSeriesBlock(); block && block->yData.size() >= 2) {
            if (id == block->xAxisId && block->xData) {
                for (double v : block->xData->GetValues()) GraphWinWiden(view.ToDisplayUnits(v), lo, hi, have);
            }
            if (id == block->yAxisId) {
                for (const auto& series : block->yData) {
                    if (!series) continue;
                    for (double v : series->GetValues()) GraphWinWiden(view.ToDisplayUnits(v), lo, hi, have);
                }
            }
            if (id == block->thirdAxisId) {
                bool positions = false;
                double plo = 0.0, phi = 0.0;
                if (block->thirdData) {
                    for (double v : block->thirdData->GetValues()) GraphWinWiden(view.ToDisplayUnits(v), plo, phi, positions);
                }
                if (!positions) plo = 1.0, phi = static_cast<double>(block->yData.size()), positions = true;
                lo = plo, hi = phi, have = true;
            }
        }
        for (const auto& overlay : m_graph->GetFunctionOverlays()) {
            if (overlay->GetKind() != 0 || overlay->GetYAxisId() != id || overlay->GetSecondReference()) continue;
            double xlo = 0.0, xhi = 0.0;
            bool xHave = false;
            for (std::size_t i = 0; i < m_axisViews.size(); ++i) {
                if (m_axisIds[i] != overlay->GetXAxisId()) continue;
                m_axisViews[i]->GetRange(xlo, xhi);
                xHave = true;
            }
            if (!xHave) continue;
            GraphWinWiden(overlay->Evaluate(xlo), lo, hi, have);
            GraphWinWiden(overlay->Evaluate(xhi), lo, hi, have);
        }
        if (!have) {
            // Nothing to show: 0 to 1, or the decade below 1 on a logarithmic axis (1 to 1
            // would be a point again).
            lo = view.IsLinear() ? 0.0 : 0.1;
            hi = 1.0;
            have = true;
        }
        if (lone) GraphWinWiden(hintLo, lo, hi, have);
        if (!m_dragging) view.SetAutoRange(lo, hi);
    }
}
