// Running a DFT report over a sample's data sets: the input each data set gives (branches,
// the second sample), the calculations of a printed and of an interactive run, the notices and
// failure texts, the report parts, the validation checks and the settings rows.

#include "foundation/MessageFormat.h"
#include "report/model/CBaseReportList.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypes/dft/tests/DFTReportTestSupport.h"
#include "resources/ids/DFTReport.h"
#include "sampledocument/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Rows of (relative pressure, quantity): adsorption 0.01 to 0.9, then desorption.
std::vector<std::pair<double, double>> IsothermRows() {
    std::vector<std::pair<double, double>> rows;
    for (double p : {0.01, 0.02, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9})
        rows.emplace_back(p, 100.0 * p / (0.05 + p) + 20.0 * p);
    return rows;
}

template <class Kind>
class RunFixture : public ::testing::Test {
protected:
    RunFixture() {
        data.SetRows(IsothermRows(), 12);
        // A pore-size kernel over 0.02 to 0.8 (rhoMin -1: every width reported).
        std::vector<double> p, w = {5.0, 8.0, 12.0, 20.0, 35.0, 60.0};
        for (int i = 0; i < 10; ++i) p.push_back(0.02 * std::pow(40.0, i / 9.0));
        std::vector<std::vector<double>> k(p.size(), std::vector<double>(w.size()));
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t j = 0; j < w.size(); ++j) k[i][j] = p[i] / (p[i] + std::exp(-20.0 / w[j])) * 0.5 + 0.01 * j;
        header.Set(data.kind->GetCategory() == 1 ? eDFTSurfaceEnergy : eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.0, u"N2",
                   u"Run model");
        header.m_modelFile = folder.File("run.dft");
        EXPECT_TRUE(WriteDFTModelFile(header.m_modelFile, 2, header, -1.0, DFTVector(p), DFTVector(w), DFTMatrix(k)));
        header.m_headerRead = true;
        static_cast<CDFTModelSpecBase&>(data.kind->m_model).Assign(header);
    }
    int Count(unsigned id) const {
        const auto& texts = data.kind->GetErrorTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), CStr(id)));
    }

    DFTTempFolder folder;
    ScopedDFTModels models;
    CDFTModelSpecBase header;
    DFTSample<Kind> data;
};

using DFTPoreSizeRunTest = RunFixture<CDFTPoreSizeReportType>;
using DFTDualRunTest = RunFixture<CDFTDualModelReportType>;
using DFTEnergyRunTest = RunFixture<CDFTSurfaceEnergyReportType>;

TEST_F(DFTPoreSizeRunTest, FirstDataSetFailingLeavesOnlyTheMessages) {
    GADList list;
    data.Fill(list, 2);
    CDFTReportType& kind = *data.kind;
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    EXPECT_EQ(kind.GetResultCount(), 1u);  // no installed model: code 1, the run stops
    EXPECT_EQ(kind.GetCalc(0)->GetStatus(), CDFTCalc::eCalcNoModel);
    EXPECT_TRUE(kind.ShowsMessages());
    EXPECT_FALSE(kind.ShowsSubReports());
    EXPECT_EQ(kind.GetPartCount(), 1);
    EXPECT_EQ(kind.GetPartTitle(0), CStr(res::IDS_DFT_PORE_SIZE_HEADING) + CStr(u"  ") + CStr(res::IDS_DFT_MESSAGES_PART));
    EXPECT_EQ(Count(res::IDS_DFT_CALC_NOTICE), 1);
    EXPECT_EQ(Count(res::IDS_DFT_NO_MODELS), 1);
    CStr failure;
    failure.AssignFormat(FormatFromResource(res::IDS_DFT_MODEL_UNAVAILABLE) % CStr(u"Run model"));
    EXPECT_EQ(kind.GetErrorTexts().back(), failure);
    // Past the list a calculation of an empty input answers, never a read past the end.
    EXPECT_EQ(kind.GetCalc(5)->GetStatus(), CDFTCalc::eCalcNoModel);

    EXPECT_FALSE(kind.DoPlotReport(list, 0));
}

