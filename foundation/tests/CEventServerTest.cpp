#include "foundation/CEventServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Records who was called with which id and value; returns a fixed result.
struct Recorder {
    std::vector<std::string> calls;
    EventHandler Handler(std::string name, int result = 0) {
        return [this, name, result](zEvent* e) {
            calls.push_back(name + ":" + std::to_string(e->id) + "/" + std::to_string(e->value));
            return result;
        };
    }
};

TEST(CEventServer, NewestSubscriptionFirstAndNonzeroStopsTheWalk) {
    CEventServer server;
    Recorder rec;
    server.Subscribe(nullptr, 3, 5, 5, rec.Handler("old"));
    server.Subscribe(nullptr, 3, 5, 5, rec.Handler("new"));
    server.Notify(nullptr, 3, 5, 9);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"new:5/9", "old:5/9"}));

    rec.calls.clear();
    server.Subscribe(nullptr, 3, 5, 5, rec.Handler("stopper", 1));
    EXPECT_EQ(server.Notify(nullptr, 3, 5, 9), 1);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"stopper:5/9"}));
}

// Which fired ids reach an entry, and the id/value each handler sees.
struct MatchCase {
    std::uint32_t idLow, idHigh, fired;
    bool reached;
    std::uint32_t seenId, seenValue;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << "range " << c.idLow << ".." << c.idHigh << " fired " << c.fired;
}

class CEventServerMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(CEventServerMatch, IdRangeRules) {
    const MatchCase& c = GetParam();
    CEventServer server;
    int called = 0;
    zEvent seen;
    int sender = 0, payload = 0;
    server.Subscribe(nullptr, 2, c.idLow, c.idHigh, [&](zEvent* e) { ++called; seen = *e; return 0; });
    server.Notify(&sender, 2, c.fired, 77, &payload);
    server.Notify(&sender, 1, c.fired, 77, &payload);  // another code never matches
    ASSERT_EQ(called, c.reached ? 1 : 0);
    if (c.reached) {
        EXPECT_EQ(seen.id, c.seenId);
        EXPECT_EQ(seen.value, c.seenValue);
        EXPECT_EQ(seen.sender, &sender);
        EXPECT_EQ(seen.payload, &payload);
        EXPECT_EQ(seen.code, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CEventServerMatch,
    ::testing::Values(
        MatchCase{0, 0, 1234, true, 1234, 77},        // id low 0 takes every id
        MatchCase{100, 110, 100, true, 100, 77},      // equal to id low
        MatchCase{100, 110, 101, true, 101, 77},
        MatchCase{100, 110, 110, true, 110, 77},      // upper bound is inclusive
        MatchCase{100, 110, 111, false, 0, 0},
        MatchCase{100, 110, 99, false, 0, 0},
        MatchCase{100, 110, 0, true, 100, 110},       // fired for id 0: the entry's own bounds
        MatchCase{100, 50, 100, true, 100, 77},       // inverted range still matches id low
        MatchCase{100, 50, 75, false, 0, 0},
        MatchCase{0xFFFFFFF0u, 0xFFFFFFFFu, 0xFFFFFFFFu, true, 0xFFFFFFFFu, 77}));  // unsigned compare

TEST(CEventServer, DisabledServerCallsNobody) {
    CEventServer server;
    int called = 0;
    server.Subscribe(nullptr, 1, 0, 0, [&](zEvent*) { return ++called, 0; });
    server.Enable(false);
    server.Notify(nullptr, 1, 1, 0);
    EXPECT_EQ(called, 0);
    server.Enable(true);
    server.Notify(nullptr, 1, 1, 0);
    EXPECT_EQ(called, 1);
}

TEST(CEventServer, MemberFunctionSubscription) {
    struct Editor {
        int last = -1;
        int OnField(zEvent* e) { last = static_cast<int>(e->value); return 1; }
    } editor;
    CEventServer server;
    server.Subscribe(&editor, 3, 40, 40, &Editor::OnField);
    EXPECT_EQ(server.Notify(nullptr, 3, 40, 12), 1);
    EXPECT_EQ(editor.last, 12);
}

TEST(CEventServer, EmptyHandlerIsAProgrammingError) {
    CEventServer server;
    server.Subscribe(nullptr, 1, 0, 0, EventHandler{});
    EXPECT_THROW(server.Notify(nullptr, 1, 1, 0), std::bad_function_call);
    // The failed walk leaves the server usable, with removal still compacting.
    int a = 0;
    server.Subscribe(&a, 2, 0, 0, [](zEvent*) { return 0; });
    server.RemoveMatching(ConstructEventSubscription(&a, 2, 0, 0, {}));
    EXPECT_EQ(server.GetCount(), 1u);
}

// A handler that subscribes during the walk: the new entry waits for the next event, and the
// handler being called survives the array growing under it.
TEST(CEventServer, SubscribingWhileFiringWaitsForTheNextEvent) {
    CEventServer server;
    Recorder rec;
    std::string tag = "grower";
    server.Subscribe(nullptr, 7, 0, 0, [&, tag](zEvent*) {
        for (int i = 0; i < 64; ++i) server.Subscribe(nullptr, 8, 0, 0, rec.Handler("x"));
        server.Subscribe(nullptr, 7, 0, 0, rec.Handler("late"));
        rec.calls.push_back(tag);  // captured state still valid after the reallocations
        return 0;
    });
    server.Notify(nullptr, 7, 1, 0);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"grower"}));
    rec.calls.clear();
    server.Notify(nullptr, 7, 1, 0);
    EXPECT_EQ(rec.calls.front(), "late:1/0");
}

