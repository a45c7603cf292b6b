/*
 * Runs the file selector against files written to disk under the fixture's root and checks which
 * of them are listed, sorted, refused or chosen. The fixture swaps the folder database's attribute
 * reader for one that parses a line of text, so a test sets a file's status, application and
 * description by writing them. The tests queue a callback in script_ before they start the
 * selector; it drives the dialog while Run or RunModal waits, and has to close it. Some tests skip
 * the dialog and ask CDialogEventHandler or IncludeItem directly. The reader, the file manager and
 * the status table are shared by the whole process, so SetUp sets them afresh for each test.
 */
#include "datafiles/tests/DefaultsFixture.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/CVHDirSelectEditField.h"
#include "app/fileselector/FileStatusTable.h"
#include "app/fileselector/SBrowseInfo.h"
#include "app/fileselector/ShellFileDialog.h"
#include "datafiles/CFAttrGroup.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFolderAttributeDb.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "editor/lists/CVHListCtrlField.h"
#include "platform/ui/EditBrowse.h"
#include "platform/ui/ListView.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ProgramFileDialog.h"

#include <algorithm>

#include <sys/stat.h>

#include <fstream>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

// Loads the message from the string resources, so the comparison with the logged text holds
// whatever the wording is.
CStr Text1523() {
    CStr text;
    text.LoadString(1523);
    return text;
}

// Data files of the test: "status|application|description|source" as their whole content,
// read by the folder database's attribute reader.
class FileSelectorList : public DefaultsFixture {
protected:
    // The base SetUp comes first because root_ is used right after it. The current reader is saved
    // before it is overwritten; in the other order TearDown would put the test's own reader back.
    void SetUp() override {
        DefaultsFixture::SetUp();
        for (const char* sub : {"data", "Other"}) std::filesystem::create_directories(root_ / "ini" / sub);
        ValidDefaults();
        ReloadStatusTable(ApplicationStatusRows());
        savedReader_ = CFolderAttributeDb::Reader();
        // Reads the first line only and cuts it at the bars. "2|Dravelin|Silica|src" gives
        // attribute 3 the text "2", 0 "Dravelin", 4 "Silica" and 9 "src".
        CFolderAttributeDb::Reader() = [](const std::filesystem::path& file, CFAttrGroup& group) {
            std::ifstream in(file);
            std::string line;
            std::getline(in, line);
            std::stringstream parts(line);
            std::string field;
            // The order of the ids is the order of the fields in the line that Data writes; the
            // two must be changed together.
            std::int16_t ids[] = {3, 0, 4, 9};
            for (std::int16_t id : ids) {
                // A line with fewer fields leaves the remaining attributes unset. An empty field
                // between two bars is different: it is read and stored as an empty text.
                if (!std::getline(parts, field, '|')) break;
                group.SetAttribute(id, CStr::FromUtf8(field));
            }
            // Success is reported even for a file that could not be opened or is empty; such a
            // file simply has no attributes.
            return true;
        };
        manager_ = CFileManager::CreateInstance(u"Dravelin");
        // These are the applications the manager knows. A test that needs a foreign file uses a
        // name missing here, such as "Elsewhere".
        manager_->SetApplicationItems({{0, u"Dravelin", 1}, {0, u"Porometer", 2}});
    }
    // Undoes SetUp backwards: first the manager, then the reader, and the base fixture last.
    void TearDown() override {
        CFileManager::DeleteInstance();
        CFolderAttributeDb::Reader() = savedReader_;
        DefaultsFixture::TearDown();
    }
    // Turns the number into text and calls the overload below. A status passed as a string
    // literal, such as "" or "abc", goes straight to the other one.
    void Data(const std::string& relative, int status, const std::string& application = "Dravelin",
              const std::string& description = "", std::int64_t age = 0) {
        Data(relative, std::to_string(status), application, description, age);
    }
    void Data(const std::string& relative, const std::string& status, const std::string& application = "Dravelin",
              const std::string& description = "", std::int64_t age = 0) {
        const auto path = root_ / relative;
        std::ofstream(path) << status << "|" << application << "|" << description << "|src\n";
        // The age is in hours before now, so a larger age means an older file. With 0 the file
        // keeps the time at which it was just written.
        if (age) std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(age));
    }
    // Returns one column's texts from top to bottom, so a comparison with the result checks the
    // order of the rows as well as their content.
    static std::vector<std::u16string> Rows(ui::HWND list, int column = 0) {
        std::vector<std::u16string> rows;
        for (int i = 0; i < ui::listview::GetItemCount(list); ++i) rows.push_back(ui::listview::GetItemText(list, i, column));
        return rows;
    }

    // The folder is listed in the background: waits until its listing is complete (bounded, so
    // that a listing that never completes fails the test instead of hanging it).
    static bool WaitForListing(ui::ProgramFileDialog& dialog) {
        // The steady clock is used because the limit must not move when the system time is changed
        // during the wait.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!dialog.IsListingComplete() && std::chrono::steady_clock::now() < until) {
            // Pending events must be handled inside the loop: the listing's batches arrive through
            // them, and sleeping alone would not bring the dialog any further.
            ui::test::ProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ui::test::ProcessPending();  // the rows the last batch brought
        // Asks the dialog again instead of returning true, so that running into the time limit is
        // told apart from a finished listing.
        return dialog.IsListingComplete();
    }

    CFileSpec FolderSpecOf(const std::string& relative) const {
        CFileSpec spec;
        spec.SetFolderPath(Folder(relative));
        return spec;
    }

    CFolderAttributeDb::AttributeReader savedReader_;
    // Not owned here: the instance belongs to CFileManager, and TearDown removes it through
    // DeleteInstance.
    CFileManager* manager_ = nullptr;
    // Takes the results of FindFilesByAttributes. The tests make that call for its effect on the
    // folder database and never look at the hits.
    std::vector<SFileSearchHit> hits_;
};

