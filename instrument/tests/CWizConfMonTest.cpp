// The confirm/monitor wizard over a stand-in type: its transitions with a recording operation,
// its section in the unit's state file and the resumption of a run after a restart, the cancel
// confirmation, the menu item, and the script operation over an in-memory schedule channel.

#include "instrument/tests/InstrumentTestSupport.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/views/CVHFormView.h"
#include "editor/wizard/CWizzardButtonView.h"
#include "editor/wizard/CWizzardView.h"
#include "instrument/CCalibConfirmCancel.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CWizConfMon.h"
#include "instrument/CWizConfMonOp.h"
#include "instrument/CWizConfMonType.h"
#include "instrument/CWizConfMonWizard.h"
#include "instrument/script/CScrScriptDVL.h"
#include "link/tests/LinkTestSupport.h"
#include "logging/instlog/AutoRestart.h"
#include "logging/instlog/CInstLog.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/TestKit.h"
#include "resources/ids/Editor.h"
#include "resources/ids/EditorWizard.h"
#include "resources/ids/Instrument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Records what the wizard asks of it; `running` is the unit's answer.
class WizRecordingOp : public CWizConfMonOp {
public:
    // The list belongs to the fixture and is only borrowed, so the record survives the operation
    // and can be read after the wizard is gone.
    explicit WizRecordingOp(Calls* calls) : calls_(calls) {}
    bool IsRunning() override { return running; }
    bool Start() override {
        calls_->push_back("start");
        return startTaken;
    }
    void Follow() override { calls_->push_back("follow"); }
    void Abort() override { calls_->push_back("abort"); }
    void Acknowledge(int value) override { calls_->push_back("ack " + std::to_string(value)); }
    void StopFollowing() override { calls_->push_back("stop"); }
    bool running = false;
    bool startTaken = true;

private:
    Calls* calls_;
};

// A monitor page: the confirmation template again, told apart by its kind.
class WizMonitorPage : public CVHFormView {
public:
    // Both pages come from one template, so a dynamic_cast to this class is how the tests tell the
    // monitor page from the confirmation page.
    explicit WizMonitorPage(ui::Window* parent) : CVHFormView(parent, res::IDD_TEST_VIEW_FORM, 0, 0, 0, 0) {}
};

constexpr SControllerDescriptor kWizTestController{38, 0, u"CalDVLZeroWindow", 8432, 200, 0};
// Keeps the address of the descriptor above, which a constant expression allows because that
// descriptor has static storage.
constexpr SWizConfMonTypeRecord kWizTestRecord{1352, &kWizTestController, static_cast<std::int32_t>(res::IDD_TEST_VIEW_FORM)};

// Each question the wizard puts to its type is answered by a public flag that starts as yes. A
// test therefore flips one flag and sees the effect of that answer alone, while the untouched
// defaults lead through a complete run.
class WizStandInType : public CWizConfMonType {
public:
    WizStandInType(std::shared_ptr<CInstConfigBase> config, std::shared_ptr<CInstLog> log, Calls* calls,
                   std::function<std::shared_ptr<CWizConfMonOp>()> makeOp)
        : CWizConfMonType(kWizTestRecord, std::move(config), std::move(log)), calls_(calls), makeOp_(std::move(makeOp)) {}
    std::shared_ptr<CWizConfMonOp> CreateOperation() override { return makeOp_(); }
    bool CanOpen() override { return canOpen; }
    CStr GetCancelLogText() override { return cancelText; }
    bool MayStart() override { return mayStart; }
    bool ReadyToStart() override { return ready; }
    bool ConfirmStart() override { return confirmStart; }
    bool ConfirmQuit(CWizConfMonWizard*, ui::Window*) override { return confirmQuit; }
    bool RunSucceeded() override { return succeeded; }
    // The entry is noted before the base class runs, which keeps the list in the order of the
    // wizard's calls even if the base version causes further ones.
    void OnEnter() override {
        calls_->push_back("enter");
        CWizConfMonType::OnEnter();
    }
    void OnLeave() override {
        calls_->push_back("leave");
        CWizConfMonType::OnLeave();
    }
    void OnQuit() override { calls_->push_back("quit"); }
    void OnUnitReport3() override { calls_->push_back("report 3"); }
    void OnUnitReport4() override { calls_->push_back("report 4"); }
    void OnRunFailed() override { calls_->push_back("failed"); }
    CVHFrameInterface* CreateMonitorView(CInstrumentSystemFrame* frame, CWizConfMonWizard*) override {
        return new WizMonitorPage(frame);
    }
    bool canOpen = true, mayStart = true, ready = true, confirmStart = true, confirmQuit = true, succeeded = true;
    CStr cancelText;

private:
    Calls* calls_;
    std::function<std::shared_ptr<CWizConfMonOp>()> makeOp_;
};

