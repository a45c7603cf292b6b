#pragma once
// The program's menu: a menu that carries one event server. Menu commands (code 7) and menu
// updates (code 6) are published on it by the main frame; every component that owns menu items
// subscribes its handlers there, so the frame never needs to know them.

#include "foundation/CEventServer.h"
#include "platform/ui/Menu.h"

#include <cstdint>

namespace ui {
class Window;
}

class CVHMenu : public ui::Menu {
public:
    enum : std::int32_t { EV_UPDATE = CEventServer::EV_MENU_UPDATE, EV_COMMAND = CEventServer::EV_COMMAND };

    CVHMenu() = default;
    ~CVHMenu() override = default;

    // Fire code 7 / code 6; answer the answer of the handler that ended the walk, else 0.
    int FireCommand(void* sender, std::uint32_t id, std::uint32_t value, void* payload);
    int FireUpdate(void* sender, std::uint32_t id, std::uint32_t value, void* payload);

    // Appends an entry for a member function of `subscriber` (asked before all older ones).
    // Nothing checks for duplicates: subscribing twice makes two entries.
    template <class T>
    void SubscribeCommand(T* subscriber, int (T::*member)(zEvent*), std::uint32_t idLow, std::uint32_t idHigh) {
        m_Events.Subscribe(subscriber, EV_COMMAND, idLow, idHigh, member);
    }
    template <class T>
    void SubscribeUpdate(T* subscriber, int (T::*member)(zEvent*), std::uint32_t idLow = 0, std::uint32_t idHigh = 0) {
        m_Events.Subscribe(subscriber, EV_UPDATE, idLow, idHigh, member);
    }

    CEventServer& GetEventServer() { return m_Events; }

    // The menu of a window as the program's menu, null when it has none or another kind.
    static CVHMenu* FromWindow(const ui::Window& window);

private:
    CEventServer m_Events;
};
