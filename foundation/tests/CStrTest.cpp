/*
 * Covers a UTF-16 string class from its stored byte forms to its editing, searching and comparing
 * functions. The stream tests use a string's own output, or bytes written out by hand, as input
 * for reading, and check the text, the stream state and the position afterwards. The other tests
 * fix return values and the handling of null pointers, out-of-range positions and arguments that
 * are the string itself. Comparisons depend on the process locale, so the test that needs another
 * one switches it through a guard that restores it.
 */
#include "foundation/CStr.h"

#include "foundation/CDataArchive.h"
#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <clocale>
#include <sstream>

namespace {

// The stream is binary so that no line-end translation can alter the bytes; the result serves both
// as the value under test and as input for reading.
std::string Written(const CStr& s) {
    std::ostringstream out(std::ios::binary);
    s.Write(out);
    return out.str();
}

// Runs a test body in a locale and puts the previous one back.
class ScopedLocale {
public:
    // A null name only asks for the current locale. The answer may be overwritten by the next
    // setlocale call, so it is copied into a string before the switch. When the named locale is
    // not installed, setlocale returns null and leaves the locale unchanged.
    explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    // The locale belongs to the whole process: left switched, it would upset tests that count on
    // the order of the "C" locale.
    ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool Ok() const { return ok_; }

private:
    std::string previous_;
    bool ok_ = false;
};

} // namespace

// The form is the byte E0, then 01 00, a 32-bit little-endian byte count and the UTF-16 units, low
// byte first. The count includes the terminating zero: "abc" has 4 units, so 8 bytes. An empty
// text has count 0 and no terminator, which leaves the 7 header bytes alone.
TEST(CStrStream, GoldenBytesOfTheTaggedForm) {
    EXPECT_EQ(Written(CStr()), Bytes({0xE0, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(Written(CStr(u"abc")), Bytes({0xE0, 0x01, 0x00, 0x08, 0x00, 0x00, 0x00,
                                            0x61, 0x00, 0x62, 0x00, 0x63, 0x00, 0x00, 0x00}));
    // Characters beyond Latin-1 and surrogate pairs are stored as their 16-bit units.
    EXPECT_EQ(Written(CStr(u"\u20AC\U0001F600")),
              Bytes({0xE0, 0x01, 0x00, 0x08, 0x00, 0x00, 0x00,
                     0xAC, 0x20, 0x3D, 0xD8, 0x00, 0xDE, 0x00, 0x00}));
}

TEST(CStrStream, RoundTripAndSerializedSizeMatchTheBytesWritten) {
    for (const char16_t* text : {u"", u"a", u"abc", u"\u00E4\u20AC\U0001F600 x"}) {
        CStr original(text);
        std::string bytes = Written(original);
        EXPECT_EQ(bytes.size(), original.GetSerializedSize());
        std::istringstream in(bytes, std::ios::binary);
        // The earlier text makes the empty case meaningful: reading an empty record must clear it.
        CStr back(u"previous");
        back.Read(in);
        EXPECT_FALSE(in.fail());
        EXPECT_EQ(back.Str(), original.Str());
        EXPECT_EQ(in.tellg(), std::streampos(bytes.size()));
    }
}

TEST(CStrStream, ReadsTextsStoredWithoutTheirTerminatingZeroOrWithHalfAUnit) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"no terminating zero", Bytes({0xE0, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}), u"abc"},
        // The last unit's missing high byte reads as 0.
        {"odd byte count", Bytes({0xE0, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63}), u"abc"},
        // The text ends at the first zero unit; the rest of its bytes are passed over.
        {"zero inside", Bytes({0xE0, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00, 0x61, 0x00, 0x00, 0x00, 0x63, 0x00}), u"a"},
    };
    for (const auto& c : cases) {
        // The extra z proves that reading stops exactly behind the record, even when the text
        // ended earlier or the byte count is odd.
        std::istringstream in(c.bytes + "z");
        CStr s(u"previous");
        s.Read(in);
        EXPECT_FALSE(in.fail()) << c.what;
        EXPECT_EQ(s.Str(), c.text) << c.what;
        EXPECT_EQ(in.get(), 'z') << c.what;
    }
}

