#pragma once
// A measured Po series moved as a whole so that it reads the target Po at the reference time.
// A derived temperature comes from the mean of the moved values.

#include "conditions/CMeasuredPo.h"

class CAdjustedPo : public CMeasuredPo {
public:
    CAdjustedPo(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times, double targetPo,
                std::uint32_t referenceTime, const CGasCompressibilityBase* gas, double ambientTemperature);
    CAdjustedPo(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times, double targetPo,
                std::uint32_t referenceTime, const CPsatVsT* points, double ambientTemperature);
    CAdjustedPo(const CNumVector<double>& values, const CNumVector<std::uint32_t>& times, double targetPo,
                std::uint32_t referenceTime, double analysisTemperature, double ambientTemperature);

private:
    void Adjust(double targetPo, std::uint32_t referenceTime);
};
