// A schedule's reports produced through the data-file report command, and its settings listing.

#include "samplereport/SampleReport.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "foundation/CTimeStamp.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "resources/ids/Schedule.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/CheckResults.h"
#include "foundation/BinaryStream.h"
#include "foundation/SymExpressionParser.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/CScrAnlStep.h"
#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptLog.h"
#include "scriptreports/CScrRptSummary.h"
#include "scriptreports/CScrRptSummaryVar.h"
#include "scriptreports/CScrSummarySubRpt.h"
#include "scriptreports/RegisterScheduleReports.h"
#include "scriptreports/tests/TestReportItem.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

// Produces schedule reports and checks the resulting page model and the pass/fail entries rather
// than anything drawn. The first test runs the whole report command, whose presenter the fixture
// replaces with one that keeps the model; the others call the reports, sub-reports and statistics
// items directly on hand-built data sets and records. Small helpers turn pages and table columns
// into plain strings in page order, passing over items of other types. The later tests hold one
// rule from both sides: a result that is not a number must read as not computable in its own table
// and count as a finding, never as passed.
std::vector<std::u16string> Texts(const CReportPageData& page) {
    std::vector<std::u16string> texts;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it)
        if (const auto* text = dynamic_cast<const CReportTextData*>(it->get())) texts.push_back(text->GetTextCell().GetText().Str());
    return texts;
}

// Each table adds an entry, even one whose title is empty, so the size of the result is also the
// number of tables on the page.
std::vector<std::u16string> TableTitles(const CReportPageData& page) {
    std::vector<std::u16string> titles;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it)
        if (const auto* table = dynamic_cast<const CReportTableData*>(it->get())) titles.push_back(table->GetTitle().GetText().Str());
    return titles;
}

class ScheduleReportProductionTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        RegisterScheduleReports();
        RegisterTestReportItem();
        // Production ends here instead of in a window. The shared pointer keeps the model, and the
        // page pointers taken from it, alive after the command returns.
        SetReportPresenter([this](std::int32_t, const std::shared_ptr<CReportModel>& m, const CStr&, const SReportDestination&,
                                  const CFileSpec&) { model = m; });
    }
    void TearDown() override {
        // The presenter captured this fixture, so it has to be cleared before the fixture is
        // destroyed; a later report would otherwise call into a dead object. The test item's maker
        // is withdrawn as well.
        SetReportPresenter({});
        SetScrRptItemMaker(TestReportItem::kKind, {});
        DataObjectTest::TearDown();
    }
    ScopedStepRegistries registries;
    std::shared_ptr<CReportModel> model;
};

