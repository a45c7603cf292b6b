/*
 * Lets the user change a difference-hysteresis report's model, smoothing and shown parts, and
 * explore its result interactively. The page, the dialog and the interactive editor share one
 * mixin, which adds the sub-editors and sends their change events to OnModelSpecChanged. In the
 * interactive editor that reruns the report and refills the graphs, whereas choosing another scan
 * only refills them. The selection counts from 1, with 0 for all scans, while the report's curve
 * functions count from 0. Fields have to be added before they are attached, and the graphs created
 * before the first run fills them.
 */
#include "reporttypes/mesopore/hysteresis/editors/CDiffHysteresisEditors.h"

#include "datafiles/CFileSubsystem.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CEventServer.h"
#include "foundation/CUnitsContext.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/dft/editors/CDFTReportEditor.h"
#include "reporttypes/dft/report/DFTReportText.h"
#include "reporttypes/mesopore/hysteresis/CDiffHysteresisReport.h"
#include "resources/ids/DFTReport.h"
#include "resources/ids/DiffHysteresis.h"
#include "resources/ids/ReportWindows.h"

#include <utility>
#include <vector>

namespace {

constexpr ReportID kIsothermReportId = 102;
// The summary check box has the same number, but it is added on the options template only, and
// this combo box on the interactive one.
constexpr int kScanCombo = 100;
constexpr int kDensitySlot = 0;
constexpr int kScanSlot = 2;
constexpr int kIsothermSlot = 3;

// The base class is initialised before the constructor body can test the report, so a null report
// has to be handled here.
CFileSpec ReportFile(const CDiffHysteresisReport* report) { return report ? report->GetFileSpec() : CFileSpec(); }

CStr CurveTitle(const GAD& dataSet, unsigned branch, int number) {
    return DFTFormatText(u"%s : %s - %d", dataSet.GetDataSetLabel(), CStr(branch), number);
}

CReportGraphCurve* AddIsothermCurve(CReportGraphData& graph, const CStr& title, std::uint16_t& running) {
    CReportGraphCurve* curve = graph.AddCurve(title, 1, 2, 0);
    if (curve) SetCurveSeriesStyle(*curve, CURVE_LINE, running, 0);
    // Advances even if no curve was added, so the style of the later curves does not depend on
    // that.
    ++running;
    return curve;
}

} // namespace

// --- The change handling of all three ---

bool CDiffHysteresisBaseEditor::HandleModelSpecEvent(zEvent*) {
    OnModelSpecChanged();
    return true;
}

bool CDiffHysteresisBaseEditor::HandleUserSmoothingEvent(zEvent*) {
    OnModelSpecChanged();
    return true;
}

bool CDiffHysteresisBaseEditor::HandleSmoothingChoiceEvent(zEvent*) {
    OnModelSpecChanged();
    return true;
}

void CDiffHysteresisBaseEditor::AddDiffHysteresisSubEditors(int templateId) {
    if (!m_report || !m_fields) return;
    CVHFieldContainerBase& fields = *m_fields;
    m_regularizationEdit = m_report->m_regularization.AddEditor(fields, this, true);
    m_modelEdit = m_report->m_model.AddEditor(fields, 111, 112, 113, 114, this, true, false);
    // Narrows the model choice by the adsorptive of the sample that owns the report.
    DFTFilterByAdsorptive(m_modelEdit, DFTOwningSample(m_report));
    // The interactive template gets the model and smoothing editors but no part check boxes.
    if (templateId != dh_templates::kOptions) return;
    // The boxes are bound to the report's own flags, the ones GetPartKind and GetPartCount read.
    // Their ids do not follow the part order: 101 is the scan graph, which comes last.
    fields.AddField(new CVHCheckField(100, &m_report->m_showSummary));
    fields.AddField(new CVHCheckField(102, &m_report->m_showDensityGraph));
    fields.AddField(new CVHCheckField(103, &m_report->m_showDifferenceGraph));
    fields.AddField(new CVHCheckField(101, &m_report->m_showScanGraph));
}

// --- The options page and dialog ---

CDiffHysteresisReportEditor::CDiffHysteresisReportEditor(CDiffHysteresisReport* report, CContainer* container, int templateId,
                                                         ui::Window* host)
    : CVHEditor(templateId, container, report, ReportFile(report), {}, host), CDiffHysteresisBaseEditor(report, this) {
    if (!report) return;
    // Comes before AttachFields so that the sub-editors are among the fields attached.
    AddDiffHysteresisSubEditors(templateId);
    AttachFields();
    SetTitle(report->GetReportName());
    QueryFileStateAndLock(true);
}

