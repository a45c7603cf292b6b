// The summary kind in a started program: offered in the sample's report list, and a page
// computed from the kinds start-up registers, reading the BJH figures through the sources the
// program installs.

#include "app/program/tests/ProgramStartFixture.h"
#include "datafiles/CFileSubsystem.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypes/isotherm/CSummaryReportType.h"
#include "reporttypes/isotherm/tests/SummaryTestSupport.h"
#include "reporttypes/mesopore/bjh/CBJHAdReportType.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"
#include "reporttypes/mesopore/tests/PoreReferenceData.inc"
#include "sample/CReportOptionsSubset.h"
#include "sample/document/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// Each test here starts and ends its own CTestApp, so the lists it reads are those its own
// start-up filled.
class SummaryReportEndToEndTest : public ProgramStartFixture {
protected:
    SummaryReportEndToEndTest() : ProgramStartFixture("[private]\n") {}
};

// A plain, case-sensitive search. "BJH Adsorption" therefore does not match the "BJH adsorption"
// in the pass/fail rows, which lets the test below deny the first and require the second on one
// page.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(SummaryReportEndToEndTest, OfferedFirstInTheSampleReportList) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const CReportListBase* kinds = GetFileSubsystem()->GetReportList(CGasAdsSample::kSectionId);
    ASSERT_NE(kinds, nullptr);
    // An empty list has to stop the test here, since the next line reads entry 0.
    ASSERT_GT(kinds->GetCount(), 0);
    EXPECT_EQ(kinds->GetAt(0)->GetClassName(), u"CSummaryReportType");
    auto* sample = dynamic_cast<CGasAdsSample*>(GetFileSubsystem()->GetTypeSubset(CGasAdsSample::kSectionId));
    ASSERT_NE(sample, nullptr);
    CReportOptionsSubset& options = *sample->GetReportOptions();
    // The list checked above belongs to the file subsystem; this one is held by the sample's own
    // report options and must have the kind too, looked up by its id 100.
    const auto* own = dynamic_cast<const CSummaryReportType*>(options.GetReportList().FindById(100));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsAvailable());
    EXPECT_EQ(own->GetPartCount(), 1);
    app.ExitInstance();
}

// A sample of a desorption branch only: the BJH desorption kind computes, the adsorption kind
// fails, and the summary reads both through the program's sources.
TEST_F(SummaryReportEndToEndTest, BJHRowsAndTestsFromTheRegisteredKinds) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const CReportListBase* kinds = GetFileSubsystem()->GetReportList(CGasAdsSample::kSectionId);
    ASSERT_NE(kinds, nullptr);
    {
        SummarySample sample(false);
        // The kinds are cloned against this sample's options, so the settings made below stay off
        // the kinds start-up registered.
        std::unique_ptr<CReportTypeBase> ad(kinds->FindById(106)->Clone(&sample.options));
        std::unique_ptr<CReportTypeBase> des(kinds->FindById(107)->Clone(&sample.options));
        for (CReportTypeBase* kind : {ad.get(), des.get()}) {
            auto* bjh = dynamic_cast<CBJHBaseReportType*>(kind);
            ASSERT_NE(bjh, nullptr);
            bjh->range.Set(0.0, 1.0, 1);
            // Limits from 0 to 1e9 are set wide open, so that the pore size bounds do not decide
            // which rows appear.
            bjh->minPoreSize = 0.0;
            bjh->maxPoreSize = 1e9;
            bjh->correction = CBJHCalc::eBJHStandard;
            sample.kinds.Append(kind);
        }
        // Built after the loop, when the list it is made from already holds both clones.
        sample.collected = std::make_unique<CPressureTable>(sample.kinds);
        std::vector<std::pair<double, double>> branch;
        for (std::size_t i = 0; i < std::size(poreref::kBranchX); ++i) branch.emplace_back(poreref::kBranchX[i], poreref::kBranchY[i]);
        GADList list;
        // The empty first list is the adsorption branch and the second takes the reference points,
        // which is why kind 106 has nothing to compute from and kind 107 does.
        auto dataSet = sample.MakeDataSet({}, branch);
        dataSet->gasName = u"N2";
        list.Append(std::move(dataSet));

        CSummaryReportType& s = *sample.summary;
        s.Reset();
        for (int k = 0; k < 3; ++k) {
            CSummaryPassFail& test = s.passFail[static_cast<std::size_t>(k)];
            test.enabled = 1;
            test.kind = std::array<std::uint16_t, 3>{CSummaryPassFail::BjhAdsArea, CSummaryPassFail::BjhAdsVolume,
                                                     CSummaryPassFail::BjhDesVolume}[static_cast<std::size_t>(k)];
            // This replaces the whole minimum with the test's own format, so 0.01 can only be set
            // afterwards. The kind is chosen earlier because area and volume tests share this
            // loop. With these minimums a failed kind's 0 gives FAIL, as 0 is below 0.01.
            test.minimum = test.GetValueFormat();
            test.checkMinimum = 1;
            test.minimum.Set(0.01);
        }
        CReportPageData page(u"p");
        CReportModel model(u"m");
        s.MakeReportPart(0, model, page, list, nullptr);
        const std::string text = JoinPage(page);
        auto* desKind = dynamic_cast<CBJHDesReportType*>(des.get());
        // Read only after the part is made, as the clone is computed on the way. The expected row
        // below is formed from this total, so the page is compared with the kind itself and not
        // with a fixed number.
        ASSERT_GT(desKind->GetTotalArea(), 0.0) << text;
        EXPECT_TRUE(Has(text, "[BJH Desorption cumulative surface area of pores= ]")) << text;
        EXPECT_TRUE(Has(text, "=" + DSurfaceArea(desKind->GetTotalArea()).FormatWithUnit().ToUtf8() + "]")) << text;
        EXPECT_TRUE(Has(text, "[BJH Desorption cumulative volume of pores= ]")) << text;
        EXPECT_TRUE(Has(text, "BJH Desorption average pore")) << text;
        EXPECT_FALSE(Has(text, "BJH Adsorption")) << text;
        // The failed adsorption kind's tests see 0; the desorption volume passes its minimum.
        EXPECT_TRUE(Has(text, "[Surface area: BJH adsorption cumulative surface area=FAIL: below the minimum")) << text;
        EXPECT_TRUE(Has(text, "[Pore volume: BJH adsorption cumulative pore volume=FAIL: below the minimum")) << text;
        EXPECT_TRUE(Has(text, "[Pore volume: BJH desorption cumulative pore volume=PASS]")) << text;
        // The adsorption kind's failure was not collected, and both collect again.
        EXPECT_TRUE(dynamic_cast<CReport*>(ad.get())->GetErrorTexts().empty());
        EXPECT_TRUE(dynamic_cast<CReport*>(ad.get())->IsCollectingErrors());
        EXPECT_TRUE(dynamic_cast<CReport*>(des.get())->IsCollectingErrors());
        // The clones belong to the two unique_ptrs, which are declared after the sample and so are
        // destroyed before it. Emptying the list first keeps the sample from being torn down with
        // pointers to dead kinds; its own summary then goes back in.
        sample.kinds.RemoveAll();
        sample.kinds.Append(sample.summary.get());
    }
    // Reached after the inner block has closed, so the sample and the clones are gone before the
    // program shuts down.
    app.ExitInstance();
}

} // namespace
