#pragma once
// The MP run's records of one data set: its input (the points inside its own sample's range and
// the density factor) and its outcome over a thickness grid of N values (eight arrays of N + 1
// values, interval i running from grid value i to i + 1, and the totals).

#include "reporttypebase/GAD.h"

#include <cstdint>
#include <new>
#include <vector>

struct SMPDataSet {
    std::uint16_t HasPoints = 0;
    double DensityFactor = 0.0;
    GADPointTable Points;
};

struct SMPResults {
    explicit SMPResults(std::uint16_t entries) : EntryCount(entries) {
        try {
            for (std::vector<double>* array : {&IncrementalArea, &CumulativeArea, &AreaDistribution, &IncrementalVolume,
                                               &CumulativeVolume, &VolumeDistribution, &Radius, &AverageRadius})
                array->assign(static_cast<std::size_t>(entries) + 1, 0.0);
        } catch (const std::bad_alloc&) {
            AllocationFailed = 1;
        }
    }

    std::uint16_t Valid = 0;
    std::uint16_t EntryCount = 0;
    std::vector<double> IncrementalArea;
    std::vector<double> CumulativeArea;
    std::vector<double> AreaDistribution;
    std::vector<double> IncrementalVolume;
    std::vector<double> CumulativeVolume;
    std::vector<double> VolumeDistribution;
    std::vector<double> Radius;
    std::vector<double> AverageRadius;
    std::uint16_t IntervalCount = 0;
    double SurfaceArea = 0.0;
    double TotalArea = 0.0;
    double TotalVolume = 0.0;
    double LargestRadius = 0.0;
    double SmallestRadius = 0.0;
    double MeanHydraulicRadius = 0.0;
    std::uint16_t AllocationFailed = 0;
};
