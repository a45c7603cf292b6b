/*
 * Lays out, paints and runs a row of equally sized tabs, one per editor. AddTab breaks the title,
 * stores the error state as item data and fits the shared tab size; DrawItem reads text and data
 * back, so a new error mark takes only a data change and a repaint. The user's choice of a tab is
 * recorded, passed to the container and then reported to the frame through Activate. The frame is
 * looked up at each use and may be absent.
 */
#include "editor/containers/CTabPanel.h"

#include "editor/containers/CContainer.h"
#include "editor/containers/CVHEditor.h"
#include "editor/views/CVHViewFrame.h"
#include "editor/views/DialogFont.h"
#include "platform/ui/DC.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"

#include <algorithm>

namespace {
// A child that clips its siblings, with fixed-width, owner-drawn tabs; shown by the container.
constexpr unsigned kStyle = ui::WS_CHILD | ui::WS_CLIPSIBLINGS | ui::TCS_OWNERDRAWFIXED | ui::TCS_FIXEDWIDTH;
// The longest tab text read back for drawing.
constexpr std::size_t kMaxText = 500;
} // namespace

CTabPanel::CTabPanel(CContainer* container, const ui::Rect& rect) : CVHFrameInterface(container), m_pContainer(container) {
    if (container) Create(kStyle, rect, container, kControlId);
    if (Exists()) SetDialogFont(*this);
}

// Leaves the frame before the window goes, so the frame does not go on using a panel that no
// longer exists.
CTabPanel::~CTabPanel() {
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->UnregisterClient(this);
    if (Exists()) DestroyWindow();
}

const ui::MessageMap* CTabPanel::Map() {
    // Windows sends a tab control's selection and draw notices to its parent, so they are handled
    // here in reflected form; the focus message arrives directly.
    static const ui::MessageMap map(ui::TabControl::Map(), {
        ui::OnNotifyReflect(ui::TCN_SELCHANGE, &CTabPanel::OnSelChange),
        ui::OnMessage(ui::WM_SETFOCUS, &CTabPanel::OnSetFocusMessage),
        ui::OnMessage(ui::WM_REFLECT_BASE + ui::WM_DRAWITEM, &CTabPanel::OnDrawItemMessage),
    });
    return &map;
}

// A lone space becomes the break wherever it stands, unless it leads the text. With several, the
// first space past half the length counts: "Raw Peak Data Table" has 19 characters, so half is 9
// and the break falls at index 13, before "Table". If they all lie at or before the middle, the
// text comes back unchanged.
CStr CTabPanel::BreakTabText(const CStr& text) {
    std::u16string s = text.Str();
    if (s.size() > 1 && s[1] == u'\n') return text;
    const std::size_t first = s.find(u' ');
    if (first == std::u16string::npos || first == 0) return text;
    const std::size_t half = s.size() / 2;
    int spaces = 0;
    std::size_t beyond = std::u16string::npos;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != u' ') continue;
        ++spaces;
        if (beyond == std::u16string::npos && i > half) beyond = i;
    }
    if (spaces == 1) {
        s[first] = u'\n';
        return CStr(s);
    }
    if (beyond == std::u16string::npos) return text;
    for (std::size_t i = beyond; i < s.size(); ++i)
        if (s[i] == u' ') s[i] = u'\n';
    return CStr(s);
}

void CTabPanel::AddTab(CVHEditor* editor) {
    const CStr text = BreakTabText(editor->CVHEditorBase::GetWindowText());
    const int index = InsertItem(GetItemCount(), text.Str());
    if (index < 0) return;
    SetTabSize(index, text);
    SetItemData(index, editor->HasErrors() ? 1 : 0);
    Invalidate();
}