CDiffHysteresisReportEditor::~CDiffHysteresisReportEditor() = default;

CDiffHysteresisReportDlg::CDiffHysteresisReportDlg(CVHEditorBase* parent, CDiffHysteresisReport* report)
    : CInteractiveModalDialog(parent, dh_templates::kOptions, *report), CDiffHysteresisBaseEditor(report, this) {
    AddDiffHysteresisSubEditors(dh_templates::kOptions);
}

CDiffHysteresisReportDlg::~CDiffHysteresisReportDlg() = default;

bool CDiffHysteresisReportDlg::OnInitDialog() {
    const bool result = CInteractiveModalDialog::OnInitDialog();
    if (m_report) SetWindowText(m_report->GetReportName().Str());
    return result;
}

// --- The interactive editor ---

CDiffHysteresisInteractiveEditor::CDiffHysteresisInteractiveEditor(CDiffHysteresisReport* report, std::shared_ptr<GADList> list,
                                                                   CContainer* container, ui::Window* host)
    : CDiffHysteresisReportEditor(report, container, dh_templates::kInteractive, host),
      CInteractiveReport(this, container, report, nullptr, list), m_dataSets(std::move(list)) {
    // Without a report or data there is no combo box and no graph; the methods below repeat the
    // test because they can still be called.
    if (!m_report || !m_dataSets || m_dataSets->GetCount() == 0) return;
    m_scanCombo = AddTypedField(new CVHComboBoxTypedField<int>(kScanCombo, &m_selectedScan));
    if (m_scanCombo)
        m_scanCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                     &CDiffHysteresisInteractiveEditor::OnScanSelected);
    // The slots have to exist before Recompute at the end, whose update fills them.
    for (int slot : {kDensitySlot, kScanSlot, kIsothermSlot}) CreatePlainGraph(slot, false);
    FillScanCombo();
    Recompute();
}

CDiffHysteresisInteractiveEditor::~CDiffHysteresisInteractiveEditor() { m_dataSets.reset(); }

void CDiffHysteresisInteractiveEditor::FillScanCombo() {
    // The base constructor attached its fields before the combo box was added, so they are
    // attached again here.
    AttachFields();
    if (!m_scanCombo || !m_dataSets || m_dataSets->GetCount() == 0) return;
    m_scanCombo->ResetContent();
    // The item value is the scan number itself and 0 stands for all, so the value can go straight
    // into m_selectedScan.
    m_scanCombo->AddItem(CStr(res::IDS_DH_ALL_SCANS), 0, m_selectedScan == 0);
    // One cycle is the desorption branch alone: no scan to choose.
    const auto scans = static_cast<int>(m_dataSets->GetAt(0).GetScanCount());
    if (scans > 1)
        for (int k = 1; k <= scans; ++k) m_scanCombo->AddItem(DFTFormatText(u"%d", k), k, k == m_selectedScan);
    m_scanCombo->LoadControl();
}

void CDiffHysteresisInteractiveEditor::Recompute() {
    if (!m_report || !m_dataSets || m_dataSets->GetCount() == 0) return;
    // Runs before the update, because FillGraph reads the loop result this leaves in the report.
    m_report->DoPlotReport(*m_dataSets, m_report->GetSampleCount(*m_dataSets));
    CInteractiveReport::OnUpdate();
}

int CDiffHysteresisInteractiveEditor::OnScanSelected(zEvent*) {
    if (m_scanCombo) {
        const int index = m_scanCombo->GetCurSel();
        // With nothing selected the index is negative and the former choice stays.
        if (index >= 0) m_selectedScan = m_scanCombo->GetItemValue(index);
    }
    CInteractiveReport::OnUpdate();
    return 1;
}

void CDiffHysteresisInteractiveEditor::SetupGraph(int slot, CReportGraphData& graph) {
    if (!m_report) return;
    if (slot == kDensitySlot) m_report->SetupDensityGraph(graph, CDiffHysteresisReport::eMapDensity);
    if (slot == kScanSlot) m_report->SetupScanGraph(graph);
    if (slot == kIsothermSlot) SetupHysteresisIsothermGraph(graph);
}

