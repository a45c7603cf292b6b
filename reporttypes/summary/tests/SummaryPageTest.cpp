// The summary page on a sample with a BET kind: which tables and rows appear, the pass/fail
// rows, the page with nothing selected, and error collection around the other kinds' runs.

#include "report/model/CReportModel.h"
#include "reporttypes/summary/tests/SummaryTestSupport.h"
#include "resources/ids/BETReport.h"
#include "resources/ids/SummaryReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// A point of the BET model of C 80 and Vm 100.
std::pair<double, double> BETPoint(double x) { return {x, 80.0 * 100.0 * x / ((79.0 * x + 1.0) * (1.0 - x))}; }

// The BET model of C 80 and Vm 100, then a desorption branch closing on it.
std::unique_ptr<GAD> BETDataSet(SummarySample& sample) {
    std::vector<std::pair<double, double>> ads, des;
    for (double x : {0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.5, 0.7, 0.9, 0.97})
        ads.emplace_back(x, 80.0 * 100.0 * x / ((79.0 * x + 1.0) * (1.0 - x)));
    for (double x : {0.97, 0.9, 0.7, 0.5}) des.emplace_back(x, 1.05 * 80.0 * 100.0 * x / ((79.0 * x + 1.0) * (1.0 - x)));
    return sample.MakeDataSet(ads, des);
}

