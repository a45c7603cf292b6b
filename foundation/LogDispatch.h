#pragma once
// The one road of every message, question, warning and error: these functions build a log
// entry, hand it to the installed message-log sink and return the operator's answer. Entries
// made before a sink is installed are queued and handed over (as information) when it is.
// GUI thread only, no locks. Texts are trimmed first; empty texts are never stored.

#include "foundation/CStr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ui {
class Window;
}

enum class ELogKind : std::int32_t {
    Information = 0,  // recorded only
    Warning = 1,      // popup, recorded
    Error = 2,        // popup, recorded
    Message = 3,      // message box with OK
    YesNo = 4,        // the question kinds are recorded with their answer
    YesNoCancel = 5,
    OkCancel = 6,
};

// 0 = Yes or OK (also when nothing was shown), 1 = No, 2 = Cancel, 3 = not asked (empty text).
using SLogAnswer = std::int32_t;
inline constexpr SLogAnswer kAnswerFirst = 0;
inline constexpr SLogAnswer kAnswerSecond = 1;
inline constexpr SLogAnswer kAnswerCancel = 2;
inline constexpr SLogAnswer kAnswerNotAsked = 3;

inline bool AnswerIsFirst(SLogAnswer answer) { return answer == kAnswerFirst; }
inline bool AnswerIsSecond(SLogAnswer answer) { return answer == kAnswerSecond; }
inline bool AnswerIsCancel(SLogAnswer answer) { return answer == kAnswerCancel; }

// The severity callers pass unless told otherwise.
inline constexpr std::int32_t kDefaultSeverity = 2;

struct SLogEntry {
    SLogEntry() = default;
    // Stamped with the current time and the log identity.
    SLogEntry(const CStr& text, ELogKind kind, std::int32_t severity);

    std::int64_t time = 0;  // seconds since 1970-01-01 00:00 UTC
    CStr userName;
    CStr accountType;
    ELogKind kind = ELogKind::Information;
    std::int32_t severity = kDefaultSeverity;
    CStr text;
};

// Sees one entry of a query; may take the entry's texts (the entry is the visitor's until it
// returns). False stops the query.
using LogEntryVisitor = std::function<bool(SLogEntry& entry)>;

// The message-log sink, implemented by the message-log database.
class CLogUIInterface {
public:
    virtual ~CLogUIInterface();
    // Prepares the database; false on failure.
    virtual bool Open() = 0;
    // Opens the database connection; false on failure.
    virtual bool OpenDatabase() = 0;
    virtual std::vector<SLogEntry> Query(const CStr& databasePath, std::int64_t fromTime, std::int64_t toTime,
                                         const std::vector<std::int32_t>& severities) = 0;
    // The entries Query lists, in its order, handed over one by one as they are read instead of
    // collected; false when the database could not be read. Sinks that only list: over Query.
    virtual bool ForEachEntry(const CStr& databasePath, std::int64_t fromTime, std::int64_t toTime,
                              const std::vector<std::int32_t>& severities, const LogEntryVisitor& visit);
    // True when the newest stored message is not the closing entry.
    virtual bool WasClosedAbnormally() = 0;
    // Shows the entry in the log window or a popup, and stores it; false when it was not stored.
    virtual bool RecordEntry(const SLogEntry& entry) = 0;
    // Shows a message or question (kinds 3 to 6) and answers 0, 1 or 2.
    virtual SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window* owner) = 0;
};

void ShowMessage(const CStr& text, ui::Window* owner = nullptr, std::int32_t severity = kDefaultSeverity);
// Posted also when the resource text is empty (and then not stored).
void ShowMessageId(unsigned stringId, ui::Window* owner = nullptr, std::int32_t severity = kDefaultSeverity);
void LogInformation(const CStr& text, std::int32_t severity = kDefaultSeverity);
void LogWarning(const CStr& text, std::int32_t severity = kDefaultSeverity);
void LogWarningId(unsigned stringId, std::int32_t severity = kDefaultSeverity);
void LogError(const CStr& text, std::int32_t severity = kDefaultSeverity);
void LogErrorId(unsigned stringId, std::int32_t severity = kDefaultSeverity);
// The resource text as an entry of kind 0, 1 or 2.
void LogMessageId(unsigned stringId, ELogKind kind, std::int32_t severity = kDefaultSeverity);
// Records an error entry: message 10363 from the context, the number and its text (the C
// runtime's below 1000, else string resource number + 9364). Nothing for an empty context.
void ReportErrorNumber(int errorNumber, const CStr& context, std::int32_t severity = kDefaultSeverity);

