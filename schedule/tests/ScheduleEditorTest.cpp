// The schedule family's documents opened in their document windows as the main frame's open
// command does: the page each kind shows and what it shows.

#include "editor/tests/ContainerTestSupport.h"

#include "datafiles/DataObjectRegistry.h"
#include "editor/containers/CContainer.h"
#include "platform/sys/ProgramFolder.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/CScrSample.h"
#include "schedule/editors/ScheduleEditors.h"
#include "schedule/tests/TestSteps.h"

#include <gtest/gtest.h>

namespace {

class ScheduleEditorTest : public ContainerWindowTest {
protected:
    void SetUp() override {
        ContainerWindowTest::SetUp();
        // Filling the unit's registry registers the schedule kinds and their factories.
        teststeps::RegisterTestSteps();
    }
    void TearDown() override {
        container.reset();
        ContainerWindowTest::TearDown();
    }
    CVHEditor* Show(const std::filesystem::path& p) {
        CCoordSubset* doc = CreateObjectFromFile(Spec(p), VHI_EXCLUSIVE, false);
        EXPECT_NE(doc, nullptr);
        if (!doc) return nullptr;
        container = std::make_unique<CContainer>(doc, true);
        EXPECT_TRUE(container->CreateChildFrame({0, 0, 700, 400}));
        ui::test::ProcessPending();
        return container->GetEditors().empty() ? nullptr : container->GetEditors().at(0);
    }
    static std::u16string Text(CVHEditor* editor, int id) {
        return editor && editor->GetDlgItem(id) ? editor->GetDlgItem(id)->GetWindowText() : std::u16string();
    }

    ScopedStepRegistries registries;
    ScopedDataObjectRegistry types;
};

TEST_F(ScheduleEditorTest, EachKindOpensInItsPage) {
    const auto schedulePath = dir / "leak.KRX-412";
    const auto conditionsPath = dir / "leak.SAC-412";
    {
        CScrSample schedule(1, Spec(schedulePath), VHI_EXCLUSIVE, false);
        schedule.GetScrSampleInfo()->SetUserValue(1, u"Leak check");
        schedule.GetScrSampleInfo()->SetNameText(u"LK");
        schedule.GetConditions()->SetComment(u"Leak conditions");
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
        CScrAnalysisCond alone(1, Spec(conditionsPath), VHI_EXCLUSIVE);
        alone.SetComment(u"Alone");
        ASSERT_TRUE(alone.SaveAs(CFileSpec()));
    }
    CVHEditor* page = Show(schedulePath);
    ASSERT_NE(dynamic_cast<CScrSimpleSampleEditor*>(page), nullptr);
    EXPECT_EQ(Text(page, res::IDC_SCR_TEST), u"Leak check");
    EXPECT_EQ(Text(page, res::IDC_SCR_TEST_LABEL), u"Test");
    EXPECT_EQ(Text(page, res::IDC_SCR_NAME), u"LK");
    EXPECT_EQ(Text(page, res::IDC_SCR_CONDITIONS), u"Leak conditions");
    {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        const auto shot = folder / "ScheduleEditor.png";
        std::filesystem::remove(shot);
        ASSERT_TRUE(ui::test::GrabPng(page->GetHandle(), shot.string()));
    }
    container.reset();
    ui::test::ProcessPending();

    page = Show(conditionsPath);
    ASSERT_NE(dynamic_cast<CScrAnalysisCondEditor*>(page), nullptr);
    EXPECT_EQ(Text(page, res::IDC_SCR_COND_DESCRIPTION), u"Alone");
}

} // namespace