// Codes and texts grow together, so the same index in both lists belongs to one event.
class WizLogRecorder : public NInstLog::CObserver {
public:
    void OnEvent(const NInstLog::SEvent& event, bool) override {
        codes.push_back(event.GetTypeCode());
        texts.push_back(event.text);
    }
    std::vector<int> codes;
    std::vector<CStr> texts;
};

class WizMainFrame : public ui::MdiFrameWindow {
public:
    // A WM_COMMAND with lParam 0 comes from a menu or an accelerator and goes to the menu's
    // subscribers. Control notifications carry a window handle in lParam and are left to the base
    // class, as are commands sent while no CVHMenu is attached.
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        CVHMenu* menu = CVHMenu::FromWindow(*this);
        if (menu && msg == ui::WM_COMMAND && lParam == 0 && ui::LoWord(wParam) != 0) {
            menu->FireCommand(this, ui::LoWord(wParam), 0, nullptr);
            return 0;
        }
        return ui::MdiFrameWindow::WindowProc(msg, wParam, lParam);
    }
};

class WizConfMonTest : public instrument_test::InstrumentFixture {
protected:
    // Builds the surroundings from the outside in: defaults, file manager, main window with menu,
    // then the configuration and its log. The configuration is unit 2, whose commands start at
    // 3200. The wizard's command 3238 is that base plus the 38 in the controller descriptor.
    void SetUp() override {
        InstrumentFixture::SetUp();
        ValidDefaults("[private]\n[Dravelin 2]\nSerial=22\n");
        manager = CFileManager::CreateInstance(u"Dravelin");
        manager->SetApplicationItems({{0, u"Dravelin", 2}});
        RegisterAllSubsetOptions();
        mdi = std::make_unique<WizMainFrame>();
        ASSERT_TRUE(mdi->CreateFrame(u"Main", {10, 10, 1010, 810}));
        ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
        ASSERT_TRUE(mdi->SetMenu(&menu));
        mdi->ShowWindow(ui::SW_SHOW);
        ui::Application::Instance().SetMainWindow(mdi->GetHandle());
        config = std::make_shared<CInstConfigBase>(2, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100);
        // The wizard's section goes into the unit's state file, so its folder has to exist before
        // a controller is made.
        std::filesystem::create_directories(config->GetStateFileSpec().GetFolderPath().ToUtf8());
        log = CreateInstLog(config);
        log->AddObserver(&events);
        ReleaseAutoRestart();
    }
    // The wizard goes first, while the configuration, log and main window it works with still
    // exist. The observer is taken off because events is a member that is destroyed before log.
    // The menu belongs to the base fixture, so it is detached before the main window is destroyed.
    void TearDown() override {
        wiz.reset();
        log->RemoveObserver(&events);
        ReleaseAutoRestart();
        mdi->SetMenu(nullptr);
        ui::Application::Instance().SetMainWindow(0);
        mdi.reset();
        CFileManager::DeleteInstance();
        InstrumentFixture::TearDown();
    }
    // The controller of a stand-in type over a recording operation.
    void Make(bool unitRunning = false, std::function<void(WizStandInType&)> set = {}) {
        auto t = std::make_unique<WizStandInType>(config, log, &calls, [this, unitRunning] {
            auto made = std::make_shared<WizRecordingOp>(&calls);
            // Set before the operation is handed over, so the first question already gets the
            // intended answer.
            made->running = unitRunning;
            op = made.get();
            return made;
        });
        type = t.get();
        if (set) set(*t);
        wiz = std::make_unique<CWizConfMon>(config, std::move(t));
    }
    CWizConfMonWizard& W() { return *wiz->GetWizard(); }
    CWizConfMonWizard::ERunState State() { return W().GetRunState(); }
    void Press(int button) { W().OnButton(button); }
    // The wizard from Idle to the state asked for, with the calls so far forgotten.
    void Reach(CWizConfMonWizard::ERunState state) {
        if (state != CWizConfMonWizard::Idle) Command(3238);
        if (state == CWizConfMonWizard::Running || state == CWizConfMonWizard::Failed) Press(0);
        if (state == CWizConfMonWizard::Failed) {
            type->succeeded = false;
            W().OnUnitReport(0);
        }
        ASSERT_EQ(State(), state);
        calls.clear();
    }
    // Null while the wizard has no view, so callers can ask before the frame is open.
    CVHFrameInterface* Page() { return W().GetView() ? W().GetView()->GetPage() : nullptr; }
    CWizzardButtonView* Row() { return W().GetButtonView(); }
    // Runs posted messages (a frame's close after the wizard left).
    void Pump() { ui::Application::Instance().ProcessPending(); }

