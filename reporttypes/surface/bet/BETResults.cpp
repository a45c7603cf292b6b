#include "reporttypes/surface/bet/BETResults.h"

#include "conditions/CNumBETCalculation.h"

#include <array>
#include <cmath>
#include <limits>

CBETResults::CBETResults(const SBETPoints& points) { Compute(points); }

void CBETResults::Compute(const SBETPoints& points) {
    // The kernel does the arithmetic in this record's buffers; the record keeps what the report
    // shows of it.
    const std::array<CNumVector<double>*, 11> arrays = {&x,     &y,     &betX,          &betY,           &otherX,
                                                        &otherY, &model, &betTransform, &otherTransform,
                                                        &betRouquerol, &otherRouquerol};
    CNumBETCalculation kernel;
    kernel.SwapArrays(arrays, flags);
    kernel.Calculate(points.x, points.y, points.flags, points.crossSectionalArea);
    kernel.SwapArrays(arrays, flags);
    // The kernel takes as many points as all three arrays hold; the record keeps each whole.
    if (x.GetCount() != points.x.GetCount()) x = points.x;
    if (y.GetCount() != points.y.GetCount()) y = points.y;
    if (flags.GetCount() != points.flags.GetCount()) flags = points.flags;
    crossSectionalArea = points.crossSectionalArea;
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
    if (status == kTooFewPoints) {
        // The kernel leaves the line of a failed fit; the record shows none of it.
        slope = slopeError = intercept = interceptError = correlation = 0.0;
    }
}

bool CBETResults::HasFitLine() const {
    return IsUsable() && std::fabs(slope) != std::numeric_limits<double>::max();
}
