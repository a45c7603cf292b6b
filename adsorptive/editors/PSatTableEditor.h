#pragma once
// The saturation-pressure table page: the table's grid with append, insert and delete, titled
// after the table's owner, locked by the owner file's state.

#include "editor/containers/CVHEditor.h"

class CPsatVsTDC;
class CPSatVTTable;

class PSatTableEditor : public CVHEditor {
public:
    PSatTableEditor(CPsatVsTDC* table, CContainer* container, const CStr& name, const CFileSpec& ownerFile);

    CPSatVTTable* GetTable() const { return m_pTable; }

private:
    CPSatVTTable* m_pTable = nullptr;
};
