/*
 * Checks that the program's folder and base name join into an existing path, and that the file
 * version begins with the product version.
 */
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/VersionInfo.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(ProgramFolder, IsTheFolderOfTheRunningExecutable) {
    const std::string& folder = sys::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::exists(folder + sys::ProgramBaseName()));
}

TEST(VersionInfo, ComesFromTheBuild) {
    EXPECT_EQ(sys::ProductName(), "Dravelin");
    EXPECT_EQ(sys::FileVersion().rfind(sys::ProductVersion(), 0), 0u);
}
