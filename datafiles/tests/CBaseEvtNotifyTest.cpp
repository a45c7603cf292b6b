#include "datafiles/CBaseEvtNotify.h"

#include "foundation/CFileSpec.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct CLogObserver : CBaseEvtNotify<CSampleBase> {
    CLogObserver(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void OnSampleSaved(const CFileSpec& sample, const CFileSpec& container) override {
        log->push_back(name + ":" + sample.GetFullPath().ToUtf8() + "|" + container.GetFullPath().ToUtf8());
        if (then) then();
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> then;
};

// Observers are told in the order they were made, each while it lives; a copy is an observer
// of its own.
TEST(CBaseEvtNotify, ObserversAreToldInOrderWhileTheyLive) {
    const auto before = GetSampleSaveObservers().size();
    std::vector<std::string> log;
    CLogObserver a("a", &log);
    {
        auto b = std::make_unique<CLogObserver>("b", &log);
        CLogObserver c(*b);
        c.name = "c";
        EXPECT_EQ(GetSampleSaveObservers().size(), before + 3);
        NotifySampleSaved(CFileSpec(u"/d/s.SMP"), CFileSpec(u"/d/c.SMP"));
        EXPECT_EQ(log, (std::vector<std::string>{"a:/d/s.SMP|/d/c.SMP", "b:/d/s.SMP|/d/c.SMP", "c:/d/s.SMP|/d/c.SMP"}));
    }
    EXPECT_EQ(GetSampleSaveObservers().size(), before + 1);
    log.clear();
    NotifySampleSaved(CFileSpec(u"/d/t.SMP"), CFileSpec());
    EXPECT_EQ(log, (std::vector<std::string>{"a:/d/t.SMP|"}));
}

// One observer ends another and makes a new one while it is told: the ended one is not told
// (it is gone), the new one only from the next save on.
TEST(CBaseEvtNotify, ObserversEndedOrMadeDuringANotificationAreSafe) {
    std::vector<std::string> log;
    auto second = std::make_unique<CLogObserver>("second", &log);
    std::unique_ptr<CLogObserver> late;
    CLogObserver first("first", &log);
    first.then = [&] {
        second.reset();
        if (!late) late = std::make_unique<CLogObserver>("late", &log);
    };
    // "second" was made first, so it is told before "first" ends it.
    NotifySampleSaved(CFileSpec(u"/x.SMP"), CFileSpec(u"/x.SMP"));
    EXPECT_EQ(log, (std::vector<std::string>{"second:/x.SMP|/x.SMP", "first:/x.SMP|/x.SMP"}));
    log.clear();
    first.then = nullptr;
    auto third = std::make_unique<CLogObserver>("third", &log);
    first.then = [&] { third.reset(); };
    NotifySampleSaved(CFileSpec(u"/y.SMP"), CFileSpec());
    EXPECT_EQ(log, (std::vector<std::string>{"first:/y.SMP|", "late:/y.SMP|"}));
}

} // namespace