// All tabs share one size, so the width only grows here: tabs measuring 60, 80 and 50 pixels end
// up 80 wide. A text without a break gains a trailing one, which lets both halves be measured the
// same way.
void CTabPanel::SetTabSize(int index, CStr text) {
    if (text.FindChar(u'\n') < 0) text.AppendChar(u'\n');
    const int lineBreak = text.FindChar(u'\n');
    const std::u16string_view all(text.Str());
    const ui::Size whole = ui::GetControlTextExtent(*this, all);
    const ui::Size before = ui::GetControlTextExtent(*this, all.substr(0, static_cast<std::size_t>(lineBreak)));
    const ui::Size after = ui::GetControlTextExtent(*this, all.substr(static_cast<std::size_t>(lineBreak) + 1));
    ui::Rect item;
    GetItemRect(index, item);
    const int textHeight = whole.cy;
    const int width = std::max({before.cx, after.cx, m_tabWidth});
    if (index == 0) {
        m_tabHeight = 3 * textHeight;
        m_textTop = (item.Height() - textHeight) / 2;
        m_tabWidth = width;
        SetItemSize({m_tabWidth, m_tabHeight});
    } else if (width > m_tabWidth) {
        m_tabWidth = width;
        SetItemSize({m_tabWidth, m_tabHeight});
    }
}

// Holds back 3 pixels before dividing: 4 tabs in 800 pixels get 797 / 4 = 199 each, and 800 / 4 -
// 199 = 1 is returned. The result replaces the width measured from the titles. The early return
// also prevents a division by zero.
int CTabPanel::FitTabWidths() {
    const int count = GetItemCount();
    const int clientWidth = GetClientRect().Width();
    if (count == 0 || count >= clientWidth) return 0;
    m_tabWidth = (clientWidth - 3) / count;
    SetItemSize({m_tabWidth, m_tabHeight});
    return clientWidth / count - m_tabWidth;
}

void CTabPanel::SetTabErrorMark(int index, bool error) {
    if (index < 0) return;
    SetItemData(index, error ? 1 : 0);
    Invalidate();
}

void CTabPanel::DrawItem(const ui::DrawItem& item) {
    if (item.itemId < 0 || !item.dc) return;
    std::u16string text;
    std::intptr_t data = 0;
    if (!GetItem(item.itemId, &text, &data)) return;
    if (text.size() > kMaxText) text.resize(kMaxText);
    ui::DC& dc = *item.dc;
    const int saved = dc.SaveDC();
    dc.SetBkMode(data ? ui::TRANSPARENT : ui::OPAQUE);
    unsigned long fill = ui::GetSysColor(ui::COLOR_BTNFACE);
    if (item.itemState == ui::ODS_SELECTED) fill = ui::GetSysColor(ui::COLOR_3DSHADOW);
    // Tested last, so an error outranks the selection shade.
    if (data) fill = kErrorColour;
    // Opaque text on the tab's own face: no box round the letters.
    dc.SetBkColor(fill);
    ui::Rect r = item.rcItem;
    dc.FillSolidRect(r, fill);
    r.top += m_textTop;
    dc.DrawText(text, r, ui::DT_CENTER | ui::DT_WORDBREAK);
    dc.RestoreDC(saved);
}

ui::LResult CTabPanel::OnDrawItemMessage(ui::WParam, ui::LParam lParam) {
    if (const auto* item = reinterpret_cast<const ui::DrawItem*>(lParam)) DrawItem(*item);
    return 1;
}

void CTabPanel::Activate() {
    CVHViewFrame* frame = GetOwnerFrame();
    if (!frame || !Exists()) return;
    SetFocus();
    SetCurFocus(m_focus);
    SetCurSel(m_focus);
    frame->SetActiveClient(this);
}

ui::LResult CTabPanel::OnSelChange(const ui::NotifyHeader&) {
    m_selected = m_focus = GetCurSel();
    // m_focus is already set because Activate puts that tab back; running Activate last returns
    // the focus to the tabs should selecting the page have moved it.
    if (m_pContainer) m_pContainer->SelectEditor(m_selected, true);
    Activate();
    return 0;
}

bool CTabPanel::PreTranslateMessage(ui::Msg msg, ui::WParam wParam, ui::LParam) {
    if (msg != ui::WM_KEYDOWN || wParam != ui::VK_TAB || !HasFocus()) return false;
    CVHViewFrame* frame = GetOwnerFrame();
    if (!frame) return false;
    // A key that is down sets the top bit of its state, which makes the value negative.
    if (ui::GetKeyState(ui::VK_SHIFT) < 0)
        frame->ActivatePreviousClient();
    else
        frame->ActivateNextClient();
    return true;
}

// Covers focus that arrives without Activate, such as by a mouse click; the control's default
// handling runs first.
ui::LResult CTabPanel::OnSetFocusMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_SETFOCUS, wParam, lParam);
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->SetActiveClient(this);
    return 0;
}
