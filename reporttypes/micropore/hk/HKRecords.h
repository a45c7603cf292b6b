#pragma once
// The Horvath-Kawazoe kind's nested records: the six table columns (HKColumnArray, version 1),
// the options of one plot (HKPlotData, version 2: the overlay plot record and the quantity it
// shows) and the four number formats of the interaction parameter and the material values.

#include "foundation/QuantityTypes.h"
#include "reporttypes/mesopore/CColumnArray.h"
#include "reporttypes/mesopore/bjh/CBJHPlotData.h"
#include "reporttypes/micropore/hk/HKEnums.h"

#include <cstdint>
#include <vector>

class HKColumnArray : public CColumnArray<HKColumnEnum, 6> {
public:
    HKColumnArray() { HKColumnArray::Reset(); }
    // Absolute and relative pressure, quantity, width, cumulative and differential volume.
    void Reset() override;
    // The seven choice texts, code 0 to 6.
    void GetChoiceNames(std::vector<CStr>& names) const override;
    void GetColumnChoices(std::vector<CStr>& names) const { GetChoiceNames(names); }
};

class HKPlotData : public OverlayPlotData<HKOverlayEnum> {
public:
    static constexpr std::uint8_t kVersion = 2;

    HKPlotData() { Quantity = HK_OVL_CUMULATIVE; }

    // The plot defaults, Quantity 2 and no overlay.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // Version 1 carries no Quantity: it stays for the owner to repair.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    HKOverlayEnum Overlay() const { return static_cast<HKOverlayEnum>(overlayData); }
    void SetOverlay(HKOverlayEnum overlay) { overlayData = static_cast<std::uint16_t>(overlay); }
    bool ShowsDifferential() const { return Quantity == HK_OVL_DIFFERENTIAL; }

    std::int32_t Quantity = HK_OVL_CUMULATIVE;
};

// Scientific formats of width 10 with 3 decimals, clamped to their limits.
class DHKEnteredIP : public TQuantityType<DHKEnteredIP> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DHKParamDensity : public TQuantityType<DHKParamDensity> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DHKParamMagSuscept : public TQuantityType<DHKParamMagSuscept> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};

class DHKParamPolar : public TQuantityType<DHKParamPolar> {
public:
    using TQuantityType::TQuantityType;
    static const TNumericDesc<double>& Descriptor();
};
