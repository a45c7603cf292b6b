/*
 * Shares open container files between objects and answers for folder attributes, application names
 * and templates. OpenFile attaches the object to the hub, then finds or makes the record in
 * m_files; ReleaseFile and ReleaseObject undo both, and the last holder to leave erases the
 * record. Attribute calls go through MakeCurrentDatabase, which may switch m_currentDatabase to
 * another folder. Templates are opened for no object and live by the holder counted for them.
 */
#include "datafiles/CFileManager.h"

#include "datafiles/CFolderAttributeDb.h"
#include "datafiles/CSubsetFile.h"

#include <algorithm>
#include <filesystem>

namespace {

std::unique_ptr<CFileManager>& Instance() {
    static std::unique_ptr<CFileManager> instance;
    return instance;
}

std::filesystem::path SystemPath(const CFileSpec& spec) { return spec.GetSystemPath(); }

SFileKey WholeFileKey(const CFileSpec& path) { return SFileKey{0, path}; }

} // namespace

CFileManager::CFileManager(const CStr& applicationName) {
    m_applicationNames[0].push_back(applicationName);
    m_knownNames.insert(applicationName);
}

// m_typeTemplates and m_fallback point into files owned by m_files, and m_currentDatabase into
// m_databases, so the pointers go before their owners.
CFileManager::~CFileManager() {
    for (auto& [type, file] : m_typeTemplates)
        if (file) DropHolder(file);
    m_typeTemplates.clear();
    m_fallback = nullptr;
    m_files.clear();
    m_currentDatabase = nullptr;
    m_databases.clear();
}

// The new manager is built before the old one is touched, so a throwing constructor leaves the old
// one in place.
CFileManager* CFileManager::CreateInstance(const CStr& applicationName) {
    auto fresh = std::make_unique<CFileManager>(applicationName);
    auto old = std::move(Instance());
    Instance() = std::move(fresh);
    old.reset(); // after the replacement registered itself as the hub
    return Instance().get();
}

void CFileManager::DeleteInstance() {
    auto old = std::move(Instance());
    old.reset();
}

CFileManager* CFileManager::GetInstance() { return Instance().get(); }

CFileManager::Records::iterator CFileManager::FindByPath(const CFileSpec& path) { return m_files.find(FoldedPathKey(path)); }

CFileManager::Records::iterator CFileManager::FindByFile(const CSubsetFile* file) {
    return std::find_if(m_files.begin(), m_files.end(), [&](const auto& r) { return r.second.file.get() == file; });
}

void CFileManager::DropHolder(const CSubsetFile* file) {
    auto it = FindByFile(file);
    if (it == m_files.end()) return;
    if (it->second.file->ReleaseHolder() == 0) m_files.erase(it);
}

// Checks writability, attaches to the hub, demands the folder database, then opens or shares the
// file; a failure after attaching detaches the object again. With a null object nothing is
// attached, but each success adds a holder that needs its own ReleaseFile(nullptr, file).
std::shared_ptr<CSubsetFile> CFileManager::OpenFile(CBaseVHI* object, const CFileSpec& path, std::int32_t mode,
                                                    std::int16_t databaseFlag, std::int32_t openKind) {
    auto record = FindByPath(path);
    SFileKey key;
    m_lastError = 0;
    if (openKind != 3 && !path.IsWritable()) {
        m_lastError = filemanagererror::kAccessDenied;
        return nullptr;
    }
    // A holder is recognised by the whole-file key, whoever opened the file first.
    bool held = false;
    if (object) {
        // Asked before AttachFile, after which a first open could no longer be told from a
        // repeated one.
        held = record != m_files.end() && Holds(object, WholeFileKey(record->second.path));
        key = AttachFile(object, 0, path, mode);
        if (key.IsNull()) {
            m_lastError = filemanagererror::kHubRefused;
            // A refused object also loses its earlier hold, attachment and holder count together.
            if (held) {
                Detach(object, WholeFileKey(record->second.path));
                DropHolder(record->second.file.get());
            }
            return nullptr;
        }
    }
    // The holders asked by the attach may have opened files: the index may have moved.
    record = FindByPath(path);
    if (databaseFlag != 0 && mode != VHI_READ_ONLY && !GetFolderDatabase(path)) {
        if (object) Detach(object, key);
        m_lastError = filemanagererror::kFolderDatabase;
        return nullptr;
    }
    if (record == m_files.end()) {
        // A read-only request opens with kind 3 whichever kind was asked; later openers share the
        // file as it then stands.
        if (mode == VHI_READ_ONLY || !path.IsWritable()) openKind = 3;
        auto file = std::make_shared<CSubsetFile>(path, key.IsNull() ? WholeFileKey(path) : key, openKind);
        if (!file->IsOpen()) {
            m_lastError = file->GetError();
            if (object) Detach(object, key);
            return nullptr;
        }
        file->AddHolder();
        m_files.emplace(FoldedPathKey(path), Record{path, file, key});
        return file;
    }
    auto file = record->second.file;
    // A file open read-only cannot serve a writing mode: VHI_NORMAL fails here, while VHI_SHARE
    // and VHI_MODIFIABLE get the file.
    if (file->IsReadOnly() && mode != VHI_READ_ONLY && mode != VHI_SHARE && mode != VHI_MODIFIABLE) {
        m_lastError = filemanagererror::kAccessDenied;
        if (held) ReleaseFile(object, file.get());
        else if (object) Detach(object, key);
        return nullptr;
    }
    // An object counts once however often it opens: two opens by A and one by B make two holders,
    // and one ReleaseFile ends A's hold.
    if (!held) file->AddHolder();
    return file;
}

