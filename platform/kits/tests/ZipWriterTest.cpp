// The ZIP kit read back by a real reader (Python's zipfile): names, order and bytes as added,
// bytes taken when added, names that would leave the archive's folder refused, and nothing at
// the path unless the archive was closed.
#include "platform/kits/ZipWriter.h"
#include "platform/kits/tests/ReaderOutput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string ZipReadBack(const std::filesystem::path& path, const std::string& python) {
    return kits_test::PythonOutput("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1])\n" + python, path.string());
}

class ZipWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dravelin-zip-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers of an interrupted run go first, since the last test counts what is in the
        // folder and expects nothing.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Put(const std::string& name, const std::string& bytes) {
        const auto path = dir_ / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::filesystem::path dir_;
};

TEST_F(ZipWriterTest, EntriesInOrderWithTheirBytesTakenWhenAdded) {
    const std::string big(300000, 'x');
    const std::string source = Put("source.txt", big);
    const std::string empty = Put("empty.dat", "");
    kits::ZipWriter zip;
    const auto archive = dir_ / "out.zip";
    ASSERT_TRUE(zip.Create(archive.string()));
    ASSERT_TRUE(zip.AddFile("b-big.txt", source));
    // Gone before the archive is written: what was added stays.
    std::filesystem::remove(source);
    // The name is UTF-8. Python's zipfile decodes it that way only when the entry is flagged as
    // UTF-8, so reading it back checks the flag as well as the bytes.
    ASSERT_TRUE(zip.AddBytes("a-\xC3\xA9t\xC3\xA9.ini", "Serial=1\r\n"));
    ASSERT_TRUE(zip.AddFile("c.dat", empty));
    // A source that cannot be read fails this one call and names the file in the error; the
    // archive stays open and closes with its three entries.
    EXPECT_FALSE(zip.AddFile("d.dat", (dir_ / "missing").string()));
    EXPECT_NE(zip.GetLastError().find("missing"), std::string::npos);
    // One name once.
    EXPECT_FALSE(zip.AddBytes("c.dat", "again"));
    // Three entries have been accepted by now, yet the path stays empty until Close.
    EXPECT_FALSE(std::filesystem::exists(archive));
    ASSERT_TRUE(zip.Close()) << zip.GetLastError();
    EXPECT_FALSE(zip.IsOpen());
    // testzip answers None when the checksums of all entries match. The 300,000 equal bytes also
    // show that a compressible file is stored deflated.
    EXPECT_EQ(ZipReadBack(archive, "print(z.testzip())\nprint([i.filename for i in z.infolist()])\n"
                                   "print(len(z.read('b-big.txt')), z.read('b-big.txt') == b'x' * 300000)\n"
                                   "print(z.read('a-\\u00e9t\\u00e9.ini'), z.read('c.dat'))\n"
                                   "print(z.getinfo('b-big.txt').compress_type == zipfile.ZIP_DEFLATED)"),
              "None\n['b-big.txt', 'a-\xC3\xA9t\xC3\xA9.ini', 'c.dat']\n300000 True\nb'Serial=1\\r\\n' b''\nTrue\n");
}

// Covers the edges of the name rule: 255 bytes pass and 256 do not, and two dots are refused as a
// whole name but accepted as the start of "..hidden".
TEST_F(ZipWriterTest, NamesThatWouldLeaveTheTopFolderAreRefused) {
    for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("a/b"), std::string("/abs"),
                                    std::string("a\\b"), std::string("C:x"), std::string("tab\tname"), std::string(256, 'n')})
        EXPECT_FALSE(kits::ZipWriter::IsPlainEntryName(name)) << name;
    for (const std::string& name : {std::string("cal4711.dat"), std::string("..hidden"), std::string("{A-B}"), std::string(255, 'n')})
        EXPECT_TRUE(kits::ZipWriter::IsPlainEntryName(name)) << name;

    kits::ZipWriter zip;
    ASSERT_TRUE(zip.Create((dir_ / "out.zip").string()));
    // A refused name leaves the archive usable: the next entry goes in, and it is the only one the
    // reader lists.
    EXPECT_FALSE(zip.AddBytes("../escape.txt", "x"));
    EXPECT_EQ(zip.GetLastError(), "refused entry name");
    ASSERT_TRUE(zip.AddBytes("inside.txt", "x"));
    ASSERT_TRUE(zip.Close());
    EXPECT_EQ(ZipReadBack(dir_ / "out.zip", "print(z.namelist())"), "['inside.txt']\n");
}

TEST_F(ZipWriterTest, AnArchiveNotClosedOrNotWritableLeavesNothing) {
    const auto archive = dir_ / "kept.zip";
    {
        // The inner scope destroys the writer while its archive is still open, which must not
        // leave a file.
        kits::ZipWriter zip;
        ASSERT_TRUE(zip.Create(archive.string()));
        ASSERT_TRUE(zip.AddBytes("a.txt", "a"));
    }
    EXPECT_FALSE(std::filesystem::exists(archive));

    // A folder that does not exist: the archive cannot be written when it is closed.
    kits::ZipWriter zip;
    const auto nowhere = dir_ / "missing" / "out.zip";
    // Either Create or Close may be the call that notices the missing folder. Both are accepted,
    // as long as an error text is set and no file appears.
    if (zip.Create(nowhere.string())) {
        ASSERT_TRUE(zip.AddBytes("a.txt", "a"));
        EXPECT_FALSE(zip.Close());
    }
    EXPECT_FALSE(zip.GetLastError().empty());
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_FALSE(zip.Create(""));
    // After a failed Create no archive is open, so adding and closing fail too.
    EXPECT_FALSE(zip.AddBytes("a.txt", "a"));
    EXPECT_FALSE(zip.Close());
    // Counting the whole folder also catches temporary files under other names.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator{}), 0);
}

} // namespace