    CFileManager* manager = nullptr;
    ScopedSubsetOptionsRegistry options;
    std::unique_ptr<WizMainFrame> mdi;
    std::shared_ptr<CInstConfigBase> config;
    std::shared_ptr<CInstLog> log;
    WizLogRecorder events;
    Calls calls;
    WizStandInType* type = nullptr;
    WizRecordingOp* op = nullptr;
    std::unique_ptr<CWizConfMon> wiz;
};

TEST_F(WizConfMonTest, TheTransitionTableRowByRow) {
    using S = CWizConfMonWizard::ERunState;
    // One row is a start state, an adjustment of the type, an event, the exact calls in order and
    // the state after it. The two refusals before a start differ: when mayStart is false the
    // wizard leaves and ends in Idle, but when ready is false it stays in Confirming.
    struct Row {
        const char* name;
        S from;
        std::function<void(WizStandInType&)> set;
        std::function<void()> event;
        Calls expected;
        S to;
    };
    const auto button = [this](int b) { return [this, b] { Press(b); }; };
    const auto report = [this](int r) { return [this, r] { W().OnUnitReport(r); }; };
    const auto none = [](WizStandInType&) {};
    // Report 0 has two outcomes. With success the wizard stops following and leaves, but after a
    // failure only "failed" is noted, and "stop" and "leave" wait until button 3 closes the
    // wizard.
    const std::vector<Row> rows = {
        {"idle, the frame opens", S::Idle, none, [this] { Command(3238); }, {"enter"}, S::Confirming},
        {"confirm refused", S::Confirming, [](WizStandInType& y) { y.confirmStart = false; }, button(0), {}, S::Confirming},
        {"may not start", S::Confirming, [](WizStandInType& y) { y.mayStart = false; }, button(0), {"leave"}, S::Idle},
        {"not ready", S::Confirming, [](WizStandInType& y) { y.ready = false; }, button(0), {}, S::Confirming},
        {"start", S::Confirming, none, button(0), {"start", "follow"}, S::Running},
        {"quit", S::Confirming, none, button(3), {"quit", "leave"}, S::Idle},
        {"quit refused", S::Confirming, [](WizStandInType& y) { y.confirmQuit = false; }, button(3), {}, S::Confirming},
        {"cancel without confirmation", S::Running, none, button(3), {"abort"}, S::Running},
        {"report 3", S::Running, none, report(3), {"report 3", "ack 1"}, S::Running},
        {"report 4", S::Running, none, report(4), {"report 4", "ack 0"}, S::Running},
        {"run ends", S::Running, none, report(0), {"stop", "leave"}, S::Idle},
        {"run fails", S::Running, [](WizStandInType& y) { y.succeeded = false; }, report(0), {"failed"}, S::Failed},
        {"failed closes", S::Failed, none, button(3), {"stop", "leave"}, S::Idle},
        {"other reports", S::Running, none, report(1), {}, S::Running},
        {"report while confirming", S::Confirming, none, report(3), {}, S::Confirming},
        {"button 0 while running", S::Running, none, button(0), {}, S::Running},
        {"button 3 while idle", S::Idle, none, button(3), {}, S::Idle},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Make() says the unit is not running, so a run that an earlier row left in the state file
        // is not taken up here.
        Make();
        Reach(row.from);
        // Applied only after the start state is reached, so a refusing flag affects the row's
        // event and not the way there.
        row.set(*type);
        row.event();
        EXPECT_EQ(calls, row.expected);
        EXPECT_EQ(State(), row.to);
        // The unit is busy exactly while the wizard is entered; a run is a protected operation.
        EXPECT_EQ(config->IsBusy(), row.to != S::Idle);
        // A failed run stays protected until it is closed, which is why Failed counts along with
        // Running.
        EXPECT_EQ(IsAutoRestartActive(), row.to == S::Running || row.to == S::Failed);
        // The frame's close is a posted message and has to run while the controller still exists.
        Pump();
        wiz.reset();
        // A controller destroyed in the middle of a run leaves the protection and the busy mark
        // behind. Both would spoil the checks of the next row, so they are cleared by hand.
        ReleaseAutoRestart();
        config->ClearBusy();
        calls.clear();
    }
}

