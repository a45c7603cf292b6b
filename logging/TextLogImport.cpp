// The one-time import of the message log's older plain-text file into a new database.

#include "logging/CLogUI.h"
#include "logging/TextLogImport.h"

#include "foundation/CTimeStamp.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/FileBytes.h"
#include "platform/ui/Application.h"
#include "resources/ids/Logging.h"

#include <boost/format.hpp>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr int kImportCompactChars = 54;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLineTerminator(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// The UTF-16 text as lines up to each line feed (the carriage return stays in the line); a
// byte-order mark decides the byte order, big-endian without one.
std::vector<std::u16string> SplitLines(std::string_view bytes) {
    std::size_t at = 0;
    bool little = false;
    if (bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes[0]), b1 = static_cast<unsigned char>(bytes[1]);
        if (b0 == 0xFF && b1 == 0xFE) little = true, at = 2;
        else if (b0 == 0xFE && b1 == 0xFF) at = 2;
    }
    std::vector<std::u16string> lines;
    std::u16string line;
    for (; at + 1 < bytes.size(); at += 2) {
        const auto lo = static_cast<unsigned char>(bytes[at + (little ? 0 : 1)]);
        const auto hi = static_cast<unsigned char>(bytes[at + (little ? 1 : 0)]);
        const auto c = static_cast<char16_t>(lo | hi << 8);
        if (c == u'\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

struct SHeader {
    std::u16string month, day, year, hour, minute, second, meridiem, message;
};

// Digits from `at`; empty when none.
std::u16string Digits(const std::u16string& s, std::size_t& at) {
    const std::size_t from = at;
    while (at < s.size() && IsDigit(s[at])) ++at;
    return s.substr(from, at - from);
}

bool Expect(const std::u16string& s, std::size_t& at, char16_t c) {
    if (at >= s.size() || s[at] != c) return false;
    ++at;
    return true;
}

// "m/d/y h:m:s[ AM|PM] message" from `at`, as the header pattern reads it.
std::optional<SHeader> MatchAt(const std::u16string& s, std::size_t at) {
    SHeader h;
    if ((h.month = Digits(s, at)).empty() || !Expect(s, at, u'/')) return std::nullopt;
    if ((h.day = Digits(s, at)).empty() || !Expect(s, at, u'/')) return std::nullopt;
    if ((h.year = Digits(s, at)).empty() || !Expect(s, at, u' ')) return std::nullopt;
    if ((h.hour = Digits(s, at)).empty() || !Expect(s, at, u':')) return std::nullopt;
    if ((h.minute = Digits(s, at)).empty() || !Expect(s, at, u':')) return std::nullopt;
    if ((h.second = Digits(s, at)).empty()) return std::nullopt;
    // " AM" or " PM" only when a blank follows; otherwise the letters begin the message.
    if (at + 3 < s.size() && s[at] == u' ' && (s[at + 1] == u'A' || s[at + 1] == u'a' || s[at + 1] == u'P' || s[at + 1] == u'p') &&
        (s[at + 2] == u'M' || s[at + 2] == u'm') && s[at + 3] == u' ') {
        h.meridiem = s.substr(at, 3);
        at += 3;
    }
    if (!Expect(s, at, u' ')) return std::nullopt;
    std::size_t end = at;
    while (end < s.size() && !IsLineTerminator(s[end])) ++end;
    h.message = s.substr(at, end - at);
    return h;
}

// The leftmost match in the line; searched without a regular expression, whose per-character
// recursion overflows the stack on long lines.
std::optional<SHeader> FindHeader(const std::u16string& line) {
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (!IsDigit(line[at]) || (at > 0 && IsDigit(line[at - 1]))) continue;
        if (auto h = MatchAt(line, at)) return h;
    }
    return std::nullopt;
}

bool ToNumber(const std::u16string& digits, int& value, int low, int high) {
    if (digits.empty() || digits.size() > 4) return false;
    value = 0;
    for (char16_t c : digits) value = value * 10 + (c - u'0');
    return value >= low && value <= high;
}

// The header's local date and time; none when a field is out of range.
std::optional<std::tm> ParseTime(const SHeader& h) {
    std::tm t{};
    int month = 0, day = 0, year = 0, hour = 0;
    if (!ToNumber(h.month, month, 1, 12) || !ToNumber(h.day, day, 1, 31) || !ToNumber(h.year, year, 0, 9999) ||
        !ToNumber(h.hour, hour, 0, 23) || !ToNumber(h.minute, t.tm_min, 0, 59) || !ToNumber(h.second, t.tm_sec, 0, 59))
        return std::nullopt;
    if (h.year.size() == 2) year += 2000;
    if (year < 1) return std::nullopt;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0)) return std::nullopt;
    const bool afternoon = h.meridiem.find_first_of(u"Pp") != std::u16string::npos;
    const bool morning = !h.meridiem.empty() && !afternoon;
    if (afternoon && hour < 12) hour += 12;
    // 12 AM is midnight.
    if (morning && hour == 12) hour = 0;
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_isdst = -1;
    return t;
}

} // namespace

