// The configured units start one after another through the program's message loop: simulated
// ones in-process, real ones over TCP (here towards a loopback address nobody answers).

#include "degas/CDravelinChain.h"
#include "degas/CInstConfig412.h"
#include "degas/CInstInit412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/CInstrumentSystem412.h"
#include "degas/CUnitConfigDlg.h"
#include "degas/calibration/CCalData412.h"
#include "degas/calibration/CCalSystemDVL.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetOptions.h"
#include "logging/instlog/CInstLog.h"
#include "editor/fields/CModelessOwner.h"
#include "foundation/CIniFile.h"
#include "link/CCommDataLink.h"
#include "resources/ids/InstrumentStartup.h"
#include "degas/UnitLogItems.h"
#include "degas/editors/DegasUnitLookup.h"
#include "degas/UnitMessages.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetOptions.h"
#include "instrument/CWizConfMon.h"
#include "instrument/CWizConfMonOp.h"
#include "instrument/CWizConfMonType.h"
#include "instrument/CWizConfMonWizard.h"
#include "instrument/script/CScrScriptDVL.h"
#include "degas/views/CDVLStatusView.h"
#include "instrument/CWizConfMon.h"
#include "instrument/CWizConfMonWizard.h"
#include "degas/views/CManualControlViewDVL.h"
#include "logging/instlog/CInstLog.h"
#include "logging/instlog/CInstLogView.h"
#include "editor/fields/CVHButtonField.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstrumentSimpleController.h"
#include "instrument/startup/CCommInstInitDialog.h"
#include "instrument/startup/CConfigBoardID.h"
#include "instrument/startup/CInstInitStartup.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "link/CCommPhysicalTCP.h"
#include "link/LinkFrame.h"
#include "link/tests/ProgramLoopFixture.h"
#include "platform/net/Socket.h"
#include "link/simulator/CCommPhysicalLocal.h"
#include "link/simulator/CDemoPhysical412.h"
#include "logging/instlog/AutoRestart.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/DegasUnits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// The program's main frame as far as the units need it: an MDI frame whose menu publishes
// commands, which runs the deferred start-up and carries the simulated units' frames.
class StartupMainFrame : public ui::MdiFrameWindow {
public:
    // The order matters: menu commands (lParam 0 and a nonzero id) are published through the menu
    // and stop here, then come the start-up messages, then the link's frames. Only what none of
    // them takes reaches the MDI frame's own handling.
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        CVHMenu* menu = CVHMenu::FromWindow(*this);
        if (menu && msg == ui::WM_COMMAND && lParam == 0 && ui::LoWord(wParam) != 0) {
            menu->FireCommand(this, ui::LoWord(wParam), 0, nullptr);
            return 0;
        }
        // Eleven messages carry the start-up's index in their number: 1334 gives 0 and 1344 gives
        // 10.
        if (msg >= 1334 && msg <= 1344) {
            RunPendingStartup(static_cast<int>(msg) - 1334);
            return 0;
        }
        if (linktest::RouteLocalLinkMessage(msg, lParam)) return 0;
        return ui::MdiFrameWindow::WindowProc(msg, wParam, lParam);
    }
};

class UnitStartup : public instrument_test::InstrumentFixture {
protected:
    // Messages and the unit start-up are installed before a test calls GetChain, which sets the
    // configured units going.
    void SetUp() override {
        InstrumentFixture::SetUp();
        RegisterUnitMessages();
        InstallUnitStartup();
    }
    // Units still starting go first, then the running ones, the systems already removed and the
    // chain itself; the file manager follows, since wizards and calibrations keep data in it. The
    // rest puts process-wide hooks, factories and the auto-restart state back, so one test's
    // settings do not leak into the next.
    void TearDown() override {
        AbandonStartingUnits();
        ShutDownAllUnits();
        DeleteRemovedSystems();
        DestroyChain();
        if (fileManager) CFileManager::DeleteInstance();
        GetInitStartupType(1).ClearPending();
        ChainHooks() = SChainHooks{};
        UnitLogMonitorFactory() = SUnitLogMonitorFactory{};
        InstallDegasUnitLookup(nullptr);
        ReleaseAutoRestart();
        if (mdi) {
            // The menu is a member of the fixture and outlives the frame, so it is detached before
            // the frame is destroyed.
            mdi->SetMenu(nullptr);
            ui::Application::Instance().SetMainWindow(0);
            mdi.reset();
        }
        InstrumentFixture::TearDown();
    }
    // Brings the program to the point just before its units start: settings, main frame, menu,
    // main window and firmware image. The settings come first because MakeUnitConfiguration works
    // from them. A test that needs the file manager or a log monitor factory sets it up before the
    // chain is made, as the units pick it up while starting.
    void Open(const std::string& ini) {
        ValidDefaults(ini);
        mdi = std::make_unique<StartupMainFrame>();
        ASSERT_TRUE(mdi->CreateFrame(u"Main", {10, 10, 1210, 910}));
        ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
        ASSERT_TRUE(mdi->SetMenu(&menu));
        mdi->ShowWindow(ui::SW_SHOW);
        ui::Application::Instance().SetMainWindow(mdi->GetHandle());
        // Every simulated unit gets the same image; the conversation transfers it once.
        auto config = MakeUnitConfiguration(1);
        std::vector<std::uint8_t> image(4000, 0x5A);
        WriteLong(image.data() + 8, CInstInitStartup::kImageBase + 100);
        const std::string path = config->GetFirmwareImage().GetFullPath().ToUtf8();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), 4000);
    }
    template <class Done>
    bool Loop(Done done, std::uint32_t virtualLimit) {
        // virtualLimit counts milliseconds of virtual time, which moves on through Tick when the
        // loop has nothing to do. A wait of 120000 therefore need not take two real minutes. False
        // means that the condition was not met, so callers wrap the call in ASSERT_TRUE where the
        // rest depends on it.
        return linktest::PumpProgramLoop(done, [this](std::uint32_t ms) { Tick(ms); }, virtualLimit, {.realSeconds = 60});
    }
    // The picture goes to a screenshots folder found two parent_path steps up from the program
    // folder, made on demand. A failed grab is reported but lets the test go on.
    static void Screenshot(ui::HWND hwnd, const char* name) {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabFramedPng(hwnd, (folder / name).string()));
    }
    // The index counts from 0 while unit numbers count from 1, so System(1) is unit 2. The result
    // is null until that unit's system exists, which is what the tests wait on, and also when the
    // unit was abandoned.
    CInstrumentSystem412* System(int index) { return dynamic_cast<CInstrumentSystem412*>(GetInitStartupType(1).GetSystem(index)); }
    bool Logged(std::u16string_view part) const { return Shown(part); }

    // The program's file manager, for the units' calibration files.
    void MakeFileManager() {
        // Setting the flag tells TearDown to delete the instance. A test that creates the manager
        // without this helper has to delete it itself.
        CFileManager* manager = CFileManager::CreateInstance(u"Dravelin");
        manager->SetApplicationItems({{0, u"Dravelin", 2}});
        RegisterAllSubsetOptions();
        fileManager = true;
    }

    std::unique_ptr<StartupMainFrame> mdi;
    bool fileManager = false;
};

