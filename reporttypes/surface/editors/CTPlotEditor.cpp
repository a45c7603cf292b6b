/*
 * Edits a t-plot report in place on an options page, in a modal dialog and on an interactive page
 * with a draggable thickness range. AddTPlotFields binds the controls straight to the report's
 * members, so a committed field has already changed the report when its host hears of it. On the
 * interactive page such a change runs through OnFieldChanged and OnSubEditorChanged to OnUpdate,
 * which recomputes the report before redrawing; a drag ends in the same step. STPlotRangeFields
 * keeps the lower thickness below the upper one by moving the other end. Thicknesses are stored in
 * angstrom and converted at the fields and the graph.
 */
#include "reporttypes/surface/editors/CTPlotEditor.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CEventServer.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/surface/editors/EquationEditors.h"
#include "reporttypes/surface/editors/SurfaceEditorFields.h"
#include "reporttypes/surface/tplot/CTPlotReportType.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

using surface_editors::AddCheck;
using surface_editors::AddNumber;
using surface_editors::FieldDesc;

constexpr std::uint32_t kTPlotAnyControl = 0xFFFFFFFFu;
// Both values are in angstrom, like the stored range. They are the range fields' own limits; the
// graph's ends go through ClampThicknessEnd, which takes its limits from the DThickness
// descriptor.
constexpr double kThicknessLimit = 999.0;
constexpr double kThicknessGap = 0.1;

CFileSpec TPlotFile(const CTPlotReportType* report) { return report ? report->GetFileSpec() : CFileSpec(); }

bool TPlotRestrictedUser() {
    const CFileSubsystem* files = GetFileSubsystem();
    return files && files->IsRestrictUser();
}

// The field's typed value in angstrom; false while it holds no number.
bool TypedThickness(CVHNumericEditField* field, double& angstrom) {
    double shown = 0.0;
    // The text on screen is in the user's unit. On failure `angstrom` is left untouched, so
    // callers must test the answer before using it.
    if (!field || !field->ParseText(shown)) return false;
    angstrom = UT_SmallLength().ToInternal(shown);
    return true;
}

// The pointer leads into the report itself, so editing the equation edits the report, and the
// pointer must not outlive it. A value outside the six kinds gives null, which both callers take
// as nothing to edit.
Equation* EquationOf(CTPlotReportType& r) {
    switch (r.m_EquationType) {
    case CThicknessFunction::Halsey: return &r.m_Halsey;
    case CThicknessFunction::HarkinsJura: return &r.m_HarkinsJura;
    case CThicknessFunction::CarbonBlack: return &r.m_CarbonBlack;
    case CThicknessFunction::BroekhoffDeBoer: return &r.m_BroekhoffDeBoer;
    case CThicknessFunction::UserTable: return &r.m_UserDefined;
    case CThicknessFunction::KrukJaroniecSayari: return &r.m_KrukJaroniecSayari;
    }
    return nullptr;
}

void EditTPlotPressures(CTPlotReportType* report, CVHEditorBase* editor) {
    if (report) report->EditReportPressures(editor, nullptr, nullptr);
}

} // namespace

// IsWithinLimits may accept a value a hair past a limit, and the clamp then puts it exactly on
// that limit. A value it rejects comes back unchanged: with limits of 0 and 100, a stored 250
// stays 250 and is not cut to 100.
double ClampThicknessEnd(double angstrom) {
    const TNumericDesc<double>& desc = DThickness::Descriptor();
    if (!desc.IsWithinLimits(angstrom)) return angstrom;
    return std::clamp(angstrom, desc.lowerLimit, desc.upperLimit);
}

// Stores the typed minimum and, when it reaches or passes the maximum, pushes the maximum up by
// the gap: 5 typed against a maximum of 4 gives 5 and 5.1. A minimum still below the maximum moves
// nothing, so 4.95 against 5 stays as typed.
void STPlotRangeFields::OnMinimumChanged(CTPlotReportType& r) const {
    double v = 0.0;
    if (!TypedThickness(minimum, v)) return;
    double& low = r.m_TPlotParams[ThicknessMin];
    double& high = r.m_TPlotParams[ThicknessMax];
    low = v;
    if (v < high) return;
    if (v + kThicknessGap <= kThicknessLimit) {
        high = v + kThicknessGap;
        if (maximum) maximum->LoadControl();
    } else {
        // No room above: 999 would need a maximum of 999.1, so the pair becomes 998.9 and 999. The
        // typed value is itself replaced, so both fields reload.
        high = kThicknessLimit;
        low = kThicknessLimit - kThicknessGap;
        for (CVHNumericEditField* field : {minimum, maximum})
            if (field) field->LoadControl();
    }
    // The pair is in order again: its order error goes.
    if (pair) pair->Update();
}

