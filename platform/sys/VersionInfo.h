#pragma once
// The build's version information, in place of the executable's version resource.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sys {

const std::string& ProductName();     // "Dravelin"
const std::string& ProductVersion();  // "major.minor.patch" of the build
const std::string& FileVersion();     // "major.minor.patch.0", four fields as the resource held
const std::string& SourceRevision();  // the commit's first seven hex digits ("0000000" outside git)

// What the executable's version resource held: the fixed block's version numbers, one
// translation (language, code page) and the named strings of that translation.
struct VersionResource {
    std::array<std::uint16_t, 4> fileVersion{};     // major, minor, patch, build
    std::array<std::uint16_t, 4> productVersion{};
    std::uint16_t language = 0;
    std::uint16_t codePage = 0;
    std::vector<std::pair<std::string, std::string>> strings;  // name, value (UTF-8)
};

// The version resource of the file at `utf8Path`. Only the running executable carries one (the
// build's); any other file, or a file that does not exist, has none.
std::optional<VersionResource> ReadVersionResource(const std::string& utf8Path);

} // namespace sys
