// The degas wizard on a started simulated unit, in the program's loop: the page's rows on real
// widgets, the file choice (the file selector scripted) with its checks, the start's second check
// and a run chosen in the wizard going to its end.

#include "degas/runs/CPortState.h"
#include "degas/runs/CWizTypeDegas.h"
#include "degas/tests/DegasRunProgramFixture.h"
#include "editor/fields/CVHFormDialog.h"
#include "editor/wizard/CWizzardView.h"
#include "instrument/CWizConfMon.h"
#include "instrument/CWizConfMonWizard.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/TestKitGTest.h"

#include <gtest/gtest.h>

namespace {

class DegasWizardRun : public degas_program_test::DegasRunEndToEnd {
protected:
    void TearDown() override {
        DegasRunFileChooserHook() = nullptr;
        DegasRunEndToEnd::TearDown();
    }
    // The file selector answers `files` once.
    void Choose(std::vector<std::filesystem::path> files) {
        DegasRunFileChooserHook() = [this, files](const SDegasFileRequest& request, std::vector<CFileSpec>& chosen) {
            requests.push_back(request);
            for (const auto& f : files) chosen.push_back(Spec(f));
            return !chosen.empty();
        };
    }
    CWizConfMon* Wizard() {
        for (const auto& c : System(0)->GetControllers())
            if (auto* wiz = dynamic_cast<CWizConfMon*>(c.get()); wiz && wiz->GetType()->GetSubsetId() == 1392) return wiz;
        return nullptr;
    }
    CWizTypeDegas& Type() { return *dynamic_cast<CWizTypeDegas*>(Wizard()->GetType().get()); }
    CWizTypeSelect::CView* Page() {
        CWizzardView* view = Wizard()->GetWizard() ? Wizard()->GetWizard()->GetView() : nullptr;
        return view ? dynamic_cast<CWizTypeSelect::CView*>(view->GetPage()) : nullptr;
    }
    std::u16string Text(int id) { return ui::FromHandle(Page()->GetDlgItemHandle(id))->GetWindowText(); }
    bool Enabled(int id) { return ui::FromHandle(Page()->GetDlgItemHandle(id))->IsWindowEnabled(); }
    void Click(int id) { ui::test::Click(Page()->GetDlgItemHandle(id)); }
    CStr File(int port) { return Type().GetPortFile(port).GetFullPath(); }
    void SetStatus(const std::filesystem::path& p, const char16_t* status) {
        CSubsetFile f(Spec(p), Key(p), 2);
        f.SetAttribute(3, status);
        EXPECT_TRUE(f.WriteAttributes());
    }
    // The texts shown or logged from entry `from` on (a shown message is also recorded: once).
    std::vector<std::string> Logged(std::size_t from) {
        std::vector<std::string> texts;
        for (std::size_t i = from; i < shown.size(); ++i)
            if (texts.empty() || texts.back() != shown[i].text.ToUtf8()) texts.push_back(shown[i].text.ToUtf8());
        return texts;
    }
    std::vector<SDegasFileRequest> requests;
};

} // namespace

