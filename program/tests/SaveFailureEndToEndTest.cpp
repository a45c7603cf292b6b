// Save As of a sample and of a user-defined report where the write fails for real: a folder the
// user may not write in, a disk with no room left, a file-size limit. Each row runs in a process
// of its own, made so by the kernel (an unprivileged user namespace, a small memory file system
// in a mount namespace, RLIMIT_FSIZE), since root, as CI runs, passes permission checks. The
// user reads the cause, is offered a retry only for the full disk, and the folder holds the
// earlier files byte for byte and no new or partial file.
#include "program/tests/ProgramFrameFixture.h"

#include "editor/containers/CContainer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr const char* kRowVariable = "DRAVELIN_SAVE_FAILURE";
constexpr const char* kFolderVariable = "DRAVELIN_SAVE_FAILURE_FOLDER";
// Above a new container file's header and directory (14,540 bytes), below any document.
constexpr rlim_t kFileSizeLimit = 15000;

struct SFailureRow {
    const char* name;
    const char* cause;  // what the user reads
    bool retryOffered;
};
const SFailureRow kRows[] = {
    {"read-only folder", "you may not write in its folder", false},
    {"no room", "There is no room left on the disk", true},
    {"file-size limit", "would be larger than its disk", false},
};

std::string FailureFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs `command` through the shell: its exit status, its output in `output`.
int RunShell(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the user is shown and asked: questions about replacing a file are answered Yes, a retry
// Cancel (the cause stays).
class CAnsweringLogSink : public CKeepingLogSink {
public:
    CAnsweringLogSink(std::vector<std::u16string>* shown, int* retries) : CKeepingLogSink(shown), m_retries(retries) {}
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window* owner) override {
        CKeepingLogSink::ShowEntry(entry, owner);
        if (entry.kind != ELogKind::OkCancel) return kAnswerFirst;
        ++*m_retries;
        return kAnswerCancel;
    }

private:
    int* m_retries;
};

class SaveFailureEndToEnd : public ProgramFrameFixture {
protected:
    void SetUp() override {
        if (!std::getenv(kRowVariable)) return;  // the parent only starts processes
        ProgramFrameFixture::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(InstallMessageLog(std::make_unique<CAnsweringLogSink>(&shown, &retries)), 3);
    }
    void TearDown() override {
        if (!frame) return;
        CloseMessageLog();
        ProgramFrameFixture::TearDown();
    }

    // The document window made last.
    CContainer* NewestWindow() const {
        const std::vector<IEditorContainer*> open = frame->GetContainers();
        return open.empty() ? nullptr : dynamic_cast<CContainer*>(open.back());
    }
    // File > New (a sample) or File > New User-Defined Report over the example script.
    CContainer* NewDocument(bool userReport) {
        chosen = root_ / "ini" / "scripts" / "StraightLine.py";
        EXPECT_TRUE(ui::test::ChooseMenuItem(*frame, userReport ? 1296 : 1293));
        ui::test::ProcessPending();
        return NewestWindow();
    }
    // Closes the document window made last, unsaved changes and all.
    void CloseNewestWindow() {
        CContainer* window = NewestWindow();
        ASSERT_NE(window, nullptr);
        window->SetModified(false);
        window->SendMessage(ui::WM_CLOSE);
        ui::test::ProcessPending();
    }
    // File > Save As of the window, the file dialog answered with `file`.
    void SaveAs(CContainer& window, const std::filesystem::path& file) {
        chosen = file;
        window.ActivateFrame();
        EXPECT_TRUE(ui::test::ChooseMenuItem(*frame, 1000));
        ui::test::ProcessPending();
    }

    std::vector<std::u16string> shown;
    int retries = 0;
};

// The parent: one process a row, each made as its failure needs.
TEST_F(SaveFailureEndToEnd, EachFailedSaveNamesItsCauseAndLeavesTheFolderAsItWas) {
    std::string output;
    if (RunShell("unshare --user true", output) != 0) GTEST_SKIP() << "no user namespaces here: " << output;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string test = Quoted(self) + " --gtest_also_run_disabled_tests"
                             " --gtest_filter=SaveFailureEndToEnd.DISABLED_InAProcessOfItsOwn";
    CTempFolder mountPoint;
    for (const SFailureRow& row : kRows) {
        SCOPED_TRACE(row.name);
        std::string command = std::string(kRowVariable) + "=" + Quoted(row.name) + " ";
        if (std::string(row.name) == "read-only folder") {
            // Mapped to an ordinary user: the kernel applies the folder's permissions.
            command += "unshare --user --map-user=1000 " + test;
        } else if (std::string(row.name) == "no room") {
            command += std::string(kFolderVariable) + "=" + Quoted(mountPoint.Path()) +
                       " unshare --user --map-root-user --mount sh -c 'mount -t tmpfs -o size=256k tmpfs \"$0\" && exec \"$@\"' " +
                       Quoted(mountPoint.Path()) + " " + test;
        } else {
            command += test;
        }
        const int status = RunShell(command, output);
        EXPECT_TRUE(status == 0 && output.find("[  PASSED  ] 1 test") != std::string::npos) << output;
    }
}

