#pragma once
// A list box bound to the field framework. `Enable` only sets a flag that makes the field ignore
// the user's notifications; the window stays enabled. Files dropped on the box (when the dialog
// lets it take them) are published as event 11.

#include "editor/lists/CVHListBoxBase.h"
#include "foundation/CFileSpec.h"
#include "platform/ui/Window.h"

#include <optional>
#include <vector>

class CVHListBoxField : public ui::Window, public CVHListBoxBase {
public:
    using CVHField::HasFocus;
    using CVHField::Invalidate;
    using CVHField::SetFocus;

    // Wraps the dialog's list box `controlId`.
    explicit CVHListBoxField(int controlId);
    // A new list box in the editor's window in the dialog font; style 0: child, visible, border,
    // vertical scroll bar, tab stop, sorted, notifying.
    CVHListBoxField(CVHEditorBase* editor, const ui::Rect& rect, unsigned style, int controlId);
    ~CVHListBoxField() override;

    // The files a files-dropped event carries; empty for other events or none.
    static std::vector<CFileSpec> GetDroppedFiles(const zEvent* event);

    bool AttachEditor(CVHEditorBase* editor) override;
    ui::Window* GetControlObject() override { return this; }
    void Enable(bool enable) override { m_bEnabled = enable; }
    bool IsEnabled() const override { return m_bEnabled; }

    int SelectString(const CStr& text, bool flag) override;
    int SetCurSel(int index, bool flag) override;
    int GetCurSel() override { return m_nCurSel; }
    bool IsSelected(int index) override;
    CStr GetItemText(int index) override;
    std::int32_t GetItemValue(int index) override;
    std::int32_t GetItemData(int index) override { return GetItemValue(index); }
    void SetItemValue(int index, std::int32_t value) override;
    void SetItemData(int index, std::int32_t data) override { SetItemValue(index, data); }
    void ResetContent() override;
    const std::vector<int>& GetSelectedIndices() override;
    int SetItemState(int index, bool flag) override;
    int AddControlString(const CStr& text) override;
    // Appends every line, widening the scroll extent once for the widest; the count added.
    int AddControlStrings(const std::vector<CStr>& texts);
    int InsertControlString(int index, const CStr& text) override;
    int FindItem(const CStr& text) override;

    static const ui::MessageMap* Map();

protected:
    void OnControlSubclassed() override;
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    std::optional<ui::LResult> OnFocusIn(ui::WParam previous, ui::LParam);
    std::optional<ui::LResult> OnFocusOut(ui::WParam next, ui::LParam);
    std::optional<ui::LResult> OnReflectedCommand(ui::WParam wParam, ui::LParam);
    std::optional<ui::LResult> OnDropFiles(ui::WParam wParam, ui::LParam);

private:
    void WidenExtent(const CStr& text);
    void WidenExtentTo(int textWidth, bool tabbed);
    bool m_bEnabled = false;
};

// The list operations both list boxes answer alike with their messages.
namespace NVHListBox {
CStr GetItemText(ui::Window& control, int index);
const std::vector<int>& GetSelectedIndices(ui::Window& control, std::vector<int>& into);
int FindItem(ui::Window& control, const CVHListBoxBase& field, const CStr& text);
}
