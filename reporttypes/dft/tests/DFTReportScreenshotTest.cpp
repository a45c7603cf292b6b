// A DFT pore-size report in the real report frame: the pore table (header, summary, columns),
// the cumulative pore-volume graph with an imported distribution laid over it and the
// goodness-of-fit graph on one page, grabbed as "screenshots/DFTReport.png" and, scrolled to
// its end, "DFTReportFitGraph.png"; and a result graph's settings pages in the options container.

#include "editor/containers/CContainer.h"
#include "report/model/CBaseReportList.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportListBase.h"
#include "reporttypes/dft/editors/CDFTResultGraphEditor.h"
#include "reporttypes/dft/report/CDFTResultGraph.h"
#include "reporttypes/dft/tests/DFTReportTestSupport.h"
#include "reporttypes/surface/tests/ReportFrameFixture.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"
#include "sample/CReportOptionsSubset.h"

#include <cmath>

namespace {

class DFTScreenshotTest : public ReportFrameFixture {};

TEST_F(DFTScreenshotTest, TheReportInItsFrame) {
    DFTTempFolder folder;
    ScopedDFTModels models;
    DFTSample<CDFTPoreSizeReportType> data;
    std::vector<std::pair<double, double>> rows;
    for (int i = 0; i < 30; ++i) {
        const double p = 0.005 * std::pow(0.9 / 0.005, i / 29.0);
        rows.emplace_back(p, 120.0 * p / (0.03 + p) + 60.0 / (1.0 + std::exp(-(p - 0.45) / 0.05)));
    }
    data.SetRows(rows, 30);
    std::vector<double> p, w;
    for (int i = 0; i < 60; ++i) p.push_back(0.006 * std::pow(0.88 / 0.006, i / 59.0));
    for (int j = 0; j < 20; ++j) w.push_back(6.0 * std::pow(10.0, j * 1.4 / 19.0));
    std::vector<std::vector<double>> k(p.size(), std::vector<double>(w.size()));
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = 0; j < w.size(); ++j)
            k[i][j] = (0.05 + 0.95 / (1.0 + std::exp(-(std::log(p[i]) + 20.0 / w[j]) / 0.15))) * 2e-3 * w[j];
    CDFTModelSpecBase header;
    header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.0, u"N2", u"N2 at 77 K, slit pores");
    header.m_modelFile = folder.File("slit.dft");
    ASSERT_TRUE(WriteDFTModelFile(header.m_modelFile, 2, header, -1.0, DFTVector(p), DFTVector(w), DFTMatrix(k)));
    header.m_headerRead = true;
    models.Add(header);
    static_cast<CDFTModelSpecBase&>(data.kind->m_model).Assign(header);
    data.kind->m_regularization.m_values[CDFTRegularization::eRegUserValue] = CDFTRegularization::DRegParam(0.03);
    data.kind->m_regularization.m_index = CDFTRegularization::eRegUserValue;

    // The report's own kind sits in report options that hold an imported distribution.
    TestObject root(300, nullptr);
    CReportListBase registry;
    CReportOptionsSubset options(&root, registry);
    CImportedPoreDataSet imported;
    imported.m_name = u"Mercury intrusion";
    imported.m_boundaries = DFTVector({150.0, 90.0, 60.0, 40.0, 25.0, 15.0});
    imported.m_values = DFTVector({0.05, 0.15, 0.3, 0.2, 0.1});
    ASSERT_TRUE(options.GetImportedPoreData().Add(imported));
    CDFTPoreSizeReportType kind(&options);
    static_cast<CDFTModelSpecBase&>(kind.m_model).Assign(header);
    auto* volume = dynamic_cast<CDFTResultGraph*>(kind.GetSubReports().GetAt(6));
    ASSERT_NE(volume, nullptr);
    volume->m_overlay = CDFTResultGraph::eGraphImported;

    GADList list;
    data.Fill(list, 1);
    ASSERT_TRUE(kind.DoPlotReport(list, 1));
    ASSERT_TRUE(kind.GetCalc(0)->IsOk()) << kind.GetCalc(0)->GetStatus();
    ASSERT_FALSE(kind.ShowsMessages());

    auto model = MakeReportModel(CStr(u"Sample 7: mesoporous silica"));
    CReportPageData* page = model->AddPage(kind.GetPartTitle(0));
    page->AddHeaderItem()->SetIdentityLines(CStr(u"Sample 7: mesoporous silica"), CStr(u"Operator: lab"), 0, 0,
                                            CStr(u"Port 1"));
    CReportDataItemBase* last = nullptr;
    for (int part : {0, 6, 10}) last = kind.MakeReportPart(part, *model, *page, list, last);
    CReportModelFrame* frame = Show(model, 1000, 2200);
    ASSERT_NE(frame, nullptr);
    frame->GetView()->ShowPage(model->PagesBegin()->get());
    ui::test::ProcessPending();
    CReportModelSplitterWnd* splitter = frame->GetView()->GetSplitter();
    ASSERT_NE(splitter, nullptr);
    std::vector<std::size_t> curves;
    for (const auto& window : splitter->GetBodyPane()->GetItemWindows())
        if (auto* graph = dynamic_cast<CReportGraphWin*>(window.get())) curves.push_back(graph->GetGraph()->GetCurves().size());
    // The sample's distribution with the imported one; measured points with the fit.
    EXPECT_EQ(curves, (std::vector<std::size_t>{2, 2}));
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "DFTReport.png").string()));
    // On screen every graph fills the page's height: the goodness-of-fit graph is the page's end.
    splitter->GetBodyPane()->SendMessage(ui::WM_VSCROLL, ui::SB_BOTTOM, 0);
    ui::test::ProcessPending();
    EXPECT_TRUE(ui::test::GrabFramedPng(frame->GetHandle(), (ScreenshotFolder() / "DFTReportFitGraph.png").string()));
}

}  // namespace

