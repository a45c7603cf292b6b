/*
 * Collects the degassing unit's service and outgas diagnostics and works out the limit the outgas
 * rate is rated against. The constructor adds both diagnostics, then loads stored values, and only
 * then attaches to the source, so a reported rate finds everything in place.
 */
#include "degas/CDiagDataDVL.h"

#include "instrument/CInstConfigBase.h"
#include "instrument/diagnostics/CManifoldOutgasRateDiag.h"
#include "instrument/diagnostics/CServiceDueDiag.h"

namespace {

std::function<double(double, double)>& DefaultCompressibility() {
    static std::function<double(double, double)> z;
    return z;
}

} // namespace

void SetDefaultCompressibility(std::function<double(double, double)> compressibility) {
    DefaultCompressibility() = std::move(compressibility);
}

float ComputeOutgasReferenceAmount(double z) {
    constexpr double kPressure = 1.0 / 6000.0, kVolume = 50.0, kTemperature = 300.0;
    // Written as a negation so that NaN falls back to 1 as well as zero and negative values.
    if (!(z > 0)) z = 1.0;
    // The standard temperature as the float nearest to 273.15; the rest in double.
    const double standardT = static_cast<double>(273.15f);
    // With z = 1 this gives about 9.98e-6.
    return static_cast<float>(kPressure * kVolume / (z * kTemperature) * standardT / 760.0);
}

float ManifoldOutgasReferenceAmount() {
    // Set the default compressibility before the first call: the static keeps its first result for
    // good.
    static const float amount = [] {
        const auto& z = DefaultCompressibility();
        return ComputeOutgasReferenceAmount(z ? z(1.0 / 6000.0, 300.0) : 1.0);
    }();
    return amount;
}

CDiagDataDVL::CDiagDataDVL(const std::shared_ptr<CInstConfigBase>& config, COperDVLSrc* source) : CDiagData(config) {
    AddDiag(std::make_unique<CServiceDueDiag>(this, config));
    AddDiag(std::make_unique<CManifoldOutgasRateDiag>(this, ManifoldOutgasReferenceAmount()));
    if (config && !config->GetStateFileSpec().IsEmpty()) {
        Reload();
        if (IsOpen()) SaveSection();
    }
    if (source) Attach(source);
}

CDiagDataDVL::~CDiagDataDVL() { Detach(); }

void CDiagDataDVL::OnManifoldOutgasRate(float rate) {
    if (rate == 0.0f) return;
    SetValues(1, {static_cast<double>(rate)});
}
