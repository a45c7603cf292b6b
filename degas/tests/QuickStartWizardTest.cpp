// The quick-start wizard on a started simulated unit, in the program's loop: its working copies
// beside the unit's state file, the conditions editor opened from a port's row, the revert, the
// question on leaving (drop or keep), and the unit's own quick start meanwhile.

#include "degas/CDegasCond.h"
#include "degas/runs/CWizTypeQuickStart.h"
#include "degas/runs/DegasRunData.h"
#include "degas/tests/DegasRunProgramFixture.h"
#include "editor/wizard/CWizzardView.h"
#include "instrument/CWizConfMon.h"
#include "instrument/CWizConfMonWizard.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class QuickStartWizardRun : public degas_program_test::DegasRunEndToEnd {
protected:
    CWizConfMon* Wizard() {
        for (const auto& c : System(0)->GetControllers())
            if (auto* wiz = dynamic_cast<CWizConfMon*>(c.get()); wiz && wiz->GetType()->GetSubsetId() == 1393) return wiz;
        return nullptr;
    }
    CWizTypeQuickStart& Type() { return *dynamic_cast<CWizTypeQuickStart*>(Wizard()->GetType().get()); }
    CWizTypeSelect::CView* Page() {
        CWizzardView* view = Wizard()->GetWizard() ? Wizard()->GetWizard()->GetView() : nullptr;
        return view ? dynamic_cast<CWizTypeSelect::CView*>(view->GetPage()) : nullptr;
    }
    std::u16string Text(int id) { return ui::FromHandle(Page()->GetDlgItemHandle(id))->GetWindowText(); }
    bool Enabled(int id) { return ui::FromHandle(Page()->GetDlgItemHandle(id))->IsWindowEnabled(); }
    std::filesystem::path Folder() { return std::filesystem::path(Config().GetStateFileSpec().GetFolderPath().ToUtf8()); }
    double Kept(int port) { return Controller()->GetQuickStartConditions(port)->m_evacTime.Get(); }
    // The kept conditions of `port` as the ".cfg" file holds them.
    double Stored(int port) {
        CDegasCond c(Config().GetConfigurationFile(), 2, static_cast<std::uint16_t>(1386 + port));
        EXPECT_TRUE(c.IsOpen());
        return c.m_evacTime.Get();
    }
    // Edits port `port`'s working copy in its editor (opened by the row's button) and closes it.
    void Edit(int port, double evacTime) {
        ui::test::Click(Page()->GetDlgItemHandle(130 + port));
        CContainer* editor = Type().GetEditor();
        ASSERT_NE(editor, nullptr);
        for (int id : {130, 131, 135}) EXPECT_FALSE(Enabled(id));
        EXPECT_FALSE(Wizard()->GetWizard()->IsButtonEnabled(0));
        Type().GetWorkingCopy(port)->m_evacTime.Set(evacTime);
        editor->SetModified(true);
        ASSERT_TRUE(editor->SaveFile(true));
        ASSERT_TRUE(editor->CloseFrame(0));
        ui::Application::Instance().ProcessPending();
        EXPECT_EQ(Type().GetEditor(), nullptr);
        EXPECT_TRUE(Enabled(130 + port));
        EXPECT_TRUE(Wizard()->GetWizard()->IsButtonEnabled(0));
    }
    bool Asked() {
        for (const auto& e : shown)
            if (e.text.Str().find(u"Drop the changes") != std::u16string::npos) return true;
        return false;
    }
};

} // namespace

