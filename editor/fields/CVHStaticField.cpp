/*
 * Ties a static control to an editor, either by attaching it later through AttachEditor or by
 * creating it at once in the editor's window. GetWnd answers null until a control exists.
 */
#include "editor/fields/CVHStaticField.h"

#include "editor/fields/CVHEditorBase.h"
#include "editor/views/DialogFont.h"
#include "platform/ui/Messages.h"

CVHStaticField::CVHStaticField(int controlId) : CVHField(controlId) {}

CVHStaticField::CVHStaticField(int controlId, const CStr& text) : CVHField(controlId) { m_Text = text; }

CVHStaticField::CVHStaticField(CVHEditorBase* editor, const ui::Rect& rect, unsigned style, int controlId)
    : CVHField(editor, controlId) {
    if (!style) style = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_TABSTOP;
    // Without an editor window nothing is created and the field stays without a control; the font
    // is set only after Create has succeeded.
    if (editor && editor->GetWindow() &&
        Create(ui::WindowKind::Static, u"", style, rect, editor->GetWindow(), controlId))
        SetDialogFont(*this);
}

CVHStaticField::~CVHStaticField() = default;

bool CVHStaticField::AttachEditor(CVHEditorBase* editor) { return AttachWindowControl(editor); }

ui::Window* CVHStaticField::GetWnd() const { return Exists() ? const_cast<CVHStaticField*>(this) : nullptr; }
