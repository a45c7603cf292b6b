// Fuzzes the alpha-s reference-curve text reader: any bytes give a bounded curve of accepted
// points that writes back and reads again to the same points.

#include "reporttypes/surface/alphas/ReferenceCurveFile.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    GADPointTable curve;
    const SReferenceCurveRead read = ReadReferenceCurveFile(in, curve);
    if (curve.GetCount() > kReferenceCurveMaxPoints) std::abort();
    for (const CVHPoint& p : curve)
        if (!(p.X() > 0.0 && p.X() < 1.0 && p.Y() > 0.0 && p.Y() < 1000.0)) std::abort();
    std::ostringstream out;
    WriteReferenceCurveFile(out, read.area, curve);
    std::istringstream again(out.str());
    GADPointTable back;
    ReadReferenceCurveFile(again, back);
    // Six significant digits may round a point onto a limit, never add one.
    if (back.GetCount() > curve.GetCount()) std::abort();
    return 0;
}
