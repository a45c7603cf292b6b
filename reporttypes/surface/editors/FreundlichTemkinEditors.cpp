/*
 * Builds the options pages of the Freundlich and Temkin reports by binding dialog controls to
 * members of the report. Each constructor adds its own fields first: the monolayer capacity, a
 * heat of adsorption for Temkin, and the axis ranges of the fit plot. Shared helpers then add the
 * optional controls and set which check box enables which field. A field has to exist before a
 * rule can name it, so the fields of a group are created first and linked afterwards. Attaching
 * the fields and asking for the file lock end each constructor. With a null report the page stays
 * empty.
 */
#include "editor/containers/CContainer.h"
#include "editor/fields/CUnitText.h"
#include "editor/fields/CVHButtonField.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypes/surface/editors/CFreundlichEditor.h"
#include "reporttypes/surface/editors/CTemkinEditor.h"
#include "reporttypes/surface/editors/SurfaceEditorFields.h"
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"
#include "reporttypes/surface/temkin/CTemkinReportType.h"
#include "resources/ids/FreundlichReport.h"

namespace {

using surface_editors::AddCheck;
using surface_editors::AddNumber;
using surface_editors::FieldDesc;

// Bounds the ranges of the adsorbed amount on both sides, from -10000 to 10000. The isotherm plot
// uses it on both pages, and the Temkin fit plot uses it for its y axis.
constexpr double kFTVolumeLimit = 10000.0;

// The base class is initialised before the constructor body can test the report for null, so the
// null case has to be answered here, with a default file spec.
template <class Kind>
CFileSpec FTFile(const Kind* report) {
    return report ? report->GetFileSpec() : CFileSpec();
}

// The part switches and the report-pressures button exist on some templates only; absent, the
// switches keep their stored values.
template <class Editor, class Kind>
void AddFTOptionalFields(Editor& editor, Kind& r) {
    // Editor is a template parameter so that the button can call the page's own handler. A page
    // passed here therefore needs an OnEditReportPressures that takes a zEvent pointer and returns
    // int.
    if (editor.GetDlgItem(11020)) editor.AddField(new CVHButtonField(11020, &editor, &Editor::OnEditReportPressures));
    // Control 11930 stands for the whole trio: when it is present, 11931 and 11932 are added
    // without a test of their own. A template must carry all three or none.
    if (editor.GetDlgItem(11930)) {
        AddCheck(editor, 11930, &r.m_fSwitch3610);
        AddCheck(editor, 11931, &r.m_fSwitch3611);
        AddCheck(editor, 11932, &r.m_fSwitch3612);
    }
}

// The x-range unit text follows the pressure-symbol choice: mmHg (38) or the other (39).
CUnitText* AddPressureUnitText(CVHFieldContainerBase& fields, unsigned mmHgText, unsigned otherText) {
    // The text tracks the application's choice of pressure symbol, not a member of the report. It
    // is returned so that the fit plot's group can disable it together with the x range.
    auto* text = new CUnitText(11051, GetUnitSelectionGasPressureSym(),
                               {CUnitText::SChoiceText{38, mmHgText}, CUnitText::SChoiceText{39, otherText},
                                CUnitText::SChoiceText{}});
    fields.AddField(text);
    return text;
}

// The isotherm plot's group: 11015 enables only its three checks; the ranges follow their
// automatic switches alone, whatever 11015 says.
void AddFTIsothermGroup(CVHFieldContainerBase& fields, std::int16_t* show, CPlotData& plot, int yWidth, bool pairX) {
    CVHCheckField* isoPlot = AddCheck(fields, 11015, show);
    CVHCheckField* overlays = AddCheck(fields, 11047, &plot.flags[ePlotOverlays]);
    CVHCheckField* xAuto = AddCheck(fields, 11040, &plot.flags[ePlotAutoScaleX]);
    CVHCheckField* yAuto = AddCheck(fields, 11041, &plot.flags[ePlotAutoScaleY]);
    // Index 0 of the limits is the x axis and index 1 the y axis. The label id goes with the
    // minimum and the unit id with the maximum, so each range has one of each.
    CVHNumericEditField* xMin = AddNumber(fields, 11042, &plot.limits[ePlotScaleMin].At(0),
                                          FieldDesc(UT_GasPressure(), 11, 6, 0.0, 1000.0), 11061, 0);
    CVHNumericEditField* xMax = AddNumber(fields, 11043, &plot.limits[ePlotScaleMax].At(0),
                                          FieldDesc(UT_GasPressure(), 11, 6, 0.0, 1000.0), 0, 11053);
    CVHNumericEditField* yMin = AddNumber(fields, 11044, &plot.limits[ePlotScaleMin].At(1),
                                          FieldDesc(UT_GasAmountAdsorbed(), yWidth, 4, -kFTVolumeLimit, kFTVolumeLimit),
                                          11062, 0);
    CVHNumericEditField* yMax = AddNumber(fields, 11045, &plot.limits[ePlotScaleMax].At(1),
                                          FieldDesc(UT_GasAmountAdsorbed(), yWidth, 4, -kFTVolumeLimit, kFTVolumeLimit),
                                          0, 11054);
    // The casts give the list a single element type. Without them the braced list mixes pointer
    // types and does not compile.
    for (CVHField* dependent : {static_cast<CVHField*>(overlays), static_cast<CVHField*>(xAuto),
                                static_cast<CVHField*>(yAuto)})
        isoPlot->EnableWhenChecked(dependent, false);
    xAuto->EnableWhenUnchecked(xMin, false);
    xAuto->EnableWhenUnchecked(xMax, false);
    yAuto->EnableWhenUnchecked(yMin, false);
    yAuto->EnableWhenUnchecked(yMax, false);
    // The Freundlich page passes true and the Temkin page false, so only the former joins its
    // isotherm x limits as a pair. The y limits are joined on both.
    if (pairX) MakeMinMaxSubEditor(&fields, xMin, xMax);
    MakeMinMaxSubEditor(&fields, yMin, yMax);
}

// The fit plot's group: 11014 enables its three checks and, through them, the four ranges;
// 11032 disables the x ranges and the unit text, 11033 the y ranges; only the y ranges pair.
void AddFTPlotGroup(CVHFieldContainerBase& fields, CVHCheckField* fitPlot, CVHNumericEditField* xMin,
                    CVHNumericEditField* xMax, CUnitText* unit, CVHNumericEditField* yMin, CVHNumericEditField* yMax,
                    CVHCheckField* overlays, CVHCheckField* xAuto, CVHCheckField* yAuto) {
    // This is the first link of a chain: the plot check governs the automatic-axis checks, which
    // in turn govern the ranges below. With the plot on, x automatic and y manual, the x limits
    // and unit text are disabled while the y limits can be edited.
    for (CVHField* dependent : {static_cast<CVHField*>(overlays), static_cast<CVHField*>(xAuto),
                                static_cast<CVHField*>(yAuto)})
        fitPlot->EnableWhenChecked(dependent, true);
    for (CVHField* dependent : {static_cast<CVHField*>(xMin), static_cast<CVHField*>(xMax), static_cast<CVHField*>(unit)})
        xAuto->EnableWhenUnchecked(dependent, true);
    yAuto->EnableWhenUnchecked(yMin, true);
    yAuto->EnableWhenUnchecked(yMax, true);
    MakeMinMaxSubEditor(&fields, yMin, yMax);
}

} // namespace

