#pragma once
// The manufacturer isotherm report's options page (template 5172): which graphs appear, the
// reference quantity of the second graph (only while that graph is shown) and whether every
// data set is drawn.

#include "editor/containers/CVHEditor.h"

class CContainer;
class CManuIsothermReport;

class CManuIsothermEditor : public CVHEditor {
public:
    // On the report options' pane `container`.
    CManuIsothermEditor(CManuIsothermReport* report, CContainer* container);
    ~CManuIsothermEditor() override;

    CManuIsothermReport* GetReport() const { return m_pReport; }

private:
    CManuIsothermReport* m_pReport;
};
