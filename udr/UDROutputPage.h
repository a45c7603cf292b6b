#pragma once
// A script's result records become report items on the GUI thread after the run: graphs,
// multi-column tables, label/value tables, or the report's error table.

#include "foundation/CStr.h"

#include <vector>

class CColumnTable;
class CLabelValueTable;
class CReport;
class CReportDataItemBase;
class CReportGraphData;
class CReportModel;
class CReportPageData;
struct OutputItemRef;
struct SUDRGraph;
struct SUDRSummarySection;
struct SUDRTableData;

// Items span 75 to 775; a graph is 630 high under an item, 650 at the page's top.
inline constexpr int kUDRItemLeft = 75;
inline constexpr int kUDRItemRight = 775;
inline constexpr int kUDRGraphBottomBelow = 630;
inline constexpr int kUDRGraphBottomTop = 650;

// Kind 1 graph, 2 table, 3 summary: their texts; any other kind the empty text.
CStr GetKindText(int kind);

// Adds the item's report items below `previous` (or at the page's default place) and answers
// the last one placed, or `previous` when nothing was placed.
CReportDataItemBase* BuildOutputPage(CReport& report, const OutputItemRef& item, CReportModel& model,
                                     CReportPageData& page, CReportDataItemBase* previous);

// The graph, tables or summary sections of an item of kind 1 to 3 below `previous`; the last
// item placed, or `previous` for any other kind.
CReportDataItemBase* BuildOutputItems(const OutputItemRef& item, CReportPageData& page, CReportDataItemBase* previous);

// The axes (a yy axis only when a curve is on it), their scales and the curves' slots.
void FillGraphItem(const SUDRGraph* graph, CReportGraphData* item);
// Colours, markers, styles and the points of each curve.
void FillGraphCurves(const SUDRGraph* graph, CReportGraphData* item);
// One width per column: 100 each, plus a share of the free width for columns whose longest
// entry measures wider than 100 in the table's font.
std::vector<int> ComputeColumnWidths(const SUDRTableData& data, const CColumnTable& table);
CReportDataItemBase* FillColumnTable(const SUDRTableData& data, CColumnTable& table);
CReportDataItemBase* FillLabelValueTable(const SUDRSummarySection& section, CLabelValueTable& table);
