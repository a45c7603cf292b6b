// The analysis road in one run, through what the program installs at start-up: an older
// instrument's gas-data record (the committed reference isotherm) made a sample by File > Import
// on the main frame, the sample file opened, its Report button pressed, and the report frame
// showing the isotherm kind's pages and the BET kind's.
#include "program/InstallSubsystems.h"
#include "program/tests/ProgramStartFixture.h"
#include "program/tests/UserRoad.h"
#include "app/fileselector/CFileFilterList.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "reporteditors/CReportSelectDlg.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/isotherm/editors/CIsothermInteractiveEditor.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"

#include "adsorptive/tests/AdsorptiveFixture.h"
#include "app/fileselector/CFileSelector.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/ShellHooks.h"
#include "app/tests/ShellTestSupport.h"
#include "conditions/tests/LegacyBytes.h"
#include "editor/CVHMenu.h"
#include "editor/containers/CContainer.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKit.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportModelView.h"
#include "resources/ids/BETReport.h"
#include "reporttypes/surface/tests/BETReferenceData.inc"
#include "platform/sys/ProgramFolder.h"
#include "report/model/CReportGraphData.h"
#include "resources/ids/ScriptedReports.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CGasCollFreespace.h"
#include "conditions/CGasCollPoAndT.h"
#include "datafiles/CSubsetOptions.h"
#include "conditions/CGasCollPressTable.h"
#include "sample/CReportOptionsSubset.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/COldReportConverter.h"
#include "reporttypes/mesopore/tests/PoreReferenceData.inc"
#include "reporttypes/mesopore/bjh/CBJHCalc.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "report/model/CReportListBase.h"
#include "datafiles/CFileSubsystem.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"
#include "platform/ui/Clipboard.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include <boost/format.hpp>
#include "platform/ui/Messages.h"
#include "report/model/CReportGraphCurve.h"
#include "reportwindows/graph/CReportGraphPointWin.h"
#include "reportwindows/graph/GraphEdgeLines.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "reporttypes/summary/CSummaryReportType.h"
#include "reporttypes/isotherm/editors/CIsothermInteractiveEditor.h"
#include "reporttypes/mesopore/imported/ImportedPoreData.h"
#include "sample/CImportedPoreDataSet.h"
#include "datafiles/CSampleInformationBase.h"
#include "udr/CPyManager.h"
#include "udr/CUDRScriptBase.h"
#include "udr/CUDRSubReport.h"
#include "udr/CUDRScripts.h"
#include "udr/CUDRType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

class AnalysisRoadEndToEndTest : public AdsorptiveFixture {
protected:
    static void SetUpTestSuite() { InstallSubsystems(); }
    void SetUp() override {
        AdsorptiveFixture::SetUp();
        CMainFrameBase::ResetClosing();
        CGasAdsCollectedData::ResetIniCache();
        ASSERT_TRUE(ShellHooks().registerDocumentTypes);
        ShellHooks().registerDocumentTypes();
        ASSERT_TRUE(ShellHooks().registerApplicationTypes);
        ASSERT_TRUE(ShellHooks().registerApplicationTypes());
        ui::Application::Instance();
        OpenProgramMainFrame(frame, menu, previousMain);
        if (HasFatalFailure()) return;
        // The kinds the product registers on its frame, samples and methods among them.
        ASSERT_TRUE(ShellHooks().configureMainFrame);
        ShellHooks().configureMainFrame(*frame);
        savedRunner = CFileSelector::ShellRunner();
        CFileSelector::ShellRunner() = [this](CFileSelector& selector, CFileSpec&, CStr& result) {
            selector.SelectedFiles() = {CStr::FromUtf8((Data() / chosen).string())};
            result = selector.SelectedFiles().front();
            return 1;
        };
    }
    void TearDown() override {
        CloseAllReportFrames();
        ui::test::ProcessPending();
        CFileSelector::ShellRunner() = savedRunner;
        CloseProgramMainFrame(frame, previousMain);
        CMainFrameBase::ResetClosing();
        CGasAdsCollectedData::ResetIniCache();
        AdsorptiveFixture::TearDown();
    }
    // The committed reference isotherm as a gas-data record of 0.5 g under a Po of 760 mmHg (the
    // record holds the sample's quantities, not per gram), with the BET and Langmuir reports
    // asked for.
    void WriteReferenceRecord(const std::string& name) {
        LegacyRecordBytes gas(19604);
        gas.F32(8524, 760.0f).F32(8520, 0.5f).U8(8296, 1).U8(8297, 1);
        // The linear isotherm, BET and Langmuir plots asked for.
        gas.U16(8464, 1).U16(8466, 1).U16(8468, 1);
        // Nitrogen's cross-sectional area (nm²), density conversion factor and non-ideality (x 76000)
        // as the instrument stores them with its data: the area scales with the first.
        gas.F32(8336, 0.162f).F32(8340, 0.0015468f).F32(8344, 5.0f);
        const std::size_t n = std::size(betref::kMeasuredX);
        gas.U16(8600, static_cast<std::uint16_t>(n));
        // The points of the reference fit window flagged for BET and Langmuir (isotherm flag 1).
        for (std::size_t j = 0; j < n; ++j)
            gas.F32(8604 + 4 * j, static_cast<float>(betref::kMeasuredX[j] * 760.0))
                .F32(12604 + 4 * j, static_cast<float>(betref::kMeasuredQ[j] * 0.5))
                .U8(18604 + j, betref::kMeasuredX[j] >= 0.05 && betref::kMeasuredX[j] <= 0.3 ? 1 : 0);
        std::ofstream(Data() / name, std::ios::binary).write(reinterpret_cast<const char*>(gas.bytes.data()),
                                                            static_cast<std::streamsize>(gas.bytes.size()));
    }
    // The window's Report command, the kinds picked as the sample stores them.
    static void ReportAsStored(CContainer& window) {
        ui::test::ModalScript picks{ui::test::FailTest};
        picks.AnswerDialog([](ui::Dialog& d) { road::Press(d.GetHandle(), u"OK"); });
        road::Press(window.GetHandle(), u"Report");
        EXPECT_TRUE(picks.Done());
    }
    CReportModelFrame* LastReportFrame() const {
        const auto children = frame->GetMdiChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* shown = dynamic_cast<CReportModelFrame*>(ui::FromHandle(*it))) return shown;
        return nullptr;
    }
    // Every text of the report's pages, for a failure's message.
    static std::string PageTexts(const CReportModel& model) {
        std::string out;
        for (auto page = model.PagesBegin(); page != model.PagesEnd(); ++page)
            for (auto item = (*page)->ItemsBegin(); item != (*page)->ItemsEnd(); ++item) {
                if (const auto* text = dynamic_cast<const CReportTextData*>(item->get())) out += text->GetDisplayText().ToUtf8() + "\n";
                if (const auto* table = dynamic_cast<const CReportTableData*>(item->get()))
                    for (const auto& column : table->GetColumns())
                        for (std::size_t r = 0; r < column->GetColumnDataSet()->GetRowCount() && r < 12; ++r)
                            out += column->GetCellText(r).ToUtf8() + " | ";
                out += "\n";
            }
        return out;
    }

    ScopedMessageLog log;
    CVHMenu menu;
    std::unique_ptr<CMainFrameBase> frame;
    ui::HWND previousMain = 0;
    CFileSelector::Runner savedRunner;
    std::string chosen;
};

