// The log report dialog on its real widgets, on a stepped clock at UTC: the default start days,
// the remembered ones, a chosen day stored as its local midnight, the database choice, Cancel.
#include "datafiles/tests/DefaultsFixture.h"

#include "editor/lists/CVHComboBoxField.h"
#include "logging/instlog/NInstLog.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Application.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/TestKit.h"
#include "reporteditors/CReportLogDlg.h"
#include "report/model/CReportDest.h"
#include "resources/ids/Logging.h"
#include "resources/ids/ReportEditors.h"

#include <filesystem>
#include <map>

namespace {

// 2023-11-14 22:13:20 UTC.
constexpr std::int64_t kLogDlgNow = 1'700'000'000;

// A unit whose key store is a plain map, so the test can seed the text the dialog reads and look
// at the text it writes without going through a file.
class LogDlgUnit : public NInstLog::CUnit {
public:
    CStr GetName() const override { return CStr(u"412/0001"); }
    int GetUnitNumber() const override { return 1; }
    CStr GetHardwareFolder() const override { return CStr(); }
    // The default comes back only for a key that is absent. A stored text is returned as it is,
    // even one that is no number, which is how the test feeds "soon" to the dialog.
    CStr ReadUnitKey(const CStr& key, const CStr& defaultText) const override {
        auto it = keys.find(key.Str());
        return it == keys.end() ? defaultText : CStr(it->second);
    }
    void WriteUnitKey(const CStr& key, const CStr& value) override { keys[key.Str()] = value.Str(); }
    std::map<std::u16string, std::u16string> keys;
};

// False both for a control that is hidden and for an id that yields no window, so a false answer
// does not tell the two apart.
bool LogDlgVisible(const ui::Dialog& d, int id) {
    ui::Window* w = ui::FromHandle(ui::test::Control(d, id));
    return w != nullptr && w->IsWindowVisible();
}

// The clock members are built before SetUp runs, so the stepped time already holds when a dialog
// reads it. scoped_ is made from clock_ and has to stay declared after it: members are constructed
// in declaration order and destroyed in reverse.
class ReportLogDialogTest : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        ui::Application::Instance();
        ValidDefaults();
    }
    // An empty optional means that no such key was written, which the unit's test relies on to
    // show that the ini file was left alone.
    std::optional<std::u16string> Stored(std::u16string_view key) {
        return sys::ProfileValue(Path("ini/dravelin.ini"), u"private", key);
    }
    CFileSpec Db(const char* name) const { return CFileSpec(CStr::FromUtf8(Path(std::string("ini/") + name))); }
    sys::SteppedClock clock_{0, kLogDlgNow, 0};
    sys::ScopedClock scoped_{clock_};
};

