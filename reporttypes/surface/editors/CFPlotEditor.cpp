/*
 * Edits the f-plot options in place and loads the reference isotherm that the kind keeps as its
 * own points. Choosing a file leads from OnChooseReference to UseReferenceFile, which has
 * LoadReferencePoints read the sample and then replaces points and file name together. Plot fields
 * are bound directly to the report's members, so the report must outlive the page.
 */
#include "reporttypes/surface/editors/CFPlotEditor.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "foundation/LogDispatch.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypebase/SampleFileOpener.h"
#include "reporttypes/surface/editors/SurfaceEditorFields.h"
#include "reporttypes/surface/editors/SurfaceEditorFiles.h"
#include "reporttypes/surface/fplot/CFPlotReportType.h"

namespace {

using surface_editors::AddCheck;
using surface_editors::AddNumber;
using surface_editors::FieldDesc;

constexpr unsigned kFPlotChooseTitle = 1613;
constexpr unsigned kFPlotCannotOpen = 5593;
constexpr std::int32_t kFPlotSampleFolder = 1;

CFileSpec FPlotFile(const CFPlotReportType* report) { return report ? report->GetFileSpec() : CFileSpec(); }

} // namespace

// Reads into a local table and swaps it in at the very end, so `points` is unchanged on each
// failing path: no sample, a nonzero result from FillDataSet, or an empty data set.
bool LoadReferencePoints(const CFileSpec& file, GADPointTable& points) {
    std::unique_ptr<IGADSample> sample = OpenSampleFile(file);
    if (!sample) return false;
    // The data set is built on a raw pointer to the sample, which `sample` keeps alive until the
    // function returns.
    GAD dataSet(sample.get());
    if (sample->FillDataSet(dataSet) != 0 || dataSet.points.GetCount() == 0) return false;
    GADPointTable read;
    read.SetSize(dataSet.points.GetCount());
    std::uint16_t k = 0;
    for (const auto& row : dataSet.points)
        read[k++] = CVHPoint(row.Values.Columns[GAD::kRelativeColumn], row.Values.Columns[GAD::kQuantityColumn]);
    // The caller's former points leave with `read` when the function ends.
    points.SwapElements(read);
    return true;
}

CFPlotEditor::CFPlotEditor(CFPlotReportType* report, CContainer* container)
    : CVHEditor(report ? report->GetOptionsDialogId() : 0, container, report, FPlotFile(report)), m_pReport(report) {
    // Without a report the page has dialog id 0 and gets no fields, since each one binds to a
    // member of the report.
    if (!m_pReport) return;
    CFPlotReportType& r = *m_pReport;
    CPlotData& plot = r.m_PlotOptions;
    AddField(new CVHButtonField(kReferenceButton, this, &CFPlotEditor::OnChooseReference));
    // The pressures button is added only when the dialog has that control; the fields below are
    // added without such a test.
    if (GetDlgItem(11020)) AddField(new CVHButtonField(11020, this, &CFPlotEditor::OnEditReportPressures));
    AddCheck(*this, 11016, &r.m_fTable);
    CVHCheckField* graph = AddCheck(*this, 11014, &r.m_fGraph);
    CVHCheckField* overlays = AddCheck(*this, 11046, &plot.flags[ePlotOverlays]);
    CVHCheckField* xAuto = AddCheck(*this, 11032, &plot.flags[ePlotAutoScaleX]);
    // In each limits pair At(0) belongs to the x axis and At(1) to the y axis. The x ends are
    // relative pressures bounded by 0 and 1, while the y ends carry no unit and run from -1000 to
    // 1000.
    CVHNumericEditField* xMin = AddNumber(*this, 11034, &plot.limits[ePlotScaleMin].At(0),
                                          FieldDesc(UT_RelativePressure(), 11, 9, 0.0, 1.0), 11057, 0);
    CVHNumericEditField* xMax = AddNumber(*this, 11035, &plot.limits[ePlotScaleMax].At(0),
                                          FieldDesc(UT_RelativePressure(), 11, 9, 0.0, 1.0), 0, 11051);
    CVHCheckField* yAuto = AddCheck(*this, 11033, &plot.flags[ePlotAutoScaleY]);
    CVHNumericEditField* yMin = AddNumber(*this, 11036, &plot.limits[ePlotScaleMin].At(1),
                                          FieldDesc(CUnits(), 9, 4, -1000.0, 1000.0), 11060, 0);
    CVHNumericEditField* yMax = AddNumber(*this, 11037, &plot.limits[ePlotScaleMax].At(1),
                                          FieldDesc(CUnits(), 9, 4, -1000.0, 1000.0), 11052, 0);
    // Takes the fields created above, so it has to follow them; it links the graph check box and
    // the autoscale boxes with the limits they concern.
    surface_editors::AddPlotRules(*this, graph, overlays, xAuto, yAuto, xMin, xMax, yMin, yMax);
    // The reference path is plain window text and not a bound field, so it is written here and
    // again in UseReferenceFile.
    if (ui::Window* text = GetDlgItem(kReferenceText)) text->SetWindowText(r.m_ReferenceFile.GetFullPath().Str());
    AttachFields();
    QueryFileStateAndLock(true);
}

CFPlotEditor::~CFPlotEditor() = default;

int CFPlotEditor::OnChooseReference(zEvent*) {
    const CFileSpec chosen =
        surface_editors::ChooseSurfaceFile(kFPlotSampleFolder, CStr(u"*.SMP"), kFPlotChooseTitle, 1);
    // A cancelled chooser gives an empty file spec, which leaves the present reference alone.
    if (!chosen.IsEmpty()) UseReferenceFile(chosen);
    return 0;
}

bool CFPlotEditor::UseReferenceFile(const CFileSpec& file) {
    if (!m_pReport) return false;
    // Read apart, so that a file that is no sample keeps the reference the kind had.
    GADPointTable points;
    if (!LoadReferencePoints(file, points)) {
        ShowMessage(surface_editors::FillMessage(kFPlotCannotOpen, file.GetFullPath()), GetWindow());
        return false;
    }
    // Points and file name change together, and only after a successful read, so the path shown
    // names the file the points came from. The old points end up in the local table and go with
    // it.
    m_pReport->m_ReferencePoints.SwapElements(points);
    m_pReport->m_ReferenceFile = file;
    if (ui::Window* text = GetDlgItem(kReferenceText)) text->SetWindowText(file.GetFullPath().Str());
    RefreshFields();
    SetModified(true);
    return true;
}

int CFPlotEditor::OnEditReportPressures(zEvent*) {
    if (m_pReport) m_pReport->EditReportPressures(this, nullptr, nullptr);
    return 0;
}