// The mirror of OnMinimumChanged: a maximum of 5 typed against a minimum of 6 pulls the minimum
// down to 4.9.
void STPlotRangeFields::OnMaximumChanged(CTPlotReportType& r) const {
    double v = 0.0;
    if (!TypedThickness(maximum, v)) return;
    double& low = r.m_TPlotParams[ThicknessMin];
    double& high = r.m_TPlotParams[ThicknessMax];
    high = v;
    if (low < v) return;
    if (v - kThicknessGap >= 0.0) {
        low = v - kThicknessGap;
        if (minimum) minimum->LoadControl();
    } else {
        // A maximum of 0.05 would put the minimum at -0.05, so the pair becomes 0 and 0.1 instead.
        low = 0.0;
        high = kThicknessGap;
        for (CVHNumericEditField* field : {minimum, maximum})
            if (field) field->LoadControl();
    }
    if (pair) pair->Update();
}

template <class Host>
STPlotRangeFields AddTPlotFields(CVHFieldContainerBase& fields, CTPlotReportType& r, Host* host, bool options) {
    auto changed = [host](CEventServer& server, std::int32_t code) {
        server.Subscribe(host, code, 0, kTPlotAnyControl, &Host::OnFieldChanged);
    };
    // Told only of valid texts: each is stored at once and counts as a change.
    auto live = [host](CVHNumericEditField* field) {
        if (!field) return;
        field->GetChangedServer().Subscribe(static_cast<void*>(host), CEventServer::EV_TEXT_CHANGING, 0, kTPlotAnyControl,
                                            [field, host](zEvent* event) {
                                                // The commit comes first because the host may
                                                // recompute at once, and it reads the report's
                                                // member, not the text.
                                                field->CommitChange();
                                                return host->OnFieldChanged(event);
                                            });
    };
    // The radio field works on the enum through a 16-bit pointer, so the enum's storage must stay
    // 16 bits wide. AddField's answer needs a cast back to the field's type, hence the null tests.
    auto* equation = dynamic_cast<CVHRadioField*>(
        fields.AddField(new CVHRadioField(11140, 11145, reinterpret_cast<std::int16_t*>(&r.m_EquationType))));
    if (equation) changed(equation->GetClickedServer(), CEventServer::EV_CLICK);
    fields.AddField(new CVHButtonField(11010, host, &Host::OnEditThicknessCurve));
    auto* source = dynamic_cast<CVHRadioField*>(fields.AddField(new CVHRadioField(11257, 11259, &r.m_TotalAreaSource)));
    if (source) changed(source->GetClickedServer(), CEventServer::EV_CLICK);
    auto* area = dynamic_cast<CVHNumericEditField*>(fields.AddField(new CVHNumericEditField(11250, &r.m_EnteredArea, 11251, 0)));
    if (area) area->SetRange(0.0001, 9999.9999);
    live(area);
    CVHNumericEditField* factor =
        AddNumber(fields, 11242, &r.m_TPlotParams[CorrectionFactor], FieldDesc(CUnits(), 5, 3, 0.1, 1.0), 11246, 0);
    live(factor);
    if (source && area) source->EnableWhenSelected(area, 11259, true);
    STPlotRangeFields range;
    // Forms without the range get three null pointers, which STPlotRangeFields tests before use.
    if (!options) return range;

    fields.AddField(new CVHButtonField(11020, host, &Host::OnEditReportPressures));
    range.minimum = AddNumber(fields, 11244, &r.m_TPlotParams[ThicknessMin],
                              FieldDesc(UT_SmallLength(), 8, 4, 0.0, kThicknessLimit), 11245, 11241);
    range.maximum = AddNumber(fields, 11243, &r.m_TPlotParams[ThicknessMax],
                              FieldDesc(UT_SmallLength(), 8, 4, 0.0, kThicknessLimit), 0, 11240);
    // The range waits for an accepted value instead of following each keystroke. Typing 50 as the
    // maximum over a minimum of 6 passes through 5, which would already drag the minimum down to
    // 4.9.
    if (range.minimum)
        range.minimum->GetChangedServer().Subscribe(host, CEventServer::EV_VALUE_ACCEPTED, 0, kTPlotAnyControl,
                                                    &Host::OnThicknessMinChanged);
    if (range.maximum)
        range.maximum->GetChangedServer().Subscribe(host, CEventServer::EV_VALUE_ACCEPTED, 0, kTPlotAnyControl,
                                                    &Host::OnThicknessMaxChanged);
    range.pair = MakeMinMaxSubEditor(&fields, range.minimum, range.maximum);
    AddCheck(fields, 11016, &r.m_ShowTable);
    CVHCheckField* plot = AddCheck(fields, 11014, &r.m_ShowPlot);
    CVHCheckField* overlays = AddCheck(fields, 11046, &r.m_PlotData.flags[ePlotOverlays]);
    CVHCheckField* xAuto = AddCheck(fields, 11032, &r.m_PlotData.flags[ePlotAutoScaleX]);
    // At(0) holds the horizontal axis, a length, and At(1) the vertical one, an adsorbed amount,
    // whose limits may also be negative.
    CVHNumericEditField* xMin = AddNumber(fields, 11034, &r.m_PlotData.limits[ePlotScaleMin].At(0),
                                          FieldDesc(UT_SmallLength(), 11, 4, 0.0, 99999.0), 11057, 0);
    CVHNumericEditField* xMax = AddNumber(fields, 11035, &r.m_PlotData.limits[ePlotScaleMax].At(0),
                                          FieldDesc(UT_SmallLength(), 11, 4, 0.0, 99999.0), 0, 11051);
    CVHCheckField* yAuto = AddCheck(fields, 11033, &r.m_PlotData.flags[ePlotAutoScaleY]);
    const double volumeLimit = DVolumeAds::Descriptor().upperLimit;
    CVHNumericEditField* yMin = AddNumber(fields, 11036, &r.m_PlotData.limits[ePlotScaleMin].At(1),
                                          FieldDesc(UT_GasAmountAdsorbed(), 11, 4, -volumeLimit, volumeLimit), 11060, 0);
    CVHNumericEditField* yMax = AddNumber(fields, 11037, &r.m_PlotData.limits[ePlotScaleMax].At(1),
                                          FieldDesc(UT_GasAmountAdsorbed(), 11, 4, -volumeLimit, volumeLimit), 0, 11052);
    surface_editors::AddPlotRules(fields, plot, overlays, xAuto, yAuto, xMin, xMax, yMin, yMax);
    return range;
}

