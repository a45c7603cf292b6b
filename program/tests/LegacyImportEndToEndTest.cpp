// File > Import on the program's main frame: a gas-data record, a legacy data file and a
// four-port companion pair, chosen in a scripted file selector, become sample files that the
// program's own reader and an independent reader of the container format read back.
#include "program/InstallSubsystems.h"

#include "adsorptive/tests/AdsorptiveFixture.h"
#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/ShellFileDialog.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/ShellHooks.h"
#include "app/tests/ShellTestSupport.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/tests/LegacyBytes.h"
#include "datafiles/DataObjectRegistry.h"
#include "editor/CVHMenu.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/TestKitGTest.h"
#include "sample/tests/CompanionFileWriter.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the Python tool on one file and returns what it prints. A non-zero exit fails the test
// without stopping it, and if the pipe can't be opened the listing stays empty, so the caller's
// searches fail instead. Lines longer than the buffer arrive in pieces that the append joins
// again.
std::string ImportToolListing(const std::filesystem::path& p) {
    const std::string command = std::string(DRAVELIN_PYTHON) + " '" + DRAVELIN_SOURCE_DIR +
                                "/tools/subset_file.py' '" + p.string() + "'";
    std::string listing;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[1024];
        while (std::fgets(line, sizeof line, pipe)) listing += line;
        EXPECT_EQ(pclose(pipe), 0);
    }
    return listing;
}

// Each test writes its source files into Import(), names them in `chosen` and picks the menu
// command. The replaced selector runner answers with those files, and Open() then loads what the
// import wrote beside them.
class LegacyImportEndToEndTest : public AdsorptiveFixture {
protected:
    static void SetUpTestSuite() { InstallSubsystems(); }
    void SetUp() override {
        AdsorptiveFixture::SetUp();
        // These two states belong to the process, not the fixture, so they are reset here and
        // again in TearDown; otherwise one test's closing or cached settings would reach the next.
        CMainFrameBase::ResetClosing();
        CGasAdsCollectedData::ResetIniCache();
        ASSERT_TRUE(ShellHooks().registerDocumentTypes);
        ShellHooks().registerDocumentTypes();
        ui::Application::Instance();
        OpenProgramMainFrame(frame, menu, previousMain);
        // A fatal assertion inside the helper returns only from the helper, so SetUp has to stop
        // itself here.
        if (HasFatalFailure()) return;
        savedRunner = CFileSelector::ShellRunner();
        // Stands in for the dialog. `chosen` must hold at least one name by the time a selector
        // opens, because front() needs an element.
        CFileSelector::ShellRunner() = [this](CFileSelector& selector, CFileSpec&, CStr& result) {
            kinds.push_back(selector.GetRequest().kind);
            selector.SelectedFiles().clear();
            for (const std::string& name : chosen) selector.SelectedFiles().push_back(CStr::FromUtf8((Import() / name).string()));
            result = selector.SelectedFiles().front();
            return 1;
        };
        std::filesystem::create_directories(Import());
    }
    void TearDown() override {
        // The installed runner captures this fixture, so it must be gone before the fixture is.
        CFileSelector::ShellRunner() = savedRunner;
        ui::test::ProcessPending();
        // The menu is a member of the fixture and outlives the frame, so the frame lets go of it
        // before it is destroyed.
        if (frame->Exists()) frame->SetMenu(nullptr);
        frame.reset();
        ui::Application::Instance().SetMainWindow(previousMain);
        CMainFrameBase::ResetClosing();
        CGasAdsCollectedData::ResetIniCache();
        AdsorptiveFixture::TearDown();
    }
    std::filesystem::path Import() const { return Data() / "import"; }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Write returns.
        std::ofstream(Import() / name, std::ios::binary) << bytes;
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        Write(name, std::string(bytes.begin(), bytes.end()));
    }
    // The caller owns the sample. An object of another type is deleted here and gives null, as
    // does a file that yields no object.
    std::unique_ptr<CGasAdsSample> Open(const std::string& name) {
        CCoordSubset* object = CreateObjectFromFile(CFileSpec(CStr::FromUtf8((Import() / name).string())), VHI_SHARE, false);
        auto* sample = dynamic_cast<CGasAdsSample*>(object);
        if (!sample) delete object;
        return std::unique_ptr<CGasAdsSample>(sample);
    }

    ScopedMessageLog log;
    CVHMenu menu;
    std::unique_ptr<CMainFrameBase> frame;
    ui::HWND previousMain = 0;
    CFileSelector::Runner savedRunner;
    std::vector<std::string> chosen;
    // One entry for each time a selector opens, in order.
    std::vector<std::int32_t> kinds;
};

