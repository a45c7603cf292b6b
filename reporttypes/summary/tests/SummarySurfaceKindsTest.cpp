// The summary's rows of the Langmuir, Freundlich and Temkin kinds, each on a sample of its own
// holding the kind beside a summary.

#include "reporttypes/summary/tests/SummaryTestSupport.h"
#include "reporttypes/surface/tests/AlphaSFPlotTestSupport.h"
#include "reporttypes/surface/tests/FreundlichTemkinReferenceData.inc"
#include "reporttypes/surface/tests/FreundlichTemkinTestSupport.h"
#include "reporttypes/surface/tests/LangmuirTestSupport.h"
#include "reporttypes/surface/tests/TPlotReferenceData.inc"
#include "reporttypes/surface/tests/TPlotTestSupport.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CReportModel.h"
#include "report/model/CLabelValueTable.h"
#include "resources/ids/AlphaSFPlotReport.h"
#include "resources/ids/FreundlichReport.h"
#include "resources/ids/SummaryReport.h"
#include "resources/ids/TPlotReport.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// The tests fill a sample with pressure and amount rows, put its data set in a GADList and compare
// the text of a summary page with labels, figures or reasons. SurfacePage makes that text: it
// appends a local summary to the sample's kinds, clears the inclusion switches, lets `flags` turn
// on what the test asks for and joins the page's items. The flags come after Reset and
// SetAllIncluded so that those calls cannot undo them. The summary is removed by its id before it
// goes out of scope, or the sample would keep a pointer to a destroyed object. The surface kinds
// stay in the sample, so their results can be read once the page is made.
std::string SurfacePage(TestSample& sample, GADList& list, const std::function<void(CSummaryReportType&)>& flags) {
    CSummaryReportType summary(&sample.options);
    sample.kinds.Append(&summary);
    summary.Reset();
    summary.SetAllIncluded(false);
    flags(summary);
    CReportPageData page(u"p");
    CReportModel model(u"m");
    summary.MakeReportPart(0, model, page, list, nullptr);
    sample.kinds.RemoveAt(static_cast<std::uint16_t>(sample.kinds.IndexOfId(100)));
    return JoinPage(page);
}

