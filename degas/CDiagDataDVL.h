#pragma once
// The degassing unit's diagnostics: the roughing pump's service due date and the manifold
// outgas rate the unit measures, rated against the reference amount. The collection listens to
// the unit's operation status for the rate.

#include "degas/COperDVLSrc.h"
#include "instrument/diagnostics/CDiagData.h"

#include <functional>
#include <memory>

class CInstConfigBase;

class CDiagDataDVL : public CDiagData, public COperDVLSnk {
public:
    static constexpr std::int32_t kServiceInterval = 365;

    // Loads the unit's section from its state file and attaches to `source` (may be null).
    CDiagDataDVL(const std::shared_ptr<CInstConfigBase>& config, COperDVLSrc* source);
    ~CDiagDataDVL() override;

    // A rate of exactly 0 means the unit has measured nothing yet.
    void OnManifoldOutgasRate(float rate) override;
};

// The gas amount at standard conditions (273.15 K, 760 mmHg) of 1/6000 mmHg in 50 cm3 at 300 K,
// computed once: the limit of the manifold outgas rate.
float ManifoldOutgasReferenceAmount();
// Z(pressure in mmHg, temperature in K) of the program's default gas table; without it, or
// with a Z that is not positive, Z = 1.
void SetDefaultCompressibility(std::function<double(double, double)> compressibility);
// The computation itself, for a given Z.
float ComputeOutgasReferenceAmount(double z);