void ReadTextLog(std::string_view bytes, const std::function<void(const CStr& text, const CTimeStamp* time)>& onEntry) {
    std::u16string gathered;
    CTimeStamp gatheredTime;
    bool haveTime = false;
    for (const std::u16string& line : SplitLines(bytes)) {
        const std::optional<SHeader> header = FindHeader(line);
        const std::optional<std::tm> time = header ? ParseTime(*header) : std::nullopt;
        if (!time) {
            // Also a header whose date does not hold: its text joins the entry before it.
            gathered += line;
            gathered += u'\n';
            continue;
        }
        if (!gathered.empty()) onEntry(CStr(gathered), haveTime ? &gatheredTime : nullptr);
        gatheredTime.SetFromTm(*time);
        haveTime = true;
        gathered = header->message + u"\r\n";
    }
    onEntry(CStr(gathered), haveTime ? &gatheredTime : nullptr);
}

bool CLogUI::ImportEntry(const CStr& text, const CTimeStamp* time) {
    SLogEntry entry;
    // Text before the first header has no time.
    const std::int64_t seconds = time ? time->ToTime64() : 0;
    entry.time = seconds > 0 ? seconds : 0;
    entry.kind = ELogKind::Information;
    entry.severity = 0;
    entry.text = text;
    return InsertRow(entry, true);
}

void CLogUI::ImportTextLog() {
    CFileSpec oldLog(databasePath_);
    oldLog.SetExtension(CStr(u"LOG"));
    if (!oldLog.Exists()) return;

    SLogEntry question;
    question.kind = ELogKind::OkCancel;
    question.severity = 2;
    question.text.AssignFormat(FormatFromResource(res::IDS_LOG_IMPORT_QUESTION) % oldLog.GetCompactPath(kImportCompactChars) %
                               databasePath_.GetCompactPath(kImportCompactChars));
    // A file that stays is noted in the database; it is offered again with the next new one.
    auto noteFailedRemoval = [&](std::int32_t severity) {
        std::error_code error;
        if (std::filesystem::remove(oldLog.GetSystemPath(), error) && !error) return;
        SLogEntry note(CStr().AssignFormat(FormatFromResource(res::IDS_LOG_IMPORT_NOT_REMOVED) % oldLog.GetFullPath() %
                                           error.value()),
                       ELogKind::Information, severity);
        InsertRow(note, true);
    };
    if (PresentMessageBox(question, nullptr) != kAnswerFirst) {
        noteFailedRemoval(3);
        return;
    }

    ui::Application::Instance().BeginWaitCursor();
    std::string bytes;
    // What cannot be read as a file (a folder, an I/O error) gives no lines, and says so once.
    if (sys::ReadFileBytes(oldLog.GetSystemPath(), bytes) != sys::FileReadResult::Read) {
        SLogEntry note(CStr().AssignFormat(FormatFromResource(res::IDS_LOG_IMPORT_UNREADABLE) % oldLog.GetFullPath()),
                       ELogKind::Information, 2);
        InsertRow(note, true);
    }
    ReadTextLog(bytes, [this](const CStr& text, const CTimeStamp* time) { ImportEntry(text, time); });
    noteFailedRemoval(2);
    ui::Application::Instance().EndWaitCursor();
}
