#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A smooth curve through measured points: a strictly monotone subsample of at most maxNodes − 1
// points, extended by two points on the line through its last two, evaluated as an Akima spline
// clamped to each segment's end values and held constant beyond the first and last chosen point.
class CAkima {
public:
    // A measured point; coordinate 0 is x, 1 is y.
    struct Point {
        double x = 0.0;
        double y = 0.0;
        double At(std::uint16_t column) const { return column % 2 ? y : x; }
        double& At(std::uint16_t column) { return column % 2 ? y : x; }
    };

    CAkima() = default;

    // Builds the curve through the first n of the points; xColumn picks the coordinate used as
    // abscissa, direction 0 takes ascending and 1 descending abscissas, and the log flags hold
    // the nodes as log10. Returns 1 when built, 0 when not (too few points, maxNodes below 3, no
    // point chosen); an unbuilt curve evaluates to 0.
    std::uint16_t Build(std::span<const Point> points, std::uint16_t n, std::int32_t direction,
                        std::uint16_t xColumn, std::uint16_t logX, std::uint16_t logY,
                        std::uint16_t maxNodes);

    // x and the result are in the space of the nodes (log10 where a log flag is set).
    double Evaluate(double x);

    // Copies a point into a node, taking log10 where asked (−9 for values of 0 or below).
    void TransformPoint(Point& node, const Point& point) const;

    bool IsBuilt() const { return m_built != 0; }
    std::uint16_t GetNodeCount() const { return m_nodeCount; }
    const std::vector<Point>& GetNodes() const { return m_nodes; }

private:
    double m_lastX = -308.0;
    std::uint16_t m_hint = 0;
    std::uint16_t m_nodeCount = 0;
    std::uint16_t m_built = 0;
    std::uint16_t m_xColumn = 0;
    std::uint16_t m_yColumn = 1;
    std::vector<Point> m_nodes;
    std::vector<double> m_slopes;
    std::vector<double> m_derivatives;
    std::uint16_t m_pointCount = 0;
    std::uint16_t m_maxNodes = 2500;
    std::uint16_t m_step = 1;
    std::uint16_t m_logX = 0;
    std::uint16_t m_logY = 0;
    std::int32_t m_direction = 0;
};
