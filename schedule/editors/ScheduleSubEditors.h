#pragma once
// The parts of a schedule inside its editor page: the sample information's fields, the
// conditions (a file combo and the steps for viewing) and the report options (a file combo and
// the report list). A file chosen in a combo reads that part from the file.

#include "editor/fields/CSubEditor.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

class CCoordSubset;
class CFileSelectComboField;
class CScrAnalysisCond;
class CScrAnlScriptSubedit;
class CScrReportOpt;
class CScrRptListSubEdit;
class CScrSampleInfo;
class CVHEditorBase;
struct zEvent;

// Reads the part from the combo's chosen file; the parent is refreshed and marked modified, a
// failure shows the file's error number with its name.
class CScrPartComboSubEditor : public CSubEditor {
public:
    CScrPartComboSubEditor(CVHEditorBase* parent, CCoordSubset* part, CStr* boundText, int comboId, const CStr& pattern);
    CFileSelectComboField* GetCombo() const { return m_combo; }
    bool LoadPartFromFile(const CFileSpec& file);

protected:
    CVHEditorBase* m_editor;

private:
    int LoadPartFromComboFile(zEvent*);

    CCoordSubset* m_part;
    CFileSelectComboField* m_combo = nullptr;
};

class CScrAnalysisCondNoviceSubEditor : public CScrPartComboSubEditor {
public:
    static constexpr int kCombo = 1501;
    CScrAnalysisCondNoviceSubEditor(CVHEditorBase* parent, CScrAnalysisCond* conditions);
    CScrAnlScriptSubedit* GetSteps() const { return m_steps; }

private:
    CScrAnlScriptSubedit* m_steps = nullptr;
};

class CScrReportOptNoviceSubEditor : public CScrPartComboSubEditor {
public:
    static constexpr int kCombo = 1513;
    CScrReportOptNoviceSubEditor(CVHEditorBase* parent, CScrReportOpt* options);
    // The report list's sub-editor on the parent's page (owned by the parent).
    CScrRptListSubEdit* GetReportList() const { return m_reportList; }

private:
    CScrRptListSubEdit* m_reportList = nullptr;
};

// The schedule page's sample-information fields: test and operator with their labels, the name
// text (three characters).
class CScrSampleInfoSubEditor : public CSubEditor {
public:
    CScrSampleInfoSubEditor(CVHEditorBase* parent, CScrSampleInfo* info);
};
