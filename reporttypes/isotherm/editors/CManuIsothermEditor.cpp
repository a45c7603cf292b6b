/*
 * Builds a page of checks and one number field over a manufacturer isotherm report, handing each
 * field a pointer to the report member it edits. The constructor does all the work, so the report
 * has to outlive the page.
 */
#include "reporttypes/isotherm/editors/CManuIsothermEditor.h"

#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "reporttypes/isotherm/CManuIsothermReport.h"
#include "reporttypes/surface/editors/SurfaceEditorFields.h"

CManuIsothermEditor::CManuIsothermEditor(CManuIsothermReport* report, CContainer* container)
    : CVHEditor(CManuIsothermReport::kOptionsDialogId, container, report, report ? report->GetFileSpec() : CFileSpec()),
      m_pReport(report) {
    // A null report still gives a constructed editor with an empty file spec, but one without
    // fields.
    if (!m_pReport) return;
    using surface_editors::AddCheck;
    CManuIsothermReport& r = *m_pReport;
    AddCheck(*this, 11451, &r.ShowGraph[eManuRepeatability]);
    CVHCheckField* reference = AddCheck(*this, 11452, &r.ShowGraph[eManuReference]);
    CVHNumericEditField* quantity = surface_editors::AddNumber(
        *this, 11455, &r.ReferenceQuantity, surface_editors::FieldDesc(CUnits(), 9, 4, 10.0, 2000.0), 11456, 11457);
    // The reference quantity can be edited only while check 11452 is ticked.
    if (reference && quantity) reference->EnableWhenChecked(quantity, true);
    AddCheck(*this, 11453, &r.ShowGraph[eManuIsotherm]);
    AddCheck(*this, 11454, &r.ShowGraph[eManuLowPressure]);
    AddCheck(*this, 11460, &r.PlotAllDataSets);
    AttachFields();
}

CManuIsothermEditor::~CManuIsothermEditor() = default;
