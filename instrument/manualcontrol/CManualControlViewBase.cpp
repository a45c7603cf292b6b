/*
 * Runs a view of selectable widgets painted into an off-screen bitmap that is copied to the
 * window. Window messages are unpacked by the message map's handlers and turned into changes of
 * the current control, activation, a popup menu or keys for the widget. The current control is an
 * index into what the derived class supplies through GetControl. The focus look appears only while
 * a control is current, the view is active and it has the focus, so each change of these is
 * bracketed by FocusLook(false) and FocusLook(true). m_bScreenCurrent says whether the bitmap can
 * be copied as it is or has to be composed anew.
 */
#include "instrument/manualcontrol/CManualControlViewBase.h"

#include "editor/views/CVHViewFrame.h"
#include "instrument/manualcontrol/CMCControl.h"
#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"

#include <algorithm>

CManualControlObserver::~CManualControlObserver() {
    if (m_pView) m_pView->m_Observers.erase(this);
}

// Clears the back pointer even for a null view, so the observer ends up detached in every case.
void CManualControlObserver::DetachFromView(CManualControlViewBase* view) {
    if (view) view->m_Observers.erase(this);
    m_pView = nullptr;
}

// An observer belongs to one view at a time: attaching to another leaves the old one first, and
// attaching to null only detaches.
void CManualControlObserver::AttachToView(CManualControlViewBase* view) {
    if (m_pView && m_pView != view) DetachFromView(m_pView);
    m_pView = view;
    if (view) view->m_Observers.insert(this);
}

// The bitmap is declared before the DC that draws on it, so it is built first and destroyed last.
// An empty client area still gets a 1 x 1 bitmap.
struct CManualControlViewBase::SScreen {
    SScreen(int cx, int cy) : bitmap(std::max(cx, 1), std::max(cy, 1)), dc(bitmap) {}
    ui::Bitmap bitmap;
    ui::DC dc;
};

namespace {

// The casts to short keep the sign: a low word of 0xFFFF is x = -1, not 65535.
ui::Point ManualViewPointOf(ui::LParam lParam) {
    return {static_cast<short>(ui::LoWord(static_cast<std::uintptr_t>(lParam))),
            static_cast<short>(ui::HiWord(static_cast<std::uintptr_t>(lParam)))};
}

// A negative value is the high bit of the key state, which means the key is held down.
bool ManualViewKeyDown(int key) { return ui::GetKeyState(key) < 0; }

} // namespace

CManualControlViewBase::CManualControlViewBase(ui::Window* parent, int left, int top, int right, int bottom)
    : CVHDrawView(parent, left, top, right, bottom, kWhite) {}

CManualControlViewBase::~CManualControlViewBase() {
    // Observers leave the set while they are told.
    while (!m_Observers.empty()) {
        CManualControlObserver* observer = *m_Observers.begin();
        observer->DetachFromView(this);
        m_Observers.erase(observer);
    }
    m_InvalidControls.clear();
}

const ui::MessageMap* CManualControlViewBase::Map() {
    // Built once and chained to the base class's map, which handles the messages not listed here.
    static const ui::MessageMap map(CVHDrawView::Map(), {
        ui::OnMessage(ui::WM_MOUSEMOVE, &CManualControlViewBase::OnMouseMoveMessage),
        ui::OnMessage(ui::WM_RBUTTONUP, &CManualControlViewBase::OnRButtonUpMessage),
        ui::OnMessage(ui::WM_LBUTTONDOWN, &CManualControlViewBase::OnLButtonDownMessage),
        ui::OnMessage(ui::WM_LBUTTONDBLCLK, &CManualControlViewBase::OnLButtonDblClkMessage),
        ui::OnMessage(ui::WM_KEYUP, &CManualControlViewBase::OnKeyUpMessage),
        ui::OnMessage(ui::WM_KEYDOWN, &CManualControlViewBase::OnKeyDownMessage),
        ui::OnMessage(ui::WM_COMMAND, &CManualControlViewBase::OnCommandMessage),
    });
    return &map;
}

