/*
 * Keeps a unit's events as binary records in one file, reads them back for queries and thins out
 * old ones. WriteEvent has ReadyForAppend establish that the file ends on a whole record, appends,
 * and then calls PruneOldEntries, which rewrites the file when the stored date is not today's.
 * Appending, recovery and pruning share m_wholeSize, the file size last known to be whole, so code
 * that changes the file must update or clear it. A query parses the file afresh into a
 * CFileIterator that holds its own events.
 */
#include "logging/instlog/CInstLogFile.h"

#include "foundation/BinaryStream.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "logging/instlog/CInstLogConfig.h"
#include "platform/sys/Clock.h"
#include "platform/sys/FileBytes.h"
#include "platform/sys/LocaleDateTime.h"
#include "resources/ids/Logging.h"

#include <boost/format.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <system_error>

namespace NInstLog {

namespace {

constexpr std::uint16_t kRecordVersion = 2;
constexpr unsigned char kTextTag = 0xE0;
// What follows the text in each record version: a 2-byte type code, then the stored time.
constexpr std::size_t kTailSize = 2 + CTimeStamp::kStoredSize;

// Low byte first: 34 12 gives 0x1234. The casts to unsigned char keep a byte of 0x80 or more from
// being sign-extended over the other half. Bounds are not checked here, so callers must do that
// first.
std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::uint32_t U32(std::string_view b, std::size_t at) {
    return std::uint32_t{U16(b, at)} | (std::uint32_t{U16(b, at + 2)} << 16);
}

// Reads the bytes in place, so that a file of many old records is not copied once per record.
class ByteViewBuffer : public std::streambuf {
public:
    explicit ByteViewBuffer(std::string_view bytes) {
        // setg takes non-const pointers, but the stream only reads. The viewed bytes must outlive
        // this buffer.
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
    std::size_t Consumed() const { return static_cast<std::size_t>(gptr() - eback()); }
};

// The text of a record of version 0: any of the string's stream forms.
bool ReadStreamText(std::string_view bytes, std::size_t& pos, CStr& text) {
    // Such a text has no length in front that could be checked here, so the string reads from the
    // rest of the file and the position moves on by what it took.
    ByteViewBuffer buffer(bytes.substr(pos));
    std::istream in(&buffer);
    text.Read(in);
    if (!in || buffer.Consumed() == 0) return false;  // damaged, or neither form
    pos += buffer.Consumed();
    return true;
}

} // namespace

// The order of version, text, type code and time is the one ReadRecords expects. The type code is
// stored in 16 bits, so a value outside that range would not come back unchanged.
void WriteRecord(std::ostream& out, int typeCode, const CStr& text, const CTimeStamp& time) {
    WriteLE<std::uint16_t>(out, kRecordVersion);
    text.Write(out);
    WriteLE<std::int16_t>(out, static_cast<std::int16_t>(typeCode));
    time.WriteRaw(out);
}

// True means the bytes end exactly after a record; empty input counts as whole. On damage the
// records before it have already gone to onRecord, and KeepAsideAndRecover relies on getting them.
bool ReadRecords(std::string_view bytes, const std::function<void(SStoredRecord&&)>& onRecord) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (bytes.size() - pos < 2) return false;
        const std::uint16_t version = U16(bytes, pos);
        pos += 2;
        SStoredRecord record;
        if (version == 2) {
            // Seven bytes come before the text: the tag, two that are skipped, and a 4-byte
            // length.
            if (bytes.size() - pos < 7 || static_cast<unsigned char>(bytes[pos]) != kTextTag) return false;
            const std::uint32_t length = U32(bytes, pos + 3);
            pos += 7;
            // A length beyond the rest of the file is damage, not a reason to allocate it.
            if (length > bytes.size() - pos) return false;
            std::u16string text;
            text.reserve(length / 2);
            // The length counts bytes, two per character. The text ends at the first zero
            // character, yet the position moves over the full length: 41 00 00 00 42 00 gives "A"
            // and advances by 6. An odd last byte is ignored.
            for (std::size_t i = 0; i + 1 < length; i += 2) {
                const char16_t c = U16(bytes, pos + i);
                if (c == 0) break;
                text.push_back(c);
            }
            record.text = CStr(std::move(text));
            pos += length;
        } else if (version == 1) {
            if (bytes.size() - pos < 2) return false;
            const std::uint16_t n = U16(bytes, pos);
            pos += 2;
            if (n > bytes.size() - pos) return false;
            // The stream sees just these n bytes, so reading the text cannot run on into the type
            // code and time. The position moves by n however much was read.
            ByteViewBuffer buffer(bytes.substr(pos, n));
            std::istream in(&buffer);
            record.text.ReadNarrowText(in, n);
            pos += n;
        } else if (version == 0) {
            if (!ReadStreamText(bytes, pos, record.text)) return false;
        } else {
            return false;
        }
        if (bytes.size() - pos < kTailSize) return false;
        // Read back as signed, so FF FF is -1. The time fields below are treated alike.
        record.typeCode = static_cast<std::int16_t>(U16(bytes, pos));
        // The order of this array is the order in the file: tm_sec lies at pos + 2 and tm_hour,
        // the third, at pos + 6.
        std::tm tm{};
        int* fields[] = {&tm.tm_sec,  &tm.tm_min,  &tm.tm_hour, &tm.tm_mday, &tm.tm_mon,
                         &tm.tm_year, &tm.tm_wday, &tm.tm_yday, &tm.tm_isdst};
        for (std::size_t i = 0; i < std::size(fields); ++i)
            *fields[i] = static_cast<std::int16_t>(U16(bytes, pos + 2 + 2 * i));
        record.time.SetFromTm(tm);
        pos += kTailSize;
        onRecord(std::move(record));
    }
    return true;
}