// The template's body is visible in this file alone, so a new host used elsewhere needs its own
// line here. The interactive editor needs none: the TPlotEditor constructor adds its fields, with
// that class as host.
template STPlotRangeFields AddTPlotFields<TPlotEditor>(CVHFieldContainerBase&, CTPlotReportType&, TPlotEditor*, bool);
template STPlotRangeFields AddTPlotFields<CTPlotDlg>(CVHFieldContainerBase&, CTPlotReportType&, CTPlotDlg*, bool);

// --- The options page ---

TPlotEditor::TPlotEditor(int templateId, CTPlotReportType* report, CContainer* container, ui::Window* host)
    : CVHEditor(templateId, container, report, TPlotFile(report), {}, host), m_pReport(report) {
    if (!m_pReport) return;
    // Any template but the options one gets the short field set. On the interactive page m_range
    // therefore stays null, and the thickness range is set by dragging.
    m_range = AddTPlotFields(*this, *m_pReport, this, templateId == kOptionsTemplateId);
    AttachFields();
    QueryFileStateAndLock(true);
    // This must follow the adding and attaching of the fields, or a field added later would stay
    // enabled for a restricted user.
    if (TPlotRestrictedUser()) DisableAllFields();
}

TPlotEditor::~TPlotEditor() = default;

// OnSubEditorChanged is virtual: the interactive editor overrides it with OnUpdate, so a changed
// field there recomputes the report through this same handler.
int TPlotEditor::OnFieldChanged(zEvent*) {
    OnSubEditorChanged();
    return 0;
}

int TPlotEditor::OnEditThicknessCurve(zEvent*) {
    if (!m_pReport) return 1;
    // The user's curve has its own page, not built yet; a kind above 5 does nothing.
    if (Equation* equation = EquationOf(*m_pReport))
        OpenEquationPane(GetContainer(), m_pReport->m_EquationType, equation, TPlotFile(m_pReport), this);
    return 1;
}

int TPlotEditor::OnEditReportPressures(zEvent*) {
    EditTPlotPressures(m_pReport, this);
    return 1;
}

int TPlotEditor::OnThicknessMinChanged(zEvent*) {
    if (m_pReport) m_range.OnMinimumChanged(*m_pReport);
    return 0;
}

int TPlotEditor::OnThicknessMaxChanged(zEvent*) {
    if (m_pReport) m_range.OnMaximumChanged(*m_pReport);
    return 0;
}

// --- The dialog ---

