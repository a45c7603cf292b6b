// The analysis header of a running schedule on a wizard frame: its sample, report and action
// buttons, the action prompts and what confirming one performs and logs.

#include "FieldTestSupport.h"

#include "datafiles/CAnalysisSamplesData.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSampleLog.h"
#include "datafiles/CollectedDataBase.h"
#include "datafiles/tests/SmallSample.h"
#include "editor/fields/CModelessOwner.h"
#include "editor/wizard/AnalysisHooks.h"
#include "editor/wizard/CAnalysisStateInterface.h"
#include "editor/wizard/CAnalysisStatePromptBase.h"
#include "editor/wizard/CWizardFrameBase.h"
#include "editor/wizard/CWizardHeader.h"
#include "editor/wizard/CWizzardHandler.h"
#include "editor/wizard/CWizzardView.h"
#include "editor/tests/WizardHeaderFrame.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/TempFiles.h"
#include "platform/ui/Icon.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/SystemMetrics.h"
#include "resources/ids/EditorWizard.h"

#include <filesystem>
#include <functional>
#include <system_error>

namespace {

// Drives a CWizardHeader on a wizard frame inside a main window, by clicks and direct calls, and
// checks what its buttons and prompts lead to. The fixture's OpenRun builds the run data, the
// samples and the frame, then attaches the header to a state that records the actions called on
// it. Text logged and reports previewed arrive through the analysis hooks, which push them into
// lists on the fixture. Tests call OpenRun first, act on the header, let pending messages run, and
// then compare those lists, the sample logs and the windows. A frame is dropped before the wizard
// it was built on.
class TestSample : public SmallSample {
public:
    explicit TestSample(const CFileSpec& spec) : SmallSample(spec, 0) {}
    // Returns 0 without writing, so the sample files named in OpenRun need not exist on disk.
    int SaveInPlace() override { return 0; }
};

class RecordingState : public CAnalysisStateInterface {
public:
    // The action is recorded before the callback runs, so it shows up in the list even when the
    // callback resets the header.
    void OnAction0() override {
        actions.push_back(0);
        if (onAction0) onAction0();
    }
    void OnAction1() override { actions.push_back(1); }
    void OnAction2() override { actions.push_back(2); }
    void OnAction3() override { actions.push_back(3); }
    // Samples count from 0, so the default of -1 preselects none and each box chosen in a prompt
    // comes from a click in the test.
    bool DefaultSampleSelection(int, int sample) override { return sample == preselected; }
    bool ChooseSamplesForAction0() override { return false; }
    std::vector<int> actions;
    int preselected = -1;
    std::function<void()> onAction0;
};

class EndingData : public CAnalysisSamplesData {
public:
    using CAnalysisSamplesData::CAnalysisSamplesData;
    // Only keeps the flag and does not call the base class, so a test can read whether the run was
    // told to end.
    void SetEndFlag(bool flag) override { ended = flag; }
    bool ended = false;
};

using HeaderFrame = WizardHeaderFrame;

// Stand-ins for the unit's configuration and event log: the header only passes them on.
int g_configToken = 0, g_logToken = 0;

class AnalysisHeaderTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 1000, 640}));
        main_.ShowWindow(ui::SW_SHOW);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
        // The aliasing constructor with an empty owner gives a non-null pointer that owns nothing
        // and deletes nothing. It points at an int, so it may be compared and passed on but never
        // dereferenced as a configuration. The log below is made the same way.
        config_ = std::shared_ptr<CInstConfigBase>(std::shared_ptr<void>(), reinterpret_cast<CInstConfigBase*>(&g_configToken));
        log_ = std::shared_ptr<CInstLog>(std::shared_ptr<void>(), reinterpret_cast<CInstLog*>(&g_logToken));
        AnalysisHooks().unitDisplayText = [](const CInstConfigBase*) { return CStr(u"Unit 2"); };
        AnalysisHooks().unitNumber = [](const CInstConfigBase*) { return std::uint16_t{2}; };
        // Checks that the header passes on the very log pointer it was given, then keeps the text
        // in the order logged.
        AnalysisHooks().logAnalysisEvent = [this](CInstLog* log, const CTimeStamp&, const CStr& text, int category) {
            EXPECT_EQ(log, log_.get());
            EXPECT_EQ(category, 0);
            events_.push_back(text);
        };
        AnalysisHooks().previewSampleReport = [this](CSampleBase&, const CFileSpec& file) { previews_.push_back(file.GetFullPath()); };
        const std::string made = sys::MakeTempFolder({}, "dravelin-header-");
        ASSERT_FALSE(made.empty());
        // Set only after the check above, so folder_ stays empty when no folder was made and
        // TearDown then removes nothing.
        folder_ = made;
    }
    void TearDown() override {
        // The frame holds a raw pointer to the wizard, so it goes first; both go while the main
        // window still exists.
        frame_.reset();
        wizard_.reset();
        ui::Application::Instance().SetMainWindow(previousMain_);
        std::error_code error;
        // The overload with an error code reports a failed removal there instead of throwing out
        // of TearDown.
        if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
        FieldTest::TearDown();
    }
    // A run of `count` samples with the given statuses; sample objects for those listed.
    void OpenRun(std::vector<std::uint16_t> statuses, std::vector<int> withSample, int single = -1) {
        data_ = std::make_shared<EndingData>(static_cast<int>(statuses.size()));
        // With the default of -1 the single-sample mode is left untouched; 0 or more names the one
        // sample to show.
        if (single >= 0) data_->SetSingleSample(true, single);
        for (int i = 0; i < static_cast<int>(statuses.size()); ++i) data_->SetSampleStatus(i, statuses[static_cast<size_t>(i)]);
        for (int i : withSample) {
            // File names count from 1 while indices count from 0: sample 0 becomes s1.smp, sample
            // 2 becomes s3.smp.
            auto sample = std::make_shared<TestSample>(CStr((folder_ / ("s" + std::to_string(i + 1) + ".smp")).u16string()));
            sample->CreateSampleLog();
            data_->SetSample(i, sample);
            // Indexed by position in withSample, not by sample number: for {0, 2}, samples_[1] is
            // the sample of index 2.
            samples_.push_back(sample);
        }
        wizard_ = std::make_unique<CWizzardHandler>();
        frame_ = std::make_unique<HeaderFrame>(wizard_.get(), config_, log_);
        ASSERT_TRUE(frame_->CreateChildFrame({0, 0, 900, 320}));
        // The header view is fetched from the frame, so attaching has to wait until the child
        // frame has been created.
        Header().Attach(&state_, data_);
        ui::test::ProcessPending();
    }
    CWizardHeader& Header() { return *dynamic_cast<CWizardHeader*>(frame_->GetHeaderView()); }
    // Null when no prompt is open. Tests ask again after each step instead of keeping the pointer,
    // since confirming closes the prompt.
    CVHFormDialog* Prompt() { return Header().GetPrompt() ? Header().GetPrompt()->GetDialog() : nullptr; }
    void ClickHeader(int id) {
        ui::test::Click(Header().GetDlgItemHandle(id));
        ui::test::ProcessPending();
    }

    ui::MdiFrameWindow main_;
    ui::HWND previousMain_ = 0;
    ScopedAnalysisHooks hooks_;
    std::shared_ptr<CInstConfigBase> config_;
    std::shared_ptr<CInstLog> log_;
    std::shared_ptr<EndingData> data_;
    std::vector<std::shared_ptr<TestSample>> samples_;
    RecordingState state_;
    std::unique_ptr<CWizzardHandler> wizard_;
    // Declared after wizard_, so that plain member destruction also takes the frame first.
    std::unique_ptr<HeaderFrame> frame_;
    std::vector<CStr> events_;
    std::vector<CStr> previews_;
    std::filesystem::path folder_;
};

