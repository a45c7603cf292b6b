// Fuzzes the gas table's two readers: any bytes, read as the binary form and as a gas property
// file, must neither crash nor over-allocate, and whatever they leave must evaluate without any
// access outside the table's arrays (the sanitizers watch) and write out again. The same bytes
// then go through the adsorptive readers (AdsorptiveRecordFuzz.cpp) and the readers of older
// instruments' gas data (LegacyGasFuzz.cpp).

#include "adsorptive/CGasCompressibilityTable.h"

#include <cstdint>
#include <sstream>
#include <string>

void FuzzAdsorptiveReaders(const std::string& input);
void FuzzLegacyGasReaders(const std::string& input);

namespace {

void Evaluate(const CGasCompressibilityTable& t)
{
    const auto& p = t.pressures;
    const auto& temps = t.temperatures;
    const double pressures[] = {-1, 0, 1, 760, 1e6, p.IsEmpty() ? 5.0 : p[0], p.IsEmpty() ? 5.0 : p[p.GetCount() - 1] + 1};
    const double temperatures[] = {-1, 0, 77.35, 300, temps.IsEmpty() ? 5.0 : temps[0] - 1,
                                   temps.IsEmpty() ? 5.0 : temps[temps.GetCount() - 1]};
    double sink = 0;
    for (double pressure : pressures) {
        for (double temperature : temperatures) {
            double used = 0, out = 0;
            sink += t.GetCompressibility(pressure, temperature);
            sink += t.EvaluateBelowSaturation(pressure, temperature, &used);
            for (bool solid : {false, true}) {
                if (t.GetSaturationPressure(out, temperature, solid)) sink += out;
                if (t.GetSaturationTemperature(out, pressure, solid)) sink += out;
            }
            sink += t.GetLiquidMolarVolume(temperature);
        }
    }
    std::ostringstream text, binary;
    CGasCompressibilityTable copy(t);
    copy.WriteText(text);
    copy.Write(binary);
    volatile double keep = sink;
    (void)keep;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        CGasCompressibilityTable t;
        std::istringstream in(bytes);
        t.Read(in);
        Evaluate(t);
    }
    {
        CGasCompressibilityTable t;
        std::istringstream in(bytes);
        t.ReadText(in);
        Evaluate(t);
    }
    FuzzAdsorptiveReaders(bytes);
    FuzzLegacyGasReaders(bytes);
    return 0;
}
