#include "app/shell/CMiniDumpClient.h"

#include "app/tests/ShellTestSupport.h"
#include "platform/sys/FileSizeSignal.h"
#include "platform/sys/ProgramFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

TEST(MiniDumpRequest, LayoutIsPinned) {
    minidump::SDumpRequest r;
    r.dumpType = 0x4;
    r.threadId = 0x11223344;
    r.processId = 0x55667788;
    r.failingThreadId = 0x01020304;
    r.address = 0x00007FFF12345678ull;
    r.signal = 11;
    std::uint8_t bytes[minidump::kRequestSize];
    minidump::EncodeRequest(r, bytes);
    const std::uint8_t golden[minidump::kRequestSize] = {
        0xEF, 0xCD, 0xDC, 0xFE, 0x04, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55, 2, 0, 0, 0,
        0x04, 0x03, 0x02, 0x01, 0x78, 0x56, 0x34, 0x12, 0xFF, 0x7F, 0, 0, 11, 0, 0, 0, 0x10, 0x32, 0x23, 0x01};
    EXPECT_EQ(std::memcmp(bytes, golden, sizeof golden), 0);
    minidump::SDumpRequest back;
    ASSERT_TRUE(minidump::DecodeRequest(bytes, back));
    EXPECT_EQ(back.address, r.address);
    EXPECT_EQ(back.failingThreadId, r.failingThreadId);
    bytes[36] = 0;  // a block without its end marker is no request
    EXPECT_FALSE(minidump::DecodeRequest(bytes, back));
    const std::uint8_t empty[minidump::kRequestSize] = {};
    EXPECT_FALSE(minidump::DecodeRequest(empty, back));
}

TEST(MiniDumpRequest, DumpTypeTakesOneExactName) {
    EXPECT_EQ(minidump::DumpTypeFromName("MiniDumpWithHandleData"), 0x4u);
    EXPECT_EQ(minidump::DumpTypeFromName("MiniDumpNormal"), 0x0u);
    EXPECT_EQ(minidump::DumpTypeFromName("MiniDumpValidTypeFlags"), 0x1FFFFFu);
    EXPECT_EQ(minidump::DumpTypeFromName("minidumpwithhandledata"), 0x2u);
    EXPECT_EQ(minidump::DumpTypeFromName("MiniDumpNormal|MiniDumpWithDataSegs"), 0x2u);
    EXPECT_EQ(minidump::DumpTypeFromName(nullptr), 0x2u);
}

volatile bool gCrashReturned = false;

// The fault of a null write, raised as such: a real null write is undefined behaviour that an
// optimising build may turn into another signal or drop, and the sanitizers would end the
// process before it.
__attribute__((noinline)) void CrashHereWithNullWrite() {
    std::raise(SIGSEGV);
    gCrashReturned = true;  // keeps the call from being a tail call, so this frame stays
}

__attribute__((noinline)) void CrashHereWithAbort() { std::abort(); }

// Recurses until the stack is gone; the frame's buffer makes that quick.
volatile bool gNeverStop = false;
__attribute__((noinline, no_sanitize("address"))) int CrashHereWithStackOverflow(int depth) {
    if (gNeverStop) return 0;
    volatile char frame[1024];
    frame[depth % sizeof frame] = static_cast<char>(depth);
    return CrashHereWithStackOverflow(depth + 1) + frame[0];
}
void OverflowTheStack() { (void)CrashHereWithStackOverflow(0); }

