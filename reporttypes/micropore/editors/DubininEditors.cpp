/*
 * Provides the editors for the Dubinin report's options and its two plots, each as a modal dialog
 * and as a docked pane. Both forms share the code that adds the fields, and differ in how they
 * open further editors: the dialog runs another dialog, the pane shows or adds a pane in its
 * container. Fields are bound by pointer to members of the report or plot, so edits go straight
 * into that object, and it has to outlive the editor. Click handlers then repair dependent flags
 * and refresh the controls that show them.
 */
#include "reporttypes/micropore/editors/DubininEditors.h"

#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CUnitText.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "foundation/CEventServer.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Application.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"
#include "reporttypes/mesopore/editors/AdsParamEditors.h"
#include "reporttypes/mesopore/editors/CColumnArrayDialog.h"
#include "reporttypes/micropore/editors/MicroporeEditorFields.h"
#include "resources/ids/AdsParamEditors.h"
#include "resources/ids/DubininReport.h"
#include "resources/ids/MicroporeEditors.h"

#include <boost/format.hpp>

using micropore_editors::FieldDesc;

namespace {

CFileSpec DubininFile(const CDubininReportType* report) { return report ? report->GetFileSpec() : CFileSpec(); }

bool DubininRestrictedUser() {
    // With no file subsystem the user counts as not restricted.
    const CFileSubsystem* files = GetFileSubsystem();
    return files && files->IsRestrictUser();
}

ui::Window* DubininMainWindow() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

// Adsorptive files live in the folder of directory kind 7.
CFileSpec AffinityFolder() {
    CFileSpec folder;
    // Without a file subsystem the specification is returned with no folder set.
    if (const CFileSubsystem* files = GetFileSubsystem()) folder.SetFolderPath(files->FindDirectoryInfo(7).GetFolder());
    return folder;
}

} // namespace

// ---- report options ------------------------------------------------------------------------

void CDubininBaseEditor::AddFields(int templateId) {
    CDubininReportType& r = m_report;
    // Controls 11444 to 11447 are added for every template, since the interactive editor needs
    // them too; the rest of the method is for the full options template.
    auto* fit = m_owner.AddTypedField(new CVHCheckField(11444, &r.m_methodFlags[DUB_FLAG_FIT_EXPONENT]));
    auto* exponent = m_owner.AddTypedField(
        new CVHNumericEditField(11445, &r.m_exponent[0], FieldDesc(CUnits(), 6, 4, 1.0, 9.9999), 0, 11446));
    if (fit) {
        // A fixed exponent can be typed while fitting is off. It is limited to 1.0 to 9.9999.
        if (exponent) fit->EnableWhenUnchecked(exponent, true);
        fit->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CDubininBaseEditor::OnExponentChanged);
    }
    if (exponent)
        exponent->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                               &CDubininBaseEditor::OnExponentChanged);
    m_owner.AddField(new CVHButtonField(11447, this, &CDubininBaseEditor::OnAdsParameters));
    // Templates other than the full options stop here, so the method checks and the report list
    // are not created for them, and the handlers test those pointers before use.
    if (templateId != static_cast<int>(res::IDD_DUB_OPTIONS)) return;

    m_radushkevich = m_owner.AddTypedField(new CVHCheckField(11443, &r.m_methodFlags[DUB_FLAG_RADUSHKEVICH]));
    m_astakhov = m_owner.AddTypedField(new CVHCheckField(11442, &r.m_methodFlags[DUB_FLAG_ASTAKHOV]));
    if (m_radushkevich)
        m_radushkevich->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0,
                                                     &CDubininBaseEditor::OnRadushkevichClicked);
    if (m_astakhov) {
        m_astakhov->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CDubininBaseEditor::OnAstakhovClicked);
        // This chains with the rule above: Astakhov on enables the fit check, and the fit check
        // off enables the exponent.
        if (fit) m_astakhov->EnableWhenChecked(fit, true);
    }
    // Fit ranges are relative pressures, so all four fields share the bounds 0 to 1.
    const TNumericDesc<double> range = FieldDesc(CUnits(), 8, 6, 0.0, 1.0);
    auto* radLow = m_owner.AddTypedField(new CVHNumericEditField(11448, &r.m_radRange[0], range));
    auto* radHigh = m_owner.AddTypedField(new CVHNumericEditField(11449, &r.m_radRange[1], range));
    auto* astLow = m_owner.AddTypedField(new CVHNumericEditField(12448, &r.m_astRange[0], range));
    auto* astHigh = m_owner.AddTypedField(new CVHNumericEditField(12449, &r.m_astRange[1], range));
    // Each method's low and high fields form their own pair; the two methods' ranges are not tied
    // to each other and may overlap.
    MakeMinMaxSubEditor(&m_owner, radLow, radHigh);
    MakeMinMaxSubEditor(&m_owner, astLow, astHigh);
    m_owner.AddField(new CVHButtonField(11011, this, &CDubininBaseEditor::OnEditPart));
    m_reportList = m_owner.AddTypedField(new CVHCheckListBoxField(11007));
    if (m_reportList) {
        m_reportList->GetCheckedServer().Subscribe(this, CEventServer::EV_CHECK_CHANGE, 0, 0,
                                                   &CDubininBaseEditor::OnReportListCheck);
        // A double click on a row ends in the same handler as button 11011, so both open the
        // editor of the selected part.
        m_reportList->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0,
                                                   &CDubininBaseEditor::OnEditPart);
    }
    m_owner.AddField(new CVHButtonField(11020, this, &CDubininBaseEditor::OnEditPressures));
}

