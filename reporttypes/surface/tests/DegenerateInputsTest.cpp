// Degenerate isotherms through each surface-area kind: one point, points that share a pressure,
// amounts of zero, negative, not a number or infinite, points out of order and damaged stored
// values. Each either fails with the kind's own status or message or reports a result, and no
// figure it reports is ever anything but a finite number.
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnitSelection.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "foundation/UnitCatalogue.h"
#include "reporttypes/surface/tests/AlphaSFPlotTestSupport.h"
#include "reporttypes/surface/tests/FreundlichTemkinTestSupport.h"
#include "reporttypes/surface/tests/LangmuirTestSupport.h"
#include "reporttypes/surface/tests/TPlotTestSupport.h"
#include "resources/ids/AlphaSFPlotReport.h"
#include "resources/ids/BETReport.h"
#include "resources/ids/BJHReport.h"
#include "resources/ids/FreundlichReport.h"
#include "resources/ids/LangmuirReport.h"
#include "resources/ids/TPlotReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

using Rows = std::vector<std::pair<double, double>>;

bool AllFinite(std::initializer_list<double> figures) {
    return std::all_of(figures.begin(), figures.end(), [](double v) { return std::isfinite(v); });
}

std::size_t DegenerateCount(const CReport& kind, unsigned id) {
    const auto& errors = kind.GetErrorTexts();
    return static_cast<std::size_t>(std::count(errors.begin(), errors.end(), CStr(id)));
}

Rows Reversed(Rows rows) {
    std::reverse(rows.begin(), rows.end());
    return rows;
}

Rows With(Rows rows, std::size_t at, std::pair<double, double> row) {
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), row);
    return rows;
}

// The same pressures with the amounts in the opposite order: the less, the more gas offered.
Rows Falling(Rows rows) {
    std::vector<double> amounts;
    for (const auto& row : rows) amounts.push_back(row.second);
    std::reverse(amounts.begin(), amounts.end());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].second = amounts[i];
    return rows;
}

TEST(DegenerateInputsTest, PointCollectionLeavesOutWhatIsNotANumberLikeANegativeAmount) {
    TestSample sample({{116, true}});
    sample.Kind(116).range.Set(0.0, 1.0, 1);
    sample.SetRows({{0.1, 10.0}, {0.2, kNaN}, {0.3, kInf}, {kNaN, 40.0}, {kInf, 50.0}, {0.6, -kInf}, {0.7, -1.0}, {0.8, 80.0}});
    GAD gad(&sample);
    gad.adsorptionCount = 8;
    gad.CopyPoints(*sample.collected);
    const std::vector<std::pair<double, double>> kept = {{0.1, 10.0}, {0.8, 80.0}};
    auto pairs = [](const GADPointTable& table) {
        std::vector<std::pair<double, double>> out;
        for (const CVHPoint& p : table) out.emplace_back(p.X(), p.Y());
        return out;
    };
    GADPointTable points, all;
    gad.GetReportPoints(points, GAD::kRelativeColumn, sample.Kind(116));
    EXPECT_EQ(pairs(points), kept);
    // The absolute column (100 times the relative one here) is left out alike.
    sample.Kind(116).range.Set(0.0, 100.0, 0);
    gad.GetReportAndAllPoints(points, all, GAD::kAbsoluteColumn, sample.Kind(116));
    EXPECT_EQ(pairs(points), (std::vector<std::pair<double, double>>{{10.0, 10.0}, {80.0, 80.0}}));
    EXPECT_EQ(all.GetCount(), 8) << "every row is still drawn as measured";
    // The isotherm's own points (no sign test asked) stay as measured inside the range.
    gad.CollectPointsForReport(points, GAD::kRelativeColumn, 116, CPressureRange(0.0, 1.0, 1), GAD_ADSORPTION, false);
    EXPECT_EQ(points.GetCount(), 6);
}

TEST(DegenerateInputsTest, FPlotAndFreundlichLeaveOutWhatIsNotANumberAsTheOthersDo) {
    const Rows measured = {{4.0, 4.0}, {9.0, 6.0}, {30.0, 11.0}, {100.0, 20.0}};
    const Rows damaged = With(With(With(measured, 1, {6.0, kNaN}), 3, {20.0, kInf}), 0, {kNaN, 3.0});
    {
        FTSample clean, bad;
        clean.SetAbsoluteRows(measured);
        bad.SetAbsoluteRows(damaged);
        GADList cleanList, badList;
        cleanList.Append(clean.MakeDataSet());
        badList.Append(bad.MakeDataSet());
        ASSERT_TRUE(clean.freundlich->DoPlotReport(cleanList, 1));
        ASSERT_TRUE(bad.freundlich->DoPlotReport(badList, 1));
        EXPECT_EQ(bad.freundlich->m_IsothermPoints.GetCount(), 4);
        EXPECT_EQ(bad.freundlich->m_ExponentN, clean.freundlich->m_ExponentN);
        EXPECT_EQ(bad.freundlich->m_FreundlichConstant, clean.freundlich->m_FreundlichConstant);
    }
    {
        AlphaSSample sample(u"/data/fplot.SMP", false, true);
        sample.SetReferenceCurves();
        sample.fplot->range.Set(0.0, 1.0, 1);
        Rows relative;
        for (const auto& [p, q] : damaged) relative.emplace_back(p / 200.0, q);
        sample.SetRelativeRows(relative);
        GADList list;
        list.Append(sample.MakeDataSet());
        ASSERT_EQ(sample.fplot->ComputeDataSet(list.GetAt(0), sample.fplot->m_ReferencePoints), 0u);
        const SFPlotResults& r = sample.fplot->GetResults();
        EXPECT_EQ(r.samplePoints.GetCount(), 4);
        for (const CVHPoint& p : r.samplePoints) EXPECT_TRUE(std::isfinite(p.X()) && std::isfinite(p.Y()));
        for (const CVHPoint& p : r.referenceValues) EXPECT_TRUE(std::isfinite(p.Y()));
    }
}

