#pragma once
// One entered Po for the whole analysis. The analysis temperature is given, or the saturation
// (sublimation side) temperature of Po by a gas model or a point list; 0 when that relation is
// missing or has no answer. The relation is only read while constructing.

#include "conditions/CPoAndT.h"

class CGasCompressibilityBase;
class CPsatVsT;

class CEnteredPo : public CPoAndT {
public:
    CEnteredPo(double po, const CGasCompressibilityBase* gas, double ambientTemperature);
    CEnteredPo(double po, const CPsatVsT* points, double ambientTemperature);
    CEnteredPo(double po, double analysisTemperature, double ambientTemperature);

    double GetPoAt(const std::uint32_t& elapsed) const override;
    double GetPo() const override { return m_po; }
    double GetAmbientTemperature() const override { return m_ambientTemperature; }
    double GetAnalysisTemperature() const override { return m_analysisTemperature; }

private:
    double m_po;
    double m_ambientTemperature;
    double m_analysisTemperature = 0.0;
};
