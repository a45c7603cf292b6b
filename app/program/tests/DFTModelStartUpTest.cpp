// The program's start-up lists the DFT model files of the folder "DFTModels" beside the
// settings file, headers only.

#include "app/program/InstallSubsystems.h"
#include "app/shell/ShellHooks.h"
#include "app/tests/ShellTestSupport.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKitGTest.h"
#include "datafiles/CFileSubsystem.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Gives each test a program set-up in a temporary folder, ready for the test body to call
// InitInstance. The folder is declared first because the registry and lock scopes take its path;
// members are destroyed in reverse order, so it also outlives them. All of them stand before the
// constructor's body writes any file.
class DFTModelStartUpTest : public ::testing::Test {
protected:
    DFTModelStartUpTest() {
        ui::Application::Instance();
        CMainFrameBase::ResetClosing();
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries", "scripts", "DFTModels"})
            std::filesystem::create_directories(IniFolder() + "/" + sub);
        // The settings file is named after the running program and holds one empty section; the
        // entry recorded next leads the program to its folder.
        std::ofstream(IniFolder() + "/" + sys::ProgramBaseName() + ".ini") << "[private]\n";
        RecordIniFolder(sys::RegistryRoot::CurrentUser, RunningProgramSpec(), IniFolder());
        InstallSubsystems();
        // These replacements must follow InstallSubsystems and precede InitInstance, so that
        // start-up finds them in place and neither opens instruments nor shows the splash.
        ShellHooks().openInstruments = [] {};
        ShellHooks().showSplash = [] {};
        ShellHooks().runPendingStartup = nullptr;
    }
    ~DFTModelStartUpTest() override {
        CMainFrameBase::ResetClosing();
        // The list is one instance for the whole process; clearing it keeps this test's models out
        // of the next one's count.
        CDFTModelList::Instance().clear();
    }
    std::string IniFolder() const { return folder.File("ini"); }

    CTempFolder folder;
    CScopedRegistry registry{folder.Path()};
    CScopedLockFolder locks{folder.Path()};
    CScopedOptionFlags flags;
    ScopedMessageLog log;
    ScopedShellHooks hooks;
    ui::test::ModalScript script{ui::test::FailTest};
};

TEST_F(DFTModelStartUpTest, ModelFilesBesideTheSettingsAreListed) {
    CDFTModelSpecBase header;
    header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTCylinder, 77.35, u"N2", u"Start-up model");
    const std::string file = IniFolder() + "/DFTModels/cylinder.DFT";
    // A 1 by 1 kernel with vectors of length one is enough, as the test looks only at what the
    // list keeps of the header.
    CNumMatrix kernel(1, 1);
    kernel(0, 0) = 1.0;
    ASSERT_TRUE(WriteDFTModelFile(CStr::FromUtf8(file), 2, header, 0.5, CNumVector<double>(1), CNumVector<double>(1), kernel));

    // Started only after the model file is written, because the list is filled during start-up.
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const CDFTModelList& list = CDFTModelList::Instance();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->m_identifier, u"Start-up model");
    EXPECT_TRUE(list[0]->m_headerRead);
    // The 2 handed to the writer comes back as the list tag.
    EXPECT_EQ(list[0]->m_listTag, 2);
    EXPECT_EQ(list[0]->m_modelFile, CStr::FromUtf8(file));
    app.ExitInstance();
}

// The sample's report list offers the three DFT kinds.
TEST_F(DFTModelStartUpTest, SampleReportListOffersTheDFTKinds) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CFileSubsystem* files = GetFileSubsystem();
    ASSERT_NE(files, nullptr);
    const CReportListBase* kinds = files->GetReportList(300);
    ASSERT_NE(kinds, nullptr);
    const struct {
        std::uint16_t id;
        const char16_t* className;
    } cases[] = {{118, u"CDFTPoreSizeReportType"}, {119, u"CDFTSurfaceEnergyReportType"}, {125, u"CDFTDualModelReportType"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Asserted before the class name is compared, since the next line dereferences the result;
        // the trace names the id that failed.
        ASSERT_NE(kinds->FindById(c.id), nullptr);
        EXPECT_EQ(kinds->FindById(c.id)->GetClassName(), CStr(c.className));
    }
    app.ExitInstance();
}

} // namespace