namespace {

// A result graph's settings page in a pane of the options container: opened again it is shown,
// not made twice; the same graph type of another DFT kind in that container gets its own pane.
// The options container's document: its page is the calling editor.
class OptionsDocument : public TestObject {
public:
    OptionsDocument(CDFTResultGraph* shown) : TestObject(338, nullptr), shown(shown) {}
    int CreateEditors(CContainer* container) override {
        page = new CDFTResultGraphEditor(shown, container, 0);
        return 1;
    }
    CDFTResultGraph* shown;
    CDFTResultGraphEditor* page = nullptr;
};

TEST_F(DFTScreenshotTest, SettingsPanesBelongToTheirGraph) {
    TestObject owner(338, nullptr);
    CDFTPoreSizeReportType first(&owner);
    CDFTDualModelReportType second(&owner);
    OptionsDocument document(dynamic_cast<CDFTResultGraph*>(first.GetSubReports().GetAt(2)));
    auto* container = new CContainer(&document, false);
    container->SetDeleteWithWindow(true);
    ASSERT_TRUE(container->CreateChildFrame({0, 0, 700, 500}));
    CDFTResultGraphEditor* host = document.page;
    ASSERT_NE(host, nullptr);
    auto* graph = dynamic_cast<CDFTResultGraph*>(first.GetSubReports().GetAt(6));
    auto* other = dynamic_cast<CDFTResultGraph*>(second.GetSubReports().GetAt(6));
    ASSERT_TRUE(graph && other);
    EXPECT_EQ(graph->GetPaneId(), other->GetPaneId());
    graph->OpenSettingsEditor(host);
    graph->OpenSettingsEditor(host);
    ui::test::ProcessPending();
    ASSERT_EQ(container->GetPaneCount(), 1);
    const auto* page = dynamic_cast<CDFTResultGraphEditor*>(container->GetPaneWnd(0)->GetEditors().at(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetGraph(), graph);
    other->OpenSettingsEditor(host);
    ui::test::ProcessPending();
    ASSERT_EQ(container->GetPaneCount(), 2);
    EXPECT_EQ(dynamic_cast<CDFTResultGraphEditor*>(container->GetPaneWnd(1)->GetEditors().at(0))->GetGraph(), other);
    container->DestroyWindow();
    ui::test::ProcessPending();
}

}  // namespace
