/*
 * Routes log entries, messages and questions through one process-wide state to the installed sink.
 * The helpers trim the text and build an entry; log kinds go on to Record, while shown kinds go
 * through PostLogEntry, which gets the answer from the sink and stores it with the question.
 * Without a sink, entries collect in the pending queue, and InstallMessageLog replays them once
 * the database is open. SetLogIdentity has to come before the entries that are to carry the
 * identity.
 */
#include "foundation/LogDispatch.h"

#include "foundation/ErrorNumberText.h"

#include "foundation/MessageFormat.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ErrorText.h"
#include "resources/ids/Foundation.h"

#include <boost/format.hpp>


namespace {

constexpr std::int32_t kRunSeverity = 3;

struct DispatchState {
    std::unique_ptr<CLogUIInterface> sink;
    int logState = 0;  // 0 not installed, 1 failed, 3 ready
    std::vector<SLogEntry> pending;
    CStr userName;
    CStr accountType;
    MessageBoxPresenter presenter;
};

// Never destroyed: objects destroyed at exit may still log. CloseMessageLog is what ends a
// sink's life on a normal shutdown.
DispatchState& State() {
    static DispatchState* const state = new DispatchState;
    return *state;
}

CStr Trimmed(const CStr& text) {
    CStr t(text);
    t.Trim();
    return t;
}

CStr ResourceText(unsigned id) {
    return Trimmed(CStr(id));
}

// Stored through the sink unless empty; queued while there is none. True when stored.
bool Record(const SLogEntry& entry) {
    DispatchState& s = State();
    if (!s.sink) {
        s.pending.push_back(entry);
        return false;
    }
    return !entry.text.IsEmpty() && s.sink->RecordEntry(entry);
}

// Empty texts are dropped here because Record would queue them while there is no sink.
void LogText(const CStr& text, ELogKind kind, std::int32_t severity) {
    CStr t = Trimmed(text);
    if (t.IsEmpty()) return;
    Record(SLogEntry(t, kind, severity));
}

// Puts the answer both in the reference and in the return value. With skipEmpty an empty text
// answers 3 without reaching the sink; the resource variants pass false, so their question is
// posted even when its string is empty.
SLogAnswer Ask(SLogAnswer& answer, const CStr& text, ELogKind kind, ui::Window* owner, std::int32_t severity,
               bool skipEmpty) {
    CStr t = Trimmed(text);
    if (skipEmpty && t.IsEmpty()) return answer = kAnswerNotAsked;
    return answer = PostLogEntry(SLogEntry(t, kind, severity), owner);
}

bool IsShownKind(ELogKind kind) {
    return kind == ELogKind::Message || kind == ELogKind::YesNo || kind == ELogKind::YesNoCancel ||
           kind == ELogKind::OkCancel;
}

// Gives the string appended to a recorded question; 0 means that the kind has no answer to record,
// as for Message. Unexpected answers take the last choice: 3 for YesNoCancel reads as Cancel.
unsigned AnswerTextId(ELogKind kind, SLogAnswer answer) {
    switch (kind) {
    case ELogKind::YesNo:
        return answer == kAnswerFirst ? res::IDS_ANSWER_YES : res::IDS_ANSWER_NO;
    case ELogKind::YesNoCancel:
        return answer == kAnswerFirst ? res::IDS_ANSWER_YES
             : answer == kAnswerSecond ? res::IDS_ANSWER_NO
                                       : res::IDS_ANSWER_CANCEL;
    case ELogKind::OkCancel:
        return answer == kAnswerFirst ? res::IDS_ANSWER_OK : res::IDS_ANSWER_CANCEL;
    default:
        return 0;
    }
}

// The severities of the audit trail.
const std::vector<std::int32_t>& AuditSeverities() {
    // Holds kDefaultSeverity and kRunSeverity, so ordinary entries and the program-closed entry
    // are listed; severity 1 is left out.
    static const std::vector<std::int32_t> severities{0, 2, 3};
    return severities;
}

} // namespace

// Time and identity are taken now, not when the entry is stored, so a replayed entry keeps the
// moment and user of its making.
SLogEntry::SLogEntry(const CStr& text, ELogKind kind, std::int32_t severity)
    : time(sys::CurrentClock().WallTime()),
      userName(State().userName),
      accountType(State().accountType),
      kind(kind),
      severity(severity),
      text(text) {}

CLogUIInterface::~CLogUIInterface() = default;

