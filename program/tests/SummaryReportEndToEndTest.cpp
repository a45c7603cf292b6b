// The summary kind in a started program: offered in the sample's report list, and a page
// computed from the kinds start-up registers, reading the BJH, Dollimore-Heal and DFT figures
// through the sources the program installs.

#include "program/InstallSubsystems.h"
#include "program/tests/ProgramStartFixture.h"
#include "program/tests/SlitModelFixture.h"
#include "datafiles/CFileSubsystem.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypes/summary/CSummaryReportType.h"
#include "reporttypes/summary/tests/SummaryTestSupport.h"
#include "reporttypes/mesopore/bjh/CBJHAdReportType.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"
#include "reporttypes/mesopore/bjh/BJHReportText.h"
#include "reporttypes/mesopore/bjh/CDHReportTypes.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/BJHReport.h"
#include "resources/ids/DubininReport.h"
#include "resources/ids/HKReport.h"
#include "resources/ids/MPReport.h"
#include "resources/ids/SummaryReport.h"
#include "reporttypes/mesopore/tests/PoreReferenceData.inc"
#include "foundation/CNumMatrix.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "resources/ids/DFTReport.h"
#include "reporttypes/micropore/tests/DubininReferenceData.inc"
#include "reporttypes/micropore/tests/DubininTestSupport.h"
#include "reporttypes/micropore/tests/HKTestSupport.h"
#include "reporttypes/micropore/tests/MPTestSupport.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "reporttypes/surface/thickness/Equation.h"
#include "reportwindows/CReportModelFrame.h"
#include "platform/ui/TestKit.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <array>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Starts the program on settings that hold only an empty private section, so the report kinds
// these tests see are the ones start-up registers.
class SummaryReportEndToEndTest : public ProgramStartFixture {
protected:
    SummaryReportEndToEndTest() : ProgramStartFixture("[private]\n") {}
};

// The search is a plain case-sensitive substring match over the flattened page. Callers put the
// cell's brackets and separators into the part they look for, so a match at "[" or "]" pins the
// start or end of a cell and a longer figure cannot pass for a shorter one.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Looks at two lists: the one the file subsystem gives for the sample section, where the summary
// must come first, and the one in a sample's own report options, where it is found by its id 100
// and must be available with one part.
TEST_F(SummaryReportEndToEndTest, OfferedFirstInTheSampleReportList) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const CReportListBase* kinds = GetFileSubsystem()->GetReportList(CGasAdsSample::kSectionId);
    ASSERT_NE(kinds, nullptr);
    ASSERT_GT(kinds->GetCount(), 0);
    EXPECT_EQ(kinds->GetAt(0)->GetClassName(), u"CSummaryReportType");
    // The cast gives null when the section's subset is of another type, so it is checked before
    // the options are reached through it.
    auto* sample = dynamic_cast<CGasAdsSample*>(GetFileSubsystem()->GetTypeSubset(CGasAdsSample::kSectionId));
    ASSERT_NE(sample, nullptr);
    CReportOptionsSubset& options = *sample->GetReportOptions();
    const auto* own = dynamic_cast<const CSummaryReportType*>(options.GetReportList().FindById(100));
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->IsAvailable());
    EXPECT_EQ(own->GetPartCount(), 1);
    app.ExitInstance();
}

// A sample of a desorption branch only: each method's desorption kind computes, its adsorption
// kind fails, and the summary reads both through the program's sources.
struct SPoreMethodCase {
    ReportID adId, desId;
    // The three texts for the desorption kind must appear on the page. adWord is the start of the
    // adsorption kind's cumulative rows, which must not appear because that kind has no branch to
    // work on.
    const char* desArea;
    const char* desVolume;
    const char* desSize;
    const char* adWord;
    std::array<std::uint16_t, 3> tests;  // adsorption area, adsorption volume, desorption volume
};

