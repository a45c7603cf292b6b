/*
 * Keeps a row of button fields inside a child window and arranges them again whenever the window
 * is resized. AddButton hands each field to the editor's list, which owns it, and records it with
 * its kind in `m_Buttons`, whose order decides who gets the places nearest the edges.
 * LayoutButtons walks that list with one cursor moving in from each side. Focus, tab fields and
 * the keyboard menu go through the helpers shared with the form view.
 */
#include "editor/views/CVHView.h"

#include "editor/fields/CVHField.h"
#include "editor/views/CVHFormView.h"
#include "editor/views/CVHViewFrame.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"

#include <algorithm>

CVHView::CVHView(ui::Window* parent, int left, int top, int right, int bottom, int templateId)
    : CVHEditorBase(templateId), CVHFrameInterface(parent) {
    ui::Rect rect{left, top, right, bottom};
    if (left == right && top == bottom && parent) rect = parent->GetClientRect();
    // Set before the window is created, so that an erase message arriving during creation already
    // finds the colour. Without a parent no window is made at all.
    m_BackgroundColour = ui::GetSysColor(ui::COLOR_BTNFACE);
    if (parent) Create(ui::WindowKind::Generic, u"", ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS, rect, parent, 0);
}

CVHView::~CVHView() {
    // The entries point to fields owned by the editor base. With the list empty, a size message
    // during the teardown leaves LayoutButtons at once, and CanActivate gives false.
    m_Buttons.clear();
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->UnregisterClient(this);
    if (Exists()) DestroyWindow();
}

const ui::MessageMap* CVHView::Map() {
    static const ui::MessageMap map(ui::Window::Map(), {
        ui::OnMessage(ui::WM_SIZE, &CVHView::OnSizeMessage),
        ui::OnMessage(ui::WM_SETFOCUS, &CVHView::OnSetFocusMessage),
        ui::OnMessage(ui::WM_ERASEBKGND, &CVHView::OnEraseMessage),
        ui::OnMessage(ui::WM_GETMINMAXINFO, &CVHView::OnMinMaxMessage),
        ui::OnMessage(ui::WM_SYSCOMMAND, &CVHView::OnSysCommandMessage),
    });
    return &map;
}

ui::Window* CVHView::GetWindow() const { return Exists() ? const_cast<CVHView*>(this) : nullptr; }

void CVHView::AddButton(CVHField* field, int kind) {
    if (!field) return;
    if (FindFieldById(field->GetControlId())) {
        delete field;
        return;
    }
    AddField(field);
    if (kind == kRight) {
        // Right-hand buttons are placed from the edge inwards, so the newest goes to the front of
        // its group to make the row read in the order of adding. Adding A and B as kRight and then
        // H as kRightmost gives the list H, B, A, which appears on screen as A B H.
        const auto firstRight =
            std::find_if(m_Buttons.begin(), m_Buttons.end(), [](const SButton& b) { return b.kind == kRight; });
        m_Buttons.insert(firstRight, {field, kind});
    } else {
        m_Buttons.push_back({field, kind});
    }
    // The outermost kinds lead the list, each group in its previous order.
    std::stable_partition(m_Buttons.begin(), m_Buttons.end(),
                          [](const SButton& b) { return b.kind == kRightmost || b.kind == kLeftmost; });
    CheckControlSizes();
}

void CVHView::LayoutButtons() {
    if (!Exists() || m_Buttons.empty()) return;
    if (ui::Window* owner = GetOwnerWindow()) {
        ui::WindowPlacement placement;
        // A minimized owner has no useful client size, so the buttons keep their places until a
        // later layout.
        if (owner->GetWindowPlacement(placement) && placement.showCommand == ui::SW_SHOWMINIMIZED) return;
    }
    const ui::Rect client = GetClientRect();
    if (client.Width() == 0 || client.Height() == 0) return;
    int total = 0, count = 0;
    bool spread = false;
    for (const SButton& b : m_Buttons) {
        ui::Window* w = b.field->GetWnd();
        // A field without a window takes no part, neither in the width and count here nor in the
        // placing below.
        if (!w) continue;
        total += w->GetWindowRect().Width();
        ++count;
        spread = spread || b.kind == kLeftSpread;
    }
    if (count == 0) return;
    // The 20 is the margin of 10 pixels at each end. With a width of 400 and three buttons of 75,
    // 155 pixels are free and the gap is 155 / 2 = 77. A kLeftSpread button keeps that gap, giving
    // left edges of 10, 162 and 314; otherwise it is cut to 10.
    const int free = client.Width() - total - 20;
    int gap = count > 1 ? free / (count - 1) : free;
    if (!(spread && client.Width() >= total + 20)) gap = std::min(gap, 10);
    // Buttons wider than the view: they touch, each group keeping its order.
    gap = std::max(gap, 0);
    // Both cursors start inside the margins and move towards each other, so earlier entries get
    // the outer places.
    int left = client.left + 10, right = client.right - 10;
    for (const SButton& b : m_Buttons) {
        ui::Window* w = b.field->GetWnd();
        if (!w) continue;
        const ui::Rect r = w->GetWindowRect();
        const int top = client.Height() / 2 - r.Height() / 2;
        if (b.kind == kRight || b.kind == kRightmost) {
            // Moved without repainting; the single Invalidate after the loop redraws the bar once.
            w->MoveWindow({right - r.Width(), top, right, top + r.Height()}, false);
            right -= r.Width() + gap;
        } else {
            w->MoveWindow({left, top, left + r.Width(), top + r.Height()}, false);
            left += r.Width() + gap;
        }
    }
    Invalidate();
}

