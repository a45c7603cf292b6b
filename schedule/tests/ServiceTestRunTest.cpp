// The service-test wizards' choice and run: the user-diagnostic page and its numbered result,
// the checks of a chosen script's program, the slots' files, a run followed to its end with the
// header's run controls and the report, and the result page's split.

#include "datafiles/CSampleLog.h"
#include "samplereport/SampleReport.h"
#include "editor/fields/CModelessOwner.h"
#include "editor/fields/CVHFormDialog.h"
#include "foundation/CIniFile.h"
#include "datafiles/CDefaults.h"
#include "foundation/CSoftTimer.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"
#include "logging/instlog/AutoRestart.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/EditorWizard.h"
#include "resources/ids/ServiceTest.h"
#include "schedule/document/ScheduleDocuments.h"
#include "dataeditors/CAnalysisSamplesSubEditor.h"
#include "schedule/servicetest/CServiceTestAnalysisState.h"
#include "schedule/servicetest/CServiceTestAnalysisStateView.h"
#include "schedule/servicetest/CServiceTestSamplesData.h"
#include "schedule/servicetest/CServiceTestSelectSamplesState.h"
#include "schedule/servicetest/CServiceTestSelectSamplesStateView.h"
#include "schedule/servicetest/CServiceTestWizard.h"
#include "schedule/servicetest/CUserDiagWizard.h"
#include "schedule/tests/ServiceTestSupport.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Applies parent_path twice to the program's folder and appends "screenshots". create_directories
// leaves an existing folder as it is, so each caller may ask for the path without checking first.
std::filesystem::path ScreenshotFolder() {
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// Saves a window's picture under a fixed name in the screenshot folder. A failed ASSERT here
// returns from Grab alone: the calling test is marked failed but goes on with its next line.
void Grab(ui::Window* window, const char* name) {
    ASSERT_NE(window, nullptr);
    ui::test::ProcessPending();
    const auto path = ScreenshotFolder() / name;
    // Without this a picture left by an earlier run would satisfy the size check below even if
    // nothing had been written now. Removing a file that isn't there is no error.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabFramedPng(window->GetHandle(), path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 2000u) << name;
}

// Drives a wizard by hand: a test presses buttons, feeds unit states and reads what was sent,
// shown and logged. The window is a member of the fixture while each wizard is a local of its
// test, so a test that opened a window detaches the frame and drops the window before its wizard
// goes out of scope.
class ServiceTestRunTest : public sttest::ServiceTestFixture {
protected:
    // A test may end with its run still open, as the user-diagnostic page test does, and the
    // restart guard would then reach the next test. The loop ends it as often as needed until it
    // is no longer active.
    void TearDown() override {
        while (IsAutoRestartActive()) EndAutoRestart();
        ServiceTestFixture::TearDown();
    }
    // Compares whole texts against the plain resource string, so a message with a file name
    // formatted into it isn't found this way; such messages are looked up by part of their text
    // with Shown. Only what came since `shown` was last cleared counts.
    bool ShownId(unsigned id) const {
        const CStr text(id);
        for (const SLogEntry& e : shown)
            if (e.text == text) return true;
        return false;
    }
    // A schedule of `steps` steps whose information the select page shows.
    CFileSpec DescribedSchedule(const char* path, int steps, const char16_t* op, const char16_t* notes, std::uint16_t count) {
        // The file is written first, then opened again exclusively to fill in its information. The
        // local schedule is destroyed on return, so the caller gets a file this helper no longer
        // holds open.
        const CFileSpec file = Schedule(path, steps);
        CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
        // User value 2 is the operator: what is stored here comes back through OperatorText on the
        // select page, and an edit there ends up in value 2 of the schedule that runs.
        schedule.GetScrSampleInfo()->SetUserValue(2, op);
        schedule.GetScrSampleInfo()->notes = CStr(notes);
        schedule.GetScrSampleInfo()->count = count;
        schedule.GetScrSampleInfo()->confirmFlag = 1;
        schedule.GetScrSampleInfo()->SetNameText(u"LK");
        EXPECT_TRUE(schedule.SaveAs(CFileSpec()));
        return file;
    }
    // The wizard entered in its window; its select page.
    CServiceTestSelectSamplesStateView* EnterSelectPage(CServiceTestWizard& wizard, CServiceTestSelectSamplesState*& state) {
        // The order counts: the header exists only once the window is open, and the wizard needs
        // its frame before Enter brings up the first page. If the current state is of another
        // type, `state` is set to null and null is returned, which the callers check.
        OpenWindow(&wizard);
        wizard.SetFrame(window->Header());
        wizard.Enter();
        state = dynamic_cast<CServiceTestSelectSamplesState*>(wizard.GetCurrentState());
        return state ? state->GetView() : nullptr;
    }
    // The unit runs the program it got, ends it (state 3) and is reset (state 0).
    void RunToTheEnd() {
        // Expects a program to have been sent already. The ticks after state 3 let the timed work
        // react to the end before the reset arrives, and those after state 0 let the closing steps
        // run before the caller looks at the results.
        Status(1);
        Status(3);
        for (int i = 0; i < 25; ++i) Tick();
        Status(0);
        for (int i = 0; i < 25; ++i) Tick();
    }
};

// Follows the result number: the wizard starts at 4, the first choice takes 5 and the second 6,
// while the wizard itself stays at 4. Pressing button 1 makes the wizard's counter 6, so 5 is
// passed over by this run.
TEST_F(ServiceTestRunTest, TheUserDiagnosticPageNamesTheResultAndStartsTheRun) {
    const CFileSpec leak = DescribedSchedule("ini/service/template/leak.KRX-412", 3, u"anna", u"Leak rate of the manifold", 120);
    CUserDiagWizard wizard(2, &transport, config);
    wizard.SetResultCounter(4);
    CServiceTestSelectSamplesState* state = nullptr;
    CServiceTestSelectSamplesStateView* page = EnterSelectPage(wizard, state);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetTemplate(), static_cast<int>(res::IDD_ST_USER_DIAG));
    EXPECT_FALSE(wizard.IsButtonEnabled(1));  // nothing chosen

    state->OnScriptChanged(leak);
    EXPECT_TRUE(wizard.IsButtonEnabled(1));
    const CFileSpec first = state->GetResultFile();
    EXPECT_EQ(page->GetResultNameText(), first.GetFileName());
    EXPECT_EQ(first.GetFolderPath().ToUtf8(), Folder("ini/service/userdiag").ToUtf8());
    EXPECT_EQ(CServiceTestSelectSamplesState::OperatorText(), CStr(u"anna"));
    EXPECT_EQ(page->GetComments(), CStr(u"Leak rate of the manifold"));
    EXPECT_EQ(page->GetCount(), CStr(u"120"));
    EXPECT_EQ(page->GetConfirm(), CStr(res::IDS_SAMPLES_CONFIRMED));
    Grab(window.get(), "UserDiagnosticPage.png");

    // A second choice takes the next number; the wizard's counter moves only with a run.
    EXPECT_EQ(state->GetResultCounter(), 5);
    // The same script is chosen again on purpose: the new result name has to come from the
    // counter, not from a different template.
    state->OnScriptChanged(leak);
    const std::uint16_t counter = state->GetResultCounter();
    EXPECT_EQ(counter, 6);
    EXPECT_NE(state->GetResultFile().GetFullPath(), first.GetFullPath());
    EXPECT_EQ(wizard.GetResultCounter(), 4);
    // OperatorText is static and returns a reference, so this assignment stands for the user
    // typing over the "anna" that came with the template. It must happen before button 1, which
    // carries the text into the schedule that runs.
    CServiceTestSelectSamplesState::OperatorText() = CStr(u"ben");

    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentIndex(), 2);
    EXPECT_EQ(wizard.GetResultCounter(), counter);
    // Message 3 carries the program to the unit, so one such message means one run started.
    EXPECT_EQ(Sent(3), 1);
    auto schedule = wizard.GetAnalysisState()->GetSchedule();
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->GetFileSpec().GetFolderPath().ToUtf8(), Folder("ini/service/userdiag").ToUtf8());
    // The schedule that runs lies in the result folder but has the template's three steps,
    // together with the operator entered after the choice.
    EXPECT_EQ(schedule->GetConditions()->GetScript().GetStepCount(), 3);
    EXPECT_EQ(schedule->GetSampleInformation()->GetUserValue(2), CStr(u"ben"));
    EXPECT_TRUE(schedule->GetSampleInformation()->GetUserValue(3).IsEmpty());
    wizard.SetFrame(nullptr);
    window.reset();
}

