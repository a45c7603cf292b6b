#pragma once
// Reading a whole file without surprises: only a regular file is read (a folder, a FIFO or a
// device gives a failure at once instead of an exception or a wait), and every error is a
// return value.

#include <functional>
#include <iosfwd>
#include <string>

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

// Writes the file at `path` through `write` into a new file beside it ("<name>.new") and renames
// that over it, so a failed write keeps what was there; false (the new file removed) when the
// file could not be made, a write or the close failed, or the rename did.
bool WriteFileReplacing(const std::string& path, const std::function<void(std::ostream&)>& write);

} // namespace sys
