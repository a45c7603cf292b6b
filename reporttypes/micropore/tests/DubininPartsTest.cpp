// What a Dubinin report shows: the numbering of its parts for every method and part switch, the
// tables' result rows and columns (the Radushkevich packing), the plots' axes, curves and
// fitted lines, the settings listing and the validation rows.
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypes/micropore/tests/DubininReferenceData.inc"
#include "reporttypes/micropore/tests/DubininTestSupport.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <iterator>

namespace {

namespace ref = dubininref;

// Runs a Dubinin report over one noisy reference sample and reads back the items it puts on a
// page. The constructor loads the sample, switches on the methods and parts and gives both fits
// the same pressure range; Run then computes the results. Part and Plot translate a part kind into
// its current index and have the report build it, and Tables gathers what has landed on the page.
// Tests that need computed results call Run first, while others plant results by hand or use
// settings alone.
struct DubininPartsFixture {
    DubininPartsFixture() {
        sample.SetRelativeRows(ref::kPressures, ref::kDANoisyQuantities, std::size(ref::kPressures));
        Kind().m_methodFlags = {1, 1, 1};
        Kind().m_reportFlags = {1, 1, 1, 0};
        Kind().m_radRange = Kind().m_astRange = {ref::kLow, ref::kHigh};
        list.Append(sample.MakeDataSet());
        page = model.AddPage(u"page");
    }
    CDubininReportType& Kind() { return *sample.dubinin; }
    bool Run() { return Kind().DoPlotReport(list, list.GetCount()); }
    // Searches the current numbering, because a part's index shifts with the method, part and
    // failure switches. Each call builds the part again and adds its items to the page, so Tables
    // grows between calls. Null means either that the kind is not numbered now or that the item
    // returned is not a table.
    CReportTableData* Part(int kind) {
        for (int i = 0; i < Kind().GetPartCount(); ++i)
            if (Kind().PartKindOfIndex(i) == kind)
                return dynamic_cast<CReportTableData*>(Kind().MakeReportPart(i, model, *page, list, nullptr));
        return nullptr;
    }
    // Same search as Part, but null also covers a plot replaced by a text notice; the items are on
    // the page even then.
    CReportGraphData* Plot(int kind) {
        for (int i = 0; i < Kind().GetPartCount(); ++i)
            if (Kind().PartKindOfIndex(i) == kind)
                return dynamic_cast<CReportGraphData*>(Kind().MakeReportPart(i, model, *page, list, nullptr));
        return nullptr;
    }
    // Keeps page order, so tests can address tables by position; text and graph items are skipped.
    std::vector<const CReportTableData*> Tables() const {
        std::vector<const CReportTableData*> tables;
        for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it)
            if (auto* t = dynamic_cast<const CReportTableData*>(it->get())) tables.push_back(t);
        return tables;
    }

    // Members are destroyed in reverse order, so the model and the list go before the sample whose
    // data set was appended to the list.
    DubininSample sample;
    GADList list;
    CReportModel model{u"report"};
    CReportPageData* page = nullptr;
};

// The value cell of the row labelled `label`; "(no row)" when no row has it.
std::u16string DubininRowValue(const CReportTableData& table, const CStr& label) {
    const auto& labels = table.GetColumn(0)->GetColumnDataSet()->GetCells();
    // The first matching row wins when a label occurs twice.
    for (std::size_t r = 0; r < labels.size(); ++r)
        if (table.GetColumn(0)->GetCellText(r).Str() == label.Str()) return table.GetColumn(1)->GetCellText(r).Str();
    return u"(no row)";
}

// One entry per row, in row order and with duplicates kept, so the size doubles as the row count
// and std::count can prove a label absent or unique.
std::vector<std::u16string> DubininLabels(const CReportTableData& table) {
    std::vector<std::u16string> labels;
    for (std::size_t r = 0; r < table.GetColumn(0)->GetColumnDataSet()->GetCells().size(); ++r)
        labels.push_back(table.GetColumn(0)->GetCellText(r).Str());
    return labels;
}