bool SurfaceHas(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t SurfaceCount(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Pairs two parallel arrays by index. Callers take `n` from the pressures, so the amounts must be
// at least as long.
std::vector<std::pair<double, double>> SurfaceRows(const double* ps, const double* vs, std::size_t n) {
    std::vector<std::pair<double, double>> rows;
    for (std::size_t k = 0; k < n; ++k) rows.emplace_back(ps[k], vs[k]);
    return rows;
}

TEST(SummarySurfaceKindsTest, FreundlichAndTemkinTables) {
    FTSample sample;
    sample.SetAbsoluteRows(SurfaceRows(ftref::kPressures, ftref::kFreundlichV, std::size(ftref::kPressures)));
    GADList list;
    list.Append(sample.MakeDataSet());
    std::string text = SurfacePage(sample, list, [](CSummaryReportType& s) { s.freundlich = 1; });
    // Title and first row are matched as one string, so K has to be the first row under the
    // Freundlich heading.
    EXPECT_TRUE(SurfaceHas(text, "Freundlich [Freundlich constant K:=")) << text;
    EXPECT_TRUE(SurfaceHas(text, "[Freundlich exponent n:=")) << text;
    // The sample holds the Temkin kind as well; with its switch off, nothing of it may reach the
    // page.
    EXPECT_FALSE(SurfaceHas(text, "Temkin")) << text;

    // The same sample is given new rows before the second data set is made, and that data set goes
    // into a list of its own, so the Temkin page sees none of the Freundlich amounts.
    sample.SetAbsoluteRows(SurfaceRows(ftref::kPressures, ftref::kTemkinV, std::size(ftref::kPressures)));
    GADList temkin;
    temkin.Append(sample.MakeDataSet(ftref::kTemperature));
    text = SurfacePage(sample, temkin, [](CSummaryReportType& s) { s.temkin = 1; });
    EXPECT_TRUE(SurfaceHas(text, "Temkin [RT/B:=")) << text;
    EXPECT_TRUE(SurfaceHas(text, "[Temkin constant K:=")) << text;
}

// Data that give Freundlich or Temkin no figures: each kind's row reads "label: reason" with
// the reason its own page gives, where the summary once said only that its calculation gave no
// result.
TEST(SummarySurfaceKindsTest, FreundlichAndTemkinWithoutFiguresSayWhy) {
    // One set of rows serves both kinds, but the expected reasons are held apart: with amounts all
    // 0, Freundlich reports no fit where Temkin reports no amount.
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> rows;
        unsigned freundlich, temkin;
    } cases[] = {
        {"every amount 0", {{4.0, 0.0}, {9.0, 0.0}, {30.0, 0.0}}, res::IDS_FREUNDLICH_NO_FIT, res::IDS_TEMKIN_NO_AMOUNT},
        {"every amount the same", {{4.0, 90.0}, {9.0, 90.0}, {30.0, 90.0}}, res::IDS_FREUNDLICH_AMOUNTS_FLAT,
         res::IDS_TEMKIN_AMOUNTS_FLAT},
        {"falling amounts", {{4.0, 90.0}, {9.0, 70.0}, {30.0, 40.0}}, res::IDS_FREUNDLICH_AMOUNTS_FALL,
         res::IDS_TEMKIN_AMOUNTS_FALL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FTSample sample;
        sample.SetAbsoluteRows(c.rows);
        GADList list;
        list.Append(sample.MakeDataSet());
        const std::string text = SurfacePage(sample, list, [](CSummaryReportType& s) { s.freundlich = s.temkin = 1; });
        // The closing bracket is part of the match, so the value must be the whole reason with
        // nothing after it.
        EXPECT_TRUE(SurfaceHas(text, "[Freundlich summary:=" + CStr(c.freundlich).ToUtf8() + "]")) << text;
        EXPECT_TRUE(SurfaceHas(text, "[Temkin summary:=" + CStr(c.temkin).ToUtf8() + "]")) << text;
        // A reason does not rule out a figure printed beside it, so the first figure row of both
        // kinds is checked to be absent.
        EXPECT_FALSE(SurfaceHas(text, "[Freundlich constant K:=")) << text;
        EXPECT_FALSE(SurfaceHas(text, "[RT/B:=")) << text;
    }
}

// "[label=value]" of the row labelled `label` in a described page, empty when there is none.
std::string SurfaceRow(const std::string& text, const std::string& label) {
    // The opening bracket keeps a label from matching the tail of a longer one. The row ends at
    // the first "]": for "[K:=3]" found at 10 the bracket is at 15, so 15 + 1 - 10 = 6 characters
    // are taken.
    const std::size_t at = text.find("[" + label + "=");
    if (at == std::string::npos) return {};
    return text.substr(at, text.find(']', at) + 1 - at);
}

// The summary shows the Freundlich and Temkin figures as the kinds' results tables do: same
// label, figure and unit, in kPa and mmol/g too (K is computed for the units shown, so a second
// conversion divided it by 22.414), with or without the monolayer capacity.
TEST(SummarySurfaceKindsTest, FreundlichAndTemkinRowsAreTheirResultsTablesRows) {
    ScopedUnitChoices units;
    GetUnitSelectionGasPressure()->SetCurrent(32);  // kPa
    GetUnitSelectionGasAdsorbed()->SetCurrent(26);  // mmol/g
    FTSample sample;
    sample.SetAbsoluteRows(SurfaceRows(ftref::kPressures, ftref::kFreundlichV, std::size(ftref::kPressures)));
    GADList list;
    list.Append(sample.MakeDataSet(ftref::kTemperature));
    // `flag` points to the summary's switch and `capacity` to the setting inside the kind, so one
    // loop can drive both kinds. The capacity setting changes the first label and leaves the
    // second: Freundlich goes from 7216 to 7215 beside 7214, Temkin from 7244 to 7246 beside 7251.
    struct Case {
        const char* name;
        CReportType* kind;
        std::int16_t CSummaryReportType::*flag;
        std::int16_t* capacity;
        std::int16_t useCapacity;
        std::vector<unsigned> labels;
    } cases[] = {
        {"Freundlich", sample.freundlich.get(), &CSummaryReportType::freundlich, &sample.freundlich->m_fUseMonolayerCapacity, 0,
         {7216, 7214}},
        {"Freundlich per capacity", sample.freundlich.get(), &CSummaryReportType::freundlich,
         &sample.freundlich->m_fUseMonolayerCapacity, 1, {7215, 7214}},
        {"Temkin", sample.temkin.get(), &CSummaryReportType::temkin, &sample.temkin->m_fUseMonolayerCapacity, 0, {7244, 7251}},
        {"Temkin heat", sample.temkin.get(), &CSummaryReportType::temkin, &sample.temkin->m_fUseMonolayerCapacity, 1,
         {7246, 7251}},
    };
    // The cases share one sample and one list. Each writes its own capacity setting before the
    // kind is run, so what the previous case left there does not matter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *c.capacity = c.useCapacity;
        // The kind is run and its own part is made first, so the expected rows come from the
        // kind's page and not from figures typed in here. Without a successful run there is
        // nothing to compare, hence the ASSERT.
        ASSERT_TRUE(c.kind->DoPlotReport(list, 1));
        CReportModel model(u"m");
        CReportPageData& results = *model.AddPage(u"results");
        c.kind->MakeReportPart(0, model, results, list, nullptr);
        const std::string table = JoinPage(results);
        const auto flag = c.flag;
        const std::string summary = SurfacePage(sample, list, [flag](CSummaryReportType& s) { s.*flag = 1; });
        for (unsigned label : c.labels) {
            const std::string row = SurfaceRow(table, CStr(label).ToUtf8());
            // An empty string is found in any text, so a missing row would pass the comparison
            // below if the test did not stop here.
            ASSERT_FALSE(row.empty()) << table;
            // The whole "[label=value]" text is looked for, so a different digit or unit fails as
            // surely as a missing row.
            EXPECT_NE(summary.find(row), std::string::npos) << row << "\n" << summary;
        }
    }
}

TEST(SummarySurfaceKindsTest, LangmuirAreaAndItsTest) {
    LangmuirSample sample;
    std::vector<std::pair<double, double>> rows;
    // The amounts lie exactly on a Langmuir curve with capacity 250 and constant 0.05. At pressure
    // 20 the product 0.05 * 20 is 1, which gives 250 * 1 / 2 = 125, half the capacity.
    for (double p : {2.0, 5.0, 10.0, 20.0, 40.0, 70.0, 100.0, 150.0, 200.0, 300.0, 400.0})
        rows.emplace_back(p, 250.0 * 0.05 * p / (1.0 + 0.05 * p));
    sample.SetPressureRows(rows);
    // The limits leave out the points at 2 and 5. The others lie on the same curve, so the
    // narrower range does not change the line they define.
    sample.langmuir->SetFitLimits(10.0, 400.0);
    GADList list;
    list.Append(sample.MakeDataSet());
    const std::string text = SurfacePage(sample, list, [](CSummaryReportType& s) {
        s.langmuirArea = 1;
        CSummaryPassFail& test = s.passFail[0];
        test.enabled = 1;
        test.kind = CSummaryPassFail::LangmuirArea;
        // This assigns `minimum` as a whole, so the limit of 1.0 has to be set afterwards or it
        // would be overwritten.
        test.minimum = test.GetValueFormat();
        test.checkMinimum = 1;
        test.minimum.Set(1.0);
    });
    // The test never runs the Langmuir kind itself, so the area has to come from making the
    // summary page. A zero here would make the comparisons below meaningless.
    ASSERT_GT(sample.langmuir->m_SurfaceArea, 0.0) << text;
    // The expected figure goes through the same quantity type, so digits and unit follow the
    // current choices. The match has no closing bracket and would allow text after the unit.
    EXPECT_TRUE(SurfaceHas(text, "[Langmuir Surface Area:=" + DSurfaceArea(sample.langmuir->m_SurfaceArea).FormatWithUnit().ToUtf8()))
        << text;
    // Just the lower limit is switched on, so an area of at least 1.0 is enough for PASS.
    EXPECT_TRUE(SurfaceHas(text, "[Surface area: Langmuir surface area=PASS]")) << text;
}

TEST(SummarySurfaceKindsTest, TPlotAreasVolumeAndTests) {
    TPlotSample sample;
    sample.SetRelativeRows(SurfaceRows(tplotref::kPressures, tplotref::kQuantities, std::size(tplotref::kPressures)));
    // The total area is entered here, so no other kind has to supply it.
    sample.tplot->m_TotalAreaSource = EnteredArea;
    sample.tplot->m_EnteredArea = DSurfaceArea(tplotref::kTotalArea);
    GADList list;
    list.Append(sample.MakeDataSet(tplotref::kDensity));
    const std::string text = SurfacePage(sample, list, [](CSummaryReportType& s) {
        s.tPlotMicroporeArea = s.tPlotExternalArea = s.tPlotMicroporeVolume = 1;
        // Three slots are enabled with different kinds, picked from the array by `k`, and none is
        // given a minimum or maximum.
        for (std::uint16_t k = 0; k < 3; ++k) {
            CSummaryPassFail& test = s.passFail[k];
            test.enabled = 1;
            test.kind = std::array<std::uint16_t, 3>{CSummaryPassFail::TPlotMicroporeArea, CSummaryPassFail::TPlotExternalArea,
                                                     CSummaryPassFail::TPlotMicroporeVolume}[k];
        }
    });
    // Read after the page is made, because the results of data set 0 are filled by that run.
    const CTPlotCalc& calc = sample.tplot->GetCalc(0);
    EXPECT_TRUE(SurfaceHas(text, "[t-Plot External Surface Area:=" + DSurfaceArea(calc.m_ExternalArea).FormatWithUnit().ToUtf8()))
        << text;
    EXPECT_TRUE(SurfaceHas(text, "[t-Plot micropore volume:=" + DPoreVolume(calc.m_MicroporeVolume).FormatWithUnit().ToUtf8()))
        << text;
    // A negative micropore area is no area; the external area still shows.
    EXPECT_EQ(SurfaceHas(text, "[t-Plot Micropore Area:="), calc.m_MicroporeArea >= 0.0) << text;
    // An enabled test without limits still gets its row, which says so in place of a verdict.
    EXPECT_TRUE(SurfaceHas(text, "[Surface area: t-Plot external surface area=No limits set]")) << text;
    EXPECT_TRUE(SurfaceHas(text, "[Pore volume: t-Plot micropore volume=No limits set]")) << text;
}

// A t-plot or alpha-s run without a line over its range puts no figure in the summary: each
// figure asked of it reads "label: reason" with the reason its page gives. Once the t-plot of a
// microporous sample measured only to P/Po 0.1 (one point in the range) printed a micropore
// volume of 0.000000 cm3/g, and an alpha-s of amounts all 0 an area and pore volume of 0.
TEST(SummarySurfaceKindsTest, TPlotAndAlphaSWithoutALineSayWhy) {
    // Builds the full row expected for a figure that was not computed, "[label:=reason]", adding
    // the colon the page's labels carry.
    const auto notComputed = [](unsigned label, unsigned reason) {
        return "[" + LabelWithColon(CStr(label)).ToUtf8() + "=" + CStr(reason).ToUtf8() + "]";
    };
    // The label ids run parallel to the pass/fail kinds, so a label is the first id plus the
    // kind's number. Reordering either side would make these look up the wrong text.
    const unsigned microVolume = res::IDS_SUM_KIND_FIRST + CSummaryPassFail::TPlotMicroporeVolume;
    const unsigned externalArea = res::IDS_SUM_KIND_FIRST + CSummaryPassFail::TPlotExternalArea;
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> rows;
        unsigned reason;
    } tplotCases[] = {
        // Thicknesses 2.8, 3.2 and 3.7 A by Harkins and Jura: one inside the range of 3.5 to 5 A.
        {"one point in the range", {{0.02, 120.0}, {0.05, 125.0}, {0.1, 126.0}}, res::IDS_TPLOT_TOO_FEW_IN_RANGE},
        {"every amount 0", {{0.1, 0.0}, {0.2, 0.0}, {0.3, 0.0}, {0.4, 0.0}}, res::IDS_TPLOT_NO_AMOUNT},
    };
    // The entered area of 500 is the same in both cases, so the missing result can be put down to
    // the rows alone.
    for (const auto& c : tplotCases) {
        SCOPED_TRACE(c.what);
        TPlotSample sample;
        sample.SetRelativeRows(c.rows);
        sample.tplot->m_TotalAreaSource = EnteredArea;
        sample.tplot->m_EnteredArea = DSurfaceArea(500.0);
        GADList list;
        list.Append(sample.MakeDataSet(0.0015468));
        const std::string text = SurfacePage(sample, list, [](CSummaryReportType& s) {
            s.tPlotMicroporeArea = s.tPlotExternalArea = s.tPlotMicroporeVolume = 1;
        });
        // Each figure's one row is its reason.
        for (const char* row : {"[t-Plot micropore volume:=", "[t-Plot external surface area:=", "[t-Plot micropore area:="})
            EXPECT_EQ(SurfaceCount(text, row), 1u) << row << "\n" << text;
        // The search is case-sensitive: a computed area is labelled "External Surface Area", its
        // reason row "external surface area". The micropore volume has the same label either way,
        // so for it the count of one together with the reason row below shows that no figure was
        // printed.
        EXPECT_FALSE(SurfaceHas(text, "[t-Plot External Surface Area:=")) << text;
        EXPECT_FALSE(SurfaceHas(text, "[t-Plot Micropore Area:=")) << text;
        EXPECT_TRUE(SurfaceHas(text, notComputed(microVolume, c.reason))) << text;
        EXPECT_TRUE(SurfaceHas(text, notComputed(externalArea, c.reason))) << text;
    }

    // The alpha-s half sets the reference data first and then replaces the sample's rows with
    // amounts of 0 at the reference pressures, so what is missing is the measured amounts and not
    // the reference.
    AlphaSSample sample;
    sample.SetReferenceRows();
    sample.SetReferenceCurves();
    std::vector<std::pair<double, double>> zero;
    for (double p : alphasref::kPressures) zero.emplace_back(p, 0.0);
    sample.SetRelativeRows(zero);
    GADList list;
    list.Append(sample.MakeDataSet());
    const std::string text = SurfacePage(sample, list, [](CSummaryReportType& s) { s.alphaS = 1; });
    EXPECT_FALSE(SurfaceHas(text, "[Surface Area:=")) << text;
    EXPECT_FALSE(SurfaceHas(text, "[Pore Volume:=")) << text;
    // One switch asks for both alpha-s figures, and one row under the common alpha-s label
    // explains the absence of both.
    EXPECT_TRUE(SurfaceHas(text, notComputed(res::IDS_SUM_ALPHA_S, res::IDS_ALPHAS_NO_AMOUNT))) << text;
}