TEST_F(AnalysisRoadEndToEndTest, ImportedRecordOpenedAndReportedShowsTheIsothermAndBETPages) {
    WriteReferenceRecord("REF.MGD");
    chosen = "REF.MGD";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1017));  // File > Import
    ui::test::ProcessPending();
    const CFileSpec sample(CStr::FromUtf8((Data() / "REF.SMP").string()));
    ASSERT_TRUE(std::filesystem::exists(Data() / "REF.SMP"));

    frame->OpenFiles({sample});
    ui::test::ProcessPending();
    auto* window = dynamic_cast<CContainer*>(frame->FindEditorByFile(sample));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->GetReportButton(), nullptr);
    ReportAsStored(*window);

    CReportModelFrame* shown = LastReportFrame();
    ASSERT_NE(shown, nullptr);
    const CReportModel& model = *shown->GetView()->GetModel();
    std::vector<std::string> titles;
    for (auto page = model.PagesBegin(); page != model.PagesEnd(); ++page) titles.push_back((*page)->GetTitle().ToUtf8());
    // The summary the record selects, the isotherm kind's pages (an older record never asks for
    // the logarithmic plot), then the BET kind's two and the Langmuir kind's two, as the record
    // asks.
    const std::vector<std::string> expected{"Summary Report", "Isotherm Tabular Report", "Isotherm Linear Plot",
                                            "Isotherm Linear Absolute Pressure Plot", "Isotherm Log Absolute Pressure Plot",
                                            "Pressure Composition Plot"};
    ASSERT_EQ(titles.size(), expected.size() + 4) << ::testing::PrintToString(titles);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), titles.begin())) << ::testing::PrintToString(titles);
    const std::size_t betPage = expected.size();
    for (std::size_t k = betPage; k < titles.size(); ++k)
        EXPECT_EQ(titles[k].rfind(k < betPage + 2 ? CStr(res::IDS_BET_PREFIX).ToUtf8() : std::string("Langmuir"), 0), 0u)
            << titles[k];

    // The BET page's area is the committed reference figure; the record holds single-precision
    // pressures and quantities, so it agrees to about a millionth.
    auto page = model.PagesBegin();
    std::advance(page, static_cast<std::ptrdiff_t>(betPage));
    std::string area;
    for (auto item = (*page)->ItemsBegin(); item != (*page)->ItemsEnd(); ++item)
        if (const auto* table = dynamic_cast<const CReportTableData*>(item->get()); table && table->GetColumnCount() == 2)
            for (std::size_t r = 0; r < table->GetColumn(0)->GetColumnDataSet()->GetRowCount(); ++r)
                if (table->GetColumn(0)->GetCellText(r) == CStr(res::IDS_BET_ROW_AREA))
                    area = table->GetColumn(1)->GetCellText(r).ToUtf8();
    ASSERT_FALSE(area.empty()) << PageTexts(model);
    EXPECT_NEAR(std::stod(area), betref::kArea, betref::kArea * 1e-6) << area << "\n" << PageTexts(model);
}

