#pragma once
// A report-view list control bound to the field framework: single or multiple selection, full
// rows, click (1), double-click (4) and selection (2) events, and sorting by column through
// the owner's compare function with the header's sort mark. `Enable` only sets a flag: while
// it is off, events and sorting are ignored and the window stays enabled.

#include "editor/fields/CVHField.h"
#include "editor/fields/CVHFieldMixins.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Window.h"

#include <memory>
#include <optional>

class CVHListCtrlField : public ui::Window,
                         public CVHField,
                         public CVHFieldSelChangedMixin,
                         public CVHFieldClickedMixin {
public:
    using CVHField::HasFocus;
    using CVHField::Invalidate;
    using CVHField::SetFocus;

    // `compare` orders two rows' item data; its parameter is the sort column + 1, negative for
    // a descending sort.
    CVHListCtrlField(int controlId, bool multipleSelection, ui::ListViewCompare compare);
    ~CVHListCtrlField() override;

    bool AttachEditor(CVHEditorBase* editor) override;
    void Enable(bool enable) override { m_bEnabled = enable; }
    bool IsEnabled() const override { return m_bEnabled; }
    ui::Window* GetWnd() const override;
    ui::Window* GetControlObject() override { return this; }
    bool SetNotifyChanges(bool notify) override;
    void* GetBoundData() const override { return nullptr; }
    void LoadControl() override {}
    int Validate() override { return kValid; }

    // A left-aligned column `chars` widths of "H" wide.
    int InsertColumnChars(int column, const CStr& title, int chars);
    // -1 clears every selected row; answers -1 when no row was selected.
    int ClearSelection(int index);
    // Shows the mark of the sort column and sorts by it (the owner sets column and direction).
    void ApplySort();

    void SetSortColumn(int column) { m_nSortColumn = column; }
    int GetSortColumn() const { return m_nSortColumn; }
    void SetSortAscending(bool ascending) { m_bSortAscending = ascending; }
    bool IsSortAscending() const { return m_bSortAscending; }
    bool IsMultipleSelection() const { return m_bMultipleSelection; }
    // Called after the default handling of every key press.
    virtual void OnKeyHook(unsigned, unsigned, unsigned) {}

    // The list's rows (0 without a window).
    int GetItemCount() const;
    std::vector<int> GetSelectedItems() const;

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    std::optional<ui::LResult> OnReflectedNotify(ui::WParam, ui::LParam lParam);
    ui::LResult OnFocusIn(ui::WParam previous, ui::LParam lParam);
    ui::LResult OnFocusOut(ui::WParam next, ui::LParam lParam);
    ui::LResult OnKeyDown(ui::WParam key, ui::LParam lParam);
    void OnColumnClick(int column);

    int m_nSortColumn = -1;
    bool m_bSortAscending = false;
    ui::ListViewCompare m_Compare;
    bool m_bMultipleSelection;
    bool m_bEnabled = false;
};

std::unique_ptr<CVHListCtrlField> MakeListCtrlField(int controlId, bool multipleSelection, ui::ListViewCompare compare);