TEST_F(FileSelectorList, StatusFilterHidesStatus128UnderAllAndShowsItUnderItsBit) {
    Data("ini/data/a.SMP", 128);
    Data("ini/data/b.SMP", 128);
    // Both files have status 128, so the list is empty as long as the first row, with value 0, is
    // in force. Rows count from 0, which makes row 2 the one with 128.
    const SStatusRow rows[] = {{1505, 0}, {1506, 1}, {1509, 128}, {0, -1}};
    // Replaces the table that SetUp loaded. It has to happen before the selector is built, since
    // the constructor already fills the status combo.
    ReloadStatusTable(rows);
    // The selector keeps the address of the request and reads it later too, so the request must
    // live at least as long as the selector.
    SBrowseInfo request = GetFileTypeBrowseInfo(11);
    CFileSelector selector(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    // Set by the callback and tested after the run. Without it the test would pass if the dialog
    // never came up, because none of the checks inside would have run.
    bool checked = false;
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        const ui::HWND list = ui::test::Control(dialog, CFileSelector::IDC_LIST);
        EXPECT_EQ(ui::listview::GetItemCount(list), 0);
        ui::test::SelectItem(ui::test::Control(dialog, CFileSelector::IDC_STATUS), 2);
        EXPECT_EQ(Rows(list), (std::vector<std::u16string>{u"a.SMP", u"b.SMP"}));
        checked = true;
        ui::test::Click(ui::test::Control(dialog, ui::IDCANCEL));
    });
    EXPECT_FALSE(selector.Run());
    EXPECT_TRUE(checked);
    EXPECT_TRUE(selector.IsCancelled());
}

// The typed text is split at its last slash: the part before it becomes the folder, "*.MTH" the
// pattern. x.SMP lies in the new folder to show that the pattern filters there, and s.SMP to show
// that the old folder is left.
TEST_F(FileSelectorList, TypedPathMovesFolderAndPattern) {
    Data("ini/data/s.SMP", 1);
    Data("ini/Other/m1.MTH", 1);
    Data("ini/Other/m2.MTH", 2);
    Data("ini/Other/x.SMP", 1);
    SBrowseInfo request = GetFileTypeBrowseInfo(3);
    CFileSelector selector(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        const ui::HWND list = ui::test::Control(dialog, CFileSelector::IDC_LIST);
        EXPECT_EQ(Rows(list), (std::vector<std::u16string>{u"s.SMP"}));
        const ui::HWND name = ui::test::Control(dialog, CFileSelector::IDC_FILE_NAME);
        // The name field is emptied first, so that the typed path does not mix with the text
        // already in it.
        ui::SendMessage(name, ui::WM_SETTEXT, 0, reinterpret_cast<ui::LParam>(u""));
        ui::test::Type(name, CStr::FromUtf8(Path("ini/Other") + "/*.MTH").Str());
        ui::test::Focus(list);  // leaving the field commits the name
        EXPECT_EQ(selector.GetFolder(), Folder("ini/Other"));
        EXPECT_EQ(selector.GetPattern(), CStr(u"*.MTH"));
        EXPECT_EQ(Rows(list), (std::vector<std::u16string>{u"m1.MTH", u"m2.MTH"}));
        ui::test::Click(ui::test::Control(dialog, ui::IDCANCEL));
    });
    // RunModal brings up the selector's own list dialog for this kind. Run with the same kind goes
    // to the program file dialog, which needs a different scripted answer.
    EXPECT_FALSE(selector.RunModal());
}

