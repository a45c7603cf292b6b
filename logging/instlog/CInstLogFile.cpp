#include "logging/instlog/CInstLogFile.h"

#include "foundation/BinaryStream.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "logging/instlog/CInstLogConfig.h"
#include "platform/sys/Clock.h"
#include "platform/sys/LocaleDateTime.h"
#include "resources/ids/Logging.h"

#include <boost/format.hpp>

#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <streambuf>
#include <system_error>

namespace NInstLog {

namespace {

constexpr std::uint16_t kRecordVersion = 2;
constexpr unsigned char kTextTag = 0xE0;
constexpr std::size_t kTailSize = 2 + CTimeStamp::kStoredSize;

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
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }
    std::size_t Consumed() const { return static_cast<std::size_t>(gptr() - eback()); }
};

// The text of a record of version 0: any of the string's stream forms.
bool ReadStreamText(std::string_view bytes, std::size_t& pos, CStr& text) {
    ByteViewBuffer buffer(bytes.substr(pos));
    std::istream in(&buffer);
    text.Read(in);
    if (!in || buffer.Consumed() == 0) return false;  // damaged, or neither form
    pos += buffer.Consumed();
    return true;
}

} // namespace

void WriteRecord(std::ostream& out, int typeCode, const CStr& text, const CTimeStamp& time) {
    WriteLE<std::uint16_t>(out, kRecordVersion);
    text.Write(out);
    WriteLE<std::int16_t>(out, static_cast<std::int16_t>(typeCode));
    time.WriteRaw(out);
}

bool ReadRecords(std::string_view bytes, const std::function<void(SStoredRecord&&)>& onRecord) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (bytes.size() - pos < 2) return false;
        const std::uint16_t version = U16(bytes, pos);
        pos += 2;
        SStoredRecord record;
        if (version == 2) {
            if (bytes.size() - pos < 7 || static_cast<unsigned char>(bytes[pos]) != kTextTag) return false;
            const std::uint32_t length = U32(bytes, pos + 3);
            pos += 7;
            // A length beyond the rest of the file is damage, not a reason to allocate it.
            if (length > bytes.size() - pos) return false;
            std::u16string text;
            text.reserve(length / 2);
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
        record.typeCode = static_cast<std::int16_t>(U16(bytes, pos));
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
    for (std::size_t at; (at = out.find(u"..")) != std::u16string::npos;) out.erase(at, 2);
    if (out.empty()) out = u"_";
    return CStr(std::move(out));
}

} // namespace NInstLog

namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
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
    static const NInstLog::SEvent end;
    return IsEnd() ? end : m_events[m_cursor];
}

CInstLogFile::CInstLogFile(const std::shared_ptr<CInstLogConfig>& config) : m_config(config) {
    if (auto unit = config ? config->GetInstrumentConfig() : nullptr) m_fileSpec = UnitFileSpec(*unit, u"log");
}

CFileSpec CInstLogFile::GetFileSpec(const NInstLog::CUnit& unit) const {
    return UnitFileSpec(unit, u"LOG");
}

NInstLog::IteratorPtr CInstLogFile::CreateIterator(int maximum, const NInstLog::SEventFilter& filter) {
    return std::make_shared<CFileIterator>(m_config, m_fileSpec.GetSystemPath(), maximum, filter);
}

void CInstLogFile::WriteEvent(const NInstLog::SEvent& event, bool notify) {
    bool written = false;
    if (!m_fileSpec.IsEmpty()) {
        std::ofstream out(m_fileSpec.GetSystemPath(), std::ios::binary | std::ios::app);
        if (out) {
            NInstLog::WriteRecord(out, event.GetTypeCode(), event.text, event.time);
            out.close();
            written = !out.fail();
        }
    }
    // One warning per run of failures, not one per event.
    if (!written && !m_appendFailed)
        LogWarning(CStr().AssignFormat(FormatFromResource(res::IDS_INSTLOG_APPEND_FAILED) % m_fileSpec.GetFullPath()));
    m_appendFailed = !written;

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
    if (unit->ReadUnitKey(CStr(u"LogFileUpdate"), CStr()) == today) return;

    std::array<std::int64_t, kRetention.size()> cutoff{};
    for (std::size_t c = 0; c < kRetention.size(); ++c)
        cutoff[c] = now - DaysOf(unit->ReadUnitKey(CStr(kRetention[c].key), CStr(kRetention[c].defaultDays))) * 86400;

    // The file as the system names it, so that "U1.LOG" is rewritten in place.
    const std::string path = m_fileSpec.GetSystemPath();
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return;
    std::vector<NInstLog::SStoredRecord> records;
    const bool whole = NInstLog::ReadRecords(bytes, [&](NInstLog::SStoredRecord&& r) { records.push_back(std::move(r)); });
    if (!whole) {
        // Rewriting would drop the records after the damage: leave the file as it is until
        // someone looks at it, and do not try again today.
        if (!m_damageReported)
            LogWarning(CStr().AssignFormat(FormatFromResource(res::IDS_INSTLOG_FILE_DAMAGED) % m_fileSpec.GetFullPath()));
        m_damageReported = true;
        unit->WriteUnitKey(CStr(u"LogFileUpdate"), today);
        return;
    }

    // The newest events stay whatever their age; older ones by their category's retention.
    std::vector<bool> keep(records.size(), false);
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
            out.close();
            ok = !out.fail();
        }
    }
    std::error_code error;
    if (ok) std::filesystem::rename(tmpPath, path, error);
    if (!ok || error) {
        if (opened) std::filesystem::remove(tmpPath, error);
        return;
    }
    unit->WriteUnitKey(CStr(u"LogFileUpdate"), today);
}
