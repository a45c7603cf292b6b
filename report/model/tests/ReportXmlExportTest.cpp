/*
 * Exports small report models to XML and checks the resulting file, byte for byte where the layout
 * matters. A test builds a model, Export writes it into the test's own directory and returns the
 * bytes, and Lints runs xmllint on that same file, so it has to come after Export. Other checks
 * cover the header's place among the page items, a target that cannot be written, and fixed
 * six-decimal numbers.
 */
#include "report/model/ReportXmlExport.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportStyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <sstream>

namespace {

std::shared_ptr<CDataSetColumn> XmlTestTexts(std::initializer_list<const char16_t*> texts) {
    auto column = CDataSetColumn::Create();
    for (const char16_t* t : texts) column->AddText(CStr(t));
    return column;
}

std::shared_ptr<CDataSetColumn> XmlTestNumbers(std::vector<double> values) {
    auto column = CDataSetColumn::Create();
    column->AddValues(values.data(), values.size());
    return column;
}

class XmlExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dravelin-xml-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Reads in binary mode, so the byte order mark and the \r\n line ends reach the comparison
    // unchanged. Another name keeps a second export beside the first.
    std::string Export(const CReportModel& model, const char* name = "report.xml") {
        const auto path = dir_ / name;
        EXPECT_TRUE(ExportReportModelToXml(model, CStr::FromUtf8(path.string())));
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Checks only that the file is well-formed, as no schema is given. xmllint must be on the
    // path, or the result is false.
    bool Lints(const char* name = "report.xml") {
        const std::string command = "xmllint --noout '" + (dir_ / name).string() + "'";
        return std::system(command.c_str()) == 0;
    }

    ScopedReportStyle style_;
    std::filesystem::path dir_;
};

TEST_F(XmlExportTest, EmptyModelIsTheRootAndAnEmptyTitle) {
    CReportModel model(u"");
    EXPECT_EQ(Export(model), "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<reportmodel>\r\n<title></title>\r\n</reportmodel>\r\n");
    EXPECT_TRUE(Lints());
}

// A page of each table kind, a text and a curve, as the file holds it: list order, option
// tables, missing numbers, both number forms, forbidden characters replaced.
TEST_F(XmlExportTest, TablesTextsAndCurvesInGoldenBytesUnderEveryLocale) {
    CReportModel model(u"Sample 7");
    CReportPageData* page = model.AddPage(u"Summary & <notes>");
    CReportTableData* options = page->AddTableItem();
    options->SetTitle(u"Options");
    options->SetShowColumnHeaders(false);
    // Names lose their outer spaces and the closing colon, so " Name: " becomes "Name". Values are
    // trimmed too: " lab" becomes "lab".
    options->AddColumn(u"", XmlTestTexts({u" Name: ", u"Operator", u"Mass:"}));
    options->AddColumn(u"", XmlTestTexts({u"alumina ", u" lab", u"0.5 g"}));
    CReportTableData* table = page->AddTableItem();
    table->SetShowTitle(false);
    table->AddColumn(u"Label", XmlTestTexts({u"a", u"b"}));
    // A hidden column is left out but still counts in the numbering, which is why Value is written
    // as column 2.
    table->AddColumn(u"Hidden", XmlTestTexts({u"x", u"y"}))->visible = 0;
    table->AddColumn(u"Value", XmlTestNumbers({0.000012345, std::numeric_limits<double>::quiet_NaN(), 2.5}));
    CReportTextData* text = page->AddTextItem();
    text->SetText(CTableCellText(CStr(std::u16string(u"bell\a tab\t ") + char16_t(0xD800) + u" end"), {}));
    CReportGraphData* graph = page->AddGraphItem(nullptr, 75, 775);
    graph->AddAxis(AXIS_BOTTOM, 1, u"P/Po");
    graph->AddAxis(AXIS_LEFT, 2, u"Quantity");
    // Three x values and two y values give two points, so 0.9 is not written. Curves use six
    // decimals: 0.000012345 gives 0.000012 here but 1.2345e-05 in the table.
    graph->AddCurveWithData(u"Adsorption", XmlTestNumbers({0.000012345, 0.5, 0.9}), 1, XmlTestNumbers({1, 2}), 2,
                            nullptr, 0, {});

    const std::string golden =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<reportmodel>\r\n<title>Sample 7</title>\r\n"
        "<reporttype name=\"Summary &amp; &lt;notes>\">\r\n"
        "<option_table>\r\n<title>Options</title>\r\n"
        "<parameter name=\"Name\">alumina</parameter>\r\n<parameter name=\"Operator\">lab</parameter>\r\n"
        "<parameter name=\"Mass\">0.5 g</parameter>\r\n</option_table>\r\n"
        "<table>\r\n<tablecolumn column=\"0\">\r\n<title>Label</title>\r\n<string>a</string>\r\n<string>b</string>\r\n"
        "</tablecolumn>\r\n<tablecolumn column=\"2\">\r\n<title>Value</title>\r\n<number>1.2345e-05</number>\r\n"
        "<string />\r\n<number>2.5</number>\r\n</tablecolumn>\r\n</table>\r\n"
        "<text>bell\xEF\xBF\xBD tab\t \xEF\xBF\xBD end</text>\r\n"
        "<graph>\r\n<title></title>\r\n<subtitle></subtitle>\r\n<curve>\r\n<title>Adsorption</title>\r\n"
        "<curvedata axistitle=\"P/Po\">\r\n<number>0.000012</number>\r\n<number>0.500000</number>\r\n</curvedata>\r\n"
        "<curvedata axistitle=\"Quantity\">\r\n<number>1.000000</number>\r\n<number>2.000000</number>\r\n</curvedata>\r\n"
        "</curve>\r\n</graph>\r\n</reporttype>\r\n</reportmodel>\r\n";
    EXPECT_EQ(Export(model), golden);
    EXPECT_TRUE(Lints());

    // Headings on: a table even with two text columns.
    options->SetShowColumnHeaders(true);
    EXPECT_NE(Export(model, "headings.xml").find("<table>\r\n<title>Options</title>\r\n<tablecolumn column=\"0\">"),
              std::string::npos);
    // Put back so that the export under the other locale can be compared with the same golden
    // text.
    options->SetShowColumnHeaders(false);

    // A comma locale changes nothing.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The rest is skipped where this locale is not installed, since constructing the std::locale
    // would throw. Both the C locale and the global C++ locale are switched, as number formatting
    // may depend on either.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
        const std::locale before = std::locale::global(std::locale("de_DE.UTF-8"));
        EXPECT_EQ(Export(model, "de.xml"), golden);
        std::locale::global(before);
    }
    // Comes last because setting the global C++ locale can change the C locale as well.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(XmlExportTest, HeaderPartsNestInTheirOrderAndAnUnwritableTargetLeavesNoFile) {
    CReportModel model(u"m");
    CReportPageData* page = model.AddPage(u"p");
    page->AddTextItem()->SetText(CTableCellText(CStr(u"before"), {}));
    page->AddHeaderItem();  // added last, written where it stands in the list
    const std::string file = Export(model);
    EXPECT_TRUE(Lints());
    const std::size_t text = file.find("<text>before</text>");
    const std::size_t header = file.find("<header>");
    ASSERT_NE(header, std::string::npos);
    EXPECT_LT(text, header);
    // The parts are children of the header element.
    const std::size_t end = file.find("</header>");
    ASSERT_NE(end, std::string::npos);
    // Only the part between the header tags is searched, so a table elsewhere on the page would
    // not count.
    EXPECT_NE(file.substr(header, end - header).find("<table>"), std::string::npos);

    // The parent directory does not exist. The export has to report failure and must not create
    // it.
    EXPECT_FALSE(ExportReportModelToXml(model, CStr::FromUtf8((dir_ / "missing" / "r.xml").string())));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

TEST(FormatDoubleFixed, SixDecimalsInTheCLocale) {
    EXPECT_EQ(FormatDoubleFixed(0.000012345), "0.000012");
    EXPECT_EQ(FormatDoubleFixed(-2.5), "-2.500000");
    EXPECT_EQ(FormatDoubleFixed(1e20), "100000000000000000000.000000");
    // As printf's "%f" in the C locale, which rounds the binary value exactly.
    for (double v : {0.0000005, 0.0000015, 123456.7890125, -0.0, 1.0 / 3.0}) {
        // A value like 0.0000005 has no exact binary form, so rounding its shortest decimal text
        // could give another last digit than rounding the stored value.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%f", v);
        EXPECT_EQ(FormatDoubleFixed(v), buffer) << v;
    }
}

} // namespace