TEST_F(WizConfMonTest, PagesButtonsAndTheFrameFollowTheState) {
    Make();
    EXPECT_EQ(wiz->GetFrame(), nullptr);
    EXPECT_EQ(wiz->GetCommandId(), 3238u);
    Command(3238);
    ASSERT_NE(wiz->GetFrame(), nullptr);
    ASSERT_NE(Row(), nullptr);
    // Buttons 1 and 2 hidden; 0 starts, 3 cancels.
    EXPECT_FALSE(W().IsButtonVisible(1));
    EXPECT_FALSE(W().IsButtonVisible(2));
    EXPECT_EQ(W().GetButtonText(0), CStr(res::IDS_WIZ_START_BUTTON));
    EXPECT_EQ(W().GetButtonText(3), CStr(res::IDS_WIZARD_BUTTON_2));
    EXPECT_TRUE(W().IsButtonEnabled(0));
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(dynamic_cast<WizMonitorPage*>(Page()), nullptr);  // the confirmation page
    // The page fills the frame between its top and the status bar above the button row.
    auto* frame = dynamic_cast<CInstrumentSystemFrame*>(wiz->GetFrame());
    ASSERT_NE(frame, nullptr);
    const ui::Rect view = frame->GetFrameViewRect();
    EXPECT_EQ(view.top, 0);
    // From the top at 0, the view, the status bar and the button row have to add up to the client
    // height with no gap or overlap.
    EXPECT_EQ(view.bottom + frame->GetStatusBarHeight() + Row()->GetWindowRect().Height(), frame->GetClientRect().Height());
    EXPECT_EQ(Page()->GetWnd()->GetWindowRect().Height(), view.Height());
    Press(0);
    EXPECT_FALSE(W().IsButtonEnabled(0));
    EXPECT_NE(dynamic_cast<WizMonitorPage*>(Page()), nullptr);
    // Closing the frame during a run presses Cancel instead.
    wiz->GetFrame()->SendMessage(ui::WM_CLOSE);
    Pump();
    ASSERT_NE(wiz->GetFrame(), nullptr);
    EXPECT_EQ(calls.back(), "abort");
    W().OnUnitReport(0);
    Pump();
    EXPECT_EQ(wiz->GetFrame(), nullptr);  // the wizard left: its frame closed
    // It opens again on the confirmation page.
    Command(3238);
    ASSERT_NE(wiz->GetFrame(), nullptr);
    EXPECT_EQ(State(), CWizConfMonWizard::Confirming);
    EXPECT_NE(Page(), nullptr);
}

TEST_F(WizConfMonTest, TheSectionIsVersionStateAndTheTypesStream) {
    Make();
    for (auto [state, byte] : {std::pair{0, 0}, {1, 1}}) {
        if (state) Command(3238);
        std::ostringstream out;
        ASSERT_TRUE(W().WriteToStream(out));
        // Six bytes: version 1, the state, then 0 0 0 1 from the type. For Confirming that is 1 1
        // 0 0 0 1. The strings are given their lengths because a zero byte would otherwise end
        // them.
        EXPECT_EQ(out.str(), std::string("\x01", 1) + std::string(1, char(byte)) + std::string("\0\0\0\x01", 4));
    }
    // A version other than 1, and a short body, leave the wizard idle.
    std::istringstream newer(std::string("\x02\x02\0\0\0\x01", 6));
    EXPECT_FALSE(W().ReadFromStream(newer));
    // The version is right, but only one of the type's four bytes follows. Just the resulting
    // state is checked, not the return value.
    std::istringstream shortBody(std::string("\x01\x02\0", 3));
    W().ReadFromStream(shortBody);
    EXPECT_EQ(State(), CWizConfMonWizard::Idle);
}

