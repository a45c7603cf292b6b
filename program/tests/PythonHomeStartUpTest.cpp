// The program's start takes the scripted reports' Python home from its settings; Python itself
// starts only with the first scripted report.

#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "program/tests/ProgramStartFixture.h"
#include "schedule/document/CScrRpt.h"
#include "udr/CPyManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The home is the process's once: the one this test names stays usable by the tests after it in
// the same process, a folder beside the program's linking Debian's numpy and scipy.
std::string LastingPythonHome() {
    const auto home = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "python-home";
    std::filesystem::create_directories(home);
    for (const char* package : {"numpy", "scipy"}) {
        std::error_code error;
        if (!std::filesystem::exists(home / package, error))
            std::filesystem::create_directory_symlink(std::filesystem::path("/usr/lib/python3/dist-packages") / package,
                                                      home / package, error);
    }
    return home.string();
}

class PythonHomeStartUpTest : public ProgramStartFixture {
protected:
    PythonHomeStartUpTest() : ProgramStartFixture("[private]\nPythonHome=" + LastingPythonHome() + "\n") {}
};

TEST_F(PythonHomeStartUpTest, TheSettingNamesTheFolderOfNumpyAndScipy) {
    // The home is the process's once; an earlier start in this process has set it already.
    if (!GetPythonHome().IsEmpty()) GTEST_SKIP() << "another start set the Python home in this process";
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(GetPythonHome(), CStr::FromUtf8(LastingPythonHome() + "/"));
    EXPECT_TRUE(CPyManager::IsPythonAvailable());
    app.ExitInstance();
}

TEST_F(PythonHomeStartUpTest, ScheduleReportListsMakePythonComputedReports) {
    // Installed with the other schedule report kinds: a stored kind-3 report reads.
    ASSERT_TRUE(HasScrRptMaker(CScrRpt::kScript));
    const std::unique_ptr<CScrRpt> report = MakeScrRpt(CScrRpt::kScript, 1);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetKind(), CScrRpt::kScript);
}

} // namespace
