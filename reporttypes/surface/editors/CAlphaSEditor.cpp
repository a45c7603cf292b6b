/*
 * Binds the alpha-s report's settings to controls for three editors: a modal dialog, an options
 * page and an interactive editor with a graph. AddAlphaSFields builds the controls for all of
 * them, and the fields work directly on the report's members. In the interactive editor a changed
 * field, curve or dragged range leads to Recompute, which runs the report's calculation over the
 * data list and then updates the display. The graph and table callbacks pass the report's results
 * on to the windows.
 */
#include "reporttypes/surface/editors/CAlphaSEditor.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/surface/alphas/CAlphaSReportType.h"
#include "reporttypes/surface/editors/SurfaceEditorFields.h"
#include "resources/ids/AlphaSFPlotReport.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using surface_editors::AddCheck;
using surface_editors::AddNumber;
using surface_editors::FieldDesc;

CFileSpec AlphaSFile(const CAlphaSReportType* report) { return report ? report->GetFileSpec() : CFileSpec(); }

// Control 105 is no bound field, so its text has to be set by hand once the window exists.
void ShowReferenceName(ui::Window* window, const CAlphaSReportType* report) {
    if (window && report)
        if (ui::Window* name = window->GetDlgItem(CAlphaSBaseEditor::kNameText))
            name->SetWindowText(report->m_ReferenceName.Str());
}

} // namespace

// The fields keep pointers into the report and the buttons call the editor, so both must outlive
// the field container.
void AddAlphaSFields(CVHFieldContainerBase& fields, CAlphaSReportType& r, CAlphaSBaseEditor& editor, bool full) {
    auto* table = new CAlphaSTable(&fields, 100, &r, &editor);
    table->BindRowButtons(2162, 2164, 2163, 2160);
    editor.SetTable(table);
    fields.AddField(new CVHButtonField(104, &editor, &CAlphaSBaseEditor::OnExport));
    fields.AddField(new CVHButtonField(103, &editor, &CAlphaSBaseEditor::OnImport));
    // Collects the number fields whose accepted value must reach OnSettingsChanged. A failed cast
    // leaves a null entry, which the subscribing loop skips.
    std::vector<CVHNumericEditField*> watched;
    if (full) {
        watched.push_back(dynamic_cast<CVHNumericEditField*>(fields.AddField(new CVHNumericEditField(101, &r.m_AlphaSFrom))));
        watched.push_back(dynamic_cast<CVHNumericEditField*>(fields.AddField(new CVHNumericEditField(102, &r.m_AlphaSTo))));
    }
    auto* area = dynamic_cast<CVHNumericEditField*>(fields.AddField(new CVHNumericEditField(107, &r.m_ReferenceArea, 106, 108)));
    if (area) area->SetImmediateChange(true);
    watched.push_back(area);
    for (CVHNumericEditField* field : watched)
        if (field) field->GetChangedServer().Subscribe(&editor, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CAlphaSBaseEditor::OnFieldChanged);
    // The interactive template ends here; the fields below are added only for the options
    // template.
    if (!full) return;

    const double volumeLimit = 10000.0;
    CPlotData& plot = r.m_AlphaSPlotOptions;
    fields.AddField(new CVHButtonField(11020, &editor, &CAlphaSBaseEditor::EditReportPressures));
    AddCheck(fields, 11016, &r.m_fTabularReport);
    CVHCheckField* graph = AddCheck(fields, 11014, &r.m_fAlphaSPlot);
    CVHCheckField* overlays = AddCheck(fields, 11046, &plot.flags[ePlotOverlays]);
    CVHCheckField* xAuto = AddCheck(fields, 11032, &plot.flags[ePlotAutoScaleX]);
    CVHNumericEditField* xMin =
        AddNumber(fields, 11034, &plot.limits[ePlotScaleMin].At(0), FieldDesc(CUnits(), 8, 4, 0.0, 1000.0), 11057, 0);
    CVHNumericEditField* xMax =
        AddNumber(fields, 11035, &plot.limits[ePlotScaleMax].At(0), FieldDesc(CUnits(), 9, 4, 0.0, 1000.0), 11051, 0);
    CVHCheckField* yAuto = AddCheck(fields, 11033, &plot.flags[ePlotAutoScaleY]);
    CVHNumericEditField* yMin = AddNumber(fields, 11036, &plot.limits[ePlotScaleMin].At(1),
                                          FieldDesc(UT_GasAmountAdsorbed(), 9, 4, -volumeLimit, volumeLimit), 11060, 0);
    CVHNumericEditField* yMax = AddNumber(fields, 11037, &plot.limits[ePlotScaleMax].At(1),
                                          FieldDesc(UT_GasAmountAdsorbed(), 9, 4, -volumeLimit, volumeLimit), 0, 11052);
    // The rules link controls made above, so they can be added only after all of those fields
    // exist.
    surface_editors::AddPlotRules(fields, graph, overlays, xAuto, yAuto, xMin, xMax, yMin, yMax);
}

