#pragma once
// What the unit's step editors share: a message form whose OK is disabled from the start (and
// refused) when the step may only be viewed, numeric fields over the step's typed values, and
// the data-set handling of the steps that record.

#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/NVHActionField.h"

#include <functional>
#include <memory>
#include <vector>

class CScrAnlStep;
struct zEvent;
class CVHNumericEditField;
class SScrDataSetList;
template <class T>
class TFormattedNumeric;

class CScrDVLStepEditor : public CMessageFormDlg {
public:
    CScrDVLStepEditor(ui::Window* parent, unsigned templateId, bool editable);
    ~CScrDVLStepEditor() override;

    bool CanOk() override;
    bool IsEditable() const { return m_bEditable; }

protected:
    CVHNumericEditField* AddNumericField(int controlId, TFormattedNumeric<double>& value, int labelId = 0,
                                         int unitId = 0);

    // Keeps the script's data-set list right while a recording step is edited: an existing
    // step's set is detached when the dialog opens, so the step does not conflict with itself;
    // OK needs a selection (when `hasSelection` is given; else message 2065) and a set that
    // agrees with the list (else message 2066), then attaches it; Cancel calls `restore` and
    // attaches the set the step had again.
    void HandleDataSet(CScrAnlStep& step, SScrDataSetList& dataSets, bool isNew, std::function<bool()> hasSelection,
                       std::function<void()> restore);

    bool OnInitDialog() override;

    // The governing fields hold their rules weakly: the editor keeps the family's rules alive.
    std::vector<std::shared_ptr<NVHActionField::SEnableIf>> m_Rules;

private:
    void PutBack();

    bool m_bEditable;
    CScrAnlStep* m_pStep = nullptr;
    SScrDataSetList* m_pDataSets = nullptr;
    bool m_bNew = true;
    bool m_bDetached = false;
    std::function<bool()> m_HasSelection;
    std::function<void()> m_Restore;
};