// Follows the sort from the record through two header clicks and back into the record, then checks
// which file is taken when two rows are selected but one file is wanted.
TEST_F(FileSelectorList, HeaderClickSortsByApplicationAndOkTakesTheFirstOfTwoRows) {
    Data("ini/data/a.SMP", 1, "Porometer", "one", 3);
    Data("ini/data/b.SMP", 1, "Dravelin", "two", 1);
    Data("ini/data/c.SMP", 2, "Porometer", "three", 2);
    CFileSelectorInfo record(u"SampleDirectoryInfo", u"data", u"*.SMP", 0, 1944);
    record.SetDirectory(Folder("ini/data"));
    SBrowseInfo request = GetFileTypeBrowseInfo(11);
    request.extraColumnA = 1;
    // The initial file is empty, so the folder comes from the record; it must have been set before
    // this line.
    CFileSelector selector(&request, u"", &record, 0, CStr(), nullptr);
    // Two rows chosen in a list made for several, then taken by a request for one.
    request.multiSelect = 0;
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        const ui::HWND list = ui::test::Control(dialog, CFileSelector::IDC_LIST);
        EXPECT_EQ(ui::listview::GetColumnCount(list), 5);
        // The record's sort: column 0, descending.
        EXPECT_EQ(Rows(list), (std::vector<std::u16string>{u"c.SMP", u"b.SMP", u"a.SMP"}));
        EXPECT_EQ(ui::listview::GetSortMark(list, 0), -1);
        ui::test::ClickListHeader(list, 4);  // the application id, ascending
        // Only the application column is compared here. Two rows share "Porometer", and the test
        // leaves open which of them comes first.
        EXPECT_EQ(Rows(list, 4), (std::vector<std::u16string>{u"Dravelin", u"Porometer", u"Porometer"}));
        EXPECT_EQ(ui::listview::GetSortMark(list, 4), 1);
        // One column carries the sort mark at a time: the click on column 4 has cleared the mark
        // of column 0.
        EXPECT_EQ(ui::listview::GetSortMark(list, 0), 0);
        ui::test::ClickListHeader(list, 2);  // the date, ascending: oldest first
        // The ages are 3, 2 and 1 hours for a, c and b, which gives this order with the oldest at
        // the top.
        EXPECT_EQ(Rows(list), (std::vector<std::u16string>{u"a.SMP", u"c.SMP", u"b.SMP"}));
        // Rows 1 and 2 are now c.SMP and b.SMP. The first of them in the order shown is c.SMP,
        // which is the file expected after the run, though b.SMP comes first by name.
        ui::listview::SetItemSelected(list, 1, true);
        ui::listview::SetItemSelected(list, 2, true);
        selector.OnListSelectionChanged(nullptr);  // two rows: the name is the pattern
        ui::test::Click(ui::test::Control(dialog, CFileSelector::kOkCommand));
    });
    ASSERT_TRUE(selector.Run());
    EXPECT_EQ(selector.GetSelectedFiles(), (std::vector<CStr>{CStr::FromUtf8(Path("ini/data/c.SMP"))}));
    // The record holds the last click, column 2 ascending, and no longer the descending sort by
    // name it started with.
    EXPECT_EQ(record.GetSortColumn(), 2);
    EXPECT_EQ(record.GetSortAscending(), 1);
}

// In the selector's own list dialog this refusal leaves no log entry. The file dialog does log one
// for the same request, which FileSelectorTest.cpp checks.
TEST_F(FileSelectorList, SaveOntoAnExistingFileWithoutConfirmationIsRefusedSilently) {
    Data("ini/data/old.SMP", 1);
    SBrowseInfo request = GetFileTypeBrowseInfo(14);
    request.confirmOverwrite = 0;
    CFileSelector selector(&request, CStr::FromUtf8(Path("ini/data/old.SMP")), nullptr, 0, CStr(), nullptr);
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        ui::test::Click(ui::test::Control(dialog, CFileSelector::kOkCommand));
        // OK has left the dialog open, so the callback must cancel it; otherwise RunModal would
        // not come back.
        EXPECT_FALSE(dialog.IsEnded());
        ui::test::Click(ui::test::Control(dialog, ui::IDCANCEL));
    });
    EXPECT_FALSE(selector.RunModal());
    EXPECT_TRUE(PendingLogEntries().empty());
}