void CDubininBaseEditor::FillReportList() {
    if (!m_reportList) return;
    // The selection is read before the list is emptied and put back at the end, since refilling
    // happens while the user is working in the editor.
    const int current = m_reportList->GetCurSel();
    m_reportList->ResetContent();
    for (int kind = DUB_REPORT_TABULAR; kind <= DUB_REPORT_PORE_PLOT; ++kind) {
        // The pore-size plot belongs to the Astakhov method, so its row is left out while that
        // method is off. Its report flag is not changed here, so the earlier choice shows again
        // when the row returns.
        if (kind == DUB_REPORT_PORE_PLOT && m_report.m_methodFlags[DUB_FLAG_ASTAKHOV] == 0) continue;
        CStr text(res::IDS_DUB_KIND_FIRST + static_cast<unsigned>(kind));
        // Texts holding a placeholder receive the pore dimension's unit label. Others are used as
        // they stand, because boost::format by default raises an error when given more arguments
        // than the text has places for.
        if (text.FindChar(u'%') >= 0) {
            CStr formatted;
            formatted.AssignFormat(FormatFromText(text) % UT_BJHPoreDim().GetLabel());
            text = formatted;
        }
        // The kind is stored as the row's data, and the handlers read it back from there instead
        // of relying on the row's position.
        m_reportList->AddItemWithData(text, kind, m_report.m_reportFlags[static_cast<std::size_t>(kind)] != 0);
    }
    if (current >= 0) m_reportList->SetCurSel(current, false);
}

int CDubininBaseEditor::OnExponentChanged(zEvent*) {
    // Reached both from a click on the fit check and from an accepted exponent, so either change
    // is announced in the same way.
    OnChange();
    return 1;
}

int CDubininBaseEditor::OnAstakhovClicked(zEvent*) {
    auto& flags = m_report.m_methodFlags;
    // Keeps at least one method on. If Radushkevich is already 0 and the user clears Astakhov,
    // both flags are 0 here, so Radushkevich is set to 1 and its control reloaded; the bound flag
    // alone would not change what the check box shows.
    if (flags[DUB_FLAG_ASTAKHOV] == 0 && flags[DUB_FLAG_RADUSHKEVICH] == 0) {
        flags[DUB_FLAG_RADUSHKEVICH] = 1;
        if (m_radushkevich) m_radushkevich->LoadControl();
    }
    // The list depends on the Astakhov flag, so it is rebuilt after any repair of the flags, not
    // before.
    FillReportList();
    return 1;
}

int CDubininBaseEditor::OnRadushkevichClicked(zEvent*) {
    auto& flags = m_report.m_methodFlags;
    // The mirror of the Astakhov handler: clearing the last method switches Astakhov on. That also
    // brings the pore-size row back, which is why the list is refilled here too.
    if (flags[DUB_FLAG_ASTAKHOV] == 0 && flags[DUB_FLAG_RADUSHKEVICH] == 0) {
        flags[DUB_FLAG_ASTAKHOV] = 1;
        if (m_astakhov) m_astakhov->LoadControl();
    }
    FillReportList();
    return 1;
}