TEST_F(ServiceTestRunTest, TheScriptSlotPageShowsTheBrowsedScriptsInformation) {
    const CFileSpec script = DescribedSchedule("ini/service/info.KRX-412", 2, u"carla", u"Pump-down of the port", 45);
    CServiceTestWizard wizard(0, &transport, config, true);
    CServiceTestSelectSamplesState* state = nullptr;
    CServiceTestSelectSamplesStateView* page = EnterSelectPage(wizard, state);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetSamplesEditor(), nullptr);
    // Takes the place of the file dialog. The hook is global and the lambda refers to this test's
    // local `script`, so it is cleared right after the browse.
    ScheduleDocumentHooks().chooseFile = [&](const SScheduleFileRequest&) { return script; };
    EXPECT_TRUE(page->GetSamplesEditor()->BrowseRow(0, false));
    ScheduleDocumentHooks().chooseFile = nullptr;
    // Reads the page's controls directly by id, so the check covers what is displayed and not just
    // what the schedule holds.
    auto text = [&](int id) { return CStr(page->GetDlgItem(id)->GetWindowText()); };
    EXPECT_EQ(text(1043), CStr(u"carla"));
    EXPECT_EQ(text(1117), CStr(u"Pump-down of the port"));
    EXPECT_EQ(text(1670), CStr(u"45"));
    EXPECT_EQ(text(1669), CStr(res::IDS_SAMPLES_CONFIRMED));
    EXPECT_TRUE(wizard.IsButtonEnabled(1));
    wizard.GetSamples()->ReleaseAll();
    wizard.SetFrame(nullptr);
    window.reset();
}

