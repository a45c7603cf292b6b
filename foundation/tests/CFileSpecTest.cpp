/*
 * Checks how CFileSpec handles a path as text and in its stream form, without needing files on
 * disk. A text is cleaned up and split into drive, folder, name and extension; the tests compare
 * these parts with the full path, which has to agree with them after each setter. Further tests
 * cover comparison, resolving against a base, wildcard matching and shortening for display. The
 * stream tests write a spec, read it back, and also feed in the older fixed-size form and
 * truncated bytes.
 */
#include "foundation/CFileSpec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A failed write is reported here without stopping the test, and the bytes written so far are
// still returned.
std::string Written(const CFileSpec& spec) {
    std::ostringstream out;
    EXPECT_TRUE(spec.Write(out));
    return out.str();
}

std::string Hex(const std::string& bytes) {
    std::string out;
    // Room for two hex digits, the space and the terminator. The loop reads unsigned char because
    // a negative char would be widened and print more than two digits.
    char buf[4];
    for (unsigned char c : bytes) {
        snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    return out;
}

} // namespace

// The input text comes first, then what each getter should return for it. The parts keep their
// separators: the folder starts and ends with one, and the extension includes its dot.
struct ParseCase {
    const char16_t* text;
    const char16_t* full;
    const char16_t* drive;
    const char16_t* folder;
    const char16_t* name;
    const char16_t* extension;
    const char16_t* folderPath;
    bool network;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << CStr(c.text).ToUtf8() << '"'; }

class CFileSpecParse : public ::testing::TestWithParam<ParseCase> {};

// One text is checked through all the getters, so a part that disagrees with the full path shows
// up. The last check parses the cleaned path again, which must change nothing more.
TEST_P(CFileSpecParse, SplitsIntoAgreeingParts) {
    const ParseCase& c = GetParam();
    CFileSpec spec(c.text);
    EXPECT_EQ(spec.GetFullPath(), c.full);
    EXPECT_EQ(spec.GetDrive(), c.drive);
    EXPECT_EQ(spec.GetFolder(), c.folder);
    EXPECT_EQ(spec.GetName(), c.name);
    EXPECT_EQ(spec.GetExtension(), c.extension);
    EXPECT_EQ(spec.GetFolderPath(), c.folderPath);
    EXPECT_EQ(spec.GetFileName(), CStr(c.name) + CStr(c.extension));
    EXPECT_EQ(spec.IsNetworkPath(), c.network);
    // Parsing the full path again gives the same spec.
    EXPECT_EQ(CFileSpec(spec.GetFullPath()).GetFolderPath(), c.folderPath);
}