int CDubininBaseEditor::OnReportListCheck(zEvent*) {
    if (!m_reportList) return 0;
    const int item = m_reportList->GetCurSel();
    if (item < 0) return 0;
    const std::int32_t kind = m_reportList->GetItemData(item);
    // The kind becomes an array index below, so a value outside the known parts is turned away
    // first.
    if (kind < 0 || kind > DUB_REPORT_PORE_PLOT) return 0;
    std::uint16_t& flag = m_report.m_reportFlags[static_cast<std::size_t>(kind)];
    // The list is not bound to the flags as the check fields are, so the handler copies the state
    // over and marks the owner modified itself.
    flag = m_reportList->IsCheckListItemChecked(item) ? 1 : 0;
    m_owner.SetModified(true);
    return 1;
}

int CDubininBaseEditor::OnEditPart(zEvent*) {
    if (!m_reportList) return 0;
    const int item = m_reportList->GetCurSel();
    if (item < 0) return 0;
    switch (m_reportList->GetItemData(item)) {
    case DUB_REPORT_TABULAR:
        // The editor is marked modified when the column dialog reports a change, so leaving it
        // without one does not.
        if (m_report.m_columns.EditColumns(ColumnParent(), m_report.GetReportName())) m_owner.SetModified(true);
        break;
    case DUB_REPORT_ISO_PLOT: EditIsoPlot(); break;
    case DUB_REPORT_PORE_PLOT: EditPorePlot(); break;
    default: break;
    }
    return 1;
}

int CDubininBaseEditor::OnEditPressures(zEvent*) {
    // The pressures are edited through the report itself, with this editor passed as the owner.
    m_report.EditReportPressures(&m_owner, nullptr, nullptr);
    return 1;
}

int CDubininBaseEditor::OnAdsParameters(zEvent*) {
    EditAdsParameters();
    return 1;
}

CDubininDlg::CDubininDlg(CVHEditorBase* owner, CDubininReportType* report)
    : CInteractiveModalDialog(owner, res::IDD_DUB_OPTIONS, *report), CDubininBaseEditor(*this, *report) {
    // The fields are added while the dialog is being constructed, whereas the list's rows wait for
    // OnInitDialog.
    AddFields(res::IDD_DUB_OPTIONS);
}

CDubininDlg::~CDubininDlg() = default;

bool CDubininDlg::OnInitDialog() {
    const bool result = CInteractiveModalDialog::OnInitDialog();
    // Follows the base's initialisation so that the list is filled after the dialog has been set
    // up; the base's result is passed on unchanged.
    FillReportList();
    return result;
}

void CDubininDlg::EditAdsParameters() {
    // Works on the report's own parameter record, not on a local copy made here. The dialog object
    // lives on the stack, which suffices because RunModal returns after it is closed.
    CDubininAdsDlg dialog(this, GetOwnerEditor(), m_report.m_adsParameters);
    dialog.RunModal();
}

void CDubininDlg::EditIsoPlot() {
    CDubininIsoDlg dialog(GetOwnerEditor(), &m_report.m_isoPlotData, this);
    dialog.RunModal();
}

void CDubininDlg::EditPorePlot() {
    CDubininPlotDlg dialog(GetOwnerEditor(), &m_report.m_porePlotData, this);
    dialog.RunModal();
}

DubininEditor::DubininEditor(int templateId, CDubininReportType* report, CContainer* container, ui::Window* host)
    : CVHEditor(templateId, container, report, DubininFile(report), {}, host), CDubininBaseEditor(*this, *report) {
    // The order matters: fields must exist before they are attached, and the report list must have
    // been created before it can be filled. For a template without that list, FillReportList
    // returns at once.
    AddFields(templateId);
    AttachFields();
    FillReportList();
    QueryFileStateAndLock(true);
    // Comes after the file state has been queried, so for a restricted user the disabling is the
    // last thing the constructor does to the fields.
    if (DubininRestrictedUser()) DisableAllFields();
}

DubininEditor::~DubininEditor() = default;

// A docked pane uses the application's main window as the parent of the column dialog.
ui::Window* DubininEditor::ColumnParent() { return DubininMainWindow(); }

void DubininEditor::EditAdsParameters() {
    // A pane needs a container to live in, so without one the request is dropped.
    if (!GetContainer()) return;
    AdsParameters* record = &m_report.m_adsParameters;
    // The record's address and the template id go along with the request, and the lambda that
    // creates the editor is handed the pane to build it in.
    micropore_editors::ShowOrAddPane(*GetContainer(), record, static_cast<int>(res::IDD_DUBININ_ADS_PARAMS), &m_report,
                                     [&](CContainer* pane) {
                                         new DubininAdsEditor(*record, pane, AffinityFolder(), this);
                                     });
}

