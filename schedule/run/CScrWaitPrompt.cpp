/*
 * Fills two dialogs with a caption and message and reports the user's OK or Cancel to a
 * CScrPromptAnswer, the data prompt adding the number entered. The constructors copy the texts and
 * register callbacks; the controls get their texts later, in the init callback. The answer object
 * is held by plain pointer, must outlive the dialog, and may be null, in which case the buttons
 * report nothing.
 */
#include "schedule/run/CScrWaitPrompt.h"

#include "editor/fields/CVHNumericEditField.h"
#include "foundation/CUnits.h"
#include "foundation/SNumericFormat.h"
#include "platform/ui/Application.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/run/CScrAnlMon.h"

#include <cmath>

ui::Window* ScrPromptParent() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

CScrWaitPrompt::CScrWaitPrompt(CScrPromptAnswer* answer, const CStr& caption, const CStr& text)
    : CVHFormDialog(nullptr, kTemplate), m_pAnswer(answer), m_Caption(caption), m_Text(text) {
    SetOnInit([this] {
        SetWindowText(m_Caption.Str());
        if (ui::Window* line = GetDlgItem(kTextControl)) line->SetWindowText(m_Text.Str());
        if (ui::Window* ok = GetDlgItem(ui::IDOK)) ok->SetFocus();
    });
    SetOnOk([this] {
        if (m_pAnswer) m_pAnswer->OnPromptAcknowledged();
    });
    SetOnCancel([this] {
        if (m_pAnswer) m_pAnswer->OnPromptCancelled();
    });
}


// The width counts digits, not the point: width 6 with precision 2 gives 9999 + 0.99 = 9999.99. A
// width not above the precision leaves no whole digits, so 2 and 2 give 0.99.
double CScrWaitPromptDataDefault::LargestValue(std::uint16_t width, std::uint16_t precision) {
    if (precision == 0) return std::pow(10.0, width) - 1;
    const int whole = width > precision ? width - precision : 0;
    return (std::pow(10.0, whole) - 1) + (1 - std::pow(10.0, -static_cast<int>(precision)));
}

CScrWaitPromptDataDefault::CScrWaitPromptDataDefault(CScrPromptAnswer* answer, int scriptKind, std::uint16_t parameter,
                                                     const CStr& caption, const CStr& text)
    : CMessageFormDlg(nullptr, kTemplate), m_pAnswer(answer), m_Caption(caption), m_Text(text) {
    const SScrParameterRow& row = GetScriptStepRegistry(scriptKind).GetParameter(parameter);
    if (row.name) m_Name.LoadString(row.name);
    if (row.label) m_Label.LoadString(row.label);
    const SNumberStyle style{row.width, row.precision, NOTATION_FIXED, 0.0, 0.0, 0};
    const TNumericDesc<double> desc{SNumericFormat(GetNoUnits(), style, style), 0.0, LargestValue(row.width, row.precision),
                                    0.0};
    // The field is bound to m_Value, the member that the OK callback sends.
    AddTypedField(new CVHNumericEditField(kValueField, &m_Value, desc));
    SetOnInit([this] {
        SetWindowText(m_Caption.Str());
        // Reads the member copies, since the constructor's reference parameters may be gone by
        // now.
        for (auto [id, text] : {std::pair{kNameControl, &m_Name}, std::pair{kLabelControl, &m_Label},
                                std::pair{kTextControl, &m_Text}})
            if (ui::Window* control = GetDlgItem(id)) control->SetWindowText(text->Str());
    });
    SetOnOk([this] {
        if (m_pAnswer) m_pAnswer->OnPromptValue(m_Value);
    });
    SetOnCancel([this] {
        if (m_pAnswer) m_pAnswer->OnPromptCancelled();
    });
}