// Readers of many texts take the tagged form from memory; what they take must be what Read
// takes from a stream, and anything else must be left to Read.
TEST(CStrStream, TheFormInMemoryAgreesWithTheStream) {
    // The number taken covers header and text. The mixed text has 6 units, since the emoji needs
    // two, and a terminating zero: 7 + 7 · 2 = 21. A refused record gives 0 and must leave the old
    // text in place.
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t taken; // 0: left to Read
        std::u16string text;
    } cases[] = {
        {"empty", Written(CStr()), 7, u""},
        {"text", Written(CStr(u"\u00E4\u20AC\U0001F600 x")), 21, u"\u00E4\u20AC\U0001F600 x"},
        {"no terminating zero", Bytes({0xE0, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}), 13, u"abc"},
        {"odd byte count", Bytes({0xE0, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63}), 12, u"abc"},
        {"zero inside", Bytes({0xE0, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00, 0x61, 0x00, 0x00, 0x00, 0x63, 0x00}), 13, u"a"},
        {"one byte short", Bytes({0xE0, 0x01, 0x00, 0x08, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00, 0x00}), 0, u"old"},
        {"4 GiB claimed", Bytes({0xE0, 0x01, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x61, 0x00}), 0, u"old"},
        {"header cut", Bytes({0xE0, 0x01, 0x00, 0x08}), 0, u"old"},
        {"legacy form", Bytes({0x68, 0x57, 0x76, 0x05, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63, 0x00}), 0, u"old"},
        {"no text here", Bytes({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48}), 0, u"old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CStr fromMemory(u"old");
        EXPECT_EQ(fromMemory.ReadStored(c.bytes), c.taken);
        EXPECT_EQ(fromMemory.Str(), c.text);
        // Refused bytes have no common result to compare: Read accepts the legacy form but fails
        // on a cut record.
        if (c.taken == 0) continue;
        std::istringstream in(c.bytes + "z");
        CStr fromStream(u"old");
        fromStream.Read(in);
        EXPECT_EQ(fromStream.Str(), c.text);
        EXPECT_EQ(in.tellg(), std::streampos(c.taken));
    }
    for (const char16_t* text : {u"", u"a", u"\u00E4\u20AC\U0001F600 x"}) {
        // The leading p shows that the form is added behind what the buffer already holds.
        std::string out = "p";
        EXPECT_TRUE(CStr(text).AppendStored(out));
        EXPECT_EQ(out, "p" + Written(CStr(text)));
    }
}

TEST(CStrStream, ReadsTheLegacyNarrowForm) {
    // The legacy form has four magic bytes, a 32-bit count that leaves out the terminating zero,
    // here 3, then one byte per character and the zero. The last byte, 7A, is a z behind the
    // record.
    std::istringstream in(Bytes({0x68, 0x57, 0x76, 0x05, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63, 0x00, 0x7A}));
    CStr s;
    s.Read(in);
    EXPECT_FALSE(in.fail());
    EXPECT_EQ(s.Str(), u"abc");
    EXPECT_EQ(in.get(), 'z');  // exactly the record was consumed

    // Narrow text is Windows-1252.
    std::istringstream euro(Bytes({0x68, 0x57, 0x76, 0x05, 0x02, 0x00, 0x00, 0x00, 0x80, 0xE4, 0x00}));
    EXPECT_EQ(CStr().Read(euro).Str(), u"\u20AC\u00E4");
}

TEST(CStrStream, UnknownFirstByteLeavesStringAndPositionAlone) {
    std::istringstream in(Bytes({0x41, 0x42, 0x43, 0x44, 0x45}));
    CStr s(u"kept");
    s.Read(in);
    EXPECT_EQ(s.Str(), u"kept");
    EXPECT_TRUE(in.good());
    EXPECT_EQ(in.tellg(), std::streampos(0));

    // Two bytes are fewer than the legacy magic has. Looking ahead runs into the end of the
    // stream, and that state must not remain set.
    std::istringstream shortStream(Bytes({0x41, 0x42}));
    s.Read(shortStream);
    EXPECT_TRUE(shortStream.good());
    EXPECT_EQ(shortStream.get(), 0x41);
}