TEST_F(DegasWizardRun, FilesChosenAtPortOneSkipRunningPortsAndTooManyFilesAreRefused) {
    const auto r2 = Sample("R2.SMP"), r4 = Sample("R4.SMP");
    const auto a = Sample("A.SMP"), b = Sample("B.SMP"), c = Sample("C.SMP");
    Start();
    StartOn(1, r2);
    StartOn(3, r4);
    // Port 6 in use without a recorded run (another run type holds it): not offered either.
    Config().SetPortBusy(5);
    Command(3131);
    ASSERT_NE(Wizard()->GetFrame(), nullptr);
    ASSERT_NE(Page(), nullptr);
    for (int id : {105, 115, 135, 145}) EXPECT_FALSE(Enabled(id)) << id;
    // The page blocks the controller while it is open.
    EXPECT_FALSE(Controller()->CanStart());
    CWizConfMonWizard& w = *Wizard()->GetWizard();
    EXPECT_FALSE(w.IsButtonEnabled(0));
    EXPECT_EQ(Text(121), u"R2.SMP");
    for (int id : {101, 111, 131, 141}) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(130));

    Choose({a, b, c});
    Click(130);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].multiple);
    EXPECT_FALSE(requests[0].degasFiles);
    EXPECT_EQ(File(0), Spec(a).GetFullPath());
    EXPECT_EQ(File(2), Spec(b).GetFullPath());
    EXPECT_EQ(File(4), Spec(c).GetFullPath());
    EXPECT_TRUE(File(1).IsEmpty());
    EXPECT_EQ(Text(120), Spec(a).GetCompactPath(60).Str());
    EXPECT_TRUE(w.IsButtonEnabled(0));

    // At port 5 only ports 5 and 6 follow: three files are too many, nothing is assigned.
    const std::size_t before = shown.size();
    Choose({a, b, c});
    Click(134);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[1].multiple);
    EXPECT_EQ(Logged(before), (std::vector<std::string>{"Too many files: only 2 free ports follow this one."}));
    EXPECT_EQ(File(4), Spec(c).GetFullPath());
    EXPECT_TRUE(File(5).IsEmpty());

    // Clearing: the start stays possible while any port holds a file.
    Click(140);
    EXPECT_TRUE(File(0).IsEmpty());
    EXPECT_EQ(Text(120), u"");
    EXPECT_TRUE(w.IsButtonEnabled(0));
    Click(142);
    Click(144);
    EXPECT_FALSE(w.IsButtonEnabled(0));
    w.OnButton(3);
    ui::Application::Instance().ProcessPending();
    EXPECT_EQ(Wizard()->GetFrame(), nullptr);
    EXPECT_FALSE(Controller()->IsBlocked());
}