// The sample's user-defined report through the program: a script stored in the sample's report
// options runs when the opened sample is reported; its graph and summary become pages named by
// their titles, and the BET area it reads is the BET page's.
TEST_F(AnalysisRoadEndToEndTest, AUserScriptOfTheSampleBecomesItsPagesAndReadsTheBETArea) {
    SetPythonHome(u"/usr/lib/python3/dist-packages/");
    ASSERT_TRUE(CPyManager::IsPythonAvailable());
    {
        // The interpreter and numpy load once, before the report, so no "script running" dialog
        // comes up while the sample is reported.
        struct WarmUp : CUDRScriptBase {
            WarmUp() : CUDRScriptBase(std::make_shared<CUDRSubReport>(), u"", u"import vht\n") {}
            CStr GetDataType() const override { return u"Physisorption"; }
            bool FillInputData(boost::python::dict&) override { return true; }
        };
        auto job = std::make_shared<WarmUp>();
        ASSERT_TRUE(CPyManager::GetInstance().Submit(job));
        job->WaitForCompletion();
        ASSERT_TRUE(job->GetErrorText().IsEmpty()) << job->GetErrorText().ToUtf8();
    }
    CStr errors;
    SetUDRErrorPresenter([&errors](const CStr& text) { errors += text; });
    WriteReferenceRecord("UDR.MGD");
    chosen = "UDR.MGD";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1017));  // File > Import
    ui::test::ProcessPending();
    const CFileSpec spec(CStr::FromUtf8((Data() / "UDR.SMP").string()));
    ASSERT_TRUE(std::filesystem::exists(Data() / "UDR.SMP"));
    {
        std::unique_ptr<CGasAdsSample> sample(static_cast<CGasAdsSample*>(CreateGasAdsSample(spec, VHI_EXCLUSIVE)));
        ASSERT_TRUE(sample && sample->IsOpen());
        CReportOptionsSubset& options = *sample->GetReportOptions();
        auto* kind = dynamic_cast<NGasAds::CUDRType*>(options.GetReportList().FindById(NGasAds::CUDRType::kReportId));
        ASSERT_NE(kind, nullptr);
        auto state = kind->GetConcreteState();
        NGasAds::SUDRConfig& config = *state->configs[0];
        config.scriptId = state->scripts->AddScript(u"isotherm.py",
            u"import vht\n"
            u"p, q, n, warm, cold, mass, text = vht.isotherm()\n"
            u"m = p < 0.9\n"
            u"g = vht.graph('Isotherm', 'Relative Pressure (p/p\u00b0)', 'Quantity Adsorbed (cm\u00b3/g STP)', '1/[Q(p\u00b0/p - 1)]')\n"
            u"g.add('Isotherm', p[m], q[m])\n"
            u"g.add('BET transform', p[m], p[m] / (q[m] * (1.0 - p[m])), yyaxis=True)\n"
            u"s = vht.summary('BET results')\n"
            u"s.add('BET', ['Surface area (m\u00b2/g)', 'BET constant', 'Monolayer capacity (cm\u00b3/g STP)'],\n"
            u"      [repr(vht.report('bet', 'surface area')), '%.4f' % vht.report('bet', 'bet constant'),\n"
            u"       '%.4f' % vht.report('bet', 'monolayer capacity')])\n");
        config.inUse = 1;
        config.title = u"Lab script";
        options.AddReportId(NGasAds::CUDRType::kReportId);
        ASSERT_EQ(sample->SaveAs(CFileSpec()), 1);
    }

    frame->OpenFiles({spec});
    ui::test::ProcessPending();
    auto* window = dynamic_cast<CContainer*>(frame->FindEditorByFile(spec));
    ASSERT_NE(window, nullptr);
    ReportAsStored(*window);
    SetUDRErrorPresenter({});
    EXPECT_TRUE(errors.IsEmpty()) << errors.ToUtf8();

    CReportModelFrame* shown = LastReportFrame();
    ASSERT_NE(shown, nullptr);
    const CReportModel& model = *shown->GetView()->GetModel();
    std::vector<std::string> titles;
    for (auto page = model.PagesBegin(); page != model.PagesEnd(); ++page) titles.push_back((*page)->GetTitle().ToUtf8());
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ(titles[titles.size() - 2], "Lab script : Isotherm") << ::testing::PrintToString(titles);
    EXPECT_EQ(titles.back(), "Lab script : BET results");

    std::string bet, script;
    CReportPageData* graphPage = nullptr;
    for (auto page = model.PagesBegin(); page != model.PagesEnd(); ++page)
        for (auto item = (*page)->ItemsBegin(); item != (*page)->ItemsEnd(); ++item) {
            if (dynamic_cast<const CReportGraphData*>(item->get()) && (*page)->GetTitle() == u"Lab script : Isotherm")
                graphPage = page->get();
            const auto* table = dynamic_cast<const CReportTableData*>(item->get());
            if (!table || table->GetColumnCount() != 2) continue;
            for (std::size_t r = 0; r < table->GetColumn(0)->GetColumnDataSet()->GetRowCount(); ++r) {
                const CStr label = table->GetColumn(0)->GetCellText(r);
                if (label == CStr(res::IDS_BET_ROW_AREA)) bet = table->GetColumn(1)->GetCellText(r).ToUtf8();
                if (label == u"Surface area (m\u00b2/g)") script = table->GetColumn(1)->GetCellText(r).ToUtf8();
            }
        }
    ASSERT_FALSE(bet.empty()) << PageTexts(model);
    ASSERT_FALSE(script.empty()) << PageTexts(model);
    // The page shows the area rounded; the script reads the kind's own value.
    EXPECT_NEAR(std::stod(script), std::stod(bet), 0.00005 + std::stod(bet) * 1e-9) << script << " " << bet;
    EXPECT_NEAR(std::stod(script), betref::kArea, betref::kArea * 1e-6);

    ASSERT_NE(graphPage, nullptr);
    ui::SetWindowPos(shown->GetHandle(), 0, 0, 0, 1000, 1400, ui::SWP_NOZORDER);
    shown->GetView()->ShowPage(graphPage);
    ui::test::ProcessPending();
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::test::GrabFramedPng(shown->GetHandle(), (folder / "UserDefinedReport.png").string()));
}