// The least-squares line of y on x, two-pass: slope, intercept.
std::pair<double, double> DegenerateLine(const Rows& rows) {
    double mx = 0.0, my = 0.0;
    for (const auto& [x, y] : rows) {
        mx += x / static_cast<double>(rows.size());
        my += y / static_cast<double>(rows.size());
    }
    double sxy = 0.0, sxx = 0.0;
    for (const auto& [x, y] : rows) {
        sxy += (x - mx) * (y - my);
        sxx += (x - mx) * (x - mx);
    }
    return {sxy / sxx, my - sxy / sxx * mx};
}

// Every cell of the kind's pages as the report generator makes them (part 0 alone when its run
// fails), and their notes; without the tables that have column headings (points as measured)
// when `pointTables` is false.
std::vector<std::string> DegenerateCells(CReportType& kind, GADList& list, bool pointTables = true) {
    const bool ok = kind.DoPlotReport(list, 1);
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"page");
    CReportDataItemBase* last = nullptr;
    for (int part = 0; part < (ok ? kind.GetPartCount() : 1); ++part) last = kind.MakeReportPart(part, model, *page, list, last);
    std::vector<std::string> cells;
    for (auto item = page->ItemsBegin(); item != page->ItemsEnd(); ++item) {
        const auto* table = dynamic_cast<const CReportTableData*>(item->get());
        if (table && (pointTables || !table->IsShowColumnHeaders()))
            for (const auto& column : table->GetColumns())
                for (std::size_t r = 0; r < column->GetColumnDataSet()->GetRowCount(); ++r)
                    cells.push_back(column->GetCellText(r).ToUtf8());
        // The page's notes too.
        if (const auto* text = dynamic_cast<const CReportTextData*>(item->get())) cells.push_back(text->GetDisplayText().ToUtf8());
    }
    return cells;
}

// Whether the t-plot's graph part draws the first data set's fitted line.
bool DegenerateTPlotLineShown(CTPlotReportType& kind, GADList& list) {
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"graph");
    auto* graph = dynamic_cast<CReportGraphData*>(kind.MakeReportPart(kind.GetPartCount() - 1, model, *page, list, nullptr));
    const CReportGraphCurve* curve = graph ? graph->GetCurve(0) : nullptr;
    return curve && curve->fitLine && curve->fitLine->IsVisible();
}

// A cell that shows a number of 0 and nothing but its unit.
bool DegenerateZeroFigure(const std::string& cell) {
    const char* begin = cell.c_str();
    while (*begin == ' ') ++begin;
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    return end != begin && value == 0.0 && (*end == '\0' || *end == ' ');
}

bool DegenerateHas(const std::vector<std::string>& cells, const CStr& text) {
    return std::find(cells.begin(), cells.end(), text.ToUtf8()) != cells.end();
}

// The t-plot through a user curve that maps each pressure to the thickness given.
// The alpha-s kind over the reference curve alpha-s = p / 0.4, its whole range taken, with the
// reference area given.
void DegenerateAlphaSOverALine(AlphaSSample& sample, double referenceArea) {
    sample.alphas->range.Set(0.0, 1.0, 1);
    sample.alphas->m_ReferenceCurve.RemoveAll();
    for (double p : {0.05, 0.2, 0.4, 0.6, 0.8}) AlphaSSample::AppendPoint(sample.alphas->m_ReferenceCurve, p, p / 0.4);
    sample.alphas->m_AlphaSFrom = DAlphaS(0.0);
    sample.alphas->m_AlphaSTo = DAlphaS(3.0);
    sample.alphas->m_ReferenceArea = DSurfaceArea0(referenceArea);
}

struct DegenerateTPlot {
    DegenerateTPlot(const Rows& thicknessAndQuantity) {
        Rows curve, rows;
        for (std::size_t i = 0; i < thicknessAndQuantity.size(); ++i) {
            // Equal thicknesses share one pressure; the curve takes each pressure once.
            const double t = thicknessAndQuantity[i].first;
            const double p = 0.1 + t / 100.0;
            if (std::none_of(curve.begin(), curve.end(), [&](const auto& c) { return c.first == p; }))
                curve.emplace_back(p, t);
            rows.emplace_back(p, thicknessAndQuantity[i].second);
        }
        std::sort(curve.begin(), curve.end());
        if (curve.size() < 2) curve.emplace_back(0.9, 90.0);
        SelectTPlotCurve(*sample.tplot, curve);
        sample.tplot->SetThicknessRange(3.0, 6.0);
        sample.tplot->m_TotalAreaSource = EnteredArea;
        sample.tplot->m_EnteredArea = DSurfaceArea(500.0);
        sample.SetRelativeRows(rows);
    }
    TPlotSample sample;
};

