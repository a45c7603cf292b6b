#pragma once
// The f-plot kind's options page (template 5277): the plot's fields, and the reference sample
// whose isotherm the page copies into the kind as its reference points.

#include "editor/containers/CVHEditor.h"
#include "reporttypebase/GAD.h"

class CContainer;
class CFPlotReportType;
struct zEvent;

class CFPlotEditor : public CVHEditor {
public:
    static constexpr int kReferenceText = 100;
    static constexpr int kReferenceButton = 101;

    CFPlotEditor(CFPlotReportType* report, CContainer* container);
    ~CFPlotEditor() override;

    // Button 101: the sample file chooser, then the chosen sample's points.
    int OnChooseReference(zEvent* event);
    int OnEditReportPressures(zEvent* event);
    // Takes a chosen sample as the reference: false (message 5593, nothing changed) when it is
    // no sample or holds no point.
    bool UseReferenceFile(const CFileSpec& file);

private:
    CFPlotReportType* m_pReport;
};

// The sample's adsorption and desorption points (relative pressure, quantity adsorbed) in
// their order; false when the file cannot be opened as a sample or holds no point.
bool LoadReferencePoints(const CFileSpec& file, GADPointTable& points);
