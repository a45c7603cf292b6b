#pragma once
// The turning points of a pressure series that runs up and down in cycles: from a start index,
// the top of the rising run and the bottom of the falling run after it. A run goes on while no
// value moves back by more than the tolerance, 2 % of the series' largest value: callers that
// walk many cycles of one series take it once (TurningPointTolerance) and pass it in.

#include <cstddef>
#include <cstdint>
#include <vector>

// 0.02 times the largest value; 0 for an empty series.
double TurningPointTolerance(const double* values, std::size_t count);

struct STurningPoints {
    std::size_t top = 0;
    std::size_t bottom = 0;
};

// With the rising search off the falling run starts at `start` itself. False, and `points`
// untouched, when `start` is not inside the series.
bool FindBranchTurningPoints(const double* values, std::size_t count, std::size_t start, bool up, double tolerance,
                             STurningPoints& points);
// The same with the tolerance of the whole series.
bool FindBranchTurningPoints(const std::vector<double>& values, std::size_t start, bool up, STurningPoints& points);
