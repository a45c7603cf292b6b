// The program sets SIGXFSZ aside for itself; an ignored signal would stay ignored in the programs
// it starts, which get the default back.
#include "platform/sys/FileSizeSignal.h"

#include "platform/sys/ShellOpen.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

TEST(FileSizeSignal, AProgramTheDesktopOpenerStartsHasTheDefaultBack) {
    const std::string folder = sys::MakeTempFolder({}, "filesizesignal-");
    ASSERT_FALSE(folder.empty());
    // The desktop's opener, first on the path: it notes the signals it was started ignoring.
    const std::string opener = folder + "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\ngrep '^SigIgn:' /proc/$$/status > \"$1.ignored\"\n";
    ::chmod(opener.c_str(), 0755);
    const std::string target = folder + "report.pdf";
    std::ofstream(target) << "%PDF-1.4\n";
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder + ":" + path).c_str(), 1);
    struct sigaction previous {};
    ::sigaction(SIGXFSZ, nullptr, &previous);

    sys::SetFileSizeSignalAside();
    const std::intptr_t opened = sys::OpenWithDefaultApplication(target);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(opened, 42);
    const std::string noted = target + ".ignored";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string line;
    while (line.empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(noted);
        std::getline(in, line);
    }
    ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << "the opener did not run";
    const unsigned long long ignored = std::stoull(line.substr(7), nullptr, 16);
    EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u) << line;
    std::filesystem::remove_all(folder);
}

} // namespace
