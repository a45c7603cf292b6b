#pragma once
// The invisible, zero-size tab stops 2140 and 2141 that bracket a view's tab order: the focus
// landing on 2141 (Tab after the last control) activates the frame's next client, on 2140
// (Shift+Tab before the first) the previous one.

#include "editor/fields/CVHField.h"
#include "platform/ui/Window.h"

class CVHEditorBase;
class CVHFrameInterface;

class CVHTabField : public ui::Window, public CVHField {
public:
    using CVHField::HasFocus;
    using CVHField::SetFocus;

    CVHTabField(CVHEditorBase* editor, CVHFrameInterface* view, int controlId);
    ~CVHTabField() override;

    // Creates the window under `parent`: 2140 at the top of the sibling order at (0, 0, 0, 0),
    // 2141 at the bottom, an empty rectangle at the client's bottom-right corner.
    bool CreateTabWindow(ui::Window& parent);

    bool AttachEditor(CVHEditorBase* editor) override;
    // Never a focus target of the editor.
    bool IsActive() const override { return false; }
    ui::Window* GetWnd() const override;
    ui::Window* GetControlObject() override { return this; }
    void* GetBoundData() const override { return nullptr; }
    void LoadControl() override {}
    int Validate() override { return kValid; }

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    std::optional<ui::LResult> OnFocus(ui::WParam, ui::LParam);
    CVHFrameInterface* m_pView;
};