// A log monitor that keeps what it was asked.
class RecordingLogMonitor : public IUnitLogMonitor {
public:
    // Each call is kept as destination and text in one string, in order of arrival. Comparing the
    // whole list thus checks routing, wording and sequence together, and a call too many shows up
    // as well.
    void LogWarningText(const CStr& text) override { calls.push_back("warning:" + text.ToUtf8()); }
    void WriteUnitLog(const CStr& text, const std::uint8_t*) override { calls.push_back("unit:" + text.ToUtf8()); }
    void WritePortLog(int port, const CStr& text, const std::uint8_t*) override {
        calls.push_back("port" + std::to_string(port) + ":" + text.ToUtf8());
    }
    // Without a script the text is left untouched and false is returned. The last decimal digit of
    // the index names the step, so index 12 gives "step 2".
    bool DescribeStep(std::uint16_t index, CStr& text) override {
        if (!hasScript) return false;
        text = CStr(u"step " + std::u16string(1, static_cast<char16_t>(u'0' + index % 10)));
        return true;
    }
    void LogDropped(const CStr&) override { ++dropped; }
    bool hasScript = true;
    std::vector<std::string> calls;
    int dropped = 0;
};

// Builds an item with a 16-byte header: its total size at 0, m at 8, routing at 10 and kind at 12,
// the other bytes zero. Values follow from 16, four bytes each, so two values make an item of 24
// bytes. Tests that change the length must rewrite the size word themselves.
std::vector<std::uint8_t> LogItem(std::uint16_t m, std::uint16_t routing, std::uint16_t kind, std::vector<float> values) {
    std::vector<std::uint8_t> item(16 + 4 * values.size());
    WriteWord(item.data(), static_cast<std::uint16_t>(item.size()));
    WriteWord(item.data() + 8, m);
    WriteWord(item.data() + 10, routing);
    WriteWord(item.data() + 12, kind);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t bits;
        // Copies the bit pattern of the float; assigning it to an integer would convert 1.5 to 1
        // and lose the fraction.
        std::memcpy(&bits, &values[i], 4);
        WriteLong(item.data() + 16 + 4 * i, bits);
    }
    return item;
}

// The step-script subsystem's monitor as far as a unit needs it: started once, the handler kept.
class FakeUnitLogMonitor : public CUnitLogMonitorBase {
public:
    // Keeps the handler the unit passed in, so a test can feed items to it directly instead of
    // sending them through the link.
    explicit FakeUnitLogMonitor(UnitLogItemHandler h) : handler(std::move(h)) {}
    void Start() override { ++started; }
    UnitLogItemHandler handler;
    int started = 0;
};

