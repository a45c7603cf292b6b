#pragma once

#include "foundation/CNumVector.h"

#include <cstdint>

// Looks values up in a table of (x, y) points, linearly or along an Akima spline. The points
// are sorted and made unique by x when set; the spline is prepared on the first evaluation
// after a change.
class CInterpolationTable {
public:
    enum Mode : std::int32_t { Linear = 0, Spline = 1 };

    explicit CInterpolationTable(std::int32_t mode = Linear) : m_mode(mode) {}
    CInterpolationTable(const CNumVector<double>& xs, const CNumVector<double>& ys,
                        std::int32_t mode);
    CInterpolationTable(std::uint32_t count, const double* xs, const double* ys,
                        std::int32_t mode);

    // Sorts the pairs ascending by x (equal x by y) and replaces each run of equal x by one
    // point with the mean of the run's y. Pairs whose x is NaN cannot be placed and are left out.
    void SetPoints(std::uint32_t count, const double* xs, const double* ys);
    // Takes as many pairs as xs holds (no more than ys holds).
    void SetPoints(const CNumVector<double>& xs, const CNumVector<double>& ys);
    void SetMode(std::int32_t mode);

    // Linear mode extends the first and last segments beyond the table; spline mode returns the
    // end values there and never leaves the range of a segment's end values. An empty table
    // gives 0, a single point its y.
    double Evaluate(double x);

    std::int32_t GetMode() const { return m_mode; }
    const CNumVector<double>& GetXs() const { return m_xs; }
    const CNumVector<double>& GetYs() const { return m_ys; }

private:
    void PrepareAkima();
    std::uint32_t FindSegment(double x);
    double EvaluateAkima(double x);

    std::int32_t m_mode;
    CNumVector<double> m_xs;
    CNumVector<double> m_ys;
    std::int32_t m_hint = 0;
    bool m_prepared = false;
    CNumVector<double> m_slopes;
    CNumVector<double> m_derivatives;
};
