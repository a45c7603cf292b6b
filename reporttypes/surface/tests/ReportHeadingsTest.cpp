// Every report kind's table headings name their unit once: the heading text leaves out the unit
// its column's number format appends. One row per kind, each its whole report.
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnits.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/tests/BETReferenceData.inc"
#include "reporttypes/surface/tests/BETTestSupport.h"
#include "reporttypes/surface/tests/FreundlichTemkinTestSupport.h"
#include "reporttypes/surface/tests/LangmuirTestSupport.h"
#include "resources/ids/LangmuirReport.h"
#include "resources/ids/BETReport.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

namespace {

// The kind's report as the generator lays it out, a page a part.
std::shared_ptr<CReportModel> HeadingsReport(CReportType& kind, GADList& list) {
    auto model = MakeReportModel(CStr(u"report"));
    if (!kind.DoPlotReport(list, list.GetCount())) return model;
    for (int part = 0; part < kind.GetPartCount(); ++part)
        kind.MakeReportPart(part, *model, *model->AddPage(kind.GetPartTitle(part)), list, nullptr);
    return model;
}

std::size_t HeadingsCount(const std::u16string& text, const std::u16string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::u16string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

struct SHeadingsKind {
    const char* name;
    std::function<std::shared_ptr<CReportModel>()> report;
    std::size_t unitColumns;  // columns whose format carries a unit
};

TEST(ReportHeadingsTest, EveryKindsTableHeadingsNameTheirUnitOnce) {
    const SHeadingsKind kinds[] = {
        {"BET",
         [] {
             BETSample sample;
             std::vector<std::pair<double, double>> rows;
             for (std::size_t k = 0; k < std::size(betref::kMeasuredX); ++k)
                 rows.emplace_back(betref::kMeasuredX[k], betref::kMeasuredQ[k]);
             sample.SetRows(rows);
             sample.bet->range.Set(0.0, 0.99, 1);
             sample.bet->m_PartSwitches = {1, 1, 1, 0};
             GADList list;
             list.Append(sample.MakeDataSet());
             return HeadingsReport(*sample.bet, list);
         },
         3},
        {"Langmuir",
         [] {
             LangmuirSample sample;
             sample.SetPressureRows(LangmuirModelRows(250.0, 0.05, {5.0, 10.0, 20.0, 40.0, 70.0, 100.0, 200.0, 400.0}));
             sample.langmuir->SetFitLimits(5.0, 400.0);
             sample.langmuir->m_ShowTable = 1;
             sample.langmuir->m_ShowTransformPlot = 0;
             sample.langmuir->m_ShowIsothermPlot = 0;
             GADList list;
             list.Append(sample.MakeDataSet());
             return HeadingsReport(*sample.langmuir, list);
         },
         3},
        // The point tables of Freundlich and Temkin: pressure and quantity carry their unit; the
        // logarithms' formats have none.
        {"Freundlich",
         [] {
             FTSample sample;
             sample.SetAbsoluteRows({{7.6, 50.0}, {76.0, 80.0}, {380.0, 120.0}});
             sample.freundlich->m_fFreundlichPlot = 0;
             GADList list;
             list.Append(sample.MakeDataSet());
             return HeadingsReport(*sample.freundlich, list);
         },
         2},
        {"Temkin",
         [] {
             FTSample sample;
             sample.SetAbsoluteRows({{7.6, 50.0}, {76.0, 80.0}, {380.0, 120.0}});
             sample.temkin->m_fTemkinPlot = 0;
             GADList list;
             list.Append(sample.MakeDataSet());
             return HeadingsReport(*sample.temkin, list);
         },
         2},
    };
    for (const SHeadingsKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const auto model = kind.report();
        std::size_t unitColumns = 0;
        for (auto page = model->PagesBegin(); page != model->PagesEnd(); ++page) {
            for (auto item = (*page)->ItemsBegin(); item != (*page)->ItemsEnd(); ++item) {
                const auto* table = dynamic_cast<const CReportTableData*>(item->get());
                if (!table) continue;
                for (const auto& column : table->GetColumns()) {
                    const std::u16string unit = column->GetUnitLabel().Str();
                    if (unit.empty()) continue;
                    ++unitColumns;
                    const std::u16string heading = column->GetTitleText(true).Str();
                    EXPECT_EQ(HeadingsCount(heading, unit), 1u) << CStr(heading).ToUtf8();
                }
            }
        }
        EXPECT_EQ(unitColumns, kind.unitColumns);
    }
}

// The rule itself: the format's own " (unit)" goes, wherever the format puts it; without a unit
// label the heading keeps what the resource format makes of the unit.
TEST(ReportHeadingsTest, ColumnHeadingOnceLeavesOutTheFormatsUnit) {
    const SNumericFormat& relative = DPressureRel::Descriptor().format;
    ASSERT_FALSE(relative.GetUnitLabel().IsEmpty());
    EXPECT_EQ(ColumnHeadingOnce(res::IDS_BET_COLUMN_PRESSURE, relative), CStr(u"Relative pressure"));
    EXPECT_EQ(ColumnHeadingOnce(res::IDS_BET_COLUMN_TRANSFORM, DBETTransform::Descriptor().format),
              CStr(u"1/[Q(Po/P - 1)]"));
    // Two arguments, the unit second: the Langmuir transform's "P/Q".
    EXPECT_EQ(ColumnHeadingOnce(res::IDS_LANGMUIR_COLUMN_TRANSFORM, CStr(u"P"), DLangmuirTransform::Descriptor().format),
              CStr(u"P/Q"));
    SNumericFormat plain = relative;
    plain.units = GetNoUnits();
    EXPECT_EQ(ColumnHeadingOnce(res::IDS_BET_COLUMN_PRESSURE, plain), CStr(u"Relative pressure ()"));
}

} // namespace