CTPlotDlg::CTPlotDlg(CVHEditorBase* owner, CTPlotReportType* report)
    : CInteractiveModalDialog(owner, TPlotEditor::kOptionsTemplateId, *report), m_owner(owner), m_pReport(report) {
    // Unlike the page, the dialog requires a report: the base class has already been given
    // *report, and the handlers use the pointer untested.
    m_range = AddTPlotFields(*this, *m_pReport, this, true);
}

CTPlotDlg::~CTPlotDlg() = default;

int CTPlotDlg::OnEditThicknessCurve(zEvent*) {
    Equation* equation = EquationOf(*m_pReport);
    if (!equation) return 0;
    return RunEquationDialog(m_pReport->m_EquationType, equation, m_owner, this) ? 1 : 0;
}

int CTPlotDlg::OnEditReportPressures(zEvent*) {
    EditTPlotPressures(m_pReport, this);
    return 1;
}

int CTPlotDlg::OnThicknessMinChanged(zEvent*) {
    m_range.OnMinimumChanged(*m_pReport);
    return 0;
}

int CTPlotDlg::OnThicknessMaxChanged(zEvent*) {
    m_range.OnMaximumChanged(*m_pReport);
    return 0;
}

// --- The interactive editor ---

CTPlotInteractiveEditor::CTPlotInteractiveEditor(CTPlotReportType* report, CReportType* isothermKind,
                                                 std::shared_ptr<GADList> list, CContainer* container, ui::Window* host)
    : TPlotEditor(kTemplateId, report, container, host), CInteractiveReport(this, container, report, isothermKind, list),
      m_pList(std::move(list)) {
    // The parameter `list` is empty by now, so the body must use m_pList. Bases are initialised
    // before members, so CInteractiveReport was given the list before the move.
    if (!m_pReport || !m_pList) return;
    m_pReport->DoPlotReport(*m_pList, m_pReport->GetSampleCount(*m_pList));
    ShowDefaultErrorPage(2, 0.5);
    // Slot 0 has to exist before ShowThicknessRange can set its range, and the report was computed
    // above so that there are results to draw.
    CreateRangeGraph(0, true);
    ShowThicknessRange();
    Recalculate(true);
}

CTPlotInteractiveEditor::~CTPlotInteractiveEditor() { m_pList.reset(); }

// Callers must have tested m_pReport; it is used here without a check.
void CTPlotInteractiveEditor::ShowThicknessRange() {
    const double low = ClampThicknessEnd(m_pReport->m_TPlotParams[ThicknessMin]);
    const double high = ClampThicknessEnd(m_pReport->m_TPlotParams[ThicknessMax]);
    SetGraphRange(0, UT_SmallLength().ToDisplay(low), UT_SmallLength().ToDisplay(high));
}

// Brings a drag back into the report, converting to angstrom before the clamp, whose limits are in
// that unit. With nanometres shown, an end at 0.35 is stored as 3.5.
void CTPlotInteractiveEditor::OnGraphRangeChanged(int slot, double low, double high) {
    if (!m_pReport || slot != 0) return;
    m_pReport->SetThicknessRange(ClampThicknessEnd(UT_SmallLength().ToInternal(low)),
                                 ClampThicknessEnd(UT_SmallLength().ToInternal(high)));
    SetModified(true);
    OnUpdate();
}

void CTPlotInteractiveEditor::PrepareGraph(int slot, CReportModel&, CReportGraphData& graph) {
    if (m_pReport && m_pList && slot == 0) m_pReport->BuildGraph(1, graph, *m_pList);
}

void CTPlotInteractiveEditor::FillGraph(int slot, CReportGraphData& graph) {
    if (m_pReport && m_pList && slot == 0) m_pReport->RefreshCurves(graph, *m_pList);
}

void CTPlotInteractiveEditor::FillTopTable(CLabelValueTable& table) {
    if (m_pReport && m_pList) m_pReport->FillResultsTable(table, *m_pList);
}

// The recomputation must precede the base call, or the redraw would show results for the old
// settings. The base call runs even without a report or list.
void CTPlotInteractiveEditor::OnUpdate() {
    if (m_pReport && m_pList) m_pReport->DoPlotReport(*m_pList, m_pReport->GetSampleCount(*m_pList));
    CInteractiveReport::OnUpdate();
}

// The graph was given its range as plain display numbers, so they are written again in the new
// unit; the stored angstrom values do not change.
void CTPlotInteractiveEditor::OnUnitSelectionChanged() {
    if (m_pReport) ShowThicknessRange();
    CInteractiveReport::OnUnitSelectionChanged();
}

void CTPlotInteractiveEditor::OnSizeHook(unsigned, int cx, int cy) {
    LayoutInteractiveWindows(cx, cy, nullptr, nullptr, nullptr, nullptr);
}