TEST_F(UnitStartup, TwoSimulatedUnitsStartInOrderWithTheirMenusAndStatusViews) {
    // Must be set before GetChain, because the factory is called while each unit is being made.
    // The expectations inside run at that moment and check that the unit already has its schedule
    // channel and operation source.
    UnitLogMonitorFactory().make = [](CScrCommTransport* schedule, COperDVLSrc* status, const std::shared_ptr<CInstConfigBase>&,
                                      const std::shared_ptr<CInstLog>&, UnitLogItemHandler handler) {
        EXPECT_NE(schedule, nullptr);
        EXPECT_NE(status, nullptr);
        return std::make_unique<FakeUnitLogMonitor>(std::move(handler));
    };
    Open("[private]\nDravelins=2\n[Dravelin 1]\nSerial=DEMO-1\n[Dravelin 2]\nSerial=DEMO-2\n");
    CDravelinChain& chain = GetChain();
    // Units start one after another, so once unit 2 has its system the start of unit 1 is over as
    // well.
    ASSERT_TRUE(Loop([&] { return System(1) != nullptr; }, 120000));
    ASSERT_NE(System(0), nullptr);
    EXPECT_FALSE(IsAutoRestartActive());
    EXPECT_TRUE(System(0)->GetUnit() && System(1)->GetUnit());
    EXPECT_FALSE(chain.IsChainBusy());
    // The chain popup holds both unit popups before its own two items.
    ASSERT_NE(chain.GetPopup(), nullptr);
    EXPECT_EQ(chain.GetPopup()->GetMenuItemCount(), 4);
    EXPECT_NE(menu.GetMenuState(3102, ui::MF_BYCOMMAND), -1);
    EXPECT_NE(menu.GetMenuState(3291, ui::MF_BYCOMMAND), -1);

    // Each unit's log monitor runs, and its items reach the unit's handler.
    auto* monitor = dynamic_cast<FakeUnitLogMonitor*>(System(0)->GetLogMonitor());
    UnitLogMonitorFactory().make = nullptr;
    ASSERT_NE(monitor, nullptr);
    EXPECT_EQ(monitor->started, 1);
    {
        RecordingLogMonitor recording;
        // With m = 2, routing 0x2000 and the single value 5, the text goes to the unit log alone
        // as "Vacuum pump running for 5 s".
        const std::vector<std::uint8_t> item = LogItem(2, 0x2000, 0, {5});
        monitor->handler(item.data(), item.size(), recording);
        EXPECT_EQ(recording.calls, std::vector<std::string>{"unit:Vacuum pump running for 5 s"});
    }

    // The unit's part of the information file: its calibration, then rule, heading, rule and
    // the boards.
    CStr report;
    System(0)->WriteReport(report);
    const std::u16string rule(80, u'-');
    EXPECT_EQ(report.Str().rfind(u"Vacuum Gauge:\r\n", 0), 0u);
    const std::size_t boards = report.Str().find(rule);
    ASSERT_NE(boards, std::u16string::npos);
    EXPECT_NE(report.Str().find(u"Servo Valve"), std::u16string::npos);
    // The length adds up line by line: 80 dashes and a line end make 82, the heading's 24
    // characters and its line end 26, the second rule 82 again, and an empty line with "Backplane"
    // and its line end 13.
    EXPECT_EQ(report.Str().substr(boards, 82 + 26 + 82 + 13),
              rule + u"\r\nUnit firmware and boards\r\n" + rule + u"\r\n\r\nBackplane\r\n");
    EXPECT_NE(report.Str().find(u"\r\nSlot 15\r\n"), std::u16string::npos);

    // Unit 2's status view opens from its command (B + 2 = 3202) and follows the unit.
    Command(3202);
    // The degas controller's run wizards lead the list; the status controller follows them.
    CInstrumentControllerBase* status = nullptr;
    for (const auto& c : System(1)->GetControllers())
        if (c->GetCommandId() == 3202) status = c.get();
    ASSERT_NE(status, nullptr);
    // Both casts go through the status controller's frame, which exists only after the command has
    // opened the view. A null here would mean that command 3202 reached no controller of unit 2.
    auto* frame = dynamic_cast<CInstrumentSimpleFrame*>(status->GetFrame());
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CDVLStatusView*>(frame->GetMainViewWindow());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(System(1)->GetControllers().front()->GetCommandId(), 3231u);
    // A code of 0 or more in pane 0 shows that the unit's port events have begun to reach the
    // view; the button checks would otherwise race the first of them.
    ASSERT_TRUE(Loop([&] { return view->GetPane(0).eventCode >= 0; }, 5000));
    // Pane 3's buttons speak for port 2: No to Stop sends nothing; C sends 13 (the simulated
    // unit answers with event 19); Yes to Stop sends 14 (event 2).
    auto* unitLink = dynamic_cast<CDemoPhysical412*>(System(1)->GetStartup()->GetPhysical());
    ASSERT_NE(unitLink, nullptr);
    answers = {kAnswerSecond};
    // Button ids are built from a hundred for the kind and the port number: 102 is Stop, 202 Abort
    // and 302 the action button, all for port 2. Stop is disabled on an idle port, so it is
    // enabled by hand to let the click through.
    view->GetButton(102)->EnableWindow(true);
    ui::test::Click(view->GetButton(102)->GetHandle());
    // The question counts ports from 1, so port 2 is named as port 3. The empty queue in the next
    // line proves that No sent nothing.
    EXPECT_TRUE(Shown(u"Stop the run on port 3?"));
    EXPECT_TRUE(unitLink->GetOperation().GetQueue(2).empty());
    view->GetButton(302)->EnableWindow(true);
    ui::test::Click(view->GetButton(302)->GetHandle());
    ASSERT_TRUE(Loop([&] { return view->GetPane(2).eventCode == 19; }, 5000));
    // Event 19 has disabled Stop again, which is why the button is enabled by hand once more
    // before the second click.
    EXPECT_FALSE(view->GetButton(102)->IsWindowEnabled());
    answers = {kAnswerFirst};
    view->GetButton(102)->EnableWindow(true);
    ui::test::Click(view->GetButton(102)->GetHandle());
    ASSERT_TRUE(Loop([&] { return view->GetPane(2).eventCode == 2; }, 5000));
    // The commands went to port 2 alone; pane 0 still shows code 0.
    EXPECT_EQ(view->GetPane(0).eventCode, 0);
    view->OnPortMessage(2, CStr(u"Degassing at 120 C"));
    view->UpdateWindow();
    Screenshot(frame->GetHandle(), "UnitStatusView.png");
}

// Follows one calibration all the way round: menu command, dialog, write to the simulated unit,
// read-back, merge into the calibration data and an entry in the event log. The file manager is
// made before the unit starts, because the calibration data has to be open by then.
TEST_F(UnitStartup, TheUnitsPressureScaleItemReachesTheSimulatedUnitAndItsBlockComesBackMerged) {
    MakeFileManager();
    Open("[private]\nStartServiceMode=1\nDravelins=1\n[Dravelin 1]\nSerial=DEMO-1\n");
    GetChain();
    ASSERT_TRUE(Loop([&] { return System(0) != nullptr; }, 120000));
    CCalSystemDVL* calibration = System(0)->GetCalibrationSystem();
    ASSERT_NE(calibration, nullptr);
    ASSERT_TRUE(calibration->GetCalData().IsOpen());
    struct Events : NInstLog::CObserver {
        void OnEvent(const NInstLog::SEvent& event, bool) override { texts.push_back(event.text.ToUtf8()); }
        std::vector<std::string> texts;
    } events;
    System(0)->GetEventLog()->AddObserver(&events);
    // Has the item's state brought up to date before it is read; otherwise the check would see
    // whatever state the menu had earlier.
    Update(3139);
    EXPECT_EQ(menu.GetMenuState(3139, ui::MF_BYCOMMAND) & static_cast<int>(ui::MF_GRAYED), 0);
    ui::test::ModalScript script(ui::test::FailTest);
    // The answer is queued before the command, because a modal dialog holds Command until it is
    // closed. Done then confirms that the dialog really appeared.
    script.AnswerDialog([](ui::Dialog& d) { d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0); });
    // Taken before the command, so the time stamped on the scale must lie between this reading and
    // the one made after the wait. Both readings come from the fixture's clock, which makes the
    // comparison independent of the real time.
    const auto before = static_cast<std::int32_t>(clock.WallTime());
    Command(3139);
    EXPECT_TRUE(script.Done());
    // The simulated unit stamps its scale; the read-back merges it and logs the calibration.
    ASSERT_TRUE(Loop([&] { return !events.texts.empty(); }, 10000));
    EXPECT_NE(events.texts[0].find("Pressure scale calibrated at"), std::string::npos);
    EXPECT_GE(calibration->GetCalData().GetRecord().scaleTime, before);
    EXPECT_LE(calibration->GetCalData().GetRecord().scaleTime, static_cast<std::int32_t>(clock.WallTime()));
    EXPECT_FALSE(Shown(u"could not be written"));
    System(0)->GetEventLog()->RemoveObserver(&events);
}

