// A report through what the program installs at start-up: two pages of one title, each a
// header (the style's title and logo, a metafile or a bitmap), a text, a table holding NaN and a
// graph with a curve and a density block, shown, printed once on the PDF-writing printer and
// sent to every file destination; each output read back by a real reader.
#include "program/InstallSubsystems.h"

#include "platform/sys/TempFiles.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TestKit.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportImageData.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportSeriesBlock.h"
#include "report/model/CReportTextData.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportHeaderWin.h"
#include "reportwindows/CReportImageWin.h"
#include "reportwindows/CReportPageWin.h"
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CReportGraphWin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

std::string EndToEndRun(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

// The bitmap logo's one colour; the density block's two cells: a quarter of the largest value
// (cyan) between positions 10 and 17, the largest (red) between 17 and 25.
constexpr unsigned long kLogoColour = ui::Rgb(200, 30, 160);
constexpr unsigned long kLowCell = ui::Rgb(0, 255, 255);
constexpr unsigned long kHighCell = ui::Rgb(255, 0, 0);

unsigned EndToEndChannel(unsigned long colour, int shift) { return static_cast<unsigned>((colour >> shift) & 0xFF); }

// A 4 x 4 bitmap file of one colour, 24 bits a pixel.
void WriteSolidBitmap(const std::filesystem::path& path, unsigned long colour) {
    std::vector<std::uint8_t> file(54 + 4 * 4 * 3, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, 4);
    put32(22, 4);
    file[26] = 1;
    file[28] = 24;
    put32(34, 48);
    for (std::size_t at = 54; at < file.size(); at += 3) {
        file[at] = static_cast<std::uint8_t>(EndToEndChannel(colour, 16));
        file[at + 1] = static_cast<std::uint8_t>(EndToEndChannel(colour, 8));
        file[at + 2] = static_cast<std::uint8_t>(EndToEndChannel(colour, 0));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// How many pixels of the PDF's sheets, rendered at 36 dpi, are near each colour (every channel
// within 12: the writer may compress pictures lossily).
std::vector<std::size_t> PdfPixelsNear(const std::filesystem::path& pdf, const std::vector<unsigned long>& colours) {
    const std::filesystem::path prefix = pdf.parent_path() / (pdf.stem().string() + "-sheet");
    EndToEndRun("pdftoppm -r 36 '" + pdf.string() + "' '" + prefix.string() + "'");
    std::vector<std::size_t> counts(colours.size(), 0);
    for (const auto& entry : std::filesystem::directory_iterator(pdf.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix.filename().string(), 0) != 0 || entry.path().extension() != ".ppm") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string magic;
        int width = 0, height = 0, top = 0;
        in >> magic >> width >> height >> top;
        in.get();
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
        in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        for (std::size_t at = 0; magic == "P6" && at + 2 < pixels.size(); at += 3) {
            for (std::size_t c = 0; c < colours.size(); ++c) {
                bool near = true;
                for (int k = 0; k < 3; ++k)
                    near = near && std::abs(static_cast<int>(pixels[at + static_cast<std::size_t>(k)]) -
                                            static_cast<int>(EndToEndChannel(colours[c], 8 * k))) <= 12;
                if (near) ++counts[c];
            }
        }
    }
    return counts;
}

// A pixel of a window's client area (the grab includes the window's frame).
unsigned long EndToEndClientPixel(const ui::Window& window, int x, int y) {
    const ui::Rect client = ui::MapWindowPoints(window.GetHandle(), 0, {0, 0, 0, 0});
    const ui::Rect outer = window.GetWindowRect();
    return ui::test::GrabPixel(window.GetHandle(), x + client.left - outer.left, y + client.top - outer.top);
}

class ReportEndToEndTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallSubsystems(); }
    void SetUp() override {
        ui::Application::Instance();
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 1000, 800}));
        main_.ShowWindow(ui::SW_SHOW);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
        // A folder of this run's own: parallel runs of the same test must not share one.
        const std::string made = sys::MakeTempFolder({}, "dravelin-e2e-");
        ASSERT_FALSE(made.empty());
        dir_ = made;
        // The header carries the report style's title and an enhanced-metafile logo.
        NRSDefaults::SRSCommonHeader& header = GetReportStyle().header;
        header.title = CStr(u"Sample 7: isotherm");
        header.showTitle = true;
        header.showLogo = true;
        header.logoFile = CStr::FromUtf8(std::string(DRAVELIN_SOURCE_DIR) + "/platform/ui/fuzz/corpus/shapes.emf");
        header.logoWidth.Set(2.0);
        header.logoHeight.Set(0.5);
    }
    void TearDown() override {
        CloseAllReportFrames();
        ui::test::ProcessPending();
        ui::Application::Instance().SetMainWindow(previousMain_);
        main_.DestroyWindow();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    static std::shared_ptr<CReportModel> Report() {
        auto model = MakeReportModel(CStr(u"Isotherm report"));
        for (const char16_t* name : {u"Alpha", u"Beta"}) {
            CReportPageData* page = model->AddPage(CStr(u"Summary"));
            CReportHeaderData* header = page->AddHeaderItem();
            header->SetIdentityLines(CStr(u"Sample 7"), CStr(), 0, 0, CStr(u"Operator"));
            header->SetRect(MakeItemRect(0, 0, 799, 99), false);
            CReportTextData* text = page->AddTextItem();
            text->SetRect(MakeItemRect(75, 120, 775, 160), false);
            text->SetText(CTableCellText(CStr(std::u16string(name) + u" text"), {}));
            CReportTableData* table = page->AddTableItem();
            table->SetRect(MakeItemRect(75, 180, 775, 300), false);
            auto values = CDataSetColumn::Create();
            const double numbers[] = {1.5, std::numeric_limits<double>::quiet_NaN(), 3.25};
            values->AddValues(numbers, 3);
            table->AddColumn(CStr(u"Quantity"), values);
            CReportGraphData* graph = page->AddGraphItem(table, 75, 775);
            graph->SetRect(MakeItemRect(75, 320, 775, 800), false);
            graph->AddAxis(0, 1, CStr(u"Relative pressure"));
            graph->AddAxis(2, 2, CStr(u"Quantity"));
            auto x = CDataSetColumn::Create(), y = CDataSetColumn::Create();
            const double xs[] = {0.1, 0.2, 0.3}, ys[] = {10, 20, 25};
            x->AddValues(xs, 3);
            y->AddValues(ys, 3);
            graph->AddCurveWithData(CStr(u"Adsorption"), x, 1, y, 2, nullptr, 0, {});
            // The density block: x on the curve's x axis, positions on its y axis, the values
            // on an axis of their own that is not drawn.
            graph->AddAxis(AXIS_RIGHT, 3, CStr(u"Pore volume"))->visible = 0;
            CReportSeriesBlock* block = graph->SetSeriesBlock(1, 3, 2);
            auto column = [](std::vector<double> v) {
                auto c = CDataSetColumn::Create();
                c->AssignValues(v);
                return c;
            };
            block->SetXData(column({0.1, 0.3}));
            block->SetThirdData(column({10, 17, 25}));
            for (double v : {0.0, 1.0, 4.0}) block->AddYData(column({v, v}));
        }
        return model;
    }
    CFileSpec File(const std::filesystem::path& folder, const char* name) const {
        return CFileSpec(CStr::FromUtf8((folder / name).string()));
    }
    CReportModelFrame* LastFrame() const {
        const auto children = main_.GetMdiChildren();
        return children.empty() ? nullptr : dynamic_cast<CReportModelFrame*>(ui::FromHandle(children.back()));
    }
    // The shown report's first page: the header's logo in its colour when the logo is a bitmap,
    // and the density block's cells where the graph's axes put them, clear of the curve.
    void ProbeShownReport(bool bitmapLogo) {
        CReportModelFrame* frame = LastFrame();
        ASSERT_NE(frame, nullptr);
        ui::SetWindowPos(frame->GetHandle(), 0, 0, 0, 980, 780, ui::SWP_NOZORDER);
        ui::test::ProcessPending();
        CReportModelSplitterWnd* splitter = frame->GetView()->GetSplitter();
        ASSERT_NE(splitter, nullptr);
        CReportImageWin* logo = nullptr;
        for (const auto& w : splitter->GetHeaderPane()->GetItemWindows())
            if (auto* header = dynamic_cast<CReportHeaderWin*>(w.get()))
                logo = dynamic_cast<CReportImageWin*>(header->FindChildView(header->GetHeader()->GetLogo()));
        ASSERT_NE(logo, nullptr);
        ASSERT_TRUE(logo->GetItemWnd().IsWindowVisible());
        if (bitmapLogo) {
            const ui::Rect r = logo->GetItemWnd().GetClientRect();
            EXPECT_EQ(EndToEndClientPixel(logo->GetItemWnd(), r.Width() / 2, r.Height() / 2), kLogoColour);
        }
        CReportGraphWin* graph = nullptr;
        for (const auto& w : splitter->GetBodyPane()->GetItemWindows())
            if (auto* g = dynamic_cast<CReportGraphWin*>(w.get())) graph = g;
        ASSERT_NE(graph, nullptr);
        const CGraphAxisView* x = graph->FindAxisView(AXIS_BOTTOM);
        const CGraphAxisView* y = graph->FindAxisView(AXIS_LEFT);
        ASSERT_TRUE(x && y);
        EXPECT_EQ(EndToEndClientPixel(graph->GetItemWnd(), x->DataToPixel(0.28), y->DataToPixel(13.5)), kLowCell);
        EXPECT_EQ(EndToEndClientPixel(graph->GetItemWnd(), x->DataToPixel(0.12), y->DataToPixel(22)), kHighCell);
    }

    ScopedReportStyle style_;
    ui::MdiFrameWindow main_;
    ui::HWND previousMain_ = 0;
    std::filesystem::path dir_;
};

