#pragma once
// A push button: publishes clicks (event 1) on its clicked server.

#include "editor/fields/CVHField.h"
#include "editor/fields/CVHFieldMixins.h"
#include "platform/ui/Window.h"

#include <memory>

class CVHButtonField : public ui::Window, public CVHField, public CVHFieldClickedMixin {
public:
    // The field's focus and repaint, not the bare window's.
    using CVHField::HasFocus;
    using CVHField::Invalidate;
    using CVHField::SetFocus;

    // Wraps the dialog's button `controlId`.
    explicit CVHButtonField(int controlId);
    // The same, its clicks calling `handler` on `editor` (both given, else plain).
    template <class T>
    CVHButtonField(int controlId, T* editor, int (T::*handler)(zEvent*)) : CVHButtonField(controlId) {
        if (editor && handler) m_ClickedServer.Subscribe(editor, CEventServer::EV_CLICK, 0, 0, handler);
    }
    // Replaces the dialog's control `controlId` by a new button with the same caption,
    // rectangle and id, the given style and the icon of resource image `iconId`.
    CVHButtonField(CVHEditorBase* editor, int controlId, unsigned iconId, unsigned style);
    ~CVHButtonField() override;

    // A new button in the editor's window in the dialog font; style 0: child, visible and tab
    // stop. With an icon the button shows it and tells its caption as tool tip. The caller owns
    // the field (it is not registered).
    static std::unique_ptr<CVHButtonField> CreateWithIcon(CVHEditorBase* editor, const ui::Rect& rect, unsigned style,
                                                          const CStr& caption, int controlId, unsigned iconId);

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
    // Shows the icon on the button and its caption, without the first "&", as tool tip.
    void SetIconAndTip(unsigned iconId);
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    ui::LResult OnFocusIn(ui::WParam previous, ui::LParam);
    ui::LResult OnFocusOut(ui::WParam next, ui::LParam);
    std::optional<ui::LResult> OnReflectedCommand(ui::WParam wParam, ui::LParam);
    std::optional<ui::LResult> OnKeyDown(ui::WParam key, ui::LParam);
};
