#pragma once
// The simplified sample editor's adsorptive choice: one combo of adsorptive documents; choosing
// one loads its record into the edited object.

#include "editor/fields/CSubEditor.h"
#include "foundation/CStr.h"

class CAdsorptiveDataSubset;
class CFileSelectComboField;
struct zEvent;

class CNoviceAdsDataSubEditor : public CSubEditor {
public:
    CNoviceAdsDataSubEditor(CVHFieldContainerBase* parent, CAdsorptiveDataSubset* data, int controlId);

    CFileSelectComboField* GetCombo() const { return m_pCombo; }

private:
    int OnGasChosen(zEvent*);

    CAdsorptiveDataSubset* m_pData;
    CStr m_title;
    CFileSelectComboField* m_pCombo = nullptr;
};
