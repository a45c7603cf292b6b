/*
 * Moves a time between UTC seconds, nine 16-bit local-time fields and display texts. The fields
 * are the stored state; the Format calls that work from them turn them into an instant with
 * ToTime64 and back into local time before making text. The texts are a cache made on first need.
 * Setting or decoding the fields does not renew them, so the text getters give the result of the
 * last formatting until the next one, or until Clear empties them.
 */
#include "foundation/CTimeStamp.h"

#include "foundation/BinaryStream.h"
#include "platform/sys/Clock.h"
#include "platform/sys/LocaleDateTime.h"

#include <algorithm>
#include <istream>
#include <iterator>
#include <memory>
#include <ostream>

namespace {

// The largest time the runtime's 64-bit local-time conversion takes: 3000-12-31 23:59:59 UTC.
constexpr std::int64_t kMaxTime64 = 32535215999;
constexpr std::size_t kLocaleTextMax = 50;
constexpr std::size_t kFixedTextMax = 127;

CStr Cut(std::u16string text, std::size_t maxChars) {
    if (text.size() > maxChars) text.resize(maxChars);
    return CStr(std::move(text));
}

// As Cut, into `target`'s own storage.
void AssignCut(CStr& target, const std::u16string& text, std::size_t maxChars) {
    target.Empty().AppendRange(text.data(), text.data() + std::min(text.size(), maxChars));
}

} // namespace

// A default-made stamp holds the current time, so code that wants an unset one must call Clear.
CTimeStamp::CTimeStamp() { SetFromTime64(sys::CurrentClock().WallTime()); }

CTimeStamp::~CTimeStamp() = default;

// Each stamp owns its texts, so a copy gets its own set; a source never formatted gives a copy
// without texts.
CTimeStamp::CTimeStamp(const CTimeStamp& other)
    : m_texts(other.m_texts ? std::make_unique<STexts>(*other.m_texts) : nullptr) {
    std::copy(std::begin(other.m_Fields), std::end(other.m_Fields), m_Fields);
}

CTimeStamp& CTimeStamp::operator=(const CTimeStamp& other) {
    if (this != &other) {
        std::copy(std::begin(other.m_Fields), std::end(other.m_Fields), m_Fields);
        m_texts = other.m_texts ? std::make_unique<STexts>(*other.m_texts) : nullptr;
    }
    return *this;
}

CTimeStamp::STexts& CTimeStamp::Texts() {
    if (!m_texts) m_texts = std::make_unique<STexts>();
    return *m_texts;
}

// One shared empty text lets the const getters return a reference without allocating texts for a
// stamp never formatted.
const CStr& CTimeStamp::NoText() {
    static const CStr none;
    return none;
}

void CTimeStamp::SetFromTime64(std::int64_t utcSeconds) {
    std::tm local{};
    // The range is tested before the clock is asked. Both a time out of range and a failed
    // conversion end as an unset stamp.
    if (utcSeconds < 0 || utcSeconds > kMaxTime64 || !sys::CurrentClock().ToLocalTime(utcSeconds, local)) {
        std::fill(std::begin(m_Fields), std::end(m_Fields), std::int16_t{0});
        return;
    }
    SetFromTm(local);
}

void CTimeStamp::SetFromTm(const std::tm& local) {
    const int fields[FIELD_COUNT] = {local.tm_sec,  local.tm_min,  local.tm_hour, local.tm_mday, local.tm_mon,
                                     local.tm_year, local.tm_wday, local.tm_yday, local.tm_isdst};
    // The values keep the C runtime's bases: years count from 1900 and months from 0, so July 2025
    // is stored as YEAR 125 and MON 6.
    for (int i = 0; i < FIELD_COUNT; ++i) m_Fields[i] = static_cast<std::int16_t>(fields[i]);
}

void CTimeStamp::Clear() {
    std::fill(std::begin(m_Fields), std::end(m_Fields), std::int16_t{0});
    // Texts of the old time would outlive it: FormatFixed leaves a cleared stamp's texts alone.
    if (m_texts) *m_texts = STexts{};
}

std::tm CTimeStamp::GetTm() const {
    std::tm t{};
    t.tm_sec = m_Fields[SEC];
    t.tm_min = m_Fields[MIN];
    t.tm_hour = m_Fields[HOUR];
    t.tm_mday = m_Fields[MDAY];
    t.tm_mon = m_Fields[MON];
    t.tm_year = m_Fields[YEAR];
    t.tm_wday = m_Fields[WDAY];
    t.tm_yday = m_Fields[YDAY];
    t.tm_isdst = m_Fields[ISDST];
    return t;
}

std::int64_t CTimeStamp::ToTime64() const {
    std::tm t = GetTm();
    const std::int64_t seconds = sys::CurrentClock().FromLocalTime(t);
    // Failures and times up to the epoch all collapse to 0. Two such stamps are neither earlier
    // nor later than each other, though operator== may still tell their fields apart.
    return seconds > 0 ? seconds : 0;
}

