// The road a lab user takes on the program's own start-up and frame, from File > New... to the
// report pages of the shipped example isotherm, by the texts the windows show.
#include "program/tests/ProgramStartFixture.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "app/fileselector/CFileFilterList.h"
#include "app/fileselector/CFileSelector.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/tests/ShellTestSupport.h"
#include "program/tests/UserRoad.h"
#include "editor/containers/CContainer.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporteditors/CReportSelectDlg.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CReportTypeBase.h"
#include "report/model/CTableColumnInfo.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportModelViewToolBar.h"
#include "reportwindows/CReportPageWin.h"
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

    // The BJH kind's report parts the example's figures need.
    static constexpr const char16_t* kBJHParts[] = {u"BJH tabular report", u"dV/dlog(D) pore volume (Width)"};
    // The shipped example isotherm.
    static std::string ExampleIsotherm() { return std::string(DRAVELIN_SOURCE_DIR) + "/examples/N2-77K-mesoporous.TXT"; }
    // What the report window on top shows: each page's title, then a line a text item or table row
    // (cells joined by " | ").
    static std::vector<std::pair<std::string, std::vector<std::string>>> ReportPages(CMainFrameBase& frame) {
        std::vector<std::pair<std::string, std::vector<std::string>>> pages;
        auto* shown = dynamic_cast<CReportModelFrame*>(ui::FromHandle(frame.MDIGetActive()));
        if (!shown || !shown->GetView() || !shown->GetView()->GetModel()) return pages;
        const CReportModel& model = *shown->GetView()->GetModel();
        for (auto page = model.PagesBegin(); page != model.PagesEnd(); ++page) {
            std::vector<std::string> lines;
            for (auto item = (*page)->ItemsBegin(); item != (*page)->ItemsEnd(); ++item) {
                if (const auto* text = dynamic_cast<const CReportTextData*>(item->get())) lines.push_back(text->GetDisplayText().ToUtf8());
                if (const auto* table = dynamic_cast<const CReportTableData*>(item->get())) {
                    std::size_t rows = 0;
                    for (const auto& column : table->GetColumns()) rows = std::max(rows, column->GetColumnDataSet()->GetRowCount());
                    for (std::size_t r = 0; r < rows; ++r) {
                        std::string line;
                        for (const auto& column : table->GetColumns())
                            line += (line.empty() ? "" : " | ") + (r < column->GetColumnDataSet()->GetRowCount() ? column->GetCellText(r).ToUtf8() : std::string());
                        lines.push_back(line);
                    }
                }
            }
            pages.emplace_back((*page)->GetTitle().ToUtf8(), std::move(lines));
        }
        return pages;
    }
    // The value beside `row` on the first page whose title begins with `page` (the row's other
    // cells joined by " | "); empty when the page shows no such row.
    static std::string Figure(const std::vector<std::pair<std::string, std::vector<std::string>>>& pages,
                              const std::string& page, const std::string& row) {
        for (const auto& [title, lines] : pages) {
            if (title.rfind(page, 0) != 0) continue;
            for (const auto& line : lines)
                if (line.rfind(row + " | ", 0) == 0) return line.substr(row.size() + 3);
            return {};
        }
        return {};
    }
    // Whether a page whose title begins with `page` shows a line that begins with `line`.
    static bool Shows(const std::vector<std::pair<std::string, std::vector<std::string>>>& pages, const std::string& page,
                      const std::string& line) {
        for (const auto& [title, lines] : pages)
            if (title.rfind(page, 0) == 0)
                for (const auto& shown : lines)
                    if (shown.rfind(line, 0) == 0) return true;
        return false;
    }
    // The settings folder as the README prepares it: the adsorptive library and the illustrative
    // DFT model the build writes, copied in.
    void PrepareReadmeSettings() {
        const std::filesystem::path built = sys::ProgramFolder() + "examples/Illustrative-N2-77K-cylinders.dft";
        ASSERT_TRUE(std::filesystem::exists(built)) << built;
        std::filesystem::copy_file(built, IniFolder() + "/DFTModels/" + built.filename().string());
        CopyAdsorptiveLibrary();
    }
    // Steps 1 to 5 of "A first report", as the user walks them: File > New, the Edit View
    // (Entered, nitrogen, the BJH and DFT options), the example imported by Import file... and
    // the sample saved by Save As... as the first of the sample folder.
    void MakeTheReadmeSample(CMainFrameBase& frame) {
        const auto top = [&frame] { return frame.MDIGetActive(); };
        // 1. File > New: a new sample's window, untitled until its first Save.
        ASSERT_TRUE(road::ChooseMenu(frame, {u"File", u"New..."}));
        ASSERT_NE(top(), 0u);
        EXPECT_EQ(ui::FromHandle(top())->GetWindowText(), u"Untitled 1");
        Shot(top(), "Road-01-New.png");

        // 2. Its Edit View: Collected data Entered; the adsorptive nitrogen from the library.
        ASSERT_TRUE(road::ChooseEntry(top(), u"Edit View"));
        Shot(top(), "Road-02-EditView.png");
        ASSERT_TRUE(road::Press(top(), u"Entered"));
        Shot(top(), "Road-03-Entered.png");
        ASSERT_TRUE(road::ClickTab(top(), u"Analysis Conditions"));
        ASSERT_TRUE(road::Press(top(), u"Properties..."));
        Shot(top(), "Road-04-Adsorptive.png");
        // A new sample starts with the library's nitrogen; choosing it again changes nothing.
        EXPECT_EQ(road::FieldBeside(top(), u"Library gas:"), u"Nitrogen");
        EXPECT_EQ(road::FieldBeside(top(), u"Short name:"), u"N2");
        ASSERT_TRUE(road::ChooseEntry(top(), u"Nitrogen"));
        Shot(top(), "Road-05-Nitrogen.png");
        ASSERT_TRUE(road::Press(top(), u"Accept"));

        // The report kinds' options, on the Report Options page: the BJH desorption kind's report
        // parts ticked, the DFT pore-size kind's model chosen.
        ASSERT_TRUE(road::ClickTab(top(), u"Report Options"));
        ASSERT_TRUE(road::SelectListItem(top(), u"BJH Desorption Pore Distribution Report"));
        ASSERT_TRUE(road::Press(top(), u"Edit..."));
        Shot(top(), "Road-06-BJHOptions.png");
        for (const char16_t* part : kBJHParts) EXPECT_TRUE(road::Tick(top(), part));
        Shot(top(), "Road-07-BJHParts.png");
        ASSERT_TRUE(road::Press(top(), u"Accept"));
        ASSERT_TRUE(road::SelectListItem(top(), u"DFT Pore Size"));
        ASSERT_TRUE(road::Press(top(), u"Edit..."));
        Shot(top(), "Road-08-DFTOptions.png");
        ASSERT_TRUE(road::ChooseEntry(top(), u"Other models"));
        ASSERT_TRUE(road::ChooseEntry(top(), u"Cylindrical pores"));
        ASSERT_TRUE(road::ChooseEntry(top(), u"Illustrative N2 77 K cylinders (not DFT)"));
        Shot(top(), "Road-09-DFTModel.png");
        ASSERT_TRUE(road::Press(top(), u"Accept"));

        // The isotherm view: the example imported through its Import file... button, which has
        // Paste points beside it.
        ASSERT_TRUE(road::ChooseEntry(top(), u"Isotherm"));
        EXPECT_EQ(road::Shown(road::FieldBeside(top(), u"Import file...")), u"Paste points");
        // A copy of the example: the file dialog keeps a file-attribute database in each folder it
        // lists, which must not land in the source tree.
        const std::string example = IniFolder() + "/N2-77K-mesoporous.TXT";
        std::filesystem::copy_file(ExampleIsotherm(), example);
        script.AnswerFileDialog({CStr::FromUtf8(example).Str()});
        ASSERT_TRUE(road::Press(top(), u"Import file..."));
        Shot(top(), "Road-10-Imported.png");

        // Save As...: the proposal is the next sample in the sample folder.
        std::u16string proposed;
        script.AnswerProgramFileDialog([&proposed](ui::ProgramFileDialog& d) {
            proposed = d.GetFileName();
            d.PressOk();
        });
        ASSERT_TRUE(road::Press(top(), u"Save As..."));
        EXPECT_EQ(proposed, u"000-000.SMP");
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(IniFolder()) / "data" / "000-000.SMP"));
        EXPECT_NE(ui::FromHandle(top())->GetWindowText().find(u"000-000.SMP"), std::u16string::npos)
            << road::Utf8(ui::FromHandle(top())->GetWindowText());
    }
    // The next report select dialog: every kind it lists ticked, in `offered` as shown, then OK.
    void AnswerTickingEveryKind(std::vector<std::u16string>& offered) {
        script.AnswerDialog([&offered](ui::Dialog& d) {
            int index = -1;
            const ui::HWND list = road::FindItem(d.GetHandle(), ui::WindowKind::ListBox, u"Summary", index);
            ASSERT_NE(list, 0u) << road::ShownTexts(d.GetHandle());
            for (const auto& item : road::Items(list)) offered.push_back(road::Shown(item));
            for (const auto& kind : offered) road::Tick(d.GetHandle(), kind);
            road::Press(d.GetHandle(), u"OK");
        });
    }
    // The report window on top: its view, null when the window on top is no report.
    static CReportModelView* ShownReport(CMainFrameBase& frame) {
        auto* shown = dynamic_cast<CReportModelFrame*>(ui::FromHandle(frame.MDIGetActive()));
        return shown ? shown->GetView() : nullptr;
    }
    // The tabs of a report window as its strip draws them, in order.
    static std::vector<std::u16string> ReportTabs(CReportModelView& view) {
        std::vector<std::u16string> tabs;
        for (const CReportPageData* page : view.GetToolBar().GetPageTabs()) tabs.push_back(page->GetTitle().Str());
        return tabs;
    }
    // Clicks the tab that reads `tab` where the strip draws it; a tab scrolled out of sight is
    // brought in by the strip's right arrow first, as the user does.
    static bool ClickReportTab(CReportModelView& view, std::u16string_view tab) {
        CReportModelViewToolBar& strip = view.GetToolBar();
        const auto& tabs = strip.GetPageTabs();
        for (std::size_t scrolls = 0; scrolls <= tabs.size(); ++scrolls) {
            // What the strip shows: grabbing the screen paints it.
            ui::test::GrabPixel(strip.GetHandle(), 0, 0);
            const STabHitArea* right = nullptr;
            for (const STabHitArea& area : strip.GetHitAreas()) {
                if (area.kind == STabHitArea::kScrollRight) right = &area;
                if (area.kind != STabHitArea::kSelectTab || area.tab < 0 || static_cast<std::size_t>(area.tab) >= tabs.size() ||
                    tabs[static_cast<std::size_t>(area.tab)]->GetTitle().Str() != tab)
                    continue;
                ui::test::MouseClick(strip.GetHandle(), {(area.rect.left + area.rect.right) / 2, (area.rect.top + area.rect.bottom) / 2});
                ui::test::ProcessPending();
                return true;
            }
            if (!right) break;
            ui::test::MouseClick(strip.GetHandle(), {(right->rect.left + right->rect.right) / 2, (right->rect.top + right->rect.bottom) / 2});
            ui::test::ProcessPending();
        }
        ADD_FAILURE() << "no tab \"" << road::Utf8(tab) << "\" in the strip";
        return false;
    }
    // What the page below the strip shows, item window by item window: the graphs, the text
    // lines and table rows (cells joined by " | ") that hold more than blanks, the tables' titles
    // and the column heads they show.
    struct SShownPage {
        std::u16string title;
        int graphs = 0;
        std::vector<std::string> lines;
        std::vector<std::string> tableTitles;
        std::vector<std::string> heads;
        int tableRows = 0;
    };
    static SShownPage PageShown(CReportModelView& view) {
        SShownPage shown;
        CReportPageWin* body = view.GetSplitter() ? view.GetSplitter()->GetBodyPane() : nullptr;
        if (!body || !body->GetPage()) return shown;
        shown.title = body->GetPage()->GetTitle().Str();
        for (const auto& window : body->GetItemWindows()) {
            const CReportDataItemBase* item = window->GetItem();
            if (!road::OnScreen(window->GetItemWnd().GetHandle()) || !item) continue;
            if (const auto* graph = dynamic_cast<const CReportGraphData*>(item)) {
                if (!graph->GetCurves().empty()) ++shown.graphs;
            } else if (const auto* text = dynamic_cast<const CReportTextData*>(item)) {
                if (!text->GetDisplayText().IsBlank()) shown.lines.push_back(text->GetDisplayText().ToUtf8());
            } else if (const auto* table = dynamic_cast<const CReportTableData*>(item)) {
                shown.tableTitles.push_back(table->GetTitleText().ToUtf8());
                if (table->IsShowColumnHeaders())
                    for (const auto& column : table->GetColumns())
                        if (!column->GetTitleText(false).IsBlank()) shown.heads.push_back(column->GetTitleText(false).ToUtf8());
                std::size_t rows = 0;
                for (const auto& column : table->GetColumns()) rows = std::max(rows, column->GetColumnDataSet()->GetRowCount());
                for (std::size_t r = 0; r < rows; ++r) {
                    std::string line;
                    bool filled = false;
                    for (const auto& column : table->GetColumns()) {
                        const CStr cell = r < column->GetColumnDataSet()->GetRowCount() ? column->GetCellText(r) : CStr();
                        filled = filled || !cell.IsBlank();
                        line += (line.empty() ? "" : " | ") + cell.ToUtf8();
                    }
                    if (!filled) continue;
                    shown.lines.push_back(line);
                    ++shown.tableRows;
                }
            }
        }
        return shown;
    }
    static std::string Describe(const SShownPage& page) {
        std::string out = "page \"" + road::Utf8(page.title) + "\": " + std::to_string(page.graphs) + " graph(s); tables:";
        for (const auto& title : page.tableTitles) out += " \"" + title + "\"";
        for (const auto& head : page.heads) out += " [" + head + "]";
        for (const auto& line : page.lines) out += "\n  " + line;
        return out;
    }
    // Whether `title` has one of `words` among its blank-separated words (a word may end in ':').
    static bool NamesWord(std::u16string_view title, std::initializer_list<std::u16string_view> words) {
        std::size_t at = 0;
        while (at < title.size()) {
            std::size_t end = title.find(u' ', at);
            if (end == std::u16string_view::npos) end = title.size();
            std::u16string_view word = title.substr(at, end - at);
            if (!word.empty() && word.back() == u':') word.remove_suffix(1);
            for (std::u16string_view w : words)
                if (word == w) return true;
            at = end + 1;
        }
        return false;
    }
    static std::string ShownPageTexts(CMainFrameBase& frame) {
        std::string out;
        for (const auto& [title, lines] : ReportPages(frame)) {
            out += "== " + title + "\n";
            for (const auto& line : lines) out += "  " + line + "\n";
        }
        return out;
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

// Each File > New is the next sample of the sample folder: a window of its own, untitled, with
// its own sample ID; Report before its first Save says why nothing is reported.
TEST_F(AnalysisRoadFromStartUp, EachNewSampleHasItsOwnIDAndReportWaitsForTheFirstSave) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrameBase& frame = *app.GetMainFrame();
    const auto top = [&frame] { return frame.MDIGetActive(); };
    const struct {
        const char16_t* title;
        const char16_t* id;
    } samples[] = {{u"Untitled 1", u"000-000"}, {u"Untitled 2", u"000-001"}, {u"Untitled 3", u"000-002"}};
    for (const auto& sample : samples) {
        SCOPED_TRACE(road::Utf8(sample.title));
        ASSERT_TRUE(road::ChooseMenu(frame, {u"File", u"New..."}));
        EXPECT_EQ(ui::FromHandle(top())->GetWindowText(), sample.title);
        ASSERT_TRUE(road::ChooseEntry(top(), u"Edit View"));
        EXPECT_EQ(road::FieldBeside(top(), u"Sample"), sample.id);
    }
    ASSERT_TRUE(road::Press(top(), u"Report"));
    ASSERT_FALSE(app.shown.empty());
    EXPECT_NE(app.shown.back().find(u"has not been saved yet"), std::u16string::npos) << road::Utf8(app.shown.back());
    app.ExitInstance();
}

