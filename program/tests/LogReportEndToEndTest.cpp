// The log listings through what the program installs: the main frame's Audit Trail Report runs
// the log report dialog and opens the trail in a report window; List Files opens its list.
#include "datafiles/tests/DefaultsFixture.h"
#include "program/InstallSubsystems.h"

#include "app/mainframe/FileReportServices.h"
#include "logging/CLogUI.h"
#include "logging/instlog/CInstLogView.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/TestKit.h"
#include "reportwindows/CReportModelFrame.h"

#include <ctime>
#include <filesystem>

namespace {

// Gives the application a main window and a message log of its own for each test, so that the
// report hooks have a frame to open their windows in and a trail to read. Both are taken down
// again in TearDown.
class LogReportEndToEndTest : public DefaultsFixture {
protected:
    static void SetUpTestSuite() { InstallSubsystems(); }
    void SetUp() override {
        DefaultsFixture::SetUp();
        ValidDefaults();
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 900, 700}));
        main_.ShowWindow(ui::SW_SHOW);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
        ini_ = CFileSpec(CStr::FromUtf8(Path("ini/dravelin.ini")));
        ASSERT_EQ(InstallMessageLog(std::make_unique<CLogUI>(ini_)), 3);
    }
    void TearDown() override {
        // Report windows go first, while the main frame that holds them still exists; pending
        // messages are then handled before the log closes.
        CloseAllReportFrames();
        ui::test::ProcessPending();
        CloseMessageLog();
        // Put back before main_ is destroyed, so the application never names a dead window.
        ui::Application::Instance().SetMainWindow(previousMain_);
        main_.DestroyWindow();
        DefaultsFixture::TearDown();
    }
    ScopedMessageLog log_;
    ui::MdiFrameWindow main_;
    ui::HWND previousMain_ = 0;
    CFileSpec ini_;
};

TEST_F(LogReportEndToEndTest, AuditTrailAndFileListOpenReportWindows) {
    EXPECT_TRUE(CInstLogView::InstalledReportHook());
    // Fatal, because the test calls both hooks further down.
    ASSERT_TRUE(FileReportServices().runAuditTrailReport);
    ASSERT_TRUE(FileReportServices().buildFileListReport);
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    SetLogIdentity(CStr(u"anna"), CStr(u"Administrator"));
    // The second text contains a line break, so the trail also holds an entry of two lines.
    for (const char16_t* text : {u"Unit 1 started", u"Port 3 heating to 350 C\r\nramp 10 C/min", u"Sample file saved"}) {
        SLogEntry entry(CStr(text), ELogKind::Information, 2);
        entry.time = now - 60;
        ASSERT_TRUE(RecordLogEntry(entry));
    }
    // A copy, so ini_ keeps its name: dravelin.ini gives dravelin.DB3 in the same folder.
    CFileSpec database = ini_;
    database.SetExtension(u".DB3");
    CFileSpec destination;
    destination.SetFolderPath(CStr::FromUtf8(Path("ini") + "/"));
    destination.SetFileName(u"audit-trail.*");
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    // The answer is queued before the report runs, because the modal dialog holds up that call
    // until it is closed.
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), u"Audit Trail");
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    FileReportServices().runAuditTrailReport(1267, destination, 3674, {database});
    ui::test::ProcessPending();
    // Shows that the dialog really came up and was answered.
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(GetOpenReportFrameCount(), 1u);
    // The program folder ends in a slash, so the first parent_path only drops that slash and the
    // second goes up: /b/bin/ leads to /b/screenshots.
    const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(ui::test::GrabPng(main_.GetHandle(), (shots / "AuditTrailReport.png").string()));

    FileReportServices().buildFileListReport(CStr(u"List Files"), {ini_}, nullptr);
    ui::test::ProcessPending();
    // Two, because the audit trail's window is still open beside the new list.
    EXPECT_EQ(GetOpenReportFrameCount(), 2u);
}

} // namespace
