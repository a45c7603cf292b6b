#pragma once
// The entry points of the resource library. Plain C so that the library is loaded by name at
// run time, like the separate resource DLL of the original design.

#ifdef __cplusplus
extern "C" {
#endif

// The text of string resource `id` (UTF-16, not terminated) and its length in code units,
// or null when the library holds no such string.
typedef const char16_t* (*DravelinResourceStringFn)(unsigned id, unsigned* length);

#ifdef __cplusplus
}
#endif

#define DRAVELIN_RESOURCE_LIBRARY_NAME "libdravelinres.so"
#define DRAVELIN_RESOURCE_STRING_SYMBOL "DravelinResourceString"
