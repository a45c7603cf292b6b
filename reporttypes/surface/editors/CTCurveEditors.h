#pragma once
// The user's thickness curve in a two-column grid (relative pressure, thickness) with the
// "*.THK" import and export buttons and the curve's name: a modal dialog for the report window's
// dialogs and a page embedded beside an options page, both on template 5274. The grid keeps
// the curve rising in both columns and never leaves it without a point.

#include "editor/containers/CVHEditor.h"
#include "editor/grid/CVHGridSubEditor.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

class CContainer;
class CFileSpec;
class CVHFieldContainerBase;
class CVHTextEditField;
class UserDefinedEquation;
struct zEvent;

template <class Owner>
class CTCurveTable : public CVHGridSubEditor {
public:
    static constexpr double kFloorPressure = 1e-9;
    static constexpr double kFloorThickness = 0.001;

    CTCurveTable(Owner* owner, int gridId);

    void SetupColumns();
    void FillGrid() override;
    bool ValidateCell(int row, int column, const CStr& text) override;
    void StoreCell(int row, int column, const CStr& text) override;
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    void ClearRows() override;
    bool AppendRow() override;

    // True when a file was chosen, whether or not it could be read or written.
    bool ImportCurveFile();
    bool ExportCurveFile();
    // The chosen file's part: false, with message 5593 and nothing changed, when it failed.
    bool ImportCurveFrom(const CFileSpec& file);
    bool ExportCurveTo(const CFileSpec& file);
    int OnImport(zEvent*);
    int OnExport(zEvent*);
    // The owner hears of the change; the grid is redrawn.
    void NotifyChanged();

private:
    UserDefinedEquation& Curve() const;
    void WriteRow(int row);
    // Row `row`'s point as typed (display units, back to internal), `fallback` where a cell
    // does not parse; a value inside the limits as displayed is brought into them.
    void ParseRow(int row, double fallbackX, double fallbackY, double& x, double& y) const;

    Owner* m_owner;
};

class CTCurveFileDlg : public CInteractiveModalDialog {
public:
    static constexpr int kTemplateId = 5274;

    CTCurveFileDlg(ui::Window* parent, CVHEditorBase* owner, UserDefinedEquation* curve);
    ~CTCurveFileDlg() override;

    void SetCurveName(const CStr& text);
    void OnCurveChanged() {}
    UserDefinedEquation* GetCurve() const { return m_pCurve; }
    CTCurveTable<CTCurveFileDlg>* GetTable() const { return m_pTable; }

private:
    UserDefinedEquation* m_pCurve;
    CVHTextEditField* m_pName = nullptr;
    CTCurveTable<CTCurveFileDlg>* m_pTable = nullptr;
};

class CTCurveFileEditor : public CVHEditor {
public:
    // A null owner: the page owns itself and tells nobody but its container of its changes.
    CTCurveFileEditor(UserDefinedEquation* curve, CContainer* container, const CStr& caption, const CFileSpec& file,
                      CVHEditor* owner);
    ~CTCurveFileEditor() override;

    void SetCurveName(const CStr& text);
    void OnCurveChanged();
    void RestoreTrackedData() override;
    UserDefinedEquation* GetCurve() const { return m_pCurve; }
    CTCurveTable<CTCurveFileEditor>* GetTable() const { return m_pTable; }
    const CStr& GetCaption() const { return m_caption; }

private:
    UserDefinedEquation* m_pCurve;
    CVHEditor* m_pOwner;
    CStr m_caption;
    CVHTextEditField* m_pName = nullptr;
    CTCurveTable<CTCurveFileEditor>* m_pTable = nullptr;
};

// The grid, the two file buttons and the name field of either owner; answers the grid.
template <class Owner>
CTCurveTable<Owner>* AddThicknessCurveFields(CVHFieldContainerBase& fields, UserDefinedEquation& curve, Owner* owner,
                                             CVHTextEditField*& name);

// Writes the curve to `path` through a file beside it renamed over it at the end, so a failed
// write keeps the old file; false when nothing could be written.
bool ExportThicknessCurve(const UserDefinedEquation& curve, const CStr& path);
