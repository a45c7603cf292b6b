#pragma once
// A scrollable form view made from a dialog template inside a frame: a field container (its
// fields bind to data like a dialog's) and a client of its frame. Document editors, wizard
// pages and the log, unit and status views derive from it.

#include "editor/fields/CVHEditorBase.h"
#include "editor/views/CVHFrameInterface.h"
#include "platform/ui/FormView.h"

class CVHFormView : public ui::FormView, public CVHEditorBase, public CVHFrameInterface {
public:
    // Made for template `templateId` under `parent`; an empty rectangle (left == right and
    // top == bottom) takes the template's measured size. Unless `noScroll`, the scroll sizes
    // are 10 by 10 pixels.
    CVHFormView(ui::Window* parent, int templateId, int left, int top, int right, int bottom, bool noScroll = false);
    ~CVHFormView() override;

    // The measured size of the view's own template.
    virtual ui::Size GetTemplateSize();
    virtual void OnMouseMoveHook([[maybe_unused]] unsigned flags, [[maybe_unused]] int x, [[maybe_unused]] int y) {}
    virtual void OnLButtonDownHook([[maybe_unused]] unsigned flags, [[maybe_unused]] int x, [[maybe_unused]] int y) {}
    virtual void OnLButtonUpHook([[maybe_unused]] unsigned flags, [[maybe_unused]] int x, [[maybe_unused]] int y) {}
    // The window is going, before the field controls are released.
    virtual void OnDestroyHook() {}
    virtual void OnSizeHook([[maybe_unused]] unsigned type, [[maybe_unused]] int cx, [[maybe_unused]] int cy) {}
    // Minimum and maximum tracking sizes from the interface's rectangles, each where nonzero.
    virtual void ApplyTrackSizes(ui::MinMaxInfo& info);

    // Editor base: messages go to the frame's status bar, error states to the frame.
    void ShowFieldMessage(const CStr& text) override;
    void OnFieldErrorRaised(CVHField* field) override;
    void OnFieldErrorCleared(CVHField* field) override;
    // False with no fields or only the two tab fields.
    bool HasFields() const override;
    ui::Window* GetWindow() const override;
    bool HandleMnemonic(char16_t character) override;

    // Frame interface.
    void Activate() override;
    void PrepareFocusFirst() override;
    void PrepareFocusLast() override;
    void CreateTabFields() override;
    ui::Window* GetWnd() const override { return GetWindow(); }
    bool CanActivate() override { return HasFields(); }

    unsigned long GetBackgroundColour() const { return m_BackgroundColour; }
    // The rectangle the view's content was designed for; layouts that grow with the view start
    // from it.
    void SetDesignRect(const ui::Rect& rect) { m_DesignRect = rect; }
    const ui::Rect& GetDesignRect() const { return m_DesignRect; }

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

    unsigned long m_BackgroundColour = 0;
    ui::Rect m_DesignRect;

private:
    ui::LResult OnMouseMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnLButtonDownMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnLButtonUpMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnSizeMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnSetFocusMessage(ui::WParam wParam, ui::LParam lParam);
    std::optional<ui::LResult> OnDestroyMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnMinMaxMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnSysCommandMessage(ui::WParam wParam, ui::LParam lParam);
};

// The operations form views and button bars share (the tab fields, the keyboard menu, the
// focus arriving at the view).
namespace NVHViewSupport {
void CreateTabFields(CVHEditorBase& editor, CVHFrameInterface& view, ui::Window& window);
bool HasOnlyTabFields(const CVHEditorBase& editor);
// Alt+letter that climbed to the view: its own mnemonic, else the frame's keyboard menu.
void KeyMenu(CVHEditorBase& editor, CVHFrameInterface& view, char16_t character);
void FocusArrived(CVHEditorBase& editor, CVHFrameInterface& view);
} // namespace NVHViewSupport