TEST_F(ScheduleReportProductionTest, PagesFollowTheListAndSkipReportsWithoutContent) {
    const CFileSpec file = Spec(dir / "reports.KRX-412");
    {
        CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
        ASSERT_TRUE(schedule.IsOpen());
        // Gives the log report something to print, so that it gets a page.
        schedule.AddLogEntry(CTimeStamp(), CStr(u"Run started"));
        CScrRptList& list = schedule.GetReportOptions()->GetReportList();
        auto log = std::make_unique<CScrRptLog>();
        log->SetName(CStr(u"Log"));
        list.InsertAt(std::move(log), 0);
        auto missing = std::make_unique<CScrRptData>(1);
        missing->SetName(CStr(u"Missing"));
        // No such data set exists. The report must still get a page, since the error text is its
        // content.
        missing->SetDataSetName(CStr(u"Nowhere"));
        missing->InsertItem(std::make_unique<TestReportItem>(1), 0);
        list.InsertAt(std::move(missing), 1);
        auto hidden = std::make_unique<CScrRptData>(1);
        hidden->SetName(CStr(u"Hidden"));
        auto item = std::make_unique<TestReportItem>(1);
        // The report's only item is hidden, which leaves it without content, so no page may appear
        // for it.
        item->hidden = 1;
        hidden->InsertItem(std::move(item), 0);
        list.InsertAt(std::move(hidden), 2);
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    // The exclusive schedule above is closed by now. This one is opened shared and handed over to
    // the command, so it must not be touched after the move.
    auto reopened = std::make_unique<CScrSample>(1, file, VHI_SHARE, false);
    ASSERT_TRUE(reopened->IsOpen());
    ASSERT_EQ(reopened->GetReportOptions()->GetReportList().GetCount(), 3);
    ReportSampleFile(std::move(reopened), {}, false);
    ASSERT_TRUE(model);

    std::vector<std::u16string> titles;
    std::vector<const CReportPageData*> pages;
    for (auto it = model->PagesBegin(); it != model->PagesEnd(); ++it) {
        titles.push_back((*it)->GetTitle().Str());
        pages.push_back(it->get());
    }
    // Three reports give two report pages behind the check summary: the suffix counts from 1, and
    // Hidden has no page at all.
    ASSERT_EQ(titles, (std::vector<std::u16string>{CStr(res::IDS_CHECK_SUMMARY_TITLE).Str(), u"Log - 1", u"Missing - 2"}));
    EXPECT_EQ(TableTitles(*pages[1]).size(), 1u) << "the log's table";
    const CStr error(boost::wformat(L"Error:%s :  %s") % CStr(res::IDS_SCR_RPT_NO_DATASET) % CStr(u"Nowhere"));
    const auto texts = Texts(*pages[2]);
    // Searched for rather than compared as a whole, because only the presence of the error matters
    // here.
    EXPECT_NE(std::find(texts.begin(), texts.end(), error.Str()), texts.end());
}

TEST_F(ScheduleReportProductionTest, SettingsListingDescribesEveryReport) {
    CScrSample schedule(1, Spec(dir / "listing.KRX-412"), VHI_EXCLUSIVE, false);
    ASSERT_TRUE(schedule.IsOpen());
    CScrRptList& list = schedule.GetReportOptions()->GetReportList();
    list.InsertAt(std::make_unique<CScrRptLog>(), 0);
    auto data = std::make_unique<CScrRptData>(1);
    auto item = std::make_unique<TestReportItem>(1);
    item->hidden = 1;
    data->InsertItem(std::move(item), 0);
    list.InsertAt(std::move(data), 1);
    CReportModel listing(CStr(u"Listing"));
    CReportPageData* page = listing.AddPage(CStr(u"Settings"));
    schedule.GetReportOptions()->AddReportPart(*page, nullptr);
    const auto tables = TableTitles(*page);
    // The options' own table comes first, which leaves two for the two reports. The data report is
    // listed although its only item is hidden, unlike in production, where such a report gets no
    // page.
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0], CStr(res::IDS_ROPT_REPORT_TITLE).Str());
}

} // namespace

