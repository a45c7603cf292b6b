#pragma once
// One piece of a schematic manual-control view: its rectangle, selection and focus flags, the
// resource ids of its context menu and cursor, its drawing and what it does when activated,
// sent a menu command or a key. The widgets never talk to the unit themselves: derived unit
// widgets turn the base actions into commands.

#include "platform/ui/Types.h"

#include <cstdint>

namespace ui {
class DC;
class Menu;
class Window;
}

class CMCControl {
public:
    CMCControl(bool selectable, std::uint16_t menuId, std::uint16_t cursorId)
        : m_uiMenuId(menuId), m_uiCursorId(cursorId), m_bSelectable(selectable ? 1 : 0) {}
    virtual ~CMCControl() = default;
    CMCControl(const CMCControl&) = delete;
    CMCControl& operator=(const CMCControl&) = delete;

    virtual std::uint16_t GetMenuId() const { return m_uiMenuId; }
    // Greys or enables entries before the context menu pops up.
    virtual void PrepareMenu(ui::Menu& menu) { (void)menu; }
    virtual std::uint16_t GetCursorId() const { return m_uiCursorId; }
    // Inside the rectangle, right and bottom edges excluded.
    virtual bool HitTest(ui::Point point) const {
        return point.x >= m_x && point.y >= m_y && point.x < m_x + m_cx && point.y < m_y + m_cy;
    }
    virtual bool DrawsOwnFocus() const { return false; }
    virtual ui::Point GetPosition() const { return {m_x, m_y}; }
    virtual ui::Size GetSize() const { return {m_cx, m_cy}; }
    virtual std::uint32_t GetDrawKey() const { return 0; }
    virtual std::uint32_t GetTabKey() const { return 0; }
    virtual void SetPosition(int x, int y) {
        m_x = x;
        m_y = y;
    }
    virtual void SetSize(int cx, int cy) {
        m_cx = cx;
        m_cy = cy;
    }
    virtual bool GainFocus() {
        m_bFocused = 1;
        return true;
    }
    virtual bool LoseFocus() {
        m_bFocused = 0;
        return false;
    }
    virtual bool OnKey(unsigned virtualKey) { (void)virtualKey; return false; }
    // A double-click or Space.
    virtual void Activate(ui::Window* view) { (void)view; }
    virtual void OnCommand(unsigned commandId, ui::Window* view) { (void)commandId; (void)view; }
    virtual void Draw(ui::DC* dc) { (void)dc; }
    virtual void DrawShape(ui::DC* dc) { (void)dc; }
    virtual void DrawHidden(ui::DC* dc) { (void)dc; }
    virtual char GetLayoutChar() const { return 0; }
    virtual bool TakesSuffix() const { return false; }
    // A placed copy of a template (the layout reader's); none from the base.
    virtual CMCControl* Clone(ui::Point point, char suffix) { (void)point; (void)suffix; return nullptr; }

    bool IsSelectable() const { return m_bSelectable != 0; }
    bool IsFocused() const { return m_bFocused != 0; }
    bool IsVisible() const { return m_bVisible != 0; }
    void SetVisible(bool on) { m_bVisible = on ? 1 : 0; }
    bool IsOperable() const { return m_bOperable != 0; }
    void SetOperable(bool on) { m_bOperable = on ? 1 : 0; }

protected:
    std::uint16_t m_uiMenuId;
    std::uint16_t m_uiCursorId;
    std::uint16_t m_bSelectable;
    std::uint16_t m_bFocused = 0;
    std::uint16_t m_bVisible = 1;
    std::uint16_t m_bOperable = 0;
    std::int32_t m_x = 0, m_y = 0;
    std::int32_t m_cx = 0, m_cy = 0;
};
