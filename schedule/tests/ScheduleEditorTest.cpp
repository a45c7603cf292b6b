// The schedule family's documents opened in their document windows as the main frame's open
// command does: the page each kind shows and what it shows.

#include "editor/tests/ContainerTestSupport.h"

#include "datafiles/DataObjectRegistry.h"
#include "editor/containers/CContainer.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Messages.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/CScrRptList.h"
#include "schedule/editors/CScrAnlScriptSubedit.h"
#include "schedule/editors/CScrRptListSubEdit.h"
#include "schedule/editors/CScrSmpInfoEditor.h"
#include "schedule/editors/ScheduleEditors.h"
#include "schedule/editors/ScheduleSubEditors.h"
#include "schedule/tests/TestSteps.h"

#include <gtest/gtest.h>

namespace {

// Opens schedule documents in real container windows and checks both the controls and the objects
// behind them. Each test first writes its files into the test folder, then Show loads one, wraps
// it in the container and hands back its first page. Text reads what a control displays, while the
// page's own accessors reach the document, so a test can compare the two. The container has to be
// let go before the same file is opened again, since the documents are opened exclusively.
class ScheduleEditorTest : public ContainerWindowTest {
protected:
    void SetUp() override {
        ContainerWindowTest::SetUp();
        // Filling the unit's registry registers the schedule kinds and their factories.
        teststeps::RegisterTestSteps();
    }
    // The window and its pages go before the base fixture takes down what it set up.
    void TearDown() override {
        container.reset();
        ContainerWindowTest::TearDown();
    }
    // Returns null when the file does not load, which also records a test failure, or when the
    // container has no pages. The returned page is used only while this container lives.
    CVHEditor* Show(const std::filesystem::path& p) {
        CCoordSubset* doc = CreateObjectFromFile(Spec(p), VHI_EXCLUSIVE, false);
        EXPECT_NE(doc, nullptr);
        if (!doc) return nullptr;
        container = std::make_unique<CContainer>(doc, true);
        EXPECT_TRUE(container->CreateChildFrame({0, 0, 820, 560}));
        ui::test::ProcessPending();
        return container->GetEditors().empty() ? nullptr : container->GetEditors().at(0);
    }
    // A null editor or a missing control reads as an empty string, so a comparison with expected
    // text fails instead of crashing.
    static std::u16string Text(CVHEditor* editor, int id) {
        return editor && editor->GetDlgItem(id) ? editor->GetDlgItem(id)->GetWindowText() : std::u16string();
    }

    // Both members exist before SetUp registers the kinds and outlast TearDown, so the container
    // is destroyed while they still stand.
    ScopedStepRegistries registries;
    ScopedDataObjectRegistry types;
};

TEST_F(ScheduleEditorTest, EachKindOpensInItsPage) {
    const auto schedulePath = dir / "leak.KRX-412";
    const auto conditionsPath = dir / "leak.SAC-412";
    {
        // The block ends the lives of both writers before Show opens the same paths exclusively.
        CScrSample schedule(1, Spec(schedulePath), VHI_EXCLUSIVE, false);
        schedule.GetScrSampleInfo()->SetUserValue(1, u"Leak check");
        schedule.GetScrSampleInfo()->SetNameText(u"LK");
        schedule.GetConditions()->SetComment(u"Leak conditions");
        // The default CFileSpec names no other target; the test relies on the data landing at the
        // path given to the constructor.
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
        CScrAnalysisCond alone(1, Spec(conditionsPath), VHI_EXCLUSIVE);
        alone.SetComment(u"Alone");
        ASSERT_TRUE(alone.SaveAs(CFileSpec()));
    }
    CVHEditor* page = Show(schedulePath);
    // A dynamic_cast of null gives null, so this one assertion covers both a failed open and a
    // wrong page.
    ASSERT_NE(dynamic_cast<CScrSimpleSampleEditor*>(page), nullptr);
    EXPECT_EQ(Text(page, res::IDC_SCR_TEST), u"Leak check");
    EXPECT_EQ(Text(page, res::IDC_SCR_TEST_LABEL), u"Test");
    EXPECT_EQ(Text(page, res::IDC_SCR_NAME), u"LK");
    EXPECT_EQ(Text(page, CScrAnalysisCondNoviceSubEditor::kCombo), u"Leak conditions");
    {
        // Two parent steps up from the program folder: /w/build/bin gives /w/screenshots. A
        // trailing separator uses up one step, so /w/build/bin/ gives /w/build/screenshots.
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        const auto shot = folder / "ScheduleEditor.png";
        // Removing an absent file is no error, and a picture left by an earlier run cannot pass
        // for this one.
        std::filesystem::remove(shot);
        ASSERT_TRUE(ui::test::GrabPng(page->GetHandle(), shot.string()));
    }
    // From here until the next Show, page must not be used.
    container.reset();
    ui::test::ProcessPending();

    page = Show(conditionsPath);
    ASSERT_NE(dynamic_cast<CScrAnalysisCondEditor*>(page), nullptr);
    EXPECT_EQ(Text(page, res::IDC_SCR_COND_DESCRIPTION), u"Alone");
}

} // namespace