// Questions. An empty text is not asked and answers 3; before a sink exists nothing is shown
// and the answer is the default: 1 for yes/no, 2 for the kinds with Cancel.
SLogAnswer AskYesNo(SLogAnswer& answer, const CStr& text, ui::Window* owner = nullptr,
                    std::int32_t severity = kDefaultSeverity);
SLogAnswer AskYesNoId(SLogAnswer& answer, unsigned stringId, ui::Window* owner = nullptr,
                      std::int32_t severity = kDefaultSeverity);
SLogAnswer AskYesNoCancel(SLogAnswer& answer, const CStr& text, ui::Window* owner = nullptr,
                          std::int32_t severity = kDefaultSeverity);
SLogAnswer AskYesNoCancelId(SLogAnswer& answer, unsigned stringId, ui::Window* owner = nullptr,
                            std::int32_t severity = kDefaultSeverity);
SLogAnswer AskOkCancel(SLogAnswer& answer, const CStr& text, ui::Window* owner = nullptr,
                       std::int32_t severity = kDefaultSeverity);

// Message 10362 from the number and the system's text for it; empty when the system has none.
CStr SystemErrorText(int errorNumber);

// The user name and account type stamped on every later entry.
void SetLogIdentity(const CStr& userName, const CStr& accountType);

// Takes the sink over, opens it and replays the pending queue; answers the log state: 3 ready,
// 1 failed (a null sink fails too).
int InstallMessageLog(std::unique_ptr<CLogUIInterface> sink);
bool IsMessageLogReady();
// Records the closing entry and destroys the sink; later entries are queued and never replayed.
void CloseMessageLog();

std::vector<SLogEntry> QueryLog(const CStr& databasePath, std::int64_t fromTime, std::int64_t toTime,
                                const std::vector<std::int32_t>& severities);
// Severities 0, 2 and 3.
std::vector<SLogEntry> QueryAuditEntries(const CStr& databasePath, std::int64_t fromTime, std::int64_t toTime);
// The same entries handed to `visit` as they are read; false without a sink or when the
// database could not be read.
bool ForEachAuditEntry(const CStr& databasePath, std::int64_t fromTime, std::int64_t toTime, const LogEntryVisitor& visit);

// Without a sink: queued. With one: stored unless the text is empty. True only when the sink
// stored it (queued and empty entries are not stored yet).
bool RecordLogEntry(const SLogEntry& entry);
// The dispatch: shows messages and questions through the sink and records them with their
// answer; other kinds are recorded.
SLogAnswer PostLogEntry(const SLogEntry& entry, ui::Window* owner);

// Entries waiting for a sink, oldest first.
const std::vector<SLogEntry>& PendingLogEntries();

// Shows one message box for the sink. The user-interface layer installs the real modal
// service, tests a scripted answerer; with none installed nothing is shown and the answer is
// 0, so nothing ever blocks.
using MessageBoxPresenter = std::function<SLogAnswer(const SLogEntry& entry, ui::Window* owner)>;
// Returns the presenter it replaces.
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);
SLogAnswer PresentMessageBox(const SLogEntry& entry, ui::Window* owner);

// A fresh message log (no sink, empty queue and identity, state 0) for the scope of a test;
// the previous one, with its sink, comes back afterwards.
class ScopedMessageLog {
public:
    ScopedMessageLog();
    ~ScopedMessageLog();
    ScopedMessageLog(const ScopedMessageLog&) = delete;
    ScopedMessageLog& operator=(const ScopedMessageLog&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> const saved_;
};
