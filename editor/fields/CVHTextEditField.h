/*
 * Shows a caller's string in an edit control and writes it back on CommitChange.
 */
#pragma once
// An edit field bound to a text member.

#include "editor/fields/CVHEditField.h"

class CVHTextEditField : public CVHEditField {
public:
    // Style word kDefaultTextStyle.
    CVHTextEditField(int controlId, CStr* text, int maxLength, int labelId = 0, int unitId = 0);
    CVHTextEditField(int controlId, CStr* text, int maxLength, std::uint32_t styleWord, int labelId, int unitId);
    CVHTextEditField(CVHEditorBase* editor, const ui::Rect& rect, unsigned style, int controlId, CStr* text,
                     int maxLength, int labelId = 0, int unitId = 0);
    ~CVHTextEditField() override;

    bool AttachEditor(CVHEditorBase* editor) override;
    void* GetBoundData() const override { return m_pText; }
    bool CommitChange() override;
    void LoadControl() override;
    int Validate() override;

    int GetMaxLength() const { return m_nMaxLength; }

private:
    void ShowBound();

    // Not owned, so it must outlive the field. When null, nothing is shown from it or stored to
    // it.
    CStr* m_pText;
    // Sent to the control as its typing limit, with negative values sent as 0; Validate does not
    // check the length.
    int m_nMaxLength;
};