TEST_F(FileSelectorList, ReadOnlyFileIsAskedForUntilTheUserCancels) {
    Data("ini/data/locked.SMP", 1);
    ::chmod(Path("ini/data/locked.SMP").c_str(), 0444);
    SBrowseInfo request = GetFileTypeBrowseInfo(3);
    CFileSelector selector(&request, CStr::FromUtf8(Path("ini/data/locked.SMP")), nullptr, 0, CStr(), nullptr);
    // The user answers OK twice (retry), the second time after the file became writable.
    class Sink : public CLogUIInterface {
    public:
        explicit Sink(std::string path) : path_(std::move(path)) {}
        bool Open() override { return true; }
        bool OpenDatabase() override { return true; }
        std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override {
            return {};
        }
        bool WasClosedAbnormally() override { return false; }
        bool RecordEntry(const SLogEntry&) override { return true; }
        // Counts only messages that name the file; because of the short circuit, asked does not
        // move for others. At the second such message the file is made writable, and the retry
        // that follows the answer succeeds, so the loop ends after exactly two questions.
        SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
            if (entry.text.Str().find(u"locked.SMP") != std::u16string::npos && ++asked == 2)
                ::chmod(path_.c_str(), 0644);
            return kAnswerFirst;
        }
        int asked = 0;

    private:
        std::string path_;
    };
    auto sink = std::make_unique<Sink>(Path("ini/data/locked.SMP"));
    // The log takes ownership of the sink, so a plain pointer is kept to read the count after the
    // run.
    Sink* seen = sink.get();
    ASSERT_EQ(InstallMessageLog(std::move(sink)), 3);
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        // With the row deselected, the file can only come from the name the selector was started
        // with.
        ui::listview::SetItemSelected(ui::test::Control(dialog, CFileSelector::IDC_LIST), 0, false);
        ui::test::Click(ui::test::Control(dialog, CFileSelector::kOkCommand));
    });
    EXPECT_TRUE(selector.RunModal());
    EXPECT_EQ(seen->asked, 2);
    EXPECT_EQ(selector.GetSelectedFile(), CStr::FromUtf8(Path("ini/data/locked.SMP")));
}

TEST_F(FileSelectorList, ATypedFifoIsRefusedWithoutBeingOpened) {
    Data("ini/data/s.SMP", 1);
    // Opening a FIFO that no one writes to waits for ever: the probe must not open it.
    ASSERT_EQ(::mkfifo(Path("ini/data/pipe.fifo").c_str(), 0600), 0);
    SBrowseInfo request = GetFileTypeBrowseInfo(3);
    CFileSelector selector(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    // Counted after the selector is built, so the comparison at the end covers just what the
    // dialog logs.
    const std::size_t logged = PendingLogEntries().size();
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        const ui::HWND name = ui::test::Control(dialog, CFileSelector::IDC_FILE_NAME);
        ui::SendMessage(name, ui::WM_SETTEXT, 0, reinterpret_cast<ui::LParam>(u""));
        ui::test::Type(name, u"pipe.fifo");
        // Moving the focus away commits the typed name before OK is pressed.
        ui::test::Focus(ui::test::Control(dialog, CFileSelector::IDC_LIST));
        ui::test::Click(ui::test::Control(dialog, CFileSelector::kOkCommand));
        EXPECT_FALSE(dialog.IsEnded());
        ui::test::Click(ui::test::Control(dialog, ui::IDCANCEL));
    });
    EXPECT_FALSE(selector.RunModal());
    // One message, naming the pipe, is the whole reaction. If the check did open the pipe, the
    // test would hang at the OK click instead of failing here.
    ASSERT_EQ(PendingLogEntries().size(), logged + 1);
    EXPECT_NE(PendingLogEntries().back().text.Str().find(u"pipe.fifo"), std::u16string::npos);
}

// Takes the folder field through a missing folder, disabling, a cancelled browse and a successful
// one. The error belongs to the text and the enabled state together: disabling clears the code
// although the text still names the missing folder.
TEST_F(FileSelectorList, FolderFieldInADialogIsRedWhileMissingAndNeverWhenDisabled) {
    SBrowseInfo request = GetFileTypeBrowseInfo(11);
    CFileSelector selector(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        const ui::HWND folder = ui::test::Control(dialog, CFileSelector::IDC_FOLDER);
        EXPECT_TRUE(ui::HasEditBrowseButton(folder));
        CVHDirSelectEditField* field = selector.GetFolderField();
        ui::SendMessage(folder, ui::WM_SETTEXT, 0, reinterpret_cast<ui::LParam>(u""));
        ui::test::Type(folder, CStr::FromUtf8(Path("nowhere")).Str());
        EXPECT_EQ(field->GetErrorCode(), CVHDirSelectEditField::kFolderMissing);
        EXPECT_EQ(field->OnCtlColor().rgb, CVHEditField::kErrorColor);
        field->Enable(false);
        EXPECT_EQ(field->GetErrorCode(), 0);
        field->Enable(true);
        // Browsing and cancelling leaves the text as it is.
        script_.AnswerFileDialog({});
        EXPECT_TRUE(ui::test::ClickBrowseButton(folder));
        EXPECT_EQ(field->GetText(), CStr::FromUtf8(Path("nowhere")));
        script_.AnswerFileDialog({CStr::FromUtf8(Path("ini/Other")).Str()});
        EXPECT_TRUE(ui::test::ClickBrowseButton(folder));
        // The answer was given as a plain path, but the field holds it in the form that Folder
        // returns for folders.
        EXPECT_EQ(field->GetText(), Folder("ini/Other"));
        EXPECT_EQ(field->GetErrorCode(), 0);
        EXPECT_EQ(selector.GetFolder(), Folder("ini/Other"));  // the selector followed
        ui::test::Click(ui::test::Control(dialog, ui::IDCANCEL));
    });
    EXPECT_FALSE(selector.Run());
}

} // namespace

