#pragma once
// The program's one string value: UTF-16 text, counted, indexed and stored in 16-bit units.
// Comparisons are collation comparisons in the C runtime's current locale (the plain "C"
// locale until the main window selects the user's).

#include <boost/format/format_fwd.hpp>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class CDataArchive;

class CStr {
public:
    CStr() = default;
    CStr(const CStr& other) : text_(other.text_) {}
    CStr(CStr&& other) noexcept : text_(std::move(other.text_)) {}
    // A null pointer gives the empty text.
    CStr(const char16_t* text);  // NOLINT(google-explicit-constructor): literals pass as CStr
    explicit CStr(std::u16string_view text) : text_(text) {}
    explicit CStr(std::u16string text) : text_(std::move(text)) {}
    // The string resource `resourceId`; empty when the resource library has none.
    explicit CStr(unsigned resourceId);
    // The formatted result; empty when formatting fails.
    explicit CStr(const boost::wformat& format);
    virtual ~CStr();

    CStr& operator=(const CStr& other);
    CStr& operator=(CStr&& other) noexcept;
    CStr& operator=(const char16_t* text) { return Assign(text); }

    static CStr FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;
    const std::u16string& Str() const { return text_; }

    // Assignment. Narrow text is Windows-1252.
    CStr& Assign(const char16_t* text);
    CStr& AssignNarrow(const char* text);
    CStr& AssignNarrowCount(const char* text, int count);
    CStr& AssignNarrowString(const std::string& text);
    CStr& AssignFormat(const boost::wformat& format);  // unchanged when formatting fails
    CStr& Empty();
    // Loads the string resource; false (text unchanged) when the library has none.
    bool LoadString(unsigned resourceId);

    // Access.
    const char16_t* GetText() const { return text_.c_str(); }
    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    bool IsBlank() const;
    char16_t GetAt(int index) const;
    void SetAt(int index, char16_t c);
    // Copies the first n characters (all when n < 1 or n > length) and a terminating zero;
    // returns the number copied, 0 for a null buffer.
    int CopyTo(char16_t* buffer, int n) const;
    // The text in Windows-1252 (unrepresentable characters as '?'), valid until the next call
    // or the next change of the string.
    const char* GetNarrow() const;

    // Collation: negative, zero or positive. A null text compares as -1; ignoring case it
    // counts as the empty text.
    int Compare(const CStr& other) const;
    int CompareText(const char16_t* text) const;
    int CompareNoCase(const CStr& other) const;
    int CompareNoCaseText(const char16_t* text) const;

    // Appending.
    CStr& Append(const CStr& other);
    CStr& AppendText(const char16_t* text);
    CStr& AppendChar(char16_t c);
    CStr& AppendRepeated(char16_t c, int n);
    CStr& AppendFormat(const boost::wformat& format);  // nothing appended when formatting fails
    // [begin, end); a null end appends up to the terminating zero, a null begin nothing.
    CStr& AppendRange(const char16_t* begin, const char16_t* end);
    // Nothing for an empty item; the separator only between items.
    CStr& AppendWithSeparator(const CStr& item, const CStr& separator);
    CStr& operator+=(const CStr& other) { return Append(other); }
    CStr& operator+=(const char16_t* text) { return AppendText(text); }
    CStr& operator+=(char16_t c) { return AppendChar(c); }

    // Searching; -1 when not found.
    int FindChar(char16_t c, int start = 0) const;
    // The last occurrence beginning at or after `start`.
    int FindLast(const char16_t* pattern, int start = 0) const;
    int FindLastOf(const CStr& pattern, int start = 0) const;
    // The last occurrence of `c`, unless it lies before `minimum`.
    int ReverseFindFrom(char16_t c, int minimum = 0) const;

    // Editing.
    int Insert(int index, const char16_t* text);  // new length; -1 for a null text
    int InsertChar(int index, char16_t c);        // new length
    // Deletes the first occurrence at or after `start`; the remaining length, or 0 when none.
    int RemoveFirst(const CStr& pattern, int start = 0);
    // Deletes occurrences until none is left, also those a deletion forms.
    void RemoveAll(const CStr& pattern);
    // Replaces every occurrence, and again in the result until the pattern is gone; a
    // replacement that contains the pattern gets a single pass, so the call always ends.
    // -1 when the text or the pattern is empty or the pattern is absent, else the number of
    // replacements of the first pass.
    int ReplaceAll(const CStr& pattern, const CStr& replacement);
    int ReplaceAllChar(char16_t from, char16_t to);
    // As ReplaceAll, keeping the first `start` characters; the result adds the prefix length.
    int ReplaceFrom(const CStr& pattern, const CStr& replacement, int start);
    int ReplaceCharFrom(char16_t from, char16_t to, int start);
    CStr& MakeLower();
    CStr& MakeUpper();
    CStr& Trim();
    CStr& TrimRight();
    CStr Left(int n) const;
    CStr Right(int n) const;
    // The last `count` characters of the first start + count; a count of -1 runs to the end.
    CStr Mid(int start, int count = -1) const;

    // Byte streams: tag 0xE0, version 1 (2 bytes), byte length (4 bytes), UTF-16 text with its
    // terminating zero. Read also takes the older narrow form; the stream's state tells the
    // caller whether the read succeeded.
    void Write(std::ostream& out) const;
    CStr& Read(std::istream& in);
    // The tagged form in memory, for readers and writers of many texts at once. AppendStored
    // appends what Write writes; false, and nothing appended, for a text too long to store.
    // ReadStored reads the form at the start of `bytes` as Read would: the bytes it took, or 0
    // (the text untouched) when `bytes` does not begin with the whole of one, for Read to deal
    // with.
    bool AppendStored(std::string& out) const;
    std::size_t ReadStored(std::string_view bytes);
    // n bytes of Windows-1252 text, up to the first zero byte; n < 1 reads nothing.
    CStr& ReadNarrowText(std::istream& in, int n);
    void Serialize(CDataArchive& archive);
    std::uint32_t GetSerializedSize() const;

private:
    CStr& ReadNarrowBytes(std::istream& in, std::int64_t n);

    std::u16string text_;
    mutable std::string narrow_;
};

bool operator==(const CStr& a, const CStr& b);
bool operator!=(const CStr& a, const CStr& b);
bool operator==(const CStr& a, const char16_t* b);  // false for a null text
bool operator!=(const CStr& a, const char16_t* b);
bool operator<(const CStr& a, const CStr& b);

CStr operator+(const CStr& a, const CStr& b);
CStr operator+(const CStr& a, const char16_t* b);
CStr operator+(const char16_t* a, const CStr& b);

// The text on a wide stream (and so as a Boost.Format argument).
std::wostream& operator<<(std::wostream& out, const CStr& s);

// Whether the next byte is the string tag 0xE0, without consuming it.
bool PeekStringTag(std::istream& in);
// Whether the next four bytes are the marker of the older narrow form; the position is kept.
bool PeekLegacyStringMagic(std::istream& in);
