// The report list on the schedule's report options page offers the summary and the
// Python-computed reports: each button opens that report's editor, and the schedule then
// reports both.

#include "editor/tests/ContainerTestSupport.h"

#include "datafiles/DataObjectRegistry.h"
#include "editor/containers/CContainer.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/Schedule.h"
#include "resources/ids/ScriptedReports.h"
#include "schedule/document/CScrSample.h"
#include "schedule/editors/CScrRptListField.h"
#include "schedule/editors/CScrRptListSubEdit.h"
#include "schedule/editors/ScheduleEditors.h"
#include "schedule/tests/TestSteps.h"
#include "scriptreports/RegisterScheduleReports.h"
#include "udr/CScrRptUDR.h"
#include "udr/editors/CScrUDRDialog.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Fixture for tests that drive a schedule in a container window. The two scoped registries are
// members, so they exist before SetUp fills in the registrations and are destroyed only after
// TearDown has dropped the container.
class ScheduleReportListTest : public ContainerWindowTest {
protected:
    void SetUp() override {
        ContainerWindowTest::SetUp();
        teststeps::RegisterTestSteps();
        RegisterScheduleReports();
        RegisterScheduleScriptReport();
    }
    void TearDown() override {
        // The container goes first, while the base fixture's set-up and the registrations made in
        // SetUp still stand.
        container.reset();
        ContainerWindowTest::TearDown();
    }
    ScopedStepRegistries registries;
    ScopedDataObjectRegistry types;
};

TEST_F(ScheduleReportListTest, SummaryAndPythonReportsAreAddedThroughTheirButtonsAndEditors) {
    const auto path = dir / "both.KRX-412";
    {
        // The inner scope ends this object before the same path is opened again with exclusive
        // access below.
        CScrSample schedule(1, Spec(path), VHI_EXCLUSIVE, false);
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    CCoordSubset* doc = CreateObjectFromFile(Spec(path), VHI_EXCLUSIVE, false);
    ASSERT_NE(doc, nullptr);
    container = std::make_unique<CContainer>(doc, true);
    ASSERT_TRUE(container->CreateChildFrame({0, 0, 820, 560}));
    ui::test::ProcessPending();
    container->LayoutEditors(true);
    // Editors are picked by position. If index 3 stops being the report options editor, the cast
    // below gives null and the assertion ends the test there.
    container->SelectEditor(3, false);
    ui::test::ProcessPending();
    auto* editor = dynamic_cast<CScrReportOptEditor*>(container->GetEditors().at(3));
    ASSERT_NE(editor, nullptr);
    // This refers to the editor's live list, so the counts and entries read after each click show
    // what the dialogs inserted. It must not be used once the container is reset.
    CScrRptList& list = *editor->GetReportListEditor()->GetListField()->GetList();

    // Each button opens its report's editor; OK there inserts the report at the selection.
    std::vector<int> opened;
    for (const int button : {res::IDC_SCR_RPT_ADD_SUMMARY, res::IDC_SCR_RPT_ADD_SCRIPT}) {
        const ui::HWND control = ui::test::Control(*editor, button);
        ASSERT_NE(control, ui::HWND{}) << button;
        EXPECT_TRUE(ui::FromHandle(control)->IsWindowVisible()) << button;
        // The answer is set up before the click because the dialog opens while the click is
        // handled; Done() right after it confirms that the dialog came and was answered.
        script.AnswerDialog([&](ui::Dialog& d) {
            opened.push_back(static_cast<int>(d.GetTemplateId()));
            ui::test::Click(ui::test::Control(d, ui::IDOK));
        });
        // Selecting one past the last entry makes each report go to the end: index 0 on the first
        // pass, 1 on the second. The kind checks after the loop rely on this order.
        editor->GetReportListEditor()->GetListField()->SetCurSel(static_cast<int>(list.GetCount()), true);
        ui::test::Click(control);
        EXPECT_TRUE(script.Done()) << button;
    }
    EXPECT_EQ(opened, (std::vector<int>{1300, NScr::CUDRDialog::kTemplateId}));
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetAt(0)->GetKind(), CScrRpt::kSummary);
    EXPECT_EQ(list.GetAt(1)->GetKind(), CScrRpt::kScript);
    EXPECT_TRUE(editor->IsModified());

    // Saved and reopened, the schedule reports both: their settings follow the report options.
    const CStr summaryName = list.GetAt(0)->GetName(), scriptName = list.GetAt(1)->GetName();
    ASSERT_TRUE(container->SaveFile(true));
    // Closing the container ends the exclusive opening before the shared one below. The names were
    // copied beforehand because the list goes away with the editor.
    container.reset();
    CScrSample reopened(1, Spec(path), VHI_SHARE, false);
    ASSERT_TRUE(reopened.IsOpen());
    const CScrRptList& saved = reopened.GetReportOptions()->GetReportList();
    ASSERT_EQ(saved.GetCount(), 2u);
    EXPECT_EQ(saved.GetAt(0)->GetKind(), CScrRpt::kSummary);
    EXPECT_EQ(saved.GetAt(1)->GetKind(), CScrRpt::kScript);
    CReportModel listing(CStr(u"Listing"));
    CReportPageData* page = listing.AddPage(CStr(u"Settings"));
    reopened.GetReportOptions()->AddReportPart(*page, nullptr);
    std::vector<std::u16string> titles, values;
    for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it) {
        const auto* table = dynamic_cast<const CReportTableData*>(it->get());
        // Page items that are not tables are skipped.
        if (!table) continue;
        titles.push_back(table->GetTitle().GetText().Str());
        // Titles are taken from every table, but values only from tables with a second column,
        // since index 1 would otherwise not exist.
        if (table->GetColumnCount() > 1)
            for (const CTableCellText& cell : table->GetColumn(1)->GetColumnDataSet()->GetCells()) values.push_back(cell.GetText().Str());
    }
    // The two reports are recognised differently: the summary's name must be a whole cell in a
    // second column, while the script's name must follow the settings title text in a table title,
    // matched in full.
    EXPECT_NE(std::find(values.begin(), values.end(), summaryName.Str()), values.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), (CStr(res::IDS_UDR_SCHEDULE_SETTINGS_TITLE) + scriptName).Str()), titles.end());
}

} // namespace
