#include "app/shell/CMiniDumpClient.h"

#include "app/tests/ShellTestSupport.h"
#include "platform/sys/ProgramFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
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

// Kept from the sanitizers, which would end the process before the fault.
__attribute__((noinline, no_sanitize("undefined", "address"))) void CrashHereWithNullWrite() {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

__attribute__((noinline)) void CrashHereWithAbort() { std::abort(); }

// Runs only as the crashing child of the test below.
TEST(MiniDumpCrashChild, Crashes) {
    const char* folder = std::getenv("DRAVELIN_CRASH_FOLDER");
    const char* kind = std::getenv("DRAVELIN_CRASH_KIND");
    if (!folder || !kind) GTEST_SKIP() << "only as the crash test's child";
    if (!GetMiniDumpClient().StartDumpWriter(folder)) _exit(3);
    if (std::string(kind) == "CrashHereWithAbort") CrashHereWithAbort();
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
                          Case{CrashHereWithAbort, "CrashHereWithAbort"}}) {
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

} // namespace
