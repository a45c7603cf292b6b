// The scheduled-diagnostic run: the scripts one after another, a marked script skipped or asked
// about (the question times out as Not now), a stop ending the list after the running script,
// a deleted script ending it with its error; the unit stays locked from start to close.

#include "datafiles/CFileSubsystem.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestKit.h"
#include "resources/ids/ServiceTestWindow.h"
#include "schedule/document/CScrSample.h"
#include "schedule/servicetest/CSchedDiagState.h"
#include "schedule/servicetest/CSchedDiagWizard.h"
#include "schedule/servicetest/CSchedSkipOrRunDlg.h"
#include "schedule/servicetest/CServiceTestAnalysisState.h"
#include "schedule/servicetest/CServiceTestSamplesData.h"
#include "schedule/steps/CScrDVLWait.h"
#include "schedule/steps/RegisterPrepUnitSteps.h"
#include "schedule/tests/RunTestSupport.h"
#include "schedule/tests/UnitSteps.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Every test drives one wizard over a recording transport: Script puts schedule files on disk,
// Start hands them over, FinishRun plays the unit's side of a run, and Programs and Running tell
// what the wizard did with them.
class SchedDiagWizardTest : public runtest::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        RegisterPrepUnitSteps();
        // The scripts get a folder of their own beside the configuration's state file, and it must
        // exist before a test saves into it.
        folder_ = Path(config->GetStateFileSpec()).parent_path() / "results";
        std::filesystem::create_directories(folder_);
        wizard_ = std::make_unique<CSchedDiagWizard>(3, &transport_, config);
    }
    void TearDown() override {
        // The wizard goes before the base fixture is taken down, because it was built on the
        // transport and the configuration and must not outlive either.
        wizard_.reset();
        RunFixture::TearDown();
    }
    // A result schedule holding a one-step script (a 2 s wait), marked for confirmation or not.
    CFileSpec Script(const char* name, bool marked) {
        // Only the spec leaves this method. The document itself is local and is destroyed on
        // return, so the wizard later opens the saved file on its own.
        const CFileSpec spec(CStr::FromUtf8((folder_ / name).string()));
        CScrSample schedule(1, spec, 3, false);
        auto wait = unitsteps::MakeAs<CScrDVLWait>(10);
        wait->waitType = 1;
        wait->seconds.Set(2);
        schedule.GetConditions()->GetScript().InsertStep(std::move(wait), 0);
        schedule.GetScrSampleInfo()->confirmFlag = marked ? 1 : 0;
        EXPECT_NE(schedule.SaveAs(CFileSpec()), 0);
        return spec;
    }
    // A negative askMinutes, the default, means the schedule does not ask. Zero or more switches
    // the question on and sets its time limit. Everything is set before Enter, which starts the
    // list.
    void Start(std::vector<CFileSpec> scripts, int askMinutes = -1) {
        wizard_->SetScripts(scripts);
        wizard_->SetAsk(askMinutes >= 0 ? 1 : 0);
        if (askMinutes >= 0) wizard_->SetAskMinutes(static_cast<std::uint16_t>(askMinutes));
        wizard_->Enter();
        Settle();
    }
    // Lets the wizard's deferred steps run.
    void Settle() {
        // Ticks are milliseconds, so this passes half a second in five steps. A step that queues
        // another gets its turn in a later tick.
        for (int i = 0; i < 5; ++i) Tick(100);
    }
    int Programs() const {
        int n = 0;
        // A message with id 3 counts as one program sent to the unit, so this is the number of
        // scripts started so far.
        for (const auto& s : transport_.sent) n += s.id == 3;
        return n;
    }
    // The file slot 0 runs while the wizard is in state 2.
    std::string Running() const {
        // Outside state 2 the result is an empty string, so a comparison with a file name checks
        // the state as well.
        return wizard_->GetCurrentIndex() == 2 ? wizard_->GetSamples()->GetSlotFile(0).GetFileName().ToUtf8() : std::string();
    }
    // The unit runs the program to its end and goes idle; the monitor looks at the end after
    // its delay.
    static constexpr std::uint32_t kEndWait = CScrAnlMon::kEndDelay + 100;
    void FinishRun() {
        runtest::SStatus s;
        s.state = 1;
        transport_.Answer(11, runtest::StatusBytes(s));
        s.state = 3;
        transport_.Answer(11, runtest::StatusBytes(s));
        // 2.1 s takes the clock past the script's 2 s wait before the unit reports state 0.
        Tick(2100);
        s.state = 0;
        transport_.Answer(11, runtest::StatusBytes(s));
        Tick(kEndWait);
        Settle();
    }

    std::filesystem::path folder_;
    runtest::RecordingScrTransport transport_;
    std::unique_ptr<CSchedDiagWizard> wizard_;
};

TEST_F(SchedDiagWizardTest, TheTableIsTheFamilysThenTwoRowsOfItsOwn) {
    std::vector<std::array<int, 3>> rows;
    // Each row is flattened to from, key, to: {1, 3, 0} leads from state 1 on key 3 to state 0.
    // The comparison also fixes the order of the rows.
    for (const auto& row : wizard_->GetTransitions()) rows.push_back({row.from, row.key, row.to});
    const std::vector<std::array<int, 3>> expected{{0, 0, 1}, {1, 3, 0}, {1, 1, 2}, {2, 1, 1}, {2, 2, 1},
                                                   {2, 0, 2}, {2, 3, 0}, {0, 1, 1}, {1, 2, 1}};
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(wizard_->GetCurrentIndex(), 0);
    EXPECT_FALSE(wizard_->IsActive());
    EXPECT_FALSE(wizard_->Resume());
}

