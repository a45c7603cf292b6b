/*
 * Wraps a control template as a scrollable child window. CreateForm makes the window first and
 * then fills it with the template's controls, so the parent has to exist beforehand. The scroll
 * methods keep no state here: each looks up the entry behind the window's handle.
 */
#include "platform/ui/FormView.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Internal.h"

namespace ui {

FormView::~FormView() {
    // Done here rather than left to the base, because virtual calls during the teardown still
    // reach FormView's overrides.
    if (Exists()) DestroyWindow();
}

const MessageMap* FormView::Map() {
    static const MessageMap map(Window::Map(), {});
    return &map;
}

bool FormView::GetTemplatePixelSize(unsigned templateId, Size& size) {
    auto t = DialogTemplate::Load(templateId);
    if (!t) return false;
    const Rect r = MapDialogRect({0, 0, t->rect.Width(), t->rect.Height()});
    size = {r.Width(), r.Height()};
    return true;
}

bool FormView::CreateForm(unsigned templateId, Window* parent, const Rect& rect, int controlId, unsigned style) {
    if (Exists() || !parent || !parent->Exists()) return false;
    auto t = DialogTemplate::Load(templateId);
    if (!t) return false;
    Rect at = rect;
    // Empty means zero in both directions; a rectangle 0 wide but 50 high is used as given.
    if (at.left == at.right && at.top == at.bottom) {
        const Rect size = MapDialogRect({0, 0, t->rect.Width(), t->rect.Height()});
        at = {0, 0, size.Width(), size.Height()};
    }
    if (!Create(WindowKind::FormView, u"", style | WS_CHILD, at, parent, controlId)) return false;
    detail::CreateTemplateControls(*this, *t);
    return Exists();
}

void FormView::SetScrollSizes(Size total) { detail::SetFormScrollSize(detail::Entry(GetHandle()), total.cx, total.cy); }
Size FormView::GetScrollSizes() const { return detail::GetFormScrollSize(detail::Entry(GetHandle())); }
Point FormView::GetScrollPosition() const { return detail::GetFormScrollPosition(detail::Entry(GetHandle())); }
void FormView::ScrollToPosition(Point at) { detail::SetFormScrollPosition(detail::Entry(GetHandle()), at); }

bool FormView::PreTranslateMessage(Msg msg, WParam wParam, LParam lParam) {
    return IsDialogMessage(*this, msg, wParam, lParam);
}

} // namespace ui