// One row, in a process of its own (started by the test above).
TEST_F(SaveFailureEndToEnd, DISABLED_InAProcessOfItsOwn) {
    const char* name = std::getenv(kRowVariable);
    ASSERT_NE(name, nullptr);
    const SFailureRow* row = nullptr;
    for (const SFailureRow& r : kRows)
        if (std::string(r.name) == name) row = &r;
    ASSERT_NE(row, nullptr) << name;
    const char* given = std::getenv(kFolderVariable);
    const std::filesystem::path folder = given ? std::filesystem::path(given) : root_ / "out";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    std::filesystem::copy_file(std::filesystem::path(DRAVELIN_SOURCE_DIR) / "udr" / "examples" / "StraightLine.py",
                               root_ / "ini" / "scripts" / "StraightLine.py");

    // The earlier files, saved while the folder could take them.
    const char* extensions[] = {".SMP", ".UDR"};
    std::map<std::string, std::string> earlier;
    for (const char* extension : extensions) {
        CContainer* window = NewDocument(std::string(extension) == ".UDR");
        ASSERT_NE(window, nullptr) << extension;
        SaveAs(*window, folder / (std::string("OLD") + extension));
        // Saved under a name, the document shows in a window of its own.
        CloseNewestWindow();
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) earlier[entry.path().filename().string()] = FailureFileBytes(entry.path());
    ASSERT_TRUE(earlier.count("OLD.SMP") && earlier.count("OLD.UDR")) << "the earlier files were not saved";
    ASSERT_TRUE(shown.empty()) << CStr(shown.front()).ToUtf8();

    // The failure.
    std::filesystem::path filler = folder / "filler";
    if (row->retryOffered) {
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {}
        ASSERT_EQ(errno, ENOSPC) << "the folder is not on a small file system";
        ::close(fd);
    } else if (std::string(row->name) == "read-only folder") {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                 std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
        ASSERT_NE(::access(folder.c_str(), W_OK), 0) << "the folder is writable: the process is not an ordinary user";
    } else {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = kFileSizeLimit;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }

    for (const char* extension : extensions) {
        for (const char* target : {"OLD", "NEW"}) {
            SCOPED_TRACE(std::string(target) + extension);
            CContainer* window = NewDocument(std::string(extension) == ".UDR");
            ASSERT_NE(window, nullptr);
            shown.clear();
            retries = 0;
            SaveAs(*window, folder / (std::string(target) + extension));
            std::string told;
            for (const auto& text : shown) told += CStr(text).ToUtf8() + "\n";
            EXPECT_NE(told.find(row->cause), std::string::npos) << told;
            EXPECT_EQ(told.find("Access to"), std::string::npos) << told;
            EXPECT_EQ(retries, row->retryOffered ? 1 : 0) << told;
            CloseNewestWindow();
        }
    }

    // The documents as they were, and nothing new beside them. The folder's file list database
    // is the program's cache of the folder, not a document; SQLite rolls back what it began.
    const auto document = [](const std::filesystem::path& file) { return file.filename().string().rfind("VHTDIR.DB3", 0) != 0; };
    std::map<std::string, std::string> now;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path() != filler && document(entry.path())) now[entry.path().filename().string()] = FailureFileBytes(entry.path());
    for (const auto& [file, bytes] : earlier) {
        if (!document(file)) continue;
        ASSERT_TRUE(now.count(file)) << file << " is gone";
        EXPECT_TRUE(now[file] == bytes) << file << " changed";
    }
    for (const auto& [file, bytes] : now) EXPECT_TRUE(earlier.count(file)) << file << " was left behind (" << bytes.size() << " bytes)";
    // Writable again, so that the folder can be removed.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
}

} // namespace
