#pragma once
// The editor of a summary variable: its data set, name, label, decimals, whether its value is
// listed, and the one- or two-dimensional statistic it stands for. Cancel restores the variable.

#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/CVHTextEditField.h"

class CNoviceRpt1DStatSubEditor;
class CNoviceRpt2DStatSubEditor;
class CScrRptSummaryVar;
class CVHComboBoxField;
class SScrDataSetList;
struct zEvent;

// A variable's name: a letter, then letters, digits and underscores (either case).
class CVariableNameEditField : public CVHTextEditField {
public:
    static constexpr int kNotAName = 2;
    using CVHTextEditField::CVHTextEditField;
    int Validate() override;
    void SetErrorText(int code) override;
};

// The name check of the field on a text: 0 valid, 1 empty, 2 not a name.
int CheckVariableName(const CStr& text);

class CScrRptSummaryVarEdit : public CMessageFormDlg {
public:
    // The caller runs it (RunModal); the variable and the data sets outlive it.
    CScrRptSummaryVarEdit(int scriptKind, ui::Window* parent, CScrRptSummaryVar& variable, const SScrDataSetList* dataSets);

    bool AttachFields() override;
    bool CanOk() override;

    CNoviceRpt1DStatSubEditor* GetSubEditor1D() const { return m_sub1; }
    CNoviceRpt2DStatSubEditor* GetSubEditor2D() const { return m_sub2; }

private:
    int OnDataSet(zEvent*);
    int OnMode(zEvent*);
    void EnableSubEditors();

    CScrRptSummaryVar& m_variable;
    const SScrDataSetList* m_dataSets;
    CVHComboBoxField* m_dataSet = nullptr;
    CNoviceRpt1DStatSubEditor* m_sub1 = nullptr;
    CNoviceRpt2DStatSubEditor* m_sub2 = nullptr;
};
