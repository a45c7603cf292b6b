#pragma once
// The one global object through which data objects get at their container files: the hub,
// one shared CSubsetFile per open path with a count of holders, the folder attribute
// databases, the application names of the data-object types and their template files, from
// which sections missing in a document are read.

#include "datafiles/CVHIHub.h"
#include "datafiles/SFAttrItem.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CFAttrGroup;
class CFolderAttributeDb;
class CSubsetFile;
class ISubsetSection;
struct SFileSearchHit;

// Last errors of CFileManager::OpenFile beyond the container's own.
namespace filemanagererror {
constexpr int kAccessDenied = 13;
constexpr int kHubRefused = 1001;
constexpr int kFolderDatabase = 1009; // the folder's attribute database could not be made
} // namespace filemanagererror

class CFileManager : public CVHIHub {
public:
    explicit CFileManager(const CStr& applicationName);
    ~CFileManager() override;

    static CFileManager* CreateInstance(const CStr& applicationName);
    static void DeleteInstance();
    static CFileManager* GetInstance();

    // The file for `object` (or for nobody), attached under the whole-file key with `mode`;
    // null with GetOpenError telling why.
    std::shared_ptr<CSubsetFile> OpenFile(CBaseVHI* object, const CFileSpec& path, std::int32_t mode,
                                          std::int16_t databaseFlag, std::int32_t openKind);
    std::shared_ptr<CSubsetFile> OpenDocumentFile(CBaseVHI* object, const CFileSpec& path, std::int32_t mode,
                                                  std::int16_t databaseFlag) {
        return OpenFile(object, path, mode, databaseFlag, 2);
    }
    void ReleaseFile(CBaseVHI* object, const CSubsetFile* file);
    void ReleaseObject(CBaseVHI* object);
    std::int32_t GetOpenError() const { return m_lastError; }
    std::size_t GetOpenFileCount() const { return m_files.size(); }
    bool IsOpen(const CFileSpec& path) const;

    CFolderAttributeDb* GetFolderDatabase(const CFileSpec& path);
    std::vector<SFAttrItem>& GetFileAttributes(const CFileSpec& path, std::vector<SFAttrItem>& items);
    CStr GetFileAttribute(const CFileSpec& path, std::int32_t id);
    const std::int64_t& GetFileTime(const CFileSpec& path);
    bool SetFileAttribute(const CFileSpec& path, std::int32_t id, const CStr& text);
    // Stores a saved file's attributes and write time; 0 when no database can be had or the
    // store failed (GetListFailure says why). A work file is never stored (answer 1).
    int StoreFileRecord(const CFileSpec& path, const CFAttrGroup& group, std::int64_t time);
    // SQLite's text of why the last StoreFileRecord stored nothing; empty when nothing says.
    const CStr& GetListFailure() const { return m_listFailure; }
    std::int32_t FindFilesByAttributes(const CFileSpec& path, std::vector<SFileSearchHit>& hits,
                                       const std::vector<SFAttrItem>& include, const std::vector<SFAttrItem>& exclude);
    const std::vector<SFAttrItem>& SetApplicationItems(const std::vector<SFAttrItem>& items);
    const std::vector<SFAttrItem>& GetApplicationItems() const { return m_applicationItems; }

    void RegisterApplicationName(std::int32_t typeId, const CStr& name);
    CStr GetApplicationName(std::int32_t typeId) const;
    bool IsKnownApplicationName(const CStr& name) const;
    bool IsAnalysisApplication(std::int32_t typeId) const;

    void RegisterTypeTemplate(const CFileSpec& path, std::uint16_t typeId);
    void ReopenTypeTemplate(std::uint16_t typeId);
    // Reads `data`'s section from the template reopened last; 0 when it has none.
    std::int16_t ReadFromTemplate(ISubsetSection& data, CBaseVHI* asker, std::uint16_t sectionId);
    bool IsTemplateFile(const CFileSpec& path) const;
    const CSubsetFile* GetFallbackFile() const { return m_fallback; }

private:
    struct Record {
        CFileSpec path;
        std::shared_ptr<CSubsetFile> file;
        SFileKey key;
    };
    // Open files keyed by their folded path: a scan opens hundreds, each looked up first.
    using Records = std::unordered_map<std::wstring, Record>;
    Records::iterator FindByPath(const CFileSpec& path);
    Records::iterator FindByFile(const CSubsetFile* file);
    // One holder less; the record goes when none is left.
    void DropHolder(const CSubsetFile* file);
    // Without `tell` a database that cannot be made is not shown: the caller tells of it.
    CFolderAttributeDb* FolderDatabase(const CFileSpec& path, bool tell);
    bool MakeCurrentDatabase(const CFileSpec& path, bool tell = true);

    struct CStrLess {
        bool operator()(const CStr& a, const CStr& b) const { return a < b; }
    };

    Records m_files;
    std::vector<std::unique_ptr<CFolderAttributeDb>> m_databases;
    CFolderAttributeDb* m_currentDatabase = nullptr;
    std::int32_t m_lastError = 0;
    std::vector<SFAttrItem> m_applicationItems;
    std::map<std::uint16_t, CSubsetFile*> m_typeTemplates;
    CSubsetFile* m_fallback = nullptr;
    std::unordered_map<std::int32_t, std::vector<CStr>> m_applicationNames;
    std::set<CStr, CStrLess> m_knownNames;
    std::map<std::uint16_t, CFileSpec> m_templatePaths;
    bool m_readingTemplate = false;
    CStr m_listFailure;
    std::set<std::string> m_unlistedFolders; // whose list could not be made, and the user was told
};
