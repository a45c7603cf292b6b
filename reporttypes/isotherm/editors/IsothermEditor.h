#pragma once
// The isotherm kind's options page (template 5159): parts, branches, the overlay switch of all
// five plots, tabular columns, how quantity adsorbed is expressed, and a button a plot for its
// options. `IsothermEditor` is the form of the report options (a plot button opens a pane),
// `CIsothermDlg` the modal dialog of the report windows (a plot button runs a dialog); both
// edit the kind in place.

#include "editor/containers/CVHEditor.h"
#include "reporttypes/isotherm/editors/IsothermPlotOptions.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

#include <array>
#include <cstdint>

class CContainer;
class CIsothermReportType;
class CPlotData;
class CVHField;
class CVHFieldContainerBase;
struct zEvent;

// What both hosts keep of the page: the fields the plot enable rule drives.
class CIsothermPage {
public:
    explicit CIsothermPage(CIsothermReportType* report) : m_pReport(report) {}
    virtual ~CIsothermPage() = default;

    // Branches and overlays while any plot is chosen; a plot's button while it is chosen.
    void ApplyPlotEnableRule();
    // The linear plot's overlay flag into the other plots (the absolute-pressure ones only
    // while `m_copyToAbsolute` is set).
    void CopyOverlayFlag();
    CIsothermReportType* GetReport() const { return m_pReport; }

    // Plot `i` (0 linear to 4 composition): its record and its options variant.
    CPlotData* PlotOfButton(int i) const;

protected:
    CIsothermReportType* m_pReport;
    std::uint8_t m_copyToAbsolute = 1;
    std::array<CVHField*, 3> m_plotDependents{};
    std::array<CVHField*, 5> m_plotButtons{};

    template <class Host>
    friend void AddIsothermFields(CVHFieldContainerBase& fields, CIsothermReportType& report, Host* host);
};

class IsothermEditor : public CVHEditor, public CIsothermPage {
public:
    // On the report options' pane `container`.
    IsothermEditor(CIsothermReportType* report, CContainer* container);
    ~IsothermEditor() override;

    int OnPartChanged(zEvent* event);
    int OnOverlayChanged(zEvent* event);
    int OnLinearPlot(zEvent*) { return OpenPlot(0); }
    int OnLogPlot(zEvent*) { return OpenPlot(1); }
    int OnAbsLinearPlot(zEvent*) { return OpenPlot(2); }
    int OnAbsLogPlot(zEvent*) { return OpenPlot(3); }
    int OnPressCompPlot(zEvent*) { return OpenPlot(4); }

private:
    // A pane beside the page with the plot's options form; nothing when the container refuses
    // a pane or the template cannot be made.
    int OpenPlot(int i);
};

class CIsothermDlg : public CInteractiveModalDialog, public CIsothermPage {
public:
    // Under the application's main window.
    CIsothermDlg(CVHEditorBase* owner, CIsothermReportType* report);
    ~CIsothermDlg() override;

    int OnPartChanged(zEvent* event);
    int OnOverlayChanged(zEvent* event);
    int OnLinearPlot(zEvent*) { return RunPlot(0); }
    int OnLogPlot(zEvent*) { return RunPlot(1); }
    int OnAbsLinearPlot(zEvent*) { return RunPlot(2); }
    int OnAbsLogPlot(zEvent*) { return RunPlot(3); }
    int OnPressCompPlot(zEvent*) { return RunPlot(4); }

protected:
    bool OnInitDialog() override;

private:
    // The plot's options dialog, modal over this one.
    int RunPlot(int i);
};
