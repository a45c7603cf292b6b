#include "logging/CLogUI.h"

#include "foundation/MessageFormat.h"
#include "logging/CErrorLogFrame.h"
#include "logging/CErrorLogView.h"
#include "logging/CMessagePost.h"
#include "editor/views/DialogFont.h"
#include "platform/sys/VersionInfo.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/sys/Clock.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/Profile.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/Logging.h"

#include <boost/format.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

namespace {

constexpr char kTable[] = "VhtAppLog";

// The statements, exactly as the log has always issued them; "%s" is the table name.
constexpr char kCreateTable[] =
    "CREATE TABLE %s (ID INTEGER PRIMARY KEY AUTOINCREMENT,TimeStamp INTEGER, UserName VARCHAR, "
    "AccountType VARCHAR, Severity INTEGER, Message VARCHAR) ";
constexpr char16_t kTableExists[] = u"SELECT name FROM sqlite_master where type='table' AND name=?";
constexpr char kCountRows[] = "SELECT COUNT(*) FROM %s;";
constexpr char kInsert[] =
    "INSERT INTO %s (TimeStamp, UserName, AccountType, Severity, Message) VALUES (?, ?, ?, ?, ?)";
// "%s" is the table name, then one "?" per severity; the severities and both time bounds are
// bound, so the text depends only on how many severities are asked for.
constexpr char kSelect[] =
    "SELECT TimeStamp, UserName, AccountType, Severity, Message FROM %s WHERE Severity IN (%s) AND "
    "TimeStamp >= ? AND TimeStamp <= ? ORDER BY ID DESC;";
constexpr char kLastMessage[] = "SELECT Message FROM %s WHERE ID = (SELECT MAX(ID) FROM %s);";
constexpr char kBegin[] = "BEGIN IMMEDIATE TRANSACTION";
constexpr char kCommit[] = "COMMIT";
constexpr char kRollback[] = "ROLLBACK";
constexpr char kJournalMode[] = "PRAGMA journal_mode = TRUNCATE;";
constexpr char kJournalModeDelete[] = "PRAGMA journal_mode = DELETE;";
constexpr char kSynchronous[] = "PRAGMA synchronous = OFF;";

constexpr int kBusyRetries = 500;
constexpr unsigned kBusySleepMs = 100;
constexpr unsigned kLogSizeMin = 20000;
constexpr unsigned kLogSizeMax = 200000;
constexpr std::size_t kMaxHeld = 100;
constexpr std::size_t kCompactChars = 54;
constexpr int kArchiveWarnAbove = 100;
constexpr int kRotationSeverity = 2;

CLogUI*& CurrentInstance() {
    static CLogUI* current = nullptr;
    return current;
}

std::string WithTable(const char* format) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, kTable, kTable);
    return buffer;
}


std::u16string ErrorText(sqlite3* db) {
    if (!db) return u"out of memory";
    const void* text = sqlite3_errmsg16(db);
    return text ? std::u16string(static_cast<const char16_t*>(text)) : std::u16string();
}

// UTF-16 up to the terminating zero, copied by SQLite.
int BindText(sqlite3_stmt* statement, int index, const CStr& text) {
    return sqlite3_bind_text16(statement, index, text.GetText(), -1, SQLITE_TRANSIENT);
}

std::u16string ColumnText(sqlite3_stmt* statement, int column) {
    const void* text = sqlite3_column_text16(statement, column);
    return text ? std::u16string(static_cast<const char16_t*>(text)) : std::u16string();
}

void DefaultSleep(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}


int ReadLogSize(const std::string& iniPath) {
    return sys::ProfileInt(iniPath, u"public", u"LogSize", static_cast<int>(kLogSizeMin));
}

// Boxes of the log itself (database failures, many archives) go through the same presenter as
// the messages of the dispatch, as plain messages with an OK button.
void ShowNotice(const std::u16string& text) {
    SLogEntry notice;
    notice.kind = ELogKind::Message;
    notice.text = CStr(text);
    PresentMessageBox(notice, nullptr);
}

} // namespace

CLogUI::CLogUI(const CFileSpec& iniPath) : databasePath_(iniPath), sleep_(DefaultSleep) {
    databasePath_.SetExtension(CStr(u"DB3"));
    CurrentInstance() = this;
}

