// A unit's service-test controllers and their window: the menu rule (service mode, the unit in
// use, this wizard in a run, a "*.KRX-412" in the template folder), the scheduled run's rule on
// the plan command B + 20, and the window's tabs, header, buttons and status strip.

#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/DataObjectRegistry.h"
#include "degas/CInstConfig412.h"
#include "editor/wizard/CWizardHeader.h"
#include "editor/wizard/CWizzardButtonView.h"
#include "editor/wizard/CWizzardView.h"
#include "instrument/CInstrumentComBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "logging/instlog/AutoRestart.h"
#include "logging/instlog/CInstLogView.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"
#include "resources/ids/ServiceTestWindow.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrSample.h"
#include "schedule/servicetest/CSchedDiagWizard.h"
#include "schedule/servicetest/CScrWindowFrame.h"
#include "schedule/servicetest/CServiceTestController.h"
#include "schedule/servicetest/CServiceTestWizard.h"
#include "schedule/tests/RunTestSupport.h"
#include "schedule/tests/ServiceWindowSupport.h"
#include "schedule/tests/TestSteps.h"

#include "platform/ui/DialogTemplate.h"
#include "resources/ids/ServiceTest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {


class ServiceTestSystem : public CInstrumentSystemBase {
public:
    using CInstrumentSystemBase::CInstrumentSystemBase;
};

// Every test calls Open first: the unit, the main window and the folders do not exist before it,
// and AddTemplate and Make build on them.
class ServiceTestWindowTest : public instrument_test::InstrumentFixture {
protected:
    static constexpr unsigned kB = servicewindow::kUnitBase;