TEST_F(WizConfMonTest, ARunStoredAsGoingOnIsTakenUpOnlyWhileTheUnitRunsIt) {
    Make();
    // Without an open section there would be no stored state, and the resumption below would have
    // nothing to find.
    ASSERT_TRUE(W().IsSectionOpen());
    Command(3238);
    Press(0);
    ASSERT_EQ(State(), CWizConfMonWizard::Running);
    wiz.reset();  // the program ends during the run
    ReleaseAutoRestart();
    config->ClearBusy();
    calls.clear();

    // The unit still runs the script: the frame opens at once on the monitor page and follows.
    Make(true);
    EXPECT_EQ(State(), CWizConfMonWizard::Running);
    ASSERT_NE(wiz->GetFrame(), nullptr);
    EXPECT_NE(dynamic_cast<WizMonitorPage*>(Page()), nullptr);
    // There is no "start" in the list: a resumed run is only followed, since starting it again
    // would send the script to the unit a second time.
    EXPECT_EQ(calls, (Calls{"enter", "follow"}));
    EXPECT_FALSE(W().IsResumed());
    EXPECT_FALSE(W().IsButtonEnabled(0));
    EXPECT_TRUE(IsAutoRestartActive());
    EXPECT_TRUE(config->IsBusy());
    W().OnUnitReport(0);
    EXPECT_EQ(State(), CWizConfMonWizard::Idle);
    EXPECT_FALSE(IsAutoRestartActive());
    Pump();
    wiz.reset();

    // Stored as running again, but the unit ended meanwhile: idle, no frame, and stored so.
    Make();
    Command(3238);
    Press(0);
    wiz.reset();
    ReleaseAutoRestart();
    config->ClearBusy();
    calls.clear();
    // The section says running but the operation says no, and the operation's answer decides.
    Make(false);
    EXPECT_EQ(State(), CWizConfMonWizard::Idle);
    EXPECT_EQ(wiz->GetFrame(), nullptr);
    EXPECT_TRUE(calls.empty());
    wiz.reset();
    // Now the unit claims to run, so a section still stored as running would be resumed. Idle
    // shows that the controller before this one had already rewritten it.
    Make(true);
    EXPECT_EQ(State(), CWizConfMonWizard::Idle);
}

TEST_F(WizConfMonTest, AFailedRunIsNotStoredAndButtonThreeClosesIt) {
    Make();
    Reach(CWizConfMonWizard::Failed);
    EXPECT_EQ(W().GetButtonText(3), CStr(res::IDS_WIZ_CLOSE_BUTTON));
    EXPECT_NE(wiz->GetFrame(), nullptr);
    // The old controller goes down in Failed. That state is not kept, so what a restart does
    // depends on the stored run and on the unit's answer, which is yes this time.
    wiz.reset();
    ReleaseAutoRestart();
    // The restart finds the run stored as going on.
    Make(true);
    EXPECT_EQ(State(), CWizConfMonWizard::Running);
}

TEST_F(WizConfMonTest, ACancelWithALogTextIsConfirmedInOneDialogThenLoggedAndAborted) {
    // The text is what brings up the confirmation: with an empty one, button 3 aborts at once.
    Make(false, [](WizStandInType& t) { t.cancelText = CStr(u"Zero calibration cancelled"); });
    Reach(CWizConfMonWizard::Running);
    Press(3);
    Press(3);  // the second press finds the dialog open
    // Neither press has reached the operation, because the abort waits for the answer in the
    // dialog.
    EXPECT_TRUE(calls.empty());
    CCalibConfirmCancel* confirm = type->GetCancelConfirm();
    ASSERT_NE(confirm, nullptr);
    CVHFormDialog* dialog = confirm->GetDialog();
    ASSERT_NE(dialog, nullptr);
    // The qualified call takes the version in ui::Window, whatever the dialog class declares under
    // the same name.
    EXPECT_EQ(CStr(dialog->ui::Window::GetWindowText()), CStr(res::IDS_WIZ_CANCEL_TITLE));
    EXPECT_EQ(confirm->GetDialog(), dialog);  // the same dialog after the second press
    // OK confirms: the wizard's cancel comes again, logs the text and aborts.
    dialog->OnOkCommand();
    // Lets messages posted by the OK command run before the calls are compared.
    Pump();
    EXPECT_EQ(calls, (Calls{"abort"}));
    ASSERT_EQ(events.texts.size(), 1u);
    EXPECT_EQ(events.texts[0], CStr(u"Zero calibration cancelled"));
    EXPECT_EQ(events.codes[0], NInstLog::kCalibration);
    // The run's end drops the confirmation.
    W().OnUnitReport(0);
    EXPECT_EQ(type->GetCancelConfirm(), nullptr);
}