// Runs the summary once for BJH (kinds 106 and 107) and once for Dollimore-Heal (120 and 121), on
// clones of the registered kinds. The expected figures are read back from the desorption clone
// after the run, so the test checks that the summary passes a kind's results on unchanged and
// needs no reference numbers of its own.
TEST_F(SummaryReportEndToEndTest, PoreRowsAndTestsFromTheRegisteredKinds) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const CReportListBase* kinds = GetFileSubsystem()->GetReportList(CGasAdsSample::kSectionId);
    ASSERT_NE(kinds, nullptr);
    const SPoreMethodCase cases[] = {
        {106, 107, "[BJH Desorption cumulative surface area of pores= ]", "[BJH Desorption cumulative volume of pores= ]",
         "BJH Desorption average pore", "BJH Adsorption",
         {CSummaryPassFail::BjhAdsArea, CSummaryPassFail::BjhAdsVolume, CSummaryPassFail::BjhDesVolume}},
        {120, 121, "[DH Desorption cumulative surface area of pores= ]", "[DH Desorption cumulative volume of pores= ]",
         "DH Desorption average pore", "DH Adsorption",
         {CSummaryPassFail::DhAdsArea, CSummaryPassFail::DhAdsVolume, CSummaryPassFail::DhDesVolume}},
    };
    for (const SPoreMethodCase& c : cases) {
        SCOPED_TRACE(c.adId);
        SummarySample sample(false);
        ASSERT_NE(kinds->FindById(c.adId), nullptr);
        ASSERT_NE(kinds->FindById(c.desId), nullptr);
        // Each clone is tied to this sample's options and owned here, while the sample's list is
        // given a plain pointer to it. The clones are declared after the sample and so are
        // destroyed before it, which is why the list is emptied at the end of each pass.
        std::unique_ptr<CReportTypeBase> ad(kinds->FindById(c.adId)->Clone(&sample.options));
        std::unique_ptr<CReportTypeBase> des(kinds->FindById(c.desId)->Clone(&sample.options));
        for (CReportTypeBase* kind : {ad.get(), des.get()}) {
            auto* bjh = dynamic_cast<CBJHBaseReportType*>(kind);
            ASSERT_NE(bjh, nullptr);
            // The limits are opened as far as they go, relative pressure 0 to 1 and pore size 0 to
            // 1e9, so that no point or pore of the reference branch is left out by a setting.
            bjh->range.Set(0.0, 1.0, 1);
            bjh->minPoreSize = 0.0;
            bjh->maxPoreSize = 1e9;
            bjh->correction = CBJHCalc::eBJHStandard;
            sample.kinds.Append(kind);
        }
        // The table is built from the sample's list, so the kinds have to be in it first.
        sample.collected = std::make_unique<CPressureTable>(sample.kinds);
        std::vector<std::pair<double, double>> branch;
        for (std::size_t i = 0; i < std::size(poreref::kBranchX); ++i) branch.emplace_back(poreref::kBranchX[i], poreref::kBranchY[i]);
        GADList list;
        // The first argument is the adsorption branch and stays empty; the reference points go in
        // as desorption. That gap is what makes the adsorption kind fail with its "too few" reason
        // further down.
        auto dataSet = sample.MakeDataSet({}, branch);
        dataSet->gasName = u"N2";
        list.Append(std::move(dataSet));

        CSummaryReportType& s = *sample.summary;
        s.Reset();
        std::array<std::string, 3> labels;
        // Sets one minimum test for each figure in the case, after Reset so that the reset does
        // not undo them. Slots 0 and 1 test the failing adsorption kind and slot 2 the desorption
        // volume, and the checks on labels further down rely on that order.
        for (std::size_t k = 0; k < 3; ++k) {
            CSummaryPassFail& test = s.passFail[k];
            test.enabled = 1;
            test.kind = c.tests[k];
            // The format is taken from the test itself, so the kind has to be set before this. The
            // format supplies the sort of quantity, and Set then puts the number 0.01 into it.
            test.minimum = test.GetValueFormat();
            test.checkMinimum = 1;
            test.minimum.Set(0.01);
            // The label is left open after "=", so that the checks can complete it with the
            // expected outcome, "Not available]" or "PASS]".
            labels[k] = "[" + test.GetDescription().ToUtf8() + "=";
        }
        CReportPageData page(u"p");
        CReportModel model(u"m");
        // This call makes the kinds compute. The totals read from the desorption clone below exist
        // only after it.
        s.MakeReportPart(0, model, page, list, nullptr);
        const std::string text = JoinPage(page);
        auto* desKind = dynamic_cast<CBJHBaseReportType*>(des.get());
        ASSERT_GT(desKind->GetTotalArea(), 0.0) << text;
        EXPECT_TRUE(Has(text, c.desArea)) << text;
        EXPECT_TRUE(Has(text, "=" + DSurfaceArea(desKind->GetTotalArea()).FormatWithUnit().ToUtf8() + "]")) << text;
        EXPECT_TRUE(Has(text, c.desVolume)) << text;
        EXPECT_TRUE(Has(text, c.desSize)) << text;
        // The failed adsorption kind gives no figure: each one asked for says why instead.
        EXPECT_FALSE(Has(text, std::string("[") + c.adWord + " cumulative")) << text;
        auto* adKind = dynamic_cast<CBJHBaseReportType*>(ad.get());
        // The reason is formatted with the kind's own method and branch names, so the text
        // expected for BJH differs from the one for Dollimore-Heal although both start from the
        // same resource.
        const std::string why = BJHFormat(res::IDS_BJH_ERR_TOO_FEW, adKind->GetMethodName(), adKind->GetBranchName()).ToUtf8();
        // The names of the figures are consecutive string resources in the order of the test
        // kinds, so the first id plus the kind's number gives the row's label. A new test kind has
        // to keep both orders in step.
        EXPECT_TRUE(Has(text, "[" + CStr(res::IDS_SUM_KIND_FIRST + c.tests[0]).ToUtf8() + ":=" + why + "]")) << text;
        // The failed adsorption kind's tests have no value; the desorption volume passes its
        // minimum.
        EXPECT_TRUE(Has(text, labels[0] + "Not available]")) << text;
        EXPECT_TRUE(Has(text, labels[1] + "Not available]")) << text;
        EXPECT_TRUE(Has(text, labels[2] + "PASS]")) << text;
        // The adsorption kind's failure was not collected, and both collect again.
        EXPECT_TRUE(dynamic_cast<CReport*>(ad.get())->GetErrorTexts().empty());
        // The summary's run must leave each kind collecting errors, or a later report from the
        // same kind would lose its messages.
        EXPECT_TRUE(dynamic_cast<CReport*>(ad.get())->IsCollectingErrors());
        EXPECT_TRUE(dynamic_cast<CReport*>(des.get())->IsCollectingErrors());
        // Takes the clones out of the list before they are destroyed at the end of this pass, and
        // puts back the summary that the sample itself holds.
        sample.kinds.RemoveAll();
        sample.kinds.Append(sample.summary.get());
    }
    app.ExitInstance();
}

// The sample's collected table over the kinds it holds now, and a nitrogen data set of its rows.
void AppendNitrogenDataSet(SummarySample& sample, GADList& list, const std::vector<std::pair<double, double>>& adsorption,
                           const std::vector<std::pair<double, double>>& desorption) {
    // Call this only after the kinds have been appended, because the table is built from the list
    // as it stands. An earlier table is replaced. The data set is named N2 before it is moved into
    // the list, which owns it from then on.
    sample.collected = std::make_unique<CPressureTable>(sample.kinds);
    auto dataSet = sample.MakeDataSet(adsorption, desorption);
    dataSet->gasName = u"N2";
    list.Append(std::move(dataSet));
}

// A page with BET, BJH and a failing test in the real report frame: "screenshots/SummaryReport.png".
class SummaryScreenshotTest : public ReportFrameFixture {};

