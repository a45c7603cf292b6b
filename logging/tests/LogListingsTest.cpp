// The audit trail and the file list as report documents: rows per message line, the first
// column with and without a user, page titles of an archive on screen and printed, the screen's
// page cut, the file list's columns without a status.
#include "LogTestSupport.h"

#include "datafiles/CFileManager.h"
#include "foundation/CTimeStamp.h"
#include "logging/CLogUI.h"
#include "logging/LogListings.h"
#include "platform/sys/VersionInfo.h"
#include "platform/ui/Application.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"

#include <ctime>

namespace {

// The listing table of a page (its last item) as rows of cell texts.
CReportTableData* ListingTable(const CReportPageData& page) {
    // The loop goes on after a hit, so the last table wins over those before it. Without a table
    // the result is null, which ListingRows turns into no rows.
    CReportTableData* found = nullptr;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it)
        if (auto* table = dynamic_cast<CReportTableData*>(it->get())) found = table;
    return found;
}

std::vector<std::vector<std::u16string>> ListingRows(const CReportPageData& page) {
    std::vector<std::vector<std::u16string>> rows;
    const CReportTableData* table = ListingTable(page);
    if (!table) return rows;
    const std::size_t count = table->GetColumn(0)->data->GetRowCount();
    for (std::size_t r = 0; r < count; ++r) {
        std::vector<std::u16string> row;
        for (const auto& column : table->GetColumns()) row.push_back(column->GetCellText(r).Str());
        rows.push_back(row);
    }
    return rows;
}

// The pointers are borrowed from the model and hold only as long as it lives.
std::vector<const CReportPageData*> ListingPages(const CReportModel& model) {
    std::vector<const CReportPageData*> pages;
    for (auto it = model.PagesBegin(); it != model.PagesEnd(); ++it) pages.push_back(it->get());
    return pages;
}

// Installs a message log that writes into the test's own folder, so that the reports can read back
// what Record stored. Unlike the event-log fixture it runs on the real time.
class LogListingsTest : public LogTestFolder {
protected:
    void SetUp() override {
        LogTestFolder::SetUp();
        ui::Application::Instance();
        ASSERT_EQ(InstallMessageLog(std::make_unique<CLogUI>(Spec(IniPath()))), 3);
        // Read once, so the times expected later match the recorded ones even if the second
        // changes during the test.
        now_ = static_cast<std::int64_t>(std::time(nullptr));
    }
    void TearDown() override {
        // The presenters refer to locals of a test, so they are removed here even when an ASSERT
        // ended the test early. The log is closed before the base class cleans up.
        InstalledLogReportPresenter() = nullptr;
        CloseMessageLog();
        LogTestFolder::TearDown();
    }
    // The age is in seconds before now_, so a larger age means an older entry. An account type is
    // given only together with a user.
    void Record(const std::u16string& text, const std::u16string& user, std::int64_t age) {
        SLogEntry entry;
        entry.time = now_ - age;
        entry.userName = CStr(user);
        entry.accountType = CStr(user.empty() ? u"" : u"Administrator");
        entry.severity = 2;
        entry.text = CStr(text);
        ASSERT_TRUE(RecordLogEntry(entry));
    }
    // Formats through CTimeStamp in local time, so the expected text does not depend on the zone
    // of the machine.
    static std::u16string TimeText(std::int64_t seconds) {
        CTimeStamp stamp;
        stamp.SetFromTime64(seconds);
        return stamp.FormatLocal().Str();
    }
    std::int64_t now_ = 0;
};

