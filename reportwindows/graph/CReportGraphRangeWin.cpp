/*
 * Shows an x range as two upright lines, lets the mouse drag either end, and flips the exclusion
 * flag of points clicked with Ctrl. Hovering stores the edge found by HitEdge in m_state, a press
 * turns it into the matching drag state, and moves and the release then write the new end. The
 * ends may cross during a drag, so they are put in order only when they are reported. Listeners
 * for the range and for the mask are kept apart, and the selection listener hears of both kinds of
 * change.
 */
#include "reportwindows/graph/CReportGraphRangeWin.h"

#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/GraphEdgeLines.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

void CReportGraphRangeWin::SetRange(double low, double high) {
    m_low = low;
    m_high = high;
}

void CReportGraphRangeWin::SetRangeListener(double low, double high, CReportGraphRangeWinNotify* listener, int id) {
    SetRange(low, high);
    m_rangeListener = listener;
    m_rangeId = id;
}

void CReportGraphRangeWin::SetRangeSelection(double low, double high, const SPointMask& mask,
                                             CReportGraphRangeWinNotify* listener, int id) {
    SetRange(low, high);
    // The mask is copied, so later clicks change this window's own flags and not the caller's. The
    // caller learns of them through the pointer handed to the listeners.
    m_mask = mask;
    m_selectionListener = listener;
    m_selectionId = id;
}

void CReportGraphRangeWin::SetMaskListener(CReportGraphRangeWinNotify* listener, int id) {
    m_maskListener = listener;
    m_maskId = id;
}

bool CReportGraphRangeWin::GetAxisRangeHint(CGraphAxisView& axis, double& lo, double& hi) {
    if (&axis != FindAxisView(0) || !FindAxisView(2)) return false;
    // On an axis that is not linear, a low end of exactly 0 is left out and the high end serves as
    // both limits. Ends of 0 and 50 then hint at the position of 50 alone.
    if (m_low != 0.0 || axis.IsLinear()) {
        lo = axis.ToDisplayUnits(m_low);
        hi = axis.ToDisplayUnits(m_high);
    } else {
        lo = hi = axis.ToDisplayUnits(m_high);
    }
    return true;
}

int CReportGraphRangeWin::HitEdge(int x, int y) const {
    const CGraphXAxisFrame frame(*this);
    if (!frame.IsValid() || !frame.IsBetweenY(y)) return kIdle;
    bool lowOn = false, highOn = false;
    const int lowPixel = frame.ToPixel(m_low, lowOn), highPixel = frame.ToPixel(m_high, highOn);
    bool lowHit = lowOn && std::abs(lowPixel - x) < 2;
    bool highHit = highOn && std::abs(highPixel - x) < 2;
    if (!lowOn || !highOn) {
        const ui::Rect plot = GetPlotRect();
        // An end that is off the axis is caught in a strip five pixels wide beside the plot. With
        // plot.left at 100 the strip is x 94 to 98, and with plot.right at 500 it is 502 to 506.
        const bool leftZone = x > plot.left - 7 && x < plot.left - 1;
        const bool rightZone = x > plot.right + 1 && x < plot.right + 7;
        const auto handleHit = [&](double end) {
            return (leftZone && frame.IsBelowAxis(end)) || (rightZone && frame.IsAboveAxis(end));
        };
        lowHit = lowHit || (!lowOn && handleHit(m_low));
        highHit = highHit || (!highOn && handleHit(m_high));
    }
    return lowHit ? kOverLow : highHit ? kOverHigh : kIdle;
}

void CReportGraphRangeWin::DrawGraph(ui::DC& dc) {
    CReportGraphWin::DrawGraph(dc);
    const CGraphXAxisFrame frame(*this);
    if (!m_rangeShown || !frame.IsValid() || !frame.IsYOnAxis()) return;
    const ui::Rect plot = GetPlotRect();
    const ui::Pen previous = dc.SelectPen({ui::PS_SOLID, 2, ui::Rgb(0, 0, 255)});
    for (int edge = 0; edge < 2; ++edge) {
        const double end = edge == 0 ? m_low : m_high;
        bool on = false;
        int pixel = frame.ToPixel(end, on);
        if (!on) {
            // Off the axis: shown beside the plot only while the mouse is over its handle.
            if (m_state != (edge == 0 ? kOverLow : kOverHigh)) continue;
            if (frame.IsBelowAxis(end)) {
                // Three pixels outside the plot lies inside the strip that HitEdge tests, so the
                // line appears where the mouse can hold it.
                pixel = plot.left - 3;
            } else if (frame.IsAboveAxis(end)) {
                pixel = plot.right + 3;
            } else {
                continue;
            }
        }
        SGraphSegment s;
        if (!ClipGraphSegment(pixel, frame.GetYLowPixel(), pixel, frame.GetYHighPixel(), plot, false, s)) continue;
        dc.MoveTo(s.x0, s.y0);
        dc.LineTo(s.x1, s.y1);
    }
    dc.SelectPen(previous);
}

// Any state but kDraggingLow writes the high end, so this may be called only during a drag. That
// is why OnButtonUp calls it before it resets the state.
void CReportGraphRangeWin::MoveDraggedEndTo(int x) {
    const CGraphXAxisFrame frame(*this);
    if (!frame.IsValid()) return;
    (m_state == kDraggingLow ? m_low : m_high) = frame.FromPixel(x);
    Repaint();
}

