// The report viewer of the service-test results: its entries, the entry views and the log view
// following the sample log.

#include "editor/tests/ContainerTestSupport.h"

#include "datafiles/CSampleLog.h"
#include "foundation/CTimeStamp.h"
#include "platform/ui/Messages.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/SScrDataSetList.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptDataEdit.h"
#include "scriptreports/CScrRptDataView.h"
#include "scriptreports/CScrRptLog.h"
#include "scriptreports/CScrRptLogView.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/ReportItemViews.h"
#include "reportwindows/CReportPageWin.h"
#include "scriptreports/RegisterScheduleReports.h"
#include "scriptreports/tests/TestReportItem.h"

#include <gtest/gtest.h>

namespace {

// A missing table or one without columns counts as 0 rows, so a test fails on the number instead
// of crashing. The first column stands for the whole table.
std::size_t Rows(const CReportTableData* table) {
    return table && table->GetColumnCount() > 0 ? table->GetColumn(0)->GetColumnDataSet()->GetRowCount() : 0;
}

// The views under test need a list box to fill, and the fixture borrows one from a real data
// report editor. The list is shared by the views of a test, which is why it is emptied before each
// fill.
class ScheduleReportViewerTest : public ContainerWindowTest {
protected:
    // The base comes first because the editor is created as a child of main, and the registrations
    // come before any window that may need them.
    void SetUp() override {
        ContainerWindowTest::SetUp();
        RegisterScheduleReports();
        RegisterTestReportItem();
        RegisterReportItemViews();
        // The data report's editor lends its item list as the viewer's entry list.
        host = std::make_unique<CScrRptDataEdit>(1, &main, holder, nullptr);
        ASSERT_TRUE(host->CreateModeless(&main));
        ui::test::ProcessPending();
    }
    void TearDown() override {
        // A modeless dialog deletes itself when its window goes.
        if (host && host->GetHandle()) host.release()->DestroyWindow();
        host.reset();
        SetScrRptItemMaker(TestReportItem::kKind, {});
        ContainerWindowTest::TearDown();
    }
    // Valid only while host exists, so between SetUp and TearDown.
    CVHListBoxBase& List() { return *host->GetItemList(); }

    // Declared before host, so it is destroyed after the editor that was built on it.
    CScrRptData holder{1};
    std::unique_ptr<CScrRptDataEdit> host;
    SScrDataSetList dataSets{1};
};

TEST_F(ScheduleReportViewerTest, DataReportsListTheirShownItems) {
    CScrRptData report(1);
    for (int i = 0; i < 2; ++i) {
        auto item = std::make_unique<TestReportItem>(1);
        item->hidden = 1;
        report.InsertItem(std::move(item), 0);
    }
    CScrRptDataView hiddenView(report, &main, ui::Rect{}, &dataSets, nullptr, nullptr);
    List().ResetContent();
    EXPECT_EQ(hiddenView.FillItemList(List(), 0), 0);

    // An undefined data set: the shown item is listed, choosing it shows nothing.
    auto shown = std::make_unique<TestReportItem>(1);
    shown->name = CStr(u"Shown");
    // Placed between the two hidden items, so list row 0 stands for report item 1: the view must
    // not take a row number for an item index.
    report.InsertItem(std::move(shown), 1);
    report.SetDataSetName(CStr(u"Nowhere"));
    CScrRptDataView view(report, &main, ui::Rect{}, &dataSets, nullptr, nullptr);
    List().ResetContent();
    ASSERT_EQ(view.FillItemList(List(), 0), 1);
    EXPECT_EQ(List().GetItemText(0), CStr(u"Shown"));
    view.ShowItem(List(), host.get());
    EXPECT_EQ(view.GetCurrentView(), nullptr);
}

TEST_F(ScheduleReportViewerTest, TheLogViewFollowsTheSampleLog) {
    auto log = std::make_shared<CSampleLog>(nullptr);
    // Added before the view exists, so the first count of 1 shows that the view takes in entries
    // already in the log.
    log->AddEntry(CTimeStamp(), CStr(u"first"));
    CScrRptLog report;
    CScrRptDataView view(report, &main, ui::Rect{}, &dataSets, nullptr, log);
    List().ResetContent();
    ASSERT_EQ(view.FillItemList(List(), 0), 1);
    EXPECT_EQ(List().GetItemText(0), report.GetName());
    view.ShowItem(List(), host.get());
    auto* logView = dynamic_cast<CScrRptLogView*>(view.GetCurrentView());
    ASSERT_NE(logView, nullptr);
    EXPECT_EQ(Rows(logView->GetTable()), 1u);
    log->AddEntry(CTimeStamp(), CStr(u"second"));
    ui::test::ProcessPending();
    EXPECT_EQ(Rows(logView->GetTable()), 2u);
    EXPECT_EQ(logView->GetPageWin()->GetItemWindows().size(), 1u) << "the log table's window";

    // A new choice closes the previous view: only the new one hears the log.
    view.ShowItem(List(), host.get());
    auto* second = dynamic_cast<CScrRptLogView*>(view.GetCurrentView());
    ASSERT_NE(second, nullptr);
    log->AddEntry(CTimeStamp(), CStr(u"third"));
    // No messages are pumped here: the row must be in the table by the time AddEntry returns.
    EXPECT_EQ(Rows(second->GetTable()), 3u);
    view.CloseItem();
    EXPECT_EQ(view.GetCurrentView(), nullptr);
    // Has no expectation of its own. It passes when the log no longer calls the closed view.
    log->AddEntry(CTimeStamp(), CStr(u"fourth"));
}

} // namespace
