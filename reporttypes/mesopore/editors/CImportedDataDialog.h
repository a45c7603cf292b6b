#pragma once
// The dialog of a sample's imported pore data sets (template 1373): their names in a
// multiple-selection list, a file import while fewer than 25 are kept, and the deletion of every
// selected set. The name-prefix dialog (template 1330) of sets pasted from a cycle's intrusion
// or extrusion.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CStr.h"

class CImportedPoreDataSetList;
class CVHButtonField;
class CVHListBoxField;
struct zEvent;

class CImportedDataDialog : public CVHFormDialog {
public:
    CImportedDataDialog(CImportedPoreDataSetList& list, ui::Window* parent);

    bool AttachFields() override;
    // The names again and both buttons' states.
    void Refresh();

    CVHListBoxField* GetListField() const { return m_pList; }
    CVHButtonField* GetImportField() const { return m_pImport; }
    CVHButtonField* GetDeleteField() const { return m_pDelete; }

private:
    int OnImport(zEvent*);
    int OnDelete(zEvent*);
    int OnSelectionChanged(zEvent*);
    void EnableButtons();

    CImportedPoreDataSetList* m_pSets;
    CVHListBoxField* m_pList = nullptr;
    CVHButtonField* m_pImport = nullptr;
    CVHButtonField* m_pDelete = nullptr;
};

class CPoreDataPrefixDialog : public CVHFormDialog {
public:
    explicit CPoreDataPrefixDialog(ui::Window* parent);
    const CStr& GetPrefix() const { return m_prefix; }

private:
    CStr m_prefix;
};
