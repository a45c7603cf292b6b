// The program itself, as a process of its own: sent SIGTERM while it idles with its simulated
// unit, it ends through its close path, and the next start finds its message log closed.

#include "app/tests/ShellTestSupport.h"
#include "platform/sys/ProgramFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char kClosed[] = "The program was closed.";
constexpr char kNotClosed[] = "The program did not close properly the last time it ran.";

// The signals a process catches, from its status file.
unsigned long long CaughtSignals(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
    return 0;
}

// Exit code of the program, or -1 when it did not exit normally within the time.
int WaitForExit(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

std::vector<std::string> LogMessages(const std::string& database) {
    std::vector<std::string> messages;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Message FROM VhtAppLog ORDER BY ID", -1, &statement, nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                messages.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return messages;
}

class CScopedEnvironment {
public:
    CScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* before = std::getenv(name)) before_ = before;
        ::setenv(name, value.c_str(), 1);
    }
    ~CScopedEnvironment() {
        if (before_) ::setenv(name_, before_->c_str(), 1);
        else ::unsetenv(name_);
    }
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> before_;
};

class SessionEndTest : public ::testing::Test {
protected:
    SessionEndTest() {
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries", "scripts"})
            std::filesystem::create_directories(folder.File("settings/") + sub);
        std::ofstream(folder.File("settings/dravelin.ini")) << "[Dravelin 1]\nSerial=demo1\n";
        RecordIniFolder(sys::RegistryRoot::CurrentUser, program, folder.File("settings"));
    }
    // Starts the program, lets it reach its loop and idle, sends SIGTERM; its exit code.
    int RunAndTerminate() {
        const std::string path = program.GetFullPath().ToUtf8();
        char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) return -2;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!(CaughtSignals(pid) & (1ull << (SIGTERM - 1))) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Idle: the unit has started (its event log says so) and nothing is left to do.
        while (!UnitStarted() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ::kill(pid, SIGTERM);
        return WaitForExit(pid, std::chrono::seconds(120));
    }

    // The unit's event log (binary records in its hardware folder) holds its start entry.
    bool UnitStarted() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder.File("settings/Dravelin"), error)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::string narrow = "has started";
            std::string wide;
            for (const char c : narrow) wide += std::string{c, '\0'};
            if (bytes.find(narrow) != std::string::npos || bytes.find(wide) != std::string::npos) return true;
        }
        return false;
    }

    CTempFolder folder;
    CScopedRegistry registry{folder.Path()};
    // The restart guard's autostart entry and any crash dump stay in the test's folder.
    CScopedEnvironment config{"XDG_CONFIG_HOME", folder.File("config")};
    CScopedEnvironment state{"XDG_STATE_HOME", folder.File("state")};
    CScopedLockFolder locks{folder.Path()};
    const CFileSpec program{CStr::FromUtf8(sys::ProgramFolder() + "dravelin")};
};

TEST_F(SessionEndTest, SigtermClosesTheProgramAndTheNextStartFindsItsLogClosed) {
    ASSERT_TRUE(std::filesystem::exists(program.GetFullPath().ToUtf8()));
    const std::string database = folder.File("settings/dravelin.DB3");
    // The first start makes the log: no previous run, so nothing closed badly; the second
    // finds the first one's closing entry.
    for (int start = 0; start < 2; ++start) {
        ASSERT_EQ(RunAndTerminate(), 0) << "start " << start;
        const std::vector<std::string> messages = LogMessages(database);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), kClosed) << "start " << start;
        EXPECT_EQ(std::count(messages.begin(), messages.end(), kClosed), start + 1);
        EXPECT_EQ(std::count(messages.begin(), messages.end(), kNotClosed), 0) << "start " << start;
        // The log's journal goes with its connection.
        EXPECT_FALSE(std::filesystem::exists(database + "-journal")) << "start " << start;
    }
}

} // namespace
