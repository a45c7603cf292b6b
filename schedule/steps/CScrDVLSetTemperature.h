#pragma once
// Sets the unit's six heating mantles: whether the step sets each one, whether it heats, its
// target and its ramp rate. One record carries all six mantles, whatever their flags.

#include "schedule/steps/CScrDVLStep.h"
#include "schedule/steps/DScrDVLQuantityTypes.h"

#include <array>

class CScrDVLSetTemperature : public CScrDVLStep {
public:
    static constexpr std::size_t kMantles = 6;

    CScrDVLSetTemperature() = default;

    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    std::uint16_t GetTypeCode() const override { return 8; }
    std::unique_ptr<CScrAnlStep> Clone() const override;
    bool Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew) override;
    CStr GetTypeName() const override;
    CStr GetSummary() const override;
    CStr GetDetails() const override;
    void EmitRecords(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets) override;

    std::uint16_t option = 0;
    std::array<std::uint16_t, kMantles> set{};
    std::array<std::uint16_t, kMantles> heat{};
    std::array<DTempCHeaterDegas, kMantles> target;
    std::array<DHeatingMantleRampRate, kMantles> rate;
};