namespace {

// Checks the order by date and writes a picture of the dialog. The ages run 2, 10, 30, 50 and 70
// hours from top to bottom; hidden.SMP, at 5 hours, would be second if status 128 were listed.
TEST_F(FileSelectorList, ScreenshotOfTheListSortedByDate) {
    Data("ini/data/BET-silica-01.SMP", 2, "Dravelin", "Silica gel, 150 mg, degassed 300 C", 50);
    Data("ini/data/BET-silica-02.SMP", 4, "Dravelin", "Silica gel, repeat", 30);
    Data("ini/data/zeolite-13X.SMP", 1, "Dravelin", "Zeolite 13X, running", 2);
    Data("ini/data/carbon-black.SMP", 8, "Dravelin", "Carbon black N330", 70);
    Data("ini/data/alumina.SMP", 32, "Dravelin", "Gamma alumina pellets", 10);
    Data("ini/data/hidden.SMP", 128, "Dravelin", "never listed under all", 5);
    CFileSelectorInfo record(u"SampleDirectoryInfo", u"data", u"*.SMP", 0, 1944);
    record.SetDirectory(Folder("ini/data"));
    record.SetSort(2, 0);  // the date, newest first
    SBrowseInfo request = GetFileTypeBrowseInfo(11);
    CFileSelector selector(&request, u"", &record, 0, CStr(), nullptr);
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        const ui::HWND list = ui::test::Control(dialog, CFileSelector::IDC_LIST);
        EXPECT_EQ(Rows(list), (std::vector<std::u16string>{u"zeolite-13X.SMP", u"alumina.SMP", u"BET-silica-02.SMP",
                                                           u"BET-silica-01.SMP", u"carbon-black.SMP"}));
        // Selects the second row so that the picture shows a selected line.
        ui::test::ClickListItem(list, 1);
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        const auto path = folder / "file-selector-list.png";
        // An older picture is removed first, so the size check below cannot pass on a file left by
        // an earlier run. Removing a file that does not exist is no error.
        std::filesystem::remove(path);
        EXPECT_TRUE(ui::test::GrabFramedPng(dialog.GetHandle(), path.string()));
        EXPECT_GT(std::filesystem::file_size(path), 3000u);
        ui::test::Click(ui::test::Control(dialog, ui::IDCANCEL));
    });
    EXPECT_FALSE(selector.Run());
}

} // namespace

