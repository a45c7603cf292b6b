/*
 * Adds two optional fields to the base options page, a check box and the tube diameter, both bound
 * directly to members of the options. Each is created where the dialog template has its control,
 * and the check box governs whether the diameter can be edited. Feature visibility and file
 * locking are applied once the fields are attached.
 */
#include "sampledocument/editors/CGasAdsReportOptEditor.h"

#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "foundation/CUnits.h"
#include "resources/ids/ReportOptionsEditor.h"
#include "sampledocument/CGasAdsReportOpt.h"

namespace {

// Millimetres, entered 5 wide with 2 decimals; 1.0 to 12.0 are the tubes there are.
const TNumericDesc<double>& TubeDiameterDesc() {
    static const SNumberStyle style{5, 2, NOTATION_FIXED, 0.0, 0.0, 0};
    // Built once and returned by reference. The limits 1.0 and 12.0 appear again in the
    // constructor's SetRange call, so change both together.
    static const TNumericDesc<double> desc{SNumericFormat(GetNoUnits(), style, style), 1.0, 12.0,
                                           CReportOptionsSubset::kDefaultTubeDiameter};
    return desc;
}

} // namespace

CGasAdsReportOptEditor::CGasAdsReportOptEditor(int templateId, CGasAdsReportOpt* options, CContainer* container,
                                               ui::Window* host)
    : CROBaseEditor(templateId, options, container, host), m_pReportOptions(options) {
    // Leaving here keeps both field pointers null, so callers of the getters must expect null.
    if (!m_pReportOptions || !Exists()) return;
    if (GetDlgItem(res::IDC_RO_TRANSPIRATION))
        m_pTranspiration = AddTypedField(new CVHCheckField(res::IDC_RO_TRANSPIRATION, &m_pReportOptions->m_thermalTranspiration));
    if (GetDlgItem(res::IDC_RO_DIAMETER)) {
        m_pDiameter = AddTypedField(new CVHNumericEditField(res::IDC_RO_DIAMETER, &m_pReportOptions->m_tubeDiameter,
                                                            TubeDiameterDesc(), res::IDC_RO_DIAMETER_LABEL,
                                                            res::IDC_RO_DIAMETER_UNIT));
        if (m_pDiameter) m_pDiameter->SetRange(1.0, 12.0);
        // The link needs both fields; with a template that has just one of them, that one works
        // alone.
        if (m_pDiameter && m_pTranspiration) m_pTranspiration->EnableWhenChecked(m_pDiameter, false);
    }
    AttachFields();
    // Without the feature the controls are hidden, label and unit included, but the fields stay
    // bound to the options.
    if (!GetOwnerFeatureSet(m_pReportOptions).IsEnabled(CGasAdsReportOpt::kFeatureTranspiration))
        for (int id : {res::IDC_RO_TRANSPIRATION, res::IDC_RO_DIAMETER_LABEL, res::IDC_RO_DIAMETER, res::IDC_RO_DIAMETER_UNIT})
            ShowControl(id, false);
    QueryFileStateAndLock(true);
}

CGasAdsReportOptEditor::~CGasAdsReportOptEditor() = default;