ui::LResult CManualControlViewBase::OnMouseMoveMessage(ui::WParam wParam, ui::LParam lParam) {
    OnMouseMove(static_cast<unsigned>(wParam), ManualViewPointOf(lParam));
    return 0;
}
ui::LResult CManualControlViewBase::OnRButtonUpMessage(ui::WParam wParam, ui::LParam lParam) {
    OnRButtonUp(static_cast<unsigned>(wParam), ManualViewPointOf(lParam));
    return 0;
}
ui::LResult CManualControlViewBase::OnLButtonDownMessage(ui::WParam wParam, ui::LParam lParam) {
    OnLButtonDown(static_cast<unsigned>(wParam), ManualViewPointOf(lParam));
    return 0;
}
ui::LResult CManualControlViewBase::OnLButtonDblClkMessage(ui::WParam wParam, ui::LParam lParam) {
    OnLButtonDblClk(static_cast<unsigned>(wParam), ManualViewPointOf(lParam));
    return 0;
}
ui::LResult CManualControlViewBase::OnKeyUpMessage(ui::WParam wParam, ui::LParam lParam) {
    // The low word is the repeat count, the high word holds the key flags.
    OnKeyUp(static_cast<unsigned>(wParam), static_cast<unsigned>(lParam & 0xFFFF), static_cast<unsigned>(lParam >> 16));
    return 0;
}
ui::LResult CManualControlViewBase::OnKeyDownMessage(ui::WParam wParam, ui::LParam lParam) {
    OnKeyDown(static_cast<unsigned>(wParam), static_cast<unsigned>(lParam & 0xFFFF), static_cast<unsigned>(lParam >> 16));
    return 0;
}
ui::LResult CManualControlViewBase::OnCommandMessage(ui::WParam wParam, ui::LParam lParam) {
    OnCommand(wParam, lParam);
    return 0;
}

// Creates the off-screen bitmap on first use and again whenever the client size has changed. The
// returned reference is good only until a later call finds another size.
ui::DC& CManualControlViewBase::ScreenDC() {
    const ui::Rect client = GetClientRect();
    const int cx = client.right - client.left, cy = client.bottom - client.top;
    const ui::Size size = m_pScreen ? m_pScreen->bitmap.GetSize() : ui::Size{};
    // The size is compared with the same lower bound of 1 that the bitmap was made with; otherwise
    // an empty client area would get a new bitmap at every call.
    if (!m_pScreen || size.cx != std::max(cx, 1) || size.cy != std::max(cy, 1)) {
        m_pScreen = std::make_unique<SScreen>(cx, cy);
        m_pScreen->dc.FillSolidRect({0, 0, std::max(cx, 1), std::max(cy, 1)}, kWhite);
        // The new bitmap is blank, so the next paint has to draw all widgets.
        m_bScreenCurrent = false;
    }
    return m_pScreen->dc;
}

// A hidden widget is drawn too, through DrawHidden, so that its old picture goes away. Both cases
// count as a draw.
void CManualControlViewBase::DrawWidget(CMCControl& control, ui::DC& dc) {
    if (control.IsVisible())
        control.Draw(&dc);
    else
        control.DrawHidden(&dc);
    ++m_uiDrawCount;
}

// Composes the whole picture: white ground, the widgets in index order, so that later ones lie on
// top, then the focus look, then the copy to the target.
void CManualControlViewBase::OnDraw(ui::DC& dc) {
    ui::DC& screen = ScreenDC();
    const ui::Size size = m_pScreen->bitmap.GetSize();
    // Always from white, whatever the background colour.
    screen.FillSolidRect({0, 0, size.cx, size.cy}, kWhite);
    const std::int32_t count = GetControlCount();
    for (std::int32_t i = 0; i < count; ++i)
        if (CMCControl* control = GetControl(i)) DrawWidget(*control, screen);
    if (m_nCurrent >= 0 && m_bActive && m_bHasFocus) {
        // The widget has to know of its focus before it is drawn, since some widgets draw the
        // focus themselves.
        if (CMCControl* control = GetControl(m_nCurrent)) control->GainFocus();
        // Handing over the screen DC keeps DrawControlFocus from invalidating the window in the
        // middle of a paint.
        DrawControlFocus(m_nCurrent, true, &screen);
    }
    m_bScreenCurrent = true;
    if (&dc != &screen) dc.BitBlt(0, 0, size.cx, size.cy, m_pScreen->bitmap, 0, 0, ui::SRCCOPY);
}

// The usual paint is a plain copy; the widgets are drawn only when the bitmap is absent or out of
// date.
void CManualControlViewBase::DrawContent(ui::DC& dc) {
    if (!m_pScreen || !m_bScreenCurrent) {
        OnDraw(dc);
        return;
    }
    const ui::Size size = m_pScreen->bitmap.GetSize();
    dc.BitBlt(0, 0, size.cx, size.cy, m_pScreen->bitmap, 0, 0, ui::SRCCOPY);
}

// Reports the background as erased without painting, because the copied bitmap covers it and a
// separate erase would flicker.
bool CManualControlViewBase::EraseBackground(ui::DC&) { return true; }

