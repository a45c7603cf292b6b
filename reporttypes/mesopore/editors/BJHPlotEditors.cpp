/*
 * Edits the settings of one plot of a BJH or Dollimore-Heal report, either in a modal dialog or in
 * a pane. One template function binds the controls of both hosts straight to the members of the
 * plot data, and the constructors then set the title and fill the two lists. A new plot type goes
 * through the host's handler to the shared step, which rebuilds the overlay choices, title and y
 * units, and then on to the parent's report list. When an edit is undone, the lists stop
 * committing before the parent's list is filled again.
 */
#include "reporttypes/mesopore/editors/CBJHPlotEditors.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CEventServer.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypes/mesopore/bjh/BJHReportText.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "reporttypes/mesopore/editors/CBJHEditors.h"
#include "reporttypes/surface/editors/SurfaceEditorFields.h"
#include "resources/ids/BJHEditors.h"

namespace {

using surface_editors::FieldDesc;

constexpr std::uint32_t kPlotAnyControl = 0xFFFFFFFFu;

CUnits BJHPlotXUnits() { return UT_BJHPoreDim().Combine(UT_SmallLength()); }

template <class F>
F* AddPlotField(CVHFieldContainerBase& fields, F* field) {
    // The cast gives back the concrete type, which callers need for calls such as
    // `GetChangedServer` or `EnableWhenUnchecked`.
    return dynamic_cast<F*>(fields.AddField(field));
}

// The title format of a plot type (2 to 7); 0 outside them.
unsigned BJHPlotTitleId(std::uint16_t type) {
    // The title strings must have consecutive ids in the order of the plot types: type 2 takes the
    // first id, type 7 the first plus 5. The range test keeps any other type from reaching an
    // unrelated string.
    return type >= eBJHPlotCumVolume && type <= eBJHPlotDAdLogD ? res::IDS_BJH_PLOT_TITLE_FIRST + static_cast<unsigned>(type - eBJHPlotCumVolume) : 0u;
}

// Types whose title format takes the pore dimension's label as a third argument. This list and the
// title strings must change together.
bool BJHTitleTakesPoreDim(std::uint16_t type) {
    return type == eBJHPlotDVdD || type == eBJHPlotDVdLogD || type == eBJHPlotDAdD || type == eBJHPlotDAdLogD;
}

} // namespace

// `Host` is the concrete class because the plot type handler is its own member, while the two
// click handlers belong to the shared base. The fields hold pointers into `plot`, so it has to
// stay in place while they are in use.
template <class Host>
void AddBJHPlotFields(CVHFieldContainerBase& fields, CBJHPlotData& plot, Host* host) {
    auto* base = static_cast<CBJHPlotBaseEditor*>(host);
    base->m_linesCheck = AddPlotField(fields, new CVHCheckField(11030, &plot.flags[ePlotFlag0]));
    base->m_linesCheck->GetClickedServer().Subscribe(base, CEventServer::EV_CLICK, 0, kPlotAnyControl, &CBJHPlotBaseEditor::OnLinesClicked);
    base->m_pointsCheck = AddPlotField(fields, new CVHCheckField(11031, &plot.flags[ePlotFlag1]));
    base->m_pointsCheck->GetClickedServer().Subscribe(base, CEventServer::EV_CLICK, 0, kPlotAnyControl, &CBJHPlotBaseEditor::OnPointsClicked);
    AddPlotField(fields, new CVHRadioField(11055, 11056, &plot.xAxis));
    base->m_plotTypeList = AddPlotField(fields, new CVHComboBoxTypedField<std::uint16_t>(11063, &plot.plotKind));
    // The list has stored the new type by the time the selection-change subscribers run.
    base->m_plotTypeList->GetChangedServer().Subscribe(host, CEventServer::EV_VALUE_ACCEPTED, 0, kPlotAnyControl,
                                                       &Host::OnPlotTypeChanged);
    base->m_overlayList = AddPlotField(fields, new CVHComboBoxTypedField<std::uint16_t>(11050, &plot.overlayData));
    // The scale limits can be edited only while automatic scaling of their axis is unchecked.
    auto* xAuto = AddPlotField(fields, new CVHCheckField(11032, &plot.flags[ePlotAutoScaleX]));
    auto* xMin = AddPlotField(fields, new CVHNumericEditField(11034, &plot.limits[ePlotScaleMin].At(0),
                                                      FieldDesc(BJHPlotXUnits(), 5, 1, 10.0, 10000.0), 11057, 0));
    auto* xMax = AddPlotField(fields, new CVHNumericEditField(11035, &plot.limits[ePlotScaleMax].At(0),
                                                      FieldDesc(BJHPlotXUnits(), 5, 1, 10.0, 10000.0), 0, 11051));
    xAuto->EnableWhenUnchecked(xMin, true);
    xAuto->EnableWhenUnchecked(xMax, true);
    auto* yAuto = AddPlotField(fields, new CVHCheckField(11033, &plot.flags[ePlotAutoScaleY]));
    // The y unit depends on the plot type, so the y fields are kept in the base for
    // `PlotTypeChanged` to switch. The x unit is the same for every type, and local pointers are
    // enough.
    const CUnits yUnits = BJHPlotYUnits(plot.plotKind);
    base->m_yMinField = AddPlotField(fields, new CVHNumericEditField(11036, &plot.limits[ePlotScaleMin].At(1),
                                                             FieldDesc(yUnits, 5, 4, -99999.0, 99999.0), 11060, 0));
    base->m_yMaxField = AddPlotField(fields, new CVHNumericEditField(11037, &plot.limits[ePlotScaleMax].At(1),
                                                             FieldDesc(yUnits, 5, 4, -99999.0, 99999.0), 0, 11052));
    yAuto->EnableWhenUnchecked(base->m_yMinField, true);
    yAuto->EnableWhenUnchecked(base->m_yMaxField, true);
    // Only the y range pairs up: an x minimum above the maximum is accepted.
    MakeMinMaxSubEditor(&fields, base->m_yMinField, base->m_yMaxField);
}