TEST(SummarySurfaceKindsTest, AlphaSAreaAndPoreVolume) {
    AlphaSSample sample;
    sample.SetReferenceRows();
    sample.SetReferenceCurves();
    GADList list;
    list.Append(sample.MakeDataSet());
    const std::string text = SurfacePage(sample, list, [](CSummaryReportType& s) { s.alphaS = 1; });
    // The kind is read after the summary page, so its fit is the one the page was made from.
    CAlphaSReportType& kind = *sample.alphas;
    DSurfaceArea0 area;
    // The area is checked just when there is a positive reference area. ComputeSurfaceArea fills
    // `area` and tells whether it could; the condition is evaluated first, so `area` is formatted
    // only after it was filled.
    if (kind.m_ReferenceArea.Get() > 0.0) {
        EXPECT_TRUE(SurfaceHas(text, "[Surface Area:=" + (kind.ComputeSurfaceArea(area) ? area.FormatWithUnit().ToUtf8()
                                                                                            : std::string("not computed"))))
            << text;
    }
    // The pore volume is the fitted line's intercept times the data set's density factor: an
    // intercept of 10 with a factor of 0.0015468 would give 0.015468.
    EXPECT_TRUE(SurfaceHas(text, "[Pore Volume:=" +
                                     DPoreVolume(kind.GetFit().intercept * list.GetAt(0).densityFactor).FormatWithUnit().ToUtf8()))
        << text;
}

} // namespace