// Removal goes by code and subscriber (code 9 also by id low); the others keep their order.
TEST(CEventServer, RemoveMatchingByCodeAndSubscriber) {
    CEventServer server;
    Recorder rec;
    int frame = 0, other = 0;
    server.Subscribe(&frame, 7, 1000, 1000, rec.Handler("frame-a"));
    server.Subscribe(&other, 7, 0, 0, rec.Handler("other"));
    server.Subscribe(&frame, 7, 2000, 2100, rec.Handler("frame-b"));
    server.Subscribe(&frame, 6, 0, 0, rec.Handler("frame-update"));
    server.Subscribe(&frame, 9, 1, 1, rec.Handler("nine-1"));
    server.Subscribe(&frame, 9, 2, 2, rec.Handler("nine-2"));

    server.RemoveMatching(ConstructEventSubscription(&frame, 7, 0, 0, {}));  // every code-7 entry of the frame
    server.RemoveMatching(ConstructEventSubscription(&frame, 9, 2, 99, {})); // code 9: only id low 2
    EXPECT_EQ(server.GetCount(), 3u);
    for (std::int32_t code : {6, 7, 9}) server.Notify(nullptr, code, 0, 0);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"frame-update:0/0", "other:0/0", "nine-1:1/1"}));
}

TEST(CEventServer, RemoveMatchingWhileFiring) {
    CEventServer server;
    Recorder rec;
    int older = 0, self = 0, remover = 0;
    server.Subscribe(&older, 1, 0, 0, rec.Handler("older"));
    server.Subscribe(&self, 1, 0, 0, rec.Handler("self"));
    // Newest: removes itself and the oldest entry while the walk is under way.
    server.Subscribe(&remover, 1, 0, 0, [&](zEvent*) {
        server.RemoveMatching(ConstructEventSubscription(&remover, 1, 0, 0, {}));
        server.RemoveMatching(ConstructEventSubscription(&older, 1, 0, 0, {}));
        rec.calls.push_back("remover");
        return 0;
    });
    server.Notify(nullptr, 1, 1, 0);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"remover", "self:1/0"}));
    EXPECT_EQ(server.GetCount(), 1u);

    rec.calls.clear();
    server.Notify(nullptr, 1, 1, 0);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"self:1/0"}));
}

TEST(CEventServer, NestedFiringAndServerDestroyedByItsHandler) {
    auto* server = new CEventServer;
    Recorder rec;
    server->Subscribe(nullptr, 1, 0, 0, rec.Handler("never"));
    server->Subscribe(nullptr, 2, 0, 0, rec.Handler("inner"));
    server->Subscribe(nullptr, 1, 0, 0, [&](zEvent*) {
        server->Notify(nullptr, 2, 5, 6);  // fire again on the same server
        delete server;                     // the owner goes away from inside its own event
        server = nullptr;
        return 0;
    });
    server->Notify(nullptr, 1, 1, 0);
    EXPECT_EQ(server, nullptr);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"inner:5/6"}));
}

} // namespace