TEST_F(LogListingsTest, EveryLineOfAMessageIsARowAndOnlyTheFirstCarriesTimeAndUser) {
    Record(u"Degas started", u"", 300);
    Record(u"\r\n", u"anna", 200);
    // Three rows come from this text: \r\n and \n both end a line, and the empty line between the
    // two ports is dropped. As the newest entry it fills rows 0 to 2, so the oldest, Degas
    // started, follows in row 3.
    Record(u"Settings changed\r\nport 3: 350 C\n\nport 4: 90 C", u"anna", 100);
    CTimeStamp start;
    // Older than the three entries, whose ages are 300, 200 and 100 seconds.
    start.SetFromTime64(now_ - 1000);
    std::shared_ptr<CReportModel> shown;
    CReportDest printer(REPORT_DEST_PRINTER, 1, CFileSpec(), REPORT_FILE_PDF);
    // Keeps the model it is handed, so that the test can compare it with the returned one; both
    // must be the same object.
    InstalledLogReportPresenter() = [&](int frame, const std::shared_ptr<CReportModel>& model, const CReportDest& destination,
                                        const CFileSpec& exportFile) {
        EXPECT_EQ(frame, kLogListingFrame);
        EXPECT_EQ(destination.GetKind(), REPORT_DEST_PRINTER);
        EXPECT_EQ(exportFile.GetFileName().Str(), u"audit-trail.*");
        shown = model;
    };
    // The archive printed: one page titled by the trail and the path, no cut.
    const auto model = BuildAuditTrailReport(printer, start, CStr::FromUtf8(DatabasePath()));
    ASSERT_EQ(shown, model);
    const auto pages = ListingPages(*model);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->GetTitle().Str(), u"Audit Trail - " + CStr::FromUtf8(DatabasePath()).Str());
    const auto rows = ListingRows(*pages[0]);
    // A lower bound, because the log may hold entries of its own besides the three recorded here.
    ASSERT_GE(rows.size(), 4u);
    using Row = std::vector<std::u16string>;
    EXPECT_EQ(rows[0], (Row{TimeText(now_ - 100) + u" anna Administrator", u"Settings changed"}));
    EXPECT_EQ(rows[1], (Row{u"", u"port 3: 350 C"}));
    EXPECT_EQ(rows[2], (Row{u"", u"port 4: 90 C"}));
    // The message of no lines left no row; without a user the first column is the time alone.
    EXPECT_EQ(rows[3], (Row{TimeText(now_ - 300), u"Degas started"}));
    const CReportTableData* table = ListingTable(*pages[0]);
    ASSERT_EQ(table->GetColumnCount(), 2u);
    EXPECT_EQ(table->GetColumn(0)->width, 200);
    EXPECT_EQ(table->GetColumn(1)->width, 370);
    EXPECT_EQ(table->GetColumn(1)->GetTitleText(false).Str(), u"Message");
}

TEST_F(LogListingsTest, OnScreenTheTrailIsCutIntoNumberedPagesOfAbout800Rows) {
    // Newest first: 399 two-line entries fill 798 rows; a three-line one reaches 800 within the
    // entry, so its last line opens page 2; 799 single lines fill page 2, the 800th opens page 3.
    for (int i = 0; i < 800; ++i) Record(u"single " + CStr::FromUtf8(std::to_string(i)).Str(), u"", 2000 - i);
    Record(u"a\nb\nc", u"", 1000);
    for (int i = 0; i < 399; ++i) Record(u"x\ny", u"", 999 - i);
    // The pages go into a model made here, so no presenter is involved.
    CReportModel model(CStr(u"Audit Trail"));
    CTimeStamp start;
    start.SetFromTime64(now_ - 5000);  // older than every entry
    FillAuditTrailPages(start, CStr::FromUtf8(DatabasePath()), true, model);
    const auto pages = ListingPages(model);
    ASSERT_EQ(pages.size(), 3u);
    const std::u16string path = CStr::FromUtf8(DatabasePath()).Str();
    for (std::size_t n = 0; n < 3; ++n) {
        // Page numbers start at 1, so index n carries n + 1 in its title and in its header.
        EXPECT_EQ(pages[n]->GetTitle().Str(), u"Audit Trail - " + CStr::FromUtf8(std::to_string(n + 1)).Str() + u" - " + path);
        // Each header names the program by its title (name and version) and numbers its page.
        const CReportHeaderData* header = pages[n]->GetHeader();
        ASSERT_NE(header, nullptr);
        const auto& columns = header->GetIdentityTable()->GetColumns();
        ASSERT_GE(columns.size(), 3u);
        EXPECT_EQ(columns[0]->GetColumnDataSet()->GetCells().front().GetText().ToUtf8(), "Dravelin " + sys::ProductVersion());
        EXPECT_EQ(columns[2]->GetColumnDataSet()->GetCells().front().GetText().ToUtf8(), "Page " + std::to_string(n + 1));
    }
    // 399 pairs give 798 rows, and the lines a and b bring the page to exactly 800.
    EXPECT_EQ(ListingRows(*pages[0]).size(), 800u);
    const auto second = ListingRows(*pages[1]);
    ASSERT_EQ(second.size(), 800u);
    // The cut falls inside an entry. Its remaining line keeps the empty first column of a
    // continuation; time and user are not repeated on the new page.
    EXPECT_EQ(second[0], (std::vector<std::u16string>{u"", u"c"}));
    // Page 3: the last single line and the sink's own first entries.
    const auto third = ListingRows(*pages[2]);
    // The number of rows is left open because of the log's own entries, so just the first row is
    // compared.
    ASSERT_FALSE(third.empty());
    EXPECT_EQ(third[0][1], u"single 0");
}

