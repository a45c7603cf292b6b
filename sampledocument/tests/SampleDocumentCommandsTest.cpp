// The sample through the main frame's document commands (menu 128): File > Open of a new name
// makes a sample in its window, Save As "*.MTH" writes a method file, both reopen by their
// sections; the document window's Report button previews the sample's report; an "*.RPO" file
// opens in the report-options page.

#include "app/fileselector/CFileSelector.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/tests/ShellTestSupport.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/DataObjectRegistry.h"
#include "samplereport/SampleReport.h"
#include "editor/CVHMenu.h"
#include "editor/containers/CEditorPageDialog.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/DocumentReports.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestKitGTest.h"
#include "report/model/CReportModel.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/CGasAdsReportOpt.h"
#include "sampledocument/CurveFileWrite.h"
#include "reporttypes/surface/editors/SurfaceAreaSelector.h"
#include "sampledocument/editors/CGasAdsReportOptEditor.h"
#include "reporttypebase/GAD.h"
#include "resources/ids/SampleReport.h"
#include "sampledocument/tests/ReportOptKinds.h"
#include "sampledocument/tests/SampleReportFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>

namespace {

class SmpCommandSink : public CLogUIInterface {
public:
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override { return {}; }
    bool WasClosedAbnormally() override { return false; }
    bool RecordEntry(const SLogEntry&) override { return true; }
    SLogAnswer ShowEntry(const SLogEntry&, ui::Window*) override { return kAnswerCancel; }
};

class SampleCommandsTest : public SampleReportTest {
protected:
    void SetUp() override {
        SampleReportTest::SetUp();
        ui::Application::Instance();
        CMainFrameBase::ResetClosing();
        ASSERT_EQ(InstallMessageLog(std::make_unique<SmpCommandSink>()), 3);
        SetAppDefaults(&defaults);
        OpenProgramMainFrame(frame, menu, previousMain);
        if (HasFatalFailure()) return;
        frame->RegisterDocumentKind(300, 300, u"*.SMP", true, false);
        frame->RegisterDocumentKind(300, 338, u"*.MTH", true, false);
        savedRunner = CFileSelector::ShellRunner();
        CFileSelector::ShellRunner() = [this](CFileSelector& selector, CFileSpec&, CStr& result) {
            if (answers.empty()) return 2;
            result = CStr::FromUtf8((dir / answers.front()).string());
            answers.pop_front();
            selector.SelectedFiles() = {result};
            return 1;
        };
    }
    void TearDown() override {
        CFileSelector::ShellRunner() = savedRunner;
        for (IEditorContainer* c : std::vector<IEditorContainer*>(frame->GetContainers())) {
            if (auto* container = dynamic_cast<CContainer*>(c)) container->SetModified(false);
            c->CloseFrame(0);
        }
        ui::test::ProcessPending();
        if (frame->Exists()) frame->SetMenu(nullptr);
        frame.reset();
        ui::Application::Instance().SetMainWindow(previousMain);
        SetAppDefaults(nullptr);
        CMainFrameBase::ResetClosing();
        CloseMessageLog();
        SampleReportTest::TearDown();
    }
    CFileSpec File(const std::string& name) const { return CFileSpec(CStr::FromUtf8((dir / name).string())); }
    // A sample of status 1 with report kind 102 selected.
    void SaveReportableSample(const std::string& name) {
        auto s = Make(dir / name);
        s->GetGasAdsSampleInformation()->SetComment(u"preview");
        InstallKinds(*s, {{102, 2, 1, true}});
        s->GetReportOptions()->AddReportId(102);
        // The selection is stored; the test kind has no section of its own to save.
        s->GetReportOptions()->GetReportList().RemoveAll();
        s->SetStatus(1);
        ASSERT_EQ(s->SaveAs(CFileSpec()), 1);
    }
    // The program's report kinds, as start-up hands them to the file subsystem: one test kind.
    struct SmpGenKindFiles {
        explicit SmpGenKindFiles(const std::shared_ptr<std::vector<std::string>>& log) : files(u"Dravelin"), scope(&files) {
            auto* kinds = new CReportListBase;
            kinds->Append(new GenKind(nullptr, {102, 2, 1, true}, log));
            EXPECT_TRUE(files.RegisterReportList(300, kinds));
        }
        // The file subsystem releases its list when it goes, while the release is installed.
        struct Release {
            Release() { CFileSubsystem::SetReportListRelease(RoptReleaseList); }
            ~Release() { CFileSubsystem::SetReportListRelease(nullptr); }
        } release;
        CFileSubsystem files;
        CScopedFileSubsystem scope;
    };
    CContainer* ContainerOf(const std::string& name) { return dynamic_cast<CContainer*>(frame->FindEditorByFile(File(name))); }

