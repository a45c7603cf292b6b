#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

// Qt is linked privately to the platform layer, so an include elsewhere fails to build; this
// also names the offending file when someone adds Qt to the link line of a subsystem.
TEST(Layering, NoQtIncludeOutsideThePlatformLayer) {
    namespace fs = std::filesystem;
    const fs::path root = DRAVELIN_SOURCE_DIR;
    const std::regex qtInclude(R"(^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]+/)[^>"]*[>"])");
    int checked = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const auto& p = it->path();
        const auto name = p.filename().string();
        if (it->is_directory() && (name == "build" || name == "platform" || name.starts_with("."))) {
            it.disable_recursion_pending();
            continue;
        }
        const auto ext = p.extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".inc") continue;
        ++checked;
        std::ifstream in(p);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            // The pattern only on include lines: on every line of the tree it took half a minute.
            if (line.find("include") == std::string::npos) continue;
            EXPECT_FALSE(std::regex_search(line, qtInclude)) << p.string() << ":" << number << ": " << line;
        }
    }
    EXPECT_GT(checked, 0);
}