// New on the slot page makes a schedule of the slot's kind under a free name in the service
// folder and hands it to its editor; nothing is reported.
TEST_F(ServiceTestRunTest, NewOnTheSlotPageMakesAScheduleAndOpensItsEditor) {
    // Both hook sets are global. They are copied here and put back at the end, because the
    // replacement below writes into a vector local to this test.
    const SAnalysisSamplesHooks savedHooks = AnalysisSamplesHooks();
    const SSamplesPanelHooks savedPanelHooks = SamplesPanelHooks();
    std::vector<CFileSpec> edited;
    AnalysisSamplesHooks().openEditorOf = [&](const CFileSpec& file) {
        edited.push_back(file);
        return true;
    };
    SamplesPanelHooks().editorOf = [](const CFileSpec&) -> CContainer* { return nullptr; };
    CServiceTestWizard wizard(0, &transport, config, true);
    CServiceTestSelectSamplesState* state = nullptr;
    CServiceTestSelectSamplesStateView* page = EnterSelectPage(wizard, state);
    ASSERT_NE(page, nullptr);
    // Drops whatever entering the page may have shown, so that the loop near the end sees only
    // messages caused by New.
    shown.clear();
    ASSERT_NE(page->GetSamplesEditor(), nullptr);
    ASSERT_TRUE(page->GetDlgItem(CAnalysisSamplesSubEditor::kNewButton)->IsWindowEnabled());
    page->GetSamplesEditor()->NewSample(0);
    ui::test::ProcessPending();
    ASSERT_EQ(edited.size(), 1u);
    const CFileSpec made = edited.front();
    EXPECT_EQ(made.GetFolderPath().ToUtf8(), Folder("ini/service").ToUtf8());
    EXPECT_EQ(made.GetExtensionWithoutDot(), CStr(u"KRX-412"));
    EXPECT_TRUE(made.Exists());
    // Existing on disk isn't enough: the new file must also open and read back as a schedule.
    CScrSample schedule(1, made, 2, false);
    EXPECT_TRUE(schedule.IsOpen());
    EXPECT_FALSE(schedule.ReadFailed());
    // Each message left over becomes a failure of its own that carries its text, which tells more
    // than a check that the list is empty.
    for (const SLogEntry& e : shown) ADD_FAILURE() << e.text.ToUtf8();
    wizard.GetSamples()->ReleaseAll();
    AnalysisSamplesHooks() = savedHooks;
    SamplesPanelHooks() = savedPanelHooks;
    wizard.SetFrame(nullptr);
    window.reset();
}

