#pragma once
// The Freundlich kind's options page (template 5270): its fields bound to the kind in place.

#include "editor/containers/CVHEditor.h"

class CContainer;
class CFreundlichReportType;
struct zEvent;

class CFreundlichEditor : public CVHEditor {
public:
    CFreundlichEditor(CFreundlichReportType* report, CContainer* container);
    ~CFreundlichEditor() override;

    int OnEditReportPressures(zEvent* event);

private:
    CFreundlichReportType* m_pReport;
};