CStr SafeFileName(const CStr& name) {
    std::u16string out;
    for (char16_t c : name.Str()) {
        if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\' || c == u':') continue;
        out.push_back(c);
    }
    // Runs after the loop above because dropping a separator can bring dots together: "./."
    // becomes "..", which is erased here, and the empty result turns into "_". It repeats until no
    // pair is left, as "...." needs two passes.
    for (std::size_t at; (at = out.find(u"..")) != std::u16string::npos;) out.erase(at, 2);
    if (out.empty()) out = u"_";
    return CStr(std::move(out));
}

} // namespace NInstLog

namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    return sys::ReadFileBytes(path, bytes) == sys::FileReadResult::Read;
}

// The bytes of one record, so that an append is one write whose size can be checked.
std::string RecordBytes(const NInstLog::SEvent& event) {
    std::ostringstream out(std::ios::binary);
    NInstLog::WriteRecord(out, event.GetTypeCode(), event.text, event.time);
    return std::move(out).str();
}

// Appends with one write; false when not every byte reached the file.
bool AppendBytes(const std::string& path, const std::string& bytes) {
    // O_APPEND puts each write at the current end of the file. O_NONBLOCK makes opening a pipe
    // that has no reader fail instead of hanging the program.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    // A short write goes on with the rest: after 60 of 100 bytes, the next call starts at byte 60.
    // An interrupted call is repeated; any other failure ends the loop and may leave part of a
    // record behind, so WriteEvent then clears m_wholeSize.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // The result of close counts too, since some file systems report a failed write only there.
    return (::close(fd) == 0) && done == bytes.size();
}

// A name beside the log that no unit's log, pruning file or earlier kept-aside file has:
// "<name>-damaged-<yyyymmdd-hhmmss>[-n].LOG".
std::string KeptAsideName(const CFileSpec& spec, std::int64_t now, int attempt) {
    std::tm local{};
    sys::CurrentClock().ToLocalTime(now, local);
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "-damaged-%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string name = spec.GetName().ToUtf8() + stamp;
    if (attempt > 0) name += "-" + std::to_string(attempt);
    CFileSpec aside(spec);
    aside.SetNameAndExtension(CStr::FromUtf8(name), CStr(u"LOG"));
    return aside.GetSystemPath();
}

CFileSpec UnitFileSpec(const NInstLog::CUnit& unit, const char16_t* extension) {
    CFileSpec spec;
    spec.SetFolderPath(unit.GetHardwareFolder());
    spec.SetNameAndExtension(NInstLog::SafeFileName(unit.GetName()), CStr(extension));
    return spec;
}

