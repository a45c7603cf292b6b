#pragma once
// The row of tabs at the top of a document window: one tab per editor page, all of one size,
// each labelled with its page's title on two lines and drawn red while the page holds an
// invalid entry. Clicking a tab selects its page; Tab and Shift+Tab move on through the
// window's parts. The panel draws itself: tabs, colours and the two-line labels are its own.

#include "editor/views/CVHFrameInterface.h"
#include "foundation/CStr.h"
#include "platform/ui/Window.h"

#include <vector>

namespace ui {
class DC;
}

class CContainer;
class CVHEditor;

class CTabPanel : public ui::Window, public CVHFrameInterface {
public:
    static constexpr unsigned long kErrorColour = 255;  // pure red
    static constexpr int kControlId = 100;

    // A hidden child of `container` at `rect`; the container shows it.
    CTabPanel(CContainer* container, const ui::Rect& rect);
    ~CTabPanel() override;

    // A tab for the editor: its title with a line break, its error state as item data.
    void AddTab(CVHEditor* editor);
    void SetTabErrorMark(int index, bool error);
    // Equal widths over the client width; answers the pixels left over per tab.
    int FitTabWidths();
    void DrawItem(ui::DC& dc, int index);
    // Puts one line break into a title, at the first space past the middle (every space from
    // there on when there are several); titles without such a space stay as they are.
    static CStr BreakTabText(const CStr& text);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    const CStr& GetItemText(int index) const { return m_items.at(static_cast<std::size_t>(index)).text; }
    bool GetItemData(int index) const { return m_items.at(static_cast<std::size_t>(index)).error; }
    // Tab `index` in the panel's client coordinates; empty outside the list.
    ui::Rect GetItemRect(int index) const;
    // The panel rectangle whose display area is `display` (the tab row above, a border round).
    ui::Rect AdjustRectLarger(const ui::Rect& display) const;
    int GetCurSel() const { return m_selected; }
    void SetCurSel(int index);
    ui::Size GetTabSize() const { return {m_tabWidth, m_tabHeight}; }

    // Frame client.
    void Activate() override;
    ui::Window* GetWnd() const override { return Exists() ? const_cast<CTabPanel*>(this) : nullptr; }
    bool CanActivate() override { return true; }
    bool HandleMnemonic(char16_t) override { return false; }

    bool PreTranslateMessage(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;
    void OnPaint(ui::DC& dc) override;
    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    struct SItem {
        CStr text;
        bool error = false;
    };
    void SetTabSize(int index, CStr text);
    // A tab was chosen by the user: its page becomes current.
    void OnSelectionChanged(int index);
    ui::LResult OnLButtonDownMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnSetFocusMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnEraseMessage(ui::WParam wParam, ui::LParam lParam);

    CContainer* m_pContainer;
    int m_tabWidth = 0;
    int m_tabHeight = 0;
    int m_textTop = 0;
    int m_selected = -1;
    int m_focus = -1;
    std::vector<SItem> m_items;
};