// Runs unit 2's zero calibration from its menu item to the logged result, passing through the
// wizard's states Confirming, Running and Idle. Taking unit 2 instead of unit 1 also shows that
// commands and messages find the right unit.
TEST_F(UnitStartup, UnitTwosZeroCalibrationItemRunsTheWizardOnTheSimulatedUnit) {
    MakeFileManager();
    Open("[private]\nDravelins=2\n[Dravelin 1]\nSerial=DEMO-1\n[Dravelin 2]\nSerial=DEMO-2\n");
    GetChain();
    ASSERT_TRUE(Loop([&] { return System(1) != nullptr; }, 120000));
    // Unit 2's zero calibration is its command 3238, its servo calibration 3240.
    CWizConfMon* zero = nullptr;
    CWizConfMon* servo = nullptr;
    for (const auto& c : System(1)->GetControllers()) {
        // Commands of unit 2 lie 100 above those of unit 1, whose zero calibration is 3138. The
        // cast leaves null if the controller with this number is no wizard, which the assertions
        // below catch.
        if (c->GetCommandId() == 3238) zero = dynamic_cast<CWizConfMon*>(c.get());
        if (c->GetCommandId() == 3240) servo = dynamic_cast<CWizConfMon*>(c.get());
    }
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(servo, nullptr);
    struct Events : NInstLog::CObserver {
        void OnEvent(const NInstLog::SEvent& event, bool) override { texts.push_back(event.text.ToUtf8()); }
        std::vector<std::string> texts;
    } events;
    System(1)->GetEventLog()->AddObserver(&events);
    Update(3238);
    EXPECT_EQ(menu.GetMenuState(3238, ui::MF_BYCOMMAND) & static_cast<int>(ui::MF_GRAYED), 0);
    // The command only opens the wizard on its confirmation; nothing runs until button 0 is
    // pressed. The unit already counts as busy at this stage.
    Command(3238);
    ASSERT_NE(zero->GetFrame(), nullptr);
    ASSERT_EQ(zero->GetWizard()->GetRunState(), CWizConfMonWizard::Confirming);
    // While it is entered the unit is busy: the servo calibration's item is greyed.
    Update(3240);
    EXPECT_NE(menu.GetMenuState(3240, ui::MF_BYCOMMAND) & static_cast<int>(ui::MF_GRAYED), 0);
    zero->GetWizard()->OnButton(0);
    EXPECT_EQ(zero->GetWizard()->GetRunState(), CWizConfMonWizard::Running);
    // The simulated unit runs the one-record script and reports it done; the wizard leaves.
    ASSERT_TRUE(Loop([&] { return zero->GetWizard()->GetRunState() == CWizConfMonWizard::Idle; }, 30000));
    // The whole list is compared, so the calibration must be logged exactly once and nothing else
    // may be logged beside it.
    EXPECT_EQ(events.texts, std::vector<std::string>{"Zero calibration done"});
    EXPECT_TRUE(Shown(u"Unit 2: DEMO-2: the zero calibration is done."));
    // Both the unit's busy mark and the auto-restart state must be released when the wizard
    // leaves; a mark left behind would keep the other calibrations greyed.
    EXPECT_FALSE(System(1)->GetConfig()->IsBusy());
    EXPECT_FALSE(IsAutoRestartActive());
    System(1)->GetEventLog()->RemoveObserver(&events);
}

