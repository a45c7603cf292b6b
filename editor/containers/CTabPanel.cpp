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
// The row of tabs starts this far inside the panel; the display area's border is as wide.
constexpr int kMargin = 2;
constexpr unsigned kStyle = ui::WS_CHILD | ui::WS_CLIPSIBLINGS;

// The face colour a third darker: the selected tab and the tab edges.
unsigned long ButtonShadow() {
    const unsigned long face = ui::GetSysColor(ui::COLOR_BTNFACE);
    auto part = [&](int shift) { return static_cast<unsigned>(((face >> shift) & 0xFF) * 2 / 3); };
    return ui::Rgb(part(0), part(8), part(16));
}
} // namespace

CTabPanel::CTabPanel(CContainer* container, const ui::Rect& rect) : CVHFrameInterface(container), m_pContainer(container) {
    if (container) Create(ui::WindowKind::Generic, u"", kStyle, rect, container, kControlId);
    if (Exists()) SetDialogFont(*this);
}

CTabPanel::~CTabPanel() {
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->UnregisterClient(this);
    if (Exists()) DestroyWindow();
}

const ui::MessageMap* CTabPanel::Map() {
    static const ui::MessageMap map(ui::Window::Map(), {
        ui::OnMessage(ui::WM_LBUTTONDOWN, &CTabPanel::OnLButtonDownMessage),
        ui::OnMessage(ui::WM_SETFOCUS, &CTabPanel::OnSetFocusMessage),
        ui::OnMessage(ui::WM_ERASEBKGND, &CTabPanel::OnEraseMessage),
    });
    return &map;
}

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
    m_items.push_back({text, false});
    const int index = GetItemCount() - 1;
    SetTabSize(index, text);
    m_items.back().error = editor->HasErrors();
    Invalidate();
}

void CTabPanel::SetTabSize(int index, CStr text) {
    if (text.FindChar(u'\n') < 0) text.AppendChar(u'\n');
    const ui::HFONT font = CreateDialogFont();
    const int lineBreak = text.FindChar(u'\n');
    const ui::Size whole = ui::GetTextExtent(font, text.Str());
    const ui::Size before = ui::GetTextExtent(font, std::u16string_view(text.Str()).substr(0, static_cast<std::size_t>(lineBreak)));
    const ui::Size after = ui::GetTextExtent(font, std::u16string_view(text.Str()).substr(static_cast<std::size_t>(lineBreak) + 1));
    const int textHeight = whole.cy;
    const int width = std::max({before.cx, after.cx, m_tabWidth});
    if (index == 0) {
        m_tabHeight = 3 * textHeight;
        // Two lines centred in a tab three lines high.
        m_textTop = (m_tabHeight - 2 * textHeight) / 2;
        m_tabWidth = width;
    } else if (width > m_tabWidth) {
        m_tabWidth = width;
    }
    Invalidate();
}

int CTabPanel::FitTabWidths() {
    const int count = GetItemCount();
    const int clientWidth = GetClientRect().Width();
    if (count == 0 || count >= clientWidth) return 0;
    m_tabWidth = (clientWidth - 3) / count;
    Invalidate();
    return clientWidth / count - m_tabWidth;
}

void CTabPanel::SetTabErrorMark(int index, bool error) {
    if (index < 0 || index >= GetItemCount()) return;
    m_items[static_cast<std::size_t>(index)].error = error;
    Invalidate();
}

ui::Rect CTabPanel::GetItemRect(int index) const {
    if (index < 0 || index >= GetItemCount()) return {};
    const int left = kMargin + index * m_tabWidth;
    return {left, kMargin, left + m_tabWidth, kMargin + m_tabHeight};
}

ui::Rect CTabPanel::AdjustRectLarger(const ui::Rect& display) const {
    return {display.left - kMargin, display.top - m_tabHeight - 2 * kMargin, display.right + kMargin,
            display.bottom + kMargin};
}

void CTabPanel::SetCurSel(int index) {
    if (index < 0 || index >= GetItemCount()) return;
    m_selected = index;
    Invalidate();
}

void CTabPanel::DrawItem(ui::DC& dc, int index) {
    if (index < 0 || index >= GetItemCount()) return;
    const SItem& item = m_items[static_cast<std::size_t>(index)];
    const int saved = dc.SaveDC();
    dc.SetBkMode(item.error ? ui::TRANSPARENT : ui::OPAQUE);
    unsigned long fill = ui::GetSysColor(ui::COLOR_BTNFACE);
    if (index == m_selected) fill = ButtonShadow();
    if (item.error) fill = kErrorColour;
    if (!item.error) dc.SetBkColor(fill);
    ui::Rect r = GetItemRect(index);
    dc.FillSolidRect(r, fill);
    dc.SetPenColor(ButtonShadow());
    dc.MoveTo(r.left, r.bottom - 1);
    dc.LineTo(r.left, r.top);
    dc.LineTo(r.right - 1, r.top);
    dc.LineTo(r.right - 1, r.bottom);
    r.top += m_textTop;
    dc.DrawText(item.text.Str(), r, ui::DT_CENTER | ui::DT_WORDBREAK);
    dc.RestoreDC(saved);
}

void CTabPanel::OnPaint(ui::DC& dc) {
    dc.FillSolidRect(GetClientRect(), ui::GetSysColor(ui::COLOR_BTNFACE));
    const ui::FontDescription description = ui::GetFontDescription(CreateDialogFont());
    ui::LogFont font;
    font.height = -description.pixelHeight;
    font.weight = description.weight;
    font.faceName = description.face;
    dc.SelectFont(font);
    for (int i = 0; i < GetItemCount(); ++i) DrawItem(dc, i);
}

void CTabPanel::Activate() {
    CVHViewFrame* frame = GetOwnerFrame();
    if (!frame || !Exists()) return;
    SetFocus();
    if (m_focus >= 0) SetCurSel(m_focus);
    frame->SetActiveClient(this);
}

void CTabPanel::OnSelectionChanged(int index) {
    m_selected = m_focus = index;
    Invalidate();
    if (m_pContainer) m_pContainer->SelectEditor(index, true);
    Activate();
}

bool CTabPanel::PreTranslateMessage(ui::Msg msg, ui::WParam wParam, ui::LParam) {
    if (msg != ui::WM_KEYDOWN || wParam != ui::VK_TAB || !HasFocus()) return false;
    CVHViewFrame* frame = GetOwnerFrame();
    if (!frame) return false;
    if (ui::GetKeyState(ui::VK_SHIFT) < 0)
        frame->ActivatePreviousClient();
    else
        frame->ActivateNextClient();
    return true;
}

ui::LResult CTabPanel::OnLButtonDownMessage(ui::WParam, ui::LParam lParam) {
    const int x = static_cast<short>(ui::LoWord(static_cast<ui::WParam>(lParam)));
    const int y = static_cast<short>(ui::HiWord(static_cast<ui::WParam>(lParam)));
    for (int i = 0; i < GetItemCount(); ++i) {
        const ui::Rect r = GetItemRect(i);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            if (i != m_selected) OnSelectionChanged(i);
            break;
        }
    }
    return 0;
}

ui::LResult CTabPanel::OnSetFocusMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_SETFOCUS, wParam, lParam);
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->SetActiveClient(this);
    return 0;
}

ui::LResult CTabPanel::OnEraseMessage(ui::WParam, ui::LParam) { return 1; }
