#pragma once
// A smooth curve through a measured table: a shape-preserving piecewise cubic (monotone where
// the data are, no overshoot between points) through every k-th point of the table taken in
// increasing x, so very long tables cost no more than `maxKnots` knots.

#include <cstdint>
#include <vector>

class CCurveSmoother {
public:
    CCurveSmoother() = default;

    // The first `count` points of `table` (no more than it holds; any table of points with GetAt and At). `direction` is kept for the
    // callers' stored options: points are always taken in increasing x. `xColumn` 0 takes x
    // from a point's first value, 1 from its second (y the other). With `xLog`/`yLog` the
    // curve runs through log10 of the values; points that have none are left out. Equal x
    // keep the first point. k = (n - 1) / maxKnots + 1 with n the usable points; a maxKnots
    // of 0 keeps every point. Fewer than two knots leave nothing built.
    template <class PointTable>
    void Build(const PointTable& table, std::uint32_t count, int direction, int xColumn, bool xLog, bool yLog,
               std::uint32_t maxKnots) {
        std::vector<double> xs, ys;
        const std::uint32_t n = count < table.GetCount() ? count : table.GetCount();
        xs.reserve(n);
        ys.reserve(n);
        const int xi = xColumn == 0 ? 0 : 1;
        for (std::uint32_t i = 0; i < n; ++i) {
            const auto& point = table.GetAt(static_cast<std::uint16_t>(i));
            xs.push_back(point.At(xi));
            ys.push_back(point.At(1 - xi));
        }
        Build(xs.data(), ys.data(), n, direction, xLog, yLog, maxKnots);
    }
    // The same over two columns of `count` values.
    void Build(const double* xs, const double* ys, std::uint32_t count, int direction, bool xLog, bool yLog,
               std::uint32_t maxKnots);
    void Clear();

    // The curve's value at x: the end values outside the knots' span, 0 before anything was
    // built. x is in the table's units (logarithms are taken and undone here).
    double Evaluate(double x) const;
    bool IsBuilt() const { return m_x.size() > 1; }
    std::size_t GetKnotCount() const { return m_x.size(); }

private:
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<double> m_d;
    bool m_xLog = false;
    bool m_yLog = false;
};
