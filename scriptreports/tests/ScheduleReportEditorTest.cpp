// The report list on its real page: adding, cancelling, moving, deleting and importing reports,
// and the list's keys.

#include "editor/tests/ContainerTestSupport.h"

#include "datafiles/DataObjectRegistry.h"
#include "editor/containers/CContainer.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrSample.h"
#include "schedule/editors/CScrRptListField.h"
#include "schedule/editors/CScrRptListSubEdit.h"
#include "schedule/editors/ScheduleEditors.h"
#include "schedule/tests/TestSteps.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptLog.h"
#include "scriptreports/RegisterScheduleReports.h"

#include <gtest/gtest.h>

namespace {

// Drives a schedule's report list through a real container window: buttons are clicked, keys
// passed to the list field and dialogs answered, with the list model checked along the way. The
// fixture registers the step and report types and opens a saved file through ShowReportOptions.
// The single test is one long sequence in which the steps build on the list and selection left by
// earlier ones, so inserting or reordering a step changes the indices expected further down.
class ScheduleReportEditorTest : public ContainerWindowTest {
protected:
    void SetUp() override {
        ContainerWindowTest::SetUp();
        teststeps::RegisterTestSteps();
        RegisterScheduleReports();
    }
    void TearDown() override {
        // The container goes before the base fixture's teardown, and with it the editors the test
        // held raw pointers to.
        container.reset();
        ContainerWindowTest::TearDown();
    }
    // Null means the file did not open or the editor at index 3 is of another type. The fixture
    // keeps the container, so the returned pointer must not be used after TearDown resets it.
    CScrReportOptEditor* ShowReportOptions(const std::filesystem::path& p) {
        CCoordSubset* doc = CreateObjectFromFile(Spec(p), VHI_EXCLUSIVE, false);
        if (!doc) return nullptr;
        container = std::make_unique<CContainer>(doc, true);
        EXPECT_TRUE(container->CreateChildFrame({0, 0, 820, 560}));
        ui::test::ProcessPending();
        container->LayoutEditors(true);
        container->SelectEditor(3, false);
        ui::test::ProcessPending();
        return dynamic_cast<CScrReportOptEditor*>(container->GetEditors().at(3));
    }
    static std::vector<std::u16string> Names(const CScrRptList& list) {
        std::vector<std::u16string> names;
        for (std::size_t i = 0; i < list.GetCount(); ++i) names.push_back(list.GetAt(i)->GetName().Str());
        return names;
    }

    ScopedStepRegistries registries;
    ScopedDataObjectRegistry types;
};

TEST_F(ScheduleReportEditorTest, ReportsAreAddedMovedDeletedAndImportedThroughTheList) {
    const auto path = dir / "reports.KRX-412";
    {
        // Held exclusively, so this block must end and release the file before the editor opens it
        // exclusively too.
        CScrSample schedule(1, Spec(path), VHI_EXCLUSIVE, false);
        CScrRptList& list = schedule.GetReportOptions()->GetReportList();
        auto log = std::make_unique<CScrRptLog>();
        log->SetName(CStr(u"Log"));
        list.InsertAt(std::move(log), 0);
        auto data = std::make_unique<CScrRptData>(1);
        data->SetName(CStr(u"Rates"));
        list.InsertAt(std::move(data), 1);
        auto off = std::make_unique<CScrRptData>(1);
        off->SetName(CStr(u"Off"));
        off->SetEnabled(false);
        list.InsertAt(std::move(off), 2);
        // The empty spec saves to the schedule's own file, the one ShowReportOptions opens next.
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    CScrReportOptEditor* editor = ShowReportOptions(path);
    ASSERT_NE(editor, nullptr);
    CScrRptListSubEdit* sub = editor->GetReportListEditor();
    ASSERT_NE(sub, nullptr);
    CScrRptListField* field = sub->GetListField();
    ASSERT_NE(field, nullptr);
    CScrRptList& list = *field->GetList();
    const ui::HWND box = field->GetHandle();
    EXPECT_EQ(ui::SendMessage(box, ui::LB_GETCOUNT), 4) << "three reports and the empty row";
    // Check marks mirror the enabled flag: row 2 is Off, the one saved disabled.
    EXPECT_TRUE(field->IsCheckListItemChecked(0));
    EXPECT_FALSE(field->IsCheckListItemChecked(2));
    {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(ui::test::GrabPng(editor->GetHandle(), (folder / "ScheduleReportList.png").string()));
    }

    // Add on the empty row appends; on row 0 it inserts before the first.
    field->SetCurSel(3, true);
    ui::test::Click(ui::test::Control(*editor, res::IDC_SCR_RPT_ADD_LOG));
    field->SetCurSel(0, true);
    ui::test::Click(ui::test::Control(*editor, res::IDC_SCR_RPT_ADD_LOG));
    const std::u16string log = CStr(res::IDS_SAMPLE_LOG_TITLE).Str();
    // From Log, Rates, Off the first click puts a log at index 3, the second one at index 0, which
    // makes five.
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{log, u"Log", u"Rates", u"Off", log}));
    EXPECT_TRUE(editor->IsModified());

