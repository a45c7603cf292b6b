// Start-up offers the Dubinin kind in the sample's report list: the program registers it with
// the micropore kinds, and the sample's report options hold one of their own in its defaults.

#include "app/program/InstallSubsystems.h"
#include "app/shell/ShellHooks.h"
#include "app/tests/ShellTestSupport.h"
#include "datafiles/CFileSubsystem.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKitGTest.h"
#include "report/model/CReportListBase.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"
#include "sample/CReportOptionsSubset.h"
#include "sample/document/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Builds a temporary installation for each test: folders, a settings file named after the program
// and the entry that leads to it. Nothing is started here; the test calls InitInstance itself. The
// folder comes first among the members because the registry and lock scopes are made from its path
// and must be gone before it is.
class DubininStartUpTest : public ::testing::Test {
protected:
    DubininStartUpTest() {
        ui::Application::Instance();
        CMainFrameBase::ResetClosing();
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries", "scripts"})
            std::filesystem::create_directories(IniFolder() + "/" + sub);
        std::ofstream(IniFolder() + "/" + sys::ProgramBaseName() + ".ini") << "[private]\n";
        RecordIniFolder(sys::RegistryRoot::CurrentUser, RunningProgramSpec(), IniFolder());
        InstallSubsystems();
        // Set after the subsystems are installed, so start-up runs with these in place of real
        // instruments and a real splash.
        ShellHooks().openInstruments = [] {};
        ShellHooks().showSplash = [] {};
        ShellHooks().runPendingStartup = nullptr;
    }
    ~DubininStartUpTest() override { CMainFrameBase::ResetClosing(); }
    std::string IniFolder() const { return folder.File("ini"); }

    CTempFolder folder;
    CScopedRegistry registry{folder.Path()};
    CScopedLockFolder locks{folder.Path()};
    CScopedOptionFlags flags;
    ScopedMessageLog log;
    ScopedShellHooks hooks;
    ui::test::ModalScript script{ui::test::FailTest};
};

TEST_F(DubininStartUpTest, TheSampleReportListOffersTheDubininKind) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CFileSubsystem* files = GetFileSubsystem();
    ASSERT_NE(files, nullptr);
    // The first half looks at the kinds on offer for the sample's section.
    const CReportListBase* kinds = files->GetReportList(CGasAdsSample::kSectionId);
    ASSERT_NE(kinds, nullptr);
    ASSERT_NE(kinds->FindById(CDubininReportType::kReportId), nullptr);
    EXPECT_EQ(kinds->FindById(CDubininReportType::kReportId)->GetClassName(), u"DubininReportType");
    // The second half looks at the sample held under the same section. The cast gives null when
    // the subset is missing or of another type, and the assertion stops the test there.
    auto* sample = dynamic_cast<CGasAdsSample*>(files->GetTypeSubset(CGasAdsSample::kSectionId));
    ASSERT_NE(sample, nullptr);
    // The report options keep a list of their own, so finding the kind on offer above does not
    // prove that the sample holds one.
    const auto* own =
        dynamic_cast<const CDubininReportType*>(sample->GetReportOptions()->GetReportList().FindById(CDubininReportType::kReportId));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsAvailable());
    // The default order puts column 2 ahead of column 1, so a plain ascending list would fail
    // here.
    EXPECT_EQ(own->m_columns.columns, (std::array<std::uint16_t, 6>{2, 1, 3, 4, 5, 6}));
    // An exact comparison of doubles: the default must be the very value the literal 0.461 gives,
    // not one rounded or computed on the way.
    EXPECT_EQ(own->m_adsParameters.FindByName(u"CO2").GetValue(0), 0.461);
    app.ExitInstance();
}

} // namespace
