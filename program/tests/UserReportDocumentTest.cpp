// A multi-type user-defined report through what the program installs: File > New User-Defined
// Report over a script file, the document window's Report button, the report frame with one page
// per result, and the page showing the controls the script declared.
#include "program/InstallSubsystems.h"

#include "adsorptive/tests/AdsorptiveFixture.h"
#include "app/fileselector/CFileSelector.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/ShellHooks.h"
#include "app/tests/ShellTestSupport.h"
#include "editor/CVHMenu.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportModelView.h"
#include "udr/CMultiTypeUDR.h"
#include "udr/CPyManager.h"
#include "udr/CUDRSubReport.h"
#include "udr/UDROutputPage.h"
#include "udr/editors/CMultiTypeUDREditor.h"
#include "resources/ids/ScriptedReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Starts the interpreter and numpy before the report, so that the report's run stays below the
// delay after which the script-running dialog shows.
class WarmUpJob : public CUDRScriptBase {
public:
    WarmUpJob() : CUDRScriptBase(std::make_shared<CUDRSubReport>(), CStr(), u"import numpy\n") {}
    CStr GetDataType() const override { return u"MultiType"; }
    bool FillInputData(boost::python::dict&) override { return true; }
};

class UserReportDocumentTest : public AdsorptiveFixture {
protected:
    static void SetUpTestSuite() { InstallSubsystems(); }
    void SetUp() override {
        AdsorptiveFixture::SetUp();
        CMainFrameBase::ResetClosing();
        ShellHooks().registerDocumentTypes();
        ASSERT_TRUE(ShellHooks().registerApplicationTypes());
        ui::Application::Instance();
        OpenProgramMainFrame(frame, menu, previousMain);
        if (HasFatalFailure()) return;
        ShellHooks().configureMainFrame(*frame);
        auto warmUp = std::make_shared<WarmUpJob>();
        ASSERT_TRUE(CPyManager::GetInstance().Submit(warmUp));
        warmUp->WaitForCompletion();
        savedRunner = CFileSelector::ShellRunner();
        CFileSelector::ShellRunner() = [this](CFileSelector& selector, CFileSpec&, CStr& result) {
            selector.SelectedFiles() = {CStr::FromUtf8(chosen.string())};
            result = selector.SelectedFiles().front();
            return 1;
        };
    }
    void TearDown() override {
        CloseAllReportFrames();
        ui::test::ProcessPending();
        CFileSelector::ShellRunner() = savedRunner;
        CloseProgramMainFrame(frame, previousMain);
        CMainFrameBase::ResetClosing();
        AdsorptiveFixture::TearDown();
    }
    CReportModelFrame* LastReportFrame() const {
        const auto children = frame->GetMdiChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* shown = dynamic_cast<CReportModelFrame*>(ui::FromHandle(*it))) return shown;
        return nullptr;
    }

    ScopedMessageLog log;
    CVHMenu menu;
    std::unique_ptr<CMainFrameBase> frame;
    ui::HWND previousMain = 0;
    CFileSelector::Runner savedRunner;
    std::filesystem::path chosen;
};

TEST_F(UserReportDocumentTest, FileNewMakesTheDocumentWhoseReportShowsTheScriptsPagesAndControls) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "fit.py";
    std::ofstream(chosen) << "import vht\n"
                             "vht.control('main').add_numeric(id='slope', label='Slope', value=2.0)\n"
                             "vht.control.done()\n"
                             "s = vht.control.getvalue('slope')\n"
                             "vht.graph('Line').add('y', [0, 1, 2], [0, s, 2 * s])\n"
                             "vht.summary('Line').add('Fit', ['Slope'], [repr(s)])\n";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));  // File > New User-Defined Report
    ui::test::ProcessPending();

    CContainer* window = nullptr;
    for (IEditorContainer* c : frame->GetContainers())
        if (auto* container = dynamic_cast<CContainer*>(c); container && dynamic_cast<NMultiType::CUDRType*>(container->GetDataObject()))
            window = container;
    ASSERT_NE(window, nullptr);
    auto* document = dynamic_cast<NMultiType::CUDRType*>(window->GetDataObject());
    EXPECT_EQ(document->GetScriptName(), CStr(u"fit"));
    EXPECT_EQ(document->GetFileSpec().GetFileName(), CStr(u"fit.UDR"));
    ASSERT_FALSE(window->GetEditors().empty());
    auto* page = dynamic_cast<CMultiTypeUDREditor*>(window->GetEditors().at(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->FindFieldById(2550), nullptr) << "no controls before the first run";
    ASSERT_NE(window->GetReportButton(), nullptr);
    EXPECT_TRUE(window->GetReportButton()->IsEnabled());

    window->OnReportCommand();
    ui::test::ProcessPending();
    CReportModelFrame* shown = LastReportFrame();
    ASSERT_NE(shown, nullptr);
    const CReportModel& model = *shown->GetView()->GetModel();
    std::vector<CStr> titles;
    for (auto it = model.PagesBegin(); it != model.PagesEnd(); ++it) titles.push_back((*it)->GetTitle());
    EXPECT_EQ(titles, (std::vector<CStr>{u"Line (" + GetKindText(1) + u")", u"Line (" + GetKindText(3) + u")"}));
    EXPECT_NE(page->FindFieldById(2550), nullptr) << "the page shows the declared control";
    // The controls' state is kept beside the document.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(document->GetFileSpec().GetFolderPath().ToUtf8()) / "fit.pyrpt"))
        << document->GetFileSpec().GetFullPath().ToUtf8();
}