    ScopedDataObjectRegistry types;
    CTempFolder folder;
    CTestDefaults defaults{folder.File("Dravelin.INI"), true};
    ScopedShellHooks hooks;
    ui::test::ModalScript script{ui::test::FailTest};
    CVHMenu menu;
    std::unique_ptr<CMainFrameBase> frame;
    ui::HWND previousMain = 0;
    CFileSelector::Runner savedRunner;
    std::deque<std::string> answers;
};

TEST_F(SampleCommandsTest, OpenANewSampleAndSaveItAsAMethodThroughMenu128) {
    RegisterGasAdsSampleFactories({});
    answers = {"batch.SMP"};
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1035));
    ui::test::ProcessPending();
    CContainer* made = ContainerOf("batch.SMP");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDocumentTypeId(), 300u);
    auto* sample = dynamic_cast<CGasAdsSample*>(made->GetDataObject());
    ASSERT_NE(sample, nullptr);
    // The active window's document is what curve files are written from.
    EXPECT_EQ(frame->FindActiveDocument(300), sample);
    sample->GetGasAdsSampleInformation()->SetComment(u"batch 12");

    // Saved under its own name, then as a method: an outside reader finds both files' sections.
    answers = {"batch.SMP", "batch.MTH"};
    frame->UpdateFileMenu(false);
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1000));
    ui::test::ProcessPending();
    EXPECT_EQ(ContainerOf("batch.SMP"), made);
    const std::string listing = SmpToolListing(dir / "batch.SMP");
    for (int id : {300, 301, 1021, 725, 302, 320, 304, 303, 705})
        EXPECT_NE(listing.find("section " + std::to_string(id) + "\n"), std::string::npos) << id;
    EXPECT_NE(listing.find("attr 2 Sample\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("attr 4 batch 12\n"), std::string::npos) << listing;

    frame->UpdateFileMenu(false);
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1000));
    ui::test::ProcessPending();
    ASSERT_TRUE(std::filesystem::exists(dir / "batch.MTH"));
    std::unique_ptr<CCoordSubset> method(CreateObjectFromFile(File("batch.MTH"), VHI_SHARE, false));
    auto* reopened = dynamic_cast<CGasAdsSample*>(method.get());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetSubsetFile()->GetAttribute(2), u"Method");
    EXPECT_EQ(reopened->GetSubsetFile()->GetAttribute(3), u"8");
    EXPECT_EQ(reopened->GetComment(), u"batch 12");
    const std::string methodListing = SmpToolListing(dir / "batch.MTH");
    for (int id : {338, 250}) EXPECT_NE(methodListing.find("section " + std::to_string(id) + "\n"), std::string::npos) << id;
    EXPECT_NE(methodListing.find("attr 2 Method\n"), std::string::npos) << methodListing;
    EXPECT_NE(methodListing.find("attr 3 8\n"), std::string::npos) << methodListing;
}

