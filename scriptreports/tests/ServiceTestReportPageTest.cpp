// The service-test page of a running schedule: its reports listed, the chosen one's entries and
// the log report's view in the page's pane.

#include "datafiles/CSampleLog.h"
#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CTimeStamp.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"
#include "reportwindows/ReportItemViews.h"
#include "resources/ids/ServiceTest.h"
#include "schedule/servicetest/CScrResultBody.h"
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
#include "reportwindows/CReportPageWin.h"
#include "scriptreports/RegisterScheduleReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

// Adds nothing to the shared fixture but gives these tests their own suite name; the transport,
// configuration and host window used below are inherited.
class ServiceTestReportPageTest : public sttest::ServiceTestFixture {};

TEST_F(ServiceTestReportPageTest, ThePageListsTheEnabledReportsAndShowsTheLog) {
    RegisterScheduleReports();
    RegisterReportItemViews();
    const CFileSpec file = Schedule("ini/service/template/leak.KRX-412", 2);
    {
        // The schedule is opened exclusively inside its own block, so this object is destroyed
        // before the wizard is given the same file.
        CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
        CScrRptList& list = schedule.GetReportOptions()->GetReportList();
        auto off = std::make_unique<CScrRptData>(1);
        off->SetName(CStr(u"Off"));
        off->SetEnabled(false);
        list.InsertAt(std::move(off), 0);
        // Enabled is not set here, so the test also relies on a new log report being enabled from
        // the start.
        auto log = std::make_unique<CScrRptLog>();
        log->SetName(CStr(u"Run log"));
        list.InsertAt(std::move(log), 1);
        // The wizard gets only the file, so the two reports must be stored before it starts; a
        // failed save ends the test here.
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    CUserDiagWizard wizard(2, &transport, config);
    OpenWindow(&wizard);
    wizard.SetFrame(window->Header());
    wizard.Enter();
    auto* select = dynamic_cast<CServiceTestSelectSamplesState*>(wizard.GetCurrentState());
    ASSERT_NE(select, nullptr);
    // The schedule has to be chosen before the button is pressed, since the button moves the
    // wizard on to the analysis state that the test asks for next.
    select->OnScriptChanged(file);
    wizard.OnButton(1);
    ui::test::ProcessPending();
    CServiceTestAnalysisState* state = wizard.GetAnalysisState();
    ASSERT_NE(state, nullptr);
    CServiceTestAnalysisStateView* page = state->GetView();
    ASSERT_NE(page, nullptr);
    // The entry is a position in the whole report list: the disabled report holds 0 and the log 1.
    // A page that renumbered its rows would give {0}, and one that ignored the enabled flag {0,
    // 1}.
    EXPECT_EQ(page->GetItemIndexes(), (std::vector<int>{1})) << "only the enabled report";
    auto* viewer = dynamic_cast<CScrRptDataView*>(page->GetViewer());
    ASSERT_NE(viewer, nullptr);
    auto* logView = dynamic_cast<CScrRptLogView*>(viewer->GetCurrentView());
    ASSERT_NE(logView, nullptr);
    EXPECT_EQ(logView->GetPageWin()->GetItemWindows().size(), 1u) << "the log table's window";

    // The view shows: its page window lies in the upper pane, fitted to it, and the viewer's
    // own window (the page's whole client area) is hidden so it paints over nothing.
    const ui::HWND pane = ui::test::Control(*page, res::IDC_ST_UPPER_PANE);
    ASSERT_NE(pane, ui::HWND{});
    EXPECT_EQ(logView->GetPageWin()->GetParentHandle(), pane);
    EXPECT_NE(logView->GetPageWin()->GetStyle() & ui::WS_VISIBLE, 0u);
    EXPECT_EQ(viewer->GetStyle() & ui::WS_VISIBLE, 0u);
    const ui::Rect paneRect = ui::FromHandle(pane)->GetClientRect();
    // Comparing widths says nothing about height, so this rules out a pane collapsed to a strip.
    EXPECT_GT(paneRect.Height(), 40);
    EXPECT_EQ(logView->GetPageWin()->GetWindowRect().Width(), paneRect.Width()) << "fitted to the pane";

    // The log the run writes reaches the page.
    auto sampleLog = state->GetSchedule()->GetSampleLog();
    ASSERT_NE(sampleLog, nullptr);
    CTimeStamp now;
    for (const char16_t* text : {u"Degas started", u"Leak test: pressure rise 0.02 mmHg/min", u"Leak test passed"})
        sampleLog->AddEntry(now, CStr(text));
    // Lets queued updates run before the picture is taken, so that it can show the new entries.
    ui::test::ProcessPending();
    {
        // Each parent_path drops one component: from "a/b/c" the picture goes to "a/screenshots".
        // With a trailing slash the first step would remove only the slash.
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(ui::test::GrabPng(page->GetHandle(), (folder / "ServiceTestLogView.png").string()));
    }
    // The wizard was handed the header of a window it does not own, so the link is cut before the
    // wizard goes out of scope.
    wizard.SetFrame(nullptr);
}

} // namespace