// Each refused script must leave the wizard on its select page, index 1, with no program sent. The
// last case breaks both limits and fixes the order of the checks: the size is reported and the
// data sets are not mentioned.
TEST_F(ServiceTestRunTest, AChosenScriptMustMakeAProgramTheUnitCanHold) {
    struct Case {
        const char* what;
        int steps, sets;
        unsigned message;  // 0: the error report of a script without steps
    };
    const Case cases[] = {
        {"no steps", 0, 0, 0},
        {"a program past 1,024,000 bytes", 64001, 0, res::IDS_ST_PROGRAM_TOO_LARGE},
        {"129 data sets", 1, 129, res::IDS_ST_TOO_MANY_DATASETS},
        {"both", 64001, 129, res::IDS_ST_PROGRAM_TOO_LARGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        // The sum of steps and sets gives 0, 64001, 130 and 64130, so every case writes a file of
        // its own and none meets the one before.
        const CFileSpec script = Schedule("ini/service/check" + std::to_string(c.steps + c.sets) + ".KRX-412", c.steps, c.sets);
        CServiceTestWizard wizard(0, &transport, config, true);
        wizard.Enter();
        wizard.GetSamples()->OpenSample(0, script, 3, true);
        wizard.OnButton(1);
        EXPECT_EQ(wizard.GetCurrentIndex(), 1);
        EXPECT_EQ(Sent(3), 0);
        auto* state = dynamic_cast<CServiceTestSelectSamplesState*>(wizard.GetCurrentState());
        ASSERT_NE(state, nullptr);
        // A script without steps is explained in the state's error report and shows no message;
        // the limits work the other way round, with a message and no report.
        if (c.message == 0) {
            ASSERT_NE(state->GetErrorReport(), nullptr);
            EXPECT_TRUE(shown.empty());
        } else {
            EXPECT_EQ(state->GetErrorReport(), nullptr);
            EXPECT_TRUE(ShownId(c.message));
            EXPECT_EQ(ShownId(res::IDS_ST_TOO_MANY_DATASETS), c.message == res::IDS_ST_TOO_MANY_DATASETS);
        }
        wizard.Leave();
    }
}

// The select page's checks are bypassed by putting the running state in directly, so the state has
// to refuse the 129 data sets by itself. Afterwards the wizard is closed, index -1, and the unit
// isn't left busy.
TEST_F(ServiceTestRunTest, TheRunningStateRefusesAnOverflowedProgramForEveryKind) {
    const CFileSpec script = Schedule("ini/service/big.KRX-412", 1, 129);
    for (int kind : {0, 1, 2, 3}) {
        SCOPED_TRACE(kind);
        shown.clear();
        transport.sent.clear();
        // For kind 3 the wizard is built as kind 0 and only the state is given 3, so the scheduled
        // kind is tried without its own wizard.
        CServiceTestWizard wizard(kind == 3 ? 0 : kind, &transport, config, true);
        wizard.Enter();
        wizard.GetSamples()->OpenSample(0, script, 3, true);
        wizard.GetSamples()->ReleaseAll();
        wizard.SetState(new CServiceTestAnalysisState(&wizard, nullptr, wizard.GetSamples(), &transport, &wizard.GetReportDest(),
                                                      config, kind),
                        2, true);
        EXPECT_TRUE(ShownId(res::IDS_ST_TOO_MANY_DATASETS));
        EXPECT_EQ(Sent(3), 0);
        EXPECT_EQ(wizard.GetCurrentIndex(), -1);
        EXPECT_FALSE(config->IsBusy());
    }
}

// A missing file and an unreadable one both leave the slot empty and show a message naming the
// file. A name that doesn't exist yet is treated differently when it comes from browsing: it is
// created as a schedule with no steps.
TEST_F(ServiceTestRunTest, SlotFilesAreCheckedAndANewBrowsedNameIsMade) {
    CServiceTestSamplesData samples(1055, 1);
    samples.OpenSample(0, File("ini/service/gone.KRX-412"), 3, true);
    EXPECT_TRUE(Shown(u"gone.KRX-412"));
    EXPECT_EQ(samples.Sample(0), nullptr);
    EXPECT_EQ(shown.back().text, CStr(FormatFromResource(res::IDS_ST_FILE_MISSING) % CStr(u"gone.KRX-412")));

    // The stream is a temporary, so the text is written and the file closed before the next
    // statement opens it.
    std::ofstream(DefaultsFixture::Path("ini/service/junk.KRX-412")) << "not a schedule";
    shown.clear();
    samples.OpenSample(0, File("ini/service/junk.KRX-412"), 3, true);
    EXPECT_EQ(samples.Sample(0), nullptr);
    EXPECT_TRUE(Shown(u"junk.KRX-412"));

    const CFileSpec fresh = File("ini/service/fresh.KRX-412");
    ScheduleDocumentHooks().chooseFile = [&](const SScheduleFileRequest& request) {
        EXPECT_EQ(request.pattern, CStr(u"*.KRX-412"));
        return fresh;
    };
    EXPECT_TRUE(samples.BrowseSample(0, false));
    ScheduleDocumentHooks().chooseFile = nullptr;
    ASSERT_NE(samples.Sample(0), nullptr);
    EXPECT_TRUE(fresh.Exists());
    auto* schedule = dynamic_cast<CScrSample*>(samples.Sample(0).get());
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->GetConditions()->GetScript().GetStepCount(), 0);
    samples.ReleaseAll();
}

