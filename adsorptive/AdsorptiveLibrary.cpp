#include "adsorptive/AdsorptiveLibrary.h"

#include "app/fileselector/LibraryFolders.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetFile.h"
#include "foundation/BinaryStream.h"
#include "platform/sys/FileBytes.h"
#include "platform/sys/PathMapping.h"

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <system_error>

namespace {

// The file category of "*.ADP", which is also its shell library's kind.
constexpr std::int32_t kAdsorptiveCategory = 0;
// The library gas every adsorptive document takes before it loads.
constexpr char16_t kDefaultGas[] = u"N2";
constexpr std::int16_t kApplicationNameAttribute = 0;
// Older records (before version 9) read more of their file than their own section.
constexpr std::uint8_t kFirstSelfContainedVersion = 9;

// The adsorptive documents' directory record: the shell-library variant when one is set up.
CStr AdsorptiveLibraryPath()
{
    if (HasShellLibrary(kAdsorptiveCategory)) return GetFileSelectorInfoForType(kAdsorptiveCategory).GetLibraryPath();
    const CFileSubsystem* files = GetFileSubsystem();
    return files ? files->GetDirectoryInfoForType(kAdsorptiveCategory).GetLibraryPath() : CStr();
}

// The entry of `file` read from the file's bytes as the document's open would read it: the
// attributes for the feature set and the record section, and nothing else of that open (file
// manager, hub, folder database, holding the file). Null when only the open gives the same
// answer: a file another holder has open (its unsaved data count), one the open refuses or
// reports on (not writable, not a container, damaged, without attributes or record), one
// without an application name (the open asks the folder's database), or an older record (its
// open reads further sections).
std::shared_ptr<CGasAdsAdsorptiveData> ReadEntry(const CFileSpec& file, const SAdsorptiveData* libraryGas,
                                                 std::string& bytes)
{
    const CFileManager* manager = CFileManager::GetInstance();
    if (!manager || manager->IsOpen(file)) return nullptr;
    // The path the document's open resolves the file to when it is there as written; when it is
    // not, nothing is read here and the document looks for it.
    const std::string path = sys::ToPosixPath(file.GetFullPath().ToUtf8());
    // The document's open refuses a file nobody may write (CFileSpec::IsWritable).
    using std::filesystem::perms;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !file.HasDrive() ||
        (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none)
        return nullptr;
    if (sys::ReadFileBytes(path, bytes) != sys::FileReadResult::Read) return nullptr;
    CMemoryInBuf buffer(bytes.data(), bytes.data() + bytes.size());
    std::istream in(&buffer);
    SFileAttributesOnly image = ReadFileAttributesOnly(in);
    if (!image.ok || image.group.GetValue(kApplicationNameAttribute).IsEmpty()) return nullptr;
    // The document's open keeps only the entries that lie in the file apart from the directory.
    const std::uint64_t directoryAt = image.header.directoryPosition;
    image.directory.Sanitize(bytes.size(), directoryAt,
                             directoryAt + subsetformat::kSegmentHeaderSize + image.header.directorySize);
    const std::uint16_t id = CGasAdsAdsorptiveData::kAnalysisGasId;
    if (!image.directory.Has(subsetformat::kAttributeSectionId) || !image.directory.Has(id)) return nullptr;
    auto entry = std::make_shared<CGasAdsAdsorptiveData>(file, image.group, libraryGas);
    int code = 0;
    in.clear();
    if (!ReadSubsetSection(id, image.header, image.directory.Find(id), in, entry.get(), code, nullptr,
                           image.directory.firstStreamId, bytes.size()))
        return nullptr;
    if (entry->GetStoredVersion() < kFirstSelfContainedVersion) return nullptr;
    return entry;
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
    // Every document takes the same library gas before it loads: read once for the scan.
    std::optional<SAdsorptiveData> libraryGas;
    if (const auto gas = CAdsorptiveDataSubset::OpenLibraryGas(kDefaultGas)) libraryGas = gas->GetData();
    const CStr extension = CFileSpec(u"*.ADP").GetExtension();
    std::string bytes;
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
            // Read-only entries need only the file's bytes; others, and any file the plain read
            // cannot answer for, open as documents.
            std::shared_ptr<CGasAdsAdsorptiveData> object;
            if (mode == VHI_READ_ONLY) object = ReadEntry(file, libraryGas ? &*libraryGas : nullptr, bytes);
            if (!object) object = MakeSharedGasAdsAdsorptiveData(file, mode);
            if (object && object->IsOpen()) found.push_back(std::move(object));
        }
    }
    return found;
}
