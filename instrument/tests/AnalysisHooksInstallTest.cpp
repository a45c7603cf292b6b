/*
 * Checks that the installed analysis hooks lead from untyped pointers to a unit's configuration
 * and its event log. One test asks for number and display text, then logs through the hook while
 * an observer records what arrives; null pointers must give 0, an empty text and no event.
 */
#include "datafiles/tests/DefaultsFixture.h"

#include "editor/wizard/AnalysisHooks.h"
#include "instrument/AnalysisHooksInstall.h"
#include "instrument/CInstConfigBase.h"
#include "logging/instlog/CInstLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class Recorder : public NInstLog::CObserver {
public:
    // Adds one entry to each vector, so equal indexes belong to the same event.
    void OnEvent(const NInstLog::SEvent& event, bool notify) override {
        codes.push_back(event.GetTypeCode());
        texts.push_back(event.text);
        notified.push_back(notify);
    }
    std::vector<int> codes;
    std::vector<CStr> texts;
    std::vector<bool> notified;
};

class HooksTest : public DefaultsFixture {};

TEST_F(HooksTest, TheAnalysisHeaderReachesTheUnitsConfigurationAndEventLog) {
    ScopedAnalysisHooks scoped;
    InstallInstrumentAnalysisHooks();
    auto config = std::make_shared<CInstConfigBase>(3, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 0);

    EXPECT_EQ(AnalysisHooks().unitNumber(config.get()), 3);
    EXPECT_EQ(AnalysisHooks().unitDisplayText(config.get()), config->GetDisplayName());
    EXPECT_EQ(AnalysisHooks().unitNumber(nullptr), 0);
    EXPECT_TRUE(AnalysisHooks().unitDisplayText(nullptr).IsEmpty());

    std::shared_ptr<CInstLog> log = CreateInstLog(config);
    Recorder recorder;
    log->AddObserver(&recorder);
    CTimeStamp now;
    now.SetFromTime64(1'700'000'000);
    AnalysisHooks().logAnalysisEvent(log.get(), now, CStr(u"Analysis started"), 0);
    AnalysisHooks().logAnalysisEvent(nullptr, now, CStr(u"nowhere"), 0);
    // The recorder is destroyed before the log, which must not keep a pointer to it.
    log->RemoveObserver(&recorder);

    // Exactly one event also proves that the call with a null log recorded nothing. ASSERT stops
    // the test before an empty vector is indexed.
    ASSERT_EQ(recorder.codes.size(), 1u);
    EXPECT_EQ(recorder.codes[0], NInstLog::kAnalysis);
    EXPECT_EQ(recorder.texts[0], CStr(u"Analysis started"));
    EXPECT_TRUE(recorder.notified[0]);
}

}  // namespace
