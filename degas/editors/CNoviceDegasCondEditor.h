#pragma once
// The degas part of another editor (the sample editor): one combo of degas files whose choice
// the conditions read their values from.

#include "editor/fields/CSubEditor.h"

class CDegasCond;
class CDegasFileCombo;
class CVHEditorBase;
struct zEvent;

class CNoviceDegasCondEditor : public CSubEditor {
public:
    // `labelId` 0: no label.
    CNoviceDegasCondEditor(CVHFieldContainerBase* parent, CDegasCond* cond, int comboId, int labelId);

    int OnFileChosen(zEvent* event);
    CDegasFileCombo* GetCombo() const { return m_pCombo; }

private:
    CDegasCond* m_pCond;
    CDegasFileCombo* m_pCombo = nullptr;
    CVHFieldContainerBase* m_pParentContainer;
};

// Makes the novice editor and hands it to `container`.
CNoviceDegasCondEditor* AddNoviceDegasCondEditor(CVHFieldContainerBase* container, CDegasCond* cond, int comboId,
                                                 int labelId);
