/*
 * Runs the dialog that edits one summary variable in place. Most fields are bound directly to the
 * variable's members, while the parameter and statistic choices stay in the two sub-editors until
 * CanOk copies them over. AttachFields fills the data set list and enables the sub-editor for the
 * current mode. Later clicks and selections arrive as events that switch the sub-editors or hand
 * both the new data set.
 */
#include "scriptreports/CScrRptSummaryVarEdit.h"

#include "editor/fields/CFixedNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CEventServer.h"
#include "foundation/SNumericFormat.h"
#include "foundation/TFormattedNumeric.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptStatEditors.h"
#include "scriptreports/CScrRptSummaryVar.h"

#include <regex>

namespace {
constexpr int kVarDataSet = 1550, kVarName = 2289, kVarLabel = 2291, kVarShowValue = 2290, kVarDecimals = 1840, kVarOneD = 2293, kVarTwoD = 2294;
constexpr std::uint32_t kVarTextStyle = 0x10020;
}

// The whole text must match, not just its start: "Area_2" passes, while "2nd", "_x" and "peak
// area" do not. An empty text has its own code, so the user is told that the name is required.
int CheckVariableName(const CStr& text) {
    if (text.IsEmpty()) return CVHField::kRequiredMissing;
    try {
        // Built on the first call and then reused. The construction stands inside the try because
        // it can throw as well as the match.
        static const std::regex pattern("[a-z]+[a-z0-9_]*", std::regex::ECMAScript | std::regex::icase);
        return std::regex_match(text.ToUtf8(), pattern) ? CVHField::kValid : CVariableNameEditField::kNotAName;
    } catch (const std::regex_error&) {
        return CVHField::kValid;
    }
}

// The base field's finding wins; the name pattern is tried only on a text the base accepts.
int CVariableNameEditField::Validate() {
    const int base = CVHTextEditField::Validate();
    if (base != kValid) return base;
    return CheckVariableName(GetText());
}

void CVariableNameEditField::SetErrorText(int code) {
    if (code == kNotAName) m_MessageText = CStr(res::IDS_STAT_BAD_VARIABLE_NAME);
    else CVHTextEditField::SetErrorText(code);
}

CScrRptSummaryVarEdit::CScrRptSummaryVarEdit(int scriptKind, ui::Window* parent, CScrRptSummaryVar& variable,
                                             const SScrDataSetList* dataSets)
    : CMessageFormDlg(parent, static_cast<int>(res::IDD_SUMMARY_VARIABLE)), m_variable(variable),
      m_dataSets(dataSets) {
    // Registered before any field is bound, because the fields write straight into the variable.
    TrackDataContainer(variable);
    m_dataSet = AddTypedField(new CVHComboBoxField(kVarDataSet));
    if (m_dataSet) m_dataSet->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CScrRptSummaryVarEdit::OnDataSet);
    AddTypedField(new CVariableNameEditField(kVarName, &variable.name, 0, kVarTextStyle, 0, 0));
    AddTextEditField(&variable.label, 0, 0, kVarLabel);
    AddCheckField(reinterpret_cast<short*>(&variable.showValue), kVarShowValue);
    SNumberStyle style;
    style.width = 6;
    // The decimals are 0 to 9: the unsigned field holds them unchanged.
    AddTypedField(new CFixedNumericEditField(kVarDecimals, reinterpret_cast<std::uint16_t*>(&variable.decimals),
                                             TNumericDesc<std::uint16_t>{SNumericFormat(CUnits(), style, style), 0, 9, 9}));
    // OnMode reads statisticMode from the variable, so the radio field must have stored the choice
    // by the time the click event arrives.
    if (auto* mode = AddTypedField(new CVHRadioField(kVarOneD, kVarTwoD, &variable.statisticMode)))
        mode->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CScrRptSummaryVarEdit::OnMode);
    const SScrDataSet* set = FindScrRptDataSet(dataSets, variable.dataSetName);
    m_sub1 = new CNoviceRpt1DStatSubEditor(scriptKind, this, set, &variable.selection1D, variable.statistic1D, true);
    m_sub2 = new CNoviceRpt2DStatSubEditor(scriptKind, this, set, &variable.selection2D, variable.statistic2D, true);
    for (int id : {2325, 2326, 2327, 1582, 2328, 2329, 2330, 2331, 2332}) AddStaticField(id);
}

bool CScrRptSummaryVarEdit::AttachFields() {
    // The list is filled after the base has attached the fields, and emptied first so that
    // attaching again does not double the entries.
    const bool attached = CMessageFormDlg::AttachFields();
    // A data set the schedule lacks is offered first, so that confirming keeps it.
    m_dataSet->ResetContent();
    if (!FindScrRptDataSet(m_dataSets, m_variable.dataSetName)) m_dataSet->AddString(m_variable.dataSetName);
    for (std::uint16_t i = 0; m_dataSets && i < m_dataSets->GetCount(); ++i) m_dataSet->AddString(m_dataSets->GetAt(i)->name);
    const int found = m_dataSet->FindItem(m_variable.dataSetName);
    if (found >= 0) m_dataSet->SetCurSel(found, true);
    EnableSubEditors();
    return attached;
}

// One sub-editor is active at a time. Any mode other than OneDimensional enables the
// two-dimensional one.
void CScrRptSummaryVarEdit::EnableSubEditors() {
    const bool oneD = m_variable.statisticMode == CScrRptSummaryVar::OneDimensional;
    if (oneD) {
        m_sub2->DisableAllFields();
        m_sub1->EnableAllFields();
    } else {
        m_sub1->DisableAllFields();
        m_sub2->EnableAllFields();
    }
}

int CScrRptSummaryVarEdit::OnMode(zEvent*) {
    EnableSubEditors();
    return 1;
}

// The name is stored at once, but the parameter choice waits for CanOk. Both sub-editors get the
// set, so the disabled one is up to date when the mode changes. The set is null for a name the
// schedule lacks.
int CScrRptSummaryVarEdit::OnDataSet(zEvent*) {
    const int selection = m_dataSet->GetCurSel();
    if (selection < 0) return 1;
    m_variable.dataSetName = m_dataSet->GetItemText(selection);
    const SScrDataSet* set = FindScrRptDataSet(m_dataSets, m_variable.dataSetName);
    m_sub1->SetDataSet(set);
    m_sub2->SetDataSet(set);
    return 1;
}

bool CScrRptSummaryVarEdit::CanOk() {
    // The base check disables OK while a field is in error; its answer does not stop OK here.
    CMessageFormDlg::CanOk();
    const SScrDataSet* set = FindScrRptDataSet(m_dataSets, m_variable.dataSetName);
    const std::uint16_t position = m_sub1->GetPosition();
    if (set) {
        // The sub-editor gives a position in the set's parameter list, which is turned into an id
        // here: with parameters 4, 7, 9, position 1 stores 7. A position past the end keeps the
        // old id.
        if (position < set->GetParameterCount()) m_variable.selection1D.parameterId = set->parameters[position];
    } else {
        // Without a set there is no list to translate through, so the position itself is taken as
        // the id.
        m_variable.selection1D.parameterId = position;
    }
    // Both sub-editors are stored whatever the mode, so the choices of the inactive one are kept
    // as well.
    m_sub2->StoreChoices(m_variable.selection2D);
    m_variable.statistic1D = m_sub1->GetStatistic();
    m_variable.statistic2D = m_sub2->GetStatistic();
    // The label starts the variable's line in the value list. It is a copy of the name, so a later
    // change of name does not alter it.
    if (m_variable.label.IsEmpty()) m_variable.label = m_variable.name;
    return true;
}