TEST_F(QuickStartWizardRun, WorkingCopiesTakeTheFirstFreeNameAndOnlyTheirOwnFilesGo) {
    Start();
    for (const char* name : {"QSTEMP0.DEG", "QSTEMP1.DEG"}) std::ofstream(Folder() / name) << "another's";
    Controller()->GetQuickStartConditions(0)->SetComment(u"Kept on port 1");
    Command(3134);
    ASSERT_NE(Page(), nullptr);
    // The page does not block the controller.
    EXPECT_TRUE(Controller()->CanStart());
    const std::vector<std::pair<int, std::string>> names = {{0, "QSTEMP2.DEG"}, {1, "QSTEMP100.DEG"}, {5, "QSTEMP500.DEG"}};
    for (const auto& [port, name] : names) {
        ASSERT_NE(Type().GetWorkingCopy(port), nullptr) << port;
        EXPECT_EQ(Type().GetWorkingCopy(port)->GetFileSpec().GetFileName().ToUtf8(), name);
        EXPECT_TRUE(std::filesystem::exists(Folder() / name));
    }
    EXPECT_EQ(Text(120), u"Kept on port 1");
    EXPECT_TRUE(Enabled(130));
    CWizConfMonWizard& w = *Wizard()->GetWizard();
    EXPECT_FALSE(w.IsButtonEnabled(0));
    EXPECT_EQ(w.GetButtonText(0), u"&Revert");
    EXPECT_EQ(w.GetButtonText(3), u"&Finish");
    {
        const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(ui::test::GrabFramedPng(Wizard()->GetFrame()->GetHandle(), (shots / "QuickStartWizard.png").string()));
    }
    // Nothing edited: leaving asks nothing; the copies' files go, the others' stay.
    w.OnButton(3);
    ui::Application::Instance().ProcessPending();
    EXPECT_EQ(Wizard()->GetFrame(), nullptr);
    EXPECT_FALSE(Asked());
    for (const auto& [port, name] : names) EXPECT_FALSE(std::filesystem::exists(Folder() / name)) << name;
    for (const char* name : {"QSTEMP0.DEG", "QSTEMP1.DEG"}) EXPECT_TRUE(std::filesystem::exists(Folder() / name));
}

TEST_F(QuickStartWizardRun, EditsAreRevertedDroppedOrKeptAndTheUnitsQuickStartUsesTheKeptConditions) {
    Start();
    const double kept = Kept(2);
    Command(3134);
    ASSERT_NE(Page(), nullptr);
    CWizConfMonWizard& w = *Wizard()->GetWizard();

    // Edited, then reverted: the copy is the kept conditions again and leaving asks nothing.
    Edit(2, kept + 5);
    // The unit's quick start meanwhile runs the kept conditions, not the edits.
    Controller()->OnEventA({4});
    ASSERT_TRUE(Controller()->GetSamplesData()->GetPortState(4).HoldsRun());
    EXPECT_EQ(Controller()->GetSamplesData()->GetPortConditions(4).m_evacTime.Get(), Kept(4));
    w.OnButton(0);
    EXPECT_EQ(Type().GetWorkingCopy(2)->m_evacTime.Get(), kept);
    EXPECT_FALSE(w.IsButtonEnabled(0));
    EXPECT_FALSE(Type().IsModified());
    ASSERT_NE(Wizard()->GetFrame(), nullptr);
    w.OnButton(3);
    ui::Application::Instance().ProcessPending();
    EXPECT_FALSE(Asked());
    EXPECT_EQ(Wizard()->GetFrame(), nullptr);

    // Cancel keeps the page; the first answer drops the edits.
    Command(3134);
    ASSERT_NE(Page(), nullptr);
    Edit(3, 9);
    answers.push_back(kAnswerCancel);
    Wizard()->GetWizard()->OnButton(3);
    EXPECT_TRUE(Asked());
    ASSERT_NE(Wizard()->GetFrame(), nullptr);
    answers.push_back(kAnswerFirst);
    Wizard()->GetWizard()->OnButton(3);
    ui::Application::Instance().ProcessPending();
    EXPECT_EQ(Wizard()->GetFrame(), nullptr);
    EXPECT_NE(Kept(3), 9);
    EXPECT_NE(Stored(3), 9);

    // The second answer keeps them: in memory and in the ".cfg" file.
    Command(3134);
    ASSERT_NE(Page(), nullptr);
    Edit(3, 9);
    answers.push_back(kAnswerSecond);
    Wizard()->GetWizard()->OnButton(3);
    ui::Application::Instance().ProcessPending();
    EXPECT_EQ(Wizard()->GetFrame(), nullptr);
    EXPECT_EQ(Kept(3), 9);
    EXPECT_EQ(Stored(3), 9);
    EXPECT_EQ(Kept(2), kept);

    // Leaving with the editor open closes it first; nothing edited, nothing asked.
    Command(3134);
    ASSERT_NE(Page(), nullptr);
    ui::test::Click(Page()->GetDlgItemHandle(130));
    ASSERT_NE(Type().GetEditor(), nullptr);
    const std::size_t seen = shown.size();
    Wizard()->GetWizard()->OnButton(3);
    ui::Application::Instance().ProcessPending();
    EXPECT_EQ(Type().GetEditor(), nullptr);
    EXPECT_EQ(Wizard()->GetFrame(), nullptr);
    EXPECT_EQ(shown.size(), seen);
    EXPECT_EQ(Type().GetWorkingCopy(0), nullptr);
}