// "A first report" of the README, as a user walks it on the program's own start-up: every control
// found by the text it shows in the window on top, seen enabled and clicked; every figure read
// off the report window's pages and compared with the one examples/README.md states; then a
// second sample with argon from the library.
TEST_F(AnalysisRoadFromStartUp, AFirstReportAsTheReadmeWalksIt) {
    PrepareReadmeSettings();
    if (HasFatalFailure()) return;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrameBase& frame = *app.GetMainFrame();
    const auto top = [&frame] { return frame.MDIGetActive(); };
    MakeTheReadmeSample(frame);
    if (HasFatalFailure()) return;

    // 3. Report: the kinds ticked in the select dialog, OK.
    const std::vector<std::u16string> kinds{u"Summary", u"BET Surface Area Report", u"t-Plot Report",
                                            u"BJH Desorption Pore Distribution Report", u"DFT Pore Size"};
    script.AnswerDialog([&kinds](ui::Dialog& d) {
        for (const auto& kind : kinds) road::Tick(d.GetHandle(), kind);
        road::Press(d.GetHandle(), u"OK");
    });
    ASSERT_TRUE(road::Press(top(), u"Report"));
    EXPECT_TRUE(script.Done());
    Shot(top(), "Road-11-Report.png");

    // 4. The figures examples/README.md states, as the pages print them.
    const auto pages = ReportPages(frame);
    const struct {
        const char* page;
        const char* row;
        const char* figure;
    } figures[] = {
        {"BET Tabular Report", "BET surface area:", "408.5242"},
        {"BET Tabular Report", "C:", "144.607362"},
        {"t-Plot Report - Tabular Report", "External surface area:", "377.7595 m²/g"},
        {"t-Plot Report - Tabular Report", "Micropore volume:", "0.012542 cm³/g"},
    };
    for (const auto& f : figures)
        EXPECT_EQ(Figure(pages, f.page, f.row).rfind(f.figure, 0), 0u)
            << f.page << " / " << f.row << ": " << Figure(pages, f.page, f.row) << "\n" << ShownPageTexts(frame);
    // The BJH table's largest increment (58.4-62.0 Å, average 60.1 Å) and its cumulative volume;
    // the DFT fit's volume, area and deviation.
    const struct {
        const char* page;
        const char* line;
    } lines[] = {
        {"BJH Desorption Pore Distribution Report", "62.0 - 58.4 | 60.1 | 0.101164 |"},
        {"BJH Desorption Pore Distribution Report", "28.8 - 25.9 | 27.2 | 0.008174 | 0.675760 |"},
        {"DFT Pore Size Report", "Fit standard deviation: 0.089880 mmol/g"},
        {"DFT Pore Size Report", "Total pore volume in pores | <= |   933.27 Å | : |  0.59673 cm³/g"},
        {"DFT Pore Size Report", "Total surface area in pores | >= |    17.00 Å | : |  444.383 m²/g"},
    };
    for (const auto& l : lines) EXPECT_TRUE(Shows(pages, l.page, l.line)) << l.page << ": " << l.line << "\n" << ShownPageTexts(frame);

    // Closed, and opened again by File > Open..., whose types offer samples and methods beside
    // the degas files: the same ticks give the same pages.
    CloseAllReportFrames();
    ui::test::ProcessPending();
    ASSERT_TRUE(road::Press(top(), u"Close"));
    std::vector<std::u16string> patterns;
    const std::u16string saved = CStr::FromUtf8(IniFolder() + "/data/000-000.SMP").Str();
    script.AnswerProgramFileDialog([&patterns, &saved](ui::ProgramFileDialog& d) {
        for (const ui::FileDialogType& type : d.GetTypes()) patterns.push_back(type.patterns);
        d.Choose({saved});
    });
    ASSERT_TRUE(road::ChooseMenu(frame, {u"File", u"Open..."}));
    for (const char16_t* pattern : {u"*.SMP", u"*.MTH", u"*.DEG"})
        EXPECT_TRUE(std::any_of(patterns.begin(), patterns.end(), [pattern](const std::u16string& p) { return p.find(pattern) != std::u16string::npos; }))
            << road::Utf8(pattern);
    ASSERT_NE(top(), 0u);
    script.AnswerDialog([&kinds](ui::Dialog& d) {
        for (const auto& kind : kinds) road::Tick(d.GetHandle(), kind);
        road::Press(d.GetHandle(), u"OK");
    });
    ASSERT_TRUE(road::Press(top(), u"Report"));
    EXPECT_TRUE(script.Done());
    std::vector<std::string> before, after;
    for (const auto& page : pages) before.push_back(page.first);
    for (const auto& page : ReportPages(frame)) after.push_back(page.first);
    EXPECT_EQ(after, before);
    CloseAllReportFrames();
    ui::test::ProcessPending();

    // A second sample, analysed with argon, which the library lists beside nitrogen.
    ASSERT_TRUE(road::ChooseMenu(frame, {u"File", u"New..."}));
    ASSERT_TRUE(road::ChooseEntry(top(), u"Edit View"));
    ASSERT_TRUE(road::ClickTab(top(), u"Analysis Conditions"));
    ASSERT_TRUE(road::Press(top(), u"Properties..."));
    ASSERT_TRUE(road::ChooseEntry(top(), u"Argon"));
    EXPECT_EQ(road::FieldBeside(top(), u"Short name:"), u"Ar");
    Shot(top(), "Road-12-Argon.png");
    ASSERT_TRUE(road::Press(top(), u"Accept"));
    ASSERT_TRUE(road::Press(top(), u"Properties..."));
    EXPECT_EQ(road::FieldBeside(top(), u"Library gas:"), u"Argon");
    ASSERT_TRUE(road::Press(top(), u"Accept"));

    app.ExitInstance();
}

