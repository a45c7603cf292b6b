/*
 * Turns the version macros set by the build into strings, and these into the numeric and named
 * fields of a VersionResource. The string functions build their value on the first call and return
 * the same object afterwards, so callers may keep the references while the program runs.
 * ReadVersionResource draws on them, but answers only for the running executable.
 */
#include "platform/sys/VersionInfo.h"

#ifndef DRAVELIN_PRODUCT_NAME
#error "the build defines the product name and version"
#endif

#include "platform/sys/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace sys {

const std::string& ProductName() {
    static const std::string name = DRAVELIN_PRODUCT_NAME;
    return name;
}

const std::string& SourceRevision() {
    static const std::string revision = DRAVELIN_REVISION;
    return revision;
}

const std::string& ProductVersion() {
    static const std::string version = DRAVELIN_PRODUCT_VERSION;
    return version;
}

const std::string& FileVersion() {
    static const std::string version = std::string(DRAVELIN_PRODUCT_VERSION) + ".0";
    return version;
}

} // namespace sys

namespace sys {

namespace {

// "1.2.3" gives {1, 2, 3, 0}: a dot moves on to the next field, and fields not reached stay 0.
// Reading stops at a fourth dot.
std::array<std::uint16_t, 4> VersionNumbers(const std::string& dotted) {
    std::array<std::uint16_t, 4> numbers{};
    std::size_t field = 0;
    for (char c : dotted) {
        if (c == '.') {
            if (++field == numbers.size()) break;
        } else if (c >= '0' && c <= '9') {
            numbers[field] = static_cast<std::uint16_t>(numbers[field] * 10 + (c - '0'));
        }
    }
    return numbers;
}

} // namespace

std::optional<VersionResource> ReadVersionResource(const std::string& utf8Path) {
    std::error_code ec;
    // Compares the files themselves, not the path text, so a link to the executable matches too.
    // An error, such as a missing file, gives no resource.
    if (!std::filesystem::equivalent(utf8Path, "/proc/self/exe", ec) || ec) return std::nullopt;
    VersionResource r;
    r.fileVersion = VersionNumbers(FileVersion());
    r.productVersion = VersionNumbers(ProductVersion());
    r.language = 0x0409;  // U.S. English
    r.codePage = 1200;    // UTF-16
    r.strings = {
        {"FileDescription", ProductName()},
        {"FileVersion", FileVersion()},
        {"InternalName", ProgramBaseName()},
        {"OriginalFilename", ProgramBaseName()},
        {"ProductName", ProductName()},
        {"ProductVersion", ProductVersion()},
        {"CompanyName", "Dravelin project"},
        {"LegalCopyright", "Copyright (C) the Dravelin project"},
        {"LegalTrademarks", "Dravelin"},
    };
    return r;
}

} // namespace sys
