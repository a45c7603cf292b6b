#pragma once
// The t-plot kernel: quantity adsorbed against film thickness over a thickness range, a
// straight line q = a + b t, and from it the micropore volume and the external and micropore
// surface areas. A result record: the report kinds read its members directly.

#include "foundation/CNumVector.h"

#include <cstdint>

class CThicknessFunction;

// What one data set hands the kernel; zeroed until filled.
struct STPlotInput {
    CNumVector<double> m_Pressures;   // relative pressures
    CNumVector<double> m_Quantities;  // cm3 STP/g, one per pressure
    double m_DensityFactor = 0.0;     // liquid volume per gas volume at STP
    const CThicknessFunction* m_Thickness = nullptr;  // not owned; null when there is none
    double m_ThicknessMin = 0.0;      // angstrom, fitted range, both ends included
    double m_ThicknessMax = 0.0;
    double m_TotalArea = 0.0;         // m2/g
    double m_CorrectionFactor = 0.0;  // surface-area divisor
};

class CTPlotCalc {
public:
    enum EStatus : std::int32_t {
        Fitted = 0,
        FittedWithoutTotalArea = 1,
        NotComputed = 2,
        TooFewPoints = 3,
        TooFewPointsInRange = 4,
        NoThicknessFunction = 5,
        // Set by the report kind: the amounts over the thickness range fall past a plateau's
        // settling, so no line of a sample stands on them; the thicknesses are computed.
        AmountsFall = 6,
        // Set by the report kind: no amount over the thickness range is above 0 (nothing was
        // adsorbed); the thicknesses are computed.
        NoAmount = 7,
        // Two or more points lie inside the range, all at one thickness: they share one
        // pressure, and no line runs through them. The thicknesses are computed.
        OnePressure = 8,
    };

    CTPlotCalc() = default;
    explicit CTPlotCalc(const STPlotInput& input);

    // Every result 0, status 2; the copied inputs stay.
    void Reset();
    // Every figure of the fit 0 under a failing status; inputs and thicknesses stay.
    void Withdraw(EStatus status);

    double m_Slope = 0.0;
    double m_SlopeError = 0.0;
    double m_Intercept = 0.0;
    double m_InterceptError = 0.0;
    double m_Correlation = 0.0;
    double m_MicroporeVolume = 0.0;
    double m_MicroporeVolumeError = 0.0;
    double m_MicroporeArea = 0.0;
    double m_ExternalArea = 0.0;
    double m_ExternalAreaError = 0.0;
    double m_ThicknessMin = 0.0;
    double m_ThicknessMax = 0.0;
    double m_DensityFactor = 0.0;
    double m_CorrectionFactor = 0.0;
    double m_TotalArea = 0.0;
    CNumVector<double> m_Pressures;
    CNumVector<double> m_Quantities;
    CNumVector<double> m_Thicknesses;  // angstrom, one per pressure once computed
    std::int32_t m_Status = NotComputed;
};
