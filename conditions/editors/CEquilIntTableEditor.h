#pragma once
// The grid of the equilibration section's interval table: up to ten rows of a pressure and the
// interval that applies from it on. It edits the section's rows directly; the page's Cancel
// restores them. Pressures rise, then may only fall, and never repeat a neighbour.

#include "editor/grid/CVHGridSubEditor.h"
#include "foundation/TFormattedNumeric.h"

class CGasAdsAnalysisEquil;

class CEquilIntTableEditor : public CVHGridSubEditor {
public:
    // `absolute`: the section holds absolute pressures in mmHg / 1000, shown in the pressure unit.
    CEquilIntTableEditor(CVHFieldContainerBase* parent, int gridId, CGasAdsAnalysisEquil* section, bool absolute);

    void FillGrid() override;
    bool ValidateCell(int row, int column, const CStr& text) override;
    void StoreCell(int row, int column, const CStr& text) override;
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    void ClearRows() override;
    bool AppendRow() override;

    // Rebuilds the columns and rows for the other pressure mode.
    void SetAbsoluteMode(bool absolute);
    bool IsAbsoluteMode() const { return m_bAbsolute; }

private:
    void BuildColumns();
    // The pressure column's quantity: relative, absolute, or absolute high-range with 8208.
    const TNumericDesc<double>& PressureDesc() const;
    // A stored pressure as its column shows it and reads it back.
    double SnapPressure(double stored) const;
    bool ParsePressure(const CStr& text, double& stored) const;

    CGasAdsAnalysisEquil* m_pSection;
    bool m_bAbsolute;
};