TEST_F(DegasWizardRun, ChoicesAreCheckedAndTheStartChecksThePortsAgain) {
    const auto a = Sample("A.SMP"), busy = Sample("B.SMP");
    SetStatus(busy, u"32");
    const auto deg = std::filesystem::path(Path("data")) / "D.DEG";
    {
        auto cond = NewDegasCond(Spec(deg), 3);
        ASSERT_TRUE(cond->SaveToFileSpec(cond->GetFileSpec()));
        cond->CommitFile();
    }
    const auto other = std::filesystem::path(Path("data")) / "X.TXT";
    std::ofstream(other) << "text";
    Start();
    Command(3131);
    ASSERT_NE(Page(), nullptr);
    CWizConfMonWizard& w = *Wizard()->GetWizard();
    ui::test::ModalScript script(ui::test::FailTest);

    Choose({a});
    Click(130);
    EXPECT_EQ(File(0), Spec(a).GetFullPath());
    // The same sample for port 3: refused, naming port 1; again for port 1, a replacement.
    std::size_t before = shown.size();
    script.AnswerDialog(1);
    Click(132);
    EXPECT_EQ(Logged(before), (std::vector<std::string>{"A.SMP is already chosen for port 1."}));
    EXPECT_TRUE(File(2).IsEmpty());
    before = shown.size();
    Click(130);
    EXPECT_TRUE(Logged(before).empty());
    EXPECT_EQ(File(0), Spec(a).GetFullPath());
    // A sample being degassed, a file of another kind; a degas-conditions file is taken.
    const std::vector<std::pair<std::filesystem::path, std::string>> refused = {
        {busy, "B.SMP cannot be degassed on port 2: the sample is not waiting for degas."},
        {other, "X.TXT cannot be used for port 2: it holds no degas conditions."},
    };
    for (const auto& [file, text] : refused) {
        before = shown.size();
        Choose({file});
        script.AnswerDialog(1);
        Click(131);
        EXPECT_EQ(Logged(before), (std::vector<std::string>{text}));
        EXPECT_TRUE(File(1).IsEmpty());
    }
    // A sample open elsewhere (its window holds it for changes) is refused for that reason, not
    // for conditions it has; closed, it is taken.
    {
        const auto open = Sample("O.SMP");
        std::shared_ptr<CSampleBase> window = OpenSampleFile(Spec(open), 3);
        ASSERT_TRUE(window);
        before = shown.size();
        Choose({open});
        script.AnswerDialog(1);
        Click(131);
        EXPECT_EQ(Logged(before), (std::vector<std::string>{"O.SMP cannot be used for port 2: the sample is open elsewhere, "
                                                            "in its window or another run; close it and choose it again."}));
        EXPECT_TRUE(File(1).IsEmpty());
        window.reset();
        Choose({open});
        Click(131);
        EXPECT_EQ(File(1), Spec(open).GetFullPath());
        Click(141);
    }
    EXPECT_TRUE(script.Done());
    Choose({deg});
    Click(131);
    EXPECT_EQ(File(1), Spec(deg).GetFullPath());

    // Port 2 is taken meanwhile: nothing starts, the port is cleared and disabled, 8422 shown.
    Config().SetPortBusy(1);
    w.OnButton(0);
    EXPECT_FALSE(Controller()->GetSamplesData()->GetPortState(0).HoldsRun());
    EXPECT_FALSE(Config().IsPortBusy(0));
    EXPECT_TRUE(File(1).IsEmpty());
    EXPECT_FALSE(Enabled(131));
    ASSERT_NE(Type().GetErrorDialog(), nullptr);
    EXPECT_EQ(ui::FromHandle(Type().GetErrorDialog()->GetDlgItemHandle(1007))->GetWindowText(),
              u"Port 2 has been taken meanwhile.\r\n");
    ASSERT_NE(Wizard()->GetFrame(), nullptr);

    // The rest starts; the wizard leaves; reopened, the started port is shown and disabled.
    Config().ClearPortBusy(1);
    w.OnButton(0);
    const CPortState& state = Controller()->GetSamplesData()->GetPortState(0);
    ASSERT_TRUE(state.GetSample());
    EXPECT_EQ(state.GetSample()->GetStatus(), 32);
    ui::Application::Instance().ProcessPending();
    EXPECT_EQ(Wizard()->GetFrame(), nullptr);
    EXPECT_FALSE(Controller()->IsBlocked());
    Command(3131);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Text(120), u"A.SMP");
    EXPECT_FALSE(Enabled(130));
    EXPECT_FALSE(Enabled(140));
    EXPECT_TRUE(Enabled(131));
    EXPECT_TRUE(File(0).IsEmpty());
    Wizard()->GetWizard()->OnButton(3);
}

TEST_F(DegasWizardRun, ASampleChosenInTheWizardForPortTwoIsDegassedToTheEnd) {
    const auto file = Sample("S2.SMP");
    Start();
    Command(3131);
    ASSERT_NE(Page(), nullptr);
    Choose({file});
    Click(131);
    EXPECT_EQ(File(1), Spec(file).GetFullPath());
    {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabFramedPng(Wizard()->GetFrame()->GetHandle(), (folder / "DegasWizard.png").string()));
    }
    mdi->commands.clear();
    Wizard()->GetWizard()->OnButton(0);
    const CPortState& state = Controller()->GetSamplesData()->GetPortState(1);
    ASSERT_TRUE(state.GetSample());
    EXPECT_EQ(state.GetSample()->GetStatus(), 32);
    EXPECT_EQ(state.GetPortText(), u"S2.SMP");
    EXPECT_TRUE(Has("degas started on port 2"));
    // Request 10 reached the unit; the end is acknowledged and the idle report frees the port.
    ASSERT_TRUE(Loop([&] { return Code(1) == 10; }, 20000));
    ASSERT_FALSE(mdi->commands.empty());
    EXPECT_EQ(mdi->commands.front(), 3102u);
    ASSERT_TRUE(Loop([&] { return Has("degas finished on port 2"); }, 600000));
    ASSERT_TRUE(Loop([&] { return !Config().IsPortBusy(1); }, 20000));
    CSubsetFile alone(Spec(file), Key(file), 2);
    EXPECT_EQ(alone.GetAttribute(3), u"64");
}
