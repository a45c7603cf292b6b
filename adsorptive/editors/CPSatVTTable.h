#pragma once
// The grid of a saturation-pressure table: 2 to 10 rows of pressure and temperature, the
// pressures kept strictly ascending. Every row action and accepted cell edit changes the list
// at once.

#include "editor/grid/CVHGridSubEditor.h"

class CPsatVsT;

class CPSatVTTable : public CVHGridSubEditor {
public:
    static constexpr int kMinRows = 2;
    static constexpr int kMaxRows = 10;

    CPSatVTTable(CVHFieldContainerBase* parent, int gridId, CPsatVsT* points);

    void FillGrid() override;
    bool ValidateCell(int row, int column, const CStr& text) override;
    void StoreCell(int row, int column, const CStr& text) override;
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    void ClearRows() override;
    bool AppendRow() override;

    // Works out the point of a new row at `position` (count: appended) from its neighbours,
    // inserts it into the list there and gives its values back.
    void NewPointAt(int position, double& pressure, double& temperature);

private:
    void BuildColumns();
    void MakeRowCells(int row);

    CPsatVsT* m_pPoints;
};
