// The PDF export object over the real PDF-writing library of the tests' folder.
#include "report/model/CReportPdfExport.h"

#include "foundation/LogDispatch.h"
#include "platform/sys/tests/ScopedFileSizeLimit.h"
#include "platform/ui/DC.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Gives each test an empty message log and a scratch folder of its own. gtest builds a new fixture
// object per test, so the exact entry counts below start from zero.
class ReportPdfExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not delete each other's files in TearDown.
        dir_ = std::filesystem::temp_directory_path() /
               ("dravelin-report-pdf-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    ScopedMessageLog log_;
    std::filesystem::path dir_;
};

TEST_F(ReportPdfExportTest, CanvasIsAnA4PageAtTheScreensResolutionUnderItsScale) {
    struct Row {
        int dpiX, dpiY;
        double sx, sy;
        int width, height;
    };
    // The third row changes only the horizontal resolution, which must leave the height alone. In
    // the second, 793 / 1.25 would be 634.4, yet 635 is expected: the scale has to be applied
    // before the width becomes a whole number.
    const Row rows[] = {
        {96, 96, 1.0, 1.0, 793, 1123},
        {96, 96, 1.25, 1.25, 635, 898},
        {120, 96, 1.0, 1.0, 992, 1123},
        {96, 96, 0.0, 1.0, 793, 1123},  // a failed scale query counts as no scaling
    };
    for (const Row& r : rows) {
        const SPdfCanvasSize size = CReportPdfExport::ComputeCanvasSize(r.dpiX, r.dpiY, r.sx, r.sy);
        EXPECT_EQ(size.width, r.width) << r.dpiX << " " << r.sx;
        EXPECT_EQ(size.height, r.height) << r.dpiY << " " << r.sy;
    }
}

TEST_F(ReportPdfExportTest, ErrorCodesMapToTheirMessagesInOrder) {
    // The rows probe the ends of the code groups: 401 to 412 spans the messages 2990 to 3001, one
    // step each. Codes that belong to no group, such as 105, -1 and 1000, give 0, which stands for
    // no message.
    const std::pair<int, unsigned> rows[] = {{0, 2980}, {101, 2981}, {104, 2984}, {201, 2985}, {303, 2989},
                                             {401, 2990}, {412, 3001}, {501, 3002}, {999, 3003}, {105, 0},
                                             {-1, 0}, {1000, 0}};
    for (const auto& [code, message] : rows) EXPECT_EQ(CReportPdfExport::MessageForErrorCode(code), message) << code;
    // A message number without a text would show the user an empty line, so the whole range is
    // checked, including the two numbers past the highest one in the table.
    for (unsigned id = 2980; id <= 3005; ++id) EXPECT_FALSE(CStr(id).IsEmpty()) << id;
}

TEST_F(ReportPdfExportTest, MissingLibraryIsToldOnceAtSaveAndWritesNothing) {
    // Points the library lookup at the test's own empty folder. It has to come before the export
    // object is made, because that object is already expected to be unusable right after
    // construction.
    ScopedPdfLibraryFolder folder(dir_.string());
    EXPECT_FALSE(IsPdfLibraryPresent());
    CReportPdfExport pdf;
    EXPECT_FALSE(pdf.IsUsable());
    EXPECT_EQ(pdf.GetCanvasDC(), nullptr);
    EXPECT_FALSE(pdf.AddFirstPage());
    // Failing calls before the save stay silent, so the user gets one message for the missing
    // library and not one per page.
    EXPECT_TRUE(PendingLogEntries().empty());
    const std::filesystem::path file = dir_ / "out.pdf";
    EXPECT_FALSE(pdf.SaveToFile(CStr::FromUtf8(file.string())));
    ASSERT_EQ(PendingLogEntries().size(), 1u);
    EXPECT_EQ(PendingLogEntries()[0].severity, 2);
    EXPECT_NE(PendingLogEntries()[0].text.Str().find(u"quickpdf.so"), std::u16string::npos);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(GetPdfLibraryName(), CStr(u"quickpdf.so"));
}

