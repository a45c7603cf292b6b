// With what the program installs, a data report keeps its one- and two-dimensional statistics
// items in its stored record and builds their tables from the recorded data.

#include "program/tests/ProgramStartFixture.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "foundation/BinaryStream.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/CScrRpt2DStat.h"
#include "report/model/CReportGraphData.h"
#include "scriptreports/CScrRptData.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Takes report items through a whole round trip: they are made by kind, put in a data report,
// written to a stream and read back into a second report, which then builds its output on a model
// page. The page is built from the report read back, so a setting lost in the stream shows up as a
// wrong or absent table. The data set list names the recorded parameters, and the collected data
// holds the matching points, which the test writes as raw bytes. Both must agree on the number of
// values in a point.
class ScheduleStatisticsStartUpTest : public ProgramStartFixture {};

TEST_F(ScheduleStatisticsStartUpTest, DataReportsReadAndBuildOneDimensionalItems) {
    auto made = MakeScrRptItem(CScrRptItem::kStat1D, 1);
    ASSERT_NE(made, nullptr);
    auto* item = dynamic_cast<CScrRpt1DStat*>(made.get());
    ASSERT_NE(item, nullptr);
    // The settings go in through the plain pointer now, because the report takes over the item
    // when it is inserted further down.
    item->selection.parameterId = 5;
    item->shown[CScrRpt1DStat::kMaximum] = 1;
    auto line = MakeScrRptItem(CScrRptItem::kStat2D, 1);
    ASSERT_NE(line, nullptr);
    auto* item2D = dynamic_cast<CScrRpt2DStat*>(line.get());
    ASSERT_NE(item2D, nullptr);
    item2D->selection.yParameter = 5;
    item2D->shown[CScrRpt2DStat::kSlope] = 1;
    CScrRptData report(1);
    report.SetDataSetName(CStr(u"Mantles"));
    report.InsertItem(std::move(made), 0);
    report.InsertItem(std::move(line), 1);
    std::ostringstream out;
    ASSERT_TRUE(report.WriteToStream(out));
    CScrRptData stored(1);
    std::istringstream in(out.str());
    ASSERT_TRUE(stored.ReadFromStream(in));
    ASSERT_EQ(stored.GetItemCount(), 2u);
    // The two-dimensional item went in at index 1, so finding its kind there shows that the stream
    // keeps the order of the items.
    EXPECT_EQ(stored.GetItem(1)->GetKind(), CScrRptItem::kStat2D);

    SScrDataSetList sets(1);
    // The name equals the one given to the report, and the single parameter stands for the one
    // float in each point below.
    sets.Add(CStr(u"Mantles"))->parameters = {5};
    CScrCollectedData data(nullptr);
    for (std::uint32_t i = 0; i < 3; ++i) {
        std::ostringstream point;
        // A point is its time in milliseconds, then its values: the second one is 1000 followed by
        // 101.0. The count passed to AddPoint covers the values without the time.
        WriteLE(point, i * 1000u);
        WriteLE(point, 100.0F + static_cast<float>(i));
        const std::string bytes = point.str();
        ASSERT_TRUE(data.GetTable(0).AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), 1));
    }
    CReportModel model(CStr(u"Model"));
    CReportPageData* page = model.AddPage(CStr(u"Page"));
    // The cast also gives null when Build returns something other than a table. The result is
    // taken as the table of the item inserted last, the two-dimensional one.
    const auto* last = dynamic_cast<const CReportTableData*>(stored.Build(*page, model, nullptr, &sets, &data, nullptr));
    ASSERT_NE(last, nullptr);
    // 100, 101, 102 once a second: 60 per minute against elapsed minutes.
    const auto& slope = last->GetColumn(1)->GetColumnDataSet()->GetCells();
    ASSERT_EQ(slope.size(), 2u);
    // The value has risen by 2 after 2000 ms, which is 2 in 1/30 minute, hence 60. Comparing the
    // start of the text leaves what follows the number free.
    EXPECT_EQ(slope[1].GetText().Str().find(u"60 "), 0u);
    const CReportTableData* table = nullptr;
    // The other table has to be looked up on the page: leaving out the one Build returned keeps
    // the slope table from being mistaken for it.
    for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it)
        if (auto* t = dynamic_cast<const CReportTableData*>(it->get()); t && t != last && t->GetColumnCount() == 2) table = t;
    ASSERT_NE(table, nullptr);
    const auto& values = table->GetColumn(1)->GetColumnDataSet()->GetCells();
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].GetText(), CStr(GetScriptStepRegistry(1).GetParameterDesc(5).name));
    // The largest of 100, 101 and 102 is 102, the maximum switched on before the report was
    // stored.
    EXPECT_EQ(values[1].GetText().Str().find(FormatParameterValue(5, 1, 102.0).Str()), 0u);
}

// The data report editor's add buttons for tables, graphs and histograms make these kinds.
TEST_F(ScheduleStatisticsStartUpTest, DataReportsKeepAndBuildTablesGraphsAndHistograms) {
    CScrRptData report(1);
    report.SetDataSetName(CStr(u"Mantles"));
    for (int kind : {CScrRptItem::kTable, CScrRptItem::kGraph, CScrRptItem::kHistogram}) {
        auto item = MakeScrRptItem(kind, 1);
        ASSERT_NE(item, nullptr) << kind;
        // The current count as index appends, so the histogram lands at index 2, where it is
        // checked after reading.
        report.InsertItem(std::move(item), report.GetItemCount());
    }
    std::ostringstream out;
    ASSERT_TRUE(report.WriteToStream(out));
    CScrRptData stored(1);
    std::istringstream in(out.str());
    ASSERT_TRUE(stored.ReadFromStream(in));
    ASSERT_EQ(stored.GetItemCount(), 3u);
    EXPECT_EQ(stored.GetItem(2)->GetKind(), CScrRptItem::kHistogram);

    SScrDataSetList sets(1);
    // Two parameters here, so each point carries two floats and AddPoint is given 2.
    sets.Add(CStr(u"Mantles"))->parameters = {0, 1};
    CScrCollectedData data(nullptr);
    for (std::uint32_t i = 0; i < 3; ++i) {
        std::ostringstream point;
        WriteLE(point, i * 1000u);
        WriteLE(point, 0.25F);
        WriteLE(point, 0.5F);
        const std::string bytes = point.str();
        ASSERT_TRUE(data.GetTable(0).AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), 2));
    }
    CReportModel model(CStr(u"Model"));
    CReportPageData* page = model.AddPage(CStr(u"Page"));
    ASSERT_NE(stored.Build(*page, model, nullptr, &sets, &data, nullptr), nullptr);
    int tables = 0, graphs = 0;
    for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it) {
        // The column count is part of the condition, so a table that lacks a parameter's column is
        // not counted.
        if (auto* t = dynamic_cast<const CReportTableData*>(it->get()); t && t->GetColumnCount() == 3) ++tables;
        if (dynamic_cast<const CReportGraphData*>(it->get())) ++graphs;
    }
    EXPECT_EQ(tables, 1) << "elapsed time and the two recorded parameters";
    // One graph item and one histogram item: the histogram is expected as graph data too.
    EXPECT_EQ(graphs, 2);
}

} // namespace
