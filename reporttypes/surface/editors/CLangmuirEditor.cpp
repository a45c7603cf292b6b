/*
 * Builds one set of Langmuir option fields for two hosts, an editor page and a modal dialog.
 * AddLangmuirFields binds each field to the report's own members, so edits act on the report
 * itself, and links the fields by plot and by fit window. Both hosts send their pressures button
 * to the same helper. The page accepts a null report and stays empty, whereas the dialog needs a
 * real one.
 */
#include "reporttypes/surface/editors/CLangmuirEditor.h"

#include "datafiles/CCoordSubset.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypes/surface/editors/SurfaceEditorFields.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "resources/ids/LangmuirReport.h"

namespace {

using surface_editors::AddCheck;
using surface_editors::AddNumber;
using surface_editors::FieldDesc;

// Lets the page's base initialiser cope with a null report, before the constructor body can test
// for it.
CFileSpec LangmuirFile(const CLangmuirReportType* report) { return report ? report->GetFileSpec() : CFileSpec(); }

// The fit window's own format, its limits 0 to 1000 mmHg.
TNumericDesc<double> FitWindowDesc() {
    // A copy, so that the narrower limits apply to the two fit fields and not to the shared
    // pressure descriptor.
    TNumericDesc<double> desc = DPressureAbs::Descriptor();
    desc.lowerLimit = 0.0;
    desc.upperLimit = 1000.0;
    return desc;
}

// Shared by the page and the dialog. It hands over the report's own pressure table and the flag
// for using it, so both hosts edit the same data.
void EditLangmuirPressures(CLangmuirReportType* report, CVHEditorBase* editor) {
    if (report)
        report->EditReportPressures(editor, &report->m_ReportPressures,
                                    reinterpret_cast<std::uint16_t*>(&report->m_UseReportPressures));
}

} // namespace