TEST_F(LegacyImportEndToEndTest, OlderFilesBecomeSamples) {
    // A gas-data record: two targets, three measured points of 0.5 g.
    LegacyRecordBytes gas(19604);
    gas.U16(274, 2).F32(278, 0.1f).F32(282, 0.3f).F32(8524, 760.0f).F32(8520, 0.5f);
    gas.U16(8600, 3);
    // Two parallel float arrays, four bytes a point: j = 1 puts 152 at 8608 and 20 at 12608.
    for (std::size_t j = 0; j < 3; ++j) gas.F32(8604 + 4 * j, 76.0f * (j + 1)).F32(12604 + 4 * j, 10.0f * (j + 1));
    Write("RUN7.MGD", gas.bytes);
    // A layout-A data file of measured data, two points.
    LegacyRecordBytes block(3072);
    block.U8(0, 3).Text(1, "Alumina", 41).F32(193, 0.25f).Text(656, "Old method", 25);
    // Each list follows its count: 2 at 743 with values at 745 and 749, and 2 at 1748 with values
    // at 1750 and 1754.
    block.U16(743, 2).F32(745, 0.1f).F32(749, 0.2f).U16(1746, 2).U16(1748, 2).F32(1750, 3.0f).F32(1754, 4.0f);
    Write("SI0001", block.bytes);
    // A companion pair of four ports with fake fluid models.
    ScopedCompanionGasModels models(CompanionFakeModels());
    std::vector<CompanionPort> ports(4);
    for (CompanionPort& p : ports) p.doses = {kDataDose1, kDataDose2};
    Write("PAIR.HIsh", CompanionFileWriter::Make(6, 4, ports));
    std::vector<CompanionPort> helium(4);
    for (CompanionPort& p : helium) p.doses = {kHeliumDose1, kHeliumDose2};
    // Shares the base name PAIR with the file above but is left out of `chosen`; only PAIR.HIsh is
    // selected.
    Write("PAIR.HIHe", CompanionFileWriter::Make(7, 4, helium));

    chosen = {"RUN7.MGD", "SI0001", "PAIR.HIsh"};
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1017));
    ui::test::ProcessPending();
    // Comparing the whole list also proves that one selector opened for all three files.
    ASSERT_EQ(kinds, std::vector<std::int32_t>{10});
    EXPECT_EQ(GetFirstNamedPattern(), CStr(u"*.MGD"));

    struct Expected {
        const char* file;
        std::uint16_t status;
        std::uint16_t targets;
        std::uint16_t points;  // 0: some (the companion file's doses)
    };
    // The single files give one sample each, with the counts written above. The pair gives one per
    // port, numbered from 0, which makes six.
    const std::vector<Expected> expected{{"RUN7.SMP", 1, 2, 3},   {"SI0001.SMP", 1, 2, 2}, {"PAIR-0.SMP", 4, 0, 0},
                                         {"PAIR-1.SMP", 4, 0, 0}, {"PAIR-2.SMP", 4, 0, 0}, {"PAIR-3.SMP", 4, 0, 0}};
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.file);
        ASSERT_TRUE(std::filesystem::exists(Import() / e.file));
        const std::string listing = ImportToolListing(Import() / e.file);
        // The newline ends the number, so a search for section 300 can't be satisfied by section
        // 3001.
        for (int id : {300, 301, 302, 303, 304})
            EXPECT_NE(listing.find("section " + std::to_string(id) + "\n"), std::string::npos) << id << listing;
        EXPECT_NE(listing.find("attr 3 " + std::to_string(e.status) + "\n"), std::string::npos) << listing;
        std::unique_ptr<CGasAdsSample> sample = Open(e.file);
        ASSERT_TRUE(sample);
        EXPECT_EQ(sample->GetStatus(), e.status);
        EXPECT_EQ(sample->GetAnalysisConditions()->m_pressureTable.GetRowCount(), e.targets);
        const CPressureTable& points = sample->GetGasAdsCollectedData()->GetPortData().GetPoints();
        if (e.points == 0) {
            ASSERT_GT(points.GetRowCount(), 0);
        } else {
            // Fatal on a wrong count, since the row loop below reads rows 0 to 2 of RUN7.
            ASSERT_EQ(points.GetRowCount(), e.points);
        }
        if (e.file[0] == 'R') {
            // Exact comparison works because 76, 152 and 228 are whole numbers that a float holds
            // without rounding.
            for (std::uint16_t j = 0; j < 3; ++j) EXPECT_EQ(points.GetRow(j).GetPointValue(0), 76.0 * (j + 1));
        }
        if (e.file[0] == 'S') {
            EXPECT_EQ(sample->GetAnalysisConditions()->m_title, CStr(u"Old method"));
        }
    }
    // The ports' samples replace a single one under the pair's own name.
    EXPECT_FALSE(std::filesystem::exists(Import() / "PAIR.SMP"));
}

} // namespace