namespace {

// A set's index selects its table in the collected data, so an index beyond the tables must end in
// "no records" and must not fall back on table 0, the only one filled here.
TEST_F(ScheduleReportProductionTest, ADataSetPastTheLastTableReportsNoRecordsNotAnotherSetsData) {
    SScrDataSetList sets(1);
    // The bound is inclusive: 129 sets, S000 to S128, so the last one has index 128.
    for (int i = 0; i <= 128; ++i) sets.Add(CStr::FromUtf8((boost::format("S%03d") % i).str()));
    ASSERT_EQ(sets.IndexOf(CStr(u"S128")), 128);
    // Table 0 holds one record: one point of two values.
    CScrCollectedData data(nullptr);
    std::string record;
    // Six 16-bit values, low byte first, make 12 bytes. The 12 zero bytes appended next have the
    // size of one point of two values: 4 bytes of time and two 4-byte floats.
    for (std::uint16_t v : {0, 2, 1, 0, 1, 0}) record += {char(v & 0xFF), char(v >> 8)};
    record.append(12, '\0');
    ASSERT_TRUE(data.AddDataRecord(record));
    CReportModel pages(CStr(u"Pages"));
    struct Case {
        const char16_t* set;
        unsigned message;  // 0: the report's title and its item
    } cases[] = {{u"S128", res::IDS_SCR_RPT_NO_RECORDS}, {u"S001", res::IDS_SCR_RPT_NO_RECORDS}, {u"Other", res::IDS_SCR_RPT_NO_DATASET},
                 {u"S000", 0}};
    // S128 and S001 are known sets without records, Other is not in the list at all, and S000 has
    // the record. The last case shows that the data can be read, so the earlier errors come from
    // the set and not from a bad record.
    for (const Case& c : cases) {
        CScrRptData report(1);
        report.SetDataSetName(CStr(c.set));
        report.InsertItem(std::make_unique<TestReportItem>(1), 0);
        CReportPageData* page = pages.AddPage(CStr(c.set));
        report.Build(*page, pages, nullptr, &sets, &data, nullptr);
        // Asked with the same sets and data as the page, because the page and the pass/fail result
        // must agree on whether the report could be produced.
        const CheckResultList result = report.GetPassFail(&sets, &data);
        if (c.message == 0) {
            EXPECT_EQ(Texts(*page), (std::vector<std::u16string>{u"Report", u"Item"}));
            EXPECT_TRUE(result.GetEntries().empty());
            continue;
        }
        const CStr error(boost::wformat(L"Error:%s :  %s") % CStr(c.message) % CStr(c.set));
        // The error stands alone: neither the report's title nor its item may appear beside it.
        EXPECT_EQ(Texts(*page), (std::vector<std::u16string>{error.Str()})) << CStr(c.set).ToUtf8();
        ASSERT_EQ(result.GetEntries().size(), 1u);
        // Flag 3 marks the finding here, as it does for the incomputable results in the tests
        // below; flag 0 is the one set for a passed result.
        EXPECT_EQ(result.GetEntries()[0].GetFlag(3), 1);
    }
}

} // namespace