// Feeds event codes straight into a view and compares the three buttons of port 2 with a table.
// Codes such as 7 and -3, which have no row of their own kind, show the general case: Stop and
// Abort offered, the action button not.
TEST_F(UnitStartup, StatusViewButtonsFollowTheEventCode) {
    Open("[private]\nDravelins=1\n[Dravelin 1]\nSerial=DEMO-1\n");
    GetChain();
    ASSERT_TRUE(Loop([&] { return System(0) != nullptr; }, 120000));
    CDVLStatusView view(System(0)->GetUnit(), {}, mdi.get(), 0, 0xFFFFFF);
    view.Detach();  // the table alone, without the unit's replays
    struct Row {
        std::int32_t code;
        bool stop, abort, action;
        // A caption of 0 means that the text of the action button is not checked, as for codes 0
        // and 2, where the button is disabled.
        unsigned caption;
    } rows[] = {
        {0, false, false, false, 0},
        {2, false, false, false, 0},
        {16, true, false, true, res::IDS_DVL_STATUS_BACKFILL},
        {19, false, false, true, res::IDS_DVL_STATUS_CONTINUE},
        {12, true, true, true, res::IDS_DVL_STATUS_PREPARE},
        {14, true, true, true, res::IDS_DVL_STATUS_PREPARE},
        {18, true, false, false, res::IDS_DVL_STATUS_PREPARE},
        {7, true, true, false, res::IDS_DVL_STATUS_PREPARE},
        {-3, true, true, false, res::IDS_DVL_STATUS_PREPARE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        // The view is detached, so the call below stands in for the unit and each row starts from
        // the state the previous row left. The buttons must therefore follow the new code alone.
        view.OnPortEvent(2, r.code, CStr(u"text"));
        EXPECT_EQ(view.GetButton(102)->IsWindowEnabled(), r.stop);
        EXPECT_EQ(view.GetButton(202)->IsWindowEnabled(), r.abort);
        EXPECT_EQ(view.GetButton(302)->IsWindowEnabled(), r.action);
        if (r.caption) {
            EXPECT_EQ(view.GetButton(302)->GetWindowText(), CStr(r.caption).Str());
        }
    }
    EXPECT_EQ(view.GetPane(2).eventText, CStr(u"text"));
    // A port a run of ours holds offers no Start while the run evacuates, heats or soaks; its
    // hold's Backfill and a fault's Continue stay offered.
    System(0)->GetUnitConfig()->SetPortBusy(2);
    // Compared with the first table, only codes 12 and 14 change: their action button was enabled
    // and is now disabled. 16 and 19 give the same result whether or not the port is busy.
    for (const Row& r : {Row{12, true, true, false, 0}, Row{14, true, true, false, 0},
                         Row{16, true, false, true, 0}, Row{19, false, false, true, 0}}) {
        SCOPED_TRACE(r.code);
        view.OnPortEvent(2, r.code, CStr(u"text"));
        EXPECT_EQ(view.GetButton(102)->IsWindowEnabled(), r.stop);
        EXPECT_EQ(view.GetButton(202)->IsWindowEnabled(), r.abort);
        EXPECT_EQ(view.GetButton(302)->IsWindowEnabled(), r.action);
    }
    // The mark sits in the configuration of the running unit, not in the view, so it is taken back
    // before the unit is shut down.
    System(0)->GetUnitConfig()->ClearPortBusy(2);
}

// Shows that one unit's failure does not hold up the chain: unit 1 is given up and gets a connect
// item, unit 2 starts, and the connect item later starts unit 1 without touching unit 2.
TEST_F(UnitStartup, ARefusedUnitIsAbandonedTheNextStartsAndItsConnectItemStartsItAlone) {
    // Unit 1 is real and nobody answers at its loopback address; unit 2 is simulated.
    const auto target = CCommPhysicalTCP::GetAssignmentTarget();
    // The assignment target is static and shared by the whole process; the former value was kept
    // above and is put back at the end.
    CCommPhysicalTCP::SetAssignmentTarget({"127.0.0.1", 9, 0});
    Open("[private]\nPCIP=127.0.0.1\nDravelins=2\n[Dravelin 1]\nSerial=4711\nTCPAddr=127.0.0.1\n"
         "[Dravelin 2]\nSerial=DEMO-2\n");
    CDravelinChain& chain = GetChain();
    ASSERT_TRUE(Loop([&] { return System(1) != nullptr; }, 120000));
    // A unit given up leaves neither a system nor an entry among the starting units; its slot
    // keeps just the connect item, from which it can be started again.
    EXPECT_EQ(System(0), nullptr);
    EXPECT_EQ(FindStartingUnit(1), nullptr);
    EXPECT_TRUE(Shown(u"The connection to Unit 1: 4711 failed"));
    EXPECT_TRUE(Shown(u"Unit 1: 4711 was abandoned"));
    EXPECT_TRUE(chain.GetSlot(0).connectItem);
    EXPECT_FALSE(IsAutoRestartActive());

    // The connect popup's command starts unit 1 again, alone.
    ASSERT_NE(menu.GetMenuState(res::ID_DVL_CONNECT_BASE + 1, ui::MF_BYCOMMAND), -1);
    // The command id is the base plus the unit number, so base + 1 stands for unit 1. Auto-restart
    // becomes active again as long as this start is under way.
    Command(res::ID_DVL_CONNECT_BASE + 1);
    EXPECT_NE(FindStartingUnit(1), nullptr);
    EXPECT_TRUE(IsAutoRestartActive());
    FindStartingUnit(1)->Retry();
    // The result is not looked at here, because the next line checks the same condition and
    // reports it.
    Loop([&] { return FindStartingUnit(1) == nullptr; }, 2000);
    EXPECT_EQ(FindStartingUnit(1), nullptr);
    EXPECT_FALSE(IsAutoRestartActive());
    EXPECT_NE(System(1), nullptr);  // unit 2 stays
    CCommPhysicalTCP::SetAssignmentTarget(target);
}

// Cancelling in the start-up dialog must take the same way out as a failed connection: the unit is
// abandoned, its slot gets a connect item, and the chain goes on to unit 2.
TEST_F(UnitStartup, CancelInTheStartupDialogAbandonsTheUnitAndStartsTheNext) {
    Open("[private]\nDravelins=2\n[Dravelin 1]\nSerial=DEMO-1\n[Dravelin 2]\nSerial=DEMO-2\n");
    CDravelinChain& chain = GetChain();
    // Waits only until unit 1 has begun. Its dialog has to be caught while the start-up is still
    // running, since it goes away once the unit has started.
    ASSERT_TRUE(Loop([&] { return FindStartingUnit(1) != nullptr; }, 1000));
    CCommInstInitDialog* dialog = FindStartingUnit(1)->GetStartupDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CStr(dialog->ui::Window::GetWindowText()), CStr(u"Starting Unit 1: DEMO-1"));
    // The line is set by hand, so the picture shows a status text whatever the conversation has
    // reached by then.
    dialog->SetLine(CCommInstInitDialog::kStatusLine, CStr(res::IDS_DVL_NO_ANSWER));
    dialog->UpdateWindow();
    Screenshot(dialog->GetHandle(), "StartupDialog.png");
    // SendMessage returns after the dialog has handled the command, so the cancellation has been
    // delivered before the loop runs on.
    dialog->SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    ASSERT_TRUE(Loop([&] { return System(1) != nullptr; }, 120000));
    EXPECT_EQ(System(0), nullptr);
    EXPECT_TRUE(Shown(u"Unit 1: DEMO-1 was abandoned"));
    EXPECT_TRUE(chain.GetSlot(0).connectItem);
    EXPECT_FALSE(IsAutoRestartActive());
    // The started unit's dialog is gone.
    EXPECT_EQ(FindStartingUnit(2), nullptr);
}

