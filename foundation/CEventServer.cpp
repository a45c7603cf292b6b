/*
 * Holds event subscriptions in the order they were made and offers a fired event to the matching
 * ones until a handler returns nonzero. Handlers may change the list or destroy the server during
 * a walk, so RemoveMatching only marks entries and the outermost Notify erases them. The shared
 * m_pAlive flag outlives the server and tells a walk when it must not touch the members any more.
 */
#include "foundation/CEventServer.h"

#include <algorithm>
#include <utility>

struct CEventServer::Entry {
    SEventSubscription sub;
    bool removed = false;
};

SEventSubscription ConstructEventSubscription(void* subscriber, std::int32_t code, std::uint32_t idLow,
                                              std::uint32_t idHigh, EventHandler handler) {
    SEventSubscription s;
    s.idLow = idLow;
    s.idHigh = idHigh;
    s.handler = std::move(handler);
    s.code = code;
    s.subscriber = subscriber;
    return s;
}

CEventServer::CEventServer() : m_pAlive(std::make_shared<bool>(true)) {}

CEventServer::~CEventServer() { *m_pAlive = false; }

void CEventServer::Subscribe(void* subscriber, std::int32_t code, std::uint32_t idLow, std::uint32_t idHigh,
                             EventHandler handler) {
    AddSubscription(ConstructEventSubscription(subscriber, code, idLow, idHigh, std::move(handler)));
}

void CEventServer::AddSubscription(SEventSubscription entry) {
    auto e = std::make_shared<Entry>();
    e->sub = std::move(entry);
    m_Subscriptions.push_back(std::move(e));
}

void CEventServer::RemoveMatching(const SEventSubscription& match) {
    constexpr std::int32_t kCodeMatchingIdLow = 9;
    for (auto& entry : m_Subscriptions) {
        const SEventSubscription& s = entry->sub;
        if (s.code == match.code && s.subscriber == match.subscriber &&
            (match.code != kCodeMatchingIdLow || s.idLow == match.idLow)) {
            entry->removed = true;
            m_bNeedsCompact = true;
        }
    }
    // With no walk under way the marked entries go at once; otherwise the outermost WalkScope
    // erases them.
    if (m_nFiring == 0 && m_bNeedsCompact) Compact();
}

void CEventServer::Compact() {
    std::erase_if(m_Subscriptions, [](const auto& e) { return e->removed; });
    m_bNeedsCompact = false;
}

std::size_t CEventServer::GetCount() const {
    // Entries marked but not yet erased are left out, so a handler that unsubscribes sees the
    // lower count straight away.
    return static_cast<std::size_t>(
        std::count_if(m_Subscriptions.begin(), m_Subscriptions.end(), [](const auto& e) { return !e->removed; }));
}

int CEventServer::Notify(void* sender, std::int32_t code, std::uint32_t id, std::uint32_t value, void* payload) {
    if (m_Subscriptions.empty() || !m_bEnabled) return 0;

    // Entries appended by a handler are not visited by this walk; positions stay put because
    // removal only marks entries until the outermost walk ends.
    const std::shared_ptr<bool> alive = m_pAlive;
    struct WalkScope {
        CEventServer* server;
        const std::shared_ptr<bool>& alive;
        // Runs on every way out of Notify, a throwing handler included, and looks at alive first
        // because the server may be gone.
        ~WalkScope() {
            if (*alive && --server->m_nFiring == 0 && server->m_bNeedsCompact) server->Compact();
        }
    } scope{this, alive};
    ++m_nFiring;
    int result = 0;
    // The size is read once, so the index falls from the entry that was newest at the start down
    // to 0.
    for (std::size_t i = m_Subscriptions.size(); i-- > 0;) {
        // Holding the entry keeps its handler alive while it runs, whatever the handler does.
        const std::shared_ptr<Entry> entry = m_Subscriptions[i];
        const SEventSubscription& s = entry->sub;
        if (entry->removed || s.code != code) continue;
        // With a range of 100 to 105 the ids 100 to 105 match; with idLow 100 and idHigh 0 just
        // 100 does. Firing id 0 matches whatever the range, and the handler then sees id 100 and
        // value 105.
        const bool matches = s.idLow == 0 || id == 0 || id == s.idLow || (s.idLow < id && id <= s.idHigh);
        if (!matches) continue;

        zEvent event;
        event.sender = sender;
        event.id = id == 0 ? s.idLow : id;
        event.value = id == 0 ? s.idHigh : value;
        event.payload = payload;
        event.code = code;
        result = s.handler(&event);  // an empty handler throws std::bad_function_call
        if (!*alive) return result;   // the handler destroyed this server
        if (result != 0) break;
    }
    return result;
}
