/*
 * Moves text between a string member and an edit control. ShowBound copies the member into the
 * field on construction and on LoadControl, and CommitChange copies it back once the base class
 * has accepted the change. The length limit can be sent only to an existing control, so it is set
 * in the creating constructor or in AttachEditor.
 */
#include "editor/fields/CVHTextEditField.h"

#include "platform/ui/Messages.h"

CVHTextEditField::CVHTextEditField(int controlId, CStr* text, int maxLength, int labelId, int unitId)
    : CVHTextEditField(controlId, text, maxLength, kDefaultTextStyle, labelId, unitId) {}

CVHTextEditField::CVHTextEditField(int controlId, CStr* text, int maxLength, std::uint32_t styleWord, int labelId,
                                   int unitId)
    : CVHEditField(controlId, labelId, unitId), m_pText(text), m_nMaxLength(maxLength) {
    m_nStyleWord = styleWord;
    ShowBound();
}

CVHTextEditField::CVHTextEditField(CVHEditorBase* editor, const ui::Rect& rect, unsigned style, int controlId,
                                   CStr* text, int maxLength, int labelId, int unitId)
    : CVHEditField(editor, rect, style, controlId, labelId, unitId), m_pText(text), m_nMaxLength(maxLength) {
    m_nStyleWord = kDefaultTextStyle;
    // Made here, the control is never attached: its limit is set now.
    if (Exists()) SendMessage(ui::EM_LIMITTEXT, static_cast<ui::WParam>(m_nMaxLength > 0 ? m_nMaxLength : 0));
    ShowBound();
}

CVHTextEditField::~CVHTextEditField() = default;

void CVHTextEditField::ShowBound() {
    if (m_pText) SetText(*m_pText);
}

bool CVHTextEditField::AttachEditor(CVHEditorBase* editor) {
    if (Exists()) return true;
    if (!CVHEditField::AttachEditor(editor)) return false;
    // A negative maximum is sent as 0, so it cannot turn into a huge unsigned limit.
    SendMessage(ui::EM_LIMITTEXT, static_cast<ui::WParam>(m_nMaxLength > 0 ? m_nMaxLength : 0));
    // Only refused characters are looked for here; an empty required text is left to Validate.
    if (HasDisallowedChar(GetText())) m_nErrorCode = kRefusedChar;
    SetErrorText(m_nErrorCode);
    ShowErrorText();
    Repaint();
    return true;
}

// A commit the base refuses leaves the member unchanged. The text is stored as GetText returns it,
// because Validate trims only its own copy.
bool CVHTextEditField::CommitChange() {
    if (!CVHEditField::CommitChange()) return false;
    if (m_pText) *m_pText = GetText();
    return true;
}

void CVHTextEditField::LoadControl() { ShowBound(); }

// Style word 0 switches both checks off. Otherwise blanks at the ends do not count, so a text of
// three spaces is empty and gives kRequiredMissing unless kEmptyAllowed is set.
int CVHTextEditField::Validate() {
    if (m_nStyleWord == 0) return kValid;
    CStr text = GetText();
    text.Trim();
    if (HasDisallowedChar(text)) return kRefusedChar;
    // An empty required text stays in error while it is empty.
    if (text.IsEmpty() && !(m_nStyleWord & kEmptyAllowed)) return kRequiredMissing;
    return kValid;
}