// Save As "*.THK" on a sample window asks for the surface area and writes the thickness curve:
// without a BET or Langmuir area only the typed one can be chosen; Cancel writes nothing.
TEST_F(SampleCommandsTest, SaveAsThicknessCurveThroughTheSurfaceAreaSelector) {
    RegisterGasAdsSampleFactories({});
    // What the surface kinds' registration installs at start-up.
    SetThicknessCurveWriter(RunSurfaceAreaSelector);
    struct Uninstall {
        ~Uninstall() { SetThicknessCurveWriter(nullptr); }
    } uninstall;
    {
        auto s = WithPoints(dir / "curve.SMP", 5);
        // The liquid density conversion of nitrogen, as the adsorptive's own factor.
        s->SetAdsorptiveSwitch(true);
        s->GetAdsorptiveData()->GetDCFField().Set(0.0015468);
        s->SetStatus(1);
        ASSERT_EQ(s->SaveAs(CFileSpec()), 1);
    }
    frame->OpenFiles({File("curve.SMP")});
    ui::test::ProcessPending();
    CContainer* window = ContainerOf("curve.SMP");
    ASSERT_NE(window, nullptr);
    auto* sample = dynamic_cast<CGasAdsSample*>(window->GetDataObject());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetOwnFileTypes(), (std::vector<std::int32_t>{10, 11}));

    const auto saveAs = [&](const char* name, bool ok) {
        answers = {name};
        script.AnswerDialog([ok](ui::Dialog& d) {
            auto& selector = dynamic_cast<SurfaceAreaSelector&>(d);
            EXPECT_EQ(selector.GetChoice(), SurfaceAreaSelector::AreaEntered);
            EXPECT_FALSE(ui::FromHandle(d.GetDlgItemHandle(res::IDC_SAS_BET))->IsWindowEnabled());
            EXPECT_FALSE(ui::FromHandle(d.GetDlgItemHandle(res::IDC_SAS_LANGMUIR))->IsWindowEnabled());
            EXPECT_TRUE(ui::FromHandle(d.GetDlgItemHandle(res::IDC_SAS_ENTERED_AREA))->IsWindowEnabled());
            EXPECT_EQ(ui::FromHandle(d.GetDlgItemHandle(res::IDC_SAS_BET_AREA))->GetWindowText(), u"--");
            ui::test::Click(d.GetDlgItemHandle(ok ? ui::IDOK : ui::IDCANCEL));
        });
        frame->UpdateFileMenu(false);
        ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1000));
        ui::test::ProcessPending();
    };
    saveAs("cancelled.THK", false);
    EXPECT_FALSE(std::filesystem::exists(dir / "cancelled.THK"));
    saveAs("curve.THK", true);
    EXPECT_TRUE(script.Done());
    // The entered area of 1 m2/g: each adsorption point's liquid volume, in angstroms.
    GAD record(sample);
    ASSERT_EQ(sample->FillDataSet(record), 0);
    ASSERT_GT(record.densityFactor, 0.0);
    std::ifstream in(dir / "curve.THK");
    std::string line;
    for (std::uint16_t r = 0; r < 5; ++r) {
        ASSERT_TRUE(std::getline(in, line)) << r;
        const double x = std::stod(line.substr(0, line.find('\t')));
        const double t = std::stod(line.substr(line.find('\t') + 1));
        const CPressureData& row = record.points.GetRow(r);
        EXPECT_NEAR(x, row.GetPointValue(1), 1e-5 * std::max(1.0, x)) << r;
        EXPECT_NEAR(t, row.GetPointValue(4) * record.densityFactor * 1e4, 1e-5 * std::abs(t)) << r;
    }
    EXPECT_FALSE(std::getline(in, line));
    EXPECT_EQ(ContainerOf("curve.SMP"), window);
}

