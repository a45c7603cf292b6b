// Start-up of the application shell to its first idle pass, against a bare frame window opened
// by the window layer and pumped to its first idle pass, both measured in the same run.
// Target: the shell within 3 times the bare window.

#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/CDVLApp.h"
#include "app/shell/IAppDefaults.h"
#include "foundation/LogDispatch.h"
#include "logging/CLogUI.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Messages.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class CBenchDefaults : public IAppDefaults {
public:
    explicit CBenchDefaults(const std::string& ini) : ini_(CStr::FromUtf8(ini)) {}
    bool IsValid() const override { return true; }
    CFileSpec GetIniSpec() const override { return ini_; }
    CFileSpec GetIniFolder() const override { return CFileSpec(ini_.GetFolderPath()); }
    CFileSpec GetDefaultDocumentSpec() const override { return ini_; }

private:
    CFileSpec ini_;
};

class CBenchApp : public CDVLApp {
public:
    explicit CBenchApp(std::string ini) : ini_(std::move(ini)) {}
    std::unique_ptr<IAppDefaults> CreateDefaults() override { return std::make_unique<CBenchDefaults>(ini_); }
    std::unique_ptr<CLogUIInterface> MakeLogUI() override {
        return std::make_unique<CLogUI>(CFileSpec(CStr::FromUtf8(ini_)));
    }
    void InstallCrashHandler() override {}

private:
    std::string ini_;
};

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

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_StartupToFirstIdle(benchmark::State& state) {
    ui::Application::Instance();
    std::string pattern = (std::filesystem::temp_directory_path() / "dravelin-bench-XXXXXX").string();
    const std::string folder = mkdtemp(pattern.data());
    const std::string ini = folder + "/Dravelin.INI";
    std::ofstream(ini) << "[private]\n";
    setenv("DRAVELIN_LOCK_DIR", folder.c_str(), 1);
    double shell = 0, bare = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            ui::FrameWindow frame;
            frame.CreateFrame(u"Bare", ui::Rect{0, 0, 1024, 720});
            frame.ShowWindow(ui::SW_SHOWNORMAL);
            RunToFirstIdle();
        }
        bare += Seconds(start);

        start = std::chrono::steady_clock::now();
        {
            ScopedMessageLog log;
            CBenchApp app(ini);
            if (!app.InitInstance()) {
                state.SkipWithError(IsMessageLogReady() ? "start-up stopped" : "message log not ready");
                break;
            }
            RunToFirstIdle();
            app.ExitInstance();
            CMainFrameBase::ResetClosing();
        }
        const double s = Seconds(start);
        shell += s;
        state.SetIterationTime(s);
    }
    state.counters["bare_ms"] = 1000.0 * bare / static_cast<double>(state.iterations());
    state.counters["ratio"] = bare > 0 ? shell / bare : 0;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartupToFirstIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