namespace {

TEST_F(FileSelectorList, LiveFileDialogFiltersShowsColumnsAndResubmitsATypedName) {
    Data("ini/data/silica.SMP", 2, "Dravelin", "Silica");
    Data("ini/data/carbon.SMP", 8, "Dravelin", "Carbon");
    Data("ini/data/hidden.SMP", 128, "Dravelin", "");
    Data("ini/data/foreign.SMP", 2, "Elsewhere", "");
    Data("ini/data/notes.TXT", 2, "Dravelin", "");
    manager_->FindFilesByAttributes(FolderSpecOf("ini/data"), hits_, {}, {});  // the folder's records
    SBrowseInfo request = GetFileTypeBrowseInfo(5);
    // x.SMP does not exist. It only supplies the folder and, by its extension, the pattern.
    CFileSelector selector(&request, CStr::FromUtf8(Path("ini/data/x.SMP")), nullptr, 0, CStr(), nullptr);
    bool worked = false;
    script_.AnswerProgramFileDialog([&](ui::ProgramFileDialog& dialog) {
        // A failed ASSERT leaves just this callback, not the test. The flag worked then stays
        // false and is noticed after the run.
        ASSERT_TRUE(WaitForListing(dialog));
        std::vector<std::u16string> shown = dialog.GetShownFiles();
        // The names are sorted here because the test does not depend on the order in which the
        // dialog shows them.
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, (std::vector<std::u16string>{u"carbon.SMP", u"silica.SMP"}));
        EXPECT_EQ(dialog.GetColumnTitle(0), u"File ID");
        EXPECT_EQ(dialog.GetShownColumnText(u"silica.SMP", 0), u"Dravelin");
        EXPECT_EQ(CStr(dialog.GetShownColumnText(u"carbon.SMP", 1)), GetStatusText(8));
        // "Date Modified" shows the time of day with the day.
        const std::string date = CStr(dialog.GetShownDateText(u"silica.SMP")).ToUtf8();
        // File times count on a clock of their own. They are converted to system time and then
        // cast to the system clock's resolution, which to_time_t requires.
        const auto written = std::chrono::file_clock::to_sys(std::filesystem::last_write_time(Path("ini/data/silica.SMP")));
        const std::time_t seconds =
            std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(written));
        std::tm local{};
        localtime_r(&seconds, &local);
        // The dialog may show the time in 24 or 12 hour form, so either is accepted. For five past
        // nine, hour24 is "09:05" and hour12 is " 9:05"; %l pads with a blank, and the substr
        // below drops it to leave "9:05".
        char hour24[8], hour12[8];
        std::strftime(hour24, sizeof hour24, "%H:%M", &local);
        std::strftime(hour12, sizeof hour12, "%l:%M", &local);
        EXPECT_TRUE(date.find(hour24) != std::string::npos || date.find(std::string(hour12).substr(hour12[0] == ' ')) != std::string::npos)
            << date << " at " << hour24;
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(dialog.GrabPng((folder / "file-dialog.png").string()));
        worked = true;
        dialog.Cancel();
    });
    EXPECT_FALSE(selector.Run());
    EXPECT_TRUE(worked);
    EXPECT_TRUE(selector.IsCancelled());

    // Kind 1 (no mustExist): "run.1" typed in the live dialog gets ".SMP" and OK goes again.
    Data("ini/data/run.1.SMP", 2);
    SBrowseInfo open = GetFileTypeBrowseInfo(1);
    CFileSelector opener(&open, CStr::FromUtf8(Path("ini/data/x.SMP")), nullptr, 0, CStr(), nullptr);
    script_.AnswerProgramFileDialog([&](ui::ProgramFileDialog& dialog) {
        dialog.SetFileName(u"run.1");
        dialog.PressOk();
        // One press of OK is enough: the completed name goes through the checks again and ends the
        // dialog without another key.
        EXPECT_TRUE(dialog.IsEnded());
    });
    ASSERT_TRUE(opener.Run());
    EXPECT_EQ(opener.GetSelectedFile(), CStr::FromUtf8(Path("ini/data/run.1.SMP")));
}

} // namespace