void CManualControlViewBase::OnSizeHook(unsigned, int, int) { m_bScreenCurrent = false; }

void CManualControlViewBase::InvalidateAll(bool erase) {
    // Marked even without a window, so that the first paint after its creation is a full one.
    m_bScreenCurrent = false;
    if (Exists()) Invalidate(erase);
}

bool CManualControlViewBase::OnCommand(ui::WParam wParam, ui::LParam) {
    // A high word of 0 marks a menu pick; accelerators and control notifications are swallowed
    // here.
    if (ui::HiWord(static_cast<std::uintptr_t>(wParam)) != 0) return true;
    if (CMCControl* control = GetControl(m_nCurrent)) control->OnCommand(ui::LoWord(static_cast<std::uintptr_t>(wParam)), this);
    return true;
}

// Tells the current widget and redraws it, but only while the view shows a focus. Callers switch
// the look off before they change the index or a flag and on afterwards: with the flag already
// cleared, the first call would do nothing and the old look would stay.
void CManualControlViewBase::FocusLook(bool on) {
    if (m_nCurrent < 0 || !m_bActive || !m_bHasFocus) return;
    CMCControl* control = GetControl(m_nCurrent);
    if (control) {
        if (on)
            control->GainFocus();
        else
            control->LoseFocus();
    }
    DrawControlFocus(m_nCurrent, on, nullptr);
}

// The index is taken unchecked, and -1 means no current control. Observers are told even when the
// index stays the same.
void CManualControlViewBase::SetCurrentControl(std::int32_t, std::int32_t newIndex) {
    FocusLook(false);
    m_nCurrent = newIndex;
    FocusLook(true);
    // Observers may leave while they are told.
    const std::vector<CManualControlObserver*> observers(m_Observers.begin(), m_Observers.end());
    // The set is asked again before each call, so an observer that left during the round is not
    // touched. Each gets the index as it is at that moment, even if an earlier observer has
    // changed it.
    for (CManualControlObserver* observer : observers)
        if (m_Observers.count(observer)) observer->OnCurrentControlChanged(m_nCurrent);
}

void CManualControlViewBase::SetActive(bool active) {
    FocusLook(false);
    m_bActive = active;
    if (active) {
        // The flag has to be set before this call, as ActivateView returns at once for an inactive
        // view.
        ActivateView();
        if (m_nCurrent < 0) FocusFirstControl();
    }
    FocusLook(true);
}

void CManualControlViewBase::SetFocusState(bool focus) {
    FocusLook(false);
    m_bHasFocus = focus;
    FocusLook(true);
}

// The focus flag is set even without a window; the window itself is asked only when it does not
// have the focus yet.
void CManualControlViewBase::SetFocusToView() {
    SetFocusState(true);
    if (Exists() && !HasFocus()) SetFocus();
}

// Makes the widget current and does not run its action; that is ActivateCurrentControl. Hidden,
// unselectable and out-of-range widgets are ignored.
void CManualControlViewBase::ActivateControl(std::int32_t index) {
    if (index < 0 || index >= GetControlCount()) return;
    CMCControl* control = GetControl(index);
    if (!control || !control->IsVisible() || !control->IsSelectable()) return;
    SetCurrentControl(m_nCurrent, index);
}

// Queues a widget for RedrawInvalidControls, at most once. The raw pointer stays in the list until
// then, so widgets may be deleted only after ResetCurrentControl.
void CManualControlViewBase::InvalidateControl(CMCControl* control) {
    if (!control || std::find(m_InvalidControls.begin(), m_InvalidControls.end(), control) != m_InvalidControls.end())
        return;
    m_InvalidControls.push_back(control);
}

int CManualControlViewBase::RedrawInvalidControls() {
    if (m_InvalidControls.empty()) return 0;
    // The list is taken over before drawing, so a widget queued meanwhile waits for the next round
    // and does not disturb the loop. The clear is needed because a moved-from vector may hold
    // anything.
    const std::vector<CMCControl*> controls = std::move(m_InvalidControls);
    m_InvalidControls.clear();
    ui::DC& screen = ScreenDC();
    for (CMCControl* control : controls) DrawWidget(*control, screen);
    if (Exists()) Invalidate(false);
    return static_cast<int>(controls.size());
}

// Neither tells the old widget nor redraws it, because the derived view calls this when its
// widgets are about to be deleted.
void CManualControlViewBase::ResetCurrentControl() {
    m_nCurrent = -1;
    m_InvalidControls.clear();
}