TEST_F(SchedDiagWizardTest, AnEmptyListCloses) {
    Start({});
    // Index -1 is the closed wizard. No program was sent and the unit is not left busy.
    EXPECT_EQ(wizard_->GetCurrentIndex(), -1);
    EXPECT_EQ(Programs(), 0);
    EXPECT_FALSE(config->IsBusy());
}

TEST_F(SchedDiagWizardTest, AMarkedScriptIsSkippedWithoutAQuestionWhenTheScheduleDoesNotAsk) {
    // Start is called without minutes, so asking is off and the marked b must be passed over
    // without a dialog.
    Start({Script("a.KRX-412", false), Script("b.KRX-412", true), Script("c.KRX-412", false)});
    EXPECT_EQ(Running(), "a.KRX-412");
    EXPECT_TRUE(config->IsBusy());
    // State 2 shows only the stop button.
    EXPECT_TRUE(wizard_->IsButtonVisible(2));
    for (int i : {0, 1, 3}) EXPECT_FALSE(wizard_->IsButtonVisible(i)) << i;
    EXPECT_EQ(Programs(), 1);
    FinishRun();
    EXPECT_EQ(Running(), "c.KRX-412");
    // The unit stays busy across the change from a to c, and only the end of the list releases it.
    EXPECT_TRUE(config->IsBusy());
    EXPECT_EQ(Programs(), 2);
    FinishRun();
    EXPECT_EQ(wizard_->GetCurrentIndex(), -1);
    EXPECT_EQ(Programs(), 2);
    EXPECT_FALSE(config->IsBusy());
    EXPECT_TRUE(wizard_->GetScripts().empty());
    // The runs were stored in their files; the skipped one was not run.
    for (const char* name : {"a.KRX-412", "c.KRX-412", "b.KRX-412"}) {
        CScrSample stored(1, CFileSpec(CStr::FromUtf8((folder_ / name).string())), 2, false);
        // A start time in the stored data is the trace of a run, so it must be set for a and c and
        // unset for b.
        EXPECT_EQ(!stored.GetScrCollectedData()->GetStartTime().IsUnset(), std::string(name) != "b.KRX-412") << name;
    }
}

TEST_F(SchedDiagWizardTest, AnUnansweredQuestionSkipsTheScriptAfterItsMinutes) {
    const CFileSpec marked = Script("a.KRX-412", true);
    // Set inside the dialog handler. Without it a script skipped with no question at all would
    // look the same at the end.
    bool asked = false;
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        asked = true;
        auto* question = dynamic_cast<CSchedSkipOrRunDlg*>(&dialog);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->GetTemplateId(), 1250);
        EXPECT_NE(question->GetText().Str().find(marked.GetFullPath().Str() + u"\n"), std::u16string::npos);
        ui::Window* text = ui::FromHandle(ui::test::Control(dialog, CSchedSkipOrRunDlg::kTextControl));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetWindowText(), question->GetText().Str());
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        const auto path = folder / "SkipOrRunQuestion.png";
        std::filesystem::remove(path);
        EXPECT_TRUE(ui::test::GrabFramedPng(dialog.GetHandle(), path.string()));
        // 15 minutes are 900,000 ms. At 899,900 the question is still open, and the next 100 end
        // it with the Cancel result.
        Tick(899'900);
        EXPECT_FALSE(dialog.IsEnded());
        Tick(100);
        EXPECT_TRUE(dialog.IsEnded());
        EXPECT_EQ(dialog.GetResult(), ui::IDCANCEL);
    });
    Start({marked, Script("b.KRX-412", false)}, 15);
    EXPECT_TRUE(asked);
    // Skipped: the next one runs.
    EXPECT_EQ(Running(), "b.KRX-412");
    EXPECT_EQ(Programs(), 1);
}

TEST_F(SchedDiagWizardTest, AnsweringStartRunsTheMarkedScript) {
    script_.AnswerDialog(ui::IDOK);
    Start({Script("a.KRX-412", true)}, 30);
    EXPECT_EQ(Running(), "a.KRX-412");
}

TEST_F(SchedDiagWizardTest, AStopEndsTheListAfterTheRunningScript) {
    Start({Script("a.KRX-412", false), Script("b.KRX-412", false), Script("c.KRX-412", false)});
    ASSERT_NE(wizard_->GetAnalysisState(), nullptr);
    // The header's stop prompt, confirmed: control 1, then the stop request.
    wizard_->GetAnalysisState()->OnAction0();
    // The stop does not break off the running script, so the run still has to be finished before
    // the list ends.
    wizard_->GetSamples()->SetStopRequest(true);
    FinishRun();
    EXPECT_EQ(wizard_->GetCurrentIndex(), -1);
    EXPECT_EQ(Programs(), 1);
    // A script leaves the list when its turn comes, so b and c are still in it.
    EXPECT_EQ(wizard_->GetScripts().size(), 2u);
    EXPECT_FALSE(config->IsBusy());
}

TEST_F(SchedDiagWizardTest, ADeletedScriptIsReportedAndTheRestDoesNotRun) {
    const CFileSpec second = Script("b.KRX-412", false);
    Start({Script("a.KRX-412", false), second, Script("c.KRX-412", false)});
    // The file goes while a is running, after the list was accepted, so it can only be missed when
    // its turn comes.
    std::filesystem::remove(Path(second));
    FinishRun();
    EXPECT_EQ(wizard_->GetCurrentIndex(), -1);
    EXPECT_EQ(Programs(), 1);
    EXPECT_TRUE(Shown(u"The file b.KRX-412 does not exist."));
    // The missing b was already taken off the list, which leaves only c.
    EXPECT_EQ(wizard_->GetScripts().size(), 1u);
    EXPECT_FALSE(config->IsBusy());
}

} // namespace