// YEAR counts from 1900, so 70 is 1970, and even a real date in that year counts as unset.
bool CTimeStamp::IsUnset() const { return m_Fields[YEAR] <= 70; }

bool CTimeStamp::AllZero() const {
    return std::all_of(std::begin(m_Fields), std::end(m_Fields), [](std::int16_t f) { return f == 0; });
}

// Compares fields, not instants or texts: stamps that differ only in the daylight-saving field are
// unequal.
bool CTimeStamp::operator==(const CTimeStamp& other) const {
    return std::equal(std::begin(m_Fields), std::end(m_Fields), std::begin(other.m_Fields));
}

// The nine fields in one read or write: logs store thousands of stamps.
bool CTimeStamp::ReadRaw(std::istream& in) {
    char bytes[kStoredSize];
    if (!in.read(bytes, sizeof bytes)) return false;
    DecodeRaw(bytes);
    return true;
}

void CTimeStamp::WriteRaw(std::ostream& out) const {
    char bytes[kStoredSize];
    EncodeRaw(bytes);
    out.write(bytes, sizeof bytes);
}

void CTimeStamp::DecodeRaw(const char* bytes) {
    static_assert(2 * FIELD_COUNT == kStoredSize);
    // Unsigned bytes keep the high bit from being sign-extended before the two halves are joined:
    // FF FF becomes 0xFFFF and then -1, as a negative ISDST is stored.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    for (int i = 0; i < FIELD_COUNT; ++i)
        m_Fields[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(b[2 * i] | (b[2 * i + 1] << 8)));
}

void CTimeStamp::EncodeRaw(char* bytes) const {
    for (int i = 0; i < FIELD_COUNT; ++i) {
        const auto f = static_cast<std::uint16_t>(m_Fields[i]);
        bytes[2 * i] = static_cast<char>(f & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(f >> 8);
    }
}

bool CTimeStamp::LocalTm(std::tm& local) const {
    // The trip through an instant brings fields such as second 75 into range before they reach the
    // formatters.
    return sys::CurrentClock().ToLocalTime(ToTime64(), local);
}

void CTimeStamp::JoinTexts() {
    STexts& t = Texts();
    // Joined in place: a stamp formatted once per row of a listing keeps the text's storage.
    if (t.date.IsEmpty() || t.time.IsEmpty()) t.dateTime.Empty();
    else t.dateTime.Assign(t.date.GetText()).AppendChar(u' ').Append(t.time);
}

const CStr& CTimeStamp::FormatLocal() {
    std::tm local{};
    return FormatLocalFrom(LocalTm(local), local);
}

// The instant is known: its local time needs no round trip through the fields, whose conversion
// back to an instant re-reads the time zone on every call.
const CStr& CTimeStamp::FormatLocalAt(std::int64_t utcSeconds) {
    std::tm local{};
    // The same test as in SetFromTime64. When it fails, the two plain calls run instead, so the
    // fields and texts end up as they would there.
    if (utcSeconds < 0 || utcSeconds > kMaxTime64 || !sys::CurrentClock().ToLocalTime(utcSeconds, local)) {
        SetFromTime64(utcSeconds);
        return FormatLocal();
    }
    SetFromTm(local);
    return FormatLocalFrom(true, local);
}

// Both texts from one conversion and one locale look-up: listings format a stamp per row.
const CStr& CTimeStamp::FormatLocalFrom(bool ok, const std::tm& local) {
    STexts& t = Texts();
    if (ok) {
        // Formatted into kept buffers and copied into the kept texts: no allocation per row.
        thread_local std::u16string date, time;
        sys::FormatLocaleDateAndTime(local, date, time);
        AssignCut(t.date, date, kLocaleTextMax);
        AssignCut(t.time, time, kLocaleTextMax);
    } else {
        t.date = CStr();
        t.time = CStr();
    }
    JoinTexts();
    return t.dateTime;
}

// Renews the date text alone. The joined text keeps its earlier value, because JoinTexts is not
// called here.
const CStr& CTimeStamp::FormatLocalDate() {
    std::tm local{};
    STexts& t = Texts();
    t.date = LocalTm(local) ? Cut(sys::FormatLocaleShortDate(local), kLocaleTextMax) : CStr();
    return t.date;
}

const CStr& CTimeStamp::FormatLocalTime() {
    std::tm local{};
    STexts& t = Texts();
    t.time = LocalTm(local) ? Cut(sys::FormatLocaleTime(local), kLocaleTextMax) : CStr();
    return t.time;
}

const CStr& CTimeStamp::FormatFixed() {
    // ToTime64 gives 0 for an unset stamp, so without this exit it would be shown as the local
    // time of the epoch.
    if (AllZero()) return GetDateTimeText();
    std::tm local{};
    const bool ok = LocalTm(local);
    STexts& t = Texts();
    t.date = ok ? CStr(sys::FormatFixedTime(local, "%m/%d/%Y", kFixedTextMax)) : CStr();
    t.time = ok ? CStr(sys::FormatFixedTime(local, "%H:%M:%S", kFixedTextMax)) : CStr();
    JoinTexts();
    return t.dateTime;
}