// `fields` receives the controls and `pressures` receives the button's click; both callers pass
// the same object for the two. The template parameter exists because the button needs a pointer to
// a member of the concrete class, so Editor must have an OnEditReportPressures that takes a zEvent
// pointer.
template <class Editor>
void AddLangmuirFields(CVHFieldContainerBase& fields, CLangmuirReportType& r, Editor* pressures) {
    // The transform and volume limits are applied with both signs, so a y axis may start below
    // zero. An upper limit of 500, for instance, would allow -500 to 500.
    const double transformLimit = DLangmuirTransform::Descriptor().upperLimit;
    const double volumeLimit = DVolumeAds::Descriptor().upperLimit;
    CPlotData& transform = r.m_TransformPlot;
    CPlotData& isotherm = r.m_IsothermPlot;
    AddCheck(fields, 11016, &r.m_ShowTable);
    CVHCheckField* plot = AddCheck(fields, 11014, &r.m_ShowTransformPlot);
    CVHCheckField* overlays = AddCheck(fields, 11046, &transform.flags[ePlotOverlays]);
    CVHCheckField* xAuto = AddCheck(fields, 11032, &transform.flags[ePlotAutoScaleX]);
    CVHCheckField* yAuto = AddCheck(fields, 11033, &transform.flags[ePlotAutoScaleY]);
    // As on both plots here, At(0) is the x end and At(1) the y end of a limits pair.
    CVHNumericEditField* xMin = AddNumber(fields, 11034, &transform.limits[ePlotScaleMin].At(0),
                                          FieldDesc(UT_GasPressure(), 10, 5, 0.0, 1000.0), 11057, 0);
    CVHNumericEditField* xMax = AddNumber(fields, 11035, &transform.limits[ePlotScaleMax].At(0),
                                          FieldDesc(UT_GasPressure(), 10, 5, 0.0, 1000.0), 0, 11051);
    // The two y units list their parts in opposite orders, as the stored labels always did.
    CVHNumericEditField* yMin =
        AddNumber(fields, 11036, &transform.limits[ePlotScaleMin].At(1),
                  FieldDesc(UT_GasPressure().Combine(UT_GasAmountAdsorbedInv()), 9, 3, -transformLimit, transformLimit),
                  11060, 0);
    CVHNumericEditField* yMax =
        AddNumber(fields, 11037, &transform.limits[ePlotScaleMax].At(1),
                  FieldDesc(UT_GasAmountAdsorbedInv().Combine(UT_GasPressure()), 9, 3, -transformLimit, transformLimit),
                  0, 11052);
    // The second group repeats the pattern for the isotherm plot with its own control ids and its
    // own CPlotData, so the two plots are scaled independently.
    CVHCheckField* isoPlot = AddCheck(fields, 11015, &r.m_ShowIsothermPlot);
    CVHCheckField* isoOverlays = AddCheck(fields, 11047, &isotherm.flags[ePlotOverlays]);
    CVHCheckField* isoXAuto = AddCheck(fields, 11040, &isotherm.flags[ePlotAutoScaleX]);
    CVHCheckField* isoYAuto = AddCheck(fields, 11041, &isotherm.flags[ePlotAutoScaleY]);
    CVHNumericEditField* isoXMin = AddNumber(fields, 11042, &isotherm.limits[ePlotScaleMin].At(0),
                                             FieldDesc(UT_GasPressure(), 10, 5, 0.0, 1000.0), 11061, 0);
    CVHNumericEditField* isoXMax = AddNumber(fields, 11043, &isotherm.limits[ePlotScaleMax].At(0),
                                             FieldDesc(UT_GasPressure(), 11, 6, 0.0, 1000.0), 0, 11053);
    CVHNumericEditField* isoYMin = AddNumber(fields, 11044, &isotherm.limits[ePlotScaleMin].At(1),
                                             FieldDesc(UT_GasAmountAdsorbed(), 9, 4, -volumeLimit, volumeLimit), 11062, 0);
    CVHNumericEditField* isoYMax = AddNumber(fields, 11045, &isotherm.limits[ePlotScaleMax].At(1),
                                             FieldDesc(UT_GasAmountAdsorbed(), 9, 4, -volumeLimit, volumeLimit), 0, 11054);
    // The fit window is bound to the report's stored ends, with limits that differ from those of
    // the shared descriptor.
    CVHNumericEditField* from = AddNumber(fields, 11678, &r.m_LangmuirFrom, FitWindowDesc(), 0, 0);
    CVHNumericEditField* to = AddNumber(fields, 11679, &r.m_LangmuirTo, FitWindowDesc(), 0, 11680);
    fields.AddField(new CVHButtonField(11017, pressures, &Editor::OnEditReportPressures));

    // The rules take field pointers, so they come after all the fields. Each call gets the fields
    // of one plot only; mixing the groups would let one plot's check boxes govern the other's
    // limits.
    surface_editors::AddPlotRules(fields, plot, overlays, xAuto, yAuto, xMin, xMax, yMin, yMax);
    surface_editors::AddPlotRules(fields, isoPlot, isoOverlays, isoXAuto, isoYAuto, isoXMin, isoXMax, isoYMin, isoYMax);
    // Pairs the two fit ends so that they are handled as a lower and an upper value and not as
    // unrelated numbers.
    AddMinMaxSubEditor(&fields, from, to);
}

// The template body is in this source file and the header only declares it, so these two
// instantiations are what other sources can link to. A further host class needs a line of its own
// here.
template void AddLangmuirFields<CLangmuirEditor>(CVHFieldContainerBase&, CLangmuirReportType&, CLangmuirEditor*);
template void AddLangmuirFields<CLangmuirDlg>(CVHFieldContainerBase&, CLangmuirReportType&, CLangmuirDlg*);

CLangmuirEditor::CLangmuirEditor(CLangmuirReportType* report, CContainer* container)
    : CVHEditor(res::IDD_LANGMUIR_OPTIONS, container, report, LangmuirFile(report)), m_pReport(report) {
    if (!m_pReport) return;
    AddLangmuirFields(*this, *m_pReport, this);
    // Comes after AddLangmuirFields, so that the complete set of fields is attached to the
    // controls.
    AttachFields();
    QueryFileStateAndLock(true);
}

CLangmuirEditor::~CLangmuirEditor() = default;

int CLangmuirEditor::OnEditReportPressures(zEvent*) {
    EditLangmuirPressures(m_pReport, this);
    return 0;
}

CLangmuirDlg::CLangmuirDlg(CVHEditorBase* owner, CLangmuirReportType* report)
    : CInteractiveModalDialog(owner, res::IDD_LANGMUIR_OPTIONS, *report), m_pReport(report) {
    // The base initialiser has already dereferenced `report`, so a caller must never pass null
    // here, unlike for the page.
    AddLangmuirFields(*this, *m_pReport, this);
}

CLangmuirDlg::~CLangmuirDlg() = default;

int CLangmuirDlg::OnEditReportPressures(zEvent*) {
    EditLangmuirPressures(m_pReport, this);
    return 0;
}
