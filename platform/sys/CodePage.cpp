/*
 * Converts text between UTF-16 and Windows-1252, UTF-8 or wide characters. The Windows-1252 pair
 * runs on iconv through one descriptor per thread and direction, and handles in its own loop the
 * characters at which iconv stops; without a descriptor it falls back to Latin-1. The Unicode
 * conversions are written out by hand and share NextCodePoint and AppendCodePoint, which keep the
 * surrogate rules in one place. Bad input never fails a call: it becomes a replacement character
 * or keeps its byte value.
 */
#include "platform/sys/CodePage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace sys {

namespace {

constexpr const char* kAnsiCodeSet = "WINDOWS-1252";
// UTF-16 in memory is host order; the program only builds for little-endian hosts.
constexpr const char* kUtf16CodeSet = "UTF-16LE";

// One conversion descriptor per direction and thread: iconv descriptors carry state and are
// not safe to share, and opening one per call costs more than most conversions.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open reports failure as -1, not null. ResetState and Handle need a good descriptor, so
    // callers ask this first.
    bool Ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    void ResetState() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }
    iconv_t Handle() const { return cd_; }

private:
    iconv_t cd_;
};

Converter& AnsiDecoder() {
    thread_local Converter c(kUtf16CodeSet, kAnsiCodeSet);
    return c;
}

Converter& AnsiEncoder() {
    thread_local Converter c(kAnsiCodeSet, kUtf16CodeSet);
    return c;
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

char32_t NextCodePoint(std::u16string_view text, size_t& i) {
    const char32_t c = text[i++];
    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A high surrogate at the
    // end of the text, or before anything but a low one, takes one unit and falls through to
    // U+FFFD.
    if (IsHighSurrogate(c) && i < text.size() && IsLowSurrogate(text[i]))
        return 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
    return IsHighSurrogate(c) || IsLowSurrogate(c) ? 0xFFFD : c;
}

void AppendCodePoint(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
        // The 20 bits left after the subtraction are split in two halves of ten: U+1F600 leaves
        // 0xF600, whose halves 0x3D and 0x200 give D83D DE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else if (cp > 0x10FFFF || IsHighSurrogate(cp) || IsLowSurrogate(cp)) {
        out.push_back(u'\xFFFD');
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

std::u16string AnsiToUtf16(std::string_view ansi) {
    std::u16string out;
    out.reserve(ansi.size());
    Converter& conv = AnsiDecoder();
    if (!conv.Ok()) {
        // Without iconv's table the Latin-1 subset is still right.
        for (unsigned char c : ansi) out.push_back(c);
        return out;
    }
    conv.ResetState();
    char* in = const_cast<char*>(ansi.data());
    size_t inLeft = ansi.size();
    // Every byte of Windows-1252 is one UTF-16 unit.
    std::u16string buffer(ansi.size(), u'\0');
    // Each round converts up to the next undefined byte or the end. The buffer has room for the
    // whole input, so it cannot fill up within a round.
    while (inLeft > 0) {
        char* outPtr = reinterpret_cast<char*>(buffer.data());
        size_t outLeft = buffer.size() * sizeof(char16_t);
        size_t rc = iconv(conv.Handle(), &in, &inLeft, &outPtr, &outLeft);
        // Saved at once, because the append below may allocate and change errno.
        int error = errno;
        size_t produced = (buffer.size() * sizeof(char16_t) - outLeft) / sizeof(char16_t);
        out.append(buffer.data(), produced);
        if (rc == static_cast<size_t>(-1)) {
            // For these two errors iconv leaves `in` at the byte it refused, with everything
            // before it already converted. Any other error ends the loop with the text so far.
            if (error != EILSEQ && error != EINVAL) break;
            // An undefined byte: keep its value, as the system's own conversion does.
            out.push_back(static_cast<unsigned char>(*in));
            ++in;
            --inLeft;
            conv.ResetState();
        }
    }
    return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    Converter& conv = AnsiEncoder();
    if (conv.Ok()) conv.ResetState();
    char buffer[1024];
    size_t i = 0;
    while (i < text.size()) {
        if (conv.Ok()) {
            // Convert the longest run iconv accepts, then deal with the character that stopped it.
            char* in = reinterpret_cast<char*>(const_cast<char16_t*>(text.data() + i));
            size_t inLeft = (text.size() - i) * sizeof(char16_t);
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            size_t rc = iconv(conv.Handle(), &in, &inLeft, &outPtr, &outLeft);
            int error = errno;
            out.append(buffer, sizeof buffer - outLeft);
            // The position follows from what iconv left over: of 5 units with 4 bytes left, i
            // becomes 3, the unit that stopped it.
            i = text.size() - inLeft / sizeof(char16_t);
            if (rc != static_cast<size_t>(-1) || i >= text.size()) break;
            // Only the buffer was full. Its bytes are already in `out`, so the next round goes on
            // from i.
            if (error == E2BIG) continue;
            if (error != EILSEQ && error != EINVAL) break;
            conv.ResetState();
        }
        // Reached for a character iconv refused or, without a descriptor, for every character in
        // turn.
        char16_t c = text[i];
        // The undefined bytes map back to themselves (see AnsiToUtf16); without iconv's table
        // the Latin-1 subset is still right.
        bool undefinedByte = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        // 0x80 to 0x9F are left out because Windows-1252 uses those bytes for other characters:
        // 0x85 is the ellipsis U+2026, not U+0085.
        bool latin1 = c < 0x80 || (c >= 0xA0 && c < 0x100);
        if (undefinedByte || (!conv.Ok() && latin1)) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        out.push_back(kAnsiDefaultChar);
        // Called only to move i: it steps over both halves of a surrogate pair, so the pair yields
        // a single default character.
        NextCodePoint(text, i);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        char32_t cp;
        size_t len;
        char32_t min;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F, len = 2, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F, len = 3, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07, len = 4, min = 0x10000;
        } else {
            // A continuation byte without a lead, or a lead of 0xF8 and above; one byte is skipped
            // and decoding resumes at the next.
            out.push_back(u'\xFFFD');
            ++i;
            continue;
        }
        size_t j = 1;
        // Stops at the first byte that is not a continuation, or at the end of the text; j then
        // counts the bytes used, the lead included.
        for (; j < len && i + j < n && (s[i + j] & 0xC0) == 0x80; ++j) cp = (cp << 6) | (s[i + j] & 0x3F);
        // `min` rejects overlong forms: C0 AF decodes to 0x2F, which is below 0x80. Surrogates
        // written as UTF-8 are refused too.
        if (j < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(u'\xFFFD');
            // Skips only the bytes that belonged to the sequence, so E2 82 41 gives one U+FFFD and
            // then the letter A.
            i += j;
            continue;
        }
        i += len;
        AppendCodePoint(out, cp);
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Six bits go into each continuation byte and the rest into the lead: U+20AC becomes
            // E2 82 AC. A lone surrogate also comes this way, already turned into U+FFFD.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::wstring Utf16ToWide(std::u16string_view text) {
    std::wstring out;
    out.reserve(text.size());
    // One wide character per code point, so the result is shorter than the input when that holds
    // surrogate pairs.
    for (size_t i = 0; i < text.size();) out.push_back(static_cast<wchar_t>(NextCodePoint(text, i)));
    return out;
}

std::u16string WideToUtf16(std::wstring_view wide) {
    std::u16string out;
    out.reserve(wide.size());
    for (wchar_t w : wide) AppendCodePoint(out, static_cast<char32_t>(w));
    return out;
}

} // namespace sys