bool CLogUIInterface::ForEachEntry(const CStr& databasePath, std::int64_t fromTime, std::int64_t toTime,
                                   const std::vector<std::int32_t>& severities, const LogEntryVisitor& visit) {
    // Query has collected the whole list before the first visit. A visitor that stops early still
    // gives true, since stopping is not a read failure.
    for (SLogEntry& entry : Query(databasePath, fromTime, toTime, severities))
        if (!visit(entry)) break;
    return true;
}

void ShowMessage(const CStr& text, ui::Window* owner, std::int32_t severity) {
    CStr t = Trimmed(text);
    if (t.IsEmpty()) return;
    PostLogEntry(SLogEntry(t, ELogKind::Message, severity), owner);
}

void ShowMessageId(unsigned stringId, ui::Window* owner, std::int32_t severity) {
    PostLogEntry(SLogEntry(ResourceText(stringId), ELogKind::Message, severity), owner);
}

void LogInformation(const CStr& text, std::int32_t severity) {
    LogText(text, ELogKind::Information, severity);
}

void LogWarning(const CStr& text, std::int32_t severity) {
    LogText(text, ELogKind::Warning, severity);
}

void LogWarningId(unsigned stringId, std::int32_t severity) {
    LogText(CStr(stringId), ELogKind::Warning, severity);
}

void LogError(const CStr& text, std::int32_t severity) {
    LogText(text, ELogKind::Error, severity);
}

void LogErrorId(unsigned stringId, std::int32_t severity) {
    LogText(CStr(stringId), ELogKind::Error, severity);
}

void LogMessageId(unsigned stringId, ELogKind kind, std::int32_t severity) {
    LogText(CStr(stringId), kind, severity);
}

void ReportErrorNumber(int errorNumber, const CStr& context, std::int32_t severity) {
    CStr where = Trimmed(context);
    if (where.IsEmpty()) return;
    CStr text(FormatFromResource(res::IDS_ERROR_NUMBER_REPORT) % where % errorNumber % ErrorNumberText(errorNumber));
    LogText(text, ELogKind::Error, severity);
}

SLogAnswer AskYesNo(SLogAnswer& answer, const CStr& text, ui::Window* owner, std::int32_t severity) {
    return Ask(answer, text, ELogKind::YesNo, owner, severity, true);
}

SLogAnswer AskYesNoId(SLogAnswer& answer, unsigned stringId, ui::Window* owner, std::int32_t severity) {
    return Ask(answer, CStr(stringId), ELogKind::YesNo, owner, severity, false);
}

SLogAnswer AskYesNoCancel(SLogAnswer& answer, const CStr& text, ui::Window* owner, std::int32_t severity) {
    return Ask(answer, text, ELogKind::YesNoCancel, owner, severity, true);
}

SLogAnswer AskYesNoCancelId(SLogAnswer& answer, unsigned stringId, ui::Window* owner, std::int32_t severity) {
    return Ask(answer, CStr(stringId), ELogKind::YesNoCancel, owner, severity, false);
}

SLogAnswer AskOkCancel(SLogAnswer& answer, const CStr& text, ui::Window* owner, std::int32_t severity) {
    return Ask(answer, text, ELogKind::OkCancel, owner, severity, true);
}

CStr SystemErrorText(int errorNumber) {
    std::u16string text = sys::ErrorText(errorNumber);
    if (text.empty()) return CStr();
    return CStr(FormatFromResource(res::IDS_SYSTEM_ERROR_TEXT) % errorNumber % CStr(text));
}

void SetLogIdentity(const CStr& userName, const CStr& accountType) {
    State().userName = userName;
    State().accountType = accountType;
}

int InstallMessageLog(std::unique_ptr<CLogUIInterface> sink) {
    DispatchState& s = State();
    // The new sink is in place before the old one is destroyed, so whatever the old one logs while
    // closing goes to the new one, or to the queue if that is null.
    std::unique_ptr<CLogUIInterface> previous = std::move(s.sink);
    s.sink = std::move(sink);
    previous.reset();

    // A null sink passes this test and reaches the else branch below, where Record can only queue
    // the not-ready entry. A sink whose Open fails returns here with the queue untouched.
    if (s.sink && !s.sink->Open()) return s.logState = 1;
    s.logState = 1;
    if (s.sink && s.sink->OpenDatabase()) s.logState = 3;

    if (s.logState == 3) {
        // Asked before anything is stored, because the answer depends on which message is the
        // newest; replaying the queue first would put another entry on top.
        if (s.sink->WasClosedAbnormally())
            Record(SLogEntry(ResourceText(res::IDS_LOG_CLOSED_ABNORMALLY), ELogKind::Information, kRunSeverity));
        // Taken out first: the sink may log while it stores.
        std::vector<SLogEntry> queued;
        queued.swap(s.pending);
        for (SLogEntry& entry : queued) {
            // Nobody saw these; they are kept as information, without an answer.
            if (IsShownKind(entry.kind)) entry.kind = ELogKind::Information;
            Record(entry);
        }
    } else {
        Record(SLogEntry(CStr(FormatFromResource(res::IDS_LOG_NOT_READY) % 0), ELogKind::Error, kDefaultSeverity));
    }
    return s.logState;
}

