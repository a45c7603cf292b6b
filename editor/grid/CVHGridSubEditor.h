#pragma once
// Turns a grid field into a table editor: the heading row and row numbers, the columns with
// their hints, up to four row buttons (insert, delete, append, delete all) kept enabled by the
// row limits and the focus, cell and row validation, and the read-only switch. Table editors
// derive from it and bind the rows to their records.

#include "editor/fields/CSubEditor.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <vector>

class CVHButtonField;
class CVHEditorBase;
class CVHGridField;
struct zEvent;

class CVHGridSubEditor : public CSubEditor {
public:
    // Creates the grid field for the dialog control `gridId`; the parent editor owns it.
    CVHGridSubEditor(CVHFieldContainerBase* parent, int gridId);
    ~CVHGridSubEditor() override;

    void EnableAllFields() override;
    void DisableAllFields() override;

    // Loads the records into the grid; called when the grid field attaches.
    virtual void FillGrid() = 0;
    virtual void ConnectRowButtons(bool connect);
    virtual void UpdateRowButtons(bool focusValid);
    virtual bool ValidateCell(int row, int column, const CStr& text);
    virtual void StoreCell(int row, int column, const CStr& text);
    virtual bool ValidateRow(int row);
    virtual bool ValidateAllRows();
    virtual bool HandlesUnitChanges() { return false; }
    virtual void OnComboCellFocused(int, int) {}
    virtual void OnSelectionChanged() {}
    virtual void OnRightButtonDown(unsigned, int, int) {}
    // A command of a context menu the table opened for its grid.
    virtual void OnGridCommand(unsigned) {}
    virtual bool InsertRow(int row);
    virtual bool DeleteRow(int row);
    virtual void ClearRows();
    virtual bool AppendRow();
    virtual void SetReadOnly(bool readOnly);

    // Sets the grid up when its field attaches.
    void InitGrid();
    // Answers the new column's data index.
    int AddColumn(const CStr& heading, int widthUnits, const CStr& hint);
    bool SetColumnWidth(int gridColumn, int units);
    void AddRows(int count);
    void SetCellCheck(int row, int column, bool checked);
    CStr GetCellText(int row, int column) const;
    bool CheckCell(int row, int column);
    void MakeColumnReadOnly(int column);
    void MakeColumnEditable(int column);
    void MakeCellReadOnly(int row, int column);
    void MakeCellEditable(int row, int column);
    void SetFocusColumn(int column);
    void SetReadOnlyMode(bool readOnly);
    // A zero id leaves that button unbound.
    void BindRowButtons(int insertId, int deleteId, int deleteAllId, int appendId);
    void WriteRowNumbers();
    void WriteRowNumber(int row);

    int OnInsertRow(zEvent*);
    int OnDeleteRow(zEvent*);
    int OnAddRow(zEvent*);
    int OnDeleteAllRows(zEvent*);

    CVHGridField* GetGrid() const { return m_pGrid; }
    int GetDataRowCount() const;
    int GetDataColumnCount() const;
    int GetWidthUnit() const { return m_nWidthUnit; }
    bool IsReadOnly() const { return m_bReadOnly; }
    bool IsDisabled() const { return m_bDisabled; }
    int GetFocusColumn() const { return m_nFocusColumn; }
    CVHButtonField* GetInsertButton() const { return m_pInsert; }
    CVHButtonField* GetDeleteButton() const { return m_pDelete; }
    CVHButtonField* GetAppendButton() const { return m_pAppend; }
    CVHButtonField* GetDeleteAllButton() const { return m_pDeleteAll; }

    std::int32_t m_nMaxRows = 0;  // 0: no limit
    std::int32_t m_nMinRows = 0;

protected:
    CVHEditorBase* GetParentEditor() const;
    // The grid column that takes the focus after a row operation.
    int FocusGridColumn() const;
    // Keyboard focus to the grid, repaint and commit: the end of every row operation.
    void FinishRowOperation(bool scrollToBottom);
    // True when the grid field exists and has its window; every grid operation asks this first.
    bool HasGridWindow() const;
    // Moves the focus to the home cell when no valid cell has it.
    void FocusHomeWhenInvalid();

    CVHButtonField* m_pInsert = nullptr;
    CVHButtonField* m_pDelete = nullptr;
    CVHButtonField* m_pAppend = nullptr;
    CVHButtonField* m_pDeleteAll = nullptr;
    CVHGridField* m_pGrid = nullptr;
    std::int32_t m_nWidthUnit = 1;
    bool m_bReadOnly = false;
    bool m_bDisabled = false;
    std::int32_t m_nFocusColumn = -1;

private:
    struct SPendingColumn {
        CStr heading;
        int width = 0;
        CStr hint;
    };
    CVHButtonField* BindButton(int id, int (CVHGridSubEditor::*handler)(zEvent*));
    std::vector<SPendingColumn> m_PendingColumns;
};