// The document the last File > New made, with its window.
std::pair<CContainer*, NMultiType::CUDRType*> FindDocumentWindow(const CMainFrameBase& frame) {
    for (IEditorContainer* c : frame.GetContainers())
        if (auto* container = dynamic_cast<CContainer*>(c))
            if (auto* document = dynamic_cast<NMultiType::CUDRType*>(container->GetDataObject())) return {container, document};
    return {nullptr, nullptr};
}

// The page as the user sees it after a report: the declared control with its label, the
// template's other places hidden, the script's name as the page's title; and a second New over
// the same script says why it makes no second document.
TEST_F(UserReportDocumentTest, ThePageShowsTheDeclaredControlWithItsLabelAndASecondNewSaysWhy) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "slope.py";
    std::ofstream(chosen) << "import vht\n"
                             "vht.control('main').add_numeric(id='slope', label='Slope (g/min)', value=2.0)\n"
                             "vht.control.done()\n"
                             "vht.summary('Line').add('Fit', ['Slope'], [repr(vht.control.getvalue('slope'))])\n";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));
    ui::test::ProcessPending();
    auto [window, document] = FindDocumentWindow(*frame);
    ASSERT_NE(window, nullptr);
    auto* page = dynamic_cast<CMultiTypeUDREditor*>(window->GetEditors().at(0));
    ASSERT_NE(page, nullptr);
    window->OnReportCommand();
    ui::test::ProcessPending();
    CloseAllReportFrames();
    ui::test::ProcessPending();

    const ui::Window* label = page->GetDlgItem(2555);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetWindowText(), u"Slope (g/min)");
    EXPECT_TRUE(label->IsWindowVisible());
    EXPECT_TRUE(page->GetDlgItem(2550)->IsWindowVisible());
    for (const int unused : {2551, 2556, 2570, 2575, 2580, 2585, 2586, 2587})
        EXPECT_FALSE(page->GetDlgItem(unused)->IsWindowVisible()) << unused;
    EXPECT_EQ(page->GetTitle(), CStr(u"slope"));
    EXPECT_EQ(window->GetTitleText().Str().rfind(u"slope - ", 0), 0u) << window->GetTitleText().ToUtf8();
    EXPECT_FALSE(page->GetDlgItem(ui::IDOK)->IsWindowVisible());
    {
        const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(ui::test::GrabPng(window->GetHandle(), (shots / "MultiTypeReportPage.png").string()));
    }

    const std::size_t containers = frame->GetContainers().size();
    std::vector<std::u16string> shown;
    ASSERT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&shown)), 3);
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));
    ui::test::ProcessPending();
    CloseMessageLog();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(u"is open already"), std::u16string::npos);
    EXPECT_NE(shown[0].find(u"slope.UDR"), std::u16string::npos);
    EXPECT_EQ(frame->GetContainers().size(), containers);
}

// A script that catches the interrupt, cancelled from the running dialog, ends by the repeated
// interrupt: the user is told it was cancelled, and the next report runs its script.
TEST_F(UserReportDocumentTest, ACancelledScriptThatCatchesTheInterruptEndsAndTheNextReportRuns) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "stubborn.py";
    std::ofstream(chosen) << "try:\n    while True:\n        pass\nexcept BaseException:\n    pass\nwhile True:\n    pass\n";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));
    ui::test::ProcessPending();
    auto [window, document] = FindDocumentWindow(*frame);
    ASSERT_NE(document, nullptr);
    std::vector<std::u16string> shown;
    ASSERT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&shown)), 3);
    {
        ui::test::ModalScript modal(ui::test::FailTest);
        modal.AnswerDialog([](ui::Dialog& dialog) { dialog.EndDialog(ui::IDCANCEL); });
        window->OnReportCommand();
        ui::test::ProcessPending();
        EXPECT_TRUE(modal.Done());
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].rfind(CStr(res::IDS_UDR_SCRIPT_CANCELLED).Str(), 0), 0u);
    ASSERT_FALSE(document->GetReport().GetErrorTexts().empty());
    EXPECT_NE(document->GetReport().GetErrorTexts()[0].Str().find(u"KeyboardInterrupt"), std::u16string::npos)
        << "the script ended within the seconds its caller waits";

    document->SetScript(u"stubborn", u"import vht\nvht.summary('After').add('s', ['a'], [1])\n");
    window->OnReportCommand();
    ui::test::ProcessPending();
    CloseMessageLog();
    CReportModelFrame* report = LastReportFrame();
    ASSERT_NE(report, nullptr);
    const CReportModel& model = *report->GetView()->GetModel();
    ASSERT_NE(model.PagesBegin(), model.PagesEnd());
    EXPECT_EQ((*model.PagesBegin())->GetTitle(), CStr(u"After"));
}

// The example scripts/run puts in the scripts folder runs as it ships.
TEST_F(UserReportDocumentTest, TheShippedExampleScriptMakesItsPages) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "StraightLine.py";
    std::filesystem::copy_file(std::filesystem::path(DRAVELIN_SOURCE_DIR) / "udr" / "examples" / "StraightLine.py", chosen);
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));  // File > New User-Defined Report
    ui::test::ProcessPending();
    CContainer* window = FindDocumentWindow(*frame).first;
    ASSERT_NE(window, nullptr);
    window->OnReportCommand();
    ui::test::ProcessPending();
    CReportModelFrame* shown = LastReportFrame();
    ASSERT_NE(shown, nullptr);
    const CReportModel& model = *shown->GetView()->GetModel();
    std::vector<CStr> titles;
    for (auto it = model.PagesBegin(); it != model.PagesEnd(); ++it) titles.push_back((*it)->GetTitle());
    // Distinct titles stand as they are (only repeated ones carry their kind).
    EXPECT_EQ(titles, (std::vector<CStr>{u"Straight line", u"Points", u"Fit"}));
}

} // namespace
