// Start-up of the program to its first idle pass, two ways, each in the same run as what it is
// compared with. BM_ProcessStartToFirstIdle starts the program as a process (the start-up
// probe: `main`'s steps over an installed .INI folder) against a bare Qt application opening one
// main window; the target is within 1.5 times. BM_StartupToFirstIdle repeats the application
// object's start inside one process against a bare frame window of the window layer, which
// leaves out everything both share (loading, the Qt application, fonts) and so shows what the
// shell's own steps cost; shut-down is reported on its own (exit_ms).

#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/CDVLApp.h"
#include "datafiles/CDefaults.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Registry.h"
#include "platform/sys/TempFiles.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Messages.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// A new folder of the user's own for one installation (without the trailing "/").
std::string TempFolder() {
    std::string folder = sys::MakeTempFolder({}, "dravelin-bench-");
    if (folder.empty()) std::abort();
    folder.pop_back();
    return folder;
}

// An installation in a temporary folder: the .INI file with the document folders beside it,
// recorded per user in a registry of its own, as the program finds it on every start after
// the first.
std::string Install(const std::string& folder, const std::string& programName = sys::ProgramBaseName()) {
    setenv("DRAVELIN_REGISTRY_USER", (folder + "/user.reg").c_str(), 1);
    setenv("DRAVELIN_REGISTRY_MACHINE", (folder + "/machine.reg").c_str(), 1);
    setenv("DRAVELIN_LOCK_DIR", folder.c_str(), 1);
    for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries", "scripts"})
        std::filesystem::create_directories(folder + "/" + sub);
    std::ofstream(folder + "/" + programName + ".ini") << "[private]\n";
    const CFileSpec program(CStr::FromUtf8(sys::ProgramFolder() + programName));
    sys::RegistryWriteString(sys::RegistryRoot::CurrentUser, IniRegistryKey(program).Str(), program.GetFolderPath().Str(),
                             CStr::FromUtf8(folder + "/").Str());
    return folder;
}

// Pumps until the first idle pass.
void RunToFirstIdle() {
    auto& app = ui::Application::Instance();
    app.SetIdleHandler([&](long) {
        app.PostQuitMessage(0);
        return false;
    });
    app.Run();
    app.SetIdleHandler(nullptr);
}

// The next start of an installation comes some time after the last exit. Settings files written
// in the last seconds are re-read on every access (their times tick too coarsely to trust), so a
// start right behind an exit that wrote them would measure a case no user meets: wait until the
// files the exit wrote have settled.
void LetSettingsSettle(const std::string& folder) {
    const auto settled = std::filesystem::file_time_type::clock::now() - std::chrono::milliseconds(3100);
    auto newest = std::filesystem::file_time_type::min();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && (entry.path().extension() == ".ini" || entry.path().extension() == ".reg"))
            newest = std::max(newest, entry.last_write_time());
    if (newest > settled) std::this_thread::sleep_for(newest - settled);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_StartupToFirstIdle(benchmark::State& state) {
    ui::Application::Instance();
    const std::string folder = Install(TempFolder());
    double shell = 0, bare = 0, exit = 0, first = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            ui::FrameWindow frame;
            frame.CreateFrame(u"Bare", ui::Rect{0, 0, 1024, 720});
            frame.ShowWindow(ui::SW_SHOWNORMAL);
            RunToFirstIdle();
            bare += Seconds(start);
        }

        start = std::chrono::steady_clock::now();
        {
            ScopedMessageLog log;
            CDVLApp app;
            if (!app.InitInstance()) {
                state.SkipWithError(IsMessageLogReady() ? "start-up stopped" : "message log not ready");
                break;
            }
            RunToFirstIdle();
            const double s = Seconds(start);
            if (shell == 0) first = s;
            shell += s;
            state.SetIterationTime(s);
            // Shut-down is measured on its own: it is not part of getting to work.
            start = std::chrono::steady_clock::now();
            CloseMessageLog();  // as closing the main window does, so the next start is a normal one
            app.ExitInstance();
            exit += Seconds(start);
            CMainFrameBase::ResetClosing();
        }
        LetSettingsSettle(folder);
    }
    state.counters["bare_ms"] = 1000.0 * bare / static_cast<double>(state.iterations());
    state.counters["ratio"] = bare > 0 ? shell / bare : 0;
    // The process's first start also starts the crash-report writer, which later starts find armed.
    state.counters["first_ms"] = 1000.0 * first;
    state.counters["exit_ms"] = 1000.0 * exit / static_cast<double>(state.iterations());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartupToFirstIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Runs a probe program of the benchmark's folder; answers the time from just before it was
// started to its first idle pass, or a negative number when it failed.
double ProbeSeconds(const std::string& name) {
    const std::string path = sys::ProgramFolder() + name;
    int out[2];
    if (::pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    timespec before{};
    clock_gettime(CLOCK_MONOTONIC, &before);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const long long idle = std::atoll(text.c_str());
    const long long start = static_cast<long long>(before.tv_sec) * 1000000000LL + before.tv_nsec;
    return idle > start ? static_cast<double>(idle - start) / 1e9 : -1;
}

// The whole start of the program as a process (loading, the application object, every start-up
// step) to its first idle pass, against a bare Qt application opening one main window, each
// started as a process of its own, alternately, in the same run.
void BM_ProcessStartToFirstIdle(benchmark::State& state) {
    const std::string folder = Install(TempFolder(), "startup_probe");
    // One start of each before timing: the first start of an installation writes its settings,
    // and the system's file cache is then as on any later start.
    if (ProbeSeconds("startup_probe") < 0 || ProbeSeconds("bare_qt_probe") < 0) {
        state.SkipWithError("a start-up probe failed");
        std::filesystem::remove_all(folder);
        return;
    }
    LetSettingsSettle(folder);
    double program = 0, bare = 0;
    for (auto _ : state) {
        const double b = ProbeSeconds("bare_qt_probe");
        const double p = ProbeSeconds("startup_probe");
        if (b < 0 || p < 0) {
            state.SkipWithError("a start-up probe failed");
            break;
        }
        bare += b;
        program += p;
        state.SetIterationTime(p);
        LetSettingsSettle(folder);
    }
    state.counters["bare_qt_ms"] = 1000.0 * bare / static_cast<double>(state.iterations());
    state.counters["ratio"] = bare > 0 ? program / bare : 0;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ProcessStartToFirstIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
