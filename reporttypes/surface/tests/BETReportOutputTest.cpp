// What a lab user reads of a BET report in the real report frame: the point table's headings
// with their units once on screen and in the XML, spreadsheet and text files; every relative
// pressure one token in the PDF; the frame itself as "screenshots/BETReport.png".
#include "foundation/QuantityTypes.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportNumberText.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportPageWin.h"
#include "reportwindows/CReportTableWin.h"
#include "reporttypes/surface/tests/BETReferenceData.inc"
#include "reporttypes/surface/tests/BETTestSupport.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "resources/ids/BETReport.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace {

// Blank runs (the exporters' blank for a heading's break mark, line feeds) as one blank.
std::string BETCollapsed(const std::u16string& text) {
    std::istringstream words(CStr(text).ToUtf8());
    std::string word, out;
    while (words >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

// In the default units (amounts in mmol).
const char* const kBETHeadings[] = {"Relative pressure (P/Po)", "Quantity adsorbed (mmol/g)", "1/[Q(Po/P - 1)] (g/mmol)"};

// The sample's file names its data set in the legend.
class BETOutputSample : public BETSample {
public:
    CFileSpec GetSampleFileSpec() const override { return CFileSpec(u"/data/reference.SMP"); }
};

class BETReportOutputTest : public ReportFrameFixture {
protected:
    // The committed reference isotherm (nitrogen, C 80, Vm 100 with 1 % noise).
    std::shared_ptr<CReportModel> Report(bool tablesOnly) {
        std::vector<std::pair<double, double>> rows;
        for (std::size_t k = 0; k < std::size(betref::kMeasuredX); ++k)
            rows.emplace_back(betref::kMeasuredX[k], betref::kMeasuredQ[k]);
        sample_.SetRows(rows);
        sample_.bet->range.Set(0.0, 0.99, 1);
        const std::int16_t plots = tablesOnly ? 0 : 1;
        sample_.bet->m_PartSwitches = {1, plots, plots, 0};
        list_.Append(sample_.MakeDataSet());
        return KindReport(*sample_.bet, list_, CStr(u"Sample 7: reference isotherm"));
    }
    static const CReportTableData* PointTable(const CReportModel& model) {
        const CReportTableData* found = nullptr;
        for (auto page = model.PagesBegin(); page != model.PagesEnd(); ++page)
            for (auto it = (*page)->ItemsBegin(); it != (*page)->ItemsEnd(); ++it)
                if (auto* table = dynamic_cast<const CReportTableData*>(it->get()); table && table->GetColumnCount() == 3)
                    found = table;
        return found;
    }

    BETOutputSample sample_;
    GADList list_;
};

TEST_F(BETReportOutputTest, HeadingsCarryTheirUnitOnceOnScreenAndInEveryFile) {
    const auto model = Report(true);
    const CReportTableData* points = PointTable(*model);
    ASSERT_NE(points, nullptr);
    for (std::size_t c = 0; c < 3; ++c) {
        // The window's heading breaks before the unit; read as text it is the heading.
        const CStr shown = ColumnTitleForDrawing(*points->GetColumn(c));
        EXPECT_EQ(BETCollapsed(shown.Str()), kBETHeadings[c]) << c;
        EXPECT_NE(shown.Str().find(u'\n'), std::u16string::npos) << c;
    }
    CReportModelFrame* frame = Show(model, 1000, 800);
    ASSERT_NE(frame, nullptr);
    for (const char* name : {"bet.xml", "bet.xls", "bet.txt"})
        ASSERT_TRUE(frame->GetView()->ExportToFile(CFileSpec(CStr::FromUtf8((dir_ / name).string())))) << name;
    // Independent readers: the XML's column titles, the workbook's heading cells, the text's
    // headings' units (their words break over lines; the results rows give units bare).
    const std::string seen = Run(std::string(DRAVELIN_PYTHON) + " -c \"import sys, xlrd, xml.etree.ElementTree as ET\n"
                                 "c = lambda s: ' '.join(s.split())\n"
                                 "print('|'.join(c(t.text or '') for e in ET.parse(sys.argv[1]).iter('tablecolumn') for t in e.findall('title') if (t.text or '').strip()))\n"
                                 "b = xlrd.open_workbook(sys.argv[2])\n"
                                 "v = [c(x) for s in b.sheets() for r in range(s.nrows) for x in s.row_values(r) if isinstance(x, str)]\n"
                                 "print('|'.join(x for x in v if 'P/Po' in x or 'Quantity adsorbed' in x or 'Q(Po/P' in x))\n"
                                 "t = open(sys.argv[3], 'rb').read().decode('utf-16')\n"
                                 "print(t.count('(P/Po)'), t.count('(mmol/g)'), t.count('(g/mmol)'))\" '" +
                                 (dir_ / "bet.xml").string() + "' '" + (dir_ / "bet.xls").string() + "' '" + (dir_ / "bet.txt").string() + "'");
    const std::string headings = std::string(kBETHeadings[0]) + "|" + kBETHeadings[1] + "|" + kBETHeadings[2];
    EXPECT_EQ(seen, headings + "\n" + headings + "\n1 1 1\n");
}

TEST_F(BETReportOutputTest, TheFullReportInItsFrameAndEveryPressureOneTokenInThePdf) {
    const auto model = Report(false);
    ASSERT_EQ(model->GetPageCount(), 3u);
    CReportModelFrame* frame = Show(model, 1000, 860);
    ASSERT_NE(frame, nullptr);
    const auto pdf = dir_ / "bet.pdf";
    ASSERT_TRUE(frame->GetView()->ExportToFile(CFileSpec(CStr::FromUtf8(pdf.string()))));
    std::istringstream text(Run("pdftotext '" + pdf.string() + "' - 2>/dev/null"));
    const std::multiset<std::string> tokens{std::istream_iterator<std::string>(text), std::istream_iterator<std::string>()};
    const CBETResults& r = sample_.bet->GetResults(0);
    ASSERT_GE(r.betX.GetCount(), 5u);
    for (double x : r.betX) {
        const std::string pressure = FormatNumberText(DPressureRel::Descriptor().format, x).ToUtf8();
        EXPECT_EQ(tokens.count(pressure), 1u) << pressure;
    }
    EXPECT_EQ(tokens.count("(P/Po)"), 3u);  // the point table's heading and the two plots' x axes
    // The area the results table shows is the committed reference figure (scipy's fit).
    std::string area;
    for (auto item = (*model->PagesBegin())->ItemsBegin(); item != (*model->PagesBegin())->ItemsEnd(); ++item)
        if (const auto* table = dynamic_cast<const CReportTableData*>(item->get()); table && table->GetColumnCount() == 2)
            for (std::size_t r = 0; r < table->GetColumn(0)->GetColumnDataSet()->GetRowCount(); ++r)
                if (table->GetColumn(0)->GetCellText(r) == CStr(res::IDS_BET_ROW_AREA)) area = table->GetColumn(1)->GetCellText(r).ToUtf8();
    ASSERT_FALSE(area.empty());
    EXPECT_NEAR(std::stod(area), betref::kArea, 5e-5) << area;

    // The BET plot's page with its legend, under the toolbar's page tabs.
    auto page = model->PagesBegin();
    std::advance(page, 1);
    frame->GetView()->ShowPage(page->get());
    ui::test::ProcessPending();
    CReportModelSplitterWnd* splitter = frame->GetView()->GetSplitter();
    ASSERT_NE(splitter, nullptr);
    CReportGraphWin* graph = nullptr;
    for (const auto& w : splitter->GetBodyPane()->GetItemWindows())
        if (auto* g = dynamic_cast<CReportGraphWin*>(w.get())) graph = g;
    ASSERT_NE(graph, nullptr);
    ASSERT_TRUE(graph->GetItemWnd().IsWindowVisible());
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "BETReport.png").string()));
}

} // namespace
