/*
 * Cuts line segments to the plot and converts x values to pixels and back for a graph window. The
 * frame looks up its axis views and computes the pixels of the y range once, on construction, so
 * it must be built again after the window is scaled or laid out anew.
 */
#include "reportwindows/graph/GraphEdgeLines.h"

#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CReportGraphWin.h"

#include <algorithm>
#include <cmath>

namespace {

// Narrows [t0, t1] to where p0 + d * t lies within [lo, hi]; a direction without extent keeps it.
void EdgeLinesNarrow(int p0, int d, int lo, int hi, double& t0, double& t1) {
    if (d == 0) return;
    // A negative d swaps the two crossings, hence the min and max. From 0 with d = 100, limits of
    // 20 and 80 give t from 0.2 to 0.8.
    const double a = static_cast<double>(lo - p0) / d, b = static_cast<double>(hi - p0) / d;
    t0 = std::max(t0, std::min(a, b));
    t1 = std::min(t1, std::max(a, b));
}

// Halves round upwards for negative offsets too: -2.5 becomes -2.
int EdgeLinesAt(int p0, int d, double t) { return p0 + static_cast<int>(std::floor(d * t + 0.5)); }

} // namespace

bool ClipGraphSegment(int x0, int y0, int x1, int y1, const ui::Rect& plot, bool clipX, SGraphSegment& out) {
    const int dx = x1 - x0, dy = y1 - y0;
    double t0 = 0.0, t1 = 1.0;
    if (clipX) EdgeLinesNarrow(x0, dx, plot.left, plot.right, t0, t1);
    EdgeLinesNarrow(y0, dy, plot.top, plot.bottom, t0, t1);
    // A segment that meets the plot in a single point counts as outside, and `out` is then left
    // unchanged.
    if (!(t0 < t1)) return false;
    out = {EdgeLinesAt(x0, dx, t0), EdgeLinesAt(y0, dy, t0), EdgeLinesAt(x0, dx, t1), EdgeLinesAt(y0, dy, t1)};
    return true;
}

CGraphXAxisFrame::CGraphXAxisFrame(const CReportGraphWin& window)
    : m_x(window.FindAxisView(0)), m_y(window.FindAxisView(2)) {
    // With a view missing, the pixels stay 0 and the y range counts as off the axis.
    if (!IsValid()) return;
    double lo = 0.0, hi = 0.0;
    m_y->GetRange(lo, hi);
    bool loOn = false, hiOn = false;
    m_yLow = m_y->DataToPixelChecked(lo, loOn);
    m_yHigh = m_y->DataToPixelChecked(hi, hiOn);
    m_yOn = loOn && hiOn;
}

bool CGraphXAxisFrame::IsBetweenY(int y) const {
    return y >= std::min(m_yLow, m_yHigh) && y <= std::max(m_yLow, m_yHigh);
}

int CGraphXAxisFrame::ToPixel(double internal, bool& onAxis) const {
    onAxis = false;
    if (!m_x) return 0;
    return m_x->DataToPixelChecked(m_x->ToDisplayUnits(internal), onAxis);
}

// Without an x view the result is 0.0, which is also a possible value; IsValid tells them apart.
double CGraphXAxisFrame::FromPixel(int pixel) const { return m_x ? m_x->ToInternalUnits(m_x->PixelToData(pixel)) : 0.0; }

bool CGraphXAxisFrame::IsBelowAxis(double internal) const {
    if (!m_x) return false;
    double lo = 0.0, hi = 0.0;
    m_x->GetRange(lo, hi);
    return m_x->ToDisplayUnits(internal) < lo;
}

bool CGraphXAxisFrame::IsAboveAxis(double internal) const {
    if (!m_x) return false;
    double lo = 0.0, hi = 0.0;
    m_x->GetRange(lo, hi);
    return m_x->ToDisplayUnits(internal) > hi;
}
