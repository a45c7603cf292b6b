/*
 * Checks a debug list that items join when constructed and leave when destroyed, and that is
 * written out as one text when its command id fires. The fixture routes debug output into a vector
 * and hooks the list to its own event server. A test creates items, fires an id through that
 * server and reads the captured text. The list is shared through GetDebugShowState, so it must be
 * created before the items that should appear in it.
 */
#include "foundation/CDebugShowState.h"

#include "foundation/CEventServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

class Item : public CDebugShowStateItem {
public:
    explicit Item(const char16_t* name, const char* status = "") : m_Name(name), m_Status(status) {}
    const CStr& GetName() const override { return m_Name; }
    void WriteStatus(std::ostream& out) override { out << m_Status; }

private:
    CStr m_Name;
    const char* m_Status;
};

class StateDump : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so TearDown has to put the previous one back; otherwise later
        // debug output would be pushed into a destroyed vector.
        previous_ = SetDebugOutputSink([this](const std::string& text) { dumps_.push_back(text); });
        CreateDebugShowState(1262, menu_);
    }
    void TearDown() override {
        DestroyDebugShowState();
        SetDebugOutputSink(previous_);
    }
    int Fire(std::uint32_t id) { return menu_.Notify(nullptr, CEventServer::EV_COMMAND, id, 0); }

    CEventServer menu_;
    std::vector<std::string> dumps_;
    DebugOutputSink previous_;
};

TEST_F(StateDump, ListsItemsInRegistrationOrderAndClosesGaps) {
    EXPECT_EQ(Fire(1262), 1);
    ASSERT_EQ(dumps_.size(), 1u);
    EXPECT_EQ(dumps_[0], "CDebugShowState::OnShowStatus\n");

    Item a(u"A"), c(u"C", "  busy\n");
    {
        // B holds the third place until the closing brace, so in the dump below D follows C's
        // status with no gap.
        Item b(u"B");
        EXPECT_EQ(GetDebugShowState()->GetCount(), 3u);
    }
    Item d(u"D\u00e9");
    EXPECT_EQ(Fire(1262), 1);
    EXPECT_EQ(dumps_.back(), "CDebugShowState::OnShowStatus\nA\nC\n  busy\nD\xc3\xa9\n");
}

TEST_F(StateDump, OnlyItsCommandDumpsAndOlderSubscriptionsAreNotAsked) {
    int older = 0;
    CEventServer other;
    menu_.Subscribe(&older, CEventServer::EV_COMMAND, 1, 5000, [&](zEvent*) { return ++older; });
    // The list was subscribed before this entry, so make a fresh one after it to test the walk.
    DestroyDebugShowState();
    CreateDebugShowState(1262, menu_);
    CreateDebugShowState(1300, other);  // a second creation keeps the first list and command
    // The list ignores 1263, so the walk goes on to the older entry, whose range 1..5000 takes it
    // and returns 1. For 1262 further down the list itself returns 1, which ends the walk and
    // leaves older at 1.
    EXPECT_EQ(Fire(1263), 1);
    EXPECT_EQ(older, 1);
    EXPECT_TRUE(dumps_.empty());
    EXPECT_EQ(other.Notify(nullptr, CEventServer::EV_COMMAND, 1300, 0), 0);
    EXPECT_TRUE(dumps_.empty());
    EXPECT_EQ(Fire(1262), 1);
    EXPECT_EQ(dumps_.size(), 1u);
    EXPECT_EQ(older, 1);
}

TEST_F(StateDump, FullListDropsRegistrationsUntilAPlaceIsFree) {
    std::vector<std::unique_ptr<Item>> items;
    for (int i = 0; i < 100; ++i) items.push_back(std::make_unique<Item>(u"x"));
    auto overflow = std::make_unique<Item>(u"overflow");
    EXPECT_EQ(GetDebugShowState()->GetCount(), 100u);
    items.erase(items.begin());
    EXPECT_EQ(GetDebugShowState()->GetCount(), 99u);
    overflow.reset();  // never listed: its removal changes nothing
    EXPECT_EQ(GetDebugShowState()->GetCount(), 99u);
    Item late(u"late");
    EXPECT_EQ(GetDebugShowState()->GetCount(), 100u);
    Fire(1262);
    EXPECT_NE(dumps_.back().find("\nlate\n"), std::string::npos);
    EXPECT_EQ(dumps_.back().find("overflow"), std::string::npos);
}

TEST_F(StateDump, AfterDeletionNothingIsListedAndTheCommandFindsNoList) {
    DestroyDebugShowState();
    Item late(u"late");
    EXPECT_EQ(GetDebugShowState(), nullptr);
    EXPECT_EQ(Fire(1262), 0);
    EXPECT_TRUE(dumps_.empty());
}

} // namespace