// A corrupt length must fail the read, not allocate what it claims.
TEST(CStrStream, LengthsBeyondTheRemainingBytesFailWithoutReading) {
    // The short record claims 8 bytes where 7 follow. The legacy count is 0x7FFFFFFF, so adding 1
    // for the terminating zero would overflow a signed 32-bit integer.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"tagged, 4 GiB claimed", Bytes({0xE0, 0x01, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x61, 0x00})},
        {"tagged, one byte short", Bytes({0xE0, 0x01, 0x00, 0x08, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00, 0x00})},
        {"legacy, count at the signed limit", Bytes({0x68, 0x57, 0x76, 0x05, 0xFF, 0xFF, 0xFF, 0x7F, 0x61})},
        {"tagged, header cut", Bytes({0xE0, 0x01, 0x00, 0x08})},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.bytes);
        CStr s(u"old");
        s.Read(in);
        EXPECT_TRUE(in.fail()) << c.what;
        // What the string holds after a failure is left open, except that a cut record must not
        // pass for its full text.
        EXPECT_NE(s.Str(), u"abc") << c.what;
    }
}

TEST(CStrStream, EveryTruncationFails) {
    for (std::string full : {Written(CStr(u"abc")), Bytes({0x68, 0x57, 0x76, 0x05, 0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63, 0x00})}) {
        // Even a lone first byte must fail here: it opens a known form, unlike the unknown 0x41
        // above, which leaves the stream good.
        for (size_t n = 1; n < full.size(); ++n) {
            std::istringstream in(full.substr(0, n));
            CStr s;
            s.Read(in);
            EXPECT_TRUE(in.fail()) << n;
        }
    }
}

TEST(CStrStream, NonSeekableStreamsReadInBoundedChunks) {
    // A stream buffer that cannot seek: the claimed length cannot be checked up front.
    struct NoSeek : std::stringbuf {
        using std::stringbuf::stringbuf;
        // A position of −1 is how a stream buffer reports a failed seek. Both functions are
        // overridden because relative and absolute seeks take different routes.
        pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return pos_type(-1); }
        pos_type seekpos(pos_type, std::ios_base::openmode) override { return pos_type(-1); }
    };
    // The header claims 0xFFFFFFFE bytes but only 4 follow, so the end shows up only while
    // reading.
    NoSeek buf(Bytes({0xE0, 0x01, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0x61, 0x00, 0x62, 0x00}));
    std::istream in(&buf);
    CStr s;
    s.Read(in);
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(s.Str(), u"ab");  // what was there
}

TEST(CStrStream, PeeksDoNotConsume) {
    std::istringstream in(Bytes({0x68, 0x57, 0x76, 0x05, 0xE0}));
    EXPECT_FALSE(PeekStringTag(in));
    EXPECT_TRUE(PeekLegacyStringMagic(in));
    EXPECT_EQ(in.tellg(), std::streampos(0));
    // One byte is enough to recognise the tag but too few for the legacy magic.
    std::istringstream tagged(Bytes({0xE0}));
    EXPECT_TRUE(PeekStringTag(tagged));
    EXPECT_FALSE(PeekLegacyStringMagic(tagged));
}

TEST(CStrStream, SerializeThroughAnArchiveInBothDirections) {
    std::ostringstream out;
    CDataArchive store(out);
    CStr(u"xyz").Serialize(store);
    CStr failed(u"never");
    out.setstate(std::ios::badbit);
    failed.Serialize(store);  // a failed archive does nothing
    out.clear();
    std::istringstream in(out.str());
    CDataArchive load(in);
    CStr s;
    s.Serialize(load);
    EXPECT_EQ(s.Str(), u"xyz");
    // The 7 header bytes and 4 units of 2 bytes make 15, so the string sent through the failed
    // archive added nothing.
    EXPECT_EQ(out.str().size(), 15u);
}