// A sample written here (the reference record imported, then given the minutes of its points
// and two Po readings), opened by File > Open and reported: the isotherm kind's tabular page
// lists every point and the readings, the one before the first point on a line of its own, the
// one in a point's minute on that point's line.
TEST_F(AnalysisRoadEndToEndTest, AWrittenSampleOpenedAndReportedListsItsPointsAndReadings) {
    WriteReferenceRecord("TAB.MGD");
    chosen = "TAB.MGD";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1017));  // File > Import
    ui::test::ProcessPending();
    const CFileSpec spec(CStr::FromUtf8((Data() / "TAB.SMP").string()));
    ASSERT_TRUE(std::filesystem::exists(Data() / "TAB.SMP"));
    std::uint16_t points = 0;
    {
        std::unique_ptr<CGasAdsSample> sample(static_cast<CGasAdsSample*>(CreateGasAdsSample(spec, VHI_EXCLUSIVE)));
        ASSERT_TRUE(sample && sample->IsOpen());
        CGasAdsCollectedData& data = *sample->GetGasAdsCollectedData();
        CPressureTable& rows = data.GetPortData().GetPoints();
        points = rows.GetRowCount();
        for (std::uint16_t r = 0; r < points; ++r) rows.GetAt(r).ElapsedMinutes = static_cast<std::uint16_t>(10 * (r + 1));
        CGasCollPoAndT& po = data.GetPoAndTSection();
        po.m_poSource = 1;
        po.m_readings1.Reset();
        po.m_readings1.SetPoint(0, 759.0, 5);
        po.m_readings1.SetPoint(1, 761.0, 20);
        // The entered non-ideality factor: relative pressure and Po are listed.
        sample->GetAdsorptiveData()->SetCompressibilityCorrection(true);
        auto* isotherm = dynamic_cast<CIsothermReportType*>(sample->GetReportOptions()->GetReportList().FindById(102));
        ASSERT_NE(isotherm, nullptr);
        isotherm->tabularOptions = {1, 1, 0};
        ASSERT_EQ(sample->SaveAs(CFileSpec()), 1);
    }
    ASSERT_GT(points, 2);

    chosen = "TAB.SMP";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1035));  // File > Open
    ui::test::ProcessPending();
    auto* window = dynamic_cast<CContainer*>(frame->FindEditorByFile(spec));
    ASSERT_NE(window, nullptr);
    ReportAsStored(*window);
    CReportModelFrame* shown = LastReportFrame();
    ASSERT_NE(shown, nullptr);
    const CReportModel& model = *shown->GetView()->GetModel();
    const CReportTableData* table = nullptr;
    for (auto page = model.PagesBegin(); page != model.PagesEnd(); ++page)
        if ((*page)->GetTitle() == u"Isotherm Tabular Report")
            for (auto item = (*page)->ItemsBegin(); item != (*page)->ItemsEnd(); ++item)
                if (const auto* found = dynamic_cast<const CReportTableData*>(item->get())) table = found;
    ASSERT_NE(table, nullptr) << PageTexts(model);
    auto column = [table](const char* prefix) -> const CTableColumnInfo* {
        for (const auto& c : table->GetColumns())
            if (c->GetTitleText(false).ToUtf8().rfind(prefix, 0) == 0) return c.get();
        return nullptr;
    };
    const CTableColumnInfo* relative = column("Relative");
    const CTableColumnInfo* time = column("Time");
    const CTableColumnInfo* elapsed = column("Elapsed");
    const CTableColumnInfo* po = column("Saturation");
    ASSERT_TRUE(relative && time && elapsed && po) << PageTexts(model);
    ASSERT_EQ(relative->GetColumnDataSet()->GetRowCount(), std::size_t{points} + 1u) << PageTexts(model);
    EXPECT_TRUE(std::isnan(relative->GetCellValue(0)));
    EXPECT_EQ(time->GetCellText(0), u"00:05");
    EXPECT_FALSE(std::isnan(po->GetCellValue(0)));
    EXPECT_EQ(time->GetCellText(1), u"00:10");
    EXPECT_EQ(elapsed->GetCellText(1), u"0005");
    EXPECT_TRUE(std::isnan(po->GetCellValue(1)));
    EXPECT_EQ(time->GetCellText(2), u"00:20");
    EXPECT_FALSE(std::isnan(po->GetCellValue(2)));
    for (std::size_t r = 1; r <= points; ++r) EXPECT_FALSE(std::isnan(relative->GetCellValue(r))) << r;
}

} // namespace