CStr ShortDateOf(std::int64_t seconds) {
    std::tm local{};
    if (!sys::CurrentClock().ToLocalTime(seconds, local)) return CStr();
    return CStr(sys::FormatLocaleShortDate(local));
}

struct RetentionKey {
    const char16_t* key;
    const char16_t* defaultDays;
};
// The position is the type code by which PruneOldEntries picks the cutoff, so the order must not
// change.
constexpr std::array<RetentionKey, 5> kRetention = {{{u"Analysis", u"60"},
                                                     {u"Calibration", u"90"},
                                                     {u"Message", u"60"},
                                                     {u"Service", u"60"},
                                                     {u"Conductivity", u"90"}}};

std::int64_t DaysOf(const CStr& text) {
    // Decimal digits after an optional sign; anything else counts as 0.
    const std::string s = text.ToUtf8();
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    if (i == s.size()) return 0;
    std::int64_t days = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return 0;
        days = days * 10 + (s[i] - '0');
        // Capping inside the loop keeps long digit strings from overflowing, and the later product
        // with 86400 stays far within 64 bits.
        if (days > 1'000'000) days = 1'000'000;
    }
    return s[0] == '-' ? -days : days;
}

} // namespace

CFileIterator::CFileIterator() = default;

CFileIterator::CFileIterator(const std::weak_ptr<CInstLogConfig>& config, const std::string& path, int maximum,
                             const NInstLog::SEventFilter& filter)
    : m_config(config) {
    if (m_config.expired()) return;
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return;
    Build(bytes, maximum, filter);
}

CFileIterator::CFileIterator(const std::weak_ptr<CInstLogConfig>& config, std::string_view bytes, int maximum,
                             const NInstLog::SEventFilter& filter)
    : m_config(config) {
    if (m_config.expired()) return;
    Build(bytes, maximum, filter);
}

// The maximum counts accepted events, since the filter runs first. With a maximum of 2 and events
// 1 to 4, events 3 and 4 remain, given as 4, 3 when newest comes first. A maximum of 0 or less
// sets no limit. The result of ReadRecords is not used, so a damaged file still shows the events
// before the damage.
void CFileIterator::Build(std::string_view bytes, int maximum, const NInstLog::SEventFilter& filter) {
    auto config = m_config.lock();
    const std::size_t limit = maximum > 0 ? static_cast<std::size_t>(maximum) : 0;
    // Events in file order; only the last `limit` are kept.
    std::deque<NInstLog::SEvent> kept;
    NInstLog::ReadRecords(bytes, [&](NInstLog::SStoredRecord&& record) {
        if (!filter.Accepts(record.typeCode, record.time)) return;
        kept.emplace_back(config->FindEventDesc(record.typeCode, -1), std::move(record.text),
                          std::vector<NInstLog::SEventValue>{}, record.time);
        if (limit && kept.size() > limit) kept.pop_front();
    });
    m_events.reserve(kept.size());
    if (filter.newestFirst)
        m_events.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
    else
        m_events.assign(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
    m_cursor = 0;
}

void CFileIterator::Next() {
    if (!IsEnd()) ++m_cursor;
}

const NInstLog::SEvent& CFileIterator::Current() const {
    // A static event, so the returned reference stays valid past the end and for an empty
    // iterator.
    static const NInstLog::SEvent end;
    return IsEnd() ? end : m_events[m_cursor];
}

CInstLogFile::CInstLogFile(const std::shared_ptr<CInstLogConfig>& config) : m_config(config) {
    // Without a unit the file name stays empty, and WriteEvent then does not try to append.
    if (auto unit = config ? config->GetInstrumentConfig() : nullptr) m_fileSpec = UnitFileSpec(*unit, u"log");
}

CFileSpec CInstLogFile::GetFileSpec(const NInstLog::CUnit& unit) const {
    return UnitFileSpec(unit, u"LOG");
}

NInstLog::IteratorPtr CInstLogFile::CreateIterator(int maximum, const NInstLog::SEventFilter& filter) {
    std::string bytes;
    ReadForQuery(bytes);
    // The constructor turns the bytes into events before it returns, so the local buffer need not
    // outlive this call.
    return std::make_shared<CFileIterator>(m_config, std::string_view(bytes), maximum, filter);
}

bool CInstLogFile::ReadForQuery(std::string& bytes) {
    const auto result = sys::ReadFileBytes(m_fileSpec.GetSystemPath(), bytes);
    if (result == sys::FileReadResult::Unreadable) {
        // Warns once per run of failures; any result other than Unreadable ends the run.
        if (!m_readFailed)
            LogWarning(CStr().AssignFormat(FormatFromResource(res::IDS_INSTLOG_UNREADABLE) % m_fileSpec.GetFullPath()));
        m_readFailed = true;
        return false;
    }
    m_readFailed = false;
    return result == sys::FileReadResult::Read;
}

bool CInstLogFile::ReadyForAppend() {
    const std::string path = m_fileSpec.GetSystemPath();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Only a file that does not exist counts as a fresh, empty log. With any other error its
        // state is unknown, and nothing is appended.
        if (errno != ENOENT) return false;
        m_wholeSize = 0;
        return true;
    }
    if (!S_ISREG(st.st_mode)) return false;
    // A file of the size this object last left whole is still whole; anything else is read again.
    if (m_wholeSize && *m_wholeSize == static_cast<std::uintmax_t>(st.st_size)) return true;
    // Cleared before reading, so that a failure below leaves no outdated size behind.
    m_wholeSize.reset();
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    std::vector<NInstLog::SStoredRecord> records;
    if (NInstLog::ReadRecords(bytes, [&](NInstLog::SStoredRecord&& r) { records.push_back(std::move(r)); })) {
        m_wholeSize = bytes.size();
        return true;
    }
    return KeepAsideAndRecover(path, records);
}