namespace {

// A null table or a column out of range gives an empty vector, so callers can pass the result of a
// dynamic_cast without checking it. Columns count from 0; in the label and value tables read
// below, column 1 holds the values.
std::vector<std::u16string> ColumnTexts(const CReportTableData* table, std::size_t column) {
    std::vector<std::u16string> texts;
    if (!table || table->GetColumnCount() <= column) return texts;
    for (const CTableCellText& cell : table->GetColumn(column)->GetColumnDataSet()->GetCells()) texts.push_back(cell.GetText().Str());
    return texts;
}

// An empty part is found in any text, so a case may leave its reason open.
bool Contains(const std::u16string& text, const CStr& part) { return text.find(part.Str()) != std::u16string::npos; }

// Results without a number (a vanishing divisor, log(0), NaN from the data or the arithmetic)
// within wide limits: each is "not computable" on its own table and a finding on the pass/fail
// page, where a 0 or a NaN that compares false with every limit used to pass.
TEST_F(ScheduleReportProductionTest, IncomputableResultsAreNotComputableNeverWithinLimits) {
    const SScrParameterRow rows[] = {{8600, 10121, 8, 2, 0, {}}, {8601, 10074, 8, 3, 0, {}}};
    GetScriptStepRegistry(1).AddStepParameters(rows);
    SScrDataSetList sets(1);
    // These are indices of the rows registered above, and their order is the order of the floats
    // in each point written below.
    sets.Add(CStr(u"Set"))->parameters = {0, 1};
    CScrCollectedData data(nullptr);
    // Parameter 0 is 12 throughout; parameter 1 has a NaN record, so its mean is NaN.
    for (std::uint32_t m = 0; m < 3; ++m) {
        // One point is a 4-byte time followed by one 4-byte float for each parameter; AddPoint is
        // given the number of floats, not of bytes. The times are 0, 60000 and 120000.
        std::ostringstream out;
        WriteLE(out, m * 60000u);
        WriteLE(out, 12.0F);
        WriteLE(out, m == 1 ? std::numeric_limits<float>::quiet_NaN() : 5.0F);
        const std::string bytes = out.str();
        ASSERT_TRUE(data.GetTable(0).AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), 2));
    }
    CScrRptSummary summary(1);
    summary.Name() = CStr(u"Summary");
    for (const auto& [name, parameter] : {std::pair{u"m", 0}, std::pair{u"n", 1}}) {
        // The variable is given the address of the data set list, which is declared before the
        // summary and therefore outlives it.
        auto variable = std::make_unique<CScrRptSummaryVar>(1, nullptr, &sets);
        variable->name = CStr(name), variable->label = CStr(name), variable->dataSetName = CStr(u"Set");
        variable->selection1D.parameterId = static_cast<std::uint16_t>(parameter);
        summary.Variables().push_back(std::move(variable));
    }
    // With m = 12 and n = NaN the cases come to 12 / 0, log(0), NaN * 2 and the square root of
    // -12. None of them has a finite result, and each gets there by another route: a divisor, a
    // function's argument, the data and the power operator.
    struct SCase {
        const char16_t* formula;
        const char16_t* reason;  // the context's error line; empty when only the engine's flag is set
    } cases[] = {{u"m / (m - m)", u"Error: Division by zero."},
                 {u"log(m - m)", u""},
                 {u"n * 2", u"Error: The result is not a finite number."},
                 {u"(0 - m) ^ 0.5", u"Error: The result is not a finite number."}};
    for (const SCase& c : cases) {
        auto sub = std::make_unique<CScrSummarySubRpt>(1, &summary.Variables(), &sets);
        sub->title = CStr(c.formula);
        sub->label = CStr(u"Result");
        sub->formula = CStr(c.formula);
        sub->limitOn[CScrSummarySubRpt::kLowFail] = 1, sub->limit[CScrSummarySubRpt::kLowFail] = -1000;
        sub->limitOn[CScrSummarySubRpt::kHighFail] = 1, sub->limit[CScrSummarySubRpt::kHighFail] = 1000;
        CReportModel pages(CStr(u"Sub-report"));
        CLabelValueTable table = sub->MakeTable(*pages.AddPage(CStr(u"Page")), nullptr);
        sub->FillTable(table, &data, &sets);
        const auto values = ColumnTexts(table.GetReportItem(), 1);
        // One value only: the row with the verdict on the limits, which a computable result gets
        // as its second, must be left out.
        ASSERT_EQ(values.size(), 1u) << CStr(c.formula).ToUtf8();
        // rfind with position 0 tests for a prefix: the text starts with the message, and a reason
        // may follow.
        EXPECT_EQ(values[0].rfind(CStr(res::IDS_SUB_NOT_COMPUTABLE).Str(), 0), 0u) << CStr(c.formula).ToUtf8();
        EXPECT_TRUE(Contains(values[0], CStr(c.reason))) << CStr(c.formula).ToUtf8();
        EXPECT_FALSE(Contains(values[0], CStr(res::IDS_SUB_PASSED))) << CStr(c.formula).ToUtf8();
        const CheckResultEntry entry = sub->GetPassFail(nullptr, &data.GetTable(0));
        EXPECT_EQ(entry.GetFlag(0), 0) << CStr(c.formula).ToUtf8();
        EXPECT_EQ(entry.GetFlag(3), 1) << CStr(c.formula).ToUtf8();
        // Handed over only after its own checks. The summary now collects the sub-reports in case
        // order, which the pass/fail page below depends on.
        summary.SubReports().push_back(std::move(sub));
    }
    // The conditions' formulas keep the engine's rule: the quotient is 0, without an error.
    {
        auto sub = std::make_unique<CScrSummarySubRpt>(1, &summary.Variables(), &sets);
        CSymExpressionContextScrFormula check(1, summary.Variables(), &sets, nullptr);
        bool error = false;
        CStr messages;
        // The first case's formula again, 12 / 0, evaluated directly in a formula context. A
        // change that made the evaluation itself report the division would alter the conditions
        // too.
        const CSymExpression expression = ParseSymExpression("m / (m - m)", check, error, messages);
        EXPECT_EQ(expression.Evaluate(&check, error), 0.0);
        EXPECT_FALSE(error);
    }

    // A NaN mean against limits on the statistics item.
    CScrRpt1DStat statistic(1);
    statistic.name = CStr(u"Flow");
    statistic.selection.parameterId = 1;
    // Everything is switched off except entry 0, the mean, so the table has just the parameter's
    // row and one statistic. The limits are set for that same entry.
    statistic.shown.fill(0);
    statistic.shown[0] = 1;
    statistic.lowOn[0] = statistic.highOn[0] = 1;
    statistic.low[0] = -1000, statistic.high[0] = 1000;
    {
        CReportModel pages(CStr(u"Item"));
        CLabelValueTable table = statistic.MakeTable(*pages.AddPage(CStr(u"Page")), nullptr);
        statistic.FillTable(table, sets.Find(CStr(u"Set")), &data.GetTable(0));
        const auto values = ColumnTexts(table.GetReportItem(), 1);
        ASSERT_EQ(values.size(), 2u) << "the parameter's row and the mean";
        EXPECT_TRUE(Contains(values[1], CStr(res::IDS_SUB_NOT_COMPUTABLE)));
        EXPECT_FALSE(Contains(values[1], CStr(res::IDS_STAT_IN_LIMITS)));
    }
    CheckResultList statistics = CheckResultList::ConstructTitledList(CStr(u"Statistics"));
    statistics.Append(statistic.GetPassFail(sets.Find(CStr(u"Set")), &data.GetTable(0)));

    // The pass/fail page lists every one of them as not computable, and nothing as passed.
    CScrSample schedule(1, Spec(dir / "passfail.KRX-412"), VHI_EXCLUSIVE, false);
    ASSERT_TRUE(schedule.IsOpen());
    CReportModel pages(CStr(u"Report"));
    // The order of the lists is the order on the page: the summary's four sub-reports, then the
    // statistics item.
    const std::vector<CheckResultList> lists{summary.GetPassFail(&sets, &data), statistics};
    const CReportPageData* page = schedule.AddCheckSummaryPage(pages, lists);
    ASSERT_NE(page, nullptr);
    std::vector<std::u16string> labels, findings;
    for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it) {
        const auto* table = dynamic_cast<const CReportTableData*>(it->get());
        // Items that are not tables arrive as null and add nothing, so labels and findings stay in
        // step across all tables of the page.
        const auto l = ColumnTexts(table, 0), v = ColumnTexts(table, 1);
        labels.insert(labels.end(), l.begin(), l.end());
        findings.insert(findings.end(), v.begin(), v.end());
    }
    // Sub-reports appear under their title, here the formula, and not under the label "Result";
    // the statistics item appears under its name.
    EXPECT_EQ(labels, (std::vector<std::u16string>{u"m / (m - m):", u"log(m - m):", u"n * 2:", u"(0 - m) ^ 0.5:", u"Flow:"}));
    // Four sub-reports and one statistics item make five findings, all with the same text, so a
    // single result judged differently breaks the comparison.
    EXPECT_EQ(findings, std::vector<std::u16string>(5, CStr(res::IDS_CHECK_FINDING_D).Str()));
}

} // namespace

