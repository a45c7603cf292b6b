/*
 * Converts between saturation pressure and temperature through a gas model or a list of points,
 * turning a null source or failed lookup into 0.
 */
#include "conditions/SaturationRelations.h"

#include "adsorptive/CGasCompressibilityBase.h"
#include "adsorptive/CPsatVsT.h"

double SaturationTemperature(const CGasCompressibilityBase* gas, double pressure)
{
    double temperature = 0.0;
    // Clears anything a failed call may have left in the result.
    if (gas && !gas->GetSaturationTemperature(temperature, pressure, true)) temperature = 0.0;
    return temperature;
}

double SaturationTemperature(const CPsatVsT* points, double pressure)
{
    double temperature = 0.0;
    // The status can be ignored because the result starts at 0.
    if (points) (void)points->TemperatureAtPsat(temperature, pressure);
    return temperature;
}

double SaturationPressure(const CGasCompressibilityBase* gas, double temperature)
{
    double pressure = 0.0;
    if (!gas) return 0.0;
    if (gas->GetSaturationPressure(pressure, temperature, false)) return pressure;
    // Starts the sublimation attempt afresh after the vapour curve fails.
    pressure = 0.0;
    if (gas->GetSaturationPressure(pressure, temperature, true)) return pressure;
    return 0.0;
}

double SaturationPressure(const CPsatVsT* points, double temperature)
{
    double pressure = 0.0;
    if (points) (void)points->PsatAtTemperature(pressure, temperature);
    return pressure;
}
