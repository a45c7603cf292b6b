#pragma once
// The report-options page of gas-adsorption samples and "*.RPO" documents: the options base's
// page, with the thermal-transpiration switch and the sample tube's inside diameter where the
// application's feature set offers them (feature 8212).

#include "sampledocument/editors/CROBaseEditor.h"

class CGasAdsReportOpt;
class CVHCheckField;
class CVHNumericEditField;

class CGasAdsReportOptEditor : public CROBaseEditor {
public:
    CGasAdsReportOptEditor(int templateId, CGasAdsReportOpt* options, CContainer* container, ui::Window* host = nullptr);
    ~CGasAdsReportOptEditor() override;

    CVHCheckField* GetTranspirationField() const { return m_pTranspiration; }
    CVHNumericEditField* GetDiameterField() const { return m_pDiameter; }

private:
    CGasAdsReportOpt* m_pReportOptions;
    CVHCheckField* m_pTranspiration = nullptr;
    CVHNumericEditField* m_pDiameter = nullptr;
};
