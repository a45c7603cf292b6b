/*
 * Lets the base class build the measured series, then shifts it by one offset and, given a gas or
 * a point list, takes the temperature from the shifted mean.
 */
#include "conditions/CAdjustedPo.h"

CAdjustedPo::CAdjustedPo(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times, double targetPo,
                         std::uint32_t referenceTime, const CGasCompressibilityBase* gas, double ambientTemperature)
    : CMeasuredPo(values, times, gas, ambientTemperature)
{
    // The shift has to come first, or the temperature would belong to the unshifted mean.
    Adjust(targetPo, referenceTime);
    SetTemperatureFromMean(gas);
}

CAdjustedPo::CAdjustedPo(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times, double targetPo,
                         std::uint32_t referenceTime, const CPsatVsT* points, double ambientTemperature)
    : CMeasuredPo(values, times, points, ambientTemperature)
{
    Adjust(targetPo, referenceTime);
    SetTemperatureFromMean(points);
}

CAdjustedPo::CAdjustedPo(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times, double targetPo,
                         std::uint32_t referenceTime, double analysisTemperature, double ambientTemperature)
    : CMeasuredPo(values, times, analysisTemperature, ambientTemperature)
{
    // The analysis temperature is given here, so the shift leaves it alone.
    Adjust(targetPo, referenceTime);
}

void CAdjustedPo::Adjust(double targetPo, std::uint32_t referenceTime)
{
    // With a target of 760 and 755 interpolated at the reference time, the offset is 5.
    ShiftValues(targetPo - InterpolatePo(referenceTime));
}