TEST_F(DFTPoreSizeRunTest, LaterFailuresAddTextsAndNoticesComeOncePerRun) {
    models.Add(header);
    GADList list;
    data.Fill(list, 2);
    list.GetAt(1).gasName = u"Ar";
    CDFTReportType& kind = *data.kind;
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(kind.DoPlotReport(list, 2));
        ASSERT_EQ(kind.GetResultCount(), 2u);
        EXPECT_TRUE(kind.GetCalc(0)->IsOk());
        EXPECT_EQ(kind.GetCalc(1)->GetStatus(), CDFTCalc::eCalcGasMismatch);
        EXPECT_TRUE(kind.ShowsMessages());
        EXPECT_TRUE(kind.ShowsSubReports());
    }
    EXPECT_EQ(Count(res::IDS_DFT_CALC_NOTICE), 1);
    EXPECT_EQ(Count(res::IDS_DFT_OVERLAY_RESULTS), 1);
    EXPECT_EQ(Count(res::IDS_DFT_NO_MODELS), 0);
    const auto& texts = kind.GetErrorTexts();
    // Each run's list is its own: the second run's failure text stands once, not twice.
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const CStr& t) { return t.ToUtf8().find("(Ar)") != std::string::npos; }), 1);
    // One part for the messages, twelve for the sub-reports; titles follow the enabled ones.
    kind.GetSubReports().GetAt(0)->SetEnabled(false);
    EXPECT_EQ(kind.GetPartCount(), 12);
    EXPECT_EQ(kind.GetPartTitle(1), CStr(res::IDS_DFT_PORE_SIZE_HEADING) + CStr(u" ") + CStr(res::IDS_DFT_ISOTHERM_TABLE));
    // Mended, the next run shows no failure of the one before.
    list.GetAt(1).gasName = u"N2";
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    EXPECT_TRUE(kind.GetCalc(1)->IsOk());
    EXPECT_FALSE(kind.ShowsMessages());
    EXPECT_EQ(std::count_if(kind.GetErrorTexts().begin(), kind.GetErrorTexts().end(),
                            [](const CStr& t) { return t.ToUtf8().find("(Ar)") != std::string::npos; }), 0);
    EXPECT_EQ(Count(res::IDS_DFT_CALC_NOTICE), 1);
}

// A model file with a value that is not a number fails as an unreadable one (code 1), and the
// report shows why instead of a distribution of zeros.
TEST_F(DFTPoreSizeRunTest, ADamagedModelFileFailsWithItsMessage) {
    std::vector<double> p, w = {5.0, 8.0, 12.0, 20.0, 35.0, 60.0};
    for (int i = 0; i < 10; ++i) p.push_back(0.02 * std::pow(40.0, i / 9.0));
    std::vector<std::vector<double>> k(p.size(), std::vector<double>(w.size(), 0.1));
    k[4][2] = std::numeric_limits<double>::quiet_NaN();
    ASSERT_TRUE(WriteDFTModelFile(header.m_modelFile, 2, header, -1.0, DFTVector(p), DFTVector(w), DFTMatrix(k)));
    models.Add(header);
    GADList list;
    data.Fill(list, 1);
    CDFTReportType& kind = *data.kind;
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    EXPECT_EQ(kind.GetCalc(0)->GetStatus(), CDFTCalc::eCalcNoModel);
    EXPECT_TRUE(kind.ShowsMessages());
    EXPECT_FALSE(kind.ShowsSubReports());
    CStr failure;
    failure.AssignFormat(FormatFromResource(res::IDS_DFT_MODEL_UNAVAILABLE) % CStr(u"Run model"));
    EXPECT_EQ(kind.GetErrorTexts().back(), failure);
}