namespace {

// The program's files of other kinds carry no status attribute: they read as new (8), so the
// Open dialog lists each under its type.
TEST_F(FileSelectorList, OwnFilesWithoutAStatusAreListedUnderTheirType) {
    // The empty status is still written as a field, so attribute 3 is there with an empty text,
    // and the application stays in its place in the line.
    Data("ini/data/nitrogen.ADP", "", "Dravelin", "Nitrogen");
    Data("ini/data/run.ANC", "", "Dravelin", "Conditions");
    Data("ini/data/foreign.ANC", "", "Elsewhere", "");
    manager_->FindFilesByAttributes(FolderSpecOf("ini/data"), hits_, {}, {});
    struct Case {
        std::int32_t typeId;
        const char16_t* pattern;
        std::vector<std::u16string> shown;
    };
    // foreign.ANC matches the second pattern but belongs to another application, so it must be
    // missing from the expected names.
    const Case cases[] = {{5, u"*.ADP", {u"nitrogen.ADP"}}, {4, u"*.ANC", {u"run.ANC"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CStr(c.pattern).ToUtf8());
        SBrowseInfo request = GetFileTypeBrowseInfo(3);
        CFileSelector selector(&request, CStr::FromUtf8(Path("ini/data/x.SMP")), nullptr, 0, CStr(), nullptr);
        selector.AddFileType(c.typeId);
        bool listed = false;
        script_.AnswerProgramFileDialog([&](ui::ProgramFileDialog& dialog) {
            const std::vector<ui::FileDialogType>& types = dialog.GetTypes();
            // The type index counts from 1 while the vector counts from 0, hence i + 1. If no type
            // has the pattern, the dialog stays on its first choice and the comparison below
            // fails.
            for (std::size_t i = 0; i < types.size(); ++i)
                if (types[i].patterns == c.pattern) dialog.SetTypeIndex(static_cast<int>(i) + 1);
            ASSERT_TRUE(WaitForListing(dialog));
            EXPECT_EQ(dialog.GetShownFiles(), c.shown);
            listed = true;
            dialog.Cancel();
        });
        EXPECT_FALSE(selector.Run());
        EXPECT_TRUE(listed);
    }
}

// In every kind of file dialog, a typed folder (with or without its closing "/") or pattern and
// Enter open that folder and show what the pattern matches; nothing is chosen.
TEST_F(FileSelectorList, ATypedFolderOrPatternIsWhereTheDialogLooks) {
    Data("ini/data/s.SMP", 1);
    Data("ini/Other/m1.MTH", 1);
    Data("ini/Other/x.SMP", 1);
    Data("ini/Other/y.SMP", 2);
    const std::string other = Path("ini/Other");
    struct Typed {
        std::string text;
        std::vector<std::u16string> shown;  // empty: not looked at
    };
    // The last entry lists only the .SMP files of ini/Other: m1.MTH falls to the pattern, and
    // s.SMP would appear only if the dialog had stayed in ini/data.
    const Typed typed[] = {{other, {}}, {other + "/", {}}, {other + "/*.SMP", {u"x.SMP", u"y.SMP"}}};
    for (const std::int32_t kind : {3, 5, 14}) {
        for (const Typed& t : typed) {
            SCOPED_TRACE(std::to_string(kind) + " " + t.text);
            SBrowseInfo request = GetFileTypeBrowseInfo(kind);
            CFileSelector selector(&request, CStr::FromUtf8(Path("ini/data/x.SMP")), nullptr, 0, CStr(), nullptr);
            script_.AnswerProgramFileDialog([&](ui::ProgramFileDialog& dialog) {
                dialog.SetFileName(CStr::FromUtf8(t.text).Str());
                // Enter acts as OK here, but on a folder or a pattern it has to move the dialog
                // instead of ending it.
                ui::test::PressKey(ui::VK_RETURN);
                EXPECT_FALSE(dialog.IsEnded());
                EXPECT_EQ(CStr(dialog.GetFolder()), Folder("ini/Other"));
                if (!t.shown.empty()) {
                    ASSERT_TRUE(WaitForListing(dialog));
                    std::vector<std::u16string> shown = dialog.GetShownFiles();
                    std::sort(shown.begin(), shown.end());
                    EXPECT_EQ(shown, t.shown);
                }
                dialog.Cancel();
            });
            EXPECT_FALSE(selector.Run());
        }
    }
}

// A save broken off (the program ended meanwhile) leaves its work files in the folder: the
// reserved name and the partial document, or a gas property file's export. No dialog ever
// offers them, not even under "All files".
TEST_F(FileSelectorList, TheProgramsWorkFilesAreNeverOffered) {
    Data("ini/data/silica.SMP", 2, "Dravelin", "Silica");
    // Status, application and extension are all acceptable, so only the beginning of the name can
    // keep this file out.
    Data("ini/data/~vhtA1b2C3.SMP", 2, "Dravelin", "cut short");
    Data("ini/data/~vhtA1b2C3.TMP", 2);
    // Written without Data, because its content is not an attribute line.
    std::ofstream(root_ / "ini/data/~fpiD4e5F6.TMP") << "FPIv\t7\n";
    manager_->FindFilesByAttributes(FolderSpecOf("ini/data"), hits_, {}, {});
    for (const std::int32_t kind : {5, 15, 3}) {
        SCOPED_TRACE(kind);
        SBrowseInfo request = GetFileTypeBrowseInfo(kind);
        CFileSelector selector(&request, CStr::FromUtf8(Path("ini/data/x.SMP")), nullptr, 0, CStr(), nullptr);
        if (kind == 3) selector.AddAllFilesFilter();
        bool listed = false;
        script_.AnswerProgramFileDialog([&](ui::ProgramFileDialog& dialog) {
            // Goes through all types of the dialog by their index from 1, and waits for the
            // listing again after each change.
            for (int type = 1; type <= static_cast<int>(dialog.GetTypes().size()); ++type) {
                dialog.SetTypeIndex(type);
                ASSERT_TRUE(WaitForListing(dialog));
                // rfind with position 0 can match only at the start of the name, so the check is
                // for a prefix; the same letters further inside a name would be allowed.
                for (const std::u16string& shown : dialog.GetShownFiles())
                    EXPECT_TRUE(shown.rfind(u"~vht", 0) != 0 && shown.rfind(u"~fpi", 0) != 0) << CStr(shown).ToUtf8();
            }
            listed = true;
            dialog.Cancel();
        });
        EXPECT_FALSE(selector.Run());
        EXPECT_TRUE(listed);
    }
    // The same folder in the selector's own list dialog, which must leave the work files out too.
    SBrowseInfo request = GetFileTypeBrowseInfo(11);
    CFileSelector selector(&request, Folder("ini/data"), nullptr, 0, CStr(), nullptr);
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        EXPECT_EQ(Rows(ui::test::Control(dialog, CFileSelector::IDC_LIST)), (std::vector<std::u16string>{u"silica.SMP"}));
        ui::test::Click(ui::test::Control(dialog, ui::IDCANCEL));
    });
    EXPECT_FALSE(selector.Run());
}

