#pragma once
// The report options' part of the simple sample editor: one combo of "*.RPO" files; choosing
// one reads the report options from it.

#include "editor/fields/CSubEditor.h"
#include "foundation/CStr.h"

class CFileSelectComboField;
class CReportOptionsBase;
struct zEvent;

class CNoviceReportsSubEditor : public CSubEditor {
public:
    // Registers with `host`, which owns the sub-editor and the combo on `controlId`.
    CNoviceReportsSubEditor(CVHFieldContainerBase* host, CReportOptionsBase* options, int controlId);

    CFileSelectComboField* GetCombo() const { return m_pCombo; }

private:
    int OnFileChosen(zEvent* event);

    CReportOptionsBase* m_pOptions;
    CFileSelectComboField* m_pCombo = nullptr;
    CStr m_comboText;  // the combo's line: the options' comment
};