// Drives the configuration page without starting a unit: a start-up object fills the page, and for
// unit 2 its address and board dialogs are opened as well. The simulated link below is there
// because the start-up takes a link.
TEST_F(UnitStartup, TheConfigurationPageShowsTheAddressAndItsDialogWritesIt) {
    Open("[private]\nPCIP=127.0.0.1\n[Dravelin 1]\nSerial=DEMO-1\n[Dravelin 2]\nSerial=4711\n[Dravelin 3]\nSerial=4712\n"
         "TCPAddr=\n");
    CDemoPhysical412 physical;
    CCommDataLink link(physical);
    struct Row {
        int unit;
        // Units 1 and 2 have no TCPAddr entry and show the same address, but unit 1 has a DEMO
        // serial, so its two controls are disabled.
        const char16_t* address;
        bool enabled;
    } rows[] = {{1, u"192.168.77.101", false}, {2, u"192.168.77.101", true}, {3, u"", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.unit);
        auto config = MakeUnitConfiguration(static_cast<std::uint16_t>(r.unit));
        CInstInitStartup startup(&link, config, nullptr);
        // Names the controls the start-up works on: 158 shows the address, while 156 and 157 are
        // the ones enabled or disabled by the kind of unit. It must come before FillConfigPage.
        startup.SetPageControls(158, 156, 157);
        auto* dialog = new CUnitConfigDlg(mdi.get(), config->GetDisplayName(), CStr(), CStr(), CStr(), config->GetName(), true);
        CModelessOwner owner(dialog);
        // The page is filled before its window exists, so texts and enabled states can be read
        // only after Create.
        startup.FillConfigPage(static_cast<CVHEditorBase*>(dialog));
        ASSERT_TRUE(owner.Create(mdi.get()));
        EXPECT_EQ(CStr(dialog->GetDlgItem(158)->GetWindowText()), CStr(r.address));
        EXPECT_EQ(dialog->GetDlgItem(156)->IsWindowEnabled(), r.enabled);
        EXPECT_EQ(dialog->GetDlgItem(157)->IsWindowEnabled(), r.enabled);
        if (r.unit == 2) {
            ui::test::ModalScript script(ui::test::FailTest);
            // Queued before EditUnitAddress, which does not return until its modal dialog is
            // closed. Control 1260 holds the first octet, the only one edited here.
            script.AnswerDialog([](ui::Dialog& d) {
                d.GetDlgItem(1260)->SetWindowText(u"127");
                Screenshot(d.GetHandle(), "UnitAddressDialog.png");
                d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
            });
            EXPECT_TRUE(startup.EditUnitAddress());
            CStr written;
            // Reads the entry back from the settings, which shows that the new address was stored
            // and not merely displayed.
            GetDefaults()->GetIniFile().ReadString(CStr(u"Dravelin 2"), CStr(u"TCPAddr"), written, 80, CStr());
            EXPECT_EQ(written, CStr(u"127.0.0.0"));  // the octets last reported, the first edited
            EXPECT_TRUE(Shown(CStr(res::IDS_STARTUP_ADDRESS_SENT).Str()));

            // The board identity: the last slot shows the block's sixteenth record.
            CConfigBoardID boards(mdi.get(), startup);
            boards.ShowBoardRecord(15);
            EXPECT_EQ(boards.GetFieldText(4), CStr(res::IDS_BOARD_BASE_LABEL));
            EXPECT_EQ(boards.GetFieldText(5), CStr(u"0x00000000"));
            EXPECT_EQ(boards.GetFieldText(7), CStr(u"0x00"));
            // Slots run from 0 to 15. 16 lies past the last one, so the call leaves the fields as
            // they were.
            boards.ShowBoardRecord(16);  // nothing new
            EXPECT_EQ(boards.GetFieldText(5), CStr(u"0x00000000"));
            // A second answer for the same script object; Done further down is true only when both
            // the address dialog and the board dialog have been answered.
            script.AnswerDialog([](ui::Dialog& d) {
                Screenshot(d.GetHandle(), "BoardIdentity.png");
                d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
            });
            startup.OnBoardButton(nullptr);
            EXPECT_TRUE(script.Done());
        }
    }
}

// Differs from the refused connection above: here the connection succeeds, but no answer follows,
// so the start-up has to give up by itself after its retries before the next unit gets its turn.
TEST_F(UnitStartup, ASilentPeerIsWithdrawnAfterTwelveRetriesAndTheNextUnitStarts) {
    // The peer takes the connection and never says a word.
    const std::string address = linktest::UniqueLoopback();
    const net::SocketHandle listener = net::OpenTcpSocket();
    ASSERT_TRUE(net::Bind(listener, address, 1040));
    // Listening is enough for a connection to be completed by the system, so the peer needs
    // neither an accept call nor a thread. The address is unique to this run, which keeps parallel
    // tests apart on the fixed port.
    ASSERT_TRUE(net::Listen(listener, 4));
    const auto target = CCommPhysicalTCP::GetAssignmentTarget();
    CCommPhysicalTCP::SetAssignmentTarget({address, 9, 0});
    Open("[private]\nPCIP=127.0.0.1\nDravelins=2\n[Dravelin 1]\nSerial=4711\nTCPAddr=" + address +
         "\n[Dravelin 2]\nSerial=DEMO-2\n");
    GetChain();
    // Thirty minutes of virtual time, 1,800,000 ms, leave room for the whole series of retries.
    // The result is kept instead of asserted at once, because a failing ASSERT leaves the test
    // immediately and would skip the two lines of clean-up that follow.
    const bool started = Loop([&] { return System(1) != nullptr; }, 30 * 60 * 1000);
    CCommPhysicalTCP::SetAssignmentTarget(target);
    net::CloseSocket(listener);
    ASSERT_TRUE(started);
    EXPECT_EQ(System(0), nullptr);
    EXPECT_EQ(FindStartingUnit(1), nullptr);
    // Two separate messages are expected: the start-up withdraws the unit, and the chain then
    // abandons it.
    EXPECT_TRUE(Shown(u"Unit 1: 4711 was withdrawn"));
    EXPECT_TRUE(Shown(u"Unit 1: 4711 was abandoned"));
    EXPECT_FALSE(IsAutoRestartActive());
}

