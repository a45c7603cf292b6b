// The PDF-writing library as the program loads it, its pages read back by poppler's tools.
#include "platform/kits/PdfLibrary.h"
#include "platform/kits/tests/ReaderOutput.h"

#include "platform/sys/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The path is absolute because the class refuses relative ones, as the last test here checks.
std::string PdfLibraryPath() { return sys::ProgramFolder() + kits::PdfLibraryFileName(); }

// Each test works in its own temporary folder, named after the test, so two tests never write to
// the same path. TearDown removes the folder with everything in it, even after a failed assertion.
class PdfLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dravelin-pdf-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(PdfLibraryTest, TwoCanvasesBecomeTwoA4PagesWhoseTextStaysText) {
    kits::PdfLibrary pdf(PdfLibraryPath());
    ASSERT_TRUE(pdf.IsUsable());
    // At 96 dots per inch one pixel is 72/96 = 0.75 pt; the expected sizes and positions below
    // follow from that.
    const ui::DeviceCaps caps{96, 96, ui::DT_RASDISPLAY, -1};
    for (const char16_t* text : {u"First page of the report", u"Second page: 37 mmol/g"}) {
        // 793 x 1123 pixels times 0.75 gives 594.75 x 842.25 pt, which is A4 and matches the 595 x
        // 842 checked below within its tolerance of 1.
        ui::DC* dc = pdf.GetCanvasDC(793, 1123, caps);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(dc->GetDeviceCaps(ui::LOGPIXELSX), 96);
        ui::LogFont font;
        // A negative height asks for the character height, a positive one for the whole line cell.
        font.height = -16;
        font.faceName = u"DejaVu Sans";
        dc->SelectFont(font);
        dc->TextOut(75, 100, text);
        dc->MoveTo(75, 130);
        dc->LineTo(700, 130);
        dc->Rectangle({75, 150, 700, 1000});
        // The first canvas has to start the document and later ones add to it: NewPageFromCanvas
        // without a document is refused with 201, as the next test shows.
        const bool first = text[0] == u'F';
        EXPECT_TRUE(first ? pdf.LoadFromCanvas(96.0, 3) : pdf.NewPageFromCanvas(96.0, 3)) << pdf.LastErrorCode();
    }
    const std::filesystem::path file = dir_ / "Two pages.pdf";
    ASSERT_TRUE(pdf.SaveToFile(file.u16string()));

    const std::string info = kits_test::CommandOutput("pdfinfo '" + file.string() + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    double w = 0, h = 0;
    const auto at = info.find("Page size:");
    // This has to be an ASSERT, since the position is used as an offset into the text on the next
    // line.
    ASSERT_NE(at, std::string::npos);
    // The blank in the format matches any run of spaces, so the padding that pdfinfo puts after
    // the label does not matter.
    ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &w, &h), 2);
    EXPECT_NEAR(w, 595, 1);
    EXPECT_NEAR(h, 842, 1);
    const std::string text = kits_test::CommandOutput("pdftotext '" + file.string() + "' -");
    const auto one = text.find("First page of the report");
    const auto two = text.find("Second page: 37 mmol/g");
    EXPECT_NE(one, std::string::npos) << text;
    EXPECT_NE(two, std::string::npos) << text;
    // pdftotext ends each page with a form feed, so a text found before the first one lies on page
    // one.
    EXPECT_LT(one, text.find('\f')) << "the first text on the first page";
    // Where the canvas put it, at its size: 75 px from the left at 96 dpi is 56.25 pt, a
    // 16-pixel character height 12 pt.
    const std::string boxes = kits_test::CommandOutput("pdftotext -bbox -f 1 -l 1 '" + file.string() + "' -");
    const auto word = boxes.find(">First<");
    ASSERT_NE(word, std::string::npos) << boxes;
    // The search goes backwards from the word to the tag that opens it, because the box
    // coordinates are attributes of that tag.
    const auto tag = boxes.rfind("<word", word);
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    ASSERT_EQ(std::sscanf(boxes.c_str() + tag, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &xMin, &yMin,
                          &xMax, &yMax),
              4)
        << boxes.substr(tag, 120);
    EXPECT_NEAR(xMin, 56.25, 2.0);
    // The box covers the font's line extent rather than exactly 12 pt, hence a range; a height
    // left unscaled at 16 pixels or scaled twice would tend to fall outside or near its edges.
    EXPECT_GT(yMax - yMin, 10.0);
    EXPECT_LT(yMax - yMin, 18.0);
}

