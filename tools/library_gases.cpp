// Writes the adsorptive library (LibraryGases: nitrogen and argon from published constants)
// into a folder, one "<short name>.ADP" document a gas.
//
//     library_gases FOLDER
#include "adsorptive/LibraryGases.h"
#include "datafiles/CFileManager.h"
#include "foundation/CStr.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: library_gases FOLDER\n");
        return 2;
    }
    // The documents carry the program's name, so that the program reads them with its own
    // feature set.
    CFileManager* manager = CFileManager::CreateInstance(u"Dravelin");
    manager->RegisterApplicationName(320, u"Dravelin");
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/') folder += '/';
    const bool written = WriteLibraryGases(CStr::FromUtf8(folder));
    CFileManager::DeleteInstance();
    if (!written) {
        std::fprintf(stderr, "library_gases: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