// The fields receive the addresses of the report's own members, so the report has to outlive the
// page. A null report gives template id 0 and no fields.
CFreundlichEditor::CFreundlichEditor(CFreundlichReportType* report, CContainer* container)
    : CVHEditor(report ? report->GetOptionsDialogId() : 0, container, report, FTFile(report)), m_pReport(report) {
    if (!m_pReport) return;
    CFreundlichReportType& r = *m_pReport;
    CVHCheckField* useVm = AddCheck(*this, 100, &r.m_fUseMonolayerCapacity);
    // No FieldDesc is passed here, unlike the plot limits, which are plain doubles and need their
    // format and bounds spelled out.
    CVHField* vm = AddField(new CVHNumericEditField(101, &r.m_MonolayerCapacity, 0, 102));
    useVm->EnableWhenChecked(vm, true);
    AddFTOptionalFields(*this, r);
    CPlotData& plot = r.m_FreundlichPlotOptions;
    AddCheck(*this, 11016, &r.m_fTabularReport);
    CVHCheckField* fitPlot = AddCheck(*this, 11014, &r.m_fFreundlichPlot);
    CVHCheckField* overlays = AddCheck(*this, 11046, &plot.flags[ePlotOverlays]);
    CVHCheckField* xAuto = AddCheck(*this, 11032, &plot.flags[ePlotAutoScaleX]);
    // These limits are logarithms. Read in base ten, -5 to 3 spans pressures from 0.00001 to 1000,
    // and the top equals the 1000 allowed on the isotherm's pressure axis. The unit comes from the
    // separate text 11051, so neither field names a unit control.
    CVHNumericEditField* xMin =
        AddNumber(*this, 11034, &plot.limits[ePlotScaleMin].At(0), FieldDesc(UT_GasLogPressure(), 7, 5, -5.0, 3.0), 11057, 0);
    CVHNumericEditField* xMax =
        AddNumber(*this, 11035, &plot.limits[ePlotScaleMax].At(0), FieldDesc(UT_GasLogPressure(), 7, 5, -5.0, 3.0), 0, 0);
    CUnitText* unit = AddPressureUnitText(*this, res::IDS_FREUNDLICH_UNIT_LOG_MMHG, res::IDS_FREUNDLICH_UNIT_LOG_OTHER);
    CVHCheckField* yAuto = AddCheck(*this, 11033, &plot.flags[ePlotAutoScaleY]);
    // The y minimum's entry width of 1 is the page's own (a narrow entry box, no truncation).
    CVHNumericEditField* yMin = AddNumber(*this, 11036, &plot.limits[ePlotScaleMin].At(1),
                                          FieldDesc(UT_GasLogAmountAdsorbed(), 1, 4, -4.0, 4.0), 11060, 0);
    // The y axis is logarithmic too: an upper limit of 4 is 10 to the 4th, or 10000, the same
    // ceiling as kFTVolumeLimit.
    CVHNumericEditField* yMax = AddNumber(*this, 11037, &plot.limits[ePlotScaleMax].At(1),
                                          FieldDesc(UT_GasLogAmountAdsorbed(), 6, 4, -4.0, 4.0), 11052, 0);
    AddFTPlotGroup(*this, fitPlot, xMin, xMax, unit, yMin, yMax, overlays, xAuto, yAuto);
    AddFTIsothermGroup(*this, &r.m_fIsothermPlot, r.m_IsothermPlotOptions, 10, true);
    // These calls stay last, after every field and enabling rule has been set up. A new field
    // belongs above them.
    AttachFields();
    QueryFileStateAndLock(true);
}

