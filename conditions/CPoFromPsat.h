#pragma once
// Po from a saturation-pressure tube: the tube holds gas A, whose measured pressure gives the
// bath temperature through A's relation; the Po of the analysis gas B is B's saturation
// pressure at that temperature. Relations are point lists or gas models, not owned: they must
// outlive the model. A point list, where given, comes before a gas model.

#include "conditions/CMeasuredPo.h"

class CPoFromPsat : public CMeasuredPo {
public:
    // The analysis temperature from the mean tube pressure through A.
    CPoFromPsat(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times,
                const CGasCompressibilityBase* tubeGas, const CGasCompressibilityBase* analysisGas,
                double ambientTemperature);
    CPoFromPsat(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times, const CPsatVsT* tubeGas,
                const CPsatVsT* analysisGas, double ambientTemperature);
    // The analysis temperature given.
    CPoFromPsat(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times, double analysisTemperature,
                const CGasCompressibilityBase* tubeGas, const CGasCompressibilityBase* analysisGas,
                double ambientTemperature);
    CPoFromPsat(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times, double analysisTemperature,
                const CPsatVsT* tubeGas, const CPsatVsT* analysisGas, double ambientTemperature);

    double GetPoAt(const std::uint32_t& elapsed) const override;
    double GetPo() const override;

    // The tube temperature of the tube pressure interpolated at `elapsed`.
    double GetTemperatureAt(std::uint32_t elapsed) const;
    // B's saturation pressure at T (the clamped end value outside a point list; a gas model's
    // vapour curve, else its sublimation curve); 0 when B has none.
    double PoAtTemperature(double temperature) const;

private:
    double TubeTemperature(double tubePressure) const;

    const CPsatVsT* m_tubePoints = nullptr;
    const CPsatVsT* m_analysisPoints = nullptr;
    const CGasCompressibilityBase* m_tubeGas = nullptr;
    const CGasCompressibilityBase* m_analysisGas = nullptr;
};
