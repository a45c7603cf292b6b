// The surface-area selector computes the sample's BET and Langmuir areas with the sample's own
// kinds: a Langmuir calculation that fails leaves only BET (and the typed area) to choose.
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "datafiles/CFileSubsystem.h"
#include "platform/ui/Application.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/editors/SurfaceAreaSelector.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "sampledocument/tests/ReportOptKinds.h"
#include "sampledocument/tests/SampleReportFixture.h"

#include <gtest/gtest.h>

namespace {

class SurfaceAreaSelectorTest : public SampleReportTest {
protected:
    void SetUp() override {
        SampleReportTest::SetUp();
        ui::Application::Instance();
    }
};

// The program's BET and Langmuir prototypes, as start-up hands them to the file subsystem.
struct SelectorKindFiles {
    SelectorKindFiles() : files(u"Dravelin"), scope(&files) {
        auto* kinds = new CReportListBase;
        kinds->Append(new CBETReportType(static_cast<CCoordSubset*>(nullptr)));
        kinds->Append(new CLangmuirReportType(static_cast<CCoordSubset*>(nullptr)));
        EXPECT_TRUE(files.RegisterReportList(300, kinds));
    }
    struct Release {
        Release() { CFileSubsystem::SetReportListRelease(RoptReleaseList); }
        ~Release() { CFileSubsystem::SetReportListRelease(nullptr); }
    } release;
    CFileSubsystem files;
    CScopedFileSubsystem scope;
};

TEST_F(SurfaceAreaSelectorTest, LangmuirFailingStartsOnBET) {
    SelectorKindFiles kinds;
    const CFileSpec target(CStr::FromUtf8((dir / "areas.THK").string()));
    auto s = WithPoints(dir / "areas.SMP", 8);
    s->SetAdsorptiveSwitch(true);
    s->GetAdsorptiveData()->GetDCFField().Set(0.0015468);
    auto* bet = dynamic_cast<CBETReportType*>(s->GetReportOptions()->GetReportList().FindById(103));
    auto* langmuir = dynamic_cast<CLangmuirReportType*>(s->GetReportOptions()->GetReportList().FindById(104));
    ASSERT_NE(bet, nullptr);
    ASSERT_NE(langmuir, nullptr);
    // Every collected point in both kinds' ranges and windows.
    bet->range.Set(0.0, 0.99, 1);
    bet->SetFitWindow(0.0, 0.99);
    langmuir->SetFitLimits(0.0, 1000.0);
    langmuir->range.Set(0.0, 1000.0, 0);
    s->SetStatus(1);
    ASSERT_EQ(s->SaveAs(CFileSpec()), 1);
    {
        SurfaceAreaSelector selector(nullptr, *s, target);
        EXPECT_GT(selector.GetBETArea(), 0.0);
        EXPECT_GT(selector.GetLangmuirArea(), 0.0);
        EXPECT_EQ(selector.GetChoice(), SurfaceAreaSelector::AreaBET);
    }
    // A fit window below every point: the Langmuir calculation fails.
    langmuir->SetFitLimits(0.0, 1.0);
    ASSERT_EQ(s->SaveAs(CFileSpec()), 1);
    {
        SurfaceAreaSelector selector(nullptr, *s, target);
        EXPECT_GT(selector.GetBETArea(), 0.0);
        EXPECT_EQ(selector.GetLangmuirArea(), 0.0);
        EXPECT_EQ(selector.GetChoice(), SurfaceAreaSelector::AreaBET);
    }
}

} // namespace
