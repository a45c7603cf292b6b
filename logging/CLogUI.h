#pragma once
// The message-log sink: stores every log entry as a row of the SQLite database beside the
// program's .INI file, starts a new file when the current one is full, answers queries, and shows
// messages and questions through the dispatch's message-box presenter.

#include "foundation/CFileSpec.h"
#include "foundation/LogDispatch.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CErrorLogFrame;
class CMessagePost;
class CTimeStamp;
struct sqlite3;
struct sqlite3_stmt;

class CLogUI : public CLogUIInterface {
public:
    // `iniPath`: the program's .INI file; the database is the same path with extension "DB3",
    // its archives "<name>-<n>.DB3" in the same folder.
    explicit CLogUI(const CFileSpec& iniPath);
    ~CLogUI() override;
    CLogUI(const CLogUI&) = delete;
    CLogUI& operator=(const CLogUI&) = delete;

    // The instance the log window uses; null when none exists.
    static CLogUI* Current();

    bool Open() override;
    bool OpenDatabase() override;
    // Newest first; no severities means all four. Another database than the log's own is only
    // read (a missing one is reported, never made); the log's own connection is open afterwards.
    std::vector<SLogEntry> Query(const CStr& databasePath, std::int64_t fromTime, std::int64_t toTime,
                                 const std::vector<std::int32_t>& severities) override;
    // Query's rows, one entry at a time as SQLite steps to them. The visitor must not write to
    // the log: the connection is busy reading, and may be open on the other file.
    bool ForEachEntry(const CStr& databasePath, std::int64_t fromTime, std::int64_t toTime,
                      const std::vector<std::int32_t>& severities, const LogEntryVisitor& visit) override;
    bool WasClosedAbnormally() override;
    // Holds the entry for the log window and stores it (InsertRow with rotation allowed); false
    // when the row was not stored.
    bool RecordEntry(const SLogEntry& entry) override;
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window* owner) override;

    // Stores one row in its own write transaction; with `noRotation` clear, a row that takes the
    // file above LogSize archives it and starts a new one.
    bool InsertRow(const SLogEntry& entry, bool noRotation);
    // Moves the database to the next free archive name; gives the archive's path, or an empty
    // path when there was nothing to move or the move failed (the file then stays where it is).
    CFileSpec RotateFile();
    // Offers to move the entries of the older plain-text log (the database path with extension
    // "LOG") into the new table, then removes the text file. Only right after the table was made.
    void ImportTextLog();
    // Stores one imported entry (kind 0, severity 0, no user) without rotation; time 0 without
    // a time.
    bool ImportEntry(const CStr& text, const CTimeStamp* time);
    // Steps `statement`, retrying a busy database 500 times with a 100 ms sleep between tries.
    int StepWithRetry(sqlite3_stmt* statement);
    // True for SQLITE_OK, SQLITE_ROW and SQLITE_DONE on an open connection; `report` shows a
    // failure in a message box.
    bool CheckResult(int result, bool report);
    int CountRows();
    bool TableExists(const std::string& name);
    void CloseDatabase();

    const CFileSpec& DatabasePath() const { return databasePath_; }
    int RowCount() const { return rowCount_; }
    int LogSize() const { return logSize_; }
    // The entries kept for a log window that does not exist yet (at most 100, oldest first).
    const std::deque<SLogEntry>& HeldEntries() const { return held_; }
    // The open connection, null while closed.
    sqlite3* Connection() const { return db_; }

    // Makes the log window, hidden, when it does not exist yet, and moves the held entries into
    // it; no window when it cannot be made.
    void EnsureLogWindow();
    CErrorLogFrame* GetLogWindow() const { return logWindow_.get(); }
    // "mm/dd/yyyy hh:mm:ss  text" in local time.
    static CStr FormatLogLine(const SLogEntry& entry);

    // Opens a popup for a warning (one per text: an open one with the same text is refreshed)
    // or an error (always a new one); other kinds show nothing.
    void PopupEntry(const SLogEntry& entry);
    void AddPopup(CMessagePost* popup);
    void RemovePopup(CMessagePost* popup);
    // The popups that exist, oldest first.
    const std::vector<CMessagePost*>& Popups() const { return popups_; }

    // The application's name, the caption of the log's own windows; the program's product name
    // until the application sets its title.
    static CStr ApplicationName();
    static void SetApplicationName(const CStr& name);

    // Replaces the 100 ms sleep between busy retries (tests count the retries instead of waiting).
    void SetRetrySleep(std::function<void(unsigned milliseconds)> sleep);

private:
    bool Execute(const char* sql, bool report);
    bool ExecuteWithRetry(const char* sql, bool report);
    sqlite3_stmt* Prepare(const std::string& sql);
    bool OpenConnection(const CFileSpec& path, sqlite3** db, bool create, bool topmost);
    void ReportDatabaseError(const CStr& path, const std::u16string& sqliteText, bool topmost);
    bool InsertRotationRow(const SLogEntry& trigger, const CFileSpec& archive);

    bool messageBoxOpen_ = false;
    std::deque<SLogEntry> held_;
    sqlite3* db_ = nullptr;
    CFileSpec databasePath_;
    int rowCount_ = 0;
    int logSize_ = 0;
    std::function<void(unsigned)> sleep_;
    std::vector<CMessagePost*> popups_;
    std::unique_ptr<CErrorLogFrame> logWindow_;
};
