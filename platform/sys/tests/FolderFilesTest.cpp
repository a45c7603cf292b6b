#include "platform/sys/FolderFiles.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::int64_t FilesystemSeconds(const fs::path& p) {
    const auto t = fs::last_write_time(p);
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(t).time_since_epoch()).count();
}

} // namespace

// The listing gives each entry's kind and time as std::filesystem does, links followed.
TEST(FolderFiles, EntriesWithKindsAndTimesAsTheFileSystemLibraryGivesThem) {
    const std::string root = sys::MakeTempFolder("", "folder");
    ASSERT_FALSE(root.empty());
    std::ofstream(root + "a.ADP") << "a";
    std::ofstream(root + "b") << "b";
    fs::create_directory(root + "sub");
    fs::create_symlink(root + "a.ADP", root + "link.ADP");
    fs::create_symlink(root + "gone", root + "dangling");
    // Before 1970, with a fraction: cut towards zero, as the library's duration cast does.
    fs::last_write_time(root + "b", std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(-100)) +
                                                             std::chrono::milliseconds(250)));
    std::vector<sys::SFolderEntry> entries;
    ASSERT_TRUE(sys::ListFolderEntries(root, entries));
    std::sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
    ASSERT_EQ(entries.size(), 5u);
    for (const sys::SFolderEntry& e : entries) {
        std::error_code ec;
        EXPECT_EQ(e.regular, fs::is_regular_file(root + e.name, ec)) << e.name;
        if (e.name != "dangling") EXPECT_EQ(e.writeTime, FilesystemSeconds(root + e.name)) << e.name;
    }
    EXPECT_EQ(entries[1].name, "b");
    EXPECT_EQ(entries[1].writeTime, -99);
    EXPECT_FALSE(sys::ListFolderEntries(root + "missing", entries));
    EXPECT_TRUE(entries.empty());
    fs::remove_all(root);
}