// BM_GETIMAGE returns the handle of the icon set on the button, or null without one, hence the
// separate check against an empty handle.
ui::HICON ImageOf(CVHButtonField* button) { return static_cast<ui::HICON>(button->SendMessage(ui::BM_GETIMAGE, ui::IMAGE_ICON)); }

TEST_F(AnalysisHeaderTest, SampleButtonsTakeTheirCaptionsAndIconsByMode) {
    const struct {
        std::vector<std::uint16_t> statuses;
        int single;
        std::vector<CStr> captions;  // per sample; empty: no button
        std::vector<unsigned> icons;
    } cases[] = {
        {{1}, -1, {CStr(res::IDS_SAMPLE_CAPTION)}, {2061}},
        {{1, 1, 1}, -1, {u"Sample 1", u"Sample 2", u"Sample 3"}, {2061, 2062, 2063}},
        {{1, 1, 1}, 1, {CStr(), CStr(res::IDS_SAMPLE_CAPTION), CStr()}, {0, 2000, 0}},
    };
    for (const auto& c : cases) {
        OpenRun(c.statuses, {0, 2}, c.single);
        CWizardHeader& header = Header();
        for (int i = 0; i < static_cast<int>(c.captions.size()); ++i) {
            CVHButtonField* button = header.GetSampleButton(i);
            if (c.captions[static_cast<size_t>(i)].IsEmpty()) {
                EXPECT_EQ(button, nullptr);
                continue;
            }
            ASSERT_NE(button, nullptr);
            // The id follows the sample index, not the position among the buttons shown: in single
            // mode the lone button, for index 1, is 521.
            EXPECT_EQ(button->GetControlId(), 520 + i);
            EXPECT_EQ(CStr(button->GetWindowText()), c.captions[static_cast<size_t>(i)]);
            EXPECT_EQ(ImageOf(button), ui::LoadIcon(c.icons[static_cast<size_t>(i)]));
            EXPECT_NE(ImageOf(button), ui::HICON{});
            const int side = ui::GetSystemMetrics(ui::SM_CYICON) + 3;
            EXPECT_EQ(button->GetWindowRect().Height(), side);
            // The cast truncates: with an icon height of 32 the side is 35, and 35 * 1.5 = 52.5
            // gives a width of 52.
            EXPECT_EQ(button->GetWindowRect().Width(), static_cast<int>(side * 1.5));
            EXPECT_EQ(button->IsWindowEnabled(), i != 1);  // sample 2 has no document
        }
        // The action buttons are shown, off until the run enables them.
        for (int id : {500, 501, 502}) {
            ui::Window* button = header.GetDlgItem(id);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->IsWindowVisible());
            EXPECT_FALSE(button->IsWindowEnabled());
        }
        EXPECT_FALSE(header.GetDlgItem(503)->IsWindowVisible());
        EXPECT_NE(header.GetReportButton(), nullptr);
        // OpenRun replaces the wizard before the frame, so the old frame must be gone before the
        // next round. It also appends to samples_, which would otherwise keep the samples of
        // earlier rounds.
        frame_.reset();
        wizard_.reset();
        samples_.clear();
    }
}

