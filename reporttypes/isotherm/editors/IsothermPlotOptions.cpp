/*
 * Builds the axis options form of a single plot, either as a modal dialog or as an editor in a
 * pane. A table with one row per plot variant supplies the title and, for each axis, the field
 * format, limits and units. Both hosts look up their row, pass it to AddIsoPlotOptionsFields to
 * bind the fields to the plot record, and take their title from the same row.
 */
#include "reporttypes/isotherm/editors/IsothermPlotOptions.h"

#include "editor/containers/CContainer.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CPlotData.h"
#include "reporttypes/surface/editors/SurfaceEditorFields.h"

#include <tuple>

namespace {

// Gives the unitless axis a function of the same form as the unit catalogue's, so that the table
// can point to it. The static object keeps the returned reference valid.
const CUnits& IsoNoUnits() {
    static const CUnits none;
    return none;
}

// EIsoPlotVariant indexes this table, so the rows must keep its order. The two logarithmic
// variants, rows 1 and 3, start at 1e-9 and 1e-5 instead of 0, because zero has no logarithm.
const SIsoPlotVariant kIsoPlotVariants[] = {
    {5080, {11, 9, 0.0, 1.0, &UT_RelativePressure}, {9, 4, -10000.0, 10000.0, &UT_GasAmountAdsorbed}},
    {5081, {11, 9, 1e-9, 1.0, &UT_RelativePressure}, {9, 4, -10000.0, 10000.0, &UT_GasAmountAdsorbed}},
    {5082, {10, 5, 0.0, 1000.0, &UT_GasPressure}, {9, 4, -10000.0, 10000.0, &UT_GasAmountAdsorbed}},
    {5083, {10, 5, 1e-5, 1000.0, &UT_GasPressure}, {9, 4, -10000.0, 10000.0, &UT_GasAmountAdsorbed}},
    {5084, {6, 2, 2.0, 120.0, &IsoNoUnits}, {10, 5, 1e-5, 1000.0, &UT_GasPressure}},
};

// The units function is called here and not in the table, so the table's initialisation does not
// depend on the unit catalogue.
TNumericDesc<double> AxisDesc(const SIsoPlotAxis& axis) {
    return surface_editors::FieldDesc(axis.units(), axis.width, axis.decimals, axis.lowest, axis.highest);
}

// Every field of a form follows the file-state lock.
void LockAll(CVHEditor& editor) {
    for (const auto& field : editor.GetFields()) editor.AddFileStateLockedField(field.get(), kIsoEditorLockMask);
}

} // namespace

const SIsoPlotVariant& GetIsoPlotVariant(EIsoPlotVariant variant) {
    // A value outside the enum's range falls back to the linear row; 7, for example, gives row 0.
    const int index = variant >= eIsoPlotLinear && variant <= eIsoPlotPressComp ? variant : eIsoPlotLinear;
    return kIsoPlotVariants[index];
}

void AddIsoPlotOptionsFields(CVHFieldContainerBase& fields, CPlotData& plot, const SIsoPlotVariant& v) {
    using surface_editors::AddCheck;
    using surface_editors::AddNumber;
    AddCheck(fields, 11340, &plot.flags[ePlotFlag0]);
    AddCheck(fields, 11341, &plot.flags[ePlotFlag1]);
    CVHCheckField* xAuto = AddCheck(fields, 11343, &plot.flags[ePlotAutoScaleX]);
    // Element 0 of each limits entry belongs to the x axis and element 1 to the y axis.
    CVHNumericEditField* xMin = AddNumber(fields, 11347, &plot.limits[ePlotScaleMin].At(0), AxisDesc(v.x), 11345, 0);
    CVHNumericEditField* xMax = AddNumber(fields, 11351, &plot.limits[ePlotScaleMax].At(0), AxisDesc(v.x), 0, 11353);
    // Ties the two fields together as the lower and upper end of one range.
    MakeMinMaxSubEditor(&fields, xMin, xMax);
    CVHCheckField* yAuto = AddCheck(fields, 11344, &plot.flags[ePlotAutoScaleY]);
    CVHNumericEditField* yMin = AddNumber(fields, 11350, &plot.limits[ePlotScaleMin].At(1), AxisDesc(v.y), 11346, 0);
    CVHNumericEditField* yMax = AddNumber(fields, 11352, &plot.limits[ePlotScaleMax].At(1), AxisDesc(v.y), 0, 11354);
    MakeMinMaxSubEditor(&fields, yMin, yMax);
    // An axis's limits can be edited only while its auto-scale check is clear. Fields that were
    // not created are skipped.
    for (auto [check, low, high] : {std::tuple{xAuto, xMin, xMax}, std::tuple{yAuto, yMin, yMax}}) {
        if (!check) continue;
        if (low) check->EnableWhenUnchecked(low, true);
        if (high) check->EnableWhenUnchecked(high, true);
    }
}

CIsoPlotOptionsDlg::CIsoPlotOptionsDlg(ui::Window* parent, CVHEditorBase* owner, CPlotData* plot, EIsoPlotVariant variant)
    : CInteractiveModalDialog(owner, kTemplateId, *plot, parent), m_variant(variant) {
    // The plot must not be null, as it is dereferenced both here and for the base class.
    AddIsoPlotOptionsFields(*this, *plot, GetIsoPlotVariant(variant));
}

CIsoPlotOptionsDlg::~CIsoPlotOptionsDlg() = default;

bool CIsoPlotOptionsDlg::OnInitDialog() {
    const bool result = CInteractiveModalDialog::OnInitDialog();
    // All variants share one template, so the title is what tells the user which plot is being
    // edited.
    SetTitle(CStr(GetIsoPlotVariant(m_variant).titleId));
    return result;
}

CIsoPlotOptionsEditor::CIsoPlotOptionsEditor(CPlotData* plot, CContainer* pane, const CFileSpec& file,
                                             EIsoPlotVariant variant)
    : CVHEditor(kTemplateId, pane, plot, file) {
    if (!plot) return;
    AddIsoPlotOptionsFields(*this, *plot, GetIsoPlotVariant(variant));
    AttachFields();
    SetTitle(CStr(GetIsoPlotVariant(variant).titleId));
    // Locking goes over GetFields, so it has to come after the fields are added, and the state
    // query after that.
    LockAll(*this);
    QueryFileStateAndLock(true);
}

CIsoPlotOptionsEditor::~CIsoPlotOptionsEditor() = default;
