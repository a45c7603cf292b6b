// The Dollimore-Heal kinds: their identity beside the BJH kinds, their member tables, and a run on
// the reference branch against the BJH kind of the same branch.
#include "DHTestSupport.h"

#include "foundation/NMeta.h"
#include "reporttypes/mesopore/MesoporeReportTypes.h"
#include "reporttypes/mesopore/bjh/BJHReportText.h"
#include "reporttypes/mesopore/bjh/CDHReportTypes.h"
#include "reporttypes/surface/SurfaceReportTypes.h"
#include "resources/ids/BJHReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

TEST(DHReport, IdentityOfTheFourKinds) {
    DHSample sample;
    const struct {
        CBJHBaseReportType* kind;
        ReportID id;
        std::uint16_t subset;
        const char16_t* classKey;
        unsigned reportName, description, branch, method, paneKey;
        std::uint16_t optionsDialog;
        bool adsorption, bjh;
    } cases[] = {
        {sample.ad.get(), 106, 315, u"CBJHAdReportType", 5218, 5221, 5241, 5240, 5115, 5114, true, true},
        {sample.des.get(), 107, 316, u"CBJHDesReportType", 5219, 5223, 5242, 5240, 5116, 5114, false, true},
        {sample.dhAd.get(), 120, 331, u"DHAdReportType", 7836, 7831, 7840, 7839, 5361, 5220, true, false},
        {sample.dhDes.get(), 121, 332, u"DHDesReportType", 7837, 7833, 7841, 7839, 5362, 5220, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CBJHBaseReportType& kind = *c.kind;
        EXPECT_EQ(kind.GetReportId(), c.id);
        EXPECT_EQ(kind.GetSubsetId(), c.subset);
        EXPECT_EQ(kind.GetClassName(), CStr(c.classKey));
        EXPECT_EQ(kind.GetReportName(), CStr(c.reportName));
        EXPECT_EQ(kind.GetInteractiveCaptionText(), CStr(c.description));
        EXPECT_EQ(kind.GetBranchName(), CStr(c.branch));
        EXPECT_EQ(kind.GetMethodName(), CStr(c.method));
        EXPECT_EQ(kind.GetOptionsPaneKey(), c.paneKey);
        EXPECT_EQ(kind.GetOptionsDialogId(), c.optionsDialog);
        EXPECT_EQ(kind.IsAdsorptionBranch(), c.adsorption);
        EXPECT_EQ(kind.IsBJHMethod(), c.bjh);
        // The fraction is the BJH method's alone; a Dollimore-Heal kind keeps it stored but zero.
        kind.openEndFraction = 0.25;
        EXPECT_EQ(kind.GetOpenEndFraction(), c.bjh ? 0.25 : 0.0);
        std::unique_ptr<CReportTypeBase> copy(kind.Clone(&sample.options));
        EXPECT_EQ(copy->GetClassName(), CStr(c.classKey));
        EXPECT_EQ(copy->GetReportId(), c.id);
        // Titles carry the kind's own method word and branch.
        EXPECT_EQ(kind.PartTitle(0), BJHFormat(res::IDS_BJH_TITLE_TABULAR, CStr(c.method), CStr(c.branch)));
    }
}

TEST(DHReport, MemberTablesLabelledAndOverTheBJHRecord) {
    RegisterSurfaceReportTypes();
    RegisterPlotDataDescriptor();
    RegisterMesoporeReportTypes();
    DHSample sample;
    const NMeta::STypeValue ad = Describe(*sample.dhAd);
    const NMeta::STypeValue bjh = Describe(*sample.ad);
    EXPECT_EQ(FindTypeDescriptor(typeid(CDHAdReportType)).Label(), CStr(3420u));
    EXPECT_EQ(FindTypeDescriptor(typeid(CDHDesReportType)).Label(), CStr(3421u));
    ASSERT_EQ(ad.Objects.size(), 1u);
    ASSERT_EQ(bjh.Objects.size(), 1u);
    EXPECT_EQ(ad.Objects[0].Values.size(), bjh.Objects[0].Values.size());
    EXPECT_EQ(ad.Objects[0].Objects.size(), bjh.Objects[0].Objects.size());
}

// On the same desorption branch the Dollimore-Heal walk differs from the BJH walk, while with the
// standard correction and no open-end fraction both read the same Kelvin diameter at a pressure.
// The correction stays stored for the Dollimore-Heal kind but does not change its result.
TEST(DHReport, DifferentWalkSameKelvinSizesCorrectionWithoutEffect) {
    DHSample sample;
    GADList list;
    list.Append(sample.MakeDataSet());
    ASSERT_TRUE(sample.des->DoPlotReport(list, 1));
    ASSERT_TRUE(sample.dhDes->DoPlotReport(list, 1));
    const CBJHCalc& bjh = sample.des->GetResult(0);
    const CBJHCalc& dh = sample.dhDes->GetResult(0);
    ASSERT_EQ(bjh.m_status, CBJHCalc::eComputed);
    ASSERT_EQ(dh.m_status, CBJHCalc::eComputed);
    EXPECT_FALSE(dh.m_bjh);
    for (double x : {0.3, 0.5, 0.7, 0.9}) EXPECT_DOUBLE_EQ(dh.KelvinRadius(x), bjh.KelvinRadius(x)) << x;
    CNumVector<double> bjhVolumes, dhVolumes;
    bjh.GetVolumeIncrements(bjhVolumes);
    dh.GetVolumeIncrements(dhVolumes);
    ASSERT_GT(dhVolumes.GetCount(), 0u);
    bool differ = bjhVolumes.GetCount() != dhVolumes.GetCount();
    for (std::size_t i = 0; !differ && i < dhVolumes.GetCount(); ++i) differ = std::fabs(bjhVolumes[i] - dhVolumes[i]) > 1e-12;
    EXPECT_TRUE(differ);
    EXPECT_NE(sample.des->GetTotalPoreVolume(), sample.dhDes->GetTotalPoreVolume());

    const double total = sample.dhDes->GetTotalPoreVolume();
    const double area = sample.dhDes->GetTotalArea();
    sample.dhDes->correction = CBJHCalc::eBJHKrukJaroniecSayari;
    sample.dhDes->openEndFraction = 0.3;
    ASSERT_TRUE(sample.dhDes->DoPlotReport(list, 1));
    EXPECT_DOUBLE_EQ(sample.dhDes->GetTotalPoreVolume(), total);
    EXPECT_DOUBLE_EQ(sample.dhDes->GetTotalArea(), area);
}

// Branches that hold no pores, through each of the four kinds: quantities all 0, all the same,
// or falling as the pressure rises. Each fails its primary data set with the reason that names
// the cause; falling amounts once gave "Results computed." with an area of 2e-15 m2/g and an
// average pore size of 1725 A, the 4V/A of the walk's rounding residues. The reference branch
// keeps its figures.
TEST(DHReport, BranchesThatHoldNoPoresFailWithTheirCause) {
    const std::vector<double> desX(std::begin(poreref::kBranchX), std::end(poreref::kBranchX));
    const std::vector<double> desY(std::begin(poreref::kBranchY), std::end(poreref::kBranchY));
    // The same points as an adsorption branch: rising pressures.
    const std::vector<double> adsX(desX.rbegin(), desX.rend()), adsY(desY.rbegin(), desY.rend());
    const auto reversed = [](std::vector<double> v) {
        std::reverse(v.begin(), v.end());
        return v;
    };
    const auto all = [](const std::vector<double>& like, double amount) { return std::vector<double>(like.size(), amount); };
    struct Case {
        const char* what;
        unsigned reason;  // 0: computes
        std::vector<double> adsAmounts, desAmounts;
    };
    const Case cases[] = {
        {"reference branch", 0, adsY, desY},
        {"every quantity 0", res::IDS_BJH_ERR_NO_AMOUNT, all(adsY, 0.0), all(desY, 0.0)},
        {"every quantity the same", res::IDS_BJH_ERR_AMOUNTS_FLAT, all(adsY, 150.0), all(desY, 150.0)},
        {"falling as the pressure rises", res::IDS_BJH_ERR_AMOUNTS_FALL, reversed(adsY), reversed(desY)},
    };
    for (const Case& c : cases) {
        for (bool adsorption : {true, false}) {
            DHSample sample;
            sample.SetBranch(adsorption ? adsX : desX, adsorption ? c.adsAmounts : c.desAmounts, adsorption);
            GADList list;
            list.Append(sample.MakeDataSet());
            CBJHBaseReportType* kinds[] = {adsorption ? static_cast<CBJHBaseReportType*>(sample.ad.get()) : sample.des.get(),
                                           adsorption ? static_cast<CBJHBaseReportType*>(sample.dhAd.get()) : sample.dhDes.get()};
            for (CBJHBaseReportType* kind : kinds) {
                SCOPED_TRACE(std::string(c.what) + ", " + kind->GetMethodName().ToUtf8() + " " + kind->GetBranchName().ToUtf8());
                EXPECT_EQ(kind->DoPlotReport(list, 1), c.reason == 0);
                const std::vector<CStr>& texts = kind->GetErrorTexts();
                if (c.reason == 0) {
                    EXPECT_GT(kind->GetTotalArea(), 1.0);
                    EXPECT_GT(kind->GetAveragePoreSize(), 10.0);
                    continue;
                }
                const CStr reason = BJHFormat(c.reason, kind->GetMethodName(), kind->GetBranchName());
                EXPECT_NE(std::find(texts.begin(), texts.end(), reason), texts.end()) << reason.ToUtf8();
                EXPECT_EQ(std::find(texts.begin(), texts.end(), CStr(res::IDS_BJH_SUCCESS_NOTICE)), texts.end());
                EXPECT_EQ(kind->GetTotalArea(), -1.0);
                EXPECT_EQ(kind->GetAveragePoreSize(), 0.0);
            }
        }
    }
}

} // namespace
