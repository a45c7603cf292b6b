/*
 * Puts the BET report's settings on an options page and in a modal dialog. Both call AddBETFields,
 * which ties each check box and number field to a member of the report, so an edit works on the
 * report itself and not on a copy. The pressure button leads back to the editor that owns the
 * fields, and that editor passes the request on to the report.
 */
#include "reporttypes/surface/editors/CBETEditor.h"

#include "datafiles/CCoordSubset.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/editors/SurfaceEditorFields.h"
#include "resources/ids/BETReport.h"

#include <memory>

namespace {

using surface_editors::AddCheck;
using surface_editors::AddNumber;
using surface_editors::FieldDesc;

// Called while the base class is being initialised, before the constructor can test for a null
// report, so it has to cope with null itself.
CFileSpec BETFile(const CBETReportType* report) { return report ? report->GetFileSpec() : CFileSpec(); }

} // namespace

// A template because the page and the dialog share no base class that declares
// OnEditReportPressures, which the button needs as a member function pointer. The report must
// outlive the fields, which hold addresses inside it.
template <class Editor>
void AddBETFields(CVHFieldContainerBase& fields, CBETReportType& r, Editor* pressures) {
    using R = CBETReportType;
    // These two bound the y scales symmetrically around zero: the transform limit for the BET
    // plot, the volume limit for the isotherm plot. The x scales and the fit range all run from 0
    // to 1.
    const double transformLimit = 99.999999;
    const double volumeLimit = 10000.0;
    AddCheck(fields, 11016, &r.m_PartSwitches[R::PART_TABLE]);
    CVHCheckField* betPlot = AddCheck(fields, 11014, &r.m_PartSwitches[R::PART_BET_PLOT]);
    CVHCheckField* betOverlays = AddCheck(fields, 11046, &r.m_GraphFlags[R::FLAG_BET_OVERLAYS]);
    CVHCheckField* betXAuto = AddCheck(fields, 11032, &r.m_GraphFlags[R::FLAG_BET_X_AUTO]);
    CVHCheckField* betYAuto = AddCheck(fields, 11033, &r.m_GraphFlags[R::FLAG_BET_Y_AUTO]);
    CVHNumericEditField* betXMin =
        AddNumber(fields, 11034, &r.m_ScaleCorners[R::CORNER_BET_MIN].At(0), FieldDesc(CUnits(), 10, 8, 0.0, 1.0), 11057, 0);
    CVHNumericEditField* betXMax = AddNumber(fields, 11035, &r.m_ScaleCorners[R::CORNER_BET_MAX].At(0),
                                             FieldDesc(UT_RelativePressure(), 10, 8, 0.0, 1.0), 0, 11051);
    CVHNumericEditField* betYMin =
        AddNumber(fields, 11036, &r.m_ScaleCorners[R::CORNER_BET_MIN].At(1),
                  FieldDesc(UT_GasAmountAdsorbedInv(), 9, 6, -transformLimit, transformLimit), 11060, 0);
    CVHNumericEditField* betYMax =
        AddNumber(fields, 11037, &r.m_ScaleCorners[R::CORNER_BET_MAX].At(1),
                  FieldDesc(UT_GasAmountAdsorbedInv(), 9, 6, -transformLimit, transformLimit), 0, 11052);
    // The isotherm plot repeats the BET plot's set of controls on its own flags and corners, so
    // the two plots are scaled independently.
    CVHCheckField* isoPlot = AddCheck(fields, 11015, &r.m_PartSwitches[R::PART_ISOTHERM_PLOT]);
    CVHCheckField* isoOverlays = AddCheck(fields, 11047, &r.m_GraphFlags[R::FLAG_ISOTHERM_OVERLAYS]);
    CVHCheckField* isoXAuto = AddCheck(fields, 11040, &r.m_GraphFlags[R::FLAG_ISOTHERM_X_AUTO]);
    CVHCheckField* isoYAuto = AddCheck(fields, 11041, &r.m_GraphFlags[R::FLAG_ISOTHERM_Y_AUTO]);
    CVHNumericEditField* isoXMin = AddNumber(fields, 11042, &r.m_ScaleCorners[R::CORNER_ISOTHERM_MIN].At(0),
                                             FieldDesc(CUnits(), 11, 9, 0.0, 1.0), 11061, 0);
    CVHNumericEditField* isoXMax = AddNumber(fields, 11043, &r.m_ScaleCorners[R::CORNER_ISOTHERM_MAX].At(0),
                                             FieldDesc(UT_RelativePressure(), 11, 9, 0.0, 1.0), 0, 11053);
    CVHNumericEditField* isoYMin =
        AddNumber(fields, 11044, &r.m_ScaleCorners[R::CORNER_ISOTHERM_MIN].At(1),
                  FieldDesc(UT_GasAmountAdsorbed(), 9, 4, -volumeLimit, volumeLimit), 11062, 0);
    CVHNumericEditField* isoYMax =
        AddNumber(fields, 11045, &r.m_ScaleCorners[R::CORNER_ISOTHERM_MAX].At(1),
                  FieldDesc(UT_GasAmountAdsorbed(), 9, 4, -volumeLimit, volumeLimit), 0, 11054);
    CVHNumericEditField* from =
        AddNumber(fields, 11678, &r.m_BETFrom, FieldDesc(UT_RelativePressure(), 10, 8, 0.0, 1.0), 0, 0);
    CVHNumericEditField* to =
        AddNumber(fields, 11679, &r.m_BETTo, FieldDesc(UT_RelativePressure(), 10, 8, 0.0, 1.0), 0, 11680);
    fields.AddField(new CVHButtonField(11017, pressures, &Editor::OnEditReportPressures));

    // One call per plot, each given only that plot's fields, so switches of one do not govern the
    // other. The calls come last because they need the pointers of fields already made.
    surface_editors::AddPlotRules(fields, betPlot, betOverlays, betXAuto, betYAuto, betXMin, betXMax, betYMin, betYMax);
    surface_editors::AddPlotRules(fields, isoPlot, isoOverlays, isoXAuto, isoYAuto, isoXMin, isoXMax, isoYMin, isoYMax);
    // Joins the two ends of the fit range into one pair; the scale limits above are handled by the
    // plot rules instead.
    MakeMinMaxSubEditor(&fields, from, to);
}