    // A cancelled editor inserts nothing.
    script.AnswerDialog([](ui::Dialog& d) { ui::test::Click(ui::test::Control(d, ui::IDCANCEL)); });
    // The answer is queued before the click that raises the dialog; Done() keeps the unchanged
    // count from passing merely because no dialog came up.
    ui::test::Click(ui::test::Control(*editor, res::IDC_SCR_RPT_ADD_DATA));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(list.GetCount(), 5);

    // Moving the first up sets no modified flag; moving down does.
    editor->SetModified(false);
    EXPECT_FALSE(sub->MoveReport(true, 0));
    EXPECT_FALSE(sub->MoveReport(false, 4));
    EXPECT_FALSE(editor->IsModified());
    // Log goes from 1 to 2, past Rates, and the selection follows it.
    EXPECT_TRUE(sub->MoveReport(false, 1));
    EXPECT_EQ(Names(list)[2], u"Log");
    EXPECT_EQ(field->GetCurSel(), 2);
    EXPECT_TRUE(editor->IsModified());

    // Down alone moves the selection; Ctrl+Down asks the page to move the report.
    EXPECT_EQ(field->VKeyToItem(40, 2), -2);
    EXPECT_EQ(field->GetCurSel(), 3);
    const auto beforeMove = Names(list);
    {
        ui::test::HeldKeys ctrl(ui::test::kCtrl);
        EXPECT_EQ(field->VKeyToItem(40, 3), -2);
    }
    // The key only requests the move, so pending messages must run before the list is checked: Off
    // and the log behind it trade places 3 and 4.
    ui::test::ProcessPending();
    EXPECT_EQ(Names(list)[4], beforeMove[3]);
    EXPECT_EQ(Names(list)[3], beforeMove[4]);
    EXPECT_EQ(field->GetCurSel(), 4);
    // -1 leaves the key to the list box's default action, where -2 above reports it as fully
    // handled.
    EXPECT_EQ(field->VKeyToItem(65, 3), -1);

    field->SetCurSel(3, true);
    // Delete all answered No keeps every report.
    script.AnswerMessageBox(ui::IDNO);
    ui::test::Click(ui::test::Control(*editor, res::IDC_SCR_RPT_DELETE_ALL));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(list.GetCount(), 5);

    // A double-click on the empty row adds a data report once its editor is confirmed.
    field->SetCurSel(5, true);
    script.AnswerDialog([](ui::Dialog& d) { ui::test::Click(ui::test::Control(d, ui::IDOK)); });
    // With five reports the empty row is index 5, so the new one lands there.
    EXPECT_TRUE(sub->EditSelected());
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(list.GetCount(), 6);
    EXPECT_EQ(list.GetAt(5)->GetKind(), CScrRpt::kData);

    // The import inserts copies at the selection.
    CScrRptList other(1);
    auto imported = std::make_unique<CScrRptData>(1);
    imported->SetName(CStr(u"Imported"));
    other.InsertAt(std::move(imported), 0);
    field->SetCurSel(1, true);
    sub->InsertCopies(other);
    ASSERT_EQ(list.GetCount(), 7);
    EXPECT_EQ(Names(list)[1], u"Imported");
    // Different objects: the list has its own copy and the source list still owns the original.
    EXPECT_NE(list.GetAt(1), other.GetAt(0));

    // Unchecking a row disables its report.
    field->SetCurSel(0, true);
    // Row 0 must be selected again after the deletion, since the toggle below acts on the
    // selection and is checked against report 0.
    sub->DeleteSelected();
    EXPECT_EQ(list.GetCount(), 6);
    const bool before = list.GetAt(0)->IsEnabled();
    field->ToggleSelectedEnabled();
    EXPECT_NE(list.GetAt(0)->IsEnabled(), before);
}

} // namespace
