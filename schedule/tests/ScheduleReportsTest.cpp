// The schedule's report pages as the report model holds them: the check summary, the page
// header and the file report with its sections' parts.

#include "samplereport/SampleLogReport.h"
#include "datafiles/tests/DataObjectFixture.h"

#include "foundation/CTableCellText.h"
#include "foundation/CTimeStamp.h"
#include "foundation/MessageFormat.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/CDataSetColumn.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/CheckResults.h"
#include "schedule/tests/TestSteps.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using ReportRows = std::vector<std::pair<std::u16string, std::u16string>>;
// One table of a page copied into plain values, so that a test can compare titles and rows with
// ==. Nothing in it points back into the page.
struct ReportTable {
    std::u16string title;
    ReportRows rows;
    // The label column's width and the value column's display code: the two display flags.
    std::int32_t labelWidth = 0;
    // Taken from the alignment member of column 1. It stays 0, like the width, when the table has
    // no rows.
    int valueCode = 0;
};

// Walks the page's items in order and keeps those that are tables. Other items are skipped without
// leaving a gap, so tables[1] is the second table, not the second item.
std::vector<ReportTable> ReportTables(const CReportPageData& page) {
    std::vector<ReportTable> tables;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it) {
        const auto* table = dynamic_cast<const CReportTableData*>(it->get());
        if (!table) continue;
        ReportTable shown{table->GetTitle().GetText().Str(), {}};
        // A table without rows has no columns either.
        const std::size_t rows = table->GetColumnCount() < 2 ? 0 : table->GetColumn(0)->GetColumnDataSet()->GetRowCount();
        // Column 0 gives the row count and column 1 is read at the same index. Further columns are
        // not copied: a row of the three-column log table keeps its first two cells.
        for (std::size_t r = 0; r < rows; ++r)
            shown.rows.emplace_back(table->GetColumn(0)->GetCellText(r).Str(), table->GetColumn(1)->GetCellText(r).Str());
        // Without rows the columns may not exist, so they must not be touched here.
        if (rows > 0) {
            shown.labelWidth = table->GetColumn(0)->width;
            shown.valueCode = table->GetColumn(1)->alignment;
        }
        tables.push_back(std::move(shown));
    }
    return tables;
}

// Takes the expected text from the string resource itself, so a test does not break when the
// wording changes.
std::u16string Res(unsigned id) { return CStr(id).Str(); }

// Gives each test a freshly saved schedule and a model without pages. Tests that need a second
// empty model build their own.
class ScheduleReportsTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        teststeps::RegisterTestSteps();
        schedule = std::make_unique<CScrSample>(1, Spec(dir / "report.KRX-412"), VHI_EXCLUSIVE, false);
        // The empty file spec saves under the path given to the constructor. A failure here is
        // fatal, so googletest skips the test body but still runs TearDown.
        ASSERT_TRUE(schedule->SaveAs(CFileSpec()));
    }
    // The schedule is released by hand because members are destroyed after TearDown, which would
    // be too late for the base class's own cleanup.
    void TearDown() override {
        schedule.reset();
        DataObjectTest::TearDown();
    }
    // Declared before the schedule: members are destroyed in reverse order, so the registries
    // outlive it.
    ScopedStepRegistries registries;
    std::unique_ptr<CScrSample> schedule;
    CReportModel model{CStr(u"Schedule")};
};