// The last dot starts the extension, so data.tar.gz splits into data.tar and .gz. For a network
// path the server with its two backslashes takes the drive's place. Repeated separators shrink to
// one, and forward slashes turn into backslashes unless the path starts with one.
INSTANTIATE_TEST_SUITE_P(Paths, CFileSpecParse, ::testing::Values(
    ParseCase{u"C:\\Data\\file.smp", u"C:\\Data\\file.smp", u"C:", u"\\Data\\", u"file", u".smp", u"C:\\Data\\", false},
    ParseCase{u"C:/Data/file.smp", u"C:\\Data\\file.smp", u"C:", u"\\Data\\", u"file", u".smp", u"C:\\Data\\", false},
    ParseCase{u"  C:\\Data\\file.smp \t", u"C:\\Data\\file.smp", u"C:", u"\\Data\\", u"file", u".smp", u"C:\\Data\\", false},
    ParseCase{u"C:\\Data\\\\Sub//file.smp", u"C:\\Data\\Sub\\file.smp", u"C:", u"\\Data\\Sub\\", u"file", u".smp", u"C:\\Data\\Sub\\", false},
    ParseCase{u"\\\\server\\share\\f.txt", u"\\\\server\\share\\f.txt", u"\\\\server", u"\\share\\", u"f", u".txt", u"\\\\server\\share\\", true},
    ParseCase{u"file.smp", u"file.smp", u"", u"", u"file", u".smp", u"", false},
    ParseCase{u"C:\\", u"C:\\", u"C:", u"\\", u"", u"", u"C:\\", false},
    ParseCase{u"C:\\Data\\", u"C:\\Data\\", u"C:", u"\\Data\\", u"", u"", u"C:\\Data\\", false},
    // A bare drive without a separator is a file name.
    ParseCase{u"C:", u"C:", u"", u"", u"C:", u"", u"", false},
    ParseCase{u"C:\\Data\\data.tar.gz", u"C:\\Data\\data.tar.gz", u"C:", u"\\Data\\", u"data.tar", u".gz", u"C:\\Data\\", false},
    ParseCase{u"C:\\Data\\*.SMP", u"C:\\Data\\*.SMP", u"C:", u"\\Data\\", u"*", u".SMP", u"C:\\Data\\", false},
    ParseCase{u"C:\\Data\\noext", u"C:\\Data\\noext", u"C:", u"\\Data\\", u"noext", u"", u"C:\\Data\\", false},
    // Relative folders are kept from a backslash, to be resolved by MakeAbsolute.
    ParseCase{u"sub\\f.txt", u"\\sub\\f.txt", u"", u"\\sub\\", u"f", u".txt", u"\\sub\\", false},
    ParseCase{u"..\\x\\f.txt", u"\\..\\x\\f.txt", u"", u"\\..\\x\\", u"f", u".txt", u"\\..\\x\\", false},
    // POSIX paths are rooted in the file system's root and keep their separator.
    ParseCase{u"/home/lab/HiHe.SMP", u"/home/lab/HiHe.SMP", u"", u"/home/lab/", u"HiHe", u".SMP", u"/home/lab/", false},
    ParseCase{u"/home//lab\\sub/", u"/home/lab/sub/", u"", u"/home/lab/sub/", u"", u"", u"/home/lab/sub/", false},
    ParseCase{u"/f.txt", u"/f.txt", u"", u"/", u"f", u".txt", u"/", false},
    ParseCase{u"", u"", u"", u"", u"", u"", u"", false}));

TEST(CFileSpec, NullAndEmptyTextsGiveTheEmptySpec) {
    EXPECT_TRUE(CFileSpec(static_cast<const char16_t*>(nullptr)).IsEmpty());
    CFileSpec spec(u"C:\\a\\b.c");
    // The spec held a path before, so this shows that null clears every part and doesn't leave the
    // old one in place.
    spec.AssignText(nullptr);
    EXPECT_TRUE(spec.IsEmpty());
    EXPECT_TRUE(spec.GetFolderPath().IsEmpty());
    EXPECT_TRUE(EmptyFileSpec().IsEmpty());
}

TEST(CFileSpec, EqualityIgnoresCaseAndOrderingDoesNot) {
    CFileSpec upper(u"C:\\DATA\\File.SMP");
    CFileSpec lower(u"c:\\data\\file.smp");
    EXPECT_TRUE(upper == lower);
    EXPECT_FALSE(upper != lower);
    // Exactly one of the two directions must hold, so the ordering tells the specs apart even
    // though == calls them equal. A set with CFileSpecLess therefore keeps both, and code that
    // needs case-insensitive keys can't rely on it.
    EXPECT_NE(upper < lower, lower < upper);
    std::set<CFileSpec, CFileSpecLess> keys{upper, lower};
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_TRUE(CFileSpec(u"C:/Data/f.smp") == CFileSpec(u"C:\\Data\\f.smp"));
    EXPECT_TRUE(CFileSpec(u"C:\\Data\\f.smp") != CFileSpec(u"C:\\Data\\g.smp"));
}