std::int32_t CManualControlViewBase::HitTestControl(ui::Point point) const {
    std::int32_t best = -1;
    int bestDistance = 0;
    const std::int32_t count = GetControlCount();
    for (std::int32_t i = 0; i < count; ++i) {
        const CMCControl* control = GetControl(i);
        if (!control || !control->IsVisible() || !control->IsSelectable() || !control->HitTest(point)) continue;
        const int distance = point.x - control->GetPosition().x;
        // Among overlapping widgets the one whose left edge is nearest to the point wins: at x =
        // 50, a widget at 10 is 40 away and one at 40 is 10 away, so the second is taken. On a tie
        // the lower index stays.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void CManualControlViewBase::ActivateCurrentControl() {
    if (!m_bOperable) return;
    if (CMCControl* control = GetControl(m_nCurrent)) control->Activate(this);
}

void CManualControlViewBase::ShowControlMenu(ui::Point point) {
    if (m_nCurrent < 0 || !m_bOperable) return;
    // The view takes the focus even if the widget turns out to have no menu.
    SetFocusToView();
    CMCControl* control = GetControl(m_nCurrent);
    if (!control || control->GetMenuId() == 0) return;
    // The popup lives on while it is open: the menu is kept until the next one.
    auto menu = std::make_unique<ui::Menu>();
    if (!menu->LoadMenu(control->GetMenuId())) return;
    // A window handle of 0 as the target converts the point to screen coordinates, which the popup
    // needs.
    const ui::Rect screen = ui::MapWindowPoints(GetHandle(), 0, {point.x, point.y, point.x, point.y});
    ui::Menu popup;
    if (!popup.Attach(menu->GetSubMenu(0))) return;
    // Replaced only after the new menu has loaded, so a failure leaves the earlier one in place.
    m_pMenu = std::move(menu);
    control->PrepareMenu(popup);
    if (popup.TrackPopupMenu({screen.left, screen.top}, this)) m_hShownMenu = popup.GetHandle();
    // The submenu belongs to the menu kept in m_pMenu, so the temporary wrapper lets go of it
    // before it is destroyed.
    popup.Detach();
}

// Sets every second pixel of a frame two pixels outside the widget, black for on and white for
// off. A 20 x 20 widget at (10, 10) gets rows at y = 8 and 31 with dots at x = 8, 10 up to 30.
// Existing pixels are read from the off-screen bitmap, which therefore has to exist and be what dc
// draws on.
void CManualControlViewBase::DrawDottedFrame(const CMCControl& control, bool on, ui::DC& dc) {
    const ui::Point at = control.GetPosition();
    const ui::Size size = control.GetSize();
    const ui::Rect r{at.x - 2, at.y - 2, at.x + size.cx + 2, at.y + size.cy + 2};
    const unsigned long colour = on ? 0x000000 : 0xFFFFFF;
    const ui::Size bounds = m_pScreen->bitmap.GetSize();
    // Only black and white pixels take the dots: coloured ones stay.
    auto dot = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= bounds.cx || y >= bounds.cy) return;
        const unsigned long present = m_pScreen->bitmap.GetPixel(x, y);
        if (present == 0x000000 || present == 0xFFFFFF) dc.SetPixel(x, y, colour);
    };
    for (int x = r.left; x < r.right; x += 2) {
        dot(x, r.top);
        dot(x, r.bottom - 1);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        dot(r.left, y);
        dot(r.right - 1, y);
    }
}

// Redraws one widget with or without its focus look. A null dc means the off-screen bitmap
// followed by an invalidation of the window; OnDraw passes its own DC and copies the result
// itself.
void CManualControlViewBase::DrawControlFocus(std::int32_t index, bool on, ui::DC* dc) {
    if (index < 0) return;
    CMCControl* control = GetControl(index);
    if (!control) return;
    ui::DC& target = dc ? *dc : ScreenDC();
    DrawWidget(*control, target);
    if (!control->DrawsOwnFocus()) {
        DrawDottedFrame(*control, on, target);
        // The pixels under a dot switched off are drawn anew.
        if (!on) m_bScreenCurrent = false;
    }
    if (!dc && Exists()) Invalidate(false);
}

void CManualControlViewBase::OnMouseMove(unsigned, ui::Point point) {
    if (!m_bOperable) return;
    const std::int32_t hit = HitTestControl(point);
    if (hit < 0) return;
    if (const CMCControl* control = GetControl(hit); control && control->GetCursorId() != 0)
        ui::SetCursor(control->GetCursorId());
}

