// The spreadsheet export read back by a real reader (xlrd).
#include "report/model/ReportXlsExport.h"

#include "foundation/LogDispatch.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportSeriesBlock.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/CXlsWorkbookWriter.h"
#include "report/model/ReportStyle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace {

std::shared_ptr<CDataSetColumn> XlsTestNumbers(std::vector<double> values) {
    auto column = CDataSetColumn::Create();
    column->AddValues(values.data(), values.size());
    return column;
}
std::shared_ptr<CDataSetColumn> XlsTestTexts(std::initializer_list<const char16_t*> texts) {
    auto column = CDataSetColumn::Create();
    for (const char16_t* t : texts) column->AddText(CStr(t));
    return column;
}

// What the reader sees: "sheet!row,col" -> the cell as text ("n:" numbers, "t:" texts).
using XlsCells = std::map<std::string, std::string>;

// Each test works in a temporary directory named after itself, so two different tests running at
// once do not overwrite each other's report.xls. The directory is removed with its contents when
// the test ends.
class XlsExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dravelin-xls-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A failed export is recorded with EXPECT, since ASSERT cannot be used in a function that
    // returns a value, and the reading is still tried.
    XlsCells Read(const CReportModel& model, std::vector<std::string>* sheets = nullptr) {
        const auto path = dir_ / "report.xls";
        EXPECT_TRUE(ExportReportModelToXls(model, CStr::FromUtf8(path.string())));
        return ReadFile(path, sheets);
    }
    // Runs a short Python script and parses what it prints: "S" plus the name for a sheet, then
    // lines such as "Graph!14,5=n:9.0" or "Graph!3,0=t:First" for its cells, with rows and columns
    // counted from 0. Cells of other types, blank ones among them, print nothing and so have no
    // entry in the map.
    XlsCells ReadFile(const std::filesystem::path& path, std::vector<std::string>* sheets = nullptr) {
        // The shell gets the script in double quotes and the path in single quotes, so the script
        // may use only single quotes and the path must contain none.
        const std::string command =
            std::string(DRAVELIN_PYTHON) +
            " -c \"import sys, xlrd\n"
            "b = xlrd.open_workbook(sys.argv[1])\n"
            "for s in b.sheets():\n"
            "  print('S' + s.name)\n"
            "  for r in range(s.nrows):\n"
            "    for c in range(s.ncols):\n"
            "      k = s.cell_type(r, c)\n"
            "      v = s.cell_value(r, c)\n"
            "      if k == xlrd.XL_CELL_NUMBER: print('%s!%d,%d=n:%r' % (s.name, r, c, v))\n"
            "      elif k == xlrd.XL_CELL_TEXT: print('%s!%d,%d=t:%s' % (s.name, r, c, v))\n"
            "\" '" + path.string() + "'";
        XlsCells cells;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return cells;
        char line[4096];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string l(line);
            if (!l.empty() && l.back() == '\n') l.pop_back();
            // A cell line always has "=", which tells a line like "Short!0,0=t:x" from a sheet
            // line although both start with S. Sheet names in these tests must therefore have no
            // "=".
            if (l.rfind("S", 0) == 0 && l.find('=') == std::string::npos) {
                if (sheets) sheets->push_back(l.substr(1));
                continue;
            }
            const auto eq = l.find('=');
            cells[l.substr(0, eq)] = l.substr(eq + 1);
        }
        // A status other than 0 means that Python did not run or the script raised an error, so an
        // unreadable workbook is not mistaken for an empty one.
        EXPECT_EQ(pclose(pipe), 0);
        return cells;
    }

    ScopedReportStyle style_;
    std::filesystem::path dir_;
};

