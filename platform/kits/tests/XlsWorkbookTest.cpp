// The workbook kit read back by a real reader (xlrd), including a file large enough that its
// allocation table needs the extension sectors.
#include "platform/kits/XlsWorkbook.h"
#include "platform/kits/tests/ReaderOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::string XlsReadBack(const std::filesystem::path& path, const std::string& python) {
    return kits_test::PythonOutput("import sys, xlrd\nb = xlrd.open_workbook(sys.argv[1])\n" + python, path.string());
}

class XlsWorkbookTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dravelin-kits-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(XlsWorkbookTest, CellsLimitsAndSheetsAsAReaderSeesThem) {
    kits::XlsWorkbook book;
    book.AddSheet(u"Isotherm \u00e9");
    EXPECT_TRUE(book.SetText(0, 0, u"P/Po \u2192 \U0001F600"));
    EXPECT_TRUE(book.SetNumber(1, 0, 0.125));
    EXPECT_TRUE(book.SetNumber(1, 0, -3.5));  // the last write wins
    EXPECT_TRUE(book.SetNumber(65535, 255, 1e300));
    EXPECT_FALSE(book.SetNumber(65536, 0, 1));
    EXPECT_FALSE(book.SetText(0, 256, u"x"));
    EXPECT_FALSE(book.SetNumber(-1, 0, 1));
    EXPECT_TRUE(book.SetText(2, 1, std::u16string(300, u'a')));  // beyond a cell record: shared
    book.AddSheet(u"Empty");
    const auto path = dir_ / "book.xls";
    ASSERT_TRUE(book.Save(path.string()));
    const std::string seen = XlsReadBack(
        path, "for s in b.sheets(): print(repr(s.name), s.nrows, s.ncols)\n"
              "s = b.sheet_by_index(0)\n"
              "print(repr(s.cell_value(0, 0)), s.cell_value(1, 0), s.cell_value(65535, 255), len(s.cell_value(2, 1)))\n");
    EXPECT_EQ(seen,
              "'Isotherm \xc3\xa9' 65536 256\n'Empty' 0 0\n'P/Po \xe2\x86\x92 \xf0\x9f\x98\x80' -3.5 1e+300 300\n");
    EXPECT_FALSE(book.Save((dir_ / "missing" / "book.xls").string()));
}

// Texts beyond a cell record go through the shared strings, continued over several records;
// neither a record boundary nor the 32,767-unit cut may split a surrogate pair.
TEST_F(XlsWorkbookTest, LongTextsAreSharedContinuedAndCutOnCodePoints) {
    const std::u16string pair = u"\U0001F600";
    std::u16string medium(600, u'm');
    medium.replace(254, 2, pair);  // where a cut at 255 would fall
    // The first record holds the counts, the medium text and this one's header: its characters
    // break into the first CONTINUE after 3,505 units, inside the pair placed there.
    std::u16string longText(40000, u'l');
    longText.replace(3504, 2, pair);
    longText.replace(32766, 2, pair);  // the cut at 32,767 falls inside it
    kits::XlsWorkbook book;
    book.AddSheet(u"A");
    ASSERT_TRUE(book.SetText(0, 0, medium));
    ASSERT_TRUE(book.SetText(1, 0, longText));
    ASSERT_TRUE(book.SetText(2, 0, u"short"));
    book.AddSheet(u"B");
    ASSERT_TRUE(book.SetText(0, 0, medium));  // shared once, referenced twice
    EXPECT_EQ(kits::CodePointCut(longText, 32767), 32766u);
    EXPECT_EQ(kits::CodePointCut(u"ab", 5), 2u);
    const auto path = dir_ / "texts.xls";
    ASSERT_TRUE(book.Save(path.string()));
    const std::string seen = XlsReadBack(
        path, "a, b = b.sheet_by_index(0), b.sheet_by_index(1)\n"
              "m, l = a.cell_value(0, 0), a.cell_value(1, 0)\n"
              "print(len(m), m[254] == '\\U0001F600', m == b.cell_value(0, 0))\n"
              "print(len(l), l[3504] == '\\U0001F600', set(l[:3504] + l[3505:]) == {'l'}, a.cell_value(2, 0))\n");
    // Code points: the pair counts once.
    EXPECT_EQ(seen, "599 True True\n32765 True True short\n");
}

TEST_F(XlsWorkbookTest, LargeFilesUseTheAllocationTableExtension) {
    // Two sheets of 35,000 x 6 numbers: about 7.6 MB, beyond the 109 table sectors of the header.
    kits::XlsWorkbook book;
    for (int s = 0; s < 2; ++s) {
        book.AddSheet(s == 0 ? u"A" : u"B");
        for (int r = 0; r < 35000; ++r)
            for (int c = 0; c < 6; ++c) book.SetNumber(r, c, r * 10 + c + s);
    }
    const auto path = dir_ / "large.xls";
    ASSERT_TRUE(book.Save(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 109u * 128u * 512u);
    EXPECT_EQ(XlsReadBack(path, "s = b.sheet_by_index(1)\nprint(s.nrows, s.cell_value(34999, 5))\n"), "35000 349996.0\n");
}

} // namespace