void DubininEditor::EditIsoPlot() {
    if (!GetContainer()) return;
    // The plot's address is also what DubininIsoEditor passes to its base as the edited object, so
    // the pane request and the editor refer to the same record.
    CPlotData* plot = &m_report.m_isoPlotData;
    micropore_editors::ShowOrAddPane(*GetContainer(), plot, static_cast<int>(res::IDD_DUB_ISO_PLOT), &m_report,
                                     [&](CContainer* pane) { new DubininIsoEditor(&m_report, plot, pane); });
}

void DubininEditor::EditPorePlot() {
    if (!GetContainer()) return;
    CPlotData* plot = &m_report.m_porePlotData;
    micropore_editors::ShowOrAddPane(*GetContainer(), plot, static_cast<int>(res::IDD_DUB_PORE_PLOT), &m_report,
                                     [&](CContainer* pane) { new DubininPlotEditor(&m_report, plot, pane); });
}

// ---- transformed-isotherm plot -------------------------------------------------------------

void AddDubininIsoFields(CVHEditorBase& editor, CPlotData& p) {
    // A free function serves both forms here, as this plot has no click handlers that would need
    // an object to belong to.
    auto* xAuto = editor.AddTypedField(new CVHCheckField(11032, &p.flags[ePlotAutoScaleX]));
    auto* xMin = editor.AddTypedField(
        new CVHNumericEditField(11034, &p.limits[ePlotScaleMin].At(0), FieldDesc(CUnits(), 12, 6, 0.0, 99999.0), 11057, 0));
    auto* xMax = editor.AddTypedField(
        new CVHNumericEditField(11035, &p.limits[ePlotScaleMax].At(0), FieldDesc(CUnits(), 12, 6, 0.0, 99999.0)));
    // The axis text follows the gas pressure symbol selection: 38 picks the upper-case wording and
    // 39 the lower-case one. The settings listing tests for the same 38, so the two must be
    // changed together.
    auto* xUnit = editor.AddTypedField(
        new CUnitText(11051, GetUnitSelectionGasPressureSym(),
                      {{{38, res::IDS_DUB_PRESSURE_AXIS_UPPER}, {39, res::IDS_DUB_PRESSURE_AXIS_LOWER}, {}}}));
    auto* xAxis = editor.AddTypedField(new CVHStaticField(11450));
    auto* yAuto = editor.AddTypedField(new CVHCheckField(11033, &p.flags[ePlotAutoScaleY]));
    // The quantity axis is logarithmic, so its limits may be negative: -5 to 3 is allowed, unlike
    // the x axis, which starts at 0.
    auto* yMin = editor.AddTypedField(new CVHNumericEditField(
        11036, &p.limits[ePlotScaleMin].At(1), FieldDesc(UT_GasLogAmountAdsorbed(), 7, 5, -5.0, 3.0), 11060, 0));
    auto* yMax = editor.AddTypedField(new CVHNumericEditField(
        11037, &p.limits[ePlotScaleMax].At(1), FieldDesc(UT_GasLogAmountAdsorbed(), 7, 5, -5.0, 3.0), 0, 11052));
    editor.AddField(new CVHCheckField(11046, &p.flags[ePlotOverlays]));
    // The unit and axis texts are enabled along with the x limits they describe, that is, while
    // auto scale is off.
    for (CVHStaticField* text : {static_cast<CVHStaticField*>(xUnit), xAxis})
        if (xAuto && text) xAuto->EnableWhenUnchecked(text, true);
    micropore_editors::AddAxisRules(editor, xAuto, xMin, xMax, yAuto, yMin, yMax);
}

CDubininIsoDlg::CDubininIsoDlg(CVHEditorBase* owner, CPlotData* plot, ui::Window* parent)
    : CInteractiveModalDialog(owner, res::IDD_DUB_ISO_PLOT, *plot, parent) {
    AddDubininIsoFields(*this, *plot);
}

CDubininIsoDlg::~CDubininIsoDlg() = default;

DubininIsoEditor::DubininIsoEditor(CDubininReportType* report, CPlotData* plot, CContainer* container)
    : CVHEditor(res::IDD_DUB_ISO_PLOT, container, plot, DubininFile(report)) {
    // Fields are added before AttachFields and locked after it, the same order as in the options
    // editor.
    AddDubininIsoFields(*this, *plot);
    AttachFields();
    QueryFileStateAndLock(true);
}

DubininIsoEditor::~DubininIsoEditor() = default;

