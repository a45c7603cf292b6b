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

class CScrAnalysisCondEditor : public CVHEditor {
public:
    CScrAnalysisCondEditor(CScrAnalysisCond* conditions, CContainer* container);

private:
    CScrAnalysisCond* m_conditions;
};

class CScrReportOptEditor : public CVHEditor {
public:
    CScrReportOptEditor(CScrReportOpt* options, CContainer* container);

private:
    CScrReportOpt* m_options;
};