// One amount that is not a number never gives a computed report: when it reaches the fit the
// first data set fails with code 4 and the report shows text 7383 alone; when the points handed
// to the report leave it out, the fit holds no such amount.
TEST_F(DFTPoreSizeRunTest, ANaNAmountFailsWithItsMessage) {
    models.Add(header);
    auto rows = IsothermRows();
    rows[5].second = std::numeric_limits<double>::quiet_NaN();
    data.SetRows(rows, 12);
    GADList list;
    data.Fill(list, 1);
    CDFTReportType& kind = *data.kind;
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    const auto calc = kind.GetCalc(0);
    const auto& amounts = calc->GetDataAmounts();
    const bool reached = std::any_of(amounts.begin(), amounts.end(), [](double a) { return std::isnan(a); });
    if (reached) {
        EXPECT_EQ(calc->GetStatus(), CDFTCalc::eCalcNoMatch);
        EXPECT_TRUE(kind.ShowsMessages());
        EXPECT_FALSE(kind.ShowsSubReports());
        EXPECT_EQ(kind.GetErrorTexts().back(), CStr(res::IDS_DFT_NO_MATCH));
        EXPECT_EQ(kind.GetPartCount(), 1);
    } else {
        EXPECT_EQ(amounts.GetCount(), 11u);
    }
    EXPECT_TRUE(std::isfinite(calc->GetTotalVolume()));
}

// Amounts that hold no pore volume give no pore-size fit, as they give no BJH or HK
// distribution: the first data set fails with the reason alone, no distribution is shown. A
// falling isotherm once gave a pore volume and area the kernel fitted as well as any. A plateau
// that settles a little does hold one (its pores filled below the first point): it is fitted,
// where it was once refused as falling.
TEST_F(DFTPoreSizeRunTest, AmountsThatHoldNoPoreVolumeAreRefusedWithTheirReason) {
    models.Add(header);
    const auto rows = IsothermRows();
    const auto amounts = [&rows](auto amountAt) {
        auto out = rows;
        for (std::size_t i = 0; i < out.size(); ++i) out[i].second = amountAt(i);
        return out;
    };
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> rows;
        std::int32_t status;
        unsigned reason;
    } cases[] = {
        {"falling", amounts([&rows](std::size_t i) { return rows[rows.size() - 1 - i].second; }), CDFTCalc::eCalcAmountsFall,
         res::IDS_DFT_AMOUNTS_FALL},
        {"all 0", amounts([](std::size_t) { return 0.0; }), CDFTCalc::eCalcNoAmount, res::IDS_DFT_NO_AMOUNT},
        {"all the same", amounts([](std::size_t) { return 150.0; }), CDFTCalc::eCalcAmountsFlat, res::IDS_DFT_AMOUNTS_FLAT},
        // 0.9 % lower at the last point (P/Po 0.9) than at the first.
        {"a plateau that settles", amounts([&rows](std::size_t i) { return 150.0 * (1.0 - 0.01 * rows[i].first); }),
         CDFTCalc::eCalcOk, 0},
        {"a plateau that falls by 8 %", amounts([&rows](std::size_t i) { return 150.0 * (1.0 - 0.09 * rows[i].first); }),
         CDFTCalc::eCalcAmountsFall, res::IDS_DFT_AMOUNTS_FALL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data.SetRows(c.rows, 12);
        GADList list;
        data.Fill(list, 1);
        CDFTReportType& kind = *data.kind;
        ASSERT_TRUE(kind.DoPlotReport(list, 1));
        const auto calc = kind.GetCalc(0);
        EXPECT_EQ(calc->GetStatus(), c.status);
        if (c.reason == 0) {
            EXPECT_TRUE(calc->IsOk());
            EXPECT_GT(calc->GetTotalVolume(), 0.0);
            EXPECT_TRUE(kind.ShowsSubReports());
            continue;
        }
        EXPECT_FALSE(calc->IsOk());
        EXPECT_EQ(calc->GetTotalVolume(), 0.0);
        EXPECT_TRUE(kind.ShowsMessages());
        EXPECT_FALSE(kind.ShowsSubReports());
        EXPECT_EQ(kind.GetErrorTexts().back(), CStr(c.reason));
        EXPECT_EQ(Count(c.reason), 1);
    }
}

