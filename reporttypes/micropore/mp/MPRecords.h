#pragma once
// The MP-method kind's nested records: the six table columns (MPColumnArray, version 1; the
// first two are always the radius range and the average radius) and the options of one plot
// (MPPlotData, version 2: the overlay plot record and the quantity it shows).

#include "reporttypes/mesopore/CColumnArray.h"
#include "reporttypes/mesopore/bjh/CBJHPlotData.h"
#include "reporttypes/micropore/mp/MPEnums.h"

#include <cstdint>
#include <vector>

class MPColumnArray : public CColumnArray<MPColumnEnum, 6> {
public:
    MPColumnArray() { MPColumnArray::Reset(); }
    // Range, average, incremental, cumulative and dV/dr pore volume, incremental area.
    void Reset() override;
    // The seven choice texts of the free columns, code 0 to 6.
    void GetChoiceNames(std::vector<CStr>& names) const override;
    // Codes above 9 and indices past the columns change nothing; columns 0 and 1 keep 8 and 9.
    void SetCode(int index, int code) override;
    // The free columns 2 to 5 only: 0 for columns 0 and 1, whose stored codes the output reads.
    int GetCode(int index) const override;
    // Column 0 offers the range, column 1 the average, the others the seven choices.
    void GetColumnChoices(int index, std::vector<CStr>& names) const;
    void GetSlotChoiceNames(int index, std::vector<CStr>& names) const override { GetColumnChoices(index, names); }
};

class MPPlotData : public OverlayPlotData<MPOverlayEnum> {
public:
    static constexpr std::uint8_t kVersion = 2;

    MPPlotData() = default;

    // The plot defaults, no overlay, Quantity 2; the owner sets each plot's own quantity.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // Version 1 carries no Quantity: it stays for the owner to repair.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    MPOverlayEnum Overlay() const { return static_cast<MPOverlayEnum>(overlayData); }
    void SetOverlay(MPOverlayEnum overlay) { overlayData = static_cast<std::uint16_t>(overlay); }

    std::int32_t Quantity = MP_OVL_CUMULATIVE_VOLUME;
};