// Every kind the Report button offers, ticked on the README's sample. Report with none ticked
// says that none is. With all of them every tab shows the page it names: none shows its title
// alone, a plot's or graph's tab shows a graph, a table's tab a table with rows; each ticked kind
// has tabs of its own or says on the messages page, by the name it was ticked by, why it has none.
TEST_F(AnalysisRoadFromStartUp, EveryKindTickedShowsItsOwnPagesOrSaysWhy) {
    PrepareReadmeSettings();
    if (HasFatalFailure()) return;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrameBase& frame = *app.GetMainFrame();
    const auto top = [&frame] { return frame.MDIGetActive(); };
    MakeTheReadmeSample(frame);
    if (HasFatalFailure()) return;

    // Nothing ticked: the file holds an isotherm; what is missing is a ticked kind.
    script.AnswerDialog([](ui::Dialog& d) { road::Press(d.GetHandle(), u"OK"); });
    ASSERT_TRUE(road::Press(top(), u"Report"));
    EXPECT_TRUE(script.Done());
    ASSERT_FALSE(app.shown.empty());
    EXPECT_NE(app.shown.back().find(u"No report is ticked for 000-000.SMP"), std::u16string::npos) << road::Utf8(app.shown.back());

    // Every kind ticked, as the select dialog lists them.
    std::vector<std::u16string> offered;
    AnswerTickingEveryKind(offered);
    ASSERT_TRUE(road::Press(top(), u"Report"));
    EXPECT_TRUE(script.Done());
    CReportModelView* view = ShownReport(frame);
    ASSERT_NE(view, nullptr);
    const std::vector<std::u16string> tabs = ReportTabs(*view);
    ASSERT_FALSE(tabs.empty());

    std::vector<std::string> silent;
    std::vector<std::string> reasons;  // each silent kind's line, in the same order
    for (const std::u16string& tab : tabs) {
        SCOPED_TRACE(road::Utf8(tab));
        ASSERT_TRUE(ClickReportTab(*view, tab));
        const SShownPage page = PageShown(*view);
        EXPECT_EQ(road::Utf8(page.title), road::Utf8(tab));
        EXPECT_TRUE(page.graphs > 0 || !page.lines.empty() || !page.heads.empty()) << "only its title: " << Describe(page);
        if (NamesWord(tab, {u"Plot", u"Graph"})) EXPECT_GT(page.graphs, 0) << Describe(page);
        if (NamesWord(tab, {u"Tabular", u"Table", u"table"})) EXPECT_GT(page.tableRows, 0) << Describe(page);
        for (const auto& line : page.lines) {
            const auto said = line.find(" has nothing to print");
            if (said == std::string::npos) continue;
            const auto named = line.rfind("The ", said);
            ASSERT_NE(named, std::string::npos) << line;
            silent.push_back(line.substr(named + 4, said - named - 4));
            reasons.push_back(line);
        }
        // The page of the messages is headed as its tab reads.
        if (tab == u"Error Report") EXPECT_EQ(page.tableTitles, std::vector<std::string>{"Error Report"});
    }
    // What a kind that prints nothing asks the user to change, on the README's sample: a kind
    // whose parts are all unticked, a tick; the user-defined report without a script, a script.
    const struct {
        const char* kind;
        const char* change;
    } changes[] = {
        {"BJH Adsorption Pore Distribution Report", "Tick at least one of its parts"},
        {"DH Adsorption Pore Distribution Report", "Tick at least one of its parts"},
        {"DH Desorption Pore Distribution Report", "Tick at least one of its parts"},
        {"User-defined report", "Choose a script for it"},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.kind);
        const auto at = std::find(silent.begin(), silent.end(), change.kind);
        ASSERT_NE(at, silent.end()) << "prints nothing, so the messages name it";
        EXPECT_NE(reasons[static_cast<std::size_t>(at - silent.begin())].find(change.change), std::string::npos)
            << reasons[static_cast<std::size_t>(at - silent.begin())];
    }
    // Every other kind that prints nothing says what to change too, after what it lacks.
    for (const std::string& reason : reasons)
        EXPECT_TRUE(reason.find("Tick at least one of its parts") != std::string::npos || reason.find("Choose a script") != std::string::npos)
            << reason;
    // Each kind as the select dialog offers it, by the text its tabs' titles begin with: tabs of
    // its own or its reason, named as it was ticked, never both and never neither.
    const struct {
        const char16_t* kind;
        const char16_t* inTabs;
    } kinds[] = {
        {u"Summary", u"Summary"},
        {u"Isotherm", u"Isotherm"},
        {u"BET Surface Area Report", u"BET"},
        {u"Langmuir Surface Area Report", u"Langmuir"},
        {u"Freundlich Report", u"Freundlich"},
        {u"Temkin", u"Temkin"},
        {u"t-Plot Report", u"t-Plot"},
        {u"Alpha-s Report", u"Alpha-s"},
        {u"f-Plot Report", u"f-Plot"},
        {u"BJH Adsorption Pore Distribution Report", u"BJH Adsorption"},
        {u"BJH Desorption Pore Distribution Report", u"BJH Desorption"},
        {u"DH Adsorption Pore Distribution Report", u"DH Adsorption"},
        {u"DH Desorption Pore Distribution Report", u"DH Desorption"},
        {u"Horvath-Kawazoe Report", u"Horvath-Kawazoe"},
        {u"DFT Dual Model", u"DFT Dual Model"},
        {u"DFT Pore Size", u"DFT Pore Size"},
        {u"DFT Surface Energy", u"DFT Surface Energy"},
        {u"Difference Hysteresis", u"Difference Hysteresis"},
        {u"Dubinin Report", u"Dubinin"},
        {u"MP-Method Report", u"MP-Method"},
        {u"User-defined report", u"User-defined"},
        {u"Options Report", u"Options"},
        {u"Sample log", u"Sample log"},
        {u"Validation Report", u"Validation"},
    };
    for (const std::u16string& kind : offered) {
        SCOPED_TRACE(road::Utf8(kind));
        const auto row = std::find_if(std::begin(kinds), std::end(kinds), [&kind](const auto& k) { return kind == k.kind; });
        ASSERT_NE(row, std::end(kinds)) << "a kind this test does not know";
        const bool tabbed = std::any_of(tabs.begin(), tabs.end(), [&row](const std::u16string& tab) {
            return tab.rfind(row->inTabs, 0) == 0;
        });
        const bool said = std::find(silent.begin(), silent.end(), road::Utf8(kind)) != silent.end();
        EXPECT_NE(tabbed, said) << (tabbed ? "tabs and a reason" : "neither tabs nor a reason");
    }
    for (const std::string& named : silent)
        EXPECT_NE(std::find(offered.begin(), offered.end(), CStr::FromUtf8(named).Str()), offered.end())
            << "\"" << named << "\" names no kind the select dialog offers";

    CloseAllReportFrames();
    app.ExitInstance();
}