// Sweeps 4 method sets, 8 part sets and 2 failure states, rebuilding the expected order
// independently. With both methods, all three parts and a failure, the list is the error part,
// kinds 0, 1, 2, 3 and then the pore plot: six parts.
TEST(DubininPartsTest, NumberingForEveryMethodAndPartSwitch) {
    DubininSample sample;
    CDubininReportType& kind = *sample.dubinin;
    for (int methods = 0; methods < 4; ++methods)
        for (int parts = 0; parts < 8; ++parts)
            for (std::uint8_t failed : {0, 1}) {
                // Bit 0 selects Astakhov and bit 1 Radushkevich, so methods == 2 means
                // Radushkevich alone.
                const bool a = methods & 1, r = methods & 2;
                kind.m_methodFlags = {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(r), 1};
                // The fourth report flag stays on throughout, yet nothing is expected for it: it
                // must not add a numbered part.
                kind.m_reportFlags = {static_cast<std::uint16_t>(parts & 1), static_cast<std::uint16_t>((parts >> 1) & 1),
                                      static_cast<std::uint16_t>((parts >> 2) & 1), 1};
                kind.m_anyDataSetFailed = failed;
                std::vector<int> expected;
                if (failed) expected.push_back(DUB_PART_ERRORS);
                // Kinds pair up by flag: flag 0 gives 0 and 1, flag 1 gives 2 and 3, the even one
                // being Radushkevich. Both methods of one flag come before the next flag.
                for (int flag = 0; flag < 2; ++flag) {
                    if (kind.m_reportFlags[static_cast<std::size_t>(flag)] == 0) continue;
                    if (r) expected.push_back(2 * flag);
                    if (a) expected.push_back(2 * flag + 1);
                }
                // The pore plot needs the Astakhov method as well as its own switch; with
                // Radushkevich alone the switch has no effect.
                if (a && (parts & 4)) expected.push_back(DUB_PART_PORE_PLOT);
                SCOPED_TRACE(testing::Message() << "methods " << methods << " parts " << parts << " failed " << int(failed));
                ASSERT_EQ(kind.GetPartCount(), expected.size());
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    EXPECT_EQ(kind.PartKindOfIndex(static_cast<int>(i)), expected[i]);
                    EXPECT_EQ(kind.GetPartTitle(static_cast<int>(i)).Str(), kind.GetKindTitle(expected[i]).Str());
                }
                // An index past the end answers with the error kind even when no data set failed,
                // so that answer alone does not prove an error part exists; callers must stay
                // below GetPartCount.
                EXPECT_EQ(kind.PartKindOfIndex(static_cast<int>(expected.size()) + 3), DUB_PART_ERRORS);
            }
    EXPECT_TRUE(kind.GetKindTitle(9).IsEmpty());
}