namespace {

// Where the sample's summary puts the marker on opening: its adsorption total pore volume's P/Po.
constexpr double kMarkerAtFirst = 0.95;
constexpr ui::LResult kChecked = ui::BST_CHECKED;
constexpr ui::LResult kUnchecked = ui::BST_UNCHECKED;

// The check a shown radio or check box shows.
ui::LResult ShownCheck(ui::HWND top, std::u16string_view text) {
    const ui::HWND h = road::FindShown(top, text);
    EXPECT_NE(h, 0u) << "no \"" << road::Utf8(text) << "\" shown in:\n" << road::ShownTexts(top);
    return h ? ui::SendMessage(h, ui::BM_GETCHECK) : -1;
}

// Drags the marker drawn at x value `from` to `to` with the mouse, halfway up the plot: the
// pointer comes over the marker, the button goes down, the pointer moves, the button comes up.
void DragMarker(CReportGraphPointWin& graph, double from, double to) {
    const CGraphXAxisFrame axis(graph);
    ASSERT_TRUE(axis.IsValid());
    bool on = false;
    const int x0 = axis.ToPixel(from, on);
    ASSERT_TRUE(on);
    const int x1 = axis.ToPixel(to, on);
    ASSERT_TRUE(on);
    const ui::Rect plot = graph.GetPlotRect();
    const int y = (plot.top + plot.bottom) / 2;
    const ui::HWND h = graph.GetHandle();
    ui::test::MoveMouse(h, x0, y);
    ui::test::MouseButton(h, {x0, y}, true);
    ui::test::MoveMouse(h, x1, y);
    ui::test::MouseButton(h, {x1, y}, false);
}

std::vector<double> CurveY(const CReportGraphData& graph) {
    const CReportGraphCurve* curve = graph.GetCurve(0);
    return curve && curve->GetYData() ? curve->GetYData()->GetValues() : std::vector<double>{};
}

} // namespace

