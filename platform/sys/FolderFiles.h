#pragma once
// The entries of one folder with their last-write times, each looked up by its name in the open
// folder (not by its whole path, which the system walks again for every file).

#include <cstdint>
#include <string>
#include <vector>

namespace sys {

struct SFolderEntry {
    std::string name;         // UTF-8, as the folder holds it
    bool regular = false;     // a regular file, a link followed
    std::int64_t writeTime = 0;  // seconds since 1970 as std::filesystem gives them; 0 when unknown
};

// In the folder's own order, "." and ".." left out; false when the folder cannot be read.
bool ListFolderEntries(const std::string& folder, std::vector<SFolderEntry>& entries);

// A last-write time in seconds since 1970, as std::filesystem::last_write_time converted to the
// system clock and cut to seconds gives it (0 where it cannot represent the time).
std::int64_t WriteTimeSeconds(std::int64_t seconds, long nanoseconds);

} // namespace sys
