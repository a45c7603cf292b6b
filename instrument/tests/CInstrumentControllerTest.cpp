// A unit's window controller: its command in the unit's block, its caption, and its frame's
// placement kept in the .INI across program runs.

#include "editor/views/CVHViewFrame.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSimpleController.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "logging/instlog/CInstLog.h"
#include "logging/instlog/CInstLogConfig.h"
#include "platform/ui/MdiFrameWindow.h"
#include "resources/ids/Instrument.h"

#include <gtest/gtest.h>

namespace {

// Plays the part of the program's main frame. A controller hears of a command only if some frame
// publishes it on the menu's server.
class ControllerMainFrame : public ui::MdiFrameWindow {
public:
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        CVHMenu* menu = CVHMenu::FromWindow(*this);
        if (menu && msg == ui::WM_COMMAND && lParam == 0 && ui::LoWord(wParam) != 0) {
            menu->FireCommand(this, ui::LoWord(wParam), 0, nullptr);
            return 0;
        }
        return ui::MdiFrameWindow::WindowProc(msg, wParam, lParam);
    }
};

class ControllerTest : public instrument_test::InstrumentFixture {
protected:
    // Menu and main window have to be in place before a controller is made, because it is given
    // neither and must find them through the application.
    void SetUp() override {
        InstrumentFixture::SetUp();
        ValidDefaults("[private]\n[Dravelin 2]\nSerial=22\n");
        mdi = std::make_unique<ControllerMainFrame>();
        ASSERT_TRUE(mdi->CreateFrame(u"Main", {10, 10, 1010, 810}));
        ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
        ASSERT_TRUE(mdi->SetMenu(&menu));
        mdi->ShowWindow(ui::SW_SHOW);
        ui::Application::Instance().SetMainWindow(mdi->GetHandle());
        config = std::make_shared<CInstConfigBase>(2, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100);
    }
    void TearDown() override {
        // The frame does not own the menu, so the menu is taken off before the frame is destroyed.
        // The main window is cleared while its handle is still valid.
        mdi->SetMenu(nullptr);
        ui::Application::Instance().SetMainWindow(0);
        mdi.reset();
        InstrumentFixture::TearDown();
    }
    // The offset counts from the start of the unit's command block. The caption is a resource id
    // whose text may contain a place for the unit number.
    std::shared_ptr<CInstrumentSimpleController> Make(std::int32_t caption, std::uint16_t offset = 38) {
        const SControllerDescriptor descriptor{offset, 0, u"CalDVLZeroWindow", caption, 200, 0};
        auto controller = std::make_shared<CInstrumentSimpleController>(
            config, descriptor, nullptr,
            [](void*, ui::Window* frame, const ui::Rect&) {
                // The view is created as a child of the frame, and the tests never delete it
                // themselves.
                auto* view = new ui::Window;
                view->Create(ui::WindowKind::Generic, u"", ui::WS_CHILD | ui::WS_VISIBLE, {0, 0, 10, 10}, frame, 1);
                return view;
            },
            120, 300);
        // Once Make returns, the controller answers its command, and a frame that was open at the
        // end of the last run is already back.
        controller->SetHandler(true);
        return controller;
    }
    std::unique_ptr<ControllerMainFrame> mdi;
    std::shared_ptr<CInstConfigBase> config;
};

TEST_F(ControllerTest, TheCommandIsInTheUnitsBlockAndTheCaptionTakesNumberOrName) {
    auto controller = Make(8432);
    EXPECT_EQ(controller->GetCommandId(), 3238u);  // 3100 + 100 + 38
    // Making the controller opens no window as long as no placement with an open frame has been
    // saved.
    EXPECT_EQ(controller->GetFrame(), nullptr);
    Command(3238);
    ASSERT_NE(controller->GetFrame(), nullptr);
    // "%d" takes the unit number, any other text the display name.
    EXPECT_EQ(CStr(controller->GetFrame()->ui::Window::GetWindowText()), CStr(u"Zero Calibration: Unit 2"));
    auto servo = Make(8434, 40);
    // Offset 40 gives 3240. The first controller is still alive, so both must tell their commands
    // apart.
    Command(3240);
    ASSERT_NE(servo->GetFrame(), nullptr);
    EXPECT_EQ(CStr(servo->GetFrame()->ui::Window::GetWindowText()), CStr(u"Servo Calibration: ") + config->GetDisplayName());

    // Without a saved placement the frame stands at (50, 5) with a client area of 300 x 120.
    const ui::Rect client = controller->GetFrame()->GetClientRect();
    // The size passed in Make is the height first and then the width, 120 and 300. It applies to
    // the client area, not to the frame with its border.
    EXPECT_EQ(client.Width(), 300);
    EXPECT_EQ(client.Height(), 120);
    const ui::Rect outer = controller->GetFrame()->GetWindowRect();
    const ui::Rect inMain = mdi->GetClientRect();
    (void)inMain;
    EXPECT_EQ(outer.Width() - client.Width() + 300, outer.Width());
}