// A sample written by a test opens on its first report part, the isotherm kind's interactive
// editor (through the sample's report parts): the marker picks the summary's pressure at the
// nearest point, the plot switch hides it, a mass typed in rescales the quantities, pasted
// points replace the isotherm; and a pore set pasted into the sample survives save and reopen.
TEST_F(AnalysisRoadEndToEndTest, TheSampleOpensOnItsIsothermEditorAndKeepsAPastedPoreSet) {
    WriteReferenceRecord("ISO.MGD");
    chosen = "ISO.MGD";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1017));  // File > Import
    ui::test::ProcessPending();
    const CFileSpec spec(CStr::FromUtf8((Data() / "ISO.SMP").string()));
    ASSERT_TRUE(std::filesystem::exists(Data() / "ISO.SMP"));
    {
        std::unique_ptr<CGasAdsSample> sample(static_cast<CGasAdsSample*>(CreateGasAdsSample(spec, VHI_EXCLUSIVE)));
        ASSERT_TRUE(sample && sample->IsOpen());
        ui::SetClipboardText(u"Lab pores (nm, cm3/g, Cumulative)\n20 0.01\n10 0.05\n5 0.09\n");
        ASSERT_TRUE(ImportFromClipboard(sample->GetReportOptions()->GetImportedPoreData(), nullptr));
        // Entered data, as its Edit View makes them: the status word goes with the data type.
        sample->GetSampleInformation()->collectedDataType = Entered;
        sample->SetStatus(4);
        ASSERT_EQ(sample->SaveAs(CFileSpec()), 1);
    }
    {
        std::unique_ptr<CGasAdsSample> sample(static_cast<CGasAdsSample*>(CreateGasAdsSample(spec, VHI_EXCLUSIVE)));
        ASSERT_TRUE(sample && sample->IsOpen());
        const CImportedPoreDataSetList& sets = sample->GetReportOptions()->GetImportedPoreData();
        ASSERT_EQ(sets.GetSize(), 1u);
        const CImportedPoreDataSet& set = sets.GetImportedPoreDistribution(0);
        EXPECT_EQ(set.m_name.Str(), u"Lab pores");
        ASSERT_EQ(set.m_boundaries.GetCount(), 3u);
        EXPECT_DOUBLE_EQ(set.m_boundaries[0], 200.0);
        EXPECT_DOUBLE_EQ(set.m_boundaries[2], 50.0);
        ASSERT_EQ(set.m_values.GetCount(), 2u);
        EXPECT_NEAR(set.m_values[1], 0.04, 1e-12);
        EXPECT_NEAR(set.m_startValue, 0.01, 1e-12);
    }

    frame->OpenFiles({spec});
    ui::test::ProcessPending();
    auto* window = dynamic_cast<CContainer*>(frame->FindEditorByFile(spec));
    ASSERT_NE(window, nullptr);
    auto* sample = dynamic_cast<CGasAdsSample*>(window->GetDataObject());
    ASSERT_NE(sample, nullptr);
    ASSERT_GT(sample->GetExtraViewCount(), 0);
    CStr first;
    sample->GetReportPartName(first, 0);
    EXPECT_EQ(sample->GetExtraViewName(0).Str(), first.Str());
    ASSERT_FALSE(window->GetEditors().empty());
    auto* editor = dynamic_cast<CIsothermInteractiveEditor*>(window->GetEditors().front());
    ASSERT_NE(editor, nullptr);
    auto* summary = dynamic_cast<CSummaryReportType*>(sample->GetReportOptions()->GetReportList().FindById(100));
    ASSERT_NE(summary, nullptr);

    const std::size_t n = std::size(betref::kMeasuredX);
    ASSERT_EQ(CurveY(*editor->GetGraph(0)).size(), n);
    CReportGraphPointWin& graph = *editor->GetPointWindow(0);
    ASSERT_EQ(graph.GetMarkerCount(), 1u);
    // The marker stands at the adsorption total pore volume's P/Po, 0.95 as its results say.
    EXPECT_NEAR(graph.GetMarker(0), kMarkerAtFirst, 1e-9);

    // The Po button names the Po unit; the sample's data are entered: points come in by file or
    // by pasting.
    CStr poCaption;
    poCaption.AssignFormat(FormatFromResource(6803) % UT_GasPo().GetLabel());
    EXPECT_EQ(ui::FromHandle(editor->GetDlgItemHandle(121))->GetWindowText(), poCaption.Str());
    EXPECT_TRUE(ui::FromHandle(editor->GetDlgItemHandle(122))->IsWindowVisible());
    EXPECT_TRUE(ui::FromHandle(editor->GetDlgItemHandle(124))->IsWindowVisible());

    // The marker dragged with the mouse to just beside a point takes the point's pressure.
    const ui::HWND top = window->GetHandle();
    const double near = betref::kMeasuredX[4];
    ASSERT_TRUE(road::OnScreen(graph.GetHandle()));
    ASSERT_NO_FATAL_FAILURE(DragMarker(graph, kMarkerAtFirst, near + 1e-4));
    EXPECT_NEAR(summary->GetPressureInUse(0), near, 1e-6);
    EXPECT_NEAR(graph.GetMarker(0), near, 1e-6);
    EXPECT_TRUE(editor->IsModified());

    // Absolute pressures: no marker, and the summary choice is off.
    ASSERT_TRUE(road::Press(top, u"Absolute pressure"));
    EXPECT_EQ(ShownCheck(top, u"Absolute pressure"), kChecked);
    EXPECT_EQ(ShownCheck(top, u"Relative pressure"), kUnchecked);
    EXPECT_EQ(graph.GetMarkerCount(), 0u);
    const ui::HWND desorption = road::FindShown(top, u"Desorption total pore volume");
    ASSERT_NE(desorption, 0u) << road::ShownTexts(top);
    EXPECT_FALSE(ui::FromHandle(desorption)->IsWindowEnabled());
    ASSERT_TRUE(road::Press(top, u"Relative pressure"));
    EXPECT_EQ(ShownCheck(top, u"Relative pressure"), kChecked);
    EXPECT_EQ(ShownCheck(top, u"Absolute pressure"), kUnchecked);
    EXPECT_TRUE(ui::FromHandle(desorption)->IsWindowEnabled());
    EXPECT_EQ(graph.GetMarkerCount(), 1u);

    // Twice the mass, half the quantities.
    const std::vector<double> before = CurveY(*editor->GetGraph(0));
    const double mass = sample->GetSampleInformation()->GetSampleMass().Get();
    ui::test::Focus(editor->GetDlgItemHandle(4002));
    ui::test::Type(editor->GetDlgItemHandle(4002), DSampleMass(2.0 * mass).Format().Str());
    const std::vector<double> after = CurveY(*editor->GetGraph(0));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NEAR(after[3], before[3] / 2.0, std::fabs(before[3]) * 1e-6);

    editor->MoveWindow({0, 0, 1100, 760});
    ui::test::ProcessPending();
    const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(ui::test::GrabPng(window->GetHandle(), (shots / "IsothermInteractiveEditor.png").string()));

    // Points from a file the user chooses replace the isotherm and redraw.
    std::ofstream(Data() / "POINTS.TXT") << "P/Po (Relative)  Quantity (cm3/g)\n0.05 80\n0.1 90\n0.15 95\n0.2 99\n";
    chosen = "POINTS.TXT";
    ui::test::Click(editor->GetDlgItemHandle(122));
    ui::test::ProcessPending();
    EXPECT_EQ(CurveY(*editor->GetGraph(0)).size(), 4u);

    // Pasted points replace the isotherm and redraw.
    ui::SetClipboardText(u"P/Po (Relative)  Quantity (cm3/g)\n0.1 100\n0.2 110\n0.3 118\n");
    ui::test::Click(editor->GetDlgItemHandle(124));
    ui::test::ProcessPending();
    EXPECT_EQ(CurveY(*editor->GetGraph(0)).size(), 3u);

    // The route itself: the isotherm part runs through the sample on a window of its own.
    EXPECT_EQ(sample->RunReportPart(nullptr, 0), 0);
    window->SetModified(false);
}

