/*
 * Implements a UTF-16 string with editing, searching, locale-dependent comparison and a stored
 * binary form. The text lives in text_; narrow_ is only a byte copy that GetNarrow rebuilds on
 * each call. Comparisons and the operators built on them convert both sides to wide characters and
 * leave the order to the C runtime. Storing writes a short head followed by the units, and reading
 * accepts that form as well as an older narrow one, telling them apart by peeking at the stream.
 */
#include "foundation/CStr.h"

#include "foundation/BinaryStream.h"
#include "foundation/CDataArchive.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/ResourceLibrary.h"

#include <boost/format.hpp>

#include <algorithm>
#include <bit>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <istream>
#include <optional>
#include <ostream>
#include <vector>

namespace {

constexpr unsigned char kStringTag = 0xE0;
constexpr std::uint16_t kStringVersion = 1;
constexpr std::uint32_t kLegacyMagic = 0x05765768;

// Null becomes an empty view, because a string_view must not be built from a null pointer.
std::u16string_view ViewOf(const char16_t* text) {
    return text ? std::u16string_view(text) : std::u16string_view{};
}

// Wide copies for the C runtime's collation. Comparisons run for every lookup in a map keyed
// by CStr, so texts that fit are converted on the stack.
class WideText {
public:
    // Merges surrogate pairs into one character, so the output never needs more than size() + 1
    // places. The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; an unpaired
    // surrogate is passed on as it is. A text of 127 units still fits on the stack with its zero,
    // one of 128 goes to the heap.
    WideText(std::u16string_view text, bool lower) {
        wchar_t* out = text.size() < kInline ? inline_ : (heap_.resize(text.size() + 1), heap_.data());
        size_t n = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            }
            auto w = static_cast<wint_t>(c);
            out[n++] = static_cast<wchar_t>(lower ? std::towlower(w) : w);
        }
        out[n] = L'\0';
        text_ = out;
    }
    // text_ may point into the object's own inline_ array, so a copied pointer would refer to the
    // source object.
    WideText(const WideText&) = delete;
    WideText& operator=(const WideText&) = delete;
    const wchar_t* c_str() const { return text_; }

private:
    static constexpr size_t kInline = 128;
    wchar_t inline_[kInline];
    std::vector<wchar_t> heap_;
    const wchar_t* text_ = nullptr;
};

// wcscoll follows the collation of the C locale in force. Changing that locale while a map keyed
// by CStr holds entries would leave them in the wrong order. Both temporaries live until the call
// has returned.
int Collate(std::u16string_view a, std::u16string_view b) {
    return std::wcscoll(WideText(a, false).c_str(), WideText(b, false).c_str());
}

int CollateNoCase(std::u16string_view a, std::u16string_view b) {
    return std::wcscoll(WideText(a, true).c_str(), WideText(b, true).c_str());
}

bool IsSpace(char16_t c) {
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

// Replaces every occurrence once, left to right; the number replaced.
int ReplacePass(std::u16string& text, std::u16string_view pattern, std::u16string_view replacement) {
    int count = 0;
    std::u16string result;
    size_t from = 0;
    // The pattern must not be empty: it would match without moving on and the loop would not end,
    // so the callers reject it. The search resumes behind each match, so overlapping ones are not
    // counted: "aaa" holds "aa" once.
    for (size_t at = text.find(pattern); at != std::u16string::npos; at = text.find(pattern, from)) {
        result.append(text, from, at - from);
        result.append(replacement);
        from = at + pattern.size();
        ++count;
    }
    if (count == 0) return 0;
    result.append(text, from, std::u16string::npos);
    text.swap(result);
    return count;
}

// The first pass's count, or -1 when nothing was replaced.
int ReplaceRepeated(std::u16string& text, std::u16string_view pattern, std::u16string_view replacement) {
    if (text.empty() || pattern.empty()) return -1;
    int first = ReplacePass(text, pattern, replacement);
    if (first == 0) return -1;
    // A replacement holding the pattern would be replaced again forever (a sample ID may hold
    // "$"): one pass only. A shorter replacement shrinks the text on every pass, so repeating
    // ends; otherwise repetitions are bounded, since a rewrite that keeps re-forming the
    // pattern (ab by bbaa on aab) would never end either.
    if (replacement.find(pattern) != std::u16string_view::npos) return first;
    size_t passesLeft = replacement.size() < pattern.size() ? SIZE_MAX : text.size() + 1;
    // Replacing "aa" by "a" in "aaaa" gives "aa" with a count of 2, then "a" in the next pass; the
    // result stays 2.
    while (passesLeft-- > 0 && ReplacePass(text, pattern, replacement) > 0) {
    }
    return first;
}

} // namespace