bool CFileManager::IsOpen(const CFileSpec& path) const {
    return m_files.count(FoldedPathKey(path)) != 0;
}

// An object that does not hold the file is ignored, so a repeated release cannot take away
// another's hold.
void CFileManager::ReleaseFile(CBaseVHI* object, const CSubsetFile* file) {
    auto record = FindByFile(file);
    if (record == m_files.end()) return;
    if (object) {
        if (!Holds(object, file->GetFileKey())) return;
        Detach(object, file->GetFileKey());
    }
    DropHolder(file);
}

void CFileManager::ReleaseObject(CBaseVHI* object) {
    // The keys are collected first because Detach changes the hub while the loop runs. Only type
    // 0, the whole-file key, stands for a counted holder.
    std::vector<SFileKey> keys;
    GetKeysOf(object, keys);
    for (const auto& key : keys) {
        if (key.type != 0) continue;
        auto record = FindByPath(key.file);
        if (record == m_files.end()) continue;
        Detach(object, key);
        DropHolder(record->second.file.get());
    }
}

// ---- attributes ----

CFolderAttributeDb* CFileManager::GetFolderDatabase(const CFileSpec& path) { return FolderDatabase(path, true); }

// Databases are made on first use and kept. Raw pointers to them survive later additions, since a
// growing vector moves only its unique_ptrs.
CFolderAttributeDb* CFileManager::FolderDatabase(const CFileSpec& path, bool tell) {
    const auto file = SystemPath(path);
    for (auto& db : m_databases)
        if (db->IsFolder(file)) return db.get();
    // A folder whose list could not be made is tried again each time (it may be fixed), but the
    // user, told once, is not told again while it fails.
    const std::string folder = file.parent_path().string();
    const bool told = m_unlistedFolders.count(folder) != 0;
    auto db = std::make_unique<CFolderAttributeDb>(file.parent_path(), m_applicationItems, tell && !told);
    if (!db->IsUsable()) {
        m_listFailure = db->GetLastFailure();
        if (!m_listFailure.IsEmpty()) m_unlistedFolders.insert(folder);
        return nullptr;
    }
    m_unlistedFolders.erase(folder);
    m_databases.push_back(std::move(db));
    return m_databases.back().get();
}

// Stays on the last folder's database while calls keep to that folder; a failure leaves the
// pointer null, so the next call tries again.
bool CFileManager::MakeCurrentDatabase(const CFileSpec& path, bool tell) {
    if (!m_currentDatabase || !m_currentDatabase->IsFolder(SystemPath(path))) m_currentDatabase = FolderDatabase(path, tell);
    return m_currentDatabase != nullptr;
}

std::vector<SFAttrItem>& CFileManager::GetFileAttributes(const CFileSpec& path, std::vector<SFAttrItem>& items) {
    // Without a database the caller's list comes back unchanged, not emptied.
    if (MakeCurrentDatabase(path)) m_currentDatabase->GetAttributes(SystemPath(path), items);
    return items;
}

CStr CFileManager::GetFileAttribute(const CFileSpec& path, std::int32_t id) {
    if (!MakeCurrentDatabase(path)) return {};
    return m_currentDatabase->GetAttribute(SystemPath(path), static_cast<std::int16_t>(id));
}

const std::int64_t& CFileManager::GetFileTime(const CFileSpec& path) {
    static const std::int64_t zero = 0;
    if (!MakeCurrentDatabase(path)) return zero;
    return m_currentDatabase->GetFileTime(SystemPath(path));
}

bool CFileManager::SetFileAttribute(const CFileSpec& path, std::int32_t id, const CStr& text) {
    if (!MakeCurrentDatabase(path)) return false;
    m_currentDatabase->UpdateAttributes(SystemPath(path), SFAttrItem{static_cast<std::int16_t>(id), text, 0});
    return true;
}