TEST(DubininPartsTest, TablesShowResultRowsAndTheChosenColumns) {
    DubininPartsFixture f;
    ASSERT_TRUE(f.Run());
    const SDubininResults& r = *f.Kind().GetResults(0);
    CReportTableData* astakhov = f.Part(DUB_PART_AST_TABLE);
    ASSERT_NE(astakhov, nullptr);
    ASSERT_EQ(astakhov->GetColumnCount(), 6u);  // 2, 1, 3, 4, 5, 6
    EXPECT_EQ(astakhov->GetColumn(0)->title.GetText().Str(), f.Kind().GetColumnHeader(2, DUB_PART_AST_TABLE).Str());
    // The Astakhov header carries the fitted exponent, while the Radushkevich header for the same
    // column has a fixed square.
    const CStr transformed = f.Kind().GetColumnHeader(5, DUB_PART_AST_TABLE);
    EXPECT_NE(transformed.Str().find(CStr(boost::wformat(L"%1%") % r.AstExponent).Str()), std::u16string::npos);
    EXPECT_NE(f.Kind().GetColumnHeader(5, DUB_PART_RAD_TABLE).Str().find(u"^2"), std::u16string::npos);
    // Column codes 0 and 9 lie outside the known columns on either side and give an empty header.
    EXPECT_TRUE(f.Kind().GetColumnHeader(0, DUB_PART_AST_TABLE).IsEmpty());
    EXPECT_TRUE(f.Kind().GetColumnHeader(9, DUB_PART_AST_TABLE).IsEmpty());
    // The transformed column is text "%0.7g"; the distribution a number in display units.
    EXPECT_EQ(astakhov->GetColumn(4)->GetCellText(3).Str(), CStr(boost::wformat(L"%0.7g") % r.AstakhovX[3]).Str());
    EXPECT_DOUBLE_EQ(astakhov->GetColumn(5)->GetColumnDataSet()->GetValues()[3],
                     UT_SmallLength_Inv().ToDisplay(r.PoreDistribution[3]));
    EXPECT_EQ(astakhov->GetColumn(0)->alignment, COLUMN_ALIGN_RIGHT);

    // Only one part has been built so far, so the page holds exactly that part's three tables.
    const auto tables = f.Tables();
    ASSERT_EQ(tables.size(), 3u);  // title, results, columns
    const CReportTableData& rows = *tables[1];
    EXPECT_EQ(DubininRowValue(rows, CStr(5730u)).empty(), false);
    EXPECT_NE(DubininRowValue(rows, CStr(5711u)), u"(no row)");
    EXPECT_EQ(DubininRowValue(rows, CStr(5720u)), CStr(10348u).Str());

    // Zeros are empty slots, so three columns show here. Radushkevich drops 6 and 7 and moves the
    // 1 from the third slot to the first, leaving {1, 0, 0, 0, 0, 0}.
    f.Kind().m_columns.columns = {6, 7, 1, 0, 0, 0};
    CReportTableData* three = f.Part(DUB_PART_AST_TABLE);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->GetColumnCount(), 3u);
    // Building this part is what refreshes m_drColumns, so the packed array is checked after the
    // call.
    CReportTableData* one = f.Part(DUB_PART_RAD_TABLE);
    EXPECT_EQ(f.Kind().m_drColumns.columns, (std::array<std::uint16_t, 6>{1, 0, 0, 0, 0, 0}));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetColumnCount(), 1u);
    EXPECT_EQ(one->GetColumn(0)->GetCellText(0).Str(), DPressureRel(ref::kPressures[0]).Format().Str());

    // A repeated code still takes its own column. Nothing here is dropped for Radushkevich, so all
    // six codes survive in m_drColumns although its table shows five.
    f.Kind().m_columns.columns = {1, 2, 3, 4, 5, 1};
    EXPECT_EQ(f.Part(DUB_PART_AST_TABLE)->GetColumnCount(), 6u);
    EXPECT_EQ(f.Part(DUB_PART_RAD_TABLE)->GetColumnCount(), 5u);  // the sixth slot is never shown
    EXPECT_EQ(f.Kind().m_drColumns.columns, (std::array<std::uint16_t, 6>{1, 2, 3, 4, 5, 1}));
}

TEST(DubininPartsTest, TooFewPointsShowsTheTitleAndTheNotice) {
    DubininPartsFixture f;
    // Plants a minimal result and data set by hand instead of calling Run, so the parts below meet
    // a data set with too few points to report.
    f.Kind().m_results[0] = std::make_unique<SDubininResults>(1);
    f.Kind().m_dataSets[0] = std::make_unique<SDubininDataSet>();
    CReportDataItemBase* title = f.Kind().MakeReportPart(0, f.model, *f.page, f.list, nullptr);
    ASSERT_NE(dynamic_cast<CReportTableData*>(title), nullptr);
    // One table means the title alone was added: neither the result rows nor the column table
    // follows.
    EXPECT_EQ(f.Tables().size(), 1u);
    auto* text = dynamic_cast<CReportTextData*>(f.Plot(DUB_PART_PORE_PLOT));
    EXPECT_EQ(text, nullptr);  // a text item, not a graph
    CLabelValueTable rows(f.page, CTableCellText(CStr(), {}), 75, 775);
    f.Kind().AddInteractiveResultRows(rows, 1);
    // The interactive rows give the notice as a value whose label cell is blank, hence the lookup
    // with a default CStr.
    EXPECT_EQ(DubininRowValue(*rows.GetReportItem(), CStr()), CStr(5754u).Str());
}

