#pragma once
// The gas-adsorption adsorptive editor: the common page plus the button that opens the
// mass-spectrometer mixture of a gas dosed in mode 4, and the warning while that mixture is empty.

#include "adsorptive/editors/CAdsorptiveDataEditor.h"

class CVHButtonField;

class CGasAdsAdsorptiveDataEditor : public CAdsorptiveDataEditor {
public:
    enum : int { IDC_MIXTURE_BUTTON = 11439 };
    static constexpr int kEmptyMixtureError = 4;

    CGasAdsAdsorptiveDataEditor(int templateId, CAdsorptiveDataSubset* data, CContainer* container, bool allModes);
    ~CGasAdsAdsorptiveDataEditor() override;

    int OnMixtureButton(zEvent* = nullptr);
    void UpdateMixtureWarning();

    CVHButtonField* GetMixtureButton() const { return m_pMixtureButton; }
    bool IsMixtureWarningShown() const { return m_mixtureWarning; }

private:
    bool m_mixtureWarning = false;
    CVHButtonField* m_pMixtureButton = nullptr;
};
