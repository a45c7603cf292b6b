/*
 * Keeps pairs of control handle and text and puts the texts on the controls only while active.
 * Turning it off writes empty texts but keeps the pairs, so turning it on again restores them.
 * Create has to come first: without an owner AddTool ignores its tool and Activate stays off.
 */
#include "platform/ui/ToolTip.h"

#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

bool ToolTipCtrl::Create(Window* owner) {
    if (!owner || !owner->Exists()) return false;
    m_owner = owner;
    return true;
}

void ToolTipCtrl::AddTool(Window* tool, std::u16string_view text) {
    if (!m_owner || !tool || !tool->Exists()) return;
    const HWND h = tool->GetHandle();
    auto found = std::find_if(m_tools.begin(), m_tools.end(), [h](const auto& t) { return t.first == h; });
    if (found == m_tools.end()) m_tools.emplace_back(h, std::u16string(text));
    else found->second = std::u16string(text);
    if (m_active) Apply(h, std::u16string(text));
}

void ToolTipCtrl::Activate(bool active) {
    m_active = active && m_owner;
    for (const auto& [h, text] : m_tools) Apply(h, m_active ? text : std::u16string());
}

std::u16string ToolTipCtrl::GetToolText(HWND tool) const {
    for (const auto& [h, text] : m_tools)
        if (h == tool) return text;
    return {};
}

void ToolTipCtrl::DestroyWindow() {
    // Has to run before the list is cleared, since it takes the shown tips away by walking that
    // list.
    Activate(false);
    m_tools.clear();
    m_owner = nullptr;
}

void ToolTipCtrl::Apply(HWND tool, const std::u16string& text) const {
    // A handle stays in the list after its window is gone, so it is checked first.
    if (IsWindow(tool)) SetToolTip(tool, text);
}

} // namespace ui
