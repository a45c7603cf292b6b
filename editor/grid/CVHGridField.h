#pragma once
// A grid that is also a form field: editors attach, validate and commit it like any other
// field. Its error state is the set of cells carrying the error flag. The table logic (rows,
// row buttons, the records) lives in the grid sub-editor, its listener.

#include "editor/fields/CVHField.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "platform/ui/Grid.h"

#include <memory>
#include <vector>

class CVHBaseColumnInfo;
class CVHGridSubEditor;
struct SNumericFormat;

class CVHGridField : public ui::Grid, public CVHField, public CUnitSelectionChangeNotify {
public:
    // The field's focus and repaint, not the bare window's.
    using CVHField::HasFocus;
    using CVHField::Invalidate;
    using CVHField::SetFocus;

    // A field made without arguments has no control id and no listener.
    CVHGridField();
    CVHGridField(int controlId, CVHGridSubEditor* listener);
    ~CVHGridField() override;

    // The focus cell becomes (row, column) as far as the grid allows; answers the stored cell.
    ui::CellId SelectFocusCell(int row, int column);
    // -1 stands for the home row or column.
    ui::CellId SelectFocusCellOrHome(int row, int column);
    void UpdateFocusCell();
    void MarkCell(int row, int column, bool valid, bool markInvalid);
    // The red "X" in the heading corner while any data cell is in error.
    void UpdateErrorMark();
    // While deferred, marking cells leaves the corner mark alone (it scans every cell); the
    // caller updates it once at the end.
    void DeferErrorMark(bool defer) { m_bDeferErrorMark = defer; }
    void ShowColumnHint(int column);
    bool HasCellErrors() const;

    // The field owns the description; one for the column before is replaced.
    void SetColumnInfo(int column, CVHBaseColumnInfo* info);
    bool DeleteColumn(int column);
    CVHBaseColumnInfo* FindColumnInfo(int column) const;
    const SNumericFormat* GetColumnFormat(int column) const;
    // True when the grid took the cell (the old one is gone); false leaves `cell` the caller's.
    bool ReplaceCell(int row, int column, std::unique_ptr<ui::GridCell>& cell);
    bool MakeCheckCell(int row, int column, bool checked);

    virtual void SetCellSetting(int row, int column, std::uint32_t value);
    // Re-formats the described columns and sets their headings (after a unit change).
    virtual void RefreshColumns();
    virtual bool ValidateEditedCell(int row, int column, const CStr& text);
    virtual void OnGridSelectionChanged();

    // Grid hooks.
    void OnEditorTextChanged(int row, int column) override;
    bool ValidateEdit(int row, int column, std::u16string_view text) override;
    void OnEndEdit(int row, int column) override;

    // Field operations.
    bool AttachEditor(CVHEditorBase* editor) override;
    ui::Window* GetWnd() const override;
    ui::Window* GetControlObject() override { return this; }
    void* GetBoundData() const override { return nullptr; }
    void LoadControl() override {}
    int Validate() override { return kValid; }
    bool HasError() const override { return HasCellErrors(); }
    void NotifyModified() override;
    void OnUnitSelectionChanged() override;

    ui::CellId GetStoredFocusCell() const { return m_FocusCell; }
    int GetHomeRow() const { return m_nHomeRow; }
    int GetHomeColumn() const { return m_nHomeColumn; }
    CVHGridSubEditor* GetListener() const { return m_pListener; }
    bool m_bNewCellFlag = true;

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    bool IsValidCell(ui::CellId cell) const { return IsValid(cell.row, cell.column); }
    ui::LResult OnFocusIn(ui::WParam previous, ui::LParam);
    ui::LResult OnFocusOut(ui::WParam next, ui::LParam);
    ui::LResult OnLButtonDown(ui::WParam flags, ui::LParam point);
    ui::LResult OnRButtonDown(ui::WParam flags, ui::LParam point);
    ui::LResult OnCommand(ui::WParam command, ui::LParam);
    std::optional<ui::LResult> OnReflectedNotify(ui::WParam, ui::LParam notify);

    ui::CellId m_FocusCell;
    int m_nHomeColumn = -1;
    int m_nHomeRow = -1;
    CVHGridSubEditor* m_pListener = nullptr;
    bool m_bDeferErrorMark = false;
    std::vector<std::unique_ptr<CVHBaseColumnInfo>> m_Columns;
};
