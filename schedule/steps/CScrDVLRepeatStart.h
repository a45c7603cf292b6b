#pragma once
// Opens a block the unit runs several times: a fixed number of passes (mode 0) or until the
// pressure slope is stable, with at most a number of passes (mode 1). Other modes send nothing.

#include "schedule/steps/CScrDVLStep.h"
#include "schedule/steps/DScrDVLQuantityTypes.h"

class CScrDVLRepeatStart : public CScrDVLStep {
public:
    CScrDVLRepeatStart() = default;

    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    std::uint16_t GetTypeCode() const override { return 4; }
    std::unique_ptr<CScrAnlStep> Clone() const override;
    bool Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew) override;
    CStr GetTypeName() const override;
    CStr GetSummary() const override;
    bool IsRepeatStart() const override { return true; }
    std::unique_ptr<CScrAnlStep> CreateBlockEnd() const override;
    void EmitRecords(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets) override;

    std::uint16_t mode = 0;
    DRepeatInt count;
    DRepeatInt maximumPasses;
    std::uint16_t variant = 0;
    DScrDVLPressSlope slope;
    DScrDVLInterval interval;
    DScrDVLStablePoints points;
};