TEST_F(ReportPdfExportTest, PagesAreAddedAndSavedWithTheirMessages) {
    ASSERT_TRUE(IsPdfLibraryPresent());
    CReportPdfExport pdf;
    ASSERT_TRUE(pdf.IsUsable());
    EXPECT_EQ(pdf.GetCanvasSize().width, CReportPdfExport::ComputeCanvasSize(pdf.GetResolution(), pdf.GetResolution(), 1, 1).width);
    // A page before the first: refused, its message logged, the export goes on.
    ASSERT_NE(pdf.GetCanvasDC(), nullptr);
    EXPECT_FALSE(pdf.AddNextPage());
    ASSERT_EQ(PendingLogEntries().size(), 1u);
    EXPECT_EQ(PendingLogEntries()[0].text, CStr(2985u));
    EXPECT_EQ(PendingLogEntries()[0].kind, ELogKind::Information);
    // The canvas is fetched again for each page rather than kept, since adding a page may end the
    // use of the previous one. The first letter picks the call: the A text opens the document, the
    // other follows it.
    for (const char16_t* text : {u"Alpha page", u"Beta page"}) {
        ui::DC* dc = pdf.GetCanvasDC();
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(dc->GetDeviceCaps(ui::LOGPIXELSX), pdf.GetResolution());
        dc->TextOut(80, 80, text);
        EXPECT_TRUE(text[0] == u'A' ? pdf.AddFirstPage() : pdf.AddNextPage());
    }
    // A folder that is not there: the library's code, its message; then the right path.
    EXPECT_FALSE(pdf.SaveToFile(CStr::FromUtf8((dir_ / "no" / "x.pdf").string())));
    EXPECT_EQ(PendingLogEntries().back().text, CStr(2988u));
    // The accented name checks that a path beyond ASCII survives the conversion to CStr and on to
    // the file system.
    const std::filesystem::path file = dir_ / "r\u00e9sum\u00e9.pdf";
    ASSERT_TRUE(pdf.SaveToFile(CStr::FromUtf8(file.string())));
    // One entry each for the refused page, the failed save and the successful save; the two added
    // pages logged nothing.
    ASSERT_EQ(PendingLogEntries().size(), 3u);
    EXPECT_NE(PendingLogEntries()[2].text.Str().find(CStr::FromUtf8(file.string()).Str()), std::u16string::npos);
    std::string text;
    // Reads the text back with the external pdftotext tool, so the check covers the file's content
    // and not just its existence. Without the tool the shell's exit status makes the pclose check
    // fail.
    if (FILE* pipe = popen(("pdftotext '" + file.string() + "' -").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
        EXPECT_EQ(pclose(pipe), 0);
    }
    EXPECT_NE(text.find("Alpha page"), std::string::npos) << text;
    EXPECT_NE(text.find("Beta page"), std::string::npos) << text;
}

// A write stopped for a cause the user can act on (here the session's file-size limit below
// the document) is told by that cause, not by the library's own word for a failed save.
TEST_F(ReportPdfExportTest, AWriteStoppedByTheFileSizeLimitIsToldAsTooLarge) {
    ASSERT_TRUE(IsPdfLibraryPresent());
    CReportPdfExport pdf;
    ASSERT_TRUE(pdf.IsUsable());
    ui::DC* dc = pdf.GetCanvasDC();
    ASSERT_NE(dc, nullptr);
    dc->TextOut(80, 80, u"A page");
    ASSERT_TRUE(pdf.AddFirstPage());
    const std::filesystem::path file = dir_ / "limited.pdf";
    {
        // The limit is confined to this block so that it governs the save and not the checks after
        // it.
        const CScopedFileSizeLimit limit(256);
        EXPECT_FALSE(pdf.SaveToFile(CStr::FromUtf8(file.string())));
    }
    ASSERT_FALSE(PendingLogEntries().empty());
    const CStr& told = PendingLogEntries().back().text;
    EXPECT_NE(told.Str().find(u"would be larger than"), std::u16string::npos) << told.ToUtf8();
    EXPECT_NE(told.Str().find(CStr::FromUtf8(file.string()).Str()), std::u16string::npos) << told.ToUtf8();
    // A stopped write must leave no partial document behind, under the wanted name or a temporary
    // one.
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

} // namespace
