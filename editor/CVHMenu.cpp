/*
 * Sends menu commands and menu updates through one event server under two event codes, and finds
 * this menu on a window by a checked cast.
 */
#include "editor/CVHMenu.h"

#include "platform/ui/Window.h"

int CVHMenu::FireCommand(void* sender, std::uint32_t id, std::uint32_t value, void* payload) {
    return m_Events.Notify(sender, EV_COMMAND, id, value, payload);
}

int CVHMenu::FireUpdate(void* sender, std::uint32_t id, std::uint32_t value, void* payload) {
    return m_Events.Notify(sender, EV_UPDATE, id, value, payload);
}

CVHMenu* CVHMenu::FromWindow(const ui::Window& window) { return dynamic_cast<CVHMenu*>(window.GetMenu()); }