// Runs only as the crashing child of the test below.
TEST(MiniDumpCrashChild, Crashes) {
    const char* folder = std::getenv("DRAVELIN_CRASH_FOLDER");
    const char* kind = std::getenv("DRAVELIN_CRASH_KIND");
    if (!folder || !kind) GTEST_SKIP() << "only as the crash test's child";
    if (!GetMiniDumpClient().StartDumpWriter(folder)) _exit(3);
    if (std::string(kind) == "CrashHereWithAbort") CrashHereWithAbort();
    if (std::string(kind) == "CrashHereWithStackOverflow") OverflowTheStack();
    CrashHereWithNullWrite();
    _exit(4);
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A child arms the crash handler and crashes; the writer leaves one dump naming the crashing
// function, and the child ends with exit code 1 well within 10 s.
TEST(MiniDumpClient, CrashingChildLeavesADumpAndExitsWithOne) {
    const std::string writer = sys::ProgramFolder() + "minidump";
    if (access(writer.c_str(), X_OK) != 0) GTEST_FAIL() << "the dump writer was not built at " << writer;
    struct Case {
        void (*crash)();
        const char* frame;
    };
    for (const Case& c : {Case{CrashHereWithNullWrite, "CrashHereWithNullWrite"},
                          Case{CrashHereWithAbort, "CrashHereWithAbort"},
                          Case{OverflowTheStack, "CrashHereWithStackOverflow"}}) {
        SCOPED_TRACE(c.frame);
        CTempFolder folder;
        std::filesystem::create_symlink(writer, folder.File("minidump"));
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            // A fresh process of this program whose sanitizers leave the fatal signals to us.
            setenv("ASAN_OPTIONS", "handle_segv=0:handle_sigbus=0:handle_abort=0:allow_user_segv_handler=1", 1);
            setenv("UBSAN_OPTIONS", "handle_segv=0:handle_abort=0", 1);
            setenv("VHT_MINI_DUMP_TYPE", "MiniDumpNormal", 1);
            setenv("DRAVELIN_CRASH_FOLDER", (folder.Path() + "/").c_str(), 1);
            setenv("DRAVELIN_CRASH_KIND", c.frame, 1);
            execl("/proc/self/exe", "app_tests", "--gtest_filter=MiniDumpCrashChild.*", nullptr);
            _exit(5);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_LT(seconds, 10.0);
        std::vector<std::filesystem::path> dumps;
        for (const auto& e : std::filesystem::directory_iterator(folder.File("dumps"))) dumps.push_back(e.path());
        ASSERT_EQ(dumps.size(), 1u);
        const std::string dump = ReadAll(dumps[0]);
        const std::size_t crashed = dump.find("(crashed)");
        ASSERT_NE(crashed, std::string::npos);
        EXPECT_NE(dump.find(c.frame, crashed), std::string::npos) << dump.substr(0, 3000);
        EXPECT_NE(dump.find("memory map"), std::string::npos);
        EXPECT_NE(dump.find("rip "), std::string::npos);
    }
}

// Runs only as the child of the test below: SIGXFSZ set aside as the program sets it, then the
// dump writer started.
TEST(MiniDumpWriterChild, Starts) {
    const char* folder = std::getenv("DRAVELIN_DUMP_WRITER_FOLDER");
    if (!folder) GTEST_SKIP() << "only as the writer test's child";
    sys::SetFileSizeSignalAside();
    if (!GetMiniDumpClient().StartDumpWriter(folder)) _exit(3);
    GetMiniDumpClient().Close();
    _exit(0);
}

// The program ignores SIGXFSZ, and an ignored signal stays ignored across exec: the dump writer
// it starts gets the default back, as its session would give it.
TEST(MiniDumpClient, TheWriterStartsWithTheFileSizeSignalAtItsDefault) {
    CTempFolder folder;
    // A writer that notes the signals it was started ignoring.
    const std::string writer = folder.File("minidump");
    std::ofstream(writer) << "#!/bin/sh\ngrep '^SigIgn:' /proc/$$/status > \"${1%/*}/ignored\"\n";
    chmod(writer.c_str(), 0755);
    const pid_t child = fork();
    if (child == 0) {
        setenv("DRAVELIN_DUMP_WRITER_FOLDER", (folder.Path() + "/").c_str(), 1);
        execl("/proc/self/exe", "app_tests", "--gtest_filter=MiniDumpWriterChild.*", nullptr);
        _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the writer was not started";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string line;
    while (line.empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(folder.File("ignored"));
        std::getline(in, line);
    }
    ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << "the writer did not run";
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u) << line;
}

// Dumps go beside the program, or without a writable program folder into the user's state
// folder; a folder someone else owns or may enter is refused.
TEST(MiniDumpFolder, OwnPrivateFolderOrNone) {
    CTempFolder root;
    const std::string state = root.File("state");
    struct Setting {
        const char* name;
        std::string shared;      // the block's file
        const char* xdgState;    // null: unset
        std::string expected;    // empty: refused
        std::function<void(const std::string&)> prepare;  // given the expected folder
    };
    auto makeWith = [](mode_t mode) {
        return [mode](const std::string& f) {
            std::filesystem::create_directories(f);
            chmod(f.c_str(), mode);
        };
    };
    const Setting settings[] = {
        {"beside the program", root.File("vht-minidump"), nullptr, root.File("dumps"), nullptr},
        {"state folder made", "/proc/self/fd/7", state.c_str(), state + "/dravelin/dumps", nullptr},
        {"state folder kept", "/proc/self/fd/7", state.c_str(), state + "/dravelin/dumps", makeWith(0700)},
        {"open to others", "/proc/self/fd/7", state.c_str(), "", makeWith(0755)},
        // Only root can give a folder away; anyone else checks the other cases.
        {"another user's", "/proc/self/fd/7", state.c_str(), geteuid() == 0 ? "" : state + "/dravelin/dumps",
         [&](const std::string& f) {
             makeWith(0700)(f);
             if (geteuid() == 0) {
                 ASSERT_EQ(chown(f.c_str(), 65534, 65534), 0);
             }
         }},
        {"a link to a folder", "/proc/self/fd/7", state.c_str(), "",
         [&](const std::string& f) {
             std::filesystem::create_directories(root.File("elsewhere"));
             chmod(root.File("elsewhere").c_str(), 0700);
             std::filesystem::create_directories(std::filesystem::path(f).parent_path());
             std::filesystem::create_directory_symlink(root.File("elsewhere"), f);
         }},
        {"relative state folder is ignored", "/proc/self/fd/7", "relative", root.File("home/.local/state/dravelin/dumps"),
         nullptr},
    };
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    const char* xdg = std::getenv("XDG_STATE_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    setenv("HOME", root.File("home").c_str(), 1);
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        std::filesystem::remove_all(state);
        std::filesystem::remove_all(root.File("dumps"));
        if (s.xdgState) setenv("XDG_STATE_HOME", s.xdgState, 1);
        else unsetenv("XDG_STATE_HOME");
        const std::string folder = s.expected.empty() ? state + "/dravelin/dumps" : s.expected;
        if (s.prepare) s.prepare(folder);
        EXPECT_EQ(minidump::DumpFolder(s.shared), s.expected);
        if (!s.expected.empty()) {
            struct stat info;
            ASSERT_EQ(lstat(s.expected.c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0700u);
        }
    }
    if (xdg) setenv("XDG_STATE_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_STATE_HOME");
    if (home) setenv("HOME", savedHome.c_str(), 1);
    else unsetenv("HOME");
}

// The writer attaches only to its parent: a request naming another process is refused.
TEST(MiniDumpClient, WriterRefusesAProcessThatIsNotItsParent) {
    const std::string writer = sys::ProgramFolder() + "minidump";
    if (access(writer.c_str(), X_OK) != 0) GTEST_FAIL() << "the dump writer was not built at " << writer;
    CTempFolder folder;
    minidump::SDumpRequest request;
    request.processId = 1;  // not the writer's parent: this test is
    request.threadId = 1;
    request.failingThreadId = 1;
    std::uint8_t block[minidump::kBlockSize] = {};
    minidump::EncodeRequest(request, block);
    std::ofstream(folder.File("vht-minidump"), std::ios::binary).write(reinterpret_cast<const char*>(block), sizeof block);
    int wake[2], done[2];
    ASSERT_EQ(pipe(wake), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(wake[1]);
        close(done[0]);
        const std::string in = std::to_string(wake[0]), out = std::to_string(done[1]);
        execl(writer.c_str(), "minidump", folder.File("vht-minidump").c_str(), "vht-minidump-1", in.c_str(), out.c_str(),
              nullptr);
        _exit(5);
    }
    close(wake[0]);
    close(done[1]);
    const char one = 1;
    ASSERT_EQ(write(wake[1], &one, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(wake[1]);
    close(done[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(!std::filesystem::exists(folder.File("dumps")) || std::filesystem::is_empty(folder.File("dumps")));
}

} // namespace
