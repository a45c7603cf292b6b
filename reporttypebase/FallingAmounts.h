#pragma once
// Whether an isotherm's amounts fall as the pressure rises: the amount at the highest pressure
// lies below the amount at the lowest. Capacities, pore volumes and their distributions stand
// on amounts that grow with the pressure; from falling ones they are figures of no sample. A
// dip between the two ends (scatter) is no fall. Only points with a pressure in [lower, upper]
// count; a pressure or amount that is not a number never does.

#include "editor/grid/CVHPoint.h"

#include <cmath>
#include <limits>
#include <span>

inline bool AmountsFallAsPressureRises(std::span<const CVHPoint> points,
                                       double lower = -std::numeric_limits<double>::infinity(),
                                       double upper = std::numeric_limits<double>::infinity()) {
    const CVHPoint* lowest = nullptr;
    const CVHPoint* highest = nullptr;
    for (const CVHPoint& point : points) {
        const double p = point.X();
        if (!std::isfinite(p) || !std::isfinite(point.Y()) || !(lower <= p && p <= upper)) continue;
        if (!lowest || p < lowest->X()) lowest = &point;
        if (!highest || p > highest->X()) highest = &point;
    }
    return lowest && highest && highest->Y() < lowest->Y();
}
