#pragma once
// Has the unit measure a rate over a duration and report it under a named data set. This base
// holds the data, texts and record; the registry's type adds the data-set handling.

#include "schedule/steps/CScrDVLStep.h"
#include "schedule/steps/DScrDVLQuantityTypes.h"

class CScrDVLMeasureOutgasLeakBase : public CScrDVLStep {
public:
    CScrDVLMeasureOutgasLeakBase() = default;

    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    std::uint16_t GetTypeCode() const override { return 9; }
    std::unique_ptr<CScrAnlStep> Clone() const override;
    bool Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew) override;
    CStr GetTypeName() const override;
    CStr GetSummary() const override { return GetTypeName(); }
    CStr GetDetails() const override;
    std::uint16_t GetMessageCount() const override { return 1; }
    CStr GetMessageText(std::uint16_t n) const override;
    void EmitRecords(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets) override;

    // The parameter its data set holds: 3 with the source flag, else 2.
    std::uint16_t GetParameter() const { return source != 0 ? 3 : 2; }

    std::uint16_t option = 0;
    std::uint16_t source = 0;
    DOutgasDuration duration;
    CStr dataSetName = u"Outgas Data";
};