// Uses two data sets, the noisy sample first and an overlay second, so that index 1 in curves and
// results refers to the overlay.
TEST(DubininPartsTest, PlotsDrawTransformedPointsFitLinesAndTheDistribution) {
    DubininPartsFixture f;
    DubininSample overlay(u"/data/overlay.SMP");
    overlay.SetRelativeRows(ref::kPressures, ref::kDAQuantities, std::size(ref::kPressures));
    f.list.Append(overlay.MakeDataSet());
    ASSERT_TRUE(f.Run());
    const SDubininResults& r = *f.Kind().GetResults(0);

    CReportGraphData* astakhov = f.Plot(DUB_PART_AST_PLOT);
    ASSERT_NE(astakhov, nullptr);
    ASSERT_EQ(astakhov->GetCurves().size(), 1u);  // overlays off
    const CReportGraphCurve& curve = *astakhov->GetCurve(0);
    ASSERT_NE(curve.fitLine, nullptr);
    EXPECT_DOUBLE_EQ(curve.fitLine->GetCurve().GetCoefficient(1), r.AstSlope);
    // Changing the volume unit multiplies the volume, which adds a constant to its logarithm. The
    // intercept therefore needs conversion to display units while the slope is compared as it is.
    EXPECT_DOUBLE_EQ(curve.fitLine->GetCurve().GetCoefficient(0), DLogVolumeAds::Descriptor().format.units.ToDisplay(r.AstIntercept));
    EXPECT_EQ(curve.GetXData()->GetValues().size(), r.AstakhovPointsUsed);
    ASSERT_NE(GetLinkedCurve(curve), nullptr);
    // Points left out of the fit go to the linked curve, so the two curves together account for
    // every point: with 8 of 12 used, the linked one holds 4.
    EXPECT_EQ(GetLinkedCurve(curve)->GetXData()->GetValues().size(), r.PointCount - r.AstakhovPointsUsed);
    EXPECT_NE(astakhov->FindAxis(1)->title.GetText().Str().find(CStr(boost::wformat(L"%1%") % r.AstExponent).Str()),
              std::u16string::npos);

    f.Kind().m_porePlotData.SetFlag(ePlotOverlays, true);
    f.Kind().m_porePlotData.SetFlag(ePlotAutoScaleX, false);
    // The limits run from 30 down to 5. The axis must come out reversed, with the larger limit as
    // its maximum in display units.
    f.Kind().m_porePlotData.limits = {CVHPoint(30.0, 0.0), CVHPoint(5.0, 1.0)};
    f.Kind().m_porePlotData.SetFlag(ePlotFlag0, true);
    f.Kind().m_porePlotData.SetFlag(ePlotFlag1, false);
    // Serialised snapshot of the isotherm plot settings; building the pore plot with its own
    // limits and flags must leave them untouched.
    const std::string isoBefore = WriteKind(f.Kind().m_isoPlotData);
    CReportGraphData* pores = f.Plot(DUB_PART_PORE_PLOT);
    ASSERT_NE(pores, nullptr);
    EXPECT_EQ(WriteKind(f.Kind().m_isoPlotData), isoBefore);
    ASSERT_EQ(pores->GetCurves().size(), 2u);
    const CReportGraphAxis& x = *pores->FindAxis(1);
    EXPECT_EQ(x.reversed, 1);
    EXPECT_DOUBLE_EQ(x.max, UT_SmallLength().ToDisplay(30.0));
    EXPECT_EQ(pores->GetCurve(0)->drawMode, CURVE_LINE);
    EXPECT_DOUBLE_EQ(pores->GetCurve(1)->GetYData()->GetValues()[2],
                     UT_SmallLength_Inv().ToDisplay(f.Kind().GetResults(1)->PoreDistribution[2]));
    EXPECT_NE(pores->GetTitleItem()->GetTextCell().GetText().Str().find(CStr(boost::wformat(L"%1%") % r.AstExponent).Str()), std::u16string::npos);

    // A failed overlay keeps its label but draws nothing.
    f.Kind().m_dataSetFailed[1] = 1;
    // The plot is built again because the failure mark is applied while building. The failed set
    // keeps its curve slot, so index 1 stays valid.
    pores = f.Plot(DUB_PART_PORE_PLOT);
    EXPECT_TRUE(pores->GetCurve(1)->GetXData()->GetValues().empty());
}