namespace {

// A value without a number on the way to the result (a NaN or infinite statistic, an overflowing
// term) hidden by the arithmetic that follows (n ^ 0 is 1, 1 / inf is 0), a result past the
// doubles, and a quotient by a divisor too small to be told from 0: each is "not computable"
// within wide limits, never passed.
TEST_F(ScheduleReportProductionTest, AValueWithoutANumberAnywhereInAFormulaIsNotComputable) {
    const SScrParameterRow rows[] = {{8600, 10121, 8, 2, 0, {}}, {8601, 10074, 8, 3, 0, {}}, {8602, 10074, 8, 3, 0, {}}};
    GetScriptStepRegistry(1).AddStepParameters(rows);
    SScrDataSetList sets(1);
    sets.Add(CStr(u"Set"))->parameters = {0, 1, 2};
    CScrCollectedData data(nullptr);
    // m is 12 throughout; n has a NaN record (a NaN mean), i an infinite one (an infinite mean).
    for (std::uint32_t r = 0; r < 3; ++r) {
        // The same layout as in the test before, with a third float: 16 bytes a point. One bad
        // record out of three is enough to spoil the mean.
        std::ostringstream out;
        WriteLE(out, r * 60000u);
        WriteLE(out, 12.0F);
        WriteLE(out, r == 1 ? std::numeric_limits<float>::quiet_NaN() : 5.0F);
        WriteLE(out, r == 1 ? std::numeric_limits<float>::infinity() : 5.0F);
        const std::string bytes = out.str();
        ASSERT_TRUE(data.GetTable(0).AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), 3));
    }
    std::vector<std::unique_ptr<CScrRptSummaryVar>> variables;
    for (const auto& [name, parameter] : {std::pair{u"m", 0}, std::pair{u"n", 1}, std::pair{u"i", 2}}) {
        auto variable = std::make_unique<CScrRptSummaryVar>(1, nullptr, &sets);
        variable->name = CStr(name), variable->label = CStr(name), variable->dataSetName = CStr(u"Set");
        variable->selection1D.parameterId = static_cast<std::uint16_t>(parameter);
        variables.push_back(std::move(variable));
    }
    // Worked through with m = 12: NaN ^ 0 is 1, and both 1 / inf and 1 / exp(1000) are 0, harmless
    // numbers that hide what went before. 12 * 1e308 is already past the largest double, about
    // 1.8e308. The divisor 1.2e-59 counts as zero although the quotient would be 1e60, while
    // 1.2e-39 is accepted and gives 1e40. 12 * 1e300 is above the limit on the way, but finite,
    // and comes back to 12.
    const struct {
        const char16_t* formula;
        bool computable;
    } cases[] = {{u"n ^ 0", false},        {u"1 / i", false},          {u"1 / exp(1000)", false},
                 {u"m * 1e308 * 10", false}, {u"m / (m * 1e-60)", false},
                 // Large and small, but numbers all the way: the result stands.
                 {u"m * 1e300 / 1e300", true}, {u"m / (m * 1e-40)", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CStr(c.formula).ToUtf8());
        CScrSummarySubRpt sub(1, &variables, &sets);
        sub.label = CStr(u"Result");
        sub.formula = CStr(c.formula);
        // Limits of 1000 would fail the valid quotient 1e40; these are wide enough for both
        // computable cases.
        sub.limitOn[CScrSummarySubRpt::kLowFail] = 1, sub.limit[CScrSummarySubRpt::kLowFail] = -1e300;
        sub.limitOn[CScrSummarySubRpt::kHighFail] = 1, sub.limit[CScrSummarySubRpt::kHighFail] = 1e300;
        CReportModel pages(CStr(u"Sub-report"));
        CLabelValueTable table = sub.MakeTable(*pages.AddPage(CStr(u"Page")), nullptr);
        sub.FillTable(table, &data, &sets);
        const auto values = ColumnTexts(table.GetReportItem(), 1);
        ASSERT_FALSE(values.empty());
        const CheckResultEntry entry = sub.GetPassFail(nullptr, &data.GetTable(0));
        if (c.computable) {
            // A computable result has its value first and the verdict on the limits second, hence
            // the index 1 below.
            ASSERT_GE(values.size(), 2u);
            EXPECT_TRUE(Contains(values[1], CStr(res::IDS_SUB_PASSED)));
            EXPECT_EQ(entry.GetFlag(0), 1);
            continue;
        }
        EXPECT_EQ(values.size(), 1u);
        EXPECT_EQ(values[0].rfind(CStr(res::IDS_SUB_NOT_COMPUTABLE).Str(), 0), 0u);
        EXPECT_FALSE(Contains(values[0], CStr(res::IDS_SUB_PASSED)));
        // Both flags are checked: the entry must not be passed, and it must also be marked as a
        // finding, so that it cannot drop out of the pass/fail page unnoticed.
        EXPECT_EQ(entry.GetFlag(0), 0);
        EXPECT_EQ(entry.GetFlag(3), 1);
    }
}

} // namespace