// A click beside all widgets changes neither the focus nor the current control.
void CManualControlViewBase::OnLButtonDown(unsigned, ui::Point point) {
    const std::int32_t hit = HitTestControl(point);
    if (hit < 0) return;
    SetFocusToView();
    SetCurrentControl(m_nCurrent, hit);
}

void CManualControlViewBase::OnLButtonDblClk(unsigned, ui::Point point) {
    const std::int32_t hit = HitTestControl(point);
    if (hit < 0) return;
    SetCurrentControl(m_nCurrent, hit);
    // Selecting by double click works in a view that is not operable too; only the action is held
    // back.
    if (m_bOperable) ActivateCurrentControl();
}

void CManualControlViewBase::OnRButtonUp(unsigned, ui::Point point) {
    const std::int32_t hit = HitTestControl(point);
    if (hit < 0) return;
    // The widget has to be current first, because both the menu and the command it sends later go
    // to the current control.
    SetCurrentControl(m_nCurrent, hit);
    ShowControlMenu(point);
}

void CManualControlViewBase::OnKeyDown(unsigned key, unsigned, unsigned) {
    if (m_nCurrent < 0) return;
    const bool shift = ManualViewKeyDown(static_cast<int>(ui::VK_SHIFT));
    const bool alt = ManualViewKeyDown(static_cast<int>(ui::VK_MENU));
    const bool ctrl = ManualViewKeyDown(static_cast<int>(ui::VK_CONTROL));
    // Arrows and Space count only without modifiers; with one they fall through to the widget as
    // ordinary keys.
    const bool plain = !shift && !alt && !ctrl;
    if (plain && key == ui::VK_LEFT) return SetCurrentControl(m_nCurrent, NavigateLeft(m_nCurrent));
    if (plain && key == ui::VK_UP) return SetCurrentControl(m_nCurrent, NavigateUp(m_nCurrent));
    if (plain && key == ui::VK_RIGHT) return SetCurrentControl(m_nCurrent, NavigateRight(m_nCurrent));
    if (plain && key == ui::VK_DOWN) return SetCurrentControl(m_nCurrent, NavigateDown(m_nCurrent));
    if (plain && key == ui::VK_SPACE) return ActivateCurrentControl();
    if (key == ui::VK_TAB && !alt && !ctrl) {
        const std::int32_t next = shift ? NavigatePrevious(m_nCurrent) : NavigateNext(m_nCurrent);
        SetCurrentControl(m_nCurrent, next);
        // An answer of -1 means the derived class has no further widget in that direction, so the
        // neighbouring client of the frame becomes active. The index is already -1 then, which
        // leaves this view without a current control.
        if (next == -1) {
            if (CVHViewFrame* frame = GetOwnerFrame()) {
                if (shift)
                    frame->ActivatePreviousClient();
                else
                    frame->ActivateNextClient();
            }
        }
        return;
    }
    if (key == kShowMenuKey && shift && !alt && !ctrl) {
        if (const CMCControl* control = GetControl(m_nCurrent)) ShowControlMenu(control->GetPosition());
        return;
    }
    // Other keys reach the widget only in an operable view; otherwise the key just brings the
    // focus here.
    if (m_bOperable) {
        if (CMCControl* control = GetControl(m_nCurrent)) control->OnKey(key);
    } else {
        SetFocusToView();
    }
}

// Translates the pointer into an index, since the current control is kept as one. True means the
// widget was acceptable, which ends the search in the two callers below.
bool CManualControlViewBase::FocusOrderedControl(CMCControl* control) {
    if (!control || !control->IsVisible() || !control->IsSelectable()) return false;
    const std::int32_t count = GetControlCount();
    for (std::int32_t i = 0; i < count; ++i)
        if (GetControl(i) == control) {
            SetCurrentControl(m_nCurrent, i);
            break;
        }
    SetFocusToView();
    return true;
}

// Takes the first visible and selectable widget in tab order. If there is none, the current
// control and the focus stay as they are.
void CManualControlViewBase::FocusFirstControl() {
    if (!m_bActive) return;
    for (CMCControl* control : GetTabOrder())
        if (FocusOrderedControl(control)) return;
}

void CManualControlViewBase::FocusLastControl() {
    if (!m_bActive) return;
    const std::vector<CMCControl*>& order = GetTabOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (FocusOrderedControl(*it)) return;
}

void CManualControlViewBase::ActivateView() {
    if (!m_bActive) return;
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->SetActiveClient(this);
    // The flag is read again because the frame has had control in between. While the view is still
    // active, the current control goes back to the first one in tab order.
    if (m_bActive)
        FocusFirstControl();
    else
        SetFocusToView();
}
