#pragma once
// A group of radio buttons over a run of consecutive control ids, bound to the index of the
// selected button (0 = the first id). The group has no window: its buttons are made on attach.

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHFieldData.h"
#include "editor/fields/NVHActionField.h"

#include <memory>
#include <vector>

class CVHRadioField;

class CVHRadioButton : public CVHButtonField {
public:
    CVHRadioButton(int controlId, CVHRadioField* group);
    void OnClicked() override;
    // The group is the field that holds the focus: moving between its buttons stays inside it.
    void OnSetFocus(ui::HWND previous) override;
    void OnKillFocus(ui::HWND next) override;

private:
    CVHRadioField* m_pGroup;
};

class CVHRadioField : public CVHField, public CVHFieldClickedMixin, public CVHFieldChangedMixin {
public:
    // Enabled when the button at `index` is (or is not) the selected one, as expected.
    struct SEnableWhenChecked : NVHActionField::SEnableIf {
        SEnableWhenChecked(std::shared_ptr<CVHFieldData> data, int index, bool selected)
            : m_pData(std::move(data)), m_nIndex(index), m_bSelected(selected) {}
        int Evaluate() override;
        std::shared_ptr<CVHFieldData> m_pData;
        int m_nIndex;
        bool m_bSelected;
    };

    template <class T>
    CVHRadioField(int firstId, int lastId, T* member)
        : CVHField(firstId), m_nFirstId(firstId), m_nLastId(lastId),
          m_pData(std::make_shared<CTypedFieldData<T>>(member)) {
        Init();
    }
    ~CVHRadioField() override;

    void EnableButton(int controlId, bool enable);
    void ShowButton(int controlId, bool show);
    int GetSelection() const { return m_pData->Get(); }
    void EnableWhenSelected(CVHField* dependent, int buttonId, bool cascade);
    void EnableWhenNotSelected(CVHField* dependent, int buttonId, bool cascade);
    void AddDependent(CVHField* dependent, const std::shared_ptr<NVHActionField::SEnableIf>& rule);
    void UpdateDependents();
    void OnButtonClicked(int controlId);

    bool AttachEditor(CVHEditorBase* editor) override;
    bool HasControlIn(const ui::Window& window) const override;
    void Enable(bool enable) override;
    bool IsEnabled() const override;
    void Show(bool show) override;
    bool HasFocus() const override;
    void SetFocus() override;
    ui::Window* GetWnd() const override;
    ui::Window* GetControlObject() override;
    std::vector<ui::Window*> GetWindows() override;
    bool SetNotifyChanges(bool notify) override;
    void* GetBoundData() const override { return m_pData->GetAddress(); }
    bool CommitChange() override;
    void LoadControl() override;
    void OnKillFocus(ui::HWND next) override;

    int GetFirstId() const { return m_nFirstId; }
    int GetLastId() const { return m_nLastId; }
    const std::vector<std::unique_ptr<CVHRadioButton>>& GetButtons() const { return m_Buttons; }
    CVHRadioButton* FindButton(int controlId) const;

private:
    struct SPending {
        bool enabled = true;
        bool shown = true;
        int controlId = 0;
    };
    void Init();

    std::vector<std::unique_ptr<CVHRadioButton>> m_Buttons;
    std::vector<SPending> m_Pending;
    std::vector<NVHActionField::SDependent> m_Dependents;
    std::vector<std::shared_ptr<NVHActionField::SEnableIf>> m_Rules;
    int m_nFirstId;
    int m_nLastId;
    std::shared_ptr<CVHFieldData> m_pData;
};
