#pragma once
// Po measured during the analysis: values (mmHg) with their times (ms since the start), read
// at any time by interpolating over whole minutes, or as their mean. The analysis temperature
// is fixed at construction: given, or from the mean Po through a gas model (sublimation side)
// or a point list; 0 when that relation is missing or has no answer.

#include "conditions/CPoAndT.h"
#include "foundation/CNumVector.h"

#include <cstdint>

class CGasCompressibilityBase;
class CPsatVsT;

class CMeasuredPo : public CPoAndT {
public:
    // The values and times are copied pairwise; surplus entries of the longer one are dropped.
    CMeasuredPo(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times,
                const CGasCompressibilityBase* gas, double ambientTemperature);
    CMeasuredPo(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times, const CPsatVsT* points,
                double ambientTemperature);
    CMeasuredPo(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times,
                double analysisTemperature, double ambientTemperature);

    double GetPoAt(const std::uint32_t& elapsed) const override { return InterpolatePo(elapsed); }
    double GetPo() const override { return MeanPo(); }
    double GetAmbientTemperature() const override { return m_ambientTemperature; }
    double GetAnalysisTemperature() const override { return m_analysisTemperature; }

    // Times compare in milliseconds; the interpolation runs over whole minutes, so two values
    // within one minute answer the earlier one between them. Before the first time the first
    // value, after the last the last value, without values 0.
    double InterpolatePo(std::uint32_t elapsed) const;
    // 0 without values.
    double MeanPo() const;

    const CNumVector<double>& GetValues() const { return m_values; }
    const CNumVector<std::uint32_t>& GetTimes() const { return m_times; }

protected:
    void SetTemperatureFromMean(const CGasCompressibilityBase* gas);
    void SetTemperatureFromMean(const CPsatVsT* points);
    // Adds `shift` to every value.
    void ShiftValues(double shift);

    CNumVector<double> m_values;
    CNumVector<std::uint32_t> m_times;
    double m_ambientTemperature;
    double m_analysisTemperature = 0.0;
};
