/*
 * Interpolates y for a given x from a table of points, linearly or along an Akima spline.
 * SetPoints orders and merges the input, and drops the search hint and spline data of the old
 * table. Evaluate prepares the spline if needed, finds the segment around x and computes the value
 * there. Because it updates the hint and the prepared data, threads sharing one table must lock
 * around it.
 */
#include "foundation/CInterpolationTable.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

CInterpolationTable::CInterpolationTable(const CNumVector<double>& xs,
                                         const CNumVector<double>& ys, std::int32_t mode)
    : m_mode(mode)
{
    SetPoints(xs, ys);
}

CInterpolationTable::CInterpolationTable(std::uint32_t count, const double* xs, const double* ys,
                                         std::int32_t mode)
    : m_mode(mode)
{
    SetPoints(count, xs, ys);
}

void CInterpolationTable::SetPoints(const CNumVector<double>& xs, const CNumVector<double>& ys)
{
    // A y vector shorter than the x vector must not be read past its end.
    SetPoints(std::min(xs.GetCount(), ys.GetCount()), xs.data(), ys.data());
}

void CInterpolationTable::SetPoints(std::uint32_t count, const double* xs, const double* ys)
{
    std::vector<std::pair<double, double>> points;
    points.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        if (!std::isnan(xs[i])) points.emplace_back(xs[i], ys[i]);

    // Equal neighbours count as ascending, so input already in order skips the sort; the averaging
    // below only needs equal x values side by side.
    bool ascending = true;
    for (std::size_t i = 1; i < points.size() && ascending; ++i)
        ascending = !(points[i - 1].first > points[i].first);
    if (!ascending) {
        // NaN y values would break the ordering the sort relies on; they go last in their run.
        std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first < b.first;
            if (std::isnan(a.second)) return false;
            return std::isnan(b.second) || a.second < b.second;
        });
    }

    // Points (1, 2), (1, 4), (2, 5) become (1, 3), (2, 5). The x values left are strictly
    // ascending, so no segment has zero width to divide by.
    std::vector<std::pair<double, double>> unique;
    unique.reserve(points.size());
    for (std::size_t i = 0; i < points.size();) {
        std::size_t j = i;
        double sum = 0.0;
        while (j < points.size() && points[j].first == points[i].first) sum += points[j++].second;
        unique.emplace_back(points[i].first, sum / static_cast<double>(j - i));
        i = j;
    }

    const auto n = static_cast<std::uint32_t>(unique.size());
    m_xs.Resize(n);
    m_ys.Resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        m_xs[i] = unique[i].first;
        m_ys[i] = unique[i].second;
    }
    m_hint = 0;
    m_prepared = false;
    m_slopes.FreeArrayBuffer();
    m_derivatives.FreeArrayBuffer();
}

void CInterpolationTable::SetMode(std::int32_t mode)
{
    m_mode = mode;
    // The flag is also set by evaluations in linear mode, so without this a switch to the spline
    // would find no slopes prepared.
    m_prepared = false;
    m_slopes.FreeArrayBuffer();
    m_derivatives.FreeArrayBuffer();
}

double CInterpolationTable::Evaluate(double x)
{
    const std::uint32_t n = m_xs.GetCount();
    if (!m_prepared) {
        m_prepared = true;
        if (m_mode == Spline) PrepareAkima();
    }
    if (n == 0) return 0.0;
    if (n == 1) return m_ys[0];
    if (m_mode == Spline) return EvaluateAkima(x);
    const std::uint32_t k = FindSegment(x);
    return m_ys[k] + (m_ys[k + 1] - m_ys[k]) * (x - m_xs[k]) / (m_xs[k + 1] - m_xs[k]);
}

std::uint32_t CInterpolationTable::FindSegment(double x)
{
    const std::int64_t n = m_xs.GetCount();
    // The search walks from the segment found last time, so neighbouring queries take few steps.
    // With at least two points the result stays within 0 to n - 2, which keeps k + 1 a valid index
    // and puts an x outside the table in an end segment.
    std::int64_t k = m_hint;
    if (k < 0 || n < k + 2) k = 0;
    while (k > 0 && x < m_xs[k]) --k;
    while (k < n - 2 && x > m_xs[k + 1]) ++k;
    m_hint = static_cast<std::int32_t>(k);
    return static_cast<std::uint32_t>(k);
}

void CInterpolationTable::PrepareAkima()
{
    const std::uint32_t n = m_xs.GetCount();
    if (n < 2) return;
    m_slopes.Resize(n + 4);
    m_derivatives.Resize(n);
    // Segment i has its slope at m[i + 2]; the padding at both ends lets every point see two
    // slopes on each side.
    CNumVector<double>& m = m_slopes;
    for (std::uint32_t i = 0; i + 1 < n; ++i)
        m[i + 2] = (m_ys[i + 1] - m_ys[i]) / (m_xs[i + 1] - m_xs[i]);
    m[n + 1] = m[n];
    m[n + 2] = m[n + 1];
    if (n >= 3) {
        m[1] = 2.0 * m[2] - m[3];
        m[0] = 2.0 * m[1] - m[2];
    } else {
        m[1] = m[2];
        m[0] = m[1];
    }
    for (std::uint32_t i = 0; i < n; ++i) {
        // Each neighbouring slope is weighted by the change of slope on the opposite side, so the
        // calmer side wins: slopes 0, 0, 1, 3 give weights 0 and 2 and a derivative of 0. When
        // both weights are 0 the plain mean avoids 0 / 0.
        const double w1 = std::fabs(m[i + 1] - m[i]);
        const double w2 = std::fabs(m[i + 3] - m[i + 2]);
        m_derivatives[i] = w1 + w2 == 0.0 ? (m[i + 1] + m[i + 2]) / 2.0
                                          : (m[i + 2] * w1 + m[i + 1] * w2) / (w1 + w2);
    }
}

double CInterpolationTable::EvaluateAkima(double x)
{
    const std::uint32_t n = m_xs.GetCount();
    if (x <= m_xs[0]) return m_ys[0];
    if (x >= m_xs[n - 1]) return m_ys[n - 1];
    if (std::isnan(x)) return x;
    const std::uint32_t k = FindSegment(x);
    const double d = x - m_xs[k];
    const double h = m_xs[k + 1] - m_xs[k];
    const double s = m_slopes[k + 2];
    const double t0 = m_derivatives[k];
    const double t1 = m_derivatives[k + 1];
    // A cubic in d that meets both end points of the segment with the derivatives t0 and t1.
    const double v = m_ys[k] + t0 * d + (3.0 * s - 2.0 * t0 - t1) * d * d / h
                     + (t0 + t1 - 2.0 * s) * d * d * d / (h * h);
    const double y0 = m_ys[k];
    const double y1 = m_ys[k + 1];
    // The cubic can overshoot its end points, so the result is clamped: between 2 and 5, a
    // computed 5.3 returns 5.
    if (y0 < y1) return std::max(y0, std::min(y1, v));
    return std::min(y0, std::max(y1, v));
}
