#include "reporttypes/surface/bet/BETResults.h"

#include "conditions/CNumBETCalculation.h"

#include <cmath>
#include <limits>

CBETResults::CBETResults(const SBETPoints& points)
    : crossSectionalArea(points.crossSectionalArea), x(points.x), y(points.y), flags(points.flags) {
    // The kernel does the arithmetic; the record keeps what the report shows of it.
    const CNumBETCalculation kernel(points.x, points.y, points.flags, points.crossSectionalArea);
    surfaceArea = kernel.GetSurfaceArea();
    surfaceAreaError = kernel.GetSurfaceAreaError();
    slope = kernel.GetSlope();
    slopeError = kernel.GetSlopeError();
    intercept = kernel.GetIntercept();
    interceptError = kernel.GetInterceptError();
    C = kernel.GetC();
    Vm = kernel.GetQm();
    correlation = kernel.GetCorrelation();
    status = kernel.GetStatus();
    betX = kernel.GetFittedX();
    betY = kernel.GetFittedY();
    otherX = kernel.GetOtherX();
    otherY = kernel.GetOtherY();
    model = kernel.GetModel();
    betTransform = kernel.GetFittedTransform();
    otherTransform = kernel.GetOtherTransform();
    betRouquerol = kernel.GetFittedConsistency();
    otherRouquerol = kernel.GetOtherConsistency();
    if (status == kTooFewPoints) {
        // The kernel leaves the line of a failed fit; the record shows none of it.
        slope = slopeError = intercept = interceptError = correlation = 0.0;
    }
}

bool CBETResults::HasFitLine() const {
    return IsUsable() && std::fabs(slope) != std::numeric_limits<double>::max();
}