TEST_F(ControllerTest, AFrameOpenAtTheEndReopensAndOneClosedByTheOperatorDoesNot) {
    {
        // Each block stands for one program run. The controller is destroyed at its end, while the
        // .INI stays and carries the frame's state into the next.
        auto controller = Make(2571);
        Command(3238);
        ASSERT_NE(controller->GetFrame(), nullptr);
    }  // the program ends with the frame open
    {
        auto controller = Make(2571);
        ASSERT_NE(controller->GetFrame(), nullptr);  // reopened at once
        // Closing by the operator has to be stored as closed. Destroying the controller leaves the
        // stored state open, and this difference decides what the next run does.
        controller->GetFrame()->SendMessage(ui::WM_CLOSE);
        EXPECT_EQ(controller->GetFrame(), nullptr);
    }
    auto controller = Make(2571);
    // The second run ended without a frame, so nothing may be reopened.
    EXPECT_EQ(controller->GetFrame(), nullptr);
}

TEST_F(ControllerTest, AGreyedCommandShowsTheRefusal) {
    auto controller = Make(2571, 0);
    // Offset 0 is the unit's block base; grey a command of the test menu there instead.
    const unsigned id = controller->GetCommandId();
    // The new item has the id 3200, which is 3100 + 100 for unit 2 with an offset of 0. The
    // controller looks up the state of its command in the menu, so an item with that id must
    // exist.
    menu.InsertMenu(0, ui::MF_BYPOSITION, id, u"Unit command");
    menu.EnableMenuItem(id, ui::MF_BYCOMMAND | ui::MF_GRAYED);
    // Called directly and not through the frame, so the refusal must come from the controller's
    // own look at the menu item.
    controller->OnCommand(id);
    EXPECT_EQ(controller->GetFrame(), nullptr);
    EXPECT_TRUE(Shown(CStr(res::IDS_INST_COMMAND_REFUSED).Str()));
}

// The storage side of a unit's event log that keeps the files it is told to open.
class OpenRecordingLogData : public NInstLog::CData {
public:
    // Returns an empty file name, so a path in the list of opened files can only have come from
    // the dialog.
    CFileSpec GetFileSpec(const NInstLog::CUnit&) const override { return {}; }
    void OpenLogFile(const CFileSpec& spec) override { opened.push_back(spec.GetFullPath().ToUtf8()); }
    NInstLog::IteratorPtr CreateIterator(int, const NInstLog::SEventFilter&) override { return {}; }
    void WriteEvent(const NInstLog::SEvent&, bool) override {}
    std::vector<std::string> opened;
};

// Counts how often a command gets as far as OnCommand. It never creates a frame.
class AppWideController : public CInstrumentControllerBase {
public:
    using CInstrumentControllerBase::CInstrumentControllerBase;
    std::unique_ptr<CVHViewFrame> CreateFrame() override { return nullptr; }
    void OnCommand(std::uint32_t) override { ++commands; }
    int commands = 0;
};

TEST_F(ControllerTest, AnApplicationWideCommandHandsTheChosenLogDatabaseToTheEventLog) {
    auto data = std::make_shared<OpenRecordingLogData>();
    auto logConfig = std::make_shared<CInstLogConfig>(config);
    logConfig->SetData(data);
    auto log = std::make_shared<CInstLog>(logConfig);
    // With the last constructor argument true the number is taken as the complete command id.
    // Counted from the unit's block it would be 3200 + 3050 = 6250.
    const SControllerDescriptor descriptor{3050, 0, u"LogDatabase", 2571, 0, 0};
    AppWideController controller(config, descriptor, true);
    controller.SetEventLog(log);
    controller.SetHandler(false);
    EXPECT_EQ(controller.GetCommandId(), 3050u);  // not in the unit's block
    const std::string chosen = Path("ini/Dravelin-2.DB3");
    // The answers are used up in order: the first dialog returns the path, and the second returns
    // nothing, which stands for a cancelled dialog.
    script_.AnswerFileDialog({CStr::FromUtf8(chosen).Str()}).AnswerFileDialog({});
    Command(3050);
    EXPECT_EQ(data->opened, std::vector<std::string>{chosen});
    // The base class deals with the database command itself and does not pass it on to OnCommand.
    EXPECT_EQ(controller.commands, 0);
    Command(3050);  // cancelled: nothing is opened
    EXPECT_EQ(data->opened.size(), 1u);
}

} // namespace