CStr::CStr(const char16_t* text) : text_(ViewOf(text)) {}

CStr::CStr(unsigned resourceId) {
    LoadString(resourceId);
}

CStr::CStr(const boost::wformat& format) {
    AssignFormat(format);
}

CStr::~CStr() = default;

CStr& CStr::operator=(const CStr& other) {
    if (this != &other) text_ = other.text_;
    narrow_.clear();
    return *this;
}

CStr& CStr::operator=(CStr&& other) noexcept {
    text_ = std::move(other.text_);
    narrow_.clear();
    return *this;
}

CStr CStr::FromUtf8(std::string_view utf8) {
    return CStr(sys::Utf8ToUtf16(utf8));
}

std::string CStr::ToUtf8() const {
    return sys::Utf16ToUtf8(text_);
}

CStr& CStr::Assign(const char16_t* text) {
    text_.assign(ViewOf(text));
    narrow_.clear();
    return *this;
}

CStr& CStr::AssignNarrow(const char* text) {
    text_ = text ? sys::AnsiToUtf16(text) : std::u16string{};
    narrow_.clear();
    return *this;
}

CStr& CStr::AssignNarrowCount(const char* text, int count) {
    // strnlen stops at the first zero or at count, so the source needs no terminator: "ab", a zero
    // and "cd" with count 5 give "ab".
    text_ = (text && count > 0) ? sys::AnsiToUtf16(std::string_view(text, strnlen(text, count)))
                                : std::u16string{};
    narrow_.clear();
    return *this;
}

// Going through c_str() ends the text at the first zero byte in the string.
CStr& CStr::AssignNarrowString(const std::string& text) {
    return AssignNarrow(text.c_str());
}

CStr& CStr::AssignFormat(const boost::wformat& format) {
    try {
        text_ = sys::WideToUtf16(format.str());
        narrow_.clear();
    } catch (...) {
        // Formats are built with their error reports off; anything left keeps the text.
    }
    return *this;
}

CStr& CStr::Empty() {
    text_.clear();
    narrow_.clear();
    return *this;
}

// An unknown resource leaves the present text in place and returns false.
bool CStr::LoadString(unsigned resourceId) {
    if (!sys::HasResourceString(resourceId)) return false;
    text_ = sys::ResourceString(resourceId);
    narrow_.clear();
    return true;
}

bool CStr::IsBlank() const {
    // An empty text counts as blank, since all_of holds for an empty range.
    return std::all_of(text_.begin(), text_.end(), IsSpace);
}

char16_t CStr::GetAt(int index) const {
    return (index >= 0 && index < GetLength()) ? text_[index] : u'\0';
}

void CStr::SetAt(int index, char16_t c) {
    if (index < 0 || index >= GetLength()) return;
    text_[index] = c;
    narrow_.clear();
}

// Copies n units and a terminating zero, so the buffer needs n + 1 places. An n below 1 or above
// the length selects the whole text, which then needs length + 1 places.
int CStr::CopyTo(char16_t* buffer, int n) const {
    if (!buffer) return 0;
    if (n < 1 || n > GetLength()) n = GetLength();
    std::copy_n(text_.data(), n, buffer);
    buffer[n] = u'\0';
    return n;
}

// The pointer refers to narrow_ and holds only until the next call or the next change to this
// string.
const char* CStr::GetNarrow() const {
    narrow_ = sys::Utf16ToAnsi(text_);
    return narrow_.c_str();
}

