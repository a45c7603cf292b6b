#pragma once
// The resource library: the program's texts by numeric identifier, loaded at run time from
// "libdravelinres.so" beside the executable, as the program loads its separate resource DLL.

#include <string_view>

namespace sys {

// The text of string resource `id`, or an empty view when the library or the id is missing.
// The view stays valid for the whole run.
std::u16string_view ResourceString(unsigned id);

// True when `id` names a string resource (an empty text is still a text).
bool HasResourceString(unsigned id);

} // namespace sys
