/*
 * Checks what a CLogUI shows for the entries given to RecordEntry: popups for warnings and errors,
 * and one log window inside an MDI frame. PopupTest builds a new log for each test in the
 * temporary folder of LogTestFolder; LogWindowTest adds a real main window and a clock of its own.
 * The tests hand entries straight to the log, then read back its popup list, its held entries and
 * the lines of the window's view. Teardown drops the log before the main window is switched back
 * and before the folder is removed.
 */
#include "LogTestSupport.h"

#include "logging/CLogUI.h"
#include "logging/CErrorLogFrame.h"
#include "logging/CErrorLogView.h"
#include "logging/CMessagePost.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

namespace {

// The time stays as SLogEntry sets it; tests whose lines must show a known time overwrite it
// afterwards.
SLogEntry Entry(const char16_t* text, ELogKind kind, std::int32_t severity) {
    SLogEntry e;
    e.text = CStr(text);
    e.kind = kind;
    e.severity = severity;
    return e;
}

class PopupTest : public LogTestFolder {
protected:
    void SetUp() override {
        LogTestFolder::SetUp();
        ui::Application::Instance();
        // IniPath needs the folder that the base SetUp makes, so the log can only be built after
        // it.
        ui_ = std::make_unique<CLogUI>(Spec(IniPath()));
    }
    void TearDown() override {
        // The log goes while its folder and the base's ScopedMessageLog still exist.
        ui_.reset();
        LogTestFolder::TearDown();
    }
    std::unique_ptr<CLogUI> ui_;
};

// Seven entries leave four popups: 0 is the shared "pump slow", 1 is "Pump slow", 2 and 3 are the
// two "valve stuck" errors. The Information and YesNo entries add none.
TEST_F(PopupTest, WarningsShareAPopupByTextErrorsEachGetOne) {
    ui_->RecordEntry(Entry(u"pump slow", ELogKind::Warning, 1));
    ui_->RecordEntry(Entry(u"pump slow", ELogKind::Warning, 1));
    ASSERT_EQ(ui_->Popups().size(), 1u);
    EXPECT_EQ(ui_->Popups()[0]->GetTemplateId(), CMessagePost::kTemplate);
    EXPECT_TRUE(ui_->Popups()[0]->IsWindowVisible());

    ui_->RecordEntry(Entry(u"Pump slow", ELogKind::Warning, 2));  // another text: its own popup
    ui_->RecordEntry(Entry(u"valve stuck", ELogKind::Error, 2));
    ui_->RecordEntry(Entry(u"valve stuck", ELogKind::Error, 2));
    ui_->RecordEntry(Entry(u"only recorded", ELogKind::Information, 2));
    ui_->RecordEntry(Entry(u"a question", ELogKind::YesNo, 2));
    ASSERT_EQ(ui_->Popups().size(), 4u);
    EXPECT_EQ(ui_->Popups()[1]->GetTemplateId(), CMessagePost::kSevereTemplate);  // by severity, not kind
    EXPECT_EQ(ui_->Popups()[1]->ui::Window::GetWindowText(), CLogUI::ApplicationName().Str());
    EXPECT_EQ(ui_->Popups()[3]->GetText(), CStr(u"valve stuck"));
    EXPECT_EQ(ui_->Popups()[3]->GetDlgItem(CMessagePost::kTextControl)->GetWindowText(), u"valve stuck");
}

TEST_F(PopupTest, ClosingAPopupTakesItOffTheListAndTheLogClosesTheRest) {
    ui_->RecordEntry(Entry(u"first", ELogKind::Warning, 1));
    ui_->RecordEntry(Entry(u"second", ELogKind::Error, 2));
    ASSERT_EQ(ui_->Popups().size(), 2u);
    // Taken as a handle because the popup object may not be touched after the reset below, while
    // IsWindow can still be asked about the number.
    const ui::HWND second = ui_->Popups()[1]->GetHandle();
    ui_->Popups()[0]->SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    ASSERT_EQ(ui_->Popups().size(), 1u);
    ui_->RecordEntry(Entry(u"first", ELogKind::Warning, 1));  // a new popup for a closed text
    EXPECT_EQ(ui_->Popups().size(), 2u);
    ui_.reset();
    EXPECT_FALSE(ui::IsWindow(second));
}

// The log window under a real MDI frame as the program's main window.
class LogWindowTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 900, 560}));
        main_.ShowWindow(ui::SW_SHOW);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        // The Application instance is shared between tests, so TearDown puts the former main
        // window back.
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
    }
    void TearDown() override {
        PopupTest::TearDown();  // the log and its window go first
        ui::Application::Instance().SetMainWindow(previousMain_);
    }
    // Empty both without a window or view and for a view without lines, so the tests check the
    // window itself separately.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        if (ui_->GetLogWindow() && ui_->GetLogWindow()->GetView())
            for (const CStr& line : ui_->GetLogWindow()->GetView()->GetLines()) lines.push_back(line.ToUtf8());
        return lines;
    }
    // Entry n is stamped n seconds after 11/14/2023 22:13:20 UTC, so entry 50 shows 22:14:10.
    void Record(int n, ELogKind kind = ELogKind::Information) {
        SLogEntry e = Entry(CStr::FromUtf8("entry " + std::to_string(n)).GetText(), kind, 0);
        e.time = 1'700'000'000 + n;
        ui_->RecordEntry(e);
    }

    // Declared before the ScopedClock that refers to it, so it is made first and destroyed last.
    sys::SteppedClock clock_{0, 1'700'000'000, 0};
    sys::ScopedClock useClock_{clock_};
    ui::MdiFrameWindow main_;
    ui::HWND previousMain_ = 0;
};

