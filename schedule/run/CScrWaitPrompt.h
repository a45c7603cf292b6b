#pragma once
// The prompts the unit asks for while a script runs, each modeless under the main window: the
// wait prompt acknowledges a message (OK: request 4, Cancel: request 9); the data prompt takes a
// value for one of the unit's parameters (OK: request 5 with the value, Cancel: request 9).

#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/CVHFormDialog.h"
#include "foundation/CStr.h"

#include <cstdint>

class CScrPromptAnswer;
namespace ui {
class Window;
}

// The main window, under which the prompts open.
ui::Window* ScrPromptParent();

class CScrWaitPrompt : public CVHFormDialog {
public:
    static constexpr int kTemplate = 1132;
    static constexpr int kTextControl = 2017;

    CScrWaitPrompt(CScrPromptAnswer* answer, const CStr& caption, const CStr& text);

private:
    CScrPromptAnswer* m_pAnswer;
    CStr m_Caption, m_Text;
};

class CScrWaitPromptDataDefault : public CMessageFormDlg {
public:
    static constexpr int kTemplate = 1133;
    static constexpr int kValueField = 2018, kNameControl = 2019, kLabelControl = 2123, kTextControl = 2017;

    CScrWaitPromptDataDefault(CScrPromptAnswer* answer, int scriptKind, std::uint16_t parameter, const CStr& caption,
                              const CStr& text);

    // Width − precision nines, a point and precision nines; width nines with no precision.
    static double LargestValue(std::uint16_t width, std::uint16_t precision);
    double GetValue() const { return m_Value; }

private:
    CScrPromptAnswer* m_pAnswer;
    double m_Value = 0;
    CStr m_Caption, m_Text, m_Name, m_Label;
};