TEST(CFileSpec, SettersChangeOnePartAndRebuildTheWhole) {
    CFileSpec spec(u"old\\f.smp");
    // The text has no closing separator, yet its last part is taken as a folder. The constructor
    // would read the same text as a file named Data.
    spec.SetFolderPath(CStr(u"C:\\Data"));
    EXPECT_EQ(spec.GetFullPath(), u"C:\\Data\\f.smp");
    spec.SetFolderPath(CStr(u"D:\\Other\\*.qps"));  // a wildcard file name is not a folder
    EXPECT_EQ(spec.GetFullPath(), u"D:\\Other\\f.smp");
    spec.SetFolderPath(CStr(u"/home/lab"));
    EXPECT_EQ(spec.GetFullPath(), u"/home/lab/f.smp");
    spec.SetFolderPath(CStr(u"\\\\srv\\share"));
    EXPECT_EQ(spec.GetFullPath(), u"\\\\srv\\share\\f.smp");
    EXPECT_TRUE(spec.IsNetworkPath());

    spec.Assign(CStr(u"C:\\Data\\f.smp"));
    spec.SetFileName(CStr(u"data.tar.gz"));
    EXPECT_EQ(spec.GetName(), u"data.tar");
    EXPECT_EQ(spec.GetExtension(), u".gz");
    // The extension in the given text is dropped and the spec keeps its own, so sample.txt gives
    // sample.gz.
    spec.SetBaseName(CStr(u"sample.txt"));
    EXPECT_EQ(spec.GetFullPath(), u"C:\\Data\\sample.gz");
    // An extension given without a dot receives one.
    spec.SetNameAndExtension(CStr(u"HiHe"), CStr(u"SMP"));
    EXPECT_EQ(spec.GetFileName(), u"HiHe.SMP");
    EXPECT_EQ(spec.GetExtensionWithoutDot(), u"SMP");
    EXPECT_EQ(spec.SetFileNameFromPath(CStr(u"X:\\y/z.qps")), u"z.qps");
    EXPECT_EQ(spec.GetFullPath(), u"C:\\Data\\z.qps");
    // Here the whole file name a.b becomes the name, and the present extension .qps is kept behind
    // it. SetFileNameFromPath would have replaced the extension as well.
    EXPECT_EQ(spec.SetNameFromPath(CStr(u"X:\\y\\a.b")), u"a.b");
    EXPECT_EQ(spec.GetFullPath(), u"C:\\Data\\a.b.qps");
}

TEST(CFileSpec, SetExtensionTakesTheLastExtension) {
    struct {
        const char16_t* text;
        const char16_t* extension;
    } const cases[] = {{u"smp", u".smp"}, {u".gz", u".gz"}, {u"tar.gz", u".gz"}, {u"", u""}};
    // Only the text from the last dot on is used, so tar.gz gives .gz and not .tar.gz. An empty
    // text removes the extension.
    for (const auto& c : cases) {
        CFileSpec spec(u"C:\\a\\f.old");
        spec.SetExtension(CStr(c.text));
        EXPECT_EQ(spec.GetExtension(), c.extension) << spec.GetFullPath().ToUtf8();
        EXPECT_EQ(spec.GetFullPath(), CStr(u"C:\\a\\f") + c.extension);
    }
}

TEST(CFileSpec, MakeAbsoluteResolvesAgainstABase) {
    struct {
        const char16_t* relative;
        const char16_t* base;
        const char16_t* absolute;
    } const cases[] = {
        {u"..\\x\\f.txt", u"C:\\a\\b\\", u"C:\\a\\x\\f.txt"},
        {u"..\\..\\x\\f.txt", u"C:\\a\\b\\c\\", u"C:\\a\\x\\f.txt"},
        {u"sub\\f.txt", u"C:\\a\\", u"C:\\a\\sub\\f.txt"},
        {u".\\f.txt", u"C:\\a\\", u"C:\\a\\f.txt"},
        {u"f.txt", u"C:\\a\\b.c", u"C:\\a\\f.txt"},
        {u"", u"C:\\a\\b.c", u"C:\\a\\b.c"},
        {u"..\\..\\x\\f.txt", u"C:\\a\\", u"C:\\x\\f.txt"},
        // Climbing above the root leaves what is left of the relative folder alone.
        {u"..\\..\\..\\x\\f.txt", u"C:\\a\\", u"C:\\..\\x\\f.txt"},
        {u"..\\x\\f.txt", u"\\\\srv\\share\\b\\", u"\\\\srv\\share\\x\\f.txt"},
        {u"..\\x\\f.txt", u"/home/a/b/", u"/home/a/x/f.txt"},
        {u"sub\\f.txt", u"/home/a/", u"/home/a/sub/f.txt"},
        // A POSIX path is rooted already.
        {u"/etc/f.txt", u"C:\\a\\", u"/etc/f.txt"},
    };
    for (const auto& c : cases) {
        CFileSpec spec(c.relative);
        spec.MakeAbsolute(CFileSpec(c.base));
        EXPECT_EQ(spec.GetFullPath(), c.absolute) << CStr(c.relative).ToUtf8() << " against " << CStr(c.base).ToUtf8();
    }
}