TEST_F(WizConfMonTest, SavesScreenshotsOfTheRunningWizardAndItsCancelConfirmation) {
    Make(false, [](WizStandInType& t) { t.cancelText = CStr(u"Zero calibration cancelled"); });
    Reach(CWizConfMonWizard::Running);
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    // Pending messages, painting among them, are worked off first so that the picture shows the
    // finished window.
    ui::test::ProcessPending();
    const auto framePath = folder / "ConfirmMonitorWizard.png";
    // An old picture is deleted first, so a leftover from an earlier run cannot pass the size
    // check. If there is none, remove just returns false.
    std::filesystem::remove(framePath);
    ASSERT_TRUE(ui::test::GrabFramedPng(wiz->GetFrame()->GetHandle(), framePath.string()));
    // The lower limit catches a file that was created but holds next to no picture.
    EXPECT_GT(std::filesystem::file_size(framePath), 3000u);
    Press(3);
    ASSERT_NE(type->GetCancelConfirm(), nullptr);
    CVHFormDialog* dialog = type->GetCancelConfirm()->GetDialog();
    ASSERT_NE(dialog, nullptr);
    ui::test::ProcessPending();
    const auto path = folder / "CancelCalibration.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabFramedPng(dialog->GetHandle(), path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 2000u);
}

TEST_F(WizConfMonTest, AnEmptyCancelTextAbortsAtOnceWithoutDialogOrEntry) {
    Make();
    Reach(CWizConfMonWizard::Running);
    Press(3);
    EXPECT_EQ(calls, (Calls{"abort"}));
    EXPECT_EQ(type->GetCancelConfirm(), nullptr);
    EXPECT_TRUE(events.texts.empty());
}

TEST_F(WizConfMonTest, TheMenuItemIsGreyedOnlyWhileIdleAndTheTypeMayNotOpen) {
    Make(false, [](WizStandInType& t) { t.canOpen = false; });
    // The item has to exist before its grey mark can be updated and read.
    menu.InsertMenu(0, ui::MF_BYPOSITION, 3238, u"Zero calibration");
    Update(3238);
    EXPECT_NE(menu.GetMenuState(3238, ui::MF_BYCOMMAND) & ui::MF_GRAYED, 0u);
    // The refusal does not rest on the grey mark alone: the command sent directly opens no frame
    // either and shows a message.
    Command(3238);
    EXPECT_EQ(wiz->GetFrame(), nullptr);
    EXPECT_TRUE(Shown(CStr(res::IDS_INST_COMMAND_REFUSED).Str()));
    type->canOpen = true;
    Command(3238);
    Press(0);
    // The type refuses again, but a run is going on. The item stays enabled because the refusal
    // counts only in Idle.
    type->canOpen = false;
    Update(3238);
    EXPECT_EQ(menu.GetMenuState(3238, ui::MF_BYCOMMAND) & ui::MF_GRAYED, 0u);
}

// The calibration-like operation: one record of type 14.
class WizZeroScriptOp : public NWizConfMon::CWizOpScriptCal {
public:
    using CWizOpScriptCal::CWizOpScriptCal;
    void BuildScript(CScrScriptDVL& script) override {
        // Each record takes 8 bytes in the script, so the count sets its size: 1 record gives 8
        // bytes and 300 give 2400.
        for (int i = 0; i < records; ++i) script.WriteRecord14();
    }
    int records = 1;
};

