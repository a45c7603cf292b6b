#pragma once
// Holds the script until a condition is met. One step keeps the settings of all eleven wait
// types; the wait type chooses which count and which record goes to the unit, and the others
// keep their values for when the operator switches back.

#include "schedule/steps/CScrDVLStep.h"
#include "schedule/steps/DScrDVLQuantityTypes.h"

class CScrDVLWait : public CScrDVLStep {
public:
    CScrDVLWait() = default;

    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    std::uint16_t GetTypeCode() const override { return 10; }
    std::unique_ptr<CScrAnlStep> Clone() const override;
    bool Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew) override;
    CStr GetTypeName() const override;
    CStr GetDetails() const override;
    std::uint16_t GetMessageCount() const override { return 1; }
    CStr GetMessageText(std::uint16_t n) const override;
    bool GetWaitSeconds(double* seconds) const override;
    bool GetWaitMinutes(double* minutes) const override;
    void EmitRecords(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets) override;

    std::uint16_t waitType = 0;
    DScrDVLTimeMin minutes;
    DScrDVLTimeSec seconds;
    CStr prompt = u"Prompt";
    std::uint16_t comparisonA = 0;
    DServoTarget3 pressureA;
    std::uint16_t comparisonB = 0;
    DServoTarget3 pressureB;
    DScrDVLTimeMin limit5;
    DScrDVLTimeMin limit6;
    std::uint16_t source = 0;
    DScrDVLPressSlope pressureSlope;
    DTempCHeaterDegas temperatureA;
    DTempCHeaterDegas temperatureB;
    DScrDVLTimeMin limit9;
    DScrDVLTimeMin limit10;
    DScrDVLMantleNum mantle;
    DScrDVLTempSlope temperatureSlope;
};