TEST_F(SampleCommandsTest, TheReportButtonPreviewsTheSample) {
    RegisterGasAdsSampleFactories({});
    SaveReportableSample("preview.SMP");
    if (HasFatalFailure()) return;
    SmpGenKindFiles kinds(log);
    // As the program installs it: the button previews the file through the report windows.
    DocumentReportHooks().previewSampleFile = [](const CFileSpec& spec) { ProcessSampleFile(spec, SReportDestination{}, false); };
    std::shared_ptr<CReportModel> shown;
    SetReportPresenter([&](std::int32_t, const std::shared_ptr<CReportModel>& model, const CStr&, const SReportDestination&,
                           const CFileSpec&) { shown = model; });
    frame->OpenFiles({File("preview.SMP")});
    ui::test::ProcessPending();
    CContainer* window = ContainerOf("preview.SMP");
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetReportButton(), nullptr);
    window->OnReportCommand();
    ui::test::ProcessPending();
    SetReportPresenter(nullptr);
    DocumentReportHooks().previewSampleFile = nullptr;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(Titles(*shown), std::vector<std::string>{"Page 102/0"});
    ASSERT_NE((*shown->PagesBegin())->GetHeader(), nullptr);
    EXPECT_EQ(log->back(), "make 102.0 on \"Page 102/0\" sets 1");
    for (IEditorContainer* c : std::vector<IEditorContainer*>(frame->GetContainers())) c->CloseFrame(0);
    ui::test::ProcessPending();
}

// A unit's report of one file offers the sample's report options first: Cancel reports
// nothing, OK reports; a report without that check (several files) offers no dialog.
TEST_F(SampleCommandsTest, AOneFileReportOffersTheReportOptionsFirst) {
    RegisterGasAdsSampleFactories({});
    SaveReportableSample("one.SMP");
    if (HasFatalFailure()) return;
    SmpGenKindFiles kinds(log);
    int reported = 0;
    SetReportPresenter([&](std::int32_t, const std::shared_ptr<CReportModel>&, const CStr&, const SReportDestination&,
                           const CFileSpec&) { ++reported; });
    for (const int answer : {ui::IDCANCEL, ui::IDOK}) {
        script.AnswerDialog([answer](ui::Dialog& d) {
            EXPECT_NE(dynamic_cast<CEditorPageDialog*>(&d), nullptr);
            ui::test::Click(d.GetDlgItemHandle(answer));
        });
        ProcessSampleFile(File("one.SMP"), SReportDestination{}, true);
        EXPECT_EQ(reported, answer == ui::IDOK ? 1 : 0);
    }
    // The script has no answer left: a dialog now would fail the test.
    ProcessSampleFile(File("one.SMP"), SReportDestination{}, false);
    EXPECT_EQ(reported, 2);
    EXPECT_TRUE(script.Done());
    SetReportPresenter(nullptr);
}

TEST_F(SampleCommandsTest, AReportOptionsFileOpensInItsPage) {
    RegisterGasAdsSampleFactories({});
    // A kind whose settings are a section of the options' file.
    RoptKindList kinds({{102}}, std::make_shared<std::vector<std::string>>());
    {
        std::unique_ptr<CCoordSubset> made(CreateGasAdsReportOpt(File("weekly.RPO"), VHI_EXCLUSIVE));
        ASSERT_NE(made, nullptr);
        made->SetComment(u"Weekly");
        ASSERT_EQ(made->SaveAs(CFileSpec()), 1);
    }
    // As the program registers the kind for File > Open.
    frame->RegisterDocumentKind(300, 304, u"*.RPO", false, false);
    frame->OpenFiles({File("weekly.RPO")});
    ui::test::ProcessPending();
    CContainer* window = ContainerOf("weekly.RPO");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetDocumentTypeId(), 304u);
    ASSERT_EQ(window->GetEditors().size(), 1u);
    auto* page = dynamic_cast<CGasAdsReportOptEditor*>(window->GetEditors()[0]);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetOptions()->GetComment(), u"Weekly");
    for (IEditorContainer* c : std::vector<IEditorContainer*>(frame->GetContainers())) c->CloseFrame(0);
    ui::test::ProcessPending();
}

} // namespace
