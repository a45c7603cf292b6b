#pragma once
// Opens a file or a web address with the desktop's default application ("xdg-open"), started
// with an argument vector (never through a shell) and not waited for. The answer follows the
// old shell convention: above 32 when started, else 2 (no such file) or 31 (nothing to start
// it with). Tests install their own opener, so nothing is ever launched by a test.

#include <cstdint>
#include <functional>
#include <string>

namespace sys {

using ShellOpener = std::function<std::intptr_t(const std::string& utf8PathOrAddress)>;

std::intptr_t OpenWithDefaultApplication(const std::string& utf8PathOrAddress);
// Answers the opener it replaces; an empty one restores the desktop's.
ShellOpener SetShellOpener(ShellOpener opener);

} // namespace sys
