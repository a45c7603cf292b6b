#pragma once
// File access for paths stored the Windows way. Stored paths use "\" and may carry a drive
// ("C:") or a network root ("\\server"); the files themselves come from a case-insensitive world
// ("*.SMP", "HiHe"), so a name not found as written is looked up ignoring case.

#include <string>
#include <string_view>

namespace sys {

// The POSIX form of a stored path (UTF-8): every "\" becomes "/", repeated separators collapse to
// one, and a drive-letter root stands for the file system's root ("C:\Data\x" gives "/Data/x",
// a bare "C:" gives "/"). A leading "/" stays the root; a path without one stays relative.
std::string ToPosixPath(std::string_view storedUtf8);

// The POSIX path of the entry a stored path names. When the mapped path exists as written it is
// returned as is; otherwise it is walked element by element from the root (or the current
// folder), and an element not found as written takes the name of an entry of its folder that
// differs only in case (the first in byte order when several do). From the first element that
// matches nothing on, the rest is kept as written, so the answer also names a file to create.
std::string ResolvePath(std::string_view storedUtf8);

// While one lives (on this thread; they nest), ResolvePath answers a path it has resolved before
// without looking again. For a pass that creates, renames and removes no file: a read-only scan
// of documents asks for each file, and for the same missing library entry, many times.
class ResolvedPathScope {
public:
    ResolvedPathScope();
    ~ResolvedPathScope();
    ResolvedPathScope(const ResolvedPathScope&) = delete;
    ResolvedPathScope& operator=(const ResolvedPathScope&) = delete;
};

// Whether two names are equal ignoring case (Unicode simple case folding of UTF-8 text,
// independent of the process locale).
bool NamesEqualNoCase(std::string_view a, std::string_view b);

} // namespace sys
