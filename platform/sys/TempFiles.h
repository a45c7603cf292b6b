#pragma once
// Temporary files and folders, always made new (never an existing entry opened or reused).

#include <string>
#include <string_view>

namespace sys {

// The system's temporary folder (UTF-8, ending with "/"): $TMPDIR when it names a folder, else
// "/tmp". Empty when neither is a folder.
std::string TempFolder();

// Makes a new empty file "<folder>/<prefix>XXXXXX.TMP" (six random characters) that did not exist
// before, and returns its path; an empty folder means TempFolder(). Empty on failure (errno says
// why).
std::string MakeTempFile(std::string_view folderUtf8, std::string_view prefixUtf8);

// Makes a new folder "<parent>/<prefix>XXXXXX", readable only by the user, and returns its path
// ending with "/"; an empty parent means TempFolder(). Empty on failure (errno says why).
std::string MakeTempFolder(std::string_view parentUtf8, std::string_view prefixUtf8);

} // namespace sys
