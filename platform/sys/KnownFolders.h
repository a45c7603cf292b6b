#pragma once
// The user's known folders as the XDG user-dirs name them ("user-dirs.dirs" in the
// configuration folder), else the usual folders under the home folder.

#include <string>

namespace sys {

enum class KnownFolder { Documents, Desktop };

// The folder's path (UTF-8, ending with "/"); empty when no home folder is known. The folder
// need not exist.
std::string KnownFolderPath(KnownFolder folder);

} // namespace sys
