#pragma once
// The distribution of the BJH and Dollimore-Heal computation: its derivatives stand at the lower
// boundary of each interval.

#include "reporttypes/mesopore/distributions/CPoreDistribution.h"

class CBJHPoreDistribution : public CPoreDistribution {
public:
    using CPoreDistribution::CPoreDistribution;

    bool GetDerivative(CNumVector<double>& out, bool smoothed) const override;
    bool GetLogDerivative(CNumVector<double>& out, bool smoothed) const override;

private:
    bool Derivative(CNumVector<double>& out, bool smoothed, bool perLog) const;
};
