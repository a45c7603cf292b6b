#include "platform/sys/FolderFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string_view>
#include <unordered_map>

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

namespace {

// File systems on which a change to a folder's files is reported to a watch on the folder
// whatever changed it: local disks and memory. Network and user-space file systems are not.
bool ReportsEveryChange(long type) {
    switch (static_cast<unsigned long>(type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0xF2F52010:  // f2fs
        return true;
    default:
        return false;
    }
}

// Watched on the folder: any change of its list, and of its own attributes (which may make it
// unreadable). Its entries' own changes are reported by their watches.
constexpr std::uint32_t kListChanges = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                       IN_MOVE_SELF | IN_UNMOUNT | IN_Q_OVERFLOW | IN_IGNORED;
// Watched on each entry itself, so that a change made through another name of a file (or in a
// sub-folder, which changes its time) is reported too.
constexpr std::uint32_t kEntryChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                        IN_MOVED_FROM | IN_MOVED_TO;
constexpr std::uint32_t kEntryGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT | IN_IGNORED;

} // namespace

struct FolderListing::Impl {
    std::string folder;
    int notify = -1;
    int folderWatch = -1;
    std::unordered_map<int, std::vector<std::size_t>> entryWatches;  // a watch: its entries
    bool kept = false;      // the last List kept the listing before it
    bool reliable = false;  // `entries` holds the folder as it is but for the changes reported
    dev_t device = 0;
    ino_t inode = 0;
    std::vector<SFolderEntry> entries;

    ~Impl() { StopWatching(); }

    void StopWatching() {
        if (notify >= 0) ::close(notify);  // and every watch with it
        notify = -1;
        folderWatch = -1;
        entryWatches.clear();
        reliable = false;
    }

    // Reads the reports so far into the entries to be looked up again; false when the list
    // itself may have changed.
    bool Drain(std::vector<std::size_t>& changed) const {
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(notify, buffer, sizeof buffer);
            if (n <= 0) return true;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW) return false;
                if (event->wd == folderWatch) {
                    if ((event->mask & kListChanges) || event->len == 0) return false;
                    continue;  // an entry's attributes: its own watch reports them
                }
                const auto watched = entryWatches.find(event->wd);
                if (watched == entryWatches.end() || (event->mask & kEntryGone)) return false;
                changed.insert(changed.end(), watched->second.begin(), watched->second.end());
            }
        }
    }

    void Walk(std::vector<SFolderEntry>& out, bool& ok) {
        StopWatching();
        // Watched before the walk, so that a change made while walking is reported.
        struct stat watched {};
        bool trusted = ::stat(folder.c_str(), &watched) == 0 && (notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) >= 0 &&
                       (folderWatch = ::inotify_add_watch(notify, folder.c_str(), kListChanges | IN_ATTRIB | IN_ONLYDIR)) >= 0;
        out.clear();
        std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
        ok = dir != nullptr;
        if (!dir) {
            StopWatching();
            return;
        }
        const int fd = dirfd(dir.get());
        struct stat self {};
        struct statfs system {};
        // The path may have led elsewhere between the watch and the walk.
        trusted = trusted && ::fstat(fd, &self) == 0 && self.st_dev == watched.st_dev && self.st_ino == watched.st_ino &&
                  ::fstatfs(fd, &system) == 0 && ReportsEveryChange(system.f_type);
        std::string path = folder + "/";
        const std::size_t base = path.size();
        while (const dirent* e = readdir(dir.get())) {
            const std::string_view name(e->d_name);
            if (name == "." || name == "..") continue;
            // A link's target may change, or move, without a report here.
            if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) trusted = false;
            SFolderEntry entry;
            entry.name = name;
            if (trusted) {
                path.resize(base);
                path += name;
                const int watch = ::inotify_add_watch(notify, path.c_str(), kEntryChanges | kEntryGone | IN_DONT_FOLLOW);
                if (watch < 0) trusted = false;
                else entryWatches[watch].push_back(out.size());
            }
            struct stat st {};
            if (fstatat(fd, e->d_name, &st, 0) == 0) {
                entry.regular = S_ISREG(st.st_mode);
                entry.writeTime = WriteTimeSeconds(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
            }
            out.push_back(std::move(entry));
        }
        if (!trusted) {
            StopWatching();
            return;
        }
        device = self.st_dev;
        inode = self.st_ino;
        entries = out;
        reliable = true;
    }

    // The kept listing brought up to date; false when the folder must be walked.
    bool Keep() {
        if (!reliable) return false;
        struct stat self {};
        if (::stat(folder.c_str(), &self) != 0 || self.st_dev != device || self.st_ino != inode) return false;
        std::vector<std::size_t> changed;
        if (!Drain(changed)) return false;
        std::sort(changed.begin(), changed.end());
        changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
        for (const std::size_t index : changed) {
            SFolderEntry& entry = entries[index];
            struct stat st {};
            if (::stat((folder + "/" + entry.name).c_str(), &st) != 0) return false;
            entry.regular = S_ISREG(st.st_mode);
            entry.writeTime = WriteTimeSeconds(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
        }
        return true;
    }
};

FolderListing::FolderListing(std::string folder) : m_impl(std::make_unique<Impl>()) {
    m_impl->folder = std::move(folder);
}

FolderListing::~FolderListing() = default;

bool FolderListing::List(std::vector<SFolderEntry>& entries) {
    m_impl->kept = m_impl->Keep();
    if (m_impl->kept) {
        entries = m_impl->entries;
        return true;
    }
    bool ok = false;
    m_impl->Walk(entries, ok);
    return ok;
}

bool FolderListing::LastListKept() const { return m_impl->kept; }

} // namespace sys