// The template's body is visible only in this source file, so both editors are instantiated here;
// a further editor class needs its own line or it will not link.
template void AddBETFields<CBETEditor>(CVHFieldContainerBase&, CBETReportType&, CBETEditor*);
template void AddBETFields<CBETDlg>(CVHFieldContainerBase&, CBETReportType&, CBETDlg*);

CBETEditor::CBETEditor(CBETReportType* report, CContainer* container)
    : CVHEditor(report ? report->GetOptionsDialogId() : 0, container, report, BETFile(report)), m_pReport(report) {
    // A null report gives template id 0 and an empty file above, and the page then gets no fields
    // and no lock.
    if (!m_pReport) return;
    AddBETFields(*this, *m_pReport, this);
    // Attaching follows AddBETFields, so that the complete set of fields is there to be attached.
    AttachFields();
    QueryFileStateAndLock(true);
}

CBETEditor::~CBETEditor() = default;

// Passes the address of the report's own pressure list, so no copy has to be written back
// afterwards.
int CBETEditor::OnEditReportPressures(zEvent*) {
    if (m_pReport)
        m_pReport->EditReportPressures(this, &m_pReport->m_ReportPressures,
                                       reinterpret_cast<std::uint16_t*>(&m_pReport->m_UseReportPressures));
    return 0;
}

CBETDlg::CBETDlg(CVHEditorBase* owner, CBETReportType* report)
    : CInteractiveModalDialog(owner, res::IDS_BET_OPTIONS_DIALOG, *report), m_pReport(report) {
    // The report must not be null, unlike on the page: it is dereferenced here and for the base
    // class. The dialog's constructor adds the fields but does not attach them or lock the file
    // itself.
    AddBETFields(*this, *m_pReport, this);
}

CBETDlg::~CBETDlg() = default;

// Does the same as the page's handler, with the dialog as the editor passed to the report.
int CBETDlg::OnEditReportPressures(zEvent*) {
    if (m_pReport)
        m_pReport->EditReportPressures(this, &m_pReport->m_ReportPressures,
                                       reinterpret_cast<std::uint16_t*>(&m_pReport->m_UseReportPressures));
    return 0;
}
