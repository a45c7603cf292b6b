#pragma once
// A form made from a dialog template inside another window (a child, not a dialog of its own):
// the views of document windows. Its client area is a viewport over the controls that scrolls
// when the scroll size is larger than the viewport. Tab, Shift+Tab and mnemonics among its
// controls are the dialog manager's (`IsDialogMessage`), offered from `PreTranslateMessage`.

#include "platform/ui/Window.h"

namespace ui {

class FormView : public Window {
public:
    FormView() = default;
    ~FormView() override;

    // Makes the form of template `templateId` as a child of `parent` at `rect` with control id
    // `controlId` (WS_CHILD is added to `style`). An empty rectangle takes the template's size.
    // False when the template or the parent's window is missing.
    bool CreateForm(unsigned templateId, Window* parent, const Rect& rect, int controlId, unsigned style);
    // The size the controls scroll over, in pixels; scroll bars show where it exceeds the
    // viewport. 0 by 0 (the default) scrolls nothing.
    void SetScrollSizes(Size total);
    Size GetScrollSizes() const;
    Point GetScrollPosition() const;
    void ScrollToPosition(Point at);

    // The pixel size of a template's dialog as the dialog font lays it out; false when missing.
    static bool GetTemplatePixelSize(unsigned templateId, Size& size);

    static const MessageMap* Map();
    bool PreTranslateMessage(Msg msg, WParam wParam, LParam lParam) override;

protected:
    const MessageMap* GetMessageMap() const override { return Map(); }
};

} // namespace ui
