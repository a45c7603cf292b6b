#pragma once
// One list per process of the adsorptive property files ("*.ADP") of the adsorptive folder (or
// its library's folders): file, description and gas mnemonic. It is re-read only when a folder,
// or the newest file inside one, changed since the last request.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstddef>
#include <vector>

struct SAdsorptiveFileRecord {
    CFileSpec file;
    CStr displayText;  // attribute 4
    CStr mnemonic;     // attribute 6
};

// The records, brought up to date (the call that creates the cache always reads).
const std::vector<SAdsorptiveFileRecord>& GetAdsorptiveFileCache();
// Forgets the records and the folder stamps (tests: the cache is process-wide).
void ResetAdsorptiveFileCache();
// How often the cache has run the attribute search since it was made or reset.
std::size_t AdsorptiveFileCacheSearches();
