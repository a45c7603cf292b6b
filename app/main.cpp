// The program's entry point. Until the application shell stands it only names itself.

#include "platform/sys/VersionInfo.h"

#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::printf("%s %s\n", sys::ProductName().c_str(), sys::ProductVersion().c_str());
    return 0;
}