CFreundlichEditor::~CFreundlichEditor() = default;

// Called by button 11020, which exists only on templates that have that control.
int CFreundlichEditor::OnEditReportPressures(zEvent*) {
    if (m_pReport) m_pReport->EditReportPressures(this, nullptr, nullptr);
    return 0;
}

// Follows the Freundlich page, with three differences: a heat of adsorption with its own check,
// natural logarithms on the x axis, and the adsorbed amount itself, not its logarithm, on the y
// axis.
CTemkinEditor::CTemkinEditor(CTemkinReportType* report, CContainer* container)
    : CVHEditor(report ? report->GetOptionsDialogId() : 0, container, report, FTFile(report)), m_pReport(report) {
    if (!m_pReport) return;
    CTemkinReportType& r = *m_pReport;
    CVHCheckField* useVm = AddCheck(*this, 100, &r.m_fUseMonolayerCapacity);
    CVHField* vm = AddField(new CVHNumericEditField(101, &r.m_MonolayerCapacity, 0, 102));
    useVm->EnableWhenChecked(vm, true);
    CVHCheckField* useHeat = AddCheck(*this, 103, &r.m_fUseHeatOfAdsorption);
    // A heat below the format's floor could never be confirmed on the page.
    const double floor = DHeatOfAdsorption::Descriptor().lowerLimit;
    // This changes the report itself as the page opens, and has to run before the field is made on
    // the value. With a floor of 1, a stored 0 would become 1, while a stored 5 would stay 5.
    if (r.m_HeatOfAdsorption.Get() < floor) r.m_HeatOfAdsorption = DHeatOfAdsorption(floor);
    CVHField* heat = AddField(new CVHNumericEditField(104, &r.m_HeatOfAdsorption, 105, 0));
    useHeat->EnableWhenChecked(heat, true);
    AddFTOptionalFields(*this, r);
    CPlotData& plot = r.m_TemkinPlotOptions;
    AddCheck(*this, 11016, &r.m_fTabularReport);
    CVHCheckField* fitPlot = AddCheck(*this, 11014, &r.m_fTemkinPlot);
    CVHCheckField* overlays = AddCheck(*this, 11046, &plot.flags[ePlotOverlays]);
    CVHCheckField* xAuto = AddCheck(*this, 11032, &plot.flags[ePlotAutoScaleX]);
    // The natural-log counterpart of the Freundlich range: e to the 7th is about 1097, just above
    // 1000, and e to the -12th is about 0.000006.
    CVHNumericEditField* xMin =
        AddNumber(*this, 11034, &plot.limits[ePlotScaleMin].At(0), FieldDesc(UT_GasLnPressure(), 9, 5, -12.0, 7.0), 11057, 0);
    CVHNumericEditField* xMax =
        AddNumber(*this, 11035, &plot.limits[ePlotScaleMax].At(0), FieldDesc(UT_GasLnPressure(), 9, 5, -12.0, 7.0), 0, 0);
    CUnitText* unit = AddPressureUnitText(*this, res::IDS_TEMKIN_UNIT_LN_MMHG, res::IDS_TEMKIN_UNIT_LN_OTHER);
    CVHCheckField* yAuto = AddCheck(*this, 11033, &plot.flags[ePlotAutoScaleY]);
    // The amount is plotted directly here, so the limits are the plus and minus 10000 of the
    // isotherm plot and not a few powers of ten.
    CVHNumericEditField* yMin = AddNumber(*this, 11036, &plot.limits[ePlotScaleMin].At(1),
                                          FieldDesc(UT_GasAmountAdsorbed(), 9, 4, -kFTVolumeLimit, kFTVolumeLimit), 11060, 0);
    CVHNumericEditField* yMax = AddNumber(*this, 11037, &plot.limits[ePlotScaleMax].At(1),
                                          FieldDesc(UT_GasAmountAdsorbed(), 9, 4, -kFTVolumeLimit, kFTVolumeLimit), 0, 11052);
    AddFTPlotGroup(*this, fitPlot, xMin, xMax, unit, yMin, yMax, overlays, xAuto, yAuto);
    AddFTIsothermGroup(*this, &r.m_fIsothermPlot, r.m_IsothermPlotOptions, 9, false);
    AttachFields();
    QueryFileStateAndLock(true);
}

CTemkinEditor::~CTemkinEditor() = default;

int CTemkinEditor::OnEditReportPressures(zEvent*) {
    if (m_pReport) m_pReport->EditReportPressures(this, nullptr, nullptr);
    return 0;
}
