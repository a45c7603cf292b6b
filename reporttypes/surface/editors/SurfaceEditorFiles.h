#pragma once
// The file choices and file messages the surface kinds' editors share.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <string>
#include <utility>

namespace ui {
class Window;
}

namespace surface_editors {

// The file selector for one file of `pattern` in the document folder of directory record
// `folderKind`: browse record 1 opens, 2 saves. An empty spec when cancelled or none chosen.
CFileSpec ChooseSurfaceFile(std::int32_t folderKind, const CStr& pattern, unsigned titleId, std::int32_t browseKind);

// Resource text `id` with its "%s" replaced once by `argument` (taken literally).
inline CStr FillMessage(unsigned id, const CStr& argument) {
    std::u16string text = CStr(id).Str();
    const std::size_t at = text.find(u"%s");
    if (at != std::u16string::npos) text.replace(at, 2, argument.Str());
    return CStr(std::move(text));
}

} // namespace surface_editors