// The template body is in this source file, so each host class used from elsewhere needs its
// instantiation here.
template void AddBJHPlotFields<CBJHPlotDlg>(CVHFieldContainerBase&, CBJHPlotData&, CBJHPlotDlg*);
template void AddBJHPlotFields<CBJHPlotEditor>(CVHFieldContainerBase&, CBJHPlotData&, CBJHPlotEditor*);

// --- Shared ---

void CBJHPlotBaseEditor::FillPlotTypeList() {
    if (!m_plotTypeList) return;
    m_plotTypeList->ResetContent();
    for (std::uint16_t type = eBJHPlotCumVolume; type <= eBJHPlotDAdLogD; ++type)
        m_plotTypeList->AddItem(GetOverlayName(type), type, type == m_plotData->plotKind);
}

// Offers every overlay except the plot's own type, and the imported data only for types up to
// `eBJHPlotDVdLogD`. Nothing is selected here.
void CBJHPlotBaseEditor::FillOverlayList() {
    if (!m_overlayList) return;
    m_overlayList->ResetContent();
    const std::uint16_t type = m_plotData->plotKind;
    // This is the order shown, with 8 ahead of the plot types. For plot type 3 the loop skips the
    // 3.
    for (int v : {0, 1, 8, 2, 3, 4, 5, 6, 7}) {
        const auto value = static_cast<std::uint16_t>(v);
        if (value == type) continue;
        if (value == eBJHPlotImported && type > eBJHPlotDVdLogD) continue;
        m_overlayList->AddItem(GetOverlayName(value), value, false);
    }
    // An overlay equal to the type has just lost its entry, so it is cleared: with overlay 5,
    // changing the plot from type 2 to type 5 leaves no overlay.
    if (m_plotData->overlayData == type) m_plotData->overlayData = eBJHPlotNothing;
}

// Relies on the flag already holding the click. If both flags are now 0, the box just cleared is
// ticked again, so the plot keeps its lines or its points.
int CBJHPlotBaseEditor::OnLinesClicked(zEvent*) {
    if (m_plotData->flags[ePlotFlag0] == 0 && m_plotData->flags[ePlotFlag1] == 0 && m_linesCheck) m_linesCheck->SetChecked(true);
    return 1;
}

// Mirror of `OnLinesClicked`: with lines off, clearing the points brings back the points, not the
// lines.
int CBJHPlotBaseEditor::OnPointsClicked(zEvent*) {
    if (m_plotData->flags[ePlotFlag0] == 0 && m_plotData->flags[ePlotFlag1] == 0 && m_pointsCheck) m_pointsCheck->SetChecked(true);
    return 1;
}

// Empty for a type outside 2 to 7, and without a parent or its report, since the method and branch
// names come from there.
CStr CBJHPlotBaseEditor::MakeTitle() const {
    const std::uint16_t type = m_plotData->plotKind;
    const unsigned id = BJHPlotTitleId(type);
    const CBJHBaseReportType* report = m_parentBase ? m_parentBase->GetReport() : nullptr;
    if (id == 0 || !report) return CStr();
    if (BJHTitleTakesPoreDim(type))
        return BJHFormat(id, report->GetMethodName(), report->GetBranchName(), UT_BJHPoreDim().GetLabel());
    return BJHFormat(id, report->GetMethodName(), report->GetBranchName());
}

