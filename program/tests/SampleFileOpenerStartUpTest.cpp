// Start-up lets the report kinds' editors open another sample file (the f-plot's reference) as a
// sample, read-only; a file that is no sample gives no reference.

#include "datafiles/CFileSubsystem.h"
#include "platform/sys/ProgramFolder.h"
#include "program/tests/ProgramStartFixture.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypebase/SampleFileOpener.h"
#include "reporttypes/surface/editors/CFPlotEditor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class SampleFileOpenerStartUpTest : public ProgramStartFixture {};

TEST_F(SampleFileOpenerStartUpTest, OpensTheTemplateSampleReadOnlyAndTakesNoReferenceFromOtherFiles) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const std::filesystem::path made = IniFolder() + "/" + sys::ProgramBaseName() + ".SMP";
    ASSERT_TRUE(std::filesystem::exists(made));
    const std::size_t before = std::filesystem::file_size(made);
    {
        std::unique_ptr<IGADSample> sample = OpenSampleFile(CFileSpec(CStr::FromUtf8(made.string())));
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->GetSampleFileSpec().GetFileName(), CFileSpec(CStr::FromUtf8(made.string())).GetFileName());
        // The template has no collected points: no reference to take from it.
        GADPointTable points;
        EXPECT_FALSE(LoadReferencePoints(CFileSpec(CStr::FromUtf8(made.string())), points));
    }
    EXPECT_EQ(std::filesystem::file_size(made), before) << "read-only";

    const std::filesystem::path text = IniFolder() + "/notes.SMP";
    std::ofstream(text) << "not a sample\n";
    GADPointTable points;
    EXPECT_FALSE(LoadReferencePoints(CFileSpec(CStr::FromUtf8(text.string())), points));
    std::ifstream kept(text);
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "not a sample") << "never written";
    app.ExitInstance();
}

} // namespace
