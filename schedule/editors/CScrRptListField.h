#pragma once
// The check list of a schedule's reports: one row per report, checked when it is enabled, and
// on the editors (not the report-selection dialog) an empty last row to add at.

#include "editor/lists/CVHCheckListBoxField.h"

class CScrRptList;
struct zEvent;

class CScrRptListField : public CVHCheckListBoxField {
public:
    static constexpr int kControl = 2233;
    CScrRptListField(int controlId, CScrRptList* list, bool emptyLastRow = false);
    bool AttachEditor(CVHEditorBase* editor) override;
    void* GetBoundData() const override { return nullptr; }
    void LoadControl() override { RefreshKeepingPosition(); }
    int GetSelectedCount() const;

    void FillList();
    void RefreshKeepingPosition();
    // Run after the check box changed (the field has committed): the selected report's flag
    // flips relative to its enabled state.
    void ToggleSelectedEnabled();
    // Up and down without Alt: with Ctrl the dialog is asked to move the report (32868, key,
    // caret); without, the selection moves. -2 for those keys, -1 for the others.
    int VKeyToItem(unsigned key, int caret);
    CScrRptList* GetList() const { return m_list; }

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    int OnChecked(zEvent*);
    std::optional<ui::LResult> OnVKeyToItem(ui::WParam wParam, ui::LParam);

    CScrRptList* m_list;
    bool m_emptyLastRow;
};
