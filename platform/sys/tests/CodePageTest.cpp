/*
 * Converts text between UTF-16 and the ANSI code page, UTF-8 and wide strings, and checks the
 * results against fixed expectations, along with the surrogate helpers and the error text lookup.
 * Valid text must come back unchanged from a round trip. What a target form cannot hold becomes a
 * replacement, "?" in ANSI and U+FFFD in the Unicode forms, and the conversion goes on after it.
 */
#include "platform/sys/CodePage.h"
#include "platform/sys/ErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(CodePage, AnsiRoundTripsEveryByte) {
    std::string all;
    // Zero is left out, so byte b sits at index b - 1 of the 255; the checks below subtract one
    // for that reason.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    std::u16string wide = sys::AnsiToUtf16(all);
    ASSERT_EQ(wide.size(), all.size());
    EXPECT_EQ(wide[0x80 - 1], u'\u20AC');  // euro sign
    EXPECT_EQ(wide[0x9F - 1], u'\u0178');  // Y with diaeresis
    EXPECT_EQ(wide[0xE4 - 1], u'\u00E4');
    EXPECT_EQ(wide[0x81 - 1], u'\u0081');  // undefined in the code page, kept as is
    EXPECT_EQ(sys::Utf16ToAnsi(wide), all);
}

TEST(CodePage, UnrepresentableCharactersBecomeTheDefaultCharacter) {
    struct Case {
        std::u16string in;
        std::string out;
    } cases[] = {
        {u"a\u0100b", "a?b"},
        {u"\U0001F600", "?"},          // a surrogate pair is one character
        {u"x\xD800y", "x?y"},          // lone high surrogate
        {u"x\xDC00", "x?"},            // lone low surrogate at the end
        {u"\u20AC\u4E2D", "\x80?"},
        {u"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(sys::Utf16ToAnsi(c.in), c.out) << sys::Utf16ToUtf8(c.in);
    // Long inputs go through iconv in chunks.
    std::u16string longText(5000, u'\u00E9');
    // The unrepresentable character comes last, as number 5001, so the replacement must still work
    // after thousands of converted ones.
    longText += u'\u0100';
    std::string expected(5000, '\xE9');
    expected += '?';
    EXPECT_EQ(sys::Utf16ToAnsi(longText), expected);
}

TEST(CodePage, Utf8RoundTripAndMalformedInput) {
    std::u16string text = u"Pfad/\u00E4\u20AC\U0001F600";
    EXPECT_EQ(sys::Utf16ToUtf8(text), "Pfad/\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(sys::Utf8ToUtf16(sys::Utf16ToUtf8(text)), text);
    // The literal is split because a hex escape takes every hex digit after it, and "b" is one.
    EXPECT_EQ(sys::Utf8ToUtf16("a\xFF" "b"), u"a\uFFFDb");
    EXPECT_EQ(sys::Utf8ToUtf16("a\xC3"), u"a\uFFFD");       // truncated sequence
    // Both bytes together give a single replacement character, as do the three bytes of the next
    // case.
    EXPECT_EQ(sys::Utf8ToUtf16("\xC0\x80"), u"\uFFFD");      // overlong
    EXPECT_EQ(sys::Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD");  // encoded surrogate
    EXPECT_EQ(sys::Utf16ToUtf8(u"\xD800"), "\xEF\xBF\xBD");
}

TEST(ErrorText, KnownAndUnknownNumbers) {
    EXPECT_EQ(sys::ErrorText(ENOENT), u"No such file or directory");
    EXPECT_TRUE(sys::ErrorText(123456).empty());
    EXPECT_TRUE(sys::ErrorText(-1).empty());
    EXPECT_EQ(sys::ErrorText(10054), u"Connection reset by peer");  // socket layer numbering
    EXPECT_TRUE(sys::ErrorText(10001).empty());
}

TEST(CodePage, WideCharactersCarrySurrogatePairsAsOneCharacter) {
    std::u16string text = u"a\U0001F600\u00E4";
    std::wstring wide = sys::Utf16ToWide(text);
    // With a 32-bit wchar_t the four UTF-16 units become three wide characters.
    EXPECT_EQ(wide, L"a\U0001F600\u00E4");
    EXPECT_EQ(sys::WideToUtf16(wide), text);
    EXPECT_EQ(sys::Utf16ToWide(u"\xDC00x"), L"\uFFFDx");
}

TEST(CodePage, SurrogateHelpersPairAndReplace) {
    struct Next {
        std::u16string text;
        size_t at;
        char32_t cp;
        size_t next;
    } reads[] = {
        {u"a", 0, U'a', 1},
        {u"x\U0001F600", 1, 0x1F600, 3},
        {u"\U0010FFFF", 0, 0x10FFFF, 2},
        {u"\xD800", 0, 0xFFFD, 1},        // lone high surrogate at the end
        {u"\xD800y", 0, 0xFFFD, 1},       // high surrogate before a plain unit
        {u"\xD800\xD800", 0, 0xFFFD, 1},  // two high surrogates: the second stays for the next read
        {u"\xDC00\xD800", 0, 0xFFFD, 1},  // a low surrogate first
    };
    for (const auto& r : reads) {
        // NextCodePoint moves the index past what it read: from 1 to 3 over a pair, by one over a
        // lone surrogate.
        size_t i = r.at;
        EXPECT_EQ(sys::NextCodePoint(r.text, i), r.cp) << sys::Utf16ToUtf8(r.text);
        EXPECT_EQ(i, r.next) << sys::Utf16ToUtf8(r.text);
    }
    // Pairs start at 0x10000: taking that off 0x10FFFF leaves 0xFFFFF, whose two halves of ten
    // bits give DBFF and DFFF.
    struct Append {
        char32_t cp;
        std::u16string units;
    } writes[] = {
        {U'A', u"A"},
        {0xFFFF, u"\xFFFF"},
        {0x10000, u"\xD800\xDC00"},
        {0x10FFFF, u"\xDBFF\xDFFF"},
        {0xD800, u"\xFFFD"},
        {0xDFFF, u"\xFFFD"},
        {0x110000, u"\xFFFD"},
    };
    for (const auto& w : writes) {
        // Text already in the string must survive, since the helper appends.
        std::u16string out = u"<";
        sys::AppendCodePoint(out, w.cp);
        EXPECT_EQ(out, u"<" + w.units) << std::hex << static_cast<unsigned long>(w.cp);
    }
}
