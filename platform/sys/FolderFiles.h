#pragma once
// The entries of one folder with their last-write times, each looked up by its name in the open
// folder (not by its whole path, which the system walks again for every file).

#include <cstdint>
#include <memory>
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

// One folder listed again and again, as ListFolderEntries lists it. Between two listings the
// system reports what changes in the folder; when nothing but the contents or times of known
// files changed, the last listing is kept and only those files are looked up again. The
// folder is walked whole the first time, after an entry was added, removed or renamed, when
// the folder's path leads elsewhere, and always where the reports cannot be relied on: on file
// systems other than local disks and memory, when the system cannot watch, and in a folder
// that holds links (a change to a link's target, or to a file through another of its names,
// is not reported here).
class FolderListing {
public:
    explicit FolderListing(std::string folder);
    ~FolderListing();
    FolderListing(const FolderListing&) = delete;
    FolderListing& operator=(const FolderListing&) = delete;

    // As ListFolderEntries.
    bool List(std::vector<SFolderEntry>& entries);
    // Whether the last List kept the listing before it (for tests).
    bool LastListKept() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// A last-write time in seconds since 1970, as std::filesystem::last_write_time converted to the
// system clock and cut to seconds gives it (0 where it cannot represent the time).
std::int64_t WriteTimeSeconds(std::int64_t seconds, long nanoseconds);

} // namespace sys
