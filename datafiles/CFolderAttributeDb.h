#pragma once
// The attribute database of one data folder ("VHTDIR.DB3" beside the data files): every data
// file's attributes and last-write time, so that a folder can be listed and filtered without
// opening each file. A search refreshes only files whose write time changed.
//
// The connection is opened per operation and closed when it ends; another connection that
// holds the database is waited for (100 ms steps, 500 of them) before a statement gives up.

#include "datafiles/CFAttrGroup.h"
#include "datafiles/SFAttrItem.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
namespace sys {
class FolderListing;
}

struct SFolderFileRecord {
    CStr name;
    std::int64_t time = 0;
    CFAttrGroup attributes;
    bool present = false;
};

struct SFileSearchHit {
    CStr fileName;
    CStr folderText; // spare: the folder when a search spans several folders
    CStr description;
    CStr applicationName;
    CStr sourceDescription;
    std::int64_t time = 0;
    std::uint16_t status = 128;
    std::uint8_t flags = 0;
    CStr spare;
};

class CFolderAttributeDb {
public:
    static constexpr const char16_t* kDatabaseName = u"VHTDIR.DB3";
    static constexpr const char16_t* kCacheName = u"CACHE.VHT";

    // How a busy database is waited for; tests shorten it and watch the waits.
    struct SRetryPolicy {
        int maxSleeps = 500;
        int sleepMs = 100;
        std::function<void(int ms)> sleep; // empty: the thread sleeps
    };
    static SRetryPolicy& RetryPolicy();

    // Reads a data file's attribute group for the refresh walk; false when the file cannot be
    // opened as a data file (it is then left out of this refresh). Empty: through the file
    // manager (tests count the reads).
    using AttributeReader = std::function<bool(const std::filesystem::path& file, CFAttrGroup& group)>;
    static AttributeReader& Reader();

    // Without `tellOpenFailure` a database that cannot be opened is recorded in the log, not
    // shown: the user knows of that folder already.
    CFolderAttributeDb(const std::filesystem::path& folder, std::vector<SFAttrItem> applicationList,
                       bool tellOpenFailure = true);
    ~CFolderAttributeDb();
    CFolderAttributeDb(const CFolderAttributeDb&) = delete;
    CFolderAttributeDb& operator=(const CFolderAttributeDb&) = delete;

    bool IsUsable() const { return m_usable; }
    const std::filesystem::path& GetFolder() const { return m_folder; }
    const std::filesystem::path& GetDatabasePath() const { return m_path; }
    // The folder's own last-write time and the newest of its regular files' (this database's
    // own included, as the search left them), from the last search's walk; {0, 0} when the
    // last search did not walk the folder.
    std::pair<std::int64_t, std::int64_t> GetFolderStamp() const { return m_folderStamp; }
    bool IsFolder(const std::filesystem::path& file) const;

    int Query(std::vector<SFileSearchHit>& hits, const std::vector<SFAttrItem>& include,
              const std::vector<SFAttrItem>& exclude);
    int Search(std::vector<SFileSearchHit>& hits, const std::vector<SFAttrItem>& include,
               const std::vector<SFAttrItem>& exclude);
    int Load();

    std::vector<SFAttrItem>& GetAttributes(const std::filesystem::path& file, std::vector<SFAttrItem>& items) const;
    CStr GetAttribute(const std::filesystem::path& file, std::int16_t id) const;
    const std::int64_t& GetFileTime(const std::filesystem::path& file) const;
    bool UpdateAttributes(const std::filesystem::path& file, const std::vector<SFAttrItem>& items);
    bool UpdateAttributes(const std::filesystem::path& file, const SFAttrItem& item) {
        return UpdateAttributes(file, std::vector<SFAttrItem>{item});
    }
    bool UpdateFileRecord(const std::filesystem::path& file, const CFAttrGroup& group, std::int64_t time);
    // SQLite's text of the last statement that failed here; empty before any failed.
    const CStr& GetLastFailure() const { return m_lastFailure; }

    struct Less {
        bool operator()(const CStr& a, const CStr& b) const { return a < b; }
    };
    using RecordMap = std::map<CStr, SFolderFileRecord, Less>;
    const RecordMap& GetRecords() const { return m_records; }

    // Seconds since 1970 of a file's (or folder's) last write; 0 when it cannot be read.
    static std::int64_t LastWriteTime(const std::filesystem::path& path);

private:
    class Scope;

    bool Open();
    void Close();
    bool CreateTables();
    bool TableExists(const char16_t* table);
    bool CheckResult(int code);
    int StepWithRetry(sqlite3_stmt* statement);
    sqlite3_stmt* Prepare(const char16_t* sql);
    bool Execute(const char16_t* sql);
    bool StoreAttributes(const SFolderFileRecord& record);
    bool UpdateLastModified(const CStr& storedName, std::int64_t time);
    bool DeleteAttributes(const CStr& storedName);
    void CollectHits(std::vector<SFileSearchHit>& hits, const std::vector<SFAttrItem>& include,
                     const std::vector<SFAttrItem>& exclude) const;
    const SFolderFileRecord* FindRecord(const std::filesystem::path& file) const;
    void LogFailure(bool warning);
    bool ReadAttributes(const std::filesystem::path& file, CFAttrGroup& group) const;

    RecordMap m_records;
    // Files that could not be read, with the write time they had then: not opened again until
    // they change.
    std::map<CStr, std::int64_t, Less> m_failed;
    // Files whose record in the database is not what was last put in m_records (a store failed).
    std::set<CStr, Less> m_unlisted;
    CStr m_lastFailure;
    std::int64_t m_folderTime = 0;
    std::pair<std::int64_t, std::int64_t> m_folderStamp{0, 0};
    std::uint64_t m_reloads = 0;  // times Load emptied m_records
    std::unique_ptr<sys::FolderListing> m_listing;  // the folder's entries between searches
    bool m_usable = true;
    bool m_tellOpenFailure = true;
    sqlite3* m_db = nullptr;
    std::vector<SFAttrItem> m_applications;
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
};