bool CInstLogFile::KeepAsideAndRecover(const std::string& path, const std::vector<NInstLog::SStoredRecord>& records) {
    // Appending after a torn record would hide every later event from the readers (or complete
    // the torn record with the next one's bytes): the damaged file goes aside whole, under a name
    // no pruning touches, and the records that read go into a fresh file.
    const std::int64_t now = sys::CurrentClock().WallTime();
    std::string aside;
    for (int attempt = 0; attempt < 100 && aside.empty(); ++attempt) {
        const std::string candidate = KeptAsideName(m_fileSpec, now, attempt);
        // link fails when the name is taken, so an earlier kept-aside file is not overwritten and
        // the next number is tried. The log also keeps its own name, so it does not go missing
        // while the fresh file is being written.
        if (::link(path.c_str(), candidate.c_str()) == 0) aside = candidate;
        else if (errno != EEXIST) break;
    }
    if (aside.empty()) return false;

    std::string fresh;
    {
        std::ostringstream out(std::ios::binary);
        for (const auto& r : records) NInstLog::WriteRecord(out, r.typeCode, r.text, r.time);
        fresh = std::move(out).str();
    }
    // AppendBytes would add to a temporary file left by an earlier try, so any such file is
    // deleted before writing.
    CFileSpec tmpSpec(m_fileSpec);
    tmpSpec.SetExtension(CStr(u"TMP"));
    const std::string tmpPath = tmpSpec.GetSystemPath();
    ::unlink(tmpPath.c_str());
    // The rename swaps the fresh file in as one step. The damaged bytes live on under the name
    // linked above.
    bool ok = AppendBytes(tmpPath, fresh) && ::rename(tmpPath.c_str(), path.c_str()) == 0;
    // The log still has its old content at its own path, so both extra names can go; otherwise
    // every failed try would leave another copy.
    if (!ok) {
        ::unlink(tmpPath.c_str());
        ::unlink(aside.c_str());
        return false;
    }
    m_wholeSize = fresh.size();
    LogWarning(CStr().AssignFormat(FormatFromResource(res::IDS_INSTLOG_KEPT_ASIDE) % m_fileSpec.GetFullPath() %
                                   CStr::FromUtf8(aside)));
    return true;
}

