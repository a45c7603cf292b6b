#pragma once
// A check box bound to a flag (a short used as a flag, or a bool); drives its dependent fields.

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHFieldData.h"
#include "editor/fields/NVHActionField.h"

#include <cstdint>
#include <memory>
#include <vector>

class CVHCheckField : public CVHButtonField, public CVHFieldChangedMixin {
public:
    // Enabled when the bound value is (or is not) set, as expected.
    struct SEnableWhenChecked : NVHActionField::SEnableIf {
        SEnableWhenChecked(std::shared_ptr<CVHFieldData> data, bool checked)
            : m_pData(std::move(data)), m_bChecked(checked) {}
        int Evaluate() override;
        std::shared_ptr<CVHFieldData> m_pData;
        bool m_bChecked;
    };

    CVHCheckField(int controlId, short* member);
    CVHCheckField(int controlId, bool* member);
    CVHCheckField(int controlId, std::uint16_t* member);
    ~CVHCheckField() override;

    bool IsChecked() const;
    // Sets the bound value and the box and updates the dependents; marks nothing modified and
    // fires no event.
    void SetChecked(bool checked);
    void EnableWhenChecked(CVHField* dependent, bool cascade);
    void EnableWhenUnchecked(CVHField* dependent, bool cascade);
    // For a rule the caller keeps alive.
    void AddDependent(CVHField* dependent, const std::shared_ptr<NVHActionField::SEnableIf>& rule, bool cascade);
    void UpdateDependents();

    bool AttachEditor(CVHEditorBase* editor) override;
    void Enable(bool enable) override;
    void Disable() override;
    bool SetNotifyChanges(bool notify) override;
    void* GetBoundData() const override { return m_pData->GetAddress(); }
    bool CommitChange() override;
    void LoadControl() override;
    void OnClicked() override;

    const std::shared_ptr<CVHFieldData>& GetFieldData() const { return m_pData; }

private:
    std::shared_ptr<CVHFieldData> m_pData;
    std::vector<NVHActionField::SDependent> m_Dependents;
    std::vector<std::shared_ptr<NVHActionField::SEnableIf>> m_Rules;
};
