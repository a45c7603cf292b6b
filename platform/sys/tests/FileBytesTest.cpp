/*
 * Reads and replaces whole files in temporary folders and checks what is left on disk. The read
 * cases tell regular files from missing ones, folders and FIFOs. The replace cases look at
 * content, mode, links and the number of entries in the folder, then make the write fail in
 * several ways and expect the old file untouched. Permissions, the file-size limit and the signal
 * action changed for a failure are put back before its case returns.
 */
#include "platform/sys/FileBytes.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

TEST(FileBytesTest, OnlyRegularFilesAreReadAndNothingWaits) {
    std::string folder = sys::MakeTempFolder({}, "filebytes-");
    ASSERT_FALSE(folder.empty());
    // The length is given because a plain literal would end at the zero byte.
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
        // The old content shows that a failed read empties the output as well.
        std::string bytes = "stale";
        EXPECT_EQ(sys::ReadFileBytes(folder + c.name, bytes), c.result) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
        EXPECT_EQ(sys::IsReadableRegularFile(folder + c.name), c.regular) << c.name;
    }
    std::filesystem::remove_all(folder);
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts hidden names and folders too, so a leftover temporary file shows up whatever it is
// called.
std::size_t EntriesIn(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

// Keeps the permission, set-id and sticky bits and drops the file type; a failed stat gives 0.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// While it lives, this thread obeys file permissions even as root: its effective capabilities
// lose the ones that override them (the raw calls touch this thread alone).
class ScopedPermissionsObeyed {
public:
    // Saves the current sets before lowering them. If they cannot be read, nothing is changed and
    // the destructor restores nothing.
    ScopedPermissionsObeyed() {
        m_ok = ::syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_ok) return;
        // Version 3 of the interface spreads 64 capability bits over two structures of 32 bits
        // each.
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, m_saved, sizeof reduced);
        // Dividing by 32 picks the structure and the remainder picks the bit: CAP_FOWNER is 3, so
        // bit 3 of the first. The permitted set stays as it was, which lets the destructor raise
        // the effective bits again.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) reduced[cap / 32].effective &= ~(1u << (cap % 32));
        ::syscall(SYS_capset, &m_header, reduced);
    }
    ~ScopedPermissionsObeyed() {
        if (m_ok) ::syscall(SYS_capset, &m_header, m_saved);
    }
    // A copy would put the saved sets back a second time, at its own end.
    ScopedPermissionsObeyed(const ScopedPermissionsObeyed&) = delete;
    ScopedPermissionsObeyed& operator=(const ScopedPermissionsObeyed&) = delete;

private:
    // The 0 is the thread id and stands for the calling thread.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_ok = false;
};

TEST(ReplaceFileBytesTest, TheWholeFileIsReplacedKeepingItsModeAndItsLink) {
    const std::string folder = sys::MakeTempFolder({}, "replacebytes-");
    ASSERT_FALSE(folder.empty());
    const std::string file = folder + "curve.dat";
    ASSERT_TRUE(sys::ReplaceFileBytes(file, std::string("new\0file", 8)));
    EXPECT_EQ(FileText(file), std::string("new\0file", 8));
    EXPECT_EQ(ModeOf(file), 0644u);

    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_TRUE(sys::ReplaceFileBytes(file, "short"));
    EXPECT_EQ(FileText(file), "short");  // nothing of the longer old content is left
    EXPECT_EQ(ModeOf(file), 0600u);
    // The file is the only entry, so no temporary file stayed behind.
    EXPECT_EQ(EntriesIn(folder), 1u);

    const std::string link = folder + "link.dat";
    std::filesystem::create_symlink(file, link);
    ASSERT_TRUE(sys::ReplaceFileBytes(link, "through the link"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(FileText(file), "through the link");
    std::filesystem::remove_all(folder);
}

// Whatever stops the write, the old file stays as it was and no partial file is left beside it.
TEST(ReplaceFileBytesTest, AFailedWriteLeavesTheOldFileAndNothingElse) {
    const std::string bigger(4000, 'n');
    struct Case {
        const char* name;
        // Returns what ReplaceFileBytes returned, so the loop below can expect false from each
        // case.
        std::function<bool(const std::string& folder, const std::string& file)> write;
    };
    const Case cases[] = {
        {"unwritable folder",
         [&](const std::string& folder, const std::string& file) {
             ::chmod(folder.c_str(), 0555);
             // Still in force when the mode is put back; that chmod works because the process owns
             // the folder it made.
             ScopedPermissionsObeyed obeyed;
             const bool written = sys::ReplaceFileBytes(file, bigger);
             ::chmod(folder.c_str(), 0755);
             return written;
         }},
        {"stopped mid-write",
         [&](const std::string&, const std::string& file) {
             // The file-size limit stops the write part-way, as a full disk would.
             auto* previous = std::signal(SIGXFSZ, SIG_IGN);
             rlimit saved{};
             ::getrlimit(RLIMIT_FSIZE, &saved);
             rlimit small = saved;
             // Only the soft limit drops, to 100 bytes against the 4000 to be written. The hard
             // limit stays, so the old value can be set again without privileges. As SIGXFSZ is
             // ignored, the write fails with an error and the process lives on.
             small.rlim_cur = 100;
             ::setrlimit(RLIMIT_FSIZE, &small);
             const bool written = sys::ReplaceFileBytes(file, bigger);
             ::setrlimit(RLIMIT_FSIZE, &saved);
             // The limit is lifted before the signal gets its old action back; in the other order
             // a write in between could end the process.
             std::signal(SIGXFSZ, previous);
             return written;
         }},
        {"folder gone",
         [&](const std::string& folder, const std::string&) { return sys::ReplaceFileBytes(folder + "no/such.dat", bigger); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = sys::MakeTempFolder({}, "replacebytes-");
        ASSERT_FALSE(folder.empty());
        const std::string file = folder + "report.xls";
        // The temporary stream closes at the end of this statement, so the content is in the file
        // before the write is tried.
        std::ofstream(file, std::ios::binary) << "old content";
        EXPECT_FALSE(c.write(folder, file));
        EXPECT_EQ(FileText(file), "old content");
        // For the missing folder this also shows that "no" was not created on the way.
        EXPECT_EQ(EntriesIn(folder), 1u);
        std::filesystem::remove_all(folder);
    }
}

} // namespace
