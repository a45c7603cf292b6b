#pragma once
// The dialog in which the user makes up a dosing gas from up to five mass-spectrometer
// components with their percentages. The adsorptive's own list and shares change only when the
// dialog is accepted (or a close is confirmed with yes).

#include "adsorptive/CMassSpecList.h"
#include "editor/fields/CMessageFormDlg.h"
#include "foundation/QuantityTypes.h"

class CVHComboBoxField;
class CVHEditorBase;
class CVHNumericEditField;
struct zEvent;

class CGasMixtureEditor : public CMessageFormDlg {
public:
    static constexpr int kTemplateId = 5391;
    static constexpr int kRows = 5;
    enum : int {
        IDC_GAS_FIRST = 100,
        IDC_PERCENT_FIRST = 105,
        IDC_PERCENT_LABEL_FIRST = 110,
        IDC_SUM_WARNING = 115,
        IDC_NOT_IN_LIBRARY_MARK = 116,
        IDC_DIFFERS_MARK = 117,
        IDC_NOT_IN_LIBRARY_TEXT = 118,
        IDC_DIFFERS_TEXT = 119,
    };

    // `owner` is marked modified when the mixture is applied (may be null).
    CGasMixtureEditor(ui::Window* parent, CMassSpecList& list, CNumVector<double>& factors, CVHEditorBase* owner);
    ~CGasMixtureEditor() override;

    bool AttachFields() override;
    bool IsModified() const override;
    bool CanOk() override;
    bool CanCancel() override;

    int OnGasChanged(zEvent* = nullptr);
    int OnPercentChanged(zEvent* = nullptr);
    void ApplyMixture();

    CVHComboBoxField* GetGasField(int row) const { return m_pGas[row]; }
    CVHNumericEditField* GetPercentField(int row) const { return m_pPercent[row]; }
    bool HasDuplicate() const { return m_duplicate; }
    const CMassSpecList& GetLocalList() const { return m_local; }

private:
    int Choice(int row) const;

    DGasMixturePercent m_percent[kRows];
    bool m_duplicate = false;
    CMassSpecList m_local;
    CMassSpecList& m_list;
    CNumVector<double>& m_factors;
    CVHEditorBase* m_pOwner;
    int m_initialChoice[kRows] = {};
    double m_initialPercent[kRows] = {};
    int m_duplicateMark[kRows] = {};
    CVHComboBoxField* m_pGas[kRows] = {};
    CVHNumericEditField* m_pPercent[kRows] = {};
};
