/*
 * Fixes Po at construction: either constructor asks SaturationPressure once, at the analysis
 * temperature, and both Po getters then answer that stored value. The ambient temperature is kept
 * as given and plays no part in Po.
 */
#include "conditions/CPoFromT.h"

#include "conditions/SaturationRelations.h"

CPoFromT::CPoFromT(double analysisTemperature, const CGasCompressibilityBase* gas, double ambientTemperature)
    : m_po(SaturationPressure(gas, analysisTemperature)),
      m_ambientTemperature(ambientTemperature),
      m_analysisTemperature(analysisTemperature)
{
}

CPoFromT::CPoFromT(double analysisTemperature, const CPsatVsT* points, double ambientTemperature)
    : m_po(SaturationPressure(points, analysisTemperature)),
      m_ambientTemperature(ambientTemperature),
      m_analysisTemperature(analysisTemperature)
{
}

double CPoFromT::GetPoAt(const std::uint32_t& elapsed) const
{
    (void)elapsed;
    return m_po;
}
