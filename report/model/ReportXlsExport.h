#pragma once
// A report as a spreadsheet: one worksheet per page, the page's items one below the other in
// output order (header first, then from the top), tables as blocks of columns, graphs as their
// data columns.

#include "foundation/CStr.h"

class CReportDataItemBase;
class CReportGraphAxis;
class CReportGraphCurve;
class CReportGraphData;
class CReportHeaderData;
class CReportModel;
class CReportSeriesBlock;
class CReportTableData;
class CXlsWorkbookWriter;

// False when the file could not be written.
bool ExportReportModelToXls(const CReportModel& model, const CStr& targetPath);
// Every page into the writer, without saving.
void WriteReportModelXls(const CReportModel& model, CXlsWorkbookWriter& writer);

// Each answers the rows it took from `row` on.
int WriteXlsItem(const CReportDataItemBase& item, CXlsWorkbookWriter& writer, int row);
int WriteXlsHeader(const CReportHeaderData& header, CXlsWorkbookWriter& writer, int row);
// Two empty rows follow the table within its answer.
int WriteXlsTable(const CReportTableData& table, CXlsWorkbookWriter& writer, int row);
int WriteXlsGraph(const CReportGraphData& graph, CXlsWorkbookWriter& writer, int row);

struct SXlsBlockSize {
    int rows = 0;
    int columns = 0;
};
// A curve (and its linked curves) in display units, from `column` on.
SXlsBlockSize WriteXlsCurve(const CReportGraphCurve& curve, const CReportGraphAxis* xAxis,
                            const CReportGraphAxis* yAxis, CXlsWorkbookWriter& writer, int row, int column);
// The block's columns in internal units, without titles.
SXlsBlockSize WriteXlsSeriesBlock(const CReportSeriesBlock& block, CXlsWorkbookWriter& writer, int row, int column);