TEST(DubininPartsTest, SettingsListing) {
    // The pressure unit selection is shared beyond this fixture, so the current choice is kept and
    // put back after the loop.
    const std::int32_t saved = GetUnitSelectionGasPressureSym()->GetCurrent();
    for (std::int32_t choice : {38, 39}) {
        GetUnitSelectionGasPressureSym()->SetCurrent(choice);
        DubininPartsFixture f;
        // Method slot 0 is Astakhov and slot 1 Radushkevich, so this leaves Radushkevich as the
        // only one of the two.
        f.Kind().m_methodFlags = {0, 1, 1};
        f.Kind().m_reportFlags = {1, 1, 1, 0};
        f.Kind().m_isoPlotData.SetFlag(ePlotAutoScaleX, false);
        // Run is not called: the listing comes from the settings, not from computed results. The
        // item returned is the last one added, which lets a caller anchor further items below it.
        CReportDataItemBase* last = f.Kind().AppendOptionsItems(f.page, 0, nullptr, nullptr);
        ASSERT_NE(last, nullptr);
        const auto tables = f.Tables();
        ASSERT_EQ(tables.size(), 4u);  // settings, columns, transformed plots, pore plot axes
        const auto labels = DubininLabels(*tables[0]);
        // Radushkevich only: no exponent rows and no pore-plot row, the axis data still listed.
        EXPECT_EQ(std::count(labels.begin(), labels.end(), CStr(5662u).Str()), 0);
        EXPECT_EQ(std::count(labels.begin(), labels.end(), CStr(5632u).Str()), 0);
        EXPECT_EQ(std::count(labels.begin(), labels.end(), u"CO2"), 1);
        // rfind with position 0 is a prefix test, so whatever follows the number in the cell does
        // not matter.
        EXPECT_EQ(DubininRowValue(*tables[0], CStr(u"Ar")).rfind(u"0.26700", 0), 0u);
        // The pressure unit choice decides which name the transformed quantity gets, and both the
        // column table and the plot table must follow it. The 6421 row stays the same under either
        // choice.
        const unsigned transformed = choice == 38 ? 5688u : 5685u;
        EXPECT_EQ(DubininRowValue(*tables[1], CStr(6425u)), CStr(transformed).Str());
        EXPECT_EQ(DubininRowValue(*tables[1], CStr(6421u)), CStr(5682u).Str());
        EXPECT_NE(DubininRowValue(*tables[2], CStr(1910u)).find(CStr(transformed).Str()), std::u16string::npos);
        EXPECT_EQ(last, tables[3]);
    }
    GetUnitSelectionGasPressureSym()->SetCurrent(saved);
}

TEST(DubininPartsTest, ValidationRows) {
    for (bool narrow : {false, true}) {
        DubininPartsFixture f;
        // Only the Astakhov range is narrowed; the Radushkevich range keeps the reference limits,
        // so the changed outcome comes from the Astakhov fit.
        if (narrow) f.Kind().m_astRange = {0.01, 0.05};
        CReportDataItemBase* item = f.Kind().AppendValidationDetails(*f.page, f.model, f.list, nullptr);
        auto* table = dynamic_cast<CReportTableData*>(item);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(DubininRowValue(*table, CStr(8013u)), CStr(narrow ? 8044u : 10022u).Str());
        const auto labels = DubininLabels(*table);
        ASSERT_GE(labels.size(), 2u);
        // The second row is read by position. It carries a detail message only in the narrowed
        // case and is blank otherwise.
        EXPECT_EQ(table->GetColumn(1)->GetCellText(1).Str(), narrow ? CStr(8045u).Str() : u"");
    }
    // A report that cannot be made says so instead.
    DubininSample empty;
    GADList list;
    list.Append(empty.MakeDataSet());
    CReportModel model{u"report"};
    CReportPageData* page = model.AddPage(u"page");
    EXPECT_NE(dynamic_cast<CReportTextData*>(empty.dubinin->AppendValidationDetails(*page, model, list, nullptr)), nullptr);
}