TEST_F(LogListingsTest, AFileListWithoutStatusesShowsFiveColumnsAndWidensNameAndDescription) {
    CFileManager::CreateInstance(u"Dravelin");
    // Given in reverse alphabetical order, so the rows below show that the list keeps the caller's
    // order and numbers it from 1.
    const std::vector<CFileSpec> files{Spec(Folder() + "/b.SMP"), Spec(Folder() + "/a.SMP")};
    // Creates the files with one byte each; the stream is closed before the report is built.
    for (const CFileSpec& file : files) std::ofstream(file.GetFullPath().ToUtf8()) << "x";
    CFileSpec exported;
    InstalledLogReportPresenter() = [&](int, const std::shared_ptr<CReportModel>&, const CReportDest&, const CFileSpec& file) {
        exported = file;
    };
    const auto model = BuildFileListReport(CStr(u"List Files"), files, CReportDest(REPORT_DEST_SCREEN, 1, CFileSpec(), REPORT_FILE_PDF));
    // Done before the first ASSERT, which could otherwise leave the test with the instance still
    // in place.
    CFileManager::DeleteInstance();
    // The proposed export file lies in the folder of the listed files.
    EXPECT_EQ(exported.GetFullPath().Str(), CStr::FromUtf8(Folder() + "/List.PDF").Str());
    const auto pages = ListingPages(*model);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->GetTitle().Str(), u"File List");
    const auto rows = ListingRows(*pages[0]);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], u"1");
    EXPECT_EQ(rows[0][1], u"b.SMP");
    EXPECT_EQ(rows[1][0], u"2");
    EXPECT_EQ(rows[1][1], u"a.SMP");
    const CReportTableData* table = ListingTable(*pages[0]);
    // The table has six columns although five are shown: the last one stays in the model with
    // visible set to 0.
    ASSERT_EQ(table->GetColumnCount(), 6u);
    // The widths of the five visible columns, 700 together. Columns 1 and 4 take 250 each, the
    // room that a shown sixth column would need.
    const int widths[] = {40, 250, 80, 80, 250};
    for (std::size_t c = 0; c < 5; ++c) {
        EXPECT_EQ(table->GetColumn(c)->width, widths[c]) << c;
        EXPECT_EQ(table->GetColumn(c)->visible, 1) << c;
    }
    EXPECT_EQ(table->GetColumn(0)->alignment, COLUMN_ALIGN_RIGHT);
    EXPECT_EQ(table->GetColumn(5)->visible, 0);
}

} // namespace
