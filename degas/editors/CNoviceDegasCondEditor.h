#pragma once
// The degas part of another editor (the sample editor): one combo of degas files whose choice
// the conditions read their values from.

#include "editor/fields/CSubEditor.h"
#include "foundation/CStr.h"

class CDegasCond;
class CFileSelectComboField;
class CVHEditorBase;
struct zEvent;

class CNoviceDegasCondEditor : public CSubEditor {
public:
    // `labelId` 0: no label.
    CNoviceDegasCondEditor(CVHFieldContainerBase* parent, CDegasCond* cond, int comboId, int labelId);

    int OnFileChosen(zEvent* event);
    CFileSelectComboField* GetCombo() const { return m_pCombo; }

private:
    CDegasCond* m_pCond;
    CFileSelectComboField* m_pCombo = nullptr;
    CStr m_comboText;  // the combo's line: the comment, then the chosen file's
    CVHFieldContainerBase* m_pParentContainer;
};

// Makes the novice editor and hands it to `container`.
CNoviceDegasCondEditor* AddNoviceDegasCondEditor(CVHFieldContainerBase* container, CDegasCond* cond, int comboId,
                                                 int labelId);