// Calls the OK check directly, one file after the other, with a status mask of 2. Nothing is
// shown, so each verdict can be compared on its own.
TEST_F(FileSelectorList, FileDialogOkRefusesForeignApplicationsAndStatuses) {
    Data("ini/data/ours.SMP", 2, "Dravelin");
    Data("ini/data/foreign.SMP", 2, "Elsewhere");
    Data("ini/data/pending.SMP", 8, "Dravelin");
    manager_->FindFilesByAttributes(FolderSpecOf("ini/data"), hits_, {}, {});
    SBrowseInfo request = GetFileTypeBrowseInfo(5);
    CFileSelector selector(&request, CStr::FromUtf8(Path("ini/data/x.SMP")), nullptr, 2, CStr(), nullptr);
    CDialogEventHandler handler(selector);
    auto ok = [&](const char* name) { return handler.OnFileOk(CFileSpec(CStr::FromUtf8(Path(name))), false, false).kind; };
    const std::size_t logged = PendingLogEntries().size();
    EXPECT_EQ(ok("ini/data/foreign.SMP"), SFileOkVerdict::Refuse);  // 1418, with the application
    ASSERT_EQ(PendingLogEntries().size(), logged + 1);
    EXPECT_NE(PendingLogEntries().back().text.Str().find(u"Elsewhere"), std::u16string::npos);
    EXPECT_EQ(ok("ini/data/pending.SMP"), SFileOkVerdict::Refuse);  // 1523: status 8 outside mask 2
    EXPECT_EQ(PendingLogEntries().back().text, Text1523());
    EXPECT_EQ(ok("ini/data/ours.SMP"), SFileOkVerdict::Accept);
    // The same file was accepted one line earlier; the criterion takes effect at the next check,
    // without a new selector.
    selector.AddExclusionCriterion(u"Dravelin");
    EXPECT_EQ(ok("ini/data/ours.SMP"), SFileOkVerdict::Refuse);  // excluded now
    // The selector reads the request through its pointer, so the change counts at once.
    // foreign.SMP has status 2, which is inside the mask, and its application was the only
    // obstacle.
    request.acceptAnyApplication = 1;
    EXPECT_EQ(ok("ini/data/foreign.SMP"), SFileOkVerdict::Accept);
}

} // namespace

namespace {

TEST_F(FileSelectorList, StatusTextsOutOfRangeOrNotNumbersNeverThrow) {
    struct Case {
        const char* file;
        const char* status;
        bool shownUnderMask0;     // the item filter
        bool acceptedUnderMask2;  // the OK check (16 bits of the value)
    };
    // The saturated value 0x7FFFFFFF has 0xFFFF in its lower 16 bits, so bit 128 hides the file
    // under mask 0 while bit 2 passes mask 2. The expected results for the negative number and for
    // "abc" are those of a value with neither bit.
    const Case cases[] = {
        {"ini/data/huge.SMP", "99999999999", false, true},  // saturates to 0x7FFFFFFF: bits 128 and 2
        {"ini/data/low.SMP", "-99999999999", true, false},
        {"ini/data/word.SMP", "abc", true, false},
        {"ini/data/two.SMP", "2", true, true},
    };
    for (const Case& c : cases) Data(c.file, c.status);
    manager_->FindFilesByAttributes(FolderSpecOf("ini/data"), hits_, {}, {});
    SBrowseInfo request = GetFileTypeBrowseInfo(5);
    // Two selectors on one request differ only in the mask: 0 for the item filter and 2 for the OK
    // check.
    CFileSelector all(&request, CStr::FromUtf8(Path("ini/data/x.SMP")), nullptr, 0, CStr(), nullptr);
    CFileSelector masked(&request, CStr::FromUtf8(Path("ini/data/x.SMP")), nullptr, 2, CStr(), nullptr);
    CDialogEventHandler handler(masked);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const CFileSpec file(CStr::FromUtf8(Path(c.file)));
        EXPECT_EQ(IncludeItem(all, file, false), c.shownUnderMask0);
        EXPECT_EQ(handler.OnFileOk(file, false, false).kind == SFileOkVerdict::Accept, c.acceptedUnderMask2);
    }
}

} // namespace
