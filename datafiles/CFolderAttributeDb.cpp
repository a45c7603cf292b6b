#include "datafiles/CFolderAttributeDb.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetFileQuietErrors.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/SampleStatus.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/FolderFiles.h"

#include <boost/format.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cwctype>
#include <thread>
#include <unordered_map>

namespace {

constexpr const char16_t* kCreateAttributes =
    u"CREATE TABLE Attributes (FileName VARCHAR NOT NULL, AttributeID INTEGER, Value VARCHAR,   "
    u"PRIMARY KEY(FileName, AttributeID))";
constexpr const char16_t* kCreateLastModified =
    u"CREATE TABLE LastModified (FileName VARCHAR NOT NULL, TimeStamp INTEGER,  PRIMARY KEY(FileName, TimeStamp))";
constexpr const char16_t* kSelectAll =
    u"SELECT Attributes.FileName, Attributes.AttributeID, Attributes.Value, LastModified.TimeStamp FROM "
    u"Attributes, LastModified WHERE Attributes.FileName = LastModified.FileName ORDER BY Attributes.FileName;";
constexpr std::int16_t kSkippedAttribute = 5;

CStr NameOf(const std::filesystem::path& p) { return CStr(sys::Utf8ToUtf16(p.filename().string())); }

// Apostrophes are stored as '*': other readers of the database rely on that form.
CStr StoredName(const CStr& name) {
    std::u16string s = name.Str();
    for (auto& c : s)
        if (c == u'\'') c = u'*';
    return CStr(std::move(s));
}

CStr NameFromStored(const char16_t* stored) {
    std::u16string s = stored ? stored : u"";
    for (auto& c : s)
        if (c == u'*') c = u'\'';
    return CStr(std::move(s));
}

std::u16string Upper(const CStr& text) {
    std::u16string s = text.Str();
    for (auto& c : s) c = static_cast<char16_t>(std::towupper(static_cast<wint_t>(c)));
    return s;
}

// Upper(a) == Upper(b), without making the two copies.
bool SameUpper(const CStr& a, const CStr& b) {
    const std::u16string& x = a.Str();
    const std::u16string& y = b.Str();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i] != y[i] && static_cast<char16_t>(std::towupper(static_cast<wint_t>(x[i]))) !=
                                static_cast<char16_t>(std::towupper(static_cast<wint_t>(y[i]))))
            return false;
    return true;
}

// A name the folder walk takes as a data file: a plain name with an extension.
bool HasExtension(const std::filesystem::path& p) { return p.has_extension() && p.stem() != ""; }

// The same test on a folder entry's own name (no separator), without making a path of it: a
// dot after the first character.
bool EntryHasExtension(const std::string& name) {
    if (name == "." || name == "..") return false;
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && dot > 0;
}

// An entry's name in UTF-16 into a buffer kept from file to file; most names are plain ASCII.
void WideName(const std::string& utf8, std::u16string& out) {
    out.clear();
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            out = sys::Utf8ToUtf16(utf8);
            return;
        }
        out.push_back(static_cast<char16_t>(c));
    }
}

class Statement {
public:
    explicit Statement(sqlite3_stmt* s) : m_s(s) {}
    ~Statement() { sqlite3_finalize(m_s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_s; }
    explicit operator bool() const { return m_s != nullptr; }

private:
    sqlite3_stmt* m_s;
};

} // namespace

