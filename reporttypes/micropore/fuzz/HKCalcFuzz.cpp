// Fuzzes the Horvath-Kawazoe computation with outside numbers: point lists and inputs taken raw
// from the bytes (NaN, infinities, zero and negative factors included), up to 10,000 points.
//   byte 0: the switches (pore model, correction, smoothing, interaction, every other point
//           fitted); bit 0 is not read
//   then the scalar inputs as little-endian doubles, then (pressure, quantity) pairs.
// It must end with a status, never crash, read outside its arrays or search without end.

#include "reporttypes/mesopore/fuzz/PointReader.h"
#include "reporttypes/micropore/hk/CHKCalc.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using fuzzinput::Points;
using fuzzinput::Reader;

void RunHK(std::uint8_t flags, Reader& in)
{
    SHKCalcInput input;
    input.m_poreModel = static_cast<CHKCalc::EPoreModel>((flags >> 1) & 3);
    input.m_correction = flags & 8;
    input.m_smoothed = flags & 16;
    input.m_computeInteraction = flags & 32;
    double a[5];
    double b[5];
    for (double& v : a) v = in.Next();
    for (double& v : b) v = in.Next();
    input.m_adsorbate.SetPhysParamValues(a[0], a[1], a[2], a[3], a[4]);
    input.m_adsorbent.SetPhysParamValues(b[0], b[1], b[2], b[3], b[4]);
    input.m_volumeFactor = in.Next();
    input.m_temperature = in.Next();
    input.m_givenInteraction = in.Next();
    Points(in, input.m_pressures, input.m_quantities);
    // The fit points: the same list, or every other one.
    for (std::size_t i = 0; i < input.m_pressures.size(); i += (flags & 64) ? 2 : 1) {
        input.m_fitPressures.push_back(input.m_pressures[i]);
        input.m_fitQuantities.push_back(input.m_quantities[i]);
    }
    const CHKCalc calc(input);
    CNumVector<double> out;
    calc.GetWidths(out);
    calc.GetDerivatives(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    Reader in(data + 1, size - 1);
    RunHK(data[0], in);
    return 0;
}