// ---- the modal dialog ----

CAlphaSDlg::CAlphaSDlg(CVHEditorBase* owner, CAlphaSReportType* report)
    : CInteractiveModalDialog(owner, res::IDD_ALPHAS_OPTIONS, *report), CAlphaSBaseEditor(report, this) {
    // The report must not be null: it is dereferenced here and for the base class, whereas the
    // page editors accept a null report.
    AddAlphaSFields(*this, *report, *this, true);
}

CAlphaSDlg::~CAlphaSDlg() = default;

bool CAlphaSDlg::OnInitDialog() {
    // The base class goes first, so that the window's controls are there when the name is written.
    const bool result = CInteractiveModalDialog::OnInitDialog();
    ShowReferenceName(GetWindow(), m_pAlphaS);
    return result;
}

// ---- the options page ----

CAlphaSEditor::CAlphaSEditor(int templateId, CAlphaSReportType* report, CContainer* container, ui::Window* host)
    : CVHEditor(templateId, container, report, AlphaSFile(report), {}, host), CAlphaSBaseEditor(report, this) {
    // Without a report the page stays without fields, and nothing is attached or locked.
    if (!report) return;
    // The template decides the set: the interactive editor passes its own id through this
    // constructor and so gets the short one.
    AddAlphaSFields(*this, *report, *this, templateId == static_cast<int>(res::IDD_ALPHAS_OPTIONS));
    ShowReferenceName(this, report);
    AttachFields();
    QueryFileStateAndLock(true);
}

CAlphaSEditor::~CAlphaSEditor() = default;

// ---- the interactive editor ----

CAlphaSInteractiveEditor::CAlphaSInteractiveEditor(CAlphaSReportType* report, CReportType* isothermKind,
                                                   std::shared_ptr<GADList> list, CContainer* container, ui::Window* host)
    : CAlphaSEditor(kTemplateId, report, container, host),
      CInteractiveReport(this, container, report, isothermKind, list), m_pReport(report), m_pList(std::move(list)) {
    // The list was handed to the interactive base before the member took it by move; bases are
    // initialised before members, so the base did not receive an emptied pointer.
    if (!m_pReport || !m_pList) return;
    // The first calculation runs before the graph is created, so the report is computed by the
    // time the range and the curves are shown.
    m_pReport->DoPlotReport(*m_pList, m_pReport->GetSampleCount(*m_pList));
    ShowDefaultErrorPage(2, 0.5);
    CreateRangeGraph(0, true);
    SetGraphRange(0, m_pReport->m_AlphaSFrom.Get(), m_pReport->m_AlphaSTo.Get());
    Recalculate(true);
}

CAlphaSInteractiveEditor::~CAlphaSInteractiveEditor() { m_pList.reset(); }

// Calls the base version of OnUpdate by its qualified name. This class overrides OnUpdate to call
// Recompute, so a plain call would recurse without end.
void CAlphaSInteractiveEditor::Recompute() {
    if (m_pReport && m_pList) m_pReport->DoPlotReport(*m_pList, m_pReport->GetSampleCount(*m_pList));
    CInteractiveReport::OnUpdate();
}

// The graph reports its limits in displayed units, while the report stores internal ones. Each end
// is converted first and then clamped, because the descriptor's limits are internal too. The new
// range must be stored before Recompute, which calculates from the report.
void CAlphaSInteractiveEditor::OnGraphRangeChanged(int, double low, double high) {
    if (!m_pReport) return;
    const TNumericDesc<double>& desc = DAlphaS::Descriptor();
    const CUnits& units = desc.format.units;
    const auto internal = [&](double shown) {
        return std::clamp(units.ToInternal(shown), desc.lowerLimit, desc.upperLimit);
    };
    m_pReport->SetAlphaSRange(internal(low), internal(high));
    SetModified(true);
    Recompute();
}

// Slot 0 is the one graph the constructor creates, so other slots are ignored. The graph is built
// here, while FillGraph only refreshes its curves.
void CAlphaSInteractiveEditor::PrepareGraph(int slot, CReportModel&, CReportGraphData& graph) {
    if (m_pReport && m_pList && slot == 0) m_pReport->BuildGraph(0, graph, *m_pList);
}

void CAlphaSInteractiveEditor::FillGraph(int slot, CReportGraphData& graph) {
    if (m_pReport && m_pList && slot == 0) m_pReport->RefreshCurves(graph, *m_pList);
}

void CAlphaSInteractiveEditor::FillTopTable(CLabelValueTable& table) {
    if (m_pReport && m_pList) m_pReport->FillResultsTable(table, *m_pList);
}

void CAlphaSInteractiveEditor::OnSizeHook(unsigned, int cx, int cy) {
    LayoutInteractiveWindows(cx, cy, nullptr, nullptr, nullptr, nullptr);
}
