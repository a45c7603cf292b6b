// The example isotherm on a started program with a density conversion factor that turns no amount
// into a volume (0, as an unnamed gas gives, or not a number): every kind whose figures go through
// it gives the reason BJH and DH give and prints no figure of 0. The DFT kinds, which need no
// density factor, say that no model is chosen rather than print the figures of no fit.

#include "program/tests/ProgramStartFixture.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "datafiles/CFileSubsystem.h"
#include "foundation/CFileSpec.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/summary/CSummaryReportType.h"
#include "reporttypes/surface/alphas/CAlphaSReportType.h"
#include "resources/ids/DFTReport.h"
#include "resources/ids/SummaryReport.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every cell of every table on the page, in order.
std::vector<CStr> GuardPageCells(const CReportPageData& page) {
    std::vector<CStr> cells;
    for (auto item = page.ItemsBegin(); item != page.ItemsEnd(); ++item)
        if (const auto* table = dynamic_cast<const CReportTableData*>(item->get()))
            for (const auto& column : table->GetColumns())
                for (std::size_t r = 0; r < column->GetColumnDataSet()->GetRowCount(); ++r) cells.push_back(column->GetCellText(r));
    return cells;
}

// A cell that is a number of 0, with or without its unit ("0.0000", "0.000000 cm³/g").
bool GuardIsZeroFigure(const CStr& cell) {
    const std::string text = cell.ToUtf8();
    const char* begin = text.c_str();
    while (*begin == ' ') ++begin;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || value != 0.0) return false;
    return *end == '\0' || *end == ' ';
}

std::string GuardJoin(const std::vector<CStr>& cells) {
    std::string all;
    for (const CStr& cell : cells) all += "[" + cell.ToUtf8() + "] ";
    return all;
}

// The value beside `label` in a label-value table of the page; empty without such a row.
CStr GuardRowValue(const CReportPageData& page, const CStr& label) {
    for (auto item = page.ItemsBegin(); item != page.ItemsEnd(); ++item)
        if (const auto* table = dynamic_cast<const CReportTableData*>(item->get()); table && table->GetColumnCount() == 2)
            for (std::size_t r = 0; r < table->GetColumn(0)->GetColumnDataSet()->GetRowCount(); ++r)
                if (table->GetColumn(0)->GetCellText(r) == label) return table->GetColumn(1)->GetCellText(r);
    return CStr();
}

class DensityFactorGuardTest : public ProgramStartFixture {
protected:
    // The kind's pages as the report generator makes them: one page of part 0 when the run
    // fails, else every part.
    static CReportPageData* ReportKind(CReportType& kind, GADList& list, CReportModel& model) {
        const bool ok = kind.DoPlotReport(list, kind.GetSampleCount(list));
        CReportPageData* page = model.AddPage(kind.GetReportName());
        const int parts = ok ? kind.GetPartCount() : 1;
        CReportDataItemBase* last = nullptr;
        for (int part = 0; part < parts; ++part) last = kind.MakeReportPart(part, model, *page, list, last);
        return page;
    }
};

