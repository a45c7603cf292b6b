#pragma once
// A push button: publishes clicks (event 1) on its clicked server.

#include "editor/fields/CVHField.h"
#include "editor/fields/CVHFieldMixins.h"
#include "platform/ui/Window.h"

class CVHButtonField : public ui::Window, public CVHField, public CVHFieldClickedMixin {
public:
    // The field's focus and repaint, not the bare window's.
    using CVHField::HasFocus;
    using CVHField::Invalidate;
    using CVHField::SetFocus;

    // Wraps the dialog's button `controlId`.
    explicit CVHButtonField(int controlId);
    ~CVHButtonField() override;

    virtual void OnClicked();

    bool AttachEditor(CVHEditorBase* editor) override;
    ui::Window* GetWnd() const override;
    ui::Window* GetControlObject() override { return this; }
    bool SetNotifyChanges(bool notify) override;
    void* GetBoundData() const override { return nullptr; }
    void LoadControl() override {}
    int Validate() override { return kValid; }

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    ui::LResult OnFocusIn(ui::WParam previous, ui::LParam);
    ui::LResult OnFocusOut(ui::WParam next, ui::LParam);
    std::optional<ui::LResult> OnReflectedCommand(ui::WParam wParam, ui::LParam);
    std::optional<ui::LResult> OnKeyDown(ui::WParam key, ui::LParam);
};