CLogUI::~CLogUI() {
    // Every popup's window goes with the log; each deletes itself as its window goes.
    for (CMessagePost* popup : std::vector<CMessagePost*>(popups_)) {
        popup->ForgetOwner();
        if (popup->Exists()) popup->DestroyWindow();
        else delete popup;
    }
    popups_.clear();
    logWindow_.reset();
    CloseDatabase();
    if (CurrentInstance() == this) CurrentInstance() = nullptr;
}

CLogUI* CLogUI::Current() { return CurrentInstance(); }

namespace {
CStr& ApplicationNameSlot() {
    static CStr name;
    return name;
}
} // namespace

CStr CLogUI::ApplicationName() {
    const CStr& name = ApplicationNameSlot();
    return name.IsEmpty() ? CStr::FromUtf8(sys::ProductName()) : name;
}

void CLogUI::SetApplicationName(const CStr& name) { ApplicationNameSlot() = name; }

CStr CLogUI::FormatLogLine(const SLogEntry& entry) {
    std::tm local{};
    char stamp[64] = "";
    if (sys::CurrentClock().ToLocalTime(entry.time, local)) std::strftime(stamp, sizeof stamp, "%m/%d/%Y %H:%M:%S", &local);
    return CStr(CStr::FromUtf8(stamp).Str() + u"  " + entry.text.Str());
}

void CLogUI::EnsureLogWindow() {
    if (logWindow_) return;
    if (!ui::FromHandle(ui::Application::Instance().GetMainWindow())) return;
    const ui::Size size = MeasureDialogTemplateSize(CErrorLogView::kTemplate);
    auto window = std::make_unique<CErrorLogFrame>();
    if (!window->CreateChildFrame({0, 0, size.cx, size.cy})) return;
    window->ShowWindow(ui::SW_HIDE);
    logWindow_ = std::move(window);
    if (CErrorLogView* view = logWindow_->GetView())
        for (const SLogEntry& held : held_) view->AddLine(FormatLogLine(held));
    held_.clear();
}

void CLogUI::AddPopup(CMessagePost* popup) {
    if (std::find(popups_.begin(), popups_.end(), popup) == popups_.end()) popups_.push_back(popup);
}

void CLogUI::RemovePopup(CMessagePost* popup) { popups_.erase(std::remove(popups_.begin(), popups_.end(), popup), popups_.end()); }

void CLogUI::PopupEntry(const SLogEntry& entry) {
    if (entry.kind != ELogKind::Warning && entry.kind != ELogKind::Error) return;
    if (entry.kind == ELogKind::Warning) {
        for (CMessagePost* popup : popups_)
            if (popup->GetText() == entry.text) {
                popup->SetText(entry.text);
                return;
            }
    }
    // Under the main window, else on the desktop.
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    if (main) {
        ui::WindowPlacement placement;
        if (main->GetWindowPlacement(placement) && placement.showCommand == ui::SW_SHOWMINIMIZED)
            main->ShowWindow(ui::SW_RESTORE);
    }
    auto* popup = new CMessagePost(entry.text, this, entry.severity == 2);
    if (!popup->CreateModeless(main)) {
        delete popup;
        return;
    }
    popup->ShowWindow(ui::SW_SHOW);
}

void CLogUI::SetRetrySleep(std::function<void(unsigned)> sleep) {
    sleep_ = sleep ? std::move(sleep) : std::function<void(unsigned)>(DefaultSleep);
}

