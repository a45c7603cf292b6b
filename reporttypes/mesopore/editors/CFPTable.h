#pragma once
// The grid of the fixed pore sizes: one numeric column of pore sizes in the user's pore
// dimension, largest first. A short table is filled up to two sizes; a size must lie strictly
// between its neighbours; at least 2 and at most 1000 rows; new rows continue the sizes'
// arithmetic step.

#include "editor/grid/CVHGridSubEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"

template <class T>
class CVHColumnInfo;
class CFixedPoreTable;

class CFPTable : public CVHGridSubEditor, public CUnitSelectionChangeNotify {
public:
    static constexpr int kMaxRows = 1000;
    static constexpr int kMinRows = 2;

    CFPTable(CVHFieldContainerBase* parent, int gridId, CFixedPoreTable& table);
    ~CFPTable() override;

    // Heading, fill-up of short tables, one numeric cell a size.
    void Reload();
    void FillGrid() override;
    bool ValidateCell(int row, int column, const CStr& text) override;
    void StoreCell(int row, int column, const CStr& text) override;
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    // Keeps the first two sizes.
    void ClearRows() override;
    bool AppendRow() override;
    bool HandlesUnitChanges() override { return true; }
    void OnUnitSelectionChanged() override { Reload(); }

private:
    void WriteSize(int row);
    double SizeAt(int row) const;

    CFixedPoreTable& m_table;
    CVHColumnInfo<double>* m_column = nullptr;
};