// Four units are the most the chain starts, whatever count the settings give. System(3) is unit 4,
// the last one to appear.
TEST_F(UnitStartup, ACountOfSixStartsFourAndZeroStartsNothing) {
    Open("[private]\nDravelins=6\n[Dravelin 1]\nSerial=DEMO-1\n[Dravelin 2]\nSerial=DEMO-2\n[Dravelin 3]\nSerial=DEMO-3\n"
         "[Dravelin 4]\nSerial=DEMO-4\n[Dravelin 5]\nSerial=DEMO-5\n[Dravelin 6]\nSerial=DEMO-6\n");
    GetChain();
    ASSERT_TRUE(Loop([&] { return System(3) != nullptr; }, 240000));
    // The condition is never true, so the loop runs its full 2000 ms. That gives a fifth unit time
    // to begin, without which its absence would prove nothing.
    Loop([&] { return false; }, 2000);
    EXPECT_EQ(System(4), nullptr);
    EXPECT_EQ(FindStartingUnit(5), nullptr);
    EXPECT_FALSE(IsAutoRestartActive());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(System(i)->GetUnit()) << i;
}

TEST_F(UnitStartup, NoConfiguredUnitStartsNothing) {
    Open("[private]\nDravelins=0\n");
    GetChain();
    // Lets 2000 ms pass, since a start-up would be deferred through the message loop and could not
    // show up before it runs.
    Loop([&] { return false; }, 2000);
    EXPECT_EQ(System(0), nullptr);
    EXPECT_EQ(FindStartingUnit(1), nullptr);
    EXPECT_FALSE(IsAutoRestartActive());
}

// Calls HandleLogItem directly with a recording monitor; no unit is started, so only the settings
// and a configuration are needed. The table covers wording and routing, and the part after it
// covers items that must not be worded at all.
TEST_F(UnitStartup, LogItemsAreWordedAndRoutedByTheirFlags) {
    ValidDefaults("[private]\n[Dravelin 1]\nSerial=DEMO-1\n");
    auto config = MakeUnitConfiguration(1);
    // kind separates unit messages (0) from port messages (1); script tells whether the monitor
    // can describe steps. calls lists the expected entries in the order they are written: warning,
    // unit log, then ports upwards.
    struct Row {
        std::uint16_t m, routing, kind;
        std::vector<float> values;
        bool script;
        std::vector<std::string> calls;
    } rows[] = {
        // Three values, then five zeros.
        {1, 0x2000, 0, {1.5f, 20, 3}, true, {"unit:Manifold pressure 1.5, temperature 20; 3 0 0 0 0 0"}},
        {2, 0x1000, 0, {12}, true, {"warning:Vacuum pump running for 12 s"}},
        // m = 0: the script's step description, or nothing without a script.
        {0, 0x2000, 0, {}, true, {"unit:step 0"}},
        {0, 0x2000, 0, {}, false, {"unit:"}},
        // A port message number no range covers words nothing.
        {27, 0x0001, 1, {1}, true, {"port0:"}},
        // Routing 0 words the text and writes it nowhere; all six port bits reach six logs.
        {2, 0x0000, 0, {12}, true, {}},
        {2, 0x303F, 0, {1}, true, {"warning:Vacuum pump running for 1 s", "unit:Vacuum pump running for 1 s",
                                   "port0:Vacuum pump running for 1 s", "port1:Vacuum pump running for 1 s",
                                   "port2:Vacuum pump running for 1 s", "port3:Vacuum pump running for 1 s",
                                   "port4:Vacuum pump running for 1 s", "port5:Vacuum pump running for 1 s"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.m) + "/" + std::to_string(r.routing));
        RecordingLogMonitor monitor;
        monitor.hasScript = r.script;
        std::vector<std::uint8_t> item = LogItem(r.m, r.routing, r.kind, r.values);
        // A step item carries a word instead of floats. The item grows from 16 to 18 bytes with
        // zeros and its size word is rewritten to match, as an item that claims a wrong size could
        // be dropped. The zero word gives "step 0".
        if (r.m == 0 && r.kind == 0) {
            item.resize(18);
            WriteWord(item.data(), 18);
        }
        HandleLogItem(item.data(), item.size(), monitor, config, nullptr);
        EXPECT_EQ(monitor.calls, r.calls);
        EXPECT_EQ(monitor.dropped, 0);
    }
    // Short items, and items claiming more than came, are dropped.
    RecordingLogMonitor monitor;
    std::vector<std::uint8_t> item = LogItem(1, 0x2000, 0, {1, 2});
    // The item is 24 bytes long. 15 bytes do not even hold the header, 23 are one fewer than the
    // item claims, and the size word 8 set afterwards is smaller than the header itself: three
    // drops in all.
    HandleLogItem(item.data(), 15, monitor, config, nullptr);
    HandleLogItem(item.data(), item.size() - 1, monitor, config, nullptr);
    WriteWord(item.data(), 8);
    HandleLogItem(item.data(), item.size(), monitor, config, nullptr);
    EXPECT_EQ(monitor.dropped, 3);
    EXPECT_TRUE(monitor.calls.empty());
    // Another product's configuration: nothing at all.
    auto other = std::make_shared<CInstConfigBase>(1, CStr(u"Other"), CStr(u"Other %d"), 3100);
    // A well-formed item again, so that the configuration is the one remaining reason for writing
    // nothing.
    item = LogItem(1, 0x2000, 0, {1});
    HandleLogItem(item.data(), item.size(), monitor, other, nullptr);
    EXPECT_TRUE(monitor.calls.empty());
}