// Builds a page on which one test is sure to fail, checks its text, then shows it in a frame and
// saves the picture. The text checks come first, so a wrong page is reported even if the picture
// cannot be made.
TEST_F(SummaryScreenshotTest, ThePageInItsFrame) {
    // No program is started in this test, so the sources through which the summary reads the other
    // kinds are installed by hand.
    InstallSummarySources();
    SummarySample sample;
    CBJHAdReportType ad(&sample.options);
    CBJHDesReportType des(&sample.options);
    // The two kinds have different types, and a braced list in a loop needs one common type, hence
    // the casts to the base.
    for (CBJHBaseReportType* bjh : {static_cast<CBJHBaseReportType*>(&ad), static_cast<CBJHBaseReportType*>(&des)}) {
        bjh->range.Set(0.0, 1.0, 1);
        bjh->minPoreSize = 0.0;
        bjh->maxPoreSize = 1e9;
        bjh->correction = CBJHCalc::eBJHStandard;
        sample.kinds.Append(bjh);
    }
    std::vector<std::pair<double, double>> adsorption, desorption;
    // These points follow the BET equation with a monolayer of 100 and a constant C of 80, where
    // 79 is C - 1. At x = 0.1 that is 800 / (8.9 * 0.9), about 99.9. Read as cm³ STP/g of nitrogen
    // with the usual 0.162 nm² a molecule, the monolayer covers about 435 m²/g.
    for (double x : {0.05, 0.1, 0.15, 0.2, 0.25, 0.3})
        adsorption.emplace_back(x, 80.0 * 100.0 * x / ((79.0 * x + 1.0) * (1.0 - x)));
    for (std::size_t i = 0; i < std::size(poreref::kBranchX); ++i) desorption.emplace_back(poreref::kBranchX[i], poreref::kBranchY[i]);
    GADList list;
    AppendNitrogenDataSet(sample, list, adsorption, desorption);
    CSummaryReportType& s = *sample.summary;
    s.Reset();
    CSummaryPassFail& test = s.passFail[0];
    test.enabled = 1;
    test.kind = CSummaryPassFail::BetArea;
    test.maximum = test.GetValueFormat();
    test.checkMaximum = 1;
    // The limit of 300 lies well below the roughly 435 m²/g the adsorption points stand for, so
    // the page must show the failure. Changing the isotherm above can turn it into a pass.
    test.maximum.Set(300.0);
    test.maximumMessage = CStr(u"Above the release limit: hold the batch");
    // The second test is given a kind but no limit, unlike the first.
    s.passFail[1].enabled = 1;
    s.passFail[1].kind = CSummaryPassFail::BjhDesVolume;
    const auto model = KindReport(s, list, CStr(u"Sample 7: silica gel"));
    ASSERT_EQ(model->GetPageCount(), 1u);
    const std::string text = JoinPage(*model->PagesBegin()->get());
    EXPECT_TRUE(Has(text, "BJH Desorption cumulative surface area")) << text;
    EXPECT_TRUE(Has(text, "FAIL: above the maximum")) << text;
    CReportModelFrame* frame = Show(model, 1000, 960);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "SummaryReport.png").string()));
    // The BJH kinds are locals declared after the sample and are destroyed before it, so they
    // leave its list here. The sample's own summary and BET kinds go back in.
    sample.kinds.RemoveAll();
    sample.kinds.Append(sample.summary.get());
    sample.kinds.Append(sample.bet.get());
}

// A slit-pore model beside the settings and an isotherm of a known distribution: the DFT
// pore-size and dual-model kinds of start-up's list add their own summary part after the
// summary's tables.
class SummaryDFTTest : public ProgramStartFixture {
protected:
    // Asks the fixture for a DFTModels folder as well, into which the tests write their model
    // file.
    SummaryDFTTest() : ProgramStartFixture("[private]\n", {"DFTModels"}) {}
    // The model list is a single object shared by the whole process. Clearing it keeps models read
    // from this test's folder out of the tests that run after it.
    ~SummaryDFTTest() override { CDFTModelList::Instance().clear(); }
};