std::vector<std::string> Titles(const std::vector<std::string>& items) {
    std::vector<std::string> titles;
    for (const std::string& item : items) titles.push_back(item.substr(0, item.find(" [")));
    return titles;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

CReportDataItemBase* MakePage(CSummaryReportType& summary, CReportPageData& page, GADList& list) {
    CReportModel model(u"m");
    return summary.MakeReportPart(0, model, page, list, nullptr);
}

TEST(SummaryPageTest, SampleWithBETAndEveryFlag) {
    SummarySample sample;
    GADList list;
    list.Append(BETDataSet(sample));
    CSummaryReportType& s = *sample.summary;
    s.Reset();
    s.adsPoreVolumePressure = 0.95;
    s.desPoreVolumePressure = 0.95;
    CSummaryPassFail& bjh = s.passFail[0];
    bjh.enabled = 1;
    bjh.kind = CSummaryPassFail::BjhAdsArea;
    bjh.minimum = bjh.GetValueFormat();
    bjh.checkMinimum = 1;
    bjh.minimum.Set(10.0);
    bjh.minimumMessage = CStr(u"Hold the batch");
    s.passFail[2].enabled = 1;
    s.passFail[2].kind = CSummaryPassFail::BetArea;
    s.passFail[3].enabled = 1;
    s.passFail[3].kind = CSummaryPassFail::AdsTotalPoreVolume;
    s.passFail[3].adsPressure = 0.9;

    CReportPageData page(u"p");
    MakePage(s, page, list);
    const std::vector<std::string> items = DescribePage(page);
    EXPECT_EQ(Titles(items), (std::vector<std::string>{"Summary", "Surface Area", "Pore Volume", "Pore Size",
                                                       "Nanoparticle size", "Pass/Fail Test"}))
        << JoinPage(page);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_TRUE(Has(items[1], "[Single point surface area at P/Po = 0.3"));
    EXPECT_TRUE(Has(items[1], "[BET Surface Area:="));
    EXPECT_FALSE(Has(items[1], "Langmuir"));
    EXPECT_TRUE(Has(items[2], "[Single point adsorption total pore volume of pores= ]"));
    EXPECT_TRUE(Has(items[2], "[Single point desorption total pore volume of pores= ]"));
    // No BJH kind: the pore-size limit is not available.
    EXPECT_TRUE(Has(items[2], "[less than Not available"));
    EXPECT_TRUE(Has(items[3], "[Adsorption average pore width (4V/A by BET surface area):="));
    EXPECT_TRUE(Has(items[3], "[Desorption average pore width (4V/A by BET surface area):="));
    EXPECT_TRUE(Has(items[4], "[Average particle size:="));
    // The disabled test has no row; the BJH test has no BJH kind to take a value from.
    const std::string& tests = items[5];
    EXPECT_TRUE(Has(tests, "[Surface area: BJH adsorption cumulative surface area=" +
                               CStr(res::IDS_SUM_NOT_AVAILABLE).ToUtf8() + "]"))
        << tests;
    EXPECT_FALSE(Has(tests, "Hold the batch"));
    EXPECT_TRUE(Has(tests, "[Surface area: BET surface area=No limits set]"));
    EXPECT_TRUE(Has(tests, "[Pore volume: Single point adsorption total pore volume at P/Po = " +
                               DPressureRel(0.9).Format().ToUtf8() + "=No limits set]"))
        << tests;
    EXPECT_EQ(std::count(tests.begin(), tests.end(), '['), 3);
}

TEST(SummaryPageTest, NothingSelectedGivesTheHeaderAndANotice) {
    SummarySample sample;
    GADList list;
    list.Append(BETDataSet(sample));
    CSummaryReportType& s = *sample.summary;
    s.Reset();
    s.SetAllIncluded(false);
    CReportPageData page(u"p");
    CReportDataItemBase* last = MakePage(s, page, list);
    EXPECT_EQ(DescribePage(page), (std::vector<std::string>{"Summary", "text:" + CStr(res::IDS_SUM_NOTHING_SELECTED).ToUtf8()}));
    EXPECT_NE(dynamic_cast<CReportTextData*>(last), nullptr);
}

// Isotherms from which nothing can be computed: the figures asked for are named, each with why it
// could not be computed; the page once said "No summary results are selected." Nothing selected
// still says that.
TEST(SummaryPageTest, FiguresThatCouldNotBeComputedSayWhy) {
    using Points = std::vector<std::pair<double, double>>;
    const std::string noWidth = CStr(res::IDS_SUM_NO_WIDTH).ToUtf8();
    const auto label = [](CSummaryPassFail::EPassFailType figure) {
        return CStr(res::IDS_SUM_KIND_FIRST + figure).ToUtf8() + ":";
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each reason names the cause these data have; the BET kind's reason (0: no BET kind) stands
    // beside each figure on its area. All 0 once read "fewer than two points" of four in the
    // window; without a BET kind the single point once said no point held an amount.
    const struct {
        const char* what;
        Points adsorption, desorption;
        unsigned singlePoint;
        unsigned bet;
        bool withBET = true;
        // The total pore volumes' reasons: a branch with no point at all says so.
        unsigned adsorptionVolume = res::IDS_SUM_NO_AMOUNT_AT;
        unsigned desorptionVolume = res::IDS_SUM_NO_AMOUNT_AT;
    } cases[] = {
        {"every quantity 0", {{0.05, 0.0}, {0.1, 0.0}, {0.2, 0.0}, {0.3, 0.0}, {0.95, 0.0}}, {{0.95, 0.0}, {0.5, 0.0}},
         res::IDS_SUM_NO_AMOUNT_AT, res::IDS_BET_REASON_NO_AMOUNT},
        {"every quantity not a number", {{0.05, nan}, {0.1, nan}, {0.2, nan}, {0.3, nan}, {0.95, nan}}, {{0.95, nan}, {0.5, nan}},
         res::IDS_SUM_NO_AMOUNT_AT, res::IDS_BET_REASON_NO_NUMBER},
        {"no points", {}, {}, res::IDS_SUM_NO_AMOUNT_AT, res::IDS_BET_REASON_TOO_FEW_POINTS, true,
         res::IDS_SUM_NO_ADSORPTION_BRANCH, res::IDS_SUM_NO_DESORPTION_BRANCH},
        {"negative pressures", {{-0.3, 10.0}, {-0.2, 20.0}, {-0.1, 30.0}}, {}, res::IDS_SUM_NO_AMOUNT_AT,
         res::IDS_BET_REASON_TOO_FEW_POINTS, true, res::IDS_SUM_NO_AMOUNT_AT, res::IDS_SUM_NO_DESORPTION_BRANCH},
        {"no BET kind", {{0.05, 0.0}, {0.1, 0.0}, {0.2, 0.0}, {0.3, 0.0}, {0.95, 0.0}}, {{0.95, 0.0}, {0.5, 0.0}},
         res::IDS_SUM_NO_BET_WINDOW, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SummarySample sample(c.withBET);
        CSummaryReportType& s = *sample.summary;
        s.Reset();
        GADList list;
        list.Append(sample.MakeDataSet(c.adsorption, c.desorption));
        CReportPageData page(u"p");
        MakePage(s, page, list);
        const std::vector<std::string> items = DescribePage(page);
        const std::string text = JoinPage(page);
        EXPECT_FALSE(Has(text, CStr(res::IDS_SUM_NOTHING_SELECTED).ToUtf8())) << text;
        ASSERT_EQ(Titles(items), (std::vector<std::string>{"Summary", CStr(res::IDS_SUM_NOT_COMPUTED).ToUtf8()})) << text;
        const std::string& rows = items[1];
        EXPECT_TRUE(Has(rows, "[" + label(CSummaryPassFail::SinglePointArea) + "=" + CStr(c.singlePoint).ToUtf8() + "]")) << rows;
        EXPECT_TRUE(Has(rows, "[" + label(CSummaryPassFail::AdsTotalPoreVolume) + "=" + CStr(c.adsorptionVolume).ToUtf8() + "]"))
            << rows;
        EXPECT_TRUE(Has(rows, "[" + label(CSummaryPassFail::DesTotalPoreVolume) + "=" + CStr(c.desorptionVolume).ToUtf8() + "]"))
            << rows;
        EXPECT_TRUE(Has(rows, "[" + label(CSummaryPassFail::AveragePoreWidth) + "=" + noWidth + "]")) << rows;
        // The BET kind's own reason, beside each figure that stands on its area; no word of a
        // kind the sample lacks.
        for (auto figure : {CSummaryPassFail::BetArea, CSummaryPassFail::NanoparticleSize}) {
            if (c.bet != 0)
                EXPECT_TRUE(Has(rows, "[" + label(figure) + "=" + CStr(c.bet).ToUtf8() + "]")) << rows;
            else
                EXPECT_FALSE(Has(rows, "[" + label(figure) + "=")) << rows;
        }
    }
}

TEST(SummaryPageTest, FiguresOfAnEarlierPageAreNotReprinted) {
    SummarySample sample;
    CSummaryReportType& s = *sample.summary;
    s.Reset();
    GADList list;
    list.Append(BETDataSet(sample));
    CReportPageData first(u"p");
    MakePage(s, first, list);
    ASSERT_TRUE(Has(JoinPage(first), "Pore Volume"));
    // The same summary on an isotherm without usable points.
    GADList empty;
    empty.Append(sample.MakeDataSet({{0.1, 0.0}}, {}));
    CReportPageData second(u"p");
    MakePage(s, second, empty);
    const std::string text = JoinPage(second);
    EXPECT_FALSE(Has(text, "Pore Volume")) << text;
    // Each figure is named only to say it could not be computed.
    EXPECT_FALSE(Has(text, "Single point surface area at")) << text;
    EXPECT_TRUE(Has(text, "[Single point surface area:=" + CStr(res::IDS_SUM_NO_AMOUNT_AT).ToUtf8() + "]")) << text;
    EXPECT_FALSE(Has(text, "average pore width")) << text;
}

TEST(SummaryPageTest, FailingKindsLoseTheirRowsAndCollectErrorsAgainAfterwards) {
    SummarySample sample;
    CSummaryReportType& s = *sample.summary;
    s.Reset();
    s.passFail[0].enabled = 1;
    s.passFail[0].kind = CSummaryPassFail::BetArea;
    s.passFail[0].checkMinimum = 1;
    s.passFail[0].minimum = s.passFail[0].GetValueFormat();
    s.passFail[0].minimum.Set(1.0);
    GADList list;
    list.Append(sample.MakeDataSet({{0.5, 10.0}}, {}));
    CReportPageData page(u"p");
    MakePage(s, page, list);
    const std::string text = JoinPage(page);
    EXPECT_FALSE(Has(text, "BET Surface Area")) << text;
    EXPECT_FALSE(Has(text, "Average particle size")) << text;
    // The failed calculation has no value to test, old or made up.
    EXPECT_TRUE(Has(text, "[Surface area: BET surface area=" + CStr(res::IDS_SUM_NOT_AVAILABLE).ToUtf8() + "]")) << text;
    // The BET run's errors were not collected, and the kind collects again.
    EXPECT_TRUE(sample.bet->GetErrorTexts().empty());
    EXPECT_TRUE(sample.bet->IsCollectingErrors());
}

// A test whose source computed nothing is not available under any limit: tested as 0, a
// maximum alone passed it.
TEST(SummaryPageTest, ATestWhoseSourceDidNotComputeIsNotAvailable) {
    using Points = std::vector<std::pair<double, double>>;
    const std::string unavailable = "=" + CStr(res::IDS_SUM_NOT_AVAILABLE).ToUtf8() + "]";
    const struct {
        const char* what;
        Points adsorption;
        CSummaryPassFail::EPassFailType kind;
        bool checkMinimum;
        double limit;
        std::string expected;
    } cases[] = {
        {"BET of one point", {{0.2, 10.0}}, CSummaryPassFail::BetArea, false, 1000.0, unavailable},
        {"BET with every point at p/p0 >= 1", {{1.0, 10.0}, {1.1, 12.0}, {1.2, 14.0}}, CSummaryPassFail::BetArea, false,
         1000.0, unavailable},
        {"single point, no point near its pressure", {{0.5, 10.0}, {0.7, 12.0}, {0.9, 15.0}},
         CSummaryPassFail::SinglePointArea, false, 1000.0, unavailable},
        {"pore volume of negative amounts only", {{0.1, -1.0}, {0.5, -2.0}, {0.9, -3.0}},
         CSummaryPassFail::AdsTotalPoreVolume, false, 10.0, unavailable},
        {"failed BET under a minimum of 1e-320", {{0.2, 10.0}}, CSummaryPassFail::BetArea, true, 1e-320, unavailable},
        // The same maximum over a BET that computed (about 435 m2/g) still passes.
        {"computed BET", {BETPoint(0.05), BETPoint(0.1), BETPoint(0.2), BETPoint(0.3)}, CSummaryPassFail::BetArea, false, 1000.0,
         "=" + CStr(res::IDS_SUM_PASSED).ToUtf8() + "]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SummarySample sample;
        CSummaryReportType& s = *sample.summary;
        s.Reset();
        s.SetAllIncluded(false);
        CSummaryPassFail& test = s.passFail[0];
        test.enabled = 1;
        test.kind = c.kind;
        test.adsPressure = 0.5;
        test.minimum = test.GetValueFormat();
        test.maximum = test.GetValueFormat();
        (c.checkMinimum ? test.checkMinimum : test.checkMaximum) = 1;
        (c.checkMinimum ? test.minimum : test.maximum).Set(c.limit);
        GADList list;
        list.Append(sample.MakeDataSet(c.adsorption));
        CReportPageData page(u"p");
        MakePage(s, page, list);
        const std::string text = JoinPage(page);
        EXPECT_TRUE(Has(text, test.GetDescription().ToUtf8())) << text;
        EXPECT_TRUE(Has(text, c.expected)) << text;
    }
}

// Without a density factor no amount is a volume: the pore volume and pore size tables stay, each
// row asked for giving the reason the kinds give; they once vanished without a word. A sample
// without a density (as here) has no particle size: once printed as 0.000 A.
TEST(SummaryPageTest, WithoutADensityTheRowsSayWhy) {
    const std::string reason = CReportType::GetDensityFactorReason().ToUtf8();
    const std::string unavailable = CStr(res::IDS_SUM_NOT_AVAILABLE).ToUtf8();
    const std::string adsorption = CStr(res::IDS_SUM_KIND_FIRST + CSummaryPassFail::AdsTotalPoreVolume).ToUtf8();
    const std::string desorption = CStr(res::IDS_SUM_KIND_FIRST + CSummaryPassFail::DesTotalPoreVolume).ToUtf8();
    const std::string width = CStr(res::IDS_SUM_KIND_FIRST + CSummaryPassFail::AveragePoreWidth).ToUtf8();
    const struct {
        const char* what;
        double factor;
    } cases[] = {
        {"factor of nitrogen", 0.0015468},
        {"factor 0", 0.0},
        {"factor not a number", std::numeric_limits<double>::quiet_NaN()},
        {"factor below 0", -0.0015468},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool usable = c.factor > 0.0;
        SummarySample sample;
        CSummaryReportType& s = *sample.summary;
        s.Reset();
        s.adsPoreVolumePressure = 0.95;
        s.desPoreVolumePressure = 0.95;
        auto dataSet = BETDataSet(sample);
        dataSet->densityFactor = c.factor;
        GADList list;
        list.Append(std::move(dataSet));
        CReportPageData page(u"p");
        MakePage(s, page, list);
        const std::vector<std::string> items = DescribePage(page);
        EXPECT_EQ(Titles(items), (std::vector<std::string>{"Summary", "Surface Area", "Pore Volume", "Pore Size",
                                                           "Nanoparticle size"}))
            << JoinPage(page);
        ASSERT_EQ(items.size(), 5u);
        for (const std::string& label : {adsorption, desorption})
            EXPECT_EQ(Has(items[2], "[" + label + "=" + reason + "]"), !usable) << items[2];
        EXPECT_EQ(Has(items[3], "[" + width + "=" + reason + "]"), !usable) << items[3];
        EXPECT_EQ(Has(items[3], "(4V/A by BET surface area):="), usable) << items[3];
        EXPECT_TRUE(Has(items[4], "[Average particle size:=" + unavailable + "]")) << items[4];
    }
}

} // namespace