TEST_F(PdfLibraryTest, RefusalsAnswerCodesAndWriteNothing) {
    kits::PdfLibrary pdf(PdfLibraryPath());
    ASSERT_TRUE(pdf.IsUsable());
    // No canvas, no document, an impossible canvas, a folder that is not there.
    EXPECT_FALSE(pdf.LoadFromCanvas(96.0, 3));
    EXPECT_EQ(pdf.LastErrorCode(), 101);
    ASSERT_NE(pdf.GetCanvasDC(100, 100, {}), nullptr);
    // A canvas is there now but no document has been started, so the code changes from 101 to 201.
    EXPECT_FALSE(pdf.NewPageFromCanvas(96.0, 3));
    EXPECT_EQ(pdf.LastErrorCode(), 201);
    EXPECT_EQ(pdf.GetCanvasDC(0, 100, {}), nullptr);
    EXPECT_EQ(pdf.LastErrorCode(), 102);
    const std::filesystem::path nothing = dir_ / "nothing.pdf";
    // Saving without a document gives the same 201 as adding a page to none.
    EXPECT_FALSE(pdf.SaveToFile(nothing.u16string()));
    EXPECT_EQ(pdf.LastErrorCode(), 201);
    ASSERT_NE(pdf.GetCanvasDC(100, 100, {}), nullptr);
    ASSERT_TRUE(pdf.LoadFromCanvas(96.0, 3));
    EXPECT_FALSE(pdf.SaveToFile((dir_ / "missing" / "x.pdf").u16string()));
    // Here a document exists and only the target folder is missing, which has its own code.
    EXPECT_EQ(pdf.LastErrorCode(), 302);
    EXPECT_FALSE(std::filesystem::exists(nothing));
    // Saved pages are complete: another is refused, the same document saved again.
    EXPECT_TRUE(pdf.SaveToFile(nothing.u16string()));
    ASSERT_NE(pdf.GetCanvasDC(100, 100, {}), nullptr);
    EXPECT_FALSE(pdf.NewPageFromCanvas(96.0, 3));
    EXPECT_EQ(pdf.LastErrorCode(), 201);
}

TEST_F(PdfLibraryTest, OnlyAWholeLibraryByAbsolutePathIsUsable) {
    // Relative paths would be searched for, so they are not loaded even when the file is there.
    const std::filesystem::path cwd = std::filesystem::current_path();
    // With the library's folder as working directory the relative names below point into the right
    // place, so a refusal comes from the form of the path. The directory belongs to the whole
    // process and is put back afterwards.
    std::filesystem::current_path(sys::ProgramFolder());
    EXPECT_FALSE(kits::PdfLibrary(kits::PdfLibraryFileName()).IsUsable());
    EXPECT_FALSE(kits::PdfLibrary(std::string("./") + kits::PdfLibraryFileName()).IsUsable());
    std::filesystem::current_path(cwd);
    // An absolute path is not enough either: no file exists there.
    EXPECT_FALSE(kits::PdfLibrary((dir_ / "quickpdf.so").string()).IsUsable());
    // A library without the entry points.
    EXPECT_FALSE(kits::PdfLibrary("/lib/x86_64-linux-gnu/libm.so.6").IsUsable());
    // An object whose library did not load can still be called; it answers null or false.
    kits::PdfLibrary missing((dir_ / "quickpdf.so").string());
    EXPECT_EQ(missing.GetCanvasDC(793, 1123, {}), nullptr);
    EXPECT_FALSE(missing.SaveToFile((dir_ / "x.pdf").u16string()));
}

} // namespace
