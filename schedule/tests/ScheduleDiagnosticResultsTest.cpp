// A started schedule's scripts copied into numbered results, with the program's folders: each
// schedule has its folder under "service/userdiag", and the results of a started schedule go to
// its own folder whichever schedule the dialog showed last.

#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "instrument/CInstConfigBase.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrSample.h"
#include "schedule/scheddiag/CScrScheduleDiagnosticData.h"
#include "schedule/tests/TestSteps.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The smallest configuration that can be created: it supplies the script kind that PrepareSamples
// gets along with the schedule's index.
class SchedResultsConfig : public CInstConfigBase {
public:
    SchedResultsConfig() : CInstConfigBase(1, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100) {}
    int GetScriptKind() const override { return 1; }
};

class ScheduleDiagnosticResultsTest : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        // The program's folders have to exist before BuildDirectoryInfos runs on them.
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries"})
            std::filesystem::create_directories(root_ / "ini" / sub);
        ValidDefaults();
        subsystem_ = std::make_unique<CFileSubsystem>(u"Dravelin");
        subsystem_->BuildDirectoryInfos();
        // The installed subsystem is a plain pointer to an object the fixture owns, so the one
        // before it is kept to be put back.
        previous_ = SetFileSubsystem(subsystem_.get());
        CFileManager::GetInstance()->RegisterApplicationName(1620, u"Dravelin");
        teststeps::RegisterTestSteps();
    }
    void TearDown() override {
        // Put back before the fixture's own subsystem is destroyed, or the global pointer would be
        // left dangling.
        SetFileSubsystem(previous_);
        subsystem_.reset();
        DefaultsFixture::TearDown();
    }
    // Saves an empty schedule under the template folder, as a source script for the copies. The
    // document is closed on return.
    CFileSpec Template(const char* name) {
        const CFileSpec spec(CStr::FromUtf8(Path(std::string("ini/service/template/") + name)));
        CScrSample schedule(1, spec, VHI_EXCLUSIVE, false);
        EXPECT_TRUE(schedule.SaveAs(CFileSpec()));
        return spec;
    }

    ScopedStepRegistries registries_;
    ScopedDataObjectRegistry types_;
    std::unique_ptr<CFileSubsystem> subsystem_;
    CFileSubsystem* previous_ = nullptr;
};

TEST_F(ScheduleDiagnosticResultsTest, ResultsGoToTheStartedSchedulesOwnFolder) {
    auto config = std::make_shared<SchedResultsConfig>();
    CScrScheduleDiagnosticSeam seam(CFileSpec(CStr::FromUtf8(Path("ini/scheddiagtests4711.dat"))), config);
    ASSERT_TRUE(seam.IsOpen());
    seam.CreateResultFolders();
    // All four folders are made at once, whether or not a schedule has scripts.
    for (const char* name : {"monthly", "weekly", "daily", "one-time"})
        EXPECT_TRUE(std::filesystem::is_directory(root_ / "ini/service/userdiag" / name)) << name;
    EXPECT_EQ(CScrScheduleDiagnosticData::GetResultFolder(2), Folder("ini/service/userdiag/daily"));

    auto& plan = seam.GetData();
    plan.GetSchedule(2).scripts = {Template("leak.KRX-412"), Template("vac.KRX-412")};
    plan.SetSelection(0);  // the dialog showed the monthly schedule last
    // The index passed here decides the folder. The selection, set to 0 above, must have no
    // influence.
    const std::vector<CFileSpec> results = seam.PrepareSamples(2, *config);
    ASSERT_EQ(results.size(), 2u);
    for (const CFileSpec& result : results) {
        EXPECT_TRUE(result.Exists());
        EXPECT_EQ(result.GetFolderPath(), Folder("ini/service/userdiag/daily"));
    }
    // Numbered on from script to script.
    EXPECT_NE(results[0].GetFullPath(), results[1].GetFullPath());
    // The monthly folder was created too, so finding it empty proves that nothing was put there by
    // way of the selection.
    EXPECT_TRUE(std::filesystem::is_empty(root_ / "ini/service/userdiag/monthly"));
}

} // namespace