// A new sample saved before it holds any point, reported with every kind ticked: its options
// are reported, and every other kind ticked says on the messages page, by the name it was ticked
// by, that it has no data (once the report held the Options Report alone and no word of them).
TEST_F(AnalysisRoadFromStartUp, EveryKindTickedOnASampleWithoutPointsSaysItHasNoData) {
    PrepareReadmeSettings();
    if (HasFatalFailure()) return;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrameBase& frame = *app.GetMainFrame();
    const auto top = [&frame] { return frame.MDIGetActive(); };
    ASSERT_TRUE(road::ChooseMenu(frame, {u"File", u"New..."}));
    script.AnswerProgramFileDialog([](ui::ProgramFileDialog& d) { d.PressOk(); });
    ASSERT_TRUE(road::Press(top(), u"Save As..."));
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(IniFolder()) / "data" / "000-000.SMP"));

    std::vector<std::u16string> offered;
    AnswerTickingEveryKind(offered);
    ASSERT_TRUE(road::Press(top(), u"Report"));
    EXPECT_TRUE(script.Done());
    CReportModelView* view = ShownReport(frame);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ReportTabs(*view), (std::vector<std::u16string>{u"Error Report", u"Options Report"}));
    ASSERT_TRUE(ClickReportTab(*view, u"Error Report"));
    const SShownPage page = PageShown(*view);
    Shot(top(), "Road-NoPoints-ErrorReport.png");
    ASSERT_GT(offered.size(), 20u);
    for (const std::u16string& kind : offered) {
        SCOPED_TRACE(road::Utf8(kind));
        const std::string said = "The " + road::Utf8(kind) + " has no data to report";
        const auto lines = std::count_if(page.lines.begin(), page.lines.end(),
                                         [&said](const std::string& line) { return line.find(said) != std::string::npos; });
        EXPECT_EQ(lines, kind == u"Options Report" ? 0 : 1) << Describe(page);
    }
    CloseAllReportFrames();
    app.ExitInstance();
}

