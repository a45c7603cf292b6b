/*
 * Builds one set of fields over an isotherm report for two hosts, a pane editor and a modal
 * dialog, and enables the plot-related ones by the report's part flags. AddIsothermFields binds
 * the fields to the report and leaves pointers to the dependent ones in CIsothermPage. Clicks come
 * back to the host, which applies the shared enable and overlay rules or opens the options of one
 * plot. The fields have to be added before the enable rule runs, since it works through those
 * stored pointers.
 */
#include "reporttypes/isotherm/editors/IsothermEditor.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/views/DialogFont.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Messages.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "reporttypes/surface/editors/SurfaceEditorFields.h"

namespace {

constexpr std::uint32_t kIsoAnyControl = 0xFFFFFFFFu;

template <class F>
F* AddIsoField(CVHFieldContainerBase& fields, F* field) {
    // The cast gives null when AddField returns null or a field of another type, so callers test
    // the result before using it.
    return dynamic_cast<F*>(fields.AddField(field));
}

} // namespace

// A template because the subscriptions and buttons take member functions of the concrete host
// class. Each host must therefore offer OnPartChanged, OnOverlayChanged and the five plot handlers
// under these names.
template <class Host>
void AddIsothermFields(CVHFieldContainerBase& fields, CIsothermReportType& r, Host* host) {
    using surface_editors::AddCheck;
    auto* page = static_cast<CIsothermPage*>(host);
    const auto onPart = [&](CVHCheckField* check) {
        if (check) check->GetClickedServer().Subscribe(host, CEventServer::EV_CLICK, 0, kIsoAnyControl, &Host::OnPartChanged);
    };
    AddCheck(fields, 11016, &r.partFlags[eIsoTabular]);
    onPart(AddCheck(fields, 11014, &r.partFlags[eIsoLinearPlot]));
    onPart(AddCheck(fields, 11310, &r.partFlags[eIsoLogPlot]));
    onPart(AddCheck(fields, 11311, &r.partFlags[eIsoAbsLinearPlot]));
    onPart(AddCheck(fields, 11312, &r.partFlags[eIsoAbsLogPlot]));
    onPart(AddCheck(fields, 11313, &r.partFlags[eIsoPressureCompPlot]));
    onPart(AddCheck(fields, 11205, &r.tabularOptions[eIsoTabComposition]));
    page->m_plotDependents[0] = AddCheck(fields, 11200, &r.branchFlags[eIsoAdsorption]);
    page->m_plotDependents[1] = AddCheck(fields, 11201, &r.branchFlags[eIsoDesorption]);
    // The check edits the linear plot's flag only. The other plots get the value when a click
    // reaches CopyOverlayFlag through the subscription below.
    CVHCheckField* overlays = AddCheck(fields, 11202, &r.linearPlot.flags[ePlotOverlays]);
    page->m_plotDependents[2] = overlays;
    if (overlays)
        overlays->GetClickedServer().Subscribe(host, CEventServer::EV_CLICK, 0, kIsoAnyControl, &Host::OnOverlayChanged);
    AddCheck(fields, 11203, &r.tabularOptions[eIsoTabTime]);
    AddCheck(fields, 11204, &r.tabularOptions[eIsoTabElapsed]);
    auto* mode = AddIsoField(fields, new CVHRadioField(11330, 11332, &r.volumeAdsMode));
    CVHField* area = fields.AddField(CreateNumericEditField(11325, &r.surfaceArea, 0, 11326).release());
    // The surface area can be edited only while radio button 11332 is selected.
    if (mode && area) mode->EnableWhenSelected(area, 11332, true);
    // The slot number ties several things together: button i opens PlotOfButton(i), follows
    // partFlags[i + 1] and is cast to EIsoPlotVariant. Reordering one of them means reordering
    // them all.
    page->m_plotButtons[0] = fields.AddField(new CVHButtonField(11300, host, &Host::OnLinearPlot));
    page->m_plotButtons[1] = fields.AddField(new CVHButtonField(11301, host, &Host::OnLogPlot));
    page->m_plotButtons[2] = fields.AddField(new CVHButtonField(11302, host, &Host::OnAbsLinearPlot));
    page->m_plotButtons[3] = fields.AddField(new CVHButtonField(11303, host, &Host::OnAbsLogPlot));
    page->m_plotButtons[4] = fields.AddField(new CVHButtonField(11304, host, &Host::OnPressCompPlot));
}

// --- Shared ---

CPlotData* CIsothermPage::PlotOfButton(int i) const {
    if (!m_pReport) return nullptr;
    switch (i) {
    case 0: return &m_pReport->linearPlot;
    case 1: return &m_pReport->logPlot;
    case 2: return &m_pReport->absLinearPlot;
    case 3: return &m_pReport->absLogPlot;
    case 4: return &m_pReport->pressureCompPlot;
    default: return nullptr;
    }
}

