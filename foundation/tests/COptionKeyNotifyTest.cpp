/*
 * Checks a table of integer option flags and the observers that are told of writes to it. A test
 * observer turns each call into a "name:position=value" line in a shared log, so the order of the
 * lines is the order of notification. The tests that change flags first open a scope, which gives
 * them their own table and keeps one test's flags out of the next.
 */
#include "foundation/COptionKeyNotify.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Log {
    std::vector<std::string> lines;
};

class Watcher : public COptionKeyNotify {
public:
    // Only a reference to the log is kept, so the log must outlive the watcher; the tests declare
    // it first.
    Watcher(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void OnOptionChanged(int position, int value) override {
        m_log.lines.push_back(m_name + ":" + std::to_string(position) + "=" + std::to_string(value));
        // Must stay the last step: the hook may destroy this watcher, after which no member may be
        // touched.
        if (onChange) onChange();
    }
    std::function<void()> onChange;

private:
    Log& m_log;
    std::string m_name;
};

TEST(OptionFlags, NewestObserverFirstAndEveryCallTold) {
    CScopedOptionFlags scope;
    Log log;
    Watcher first(log, "first");
    Watcher second(log, "second");
    EXPECT_EQ(GetOptionFlag(OPTION_SHOW_ASPHALT), 0);

    SetOptionFlag(OPTION_SHOW_ASPHALT);
    SetOptionFlag(OPTION_SHOW_ASPHALT);  // unchanged value: still told
    EXPECT_EQ(GetOptionFlag(OPTION_SHOW_ASPHALT), 1);
    ClearOptionFlag(OPTION_SHOW_ASPHALT);
    EXPECT_EQ(GetOptionFlag(OPTION_SHOW_ASPHALT), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"second:19=1", "first:19=1", "second:19=1", "first:19=1",
                                                    "second:19=0", "first:19=0"}));
    {
        // Destroyed before the next write, so its name must not turn up in the lines below.
        Watcher gone(log, "gone");
    }
    log.lines.clear();
    SetOptionFlag(0);
    SetOptionFlag(20);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"second:0=1", "first:0=1", "second:20=1", "first:20=1"}));
}

TEST(OptionFlags, ScopeGivesAFreshTableAndRestoresTheOuterOne) {
    CScopedOptionFlags outer;
    SetOptionFlag(OPTION_SERVICE_MODE);
    {
        CScopedOptionFlags inner;
        EXPECT_EQ(GetOptionFlag(OPTION_SERVICE_MODE), 0);
        SetOptionFlag(OPTION_USER_RIGHTS);
    }
    // The end of the inner scope brought the outer table back, and the flag set inside went with
    // the inner one.
    EXPECT_EQ(GetOptionFlag(OPTION_SERVICE_MODE), 1);
    EXPECT_EQ(GetOptionFlag(OPTION_USER_RIGHTS), 0);
}

// An observer that destroys itself and the next one from its callback: the walk goes on with
// the observers that remain.
TEST(OptionFlags, ObserversMayLeaveFromTheirCallback) {
    CScopedOptionFlags scope;
    Log log;
    Watcher oldest(log, "oldest");
    auto middle = std::make_unique<Watcher>(log, "middle");
    auto newest = std::make_unique<Watcher>(log, "newest");
    newest->onChange = [&] {
        middle.reset();
        newest.reset();
    };
    SetOptionFlag(OPTION_SHOW_CUP_PROPERTIES);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"newest:18=1", "oldest:18=1"}));
}

TEST(OptionFlagsDeathTest, PositionOutsideTheTableStopsTheProgram) {
    EXPECT_DEATH(ClearOptionFlag(21), "outside 0 to 20");
    EXPECT_DEATH(SetOptionFlag(-1), "outside 0 to 20");
    // Positions start at 0, so the count itself is already one too far.
    EXPECT_DEATH(GetOptionFlag(OPTION_FLAG_COUNT), "outside 0 to 20");
}

} // namespace
