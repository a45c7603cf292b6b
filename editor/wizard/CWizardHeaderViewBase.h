#pragma once
// The header across the top of a wizard frame: a label and the list of the frame's entries;
// choosing an entry switches the frame to it.

#include "editor/views/CVHView.h"

#include <cstdint>

class CWizardFrameBase;
template <class T>
class CVHComboBoxTypedField;
struct zEvent;

class CWizardHeaderViewBase : public CVHView {
public:
    static constexpr int kEntryListId = 1441;

    explicit CWizardHeaderViewBase(CWizardFrameBase* frame);
    ~CWizardHeaderViewBase() override;

    // Shows the entry with that key as chosen, without switching again.
    void SyncSelection(int key);
    int OnEntrySelected(zEvent* event);

    CVHComboBoxTypedField<int>* GetEntryList() const { return m_pEntryList; }
    CWizardFrameBase* GetFrame() const { return m_pFrame; }
    int GetSelectedKey() const { return m_nSelectedKey; }
    int GetLastApplied() const { return m_nLastApplied; }

protected:
    CWizardFrameBase* m_pFrame;
    CVHComboBoxTypedField<int>* m_pEntryList = nullptr;
    std::int32_t m_nSelectedKey = 0;
    std::int32_t m_nLastApplied = 0;

private:
    // The list's window before the field takes it over.
    ui::Window m_ListControl;
};