TEST_F(ScheduleReportsTest, CheckSummaryListsOnlyFindingsAndNamesEachFlagCombination) {
    // No findings: no page.
    std::vector<CheckResultList> lists;
    lists.push_back(CheckResultList::ConstructTitledList(u"Empty"));
    lists.push_back(CheckResultList::ConstructTitledList(u"Quiet"));
    // An entry with all four flags 0 is no finding, so this list counts for as little as the empty
    // one.
    lists.back().Append(CheckResultEntry(u"Leak", 0, 0, 0, 0));
    EXPECT_EQ(schedule->AddCheckSummaryPage(model, lists), nullptr);
    EXPECT_EQ(model.PagesBegin(), model.PagesEnd());

    // Findings that are all notes: one table, one passed row.
    lists.push_back(CheckResultList::ConstructTitledList(u"Noted"));
    lists.back().Append(CheckResultEntry(u"Drift", 1, 0, 0, 0));
    CReportPageData* page = schedule->AddCheckSummaryPage(model, lists);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTitle(), CStr(res::IDS_CHECK_SUMMARY_TITLE));
    ASSERT_NE(page->GetHeader(), nullptr);
    auto tables = ReportTables(*page);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].title, Res(res::IDS_CHECK_TABLE_TITLE));
    EXPECT_EQ(tables[0].rows, (ReportRows{{u"", Res(res::IDS_CHECK_PASSED)}}));
    // The passed line is laid out as a sentence (both display flags): label 1/16 of 700.
    EXPECT_EQ(tables[0].labelWidth, 43);
    EXPECT_EQ(tables[0].valueCode, 1);

    // A problem: every list with findings gets its table; flags a to d name the finding.
    CReportModel second(CStr(u"Schedule"));
    lists.push_back(CheckResultList::ConstructTitledList(u"Valves"));
    // Expected finding for each flag combination, 0 where no row may appear. Flag a matters only
    // when it stands alone (V1). V3 has b and d and is named for b; V4 has c and d and is named
    // for c; V2 has b and c and gets the combined text.
    const struct {
        const char16_t* text;
        std::uint8_t a, b, c, d;
        unsigned finding;
    } entries[] = {
        {u"V1", 1, 0, 0, 0, res::IDS_CHECK_NOTED},     {u"V2", 0, 1, 1, 0, res::IDS_CHECK_FINDING_BC},
        {u"V3", 1, 1, 0, 1, res::IDS_CHECK_FINDING_B}, {u"V4", 0, 0, 1, 1, res::IDS_CHECK_FINDING_C},
        {u"V5", 1, 0, 0, 1, res::IDS_CHECK_FINDING_D}, {u"V6", 0, 0, 0, 0, 0},
    };
    ReportRows expected;
    for (const auto& e : entries) {
        lists.back().Append(CheckResultEntry(e.text, e.a, e.b, e.c, e.d));
        // The label is the entry's text with a colon, as in "V2:". V6 is appended to the list but
        // adds no expected row.
        if (e.finding) expected.emplace_back(std::u16string(e.text) + u":", Res(e.finding));
    }
    EXPECT_FALSE(lists.back().HasPassed());
    page = schedule->AddCheckSummaryPage(second, lists);
    ASSERT_NE(page, nullptr);
    tables = ReportTables(*page);
    // The leading table plus "Noted" and "Valves"; "Empty" and "Quiet" get none. With a problem
    // present the leading table has no rows, and the passed line moves into the table of the list
    // that passed.
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].title, Res(res::IDS_CHECK_TABLE_TITLE));
    EXPECT_TRUE(tables[0].rows.empty());
    EXPECT_EQ(tables[1].title, u"Noted");
    EXPECT_EQ(tables[1].rows, (ReportRows{{u"", Res(res::IDS_CHECK_PASSED)}}));
    // 700 / 16 is 43.75, cut to 43.
    EXPECT_EQ(tables[1].labelWidth, 43);
    EXPECT_EQ(tables[1].valueCode, 1);
    EXPECT_EQ(tables[2].title, u"Valves");
    // Once a list has a problem its notes are listed too, so V1 has a row here.
    EXPECT_EQ(tables[2].rows, expected);
    // Half of 700: findings share the width evenly between label and value, unlike the passed
    // line.
    EXPECT_EQ(tables[2].labelWidth, 350);
    EXPECT_EQ(tables[2].valueCode, 0);
}