TEST_F(ReportEndToEndTest, ShownPrintedOnceAndWrittenToEveryFileDestination) {
    const std::filesystem::path bitmap = dir_ / "logo.bmp";
    WriteSolidBitmap(bitmap, kLogoColour);
    struct Logo {
        const char* name;
        std::string file;
        bool bitmap;
    };
    // The header's logo comes from the report style: a metafile, then a bitmap.
    const Logo logos[] = {{"metafile", std::string(DRAVELIN_SOURCE_DIR) + "/platform/ui/fuzz/corpus/shapes.emf", false},
                          {"bitmap", bitmap.string(), true}};
    for (const Logo& logo : logos) {
        SCOPED_TRACE(logo.name);
        GetReportStyle().header.logoFile = CStr::FromUtf8(logo.file);
        const std::filesystem::path out = dir_ / logo.name;
        std::filesystem::create_directories(out);
        auto model = Report();
        // Shown: a report window with both pages.
        ShowReportModel(200, model, CPreviewDest(), CFileSpec(u"D:\\Data\\Batch.SMP"));
        ui::test::ProcessPending();
        ASSERT_EQ(GetOpenReportFrameCount(), 1u);
        ProbeShownReport(logo.bitmap);
        CloseAllReportFrames();
        ui::test::ProcessPending();

        // Printed once on the PDF-writing printer, a sheet a page.
        {
            ui::test::OnlyPdfPrinter pdfOnly;
            ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
            script.AnswerFileDialog({CStr::FromUtf8((out / "printed.pdf").string()).Str()});
            ShowReportModel(200, model, CReportDest(REPORT_DEST_PRINTER, 1, CFileSpec(), REPORT_FILE_PDF),
                            CFileSpec(u"D:\\Data\\Batch.SMP"));
            ui::test::ProcessPending();
            EXPECT_TRUE(script.Done());
            const std::string info = EndToEndRun("pdfinfo '" + (out / "printed.pdf").string() + "'");
            EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
        }

        struct Row {
            std::int16_t type;
            const char* file;
        };
        const Row rows[] = {{REPORT_FILE_PDF, "Rep-Batch.PDF"}, {REPORT_FILE_TEXT, "Rep-Batch.TXT"},
                            {REPORT_FILE_ECD, "Rep-Batch.ECD"}, {REPORT_FILE_XLS, "Rep-Batch.XLS"}};
        for (const Row& r : rows) {
            ShowReportModel(200, model, CReportDest(REPORT_DEST_FILE, 1, File(out, "Rep-*.DAT"), r.type),
                            CFileSpec(u"D:\\Data\\Batch.SMP"));
            ui::test::ProcessPending();
            EXPECT_TRUE(std::filesystem::exists(out / r.file)) << r.file;
        }
        EXPECT_EQ(GetOpenReportFrameCount(), 0u);
        const std::string pdf = (out / "Rep-Batch.PDF").string();
        EXPECT_NE(EndToEndRun("pdfinfo '" + pdf + "'").find("Pages:           2"), std::string::npos);
        const std::string pdfText = EndToEndRun("pdftotext -layout '" + pdf + "' - 2>/dev/null");
        for (const char* want : {"Alpha text", "Beta text", "Sample 7", "Relative pressure", "Page 1 of 2", "Page 2 of 2",
                                 "Sample 7: isotherm"})
            EXPECT_NE(pdfText.find(want), std::string::npos) << want << "\n" << pdfText;
        // Both PDFs, printed and written, draw the density cells (and the bitmap logo) on each sheet.
        for (const std::filesystem::path& drawn : {out / "printed.pdf", std::filesystem::path(pdf)}) {
            const std::vector<std::size_t> counts = PdfPixelsNear(drawn, {kLowCell, kHighCell, kLogoColour});
            EXPECT_GE(counts[0], 2 * 50u) << drawn;
            EXPECT_GE(counts[1], 2 * 50u) << drawn;
            if (logo.bitmap) {
                EXPECT_GE(counts[2], 2 * 50u) << drawn;
            }
            else EXPECT_EQ(counts[2], 0u) << drawn;
        }
        // The text holds the pages' items (a graph writes its curves); the workbook a sheet a
        // page, the density block's values among the first sheet's cells.
        const std::string python = std::string(DRAVELIN_PYTHON) +
                                   " -c \"import sys, xlrd\n"
                                   "t = open(sys.argv[1], 'rb').read().decode('utf-16')\n"
                                   "b = xlrd.open_workbook(sys.argv[2])\n"
                                   "e = open(sys.argv[3], 'rb').read()\n"
                                   "cells = [c.value for r in range(b.sheet_by_index(0).nrows) for c in b.sheet_by_index(0).row(r)]\n"
                                   "ok = 'Alpha text' in t and 'Beta text' in t and 'Adsorption' in t and b.nsheets == 2\n"
                                   "ok = ok and 4.0 in cells and b'1.5' in e\n"
                                   "sys.exit(0 if ok else 1)\" '" +
                                   (out / "Rep-Batch.TXT").string() + "' '" + (out / "Rep-Batch.XLS").string() + "' '" +
                                   (out / "Rep-Batch.ECD").string() + "'";
        EXPECT_EQ(std::system(python.c_str()), 0);
    }
}

} // namespace