int CFileManager::StoreFileRecord(const CFileSpec& path, const CFAttrGroup& group, std::int64_t time) {
    // A work file is no document: its folder's list never holds it.
    if (CFileSpec::IsWorkFileName(path.GetFileName())) return 1;
    // Cleared so that an old text is not taken for this store's; FolderDatabase may set it again
    // below.
    m_listFailure = CStr();
    // The saved file's own message tells why its folder's list is behind (GetListFailure).
    if (!MakeCurrentDatabase(path, false)) return 0;
    if (m_currentDatabase->UpdateFileRecord(SystemPath(path), group, time)) return 1;
    m_listFailure = m_currentDatabase->GetLastFailure();
    return 0;
}

std::int32_t CFileManager::FindFilesByAttributes(const CFileSpec& path, std::vector<SFileSearchHit>& hits,
                                                 const std::vector<SFAttrItem>& include,
                                                 const std::vector<SFAttrItem>& exclude) {
    // Shell libraries do not exist on this platform: every path names a folder.
    if (!MakeCurrentDatabase(path)) return 1;
    const std::int32_t answer = m_currentDatabase->Query(hits, include, exclude);
    for (auto& hit : hits) hit.folderText = path.GetFolderPath();
    return answer;
}

const std::vector<SFAttrItem>& CFileManager::SetApplicationItems(const std::vector<SFAttrItem>& items) {
    // Each database was built with the old items, so all are dropped and made anew on next use;
    // pointers handed out by GetFolderDatabase end here.
    m_currentDatabase = nullptr;
    m_databases.clear();
    m_applicationItems = items;
    return m_applicationItems;
}

// ---- application names ----

void CFileManager::RegisterApplicationName(std::int32_t typeId, const CStr& name) {
    auto& names = m_applicationNames[typeId];
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    // This lookup may insert and rehash, but unordered_map keeps references to its elements valid,
    // so names stays usable.
    const auto& own = m_applicationNames[0];
    // The own name goes in front, where GetApplicationName looks: if a type holds B and the own
    // name is A, registering A gives A, B.
    if (!own.empty() && name == own.front()) names.insert(names.begin(), name);
    else names.push_back(name);
    m_knownNames.insert(name);
}

CStr CFileManager::GetApplicationName(std::int32_t typeId) const {
    auto it = m_applicationNames.find(typeId);
    if (it == m_applicationNames.end() || it->second.empty()) it = m_applicationNames.find(0);
    if (it == m_applicationNames.end() || it->second.empty()) return {};
    return it->second.front();
}

bool CFileManager::IsKnownApplicationName(const CStr& name) const {
    return IsAnalysisApplication(0) || m_knownNames.count(name) != 0;
}

bool CFileManager::IsAnalysisApplication(std::int32_t /*typeId*/) const {
    // Only files of the separate analysis programs would answer true; every type here carries
    // this program's own name.
    return false;
}

// ---- type templates ----

void CFileManager::RegisterTypeTemplate(const CFileSpec& path, std::uint16_t typeId) {
    m_templatePaths[typeId] = path;
    ReopenTypeTemplate(typeId);
}

void CFileManager::ReopenTypeTemplate(std::uint16_t typeId) {
    if (auto it = m_typeTemplates.find(typeId); it != m_typeTemplates.end()) {
        if (it->second) {
            if (it->second == m_fallback) m_fallback = nullptr;
            // The old holder is given up before opening, so the file is opened afresh unless
            // someone else still holds it.
            DropHolder(it->second);
        }
        m_typeTemplates.erase(it);
    }
    auto path = m_templatePaths.find(typeId);
    if (path == m_templatePaths.end()) return;
    auto file = OpenFile(nullptr, path->second, VHI_NORMAL, 1, 1);
    m_typeTemplates[typeId] = file.get();
    // The template opened last becomes the fallback. After an access refusal another type's
    // fallback stays; after other failures file is null and the fallback with it.
    if (m_lastError != filemanagererror::kAccessDenied) m_fallback = file.get();
}

std::int16_t CFileManager::ReadFromTemplate(ISubsetSection& data, CBaseVHI* asker, std::uint16_t sectionId) {
    // The flag ends recursion: a template read that leads back here gets 0.
    if (m_readingTemplate || !m_fallback) return 0;
    if (m_fallback->GetSectionIds().count(sectionId) == 0) return 0;
    m_readingTemplate = true;
    const bool ok = m_fallback->ReadSubset(data, asker, true);
    m_readingTemplate = false;
    return ok ? 1 : 0;
}

bool CFileManager::IsTemplateFile(const CFileSpec& path) const {
    return std::any_of(m_typeTemplates.begin(), m_typeTemplates.end(),
                       [&](const auto& t) { return t.second && t.second->GetFileSpec() == path; });
}