TEST_F(ScheduleReportsTest, HeaderCarriesTheCommentOnlyWhenAskedAndTheFileReportHasEveryPart) {
    CScrSampleInfo& info = *schedule->GetScrSampleInfo();
    // Value 1 comes back under the label "Test" in the information table below. Value 2 is the one
    // that userField2Hidden takes out.
    info.SetUserValue(1, u"Leak check");
    info.SetUserValue(2, u"Ann");
    info.notes = u"Monthly";
    CReportPageData* page = model.AddPage(u"one");
    schedule->AddReportHeader(*page, true);
    ASSERT_NE(page->GetHeader()->GetCommentItem(), nullptr);
    EXPECT_NE(page->GetHeader()->GetCommentItem()->GetTextCell().GetText().Str().find(u"Monthly"), std::u16string::npos);
    CReportPageData* other = model.AddPage(u"two");
    schedule->AddReportHeader(*other, false);
    const CReportTextData* comment = other->GetHeader()->GetCommentItem();
    // Either no comment item or an empty one will do.
    EXPECT_TRUE(!comment || comment->GetTextCell().GetText().IsEmpty());

    // The operator hidden: the sample information lists only the test. Status 8: no data part.
    info.userField2Hidden = 1;
    schedule->GetConditions()->SetComment(u"Leak conditions");
    // The script takes ownership of the step, which becomes the single row of the steps table.
    schedule->GetConditions()->GetScript().InsertStep(std::make_unique<teststeps::TextStep>(u"hello"), 0);
    CReportPageData* file = model.AddPage(u"file");
    EXPECT_NE(schedule->AddFileReport(*file, nullptr), nullptr);
    auto tables = ReportTables(*file);
    ASSERT_EQ(tables.size(), 5u);
    EXPECT_EQ(tables[0].title, Res(res::IDS_INFO_REPORT_TITLE));
    EXPECT_EQ(tables[0].rows, (ReportRows{{u"Test", u"Leak check"}}));
    EXPECT_EQ(tables[1].rows, (ReportRows{{Res(res::IDS_COND_REPORT_DESCRIPTION), u"Leak conditions"}}));
    EXPECT_EQ(tables[2].rows.size(), 1u);  // the steps table: one step
    EXPECT_EQ(tables[3].title, Res(res::IDS_ROPT_REPORT_TITLE));
    // The sample log closes the report, below the part before it; an empty log shows one empty row.
    EXPECT_EQ(tables[4].title, Res(GetSampleLogTitleId()));
    EXPECT_EQ(tables[4].rows, (ReportRows{{u"", u""}}));

    // After a run the collected data follow.
    schedule->SetStatus(1);
    schedule->GetScrCollectedData()->SetRunText(u"Run 7");
    schedule->AddLogEntry(CTimeStamp(), u"Run 7 started");
    CReportPageData* ran = model.AddPage(u"ran");
    // The returned item is the last one placed, here the log table. The test needs it to reach the
    // third column, which ReportTables leaves out.
    const CReportDataItemBase* lastItem = schedule->AddFileReport(*ran, nullptr);
    tables = ReportTables(*ran);
    ASSERT_EQ(tables.size(), 6u);
    EXPECT_EQ(tables[4].title, Res(res::IDS_DATA_REPORT_TITLE));
    EXPECT_EQ(tables[4].rows.at(0), std::make_pair(Res(res::IDS_DATA_REPORT_RUN), std::u16string(u"Run 7")));
    EXPECT_EQ(tables[5].title, Res(GetSampleLogTitleId()));
    const auto* logTable = dynamic_cast<const CReportTableData*>(lastItem);
    ASSERT_NE(logTable, nullptr);
    ASSERT_EQ(logTable->GetColumnCount(), 3u);
    EXPECT_EQ(logTable->GetColumn(2)->GetCellText(0), CStr(u"Run 7 started"));

    // The export variant: a page of its own, titled as the model, with the same parts.
    CReportModel exported(CStr(u"Export of run"));
    CReportPageData* own = schedule->AddFileReportPage(exported);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetTitle(), CStr(u"Export of run"));
    EXPECT_EQ(ReportTables(*own).size(), 6u);

    // The least report list selects nothing: no report pages, nothing to report.
    CReportModel reports(CStr(u"Schedule"));
    schedule->FillReport(reports);
    EXPECT_EQ(reports.PagesBegin(), reports.PagesEnd());
    EXPECT_EQ(schedule->HasReportData(), 0);
}

TEST_F(ScheduleReportsTest, AScheduleThatDoesNotOpenShowsItsNameAndErrorNumber) {
    const CFileSpec missing = Spec(dir / "nowhere" / "gone.KRX-412");
    // Entries may already be pending, so the test looks for growth and then reads the last one.
    const std::size_t before = PendingLogEntries().size();
    // The folder "nowhere" is not created, so the file cannot be opened. The constructor reports
    // this through IsOpen() and a log entry.
    CScrSample gone(1, missing, 2, true);
    ASSERT_FALSE(gone.IsOpen());
    ASSERT_GT(PendingLogEntries().size(), before);
    const std::u16string text = PendingLogEntries().back().text.Str();
    // The 0 merely fills the error number's place in the format. Comparing the first 20 characters
    // keeps the real number out of the check.
    const std::u16string lead = CStr(FormatFromResource(res::IDS_SCHEDULE_NOT_OPENED) % missing.GetFullPath() % 0).Str();
    EXPECT_EQ(text.substr(0, 20), lead.substr(0, 20));
    EXPECT_NE(text.find(u"gone.KRX-412"), std::u16string::npos);
}

} // namespace