TEST_F(XlsExportTest, TablesTextsAndTheHeaderFirstInOutputOrder) {
    CReportModel model(u"m");
    CReportPageData* page = model.AddPage(u"Pore Size [nm]: BJH");
    CReportTextData* text = page->AddTextItem();
    text->SetRect(MakeItemRect(0, 10, 100, 20), false);
    text->SetText(CTableCellText(CStr(u"Hello"), {}));
    CReportTableData* table = page->AddTableItem();
    table->SetRect(MakeItemRect(0, 30, 100, 40), false);
    table->SetTitle(u"Isotherm");
    // The \b in the heading comes out as a space. The NaN in the middle checks that a missing
    // number neither ends the column nor moves 0.3 up.
    table->AddColumn(u"Relative\b(P/Po)", XlsTestNumbers({0.1, std::numeric_limits<double>::quiet_NaN(), 0.3}));
    table->AddColumn(u"Hidden", XlsTestNumbers({7, 7, 7}))->visible = 0;
    table->AddColumn(u"Name", XlsTestTexts({u"a", u"b", u"c"}));
    CReportTextData* after = page->AddTextItem();
    after->SetRect(MakeItemRect(0, 50, 100, 60), false);
    after->SetText(CTableCellText(CStr(u"After"), {}));
    page->AddHeaderItem();  // added last, written first
    model.AddPage(u"Pore Size [nm]: BJH");  // a second page of that title: a sheet name of its own

    std::vector<std::string> sheets;
    const XlsCells cells = Read(model, &sheets);
    EXPECT_EQ(sheets, (std::vector<std::string>{"Pore Size -nm-- BJH", "Pore Size -nm-- BJH (2)"}));
    // Find where the text starts: the header's rows come before it.
    int textRow = -1;
    // The number of header rows is not assumed. A key ending in "!12,0" gives row 12, since stoi
    // stops at the comma.
    for (const auto& [key, value] : cells)
        if (value == "t:Hello") textRow = std::stoi(key.substr(key.find('!') + 1));
    ASSERT_GT(textRow, 0);
    const std::string s = "Pore Size -nm-- BJH!";
    const auto at = [&](int r, int c) {
        const auto it = cells.find(s + std::to_string(r) + "," + std::to_string(c));
        return it == cells.end() ? std::string() : it->second;
    };
    // The table starts right below the text: its title in r0, an empty row, headings in r0 + 2 and
    // three value rows up to r0 + 5. With two more rows that makes 3 + 3 + 2 = 8.
    const int r0 = textRow + 1;
    EXPECT_EQ(at(r0, 0), "t:Isotherm");
    EXPECT_EQ(at(r0 + 1, 0), "");
    EXPECT_EQ(at(r0 + 2, 0), "t:Relative (P/Po)");  // no gap for the hidden column
    EXPECT_EQ(at(r0 + 2, 1), "t:Name");
    EXPECT_EQ(at(r0 + 3, 0), "n:0.1");
    EXPECT_EQ(at(r0 + 4, 0), "");  // NaN: empty, the row alive
    EXPECT_EQ(at(r0 + 4, 1), "t:b");
    EXPECT_EQ(at(r0 + 5, 0), "n:0.3");
    EXPECT_EQ(at(r0 + 8, 0), "t:After");  // the table answered 8
    EXPECT_EQ(cells.count(s + std::to_string(r0 + 3) + ",2"), 0u);
}

// A curve takes two columns: First has 0 and 1, Linked 2 and 3, Second 4 and 5, Short 6 and 7, and
// the block starts at 8. Curve titles are in row 3, axis titles in row 4, and values start in row
// 5.
TEST_F(XlsExportTest, GraphCurvesLinkedCurvesAndTheSeriesBlock) {
    CReportModel model(u"m");
    CReportPageData* page = model.AddPage(u"Graph");
    CReportGraphData* graph = page->AddGraphItem(nullptr, 75, 775);
    graph->AddAxis(AXIS_BOTTOM, 1, u"P/Po");
    graph->AddAxis(AXIS_LEFT, 2, u"Quantity");
    std::vector<double> ten(10);
    for (int i = 0; i < 10; ++i) ten[static_cast<std::size_t>(i)] = i;
    CReportGraphCurve* first = graph->AddCurveWithData(u"First", XlsTestNumbers(ten), 1, XlsTestNumbers(ten), 2, nullptr, 0, {});
    // The linked curve is not added to the graph by a call here, yet it is expected right after
    // the curve it was made from.
    CReportGraphCurve* linked = CreateLinkedCurve(*first, u"Linked");
    linked->SetPoints(ten, ten);
    graph->AddCurveWithData(u"Second", XlsTestNumbers(ten), 1, XlsTestNumbers(ten), 2, nullptr, 0, {});
    // Five x values meet three y values. The shorter count decides, so rows 5 to 7 are filled and
    // row 8 stays empty.
    graph->AddCurveWithData(u"Short", XlsTestNumbers({1, 2, 3, 4, 5}), 1, XlsTestNumbers({1, 2, 3}), 2, nullptr, 0, {});
    CReportSeriesBlock* block = graph->SetSeriesBlock(1, 2, 0);
    block->SetXData(XlsTestNumbers({0.5, 0.6}));
    block->AddYData(XlsTestNumbers({10, 11}));
    block->AddYData(XlsTestNumbers({20}));
    page->AddTextItem()->SetRect(MakeItemRect(0, 5000, 100, 5010), false);

    const XlsCells cells = Read(model);
    const auto at = [&](int r, int c) {
        const auto it = cells.find("Graph!" + std::to_string(r) + "," + std::to_string(c));
        return it == cells.end() ? std::string() : it->second;
    };
    EXPECT_EQ(at(3, 0), "t:First");
    EXPECT_EQ(at(4, 0), "t:P/Po");
    EXPECT_EQ(at(4, 1), "t:Quantity");
    EXPECT_EQ(at(3, 2), "t:Linked");
    EXPECT_EQ(at(3, 4), "t:Second");
    EXPECT_EQ(at(14, 5), "n:9.0");
    EXPECT_EQ(at(3, 6), "t:Short");
    EXPECT_EQ(at(7, 6), "n:3.0");  // 3 value rows
    EXPECT_EQ(at(8, 6), "");
    EXPECT_EQ(at(3, 8), "n:0.5");  // the block: internal units, no titles
    EXPECT_EQ(at(3, 10), "n:20.0");
    // Ten values from row 5 end in row 14, and one further row makes 16. The temporary writer
    // lives to the end of this statement and is not saved.
    EXPECT_EQ(at(4, 10), "");
    // The graph took 16 rows: the text below it starts there.
    EXPECT_EQ(WriteXlsGraph(*graph, *std::make_unique<CXlsWorkbookWriter>(CStr(u"unused")), 0), 16);
}

