// The road a lab user takes on the program's own start-up and frame, from File > New to the
// report pages of a shipped example isotherm.
#include "program/tests/ProgramStartFixture.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "app/fileselector/CFileFilterList.h"
#include "app/fileselector/CFileSelector.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/tests/ShellTestSupport.h"
#include "editor/containers/CContainer.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporteditors/CReportSelectDlg.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTypeBase.h"
#include "report/model/CTableColumnInfo.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportModelView.h"
#include "resources/ids/BETReport.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/isotherm/editors/CIsothermInteractiveEditor.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
// The road a lab user takes, on the program's own start-up and frame: File > Open offers
// sample and method files, File > New makes the next sample in the sample folder, an isotherm
// comes in from a text file, Report with the kinds picked in the report select dialog shows
// their pages, and the sample saved, closed and reopened reports the same pages.
namespace {

class AnalysisRoadFromStartUp : public ProgramStartFixture {
protected:
    AnalysisRoadFromStartUp() : ProgramStartFixture("[private]\n", {"DFTModels"}) {}
    ~AnalysisRoadFromStartUp() override { CDFTModelList::Instance().clear(); }

    static void Shot(ui::HWND window, const std::string& name) {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabFramedPng(window, (folder / name).string())) << name;
    }

    // The shipped example isotherm and the BET area its generator states for its points.
    static constexpr double kStatedBETArea = 408.5;  // m²/g
    static std::string ExampleIsotherm() { return std::string(DRAVELIN_SOURCE_DIR) + "/examples/N2-77K-mesoporous.TXT"; }
    // Report through the window's command, picking `ids` in the report select dialog.
    void Report(CContainer& window, const std::vector<std::uint16_t>& ids, bool shots = false) {
        script.AnswerDialog([&ids, shots](ui::Dialog& d) {
            auto* dialog = dynamic_cast<CReportSelectDlg*>(&d);
            ASSERT_NE(dialog, nullptr);
            CVHCheckListBoxField& list = *dialog->GetReportList();
            CReportOptionsBase& options = dialog->GetOwner();
            for (int item = 0; item < static_cast<int>(dialog->GetNames().size()); ++item) {
                const auto id = options.GetReportList().GetAt(static_cast<std::uint16_t>(list.GetItemValue(item)))->GetReportId();
                const bool wanted = std::find(ids.begin(), ids.end(), id) != ids.end();
                if (list.IsCheckListItemChecked(item) != wanted) ui::test::ToggleCheck(list.GetHandle(), item);
            }
            if (shots) Shot(d.GetHandle(), "Road-ReportSelectDialog.png");
            ui::test::Click(ui::test::Control(d, ui::IDOK));
        });
        window.OnReportCommand();
        ui::test::ProcessPending();
    }
    static std::vector<std::string> Titles(CMainFrameBase& frame, const CReportModel** shown = nullptr) {
        const auto children = frame.GetMdiChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* report = dynamic_cast<CReportModelFrame*>(ui::FromHandle(*it))) {
                const CReportModel& model = *report->GetView()->GetModel();
                if (shown) *shown = &model;
                std::vector<std::string> titles;
                for (auto page = model.PagesBegin(); page != model.PagesEnd(); ++page) titles.push_back((*page)->GetTitle().ToUtf8());
                return titles;
            }
        return {};
    }
    static CContainer* SampleWindow(CMainFrameBase& frame) {
        for (IEditorContainer* c : frame.GetContainers())
            if (auto* window = dynamic_cast<CContainer*>(c); window && dynamic_cast<CGasAdsSample*>(window->GetDataObject()))
                return window;
        return nullptr;
    }
};

// The kinds the product's frame registers: the sample family's, samples and methods chosen in the
// sample-file dialog; degas files stay the default document.
TEST_F(AnalysisRoadFromStartUp, TheProductRegistersTheSampleFamilysKinds) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    const CMainFrameBase& frame = *app.GetMainFrame();
    const struct {
        const char16_t* file;
        std::int32_t kind;
        bool sampleLike;
    } cases[] = {{u"a.SMP", 300, true},  {u"a.mth", 338, true},  {u"a.DEG", 725, false}, {u"a.ADP", 320, false},
                 {u"a.STB", 1021, false}, {u"a.ANC", 302, false}, {u"a.RPO", 304, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CStr(c.file).ToUtf8());
        std::int32_t kind = 0;
        ASSERT_TRUE(frame.FindKindByExtension(CFileSpec(c.file), nullptr, kind));
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(frame.FamilyOfKind(kind), 300);
        EXPECT_EQ(frame.IsSampleLikeFile(CFileSpec(c.file)), c.sampleLike);
    }
    EXPECT_EQ(frame.GetDefaultDocumentSpec().GetFileName().ToUtf8(), "*.DEG");
    app.ExitInstance();
}

