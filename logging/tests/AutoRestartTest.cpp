/*
 * Checks that nested auto-restart operations make one logon entry and remove it at the outermost
 * end, and that start-up clears a leftover entry without touching a running operation's. A fake
 * logon-start service records the calls in order.
 */
#include "logging/instlog/AutoRestart.h"
#include "platform/sys/LogonStart.h"
#include "platform/sys/ProgramFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FakeLogonStart : public sys::LogonStart {
public:
    bool Add(const std::string& name, const std::string& path) override {
        calls.push_back("add " + name + " " + path);
        return true;
    }
    bool Remove(const std::string& name) override {
        calls.push_back("remove " + name);
        return true;
    }
    std::vector<std::string> calls;
};

} // namespace

TEST(AutoRestartTest, NestedGuardsRegisterOnce) {
    FakeLogonStart fake;
    sys::ScopedLogonStart scoped(fake);
    // The begin and end functions take no object, so their state can outlast a test; each test
    // releases it before and after.
    ReleaseAutoRestart();
    EndAutoRestart();  // beyond any begin: nothing
    EXPECT_FALSE(IsAutoRestartActive());
    BeginAutoRestart();
    BeginAutoRestart();
    EndAutoRestart();
    EXPECT_TRUE(IsAutoRestartActive());
    // Two begins and one end so far: only the first begin may have added an entry.
    EXPECT_EQ(fake.calls.size(), 1u);
    EndAutoRestart();
    EndAutoRestart();
    EXPECT_FALSE(IsAutoRestartActive());
    const std::string name = sys::ProgramBaseName();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"add " + name + " " + sys::ProgramPath(), "remove " + name}));
    ReleaseAutoRestart();
}

TEST(AutoRestartTest, StartUpConsumesTheEntryOfAnEarlierRunButNotOfARunningOperation) {
    FakeLogonStart fake;
    sys::ScopedLogonStart scoped(fake);
    ReleaseAutoRestart();
    const std::string name = sys::ProgramBaseName();
    ConsumeAutoRestartEntry();
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"remove " + name}));
    BeginAutoRestart();
    ConsumeAutoRestartEntry();
    // One remove from the first consume plus one add; the second consume must record nothing.
    EXPECT_EQ(fake.calls.size(), 2u);  // the add only
    EndAutoRestart();
    ReleaseAutoRestart();
}