namespace {

TEST_F(ScheduleEditorTest, ThePartPagesFollowTheSchedulePageAndTheSampleInformationKeepsItsLimits) {
    const auto schedulePath = dir / "info.KRX-412";
    {
        CScrSample schedule(1, Spec(schedulePath), VHI_EXCLUSIVE, false);
        schedule.GetScrSampleInfo()->SetUserValue(1, u"Leak check");
        schedule.GetScrSampleInfo()->SetNameText(u"LK");
        schedule.GetScrSampleInfo()->count = 0;  // below the field's range
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    ASSERT_NE(Show(schedulePath), nullptr);
    const auto& pages = container->GetEditors();
    // Asserted rather than expected, because the at() calls below need indexes 0 to 3.
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_NE(dynamic_cast<CScrSimpleSampleEditor*>(pages.at(0)), nullptr);
    auto* info = dynamic_cast<CScrSmpInfoEditor*>(pages.at(1));
    ASSERT_NE(info, nullptr);
    EXPECT_NE(dynamic_cast<CScrAnalysisCondEditor*>(pages.at(2)), nullptr);
    EXPECT_NE(dynamic_cast<CScrReportOptEditor*>(pages.at(3)), nullptr);
    // A window counts as visible only when its parents are too, so page 1 is selected before the
    // visibility checks.
    container->LayoutEditors(true);
    container->SelectEditor(1, false);
    ui::test::ProcessPending();

    // The count moved into its range when the field attached; the name text holds two characters.
    EXPECT_EQ(info->GetScrInformation()->count, 1);
    EXPECT_EQ(Text(info, CScrSmpInfoEditor::kCountField), u"1");
    EXPECT_EQ(Text(info, CScrSmpInfoEditor::kNameText), u"LK");
    EXPECT_EQ(info->GetDlgItem(CScrSmpInfoEditor::kNameText)->SendMessage(ui::EM_GETLIMITTEXT), 2);
    EXPECT_TRUE(info->GetDlgItem(CScrSmpInfoEditor::kNameText)->IsWindowVisible());
    // This control exists but stays hidden for this document.
    EXPECT_FALSE(info->GetDlgItem(1066)->IsWindowVisible());

    const ui::HWND count = ui::test::Control(*info, CScrSmpInfoEditor::kCountField);
    ui::test::Focus(count);
    // Selecting from 0 to -1 takes the whole text, so the typed digits replace the 1 instead of
    // joining it.
    ui::SendMessage(count, ui::EM_SETSEL, 0, -1);
    ui::test::Type(count, u"5001");
    // 5001 lies above the range, and the error shows while the focus is still in the field.
    EXPECT_TRUE(info->HasErrors());
    ui::SendMessage(count, ui::EM_SETSEL, 0, -1);
    ui::test::Type(count, u"120");
    ui::test::Click(ui::test::Control(*info, CScrSmpInfoEditor::kConfirmBox));
    // Moving the focus away ends the edit of the count before the document's value is read.
    ui::test::Focus(ui::test::Control(*info, 1012));
    EXPECT_FALSE(info->HasErrors());
    EXPECT_EQ(info->GetScrInformation()->count, 120);
    EXPECT_EQ(info->GetScrInformation()->confirmFlag, 1);
    {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        const auto shot = folder / "ScheduleSampleInfoEditor.png";
        std::filesystem::remove(shot);
        ASSERT_TRUE(ui::test::GrabPng(info->GetHandle(), shot.string()));
    }

    // Saved and read back: the values of the page.
    ASSERT_TRUE(container->SaveFile(false));
    container.reset();
    ui::test::ProcessPending();
    // A fresh object read from disk shows that the values were written and not just held in
    // memory.
    CScrSample reread(1, Spec(schedulePath), VHI_EXCLUSIVE, false);
    EXPECT_EQ(reread.GetScrSampleInfo()->count, 120);
    EXPECT_EQ(reread.GetScrSampleInfo()->confirmFlag, 1);
}

} // namespace

namespace {

TEST_F(ScheduleEditorTest, TheSchedulePageReadsItsConditionsFromAFileAndShowsTheirStepsForViewing) {
    const auto conditionsPath = dir / "leak.SAC-412";
    const auto schedulePath = dir / "run.KRX-412";
    const auto optionsPath = dir / "run.SRO-412";
    {
        CScrAnalysisCond conditions(1, Spec(conditionsPath), VHI_EXCLUSIVE);
        conditions.SetComment(u"Leak conditions");
        conditions.GetScript().InsertStep(std::make_unique<teststeps::RepeatStart>(), 0);
        // The indexes 0 and 1 put the stop after its start.
        conditions.GetScript().InsertStep(MakeRepeatStop(teststeps::kRepeatStop), 1);
        ASSERT_TRUE(conditions.SaveAs(CFileSpec()));
        CScrSample schedule(1, Spec(schedulePath), VHI_EXCLUSIVE, false);
        // Saved without changes, so the default comments of its parts are what later checks
        // compare with.
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    auto* page = dynamic_cast<CScrSimpleSampleEditor*>(Show(schedulePath));
    ASSERT_NE(page, nullptr);
    CScrAnalysisCondNoviceSubEditor* part = page->GetConditionsPart();
    ASSERT_NE(part, nullptr);
    EXPECT_FALSE(part->GetSteps()->IsEditable());

    // A file that does not hold the part: its error, the conditions as they were.
    EXPECT_FALSE(part->LoadPartFromFile(Spec(dir / "missing.SAC-412")));
    // Calling back() on an empty container is undefined, hence the assertion first.
    ASSERT_FALSE(recorded.empty());
    EXPECT_NE(recorded.back().Str().find(u"missing.SAC-412"), std::u16string::npos);
    EXPECT_EQ(page->GetSchedule()->GetConditions()->GetComment(), CStr(u"Script Test Conditions"));

    ASSERT_TRUE(part->LoadPartFromFile(Spec(conditionsPath)));
    EXPECT_EQ(page->GetSchedule()->GetConditions()->GetScript().GetStepCount(), 2);
    EXPECT_EQ(Text(page, CScrAnlScriptSubedit::kStepList).empty(), true);
    // Two steps give three rows: the list holds one row more than the script.
    EXPECT_EQ(page->GetDlgItem(CScrAnlScriptSubedit::kStepList)->SendMessage(ui::LB_GETCOUNT), 3);
    // Reading the part from a file counts as an edit of the schedule.
    EXPECT_TRUE(container->IsModified());

    // The report options' part lends the page the report list's sub-editor: the list with its
    // empty row to add on (the page has no list buttons).
    CScrReportOptNoviceSubEditor* reports = page->GetReportOptionsPart();
    ASSERT_NE(reports, nullptr);
    ASSERT_NE(reports->GetReportList(), nullptr);
    ASSERT_NE(reports->GetReportList()->GetListField(), nullptr);
    const int reportCount = static_cast<int>(page->GetSchedule()->GetReportOptions()->GetReportList().GetCount());
    EXPECT_EQ(page->GetDlgItem(res::IDC_SCR_RPT_LIST)->SendMessage(ui::LB_GETCOUNT), reportCount + 1);

    // The report-options page and its save-as; the choice dialog's Cancel keeps the options.
    container->LayoutEditors(true);
    // Index 3 is the report options page, after the schedule, sample information and conditions
    // pages.
    container->SelectEditor(3, false);
    ui::test::ProcessPending();
    auto* options = dynamic_cast<CScrReportOptEditor*>(container->GetEditors().at(3));
    ASSERT_NE(options, nullptr);
    {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        const auto shot = folder / "ReportOptionsEditor.png";
        std::filesystem::remove(shot);
        ASSERT_TRUE(ui::test::GrabPng(options->GetHandle(), shot.string()));
    }
    ASSERT_TRUE(options->SaveAsFile(Spec(optionsPath)));
    CScrReportOpt& held = *page->GetSchedule()->GetReportOptions();
    // The answer is queued first because the call below does not return until the dialog closes.
    // It alters the options while the dialog is open, so Cancel has something to undo.
    script.AnswerDialog([&held](ui::Dialog& d) {
        EXPECT_EQ(ui::SendMessage(ui::test::Control(d, 2233), ui::LB_GETCOUNT), 0);
        held.SetComment(u"changed while open");
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    EXPECT_FALSE(ChooseScheduleReports(held, &main));
    // The comment set inside the dialog is gone, so Cancel restores the earlier state and does
    // more than skip the dialog's own changes.
    EXPECT_EQ(held.GetComment(), CStr(u"Script Test Report Options"));
    // Shows that the dialog did open and used the queued answer; otherwise the checks inside it
    // would never have run.
    EXPECT_TRUE(script.Done());
    // The saved options open on their own, exclusively, while the container is still alive.
    CScrReportOpt alone(1, Spec(optionsPath), VHI_EXCLUSIVE);
    EXPECT_TRUE(alone.IsOpen());
}

} // namespace
