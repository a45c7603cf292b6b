// The program's start-up makes its sample template, a gas-adsorption sample beside the settings
// file, once: a second start opens the file that stands.

#include "program/tests/ProgramStartFixture.h"
#include "conditions/CPressureTable.h"
#include "datafiles/CFileSubsystem.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "foundation/COptionKeyNotify.h"
#include "reporteditors/CReportSelectDlg.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"
#include "reporttypes/micropore/mp/CMPMethodReportType.h"
#include "reporttypes/mesopore/hysteresis/CDiffHysteresisReport.h"
#include "sample/CReportOptionsSubset.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sampledocument/CGasAdsSample.h"
#include "udr/CUDRType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

class SampleTemplateStartUpTest : public ProgramStartFixture {
protected:
    SampleTemplateStartUpTest() : ProgramStartFixture("[private]\n") {}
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

// Start-up offers the surface kinds that take a point selection in the sample's report list,
// in order after BET: each holds its own bit of a collected row's mask.
TEST_F(SampleTemplateStartUpTest, SampleReportListOffersTheSurfaceKindsInOrder) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CFileSubsystem* files = GetFileSubsystem();
    ASSERT_NE(files, nullptr);
    const CReportListBase* kinds = files->GetReportList(CGasAdsSample::kSectionId);
    ASSERT_NE(kinds, nullptr);
    const CPressureTable table(*kinds);
    const struct {
        std::uint16_t id;
        const char16_t* className;
        int bit;
    } cases[] = {{103, u"CBETReportType", 0},    {104, u"LangmuirReportType", 1}, {105, u"TPlotReportType", 4},
                 {116, u"AlphaSReportType", 5}, {117, u"FPlotReportType", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(kinds->FindById(c.id), nullptr);
        EXPECT_EQ(kinds->FindById(c.id)->GetClassName(), CStr(c.className));
        EXPECT_EQ(table.GetReportList().IndexOfId(c.id), c.bit);
    }
    app.ExitInstance();
}

// Start-up offers the pore-size and micropore kinds and the user-defined report in the sample's
// report list, each from its own subsystem's registration, and a sample's report options hold one of each and select it
// like any other kind.
TEST_F(SampleTemplateStartUpTest, SampleReportListOffersThePoreKinds) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CFileSubsystem* files = GetFileSubsystem();
    ASSERT_NE(files, nullptr);
    const CReportListBase* kinds = files->GetReportList(CGasAdsSample::kSectionId);
    ASSERT_NE(kinds, nullptr);
    auto* sample = dynamic_cast<CGasAdsSample*>(files->GetTypeSubset(CGasAdsSample::kSectionId));
    ASSERT_NE(sample, nullptr);
    CReportOptionsSubset& options = *sample->GetReportOptions();
    const struct {
        std::uint16_t id;
        const char16_t* className;
    } cases[] = {{106, u"CBJHAdReportType"},
                 {107, u"CBJHDesReportType"},
                 {120, u"DHAdReportType"},
                 {121, u"DHDesReportType"},
                 {108, u"HKReportType"},
                 {CDubininReportType::kReportId, u"DubininReportType"},
                 {CMPMethodReportType::kReportId, u"MPMethodReportType"},
                 {NGasAds::CUDRType::kReportId, u"GasLibUserDefReportType"},
                 {CDiffHysteresisReport::kReportId, u"CDiffHysteresisReport"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(kinds->FindById(c.id), nullptr);
        EXPECT_EQ(kinds->FindById(c.id)->GetClassName(), CStr(c.className));
        const CReportTypeBase* own = options.GetReportList().FindById(c.id);
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->IsAvailable());
        options.AddReportId(c.id);
        EXPECT_TRUE(options.IsSelectedAt(static_cast<std::uint16_t>(options.GetReportList().IndexOfId(c.id))));
    }
    app.ExitInstance();
}

// Start-up offers the sample-log and validation kinds in the sample's report list, and the
// manufacturer isotherm kind only in service mode (option flag 6).
TEST_F(SampleTemplateStartUpTest, SampleReportListOffersTheLogValidationAndServiceKinds) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* sample = dynamic_cast<CGasAdsSample*>(GetFileSubsystem()->GetTypeSubset(CGasAdsSample::kSectionId));
    ASSERT_NE(sample, nullptr);
    const CReportListBase& kinds = sample->GetReportOptions()->GetReportList();
    const struct {
        std::uint16_t id;
        const char16_t* className;
        bool serviceOnly;
    } cases[] = {{112, u"SmpLogReportType", false}, {122, u"CValidationReportType", false}, {111, u"ManuIsotherm", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const CReportTypeBase* kind = kinds.FindById(c.id);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->GetClassName(), CStr(c.className));
        ClearOptionFlag(6);
        EXPECT_EQ(kind->IsAvailable(), !c.serviceOnly);
        SetOptionFlag(6);
        EXPECT_TRUE(kind->IsAvailable());
    }
    app.ExitInstance();
}

// Start-up offers the options report in the sample's report list, and the report options run
// the report select dialog the program installs.
TEST_F(SampleTemplateStartUpTest, TheOptionsReportIsOfferedAndSelectable) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* sample = dynamic_cast<CGasAdsSample*>(GetFileSubsystem()->GetTypeSubset(CGasAdsSample::kSectionId));
    ASSERT_NE(sample, nullptr);
    CReportOptionsSubset& options = *sample->GetReportOptions();
    const CReportTypeBase* kind = options.GetReportList().FindById(101);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->GetClassName(), u"COptionsReportType");
    EXPECT_TRUE(kind->IsAvailable());
    options.ClearSelection();
    script.AnswerDialog([&](ui::Dialog& d) {
        auto* dialog = dynamic_cast<CReportSelectDlg*>(&d);
        ASSERT_NE(dialog, nullptr);
        const std::vector<CStr>& names = dialog->GetNames();
        const auto at = std::find(names.begin(), names.end(), CStr(u"Options Report"));
        ASSERT_NE(at, names.end());
        ui::test::ToggleCheck(dialog->GetReportList()->GetHandle(), static_cast<int>(at - names.begin()));
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    EXPECT_TRUE(options.RunReportSelectDialog());
    EXPECT_TRUE(options.IsSelectedAt(static_cast<std::uint16_t>(options.GetReportList().IndexOfId(101))));
    app.ExitInstance();
}

} // namespace