TEST_F(DFTPoreSizeRunTest, WithoutMessagesThePartsAreTheEnabledSubReports) {
    models.Add(header);
    GADList list;
    data.Fill(list, 1);
    CDFTReportType& kind = *data.kind;
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    EXPECT_TRUE(kind.GetCalc(0)->IsOk());
    EXPECT_FALSE(kind.ShowsMessages());
    EXPECT_EQ(kind.GetPartCount(), 12);
    EXPECT_EQ(kind.GetPartTitle(0), CStr(res::IDS_DFT_PORE_SIZE_HEADING) + CStr(u" ") + CStr(res::IDS_DFT_PORE_TABLE));
    kind.GetSubReports().GetAt(11)->SetEnabled(false);
    EXPECT_EQ(kind.GetPartCount(), 11);
    EXPECT_EQ(kind.EnabledSubReportIndex(10), 10);
    EXPECT_EQ(kind.EnabledSubReportIndex(11), -1);
}

// While interactive each call adds one calculation: the data sets, then fifteen preset
// smoothing values; the call after that starts over.
TEST_F(DFTPoreSizeRunTest, InteractiveRunsOneCalculationPerCall) {
    models.Add(header);
    GADList list;
    data.Fill(list, 1);
    CDFTReportType& kind = *data.kind;
    kind.SetInteractive(true);
    for (int call = 1; call <= 16; ++call) {
        ASSERT_TRUE(kind.DoPlotReport(list, 1));
        EXPECT_EQ(kind.GetResultCount(), 1u);
        EXPECT_EQ(kind.GetSmoothingCount(), static_cast<std::size_t>(call - 1));
        if (call == 2) { EXPECT_EQ(kind.NearestSmoothingIndex(0.0), 0); }
    }
    EXPECT_TRUE(kind.IsCalculationComplete(list));
    EXPECT_EQ(kind.GetSmoothingCalc(3)->GetRegParam(), kind.m_regularization.GetPresetValue(3));
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    EXPECT_EQ(kind.GetResultCount(), 1u);
    EXPECT_EQ(kind.GetSmoothingCount(), 0u);
    kind.SetInteractive(false);
}

TEST_F(DFTPoreSizeRunTest, BranchesGiveAscendingPressures) {
    // Adsorption 0.1 to 0.5, desorption 0.45, 0.3, 0.2.
    data.SetRows({{0.1, 1}, {0.2, 2}, {0.3, 3}, {0.4, 4}, {0.5, 5}, {0.45, 4.6}, {0.3, 3.5}, {0.2, 2.5}}, 5);
    GADList list;
    data.Fill(list, 1);
    struct Case {
        std::uint16_t branch;
        std::vector<double> pressures;
    } const cases[] = {
        {CDFTReportType::eBranchAdsorption, {0.1, 0.2, 0.3, 0.4, 0.5}},
        {CDFTReportType::eBranchDesorption, {0.2, 0.3, 0.45}},
        {CDFTReportType::eBranchBoth, {0.1, 0.2, 0.2, 0.3, 0.45}},
    };
    for (const Case& c : cases) {
        data.kind->m_branch = c.branch;
        CDFTCalcInput input;
        data.kind->BuildCalcInput(input, list.GetAt(0));
        EXPECT_EQ(input.m_pressures1, c.pressures) << c.branch;
        EXPECT_EQ(input.m_amounts1.size(), c.pressures.size());
        EXPECT_FALSE(input.m_model2.m_headerRead);
    }
}

// Without a usable second sample the dual-model report fits the first isotherm alone; a FIFO
// or a folder named as the second sample is not a sample file.
TEST_F(DFTDualRunTest, MissingOrIrregularSecondSampleFitsTheFirstAlone) {
    models.Add(header);
    static_cast<CDFTModelSpecBase&>(data.kind->m_secondModel).Assign(header);
    const CStr fifo = folder.File("pipe.SMP");
    ASSERT_EQ(mkfifo(fifo.ToUtf8().c_str(), 0600), 0);
    GADList list;
    data.Fill(list, 1);
    for (const CStr& path : {CStr(), folder.File("missing.SMP"), fifo, CStr::FromUtf8(folder.path.string())}) {
        data.kind->SetSecondSampleFile(path);
        EXPECT_FALSE(data.kind->SecondSampleExists()) << path.ToUtf8();
        EXPECT_EQ(data.kind->LoadSecondSample(), nullptr);
        CDFTCalcInput input;
        data.kind->BuildCalcInput(input, list.GetAt(0));
        EXPECT_FALSE(input.m_model2.m_headerRead);
        ASSERT_TRUE(data.kind->DoPlotReport(list, 1));
        EXPECT_FALSE(data.kind->GetCalc(0)->IsDual());
        EXPECT_TRUE(data.kind->GetCalc(0)->IsOk());
    }
}