// Runs the pore-size kind (118) and the dual-model kind (125) on an isotherm calculated from the
// same kernel that is written as the model, so the fit has a solution. It then compares the totals
// in the summary's last table with those of the kind's own calculation.
TEST_F(SummaryDFTTest, PoreSizeAndDualModelKindsAddTheirSummary) {
    SSlitModelData model;
    // The file is written before the program starts, so the model is already in the folder
    // whenever the program reads its models.
    ASSERT_TRUE(WriteKnownSlitModel(IniFolder() + "/DFTModels", model));
    const auto& rows = model.rows;
    const CDFTModelSpecBase& header = model.header;

    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const CReportListBase* kinds = GetFileSubsystem()->GetReportList(300);
    ASSERT_NE(kinds, nullptr);
    // Without a second sample the dual-model kind fits the first isotherm alone.
    const std::pair<ReportID, std::int16_t CSummaryReportType::*> cases[] = {
        {118, &CSummaryReportType::dftPoreSize}, {125, &CSummaryReportType::dftDualModel}};
    // The flag is a pointer to the summary's member that asks for the kind's part, which lets one
    // loop body serve both kinds.
    for (const auto& [reportId, flag] : cases) {
        SCOPED_TRACE(reportId);
        SummarySample sample(false);
        ASSERT_NE(kinds->FindById(reportId), nullptr);
        std::unique_ptr<CReportTypeBase> made(kinds->FindById(reportId)->Clone(&sample.options));
        auto* kind = dynamic_cast<CDFTReportType*>(made.get());
        ASSERT_NE(kind, nullptr);
        sample.kinds.Append(kind);
        // Only the header part of each model is assigned, by going through the base class. The
        // header is the one written to the file, which ties the kind to that model. The second
        // model is set too, for the dual-model kind's sake.
        static_cast<CDFTModelSpecBase&>(kind->m_model).Assign(header);
        static_cast<CDFTModelSpecBase&>(kind->m_secondModel).Assign(header);
        // The strength of 1e-4 goes into the user-value slot, and the index then selects that
        // slot. Setting the value without the index would leave another entry of the table in use.
        kind->m_regularization.m_values[CDFTRegularization::eRegUserValue] = CDFTRegularization::DRegParam(1e-4);
        kind->m_regularization.m_index = CDFTRegularization::eRegUserValue;
        sample.collected = std::make_unique<CPressureTable>(sample.kinds);
        GADList list;
        auto dataSet = sample.MakeDataSet(rows);
        // Gas and temperature repeat what the model's header was written with, N2 at 77.0 K, so
        // that the isotherm and the model describe the same conditions.
        dataSet->gasName = u"N2";
        dataSet->analysisTemperature = 77.0;
        list.Append(std::move(dataSet));
        CSummaryReportType& s = *sample.summary;
        s.Reset();
        // Everything is switched off before the one flag is set, in that order, so the DFT part is
        // the only one asked for and can be looked for at the end of the page.
        s.SetAllIncluded(false);
        s.*flag = 1;
        CReportPageData page(u"p");
        CReportModel model(u"m");
        s.MakeReportPart(0, model, page, list, nullptr);
        const std::string text = JoinPage(page);
        const auto calc = kind->GetCalc(0);
        ASSERT_TRUE(calc->IsOk()) << text;
        // The kind's own summary part closes the page, its totals those of data set 0.
        ASSERT_NE(page.ItemsBegin(), page.ItemsEnd());
        // Stepping back from the end needs at least one item, which the check above guarantees.
        // The cast gives null if the last item is not a table.
        const auto* part = dynamic_cast<const CReportTableData*>(std::prev(page.ItemsEnd())->get());
        ASSERT_NE(part, nullptr) << text;
        EXPECT_EQ(part->GetTitleText(), CStr(kind->GetReportHeading()));
        // Column 0 holds the row labels and column 4 the values for data set 0. A label's row
        // number is used to index the values, so both columns must have the same length.
        const auto& labels = part->GetColumn(0)->GetColumnDataSet()->GetCells();
        const auto& values = part->GetColumn(4)->GetColumnDataSet()->GetCells();
        ASSERT_EQ(labels.size(), values.size());
        // Finds a row by its label and returns its first value. A missing row gives -1, which
        // cannot equal the calculated volume because that is also required to be above 0.
        const auto total = [&](unsigned label) {
            for (std::size_t row = 0; row < labels.size(); ++row)
                if (labels[row].GetText() == CStr(label)) return values[row].GetValues()[0].Get();
            return -1.0;
        };
        // The comparison is exact, not within a tolerance: the table cell must carry the kind's
        // own number, not one rounded for printing.
        EXPECT_EQ(total(res::IDS_DFT_SUMMARY_VOLUME), calc->GetTotalVolume()) << text;
        EXPECT_EQ(total(res::IDS_DFT_SUMMARY_AREA), calc->GetTotalArea()) << text;
        EXPECT_GT(calc->GetTotalVolume(), 0.0);
        EXPECT_FALSE(Has(text, "text:")) << text;
        sample.kinds.RemoveAll();
        sample.kinds.Append(sample.summary.get());
    }
    app.ExitInstance();
}

// A falling isotherm holds no pore volume: the pore-size kind fits none (it once gave 0.458
// cm3/g and 1078 m2/g), and the summary names it with the kind's reason instead of its figures.
TEST_F(SummaryDFTTest, AFallingIsothermGivesTheReasonAndNoPoreSizeFigures) {
    SSlitModelData model;
    ASSERT_TRUE(WriteKnownSlitModel(IniFolder() + "/DFTModels", model));
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const CReportListBase* kinds = GetFileSubsystem()->GetReportList(300);
    ASSERT_NE(kinds, nullptr);
    SummarySample sample(false);
    ASSERT_NE(kinds->FindById(118), nullptr);
    std::unique_ptr<CReportTypeBase> made(kinds->FindById(118)->Clone(&sample.options));
    auto* kind = dynamic_cast<CDFTReportType*>(made.get());
    ASSERT_NE(kind, nullptr);
    sample.kinds.Append(kind);
    static_cast<CDFTModelSpecBase&>(kind->m_model).Assign(model.header);
    kind->m_regularization.m_values[CDFTRegularization::eRegUserValue] = CDFTRegularization::DRegParam(1e-4);
    kind->m_regularization.m_index = CDFTRegularization::eRegUserValue;
    sample.collected = std::make_unique<CPressureTable>(sample.kinds);
    std::vector<std::pair<double, double>> falling = model.rows;
    // Pairs each pressure with the amount from the opposite end: with 120 rows, row 0 takes the
    // amount of row 119. The amounts are read from the untouched model rows, because reading them
    // from the copy would return values already overwritten once the loop passes the middle.
    for (std::size_t i = 0; i < falling.size(); ++i) falling[i].second = model.rows[model.rows.size() - 1 - i].second;
    GADList list;
    auto dataSet = sample.MakeDataSet(falling);
    dataSet->gasName = u"N2";
    dataSet->analysisTemperature = 77.0;
    list.Append(std::move(dataSet));
    CSummaryReportType& s = *sample.summary;
    s.Reset();
    s.SetAllIncluded(false);
    s.dftPoreSize = 1;
    CReportPageData page(u"p");
    CReportModel reportModel(u"m");
    s.MakeReportPart(0, reportModel, page, list, nullptr);
    const std::string text = JoinPage(page);
    // Checks the status first, so that the reason on the page is known to come from falling
    // amounts and not from a model that was not found.
    EXPECT_EQ(kind->GetCalc(0)->GetStatus(), CDFTCalc::eCalcAmountsFall) << text;
    EXPECT_TRUE(Has(text, "[" + CStr(res::IDS_SUM_DFT_PORE_SIZE).ToUtf8() + ":=" + CStr(res::IDS_DFT_AMOUNTS_FALL).ToUtf8() + "]"))
        << text;
    EXPECT_FALSE(Has(text, CStr(res::IDS_DFT_SUMMARY_VOLUME).ToUtf8())) << text;
    sample.kinds.RemoveAll();
    sample.kinds.Append(sample.summary.get());
    app.ExitInstance();
}

