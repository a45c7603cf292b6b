// Start-up of the program to its first idle pass (the real defaults, file subsystem, message log
// and crash handler over an installed .INI folder), against a bare frame window opened by the
// window layer and pumped to its first idle pass, both measured in the same run. Shut-down is
// reported on its own (exit_ms). Target: start-up within 3 times the bare window.

#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/CDVLApp.h"
#include "datafiles/CDefaults.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Registry.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Messages.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// An installation in a temporary folder: the .INI file with the document folders beside it,
// recorded per user in a registry of its own, as the program finds it on every start after
// the first.
std::string Install(const std::string& folder) {
    setenv("DRAVELIN_REGISTRY_USER", (folder + "/user.reg").c_str(), 1);
    setenv("DRAVELIN_REGISTRY_MACHINE", (folder + "/machine.reg").c_str(), 1);
    setenv("DRAVELIN_LOCK_DIR", folder.c_str(), 1);
    for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries", "scripts"})
        std::filesystem::create_directories(folder + "/" + sub);
    std::ofstream(folder + "/" + sys::ProgramBaseName() + ".ini") << "[private]\n";
    const CFileSpec program(CStr::FromUtf8(sys::ProgramFolder() + sys::ProgramBaseName()));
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
    std::string pattern = (std::filesystem::temp_directory_path() / "dravelin-bench-XXXXXX").string();
    const std::string folder = Install(mkdtemp(pattern.data()));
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

} // namespace