class WizScriptOpTest : public WizConfMonTest {
protected:
    // Joins the two ends once all members exist. From then on, what one side sends reaches the
    // other when Settle runs the links.
    WizScriptOpTest() { linktest::CPairPhysical::Connect(pc_, unit_); }
    void Settle() { linktest::Run(pc_, unit_); }
    // Plays the unit's part: a status message with id 11 and 28 bytes, of which only byte 4, the
    // state, is filled in. Settle delivers it, so the wizard has reacted by the time this returns.
    void Report(int state) {
        linktest::Bytes status(28, 0);
        status[4] = static_cast<std::uint8_t>(state);
        unitSide_.SendCopy(11, status);
        Settle();
    }
    // The message ids the unit has received so far, oldest first. In these tests 3 carries the
    // script, 9 aborts it and 10 resets the unit.
    std::vector<int> Requests() const {
        std::vector<int> ids;
        for (const auto& r : unitSide_.received) ids.push_back(r.id);
        return ids;
    }
    // Like Make, but with the real script operation. The calls list then holds only what the type
    // notes, with no "start", "follow" or "ack", and op is not set.
    void MakeScripted(int records = 1) {
        auto t = std::make_unique<WizStandInType>(config, log, &calls, [this, records] {
            auto made = std::make_shared<WizZeroScriptOp>(&channel_);
            made->records = records;
            scriptOp = made.get();
            return made;
        });
        type = t.get();
        wiz = std::make_unique<CWizConfMon>(config, std::move(t));
    }

    // The order matters: links are built on the physical ends, and the channel and the unit's side
    // on the links. These members are destroyed before those of the base fixture, wiz among them,
    // so it is TearDown's reset of wiz that lets the operation go before the channel it points to.
    linktest::CPairPhysical pc_{true, true}, unit_{true, true};
    CCommDataLink pcLink_{pc_}, unitLink_{unit_};
    CScrCommTransport channel_{&pcLink_};
    linktest::CRecordingTransport unitSide_{&unitLink_, CScrCommTransport::kChannel, true};
    WizZeroScriptOp* scriptOp = nullptr;
};

TEST_F(WizScriptOpTest, TheScriptRunsOnTheChannelAndTheUnitsReportsDriveTheWizard) {
    MakeScripted();
    Command(3238);
    Press(0);
    Settle();
    ASSERT_EQ(Requests(), (std::vector<int>{3}));
    // One 8-byte record: type 14, length 0.
    EXPECT_EQ(unitSide_.received[0].payload, (linktest::Bytes{14, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(State(), CWizConfMonWizard::Running);
    EXPECT_TRUE(scriptOp->IsRegistered());
    Report(1);
    EXPECT_TRUE(scriptOp->IsRunning());
    Report(3);  // the script finished: the type hears it and the unit is reset
    Settle();
    // The 10 follows report 3 without any button being pressed, as the wizard acknowledges the
    // finished script.
    EXPECT_EQ(Requests(), (std::vector<int>{3, 10}));
    EXPECT_EQ(calls, (Calls{"enter", "report 3"}));
    Report(0);
    EXPECT_EQ(State(), CWizConfMonWizard::Idle);
    EXPECT_FALSE(scriptOp->IsRegistered());
    // Cancel during a second run sends the abort.
    Pump();
    Command(3238);
    Press(0);
    Press(3);
    Settle();
    // The list is cumulative: 3 and 10 from the first run, then 3 for the second script and 9 for
    // its abort.
    EXPECT_EQ(Requests(), (std::vector<int>{3, 10, 3, 9}));
    Report(4);
    Settle();
    // Report 4 is answered with a reset just like report 3, so the unit is released after an abort
    // as well.
    EXPECT_EQ(Requests().back(), 10);
}

TEST_F(WizScriptOpTest, AScriptThatOverflowsIsNotSentAndTheWizardKeepsConfirming) {
    // The script is 2400 bytes long, 352 more than fit.
    MakeScripted(300);  // 300 records of 8 bytes do not fit in 2048
    Command(3238);
    Press(0);
    Settle();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(State(), CWizConfMonWizard::Confirming);
    // A start that fails must not leave the restart protection switched on, as no run would ever
    // end it.
    EXPECT_FALSE(IsAutoRestartActive());
}

TEST_F(WizScriptOpTest, AResumedRunFollowsTheChannelsState) {
    MakeScripted();
    Command(3238);
    Press(0);
    Settle();
    Report(1);
    // Only the wizard goes. The channel belongs to the fixture and keeps the state 1 reported just
    // before, from which the new operation sees that the unit is still running.
    wiz.reset();
    ReleaseAutoRestart();
    config->ClearBusy();
    MakeScripted();
    ASSERT_EQ(State(), CWizConfMonWizard::Running);
    EXPECT_TRUE(scriptOp->IsRegistered());
    // The resumed operation is registered on the channel again, so the unit's report ends this run
    // as it would one started here.
    Report(0);
    EXPECT_EQ(State(), CWizConfMonWizard::Idle);
}

} // namespace
