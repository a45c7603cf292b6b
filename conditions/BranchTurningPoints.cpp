/*
 * Splits a pressure series into a rise and the fall after it, looking for the highest and the
 * lowest point while ignoring steps back within the tolerance.
 */
#include "conditions/BranchTurningPoints.h"

#include <algorithm>

double TurningPointTolerance(const double* values, std::size_t count) {
    if (count == 0) return 0.0;
    return 0.02 * *std::max_element(values, values + count);
}

bool FindBranchTurningPoints(const double* values, std::size_t count, std::size_t start, bool up, double tolerance,
                             STurningPoints& points) {
    if (start >= count) return false;
    double current = values[start];
    std::size_t top = start;
    std::size_t i = start + 1;
    if (up) {
        // For 10, 50, 49, 100, 60 the tolerance is 2: 49 is not below 48, so the rise goes on, and
        // 60 ends it with the top at index 3.
        for (; i < count && !(values[i] < current - tolerance); ++i) {
            // Equal values move the index on, so a plateau yields its last point.
            if (values[i] >= current) {
                current = values[i];
                top = i;
            }
        }
    }
    // `i` is not reset: the value that ended the rise is the first one the fall looks at.
    std::size_t bottom = top;
    for (; i < count && !(values[i] > current + tolerance); ++i) {
        if (values[i] <= current) {
            current = values[i];
            bottom = i;
        }
    }
    points.top = top;
    points.bottom = bottom;
    return true;
}

bool FindBranchTurningPoints(const std::vector<double>& values, std::size_t start, bool up, STurningPoints& points) {
    return FindBranchTurningPoints(values.data(), values.size(), start, up,
                                   TurningPointTolerance(values.data(), values.size()), points);
}
