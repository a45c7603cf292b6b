// The service-test page of a running schedule: its reports listed, the chosen one's entries and
// the log report's view in the page's pane.

#include "editor/lists/CVHComboBoxField.h"
#include "platform/ui/TestKit.h"
#include "report/windows/ReportItemViews.h"
#include "schedule/document/CScrSample.h"
#include "schedule/servicetest/CServiceTestAnalysisState.h"
#include "schedule/servicetest/CServiceTestAnalysisStateView.h"
#include "schedule/servicetest/CServiceTestSelectSamplesState.h"
#include "schedule/servicetest/CUserDiagWizard.h"
#include "schedule/tests/ServiceTestSupport.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptDataView.h"
#include "scriptreports/CScrRptLog.h"
#include "scriptreports/CScrRptLogView.h"
#include "report/windows/CReportPageWin.h"
#include "scriptreports/RegisterScheduleReports.h"

#include <gtest/gtest.h>

namespace {

class ServiceTestReportPageTest : public sttest::ServiceTestFixture {};

TEST_F(ServiceTestReportPageTest, ThePageListsTheEnabledReportsAndShowsTheLog) {
    RegisterScheduleReports();
    RegisterReportItemViews();
    const CFileSpec file = Schedule("ini/service/template/leak.KRX-412", 2);
    {
        CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
        CScrRptList& list = schedule.GetReportOptions()->GetReportList();
        auto off = std::make_unique<CScrRptData>(1);
        off->SetName(CStr(u"Off"));
        off->SetEnabled(false);
        list.InsertAt(std::move(off), 0);
        auto log = std::make_unique<CScrRptLog>();
        log->SetName(CStr(u"Run log"));
        list.InsertAt(std::move(log), 1);
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    CUserDiagWizard wizard(2, &transport, config);
    OpenWindow(&wizard);
    wizard.SetFrame(window->Header());
    wizard.Enter();
    auto* select = dynamic_cast<CServiceTestSelectSamplesState*>(wizard.GetCurrentState());
    ASSERT_NE(select, nullptr);
    select->OnScriptChanged(file);
    wizard.OnButton(1);
    ui::test::ProcessPending();
    CServiceTestAnalysisState* state = wizard.GetAnalysisState();
    ASSERT_NE(state, nullptr);
    CServiceTestAnalysisStateView* page = state->GetView();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetItemIndexes(), (std::vector<int>{1})) << "only the enabled report";
    auto* viewer = dynamic_cast<CScrRptDataView*>(page->GetViewer());
    ASSERT_NE(viewer, nullptr);
    auto* logView = dynamic_cast<CScrRptLogView*>(viewer->GetCurrentView());
    ASSERT_NE(logView, nullptr);
    EXPECT_EQ(logView->GetPageWin()->GetItemWindows().size(), 1u) << "the log table's window";
    wizard.SetFrame(nullptr);
}

} // namespace
