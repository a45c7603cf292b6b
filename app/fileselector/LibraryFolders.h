#pragma once
// Library folders: a document folder may be a library file ("*.library-ms") that gathers
// several folders under one name. The program knows one library file name per directory kind,
// finds at start-up which exist, keeps a map of directory records for them, drops folders that
// have vanished from a library, and offers the libraries to the file dialogs.
//
// The libraries themselves are the desktop's: they are reached through IShellLibraries. This
// platform's desktop has none, so the real service knows no library file and the start-up's
// set-up does nothing; tests install one.

#include "datafiles/CFileSelectorInfo.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <vector>

namespace ui {
class Window;
}

class IShellLibraries {
public:
    virtual ~IShellLibraries() = default;
    // The desktop keeps libraries at all; without them start-up neither looks for library files
    // nor reports them missing.
    virtual bool HasLibraries() const { return true; }
    // The file is a library the desktop can open.
    virtual bool IsLibrary(const CFileSpec& file) = 0;
    // The library's folders that exist; vanished ones are removed from the library. 0 on success.
    virtual int GetFolders(const CFileSpec& library, std::vector<CFileSpec>& folders) = 0;
    // The folder the library saves new files in; 0 on success.
    virtual int GetDefaultSaveFolder(const CFileSpec& library, CFileSpec& folder) = 0;
    // The desktop's dialog managing the library's folders; its result.
    virtual int ShowManageDialog(ui::Window* owner, const CFileSpec& library) = 0;
};

// The service in use (the real one: no libraries); Install answers the one it replaces.
IShellLibraries& ShellLibraries();
IShellLibraries* InstallShellLibraries(IShellLibraries* service);

constexpr std::int32_t kNoLibraryKind = 13;

// The library file name of a directory kind (0 to 12); empty for others.
CStr GetLibraryFileName(std::int32_t kind);
bool IsShellLibraryFile(const CFileSpec& file);

// Once per run (later calls do nothing): the start-up passes {2} with `include` set.
void SetUpShellLibraries(const std::vector<std::int32_t>& kinds, bool include);
// Empties the map and allows another set-up (tests).
void ResetShellLibraries();

CFileSelectorInfo& GetFileSelectorInfoForType(std::int32_t kind);
bool HasShellLibrary(std::int32_t kind);
CStr GetLibraryPathForKind(std::int32_t kind);
bool LibraryFileExists(std::int32_t kind);
bool UseShellLibrary(std::int32_t kind);
bool AnyShellLibrary();
// The first kind whose library has this base name (ignoring case); 13 when none.
std::int32_t FindLibraryKindByName(const CStr& baseName);
// 1 when `library` is no library file.
int GetShellLibraryFolders(const CFileSpec& library, std::vector<CFileSpec>& folders);
void PruneLibraryFolders(const CFileSpec& library);
CFileSpec GetLibraryDefaultSaveFolder(std::int32_t kind);
// 1 without showing anything when `library` is no library file.
int ShowManageLibraryDialog(ui::Window* owner, const CFileSpec& library);
