#pragma once
// A combo box bound to the field framework: the list field on a combo control. Its selection is
// the control's own; a user selection commits the field and fires event 2.

#include "editor/lists/CVHListBoxBase.h"
#include "platform/ui/Window.h"

#include <optional>

class CVHComboBoxField : public ui::Window, public CVHListBoxBase {
public:
    using CVHField::HasFocus;
    using CVHField::Invalidate;
    using CVHField::SetFocus;

    // Wraps the dialog's combo box `controlId`.
    explicit CVHComboBoxField(int controlId);
    // A new combo in the editor's window in the dialog font; style 0: child, visible, vertical
    // scroll bar, tab stop, drop-down list.
    CVHComboBoxField(CVHEditorBase* editor, const ui::Rect& rect, unsigned style, int controlId);
    ~CVHComboBoxField() override;

    // After the edit text of an editable combo changed.
    virtual void OnEditChange() {}
    // When the drop-down list opens.
    virtual void OnDropDown() {}

    bool AttachEditor(CVHEditorBase* editor) override;
    ui::Window* GetControlObject() override { return this; }

    int SelectString(const CStr& text, bool flag) override;
    int SetCurSel(int index, bool flag) override;
    int GetCurSel() override;
    bool IsSelected(int index) override { return index == GetCurSel(); }
    CStr GetItemText(int index) override;
    std::int32_t GetItemValue(int index) override;
    std::int32_t GetItemData(int index) override { return GetItemValue(index); }
    void SetItemValue(int index, std::int32_t value) override;
    void SetItemData(int index, std::int32_t data) override { SetItemValue(index, data); }
    void ResetContent() override;
    const std::vector<int>& GetSelectedIndices() override;
    int SetItemState(int index, bool flag) override;
    int AddControlString(const CStr& text) override;
    int InsertControlString(int index, const CStr& text) override;
    int FindItem(const CStr& text) override;

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    std::optional<ui::LResult> OnFocusIn(ui::WParam previous, ui::LParam);
    std::optional<ui::LResult> OnFocusOut(ui::WParam next, ui::LParam);
    std::optional<ui::LResult> OnReflectedCommand(ui::WParam wParam, ui::LParam);

    bool m_bClickOnDropDown = false;
    bool m_bCommitOnSelect = true;
};
