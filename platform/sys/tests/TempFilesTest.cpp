/*
 * Checks the names, place and access rights of new temporary files and folders, and that failure
 * gives an empty string.
 */
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

TEST(TempFiles, TempFolderIsAFolderEndingWithASeparator) {
    std::string folder = sys::TempFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST(TempFiles, EachCallMakesANewEmptyFileAndFolder) {
    std::string folder = sys::MakeTempFolder("", "tmp");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    // Only the owner may list, enter or change the folder.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::set<std::string> names;
    for (int i = 0; i < 5; ++i) {
        std::string file = sys::MakeTempFile(folder, "vht");
        ASSERT_FALSE(file.empty());
        // `folder` ends with a slash, so its parent_path is the folder itself without that slash.
        EXPECT_EQ(fs::path(file).parent_path(), fs::path(folder).parent_path());
        EXPECT_EQ(fs::path(file).filename().string().rfind("vht", 0), 0u);
        EXPECT_EQ(fs::path(file).extension(), ".TMP");
        EXPECT_EQ(fs::file_size(file), 0u);
        names.insert(file);
    }
    // A set drops duplicates, so five entries mean five different names.
    EXPECT_EQ(names.size(), 5u);
    fs::remove_all(folder);
}

TEST(TempFiles, FailsInAMissingFolder) {
    // Cleared first, so that ENOENT below can only come from this call.
    errno = 0;
    EXPECT_EQ(sys::MakeTempFile("/nonexistent-dravelin-folder", "vht"), "");
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(sys::MakeTempFolder("/nonexistent-dravelin-folder", "x"), "");
}