// No finding exactly at 0.1/760 and at 0.9 (pore size) or 0.6 (surface energy).
TEST_F(DFTPoreSizeRunTest, ValidationAtItsLimits) {
    struct Case {
        double low, high;
        bool finding;
    } const cases[] = {{1.3157894736842105e-4, 0.9, false}, {std::nextafter(1.3157894736842105e-4, 1.0), 0.9, true}, {1e-4, 0.9000001, true}};
    for (const Case& c : cases) {
        data.SetRows({{c.low, 1.0}, {0.3, 2.0}, {c.high, 3.0}}, 3);
        GADList list;
        data.Fill(list, 1);
        EXPECT_EQ(data.kind->Validate(list), c.finding) << c.low << " " << c.high;
    }
}

TEST_F(DFTEnergyRunTest, ValidationAtItsLimits) {
    for (const auto& [high, finding] : {std::pair{0.6, false}, std::pair{0.6000001, true}}) {
        data.SetRows({{1e-4, 1.0}, {0.3, 2.0}, {high, 3.0}}, 3);
        GADList list;
        data.Fill(list, 1);
        EXPECT_EQ(data.kind->Validate(list), finding) << high;
    }
    GADList empty;
    EXPECT_FALSE(data.kind->Validate(empty));
}

std::vector<CStr> FirstColumn(const CReportPageData& page) {
    std::vector<CStr> texts;
    const auto* table = dynamic_cast<const CReportTableData*>(page.ItemsBegin()->get());
    if (!table) return texts;
    for (const CTableCellText& cell : table->GetColumn(0)->GetColumnDataSet()->GetCells()) texts.push_back(cell.GetText());
    return texts;
}

TEST(DFTSettingsRowsTest, RowsPerKind) {
    TestObject owner(338, nullptr);
    const auto labels = [](std::initializer_list<unsigned> ids) {
        std::vector<CStr> texts;
        for (unsigned id : ids) texts.push_back(CStr(id));
        return texts;
    };
    using namespace res;
    {
        CDFTPoreSizeReportType kind(&owner);
        CReportPageData page(u"p");
        kind.AppendOptionsItems(&page, 0, nullptr, nullptr);
        EXPECT_EQ(FirstColumn(page), labels({IDS_DFT_ROW_MODEL_TYPE, IDS_DFT_ROW_GEOMETRY, IDS_DFT_ROW_MODEL,
                                             IDS_DFT_ROW_SMOOTHING, IDS_DFT_ROW_BRANCH}));
        EXPECT_EQ(page.GetItemCount(), 2u);  // and the sub-report switches
    }
    {
        CDFTSurfaceEnergyReportType kind(&owner);
        CReportPageData page(u"p");
        kind.AppendOptionsItems(&page, 0, nullptr, nullptr);
        EXPECT_EQ(FirstColumn(page), labels({IDS_DFT_ROW_MODEL_TYPE, IDS_DFT_ROW_GEOMETRY, IDS_DFT_ROW_MODEL,
                                             IDS_DFT_ROW_SMOOTHING}));
    }
    {
        CDFTDualModelReportType kind(&owner);
        CReportPageData page(u"p");
        kind.AppendOptionsItems(&page, 0, nullptr, nullptr);
        EXPECT_EQ(FirstColumn(page), labels({IDS_DFT_ROW_MODEL_TYPE, IDS_DFT_ROW_GEOMETRY, IDS_DFT_ROW_MODEL,
                                             IDS_DFT_ROW_SECOND_FILE, IDS_DFT_ROW_SECOND_MODEL, IDS_DFT_ROW_SMOOTHING,
                                             IDS_DFT_ROW_BRANCH}));
    }
}

} // namespace