TEST(CStr, ConstructionAndAssignment) {
    EXPECT_TRUE(CStr(static_cast<const char16_t*>(nullptr)).IsEmpty());
    CStr s(u"abc");
    s.Assign(nullptr);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(CStr().AssignNarrow("caf\xE9").Str(), u"caf\u00E9");
    EXPECT_EQ(CStr().AssignNarrowCount("abcdef", 3).Str(), u"abc");
    // The count of 5 reaches past the zero, yet the text ends there.
    EXPECT_EQ(CStr().AssignNarrowCount("ab\0cd", 5).Str(), u"ab");
    EXPECT_EQ(CStr().AssignNarrowString(std::string("\x80")).Str(), u"\u20AC");
    EXPECT_EQ(CStr::FromUtf8("\xC3\xA4").Str(), u"\u00E4");
    EXPECT_EQ(CStr(u"\u00E4").ToUtf8(), "\xC3\xA4");
}

TEST(CStr, NarrowCopyUsesTheDefaultCharacter) {
    CStr s(u"\u20AC \u0100 \U0001F600");
    // The euro sign is 0x80 in Windows-1252. The other two characters have no place there, and the
    // surrogate pair becomes one question mark, not two.
    EXPECT_STREQ(s.GetNarrow(), "\x80 ? ?");
    s.Assign(u"x");
    // The narrow copy must follow the text: after a change, the earlier result may not come back.
    EXPECT_STREQ(s.GetNarrow(), "x");
}

TEST(CStr, ResourceTexts) {
    CStr loaded(2719u);
    EXPECT_FALSE(loaded.IsEmpty());
    // An id without a text gives an empty string here, while LoadString below returns false and
    // keeps the text it had.
    CStr missing(4000000000u);
    EXPECT_TRUE(missing.IsEmpty());
    CStr kept(u"kept");
    EXPECT_FALSE(kept.LoadString(4000000000u));
    EXPECT_EQ(kept.Str(), u"kept");
}

TEST(CStr, FormattedMessages) {
    boost::wformat f(L"%1% of %2%");
    f.exceptions(boost::io::no_error_bits);
    f % CStr(u"\u00E4b") % 3;
    EXPECT_EQ(CStr(f).Str(), u"\u00E4b of 3");
    CStr s(u"x: ");
    s.AppendFormat(f);
    EXPECT_EQ(s.Str(), u"x: \u00E4b of 3");

    // A format that reports errors and fails leaves the text alone.
    boost::wformat strict(L"%1% %2%");
    // Only one of two arguments is supplied, so Boost throws when the text is requested. The
    // string functions must catch that and not pass it on.
    strict % 1;
    CStr kept(u"kept");
    kept.AssignFormat(strict);
    kept.AppendFormat(strict);
    EXPECT_EQ(kept.Str(), u"kept");
    EXPECT_TRUE(CStr(strict).IsEmpty());
}

TEST(CStr, AccessOutsideTheText) {
    CStr s(u"abc");
    EXPECT_EQ(s.GetAt(-1), 0);
    EXPECT_EQ(s.GetAt(3), 0);
    EXPECT_EQ(s.GetAt(2), u'c');
    s.SetAt(-1, u'x');
    s.SetAt(3, u'x');
    EXPECT_EQ(s.Str(), u"abc");
    s.SetAt(0, u'x');
    EXPECT_EQ(s.Str(), u"xbc");

    char16_t buffer[8] = {u'?', u'?', u'?', u'?'};
    // The limit counts characters without the terminating zero, so a limit of 2 writes three units
    // and the zero replaces a question mark.
    EXPECT_EQ(s.CopyTo(buffer, 2), 2);
    EXPECT_EQ(std::u16string(buffer), u"xb");
    // A limit of 0 means the whole text, not nothing.
    EXPECT_EQ(s.CopyTo(buffer, 0), 3);
    EXPECT_EQ(std::u16string(buffer), u"xbc");
    EXPECT_EQ(s.CopyTo(buffer, 9), 3);
    EXPECT_EQ(s.CopyTo(nullptr, 2), 0);
}

