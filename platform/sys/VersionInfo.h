#pragma once
// The build's version information, in place of the executable's version resource.

#include <string>

namespace sys {

const std::string& ProductName();     // "Dravelin"
const std::string& ProductVersion();  // "major.minor.patch" of the build
const std::string& FileVersion();     // "major.minor.patch.0", four fields as the resource held

} // namespace sys
