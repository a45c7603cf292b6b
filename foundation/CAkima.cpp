/*
 * Fits an Akima spline to a thinned point list and evaluates it. Build fills m_nodes in ascending
 * x, then one slope per segment, then one derivative per node; Evaluate finds the segment and
 * applies its cubic. Chosen points start at node 1, and slopes are stored two places on, so the
 * segment from node j to j + 1 has slope s[j + 2]. Evaluate also saves the segment it found as the
 * next call's starting hint.
 */
#include "foundation/CAkima.h"

#include <algorithm>
#include <cmath>

namespace {

// The node table is indexed by 16-bit numbers.
constexpr std::uint32_t kMaxTableSize = 65535;

} // namespace

void CAkima::TransformPoint(Point& node, const Point& point) const
{
    const double x = point.At(m_xColumn);
    const double y = point.At(m_yColumn);
    // The -9 stands in where log10 would give minus infinity or NaN, which would spread into the
    // slopes.
    node.x = m_logX ? (x > 0.0 ? std::log10(x) : -9.0) : x;
    node.y = m_logY ? (y > 0.0 ? std::log10(y) : -9.0) : y;
}

std::uint16_t CAkima::Build(std::span<const Point> points, std::uint16_t n,
                            std::int32_t direction, std::uint16_t xColumn, std::uint16_t logX,
                            std::uint16_t logY, std::uint16_t maxNodes)
{
    m_pointCount = n;
    m_direction = direction;
    m_xColumn = xColumn;
    m_logX = logX;
    m_logY = logY;
    m_maxNodes = maxNodes;
    // Cleared first, so that the early returns below leave the curve unbuilt.
    m_built = 0;
    m_hint = 0;
    m_lastX = -308.0;
    m_yColumn = xColumn == 0 ? 1 : 0;
    if (maxNodes < 3 || points.size() < n) return 0;
    // With n = 1000 and maxNodes = 300 the step is 999 / 300 + 1 = 4.
    m_step = static_cast<std::uint16_t>((n - 1) / maxNodes + 1);
    const std::uint32_t m = std::min<std::uint32_t>(n, maxNodes);
    if (m + 4 > kMaxTableSize) return 0;

    // Choose a strictly monotone subsample, comparing untransformed abscissas.
    std::vector<std::uint32_t> chosen;
    if (n > 0) {
        chosen.push_back(0);
        double last = points[0].At(xColumn);
        // Indices 0, 1, 1 + step, 1 + 2·step, …
        for (std::uint32_t i = 1; i < n && chosen.size() < maxNodes - 1u; i += m_step) {
            const double x = points[i].At(xColumn);
            // The strict comparison skips repeated abscissas, which would make a segment of zero
            // width and a division by zero in its slope.
            if (direction == 1 ? x < last : x > last) {
                chosen.push_back(i);
                last = x;
            }
        }
    }
    // Descending picks are turned round because Evaluate searches nodes in ascending x.
    if (direction == 1) std::reverse(chosen.begin(), chosen.end());
    const auto count = static_cast<std::uint16_t>(chosen.size());
    m_nodes.assign(count + 3u, Point{});
    for (std::uint16_t i = 0; i < count; ++i) TransformPoint(m_nodes[i + 1u], points[chosen[i]]);
    m_nodeCount = count;
    if (count == 0) return 0;
    // A single node makes a constant: Evaluate returns node 1 whenever there are fewer than 4
    // nodes, so no slopes are needed.
    if (count == 1) {
        m_nodes.resize(2);
        m_built = 1;
        return 1;
    }

    // Last points (1, 1) and (2, 3) give dx = 1 and k = 2, hence the added nodes (3, 5) and (4,
    // 7).
    const Point o = m_nodes[count - 1u];
    const Point p = m_nodes[count];
    const double dx = p.x - o.x;
    const double k = (p.y - o.y) / dx;
    m_nodes[count + 1u] = Point{p.x + dx, o.y + (p.x + dx - o.x) * k};
    m_nodes[count + 2u] = Point{p.x + 2.0 * dx, o.y + (p.x + 2.0 * dx - o.x) * k};
    m_nodeCount = static_cast<std::uint16_t>(count + 2);
    m_nodes[0] = Point{2.0 * m_nodes[1].x - m_nodes[2].x, 0.0};

    const std::uint32_t nc = m_nodeCount;
    std::vector<double>& s = m_slopes;
    std::vector<double>& t = m_derivatives;
    s.assign(nc + 4, 0.0);
    t.assign(nc + 1, 0.0);
    for (std::uint32_t j = 1; j <= nc - 1; ++j)
        s[j + 2] = (m_nodes[j + 1].y - m_nodes[j].y) / (m_nodes[j + 1].x - m_nodes[j].x);
    // The derivative at node i reads s[i] to s[i + 3], so two slopes are extrapolated beyond each
    // end.
    s[nc + 2] = 2.0 * s[nc + 1] - s[nc];
    s[nc + 3] = 2.0 * s[nc + 2] - s[nc + 1];
    s[2] = 2.0 * s[3] - s[4];
    s[1] = 2.0 * s[2] - s[3];
    s[0] = 0.0;
    for (std::uint32_t i = 1; i <= nc; ++i) {
        const double w1 = std::fabs(s[i + 3] - s[i + 2]);
        const double w2 = std::fabs(s[i + 1] - s[i]);
        // Each side's slope is weighted by the change on the other side: slopes 1, 1, 3, 4 give w1
        // = 1, w2 = 0 and derivative 1. Slopes 1, 1, 3, 3 make both weights 0, and the mean, 2, is
        // used.
        t[i] = w1 + w2 == 0.0 ? (s[i + 1] + s[i + 2]) / 2.0
                              : (s[i + 1] * w1 + s[i + 2] * w2) / (w1 + w2);
    }
    t[0] = 0.0;
    m_built = 1;
    return 1;
}

double CAkima::Evaluate(double x)
{
    if (!m_built) return 0.0;
    if (std::isnan(x)) return x;
    const std::uint32_t nc = m_nodeCount;
    if (nc < 4 || x < m_nodes[1].x) return m_nodes[1].y;
    // Node nc - 2 is the last chosen point, the two after it being the added ones.
    if (x > m_nodes[nc - 2].x) return m_nodes[nc - 2].y;

    // Find node[j − 1].x ≤ x < node[j].x. The hint only shortens the walk: it is brought into
    // range first and the walk goes both ways, so the result never depends on earlier calls.
    std::uint32_t j = std::clamp<std::uint32_t>(m_hint, 1, nc - 1);
    while (j < nc - 1 && x >= m_nodes[j].x) ++j;
    while (j > 1 && m_nodes[j - 1].x > x) --j;

    // At exactly the last chosen x this segment starts there and ends at the first added node, so
    // d is 0 and the result is that point's y.
    const Point& o = m_nodes[j - 1];
    const Point& p = m_nodes[j];
    const double h = p.x - o.x;
    const double d = x - o.x;
    const double s = m_slopes[j + 1];
    const double t0 = m_derivatives[j - 1];
    const double t1 = m_derivatives[j];
    double v = o.y + t0 * d + (3.0 * s - 2.0 * t0 - t1) * d * d / h
               + (t0 + t1 - 2.0 * s) * d * d * d / (h * h);
    if (p.y > o.y)
        v = std::max(o.y, std::min(p.y, v));
    else
        v = std::min(o.y, std::max(p.y, v));
    m_lastX = x;
    m_hint = static_cast<std::uint16_t>(j);
    return v;
}
