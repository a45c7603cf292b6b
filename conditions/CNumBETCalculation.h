#pragma once
// The BET kernel: from relative pressures x, quantities adsorbed q (cm3 STP/g) and point
// flags, the straight line of x / ((1 - x) q) against x over the fitted group, and from it the
// BET constant C, the monolayer capacity Qm, the surface area (m2/g) and the model isotherm.

#include "foundation/CNumVector.h"

#include <array>
#include <cstdint>

class CNumBETCalculation {
public:
    // Point flags.
    static constexpr std::uint16_t kUsed = 2;
    static constexpr std::uint16_t kFitted = 4;

    // Status: computed; fewer than two fitted points (every result 0); the intercept is
    // exactly 0 (line only); a used point at x >= 1 was left out (the rest is computed).
    static constexpr std::uint16_t kComputed = 4;
    static constexpr std::uint16_t kTooFewPoints = 1;
    static constexpr std::uint16_t kZeroIntercept = 17;
    static constexpr std::uint16_t kPointAtSaturation = 35;

    CNumBETCalculation() { Reset(); }
    // Takes as many points as all three arrays hold; the area is nm2 per molecule.
    CNumBETCalculation(const CNumVector<double>& relativePressures, const CNumVector<double>& quantities,
                       const CNumVector<std::uint16_t>& flags, double crossSectionalArea);

    void Reset();
    // Runs again on new points: every array keeps its buffer where it is large enough.
    void Calculate(const CNumVector<double>& relativePressures, const CNumVector<double>& quantities,
                   const CNumVector<std::uint16_t>& flags, double crossSectionalArea);
    // Swaps the arrays with the caller's, in the getters' order (x, q, fitted x and y, other x
    // and y, model, fitted and other transform, fitted and other consistency): a caller that
    // keeps a record between runs lends its buffers to the next run and takes the results back
    // without a copy.
    void SwapArrays(const std::array<CNumVector<double>*, 11>& arrays, CNumVector<std::uint16_t>& flags);

    double GetCrossSectionalArea() const { return m_crossSectionalArea; }
    const CNumVector<double>& GetRelativePressures() const { return m_x; }
    const CNumVector<double>& GetQuantities() const { return m_q; }
    const CNumVector<std::uint16_t>& GetFlags() const { return m_flags; }

    double GetSurfaceArea() const { return m_surfaceArea; }
    double GetSurfaceAreaError() const { return m_surfaceAreaError; }
    double GetSlope() const { return m_slope; }
    double GetSlopeError() const { return m_slopeError; }
    double GetIntercept() const { return m_intercept; }
    double GetInterceptError() const { return m_interceptError; }
    double GetC() const { return m_c; }
    double GetQm() const { return m_qm; }
    double GetCorrelation() const { return m_correlation; }
    std::uint16_t GetStatus() const { return m_status; }

    const CNumVector<double>& GetFittedX() const { return m_fittedX; }
    const CNumVector<double>& GetFittedY() const { return m_fittedY; }
    const CNumVector<double>& GetOtherX() const { return m_otherX; }
    const CNumVector<double>& GetOtherY() const { return m_otherY; }
    // C Qm x / (((C - 1) x + 1)(1 - x)) at every input point.
    const CNumVector<double>& GetModel() const { return m_model; }
    const CNumVector<double>& GetFittedTransform() const { return m_fittedTransform; }
    const CNumVector<double>& GetOtherTransform() const { return m_otherTransform; }
    // (1 - x) q, whose rise over the fitted group is the first consistency criterion.
    const CNumVector<double>& GetFittedConsistency() const { return m_fittedConsistency; }
    const CNumVector<double>& GetOtherConsistency() const { return m_otherConsistency; }

private:
    void Compute();

    double m_crossSectionalArea = 1.0;
    CNumVector<double> m_x;
    CNumVector<double> m_q;
    CNumVector<std::uint16_t> m_flags;
    double m_surfaceArea = 0.0;
    double m_surfaceAreaError = 0.0;
    double m_slope = 0.0;
    double m_slopeError = 0.0;
    double m_intercept = 0.0;
    double m_interceptError = 0.0;
    double m_c = 0.0;
    double m_qm = 0.0;
    double m_correlation = 0.0;
    std::uint16_t m_status = kTooFewPoints;
    CNumVector<double> m_fittedX;
    CNumVector<double> m_fittedY;
    CNumVector<double> m_otherX;
    CNumVector<double> m_otherY;
    CNumVector<double> m_model;
    CNumVector<double> m_fittedTransform;
    CNumVector<double> m_otherTransform;
    CNumVector<double> m_fittedConsistency;
    CNumVector<double> m_otherConsistency;
};
