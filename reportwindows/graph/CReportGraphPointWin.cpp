/*
 * Keeps a set of x values, draws each one that lies on the axis as an upright line through the
 * plot, and lets the mouse drag them sideways. The mouse handlers run a small state machine: a
 * move sets state 0 or 1 from the hit test, a press turns 1 into 2, and a release goes back to 0
 * and tests again. Moving and notifying both act on the marker in m_index, so the hit test has to
 * set it first. What no marker claims goes to the base window.
 */
#include "reportwindows/graph/CReportGraphPointWin.h"

#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/GraphEdgeLines.h"

#include <algorithm>
#include <cstdlib>

CReportGraphPointWin::CReportGraphPointWin(unsigned markerCount) { SetMarkerCount(markerCount); }

void CReportGraphPointWin::SetMarkerCount(unsigned count) {
    if (count == m_count) return;
    // A smaller count keeps the array and its capacity: going from 5 to 3 and back to 5 brings the
    // old values back. Growing past the capacity makes a new array of zeros and drops the values
    // held, and a count of 0 frees it.
    if (count > m_capacity || count == 0) {
        m_positions = count ? std::make_unique<double[]>(count) : nullptr;
        m_capacity = count;
    }
    m_count = count;
    m_listeners.assign(count, nullptr);
}

void CReportGraphPointWin::SetMarker(unsigned index, double value, CReportGraphPointWinNotify* listener) {
    if (index >= m_count) return;
    m_positions[index] = value;
    // The listener is held as a bare pointer and called on each drag step, so its owner must keep
    // it alive or set null here first.
    m_listeners[index] = listener;
}

bool CReportGraphPointWin::GetAxisRangeHint(CGraphAxisView& axis, double& lo, double& hi) {
    if (&axis != FindAxisView(0) || !FindAxisView(2) || m_count == 0) return false;
    lo = hi = axis.ToDisplayUnits(m_positions[0]);
    for (unsigned i = 1; i < m_count; ++i) {
        const double v = axis.ToDisplayUnits(m_positions[i]);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return true;
}

int CReportGraphPointWin::HitMarker(int x, int y) const {
    const CGraphXAxisFrame frame(*this);
    if (!frame.IsValid() || !frame.IsYOnAxis() || !frame.IsBetweenY(y)) return -1;
    int hit = -1;
    for (unsigned i = 0; i < m_count; ++i) {
        bool on = false;
        const int pixel = frame.ToPixel(m_positions[i], on);
        // The line is two pixels wide and is caught one pixel to either side: a marker at 100
        // answers to x from 99 to 101. A later match replaces an earlier one, which agrees with
        // DrawGraph, where later markers are painted on top.
        if (on && std::abs(pixel - x) < 2) hit = static_cast<int>(i);
    }
    return hit;
}

void CReportGraphPointWin::DrawGraph(ui::DC& dc) {
    CReportGraphWin::DrawGraph(dc);
    const CGraphXAxisFrame frame(*this);
    if (!frame.IsValid() || !frame.IsYOnAxis()) return;
    static constexpr unsigned long kColors[3] = {ui::Rgb(0, 0, 225), ui::Rgb(0, 128, 0), ui::Rgb(224, 0, 0)};
    const ui::Rect plot = GetPlotRect();
    for (unsigned i = 0; i < m_count; ++i) {
        bool on = false;
        const int pixel = frame.ToPixel(m_positions[i], on);
        if (!on || pixel < plot.left || pixel > plot.right) continue;
        SGraphSegment s;
        if (!ClipGraphSegment(pixel, frame.GetYLowPixel(), pixel, frame.GetYHighPixel(), plot, true, s)) continue;
        const ui::Pen previous = dc.SelectPen({ui::PS_SOLID, 2, kColors[i % 3]});
        dc.MoveTo(s.x0, s.y0);
        dc.LineTo(s.x1, s.y1);
        dc.SelectPen(previous);
    }
}

void CReportGraphPointWin::MoveMarkerTo(int x) {
    const CGraphXAxisFrame frame(*this);
    if (!frame.IsValid() || m_index < 0 || static_cast<unsigned>(m_index) >= m_count) return;
    m_positions[m_index] = frame.FromPixel(x);
    Repaint();
}

void CReportGraphPointWin::Notify(bool final) {
    if (m_index < 0 || static_cast<unsigned>(m_index) >= m_count) return;
    if (CReportGraphPointWinNotify* listener = m_listeners[m_index]) listener->PointMoved(m_index, final, m_positions[m_index]);
}

void CReportGraphPointWin::OnMouseMove(unsigned keys, int x, int y) {
    if (IsBandActive() || !IsInteractive()) {
        CReportGraphWin::OnMouseMove(keys, x, y);
        return;
    }
    if (m_state == 2) {
        const ui::Rect plot = GetPlotRect();
        // std::clamp needs a lower bound that is not above the upper one, so a plot whose right
        // lies left of its left is treated as having no width.
        MoveMarkerTo(std::clamp(x, plot.left, std::max(plot.left, plot.right)));
        Notify(false);
        return;
    }
    const int hit = HitMarker(x, y);
    if (hit >= 0) {
        if (m_state != 1) ui::SetClassCursor(GetHandle(), ui::IDC_SIZEWE);
        m_state = 1;
        m_index = hit;
    } else {
        if (m_state != 0) ui::SetClassCursor(GetHandle(), ui::IDC_ARROW);
        m_state = 0;
    }
}

void CReportGraphPointWin::OnButtonDown(unsigned keys, int x, int y) {
    if (!IsInteractive()) return;
    if (m_state == 1) {
        ui::SetCapture(GetHandle());
        SetDragging(true);
        m_state = 2;
    } else if (m_state == 0) {
        CReportGraphWin::OnButtonDown(keys, x, y);
    }
}

void CReportGraphPointWin::OnButtonUp(unsigned keys, int x, int y) {
    if (m_state != 2) {
        CReportGraphWin::OnButtonUp(keys, x, y);
        return;
    }
    SetDragging(false);
    ui::ReleaseCapture();
    const ui::Rect plot = GetPlotRect();
    // A release beside the plot leaves the marker where the last move put it.
    if (x >= plot.left && x <= plot.right) MoveMarkerTo(x);
    // This must come before OnMouseMove below, which would otherwise take the call for another
    // drag step and notify with final false.
    m_state = 0;
    // The move may find another marker under the mouse: the one dragged is reported.
    const int dragged = m_index;
    OnMouseMove(keys, x, y);
    const int over = m_index;
    m_index = dragged;
    Notify(true);
    m_index = over;
}
