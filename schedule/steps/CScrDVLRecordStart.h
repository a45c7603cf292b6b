#pragma once
// Opens a recording block: the unit samples the chosen parameters (ids 0 to 10) into the named
// data set every interval until the matching record stop.

#include "schedule/steps/CScrAnlRecordData.h"
#include "schedule/steps/CScrDVLStep.h"

class CScrDVLRecordStart : public CScrDVLStep {
public:
    CScrDVLRecordStart();

    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    std::uint16_t GetTypeCode() const override { return 1; }
    std::unique_ptr<CScrAnlStep> Clone() const override;
    // Only where no recording block is open.
    bool CanInsertAt(std::uint16_t count, const std::unique_ptr<CScrAnlStep>* steps, std::uint16_t position) const override;
    void AttachData(SScrDataSetList& dataSets) override { m_data.Attach(dataSets); }
    void DetachData(SScrDataSetList& dataSets) override { m_data.Detach(dataSets); }
    bool CheckData(const SScrDataSetList& dataSets) const override { return m_data.Check(dataSets); }
    CStr GetDataSetName() const override { return m_data.GetName(); }
    CStr GetTypeName() const override;
    CStr GetSummary() const override;
    CStr GetDetails() const override;
    bool IsRecordStart() const override { return true; }
    std::unique_ptr<CScrAnlStep> CreateBlockEnd() const override;
    void EmitRecords(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets) override;

    CScrAnlRecordData& GetData() { return m_data; }
    const CScrAnlRecordData& GetData() const { return m_data; }
    double GetInterval() const { return m_interval; }
    void SetInterval(double seconds) { m_interval = seconds; }
    // The member the editor's field is bound to.
    double& IntervalValue() { return m_interval; }
    bool Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew) override;

private:
    CScrAnlRecordData m_data;
    double m_interval = 1.0;  // seconds
};