// Opens two views through their menu commands and checks that they are joined to the running unit:
// the manual control to the unit's manual source, the log view to the unit's event log.
TEST_F(UnitStartup, UnitCommandsOpenTheManualControlAndLogViews) {
    Open("[private]\nDravelins=1\n[Dravelin 1]\nSerial=DEMO-1\n");
    GetChain();
    ASSERT_TRUE(Loop([&] { return System(0) != nullptr; }, 120000));
    Command(3101);
    Command(3104);
    CManualControlViewDVL* manual = nullptr;
    CInstLogView* log = nullptr;
    for (const auto& c : System(0)->GetControllers())
        if (auto* f = dynamic_cast<CInstrumentSimpleFrame*>(c->GetFrame())) {
            // The views are found by type, not by position. Controllers whose frame has not been
            // opened fail the cast above and are passed over, and the first match of each kind is
            // kept.
            if (!manual) manual = dynamic_cast<CManualControlViewDVL*>(f->GetMainViewWindow());
            if (!log) log = dynamic_cast<CInstLogView*>(f->GetMainViewWindow());
        }
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(manual->GetSource(), System(0)->GetUnit()->GetManualSource());
    EXPECT_NE(manual->GetValve(1), nullptr);
    // The view follows the unit's own log: what is logged now is on top.
    System(0)->GetEventLog()->LogMessageEvent(CTimeStamp(), CStr(u"Pump oil changed"), true);
    ASSERT_FALSE(log->GetRows().empty());
    EXPECT_NE(log->GetRows().front().Str().find(u"Pump oil changed"), std::u16string::npos);
}

} // namespace

// Starts one unit with the file hub in place and checks what it is given: degas system,
// calibration system, and the controllers in a fixed order with their sections open. It ends by
// shutting the unit down while a wizard is still running.
TEST_F(UnitStartup, AStartedUnitGetsItsControllersCalibrationAndDegasController) {
    // The program's file hub, over which the wizards keep their sections.
    ScopedSubsetOptionsRegistry options;
    // MakeFileManager is not used, so the fixture's flag stays false and the test deletes the
    // instance itself on its last line.
    CFileManager::CreateInstance(u"Dravelin")->SetApplicationItems({{0, u"Dravelin", 2}});
    RegisterAllSubsetOptions();
    Open("[private]\nDravelins=1\n[Dravelin 1]\nSerial=DEMO-1\n");
    // The folder must exist before the unit starts, because the wizards open their sections in the
    // state file then. It comes after Open, whose settings the configuration is made from.
    std::filesystem::create_directories(MakeUnitConfiguration(1)->GetStateFileSpec().GetFolderPath().ToUtf8());
    GetChain();
    ASSERT_TRUE(Loop([&] { return System(0) && System(0)->GetUnit(); }, 120000));
    EXPECT_NE(System(0)->GetDegasSystem(), nullptr);
    // The calibration system has the started unit.
    ASSERT_NE(System(0)->GetCalibrationSystem(), nullptr);
    EXPECT_EQ(System(0)->GetCalibrationSystem()->GetUnit(), System(0)->GetUnit());
    // The degas controller's degas, quick-start, evacuate and backfill wizards first (it is made
    // first), then status, log, manual control, diagnostics, three service tests, the zero and
    // servo calibration wizards.
    std::vector<std::uint32_t> commands;
    // Filled in controller order, so positions are fixed: 0 to 3 are the degas controller's four
    // wizards, 4 is the zero and 5 the servo calibration.
    std::vector<CWizConfMon*> wizards;
    for (const auto& controller : System(0)->GetControllers()) {
        commands.push_back(controller->GetCommandId());
        if (auto* w = dynamic_cast<CWizConfMon*>(controller.get())) wizards.push_back(w);
    }
    ASSERT_GE(commands.size(), 8u);
    // The later lookups by index rest on this order: with four wizards in front, index 4 is status
    // (3102), 5 the log (3104) and 6 manual control (3101). A controller added in between shifts
    // them.
    EXPECT_EQ(std::vector<std::uint32_t>(commands.begin(), commands.begin() + 4), (std::vector<std::uint32_t>{3131, 3134, 3132, 3133}));
    EXPECT_EQ(std::vector<std::uint32_t>(commands.begin() + 4, commands.begin() + 8), (std::vector<std::uint32_t>{3102, 3104, 3101, 3136}));
    EXPECT_EQ(std::vector<std::uint32_t>(commands.end() - 2, commands.end()), (std::vector<std::uint32_t>{3138, 3140}));
    // The wizards keep their sections in the unit's state file beside its diagnostics.
    ASSERT_EQ(wizards.size(), 6u);
    for (CWizConfMon* w : wizards) EXPECT_TRUE(w->GetWizard()->IsSectionOpen());
    CWizConfMon* wizard = wizards[4];  // the zero calibration
    // The log and manual-control commands open their views; the log view's section shares the
    // state file with the wizards.
    Command(3104);
    Command(3101);
    ASSERT_NE(System(0)->GetControllers()[5]->GetFrame(), nullptr);
    ASSERT_NE(System(0)->GetControllers()[6]->GetFrame(), nullptr);
    auto* logFrame = dynamic_cast<CInstrumentSimpleFrame*>(System(0)->GetControllers()[5]->GetFrame());
    ASSERT_NE(logFrame, nullptr);
    auto* logView = dynamic_cast<CInstLogView*>(logFrame->GetMainViewWindow());
    ASSERT_NE(logView, nullptr);
    EXPECT_TRUE(logView->IsOpen());
    // Checked a second time because the log view has just opened its own section in the same file,
    // which must not close those of the wizards.
    for (CWizConfMon* w : wizards) EXPECT_TRUE(w->GetWizard()->IsSectionOpen());
    // The wizard opens on its confirmation page and sends its script on Start.
    ASSERT_NE(wizard, nullptr);
    Command(3138);
    ASSERT_NE(wizard->GetFrame(), nullptr);
    EXPECT_EQ(wizard->GetWizard()->GetRunState(), CWizConfMonWizard::Confirming);
    wizard->GetWizard()->OnButton(0);
    EXPECT_EQ(wizard->GetWizard()->GetRunState(), CWizConfMonWizard::Running);
    EXPECT_TRUE(IsAutoRestartActive());
    // The units go before the file manager, since their wizards and the log view still have
    // sections open in its state file. TearDown repeats the shutdown and then finds no unit left.
    ShutDownAllUnits();
    CFileManager::DeleteInstance();
}
