#pragma once
// What every alpha-s editor shares: the reference-curve grid, the "*.ALS" import and export,
// the reference name in control 105, and the hook the interactive editor recomputes on.

#include "editor/grid/CVHGridSubEditor.h"
#include "foundation/CFileSpec.h"

class CAlphaSReportType;
class CVHEditorBase;
struct zEvent;

class CAlphaSTable;

class CAlphaSBaseEditor {
public:
    static constexpr int kNameText = 105;

    virtual ~CAlphaSBaseEditor();

    // Any change of the curve, the area or the ranges; nothing but in the interactive editor.
    virtual void OnSettingsChanged() {}
    // Control 105 and the kind's name both.
    void SetReferenceName(const CStr& text);

    // The buttons 103 and 104: true when a file was chosen.
    bool ImportReferenceCurve();
    bool ExportReferenceCurve();
    int OnImport(zEvent*);
    int OnExport(zEvent*);
    int EditReportPressures(zEvent*);
    // A field's accepted change.
    int OnFieldChanged(zEvent*) {
        OnSettingsChanged();
        return 0;
    }
    // False (message 5593, nothing changed) when the file cannot be opened or written.
    bool ReadAlsFile(const CFileSpec& file);
    bool WriteAlsFile(const CFileSpec& file);

    CAlphaSReportType* GetAlphaSReport() const { return m_pAlphaS; }
    CAlphaSTable* GetTable() const { return m_pTable; }
    void SetTable(CAlphaSTable* table) { m_pTable = table; }
    CVHEditorBase* GetEditorBase() const { return m_pEditorBase; }

protected:
    CAlphaSBaseEditor(CAlphaSReportType* report, CVHEditorBase* editor) : m_pAlphaS(report), m_pEditorBase(editor) {}
    // The chosen file becomes the curve's name, and the editor shows the new curve.
    void AfterImport(const CFileSpec& file);

    CAlphaSReportType* m_pAlphaS;
    CVHEditorBase* m_pEditorBase;
    CAlphaSTable* m_pTable = nullptr;
};

// The reference curve in two columns, relative pressure and alpha-s, one row a point; every
// row kept between its neighbours (the first above the floor point, the last below the limits).
class CAlphaSTable : public CVHGridSubEditor {
public:
    static constexpr double kFloorPressure = 1e-9;
    static constexpr double kFloorAlphaS = 1e-4;

    CAlphaSTable(CVHFieldContainerBase* parent, int gridId, CAlphaSReportType* report, CAlphaSBaseEditor* editor);

    void FillGrid() override { UpdateFromData(); }
    bool ValidateCell(int row, int column, const CStr& text) override { return ValidateCellText(row, column, text); }
    void StoreCell(int row, int column, const CStr& text) override { CommitCellText(row, column, text); }
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    void ClearRows() override { ClearAllRows(); }
    bool AppendRow() override;

    // Refills the grid; an empty curve gets the floor point first.
    void UpdateFromData();
    void SetupColumns();
    bool ValidateCellText(int row, int column, const CStr& text);
    void CommitCellText(int row, int column, const CStr& text);
    void ClearAllRows();

    // The point a new row before `row` gets; false (message 5053) at or below the floor.
    bool PointBefore(int row, double& x, double& y) const;
    // The point an appended row gets; false without a row.
    bool PointAfterLast(double& x, double& y) const;

private:
    void MakeRowCells(int row);
    void Changed();

    CAlphaSReportType* m_pReport;
    CAlphaSBaseEditor* m_pEditor;
};