// With a unit and no database list, the start day lives in the unit's LogStartDate key. The
// clock's 2023-11-14 less 31 days (2,678,400 seconds) gives 1,697,321,600, which is 2023-10-14
// 22:13:20.
TEST_F(ReportLogDialogTest, AUnitsFirstReportStartsThirtyOneDaysBackAndItsDayIsKeptAsLocalMidnight) {
    auto unit = std::make_shared<LogDlgUnit>();
    CReportDest dest(REPORT_DEST_SCREEN, 1, CFileSpec(), REPORT_FILE_PDF);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        auto& dialog = dynamic_cast<CReportLogDlg&>(d);
        ASSERT_NE(dialog.GetDateControl(), nullptr);
        EXPECT_EQ(dialog.GetDateControl()->GetWindowText(), u"10/14/2023");
        // Until OK the start time still carries the clock's time of day, although the picker shows
        // just the date.
        EXPECT_EQ(dialog.GetStartTime(), kLogDlgNow - CReportLogDlg::kDefaultLookBack);
        EXPECT_FALSE(LogDlgVisible(d, CReportLogDlg::kDatabaseLabel));
        EXPECT_FALSE(LogDlgVisible(d, CReportLogDlg::kDatabaseList));
        // A day later than the clock's own date is accepted, so a range may start in the future.
        EXPECT_TRUE(dialog.GetDateControl()->SetDay({2024, 3, 15}));
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    CReportLogDlg dialog(nullptr, static_cast<int>(res::IDD_LOG_REPORT), dest, unit, false, {});
    ASSERT_TRUE(dialog.RunModal());
    EXPECT_TRUE(script.Done());
    // 2024-03-15 00:00 at UTC.
    EXPECT_EQ(dialog.GetStartTime(), 1'710'460'800);
    // The key holds the seconds as decimal text, the same number that GetStartTime returns after
    // OK.
    EXPECT_EQ(unit->keys[u"LogStartDate"], u"1710460800");
    EXPECT_TRUE(dialog.GetDatabaseFile().GetFileName().IsEmpty());
    // A unit's start day goes to the unit, so the audit trail's key in the ini file must stay
    // absent.
    EXPECT_FALSE(Stored(u"AuditTrailLogStartDate"));

    // The kept day comes back; a stored text that is no number leaves the picker on today.
    struct Case {
        std::u16string stored;
        std::u16string shown;
        std::int64_t start;
    };
    // For the text that is no number the start time is 0 while the picker shows the clock's day,
    // so the two values differ until the dialog is accepted.
    for (const Case& c : {Case{u"1710460800", u"03/15/2024", 1'710'460'800}, Case{u"soon", u"11/14/2023", 0}}) {
        // Overwrites what the previous round left, so the cases do not depend on their order.
        unit->keys[u"LogStartDate"] = c.stored;
        ui::test::ModalScript again([](const std::string& m) { ADD_FAILURE() << m; });
        again.AnswerDialog([&](ui::Dialog& d) {
            auto& reopened = dynamic_cast<CReportLogDlg&>(d);
            EXPECT_EQ(reopened.GetDateControl()->GetWindowText(), c.shown);
            EXPECT_EQ(reopened.GetStartTime(), c.start);
            ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
        });
        CReportLogDlg reopened(nullptr, static_cast<int>(res::IDD_LOG_REPORT), dest, unit, false, {});
        EXPECT_FALSE(reopened.RunModal());
    }
}

// Without a unit the start day is kept in the ini file's private section instead. The first run
// accepts a changed destination and the second changes it and cancels, so both outcomes are
// checked on the same object.
TEST_F(ReportLogDialogTest, TheAuditTrailStartsTodayChoosesItsDatabaseAndCancelRestoresTheDestination) {
    const std::vector<CFileSpec> databases{Db("dravelin.DB3"), Db("dravelin-1.DB3")};
    CReportDest dest(REPORT_DEST_SCREEN, 1, Db("audit-trail.*"), REPORT_FILE_PDF);
    // Copied before a dialog has touched dest, because accepting the first one changes the
    // caller's object and the second run needs the original to compare with.
    const CReportDest before(dest);
    {
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            auto& dialog = dynamic_cast<CReportLogDlg&>(d);
            EXPECT_EQ(d.GetWindowText(), u"Audit Trail");
            EXPECT_EQ(dialog.GetDateControl()->GetWindowText(), u"11/14/2023");
            // With nothing remembered, the audit trail starts at the clock's present time, with no
            // look-back as a unit's log has.
            EXPECT_EQ(dialog.GetStartTime(), kLogDlgNow);
            EXPECT_TRUE(LogDlgVisible(d, CReportLogDlg::kDatabaseList));
            // Items follow the order of the databases passed in and show the file name without its
            // folder. This is an ASSERT, so on failure the lambda ends here and the checks after
            // it are skipped.
            ASSERT_EQ(dialog.GetDatabaseField()->GetItemText(0).Str(), u"dravelin.DB3");
            EXPECT_EQ(dialog.GetDatabaseField()->GetItemText(1).Str(), u"dravelin-1.DB3");
            EXPECT_EQ(dialog.GetDatabaseField()->GetCurSel(), 0);
            dialog.GetDatabaseField()->SetCurSel(1, true);
            // Changes the destination kind from screen to file, so that OK has something to carry
            // into dest.
            ui::test::Click(ui::test::Control(d, res::IDC_DEST_FILE));
            ui::test::Click(ui::test::Control(d, ui::IDOK));
        });
        CReportLogDlg dialog(nullptr, static_cast<int>(res::IDD_LOG_REPORT), dest, nullptr, true, databases,
                             res::IDS_AUDIT_TRAIL_TITLE);
        ASSERT_TRUE(dialog.RunModal());
        // OK cuts the time of day off: 1,700,000,000 less 80,000 seconds (22:13:20) is
        // 1,699,920,000.
        EXPECT_EQ(dialog.GetStartTime(), 1'699'920'000);  // 2023-11-14 00:00
        EXPECT_EQ(Stored(u"AuditTrailLogStartDate"), std::u16string(u"1699920000"));
        EXPECT_EQ(dialog.GetDatabaseFile().GetFileName().Str(), u"dravelin-1.DB3");
        // The dialog works on the caller's destination by reference, so the change shows here
        // without being fetched from the dialog.
        EXPECT_EQ(dest.GetKind(), REPORT_DEST_FILE);
    }
    // Cancel undoes what the dialog changed in the caller's destination.
    dest = before;
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        // The destination has to be changed before Cancel, or the comparison with the earlier copy
        // would hold even if nothing were restored.
        ui::test::Click(ui::test::Control(d, res::IDC_DEST_FILE));
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    CReportLogDlg dialog(nullptr, static_cast<int>(res::IDD_LOG_REPORT), dest, nullptr, true, databases);
    EXPECT_FALSE(dialog.RunModal());
    EXPECT_TRUE(dest == before);
    // A cancelled dialog reports no database, even though the list was offered two.
    EXPECT_TRUE(dialog.GetDatabaseFile().GetFileName().IsEmpty());
}

// SetDay answers false both for a day its month does not have (30 February) and for the year 1500,
// and leaves the picker on the day it showed before.
TEST_F(ReportLogDialogTest, ADayOutsideTheCalendarIsRefused) {
    CReportDest dest(REPORT_DEST_SCREEN, 1, CFileSpec(), REPORT_FILE_PDF);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        auto& dialog = dynamic_cast<CReportLogDlg&>(d);
        EXPECT_FALSE(dialog.GetDateControl()->SetDay({2023, 2, 30}));
        EXPECT_FALSE(dialog.GetDateControl()->SetDay({1500, 1, 1}));
        EXPECT_EQ(dialog.GetDateControl()->GetDay().day, 14);
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    CReportLogDlg dialog(nullptr, static_cast<int>(res::IDD_LOG_REPORT), dest, nullptr, true, {});
    ASSERT_TRUE(dialog.RunModal());
    // The refused days leave no trace in the result: OK stores midnight of the clock's day, as if
    // SetDay had not been called.
    EXPECT_EQ(dialog.GetStartTime(), 1'699'920'000);
}

TEST_F(ReportLogDialogTest, Screenshot) {
    // The picture goes to a screenshots folder reached by two parent steps from the program
    // folder. create_directories accepts a folder that already exists, so repeated runs work.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    CReportDest dest(REPORT_DEST_SCREEN, 1, Db("audit-trail.*"), REPORT_FILE_PDF);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (folder / "LogReportDialog.png").string()));
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    CReportLogDlg dialog(nullptr, static_cast<int>(res::IDD_LOG_REPORT), dest, nullptr, true,
                         {Db("dravelin.DB3"), Db("dravelin-1.DB3")}, res::IDS_AUDIT_TRAIL_TITLE);
    EXPECT_FALSE(dialog.RunModal());
}

} // namespace
