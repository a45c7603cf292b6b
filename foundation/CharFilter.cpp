/*
 * Judges one UTF-16 unit at a time against a bit set of character classes. IsCharAllowed is a
 * chain of tests in which the first class bit found gives the answer, so the classes of a set are
 * not added together. The number classes also consult the C runtime's locale, whose multibyte
 * strings Widen turns into wide ones for NumberCharacters to join.
 */
#include "foundation/CharFilter.h"

#include <clocale>
#include <cstdlib>
#include <cwctype>
#include <string>

namespace {

bool In(const std::wstring& set, wchar_t c) {
    return set.find(c) != std::wstring::npos;
}

// Converts in two passes: with a null target the first only counts the characters, the second
// fills the buffer from the start with a fresh state. Null or undecodable input gives an empty
// string, which adds nothing to the set.
std::wstring Widen(const char* narrow) {
    std::wstring wide;
    if (!narrow) return wide;
    std::mbstate_t state{};
    const char* source = narrow;
    std::size_t n = std::mbsrtowcs(nullptr, &source, 0, &state);
    if (n == static_cast<std::size_t>(-1)) return wide;
    wide.resize(n);
    source = narrow;
    state = {};
    std::mbsrtowcs(wide.data(), &source, n, &state);
    return wide;
}

// Refilled at every call so that a change of the runtime's locale takes effect at once.
const std::wstring& NumberCharacters() {
    static std::wstring set;
    const std::lconv* conv = std::localeconv();
    // In the C locale this joins to ".+eEdD", which has no minus.
    set = Widen(conv->thousands_sep) + Widen(conv->decimal_point) + Widen(conv->positive_sign) +
          Widen(conv->negative_sign) + L"+eEdD";
    return set;
}

bool IsLetter(wchar_t c) { return std::iswalpha(static_cast<wint_t>(c)); }
bool IsDigit(wchar_t c) { return std::iswdigit(static_cast<wint_t>(c)); }
bool IsSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)); }
bool IsPrint(wchar_t c) { return std::iswprint(static_cast<wint_t>(c)); }

} // namespace

bool IsCharAllowed(char16_t ch, int32_t classes) {
    // The exponent's letters and its sign: "1.00e-02" is how the program itself writes 0.01, and
    // the C locale names no negative sign.
    static const std::wstring exponent = L"eE+-";
    static const std::wstring braces = L"{}";
    static const std::wstring lineCharacters = L"\n\r\t";
    static const std::wstring pathPunctuation = L".\\/:_-+=$'{}~!#&^[]%(),";
    static const std::wstring wildcards = L"*?";
    static const std::wstring namePunctuation = L":_-+=$'{}~!#&^[]%(),";

    if (classes == 0) return true;
    if (ch == u'"') return false;
    const wchar_t c = static_cast<wchar_t>(ch);
    const wint_t wc = static_cast<wint_t>(c);

    // With CC_Digits | CC_Number (0xC) the digits test returns first, so '5' passes and '.' is
    // refused.
    if (classes & CC_Text) return IsLetter(c) || IsSpace(c) || std::iswpunct(wc);
    if (classes & CC_SignedInteger) return IsDigit(c) || c == L'-' || c == L'+';
    if (classes & CC_Digits) return IsDigit(c);
    if (classes & CC_Number) return IsDigit(c) || In(NumberCharacters(), c);
    if (classes & CC_NumberExp) return IsDigit(c) || In(NumberCharacters(), c) || In(exponent, c);
    if (classes & CC_Hex) return std::iswxdigit(wc);
    // Units above 0xFF pass without a further test, so both halves of a surrogate pair get
    // through.
    if (classes & CC_Printable) return ch > 0xFF || IsPrint(c) || std::iswblank(wc);
    if (classes & CC_MultiLine) return !In(braces, c) && (IsPrint(c) || In(lineCharacters, c));
    if (classes & CC_Path) return IsLetter(c) || IsDigit(c) || IsSpace(c) || In(pathPunctuation, c);
    if (classes & CC_PathPattern)
        return IsLetter(c) || IsDigit(c) || IsSpace(c) || In(pathPunctuation, c) || In(wildcards, c);
    if (classes & CC_Name) return IsLetter(c) || IsDigit(c) || IsSpace(c) || In(namePunctuation, c);
    return false;
}