// Readers compare sheet names without case, and a cut inside a surrogate pair leaves a half
// character no reader decodes: names and texts are cut on code points.
TEST_F(XlsExportTest, SheetNamesUniqueWithoutCaseAndTextsCutOnCodePoints) {
    const auto path = dir_ / "names.xls";
    CXlsWorkbookWriter writer(CStr::FromUtf8(path.string()));
    // The names keep their own case and only the comparison ignores it, so the second and third
    // titles get the suffixes (2) and (3).
    for (const char16_t* title : {u"Isotherm", u"ISOTHERM", u"isotherm"}) writer.AddXlsSheetForPage(CStr(title));
    // This makes 32 code units against a limit of 31. A plain cut would keep half of the pair, so
    // the name has to end after 30.
    const std::u16string paired = std::u16string(30, u'p') + u"\U0001F600";  // the pair at units 30 and 31
    writer.AddXlsSheetForPage(CStr(paired));
    // The text lands on the sheet added last. Its 18 + 600 = 618 characters must come back whole,
    // with the \b as a space.
    std::u16string heading = u"Relative\bpressure " + std::u16string(600, u'h');
    writer.WriteXlsTextCell(0, 0, CStr(heading));
    EXPECT_TRUE(writer.SaveXlsWorkbook());
    std::vector<std::string> sheets;
    const XlsCells cells = ReadFile(path, &sheets);
    EXPECT_EQ(sheets, (std::vector<std::string>{"Isotherm", "ISOTHERM (2)", "isotherm (3)", std::string(30, 'p')}));
    EXPECT_EQ(cells.at(std::string(30, 'p') + "!0,0"), "t:Relative pressure " + std::string(600, 'h'));
}

TEST_F(XlsExportTest, ColumnsBeyondTheFormatSayMessage3329AndStillSave) {
    // The log is not emptied between the three workbooks below, so the expected counts add up: 0,
    // then 1, then 2.
    ScopedMessageLog log;
    const auto path = dir_ / "wide.xls";
    CXlsWorkbookWriter writer(CStr::FromUtf8(path.string()));
    writer.AddXlsSheetForPage(CStr(u"a very long page title that goes on and on"));
    writer.WriteXlsTextCell(0, 255, CStr(u"last"));
    writer.WriteXlsNumberCell(10, 0, 2.0);
    EXPECT_TRUE(writer.SaveXlsWorkbook());
    EXPECT_TRUE(PendingLogEntries().empty());
    EXPECT_TRUE(ReadFile(path).count("a very long page title that goe!0,255"));
    EXPECT_EQ(CXlsWorkbookWriter::MakeXlsSheetName(CStr(u"a very long page title that goes on and on")).Str().size(), 31u);

    // Column 256 on the second sheet: left out, the note two rows below the largest row of any
    // sheet on the last sheet, the message shown once.
    CXlsWorkbookWriter wide(CStr::FromUtf8(path.string()));
    wide.AddXlsSheetForPage(CStr(u"One"));
    wide.WriteXlsNumberCell(10, 0, 2.0);
    wide.AddXlsSheetForPage(CStr(u"Two"));
    wide.WriteXlsNumberCell(3, 256, 1.0);
    EXPECT_TRUE(wide.SaveXlsWorkbook());
    ASSERT_EQ(PendingLogEntries().size(), 1u);
    EXPECT_EQ(PendingLogEntries()[0].text, CStr(3329u));
    EXPECT_EQ(PendingLogEntries()[0].severity, 2);
    // If message 3329 had no text, the comparison with the log entry above would also hold for an
    // empty entry.
    EXPECT_FALSE(CStr(3329u).IsEmpty());
    const XlsCells cells = ReadFile(path);
    // Row 12 is 10 + 2, where row 10 was written on sheet One, not on this one.
    EXPECT_EQ(cells.at("Two!12,0"), "t:" + CStr(3329u).ToUtf8());
    EXPECT_FALSE(cells.count("One!12,0"));

    // Row 65536: left out, the message, no note.
    CXlsWorkbookWriter tall(CStr::FromUtf8(path.string()));
    tall.AddXlsSheetForPage(CStr(u"Tall"));
    tall.WriteXlsNumberCell(65535, 1, 3.0);
    tall.WriteXlsNumberCell(65536, 1, 4.0);
    EXPECT_TRUE(tall.SaveXlsWorkbook());
    EXPECT_EQ(PendingLogEntries().size(), 2u);
    const XlsCells rows = ReadFile(path);
    EXPECT_EQ(rows.at("Tall!65535,1"), "n:3.0");
    // One cell in the whole file shows both that row 65536 was dropped and that no note was added.
    EXPECT_EQ(rows.size(), 1u);
}

} // namespace
