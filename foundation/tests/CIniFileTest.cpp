/*
 * Checks ini reading and writing against the bytes on disk. The fixture gives each test a fresh
 * folder, and Put and Get bypass CIniFile, so what the class reports can be compared with what the
 * file holds. Tests that start from existing content call Put before they build the CIniFile.
 * Writes have to reach the disk while the object is still alive, because Get reads the file
 * straight after them.
 */
#include "foundation/CIniFile.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <string>

namespace {

namespace fs = std::filesystem;

class CIniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string made = sys::MakeTempFolder({}, "inifile-");
        // Must come before pop_back, which is undefined on an empty string; a fatal failure here
        // also skips the test body.
        ASSERT_FALSE(made.empty());
        made.pop_back();  // the trailing "/"
        dir_ = made;
        path_ = CStr::FromUtf8((dir_ / "Dravelin.ini").string());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps line ends as given. The temporary stream closes at the end of the
    // statement, so the text is in the file when Put returns.
    void Put(const std::string& text) { std::ofstream(path_.ToUtf8(), std::ios::binary) << text; }
    std::string Get() const {
        std::ifstream in(path_.ToUtf8(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    fs::path dir_;
    CStr path_;
};

TEST_F(CIniFileTest, StandardSectionsByIndex) {
    CIniFile ini(path_);
    EXPECT_FALSE(ini.Existed());
    ini.SetInt(CIniFile::SECTION_PRIVATE, u"UserType", -3);
    ini.SetString(CIniFile::SECTION_PUBLIC, u"ReportDest", u"Printer");
    EXPECT_EQ(Get(), "[private]\nUserType=-3\n\n[public]\nReportDest=Printer\n");
    EXPECT_TRUE(CIniFile(path_).Existed());

    int value = 0;
    ini.GetInt(CIniFile::SECTION_PRIVATE, u"usertype", value, -1);
    EXPECT_EQ(value, -3);
    ini.GetInt(CIniFile::SECTION_PRIVATE, u"Missing", value, -1);  // -1 is how callers spot a missing key
    EXPECT_EQ(value, -1);

    CStr text;
    // The size includes the terminating zero: 5 leaves the four characters "Prin". Defaults are
    // cut the same way, so size 3 below leaves "ab" of "abc".
    ini.GetString(CIniFile::SECTION_PUBLIC, u"ReportDest", text, 5, u"x");
    EXPECT_EQ(text, u"Prin");
    ini.GetString(CIniFile::SECTION_PUBLIC, u"Missing", text, 80, u"fallback");
    EXPECT_EQ(text, u"fallback");

    // An index outside the table reads defaults and writes nothing.
    const std::string before = Get();
    ini.SetInt(2, u"UserType", 5);
    ini.SetString(-1, u"UserType", u"5");
    ini.GetInt(2, u"UserType", value, 9);
    ini.GetString(7, u"UserType", text, 3, u"abc");
    EXPECT_EQ(value, 9);
    EXPECT_EQ(text, u"ab");
    EXPECT_EQ(Get(), before);
}

TEST_F(CIniFileTest, NamedSectionsAndWriteResult) {
    CIniFile ini(path_);
    EXPECT_NE(ini.WriteString(u"Pressure", u"Unit", u"mmHg"), 0);
    CStr text;
    ini.ReadString(u"PRESSURE", u"unit", text, 260, u"");
    EXPECT_EQ(text, u"mmHg");
    int value = 0;
    ini.ReadInt(u"Pressure", u"Unit", value, 4);
    EXPECT_EQ(value, 0);  // present but not a number

    // The folder does not exist, so the file cannot be created and the write reports 0.
    CIniFile unwritable(CStr::FromUtf8((dir_ / "missing-folder" / "x.ini").string()));
    EXPECT_EQ(unwritable.WriteString(u"s", u"k", u"v"), 0);
}

TEST_F(CIniFileTest, DoublesIgnoreTheUserLocale) {
    Put("[n]\nHalf=1.5\nGrouped=1,5\nEmpty=\nText=abc\nSigned= +2.25e1 \nQuoted=\"0.125\"\n");
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    const std::locale oldGlobal;
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/setup generates de_DE.UTF-8";
    std::locale::global(std::locale("de_DE.UTF-8"));

    CIniFile ini(path_);
    // Reading stops at the first character that does not fit: "1,5" gives 1, where German rules
    // would give 1.5. Empty and missing values give the default, while text gives 0. Outer spaces,
    // a plus sign, an exponent and quotes are accepted, so " +2.25e1 " is 22.5.
    struct { const char16_t* key; double expected; } cases[] = {
        {u"Half", 1.5}, {u"Grouped", 1.0}, {u"Empty", -7.0}, {u"Missing", -7.0},
        {u"Text", 0.0}, {u"Signed", 22.5}, {u"Quoted", 0.125}};
    for (const auto& c : cases) {
        // No case expects 99, so a call that leaves value untouched is noticed.
        double value = 99;
        ini.ReadDouble(u"n", c.key, value, -7.0);
        EXPECT_EQ(value, c.expected) << CStr(c.key).ToUtf8();
    }

    // Setting a named global locale also sets the C locale, so the C locale is put back last.
    std::locale::global(oldGlobal);
    std::setlocale(LC_ALL, oldC.c_str());
}

TEST_F(CIniFileTest, SwapAndClearSections) {
    Put("[Pore]\nUnit=nm\nScale=1\n\n[Size]\nUnit=A\n\n[Keep]\nx=1\n");
    CIniFile ini(path_);
    // The keys change places while the section names stay where they are: Pore now has Unit=A and
    // no Scale.
    ini.SwapSections(u"pore", u"SIZE");
    CStr text;
    ini.ReadString(u"Pore", u"Unit", text, 80, u"");
    EXPECT_EQ(text, u"A");
    ini.ReadString(u"Pore", u"Scale", text, 80, u"gone");
    EXPECT_EQ(text, u"gone");
    ini.ReadString(u"Size", u"Scale", text, 80, u"");
    EXPECT_EQ(text, u"1");

    // A second swap must restore the file byte for byte, including blank lines and section order.
    ini.SwapSections(u"Pore", u"Size");
    EXPECT_EQ(Get(), "[Pore]\nUnit=nm\nScale=1\n\n[Size]\nUnit=A\n\n[Keep]\nx=1\n");

    // With a section that does not exist yet, the keys move over and the first is left empty.
    ini.SwapSections(u"Size", u"New");
    ini.ReadString(u"New", u"Unit", text, 80, u"");
    EXPECT_EQ(text, u"A");
    ini.ReadString(u"Size", u"Unit", text, 80, u"none");
    EXPECT_EQ(text, u"none");

    // Only the named section loses its keys; Keep is read afterwards to show that.
    ini.ClearSection(u"pore");
    ini.ReadString(u"Pore", u"Unit", text, 80, u"none");
    EXPECT_EQ(text, u"none");
    ini.ReadString(u"Keep", u"x", text, 80, u"");
    EXPECT_EQ(text, u"1");
}

TEST_F(CIniFileTest, StoredPathFormsReachTheFile) {
    Put("[public]\nk=v\n");
    // The name written in another case, with Windows separators, finds the same file.
    CIniFile ini(CStr::FromUtf8(dir_.string() + "\\DRAVELIN.INI"));
    // Put wrote Dravelin.ini, so true here means the other spelling was resolved to that file.
    EXPECT_TRUE(ini.Existed());
    CStr text;
    ini.GetString(CIniFile::SECTION_PUBLIC, u"k", text, 10, u"");
    EXPECT_EQ(text, u"v");
}

} // namespace
