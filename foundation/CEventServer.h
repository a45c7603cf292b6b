#pragma once
// A small publish-subscribe list owned by a control, editor, menu or list. Subscribers listen to
// one event code over a range of control identifiers; the owner fires events and the handlers
// are asked newest first until one of them says it handled the event.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The record a handler receives.
struct zEvent {
    void* sender = nullptr;
    std::uint32_t id = 0;     // the fired id, or the entry's id low when fired for id 0
    std::uint32_t value = 0;  // the fired value, or the entry's id high when fired for id 0
    void* payload = nullptr;
    std::int32_t code = 0;
};

// Returns nonzero when it handled the event, which ends the walk.
using EventHandler = std::function<int(zEvent*)>;

struct SEventSubscription {
    std::uint32_t idLow = 0;   // 0: any identifier
    std::uint32_t idHigh = 0;  // inclusive upper bound of the range
    EventHandler handler;
    std::int32_t code = 0;
    void* subscriber = nullptr;
};

SEventSubscription ConstructEventSubscription(void* subscriber, std::int32_t code, std::uint32_t idLow,
                                              std::uint32_t idHigh, EventHandler handler);

class CEventServer {
public:
    // Event codes the program's own controls and menus fire; other codes come from the sender.
    enum : std::int32_t {
        EV_CLICK = 1,
        EV_SELCHANGE = 2,
        EV_VALUE_ACCEPTED = 3,
        EV_DBLCLICK = 4,
        EV_CHECK_CHANGE = 5,
        EV_MENU_UPDATE = 6,
        EV_COMMAND = 7,
        EV_TEXT_CHANGING = 10,
    };

    CEventServer();
    virtual ~CEventServer();
    CEventServer(const CEventServer&) = delete;
    CEventServer& operator=(const CEventServer&) = delete;

    void Subscribe(void* subscriber, std::int32_t code, std::uint32_t idLow, std::uint32_t idHigh,
                   EventHandler handler);

    // Binds a member function of the subscriber, the usual way to subscribe.
    template <class T>
    void Subscribe(T* subscriber, std::int32_t code, std::uint32_t idLow, std::uint32_t idHigh,
                   int (T::*member)(zEvent*)) {
        Subscribe(static_cast<void*>(subscriber), code, idLow, idHigh,
                  [subscriber, member](zEvent* event) { return (subscriber->*member)(event); });
    }

    // Appends an entry made by ConstructEventSubscription.
    void AddSubscription(SEventSubscription entry);

    // Removes every entry equal to `entry`: the same code and subscriber (for code 9 also the
    // same id low); the others keep their order. Safe from inside a handler: a removed entry is
    // not called again, also not by a walk already under way.
    void RemoveMatching(const SEventSubscription& entry);

    // Fires one event (see zEvent for the fields a handler sees). Returns the nonzero result
    // that stopped the walk, else 0. A handler may fire further events, subscribe, unsubscribe
    // or destroy the server itself.
    int Notify(void* sender, std::int32_t code, std::uint32_t id, std::uint32_t value,
               void* payload = nullptr);

    void Enable(bool enable) { m_bEnabled = enable ? 1 : 0; }
    bool IsEnabled() const { return m_bEnabled != 0; }
    std::size_t GetCount() const;

private:
    struct Entry;
    void Compact();
    std::vector<std::shared_ptr<Entry>> m_Subscriptions;  // in the order they were made
    std::uint8_t m_bEnabled = 1;
    int m_nFiring = 0;             // nesting depth of Notify; removal compacts only at depth 0
    bool m_bNeedsCompact = false;
    std::shared_ptr<bool> m_pAlive;  // cleared by the destructor; lets a walk see its server die
};