// A sample still collecting (kind 2) under feature 8206 hands its entered free spaces, Po and
// bath temperature to the collected data its isotherm editor shows, and Apply writes the free
// spaces typed there back into its conditions; without the feature, or for another kind,
// nothing passes.
TEST_F(AnalysisRoadEndToEndTest, ACollectingSampleHandsItsConditionsToTheIsothermEditor) {
    WriteReferenceRecord("LIVE.MGD");
    chosen = "LIVE.MGD";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1017));  // File > Import
    ui::test::ProcessPending();
    const CFileSpec spec(CStr::FromUtf8((Data() / "LIVE.SMP").string()));
    struct Case {
        bool feature;
        std::uint16_t status;
        bool handed;
        const char16_t* warmShown;
        const char16_t* coldShown;
    };
    const Case cases[] = {{true, 2, true, u"12.5000", u"45.2500"},
                          {false, 2, false, u"2.0000", u"1.0000"},
                          {true, 1, false, u"2.0000", u"1.0000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.feature) + " " + std::to_string(c.status));
        CStr application;
        CSubsetOptions kept;
        {
            std::unique_ptr<CGasAdsSample> sample(static_cast<CGasAdsSample*>(CreateGasAdsSample(spec, VHI_EXCLUSIVE)));
            ASSERT_TRUE(sample && sample->IsOpen());
            application = sample->GetFileApplicationName();
            kept = sample->GetFeatureSet();
            CGasAdsAnalysisCond& conditions = *sample->GetAnalysisConditions();
            conditions.m_freeSpace.m_type = FreeSpaceEntered;
            conditions.m_freeSpace.m_warm.Set(12.5);
            conditions.m_freeSpace.m_cold.Set(45.25);
            conditions.m_poAndT.m_poOption = PoEntered;
            conditions.m_poAndT.m_enteredPo.Set(755.0);
            conditions.m_poAndT.m_tempOption = TempEntered;
            conditions.m_poAndT.m_bathTemperature.Set(77.5);
            CGasAdsCollectedData& collected = *sample->GetGasAdsCollectedData();
            collected.GetFreeSpaceSection().SetEnteredFreeSpace(1.0, 2.0);
            collected.GetPoAndTSection().SetPo(DPoPress(700.0));
            sample->SetStatus(c.status);
            ASSERT_EQ(sample->SaveAs(CFileSpec()), 1);
        }
        // The program's own features for the file's application, with 8206 as the case has it.
        ScopedSubsetOptionsRegistry registry;
        auto features = std::make_shared<CSubsetOptions>(kept);
        features->options[8206] = c.feature ? 1 : 0;
        RegisterSubsetOptions(application, features);
        SelectFeatureSet(application);
        // The sample's window opens on the isotherm kind's interactive editor.
        frame->OpenFiles({spec});
        ui::test::ProcessPending();
        auto* window = dynamic_cast<CContainer*>(frame->FindEditorByFile(spec));
        ASSERT_NE(window, nullptr);
        auto* sample = dynamic_cast<CGasAdsSample*>(window->GetDataObject());
        ASSERT_NE(sample, nullptr);
        EXPECT_EQ(sample->GetSampleKind(), c.status);
        EXPECT_EQ(sample->GetFreeSpaceMode(), FreeSpaceEntered);
        EXPECT_EQ(sample->GetFeatureSet().IsEnabled(8206), c.feature);
        ASSERT_FALSE(window->GetEditors().empty());
        auto* editor = dynamic_cast<CIsothermInteractiveEditor*>(window->GetEditors().front());
        ASSERT_NE(editor, nullptr);
        CGasAdsCollectedData& collected = *sample->GetGasAdsCollectedData();
        const CGasCollFreespace& section = collected.GetFreeSpaceSection();
        EXPECT_EQ(section.m_enteredWarm.Get(), c.handed ? 12.5 : 2.0);
        EXPECT_EQ(section.m_enteredCold.Get(), c.handed ? 45.25 : 1.0);
        EXPECT_EQ(collected.GetPoAndTSection().m_enteredPo.Get(), c.handed ? 755.0 : 700.0);
        // The fields show the free spaces the data hold.
        EXPECT_EQ(road::FieldBeside(window->GetHandle(), u"Warm free space:"), c.warmShown);
        EXPECT_EQ(road::FieldBeside(window->GetHandle(), u"Cold free space:"), c.coldShown);
        collected.GetFreeSpaceSection().SetEnteredFreeSpace(40.0, 10.0);
        editor->Apply();
        const CGasAdsAnalysisCond& conditions = *sample->GetAnalysisConditions();
        EXPECT_EQ(conditions.m_freeSpace.m_warm.Get(), c.handed ? 10.0 : 12.5);
        EXPECT_EQ(conditions.m_freeSpace.m_cold.Get(), c.handed ? 40.0 : 45.25);
        window->SetModified(false);
        window->SendMessage(ui::WM_CLOSE);
        ui::test::ProcessPending();
    }
}


