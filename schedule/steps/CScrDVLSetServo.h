#pragma once
// Drives the unit's servo valve: control to a target pressure, optionally evacuating at a
// limited rate for a limited time (mode 0), or switch servo control off (mode 1). Format 2
// added the rate-limit flag; a format-1 body reads with the limit on.

#include "schedule/steps/CScrDVLStep.h"
#include "schedule/steps/DScrDVLQuantityTypes.h"

class CScrDVLSetServo : public CScrDVLStep {
public:
    CScrDVLSetServo() = default;

    void Reset() override;
    std::uint8_t GetVersion() const override { return 2; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    std::uint16_t GetTypeCode() const override { return 6; }
    std::unique_ptr<CScrAnlStep> Clone() const override;
    bool Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew) override;
    CStr GetTypeName() const override;
    CStr GetSummary() const override;
    CStr GetDetails() const override;
    void EmitRecords(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets) override;

    std::uint16_t mode = 0;
    DServoTarget3 target;
    DEvacRate rate;
    DScrDVLTimeMin time;
    std::uint16_t rateLimit = 0;
};
