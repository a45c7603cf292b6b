#pragma once
// The validation kind's options page: a check a report kind, bound to that kind's flag, for
// every flag whose control (100 + index) the template holds.

#include "editor/containers/CVHEditor.h"

class CContainer;
class CValidationReportType;

class CValidationEditor : public CVHEditor {
public:
    // On the report options' pane `container`.
    CValidationEditor(int templateId, CValidationReportType* report, CContainer* container);
    ~CValidationEditor() override;

    CValidationReportType* GetReport() const { return m_pReport; }

private:
    CValidationReportType* m_pReport;
};