TEST_F(ServiceTestRunTest, ARunFollowsTheRunControlsAndEndsReportedAndStored) {
    const CFileSpec script = Schedule("ini/service/vac.KRX-412", 2);
    // Records the destination of each report presented. The presenter is global and refers to this
    // local vector, so it is taken out again before the test ends.
    std::vector<std::int32_t> reported;
    SetReportPresenter([&](std::int32_t, const std::shared_ptr<CReportModel>&, const CStr&, const SReportDestination& d,
                           const CFileSpec&) { reported.push_back(d.kind); });
    CServiceTestWizard wizard(0, &transport, config, true);
    wizard.GetReportDest().SetKind(REPORT_DEST_FILE);
    OpenWindow(&wizard);
    CWizardHeader* header = window->Header();
    wizard.SetFrame(header);
    wizard.Enter();
    wizard.GetSamples()->OpenSample(0, script, 3, true);
    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentIndex(), 2);
    CServiceTestAnalysisState* state = wizard.GetAnalysisState();
    ASSERT_NE(state, nullptr);
    auto schedule = state->GetSchedule();
    ASSERT_NE(schedule, nullptr);
    // The schedule's status is 2 during the run and 1 after it; the slot's state goes from 1 to 5
    // in the same time.
    EXPECT_EQ(schedule->GetStatus(), 2);
    EXPECT_EQ(wizard.GetSamples()->GetSlotState(0), 1);
    EXPECT_EQ(schedule->GetScrCollectedData()->GetRunText(),
              CStr(FormatFromResource(res::IDS_ST_RUN_TEXT) % 1 % config->GetName()));
    const CStr started(FormatFromResource(res::IDS_ST_RUN_STARTED) % script.GetFullPath());
    EXPECT_EQ(schedule->GetSampleLog()->GetEntries().back().text, started);
    EXPECT_TRUE(Logged(started.Str()));

    // Reads the enabled state of header buttons 500, 501 and 502, in that order, as A, B and C of
    // the table below.
    auto controls = [&] {
        std::array<bool, 3> on{};
        int i = 0;
        for (int id : {500, 501, 502}) on[static_cast<std::size_t>(i++)] = header->GetDlgItem(id)->IsWindowEnabled();
        return on;
    };
    // The rows build on each other, so their order matters. From A and B enabled, control 2 sends
    // 7 and leaves only C; control 3 sends 8 and brings A and B back; control 4 sends 6 and
    // changes no button.
    const struct {
        int control;  // 1 to 4
        std::uint8_t request;
        std::array<bool, 3> after;  // A, B, C
    } table[] = {
        {2, 7, {false, false, true}},
        {3, 8, {true, true, false}},
        {4, 6, {true, true, false}},
    };
    EXPECT_EQ(controls(), (std::array<bool, 3>{true, true, false}));
    for (const auto& row : table) {
        SCOPED_TRACE(row.control);
        transport.sent.clear();
        if (row.control == 2) state->OnAction1();
        if (row.control == 3) state->OnAction2();
        if (row.control == 4) state->OnAction3();
        ASSERT_EQ(transport.Ids(), std::vector<std::uint8_t>{row.request});
        EXPECT_EQ(controls(), row.after);
    }
    // The stop: button 2 asks through the header; the request stays set after control 1.
    transport.sent.clear();
    // While the question is open all three run controls are off, so no other request can be made
    // from them before it is answered.
    wizard.OnButton(2);
    EXPECT_EQ(controls(), (std::array<bool, 3>{false, false, false}));
    CModelessOwner* prompt = header->GetPrompt();
    ASSERT_NE(prompt, nullptr);
    // Item 100 is chosen first and then confirmed with OK. The sent list was cleared before the
    // question opened, so the check below proves that asking and answering together sent message 9
    // and nothing else.
    ui::test::Click(prompt->GetDialog()->GetDlgItemHandle(100));
    ui::test::Click(prompt->GetDialog()->GetDlgItemHandle(ui::IDOK));
    ui::test::ProcessPending();
    EXPECT_EQ(transport.Ids(), std::vector<std::uint8_t>{9});
    EXPECT_TRUE(wizard.GetSamples()->IsStopRequested());

    // The stop request is still set here, yet the run ends like any other: status 1, slot state 5
    // and the finished text in the log.
    RunToTheEnd();
    ASSERT_TRUE(state->IsFinished());
    EXPECT_EQ(schedule->GetStatus(), 1);
    EXPECT_EQ(wizard.GetSamples()->GetSlotState(0), 5);
    const CStr finished(FormatFromResource(res::IDS_ST_RUN_FINISHED) % script.GetFullPath());
    EXPECT_EQ(schedule->GetSampleLog()->GetEntries().back().text, finished);
    EXPECT_TRUE(Logged(finished.Str()));
    // Handed to the report: a schedule without report items has nothing to show yet.
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(Shown(u"vac.KRX-412 holds nothing to report"));
    // With the run over there is nothing left to stop, so button 2 is off and the others are
    // usable.
    for (int i : {0, 1, 3}) EXPECT_TRUE(wizard.IsButtonEnabled(i)) << i;
    EXPECT_FALSE(wizard.IsButtonEnabled(2));
    EXPECT_EQ(wizard.GetButtonText(1), CStr(res::IDS_WIZARD_BUTTON_1));
    ASSERT_NE(state->GetView(), nullptr);
    Grab(window.get(), "ServiceTestResults.png");

    // The stored schedule holds the run.
    schedule.reset();
    // After a finished run, button 1 leads back to the select page instead of starting another
    // run.
    wizard.OnButton(1);
    EXPECT_EQ(wizard.GetCurrentIndex(), 1);
    {
        // A new object reads the file from disk, so the status and the last log entry are what was
        // saved, not what the run's own schedule held in memory.
        CScrSample stored(1, script, 2, false);
        EXPECT_EQ(stored.GetStatus(), 1);
        EXPECT_EQ(stored.GetSampleLog()->GetEntries().back().text, finished);
    }
    SetReportPresenter(nullptr);
    wizard.SetFrame(nullptr);
    window.reset();
}

