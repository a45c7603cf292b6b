#pragma once
// A static text. It never takes the focus, never shows a message and is skipped by the focus
// searches.

#include "editor/fields/CVHField.h"
#include "platform/ui/Window.h"

class CVHStaticField : public ui::Window, public CVHField {
public:
    // The field's focus and repaint, not the bare window's.
    using CVHField::HasFocus;
    using CVHField::Invalidate;
    using CVHField::SetFocus;

    explicit CVHStaticField(int controlId);
    CVHStaticField(int controlId, const CStr& text);
    // A new static in the editor's window, in the dialog font; style 0: child, visible, border
    // and tab stop.
    CVHStaticField(CVHEditorBase* editor, const ui::Rect& rect, unsigned style, int controlId);
    ~CVHStaticField() override;

    bool AttachEditor(CVHEditorBase* editor) override;
    bool IsActive() const override { return false; }
    ui::Window* GetWnd() const override;
    ui::Window* GetControlObject() override { return this; }
    void* GetBoundData() const override { return nullptr; }
    void LoadControl() override {}
    int Validate() override { return kValid; }
};
