/*
 * Works out warm and cold free spaces from tube values, a blank or zone volumes. A volume at
 * temperature T counts as volume times 273.15 / T, so the same volume weighs more in the cold term
 * than in the warm one. The free functions return plain base objects.
 */
#include "conditions/CFreeSpace.h"

#include "conditions/CTemperatureInfo.h"

namespace {

// 273.15 as every free-space formula holds it: in single precision.
constexpr double kFreeSpaceIcePoint = static_cast<double>(273.15f);
constexpr double kFreeSpaceAmbient = 298.0;

} // namespace

CCalculatedFreeSpace::CCalculatedFreeSpace(const CTemperatureInfo& temperatures, double tubeWarm, double tubeCold,
                                           double sampleMass, double sampleDensity, double factor,
                                           double portVolume)
    : CFreeSpace(0.0, 0.0, factor, portVolume)
{
    // Sample volume times 273.15, still to be divided by a temperature: 0.5 g at a density of 2
    // gives 0.25 and e = 68.29, which takes about 0.88 off the cold value at 77.3 K.
    const double e = (sampleDensity > 0.0 ? sampleMass / sampleDensity : 0.0) * kFreeSpaceIcePoint;
    // Without a sample volume the tube values stand, whatever the temperatures (0 / 0 is no
    // free space).
    m_warm = tubeWarm;
    m_cold = tubeCold;
    if (e == 0.0) return;
    m_warm -= e / temperatures.GetAmbientTemperature();
    m_cold -= e / temperatures.GetAnalysisTemperature();
}

CFreeSpace ColdFreeSpaceLessSample(double sampleMass, double sampleDensity, double analysisTemperature,
                                   double blankCold, double factor, double portVolume)
{
    double term = 0.0;
    if (sampleDensity != 0.0 && analysisTemperature != 0.0)
        term = (sampleMass / sampleDensity) * (kFreeSpaceIcePoint / analysisTemperature);
    return CFreeSpace(0.0, blankCold - term, factor, portVolume);
}

CFreeSpace EmptyTubeFreeSpace(double warmZone, double coldZone, double analysisTemperature, double factor,
                              double portVolume)
{
    if (analysisTemperature == 0.0) return CFreeSpace(0.0, 0.0, factor, portVolume);
    const double c = coldZone * kFreeSpaceIcePoint / analysisTemperature;
    const double w = warmZone * kFreeSpaceIcePoint / kFreeSpaceAmbient;
    // Multiplying by T / 298 brings the cold zone to ambient. Zones of 20 warm and 10 cold at 77.3
    // K give about 27.5 warm and 53.7 cold.
    return CFreeSpace(c * analysisTemperature / kFreeSpaceAmbient + w, c + w, factor, portVolume);
}

CFreeSpace ZoneFreeSpaceLessSample(double warmZone, double coldZone, double sampleVolume,
                                   double analysisTemperature, double factor, double portVolume)
{
    if (analysisTemperature == 0.0) return CFreeSpace(0.0, 0.0, factor, portVolume);
    // Left undivided here, because the warm and the cold result each divide it by their own
    // temperature.
    const double c = (coldZone - sampleVolume) * kFreeSpaceIcePoint;
    const double w = warmZone * kFreeSpaceIcePoint / kFreeSpaceAmbient;
    return CFreeSpace(c / kFreeSpaceAmbient + w, c / analysisTemperature + w, factor, portVolume);
}
