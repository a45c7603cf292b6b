// A schedule's reports produced through the data-file report command, and its settings listing.

#include "datafiles/report/SampleReport.h"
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
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptLog.h"
#include "scriptreports/RegisterScheduleReports.h"
#include "scriptreports/tests/TestReportItem.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

namespace {

std::vector<std::u16string> Texts(const CReportPageData& page) {
    std::vector<std::u16string> texts;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it)
        if (const auto* text = dynamic_cast<const CReportTextData*>(it->get())) texts.push_back(text->GetTextCell().GetText().Str());
    return texts;
}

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
        SetReportPresenter([this](std::int32_t, const std::shared_ptr<CReportModel>& m, const CStr&, const SReportDestination&,
                                  const CFileSpec&) { model = m; });
    }
    void TearDown() override {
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
        schedule.AddLogEntry(CTimeStamp(), CStr(u"Run started"));
        CScrRptList& list = schedule.GetReportOptions()->GetReportList();
        auto log = std::make_unique<CScrRptLog>();
        log->SetName(CStr(u"Log"));
        list.InsertAt(std::move(log), 0);
        auto missing = std::make_unique<CScrRptData>(1);
        missing->SetName(CStr(u"Missing"));
        missing->SetDataSetName(CStr(u"Nowhere"));
        missing->InsertItem(std::make_unique<TestReportItem>(1), 0);
        list.InsertAt(std::move(missing), 1);
        auto hidden = std::make_unique<CScrRptData>(1);
        hidden->SetName(CStr(u"Hidden"));
        auto item = std::make_unique<TestReportItem>(1);
        item->hidden = 1;
        hidden->InsertItem(std::move(item), 0);
        list.InsertAt(std::move(hidden), 2);
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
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
    ASSERT_EQ(titles, (std::vector<std::u16string>{CStr(res::IDS_CHECK_SUMMARY_TITLE).Str(), u"Log - 1", u"Missing - 2"}));
    EXPECT_EQ(TableTitles(*pages[1]).size(), 1u) << "the log's table";
    const CStr error(boost::wformat(L"Error:%s :  %s") % CStr(res::IDS_SCR_RPT_NO_DATASET) % CStr(u"Nowhere"));
    const auto texts = Texts(*pages[2]);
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
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0], CStr(res::IDS_ROPT_REPORT_TITLE).Str());
}

} // namespace

namespace {

TEST_F(ScheduleReportProductionTest, ADataSetPastTheLastTableReportsNoRecordsNotAnotherSetsData) {
    SScrDataSetList sets(1);
    for (int i = 0; i <= 128; ++i) sets.Add(CStr::FromUtf8((boost::format("S%03d") % i).str()));
    ASSERT_EQ(sets.IndexOf(CStr(u"S128")), 128);
    // Table 0 holds one record: one point of two values.
    CScrCollectedData data(nullptr);
    std::string record;
    for (std::uint16_t v : {0, 2, 1, 0, 1, 0}) record += {char(v & 0xFF), char(v >> 8)};
    record.append(12, '\0');
    ASSERT_TRUE(data.AddDataRecord(record));
    CReportModel pages(CStr(u"Pages"));
    struct Case {
        const char16_t* set;
        unsigned message;  // 0: the report's title and its item
    } cases[] = {{u"S128", res::IDS_SCR_RPT_NO_RECORDS}, {u"S001", res::IDS_SCR_RPT_NO_RECORDS}, {u"Other", res::IDS_SCR_RPT_NO_DATASET},
                 {u"S000", 0}};
    for (const Case& c : cases) {
        CScrRptData report(1);
        report.SetDataSetName(CStr(c.set));
        report.InsertItem(std::make_unique<TestReportItem>(1), 0);
        CReportPageData* page = pages.AddPage(CStr(c.set));
        report.Build(*page, pages, nullptr, &sets, &data, nullptr);
        const CheckResultList result = report.GetPassFail(&sets, &data);
        if (c.message == 0) {
            EXPECT_EQ(Texts(*page), (std::vector<std::u16string>{u"Report", u"Item"}));
            EXPECT_TRUE(result.GetEntries().empty());
            continue;
        }
        const CStr error(boost::wformat(L"Error:%s :  %s") % CStr(c.message) % CStr(c.set));
        EXPECT_EQ(Texts(*page), (std::vector<std::u16string>{error.Str()})) << CStr(c.set).ToUtf8();
        ASSERT_EQ(result.GetEntries().size(), 1u);
        EXPECT_EQ(result.GetEntries()[0].GetFlag(3), 1);
    }
}

} // namespace