// A DFT kind whose first data set did not compute (no model chosen, a new sample's default) adds
// no figures: its run answers true so that its own pages show why, and the summary leaves its
// rows out, as for a kind that did not run, instead of printing 0 cm³/g and 0 m²/g, and names
// the figure with the kind's reason.
TEST_F(SummaryDFTTest, AKindWhoseFirstDataSetFailedAddsNoFigures) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const CReportListBase* kinds = GetFileSubsystem()->GetReportList(300);
    ASSERT_NE(kinds, nullptr);
    const std::pair<ReportID, std::int16_t CSummaryReportType::*> cases[] = {
        {118, &CSummaryReportType::dftPoreSize}, {119, &CSummaryReportType::dftSurfaceEnergy},
        {125, &CSummaryReportType::dftDualModel}};
    // The passes differ from those of the fitting test in one respect that matters: no model is
    // assigned to the clone, so its calculation cannot succeed.
    for (const auto& [reportId, flag] : cases) {
        SCOPED_TRACE(reportId);
        SummarySample sample(false);
        ASSERT_NE(kinds->FindById(reportId), nullptr);
        std::unique_ptr<CReportTypeBase> made(kinds->FindById(reportId)->Clone(&sample.options));
        auto* kind = dynamic_cast<CDFTReportType*>(made.get());
        ASSERT_NE(kind, nullptr);
        sample.kinds.Append(kind);
        sample.collected = std::make_unique<CPressureTable>(sample.kinds);
        GADList list;
        // Five points that rise with pressure, so the amounts themselves give the kind no cause to
        // fail.
        auto dataSet = sample.MakeDataSet({{0.01, 40.0}, {0.1, 60.0}, {0.3, 70.0}, {0.6, 80.0}, {0.9, 90.0}});
        dataSet->gasName = u"N2";
        list.Append(std::move(dataSet));
        CSummaryReportType& s = *sample.summary;
        s.Reset();
        s.SetAllIncluded(false);
        s.*flag = 1;
        CReportPageData page(u"p");
        CReportModel model(u"m");
        s.MakeReportPart(0, model, page, list, nullptr);
        const std::string text = JoinPage(page);
        // There must be a result for data set 0 before it can be asked for. The kind has run and
        // holds a result, but that result is not a good one.
        ASSERT_GT(kind->GetResultCount(), 0u);
        ASSERT_FALSE(kind->GetCalc(0)->IsOk()) << text;
        // No part of the kind's own under its heading; the figure asked for is named with the
        // kind's reason instead (the dual-model kind's by its name, which is its heading).
        const std::string heading = CStr(kind->GetReportHeading()).ToUtf8();
        // Searching backwards from position 0 can match only at the very start, so this asks that
        // no item begins with the heading. The heading may still occur inside an item, as it does
        // where the dual-model kind is named with its reason.
        for (const std::string& item : DescribePage(page)) EXPECT_NE(item.rfind(heading, 0), 0u) << text;
        EXPECT_TRUE(Has(text, CStr(res::IDS_SUM_NOT_COMPUTED).ToUtf8() + " [")) << text;
        EXPECT_FALSE(Has(text, CStr(res::IDS_DFT_SUMMARY_VOLUME).ToUtf8())) << text;
        // Only the first ten bytes of the label are searched for, so a row whose label goes on
        // differently after them is caught as well.
        EXPECT_FALSE(Has(text, CStr(res::IDS_DFT_ENERGY_TOTAL_AREA).ToUtf8().substr(0, 10))) << text;
        sample.kinds.RemoveAll();
        sample.kinds.Append(sample.summary.get());
    }
    app.ExitInstance();
}

// The micropore kinds' tables and tests through the sources the program installs: each sample
// holds the kind and a summary asking for that kind's rows and testing its figures.
std::string MicroporePage(TestSample& sample, GADList& list, std::initializer_list<std::uint16_t> kinds, double minimum) {
    // Adds a temporary summary to the sample's list, runs it and returns the page as text. The
    // caller's micropore kind stays in the sample with its results, which the tests then compare
    // with the text.
    InstallSummarySources();
    CSummaryReportType summary(&sample.options);
    sample.kinds.Append(&summary);
    summary.Reset();
    summary.SetAllIncluded(false);
    // All nine micropore rows are asked for whichever kind the sample holds. That lets a test also
    // check that a kind which is absent or switched off adds no table.
    for (std::int16_t* flag : {&summary.hkPoreVolume, &summary.hkPoreWidth, &summary.drMicroporeArea,
                               &summary.drMonolayerCapacity, &summary.daMicroporeArea, &summary.daMicroporeVolume,
                               &summary.mpSurfaceArea, &summary.mpPoreVolume, &summary.mpPoreLength})
        *flag = 1;
    std::size_t k = 0;
    // Each kind in the list takes the next test slot, so the list must not be longer than the
    // summary's array of tests. The callers pass two or none; with none, the minimum is not used.
    for (std::uint16_t kind : kinds) {
        CSummaryPassFail& test = summary.passFail[k++];
        test.enabled = 1;
        test.kind = kind;
        test.minimum = test.GetValueFormat();
        test.checkMinimum = 1;
        test.minimum.Set(minimum);
    }
    CReportPageData page(u"p");
    CReportModel model(u"m");
    summary.MakeReportPart(0, model, page, list, nullptr);
    // The summary is a local of this function, so its pointer has to leave the list before
    // returning. It is looked up by its id 100, which leaves the other kinds in the list where
    // they are.
    sample.kinds.RemoveAt(static_cast<std::uint16_t>(sample.kinds.IndexOfId(100)));
    return JoinPage(page);
}

