/*
 * Holds one fixed Po and settles the analysis temperature in the constructor, so later calls just
 * return stored numbers.
 */
#include "conditions/CEnteredPo.h"

#include "conditions/SaturationRelations.h"

CEnteredPo::CEnteredPo(double po, const CGasCompressibilityBase* gas, double ambientTemperature)
    : m_po(po), m_ambientTemperature(ambientTemperature), m_analysisTemperature(SaturationTemperature(gas, po))
{
}

CEnteredPo::CEnteredPo(double po, const CPsatVsT* points, double ambientTemperature)
    : m_po(po), m_ambientTemperature(ambientTemperature), m_analysisTemperature(SaturationTemperature(points, po))
{
}

CEnteredPo::CEnteredPo(double po, double analysisTemperature, double ambientTemperature)
    : m_po(po), m_ambientTemperature(ambientTemperature), m_analysisTemperature(analysisTemperature)
{
}

double CEnteredPo::GetPoAt(const std::uint32_t& elapsed) const
{
    (void)elapsed;
    // The elapsed time plays no part: a constant Po answers for the whole analysis.
    return m_po;
}
