#pragma once
// Reading a whole file without surprises: only a regular file is read (a folder, a FIFO or a
// device gives a failure at once instead of an exception or a wait), and every error is a
// return value. Writing a whole file so that a failure never leaves it half written.

#include <string>
#include <string_view>

namespace sys {

enum class FileReadResult {
    Read,        // the bytes are the whole file
    Missing,     // nothing by that name
    Unreadable,  // not a regular file, no access, or an I/O error (errno says why)
};

// Reads the file at `pathUtf8` into `bytes` (left empty unless Read).
FileReadResult ReadFileBytes(const std::string& pathUtf8, std::string& bytes);

// True when `pathUtf8` names a regular file (links followed) that this process may open for reading.
bool IsReadableRegularFile(const std::string& pathUtf8);

// Makes `bytes` the whole content of the file at `pathUtf8`: written to a new file beside it,
// flushed to disk and renamed over it, so a failure at any point leaves the old file as it was
// and nothing new behind. A file reached through a link stays a link (what it points at is
// replaced); an existing file keeps its permissions, a new one gets 0644. False on any failure
// (errno says why).
bool ReplaceFileBytes(const std::string& pathUtf8, std::string_view bytes);

} // namespace sys