TEST(SummaryMicroporeSourcesTest, HorvathKawazoe) {
    HKSample sample;
    sample.SetRelativeRows(HKLangmuirRows());
    GADList list;
    list.Append(sample.MakeDataSet());
    // The minimum of 1e-6 is far below any real volume or width, so the tests pass as soon as the
    // kind delivers a figure at all.
    const std::string text = MicroporePage(sample, list, {CSummaryPassFail::HkPoreVolume, CSummaryPassFail::HkPoreWidth}, 1e-6);
    ASSERT_GT(sample.hk->GetTotalPoreVolume().Get(), 0.0) << text;
    // A heading row, then the pressure beside the volume: one label of both broke in its column.
    EXPECT_TRUE(Has(text, "Horvath-Kawazoe [Horvath-Kawazoe maximum pore volume= ] [at P/Po = ")) << text;
    EXPECT_TRUE(Has(text, "=" + sample.hk->GetTotalPoreVolume().FormatWithUnit().ToUtf8() + "]")) << text;
    EXPECT_TRUE(Has(text, "[Horvath-Kawazoe median pore width:=" + sample.hk->GetMedianPoreWidth().FormatWithUnit().ToUtf8()))
        << text;
    EXPECT_TRUE(Has(text, "[Horvath-Kawazoe: Horvath-Kawazoe pore volume=PASS]")) << text;
    // The Dubinin rows were asked for too, but this sample holds no Dubinin kind, so nothing of
    // them may show.
    EXPECT_FALSE(Has(text, "Dubinin")) << text;
}

TEST(SummaryMicroporeSourcesTest, DubininWithOneSetEnabled) {
    DubininSample sample;
    sample.SetRelativeRows(dubininref::kPressures, dubininref::kDRQuantities, std::size(dubininref::kPressures));
    CDubininReportType& kind = *sample.dubinin;
    // With only the middle flag set, the Radushkevich results are computed and the Astakhov ones
    // are not.
    kind.m_methodFlags = {0, 1, 0};
    kind.m_radRange = {dubininref::kLow, dubininref::kHigh};
    // The Astakhov set gets the same valid range as the other, so it is missing from the page
    // because of its flag and not for want of points.
    kind.m_astRange = {dubininref::kLow, dubininref::kHigh};
    GADList list;
    list.Append(sample.MakeDataSet());
    const std::string text = MicroporePage(
        sample, list, {CSummaryPassFail::DrMicroporeArea, CSummaryPassFail::DaMicroporeArea}, 1e-3);
    ASSERT_GT(kind.GetRadushkevichArea().Get(), 0.0) << text;
    EXPECT_TRUE(Has(text, "Dubinin-Radushkevich Plot [Micropore surface area:=" + kind.GetRadushkevichArea().FormatWithUnit().ToUtf8()))
        << text;
    EXPECT_TRUE(Has(text, "[Monolayer capacity:=")) << text;
    // The Astakhov set is off: no table, and its test has no value.
    EXPECT_FALSE(Has(text, "Dubinin-Astakhov Plot")) << text;
    EXPECT_TRUE(Has(text, "[Dubinin-Radushkevich: Dubinin-Radushkevich micropore surface area=PASS]")) << text;
    EXPECT_TRUE(Has(text, "[Dubinin-Astakhov: Dubinin-Astakhov micropore surface area=Not available]")) << text;
}

TEST(SummaryMicroporeSourcesTest, MPMethod) {
    MPSample sample;
    std::vector<std::pair<double, double>> rows;
    HarkinsEquation harkins;
    // Thirty pressures from 0.01 to 0.61. The amount rises by 100 for each unit of film thickness
    // up to 5, and by 20 beyond it: 400 at 4, 500 at 5, 520 at 6. The two lines meet at 500, so
    // only the slope changes, which is the bend the MP method reads as micropores filling.
    for (int k = 0; k < 30; ++k) {
        const double x = 0.01 + 0.6 * k / 29.0;
        const double t = harkins.Thickness(x);
        rows.emplace_back(x, t < 5.0 ? 100.0 * t : 500.0 + 20.0 * (t - 5.0));
    }
    sample.SetRelativeRows(rows);
    GADList list;
    list.Append(sample.MakeDataSet());
    const std::string text = MicroporePage(sample, list, {CSummaryPassFail::MpSurfaceArea, CSummaryPassFail::MpPoreLength}, 1e-3);
    CMPMethodReportType& kind = *sample.mp;
    ASSERT_GT(kind.GetTotalArea().Get(), 0.0) << text;
    // The range in the label is built from the smallest and largest radius the kind itself
    // reports, so the check covers these two figures together with the area.
    EXPECT_TRUE(Has(text, "MP-Method [MP-Method cumulative surface area of pores= ] [between " +
                              kind.GetSmallestRadius().FormatWithUnit().ToUtf8() + " and " +
                              kind.GetLargestRadius().FormatWithUnit().ToUtf8() + " hydraulic radius:=" +
                              kind.GetTotalArea().FormatWithUnit().ToUtf8()))
        << text;
    EXPECT_TRUE(Has(text, "[MP-Method pore length value:=" + kind.GetMeanHydraulicRadius().FormatWithUnit().ToUtf8()))
        << text;
    EXPECT_TRUE(Has(text, "[MP-Method: MP-Method surface area=PASS]")) << text;
}

