#include "adsorptive/AdsorptiveLibrary.h"

#include "app/fileselector/LibraryFolders.h"
#include "datafiles/CFileSubsystem.h"
#include "platform/sys/PathMapping.h"

#include <filesystem>
#include <system_error>

namespace {

// The file category of "*.ADP", which is also its shell library's kind.
constexpr std::int32_t kAdsorptiveCategory = 0;

// The adsorptive documents' directory record: the shell-library variant when one is set up.
CStr AdsorptiveLibraryPath()
{
    if (HasShellLibrary(kAdsorptiveCategory)) return GetFileSelectorInfoForType(kAdsorptiveCategory).GetLibraryPath();
    const CFileSubsystem* files = GetFileSubsystem();
    return files ? files->GetDirectoryInfoForType(kAdsorptiveCategory).GetLibraryPath() : CStr();
}

} // namespace

std::vector<std::shared_ptr<CGasAdsAdsorptiveData>> ListLibraryAdsorptives(std::int32_t mode)
{
    std::vector<std::shared_ptr<CGasAdsAdsorptiveData>> found;
    // Each document's open looks for its file, and for the library's own gas, several times;
    // the scan changes no file, so each path is looked up once.
    const sys::ResolvedPathScope resolvedOnce;
    const CStr path = AdsorptiveLibraryPath();
    if (path.IsEmpty()) return found;
    const CFileSpec library(path);
    if (!IsShellLibraryFile(library)) return found;
    std::vector<CFileSpec> folders;
    if (GetShellLibraryFolders(library, folders) != 0) return found;
    const CStr extension = CFileSpec(u"*.ADP").GetExtension();
    for (const CFileSpec& folder : folders) {
        CFileSpec pattern = folder;
        pattern.SetFileName(u"*.ADP");
        // A folder that cannot be read adds nothing.
        std::error_code error;
        std::filesystem::directory_iterator entries(sys::ResolvePath(pattern.GetFolderPath().ToUtf8()), error);
        if (error) continue;
        for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
            CFileSpec file = pattern;
            file.SetFileName(CStr::FromUtf8(entries->path().filename().string()));
            if (file.GetExtension().CompareNoCase(extension) != 0) continue;
            std::shared_ptr<CGasAdsAdsorptiveData> object = MakeSharedGasAdsAdsorptiveData(file, mode);
            if (object && object->IsOpen()) found.push_back(std::move(object));
        }
    }
    return found;
}