// Needs the new type already in `plotKind`, because each step reads it from there. The overlay
// list is emptied and refilled, so a host that shows a selection must select again afterwards.
void CBJHPlotBaseEditor::PlotTypeChanged() {
    FillOverlayList();
    UpdateTitle();
    const CUnits yUnits = BJHPlotYUnits(m_plotData->plotKind);
    if (m_yMinField) m_yMinField->SetUnits(yUnits);
    if (m_yMaxField) m_yMaxField->SetUnits(yUnits);
}

// The parent's list names each plot by its type, so it goes stale whenever a type changes or is
// restored.
void CBJHPlotBaseEditor::RefillParentList() {
    if (m_parentBase) m_parentBase->FillReportList();
}

// --- The modal dialog ---

CBJHPlotDlg::CBJHPlotDlg(CBJHDlg* parent, CVHEditorBase* owner, CBJHPlotData* plot)
    : CInteractiveModalDialog(owner, kTemplateId, *plot, parent), CBJHPlotBaseEditor(this, plot, parent) {
    AddBJHPlotFields(*this, *plot, this);
    UpdateTitle();
    FillPlotTypeList();
    FillOverlayList();
    SetOnCancel([this] {
        // The restored data must not be overwritten by the lists' last choice.
        if (m_plotTypeList) m_plotTypeList->SetCommitEnabled(false);
        if (m_overlayList) m_overlayList->SetCommitEnabled(false);
        // The parent's list followed each type change made in the dialog, so a cancel has to fill
        // it once more.
        RefillParentList();
    });
}

CBJHPlotDlg::~CBJHPlotDlg() = default;

void CBJHPlotDlg::UpdateTitle() { SetTitle(MakeTitle()); }

int CBJHPlotDlg::OnPlotTypeChanged(zEvent*) {
    PlotTypeChanged();
    RefillParentList();
    return 1;
}

// --- The pane ---

CBJHPlotEditor::CBJHPlotEditor(CBJHPlotData* plot, CBJHEditor* parent, CContainer* pane)
    : CVHEditor(kTemplateId, pane, plot, parent && parent->GetReport() ? parent->GetReport()->GetFileSpec() : CFileSpec()),
      CBJHPlotBaseEditor(this, plot, parent) {
    AddBJHPlotFields(*this, *plot, this);
    UpdateTitle();
    FillPlotTypeList();
    FillOverlayList();
    AttachFields();
    // Comes after both fills, since it looks up entries that `ResetContent` would remove.
    SelectCurrent();
    QueryFileStateAndLock(true);
}

CBJHPlotEditor::~CBJHPlotEditor() = default;

// Finds the entries by their text, so the names must come from `GetOverlayName`, as they do when
// the lists are filled.
void CBJHPlotEditor::SelectCurrent() {
    if (m_plotTypeList) m_plotTypeList->SelectString(GetOverlayName(m_plotData->plotKind), false);
    if (m_overlayList) m_overlayList->SelectString(GetOverlayName(m_plotData->overlayData), false);
}

void CBJHPlotEditor::UpdateTitle() {
    SetTitle(MakeTitle());
    // Control 11052 is the unit label tied to the y maximum field. Its text depends on the plot
    // type and the chosen units, so it is renewed along with the title.
    if (ui::Window* unit = GetDlgItem(11052)) unit->SetWindowText(BJHPlotYUnits(m_plotData->plotKind).GetLabel().Str());
}

int CBJHPlotEditor::OnPlotTypeChanged(zEvent*) {
    PlotTypeChanged();
    SelectCurrent();
    RefillParentList();
    return 1;
}

// Order matters: commits go off first so that the lists cannot write their last choice over the
// restored data, and the parent's list is filled last so that it reads the restored type.
void CBJHPlotEditor::RestoreTrackedData() {
    if (m_plotTypeList) m_plotTypeList->SetCommitEnabled(false);
    if (m_overlayList) m_overlayList->SetCommitEnabled(false);
    CVHEditor::RestoreTrackedData();
    RefillParentList();
}

// Title and list entries are fetched again under the new units. The refill drops the selection,
// which `SelectCurrent` then takes from the plot data.
void CBJHPlotEditor::OnUnitSelectionChanged() {
    UpdateTitle();
    FillPlotTypeList();
    FillOverlayList();
    SelectCurrent();
}