bool IsMessageLogReady() {
    return State().logState == 3;
}

void CloseMessageLog() {
    DispatchState& s = State();
    SLogEntry closing(ResourceText(res::IDS_LOG_PROGRAM_CLOSED), ELogKind::Information, kRunSeverity);
    // Goes straight to the sink instead of through Record, which would queue the closing entry
    // when there is no sink.
    if (s.sink && !closing.text.IsEmpty()) s.sink->RecordEntry(closing);
    s.sink.reset();
}

std::vector<SLogEntry> QueryLog(const CStr& databasePath, std::int64_t fromTime, std::int64_t toTime,
                                const std::vector<std::int32_t>& severities) {
    CLogUIInterface* sink = State().sink.get();
    return sink ? sink->Query(databasePath, fromTime, toTime, severities) : std::vector<SLogEntry>{};
}

std::vector<SLogEntry> QueryAuditEntries(const CStr& databasePath, std::int64_t fromTime, std::int64_t toTime) {
    return QueryLog(databasePath, fromTime, toTime, AuditSeverities());
}

bool ForEachAuditEntry(const CStr& databasePath, std::int64_t fromTime, std::int64_t toTime, const LogEntryVisitor& visit) {
    CLogUIInterface* sink = State().sink.get();
    return sink && sink->ForEachEntry(databasePath, fromTime, toTime, AuditSeverities(), visit);
}

bool RecordLogEntry(const SLogEntry& entry) {
    return Record(entry);
}

// Kinds that are not shown are only recorded and answer 0. A shown kind goes to the sink first and
// is recorded after the operator has answered, so that the stored text can carry the answer.
SLogAnswer PostLogEntry(const SLogEntry& entry, ui::Window* owner) {
    DispatchState& s = State();
    if (!IsShownKind(entry.kind)) {
        Record(entry);
        return kAnswerFirst;
    }
    if (!s.sink) {
        // The question waits in the queue while the caller gets the declining answer at once: No
        // for YesNo, Cancel where there is a Cancel.
        s.pending.push_back(entry);
        switch (entry.kind) {
        case ELogKind::YesNo:
            return kAnswerSecond;
        case ELogKind::YesNoCancel:
        case ELogKind::OkCancel:
            return kAnswerCancel;
        default:
            return kAnswerFirst;
        }
    }
    SLogEntry copy(entry);
    SLogAnswer answer = s.sink->ShowEntry(entry, owner);
    if (unsigned answerId = AnswerTextId(entry.kind, answer)) {
        // The entry's text is an argument, not part of the format, so a percent sign in it stays
        // as it is. "Save?" answered 1 in a YesNoCancel box is stored as "Save? - " followed by
        // the No string.
        copy.text = CStr(FormatFromText(u"%s - %s") % entry.text % CStr(answerId));
    }
    // The sink may have been closed while its message box was open.
    if (!copy.text.IsEmpty() && State().sink) State().sink->RecordEntry(copy);
    return answer;
}

const std::vector<SLogEntry>& PendingLogEntries() {
    return State().pending;
}

MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    std::swap(State().presenter, presenter);
    return presenter;
}

SLogAnswer PresentMessageBox(const SLogEntry& entry, ui::Window* owner) {
    const MessageBoxPresenter& presenter = State().presenter;
    return presenter ? presenter(entry, owner) : kAnswerFirst;
}

struct ScopedMessageLog::Saved {
    DispatchState state;
};

ScopedMessageLog::ScopedMessageLog() : saved_(std::make_unique<Saved>()) {
    saved_->state = std::move(State());
    // The move leaves logState unchanged and the texts and queue unspecified, so a fresh state is
    // assigned.
    State() = DispatchState{};
}

ScopedMessageLog::~ScopedMessageLog() {
    // Overwriting the state destroys the scope's own sink and queue, and no closing entry is
    // recorded here. Nested scopes must end in reverse order, or the wrong log is put back.
    State() = std::move(saved_->state);
}
