#pragma once
// The editor pages of the schedule family: the schedule itself (its test, operator and name
// text, the descriptions of its conditions and report options), the conditions alone and the
// report options alone.

#include "editor/containers/CVHEditor.h"

class CScrAnalysisCond;
class CScrReportOpt;
class CScrSample;

class CScrSimpleSampleEditor : public CVHEditor {
public:
    CScrSimpleSampleEditor(CScrSample* schedule, CContainer* container);
    CScrSample* GetSchedule() const { return m_schedule; }

private:
    CScrSample* m_schedule;
};

class CScrAnlScriptSubedit;
struct zEvent;

// The conditions alone: description, load and save-as buttons and the step list, editable while
// no holder of the file reports a run status other than 8.
class CScrAnalysisCondEditor : public CVHEditor {
public:
    CScrAnalysisCondEditor(CScrAnalysisCond* conditions, CContainer* container);

    // Reads the conditions part of another file (a conditions file or a schedule).
    bool LoadFrom(const CFileSpec& file);
    // Writes the conditions to a file of their own.
    bool SaveAsFile(const CFileSpec& file);
    CScrAnlScriptSubedit* GetSteps() const { return m_steps; }

private:
    int OnLoad(zEvent*);
    int OnSaveAs(zEvent*);

    CScrAnalysisCond* m_conditions;
    CScrAnlScriptSubedit* m_steps = nullptr;
};

class CScrReportOptEditor : public CVHEditor {
public:
    CScrReportOptEditor(CScrReportOpt* options, CContainer* container);

private:
    CScrReportOpt* m_options;
};