void CLogUI::CloseDatabase() {
    if (db_) {
        // Truncate mode keeps the journal of the last write as an empty file beside the log.
        // Leaving that mode deletes it, under the database's write lock, so never while another
        // connection writes; busy, the journal stays for a later close.
        const char* file = sqlite3_db_filename(db_, "main");
        std::error_code error;
        if (file && *file && std::filesystem::exists(std::string(file) + "-journal", error))
            sqlite3_exec(db_, kJournalModeDelete, nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool CLogUI::Open() {
    CFileSpec ini(databasePath_);
    ini.SetExtension(CStr(u"INI"));
    unsigned size = static_cast<unsigned>(ReadLogSize(ini.GetSystemPath()));
    logSize_ = static_cast<int>(std::clamp(size, kLogSizeMin, kLogSizeMax));

    rowCount_ = 0;
    CloseDatabase();
    if (!OpenDatabase()) return false;

    if (!TableExists(kTable)) {
        if (!CheckResult(sqlite3_exec(db_, WithTable(kCreateTable).c_str(), nullptr, nullptr, nullptr),
                         true)) {
            CloseDatabase();
            return false;
        }
        ImportTextLog();
    }
    rowCount_ = CountRows();
    CloseDatabase();
    return true;
}

bool CLogUI::OpenConnection(const CFileSpec& path, sqlite3** db, bool create, bool topmost) {
    *db = nullptr;
    int rc = sqlite3_open_v2(path.GetSystemPath().c_str(), db,
                             SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), nullptr);
    if (rc != SQLITE_OK) {
        ReportDatabaseError(path.GetFullPath(), ErrorText(*db), topmost);
        if (*db) sqlite3_close_v2(*db);
        *db = nullptr;
        return false;
    }
    // Results ignored: a database another process keeps busy still opens.
    sqlite3_exec(*db, kJournalMode, nullptr, nullptr, nullptr);
    sqlite3_exec(*db, kSynchronous, nullptr, nullptr, nullptr);
    return true;
}

bool CLogUI::OpenDatabase() {
    CloseDatabase();
    return OpenConnection(databasePath_, &db_, true, false);
}

bool CLogUI::CheckResult(int result, bool report) {
    if (!db_) return false;
    if (result == SQLITE_OK || result == SQLITE_ROW || result == SQLITE_DONE) return true;
    if (report) ReportDatabaseError(databasePath_.GetFullPath(), ErrorText(db_), true);
    return false;
}

int CLogUI::StepWithRetry(sqlite3_stmt* statement) {
    if (!db_) return SQLITE_ERROR;
    int rc = sqlite3_step(statement);
    for (int retries = 0; rc == SQLITE_BUSY && retries < kBusyRetries; ++retries) {
        sleep_(kBusySleepMs);
        rc = sqlite3_step(statement);
    }
    return rc;
}

sqlite3_stmt* CLogUI::Prepare(const std::string& sql) {
    std::u16string text = sys::Utf8ToUtf16(sql);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare16_v2(db_, text.c_str(), -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

bool CLogUI::Execute(const char* sql, bool report) {
    if (!db_) return false;
    return CheckResult(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), report);
}

// Transaction control goes through the busy retry as well: another process holding the write
// lock makes BEGIN IMMEDIATE busy, and a reader still holding its shared lock makes COMMIT busy.
bool CLogUI::ExecuteWithRetry(const char* sql, bool report) {
    if (!db_) return false;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = StepWithRetry(statement);
    bool ok = CheckResult(rc, report);
    sqlite3_finalize(statement);
    return ok;
}

bool CLogUI::TableExists(const std::string& name) {
    if (!db_) return false;
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare16_v2(db_, kTableExists, -1, &statement, nullptr);
    bool exists = rc == SQLITE_OK && statement &&
                  sqlite3_bind_text(statement, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
                  StepWithRetry(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return exists;
}

int CLogUI::CountRows() {
    if (!db_ && !OpenDatabase()) return 0;
    int count = 0;
    auto callback = [](void* out, int columns, char** values, char**) -> int {
        if (columns > 0 && values[0]) *static_cast<int*>(out) = std::atoi(values[0]);
        return 0;
    };
    int rc = sqlite3_exec(db_, WithTable(kCountRows).c_str(), callback, &count, nullptr);
    return CheckResult(rc, true) ? count : 0;
}

bool CLogUI::RecordEntry(const SLogEntry& entry) {
    // Until a log window exists the newest entries are held for it; warnings and errors pop up.
    if (logWindow_ && logWindow_->GetView()) {
        logWindow_->GetView()->AddLine(FormatLogLine(entry));
    } else {
        held_.push_back(entry);
        if (held_.size() > kMaxHeld) held_.pop_front();
    }
    const bool stored = InsertRow(entry, false);
    PopupEntry(entry);
    return stored;
}

bool CLogUI::InsertRow(const SLogEntry& entry, bool noRotation) {
    if (!db_) return false;
    if (!ExecuteWithRetry(kBegin, true)) return false;

    sqlite3_stmt* statement = Prepare(WithTable(kInsert));
    bool ok = CheckResult(statement ? SQLITE_OK : sqlite3_errcode(db_), true);
    if (ok) {
        ok = CheckResult(sqlite3_bind_int64(statement, 1, entry.time), true) &&
             CheckResult(BindText(statement, 2, entry.userName), true) &&
             CheckResult(BindText(statement, 3, entry.accountType), true) &&
             CheckResult(sqlite3_bind_int(statement, 4, entry.severity), true) &&
             CheckResult(BindText(statement, 5, entry.text), true) &&
             CheckResult(StepWithRetry(statement), true);
    }
    sqlite3_finalize(statement);
    // A COMMIT that stays busy leaves the row unstored: roll back so the next entry starts clean.
    if (!ok || !ExecuteWithRetry(kCommit, true)) {
        Execute(kRollback, false);
        return false;
    }
    ++rowCount_;

    if (noRotation || rowCount_ <= logSize_) return true;

    CloseDatabase();
    const CFileSpec archive = RotateFile();
    if (!Open() || !OpenDatabase()) return false;
    // The database could not be moved aside: it goes on growing and the next row tries again.
    if (archive.IsEmpty()) return true;
    return InsertRotationRow(entry, archive);
}

// The first row of a new file names the archive; it is not counted towards LogSize.
bool CLogUI::InsertRotationRow(const SLogEntry& trigger, const CFileSpec& archive) {
    const CStr database = databasePath_.GetCompactPath(kCompactChars);
    const CStr text(FormatFromResource(res::IDS_LOG_FILE_ARCHIVED) % database % logSize_ %
                    archive.GetCompactPath(kCompactChars) % database);
    sqlite3_stmt* statement = Prepare(WithTable(kInsert));
    bool ok = statement && sqlite3_bind_int64(statement, 1, sys::CurrentClock().WallTime()) == SQLITE_OK &&
              BindText(statement, 2, trigger.userName) == SQLITE_OK &&
              BindText(statement, 3, trigger.accountType) == SQLITE_OK &&
              sqlite3_bind_int(statement, 4, kRotationSeverity) == SQLITE_OK &&
              BindText(statement, 5, text) == SQLITE_OK && CheckResult(StepWithRetry(statement), true);
    sqlite3_finalize(statement);
    // Outside a transaction the row is committed by its own step; there is nothing to end.
    return ok;
}

CFileSpec CLogUI::RotateFile() {
    if (!databasePath_.Exists()) return CFileSpec();

    CFileSpec archive(databasePath_);
    int n = 0;
    do {
        ++n;
        std::u16string name = databasePath_.GetName().Str();
        name.append(u"-").append(sys::Utf8ToUtf16(std::to_string(n))).append(u".DB3");
        archive.SetFileName(CStr(std::move(name)));
    } while (archive.Exists());

    // A rename within one folder either moves the whole file or leaves it where it was, so the
    // log is never lost half-way as a copy followed by a delete could lose it.
    std::error_code error;
    std::filesystem::rename(databasePath_.GetSystemPath(), archive.GetSystemPath(), error);
    if (error) return CFileSpec();

    if (n > kArchiveWarnAbove) {
        const CStr shown = archive.GetCompactPath(kCompactChars);
        ShowNotice(CStr(FormatFromResource(res::IDS_LOG_MANY_ARCHIVES) % shown % shown).Str());
    }
    return archive;
}

std::vector<SLogEntry> CLogUI::Query(const CStr& databasePath, std::int64_t from, std::int64_t to,
                                     const std::vector<std::int32_t>& severities) {
    std::vector<SLogEntry> entries;
    ForEachEntry(databasePath, from, to, severities, [&entries](SLogEntry& entry) {
        entries.push_back(std::move(entry));
        return true;
    });
    return entries;
}

bool CLogUI::ForEachEntry(const CStr& databasePath, std::int64_t from, std::int64_t to,
                          const std::vector<std::int32_t>& severities, const LogEntryVisitor& visit) {
    if (!db_ && !OpenDatabase()) return false;

    const std::vector<std::int32_t> wanted = severities.empty() ? std::vector<std::int32_t>{0, 1, 2, 3} : severities;
    std::string placeholders;
    for (std::size_t i = 0; i < wanted.size(); ++i) placeholders += i ? ",?" : "?";

    const CFileSpec path(databasePath);
    const bool other = path != databasePath_;  // ignoring case
    if (other) {
        CloseDatabase();
        // Another file is only read: a missing one is reported, not made as an empty database
        // that would then be listed among the log's files.
        if (!OpenConnection(path, &db_, false, true)) {
            OpenDatabase();
            return false;
        }
    }

    std::vector<char> sql(std::strlen(kSelect) + std::strlen(kTable) + placeholders.size());
    std::snprintf(sql.data(), sql.size(), kSelect, kTable, placeholders.c_str());
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare16_v2(db_, sys::Utf8ToUtf16(sql.data()).c_str(), -1, &statement, nullptr);
    int index = 0;
    for (std::int32_t severity : wanted)
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, ++index, severity);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, ++index, from);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int64(statement, ++index, to);
    if (rc != SQLITE_OK) {
        ReportDatabaseError(path.GetFullPath(), ErrorText(db_), true);
        sqlite3_finalize(statement);
        OpenDatabase();
        return false;
    }
    // One entry for all rows: its texts keep their storage from row to row unless the visitor
    // takes them.
    SLogEntry entry;
    while (StepWithRetry(statement) == SQLITE_ROW) {
        entry.time = sqlite3_column_int64(statement, 0);
        entry.userName.Assign(static_cast<const char16_t*>(sqlite3_column_text16(statement, 1)));
        entry.accountType.Assign(static_cast<const char16_t*>(sqlite3_column_text16(statement, 2)));
        entry.kind = ELogKind::Information;
        entry.severity = sqlite3_column_int(statement, 3);
        entry.text.Assign(static_cast<const char16_t*>(sqlite3_column_text16(statement, 4)));
        if (!visit(entry)) break;
    }
    sqlite3_finalize(statement);
    if (other) OpenDatabase();
    return true;
}

bool CLogUI::WasClosedAbnormally() {
    if (!db_ && !OpenDatabase()) return false;
    sqlite3_stmt* statement = Prepare(WithTable(kLastMessage));
    if (!CheckResult(statement ? SQLITE_OK : sqlite3_errcode(db_), true)) {
        sqlite3_finalize(statement);
        return false;
    }
    std::u16string last;
    const bool any = StepWithRetry(statement) == SQLITE_ROW;
    if (any) last = ColumnText(statement, 0);
    sqlite3_finalize(statement);
    // A new log (a first start) has no previous run that could have ended badly.
    if (!any) return false;
    CStr closing(res::IDS_LOG_PROGRAM_CLOSED);
    closing.Trim();  // stored trimmed, as every text of the dispatch
    return last != closing.Str();
}

SLogAnswer CLogUI::ShowEntry(const SLogEntry& entry, ui::Window* owner) {
    // The presenter draws the box for the kind: OK with the exclamation icon for messages, the
    // question icon with Yes/No, Yes/No/Cancel or OK/Cancel for the questions.
    if (entry.kind < ELogKind::Message || entry.kind > ELogKind::OkCancel) return kAnswerFirst;
    // The message loop runs on while a box is open; a second question is not shown over it.
    if (messageBoxOpen_) return kAnswerFirst;
    messageBoxOpen_ = true;
    const SLogAnswer answer = PresentMessageBox(entry, owner);
    messageBoxOpen_ = false;
    if (answer == kAnswerCancel || answer == kAnswerSecond) return answer;
    return kAnswerFirst;
}

void CLogUI::ReportDatabaseError(const CStr& path, const std::u16string& sqliteText, bool topmost) {
    // The presenter keeps every box of the log above the program's windows.
    (void)topmost;
    ShowNotice(CStr(FormatFromResource(res::IDS_LOG_DATABASE_ERROR) % path % CStr(sqliteText)).Str());
}
