#pragma once
// A local date and time kept as the nine fields of the C runtime's broken-down time, 18 bytes in
// files and messages (each field 16-bit little-endian, in broken-down order), with texts for
// display. A stamp with all fields 0 is not set.

#include "foundation/CStr.h"

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <memory>

class CTimeStamp {
public:
    static constexpr int kStoredSize = 18;

    // The current local time.
    CTimeStamp();
    virtual ~CTimeStamp();
    CTimeStamp(const CTimeStamp& other);
    CTimeStamp& operator=(const CTimeStamp& other);
    CTimeStamp(CTimeStamp&& other) noexcept = default;
    CTimeStamp& operator=(CTimeStamp&& other) noexcept = default;

    // Seconds since 1970 UTC to local time; all fields 0 when the time is negative or beyond
    // the year 3000.
    void SetFromTime64(std::int64_t utcSeconds);
    // Each field truncated to 16 bits.
    void SetFromTm(const std::tm& local);
    // All fields 0 and the texts empty.
    void Clear();
    // The fields as local time (their daylight-saving field honoured), normalised; 0 when the
    // result is not positive.
    std::int64_t ToTime64() const;
    // The fields sign-extended, as stored.
    std::tm GetTm() const;
    // The year 1970 or earlier, a cleared stamp included.
    bool IsUnset() const;

    bool operator==(const CTimeStamp& other) const;
    bool operator!=(const CTimeStamp& other) const { return !(*this == other); }
    bool IsEarlierThan(const CTimeStamp& other) const { return ToTime64() < other.ToTime64(); }
    bool IsLaterThan(const CTimeStamp& other) const { return ToTime64() > other.ToTime64(); }

    // The 18 bytes. A read that cannot deliver all of them leaves the stamp as it was and fails
    // the stream.
    bool ReadRaw(std::istream& in);
    void WriteRaw(std::ostream& out) const;
    // The same 18 bytes in memory.
    void DecodeRaw(const char* bytes);
    void EncodeRaw(char* bytes) const;

    // Date and time in the user's default locale (short date, time of day), each at most 50
    // characters, joined by one blank when both are there.
    const CStr& FormatLocal();
    const CStr& FormatLocalDate();
    const CStr& FormatLocalTime();
    // SetFromTime64 then FormatLocal, the same texts, without converting the fields back.
    const CStr& FormatLocalAt(std::int64_t utcSeconds);
    // "%m/%d/%Y %H:%M:%S" whatever the locale ("07/04/2025 13:05:09"); a stamp whose fields are
    // all 0 returns the date-time text unchanged.
    const CStr& FormatFixed();

    const CStr& GetDateText() const { return m_texts ? m_texts->date : NoText(); }
    const CStr& GetTimeText() const { return m_texts ? m_texts->time : NoText(); }
    const CStr& GetDateTimeText() const { return m_texts ? m_texts->dateTime : NoText(); }

private:
    enum Field { SEC, MIN, HOUR, MDAY, MON, YEAR, WDAY, YDAY, ISDST, FIELD_COUNT };
    bool AllZero() const;
    bool LocalTm(std::tm& local) const;
    const CStr& FormatLocalFrom(bool ok, const std::tm& local);
    void JoinTexts();

    struct STexts {
        CStr date;
        CStr time;
        CStr dateTime;
    };
    // The texts, made when first formatted: logs keep many thousand stamps that are never shown,
    // and three texts would make each stamp ten times its size.
    STexts& Texts();
    static const CStr& NoText();

    std::int16_t m_Fields[FIELD_COUNT] = {};
    std::unique_ptr<STexts> m_texts;
};
