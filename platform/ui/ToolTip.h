#pragma once
// A tool-tip control: texts shown over the owner's controls while the pointer rests on them.
// Tools are added one per control; the tips show only while the control is active. The pointer
// messages the system's control wanted relayed are seen by the layer itself, so RelayEvent
// has nothing to do.

#include "platform/ui/Types.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

class Window;

class ToolTipCtrl {
public:
    bool Create(Window* owner);
    bool Exists() const { return m_owner != nullptr; }
    // Shows `text` over `tool` while active; a tool added again takes the new text.
    void AddTool(Window* tool, std::u16string_view text);
    void Activate(bool active);
    bool IsActive() const { return m_active; }
    void RelayEvent(Msg, WParam, LParam) {}
    // The text of a tool, empty when it has none.
    std::u16string GetToolText(HWND tool) const;
    void DestroyWindow();

private:
    void Apply(HWND tool, const std::u16string& text) const;

    Window* m_owner = nullptr;
    bool m_active = false;
    std::vector<std::pair<HWND, std::u16string>> m_tools;
};

} // namespace ui