// The scheduled diagnostic's run: at its end the wizard takes its next script; no button moves.
class NextScriptWizard : public CServiceTestWizard {
public:
    // Init is called from this constructor, so virtual calls made in it reach this class's
    // overrides; from the base's constructor they would not.
    NextScriptWizard(CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config)
        : CServiceTestWizard(kSchedDiag, transport, std::move(config), false) {
        Init();
    }
    // Counts the call and doesn't pass it on to the base, so the wizard opens no select page and
    // the test can look at its buttons just as the run left them.
    void Enter() override { ++entered; }
    int entered = 0;
};

// For this kind the end of a run hands control back through one call of Enter. The same run in a
// plain service test changes the buttons and asks for a report; here neither may happen.
TEST_F(ServiceTestRunTest, AScheduledDiagnosticsRunEndsInItsWizardsNextScript) {
    const CFileSpec script = Schedule("ini/service/userdiag/daily.KRX-412", 2);
    NextScriptWizard wizard(&transport, config);
    wizard.GetSamples()->OpenSample(0, script, 3, true);
    wizard.GetSamples()->ReleaseAll();
    wizard.SetState(wizard.CreateState(2), 2, true);
    ASSERT_EQ(Sent(3), 1);
    // Holding the schedule here keeps it readable after the run, whatever the wizard does with its
    // state by then.
    auto schedule = wizard.GetAnalysisState()->GetSchedule();
    // Taken while the run is going, to be compared after its end: what matters is that nothing
    // changes, not which buttons are on.
    std::array<bool, 4> enabled{}, visible{};
    for (int i = 0; i < 4; ++i) enabled[i] = wizard.IsButtonEnabled(i), visible[i] = wizard.IsButtonVisible(i);
    const CStr caption1 = wizard.GetButtonText(1);
    RunToTheEnd();
    EXPECT_EQ(wizard.entered, 1);
    EXPECT_EQ(schedule->GetStatus(), 1);
    EXPECT_EQ(wizard.GetSamples()->GetSlotState(0), 5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wizard.IsButtonEnabled(i), enabled[i]) << i;
        EXPECT_EQ(wizard.IsButtonVisible(i), visible[i]) << i;
    }
    EXPECT_EQ(wizard.GetButtonText(1), caption1);
    EXPECT_FALSE(Shown(u"holds nothing to report"));
}