TEST(CStr, BlankAndTrim) {
    EXPECT_TRUE(CStr().IsBlank());
    EXPECT_TRUE(CStr(u" \t\r\n").IsBlank());
    EXPECT_FALSE(CStr(u" x ").IsBlank());
    EXPECT_EQ(CStr(u" \t x y \n").Trim().Str(), u"x y");
    EXPECT_EQ(CStr(u" x ").TrimRight().Str(), u" x");
    EXPECT_EQ(CStr(u"   ").Trim().Str(), u"");
}

TEST(CStr, SubstringsClampAsDocumented) {
    // A count of −1 runs to the end. When the start lies past the end and a positive count is
    // given, the last characters are returned instead: for "abc", start 5 and count 2 give "bc".
    struct Case {
        const char16_t* text;
        int start, count;
        const char16_t* mid;
    } cases[] = {
        {u"abcd", 1, -1, u"bcd"}, {u"abc", 5, 2, u"bc"}, {u"abcd", 1, 2, u"bc"},
        {u"abcd", 0, 10, u"abcd"}, {u"abcd", 4, -1, u""}, {u"abcd", 6, -1, u""},
        {u"abcd", 2, 0, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(CStr(c.text).Mid(c.start, c.count).Str(), c.mid) << c.start << "," << c.count;
    CStr s(u"abc");
    EXPECT_EQ(s.Left(2).Str(), u"ab");
    EXPECT_EQ(s.Left(9).Str(), u"abc");
    EXPECT_EQ(s.Left(0).Str(), u"");
    EXPECT_EQ(s.Right(2).Str(), u"bc");
    EXPECT_EQ(s.Right(9).Str(), u"abc");
    EXPECT_EQ(s.Right(-1).Str(), u"");
}

TEST(CStr, Searching) {
    CStr s(u"abcabc");
    EXPECT_EQ(s.FindChar(u'b'), 1);
    EXPECT_EQ(s.FindChar(u'b', 2), 4);
    EXPECT_EQ(s.FindChar(u'b', 6), -1);
    EXPECT_EQ(s.FindChar(u'b', -1), -1);
    EXPECT_EQ(s.FindChar(u'z'), -1);
    // The start is a lower bound for where the match may begin, not the point from which to search
    // backwards: the last "bc" is at 4, so a start of 5 finds nothing.
    EXPECT_EQ(s.FindLast(u"bc", 0), 4);
    EXPECT_EQ(s.FindLast(u"bc", 5), -1);  // the last one begins before 5
    EXPECT_EQ(s.FindLast(u"bc", 6), -1);
    EXPECT_EQ(s.FindLast(u"bc", -1), -1);
    EXPECT_EQ(s.FindLast(nullptr, 0), -1);
    // The argument is matched as one text, not as a set of characters: "ab" last begins at 3,
    // whereas the last single a or b is at 4.
    EXPECT_EQ(s.FindLastOf(CStr(u"ab"), 2), 3);
    // Here too the start is a lower bound: the last a is at 3, found from 0 but not from 4.
    EXPECT_EQ(s.ReverseFindFrom(u'a', 0), 3);
    EXPECT_EQ(s.ReverseFindFrom(u'a', 4), -1);
    EXPECT_EQ(s.ReverseFindFrom(u'a', 6), -1);
    EXPECT_EQ(s.ReverseFindFrom(u'a', -1), -1);
}

TEST(CStr, InsertAndAppend) {
    CStr s(u"ac");
    // Insertions return the new length. Positions outside the text are moved to the nearer end, so
    // 99 appends and −4 puts the text in front; a null text gives −1 and changes nothing.
    EXPECT_EQ(s.InsertChar(1, u'b'), 3);
    EXPECT_EQ(s.Insert(99, u"de"), 5);
    EXPECT_EQ(s.Insert(-4, u">"), 6);
    EXPECT_EQ(s.Insert(0, nullptr), -1);
    EXPECT_EQ(s.Str(), u">abcde");

    CStr t;
    // The separator is written only between two non-empty texts, so neither an empty target nor an
    // empty addition leaves a stray one.
    t.AppendWithSeparator(CStr(), u", ");
    EXPECT_EQ(t.Str(), u"");
    t.AppendWithSeparator(u"a", u", ").AppendWithSeparator(u"", u", ").AppendWithSeparator(u"b", u", ");
    EXPECT_EQ(t.Str(), u"a, b");
    // Source and target are the same object, so the old text must be read in full before it
    // changes.
    t.AppendWithSeparator(t, u"|");
    EXPECT_EQ(t.Str(), u"a, b|a, b");

    const char16_t* text = u"hello";
    CStr r;
    // The first range gives "el", a null start adds nothing, and a null end runs to the
    // terminating zero, which adds "o".
    r.AppendRange(text + 1, text + 3).AppendRange(nullptr, text).AppendRange(text + 4, nullptr);
    r.AppendRepeated(u'!', 2).AppendChar(u'?').AppendText(nullptr);
    EXPECT_EQ(r.Str(), u"elo!!?");
    EXPECT_EQ((CStr(u"a") + u"b" + CStr(u"c")).Str(), u"abc");
    EXPECT_EQ((u"x" + CStr(u"y")).Str(), u"xy");
    EXPECT_EQ((CStr(u"a") + static_cast<const char16_t*>(nullptr)).Str(), u"a");
}

TEST(CStr, RemoveFirstAndRemoveAll) {
    CStr s(u"abcabc");
    // The search begins at 2, so the "bc" at 1 stays and the one at 4 goes. A missing or empty
    // pattern gives 0.
    EXPECT_EQ(s.RemoveFirst(u"bc", 2), 4);
    EXPECT_EQ(s.Str(), u"abca");
    EXPECT_EQ(s.RemoveFirst(u"zz", 0), 0);
    EXPECT_EQ(s.RemoveFirst(u"", 0), 0);
    CStr t(u"aabb");
    t.RemoveAll(u"ab");  // the deletion forms a new occurrence
    EXPECT_EQ(t.Str(), u"");
}

TEST(CStr, ReplaceAllRepeatsButAlwaysEnds) {
    // The result counts the replacements of the first pass, or is −1 when there were none. Passes
    // repeat while the pattern turns up again: "aab" becomes "ab", then "b". A replacement that
    // holds the pattern gets a single pass, as it would otherwise never finish.
    struct Case {
        const char16_t* text;
        const char16_t* pattern;
        const char16_t* replacement;
        int result;
        const char16_t* after;
    } cases[] = {
        {u"aab", u"ab", u"b", 1, u"b"},                  // two passes, first counted
        {u"x$y$", u"$", u"[$]", 2, u"x[$]y[$]"},         // replacement holds the pattern
        {u"a\nb", u"\n", u"\r\n", 1, u"a\r\nb"},
        {u"abc", u"z", u"y", -1, u"abc"},
        {u"", u"a", u"b", -1, u""},
        {u"abc", u"", u"b", -1, u"abc"},
        {u"aab", u"ab", u"ba", 1, u"baa"},               // same length, repeats to the end
    };
    for (const auto& c : cases) {
        CStr s(c.text);
        EXPECT_EQ(s.ReplaceAll(c.pattern, c.replacement), c.result) << CStr(c.text).ToUtf8();
        EXPECT_EQ(s.Str(), c.after) << CStr(c.text).ToUtf8();
    }
    // The string itself as pattern or replacement.
    CStr self(u"ab");
    // Pattern or replacement may share the storage being rewritten, so neither may be read from it
    // once the rewriting has begun.
    EXPECT_EQ(self.ReplaceAll(self, u"x"), 1);
    EXPECT_EQ(self.Str(), u"x");
    EXPECT_EQ(self.ReplaceAll(u"x", self), 1);
    EXPECT_EQ(self.Str(), u"x");
    self.RemoveAll(self);
    EXPECT_EQ(self.Str(), u"");

    // A rewrite that re-forms the pattern forever without containing it still returns.
    CStr s(u"aab");
    // Each pass forms a new "ab": "aab" becomes "abbaa", then "bbaabaa", two characters longer
    // each time. Only the first pass's count is checked, not the final text.
    EXPECT_EQ(s.ReplaceAll(u"ab", u"bbaa"), 1);
}

TEST(CStr, ReplaceFromKeepsThePrefix) {
    CStr s(u"$a$b$");
    // The result is the number of replacements plus the start position. The prefix "$a" keeps its
    // dollar sign, and the two in "$b$" are replaced.
    EXPECT_EQ(s.ReplaceFrom(u"$", u"ID$", 2), 2 + 2);
    EXPECT_EQ(s.Str(), u"$aID$bID$");
    CStr whole(u"a-b");
    EXPECT_EQ(whole.ReplaceFrom(u"-", u"+", 0), 1);
    EXPECT_EQ(whole.Str(), u"a+b");
    CStr none(u"abc");
    EXPECT_EQ(none.ReplaceFrom(u"z", u"y", 1), -1);

    CStr c(u"a.b.c");
    // One dot lies at or after position 2, so the result is 1 + 2 = 3; the dot at 1 stays.
    EXPECT_EQ(c.ReplaceCharFrom(u'.', u'/', 2), 1 + 2);
    EXPECT_EQ(c.Str(), u"a.b/c");
    EXPECT_EQ(c.ReplaceAllChar(u'.', u'-'), 1);
    EXPECT_EQ(c.ReplaceAllChar(u'.', u'-'), -1);
    EXPECT_EQ(CStr().ReplaceAllChar(u'.', u'-'), -1);
}

TEST(CStr, EqualityIsCollationAndNullIsUnequal) {
    CStr s(u"abc");
    EXPECT_TRUE(s == u"abc");
    EXPECT_FALSE(s == static_cast<const char16_t*>(nullptr));
    EXPECT_TRUE(s != static_cast<const char16_t*>(nullptr));
    // The two comparisons differ on null: this one gives −1 even though the string has text, while
    // the one ignoring case ranks null like an empty text.
    EXPECT_EQ(s.CompareText(nullptr), -1);
    EXPECT_GT(s.CompareNoCaseText(nullptr), 0);
    EXPECT_EQ(CStr().CompareNoCaseText(nullptr), 0);
    CStr upper(u"ABC");
    EXPECT_TRUE(s != upper);
    EXPECT_EQ(s.CompareNoCase(upper), 0);
    EXPECT_TRUE(upper < s);  // "C" locale: code order

    // Texts around the size converted on the stack, differing only in their last character.
    for (int n : {127, 128, 129, 1000}) {
        // With case ignored, only the last letters differ and a comes first. With case, the very
        // first characters decide: x has a higher code than X, so the order turns round.
        CStr a(std::u16string(n, u'x') + u"a"), b(std::u16string(n, u'X') + u"b");
        EXPECT_LT(a.CompareNoCase(b), 0) << n;
        EXPECT_GT(a.Compare(b), 0) << n;
    }
    // By 16-bit units the order would be reversed, since the pair for U+10000 starts with 0xD800,
    // which is below 0xFFFF.
    EXPECT_TRUE(CStr(u"\uFFFF") < CStr(u"\U00010000"));  // surrogate pairs order as their code points
}

TEST(CStr, CollationAndCaseFollowTheProcessLocale) {
    ScopedLocale de("de_DE.UTF-8");
    if (!de.Ok()) GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/setup generates it)";
    // By character code B comes before a, and b before ä, so both lines pass only if the locale's
    // collation is used.
    EXPECT_TRUE(CStr(u"a") < CStr(u"B"));
    EXPECT_TRUE(CStr(u"\u00E4") < CStr(u"b"));
    EXPECT_EQ(CStr(u"\u00C4RGER").CompareNoCase(CStr(u"\u00E4rger")), 0);
    EXPECT_EQ(CStr(u"\u00C4rger").MakeLower().Str(), u"\u00E4rger");
    EXPECT_EQ(CStr(u"stra\u00DFe").MakeUpper().Str(), u"STRA\u00DFE");  // no length change
}

TEST(CStr, WideStreamOutput) {
    std::wostringstream out;
    out << CStr(u"\u00E4\U0001F600");
    // Where wchar_t has 32 bits, as on Linux, the literal holds the emoji as one element, so the
    // output must join the surrogate pair.
    EXPECT_EQ(out.str(), L"\u00E4\U0001F600");
}