    void TearDown() override {
        // Controllers go first because they were given plain pointers to the unit and the
        // transport. Messages still waiting are then handled while the unit exists, and only after
        // that is it deleted.
        controllers_.clear();
        ui::test::ProcessPending();
        delete system_;
        system_ = nullptr;
        ReleaseAutoRestart();
        servicewindow::CloseMainFrame(main_);
        // Null when a test ended before Open installed the subsystem; then there is nothing to put
        // back.
        if (subsystem_) {
            SetFileSubsystem(previous_);
            subsystem_.reset();
        }
        InstrumentFixture::TearDown();
    }
    // The program's folders, the unit and the main window with the unit's three items.
    void Open(bool serviceMode) {
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries"})
            std::filesystem::create_directories(root_ / "ini" / sub);
        // Service mode is chosen through the defaults text and not by a call: Open(true) writes
        // StartServiceMode=1. The text is written before the subsystem and the unit are made.
        ValidDefaults(std::string("[private]\nStartServiceMode=") + (serviceMode ? "1" : "0") + "\n[Dravelin 1]\nSerial=4711\n");
        subsystem_ = std::make_unique<CFileSubsystem>(u"Dravelin");
        subsystem_->BuildDirectoryInfos();
        previous_ = SetFileSubsystem(subsystem_.get());
        CFileManager::GetInstance()->SetApplicationItems({{0, u"Dravelin", 2}});
        CFileManager::GetInstance()->RegisterApplicationName(1620, u"Dravelin");
        teststeps::RegisterTestSteps();
        servicewindow::OpenMainFrame(main_, menu);
        // Owned by the fixture through a plain pointer; TearDown deletes it once the controllers
        // are gone.
        system_ = new ServiceTestSystem(new CInstrumentComBase);
        system_->AttachConfig(MakeUnitConfiguration(1), 1);
        // The wizard writes the unit's state file when its state changes, so the folder of that
        // file has to exist before a wizard is entered.
        std::filesystem::create_directories(
            std::filesystem::path(system_->GetConfig()->GetStateFileSpec().GetFullPath().ToUtf8()).parent_path());
    }
    // Saves a schedule without steps. That is enough for the menu rule, whose cases differ only in
    // the ending of the file name.
    void AddTemplate(const char* name) {
        const CFileSpec spec(CStr::FromUtf8(Path(std::string("ini/service/template/") + name)));
        CScrSample schedule(1, spec, 3, false);
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    // The reference stays valid when further controllers are added, because the vector moves
    // shared pointers and not the controllers. It ends with the clear in TearDown.
    CServiceTestController& Make(int kind) {
        controllers_.push_back(
            std::make_shared<CServiceTestController>(system_, &transport_, system_->GetEventLog(), ManualControlViewFactory(), kind));
        return *controllers_.back();
    }
    bool Grey(unsigned id) { return (menu.GetMenuState(id, ui::MF_BYCOMMAND) & ui::MF_GRAYED) != 0; }

    ScopedStepRegistries registries_;
    ScopedDataObjectRegistry types_;
    std::unique_ptr<CFileSubsystem> subsystem_;
    CFileSubsystem* previous_ = nullptr;
    std::unique_ptr<servicewindow::MainFrame> main_;
    ServiceTestSystem* system_ = nullptr;
    runtest::RecordingScrTransport transport_;
    std::vector<std::shared_ptr<CServiceTestController>> controllers_;
};

// One row of the table: the situation to build, then the expected answer. When both are set,
// ownRun takes precedence over inUse.
struct SMenuRuleCase {
    int kind;
    bool serviceMode, template412, inUse, ownRun;
    bool enabled;
};

class ServiceTestMenuRule : public ServiceTestWindowTest, public ::testing::WithParamInterface<SMenuRuleCase> {};

TEST_P(ServiceTestMenuRule, EnablesTheCommandByTheRule) {
    const SMenuRuleCase c = GetParam();
    Open(c.serviceMode);
    if (c.template412) AddTemplate("leak.KRX-412");
    else AddTemplate("leak.KRX");  // the base kind's pattern does not count for the unit
    CServiceTestController& controller = Make(c.kind);
    // Both branches leave the unit busy; what differs is who holds it. For kind 0 in service mode
    // the wizard's own run keeps the command enabled, while a unit made busy from outside disables
    // it.
    if (c.ownRun) controller.GetServiceTestWizard()->Enter();  // locks the unit itself
    else if (c.inUse) system_->GetConfig()->SetBusy();
    // Kind 3 is checked on the plan command; the other kinds take their offset from the
    // descriptor.
    const unsigned item = c.kind == 3 ? kB + 20 : kB + CServiceTestController::DescriptorOf(c.kind).commandOffset;
    // The rule is asked directly first and then through a menu update, so a controller that
    // answers correctly but does not carry the answer to its item still fails.
    EXPECT_EQ(controller.IsCommandEnabled(), c.enabled);
    Update(c.kind == 3 ? kB + 20 : item);
    EXPECT_EQ(Grey(item), !c.enabled);
    // Ends the run, so the unit is released before TearDown destroys the controller.
    if (c.ownRun) controller.GetServiceTestWizard()->Leave();
}

// The last row of kind 0 shows that an own run does not replace service mode: without the mode the
// command stays disabled. In the same way the second row of kind 2 shows that service mode does
// not replace the template.
INSTANTIATE_TEST_SUITE_P(
    Table, ServiceTestMenuRule,
    ::testing::Values(
        // Service test: service mode and a free unit, or its own run.
        SMenuRuleCase{0, true, false, false, false, true}, SMenuRuleCase{0, false, true, false, false, false},
        SMenuRuleCase{0, true, false, true, false, false}, SMenuRuleCase{0, true, false, false, true, true},
        SMenuRuleCase{0, false, true, false, true, false},
        // User diagnostics: a "*.KRX-412" template and a free unit, service mode or not.
        SMenuRuleCase{2, false, true, false, false, true}, SMenuRuleCase{2, true, false, false, false, false},
        SMenuRuleCase{2, false, true, true, false, false}, SMenuRuleCase{2, false, true, false, true, true},
        // Scheduled diagnostics, on the plan command.
        SMenuRuleCase{3, false, true, false, false, true}, SMenuRuleCase{3, true, false, false, false, false},
        SMenuRuleCase{3, false, true, true, false, false}));

TEST_F(ServiceTestWindowTest, TheScheduledRunsItemIsThePlanCommandWhateverWasAsked) {
    Open(false);
    // Without this template the command would be disabled whether or not the unit is busy, and the
    // checks below could not tell the two apart.
    AddTemplate("leak.KRX-412");
    CServiceTestController& controller = Make(3);
    EXPECT_EQ(controller.GetCommandId(), kB + 65535u);
    EXPECT_EQ(controller.GetMenuCommand(kB + 7), kB + 20);
    EXPECT_EQ(controller.GetMenuCommand(42), kB + 20);
    system_->GetConfig()->SetBusy();
    // Asked about 42, the controller still greys its own item, B + 20, and leaves B + 7 as it was.
    controller.UpdateMenuItem(42);
    EXPECT_TRUE(Grey(kB + 20));
    EXPECT_FALSE(Grey(kB + 7));
    // Freeing the unit is followed by an update before the item is read again, as the grey state
    // is set by updates.
    system_->GetConfig()->ClearBusy();
    Update(kB + 20);  // the menu's own update reaches the controller
    EXPECT_FALSE(Grey(kB + 20));
    EXPECT_NE(dynamic_cast<CSchedDiagWizard*>(controller.GetHandler()), nullptr);
}

TEST_F(ServiceTestWindowTest, TheWindowShowsTabsHeaderButtonsAndStrip) {
    Open(true);
    CServiceTestController& controller = Make(0);
    // Opens the window by the menu command, as a user would, and lets waiting messages run before
    // the frame is asked for.
    Command(kB + 7);
    ui::test::ProcessPending();
    auto* frame = dynamic_cast<CScrWindowFrame*>(controller.GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWindowText(), u"Unit 1 - Service Test");
    ASSERT_EQ(frame->GetEntries().size(), 3u);
    EXPECT_EQ(frame->GetEntries()[0].text, CStr(res::IDS_SVC_TAB_TEST));
    EXPECT_EQ(frame->GetEntries()[1].text, CStr(res::IDS_SVC_TAB_EVENT_LOG));
    EXPECT_EQ(frame->GetEntries()[2].text, CStr(res::IDS_SVC_TAB_MANUAL));
    EXPECT_EQ(frame->GetCurrentKey(), 0);
    EXPECT_NE(dynamic_cast<CWizardHeader*>(frame->GetHeaderView()), nullptr);
    // The header view is also the frame the wizard knows, so the two must be the same object.
    EXPECT_EQ(controller.GetServiceTestWizard()->GetFrame(), frame->GetHeaderView());
    EXPECT_NE(frame->GetStatusView(), nullptr);
    EXPECT_EQ(frame->GetStatusView(), frame->GetStatusStrip().GetView());
    ui::MinMaxInfo track{};
    frame->ApplyTrackSizes(track);
    // Wide enough for the test page's form, script row and all.
    const auto form = ui::DialogTemplate::Load(res::IDD_ST_SAMPLES);
    ASSERT_TRUE(form);
    const int formWidth = ui::MapDialogRect(form->rect).Width();
    // The form's width plus 16, but at least 800: a form 700 wide gives 800, one 900 wide gives
    // 916.
    EXPECT_EQ(track.minTrackSize.x, std::max(800, formWidth + 16));
    EXPECT_GE(frame->GetClientRect().Width(), formWidth);
    EXPECT_EQ(track.minTrackSize.y, 565);
    // The wizard entered its selection on opening.
    CServiceTestWizard* wizard = controller.GetServiceTestWizard();
    // Index 1 is the selection state. Entering it also locks the unit, hence the busy check that
    // follows.
    EXPECT_EQ(wizard->GetCurrentIndex(), 1);
    EXPECT_TRUE(system_->GetConfig()->IsBusy());

    // Tab 1: the event log, only buttons 2 and 3.
    frame->SelectEntry(1);
    ui::test::ProcessPending();
    // The wizard's view stays and only its page changes with the tab, so the page is read through
    // the same wizard each time.
    EXPECT_NE(dynamic_cast<CInstLogView*>(wizard->GetView()->GetPage()), nullptr);
    EXPECT_FALSE(wizard->IsButtonVisible(0));
    EXPECT_FALSE(wizard->IsButtonVisible(1));
    EXPECT_TRUE(wizard->IsButtonVisible(2));
    EXPECT_TRUE(wizard->IsButtonVisible(3));
    // Tab 2 without a schematic maker shows nothing; the remembered widget is kept.
    controller.SetActiveControl(4);
    // A value of -1 does not overwrite the remembered 4.
    controller.SetActiveControl(-1);
    EXPECT_EQ(controller.GetActiveControl(), 4);
    frame->SelectEntry(2);
    EXPECT_EQ(wizard->GetView()->GetPage(), nullptr);
    // No fourth tab.
    EXPECT_EQ(frame->CreateTabView(3), nullptr);
    EXPECT_EQ(frame->CreateTabView(-1), nullptr);
    // Back to the test: the selection page again.
    frame->SelectEntry(0);
    ui::test::ProcessPending();
    EXPECT_NE(wizard->GetView()->GetPage(), nullptr);
    // Button 1 was hidden on the log tab; its return shows that the tab change did not disturb the
    // selection state.
    EXPECT_TRUE(wizard->IsButtonVisible(1));

    // Found from the program folder and not from the working directory, so the picture lands in
    // the same place however the test is started.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "ServiceTestWindow.png";
    // An old picture is removed first, or the size check could pass on a leftover. Removing a file
    // that does not exist is no error.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), path.string()));
    // Only rules out an empty or tiny file; the picture's content is not compared.
    EXPECT_GT(std::filesystem::file_size(path), 2000u);

    // Closing the window through its button 3 ends the wizard and frees the unit.
    wizard->OnButton(3);
    ui::test::ProcessPending();
    // The wizard can still be read here because its controller is kept in controllers_. The
    // `frame` pointer must not be used any more.
    EXPECT_EQ(wizard->GetCurrentIndex(), -1);
    EXPECT_FALSE(system_->GetConfig()->IsBusy());
    EXPECT_EQ(controller.GetFrame(), nullptr);
}

} // namespace
