#pragma once
// The adsorptive library: every adsorptive document of the member folders of the adsorptive
// file type's shell library, opened as shared objects.

#include "adsorptive/CGasAdsAdsorptiveData.h"

#include <cstdint>
#include <memory>
#include <vector>

// Folder by folder in the library's order, files in the order the file system lists them;
// nothing sorted, no duplicate removed. A document that does not open is left out. Empty when
// the adsorptive documents' folder is not a shell library or the desktop offers none. Callers
// pass VHI_READ_ONLY (512): read-only, no lock.
std::vector<std::shared_ptr<CGasAdsAdsorptiveData>> ListLibraryAdsorptives(std::int32_t mode);