class CFolderAttributeDb::Scope {
public:
    explicit Scope(CFolderAttributeDb& db) : m_db(db) {
        if (m_db.Open()) {
            // The connection that found both tables serves the operation.
            if (m_db.TableExists(u"Attributes") && m_db.TableExists(u"LastModified")) return;
            m_db.Close();
        }
        if (m_db.CreateTables()) m_db.Open();
    }
    ~Scope() { m_db.Close(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    bool Connected() const { return m_db.m_db != nullptr; }

private:
    CFolderAttributeDb& m_db;
};

CFolderAttributeDb::SRetryPolicy& CFolderAttributeDb::RetryPolicy() {
    static SRetryPolicy policy;
    return policy;
}

CFolderAttributeDb::AttributeReader& CFolderAttributeDb::Reader() {
    static AttributeReader reader;
    return reader;
}

std::int64_t CFolderAttributeDb::LastWriteTime(const std::filesystem::path& path) {
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(path, ec);
    if (ec) return 0;
    const auto sys = std::chrono::file_clock::to_sys(t);
    return std::chrono::duration_cast<std::chrono::seconds>(sys.time_since_epoch()).count();
}

CFolderAttributeDb::CFolderAttributeDb(const std::filesystem::path& folder, std::vector<SFAttrItem> applicationList,
                                       bool tellOpenFailure)
    : m_tellOpenFailure(tellOpenFailure), m_applications(std::move(applicationList)), m_folder(folder),
      m_path(folder / "VHTDIR.DB3") {
    std::error_code ec;
    if (!std::filesystem::is_directory(m_folder, ec)) {
        m_usable = false;
        return;
    }
    bool connected = false;
    {
        Scope scope(*this);
        connected = scope.Connected();
    }
    if (!connected) {
        m_usable = false;
        std::filesystem::remove(m_path, ec);
        return;
    }
    m_usable = Load() == 0;
}

CFolderAttributeDb::~CFolderAttributeDb() { Close(); }

bool CFolderAttributeDb::IsFolder(const std::filesystem::path& file) const {
    return CStr(sys::Utf8ToUtf16(file.parent_path().string())) == CStr(sys::Utf8ToUtf16(m_folder.string()));
}

// ---- connection ----

bool CFolderAttributeDb::Open() {
    Close();
    const std::u16string path = sys::Utf8ToUtf16(m_path.string());
    if (sqlite3_open16(path.c_str(), &m_db) != SQLITE_OK) {
        LogFailure(true);
        Close();
        return false;
    }
    (void)Execute(u"PRAGMA journal_mode = TRUNCATE");
    (void)Execute(u"PRAGMA synchronous = OFF");
    m_tellOpenFailure = true;
    return true;
}

void CFolderAttributeDb::Close() {
    if (!m_db) return;
    // Truncate mode leaves the journal of the last write behind as an empty file in the user's
    // folder. Leaving that mode deletes it, under the database's reserved lock, so never while
    // another connection writes; busy, it stays for a later close.
    std::error_code ec;
    if (std::filesystem::exists(m_path.string() + "-journal", ec))
        (void)sqlite3_exec(m_db, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool CFolderAttributeDb::CreateTables() {
    Close();
    if (!Open()) return false;
    for (auto [table, create] : {std::pair{u"Attributes", kCreateAttributes}, std::pair{u"LastModified", kCreateLastModified}}) {
        if (!TableExists(table) && !Execute(create)) {
            Close();
            return false;
        }
    }
    Close();
    return true;
}

bool CFolderAttributeDb::TableExists(const char16_t* table) {
    Statement s(Prepare(u"SELECT name FROM sqlite_master where type='table' AND name=?"));
    if (!s) return false;
    sqlite3_bind_text16(s.get(), 1, table, -1, SQLITE_TRANSIENT);
    return StepWithRetry(s.get()) == SQLITE_ROW;
}

void CFolderAttributeDb::LogFailure(bool warning) {
    const char16_t* text = m_db ? static_cast<const char16_t*>(sqlite3_errmsg16(m_db)) : u"";
    m_lastFailure = CStr(text);
    const CStr message(FormatFromResource(res::IDS_FOLDER_DATABASE_FAILED) % CStr(sys::Utf8ToUtf16(m_path.string())) %
                       m_lastFailure);
    // A database that cannot be opened is shown once while it stays so (the tables' making
    // tries again at once); the further attempts are only recorded.
    if (warning && m_tellOpenFailure) {
        m_tellOpenFailure = false;
        LogWarning(message);
    } else {
        LogInformation(message);
    }
}

bool CFolderAttributeDb::CheckResult(int code) {
    if (!m_db) return false;
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) return true;
    LogFailure(false);
    return false;
}

int CFolderAttributeDb::StepWithRetry(sqlite3_stmt* statement) {
    if (!m_db) return SQLITE_ERROR;
    const auto& policy = RetryPolicy();
    int code = sqlite3_step(statement);
    for (int sleeps = 0; code == SQLITE_BUSY && sleeps < policy.maxSleeps; ++sleeps) {
        if (policy.sleep) policy.sleep(policy.sleepMs);
        else std::this_thread::sleep_for(std::chrono::milliseconds(policy.sleepMs));
        sqlite3_reset(statement);
        code = sqlite3_step(statement);
    }
    return code;
}

sqlite3_stmt* CFolderAttributeDb::Prepare(const char16_t* sql) {
    if (!m_db) return nullptr;
    sqlite3_stmt* s = nullptr;
    if (!CheckResult(sqlite3_prepare16_v2(m_db, sql, -1, &s, nullptr))) {
        sqlite3_finalize(s);
        return nullptr;
    }
    return s;
}

// Every statement, fixed ones included, is prepared and stepped so that a busy database is
// waited for the same way everywhere.
bool CFolderAttributeDb::Execute(const char16_t* sql) {
    Statement s(Prepare(sql));
    return s && CheckResult(StepWithRetry(s.get()));
}

// ---- loading and storing ----

int CFolderAttributeDb::Load() {
    if (LastWriteTime(m_folder) == m_folderTime && m_folderTime != 0) return 0;
    m_records.clear();
    ++m_reloads;
    Scope scope(*this);
    if (!scope.Connected()) return 5;
    std::vector<CStr> vanished;
    {
        Statement s(Prepare(kSelectAll));
        if (!s) return 5;
        SFolderFileRecord current;
        CStr currentName;
        auto finish = [&] {
            if (currentName.IsEmpty()) return;
            if (current.present) m_records[current.name] = current;
            else vanished.push_back(currentName);
        };
        while (StepWithRetry(s.get()) == SQLITE_ROW) {
            const CStr name = NameFromStored(static_cast<const char16_t*>(sqlite3_column_text16(s.get(), 0)));
            const auto id = static_cast<std::int16_t>(static_cast<std::uint16_t>(sqlite3_column_int(s.get(), 1)));
            if (id == kSkippedAttribute) continue;
            if (name != currentName) {
                finish();
                currentName = name;
                current = SFolderFileRecord{};
                const auto file = m_folder / std::filesystem::path(name.ToUtf8());
                std::error_code ec;
                current.present = HasExtension(file) && std::filesystem::is_regular_file(file, ec);
                if (current.present) current.time = sqlite3_column_int64(s.get(), 3);
                current.name = NameOf(file);
            }
            const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(s.get(), 2));
            current.attributes.SetAttribute(id, CStr(text));
        }
        finish();
    }
    for (const auto& name : vanished) DeleteAttributes(StoredName(name));
    return 0;
}

bool CFolderAttributeDb::DeleteAttributes(const CStr& storedName) {
    if (!Execute(u"BEGIN TRANSACTION")) return false;
    Statement s(Prepare(u"DELETE FROM Attributes WHERE FileName = ?"));
    bool ok = bool(s);
    if (ok) {
        sqlite3_bind_text16(s.get(), 1, storedName.GetText(), -1, SQLITE_TRANSIENT);
        ok = CheckResult(StepWithRetry(s.get()));
    }
    (void)Execute(ok ? u"COMMIT" : u"ROLLBACK");
    return ok;
}

bool CFolderAttributeDb::StoreAttributes(const SFolderFileRecord& record) {
    // Until a store of its record succeeds, the file is read again at every search.
    m_unlisted.insert(record.name);
    if (!Execute(u"BEGIN IMMEDIATE TRANSACTION")) return false;
    const CStr stored = StoredName(record.name);
    auto fail = [&] {
        // SQLite may have rolled back itself (a full disk does): the failure that stopped the
        // store stays its cause, not the rollback's "no transaction".
        const CStr cause = m_lastFailure;
        (void)Execute(u"ROLLBACK");
        m_lastFailure = cause;
        return false;
    };
    {
        Statement del(Prepare(u"DELETE FROM Attributes WHERE FileName = ?"));
        if (!del) return fail();
        sqlite3_bind_text16(del.get(), 1, stored.GetText(), -1, SQLITE_TRANSIENT);
        if (!CheckResult(StepWithRetry(del.get()))) return fail();
    }
    {
        Statement ins(Prepare(u"INSERT INTO Attributes (FileName, AttributeID , Value) VALUES (?, ?, ?)"));
        if (!ins) return fail();
        sqlite3_bind_text16(ins.get(), 1, stored.GetText(), -1, SQLITE_TRANSIENT);
        for (std::uint16_t i = 0; i < record.attributes.GetCount(); ++i) {
            sqlite3_bind_int(ins.get(), 2, static_cast<std::uint16_t>(record.attributes.GetIdAt(i)));
            sqlite3_bind_text16(ins.get(), 3, record.attributes.GetTextAt(i).GetText(), -1, SQLITE_TRANSIENT);
            if (!CheckResult(StepWithRetry(ins.get()))) return fail();
            sqlite3_reset(ins.get());
        }
    }
    const auto file = m_folder / std::filesystem::path(record.name.ToUtf8());
    if (!UpdateLastModified(stored, LastWriteTime(file))) return fail();
    if (!Execute(u"COMMIT")) return fail();
    m_records[record.name] = record;
    m_unlisted.erase(record.name);
    return true;
}

bool CFolderAttributeDb::UpdateLastModified(const CStr& storedName, std::int64_t time) {
    {
        Statement del(Prepare(u"DELETE FROM LastModified where FileName=?"));
        if (!del) return false;
        sqlite3_bind_text16(del.get(), 1, storedName.GetText(), -1, SQLITE_TRANSIENT);
        if (!CheckResult(StepWithRetry(del.get()))) return false;
    }
    Statement ins(Prepare(u"INSERT INTO LastModified (FileName, TimeStamp) VALUES (?, ?)"));
    if (!ins) return false;
    sqlite3_bind_text16(ins.get(), 1, storedName.GetText(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(ins.get(), 2, time);
    return CheckResult(StepWithRetry(ins.get()));
}

bool CFolderAttributeDb::UpdateAttributes(const std::filesystem::path& file, const std::vector<SFAttrItem>& items) {
    if (!m_usable) return false;
    Scope scope(*this);
    const CStr name = NameOf(file);
    SFolderFileRecord record;
    if (auto it = m_records.find(name); it != m_records.end()) record = it->second;
    else record.name = name;
    record.attributes.SetAttributes(items);
    m_records[name] = record;
    return StoreAttributes(record);
}

bool CFolderAttributeDb::UpdateFileRecord(const std::filesystem::path& file, const CFAttrGroup& group, std::int64_t time) {
    if (!m_usable) return false;
    Scope scope(*this);
    const CStr name = NameOf(file);
    SFolderFileRecord record;
    if (auto it = m_records.find(name); it != m_records.end()) record = it->second;
    else record.name = name;
    record.attributes = group;
    record.time = time;
    m_records[name] = record;
    return StoreAttributes(record);
}

// ---- look-ups ----

const SFolderFileRecord* CFolderAttributeDb::FindRecord(const std::filesystem::path& file) const {
    const CStr name = NameOf(file);
    if (auto it = m_records.find(name); it != m_records.end()) return &it->second;
    const auto lower = Upper(name);
    for (const auto& [key, record] : m_records)
        if (Upper(key) == lower) return &record;
    return nullptr;
}

std::vector<SFAttrItem>& CFolderAttributeDb::GetAttributes(const std::filesystem::path& file,
                                                           std::vector<SFAttrItem>& items) const {
    if (auto it = m_records.find(NameOf(file)); it != m_records.end()) it->second.attributes.GetAttributes(items);
    return items;
}

CStr CFolderAttributeDb::GetAttribute(const std::filesystem::path& file, std::int16_t id) const {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return {};
    const auto* record = FindRecord(file);
    return record ? record->attributes.GetValue(id) : CStr();
}

const std::int64_t& CFolderAttributeDb::GetFileTime(const std::filesystem::path& file) const {
    static const std::int64_t zero = 0;
    auto it = m_records.find(NameOf(file));
    return it == m_records.end() ? zero : it->second.time;
}

// ---- searching ----

bool CFolderAttributeDb::ReadAttributes(const std::filesystem::path& file, CFAttrGroup& group) const {
    if (Reader()) return Reader()(file, group);
    // Through the file manager, read-only and without a lock, so that a file open elsewhere in
    // the program is shared rather than opened twice.
    auto* manager = CFileManager::GetInstance();
    const CFileSpec spec(CStr(sys::Utf8ToUtf16(file.string())));
    if (!manager) {
        CSubsetFile f(spec, SFileKey{0, spec}, 3);
        if (!f.IsOpen()) return false;
        group = f.GetAttributeGroup();
        return true;
    }
    auto opened = manager->OpenFile(nullptr, spec, VHI_READ_ONLY, 0, 3);
    if (!opened || manager->GetOpenError() == filemanagererror::kAccessDenied) return false;
    group = opened->GetAttributeGroup();
    manager->ReleaseFile(nullptr, opened.get());
    return true;
}

int CFolderAttributeDb::Query(std::vector<SFileSearchHit>& hits, const std::vector<SFAttrItem>& include,
                              const std::vector<SFAttrItem>& exclude) {
    std::error_code ec;
    if (!std::filesystem::is_directory(m_folder, ec)) return 1;
    Load();
    return Search(hits, include, exclude);
}

int CFolderAttributeDb::Search(std::vector<SFileSearchHit>& hits, const std::vector<SFAttrItem>& include,
                               const std::vector<SFAttrItem>& exclude) {
    m_folderStamp = {0, 0};
    if (!m_usable) return 5;
    std::int64_t newestOther = 0;  // of the folder's regular files but this database's own
    {
        Scope scope(*this);
        if (!scope.Connected()) return 5;
        // Nobody asked to open these files: a damaged one is left out without a word.
        CSubsetFileQuietErrors quiet;
        int reread = 0;
        bool asked = false;
        // Every file of the folder is looked up: by its exact name first, which is cheap, and
        // through the collating map only when that misses. The names are views of the map's
        // keys (its nodes stay put); a reload while files are read (a message box's loop may
        // list the folder again) empties the map, and the views are then left alone.
        std::unordered_map<std::u16string_view, std::int64_t> knownTimes;
        knownTimes.reserve(m_records.size());
        for (const auto& [known, record] : m_records) knownTimes.emplace(known.Str(), record.time);
        const std::uint64_t reloads = m_reloads;
        // Each file's kind and time by its name in the open folder (a look-up of its whole path
        // per file was most of a search's time), and between searches only the files the
        // system reports changed (one look-up a file was then most of it).
        if (!m_listing) m_listing = std::make_unique<sys::FolderListing>(m_folder.string());
        std::vector<sys::SFolderEntry> entries;
        m_listing->List(entries);
        const std::string own = m_path.filename().string();
        const std::string journal = own + "-journal";
        std::u16string wide;
        for (const sys::SFolderEntry& entry : entries) {
            if (entry.regular && entry.name != own && entry.name != journal)
                newestOther = std::max(newestOther, entry.writeTime);
            if (!entry.regular || !EntryHasExtension(entry.name)) continue;
            WideName(entry.name, wide);
            const std::int64_t time = entry.writeTime;
            // An unchanged file known by its exact name is passed over first, the common case;
            // every other test below also passes over it, so the order does not matter.
            const bool viewsValid = reloads == m_reloads;
            const auto known = viewsValid ? knownTimes.find(wide) : knownTimes.end();
            const bool unlisted = !m_unlisted.empty() && m_unlisted.count(CStr(wide)) != 0;
            if (!unlisted && known != knownTimes.end() && known->second == time) continue;
            const CStr name(wide);
            if (name == kDatabaseName || name == kCacheName || CFileSpec::IsWorkFileName(name)) continue;
            if (!unlisted && known == knownTimes.end())
                if (auto it = m_records.find(name); it != m_records.end() && it->second.time == time) continue;
            if (auto it = m_failed.find(name); it != m_failed.end() && it->second == time) continue;
            if (reread > 100 && !asked) {
                asked = true;
                SLogAnswer answer = kAnswerFirst;
                AskYesNoId(answer, res::IDS_FOLDER_REFRESH_LONG);
                if (AnswerIsSecond(answer)) break; // what was read so far is kept and listed
            }
            SFolderFileRecord record;
            record.name = name;
            record.time = time;
            record.present = true;
            if (!ReadAttributes(m_folder / std::filesystem::path(entry.name), record.attributes)) {
                m_failed[name] = time;
                continue;
            }
            m_failed.erase(name);
            ++reread;
            m_records[name] = record;
            StoreAttributes(record);
        }
    }
    m_folderTime = LastWriteTime(m_folder);
    // The database and its journal were written during the walk: their times are taken now.
    std::int64_t newest = newestOther;
    for (const std::filesystem::path& own : {m_path, std::filesystem::path(m_path.string() + "-journal")}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(own, ec)) newest = std::max(newest, LastWriteTime(own));
    }
    m_folderStamp = {m_folderTime, newest};
    CollectHits(hits, include, exclude);
    return 0;
}

void CFolderAttributeDb::CollectHits(std::vector<SFileSearchHit>& hits, const std::vector<SFAttrItem>& include,
                                     const std::vector<SFAttrItem>& exclude) const {
    hits.clear();
    hits.reserve(m_records.size());
    auto anyMatches = [](const CFAttrGroup& g, const std::vector<SFAttrItem>& list) {
        for (const auto& c : list)
            if (c.id != 3 && g.Matches(c, false)) return true;
        return false;
    };
    for (const auto& [name, record] : m_records) {
        const auto& a = record.attributes;
        if (!exclude.empty() && !a.MatchesNone(exclude, false)) continue;
        if (!anyMatches(a, include) && !anyMatches(a, m_applications)) continue;
        if (!hits.empty() && SameUpper(hits.back().fileName, name)) continue;
        SFileSearchHit hit;
        hit.fileName = name;
        hit.description = a.GetValue(4);
        hit.applicationName = a.GetValue(0);
        hit.sourceDescription = a.GetValue(9);
        hit.time = record.time;
        hit.status = static_cast<std::uint16_t>(FileStatusOf(CStr(), a.GetValue(3)));
        hits.push_back(std::move(hit));
    }
}
