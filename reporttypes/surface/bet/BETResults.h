#pragma once
// The points of one BET data set and the result record computed from them.

#include "foundation/CNumVector.h"

#include <cstdint>

struct SBETPoints {
    // Point flags.
    static constexpr std::uint16_t kPresent = 1;
    static constexpr std::uint16_t kInRange = 2;
    static constexpr std::uint16_t kInWindow = 4;
    static constexpr std::uint16_t kInterpolated = 8;

    CNumVector<double> x;  // relative pressures
    CNumVector<double> y;  // quantities adsorbed, internal unit
    CNumVector<std::uint16_t> flags;
    double crossSectionalArea = 1.0;  // nm2
};

class CBETResults {
public:
    static constexpr std::uint16_t kComputed = 4;
    static constexpr std::uint16_t kTooFewPoints = 1;
    static constexpr std::uint16_t kZeroIntercept = 17;

    // The default record: status 1, no points, every value 0.
    CBETResults() = default;
    explicit CBETResults(const SBETPoints& points);
    // The record of new points, as the constructor makes it; the arrays keep their buffers
    // where large enough, so a report run again allocates nothing for its records.
    void Compute(const SBETPoints& points);

    // Usable when the low four bits of the status are 3 or more.
    bool IsUsable() const { return (status & 15) >= 3; }
    // A failed fit keeps a zeroed slope and intercept: drawn, that would be the line y = 0.
    bool HasFitLine() const;

    double crossSectionalArea = 1.0;
    CNumVector<double> x;
    CNumVector<double> y;
    CNumVector<std::uint16_t> flags;
    double surfaceArea = 0.0;
    double surfaceAreaError = 0.0;
    double slope = 0.0;
    double slopeError = 0.0;
    double intercept = 0.0;
    double interceptError = 0.0;
    double C = 0.0;
    double Vm = 0.0;
    double correlation = 0.0;
    std::uint16_t status = kTooFewPoints;
    CNumVector<double> betY;
    CNumVector<double> betX;
    CNumVector<double> otherY;
    CNumVector<double> otherX;
    CNumVector<double> model;
    CNumVector<double> betTransform;
    CNumVector<double> otherTransform;
    CNumVector<double> betRouquerol;
    CNumVector<double> otherRouquerol;
};
