#pragma once
// "menu.txt" beside the help file: headings name submenus, "caption, path" lines add items that
// open a file of the help folder with the desktop. The reader is separate from the menu so that
// it can be fuzzed.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <istream>
#include <optional>
#include <vector>

struct SExtraMenuLine {
    bool heading = false;
    CStr caption;  // heading text (empty: back to the main popup) or item caption
    CStr path;     // items: the path as written, relative to the help folder
};

// The lines of "menu.txt" in file order: "#" as the very first character and empty lines are
// skipped; a line longer than 4094 characters ends the reading.
std::vector<SExtraMenuLine> ReadExtraMenuLines(std::istream& in);

// The file an item names inside `helpFolder` (ending with a separator): a backslash after the
// first character splits a subfolder from the name. Paths that are absolute or climb out of
// the help folder ("..") name nothing.
std::optional<CFileSpec> ResolveExtraMenuPath(const CStr& helpFolder, const CStr& path);
