/*
 * Turns stored Windows-style paths into POSIX ones and finds the entries they mean on a file
 * system that tells case apart. The resolving tests work on a small tree in a temporary folder,
 * and the last one shows how a scope holds on to its answers.
 */
#include "platform/sys/PathMapping.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// The drive letter goes, backslashes turn into slashes and repeated separators become one, so a
// share starts with a single slash.
TEST(PathMapping, StoredPathsMapToPosix) {
    struct Case {
        const char* stored;
        const char* posix;
    } const cases[] = {
        {"C:\\Data\\file.smp", "/Data/file.smp"},
        {"c:/Data/Sub/", "/Data/Sub/"},
        {"C:", "/"},
        {"C:\\", "/"},
        {"\\\\server\\share\\f.txt", "/server/share/f.txt"},
        {"/home/lab/HiHe.smp", "/home/lab/HiHe.smp"},
        {"sub\\f.txt", "sub/f.txt"},
        {"..\\x\\\\f.txt", "../x/f.txt"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(sys::ToPosixPath(c.stored), c.posix) << c.stored;
}

TEST(PathMapping, NamesCompareIgnoringCase) {
    EXPECT_TRUE(sys::NamesEqualNoCase("HiHe.SMP", "hihe.smp"));
    // Folding goes beyond ASCII letters.
    EXPECT_TRUE(sys::NamesEqualNoCase("Ärger.smp", "äRGER.SMP"));
    EXPECT_FALSE(sys::NamesEqualNoCase("HiHe.smp", "HiHe.sm"));
    EXPECT_FALSE(sys::NamesEqualNoCase("a\xff", "a\xfe"));  // malformed bytes stay distinct
}

class ResolvePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = sys::MakeTempFolder("", "map");
        ASSERT_FALSE(root_.empty());
        fs::create_directories(root_ + "Data/HiHe");
        std::ofstream(root_ + "Data/HiHe/Sample1.SMP") << "x";
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string root_;
};

TEST_F(ResolvePathTest, FindsEntriesWhoseNamesDifferOnlyInCase) {
    const std::string file = root_ + "Data/HiHe/Sample1.SMP";
    EXPECT_EQ(sys::ResolvePath(file), file);
    EXPECT_EQ(sys::ResolvePath(root_ + "DATA\\hihe\\sample1.smp"), file);
    EXPECT_EQ(sys::ResolvePath(root_ + "data/HIHE/"), root_ + "Data/HiHe/");
}

TEST_F(ResolvePathTest, KeepsWhatMatchesNothingAsWritten) {
    // A new file in a folder written in another case: the folder is found, the name kept.
    EXPECT_EQ(sys::ResolvePath(root_ + "data\\hihe\\New.SMP"), root_ + "Data/HiHe/New.SMP");
    // After the first folder that matches nothing, the rest of the path stays as written.
    EXPECT_EQ(sys::ResolvePath(root_ + "Missing/hihe/x.smp"), root_ + "Missing/hihe/x.smp");
}

TEST_F(ResolvePathTest, PrefersTheFirstNameInByteOrderWhenSeveralMatch) {
    std::ofstream(root_ + "Data/HiHe/sample1.smp") << "y";
    // "S" is 0x53 and "s" is 0x73, so Sample1.SMP comes first.
    EXPECT_EQ(sys::ResolvePath(root_ + "data/hihe/SAMPLE1.smp"), root_ + "Data/HiHe/Sample1.SMP");
}

TEST_F(ResolvePathTest, ResolvesRelativePathsFromTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(root_);
    std::string resolved = sys::ResolvePath("data\\HIHE\\sample1.smp");
    // The current folder belongs to the whole process, so it is put back before TearDown removes
    // the tree.
    fs::current_path(before);
    EXPECT_EQ(resolved, "Data/HiHe/Sample1.SMP");
}

// A scope answers what it resolved once, missing names included, until the outermost ends.
TEST_F(ResolvePathTest, AScopeAnswersEachPathItResolvedUntilItEnds) {
    const std::string asked = root_ + "data/hihe/SAMPLE2.smp";
    {
        const sys::ResolvedPathScope outer;
        EXPECT_EQ(sys::ResolvePath(asked), root_ + "Data/HiHe/SAMPLE2.smp");
        // This file matches the asked name except for case, so a new lookup would find it; within
        // the scope the earlier answer must stand.
        std::ofstream(root_ + "Data/HiHe/sample2.SMP") << "z";
        {
            const sys::ResolvedPathScope inner;
            EXPECT_EQ(sys::ResolvePath(asked), root_ + "Data/HiHe/SAMPLE2.smp");  // as first answered
        }
        // The end of the inner scope must not drop what the outer one holds.
        EXPECT_EQ(sys::ResolvePath(asked), root_ + "Data/HiHe/SAMPLE2.smp");
    }
    EXPECT_EQ(sys::ResolvePath(asked), root_ + "Data/HiHe/sample2.SMP");  // looked up again
}