TEST(CFileSpec, AbsoluteNeedsEveryPartAndNoWildcard) {
    struct {
        const char16_t* text;
        bool absolute;
        bool wildcard;
    } const cases[] = {
        {u"C:\\a\\f.t", true, false},     {u"\\\\srv\\sh\\f.t", true, false}, {u"/home/f.t", true, false},
        {u"C:\\a\\*.t", false, true},     {u"C:\\a\\f?.t", false, true},     {u"C:\\a\\f", false, false},
        {u"\\a\\f.t", false, false},      {u"f.t", false, false},            {u"C:\\a\\", false, false},
    };
    // A path counts as absolute only with a root, a folder, a name and an extension. C:\a\f fails
    // for want of an extension, and \a\f.t for want of a drive.
    for (const auto& c : cases) {
        CFileSpec spec(c.text);
        EXPECT_EQ(spec.IsAbsolute(), c.absolute) << CStr(c.text).ToUtf8();
        EXPECT_EQ(spec.HasWildcard(), c.wildcard) << CStr(c.text).ToUtf8();
    }
}

TEST(CFileSpec, WildcardPartsMatchByPrefix) {
    struct {
        const char16_t* part;
        const char16_t* pattern;
        bool matches;
    } const cases[] = {
        {u"ABC", u"AB*", true},  {u"ab", u"AB*", true},   {u"A", u"AB*", true},    {u"XBC", u"AB*", false},
        {u"any", u"*", true},    {u"abc", u"ABC", true},  {u"abd", u"ABC", false}, {u"", u"X", true},
        {u"X", u"", true},       {u"ABC", u"A**", true},  {u"ABC", u"A?C", false}, {u"AB", u"ABC", false},
    };
    // Case is ignored, and an empty part or pattern matches. A star ends the comparison, so what
    // follows it has no effect. A question mark doesn't stand for a character here, although
    // HasWildcard reports it: A?C does not match ABC. Without a star the lengths must agree too,
    // as AB against ABC shows.
    for (const auto& c : cases)
        EXPECT_EQ(MatchWildcardPart(CStr(c.part), CStr(c.pattern)), c.matches)
            << CStr(c.part).ToUtf8() << " ~ " << CStr(c.pattern).ToUtf8();

    CFileSpec sample(u"C:\\d\\HiHe.SMP");
    // The pattern has no folder while the sample has one, so only name and extension decide.
    EXPECT_TRUE(sample.MatchesPattern(CFileSpec(u"*.smp")));
    EXPECT_TRUE(sample.MatchesPattern(CFileSpec(u"hi*.smp")));
    EXPECT_FALSE(sample.MatchesPattern(CFileSpec(u"*.qps")));
    EXPECT_TRUE(sample.HasSameExtension(CFileSpec(u"x.smp")));
    EXPECT_TRUE(sample.IsExtensionInList({CFileSpec(u"a.qps"), CFileSpec(u"b.Smp")}));
    EXPECT_FALSE(sample.IsExtensionInList({CFileSpec(u"a.qps")}));
}

TEST(CFileSpec, CompactPathKeepsTheFileName) {
    CFileSpec spec(u"C:\\Data\\Sub\\file.smp");
    EXPECT_EQ(spec.GetCompactPath(100), u"C:\\Data\\Sub\\file.smp");
    EXPECT_EQ(spec.GetCompactPath(15), u"C:\\...\\file.smp");
    // Too narrow for any folder: five characters of the file name and three dots make up the 8.
    // With a width of 2 only dots fit.
    EXPECT_EQ(spec.GetCompactPath(8), u"file....");
    EXPECT_EQ(spec.GetCompactPath(2), u"..");
}

