#pragma once
// The options of one isotherm report plot (template 5160): lines and markers, and each axis
// automatic or between two limits. One page builder serves a modal dialog (under the options
// dialog) and a form (in a pane beside the options page); five variants differ in title, entry
// formats, accepted limits and units.

#include "editor/containers/CVHEditor.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

class CContainer;
class CFileSpec;
class CPlotData;
class CUnits;
class CVHFieldContainerBase;

enum EIsoPlotVariant : int {
    eIsoPlotLinear = 0,
    eIsoPlotLog = 1,
    eIsoPlotAbsLinear = 2,
    eIsoPlotAbsLog = 3,
    eIsoPlotPressComp = 4,
};

// One axis of a variant: entry width and decimals, the limits a field accepts (internal units)
// and its unit (the composition axis has the dimensionless one).
struct SIsoPlotAxis {
    std::uint16_t width;
    std::uint16_t decimals;
    double lowest;
    double highest;
    const CUnits& (*units)();
};

struct SIsoPlotVariant {
    unsigned titleId;
    SIsoPlotAxis x;
    SIsoPlotAxis y;
};

const SIsoPlotVariant& GetIsoPlotVariant(EIsoPlotVariant variant);
// The plot-options fields on `plot` for `variant`.
void AddIsoPlotOptionsFields(CVHFieldContainerBase& fields, CPlotData& plot, const SIsoPlotVariant& variant);

class CIsoPlotOptionsDlg : public CInteractiveModalDialog {
public:
    static constexpr int kTemplateId = 5160;

    CIsoPlotOptionsDlg(ui::Window* parent, CVHEditorBase* owner, CPlotData* plot, EIsoPlotVariant variant);
    ~CIsoPlotOptionsDlg() override;

protected:
    bool OnInitDialog() override;

private:
    EIsoPlotVariant m_variant;
};

class CIsoPlotOptionsEditor : public CVHEditor {
public:
    static constexpr int kTemplateId = 5160;

    // In `pane`, holding `file` for the file-state lock.
    CIsoPlotOptionsEditor(CPlotData* plot, CContainer* pane, const CFileSpec& file, EIsoPlotVariant variant);
    ~CIsoPlotOptionsEditor() override;
};

// The five dialogs and forms by plot.
template <EIsoPlotVariant V>
class TIsoPlotOptionsDlg : public CIsoPlotOptionsDlg {
public:
    TIsoPlotOptionsDlg(ui::Window* parent, CVHEditorBase* owner, CPlotData* plot)
        : CIsoPlotOptionsDlg(parent, owner, plot, V) {}
};

template <EIsoPlotVariant V>
class TIsoPlotOptionsEditor : public CIsoPlotOptionsEditor {
public:
    TIsoPlotOptionsEditor(CPlotData* plot, CContainer* pane, const CFileSpec& file)
        : CIsoPlotOptionsEditor(plot, pane, file, V) {}
};

using CLinearPlotOptionsDlg = TIsoPlotOptionsDlg<eIsoPlotLinear>;
using CLogPlotOptionsDlg = TIsoPlotOptionsDlg<eIsoPlotLog>;
using CAbsLinearPlotOptionsDlg = TIsoPlotOptionsDlg<eIsoPlotAbsLinear>;
using CAbsLogPlotOptionsDlg = TIsoPlotOptionsDlg<eIsoPlotAbsLog>;
using CPressCompPlotOptionsDlg = TIsoPlotOptionsDlg<eIsoPlotPressComp>;
using CLinearPlotOptionsEditor = TIsoPlotOptionsEditor<eIsoPlotLinear>;
using CLogPlotOptionsEditor = TIsoPlotOptionsEditor<eIsoPlotLog>;
using CAbsLinearPlotOptionsEditor = TIsoPlotOptionsEditor<eIsoPlotAbsLinear>;
using CAbsLogPlotOptionsEditor = TIsoPlotOptionsEditor<eIsoPlotAbsLog>;
using CPressCompPlotOptionsEditor = TIsoPlotOptionsEditor<eIsoPlotPressComp>;

// Fields the isotherm editors lock while the sample's run is under way (status word bit 2).
inline constexpr std::uint32_t kIsoEditorLockMask = 2;
