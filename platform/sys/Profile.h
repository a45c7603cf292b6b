#pragma once
// Profile (.INI) files with the rules the program's settings were written under:
// - sections and keys match without regard to case, and the first occurrence of each counts;
// - blanks around keys and values are dropped, and one pair of matching quotes ('…' or "…")
//   around a value is stripped on reading;
// - a missing key is told apart from a key with an empty value;
// - lines the engine does not touch (comments, other sections, their order) stay as they were;
// - the first write creates the file; every write replaces the file through a new file and a
//   rename, so a failed write leaves the old file whole.
// Paths are UTF-8 POSIX paths; texts are UTF-16. A file is read as UTF-16 when it starts with
// that byte-order mark, else as UTF-8 when it is valid UTF-8, else as Windows-1252; it is
// written back as UTF-16 when it was read so, else as UTF-8. Calls are serialised in-process.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

struct ProfileEntry {
    std::u16string key;
    std::u16string value;  // as stored, quotes included
};

// The value of `key` in `section`, quotes stripped; no value when the file, the section or the
// key is missing.
std::optional<std::u16string> ProfileValue(const std::string& path, std::u16string_view section,
                                           std::u16string_view key);

// The value, or `fallback` when the key is missing, cut to at most `bufferSize` - 1 characters
// as a caller's buffer of that size would hold it (empty for a size of 0).
std::u16string ProfileString(const std::string& path, std::u16string_view section, std::u16string_view key,
                             std::u16string_view fallback, std::size_t bufferSize);

// The leading integer of the value (blanks, an optional sign, decimal digits or "0x" and hex
// digits; wrapping to 32 bits), 0 when the value does not start with a number, `fallback` when
// the key is missing or its value is empty.
int ProfileInt(const std::string& path, std::u16string_view section, std::u16string_view key, int fallback);

// Sets `key` to `value`, making the section and the file as needed. False when the file could
// not be written; the old file is then unchanged.
bool WriteProfileString(const std::string& path, std::u16string_view section, std::u16string_view key,
                        std::u16string_view value);

// Removes the key, or the whole section with its header. True also when there was nothing to remove.
bool DeleteProfileKey(const std::string& path, std::u16string_view section, std::u16string_view key);
bool DeleteProfileSection(const std::string& path, std::u16string_view section);

// Every entry of the section in file order. The entries are given whole while they fit a buffer
// of `bufferSize` characters in the "key=value\0…\0\0" form; the first that does not fit ends
// the list, so a cut never yields a shortened value.
std::vector<ProfileEntry> ProfileSection(const std::string& path, std::u16string_view section,
                                         std::size_t bufferSize);

// The names of the file's sections in file order, as written (first occurrence of each).
std::vector<std::u16string> ProfileSectionNames(const std::string& path);

// Replaces every entry of the section by `entries` (written as given, without quoting), making
// the section and the file as needed; an empty list leaves the section empty.
bool WriteProfileSection(const std::string& path, std::u16string_view section,
                         const std::vector<ProfileEntry>& entries);

// A copy of the file's bytes with the value of every entry named `key` emptied, in every
// section and at every occurrence, whatever the line ends (LF, CR LF, lone CR) and text form
// (8-bit, UTF-16 LE or BE); everything else stays byte for byte, the file itself untouched.
// ValueRemains (and no copy) when some reading of the copy would still find a value.
enum class ProfileCopyResult { Copied, Unreadable, ValueRemains };
ProfileCopyResult ProfileBytesWithKeyEmptied(const std::string& path, std::u16string_view key, std::string& copy);

// Called once with the path of a settings file that exists but cannot be read (a folder, an I/O
// error), which reads as empty, and again only after a read of it succeeded. Called outside the
// profile lock; an empty hook ends the calls.
void SetProfileReadFailureHook(std::function<void(const std::string& path)> hook);

} // namespace sys
