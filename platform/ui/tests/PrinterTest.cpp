// Printers: the PDF-writing printer listed and default without the system's, its DC measuring an
// A4 sheet at its own resolution before the document begins, sheets written, a declined file,
// an abandoned job, a printer that is not there.
#include "UiFixture.h"

#include "platform/ui/DC.h"
#include "platform/ui/Printer.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string PrinterTestRun(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    return out;
}

class PrinterTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() / "dravelin-ui-printer";
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    std::u16string Path(const char* name) const {
        const std::string s = (dir_ / name).string();
        return std::u16string(s.begin(), s.end());
    }

    ui::test::OnlyPdfPrinter pdfOnly_;
    std::filesystem::path dir_;
};

TEST_F(PrinterTest, ThePdfPrinterIsListedAndIsTheDefaultWithoutSystemPrinters) {
    EXPECT_EQ(ui::GetPrinterNames(), (std::vector<std::u16string>{std::u16string(ui::kPdfPrinterName)}));
    EXPECT_EQ(ui::GetDefaultPrinterName(), ui::kPdfPrinterName);
    ui::PrintJob job;
    EXPECT_TRUE(job.IsValid());
    EXPECT_TRUE(job.IsPdf());
    // A system printer's name reaches no printer while they are hidden (nor when it is not there).
    ui::PrintJob missing(u"No such printer");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_FALSE(missing.Begin(0, u"x"));
    EXPECT_EQ(missing.GetDC().GetDeviceCaps(ui::HORZRES), 1);  // a harmless pixel
    EXPECT_FALSE(missing.IsValid());
    EXPECT_FALSE(missing.Begin(0, u"x"));
}

TEST_F(PrinterTest, TheDcMeasuresAnA4SheetBeforeTheJobAndDrawsItsSheets) {
    ui::PrintJob job;
    ui::DC& dc = job.GetDC();
    // 600 dpi, a 5-mm margin: 200 x 287 mm printable (the sheet is measured in points: a few
    // pixels either way).
    const struct {
        int index;
        int want;
    } caps[] = {
        {ui::LOGPIXELSX, 600}, {ui::LOGPIXELSY, 600}, {ui::TECHNOLOGY, ui::DT_RASPRINTER}, {ui::HORZSIZE, 200},
        {ui::VERTSIZE, 287},   {ui::HORZRES, 4724},   {ui::VERTRES, 6780},
    };
    for (const auto& c : caps) EXPECT_NEAR(dc.GetDeviceCaps(c.index), c.want, 4) << c.index;
    EXPECT_NE(dc.GetDeviceCaps(ui::NUMCOLORS), 2);  // a colour printer
    dc.SelectFont({-100, 400, 0, false, false, u""});
    const ui::Size measured = dc.GetTextExtent(u"Sheet one");
    EXPECT_GT(measured.cx, 200);

    script_.AnswerFileDialog({Path("sheets.pdf")});
    ASSERT_TRUE(job.Begin(0, u"Two sheets"));
    EXPECT_TRUE(script_.Done());
    EXPECT_EQ(job.GetOutputFile(), Path("sheets.pdf"));
    // The same measures once the sheet is there.
    for (const auto& c : caps) EXPECT_NEAR(dc.GetDeviceCaps(c.index), c.want, 4) << c.index;
    EXPECT_EQ(dc.GetTextExtent(u"Sheet one"), measured);
    dc.TextOut(300, 300, u"Sheet one");
    EXPECT_TRUE(job.NewSheet());
    dc.TextOut(300, 300, u"Sheet two");
    EXPECT_TRUE(job.End());
    const std::string pdf = (dir_ / "sheets.pdf").string();
    EXPECT_NE(PrinterTestRun("pdfinfo '" + pdf + "'").find("Pages:           2"), std::string::npos);
    const std::string second = PrinterTestRun("pdftotext -f 2 -l 2 '" + pdf + "' -");
    EXPECT_NE(second.find("Sheet two"), std::string::npos) << second;
}

TEST_F(PrinterTest, ADeclinedFileOrAnAbandonedJobLeavesNoFile) {
    {
        ui::PrintJob job;
        script_.AnswerFileDialog({});
        EXPECT_FALSE(job.Begin(0, u"Declined"));
        EXPECT_FALSE(job.IsBegun());
        EXPECT_FALSE(job.NewSheet());
        EXPECT_FALSE(job.End());
    }
    {
        ui::PrintJob job;
        script_.AnswerFileDialog({Path("abandoned.pdf")});
        ASSERT_TRUE(job.Begin(0, u"Abandoned"));
        job.GetDC().TextOut(10, 10, u"x");
    }
    EXPECT_TRUE(script_.Done());
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

} // namespace