// Reads the report's flags, not the check fields, so a flag has to be up to date before this runs.
// With only partFlags[3] set, button 2 is enabled, the other four are disabled, and the branch and
// overlay checks are enabled. With no plot flag set, all of these are disabled.
void CIsothermPage::ApplyPlotEnableRule() {
    if (!m_pReport) return;
    bool anyPlot = false;
    for (std::size_t i = 0; i < m_plotButtons.size(); ++i) {
        // Part flags 1 to 5 are the plots in button order.
        const bool chosen = m_pReport->partFlags[i + 1] != 0;
        anyPlot = anyPlot || chosen;
        if (m_plotButtons[i]) m_plotButtons[i]->Enable(chosen);
    }
    // This needs a second loop because anyPlot is known only after all five flags have been read.
    for (CVHField* field : m_plotDependents)
        if (field) field->Enable(anyPlot);
}

// Copies one way, from the linear plot outwards, so a differing flag in a target plot is
// overwritten.
void CIsothermPage::CopyOverlayFlag() {
    if (!m_pReport) return;
    const bool on = m_pReport->linearPlot.Flag(ePlotOverlays);
    m_pReport->logPlot.SetFlag(ePlotOverlays, on);
    m_pReport->pressureCompPlot.SetFlag(ePlotOverlays, on);
    if (m_copyToAbsolute != 0) {
        m_pReport->absLinearPlot.SetFlag(ePlotOverlays, on);
        m_pReport->absLogPlot.SetFlag(ePlotOverlays, on);
    }
}

// --- The options page ---

IsothermEditor::IsothermEditor(CIsothermReportType* report, CContainer* container)
    : CVHEditor(report ? report->GetOptionsDialogId() : 0, container, report, report ? report->GetFileSpec() : CFileSpec()),
      CIsothermPage(report) {
    if (!m_pReport) return;
    m_copyToAbsolute = 1;
    AddIsothermFields(*this, *m_pReport, this);
    AttachFields();
    ApplyPlotEnableRule();
    // Registers every field added above for the file-state lock. The query follows the loop so
    // that it finds the complete set, and it comes after the enable rule has set the fields'
    // state.
    for (const auto& field : GetFields()) AddFileStateLockedField(field.get(), kIsoEditorLockMask);
    QueryFileStateAndLock(true);
}

IsothermEditor::~IsothermEditor() = default;

int IsothermEditor::OnPartChanged(zEvent*) {
    ApplyPlotEnableRule();
    return 1;
}

int IsothermEditor::OnOverlayChanged(zEvent*) {
    CopyOverlayFlag();
    return 1;
}

int IsothermEditor::OpenPlot(int i) {
    // PlotOfButton also gives null for a null report, so the return below covers the later use of
    // m_pReport as well.
    CPlotData* plot = PlotOfButton(i);
    CContainer* container = GetContainer();
    if (!plot || !container) return 1;
    const int kTemplate = CIsoPlotOptionsEditor::kTemplateId;
    // A pane is identified by its plot record and template, so a second click on the same button
    // shows the open pane again instead of adding another.
    if (const int found = container->FindPane(plot, kTemplate); found >= 0) {
        container->ShowPane(found, ui::SW_SHOW);
        return 1;
    }
    // The template is measured before a pane is added, so a failure here leaves no empty pane in
    // the container.
    if (MeasureDialogTemplate(static_cast<unsigned>(kTemplate)).success == 0) return 1;
    const int pane = container->AddPane(plot, nullptr);
    if (pane < 0) return 1;
    // The form is created in the pane's window before FitPane, which then has content to fit the
    // pane to.
    new CIsoPlotOptionsEditor(plot, container->GetPaneWnd(pane), m_pReport->GetFileSpec(), static_cast<EIsoPlotVariant>(i));
    container->FitPane(pane);
    container->ShowPane(pane, ui::SW_SHOW);
    return 1;
}

// --- The modal dialog ---

CIsothermDlg::CIsothermDlg(CVHEditorBase* owner, CIsothermReportType* report)
    : CInteractiveModalDialog(owner, report->GetOptionsDialogId(), *report), CIsothermPage(report) {
    // The report must not be null here: the initializer list already dereferences it, unlike in
    // IsothermEditor.
    AddIsothermFields(*this, *m_pReport, this);
}

CIsothermDlg::~CIsothermDlg() = default;

bool CIsothermDlg::OnInitDialog() {
    const bool result = CInteractiveModalDialog::OnInitDialog();
    // Runs after the base class has initialised the dialog, so the buttons and checks open in the
    // state that the part flags call for.
    ApplyPlotEnableRule();
    return result;
}

int CIsothermDlg::OnPartChanged(zEvent*) {
    ApplyPlotEnableRule();
    return 1;
}

int CIsothermDlg::OnOverlayChanged(zEvent*) {
    CopyOverlayFlag();
    return 1;
}

int CIsothermDlg::RunPlot(int i) {
    CPlotData* plot = PlotOfButton(i);
    if (!plot) return 1;
    // The dialog is a local object, so it lasts just as long as RunModal and is gone when the
    // handler returns.
    CIsoPlotOptionsDlg dialog(this, GetOwnerEditor(), plot, static_cast<EIsoPlotVariant>(i));
    dialog.RunModal();
    return 1;
}