int CStr::Compare(const CStr& other) const {
    return Collate(text_, other.text_);
}

int CStr::CompareText(const char16_t* text) const {
    // Null ranks above every text here, whereas CompareNoCaseText treats it as an empty text.
    return text ? Collate(text_, text) : -1;
}

int CStr::CompareNoCase(const CStr& other) const {
    return CollateNoCase(text_, other.text_);
}

int CStr::CompareNoCaseText(const char16_t* text) const {
    return CollateNoCase(text_, ViewOf(text));
}

CStr& CStr::Append(const CStr& other) {
    text_ += other.text_;
    narrow_.clear();
    return *this;
}

CStr& CStr::AppendText(const char16_t* text) {
    text_ += ViewOf(text);
    narrow_.clear();
    return *this;
}

CStr& CStr::AppendChar(char16_t c) {
    text_ += c;
    narrow_.clear();
    return *this;
}

CStr& CStr::AppendRepeated(char16_t c, int n) {
    if (n > 0) text_.append(static_cast<size_t>(n), c);
    narrow_.clear();
    return *this;
}

CStr& CStr::AppendFormat(const boost::wformat& format) {
    try {
        // The conversion is complete before text_ is touched, so an exception leaves the text
        // unchanged.
        text_ += sys::WideToUtf16(format.str());
        narrow_.clear();
    } catch (...) {
    }
    return *this;
}

// A null end means that begin is zero-terminated; an end at or before begin adds nothing.
CStr& CStr::AppendRange(const char16_t* begin, const char16_t* end) {
    if (!begin) return *this;
    if (!end) return AppendText(begin);
    if (end > begin) text_.append(begin, end);
    narrow_.clear();
    return *this;
}

// Builds lists without stray separators: starting empty, adding "a", "" and "b" with ";" gives
// "a;b".
CStr& CStr::AppendWithSeparator(const CStr& item, const CStr& separator) {
    if (item.IsEmpty()) return *this;
    const std::u16string added = item.text_;  // the item may be this string
    if (!IsEmpty()) Append(separator);
    text_ += added;
    return *this;
}

