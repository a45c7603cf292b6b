#include "editor/lists/AdsorptiveFileCache.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFolderAttributeDb.h"
#include "editor/lists/CComboAddBrowseCtrl.h"
#include "platform/sys/FolderFiles.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <system_error>
#include <memory>
#include <string>
#include <utility>

namespace {
constexpr std::int32_t kAdsorptiveKind = 0;
constexpr std::int16_t kMnemonicAttribute = 6;

struct SAdsorptiveCache {
    std::map<std::u16string, std::pair<std::int64_t, std::int64_t>> stamps;  // folder, newest inside
    std::vector<SAdsorptiveFileRecord> records;
    std::size_t searches = 0;
};

std::unique_ptr<SAdsorptiveCache>& AdsorptiveCacheSlot() {
    static std::unique_ptr<SAdsorptiveCache> cache;
    return cache;
}

// The folder's own last-write time and the newest of its files.
std::pair<std::int64_t, std::int64_t> AdsorptiveFolderStamp(const CFileSpec& folder) {
    const std::filesystem::path path(folder.GetSystemPath());
    std::int64_t newest = 0;
    std::vector<sys::SFolderEntry> entries;
    sys::ListFolderEntries(path.string(), entries);
    for (const sys::SFolderEntry& entry : entries)
        if (entry.regular) newest = std::max(newest, entry.writeTime);
    return {CFolderAttributeDb::LastWriteTime(path), newest};
}

CFileSpec AdsorptiveFolderOf(const CFileSpec& f) {
    CFileSpec folder;
    folder.SetFolderPath(f.GetFolderPath().IsEmpty() ? f.GetFullPath() : f.GetFolderPath());
    return folder;
}

void UpdateAdsorptiveCache(SAdsorptiveCache& cache, bool force) {
    const CFileSubsystem* files = GetFileSubsystem();
    const CStr location = files ? files->GetDirectoryForType(kAdsorptiveKind) : CStr();
    const bool library = CFileSelectorInfo::IsLibraryPath(CFileSpec(location));
    std::vector<CFileSpec> folders;
    if (library) {
        if (auto& list = FileComboServices().libraryFolders) list(CFileSpec(location), folders);
    } else {
        CFileSpec folder;
        folder.SetFolderPath(location);
        folders.push_back(folder);
    }
    // A forced fill stamps the folders after its search: stamping them before too would read
    // every file's time once more for nothing.
    bool changed = false;
    for (const CFileSpec& f : force ? std::vector<CFileSpec>() : folders) {
        const CFileSpec folder = AdsorptiveFolderOf(f);
        auto& stamp = cache.stamps[folder.GetFolderPath().Str()];
        const auto now = AdsorptiveFolderStamp(folder);
        if (now != stamp) {
            stamp = now;
            changed = true;
        }
    }
    if (!changed && !force) return;
    cache.records.clear();
    CFileManager* manager = CFileManager::GetInstance();
    if (!manager || location.IsEmpty()) return;
    CFileSpec where;
    if (library) where = CFileSpec(location);
    else where.SetFolderPath(location);
    std::vector<SFileSearchHit> hits;
    ++cache.searches;
    manager->FindFilesByAttributes(where, hits, {}, {});
    // The hits of one folder share its database: found once, not through the file system per file.
    const CFolderAttributeDb* db = nullptr;
    CStr dbFolder;
    bool dbFound = false;
    // The hits come in the records' order: the record after the last one found is tried first.
    CFolderAttributeDb::RecordMap::const_iterator next;
    bool lookedUp = false;  // a look-up past the search's records, which may write the database
    // Each folder text is parsed once, not once a file; each record is made where it stays (a
    // file name is not copied again and again as the list grows).
    CFileSpec folderSpec;
    const CStr* parsedFolder = nullptr;
    cache.records.reserve(hits.size());
    for (const SFileSearchHit& hit : hits) {
        const CStr& folderText = hit.folderText.IsEmpty() ? location : hit.folderText;
        if (!parsedFolder || parsedFolder->Str() != folderText.Str()) {
            folderSpec = CFileSpec();
            folderSpec.SetFolderPath(folderText);
            parsedFolder = &folderText;
        }
        SAdsorptiveFileRecord& record = cache.records.emplace_back();
        CFileSpec& file = record.file;
        file = folderSpec;
        file.SetFileName(hit.fileName);
        if (file.GetExtension().CompareNoCaseText(u".ADP") != 0) {
            cache.records.pop_back();
            continue;
        }
        if (!dbFound || folderText.Str() != dbFolder.Str()) {
            db = manager->GetFolderDatabase(file);
            dbFolder = folderText;
            dbFound = true;
            if (db) next = db->GetRecords().end();
        }
        // The mnemonic from the folder database's record the search has just read, without a
        // look-up through the file system per file.
        CStr mnemonic;
        bool found = false;
        if (db) {
            const auto& records = db->GetRecords();
            const bool nextFits = next != records.end() && next->first.Str() == hit.fileName.Str();
            const auto it = nextFits ? next : records.find(hit.fileName);
            if (it != records.end()) {
                next = std::next(it);
                mnemonic = it->second.attributes.GetValue(kMnemonicAttribute);
                found = true;
            }
        }
        if (!found) {
            lookedUp = true;
            mnemonic = manager->GetFileAttribute(file, kMnemonicAttribute);
            if (db) next = db->GetRecords().end();  // the look-up may have reread the records
        }
        record.displayText = hit.description;
        record.mnemonic = std::move(mnemonic);
    }
    // The search writes the folder database beside the files: that is no change of theirs.
    // The search's own walk read every file's time of the folder it searched: its stamp is
    // taken, not read a second time.
    const CFolderAttributeDb* searched = library || lookedUp ? nullptr : manager->GetFolderDatabase(where);
    for (const CFileSpec& f : folders) {
        const CFileSpec folder = AdsorptiveFolderOf(f);
        auto& stamp = cache.stamps[folder.GetFolderPath().Str()];
        const bool walked = searched && searched->GetFolderStamp().first != 0 &&
                            searched->GetFolder() == std::filesystem::path(folder.GetSystemPath()).parent_path();
        stamp = walked ? searched->GetFolderStamp() : AdsorptiveFolderStamp(folder);
    }
}
} // namespace

const std::vector<SAdsorptiveFileRecord>& GetAdsorptiveFileCache() {
    auto& slot = AdsorptiveCacheSlot();
    const bool made = !slot;
    if (made) slot = std::make_unique<SAdsorptiveCache>();
    UpdateAdsorptiveCache(*slot, made);
    return slot->records;
}

void ResetAdsorptiveFileCache() { AdsorptiveCacheSlot().reset(); }

std::size_t AdsorptiveFileCacheSearches() {
    const auto& slot = AdsorptiveCacheSlot();
    return slot ? slot->searches : 0;
}
