#pragma once
// What a real reader says about a file the program wrote: the standard output of a command (the
// test fails when the command does not succeed), and of a Debian Python script that gets the
// file's path as sys.argv[1].

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace kits_test {

inline std::string CommandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    EXPECT_EQ(pclose(pipe), 0) << command << "\n" << out;
    return out;
}

// `script` must not hold a double quote; the path must not hold a single quote.
inline std::string PythonOutput(const std::string& script, const std::string& path) {
    return CommandOutput(std::string(DRAVELIN_PYTHON) + " -c \"" + script + "\" '" + path + "'");
}

} // namespace kits_test
