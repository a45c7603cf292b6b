#pragma once
// The heating steps of degas conditions as a grid: soak temperature, the ramp rate of the
// table's ramp-rate kind and soak time, one to five rows. It edits the table in place; the
// editor around it keeps the snapshot Cancel restores.

#include "editor/grid/CVHGridSubEditor.h"

class CDegasTable;
class CDegasTableEntry;

class CDegasTableEditor : public CVHGridSubEditor {
public:
    static constexpr int kGridId = 102;

    CDegasTableEditor(CVHFieldContainerBase* parent, int gridId, CDegasTable* table);

    // Loads the rows again and checks every cell.
    void Update() override;
    // Makes the three columns (two for a kind without a rate), then loads the rows.
    void SetUpColumns();
    // An empty table first becomes one default row.
    void LoadRows();

    void FillGrid() override;
    void StoreCell(int row, int column, const CStr& text) override;
    // Each answers whether it changed the table: never past five rows or below one.
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    void ClearRows() override { DeleteAllRows(); }
    bool DeleteAllRows();
    bool AppendRow() override;

    CDegasTable* GetTable() const { return m_pTable; }

private:
    void FillRow(int row);

    CDegasTable* m_pTable;
    bool m_bColumnsMade = false;
};