TEST_F(AnalysisRoadFromStartUp, NewSampleImportedReportedSavedAndReopened) {
    // The illustrative DFT model the build writes, installed as the README says.
    const std::filesystem::path built = sys::ProgramFolder() + "examples/Illustrative-N2-77K-cylinders.dft";
    ASSERT_TRUE(std::filesystem::exists(built)) << built;
    std::filesystem::copy_file(built, IniFolder() + "/DFTModels/" + built.filename().string());
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrameBase& frame = *app.GetMainFrame();
    const CFileSelector::Runner saved = CFileSelector::ShellRunner();
    std::vector<SFileFilter> filters;
    std::string chosen;
    CFileSelector::ShellRunner() = [&](CFileSelector& selector, CFileSpec&, CStr& result) {
        filters = selector.GetFilterList().GetFilters();
        if (chosen.empty()) return 2;
        selector.SelectedFiles() = {CStr::FromUtf8(chosen)};
        result = selector.SelectedFiles().front();
        return 1;
    };

    // File > Open lists samples and methods beside the degas files.
    ASSERT_TRUE(ui::test::ChooseMenuItem(frame, 1035));
    for (const char16_t* pattern : {u"*.SMP", u"*.MTH", u"*.DEG"})
        EXPECT_TRUE(std::any_of(filters.begin(), filters.end(), [pattern](const SFileFilter& f) { return f.pattern == CStr(pattern); }))
            << CStr(pattern).ToUtf8();

    // File > New: the first free sample name in the sample folder (counter 0, template "~~~-~~~").
    ASSERT_TRUE(ui::test::ChooseMenuItem(frame, 1293));
    ui::test::ProcessPending();
    CContainer* window = SampleWindow(frame);
    ASSERT_NE(window, nullptr);
    auto* sample = dynamic_cast<CGasAdsSample*>(window->GetDataObject());
    const CFileSpec spec = sample->GetFileSpec();
    EXPECT_EQ(spec.GetFileName().ToUtf8(), "000-000.SMP");
    EXPECT_EQ(std::filesystem::path(spec.GetFolderPath().ToUtf8()), std::filesystem::path(IniFolder()) / "data" / "");

    // Entered data with a nitrogen adsorptive (a fresh settings folder has no adsorptive library:
    // its values as on the adsorptive page); the example isotherm from its text file through the
    // isotherm view's import; the DFT kind's model picked among the installed ones and the BJH
    // kinds' tables and plots ticked, as on their options pages; then Save, which names the file.
    ASSERT_TRUE(window->SelectView(0));
    window->SelectEditor(0, false);
    ui::test::ProcessPending();
    ASSERT_FALSE(window->GetEditors().empty());
    ui::test::Click(window->GetEditors().front()->GetDlgItemHandle(1075));  // Collected data: Entered
    ui::test::ProcessPending();
    EXPECT_EQ(sample->GetStatus(), 4);
    CGasAdsAdsorptiveData& gas = *sample->GetAdsorptiveData();
    gas.SetSecondName(u"N2");
    gas.SetCompressibilityCorrection(true);
    gas.GetDCFField().Set(0.0015468);
    gas.GetCSAreaField().Set(0.162);
    ui::SetWindowPos(window->GetHandle(), 0, 0, 0, 1000, 760, ui::SWP_NOZORDER);
    ASSERT_TRUE(window->SelectView(2));
    ui::test::ProcessPending();
    ASSERT_FALSE(window->GetEditors().empty());
    auto* isotherm = dynamic_cast<CIsothermInteractiveEditor*>(window->GetEditors().front());
    ASSERT_NE(isotherm, nullptr);
    chosen = ExampleIsotherm();
    ASSERT_TRUE(isotherm->OnImportFile());
    EXPECT_EQ(sample->GetGasAdsCollectedData()->GetPortData().GetRowCount(), 64);
    ui::test::ProcessPending();
    Shot(window->GetHandle(), "Road-SampleWindow-Isotherm.png");
    auto* dft = dynamic_cast<CDFTReportType*>(sample->GetReportOptions()->GetReportList().FindById(CDFTPoreSizeReportType::kReportId));
    ASSERT_NE(dft, nullptr);
    ASSERT_EQ(CDFTModelList::Instance().size(), 1u);
    static_cast<CDFTModelSpecBase&>(dft->m_model).Assign(*CDFTModelList::Instance()[0]);
    for (ReportID id : {ReportID{106}, ReportID{107}}) {
        auto* bjh = dynamic_cast<CBJHBaseReportType*>(sample->GetReportOptions()->GetReportList().FindById(id));
        ASSERT_NE(bjh, nullptr);
        for (int part = 0; part < CBJHBaseReportType::kPartCount - 1; ++part) bjh->reportParts[static_cast<std::size_t>(part)] = 1;
    }
    window->SetModified(true);
    chosen = spec.GetFullPath().ToUtf8();
    ASSERT_TRUE(window->SaveFile(true));
    ui::test::ProcessPending();
    ASSERT_TRUE(std::filesystem::exists(spec.GetFullPath().ToUtf8()));
    chosen.clear();

    // The sample window's pages, each as the user sees it.
    for (int view : {0, 1}) {
        ASSERT_TRUE(window->SelectView(view));
        if (view == 0) ui::SetWindowPos(window->GetHandle(), 0, 0, 0, 760, 620, ui::SWP_NOZORDER);
        for (std::size_t page = 0; page < window->GetEditors().size(); ++page) {
            window->SelectEditor(static_cast<int>(page), false);
            ui::test::ProcessPending();
            Shot(window->GetHandle(), "Road-SampleWindow-" + std::to_string(view) + "-" + std::to_string(page) + ".png");
        }
    }

    const std::vector<std::uint16_t> kinds{100, 102, 103, 105, 106, 107, 118};
    Report(*window, kinds, true);
    const CReportModel* shown = nullptr;
    const std::vector<std::string> titles = Titles(frame, &shown);
    ASSERT_NE(shown, nullptr);
    auto has = [&titles](const std::string& start) {
        return std::any_of(titles.begin(), titles.end(), [&start](const std::string& t) { return t.rfind(start, 0) == 0; });
    };
    for (const char* start : {"Summary Report", "Isotherm Tabular Report", "BET", "t-Plot", "BJH Adsorption", "BJH Desorption", "DFT"})
        EXPECT_TRUE(has(start)) << start << "\n" << ::testing::PrintToString(titles);
    // The DFT kind computed: its pages, not only its messages.
    EXPECT_GT(std::count_if(titles.begin(), titles.end(), [](const std::string& t) { return t.rfind("DFT", 0) == 0; }), 1)
        << ::testing::PrintToString(titles);
    // The BET area the example's generator states.
    std::string area;
    for (auto page = shown->PagesBegin(); page != shown->PagesEnd(); ++page)
        for (auto item = (*page)->ItemsBegin(); item != (*page)->ItemsEnd(); ++item)
            if (const auto* table = dynamic_cast<const CReportTableData*>(item->get()); table && table->GetColumnCount() == 2)
                for (std::size_t r = 0; r < table->GetColumn(0)->GetColumnDataSet()->GetRowCount(); ++r)
                    if (table->GetColumn(0)->GetCellText(r) == CStr(res::IDS_BET_ROW_AREA)) area = table->GetColumn(1)->GetCellText(r).ToUtf8();
    ASSERT_FALSE(area.empty());
    EXPECT_NEAR(std::stod(area), kStatedBETArea, kStatedBETArea * 0.01) << area;

    // The report window on the summary, BET, BJH and DFT pages.
    CReportModelFrame* reportFrame = nullptr;
    for (ui::HWND child : frame.GetMdiChildren())
        if (auto* found = dynamic_cast<CReportModelFrame*>(ui::FromHandle(child))) reportFrame = found;
    ASSERT_NE(reportFrame, nullptr);
    ui::SetWindowPos(reportFrame->GetHandle(), 0, 0, 0, 1000, 1300, ui::SWP_NOZORDER);
    const std::pair<const char*, const char*> pages[] = {{"Summary", "Road-Summary.png"},
                                                         {"BET Tabular", "Road-BET.png"},
                                                         {"BJH Desorption", "Road-BJH.png"},
                                                         {"DFT Pore Size Report Graph: dV/dlog(W)", "Road-DFT.png"}};
    for (const auto& [start, name] : pages)
        for (auto page = shown->PagesBegin(); page != shown->PagesEnd(); ++page)
            if ((*page)->GetTitle().ToUtf8().rfind(start, 0) == 0) {
                reportFrame->GetView()->ShowPage(page->get());
                ui::test::ProcessPending();
                Shot(reportFrame->GetHandle(), name);
                break;
            }

    // Closed and opened again by File > Open: the same picks give the same pages.
    CloseAllReportFrames();
    ASSERT_TRUE(window->CloseFrame(0));
    ui::test::ProcessPending();
    chosen = spec.GetFullPath().ToUtf8();
    ASSERT_TRUE(ui::test::ChooseMenuItem(frame, 1035));
    ui::test::ProcessPending();
    window = dynamic_cast<CContainer*>(frame.FindEditorByFile(spec));
    ASSERT_NE(window, nullptr);
    Report(*window, kinds);
    EXPECT_EQ(Titles(frame), titles);

    CloseAllReportFrames();
    CFileSelector::ShellRunner() = saved;
    app.ExitInstance();
}

} // namespace