void CReportGraphRangeWin::ReportRange(bool final) {
    // The stored ends stay as they were dragged. With a low end pulled from 10 to 40 past a high
    // end of 30, the listeners get 30 and 40 while m_low remains 40, so the drag goes on with the
    // same end.
    const double low = std::min(m_low, m_high), high = std::max(m_low, m_high);
    if (m_rangeListener) m_rangeListener->RangeMoved(m_rangeId, final, low, high);
    if (m_selectionListener) m_selectionListener->RangeSelectionChanged(m_selectionId, final, low, high, &m_mask);
}

void CReportGraphRangeWin::OnMouseMove(unsigned keys, int x, int y) {
    if (IsBandActive() || !IsInteractive()) {
        CReportGraphWin::OnMouseMove(keys, x, y);
        return;
    }
    if (m_state == kDraggingLow || m_state == kDraggingHigh) {
        const ui::Rect plot = GetPlotRect();
        // The end follows the mouse no farther than the plot's borders. The inner max keeps the
        // bounds in the order std::clamp requires.
        MoveDraggedEndTo(std::clamp(x, plot.left, std::max(plot.left, plot.right)));
        ReportRange(false);
        return;
    }
    const int hit = HitEdge(x, y);
    if (hit != kIdle) {
        if (m_state != kOverLow && m_state != kOverHigh) ui::SetClassCursor(GetHandle(), ui::IDC_SIZEWE);
    } else if (m_state != kIdle) {
        ui::SetClassCursor(GetHandle(), ui::IDC_ARROW);
    }
    m_state = hit;
    // An off-scale handle shows or hides with the mouse.
    Repaint();
}

void CReportGraphRangeWin::OnButtonDown(unsigned keys, int x, int y) {
    if (!IsInteractive()) return;
    // An edge under the mouse comes first, even with Ctrl held. A Ctrl press elsewhere is used up
    // here and does not reach the base window, whether or not exclusion is enabled.
    if (m_state == kOverLow || m_state == kOverHigh) {
        ui::SetCapture(GetHandle());
        SetDragging(true);
        m_state = m_state == kOverLow ? kDraggingLow : kDraggingHigh;
    } else if (keys & ui::MK_CONTROL) {
        if (m_exclusionEnabled) TogglePointAt(x, y);
    } else if (m_state == kIdle) {
        CReportGraphWin::OnButtonDown(keys, x, y);
    }
}

void CReportGraphRangeWin::OnButtonUp(unsigned keys, int x, int y) {
    if (m_state != kDraggingLow && m_state != kDraggingHigh) {
        CReportGraphWin::OnButtonUp(keys, x, y);
        return;
    }
    SetDragging(false);
    ui::ReleaseCapture();
    const ui::Rect plot = GetPlotRect();
    if (x >= plot.left && x <= plot.right) MoveDraggedEndTo(x);
    // The state is reset before the hover test, or OnMouseMove would run its drag branch. The
    // hover test leaves both ends alone, so the final report below still gives the values just
    // set.
    m_state = kIdle;
    OnMouseMove(keys, x, y);
    ReportRange(true);
}

void CReportGraphRangeWin::TogglePointAt(int x, int y) {
    const CGraphXAxisFrame frame(*this);
    CReportGraphData* graph = GetGraph();
    if (!frame.IsValid() || !graph || graph->GetCurves().empty()) return;
    const CReportGraphCurve& curve = *graph->GetCurves().front();
    const auto xs = curve.GetXData(), ys = curve.GetYData();
    if (!xs || !ys) return;
    const std::vector<double>& xv = xs->GetValues();
    const std::vector<double>& yv = ys->GetValues();
    CGraphAxisView& xView = *frame.GetXView();
    CGraphAxisView& yView = *frame.GetYView();
    long long best = std::numeric_limits<long long>::max();
    std::size_t bestIndex = 0;
    int bestX = 0, bestY = 0;
    for (std::size_t i = 0; i < std::min(xv.size(), yv.size()); ++i) {
        bool xOn = false, yOn = false;
        const int px = xView.DataToPixelChecked(xView.ToDisplayUnits(xv[i]), xOn);
        const int py = yView.DataToPixelChecked(yView.ToDisplayUnits(yv[i]), yOn);
        if (!xOn || !yOn) continue;
        // Squares are summed in long long, as pixel distances of points far away could overflow an
        // int. On a tie the earlier point stays the best.
        const long long dx = px - x, dy = py - y, d = dx * dx + dy * dy;
        if (d < best) best = d, bestIndex = i, bestX = px, bestY = py;
    }
    if (best == std::numeric_limits<long long>::max()) return;
    const ui::Rect plot = GetPlotRect();
    if (bestX < plot.left || bestX > plot.right || bestY < plot.top || bestY > plot.bottom) return;
    // The limit is a square and not a circle: offsets of 9 and 9 pass, while 10 and 0 do not.
    if (std::abs(bestX - x) >= 10 || std::abs(bestY - y) >= 10) return;
    // A mask of another length than the x data is replaced by one with no exclusions, so earlier
    // flags are lost when the number of points changes. bestIndex is below the shorter of both
    // columns and so fits the new mask.
    if (m_mask.flags.size() != xv.size()) m_mask.flags.assign(xv.size(), 0);
    m_mask.flags[bestIndex] = m_mask.flags[bestIndex] ? 0 : 1;
    Repaint();
    if (m_maskListener) m_maskListener->PointMaskChanged(m_maskId, &m_mask);
    if (m_selectionListener) {
        // A click has no steps in between, so the selection listener gets it as final at once.
        m_selectionListener->RangeSelectionChanged(m_selectionId, true, std::min(m_low, m_high), std::max(m_low, m_high), &m_mask);
    }
}
