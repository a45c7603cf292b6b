/*
 * Joins a window and a list box field in one object, so the field's calls become messages to the
 * window it is itself. GetControlObject hands that window to the field side, and the message map
 * leads the window's messages back to the field.
 */
#pragma once
// A check-list box: a marked item is checked; the user's toggling fires event 5. Its
// notifications are always taken (it has no enabled flag of its own).

#include "editor/lists/CVHListBoxBase.h"
#include "platform/ui/Window.h"

#include <optional>

// The using lines make plain HasFocus, Invalidate and SetFocus mean the field's versions, not the
// window's.
class CVHCheckListBoxField : public ui::Window, public CVHListBoxBase {
public:
    using CVHField::HasFocus;
    using CVHField::Invalidate;
    using CVHField::SetFocus;

    explicit CVHCheckListBoxField(int controlId);
    ~CVHCheckListBoxField() override;

    // True only for state 1 (an indeterminate 2 is not checked).
    bool IsCheckListItemChecked(int index);

    bool AttachEditor(CVHEditorBase* editor) override;
    ui::Window* GetControlObject() override { return this; }

    int SelectString(const CStr& text, bool flag) override;
    int SetCurSel(int index, bool flag) override;
    // Answers from the cache without asking the box, so it also works before the window exists.
    int GetCurSel() override { return m_nCurSel; }
    bool IsSelected(int index) override;
    CStr GetItemText(int index) override;
    std::int32_t GetItemValue(int index) override;
    // Item data and item value share one slot per line: setting either overwrites the other.
    std::int32_t GetItemData(int index) override { return GetItemValue(index); }
    void SetItemValue(int index, std::int32_t value) override;
    void SetItemData(int index, std::int32_t data) override { SetItemValue(index, data); }
    void ResetContent() override;
    const std::vector<int>& GetSelectedIndices() override;
    // The state is the check mark; the index comes back unchanged.
    int SetItemState(int index, bool flag) override;
    int AddControlString(const CStr& text) override;
    int InsertControlString(int index, const CStr& text) override;
    int FindItem(const CStr& text) override;

    // Public and static, so a derived class can chain its own map to this one.
    static const ui::MessageMap* Map();

protected:
    void OnControlSubclassed() override;
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    std::optional<ui::LResult> OnFocusIn(ui::WParam previous, ui::LParam);
    std::optional<ui::LResult> OnFocusOut(ui::WParam next, ui::LParam);
    std::optional<ui::LResult> OnReflectedCommand(ui::WParam wParam, ui::LParam);
};