void CDiffHysteresisInteractiveEditor::FillGraph(int slot, CReportGraphData& graph) {
    if (!m_report || !m_dataSets || m_dataSets->GetCount() == 0) return;
    // Handled before the result is tested: the isotherm is drawn from the measured points, so it
    // stays visible when the calculation fails.
    if (slot == kIsothermSlot) {
        AddIsothermCurves(graph);
        return;
    }
    if (slot != kDensitySlot && slot != kScanSlot) return;
    if (!m_report->GetLoopCalc().IsDone()) {
        // The failure message needs both a recorded failure and more than one scan. With a single
        // scan there is nothing to subtract, so the no-scans text is shown even if a failure is
        // recorded.
        const unsigned message = m_report->HasCalcFailure() && m_dataSets->GetAt(0).GetScanCount() > 1 ? res::IDS_DH_CALC_FAILED
                                                                                                       : res::IDS_DH_NO_SCANS;
        ShowSlotError(slot, CStr(message), CStr(res::IDS_INTERACTIVE_ERROR));
        return;
    }
    // Removes a message left by an earlier run that had no result.
    HideSlotError(slot);
    if (slot == kDensitySlot) m_report->FillDensityData(graph, CDiffHysteresisReport::eMapDensity);
    else m_report->AddScanCurves(graph, m_selectedScan - 1);
}

void CDiffHysteresisInteractiveEditor::SetupHysteresisIsothermGraph(CReportGraphData& graph) {
    graph.SetPlaceholderContext(GetUnitsContextGasLib());
    graph.SetTitleText(CTableCellText(CStr(res::IDS_DH_ISOTHERM), {}));
    CReportGraphAxis* x = graph.AddAxis(0, 1, CStr(res::IDS_DFT_ISOTHERM_X_TITLE));
    x->units = UT_RelativePressure();
    x->linear = 1;
    SetAxisScaleFlags(*x, false, false);
    // The relative pressure axis is fixed from 0 to 1; the amount axis below gets a lower limit
    // only.
    x->min = 0.0;
    x->max = 1.0;
    CReportGraphAxis* y = graph.AddAxis(2, 2, CStr(res::IDS_DFT_ISOTHERM_Y_TITLE));
    y->units = UT_GasAmountAdsorbed();
    y->linear = 1;
    SetAxisScaleFlags(*y, false, true);
    y->min = 0.0;
}

void CDiffHysteresisInteractiveEditor::AddIsothermCurves(CReportGraphData& graph) {
    graph.ClearCurves();
    if (!m_dataSets || m_dataSets->GetCount() == 0) return;
    const GAD& dataSet = m_dataSets->GetAt(0);
    std::uint16_t running = 0;
    const auto scans = static_cast<int>(dataSet.GetScanCount());
    for (int n = 0; n < scans; ++n) {
        // The first cycle supplies the adsorption curve, drawn whatever scan is selected, and then
        // its desorption curve like any other.
        if (n == 0) {
            if (CReportGraphCurve* curve = AddIsothermCurve(graph, CurveTitle(dataSet, res::IDS_DH_ADSORPTION, 1), running)) {
                std::vector<double> xs, ys;
                dataSet.CollectPointColumns(xs, ys, GAD::kRelativeColumn, kIsothermReportId, dataSet.range, GAD_ADSORPTION);
                curve->SetPoints(std::move(xs), std::move(ys));
            }
        }
        // Keeps the chosen scan and the one before it, matching the pair in AddScanCurves. A
        // selection of 3 passes n = 1 and n = 2, titled 2 and 3.
        if (m_selectedScan != 0 && m_selectedScan != n + 1 && m_selectedScan != n + 2) continue;
        CReportGraphCurve* curve = AddIsothermCurve(graph, CurveTitle(dataSet, res::IDS_DH_DESORPTION, n + 1), running);
        if (!curve) continue;
        std::vector<double> xs, ys;
        if (n == 0) {
            // The first desorption branch comes from the data set's main points; later ones are
            // fetched by scan index, starting at 1.
            dataSet.CollectPointColumns(xs, ys, GAD::kRelativeColumn, kIsothermReportId, dataSet.range, GAD_DESORPTION);
        } else {
            GADPointTable relative, absolute;
            // Fills two tables, of which only the relative one is plotted, to suit the relative
            // pressure axis.
            dataSet.CollectScanPoints(relative, absolute, static_cast<std::uint32_t>(n), 1);
            for (const CVHPoint& point : relative) {
                xs.push_back(point.X());
                ys.push_back(point.Y());
            }
        }
        curve->SetPoints(std::move(xs), std::move(ys));
    }
}

void CDiffHysteresisInteractiveEditor::OnSizeHook(unsigned, int cx, int cy) {
    LayoutInteractiveWindows(cx, cy, nullptr, nullptr, nullptr, nullptr);
}
