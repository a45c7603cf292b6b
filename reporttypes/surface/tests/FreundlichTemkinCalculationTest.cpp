// The Freundlich and Temkin fits against an independent computation (scipy, written by
// tools/freundlich_temkin_reference.py), the runs over a report's data sets, and the checks.
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportTableData.h"
#include "reporttypes/surface/tests/FreundlichTemkinReferenceData.inc"
#include "reporttypes/surface/tests/FreundlichTemkinTestSupport.h"
#include "resources/ids/FreundlichReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>

namespace {

// Fits the Freundlich and Temkin models to small isotherms and checks the constants, their errors,
// the refusals and the notices. Rows go into an FTSample, become a data set in a list, and are
// fitted either singly by ComputeForDataSet, which leaves the result in the report kind's members,
// or by DoPlotReport, which also sets failure flags and appends notices. Drawing a part afterwards
// loads those members again from the run. The unit choices are process-wide and the error texts
// pile up over runs, so tests set the former and compare counts or the tail of the latter.
class FreundlichTemkinCalculationTest : public ::testing::Test {
protected:
    FreundlichTemkinCalculationTest() {
        // The internal units shown: mmHg and cm³/g STP.
        GetUnitSelectionGasPressure()->SetCurrent(34);
        GetUnitSelectionGasAdsorbed()->SetCurrent(27);
    }
    // As a member it is built before the constructor body changes the choices, and it goes away
    // with the fixture after each test.
    ScopedUnitChoices units_;
};

// Pairs the arrays index by index; both must hold at least n values.
std::vector<std::pair<double, double>> FTRows(const double* ps, const double* vs, std::size_t n) {
    std::vector<std::pair<double, double>> rows;
    for (std::size_t k = 0; k < n; ++k) rows.emplace_back(ps[k], vs[k]);
    return rows;
}

// The tolerance is relative above 1 and absolute below it: an expected 500 allows 5e-7, an
// expected 0.01 still allows 1e-9.
void ExpectFTRelative(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

// Gives an empty list for a null item, an item that is no table or a column past the last, so a
// caller's search fails cleanly instead of crashing.
std::vector<CStr> FTColumnTexts(const CReportDataItemBase* item, std::size_t column) {
    std::vector<CStr> texts;
    const auto* table = dynamic_cast<const CReportTableData*>(item);
    if (!table || column >= table->GetColumnCount()) return texts;
    for (const CTableCellText& cell : table->GetColumn(column)->GetColumnDataSet()->GetCells()) texts.push_back(cell.GetText());
    return texts;
}

// Counts over the whole error list, which holds the texts of earlier runs of the same object too.
template <class Kind>
std::size_t FTCount(const Kind& kind, unsigned id) {
    const auto& errors = kind.GetErrorTexts();
    return static_cast<std::size_t>(std::count(errors.begin(), errors.end(), CStr(id)));
}

TEST_F(FreundlichTemkinCalculationTest, FitsMatchLinregressOfTheTransformedPoints) {
    FTSample sample;
    {
        sample.SetAbsoluteRows(FTRows(ftref::kPressures, ftref::kFreundlichV, std::size(ftref::kPressures)));
        GADList list;
        list.Append(sample.MakeDataSet());
        CFreundlichReportType& f = *sample.freundlich;
        ASSERT_TRUE(f.DoPlotReport(list, 1));
        ExpectFTRelative(f.m_ExponentN, ftref::kFreundlichN, "n");
        ExpectFTRelative(f.m_ExponentNError, ftref::kFreundlichNError, "sigma n");
        ExpectFTRelative(f.m_FreundlichConstant, ftref::kFreundlichK, "K");
        ExpectFTRelative(f.m_FreundlichConstantError, ftref::kFreundlichKError, "sigma K");
        ExpectFTRelative(f.m_Fit.correlation, ftref::kFreundlichR, "r");
    }
    {
        sample.SetAbsoluteRows(FTRows(ftref::kPressures, ftref::kTemkinV, std::size(ftref::kPressures)));
        GADList list;
        // The Temkin heat scales with the absolute temperature, so this data set has to carry the
        // one the reference used.
        list.Append(sample.MakeDataSet(ftref::kTemperature));
        CTemkinReportType& t = *sample.temkin;
        ASSERT_TRUE(t.DoPlotReport(list, 1));
        ExpectFTRelative(t.GetHeatResult(), ftref::kTemkinH, "H");
        ExpectFTRelative(t.GetHeatResultError(), ftref::kTemkinHError, "sigma H");
        ExpectFTRelative(t.GetTemkinConstant(), ftref::kTemkinK, "K_T");
        ExpectFTRelative(t.GetTemkinConstantError(), ftref::kTemkinKError, "sigma K_T");
        ExpectFTRelative(t.m_Fit.correlation, ftref::kTemkinR, "r");
        EXPECT_EQ(t.m_FittedCurve.GetCount(), std::size(ftref::kPressures));
    }
}

TEST_F(FreundlichTemkinCalculationTest, FreundlichExactPointsSkippedPointsAndMonolayerCapacity) {
    FTSample sample;
    CFreundlichReportType& f = *sample.freundlich;
    // V = 2 P^0.5 exactly, with a point at P 0 and one at V 0 that the fit skips.
    sample.SetAbsoluteRows({{0.0, 1.0}, {4.0, 4.0}, {9.0, 6.0}, {25.0, 0.0}, {100.0, 20.0}, {400.0, 40.0}});
    GADList list;
    list.Append(sample.MakeDataSet());
    ASSERT_TRUE(f.DoPlotReport(list, 1));
    // The fit is a line through log10 V against log10 P: its slope 0.5 is 1/n, giving n = 2, and
    // its intercept log10 2 gives K = 2.
    EXPECT_NEAR(f.m_ExponentN, 2.0, 1e-12);
    EXPECT_NEAR(f.m_FreundlichConstant, 2.0, 1e-12);
    EXPECT_NEAR(f.m_Fit.correlation, 1.0, 1e-12);
    EXPECT_NEAR(f.m_FreundlichConstantError, 0.0, 1e-6);  // 0 up to rounding
    // Two of the six rows have no logarithm and drop out here, but the fitted curve keeps all six,
    // so its index 4 is still the row at P 100, where 2 * 100^0.5 = 20.
    EXPECT_EQ(f.m_LogPoints.GetCount(), 4);
    ASSERT_EQ(f.m_FittedCurve.GetCount(), 6);
    EXPECT_NEAR(f.m_FittedCurve[4].Y(), 20.0, 1e-9);

    // Saved because the next computation overwrites the member.
    const double k = f.m_FreundlichConstant;
    f.m_fUseMonolayerCapacity = 1;
    // Dividing each V by a capacity of 2 shifts the logarithmic line down without tilting it, so K
    // goes from 2 to 1 and n stays 2.
    f.m_MonolayerCapacity.Set(2.0);
    f.ComputeForDataSet(list.GetAt(0));
    EXPECT_NEAR(f.m_FreundlichConstant, k / 2.0, 1e-12);
    EXPECT_NEAR(f.m_ExponentN, 2.0, 1e-12);
}

TEST_F(FreundlichTemkinCalculationTest, DisplayUnitsShiftTheConstantsByTheirOffsets) {
    FTSample sample;
    sample.SetAbsoluteRows({{4.0, 4.0}, {9.0, 6.0}, {100.0, 20.0}});
    GADList list;
    list.Append(sample.MakeDataSet());
    // Changed after the data set was made: the rows stay in mmHg and cm³/g STP, and the fit
    // reports its constant in the units chosen when it runs.
    GetUnitSelectionGasPressure()->SetCurrent(32);  // kPa
    GetUnitSelectionGasAdsorbed()->SetCurrent(26);  // mmol/g
    CFreundlichReportType& f = *sample.freundlich;
    f.ComputeForDataSet(list.GetAt(0));
    // V' = V / 22.414 and P' = P * 0.133322...: K' = 2 / 22.414 / (P factor)^0.5.
    const double a = std::log10(1.0 / 22.414);
    const double c = UT_GasLogPressure().ToDisplay(0.0);
    // A factor on the pressure becomes an added offset on its logarithm, and log10 P = 0 means P =
    // 1, so the two conversions must agree.
    EXPECT_NEAR(c, std::log10(UT_GasPressure().ToDisplay(1.0)), 1e-12);
    // With c about -0.875 this is 10^(0.301 - 1.351 + 0.438), roughly 0.244, the same as 2 /
    // 22.414 / 0.1333^0.5.
    EXPECT_NEAR(f.m_FreundlichConstant, std::pow(10.0, std::log10(2.0) + a - 0.5 * c), 1e-12);
}

TEST_F(FreundlichTemkinCalculationTest, TemkinHeatByTheTwoSwitches) {
    FTSample sample;
    CTemkinReportType& t = *sample.temkin;
    // V = 10 ln P + 50 exactly: B 10, A 50.
    std::vector<std::pair<double, double>> rows;
    for (double p : {2.0, 10.0, 50.0, 200.0}) rows.emplace_back(p, 10.0 * std::log(p) + 50.0);
    sample.SetAbsoluteRows(rows);
    GADList list;
    list.Append(sample.MakeDataSet(77.35));
    // About 0.6431, so the heat with both switches off is 0.6431 / 10 = 0.06431.
    const double rt = 77.35 * 0.00831441;
    struct Case {
        std::int16_t vm, q;
        double factor;
        unsigned row;
    } cases[] = {{0, 0, 1.0, res::IDS_TEMKIN_ROW_RT_B},
                 {1, 0, 3.0, res::IDS_TEMKIN_ROW_HEAT},
                 {0, 1, 1.0 / 5.0, res::IDS_TEMKIN_ROW_INVERSE_VM},
                 {1, 1, 3.0 / 5.0, res::IDS_TEMKIN_ROW_RATIO}};
    for (const Case& c : cases) {
        t.m_fUseMonolayerCapacity = c.vm;
        t.m_MonolayerCapacity.Set(3.0);
        t.m_fUseHeatOfAdsorption = c.q;
        t.m_HeatOfAdsorption.Set(5.0);
        t.ComputeForDataSet(list.GetAt(0));
        EXPECT_NEAR(t.GetHeatResult(), rt / 10.0 * c.factor, 1e-12) << c.vm << c.q;
        // exp(A / B) = exp(50 / 10), the same in all four cases, since the switches act on the
        // heat alone.
        EXPECT_NEAR(t.GetTemkinConstant(), std::exp(5.0), 1e-9);
        // A new model for each case, so the first item on its page is the table made in this
        // round.
        CReportModel model(u"report");
        CReportPageData* page = model.AddPage(u"page");
        t.MakeResultsTable(*page, model, nullptr);
        const CReportDataItemBase* results = page->GetItemCount() ? page->ItemsBegin()->get() : nullptr;
        const std::vector<CStr> labels = FTColumnTexts(results, 0);
        EXPECT_NE(std::find(labels.begin(), labels.end(), CStr(c.row)), labels.end()) << c.vm << c.q;
    }
}

TEST_F(FreundlichTemkinCalculationTest, RunsRefuseCountsAndFailInvalidFits) {
    FTSample sample;
    sample.SetAbsoluteRows({{4.0, 4.0}, {9.0, 6.0}, {100.0, 20.0}});
    GADList list;
    list.Append(sample.MakeDataSet());
    const CStr noData = CStr(u"1001-  INTERNAL ERROR: No sample data items passed to class ");
    // Both counts are refused even though the list holds a good data set; cut to a signed 16-bit
    // number, 65535 would read as -1 and the 65536 below as 0.
    for (std::int32_t count : {0, 65535}) {
        CFreundlichReportType& f = *sample.freundlich;
        EXPECT_FALSE(f.DoPlotReport(list, count)) << count;
        EXPECT_EQ(f.GetErrorTexts().back(), noData + f.GetClassName());
    }
    CTemkinReportType& t = *sample.temkin;
    // The same list succeeds with a count of 1, so the refusal that follows comes from the count
    // and not from the data.
    EXPECT_TRUE(t.DoPlotReport(list, 1));
    EXPECT_FALSE(t.DoPlotReport(list, 65536));
    EXPECT_EQ(t.GetErrorTexts().back(), noData + t.GetClassName());

    // Two points at the same pressure: no valid line, the report is not generated, and its
    // error part says why.
    sample.SetAbsoluteRows({{100.0, 4.0}, {100.0, 6.0}});
    GADList same;
    same.Append(sample.MakeDataSet());
    const std::pair<CReportType*, unsigned> kinds[] = {{sample.freundlich.get(), res::IDS_FREUNDLICH_ONE_PRESSURE},
                                                       {sample.temkin.get(), res::IDS_TEMKIN_ONE_PRESSURE}};
    for (const auto& [kind, reason] : kinds) {
        // Texts of the earlier refusals are still in the list, so the comparison takes what this
        // run added and nothing before it.
        const std::size_t before = kind->GetErrorTexts().size();
        EXPECT_FALSE(kind->DoPlotReport(same, 1));
        const std::vector<CStr> added(kind->GetErrorTexts().begin() + static_cast<std::ptrdiff_t>(before),
                                      kind->GetErrorTexts().end());
        // Both the entries and their order matter: the notice about the primary data set first,
        // then the reason.
        EXPECT_EQ(added, (std::vector<CStr>{CStr(res::IDS_FT_PRIMARY_NOTICE), CStr(reason)}));
    }
    EXPECT_TRUE(sample.freundlich->AnyDataSetFailed());
    // A stale fit of an earlier data set is never handed on.
    EXPECT_EQ(sample.freundlich->m_ExponentN, 0.0);
    // This object made a good fit earlier in the test, so 0 shows that the failed one cleared it.
    EXPECT_EQ(sample.temkin->GetHeatResult(), 0.0);
}

TEST_F(FreundlichTemkinCalculationTest, HeadingsEveryRunAndNoFlagPast25) {
    FTSample good;
    good.SetAbsoluteRows({{4.0, 4.0}, {9.0, 6.0}, {100.0, 20.0}});
    FTSample bad;
    bad.SetAbsoluteRows({{0.0, 4.0}, {9.0, 6.0}});
    GADList list;
    list.Append(good.MakeDataSet());
    // 29 overlays without a usable line. For Freundlich the row at P 0 is skipped and one point is
    // left, too few for a slope.
    for (int k = 1; k < 30; ++k) list.Append(bad.MakeDataSet());
    CFreundlichReportType& f = *good.freundlich;
    CTemkinReportType& t = *good.temkin;
    // Succeeds although the overlays fail, because the result hangs on the primary data set at
    // index 0.
    ASSERT_TRUE(f.DoPlotReport(list, 30));
    ASSERT_TRUE(t.DoPlotReport(list, 30));
    for (std::size_t i = 1; i < 30; ++i) {
        // Index 25 is the last with a failure flag; 26 to 29 fail as well but read as not failed,
        // and show up in the notices alone.
        EXPECT_EQ(f.DataSetFailed(i), i < 26) << i;
        EXPECT_EQ(t.DataSetFailed(i), i < 26) << i;
    }
    EXPECT_TRUE(f.AnyDataSetFailed());
    EXPECT_TRUE(t.AnyDataSetFailed());
    EXPECT_EQ(FTCount(t, res::IDS_TEMKIN_NO_FIT), 29u);  // P 0 is refused like a negative pressure
    const std::size_t once = FTCount(f, res::IDS_FT_PRIMARY_NOTICE);
    ASSERT_TRUE(f.DoPlotReport(list, 30));
    // The notice is added once a run even though the primary data set fits, so a second run raises
    // the count by exactly one.
    EXPECT_EQ(FTCount(f, res::IDS_FT_PRIMARY_NOTICE), once + 1);
    // 29 refused overlays in each of two runs, including the four past the last flag.
    EXPECT_EQ(FTCount(f, res::IDS_FT_OVERLAY_NOTICE), 58u);
}

TEST_F(FreundlichTemkinCalculationTest, ChecksAtTheirBounds) {
    FTSample sample;
    CFreundlichReportType& f = *sample.freundlich;
    CTemkinReportType& t = *sample.temkin;
    GADList list;
    struct FCase {
        double n, k;
        bool fails;
    } fcases[] = {{0.8, 2.0, true}, {1.2, 2.0, false}, {1.0, 0.0, false}, {1.5, -0.1, true}};
    // Validate returns true when the check fails. The results are planted directly, so the list
    // can stay empty. An exponent of 1 and a constant of 0 still pass; 0.8 and -0.1 do not.
    for (const FCase& c : fcases) {
        f.m_ExponentN = c.n;
        f.m_FreundlichConstant = c.k;
        EXPECT_EQ(f.Validate(list), c.fails) << c.n << " " << c.k;
    }
    struct TCase {
        double k, h;
        bool fails;
    } tcases[] = {{1.0, 0.0, false}, {0.99, 5.0, true}, {3.0, -0.001, true}, {3.0, 2.0, false}};
    // The constant may go down to 1 and the heat down to 0, both bounds included.
    for (const TCase& c : tcases) {
        t.m_TemkinConstant = c.k;
        t.m_HeatResult = c.h;
        EXPECT_EQ(t.Validate(list), c.fails) << c.k << " " << c.h;
    }
}

// The parts draw each data set from its record of the run: the members and notices computing it
// again gives, whatever was computed in between, and never a record of an earlier run.
template <class Kind, class Result>
void ExpectPartsDrawTheRun(Kind& kind, GADList& list, FTSample& primary, Result result) {
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"page");
    kind.ComputeForDataSet(list.GetAt(0));
    const double first = result(kind);
    kind.ComputeForDataSet(list.GetAt(1));
    // A refused data set still fills its isotherm points; their count later shows whose members
    // were loaded last.
    const std::size_t refusedPoints = kind.m_IsothermPoints.GetCount();
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    const std::size_t notices = kind.GetErrorTexts().size();
    // Part 2, the plot with the refused overlay: its notice again, its members last.
    kind.MakeReportPart(2, model, *page, list, nullptr);
    ASSERT_EQ(kind.GetErrorTexts().size(), notices + 1);
    EXPECT_EQ(kind.GetErrorTexts().back(), CStr(std::is_same_v<Kind, CTemkinReportType> ? res::IDS_TEMKIN_NO_FIT
                                                                                          : res::IDS_FREUNDLICH_NO_FIT));
    EXPECT_EQ(kind.m_IsothermPoints.GetCount(), refusedPoints);
    // Drawing leaves the members of the last data set drawn, here the refused overlay, whose
    // result is 0.
    EXPECT_EQ(result(kind), 0.0);
    // Computed over in between: the table part still shows the primary data set.
    kind.ComputeForDataSet(list.GetAt(1));
    kind.MakeReportPart(1, model, *page, list, nullptr);
    // Exact equality: the part has to bring back the recorded run, not the overlay's members
    // computed just above.
    EXPECT_EQ(result(kind), first);
    // New points in the same data set: the next run's parts show them.
    primary.SetAbsoluteRows({{4.0, 5.0}, {25.0, 11.0}, {100.0, 23.0}});
    // Refills the same data set object in place, so a record kept from the earlier run would now
    // be out of date.
    primary.FillDataSet(list.GetAt(0));
    list.GetAt(0).analysisTemperature = 77.35;
    kind.ComputeForDataSet(list.GetAt(0));
    const double refilled = result(kind);
    // Guards the last check, which could not tell a new record from an old one if both gave the
    // same value. For Freundlich the new points give n of about 2.12 against 2.
    ASSERT_NE(refilled, first);
    ASSERT_TRUE(kind.DoPlotReport(list, 2));
    kind.MakeReportPart(2, model, *page, list, nullptr);
    kind.MakeReportPart(1, model, *page, list, nullptr);
    EXPECT_EQ(result(kind), refilled);
}

TEST_F(FreundlichTemkinCalculationTest, PartsDrawTheRunsRecords) {
    FTSample good;
    good.SetAbsoluteRows({{4.0, 4.0}, {25.0, 10.0}, {100.0, 20.0}});
    FTSample bad;
    bad.SetAbsoluteRows({{0.0, 4.0}, {9.0, 6.0}});
    GADList list;
    list.Append(good.MakeDataSet());
    list.Append(bad.MakeDataSet());
    // Without overlays the plot part would not draw the refused data set, and its repeated notice
    // would be missing.
    good.freundlich->m_FreundlichPlotOptions.SetFlag(ePlotOverlays, true);
    good.temkin->m_TemkinPlotOptions.SetFlag(ePlotOverlays, true);
    {
        SCOPED_TRACE("Freundlich");
        ExpectPartsDrawTheRun(*good.freundlich, list, good, [](const CFreundlichReportType& f) { return f.m_ExponentN; });
    }
    good.SetAbsoluteRows({{4.0, 4.0}, {25.0, 10.0}, {100.0, 20.0}});
    // The Freundlich pass has left other points in this data set, so the Temkin pass gets the
    // first ones back, with the temperature it needs.
    good.FillDataSet(list.GetAt(0));
    list.GetAt(0).analysisTemperature = 77.35;
    {
        SCOPED_TRACE("Temkin");
        ExpectPartsDrawTheRun(*good.temkin, list, good, [](const CTemkinReportType& t) { return t.GetHeatResult(); });
    }
}

} // namespace