int CStr::FindChar(char16_t c, int start) const {
    if (start < 0 || start >= GetLength()) return -1;
    size_t at = text_.find(c, static_cast<size_t>(start));
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

// Finds the last occurrence in the whole text and accepts it only if it begins at or after start.
// In "abab", "ab" is found at 2 for start 1 and gives -1 for start 3.
int CStr::FindLast(const char16_t* pattern, int start) const {
    // The unsigned cast turns a negative start into a huge one, so a single comparison rejects
    // both ends.
    if (!pattern || static_cast<unsigned>(start) >= text_.size() || !*pattern) return -1;
    size_t at = text_.rfind(pattern);
    return (at == std::u16string::npos || at < static_cast<size_t>(start)) ? -1 : static_cast<int>(at);
}

int CStr::FindLastOf(const CStr& pattern, int start) const {
    return FindLast(pattern.GetText(), start);
}

// The minimum is a lower bound for the result, not the place where the search begins: for '.' in
// "a.b.c", 2 gives 3 and 4 gives -1.
int CStr::ReverseFindFrom(char16_t c, int minimum) const {
    if (static_cast<unsigned>(minimum) >= text_.size()) return -1;
    size_t at = text_.rfind(c);
    return (at == std::u16string::npos || at < static_cast<size_t>(minimum)) ? -1 : static_cast<int>(at);
}

// Returns the new length, not a position. The index is clamped, so 10 on a text of three units
// appends and a negative one inserts at the front.
int CStr::Insert(int index, const char16_t* text) {
    if (!text) return -1;
    index = std::clamp(index, 0, GetLength());
    text_.insert(static_cast<size_t>(index), text);
    narrow_.clear();
    return GetLength();
}

int CStr::InsertChar(int index, char16_t c) {
    index = std::clamp(index, 0, GetLength());
    text_.insert(text_.begin() + index, c);
    narrow_.clear();
    return GetLength();
}

// Returns the new length after a removal. A result of 0 can mean that nothing was removed or that
// the removal emptied the text.
int CStr::RemoveFirst(const CStr& pattern, int start) {
    if (pattern.IsEmpty() || start < 0 || start > GetLength()) return 0;
    size_t at = text_.find(pattern.text_, static_cast<size_t>(start));
    if (at == std::u16string::npos) return 0;
    text_.erase(at, pattern.text_.size());
    narrow_.clear();
    return GetLength();
}

// Also removes occurrences that a removal brings together: taking "ab" out of "aabb" leaves "ab"
// after one pass and nothing after two.
void CStr::RemoveAll(const CStr& pattern) {
    if (pattern.IsEmpty()) return;
    // A copy: the pattern may be this string, whose buffer every pass replaces.
    const std::u16string p = pattern.text_;
    // Every pass shortens the text, so this ends.
    while (ReplacePass(text_, p, u"") > 0) {
    }
    narrow_.clear();
}

int CStr::ReplaceAll(const CStr& pattern, const CStr& replacement) {
    narrow_.clear();
    // Copies: either argument may be this string, whose buffer every pass replaces.
    const std::u16string p = pattern.text_, r = replacement.text_;
    return ReplaceRepeated(text_, p, r);
}

int CStr::ReplaceAllChar(char16_t from, char16_t to) {
    if (text_.empty()) return -1;
    int count = 0;
    for (char16_t& c : text_) {
        if (c == from) {
            c = to;
            ++count;
        }
    }
    narrow_.clear();
    return count == 0 ? -1 : count;
}

// Only the part from start on is searched, so a match that straddles start stays. The result is
// the count plus the prefix length: replacing "-" by "+" in "a-b-c" from 2 gives "a-b+c" and
// returns 1 + 2 = 3. A pattern found only before start returns the prefix length, since the test
// for -1 looks at the whole text. A start of 0 or less gives the plain result of ReplaceAll.
int CStr::ReplaceFrom(const CStr& pattern, const CStr& replacement, int start) {
    if (text_.empty() || pattern.IsEmpty()) return -1;
    if (text_.find(pattern.text_) == std::u16string::npos) return -1;
    if (start <= 0) return ReplaceAll(pattern, replacement);
    size_t prefix = std::min(static_cast<size_t>(start), text_.size());
    std::u16string rest = text_.substr(prefix);
    const std::u16string p = pattern.text_, r = replacement.text_;
    int count = std::max(0, ReplaceRepeated(rest, p, r));
    text_.resize(prefix);
    text_ += rest;
    narrow_.clear();
    return count + static_cast<int>(prefix);
}

// Follows the result rules of ReplaceFrom, but changes the units in place because the length stays
// the same.
int CStr::ReplaceCharFrom(char16_t from, char16_t to, int start) {
    if (text_.empty() || text_.find(from) == std::u16string::npos) return -1;
    if (start <= 0) return ReplaceAllChar(from, to);
    size_t prefix = std::min(static_cast<size_t>(start), text_.size());
    int count = 0;
    for (size_t i = prefix; i < text_.size(); ++i) {
        if (text_[i] == from) {
            text_[i] = to;
            ++count;
        }
    }
    narrow_.clear();
    return count + static_cast<int>(prefix);
}

CStr& CStr::MakeLower() {
    std::wstring w = sys::Utf16ToWide(text_);
    for (wchar_t& c : w) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    text_ = sys::WideToUtf16(w);
    narrow_.clear();
    return *this;
}

CStr& CStr::MakeUpper() {
    std::wstring w = sys::Utf16ToWide(text_);
    // towupper maps one character to one, so a letter whose capital form takes two characters is
    // not expanded.
    for (wchar_t& c : w) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    text_ = sys::WideToUtf16(w);
    narrow_.clear();
    return *this;
}

CStr& CStr::Trim() {
    // TrimRight also clears narrow_, which covers the erase at the front below.
    TrimRight();
    auto first = std::find_if_not(text_.begin(), text_.end(), IsSpace);
    text_.erase(text_.begin(), first);
    return *this;
}

CStr& CStr::TrimRight() {
    // base() points just behind the last character that is not a space. For a blank text it is the
    // beginning, so everything is erased.
    auto last = std::find_if_not(text_.rbegin(), text_.rend(), IsSpace);
    text_.erase(last.base(), text_.end());
    narrow_.clear();
    return *this;
}

CStr CStr::Left(int n) const {
    if (n < 1) return CStr();
    return CStr(std::u16string_view(text_).substr(0, static_cast<size_t>(n)));
}

CStr CStr::Right(int n) const {
    if (n < 1) return CStr();
    if (n >= GetLength()) return *this;
    return CStr(std::u16string_view(text_).substr(text_.size() - static_cast<size_t>(n)));
}

// Cuts the text at the end of the range and keeps the last count units. For a range within the
// text, such as start 2 and count 3 of "abcdef", the end is 5, Left gives "abcde" and Right gives
// "cde". A count of -1 runs to the end of the text.
CStr CStr::Mid(int start, int count) const {
    if (count == -1) count = GetLength() - start;
    // Added in 64 bits because start + count may exceed an int.
    std::int64_t end = std::int64_t{start} + count;
    if (end < 1) return CStr();
    return Left(static_cast<int>(std::min<std::int64_t>(end, GetLength()))).Right(count);
}

namespace {

// One byte of tag, two of version and four of byte count.
constexpr std::size_t kStoredHeadSize = 7;

// The stored byte length of a text (units and terminating zero), or nothing past 32 bits.
std::optional<std::uint32_t> StoredByteCount(const std::u16string& text) {
    // "ab" takes 2 · (2 + 1) = 6 bytes. An empty text takes 0, without a terminating zero. The
    // 64-bit product lets the limit be tested before narrowing.
    const std::uint64_t bytes = text.empty() ? 0 : 2 * (std::uint64_t{text.size()} + 1);
    if (bytes > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(bytes);
}

// Shifting writes the low byte first on every machine: a count of 6 is stored as 06 00 00 00.
void EncodeStoredHead(char (&head)[kStoredHeadSize], std::uint32_t bytes) {
    head[0] = static_cast<char>(kStringTag);
    for (int i = 0; i < 2; ++i) head[1 + i] = static_cast<char>((kStringVersion >> (8 * i)) & 0xFF);
    for (int i = 0; i < 4; ++i) head[3 + i] = static_cast<char>((bytes >> (8 * i)) & 0xFF);
}

std::uint32_t DecodeStoredByteCount(const char* head) {
    std::uint32_t bytes = 0;
    // Without the cast to unsigned char, a byte from 0x80 up could be sign-extended and spoil the
    // higher bits.
    for (int i = 0; i < 4; ++i) bytes |= std::uint32_t{static_cast<unsigned char>(head[3 + i])} << (8 * i);
    return bytes;
}

} // namespace

void CStr::Write(std::ostream& out) const {
    const std::optional<std::uint32_t> bytes = StoredByteCount(text_);
    if (!bytes) {
        // The byte length field has 32 bits; a longer text cannot be stored.
        out.setstate(std::ios_base::badbit);
        return;
    }
    // Tag, version and byte count in one write, the text and its terminating zero in another:
    // a log of many thousand texts is written field by field otherwise.
    char head[kStoredHeadSize];
    EncodeStoredHead(head, *bytes);
    out.write(head, sizeof head);
    // An empty text consists of the head alone, and the readers expect no units after a count of
    // 0.
    if (*bytes == 0) return;
    if constexpr (std::endian::native == std::endian::little) {
        // The stored units are the string's own, and c_str() ends with the zero.
        out.write(reinterpret_cast<const char*>(text_.c_str()), static_cast<std::streamsize>(*bytes));
    } else {
        for (char16_t c : text_) WriteLE(out, static_cast<std::uint16_t>(c));
        WriteLE<std::uint16_t>(out, 0);
    }
}

// Produces the same bytes as Write, but in memory. When it returns false nothing has been
// appended.
bool CStr::AppendStored(std::string& out) const {
    const std::optional<std::uint32_t> bytes = StoredByteCount(text_);
    if (!bytes) return false;
    char head[kStoredHeadSize];
    EncodeStoredHead(head, *bytes);
    out.append(head, sizeof head);
    if (*bytes == 0) return true;
    if constexpr (std::endian::native == std::endian::little) {
        out.append(reinterpret_cast<const char*>(text_.c_str()), *bytes);
    } else {
        for (char16_t c : text_) {
            out.push_back(static_cast<char>(c & 0xFF));
            out.push_back(static_cast<char>(c >> 8));
        }
        out.append(2, '\0');
    }
    return true;
}

namespace {

// Stored 16-bit units up to the first zero; an odd byte count leaves half a unit, which reads as
// if followed by a zero byte, and a text stored without its terminating zero still ends.
std::u16string DecodeStoredUnits(const std::string& raw) {
    std::u16string text;
    text.reserve(raw.size() / 2 + 1);
    for (size_t i = 0; i < raw.size(); i += 2) {
        const auto high = i + 1 < raw.size() ? static_cast<unsigned char>(raw[i + 1]) : 0u;
        auto c = static_cast<char16_t>(static_cast<unsigned char>(raw[i]) | (high << 8));
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}

} // namespace

// Peeks to choose the stored form. When neither form is recognised, the text is left as it was and
// no error is set here.
CStr& CStr::Read(std::istream& in) {
    if (PeekStringTag(in)) {
        char head[kStoredHeadSize];
        if (!in.read(head, sizeof head)) return *this;
        const std::uint32_t bytes = DecodeStoredByteCount(head);
        if (bytes == 0) return Empty();
        // Where the stream can tell what is left, the stored count is compared with it before
        // memory is set aside, so a damaged count fails early.
        const std::optional<std::uint64_t> remaining = RemainingBytes(in);
        if constexpr (std::endian::native == std::endian::little) {
            if (remaining) {
                // Known to be there: the units are read straight into the text.
                if (bytes > *remaining) {
                    in.setstate(std::ios_base::failbit);
                    return Empty();
                }
                std::u16string text((bytes + 1) / 2, u'\0'); // an odd count's last high byte stays 0
                in.read(reinterpret_cast<char*>(text.data()), static_cast<std::streamsize>(bytes));
                // The text ends at the first zero, which is normally the stored terminator.
                if (const auto end = text.find(u'\0'); end != std::u16string::npos) text.resize(end);
                text_.swap(text);
                narrow_.clear();
                return *this;
            }
        }
        // Used when the remaining length is unknown or the machine is not little-endian. If the
        // stream ends early, the bytes that did arrive are still decoded.
        std::string raw;
        bool complete = ReadBytesBounded(in, bytes, raw);
        if (!complete && raw.empty()) return Empty();
        std::u16string text = DecodeStoredUnits(raw);
        text_.swap(text);
        narrow_.clear();
        return *this;
    }
    if (PeekLegacyStringMagic(in)) {
        std::uint32_t magic = 0;
        std::int32_t count = 0;
        if (!ReadLE(in, magic) || !ReadLE(in, count)) return *this;
        // The count excludes the stored terminating byte.
        return ReadNarrowBytes(in, std::int64_t{count} + 1);
    }
    return *this;
}

// Returns the number of bytes used, so that reading can go on behind them, or 0 when the bytes do
// not hold a whole stored text. "ab" uses 7 + 6 = 13. On 0 the present text is kept, because the
// new one is swapped in only at the end.
std::size_t CStr::ReadStored(std::string_view bytes) {
    if (bytes.size() < kStoredHeadSize || static_cast<unsigned char>(bytes[0]) != kStringTag) return 0;
    const std::uint32_t count = DecodeStoredByteCount(bytes.data());
    if (count == 0) {
        Empty();
        return kStoredHeadSize;
    }
    // The head size is subtracted from a length already known to be at least 7, so the difference
    // cannot wrap.
    if (count > bytes.size() - kStoredHeadSize) return 0;
    const char* units = bytes.data() + kStoredHeadSize;
    std::u16string text;
    if constexpr (std::endian::native == std::endian::little) {
        text.assign((count + 1) / 2, u'\0'); // an odd count's last high byte stays 0
        // Copied bytewise because the units may start at an address not aligned for char16_t.
        std::memcpy(text.data(), units, count);
        if (const auto end = text.find(u'\0'); end != std::u16string::npos) text.resize(end);
    } else {
        text = DecodeStoredUnits(std::string(units, count));
    }
    text_.swap(text);
    narrow_.clear();
    return kStoredHeadSize + count;
}

CStr& CStr::ReadNarrowText(std::istream& in, int n) {
    return ReadNarrowBytes(in, n);
}

// The 64-bit n holds a stored count of 0x7FFFFFFF plus one. A negative stored count arrives as 0
// or less and empties the text. Passing c_str() on drops the terminating byte and anything behind
// an earlier zero.
CStr& CStr::ReadNarrowBytes(std::istream& in, std::int64_t n) {
    if (n < 1) return Empty();
    std::string raw;
    ReadBytesBounded(in, static_cast<std::uint64_t>(n), raw);
    return AssignNarrow(raw.c_str());
}

void CStr::Serialize(CDataArchive& archive) {
    // One call serves both directions. An archive that is loading but cannot be read takes neither
    // branch, so the text is kept and nothing is written.
    if (archive.CanRead())
        Read(archive.GetInputStream());
    else if (!archive.IsLoading() && archive.IsGood())
        Write(archive.GetOutputStream());
}

std::uint32_t CStr::GetSerializedSize() const {
    // The head takes 7 bytes and the terminating zero 2, so three units need 2 · 3 + 9 = 15. It
    // must stay in step with Write.
    return text_.empty() ? 7 : static_cast<std::uint32_t>(2 * text_.size() + 9);
}

// Equality uses the same collation as operator<, so the two agree in ordered containers. Texts
// with different units are equal when the locale ranks them alike.
bool operator==(const CStr& a, const CStr& b) {
    return a.Compare(b) == 0;
}

bool operator!=(const CStr& a, const CStr& b) {
    return !(a == b);
}

bool operator==(const CStr& a, const char16_t* b) {
    // A null pointer equals no text, not even an empty one.
    return b && a.CompareText(b) == 0;
}

bool operator!=(const CStr& a, const char16_t* b) {
    return !(a == b);
}

bool operator<(const CStr& a, const CStr& b) {
    return a.Compare(b) < 0;
}

CStr operator+(const CStr& a, const CStr& b) {
    CStr r(a);
    r.Append(b);
    return r;
}

CStr operator+(const CStr& a, const char16_t* b) {
    CStr r(a);
    r.AppendText(b);
    return r;
}

CStr operator+(const char16_t* a, const CStr& b) {
    CStr r(a);
    r.Append(b);
    return r;
}

std::wostream& operator<<(std::wostream& out, const CStr& s) {
    return out << sys::Utf16ToWide(s.Str());
}

bool PeekStringTag(std::istream& in) {
    // At the end of the stream peek returns EOF, which differs from the tag, and sets the stream's
    // eofbit.
    return in.peek() == kStringTag;
}

bool PeekLegacyStringMagic(std::istream& in) {
    // The first byte decides most cases without reading past it.
    if (!in.good() || in.peek() != (kLegacyMagic & 0xFF)) return false;
    // Four bytes can only be put back on a stream that seeks.
    std::streampos here = in.tellg();
    if (here == std::streampos(-1)) return false;
    std::uint32_t magic = 0;
    bool read = ReadLE(in, magic);
    // Seek through the buffer: a short read has set the stream's failure bits, and they
    // stay for the caller to see.
    in.rdbuf()->pubseekpos(here, std::ios_base::in);
    // The position is restored in either case, so after a match the reader still has to consume
    // the magic itself.
    return read && magic == kLegacyMagic;
}