TEST(DubininPartsTest, InteractiveGraphAndRows) {
    DubininPartsFixture f;
    ASSERT_TRUE(f.Run());
    // Here 0 is Radushkevich and 1 Astakhov, the reverse of the slot order in m_methodFlags.
    for (int method : {0, 1}) {
        CReportGraphData graph;
        f.Kind().MakeInteractiveGraph(0, graph, f.list, method);
        ASSERT_EQ(graph.GetCurves().size(), 1u);
        // The point count is read after this refresh, so refreshing must leave curve 0 with just
        // the points used in the fit, not a second copy of them.
        f.Kind().RefreshInteractiveGraph(graph, f.list, method);
        const SDubininResults& r = *f.Kind().GetResults(0);
        EXPECT_EQ(graph.GetCurve(0)->GetXData()->GetValues().size(),
                  method ? r.AstakhovPointsUsed : r.RadushkevichPointsUsed);
        // A new table on each pass keeps the row counts of the two methods from adding up.
        CLabelValueTable rows(f.page, CTableCellText(CStr(), {}), 75, 775);
        f.Kind().AddInteractiveResultRows(rows, method);
        EXPECT_EQ(DubininLabels(*rows.GetReportItem()).size(), method ? 7u : 4u);
    }
    // A report that was never run has no results, and its rows must say so rather than fail.
    DubininSample none;
    CLabelValueTable rows(f.page, CTableCellText(CStr(), {}), 75, 775);
    none.dubinin->AddInteractiveResultRows(rows, 0);
    EXPECT_EQ(DubininRowValue(*rows.GetReportItem(), CStr(5063u)), CStr(5064u).Str());
}

TEST(DubininPartsTest, ValidationNoticeStartsEveryPartButTheErrorTableHangsBelowTheCallersItem) {
    // Installs a check that answers yes for the Dubinin report only and clears it on scope exit.
    // The check is static state, so leaving it set would affect later tests. Declared before the
    // fixture, it outlives it.
    struct ScopedCheck {
        ScopedCheck() {
            CReportType::SetValidationCheck([](const CReportTypeBase&, ReportID id) { return id == CDubininReportType::kReportId; });
        }
        ~ScopedCheck() { CReportType::SetValidationCheck({}); }
    } check;
    DubininPartsFixture f;
    TestKind validation(&f.sample.options, 122);
    f.sample.kinds.Append(&validation);
    // Selects the validation kind alongside the Dubinin report, which together with the installed
    // check sets up the notice.
    f.sample.selected = {CDubininReportType::kReportId, 122};
    f.Kind().m_radRange = {0.001, 0.05};
    ASSERT_TRUE(f.Run());
    // Set after Run so the error part takes index 0 and the first ordinary part moves to index 1.
    f.Kind().m_anyDataSetFailed = 1;
    CReportTextData* anchor = f.page->AddTextItem();
    CReportDataItemBase* errors = f.Kind().MakeReportPart(0, f.model, *f.page, f.list, anchor);
    ASSERT_NE(dynamic_cast<CReportTableData*>(errors), nullptr);
    // The error table is anchored straight to the caller's item, not to the notice that its part
    // also adds.
    EXPECT_EQ(errors->GetAnchor(), anchor);
    CReportDataItemBase* table = f.Kind().MakeReportPart(1, f.model, *f.page, f.list, anchor);
    ASSERT_NE(table, nullptr);
    std::vector<std::u16string> notices;
    for (auto it = f.page->ItemsBegin(); it != f.page->ItemsEnd(); ++it)
        if (auto* text = dynamic_cast<const CReportTextData*>(it->get())) notices.push_back(text->GetTextCell().GetText().Str());
    // Two parts were built, and each contributed one notice, the error part included.
    EXPECT_EQ(std::count(notices.begin(), notices.end(), CStr(8054u).Str()), 2);
    // The list holds a pointer to validation, which is destroyed before the fixture; emptying it
    // here keeps the fixture from being torn down with a dangling entry.
    f.sample.kinds.RemoveAll();
}

} // namespace
