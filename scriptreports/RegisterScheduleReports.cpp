/*
 * Hands out the factories through which reports, their items and their view can be created from a
 * kind number, without the caller naming the concrete classes. Each maker captures nothing and
 * returns a new object owned by the caller. The makers must be set before anything asks for a
 * report, an item or a view by kind.
 */
#include "scriptreports/RegisterScheduleReports.h"

#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/CScrRpt2DStat.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptDataView.h"
#include "scriptreports/CScrRptItem.h"
#include "scriptreports/CScrRptLog.h"
#include "scriptreports/CScrRptSummary.h"
#include "scriptreports/CScrRptGraph.h"
#include "scriptreports/CScrRptHistogram.h"
#include "scriptreports/CScrRptTable.h"

void RegisterScheduleReports() {
    // A log report is built without a script kind, so the argument is dropped.
    SetScrRptMaker(CScrRpt::kLog, [](int) { return std::make_unique<CScrRptLog>(); });
    SetScrRptMaker(CScrRpt::kData, [](int scriptKind) { return std::make_unique<CScrRptData>(scriptKind); });
    SetScrRptMaker(CScrRpt::kSummary, [](int scriptKind) { return std::make_unique<CScrRptSummary>(scriptKind); });
    // The summary sub-report gets no item maker here, since only a summary report holds it.
    SetScrRptItemMaker(CScrRptItem::kTable, [](int scriptKind) { return std::make_unique<CScrRptTable>(scriptKind); });
    SetScrRptItemMaker(CScrRptItem::kGraph, [](int scriptKind) { return std::make_unique<CScrRptGraph>(scriptKind); });
    SetScrRptItemMaker(CScrRptItem::kHistogram, [](int scriptKind) { return std::make_unique<CScrRptHistogram>(scriptKind); });
    SetScrRptItemMaker(CScrRptItem::kStat1D, [](int scriptKind) { return std::make_unique<CScrRpt1DStat>(scriptKind); });
    SetScrRptItemMaker(CScrRptItem::kStat2D, [](int scriptKind) { return std::make_unique<CScrRpt2DStat>(scriptKind); });
    SetScrRptViewMaker([](CScrRpt& report, ui::Window* parent, const ui::Rect& rect, const SScrDataSetList* dataSets,
                          CScrCollectedData* data, std::shared_ptr<CSampleLog> log) -> std::unique_ptr<CScrRptView> {
        // The log pointer arrives by value and is moved on, while the report, data sets and data
        // stay owned elsewhere.
        return std::make_unique<CScrRptDataView>(report, parent, rect, dataSets, data, std::move(log));
    });
    // The units' script kind has no show-if conditions: version 1, none stored.
    RegisterShowIfConditionCounts(1, {0, 0});
}