TEST_F(DensityFactorGuardTest, EveryKindThatNeedsTheFactorGivesItsReasonAndNoFigureOfZero) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* sample = dynamic_cast<CGasAdsSample*>(GetFileSubsystem()->GetTypeSubset(CGasAdsSample::kSectionId));
    ASSERT_NE(sample, nullptr);
    CGasAdsAdsorptiveData* gas = sample->GetAdsorptiveData();
    ASSERT_NE(gas, nullptr);
    gas->SetSecondName(u"N2");
    gas->GetCSAreaField().Set(0.162);
    gas->SetCompressibilityCorrection(true);
    const std::string example = std::string(DRAVELIN_SOURCE_DIR) + "/examples/N2-77K-mesoporous.TXT";
    std::ifstream in(example, std::ios::binary);
    ASSERT_TRUE(in) << example;
    const CFileSpec source(CStr::FromUtf8(example));
    ASSERT_GT(sample->GetGasAdsCollectedData()->ImportIsothermText(in, &source), 0);

    CReportListBase& kinds = sample->GetReportOptions()->GetReportList();
    // Alpha-s fits with a reference curve (alpha-s = P/Po / 0.4); its area needs no factor.
    auto* alphaS = dynamic_cast<CAlphaSReportType*>(kinds.FindById(CAlphaSReportType::kReportId));
    ASSERT_NE(alphaS, nullptr);
    alphaS->m_ReferenceCurve.SetSize(20);
    for (std::uint16_t i = 0; i < 20; ++i) alphaS->m_ReferenceCurve[i] = CVHPoint(0.05 * i, 0.05 * i / 0.4);
    auto* summary = dynamic_cast<CSummaryReportType*>(kinds.FindById(CSummaryReportType::kReportId));
    ASSERT_NE(summary, nullptr);

    const CStr reason = CReportType::GetDensityFactorReason();
    const struct {
        const char* name;
        double factor;
    } factors[] = {{"factor 0", 0.0}, {"factor NaN", std::numeric_limits<double>::quiet_NaN()}, {"factor below 0", -0.0015468}};
    // t-plot, Horvath-Kawazoe, Dubinin and MP: every figure goes through the factor.
    const ReportID wholeKinds[] = {105, 108, 109, 110};
    for (const auto& f : factors) {
        SCOPED_TRACE(f.name);
        gas->GetDCFField().Set(f.factor);
        GADList list;
        auto dataSet = std::make_unique<GAD>(sample);
        sample->FillDataSet(*dataSet);
        ASSERT_FALSE(CReportType::IsUsableDensityFactor(dataSet->densityFactor)) << dataSet->densityFactor;
        list.Append(std::move(dataSet));
        auto model = MakeReportModel(CStr(u"guard"));

        for (ReportID id : wholeKinds) {
            SCOPED_TRACE(id);
            auto* kind = dynamic_cast<CReportType*>(kinds.FindById(id));
            ASSERT_NE(kind, nullptr);
            const std::vector<CStr> cells = GuardPageCells(*ReportKind(*kind, list, *model));
            EXPECT_NE(std::find(cells.begin(), cells.end(), reason), cells.end()) << GuardJoin(cells);
            for (const CStr& cell : cells) EXPECT_FALSE(GuardIsZeroFigure(cell)) << GuardJoin(cells);
        }

        // Alpha-s: its line and area stand, its pore volume gives the reason.
        CReportPageData* alphaPage = ReportKind(*alphaS, list, *model);
        EXPECT_EQ(GuardRowValue(*alphaPage, CStr(8154u)), reason) << GuardJoin(GuardPageCells(*alphaPage));
        for (const CStr& cell : GuardPageCells(*alphaPage)) EXPECT_FALSE(GuardIsZeroFigure(cell)) << cell.ToUtf8();

        // The Isotherm view's single-point volumes and the summary page.
        CReportPageData* view = model->AddPage(CStr(u"view"));
        CLabelValueTable single(view, CTableCellText(), 75, 775);
        summary->AppendSinglePointTable(single, list);
        single.GetItem(nullptr);
        const std::vector<CStr> viewCells = GuardPageCells(*view);
        EXPECT_NE(std::find(viewCells.begin(), viewCells.end(), reason), viewCells.end()) << GuardJoin(viewCells);
        for (const CStr& cell : viewCells) EXPECT_FALSE(GuardIsZeroFigure(cell)) << GuardJoin(viewCells);
        // The summary keeps the rows asked of the kinds the factor failed, each with the reason.
        CReportPageData* summaryPage = ReportKind(*summary, list, *model);
        const std::vector<CStr> summaryCells = GuardPageCells(*summaryPage);
        for (const CStr& cell : summaryCells) EXPECT_FALSE(GuardIsZeroFigure(cell)) << GuardJoin(summaryCells);
        for (CSummaryPassFail::EPassFailType figure : {CSummaryPassFail::AdsTotalPoreVolume, CSummaryPassFail::AveragePoreWidth})
            EXPECT_EQ(GuardRowValue(*summaryPage, CStr(res::IDS_SUM_KIND_FIRST + figure)), reason)
                << figure << " " << GuardJoin(summaryCells);
    }

    // The DFT pore-size kind with no model chosen: the reason says so, and its summary part
    // prints no figures of the fit that did not run.
    gas->GetDCFField().Set(0.0015468);
    GADList list;
    auto dataSet = std::make_unique<GAD>(sample);
    sample->FillDataSet(*dataSet);
    list.Append(std::move(dataSet));
    auto* dft = dynamic_cast<CDFTReportType*>(kinds.FindById(118));
    ASSERT_NE(dft, nullptr);
    ASSERT_TRUE(dft->m_model.m_identifier.IsEmpty());
    auto model = MakeReportModel(CStr(u"dft"));
    const std::vector<CStr> dftCells = GuardPageCells(*ReportKind(*dft, list, *model));
    const CStr chooseModel(res::IDS_DFT_NO_MODEL_CHOSEN);
    EXPECT_NE(std::find(dftCells.begin(), dftCells.end(), chooseModel), dftCells.end()) << GuardJoin(dftCells);
    CReportPageData* dftSummary = model->AddPage(CStr(u"dft summary"));
    dft->MakeSummaryPart(*dftSummary, list, nullptr);
    const std::vector<CStr> summaryCells = GuardPageCells(*dftSummary);
    EXPECT_NE(std::find(summaryCells.begin(), summaryCells.end(), chooseModel), summaryCells.end()) << GuardJoin(summaryCells);
    for (const CStr& cell : summaryCells) EXPECT_FALSE(GuardIsZeroFigure(cell)) << GuardJoin(summaryCells);
    app.ExitInstance();
}

} // namespace
