#include "platform/sys/FileBytes.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(FileBytesTest, OnlyRegularFilesAreReadAndNothingWaits) {
    std::string folder = sys::MakeTempFolder({}, "filebytes-");
    ASSERT_FALSE(folder.empty());
    std::ofstream(folder + "file", std::ios::binary) << std::string("a\0b", 3);
    std::filesystem::create_directory(folder + "folder");
    // A FIFO without a writer: opening it for reading the ordinary way waits for ever.
    ASSERT_EQ(::mkfifo((folder + "fifo").c_str(), 0600), 0);

    struct Case {
        const char* name;
        sys::FileReadResult result;
        std::string bytes;
        bool regular;
    };
    const Case cases[] = {
        {"file", sys::FileReadResult::Read, std::string("a\0b", 3), true},
        {"missing", sys::FileReadResult::Missing, "", false},
        {"folder", sys::FileReadResult::Unreadable, "", false},
        {"fifo", sys::FileReadResult::Unreadable, "", false},
    };
    for (const Case& c : cases) {
        std::string bytes = "stale";
        EXPECT_EQ(sys::ReadFileBytes(folder + c.name, bytes), c.result) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
        EXPECT_EQ(sys::IsReadableRegularFile(folder + c.name), c.regular) << c.name;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