// The kinds ticked for a report are the sample's selection: the next Report opens the select
// dialog with them ticked, and the sample's Report Options page ticks the same kinds.
TEST_F(AnalysisRoadFromStartUp, TheKindsTickedForAReportAreTickedAtTheNext) {
    PrepareReadmeSettings();
    if (HasFatalFailure()) return;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrameBase& frame = *app.GetMainFrame();
    const auto top = [&frame] { return frame.MDIGetActive(); };
    MakeTheReadmeSample(frame);
    if (HasFatalFailure()) return;
    const ui::HWND window = top();

    // The items of the shown check list that lists `first`, and those of them shown ticked.
    const auto ticked = [](ui::HWND shown, std::u16string_view first) {
        std::vector<std::u16string> items;
        int index = -1;
        const ui::HWND list = road::FindItem(shown, ui::WindowKind::ListBox, first, index);
        EXPECT_NE(list, 0u) << road::ShownTexts(shown);
        const std::vector<std::u16string> all = list ? road::Items(list) : std::vector<std::u16string>{};
        for (std::size_t i = 0; i < all.size(); ++i)
            if (ui::SendMessage(list, ui::LBX_GETCHECK, static_cast<ui::WParam>(i)) == 1) items.push_back(road::Shown(all[i]));
        return items;
    };
    const std::vector<std::u16string> kinds{u"Summary", u"BET Surface Area Report", u"t-Plot Report",
                                            u"BJH Desorption Pore Distribution Report", u"DFT Pore Size"};
    script.AnswerDialog([&kinds, &ticked](ui::Dialog& d) {
        EXPECT_EQ(ticked(d.GetHandle(), u"Summary"), std::vector<std::u16string>{}) << "a new sample ticks none";
        for (const auto& kind : kinds) road::Tick(d.GetHandle(), kind);
        road::Press(d.GetHandle(), u"OK");
    });
    ASSERT_TRUE(road::Press(window, u"Report"));
    EXPECT_TRUE(script.Done());
    ASSERT_NE(ShownReport(frame), nullptr);
    CloseAllReportFrames();
    ui::test::ProcessPending();

    // Report again: the five are ticked, in the order the dialog lists them, and nothing else.
    std::vector<std::u16string> again;
    script.AnswerDialog([&again, &ticked](ui::Dialog& d) {
        again = ticked(d.GetHandle(), u"Summary");
        road::Press(d.GetHandle(), u"Cancel");
    });
    ASSERT_TRUE(road::Press(window, u"Report"));
    EXPECT_TRUE(script.Done());
    std::vector<std::u16string> expected = kinds;
    std::sort(expected.begin(), expected.end());
    std::sort(again.begin(), again.end());
    EXPECT_EQ(again, expected);

    // The sample's own Report Options page ticks the same kinds.
    ASSERT_TRUE(road::ChooseEntry(window, u"Edit View"));
    ASSERT_TRUE(road::ClickTab(window, u"Report Options"));
    std::vector<std::u16string> page = ticked(window, u"Summary");
    std::sort(page.begin(), page.end());
    EXPECT_EQ(page, expected);
    // A changed selection is the sample's change: its window offers to save it.
    ASSERT_TRUE(road::Press(window, u"Save"));
    app.ExitInstance();
}

} // namespace