TEST_F(AnalysisHeaderTest, ThePromptOffersSixBoxesByStatusAndAction) {
    // Statuses: 2 running, 1 waiting, 5 done, 1 without a document.
    OpenRun({2, 1, 5, 1}, {0, 1, 2});
    const struct {
        int action;
        std::vector<bool> enabled;  // boxes 100 to 103
    } cases[] = {{1, {false, true, false, false}}, {2, {true, false, false, false}}, {3, {true, true, false, false}}};
    // Action 1 takes the waiting sample, action 2 the running one and action 3 both. The fourth
    // sample waits too, but stays off for lack of a document. Prompts are not dismissed between
    // rounds, so the second and third clicks come while the previous one is open.
    for (const auto& c : cases) {
        Header().EnableAction1Button(true);
        Header().EnableAction2Button(true);
        Header().EnableAction3Button(true);
        // Action 3 sits on button 500, while actions 1 and 2 use 501 and 502.
        ClickHeader(c.action == 3 ? 500 : 500 + c.action);
        CVHFormDialog* prompt = Prompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->GetTemplateId(), static_cast<int>(res::IDD_PROMPT_SAMPLES));
        EXPECT_NE(prompt->ui::Dialog::GetWindowText().find(u"Unit 2"), std::u16string::npos);
        for (int i = 0; i < 6; ++i) {
            ui::Window* box = prompt->GetDlgItem(100 + i);
            ASSERT_NE(box, nullptr);
            // The template has six boxes, 100 to 105; with four samples the last two exist but are
            // hidden.
            EXPECT_EQ(box->IsWindowVisible(), i < 4) << i;
            if (i < 4) {
                EXPECT_EQ(box->IsWindowEnabled(), c.enabled[static_cast<size_t>(i)]) << c.action << " " << i;
            }
        }
    }
}