TEST_F(LogWindowTest, HeldEntriesFillTheWindowWhichClosingOnlyHides) {
    for (int i = 0; i < 150; ++i) Record(i);
    EXPECT_EQ(ui_->HeldEntries().size(), 100u);
    // Making the window moves the held entries, 50 to 149, into its view and empties the held
    // list.
    ShowLogWindow(false);  // made, but stays hidden
    CErrorLogFrame* window = ui_->GetLogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_TRUE(ui_->HeldEntries().empty());
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 100u);  // the newest 100 of the held ones
    EXPECT_EQ(lines.front(), "11/14/2023 22:14:10  entry 50");
    EXPECT_EQ(lines.back(), "11/14/2023 22:15:49  entry 149");
    EXPECT_EQ(window->ui::Window::GetWindowText(), u"Message Log");
    EXPECT_EQ(main_.GetMdiChildren().size(), 1u);

    ShowLogWindow(true);
    EXPECT_TRUE(window->IsWindowVisible());
    window->SendMessage(ui::WM_CLOSE);
    EXPECT_TRUE(window->Exists());
    EXPECT_FALSE(window->IsWindowVisible());
    Record(150);  // straight into the window: 101 lines at most
    ShowLogWindow(true);
    EXPECT_EQ(ui_->GetLogWindow(), window);
    EXPECT_EQ(Lines().size(), 101u);
    // The 101 lines are entries 50 to 150; cutting to 99 drops 50 and 51, and adding 151 makes 100
    // that start at 52.
    Record(151);  // the oldest go until 99 remain, then the new one
    lines = Lines();
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "11/14/2023 22:14:12  entry 52");
    EXPECT_EQ(lines.back(), "11/14/2023 22:15:51  entry 151");
    EXPECT_TRUE(ui_->HeldEntries().empty());
}

TEST_F(LogWindowTest, WithoutAMainWindowEntriesStayHeld) {
    ui::Application::Instance().SetMainWindow(0);
    Record(1);
    ShowLogWindow(true);
    EXPECT_EQ(ui_->GetLogWindow(), nullptr);
    EXPECT_EQ(ui_->HeldEntries().size(), 1u);
}

// The log window with its lines and a warning popup over the main window, as
// "screenshots/LogWindow.png" in the build folder.
TEST_F(LogWindowTest, Screenshot) {
    const char* texts[] = {"Unit 1: 4711 started.", "Degas started on port 2.", "Port 2: heating to 250 \u00B0C.",
                           "Port 5: vacuum not reached after 30 min.", "Degas finished on port 2."};
    for (int i = 0; i < 5; ++i) {
        SLogEntry e = Entry(CStr::FromUtf8(texts[i]).GetText(), i == 3 ? ELogKind::Warning : ELogKind::Information, 1);
        e.time = 1'700'000'000 + 60 * i;
        ui_->RecordEntry(e);
    }
    ShowLogWindow(true);
    ASSERT_EQ(ui_->Popups().size(), 1u);
    CMessagePost* popup = ui_->Popups()[0];
    // The flags make the call ignore the zero size and the zero insert-after handle, so only the
    // position changes.
    ui::SetWindowPos(popup->GetHandle(), 0, 430, 300, 0, 0, ui::SWP_NOSIZE | ui::SWP_NOZORDER);
    // If the program folder ends in a slash, the first parent_path strips only that slash:
    // "/b/bin/" gives "/b/bin", then "/b".
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string png = (folder / "LogWindow.png").string();
    ASSERT_TRUE(ui::test::GrabFramedPngWithPopups(main_.GetHandle(), {popup->GetHandle()}, png));
    // A rough lower bound on the file size; the picture's content is not compared.
    EXPECT_GT(std::filesystem::file_size(png), 2000u);
}

} // namespace