TEST(CFileSpecStream, WritesTagVersionAndTheNestedStringForm) {
    // The length is given because the text contains zero bytes, which would otherwise end it
    // early. It adds up as 3 bytes for the spec's header, 7 for the string's header and 14 for the
    // text: six characters and a terminator at two bytes each.
    const std::string golden("\xE0\x01\x00"                      // tag, version 1
                             "\xE0\x01\x00\x0E\x00\x00\x00"      // the string's tag, version, 14 bytes
                             "C\0:\0\\\0a\0.\0b\0\0\0",
                             24);
    CFileSpec spec(u"C:\\a.b");
    EXPECT_EQ(Hex(Written(spec)), Hex(golden));
    // An empty text is stored with length 0 and without a terminator, so 10 bytes remain.
    EXPECT_EQ(Hex(Written(CFileSpec())), Hex(std::string("\xE0\x01\x00\xE0\x01\x00\x00\x00\x00\x00", 10)));

    std::istringstream in(golden);
    CFileSpec read;
    EXPECT_TRUE(read.Read(in));
    EXPECT_EQ(read.GetFullPath(), u"C:\\a.b");
    // The stream holds just the full path, so a correct drive shows that Read splits it again.
    EXPECT_EQ(read.GetDrive(), u"C:");
}

TEST(CFileSpecStream, EveryKindOfPathSurvivesTheStream) {
    // One path of each kind: drive, network, POSIX, relative folder, bare name and bare root. The
    // derived answers are compared as well, since they have to be rebuilt from the text.
    for (const char16_t* text : {u"C:\\Data\\f.smp", u"\\\\srv\\share\\f.smp", u"/home/lab/HiHe.SMP",
                                 u"\\sub\\f.txt", u"f.smp", u"C:\\"}) {
        CFileSpec spec(text);
        std::istringstream in(Written(spec));
        CFileSpec read;
        ASSERT_TRUE(read.Read(in));
        EXPECT_EQ(read.GetFullPath(), spec.GetFullPath());
        EXPECT_EQ(read.GetFolderPath(), spec.GetFolderPath());
        EXPECT_EQ(read.IsNetworkPath(), spec.IsNetworkPath());
        EXPECT_EQ(read.IsAbsolute(), spec.IsAbsolute());
    }
}

TEST(CFileSpecStream, ReadsTheOlderEightyByteForm) {
    // The older form is a field of 80 bytes, zero-filled behind the text. The nine bytes put in
    // front include 0xC4, which must arrive as U+00C4.
    std::string legacy(80, '\0');
    legacy.replace(0, 9, "C:\\X\xC4.DAT");  // Windows-1252 narrow text
    // Bytes of whatever comes next in the stream; reading past the field would swallow them.
    legacy += "next";
    std::istringstream in(legacy);
    CFileSpec spec;
    EXPECT_TRUE(spec.Read(in));
    EXPECT_EQ(spec.GetFullPath(), u"C:\\X\u00C4.DAT");
    EXPECT_EQ(in.tellg(), 80);  // exactly the field, nothing after it
}

TEST(CFileSpecStream, AFailedReadResetsTheSpec) {
    // Each entry stops at another stage of reading. The fourth announces 0xFFFFFFFF bytes with
    // none behind them, so the length can't be taken at its word.
    const std::string truncated[] = {
        std::string("C:\\X.DAT", 8),                             // older form cut short
        std::string("\xE0\x01", 2),                              // inside the version
        std::string("\xE0\x01\x00\xE0\x01\x00\x0E\x00\x00\x00" "C\0", 12),  // inside the text
        std::string("\xE0\x01\x00\xE0\x01\x00\xFF\xFF\xFF\xFF", 10),      // length past the end
        std::string(),
    };
    for (const std::string& bytes : truncated) {
        std::istringstream in(bytes);
        // Starts with a path, so that a read which fails without clearing the spec would be
        // noticed.
        CFileSpec spec(u"C:\\keep\\me.smp");
        EXPECT_FALSE(spec.Read(in)) << Hex(bytes);
        EXPECT_TRUE(spec.IsEmpty()) << Hex(bytes);
        EXPECT_TRUE(spec.GetDrive().IsEmpty());
    }
}