// ---- pore-size plot ------------------------------------------------------------------------

void CDubininBasePlotEditor::AddFields() {
    CPlotData& p = m_plot;
    // These two checks are kept as members because the click handlers need them later; the other
    // fields are local to this method.
    m_lines = m_owner.AddTypedField(new CVHCheckField(11030, &p.flags[ePlotFlag0]));
    m_markers = m_owner.AddTypedField(new CVHCheckField(11031, &p.flags[ePlotFlag1]));
    m_owner.AddField(new CVHCheckField(11046, &p.flags[ePlotOverlays]));
    auto* xAuto = m_owner.AddTypedField(new CVHCheckField(11032, &p.flags[ePlotAutoScaleX]));
    auto* xMin = m_owner.AddTypedField(new CVHNumericEditField(
        11034, &p.limits[ePlotScaleMin].At(0), FieldDesc(UT_SmallLength(), 7, 1, 0.0, 10000.0), 11057, 0));
    auto* xMax = m_owner.AddTypedField(new CVHNumericEditField(
        11035, &p.limits[ePlotScaleMax].At(0), FieldDesc(UT_SmallLength(), 7, 1, 0.0, 10000.0), 0, 11051));
    auto* yAuto = m_owner.AddTypedField(new CVHCheckField(11033, &p.flags[ePlotAutoScaleY]));
    auto* yMin = m_owner.AddTypedField(new CVHNumericEditField(
        11036, &p.limits[ePlotScaleMin].At(1), FieldDesc(UT_SmallLength_Inv(), 9, 4, -9999.0, 9999.0), 11060, 0));
    auto* yMax = m_owner.AddTypedField(new CVHNumericEditField(
        11037, &p.limits[ePlotScaleMax].At(1), FieldDesc(UT_SmallLength_Inv(), 9, 4, -9999.0, 9999.0)));
    auto* yUnit = m_owner.AddTypedField(new CVHStaticField(11052, UT_DifferentialVolume().GetLabel()));
    if (m_lines)
        m_lines->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CDubininBasePlotEditor::OnLinesClicked);
    if (m_markers)
        m_markers->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0,
                                                &CDubininBasePlotEditor::OnMarkersClicked);
    // The unit text goes with the typed y limits, so it is enabled while y auto scale is off.
    if (yAuto && yUnit) yAuto->EnableWhenUnchecked(yUnit, true);
    micropore_editors::AddAxisRules(m_owner, xAuto, xMin, xMax, yAuto, yMin, yMax);
}

int CDubininBasePlotEditor::OnLinesClicked(zEvent*) {
    // Each handler passes the other box's control, not the one clicked, together with a flag
    // saying which was clicked: true for lines, false for markers. Swapping either argument would
    // act on the wrong box.
    micropore_editors::KeepOneCurve(m_plot, m_markers, true);
    return 1;
}

int CDubininBasePlotEditor::OnMarkersClicked(zEvent*) {
    micropore_editors::KeepOneCurve(m_plot, m_lines, false);
    return 1;
}

CDubininPlotDlg::CDubininPlotDlg(CVHEditorBase* owner, CPlotData* plot, ui::Window* parent)
    : CInteractiveModalDialog(owner, res::IDD_DUB_PORE_PLOT, *plot, parent), CDubininBasePlotEditor(*this, *plot) {
    // The shared base only stores what it works on; its fields appear when this call is made, so
    // each form must make it in its own constructor.
    AddFields();
}

CDubininPlotDlg::~CDubininPlotDlg() = default;

bool CDubininPlotDlg::OnInitDialog() {
    const bool result = CInteractiveModalDialog::OnInitDialog();
    // The title is set after the base has initialised the dialog. The docked form has no such step
    // and sets the same title in its constructor.
    SetTitle(CStr(res::IDS_DUB_PORE_PLOT_TITLE));
    return result;
}

DubininPlotEditor::DubininPlotEditor(CDubininReportType* report, CPlotData* plot, CContainer* container)
    : CVHEditor(res::IDD_DUB_PORE_PLOT, container, plot, DubininFile(report)), CDubininBasePlotEditor(*this, *plot) {
    // AddFields also subscribes the click handlers, so it comes first; attaching, titling and
    // locking then work on a complete set of fields.
    AddFields();
    AttachFields();
    SetTitle(CStr(res::IDS_DUB_PORE_PLOT_TITLE));
    QueryFileStateAndLock(true);
}

DubininPlotEditor::~DubininPlotEditor() = default;