void CInstLogFile::WriteEvent(const NInstLog::SEvent& event, bool notify) {
    bool written = false;
    if (!m_fileSpec.IsEmpty() && ReadyForAppend()) {
        const std::string record = RecordBytes(event);
        written = AppendBytes(m_fileSpec.GetSystemPath(), record);
        // A size of 500 and a record of 40 bytes give 540, which the next stat must match to avoid
        // a full read. If something else has changed the file's size, the mismatch causes that
        // read.
        if (written && m_wholeSize) *m_wholeSize += record.size();
        else m_wholeSize.reset();
    }
    // One warning per run of failures, not one per event.
    if (!written && !m_appendFailed)
        LogWarning(CStr().AssignFormat(FormatFromResource(res::IDS_INSTLOG_APPEND_FAILED) % m_fileSpec.GetFullPath()));
    m_appendFailed = !written;

    // Runs after the append, so the new event already counts among the newest.
    PruneOldEntries();

    if (GetOptionFlag(7) && notify) {
        if (auto config = m_config.lock()) {
            auto unit = config->GetInstrumentConfig();
            if (unit)
                LogInformation(CStr().AssignFormat(FormatFromResource(res::IDS_INSTLOG_EVENT_LOGGED) %
                                                   unit->GetUnitNumber() % unit->GetName() % event.text));
        }
    }
}

void CInstLogFile::PruneOldEntries() {
    auto config = m_config.lock();
    if (!config) return;
    auto unit = config->GetInstrumentConfig();
    if (!unit) return;
    const std::int64_t now = sys::CurrentClock().WallTime();
    const CStr today = ShortDateOf(now);
    // The date is stored at the very end, after a successful rewrite, so a failed one is tried
    // again with the next event.
    if (unit->ReadUnitKey(CStr(u"LogFileUpdate"), CStr()) == today) return;

    std::array<std::int64_t, kRetention.size()> cutoff{};
    // 60 days put the cutoff 5,184,000 seconds before now; records at or after it stay.
    for (std::size_t c = 0; c < kRetention.size(); ++c)
        cutoff[c] = now - DaysOf(unit->ReadUnitKey(CStr(kRetention[c].key), CStr(kRetention[c].defaultDays))) * 86400;

    // The file as the system names it, so that "U1.LOG" is rewritten in place.
    const std::string path = m_fileSpec.GetSystemPath();
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return;
    std::vector<NInstLog::SStoredRecord> records;
    const bool whole = NInstLog::ReadRecords(bytes, [&](NInstLog::SStoredRecord&& r) { records.push_back(std::move(r)); });
    // A damaged file is not rewritten: the next append keeps it aside and recovers what reads.
    if (!whole) return;

    // The newest events stay whatever their age; older ones by their category's retention.
    std::vector<bool> keep(records.size(), false);
    // Walks from the last record to the first: with three records, i runs 2, 1, 0 while fromNewest
    // runs 0, 1, 2. Newest means last in the file, not latest by time. Beyond that group, a type
    // code without a retention entry leaves keep at false.
    for (std::size_t i = records.size(), fromNewest = 0; i-- > 0; ++fromNewest) {
        const auto& r = records[i];
        if (fromNewest < NInstLog::kKeptNewest)
            keep[i] = true;
        else if (r.typeCode >= 0 && r.typeCode < static_cast<int>(cutoff.size()))
            keep[i] = r.time.ToTime64() >= cutoff[static_cast<std::size_t>(r.typeCode)];
    }

    CFileSpec tmpSpec(m_fileSpec);
    tmpSpec.SetExtension(CStr(u"TMP"));
    const std::string tmpPath = tmpSpec.GetSystemPath();
    bool ok = false;
    bool opened = false;
    {
        std::ofstream out(tmpPath, std::ios::binary | std::ios::trunc);
        if (out) {
            opened = true;
            for (std::size_t i = 0; i < records.size(); ++i)
                if (keep[i]) NInstLog::WriteRecord(out, records[i].typeCode, records[i].text, records[i].time);
            // Closed before the check, because buffered data may fail to reach the file only at
            // this point.
            out.close();
            ok = !out.fail();
        }
    }
    // The rewritten file usually has another size, so the next append reads it again before
    // trusting it.
    m_wholeSize.reset();
    std::error_code error;
    if (ok) std::filesystem::rename(tmpPath, path, error);
    if (!ok || error) {
        // Removed only if it was opened here; the log itself is left as it was.
        if (opened) std::filesystem::remove(tmpPath, error);
        return;
    }
    unit->WriteUnitKey(CStr(u"LogFileUpdate"), today);
}
