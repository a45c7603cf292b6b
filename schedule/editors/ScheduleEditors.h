#pragma once
// The editor pages of the schedule family: the schedule itself (its sample information, its
// conditions and report options chosen from files, the steps for viewing), the conditions alone
// and the report options alone.

#include "editor/containers/CVHEditor.h"

class CScrAnalysisCond;
class CScrReportOpt;
class CScrSample;

class CScrAnlScriptSubedit;
class CScrAnalysisCondNoviceSubEditor;
class CScrReportOptNoviceSubEditor;
class CScrRptListSubEdit;
struct zEvent;

class CScrSimpleSampleEditor : public CVHEditor {
public:
    CScrSimpleSampleEditor(CScrSample* schedule, CContainer* container);
    CScrSample* GetSchedule() const { return m_schedule; }
    CScrAnalysisCondNoviceSubEditor* GetConditionsPart() const { return m_conditions; }
    CScrReportOptNoviceSubEditor* GetReportOptionsPart() const { return m_reportOptions; }

    // The method (sample information, conditions, report options) of another schedule.
    bool OpenMethod(const CFileSpec& file);
    bool SaveAsFile(const CFileSpec& file);
    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    // The report list's Ctrl+Up / Ctrl+Down, as on the report-options page.
    std::optional<ui::LResult> OnMoveReport(ui::WParam wParam, ui::LParam lParam);
    int OnOpen(zEvent*);
    int OnSaveAs(zEvent*);

    CScrSample* m_schedule;
    CScrAnalysisCondNoviceSubEditor* m_conditions = nullptr;
    CScrReportOptNoviceSubEditor* m_reportOptions = nullptr;
};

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

    bool LoadFrom(const CFileSpec& file);
    // The reports of another report-options file join the list.
    bool AddReportsFrom(const CFileSpec& file);
    bool SaveAsFile(const CFileSpec& file);
    CScrRptListSubEdit* GetReportListEditor() const { return m_reportList; }
    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    // The list's Ctrl+Up / Ctrl+Down (wParam 38 up, else down; lParam the row).
    std::optional<ui::LResult> OnMoveReport(ui::WParam wParam, ui::LParam lParam);
    int OnLoad(zEvent*);
    int OnAddReports(zEvent*);
    int OnSaveAs(zEvent*);
    void Request(struct SScheduleFileRequest& request, unsigned titleId, unsigned promptId) const;

    CScrReportOpt* m_options;
    CScrRptListSubEdit* m_reportList = nullptr;
};

// The report-selection dialog over the report options' list; true when it ends with OK (Cancel
// puts the options back as they were).
bool ChooseScheduleReports(CScrReportOpt& options, ui::Window* parent);