// An MP data set whose points give no result (no chord rises from the origin): the run still
// answers true, but its rows are left out rather than shown as 0; each says why instead.
TEST(SummaryMicroporeSourcesTest, MPMethodWithoutAResultAddsNoFigures) {
    MPSample sample;
    sample.SetRelativeRows({{0.05, 0.0}, {0.1, 0.0}, {0.2, 0.0}, {0.3, 0.0}});
    GADList list;
    list.Append(sample.MakeDataSet());
    const std::string text = MicroporePage(sample, list, {}, 0.0);
    // Confirms that data set 0 really has no result; otherwise the missing rows below would prove
    // nothing.
    ASSERT_EQ(sample.mp->GetResults(0), nullptr) << text;
    EXPECT_FALSE(Has(text, "MP-Method [")) << text;
    EXPECT_TRUE(Has(text, "[MP-Method surface area:=" + CStr(res::IDS_MP_NO_AMOUNT).ToUtf8() + "]")) << text;
}

// The micropore and pore-distribution kinds over isotherms that hold nothing to compute: the
// summary names each figure asked for with the reason its kind gave, where it once said that no
// results were selected.
TEST(SummaryMicroporeSourcesTest, FiguresNoKindCouldComputeSayWhy) {
    // Builds the whole cell expected for a figure without a value, its name and then the reason,
    // with both brackets, so extra text in the cell makes the check fail.
    const auto row = [](CSummaryPassFail::EPassFailType figure, const CStr& reason) {
        return "[" + CStr(res::IDS_SUM_KIND_FIRST + figure).ToUtf8() + ":=" + reason.ToUtf8() + "]";
    };
    // This reason names the temperature, so it has to be formatted with the same value and unit
    // the kind prints.
    const auto hkAt = [](unsigned id, double kelvin) {
        boost::wformat text = FormatFromResource(id);
        text % DBathTemp(kelvin).FormatWithUnit();
        return CStr(text);
    };
    // Takes the rows by value and returns the changed copy, so one base table can serve several
    // cases. The pressures stay as they are.
    const auto amounts = [](std::vector<std::pair<double, double>> rows, double amount) {
        for (auto& r : rows) r.second = amount;
        return rows;
    };
    // Swaps amounts between the two ends and leaves the pressures alone. The loop stops at half
    // the rows, since going on would swap them back. For the 20 MP rows, amounts of 100 to 290
    // become 290 to 100.
    const auto falling = [](std::vector<std::pair<double, double>> rows) {
        for (std::size_t i = 0; i < rows.size() / 2; ++i) std::swap(rows[i].second, rows[rows.size() - 1 - i].second);
        return rows;
    };
    const std::string nothingSelected = CStr(res::IDS_SUM_NOTHING_SELECTED).ToUtf8();
    // Horvath-Kawazoe.
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> rows;
        double temperature;
        CStr reason;
    } hkCases[] = {
        {"every quantity 0", amounts(HKLangmuirRows(), 0.0), 77.35, CStr(res::IDS_HK_NO_AMOUNT)},
        {"every quantity the same", amounts(HKLangmuirRows(), 150.0), 77.35, CStr(res::IDS_HK_AMOUNTS_FLAT)},
        {"falling amounts", falling(HKLangmuirRows()), 77.35, CStr(res::IDS_HK_AMOUNTS_FALL)},
        {"999 K", HKLangmuirRows(), 999.0, hkAt(res::IDS_HK_NO_POINT_IN_REACH, 999.0)},
        // Once blamed the analysis temperature of 77.35 K.
        {"every quantity not a number", amounts(HKLangmuirRows(), std::numeric_limits<double>::quiet_NaN()), 77.35,
         CStr(res::IDS_HK_NO_NUMBER)},
    };
    for (const auto& c : hkCases) {
        SCOPED_TRACE(std::string("HK, ") + c.what);
        HKSample sample;
        sample.SetRelativeRows(c.rows);
        // Set before the data set is made, so that the data set is created with this case's
        // temperature.
        sample.temperature = c.temperature;
        GADList list;
        list.Append(sample.MakeDataSet());
        const std::string text = MicroporePage(sample, list, {}, 0.0);
        EXPECT_FALSE(Has(text, nothingSelected)) << text;
        EXPECT_TRUE(Has(text, row(CSummaryPassFail::HkPoreVolume, c.reason))) << text;
        EXPECT_TRUE(Has(text, row(CSummaryPassFail::HkPoreWidth, c.reason))) << text;
    }
    // MP.
    struct SReasonCase {
        // These cases hold the reason as a resource id, as their texts need no values filled in.
        // The Horvath-Kawazoe cases hold finished text, because one of them includes a
        // temperature.
        const char* what;
        std::vector<std::pair<double, double>> rows;
        unsigned reason;
    };
    std::vector<std::pair<double, double>> mp;
    // Twenty points with pressures from 0.01 to 0.58 and amounts rising evenly from 100 to 290,
    // which the cases then flatten or turn round.
    for (int k = 0; k < 20; ++k) mp.emplace_back(0.01 + 0.03 * k, 100.0 + 10.0 * k);
    const SReasonCase mpCases[] = {
        {"every quantity 0", amounts(mp, 0.0), res::IDS_MP_NO_AMOUNT},
        {"every quantity the same", amounts(mp, 150.0), res::IDS_MP_AMOUNTS_FLAT},
        {"falling amounts", falling(mp), res::IDS_MP_AMOUNTS_FALL},
    };
    for (const auto& c : mpCases) {
        SCOPED_TRACE(std::string("MP, ") + c.what);
        MPSample sample;
        sample.SetRelativeRows(c.rows);
        GADList list;
        list.Append(sample.MakeDataSet());
        const std::string text = MicroporePage(sample, list, {}, 0.0);
        for (auto figure : {CSummaryPassFail::MpSurfaceArea, CSummaryPassFail::MpPoreVolume, CSummaryPassFail::MpPoreLength})
            EXPECT_TRUE(Has(text, row(figure, CStr(c.reason)))) << text;
    }
    // Dubinin, both sets on.
    std::vector<std::pair<double, double>> dr;
    for (double p : {0.001, 0.005, 0.01, 0.05, 0.1, 0.2}) dr.emplace_back(p, 200.0 * std::exp(-0.05 * std::pow(std::log(1.0 / p), 2.0)));
    const SReasonCase dubininCases[] = {
        {"every quantity 0", amounts(dr, 0.0), res::IDS_DUB_NO_AMOUNT},
        {"every quantity the same", amounts(dr, 150.0), res::IDS_DUB_AMOUNTS_FLAT},
    };
    for (const auto& c : dubininCases) {
        SCOPED_TRACE(std::string("Dubinin, ") + c.what);
        DubininSample sample;
        sample.SetRelativeRows(c.rows);
        CDubininReportType& kind = *sample.dubinin;
        kind.m_methodFlags = {1, 1, 1};
        // Both sets get a range that takes in all six pressures, 0.001 to 0.2, so the reason given
        // must concern the amounts and not a lack of points.
        kind.m_radRange = kind.m_astRange = {0.0005, 0.5};
        GADList list;
        list.Append(sample.MakeDataSet());
        const std::string text = MicroporePage(sample, list, {}, 0.0);
        for (auto figure : {CSummaryPassFail::DrMicroporeArea, CSummaryPassFail::DrMonolayerCapacity,
                            CSummaryPassFail::DaMicroporeArea, CSummaryPassFail::DaMicroporeVolume})
            EXPECT_TRUE(Has(text, row(figure, CStr(c.reason)))) << text;
    }
}

