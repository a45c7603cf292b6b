// The program's start-up makes its sample template, a gas-adsorption sample beside the settings
// file, once: a second start opens the file that stands.

#include "app/program/InstallSubsystems.h"
#include "app/shell/ShellHooks.h"
#include "app/tests/ShellTestSupport.h"
#include "conditions/CPressureTable.h"
#include "datafiles/CFileSubsystem.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKitGTest.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/document/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class SampleTemplateStartUpTest : public ::testing::Test {
protected:
    SampleTemplateStartUpTest() {
        ui::Application::Instance();
        CMainFrameBase::ResetClosing();
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries", "scripts"})
            std::filesystem::create_directories(IniFolder() + "/" + sub);
        std::ofstream(IniFolder() + "/" + sys::ProgramBaseName() + ".ini") << "[private]\n";
        RecordIniFolder(sys::RegistryRoot::CurrentUser, RunningProgramSpec(), IniFolder());
        // The program's hooks (the scoped hooks start empty); no units, splash or pending start-up work in a test.
        InstallSubsystems();
        ShellHooks().openInstruments = [] {};
        ShellHooks().showSplash = [] {};
        ShellHooks().runPendingStartup = nullptr;
    }
    ~SampleTemplateStartUpTest() override { CMainFrameBase::ResetClosing(); }
    std::string IniFolder() const { return folder.File("ini"); }

    CTempFolder folder;
    CScopedRegistry registry{folder.Path()};
    CScopedLockFolder locks{folder.Path()};
    CScopedOptionFlags flags;
    // The app installs its own message log; it must not outlive the app for the tests that follow.
    ScopedMessageLog log;
    ScopedShellHooks hooks;
    ui::test::ModalScript script{ui::test::FailTest};
};

TEST_F(SampleTemplateStartUpTest, MadeOnceBesideTheSettings) {
    const std::filesystem::path made = IniFolder() + "/" + sys::ProgramBaseName() + ".SMP";
    for (int start = 0; start < 2; ++start) {
        CTestApp app;
        ASSERT_TRUE(app.InitInstance()) << start;
        CFileSubsystem* files = GetFileSubsystem();
        ASSERT_NE(files, nullptr);
        auto* sample = dynamic_cast<CGasAdsSample*>(files->GetTypeSubset(CGasAdsSample::kSectionId));
        ASSERT_NE(sample, nullptr);
        ASSERT_TRUE(std::filesystem::exists(made)) << sample->GetFileSpec().GetFullPath().ToUtf8();
        EXPECT_TRUE(sample->IsComplete());
        EXPECT_EQ(sample->GetStatus(), CGasAdsSample::kStatusNew);
        if (start == 0) {
            // What the user keeps in the template must survive the next start.
            sample->GetGasAdsSampleInformation()->SetComment(u"kept");
            EXPECT_EQ(sample->SaveAs(CFileSpec()), 1);
        } else {
            EXPECT_EQ(sample->GetComment(), u"kept");
        }
        app.ExitInstance();
    }
}

// Start-up offers the Langmuir kind in the sample's report list, after BET: among the kinds that
// take a point selection it holds bit 1 of a collected row's mask.
TEST_F(SampleTemplateStartUpTest, SampleReportListOffersLangmuir) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CFileSubsystem* files = GetFileSubsystem();
    ASSERT_NE(files, nullptr);
    const CReportListBase* kinds = files->GetReportList(CGasAdsSample::kSectionId);
    ASSERT_NE(kinds, nullptr);
    ASSERT_NE(kinds->FindById(104), nullptr);
    EXPECT_EQ(kinds->FindById(104)->GetClassName(), CStr(u"LangmuirReportType"));
    const CPressureTable table(*kinds);
    EXPECT_EQ(table.GetReportList().IndexOfId(103), 0);
    EXPECT_EQ(table.GetReportList().IndexOfId(104), 1);
    app.ExitInstance();
}

// Start-up offers the t-plot kind in the sample's report list, after BET and Langmuir.
TEST_F(SampleTemplateStartUpTest, SampleReportListOffersTPlot) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CFileSubsystem* files = GetFileSubsystem();
    ASSERT_NE(files, nullptr);
    const CReportListBase* kinds = files->GetReportList(CGasAdsSample::kSectionId);
    ASSERT_NE(kinds, nullptr);
    ASSERT_NE(kinds->FindById(105), nullptr);
    EXPECT_EQ(kinds->FindById(105)->GetClassName(), CStr(u"TPlotReportType"));
    const CPressureTable table(*kinds);
    EXPECT_EQ(table.GetReportList().IndexOfId(105), 2);
    app.ExitInstance();
}

} // namespace
