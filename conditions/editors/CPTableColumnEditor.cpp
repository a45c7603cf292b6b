/*
 * Asks for one number in the unit and format of a table column and hands it back as text, so the
 * grid can parse it exactly as it parses a typed cell.
 */
#include "conditions/editors/CPTableColumnEditor.h"

#include "editor/fields/CVHNumericEditField.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "resources/ids/ConditionsEditors.h"

namespace {
// The numeric field takes a double descriptor, so the 16-bit one is widened once and kept.
const TNumericDesc<double>& ColumnEditorIntervalDesc() {
    const TNumericDesc<std::uint16_t>& u = UIEquilibrationInterval::Descriptor();
    static const TNumericDesc<double> desc{u.format, double(u.lowerLimit), double(u.upperLimit), double(u.defaultValue)};
    return desc;
}

// Any column other than 2 and 3 is treated as a pressure increment, the only kind that depends on
// absolute mode.
const TNumericDesc<double>& ColumnEditorDesc(int column, bool absolute) {
    if (column == 2) return DDoseIncrement::Descriptor();
    if (column == 3) return ColumnEditorIntervalDesc();
    return absolute ? DPressureAbs::Descriptor() : DPressureRel::Descriptor();
}
} // namespace

CPTableColumnEditor::CPTableColumnEditor(ui::Window* parent, const CStr& initialText, int column, bool absolute,
                                         const CStr& title)
    : CVHFormDialog(parent, kTemplateId), m_title(title) {
    m_nPrompt = column == 2 ? res::IDS_PTABLE_PROMPT_DOSE : column == 3 ? res::IDS_PTABLE_PROMPT_INTERVAL : res::IDS_PTABLE_PROMPT_INCREMENT;
    const TNumericDesc<double>& desc = ColumnEditorDesc(column, absolute);
    // The shown text read back in internal units; a text that is no number starts at zero.
    CStr text = initialText;
    text.Trim();
    std::size_t end = 0;
    double shown = 0.0;
    if (!text.IsEmpty() && desc.format.ParseNumber(text, end, shown)) m_dValue = shown;
    m_pField = AddTypedField(new CVHNumericEditField(kValueControl, &m_dValue, desc, 0, kUnitControl));
}

bool CPTableColumnEditor::OnInitDialog() {
    // The base call comes first, so the prompt control can be found afterwards.
    const bool result = CVHFormDialog::OnInitDialog();
    if (!m_title.IsEmpty()) SetWindowText(m_title.Str());
    if (ui::Window* prompt = GetDlgItem(kPromptControl)) prompt->SetWindowText(CStr(m_nPrompt).Str());
    return result;
}

// Copies the text while the field still exists. It never refuses OK; after Cancel the caller
// ignores the text.
bool CPTableColumnEditor::CanOk() {
    if (m_pField) m_text = m_pField->GetText();
    return true;
}
