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
#include <vector>

namespace sys {

// ClassesRoot is the merged view of "SOFTWARE\Classes": the per-user keys over the machine's;
// writes under it land in the per-user "SOFTWARE\Classes".
enum class RegistryRoot { CurrentUser, LocalMachine, ClassesRoot };

// The file that holds the root (UTF-8 path); the classes root lives in the other two.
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

// The names of the key's direct sub-keys, in the order the file holds them, each once (the
// classes root: the per-user ones first). Empty when the key has none or does not exist.
std::vector<std::u16string> RegistryEnumSubKeys(RegistryRoot root, std::u16string_view keyPath);

bool RegistryDeleteValue(RegistryRoot root, std::u16string_view keyPath, std::u16string_view name);

} // namespace sys
