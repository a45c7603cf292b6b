#pragma once
// The registry: a tree of keys holding named string values, kept in two files, one per root.
// The per-user root lies in the user's configuration folder, the machine root in the system's
// configuration folder; DRAVELIN_REGISTRY_USER and DRAVELIN_REGISTRY_MACHINE name other files
// (tests). Key paths use "\" and, like value names, match without regard to case. The program
// never writes a system-wide location: a write under the machine root lands in the per-user
// root.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

enum class RegistryRoot { CurrentUser, LocalMachine };

// The file that holds the root (UTF-8 path).
std::string RegistryFile(RegistryRoot root);

// The string value `name` of the key, when the key and the value exist and the value with its
// terminating zero fits `maxBytes` bytes of UTF-16.
std::optional<std::u16string> RegistryReadString(RegistryRoot root, std::u16string_view keyPath,
                                                 std::u16string_view name, std::size_t maxBytes);

// Whether the key holds at least one value.
bool RegistryKeyExists(RegistryRoot root, std::u16string_view keyPath);

// Creates the key as needed and sets the value. False when the file could not be written or
// the text holds a line break.
bool RegistryWriteString(RegistryRoot root, std::u16string_view keyPath, std::u16string_view name,
                         std::u16string_view value);

bool RegistryDeleteValue(RegistryRoot root, std::u16string_view keyPath, std::u16string_view name);

} // namespace sys
