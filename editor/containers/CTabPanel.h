#pragma once
// The row of tabs at the top of a document window: one tab per editor page, all of one size,
// each labelled with its page's title on two lines and painted red while the page holds an
// invalid entry. Choosing a tab selects its page; Tab and Shift+Tab move on through the
// window's parts.

#include "editor/views/CVHFrameInterface.h"
#include "foundation/CStr.h"
#include "platform/ui/TabControl.h"

class CContainer;
class CVHEditor;

class CTabPanel : public ui::TabControl, public CVHFrameInterface {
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
    // Paints one tab: the face colour (shaded when selected, red for an error), the two lines.
    void DrawItem(const ui::DrawItem& item);
    // Puts one line break into a title, at the first space past the middle (every space from
    // there on when there are several); titles without such a space stay as they are.
    static CStr BreakTabText(const CStr& text);

    ui::Size GetTabSize() const { return {m_tabWidth, m_tabHeight}; }

    // Frame client.
    void Activate() override;
    ui::Window* GetWnd() const override { return Exists() ? const_cast<CTabPanel*>(this) : nullptr; }
    bool CanActivate() override { return true; }
    bool HandleMnemonic(char16_t) override { return false; }

    bool PreTranslateMessage(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;
    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

private:
    void SetTabSize(int index, CStr text);
    ui::LResult OnSelChange(const ui::NotifyHeader& nm);
    ui::LResult OnSetFocusMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnDrawItemMessage(ui::WParam wParam, ui::LParam lParam);

    CContainer* m_pContainer;
    int m_tabWidth = 0;
    int m_tabHeight = 0;
    int m_textTop = 0;
    int m_selected = -1;
    int m_focus = -1;
};
