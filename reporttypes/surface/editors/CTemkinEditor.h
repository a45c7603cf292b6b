#pragma once
// The Temkin kind's options page (template 5272): its fields bound to the kind in place.

#include "editor/containers/CVHEditor.h"

class CContainer;
class CTemkinReportType;
struct zEvent;

class CTemkinEditor : public CVHEditor {
public:
    // Raises a stored heat of adsorption below its format's floor to the floor.
    CTemkinEditor(CTemkinReportType* report, CContainer* container);
    ~CTemkinEditor() override;

    int OnEditReportPressures(zEvent* event);

private:
    CTemkinReportType* m_pReport;
};