TEST(DegenerateInputsTest, TPlotFailsWithoutAFitAndReportsOnlyNumbers) {
    const Rows line = {{3.5, 55.0}, {4.0, 60.0}, {4.5, 65.0}, {5.0, 70.0}};
    struct Case {
        const char* what;
        Rows rows;
        int status;
        unsigned message;  // 0: none
        double densityFactor = 0.0015468;
        double correctionFactor = 1.0;
    };
    const Case cases[] = {
        {"one point", {{4.0, 60.0}}, CTPlotCalc::TooFewPoints, res::IDS_TPLOT_TOO_FEW_POINTS},
        // A microporous sample measured only to P/Po 0.1 has one point in the range.
        {"one point in the range", {{2.0, 40.0}, {4.2, 60.0}, {7.0, 70.0}}, CTPlotCalc::TooFewPointsInRange,
         res::IDS_TPLOT_TOO_FEW_IN_RANGE},
        // Once the line of 128 STP through points that share one thickness, then said to be too
        // few points in the range, its table marking all three fitted.
        {"one thickness", {{4.2, 50.0}, {4.2, 80.0}, {4.2, 65.0}}, CTPlotCalc::OnePressure, res::IDS_TPLOT_ONE_PRESSURE},
        // Once fitted: a micropore volume of 0.000000 cm3/g beside every other kind's "nothing
        // was adsorbed".
        {"all zero", {{3.5, 0.0}, {4.0, 0.0}, {4.5, 0.0}}, CTPlotCalc::NoAmount, res::IDS_TPLOT_NO_AMOUNT},
        {"all negative", {{3.5, -5.0}, {4.0, -6.0}}, CTPlotCalc::TooFewPoints, res::IDS_TPLOT_TOO_FEW_POINTS},
        {"a NaN amount", With(line, 2, {4.2, kNaN}), CTPlotCalc::Fitted, 0},
        {"an infinite amount", With(line, 2, {4.2, kInf}), CTPlotCalc::Fitted, 0},
        {"out of order", Reversed(line), CTPlotCalc::Fitted, 0},
        // No figure of the fit is a volume or an area without it: the run fails with BJH's reason.
        {"density factor not a number", line, CTPlotCalc::NotComputed, res::IDS_BJH_ERR_DENSITY, kNaN},
        {"density factor 0", line, CTPlotCalc::NotComputed, res::IDS_BJH_ERR_DENSITY, 0.0},
        {"correction factor 0", line, CTPlotCalc::TooFewPointsInRange, res::IDS_TPLOT_TOO_FEW_IN_RANGE, 0.0015468, 0.0},
        // Once an external area of -154.68 m2/g at status 0, then said to have too few points.
        {"falling amounts", {{3.5, 70.0}, {4.0, 65.0}, {4.5, 60.0}, {5.0, 55.0}}, CTPlotCalc::AmountsFall,
         res::IDS_TPLOT_AMOUNTS_FALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DegenerateTPlot f(c.rows);
        f.sample.tplot->m_TPlotParams[CorrectionFactor] = c.correctionFactor;
        GADList list;
        list.Append(f.sample.MakeDataSet(c.densityFactor));
        const bool generated = f.sample.tplot->DoPlotReport(list, 1);
        const CTPlotCalc& r = f.sample.tplot->GetCalc(0);
        EXPECT_EQ(r.m_Status, c.status);
        EXPECT_EQ(generated, c.status != CTPlotCalc::TooFewPoints && c.status != CTPlotCalc::NotComputed);
        for (unsigned id : {res::IDS_TPLOT_TOO_FEW_POINTS, res::IDS_TPLOT_TOO_FEW_IN_RANGE, res::IDS_BJH_ERR_DENSITY,
                            res::IDS_TPLOT_AMOUNTS_FALL, res::IDS_TPLOT_NO_AMOUNT, res::IDS_TPLOT_ONE_PRESSURE})
            EXPECT_EQ(DegenerateCount(*f.sample.tplot, id), id == c.message ? 1u : 0u) << id;
        EXPECT_TRUE(AllFinite({r.m_Slope, r.m_SlopeError, r.m_Intercept, r.m_InterceptError, r.m_Correlation,
                               r.m_MicroporeVolume, r.m_MicroporeVolumeError, r.m_ExternalArea, r.m_ExternalAreaError,
                               r.m_MicroporeArea}));
        if (c.status == CTPlotCalc::Fitted && c.rows.size() > 3) {
            // Amounts that are not numbers are left out and the order changes nothing: the line
            // 10 t + 20 over the four points.
            EXPECT_EQ(r.m_Quantities.GetCount(), 4u);
            EXPECT_NEAR(r.m_Slope, 10.0, 1e-9);
            EXPECT_NEAR(r.m_Intercept, 20.0, 1e-9);
        }
        if (c.status == CTPlotCalc::TooFewPointsInRange || c.status == CTPlotCalc::AmountsFall || c.status == CTPlotCalc::NoAmount
            || c.status == CTPlotCalc::OnePressure) {
            EXPECT_EQ(r.m_Slope, 0.0);
            EXPECT_EQ(r.m_Intercept, 0.0);
            EXPECT_EQ(r.m_MicroporeVolume, 0.0);
            // Its pages are made, with the reason and no figure: once the zeros of the record
            // stood as its micropore volume, area, slope and correlation. No point is marked
            // fitted, and no note explains a "*" the results do not show.
            const std::vector<std::string> cells = DegenerateCells(*f.sample.tplot, list);
            EXPECT_TRUE(DegenerateHas(cells, CStr(c.message)));
            EXPECT_TRUE(DegenerateHas(cells, CStr(res::IDS_TPLOT_NO_RESULTS)));
            // Amounts all 0 stand as measured in the points table.
            for (const std::string& cell : DegenerateCells(*f.sample.tplot, list, c.status != CTPlotCalc::NoAmount))
                EXPECT_FALSE(DegenerateZeroFigure(cell)) << cell;
            EXPECT_FALSE(DegenerateHas(cells, CStr(u"*")));
            EXPECT_FALSE(DegenerateHas(cells, CStr(u"* ") + CStr(res::IDS_TPLOT_NOTE)));
            EXPECT_FALSE(DegenerateTPlotLineShown(*f.sample.tplot, list));
        }
    }
}

// A micropore filling's plateau over the thickness range as an instrument records it: one that a
// free-space error tilts down by 0.27 %, or one amount throughout. Each is fitted as it is: the
// micropore volume from the intercept, an external area a little below 0 or of 0, and, where
// the amounts have no variance, a slope and correlation of 0. Once the first failed as having too
// few points in the range and the second as a fit of 0 / 0.
TEST(DegenerateInputsTest, TPlotFitsAPlateauAsItIs) {
    const struct {
        const char* what;
        Rows rows;
    } cases[] = {
        {"settles", {{3.5, 148.0}, {3.9, 147.86}, {4.3, 147.72}, {4.7, 147.66}, {5.0, 147.6}}},
        {"one amount", {{3.5, 148.0}, {4.0, 148.0}, {4.5, 148.0}, {5.0, 148.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DegenerateTPlot f(c.rows);
        GADList list;
        list.Append(f.sample.MakeDataSet(0.0015468));
        ASSERT_TRUE(f.sample.tplot->DoPlotReport(list, 1));
        const CTPlotCalc& r = f.sample.tplot->GetCalc(0);
        ASSERT_EQ(r.m_Status, CTPlotCalc::Fitted);
        const auto [slope, intercept] = DegenerateLine(c.rows);
        EXPECT_NEAR(r.m_Slope, slope, 1e-9);
        EXPECT_NEAR(r.m_Intercept, intercept, 1e-9);
        EXPECT_NEAR(r.m_MicroporeVolume, 0.0015468 * intercept, 1e-12);
        EXPECT_NEAR(r.m_ExternalArea, 0.0015468 * slope * 1e4, 1e-9);
        EXPECT_LE(r.m_ExternalArea, 0.0);
        if (slope == 0.0) {
            EXPECT_EQ(r.m_Slope, 0.0);
            EXPECT_EQ(r.m_Correlation, 0.0);
        }
        const CStr volume = DPoreVolume(r.m_MicroporeVolume).FormatWithUnit();
        // The report's run makes its records again.
        const std::vector<std::string> cells = DegenerateCells(*f.sample.tplot, list);
        EXPECT_FALSE(DegenerateHas(cells, CStr(res::IDS_TPLOT_NO_RESULTS)));
        EXPECT_TRUE(DegenerateHas(cells, volume));
        EXPECT_TRUE(DegenerateTPlotLineShown(*f.sample.tplot, list));
    }
}

// A line through two points leaves no scatter to take an error from: the t-plot's and the
// alpha-s kind's slope and intercept show their figures alone, where they once showed
// "± 0.000000"; through three points their errors stand.
TEST(DegenerateInputsTest, ALineThroughTwoPointsShowsNoErrors) {
    const auto plusMinus = [](const std::vector<std::string>& cells) {
        return std::count_if(cells.begin(), cells.end(), [](const std::string& cell) { return cell.find("\u00b1") != std::string::npos; });
    };
    for (const std::size_t points : {std::size_t{2}, std::size_t{3}}) {
        SCOPED_TRACE(points);
        const Rows thicknesses = {{3.5, 55.0}, {4.0, 60.5}, {4.5, 64.0}};
        DegenerateTPlot f(Rows(thicknesses.begin(), thicknesses.begin() + static_cast<std::ptrdiff_t>(points)));
        GADList tplotList;
        tplotList.Append(f.sample.MakeDataSet(0.0015468));
        EXPECT_EQ(plusMinus(DegenerateCells(*f.sample.tplot, tplotList)), points > 2 ? 2 : 0);

        AlphaSSample sample(u"/data/alphas.SMP", true, false);
        DegenerateAlphaSOverALine(sample, 10.0);
        const Rows relative = {{0.1, 20.0}, {0.2, 30.5}, {0.3, 39.0}};
        sample.SetRelativeRows(Rows(relative.begin(), relative.begin() + static_cast<std::ptrdiff_t>(points)));
        GADList alphaSList;
        alphaSList.Append(sample.MakeDataSet());
        EXPECT_EQ(plusMinus(DegenerateCells(*sample.alphas, alphaSList)), points > 2 ? 2 : 0);
    }
}

TEST(DegenerateInputsTest, TPlotCorrectionFactorOutsideItsRangeReadsAsOne) {
    for (const auto& [stored, read] : std::vector<std::pair<double, double>>{
             {0.0, 1.0}, {0.1, 0.1}, {0.65, 0.65}, {1.0, 1.0}, {1.0001, 1.0}, {-0.5, 1.0}, {kNaN, 1.0}, {kInf, 1.0}}) {
        SCOPED_TRACE(stored);
        TPlotSample written;
        written.tplot->m_TPlotParams[CorrectionFactor] = stored;
        std::stringstream bytes;
        ASSERT_TRUE(written.tplot->WriteToStream(bytes));
        TPlotSample back;
        ASSERT_TRUE(back.tplot->ReadFromStream(bytes));
        EXPECT_EQ(back.tplot->m_TPlotParams[CorrectionFactor], read);
        // The record is otherwise read as written.
        EXPECT_EQ(back.tplot->m_TPlotParams[ThicknessMin], written.tplot->m_TPlotParams[ThicknessMin]);
    }
}

TEST(DegenerateInputsTest, BETFailsOnAmountsWithoutATransformAndReportsOnlyNumbers) {
    const Rows line = {{0.06, 95.0}, {0.1, 101.0}, {0.16, 113.5}, {0.22, 122.0}, {0.28, 128.0}};
    struct Case {
        const char* what;
        Rows rows;
        std::uint16_t status;
        unsigned reason;  // 0: none; the status alone once said "fewer than two points" of each
        double crossSection = 0.162;
    };
    const Case cases[] = {
        {"one point", {{0.1, 100.0}}, CBETResults::kTooFewPoints, res::IDS_BET_REASON_TOO_FEW_POINTS},
        {"one pressure", {{0.1, 100.0}, {0.1, 110.0}, {0.1, 105.0}}, CBETResults::kTooFewPoints,
         res::IDS_BET_REASON_ONE_PRESSURE},
        // Once C 7.1e15 and an area of 4e-30.
        {"all zero", {{0.06, 0.0}, {0.1, 0.0}, {0.2, 0.0}}, CBETResults::kTooFewPoints, res::IDS_BET_REASON_NO_AMOUNT},
        {"all not a number", {{0.06, kNaN}, {0.1, kNaN}, {0.2, kNaN}}, CBETResults::kTooFewPoints,
         res::IDS_BET_REASON_NO_NUMBER},
        // Once an area of -821 m2/g.
        {"one negative", With(line, 1, {0.08, -3.0}), CBETResults::kTooFewPoints, res::IDS_BET_REASON_NO_TRANSFORM},
        {"a NaN amount", With(line, 1, {0.08, kNaN}), CBETResults::kTooFewPoints, res::IDS_BET_REASON_NO_TRANSFORM},
        {"an infinite amount", With(line, 1, {0.08, kInf}), CBETResults::kTooFewPoints, res::IDS_BET_REASON_NO_TRANSFORM},
        {"out of order", Reversed(line), CBETResults::kComputed, 0},
        {"cross-section not a number", line, CBETResults::kTooFewPoints, res::IDS_BET_REASON_OTHER, kNaN},
        // A damaged adsorptive record: once an area below 0 as computed.
        {"cross-section below 0", line, CBETResults::kTooFewPoints, res::IDS_BET_REASON_OTHER, -0.162},
    };
    BETSample sorted;
    sorted.SetRows(line);
    SBETPoints sortedPoints;
    sorted.bet->PrepareDataSet(sortedPoints, *sorted.MakeDataSet());
    const CBETResults reference(sortedPoints);
    ASSERT_EQ(reference.status, CBETResults::kComputed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BETSample sample;
        sample.SetRows(c.rows);
        GADList list;
        list.Append(sample.MakeDataSet(c.crossSection));
        const bool generated = sample.bet->DoPlotReport(list, 1);
        const CBETResults& r = sample.bet->GetResults(0);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(generated, c.status == CBETResults::kComputed);
        EXPECT_EQ(generated, c.reason == 0);
        for (unsigned id : {res::IDS_BET_REASON_TOO_FEW_POINTS, res::IDS_BET_REASON_OTHER, res::IDS_BET_REASON_NO_NUMBER,
                            res::IDS_BET_REASON_NO_AMOUNT, res::IDS_BET_REASON_NO_TRANSFORM, res::IDS_BET_REASON_ONE_PRESSURE})
            EXPECT_EQ(DegenerateCount(*sample.bet, id), id == c.reason ? 1u : 0u) << id;
        EXPECT_TRUE(AllFinite({r.surfaceArea, r.surfaceAreaError, r.slope, r.slopeError, r.intercept, r.interceptError,
                               r.C, r.Vm, r.correlation}));
        for (double m : r.model) EXPECT_TRUE(std::isfinite(m));
        if (generated) {
            EXPECT_NEAR(r.surfaceArea, reference.surfaceArea, 1e-9 * reference.surfaceArea);
        } else {
            EXPECT_EQ(r.surfaceArea, 0.0);
        }
    }
}

TEST(DegenerateInputsTest, BETTakesPointsExactlyOnItsRangeAndWindowLimits) {
    BETSample sample;
    sample.bet->range.Set(0.1, 0.3, 1);
    sample.bet->m_BETFrom = 0.15;
    sample.bet->m_BETTo = 0.25;
    sample.SetRows({{0.1, 100.0}, {0.15, 108.0}, {0.2, 115.0}, {0.25, 121.0}, {0.3, 127.0}, {0.0999, 99.0}});
    SBETPoints points;
    sample.bet->PrepareDataSet(points, *sample.MakeDataSet());
    const CBETResults r(points);
    EXPECT_EQ(std::vector<double>(r.betX.begin(), r.betX.end()), (std::vector<double>{0.15, 0.2, 0.25}));
    EXPECT_EQ(std::vector<double>(r.otherX.begin(), r.otherX.end()), (std::vector<double>{0.1, 0.3}));
}

TEST(DegenerateInputsTest, LangmuirFailsWithoutAFitAndReportsOnlyNumbers) {
    const Rows model = LangmuirModelRows(120.0, 0.02, {20, 60, 150, 400});
    struct Case {
        const char* what;
        Rows rows;
        bool succeeds;
        unsigned message;  // 0: none of the three
        double crossSection = 0.162;
    };
    const Case cases[] = {
        {"one point", {{100, 80.0}}, false, res::IDS_LANGMUIR_TOO_FEW_POINTS},
        {"one pressure", {{100, 80.0}, {100, 90.0}, {100, 85.0}}, false, res::IDS_LANGMUIR_FIT_FAILED},
        {"all zero", {{20, 0.0}, {60, 0.0}, {150, 0.0}}, false, res::IDS_LANGMUIR_NO_AMOUNT},
        // A line through the origin with an intercept of rounding: once a constant of 2.25e13.
        {"all the same", {{20, 90.0}, {60, 90.0}, {150, 90.0}, {400, 90.0}}, false, res::IDS_LANGMUIR_AMOUNTS_FLAT},
        {"all negative", {{20, -1.0}, {60, -2.0}}, false, res::IDS_LANGMUIR_TOO_FEW_POINTS},
        // Once an area of NaN m2/g answered as computed.
        {"a NaN amount", With(model, 1, {40, kNaN}), true, 0},
        {"an infinite amount", With(model, 1, {40, kInf}), true, 0},
        {"a NaN pressure", With(model, 1, {kNaN, 50.0}), true, 0},
        {"out of order", Reversed(model), true, 0},
        {"cross-section not a number", model, false, res::IDS_LANGMUIR_FIT_FAILED, kNaN},
        {"cross-section below 0", model, false, res::IDS_LANGMUIR_FIT_FAILED, -0.162},
        // Once a negative constant beside an area of 259.9 m2/g.
        {"falling amounts", Falling(model), false, res::IDS_LANGMUIR_AMOUNTS_FALL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LangmuirSample sample;
        sample.SetPressureRows(c.rows);
        GADList list;
        list.Append(sample.MakeDataSet(c.crossSection));
        CLangmuirReportType& kind = *sample.langmuir;
        EXPECT_EQ(kind.DoPlotReport(list, 1), c.succeeds);
        for (unsigned id : {res::IDS_LANGMUIR_TOO_FEW_POINTS, res::IDS_LANGMUIR_FIT_FAILED, res::IDS_LANGMUIR_NO_AMOUNT,
                            res::IDS_LANGMUIR_AMOUNTS_FLAT, res::IDS_LANGMUIR_AMOUNTS_FALL})
            EXPECT_EQ(DegenerateCount(kind, id), id == c.message ? 1u : 0u) << id;
        EXPECT_TRUE(AllFinite({kind.m_SurfaceArea, kind.m_SurfaceAreaError, kind.m_MonolayerCapacity, kind.m_LangmuirConstant,
                               kind.m_Fit.slope, kind.m_Fit.intercept, kind.m_Fit.correlation}));
        if (c.succeeds) {
            // What is not a number is left out: the model's constants come back.
            EXPECT_NEAR(kind.m_MonolayerCapacity, 120.0, 1e-9 * 120.0);
            EXPECT_NEAR(kind.m_LangmuirConstant, 0.02, 1e-12);
        } else {
            EXPECT_EQ(kind.m_SurfaceArea, 0.0);
            EXPECT_EQ(kind.m_LangmuirConstant, 0.0);
        }
    }
}

TEST(DegenerateInputsTest, AlphaSFailsWithoutAFitAndReportsOnlyNumbers) {
    const Rows line = {{0.1, 20.0}, {0.2, 30.0}, {0.3, 40.0}, {0.4, 50.0}, {0.5, 60.0}};
    struct Case {
        const char* what;
        Rows rows;
        bool succeeds;
        bool area;  // ComputeSurfaceArea answers true
        double referenceArea = 10.0;
        unsigned reason = 0;  // the text that says why
    };
    const Case cases[] = {
        {"one point", {{0.3, 40.0}}, false, false, 10.0, res::IDS_ALPHAS_TOO_FEW_IN_RANGE},
        // Once failed without a word.
        {"one pressure", {{0.3, 40.0}, {0.3, 45.0}, {0.3, 42.0}}, false, false, 10.0, res::IDS_ALPHAS_ONE_PRESSURE},
        // Once a line of slope and intercept 0 whose area and pore volume of 0 stood in the
        // summary, its page saying only that it had no results.
        {"all zero", {{0.1, 0.0}, {0.3, 0.0}, {0.5, 0.0}}, false, false, 10.0, res::IDS_ALPHAS_NO_AMOUNT},
        {"all negative", {{0.1, -1.0}, {0.3, -2.0}}, false, false, 10.0, res::IDS_ALPHAS_TOO_FEW_IN_RANGE},
        // Once an area of NaN m2/g.
        {"a NaN amount", With(line, 1, {0.15, kNaN}), true, true},
        {"an infinite amount", With(line, 1, {0.15, kInf}), true, true},
        {"a NaN pressure", With(line, 1, {kNaN, 25.0}), true, true},
        {"stored reference area not a number", line, true, false, kNaN},
        // Once a surface area below 0.
        {"falling amounts", Reversed(Rows{{0.5, 20.0}, {0.4, 30.0}, {0.3, 40.0}, {0.2, 50.0}, {0.1, 60.0}}), false, false,
         10.0, res::IDS_ALPHAS_AMOUNTS_FALL},
        {"stored reference area below 0", line, true, false, -10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlphaSSample sample(u"/data/alphas.SMP", true, false);
        DegenerateAlphaSOverALine(sample, c.referenceArea);
        sample.SetRelativeRows(c.rows);
        GADList list;
        list.Append(sample.MakeDataSet());
        CAlphaSReportType& kind = *sample.alphas;
        EXPECT_EQ(kind.DoPlotReport(list, 1), c.succeeds);
        for (unsigned id : {res::IDS_ALPHAS_TOO_FEW_IN_RANGE, res::IDS_ALPHAS_ONE_PRESSURE, res::IDS_ALPHAS_NO_AMOUNT,
                            res::IDS_ALPHAS_AMOUNTS_FALL})
            EXPECT_EQ(DegenerateCount(kind, id), id == c.reason ? 1u : 0u) << id;
        const SLinearRegression& fit = kind.GetFit();
        EXPECT_TRUE(AllFinite({fit.slope, fit.intercept, fit.slopeError, fit.interceptError, fit.correlation}));
        DSurfaceArea0 area;
        EXPECT_EQ(kind.ComputeSurfaceArea(area), c.area);
        if (c.area) {
            EXPECT_TRUE(std::isfinite(area.Get()));
        }
        if (c.succeeds && c.rows.size() > 3) {
            EXPECT_NEAR(fit.slope, 40.0, 1e-9) << "the points not a number left out";
        }
    }
}

// Amounts that differ in their last bits alone: one amount, as the instrument stored it, reduced
// along two roads.
Rows DegenerateLastBits(std::initializer_list<double> pressures, double amount) {
    Rows rows;
    double y = amount;
    for (double p : pressures) {
        rows.emplace_back(p, y);
        y = std::nextafter(y, rows.size() % 2 ? 1e9 : 0.0);
    }
    return rows;
}

TEST(DegenerateInputsTest, FreundlichFailsWithoutAFitAndReportsOnlyNumbers) {
    // V = 2 P^0.5.
    Rows line;
    for (double p : {4.0, 9.0, 30.0, 100.0}) line.emplace_back(p, 2.0 * std::sqrt(p));
    struct Case {
        const char* what;
        Rows rows;
        bool succeeds;
        bool refused;  // text 7230
        unsigned reason = 0;  // the text that says why, when it is another
        bool perZeroCapacity = false;  // K per a monolayer capacity entered as 0
    };
    const Case cases[] = {
        {"a power law", line, true, false},
        // Once K = inf, then said to change too little with the pressure.
        {"per a monolayer capacity of 0", line, false, false, res::IDS_FREUNDLICH_NO_CAPACITY, true},
        {"one point", {{10.0, 20.0}}, false, true},
        // Once n = -2 as computed, then said to have too few positive points.
        {"falling amounts", Falling(line), false, false, res::IDS_FREUNDLICH_AMOUNTS_FALL},
        {"all zero", {{4.0, 0.0}, {9.0, 0.0}, {30.0, 0.0}}, false, true},
        {"one pressure", {{10.0, 20.0}, {10.0, 25.0}}, false, false, res::IDS_FREUNDLICH_ONE_PRESSURE},
        {"all the same", {{4.0, 90.0}, {9.0, 90.0}, {30.0, 90.0}}, false, false, res::IDS_FREUNDLICH_AMOUNTS_FLAT},
        // Once n = 4.76e14 as a valid result: judged against the amounts, they are one.
        {"the same but for their last bits", DegenerateLastBits({4.0, 9.0, 30.0, 100.0}, 90.0), false, false,
         res::IDS_FREUNDLICH_AMOUNTS_FLAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FTSample sample;
        sample.SetAbsoluteRows(c.rows);
        CFreundlichReportType& kind = *sample.freundlich;
        if (c.perZeroCapacity) {
            kind.m_fUseMonolayerCapacity = 1;
            kind.m_MonolayerCapacity = DMonolayerCapacity(0.0);
        }
        GADList list;
        list.Append(sample.MakeDataSet());
        EXPECT_EQ(kind.DoPlotReport(list, 1), c.succeeds);
        EXPECT_EQ(DegenerateCount(kind, res::IDS_FREUNDLICH_NO_FIT), c.refused ? 1u : 0u);
        for (unsigned id : {res::IDS_FREUNDLICH_AMOUNTS_FALL, res::IDS_FREUNDLICH_ONE_PRESSURE, res::IDS_FREUNDLICH_AMOUNTS_FLAT,
                            res::IDS_FREUNDLICH_NOT_FINITE, res::IDS_FREUNDLICH_NO_CAPACITY})
            EXPECT_EQ(DegenerateCount(kind, id), id == c.reason ? 1u : 0u) << id;
        EXPECT_TRUE(AllFinite({kind.m_ExponentN, kind.m_ExponentNError, kind.m_FreundlichConstant,
                               kind.m_FreundlichConstantError, kind.m_Fit.slope, kind.m_Fit.intercept}));
        EXPECT_GE(kind.m_ExponentN, 0.0);
        if (c.succeeds) EXPECT_NEAR(kind.m_ExponentN, 2.0, 1e-9);
    }
}

class DegenerateTemkinTest : public ::testing::Test {
protected:
    DegenerateTemkinTest() {
        GetUnitSelectionGasPressure()->SetCurrent(34);
        GetUnitSelectionGasAdsorbed()->SetCurrent(27);
    }
    ScopedUnitChoices units_;
};

TEST_F(DegenerateTemkinTest, TemkinFailsWithoutAFiniteConstantAndReportsOnlyNumbers) {
    // V = 5 ln P + 10.
    Rows line;
    for (double p : {3.0, 7.0, 19.0, 50.0, 130.0}) line.emplace_back(p, 5.0 * std::log(p) + 10.0);
    Rows flat;
    for (double p : {3.0, 7.0, 19.0, 50.0, 130.0}) flat.emplace_back(p, 25.3);
    struct Case {
        const char* what;
        Rows rows;
        bool succeeds;
        bool refused;  // text 7273
        bool heatOfAdsorptionZero = false;
        double temperature = 77.35;
        unsigned reason = 0;  // the text that says why, when it is another
    };
    Rows falling;
    for (double p : {3.0, 7.0, 19.0, 50.0, 130.0}) falling.emplace_back(p, 40.0 - 5.0 * std::log(p));
    const Case cases[] = {
        {"one point", {{10.0, 20.0}}, false, true},
        {"one pressure", {{10.0, 20.0}, {10.0, 25.0}}, false, false, false, 77.35, res::IDS_TEMKIN_ONE_PRESSURE},
        {"all zero", {{3.0, 0.0}, {7.0, 0.0}, {19.0, 0.0}}, false, false, false, 77.35, res::IDS_TEMKIN_NO_AMOUNT},
        // The rounding of a flat line's slope once gave K = inf.
        {"flat", flat, false, false, false, 77.35, res::IDS_TEMKIN_AMOUNTS_FLAT},
        {"flat but for the last bits", DegenerateLastBits({3.0, 7.0, 19.0, 50.0, 130.0}, 25.3), false, false, false, 77.35,
         res::IDS_TEMKIN_AMOUNTS_FLAT},
        {"all negative", {{3.0, -1.0}, {7.0, -2.0}}, false, true},
        {"a NaN amount", With(line, 2, {10.0, kNaN}), true, false},
        {"an infinite amount", With(line, 2, {10.0, kInf}), true, false},
        {"a NaN pressure", With(line, 2, {kNaN, 20.0}), true, false},
        {"out of order", Reversed(line), true, false},
        {"heat of adsorption 0", line, false, false, true, 77.35, res::IDS_TEMKIN_NO_HEAT_OF_ADSORPTION},
        // Once a heat below 0.
        {"falling amounts", falling, false, false, false, 77.35, res::IDS_TEMKIN_AMOUNTS_FALL},
        // Collected data without a temperature source answer 0 K: once a heat of 0 +- 0.
        {"0 K", line, false, true, false, 0.0},
        {"-77.35 K", line, false, true, false, -77.35},
        {"1e300 K", line, false, true, false, 1e300},
        // The bath-temperature field's upper limit is a temperature it holds.
        {"999 K", line, true, false, false, 999.0},
        {"999.5 K", line, false, true, false, 999.5},
        // Shown as 0.000 K, as no analysis runs: once a heat of 0.0001 J/mol as computed.
        {"1e-5 K", line, false, true, false, 1e-5},
        {"temperature not a number", line, false, true, false, kNaN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FTSample sample;
        sample.SetAbsoluteRows(c.rows);
        CTemkinReportType& kind = *sample.temkin;
        if (c.heatOfAdsorptionZero) {
            kind.m_fUseHeatOfAdsorption = 1;
            kind.m_HeatOfAdsorption = DHeatOfAdsorption(0.0);
        }
        GADList list;
        list.Append(sample.MakeDataSet(c.temperature));
        EXPECT_EQ(kind.DoPlotReport(list, 1), c.succeeds);
        EXPECT_EQ(DegenerateCount(kind, res::IDS_TEMKIN_NO_FIT), c.refused ? 1u : 0u);
        for (unsigned id : {res::IDS_TEMKIN_ONE_PRESSURE, res::IDS_TEMKIN_NO_AMOUNT, res::IDS_TEMKIN_AMOUNTS_FLAT,
                            res::IDS_TEMKIN_AMOUNTS_FALL, res::IDS_TEMKIN_NOT_FINITE, res::IDS_TEMKIN_NO_HEAT_OF_ADSORPTION})
            EXPECT_EQ(DegenerateCount(kind, id), id == c.reason ? 1u : 0u) << id;
        EXPECT_GE(kind.GetHeatResult(), 0.0);
        EXPECT_TRUE(AllFinite({kind.GetHeatResult(), kind.GetHeatResultError(), kind.GetTemkinConstant(),
                               kind.GetTemkinConstantError(), kind.m_Fit.slope, kind.m_Fit.intercept}));
        if (c.succeeds) {
            EXPECT_NEAR(kind.m_Fit.slope, 5.0, 1e-9);
            EXPECT_NEAR(kind.m_Fit.intercept, 10.0, 1e-9);
        } else {
            EXPECT_EQ(kind.GetTemkinConstant(), 0.0);
        }
    }
}

// A micropore filling's plateau that a free-space error tilts down by 0.27 %, as an instrument
// records it: Langmuir's own case, and a line of Freundlich, Temkin and alpha-s a little below 0.
// Each kind fits it as it is (the validation names an exponent or a heat below 0); once all but
// Langmuir refused it, Freundlich saying that fewer than two points were positive.
TEST_F(DegenerateTemkinTest, SurfaceKindsFitAPlateauThatSettlesAsItIs) {
    const Rows plateau = {{76.0, 148.0}, {114.0, 147.9}, {152.0, 147.8}, {190.0, 147.7}, {228.0, 147.6}};
    {
        FTSample sample;
        sample.SetAbsoluteRows(plateau);
        GADList list;
        list.Append(sample.MakeDataSet());
        Rows logs, lns;
        for (const auto& [p, v] : plateau) {
            logs.emplace_back(std::log10(p), std::log10(v));
            lns.emplace_back(std::log(p), v);
        }
        CFreundlichReportType& freundlich = *sample.freundlich;
        ASSERT_TRUE(freundlich.DoPlotReport(list, 1));
        EXPECT_NEAR(freundlich.m_Fit.slope, DegenerateLine(logs).first, 1e-12);
        EXPECT_NEAR(freundlich.m_ExponentN, 1.0 / DegenerateLine(logs).first, 1e-6 * std::fabs(freundlich.m_ExponentN));
        EXPECT_LT(freundlich.m_ExponentN, 0.0);
        EXPECT_TRUE(AllFinite({freundlich.m_FreundlichConstant, freundlich.m_FreundlichConstantError, freundlich.m_ExponentNError}));
        CTemkinReportType& temkin = *sample.temkin;
        ASSERT_TRUE(temkin.DoPlotReport(list, 1));
        EXPECT_NEAR(temkin.m_Fit.slope, DegenerateLine(lns).first, 1e-9);
        EXPECT_LT(temkin.GetHeatResult(), 0.0);
        EXPECT_TRUE(AllFinite({temkin.GetHeatResult(), temkin.GetHeatResultError(), temkin.GetTemkinConstant(),
                               temkin.GetTemkinConstantError()}));
    }
    {
        LangmuirSample sample;
        sample.SetPressureRows(plateau);
        GADList list;
        list.Append(sample.MakeDataSet());
        CLangmuirReportType& kind = *sample.langmuir;
        ASSERT_TRUE(kind.DoPlotReport(list, 1));
        Rows transform;
        for (const auto& [p, v] : plateau) transform.emplace_back(p, p / v);
        EXPECT_NEAR(kind.m_MonolayerCapacity, 1.0 / DegenerateLine(transform).first, 1e-9 * kind.m_MonolayerCapacity);
        EXPECT_GT(kind.m_SurfaceArea, 0.0);
    }
    {
        AlphaSSample sample(u"/data/alphas.SMP", true, false);
        DegenerateAlphaSOverALine(sample, 10.0);
        // The same amounts from P/Po 0.1 to 0.4, where the area takes its amount.
        Rows relative, transformed;
        const double pressures[] = {0.1, 0.175, 0.25, 0.325, 0.4};
        for (std::size_t i = 0; i < plateau.size(); ++i) {
            relative.emplace_back(pressures[i], plateau[i].second);
            transformed.emplace_back(pressures[i] / 0.4, plateau[i].second);
        }
        sample.SetRelativeRows(relative);
        GADList list;
        list.Append(sample.MakeDataSet());
        CAlphaSReportType& kind = *sample.alphas;
        ASSERT_TRUE(kind.DoPlotReport(list, 1));
        EXPECT_NEAR(kind.GetFit().slope, DegenerateLine(transformed).first, 1e-6);
        DSurfaceArea0 area;
        ASSERT_TRUE(kind.ComputeSurfaceArea(area));
        EXPECT_LT(area.Get(), 0.0);
        EXPECT_NEAR(area.Get(), 10.0 * kind.GetFit().slope / 147.6, 1e-9);
    }
}

} // namespace
