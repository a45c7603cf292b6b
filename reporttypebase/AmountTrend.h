#pragma once
// What an isotherm's amounts hold over the points a method takes. Capacities, areas, pore
// volumes and their distributions stand on amounts that grow with the pressure; from amounts
// that are all 0, that are all equal or that fall as the pressure rises they are figures of no
// sample, however the arithmetic comes out. A plateau that settles a little is another thing: a
// micropore filling measured from above its filling pressure, whose pores took up their volume
// below the first point. The surface and micropore methods and the DFT fit take it as it is;
// only the mesopore distributions find no volume in it. Only points with a pressure in
// [lower, upper] count; a pressure or amount that is not a number never does.

#include "editor/grid/CVHPoint.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

enum class EAmountTrend : std::uint8_t {
    Rises,    // or fewer than 2 points count: the method's own count decides
    None,     // no amount above 0: nothing adsorbed
    Flat,     // every amount the same to rounding, judged against the amounts themselves
    Settles,  // the amount at the highest pressure lies below the one at the lowest, by no more
              // than a measured plateau's tilt and scatter
    Falling,  // the amount at the highest pressure lies below the one at the lowest, by more
};

// Amounts that differ by less than this share of the largest of them are one amount: the
// reduction of a point rounds by far less (1e-16 to 1e-13 of it), and a measured isotherm,
// stored in single precision, rises by far more. A dip between the two ends (scatter) is no
// fall, and one noisy point inside the range leaves the trend to the others.
constexpr double kAmountRoundingShare = 1e-9;

// A plateau as an instrument records it ends lower than it starts: a free-space error tilts it
// down, commonly by a few tenths of a percent to 1 % of its amounts and by a few percent where
// the free space was measured badly, and scatter adds a little. Up to 5 % it settles; a fall past
// that share is no isotherm of a sample.
constexpr double kAmountNoiseShare = 0.05;

// Point i's pressure and amount come from pressureAt(i) and amountAt(i), i below n.
template <class PressureAt, class AmountAt>
EAmountTrend AmountTrendOver(std::size_t n, PressureAt pressureAt, AmountAt amountAt,
                             double lower = -std::numeric_limits<double>::infinity(),
                             double upper = std::numeric_limits<double>::infinity()) {
    std::size_t counted = 0, lowest = 0, highest = 0;
    double smallest = std::numeric_limits<double>::infinity(), largest = -smallest, scale = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double p = pressureAt(i), y = amountAt(i);
        if (!std::isfinite(p) || !std::isfinite(y) || !(lower <= p && p <= upper)) continue;
        if (counted == 0 || p < pressureAt(lowest)) lowest = i;
        if (counted == 0 || p > pressureAt(highest)) highest = i;
        ++counted;
        smallest = std::min(smallest, y);
        largest = std::max(largest, y);
        scale = std::max(scale, std::fabs(y));
    }
    if (counted < 2) return EAmountTrend::Rises;
    if (!(largest > 0.0)) return EAmountTrend::None;
    if (largest - smallest <= kAmountRoundingShare * scale) return EAmountTrend::Flat;
    const double fall = amountAt(lowest) - amountAt(highest);
    if (!(fall > 0.0)) return EAmountTrend::Rises;
    return fall > kAmountNoiseShare * scale ? EAmountTrend::Falling : EAmountTrend::Settles;
}

inline EAmountTrend AmountTrendOf(std::span<const double> pressures, std::span<const double> amounts,
                                  double lower = -std::numeric_limits<double>::infinity(),
                                  double upper = std::numeric_limits<double>::infinity()) {
    return AmountTrendOver(
        std::min(pressures.size(), amounts.size()), [&](std::size_t i) { return pressures[i]; },
        [&](std::size_t i) { return amounts[i]; }, lower, upper);
}

// Points with the pressure as x and the amount as y.
inline EAmountTrend AmountTrendOf(std::span<const CVHPoint> points,
                                  double lower = -std::numeric_limits<double>::infinity(),
                                  double upper = std::numeric_limits<double>::infinity()) {
    return AmountTrendOver(
        points.size(), [&](std::size_t i) { return points[i].X(); }, [&](std::size_t i) { return points[i].Y(); },
        lower, upper);
}
