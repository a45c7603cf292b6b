#pragma once
// Asks for one value that the pressure-table grid then writes into several rows of a column:
// a pressure increment (absolute or relative), a dose increment or an equilibration interval.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CStr.h"

class CVHNumericEditField;

class CPTableColumnEditor : public CVHFormDialog {
public:
    static constexpr int kTemplateId = 1370;
    static constexpr int kPromptControl = 2599;
    static constexpr int kUnitControl = 2600;
    static constexpr int kValueControl = 2601;

    // `column`: 1 pressure increment, 2 dose increment, 3 interval.
    CPTableColumnEditor(ui::Window* parent, const CStr& initialText, int column, bool absolute, const CStr& title);

    // The text of the value field when OK closed the dialog.
    const CStr& GetText() const { return m_text; }

protected:
    bool OnInitDialog() override;
    bool CanOk() override;

private:
    CStr m_title;
    CStr m_text;
    unsigned m_nPrompt;
    double m_dValue = 0.0;
    CVHNumericEditField* m_pField = nullptr;
};