// The stored ratio and one computed from a drag are both held between 0.1 and 0.9. In the last
// check the panes start at 35 and span 426 + 14 = 440, so the middle is 35 + 220 = 255 and gives
// 0.5.
TEST_F(ServiceTestRunTest, TheResultPageKeepsItsSplitWithinBounds) {
    CIniFile& ini = GetDefaults()->GetIniFile();
    const struct {
        const char16_t* stored;  // null: no key
        double ratio;
    } cases[] = {{nullptr, 0.5}, {u"0.05", 0.1}, {u"0.95", 0.9}, {u"0.3", 0.3}};
    // The case without a key has to come first: a value once set stays in the settings, and the
    // later cases only overwrite it.
    for (const auto& c : cases) {
        if (c.stored) ini.SetString(CIniFile::SECTION_PRIVATE, CStr(u"BodyPos"), CStr(c.stored));
        EXPECT_DOUBLE_EQ(CServiceTestAnalysisStateView::ReadSplitRatio(), c.ratio);
    }
    // A drag to the top edge (or past it) stores the least split, not a smaller one.
    EXPECT_DOUBLE_EQ(CServiceTestAnalysisStateView::RatioFromDrag(35, 500, 0.5), 0.1);
    // Position 0 lies above the top edge at 35 and still gives 0.1, the same as the edge itself.
    EXPECT_DOUBLE_EQ(CServiceTestAnalysisStateView::RatioFromDrag(0, 500, 0.5), 0.1);
    EXPECT_DOUBLE_EQ(CServiceTestAnalysisStateView::RatioFromDrag(2000, 500, 0.5), 0.9);
    // Halfway down the panes: half.
    EXPECT_NEAR(CServiceTestAnalysisStateView::RatioFromDrag(35 + (426 + 14) / 2, 500, 0.5), 0.5, 1e-9);
}

} // namespace