void CVHView::OnSizeHook(unsigned, int, int) { LayoutButtons(); }

bool CVHView::EraseBackground(ui::DC& dc) {
    dc.FillSolidRect(GetClientRect(), m_BackgroundColour);
    return true;
}

void CVHView::ApplyTrackSizes(ui::MinMaxInfo& info) {
    if (m_MinTrackRect.Width()) info.minTrackSize.x = m_MinTrackRect.Width();
    if (m_MinTrackRect.Height()) info.minTrackSize.y = m_MinTrackRect.Height();
    if (m_MaxTrackRect.Width()) info.maxTrackSize.x = m_MaxTrackRect.Width();
    if (m_MaxTrackRect.Height()) info.maxTrackSize.y = m_MaxTrackRect.Height();
}

bool CVHView::HandleMnemonic(char16_t character) { return CVHEditorBase::HandleMnemonic(character); }
void CVHView::PrepareFocusFirst() { SetFocusedField(GetFirstFocusField()); }
void CVHView::PrepareFocusLast() { SetFocusedField(GetLastFocusField()); }
void CVHView::CreateTabFields() { NVHViewSupport::CreateTabFields(*this, *this, *this); }

bool CVHView::PreTranslateMessage(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    // Only Tab and Alt+letter get dialog handling here. Other keys, such as Enter and the arrows,
    // take the normal path to the focused control.
    const bool tab = msg == ui::WM_KEYDOWN && wParam == ui::VK_TAB;
    const bool sysChar = msg == ui::WM_SYSCHAR;
    // Ctrl+Tab without Alt is left to normal dispatch (the tab panels' switch).
    if (tab && ui::GetKeyState(ui::VK_CONTROL) < 0 && ui::GetKeyState(ui::VK_MENU) >= 0) return false;
    return (tab || sysChar) && ui::IsDialogMessage(*this, msg, wParam, lParam);
}

ui::LResult CVHView::OnSizeMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_SIZE, wParam, lParam);
    OnSizeHook(static_cast<unsigned>(wParam), static_cast<int>(ui::LoWord(static_cast<ui::WParam>(lParam))),
               static_cast<int>(ui::HiWord(static_cast<ui::WParam>(lParam))));
    return 0;
}

ui::LResult CVHView::OnSetFocusMessage(ui::WParam, ui::LParam) {
    NVHViewSupport::FocusArrived(*this, *this);
    return 0;
}

ui::LResult CVHView::OnEraseMessage(ui::WParam wParam, ui::LParam) {
    // The message carries a pointer to the toolkit's DC object here, not a raw device context
    // handle. Returning 1 tells the system that the background is done.
    auto* dc = reinterpret_cast<ui::DC*>(wParam);
    return dc && EraseBackground(*dc) ? 1 : 0;
}

ui::LResult CVHView::OnMinMaxMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_GETMINMAXINFO, wParam, lParam);
    if (auto* info = reinterpret_cast<ui::MinMaxInfo*>(lParam)) ApplyTrackSizes(*info);
    return 0;
}

ui::LResult CVHView::OnSysCommandMessage(ui::WParam wParam, ui::LParam lParam) {
    // The low four bits of the command are used by the system, so they are masked off before
    // comparing.
    if ((wParam & 0xFFF0) == ui::SC_KEYMENU) {
        NVHViewSupport::KeyMenu(*this, *this, static_cast<char16_t>(lParam));
        return 0;
    }
    return DefWindowProc(ui::WM_SYSCOMMAND, wParam, lParam);
}
