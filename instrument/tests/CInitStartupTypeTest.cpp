/*
 * Exercises the start-up type objects, from the count key in the .INI to the closing of the units.
 * Configure reads the count, caps it and calls the start callback for unit 1; units placed with
 * AddSystem then sit in slots that the close question and the shutdown go through. The objects
 * behind GetInitStartupType and the protected operation are shared by the whole program, so each
 * test has to leave them empty for the next. The last test takes the other way in, where a request
 * waits in the message queue until the main frame handles it.
 */
#include "instrument/tests/InstrumentTestSupport.h"

#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/ShellHooks.h"
#include "foundation/CIniFile.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentComBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "link/CCommPhysicalTCP.h"
#include "logging/instlog/AutoRestart.h"
#include "logging/instlog/CInstLog.h"

#include <algorithm>
#include <functional>

namespace {

using instrument_test::InstrumentFixture;

class StartupTest : public InstrumentFixture {
protected:
    // The slots and the pending request outlast a test, so they are emptied before the base
    // fixture goes. Otherwise the next test would find this one's unit still in its slot.
    void TearDown() override {
        ShutDownAllUnits();
        GetInitStartupType(1).ClearPending();
        InstrumentFixture::TearDown();
    }
    // Unit numbers count from 1 but slots from 0, so unit 1 goes into slot 0. The tests never
    // delete the returned pointer; after ShutDownAllUnits the slot reads null.
    CInstrumentSystemBase* StartedSystem(int n) {
        auto* system = new CInstrumentSystemBase(new CInstrumentComBase);
        system->AttachConfig(std::make_shared<CInstConfigBase>(static_cast<std::uint16_t>(n), CStr(u"Dravelin"),
                                                               CStr(u"Dravelin %d"), 3100),
                             1);
        GetInitStartupType(1).AddSystem(n - 1, system, 0);
        return system;
    }
    std::string Private(const char16_t* key) {
        CStr text;
        GetDefaults()->GetIniFile().GetString(1, CStr(key), text, 80, CStr(u"<none>"));
        return text.ToUtf8();
    }
};

TEST_F(StartupTest, TheCountKeyDecidesWhatStartsAndWhetherAProtectedOperationBegins) {
    struct Case {
        const char* ini;
        int configured;
        bool starts;
    };
    // The maximum passed to Configure is 4, so 6 is cut to 4 while 2 stays. The text -1 becomes
    // 65535 as an unsigned 16-bit number and is then cut to 4 as well. Text that is no number
    // counts as 0, just like a missing key.
    const Case cases[] = {
        {"[private]\nDravelins=6\n", 4, true},
        {"[private]\nDravelins=2\n", 2, true},
        {"[private]\nDravelins=-1\n", 4, true},  // cut as unsigned 16-bit
        {"[private]\nDravelins=x\n", 0, false},
        {"[private]\nDravelins=0\n", 0, false},
        {"[private]\n", 0, false},
    };
    for (const Case& c : cases) {
        ValidDefaults(c.ini);
        std::vector<int> started;
        int registered = 0;
        CInitStartupType& type = GetInitStartupType(1);
        // Each unit starts the next one when it is done, up to the configured count.
        std::function<void(int)> start = [&](int unit) {
            started.push_back(unit);
            // The count is read back here, so Configure must have stored it before it calls start.
            // With a count of 2 the calls are start(1) and start(2).
            if (unit < type.GetConfiguredCount()) start(unit + 1);
        };
        type.Configure(start, [&] { ++registered; }, 4);
        EXPECT_EQ(type.GetConfiguredCount(), c.configured) << c.ini;
        // The registration callback runs once even when the count is 0 and nothing starts.
        EXPECT_EQ(registered, 1);
        std::vector<int> expected;
        for (int n = 1; c.starts && n <= c.configured; ++n) expected.push_back(n);
        EXPECT_EQ(started, expected) << c.ini;
        EXPECT_EQ(IsAutoRestartActive(), c.starts) << c.ini;
        // Without this release a case that starts units would leave the operation active for the
        // following case, which may expect none.
        ReleaseAutoRestart();
    }
    EXPECT_EQ(GetInitStartupType(0).GetCountKey().ToUtf8(), "Units");
    EXPECT_EQ(GetInitStartupType(0).GetSectionName(3).ToUtf8(), "Unit 3");
    // Section names are formed for numbers above the maximum of 4 too.
    EXPECT_EQ(GetInitStartupType(1).GetSectionName(6).ToUtf8(), "Dravelin 6");
}

TEST_F(StartupTest, PlacesCloseQuestionAndShutDown) {
    ValidDefaults("[private]\nDravelins=1\n[Dravelin 1]\nSerial=4711\n");
    OpenMainFrame();
    CInitStartupType& type = GetInitStartupType(1);
    type.Configure(nullptr, nullptr, 4);  // a protected operation is now under way
    EXPECT_TRUE(CanCloseAllUnits());      // no units: not asked
    EXPECT_TRUE(shown.empty());

    CInstrumentSystemBase* system = StartedSystem(1);
    type.AddSystem(4, system, 0);  // outside the maximum: nothing stored
    // With a maximum of 4 the valid slots are 0 to 3, so slot 4 stays null and the refused call
    // leaves slot 0 as it was.
    EXPECT_EQ(type.GetSystem(0), system);
    EXPECT_EQ(type.GetSystem(4), nullptr);
    EXPECT_EQ(type.GetSystem(6), nullptr);

    answers = {kAnswerSecond};
    // The second answer keeps the program open, the first lets it close. The question needs both a
    // unit in a slot and a protected operation.
    EXPECT_FALSE(CanCloseAllUnits());
    answers = {kAnswerFirst};
    EXPECT_TRUE(CanCloseAllUnits());
    EXPECT_TRUE(Shown(u"Units are still starting"));

    EndAutoRestart();
    shown.clear();
    EXPECT_TRUE(CanCloseAllUnits());  // units, but nothing protected: not asked
    EXPECT_TRUE(shown.empty());

    ShutDownAllUnits();
    EXPECT_EQ(type.GetSystem(0), nullptr);
    EXPECT_FALSE(IsAutoRestartActive());
}

TEST_F(StartupTest, ShutDownWritesTheClosingEventIntoTheUnitsLog) {
    ValidDefaults("[private]\nDravelins=1\n[Dravelin 1]\nSerial=4711\n");
    GetInitStartupType(1).Configure(nullptr, nullptr, 4);
    CInstrumentSystemBase* system = StartedSystem(1);
    // The shared pointer keeps the log alive after the unit has been shut down, so the observer
    // can still be removed from it at the end.
    std::shared_ptr<CInstLog> log = system->GetEventLog();
    ASSERT_TRUE(log);
    struct Events : NInstLog::CObserver {
        void OnEvent(const NInstLog::SEvent& event, bool) override { texts.push_back(event.text.ToUtf8()); }
        std::vector<std::string> texts;
    } events;
    log->AddObserver(&events);
    int cleared = 0;
    InstrumentHooks().clearStepRegistries = [&] { ++cleared; };
    ShutDownAllUnits();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(events.texts, std::vector<std::string>{"Unit 1: 4711: the program was closed."});
    // The observer is a local object and must leave the log before it goes out of scope.
    log->RemoveObserver(&events);
}

TEST_F(StartupTest, SetupTcpLinkFillsAnEmptySection) {
    ValidDefaults("[Dravelin 1]\n");
    auto system = std::make_unique<CInstrumentSystemBase>(nullptr);
    system->AttachConfig(std::make_shared<CInstConfigBase>(1, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100), 1);
    // Only the model is given. The null and empty arguments are stored as zero values, so the
    // section ends up with every key the loop below reads.
    system->SetupTcpLink(CStr(u"412"), nullptr, CStr());
    CIniFile& ini = GetDefaults()->GetIniFile();
    for (const auto& [key, value] : {std::pair{u"Model", "412"}, {u"Serial", "000"}, {u"TCPAddr", "0.0.0.0"}}) {
        CStr text;
        ini.ReadString(CStr(u"Dravelin 1"), CStr(key), text, 80, CStr(u"<none>"));
        EXPECT_EQ(text.ToUtf8(), value);
    }
    EXPECT_EQ(Private(u"PCIP"), "0.0.0.0");
}

TEST_F(StartupTest, RequestStartupReachesTheProgramsMainFrame) {
    ValidDefaults();
    // The hooks are global, so the old set is kept and put back after the frame is gone.
    SShellHooks savedShell = ShellHooks();
    ShellHooks().runPendingStartup = RunPendingStartup;
    {
        CMainFrameBase frame(201, nullptr);
        ASSERT_TRUE(frame.LoadFrame(128, 0x00CF8000));
        ui::Application::Instance().SetMainWindow(frame.GetHandle());
        std::vector<int> calls;
        // The request needs the main window set above, because it is handled there when the queue
        // runs. Its last argument becomes the type's menu base.
        RequestStartup([&](int type) { calls.push_back(type); }, 1, 3001);
        EXPECT_TRUE(calls.empty());  // deferred to the message queue
        ui::Application::Instance().ProcessPending();
        EXPECT_EQ(calls, std::vector<int>{1});
        EXPECT_EQ(GetInitStartupType(1).GetMenuBase(), 3001);
        ui::Application::Instance().SetMainWindow(0);
    }
    ShellHooks() = savedShell;
}

} // namespace
