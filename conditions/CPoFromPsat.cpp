/*
 * Turns pressures read from a tube gas into the Po of the analysis gas. Each reading is converted
 * to the temperature at which the tube gas has that saturation pressure, and the analysis gas's
 * saturation pressure at that temperature is the answer. Both relations come either from gas
 * models or from point lists, and they are consulted on each call, so they must outlive this
 * object.
 */
#include "conditions/CPoFromPsat.h"

#include "conditions/SaturationRelations.h"

CPoFromPsat::CPoFromPsat(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times,
                         const CGasCompressibilityBase* tubeGas, const CGasCompressibilityBase* analysisGas,
                         double ambientTemperature)
    : CMeasuredPo(values, times, tubeGas, ambientTemperature), m_tubeGas(tubeGas), m_analysisGas(analysisGas)
{
}

CPoFromPsat::CPoFromPsat(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times,
                         const CPsatVsT* tubeGas, const CPsatVsT* analysisGas, double ambientTemperature)
    : CMeasuredPo(values, times, tubeGas, ambientTemperature), m_tubePoints(tubeGas), m_analysisPoints(analysisGas)
{
}

// The given temperature is only handed to the base; GetPoAt and GetPo still work from the
// temperature the tube readings imply.
CPoFromPsat::CPoFromPsat(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times,
                         double analysisTemperature, const CGasCompressibilityBase* tubeGas,
                         const CGasCompressibilityBase* analysisGas, double ambientTemperature)
    : CMeasuredPo(values, times, analysisTemperature, ambientTemperature),
      m_tubeGas(tubeGas),
      m_analysisGas(analysisGas)
{
}

CPoFromPsat::CPoFromPsat(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times,
                         double analysisTemperature, const CPsatVsT* tubeGas, const CPsatVsT* analysisGas,
                         double ambientTemperature)
    : CMeasuredPo(values, times, analysisTemperature, ambientTemperature),
      m_tubePoints(tubeGas),
      m_analysisPoints(analysisGas)
{
}

double CPoFromPsat::TubeTemperature(double tubePressure) const
{
    // A point list takes precedence over a gas model; PoAtTemperature chooses the same way, so
    // both steps use the same kind of relation.
    if (m_tubePoints) return SaturationTemperature(m_tubePoints, tubePressure);
    return SaturationTemperature(m_tubeGas, tubePressure);
}

double CPoFromPsat::PoAtTemperature(double temperature) const
{
    if (m_analysisPoints) return SaturationPressure(m_analysisPoints, temperature);
    return SaturationPressure(m_analysisGas, temperature);
}

double CPoFromPsat::GetTemperatureAt(std::uint32_t elapsed) const
{
    return TubeTemperature(InterpolatePo(elapsed));
}

double CPoFromPsat::GetPoAt(const std::uint32_t& elapsed) const
{
    return PoAtTemperature(GetTemperatureAt(elapsed));
}

double CPoFromPsat::GetPo() const
{
    // The mean reading is converted once. As the saturation relations are curved, this differs in
    // general from averaging the converted readings.
    return PoAtTemperature(TubeTemperature(MeanPo()));
}
