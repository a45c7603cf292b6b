#pragma once
// Po calculated from the given bath temperature through the analysis gas's relation: a gas
// model's vapour curve, failing that its sublimation curve, or a point list. 0 when the
// relation is missing or has no answer. The relation is only read while constructing.

#include "conditions/CPoAndT.h"

class CGasCompressibilityBase;
class CPsatVsT;

class CPoFromT : public CPoAndT {
public:
    CPoFromT(double analysisTemperature, const CGasCompressibilityBase* gas, double ambientTemperature);
    CPoFromT(double analysisTemperature, const CPsatVsT* points, double ambientTemperature);

    double GetPoAt(const std::uint32_t& elapsed) const override;
    double GetPo() const override { return m_po; }
    double GetAmbientTemperature() const override { return m_ambientTemperature; }
    double GetAnalysisTemperature() const override { return m_analysisTemperature; }

private:
    double m_po = 0.0;
    double m_ambientTemperature;
    double m_analysisTemperature;
};