TEST_F(AnalysisHeaderTest, ConfirmingWithNothingChosenNeitherActsNorLogs) {
    OpenRun({1, 1}, {0, 1});
    Header().EnableAction1Button(true);
    // No box is clicked and nothing is preselected, so OK confirms an empty choice.
    ClickHeader(501);
    ASSERT_NE(Prompt(), nullptr);
    ui::test::Click(Prompt()->GetDlgItemHandle(ui::IDOK));
    ui::test::ProcessPending();
    EXPECT_EQ(Prompt(), nullptr);  // closed all the same
    EXPECT_TRUE(state_.actions.empty());
    EXPECT_TRUE(events_.empty());
    EXPECT_TRUE(samples_[0]->GetSampleLog()->GetEntries().empty());
}

TEST_F(AnalysisHeaderTest, AConfirmedActionLogsPerChosenSampleCountingFromOne) {
    OpenRun({2, 1, 1}, {0, 1, 2});
    Header().EnableAction3Button(true);
    ClickHeader(500);
    ASSERT_NE(Prompt(), nullptr);
    // Boxes 100 and 102 stand for samples 1 and 3; sample 2 is left out although action 3 would
    // accept it.
    ui::test::Click(Prompt()->GetDlgItemHandle(100));
    ui::test::Click(Prompt()->GetDlgItemHandle(102));
    ui::test::Click(Prompt()->GetDlgItemHandle(ui::IDOK));
    ui::test::ProcessPending();
    // The state is called once for the whole choice, while logging happens once per chosen sample.
    EXPECT_EQ(state_.actions, (std::vector<int>{3}));
    ASSERT_EQ(events_.size(), 2u);
    const CStr first = samples_[0]->GetSampleLog()->GetEntries().at(0).text;
    // The sample's own log and the event log get the same text.
    EXPECT_EQ(first, events_[0]);
    EXPECT_NE(first.Str().find(u"(sample 1)"), std::u16string::npos);
    EXPECT_NE(first.Str().find(u"s1.smp"), std::u16string::npos);
    EXPECT_NE(events_[1].Str().find(u"(sample 3)"), std::u16string::npos);
    EXPECT_TRUE(samples_[1]->GetSampleLog()->GetEntries().empty());

    // Action 0 asks without a choice and ends the run.
    Header().PromptAction0();
    ASSERT_NE(Prompt(), nullptr);
    EXPECT_EQ(Prompt()->GetTemplateId(), static_cast<int>(res::IDD_PROMPT_TEXT));
    ui::test::Click(Prompt()->GetDlgItemHandle(ui::IDOK));
    ui::test::ProcessPending();
    EXPECT_EQ(state_.actions, (std::vector<int>{3, 0}));
    EXPECT_TRUE(data_->ended);

    // A sample button closes the prompt and previews the sample's report.
    ClickHeader(521);
    ASSERT_EQ(previews_.size(), 1u);
    EXPECT_NE(previews_[0].Str().find(u"s2.smp"), std::u16string::npos);

    // Without an analysis state the buttons do nothing.
    Header().Reset();
    Header().PromptAction0();
    EXPECT_EQ(Prompt(), nullptr);
    EXPECT_FALSE(Header().GetReportButton()->IsWindowVisible());
}

TEST_F(AnalysisHeaderTest, AnActionThatResetsTheHeaderClosesItsOwnPromptSafely) {
    OpenRun({1}, {0});
    // Ending the run resets the header, which closes the prompt being confirmed, and a second
    // reset comes before the prompt has unwound.
    state_.onAction0 = [this] {
        Header().Reset();
        Header().Reset();
    };
    Header().PromptAction0();
    ASSERT_NE(Prompt(), nullptr);
    ui::test::Click(Prompt()->GetDlgItemHandle(ui::IDOK));
    ui::test::ProcessPending();
    // One entry shows that the two resets inside the action did not make it run again.
    EXPECT_EQ(state_.actions, (std::vector<int>{0}));
    EXPECT_EQ(Prompt(), nullptr);
    // The fixture shares ownership of the data, so the flag can still be read after the header was
    // reset; it is set even though the reset came during the action.
    EXPECT_TRUE(data_->ended);
}

TEST_F(AnalysisHeaderTest, SavesAScreenshotOfTheAnalysisHeader) {
    OpenRun({2, 1, 1}, {0, 1, 2});
    Header().EnableAction1Button(true);
    frame_->SetWindowText(u"Unit 2 - Schedule");
    ui::test::ProcessPending();
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "AnalysisHeader.png";
    // An old picture would satisfy the size check below, so it is removed first; a file that is
    // not there is no error.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabFramedPng(frame_->GetHandle(), path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 3000u);
}

} // namespace