// The BJH and Dollimore-Heal kinds over branches that hold no pores: every figure asked of each
// is named with the reason its kind gave.
TEST(SummaryPoreSourcesTest, BranchesThatHoldNoPoresSayWhy) {
    InstallSummarySources();
    const std::vector<double> desX(std::begin(poreref::kBranchX), std::end(poreref::kBranchX));
    const std::vector<double> desY(std::begin(poreref::kBranchY), std::end(poreref::kBranchY));
    const struct {
        const char* what;
        unsigned reason;
        // Must have one entry for each pressure of the reference branch, in the same order,
        // because the two are paired by index.
        std::vector<double> amounts;  // along the desorption branch
    } cases[] = {
        {"every quantity 0", res::IDS_BJH_ERR_NO_AMOUNT, std::vector<double>(desY.size(), 0.0)},
        {"every quantity the same", res::IDS_BJH_ERR_AMOUNTS_FLAT, std::vector<double>(desY.size(), 150.0)},
        {"falling as the pressure rises", res::IDS_BJH_ERR_AMOUNTS_FALL, std::vector<double>(desY.rbegin(), desY.rend())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SummarySample sample;
        CBJHAdReportType bjhAd(&sample.options);
        CBJHDesReportType bjhDes(&sample.options);
        CDHAdReportType dhAd(&sample.options);
        CDHDesReportType dhDes(&sample.options);
        CBJHBaseReportType* kinds[] = {&bjhAd, &bjhDes, &dhAd, &dhDes};
        for (CBJHBaseReportType* kind : kinds) {
            kind->range.Set(0.0, 1.0, 1);
            kind->minPoreSize = 0.0;
            kind->maxPoreSize = 1e9;
            sample.kinds.Append(kind);
        }
        std::vector<std::pair<double, double>> adsorption, desorption;
        for (std::size_t i = 0; i < desX.size(); ++i) desorption.emplace_back(desX[i], c.amounts[i]);
        // The adsorption branch is the same set of points in the opposite order, so both branches
        // hold the same amount at each pressure and all four kinds meet the same condition.
        adsorption.assign(desorption.rbegin(), desorption.rend());
        GADList list;
        AppendNitrogenDataSet(sample, list, adsorption, desorption);
        CSummaryReportType& s = *sample.summary;
        // Nothing is switched on or off after this: the defaults a reset leaves already ask for
        // the BJH and Dollimore-Heal figures.
        s.Reset();
        CReportPageData page(u"p");
        CReportModel model(u"m");
        s.MakeReportPart(0, model, page, list, nullptr);
        const std::string text = JoinPage(page);
        EXPECT_FALSE(Has(text, CStr(res::IDS_SUM_NOTHING_SELECTED).ToUtf8())) << text;
        const std::pair<CBJHBaseReportType*, std::array<CSummaryPassFail::EPassFailType, 3>> figures[] = {
            {&bjhAd, {CSummaryPassFail::BjhAdsArea, CSummaryPassFail::BjhAdsVolume, CSummaryPassFail::BjhAdsPoreSize}},
            {&bjhDes, {CSummaryPassFail::BjhDesArea, CSummaryPassFail::BjhDesVolume, CSummaryPassFail::BjhDesPoreSize}},
            {&dhAd, {CSummaryPassFail::DhAdsArea, CSummaryPassFail::DhAdsVolume, CSummaryPassFail::DhAdsPoreSize}},
            {&dhDes, {CSummaryPassFail::DhDesArea, CSummaryPassFail::DhDesVolume, CSummaryPassFail::DhDesPoreSize}},
        };
        for (const auto& [kind, wanted] : figures) {
            // The resource is the same for all four kinds, but method and branch names are filled
            // in, so a reason taken from the wrong kind would not match.
            const std::string reason = BJHFormat(c.reason, kind->GetMethodName(), kind->GetBranchName()).ToUtf8();
            for (auto figure : wanted)
                EXPECT_TRUE(Has(text, "[" + CStr(res::IDS_SUM_KIND_FIRST + figure).ToUtf8() + ":=" + reason + "]")) << text;
        }
        // The four kinds are locals of this pass and are destroyed before the sample, so they are
        // taken out of its list first.
        sample.kinds.RemoveAll();
        sample.kinds.Append(sample.summary.get());
        sample.kinds.Append(sample.bet.get());
    }
}

} // namespace
