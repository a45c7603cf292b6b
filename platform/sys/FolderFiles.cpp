#include "platform/sys/FolderFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string_view>

namespace sys {

std::int64_t WriteTimeSeconds(std::int64_t seconds, long nanoseconds) {
    namespace c = std::chrono;
    // The file clock counts nanoseconds from its own epoch: a time it cannot hold is an error
    // there, 0 here.
    const auto onFileClock = c::file_clock::from_sys(c::sys_seconds(c::seconds(seconds)));
    const auto limit = c::duration_cast<c::seconds>(c::file_clock::duration::max()) - c::seconds(1);
    if (onFileClock.time_since_epoch() > limit || onFileClock.time_since_epoch() < -limit) return 0;
    const c::nanoseconds exact = c::seconds(seconds) + c::nanoseconds(nanoseconds);
    return c::duration_cast<c::seconds>(exact).count();
}

bool ListFolderEntries(const std::string& folder, std::vector<SFolderEntry>& entries) {
    entries.clear();
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return false;
    const int fd = dirfd(dir.get());
    while (const dirent* e = readdir(dir.get())) {
        const std::string_view name(e->d_name);
        if (name == "." || name == "..") continue;
        SFolderEntry entry;
        entry.name = name;
        struct stat st {};
        if (fstatat(fd, e->d_name, &st, 0) == 0) {
            entry.regular = S_ISREG(st.st_mode);
            entry.writeTime = WriteTimeSeconds(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

} // namespace sys
