#pragma once
// Declares a data set of chosen parameters (ids 0 to 19) that the unit stores at this point of
// the script. Parameters 17 to 19 are values the operator enters; each has a label text.

#include "schedule/steps/CScrAnlRecordData.h"
#include "schedule/steps/CScrDVLStep.h"

class CScrDVLStoreRecording : public CScrDVLStep {
public:
    CScrDVLStoreRecording();

    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    std::uint16_t GetTypeCode() const override { return 3; }
    std::unique_ptr<CScrAnlStep> Clone() const override;
    void AttachData(SScrDataSetList& dataSets) override { m_data.Attach(dataSets); }
    void DetachData(SScrDataSetList& dataSets) override { m_data.Detach(dataSets); }
    bool CheckData(const SScrDataSetList& dataSets) const override { return m_data.Check(dataSets); }
    CStr GetDataSetName() const override { return m_data.GetName(); }
    // 17, 18 and 19: the label of that parameter.
    CStr GetFieldText(int fieldId) const override;
    CStr GetTypeName() const override;
    CStr GetSummary() const override;
    CStr GetDetails() const override;
    void EmitRecords(CScrScriptDVL& buffer, std::uint16_t messageBase, SScrDataSetList& dataSets) override;

    CScrAnlRecordData& GetData() { return m_data; }
    const CScrAnlRecordData& GetData() const { return m_data; }
    // Parameter 17, 18 or 19.
    void SetLabel(int parameter, const CStr& label);
    // The member of parameter 17, 18 or 19's label, for the editor's fields; null for others.
    CStr* LabelText(int parameter);
    bool Edit(ui::Window* parent, bool editable, SScrDataSetList& dataSets, bool isNew) override;

private:
    CScrAnlRecordData m_data;
    CStr m_label17;
    CStr m_label18;
    CStr m_label19;
};
