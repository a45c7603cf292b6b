/*
 * Finds the model files of a folder and turns each into a list entry with its path and header.
 * LoadDFTModelLibrary collects the paths, sorts them and passes them one by one to
 * ReadModelHeader, which records the outcome of the read in the entry.
 */
#include "reporttypes/dft/models/DFTModelLibrary.h"

#include "datafiles/CDefaults.h"
#include "reporttypes/dft/models/CDFTModelList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

bool HasModelExtension(const fs::path& path) {
    std::string extension = path.extension().string();
    // Lowers A to Z by hand, so the match does not depend on the locale.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return extension == ".dft";
}

std::unique_ptr<CDFTModelSpec> ReadModelHeader(const fs::path& path) {
    auto entry = std::make_unique<CDFTModelSpec>();
    entry->m_modelFile = CStr::FromUtf8(path.string());
    std::ifstream in(path, std::ios::binary);
    char version = 0;
    if (in && in.get(version)) entry->m_headerRead = entry->Read(in, static_cast<std::uint8_t>(version));
    // The read flag is tested first: without a header the category says nothing about the file.
    entry->m_listTag = entry->m_headerRead && entry->m_category == eDFTPoreSize ? 2 : 0;
    return entry;
}

} // namespace

CFileSpec GetDFTModelFolder() {
    const CDefaults* defaults = GetDefaults();
    if (!defaults || !defaults->IsValid()) return CFileSpec();
    CFileSpec folder = defaults->GetIniFolder();
    if (folder.IsEmpty()) return folder;
    folder.SetFolderPath(folder.GetFolderPath() + u"DFTModels");
    return folder;
}

std::size_t LoadDFTModelLibrary(const CFileSpec& folder, CDFTModelList& list) {
    list.clear();
    if (folder.IsEmpty()) return 0;
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path root = folder.GetSystemPath();
    // The error-code forms keep a missing folder from throwing: the list just stays empty. An
    // error midway ends the scan, and the files found so far are still listed.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // Only regular files (a link counts by its target): a device or a FIFO named "*.dft"
        // must not block start-up.
        if (!it->is_regular_file(typeError) || !HasModelExtension(it->path())) continue;
        files.push_back(it->path());
    }
    // Directory iteration has no defined order; sorting keeps the list the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) list.push_back(ReadModelHeader(path));
    return list.size();
}