// A gas-data record with BET and BJH settings of its own: the new sample's BET and BJH kinds
// hold what their converters make of the record, and the imported BJH computes.
TEST_F(AnalysisRoadEndToEndTest, OlderReportSettingsAreConvertedAndTheImportedBJHComputes) {
    LegacyRecordBytes gas(19604);
    gas.U16(274, 2).F32(278, 0.1f).F32(282, 0.3f).F32(8524, 760.0f).F32(8520, 0.5f);
    gas.U8(8296, 1).U8(8349, 1).U8(8372, 1);             // BET and BJH adsorption selected
    gas.F32(8336, 0.162f).F32(8340, 0.0015468f).F32(8344, 5.0f);  // nitrogen's values
    gas.U16(8466, 0);                                    // BET plot off
    gas.F32(8350, 20.0f).F32(8354, 3000.0f).U8(8358, 1);  // BJH pores 20 to 3000, Halsey
    gas.F32(8360, 3.54f).F32(8364, 5.0f).F32(8368, 0.333f);
    gas.U16(0x2118, 1).U16(0x211E, 0).U16(0x2122, 1);
    const std::size_t n = std::size(poreref::kBranchX);
    gas.U16(8600, static_cast<std::uint16_t>(n));
    for (std::size_t j = 0; j < n; ++j) {  // the reference branch, rising
        const std::size_t k = n - 1 - j;
        gas.F32(8604 + 4 * j, static_cast<float>(poreref::kBranchX[k] * 760.0))
            .F32(12604 + 4 * j, static_cast<float>(poreref::kBranchY[k]));
    }
    std::ofstream(Data() / "OLD7.MGD", std::ios::binary)
        .write(reinterpret_cast<const char*>(gas.bytes.data()), static_cast<std::streamsize>(gas.bytes.size()));
    chosen = "OLD7.MGD";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1017));
    ui::test::ProcessPending();
    std::unique_ptr<CGasAdsSample> sample(static_cast<CGasAdsSample*>(
        CreateGasAdsSample(CFileSpec(CStr::FromUtf8((Data() / "OLD7.SMP").string())), VHI_SHARE)));
    ASSERT_TRUE(sample && sample->IsOpen());
    CReportListBase& kinds = sample->GetReportOptions()->GetReportList();
    auto* bet = dynamic_cast<CBETReportType*>(kinds.FindById(103));
    auto* bjh = dynamic_cast<CBJHBaseReportType*>(kinds.FindById(106));
    ASSERT_TRUE(bet && bjh);

    // The same record through fresh kinds' own converters.
    const CReportListBase* prototypes = GetFileSubsystem()->GetReportList(CGasAdsSample::kSectionId);
    ASSERT_NE(prototypes, nullptr);
    std::unique_ptr<CReportTypeBase> betCopy(prototypes->FindById(103)->Clone(sample->GetReportOptions()));
    std::unique_ptr<CReportTypeBase> bjhCopy(prototypes->FindById(106)->Clone(sample->GetReportOptions()));
    auto* betExpected = dynamic_cast<CBETReportType*>(betCopy.get());
    auto* bjhExpected = dynamic_cast<CBJHBaseReportType*>(bjhCopy.get());
    ASSERT_TRUE(betExpected && bjhExpected);
    ASSERT_TRUE(betExpected->CreateOldConverter()->ConvertSampleRecord(gas.bytes.data(), gas.bytes.size()));
    ASSERT_TRUE(bjhExpected->CreateOldConverter()->ConvertSampleRecord(gas.bytes.data(), gas.bytes.size()));

    EXPECT_EQ(bet->m_BETFrom, betExpected->m_BETFrom);
    EXPECT_EQ(bet->m_BETTo, betExpected->m_BETTo);
    EXPECT_EQ(bet->m_PartSwitches, betExpected->m_PartSwitches);
    EXPECT_EQ(bet->m_GraphFlags, betExpected->m_GraphFlags);
    EXPECT_EQ(bet->m_BETTo, 1.0);  // not the new sample's default window
    EXPECT_EQ(bjh->minPoreSize, bjhExpected->minPoreSize);
    EXPECT_EQ(bjh->maxPoreSize, 3000.0f);
    EXPECT_EQ(bjh->maxPoreSize, bjhExpected->maxPoreSize);
    EXPECT_EQ(bjh->thicknessType, bjhExpected->thicknessType);
    EXPECT_EQ(bjh->reportParts, bjhExpected->reportParts);
    EXPECT_EQ(bjh->tabularMode, bjhExpected->tabularMode);

    GADList list;
    auto dataSet = std::make_unique<GAD>(sample.get());
    ASSERT_EQ(sample->FillDataSet(*dataSet), 0);
    EXPECT_FALSE(dataSet->gasName.IsEmpty());
    EXPECT_GT(dataSet->densityFactor, 0.0);
    ASSERT_TRUE(list.Append(std::move(dataSet)));
    bjh->DoPlotReport(list, 1);
    ASSERT_FALSE(bjh->results.empty());
    EXPECT_EQ(bjh->results.front()->m_status, CBJHCalc::eComputed);
}
