#include "platform/sys/Profile.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <thread>

namespace {

namespace fs = std::filesystem;

class ProfileFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string made = sys::MakeTempFolder({}, "profile-");
        ASSERT_FALSE(made.empty());
        made.pop_back();  // the trailing "/"
        dir_ = made;
        path_ = (dir_ / "settings.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Put(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string Get() const {
        std::ifstream in(path_, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::size_t FilesInDir() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}));
    }

    fs::path dir_;
    std::string path_;
};

// The reading rules in one file: case, blanks, quotes, first occurrence, missing vs empty.
const char* const kSample =
    "; written by hand\r\n"
    "[Public]\r\n"
    "Name = Value  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Mismatch=\"abc'\r\n"
    "Lone=\"\r\n"
    "Empty=\r\n"
    "  Count = 42abc\r\n"
    "Neg=-17\r\n"
    "Hex=0x1F\r\n"
    "QuotedNum=\"12\"\r\n"
    "Word=abc\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "\r\n"
    "[ private ]\r\n"
    "Flag=1\r\n"
    "[PUBLIC]\r\n"
    "Late=ignored\r\n";

struct ValueCase {
    const char16_t* section;
    const char16_t* key;
    std::optional<std::u16string> value;
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << fs::path(std::u16string(c.section)).string() << "/" << fs::path(std::u16string(c.key)).string();
}

class ProfileRead : public ProfileFile, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ProfileRead, Values) {
    Put(kSample);
    const ValueCase& c = GetParam();
    EXPECT_EQ(sys::ProfileValue(path_, c.section, c.key), c.value);
    // The bounded read falls back only for a missing key, never for an empty value.
    EXPECT_EQ(sys::ProfileString(path_, c.section, c.key, u"dflt", 100), c.value.value_or(u"dflt"));
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileRead,
    ::testing::Values(
        ValueCase{u"public", u"name", u"Value"},
        ValueCase{u"PUBLIC", u"NAME", u"Value"},
        ValueCase{u"public", u"Quoted", u"  spaced  "},
        ValueCase{u"public", u"Single", u"x"},
        ValueCase{u"public", u"Mismatch", u"\"abc'"},
        ValueCase{u"public", u"Lone", u"\""},
        ValueCase{u"public", u"Empty", u""},
        ValueCase{u"public", u"count", u"42abc"},
        ValueCase{u"public", u"Dup", u"first"},
        ValueCase{u"public", u"Late", std::nullopt},   // only the first [public] counts
        ValueCase{u"public", u"Missing", std::nullopt},
        ValueCase{u"Private", u"flag", u"1"},
        ValueCase{u"nosuch", u"Name", std::nullopt},
        ValueCase{u"public", u"; written by hand", std::nullopt}));

TEST_F(ProfileFile, IntegersAndBoundedBuffers) {
    Put(kSample);
    struct { const char16_t* key; int expected; } ints[] = {
        {u"Count", 42}, {u"Neg", -17}, {u"Hex", 31}, {u"QuotedNum", 12},
        {u"Word", 0}, {u"Empty", -1}, {u"Missing", -1}};
    for (const auto& c : ints)
        EXPECT_EQ(sys::ProfileInt(path_, u"public", c.key, -1), c.expected) << fs::path(c.key).string();

    EXPECT_EQ(sys::ProfileString(path_, u"public", u"Name", u"", 3), u"Va");
    EXPECT_EQ(sys::ProfileString(path_, u"public", u"Name", u"", 6), u"Value");
    EXPECT_EQ(sys::ProfileString(path_, u"public", u"Name", u"", 1), u"");
    EXPECT_EQ(sys::ProfileString(path_, u"public", u"Name", u"", 0), u"");
    EXPECT_EQ(sys::ProfileString(path_, u"public", u"Missing", u"default", 4), u"def");
}

TEST_F(ProfileFile, MissingFileReadsAsEmptyAndFirstWriteCreatesIt) {
    EXPECT_EQ(sys::ProfileValue(path_, u"public", u"Key"), std::nullopt);
    EXPECT_EQ(sys::ProfileInt(path_, u"public", u"Key", 7), 7);
    EXPECT_TRUE(sys::ProfileSection(path_, u"public", 1000).empty());
    EXPECT_FALSE(fs::exists(path_));

    ASSERT_TRUE(sys::WriteProfileString(path_, u"public", u"Key", u"1"));
    ASSERT_TRUE(sys::WriteProfileString(path_, u"private", u"Other", u"x y"));
    EXPECT_EQ(Get(), "[public]\nKey=1\n\n[private]\nOther=x y\n");
    EXPECT_EQ(sys::ProfileInt(path_, u"Public", u"KEY", 7), 1);
    EXPECT_EQ(FilesInDir(), 1u);  // no temporary file left behind
}

TEST_F(ProfileFile, WritesKeepEverythingElse) {
    Put("; note\r\n[A]\r\nKey=1\r\nOther=2\r\n\r\n[B]\r\nx=y\r\n");
    ASSERT_TRUE(sys::WriteProfileString(path_, u"a", u"KEY", u"3"));   // the file's spelling stays
    ASSERT_TRUE(sys::WriteProfileString(path_, u"A", u"New", u"4"));   // before the blank line
    ASSERT_TRUE(sys::WriteProfileString(path_, u"C", u"z", u""));      // new section at the end
    EXPECT_EQ(Get(), "; note\r\n[A]\r\nKey=3\r\nOther=2\r\nNew=4\r\n\r\n[B]\r\nx=y\r\n\r\n[C]\r\nz=\r\n");
    EXPECT_EQ(sys::ProfileValue(path_, u"c", u"Z"), u"");

    ASSERT_TRUE(sys::DeleteProfileKey(path_, u"A", u"other"));
    ASSERT_TRUE(sys::DeleteProfileSection(path_, u"b"));
    ASSERT_TRUE(sys::DeleteProfileKey(path_, u"nosuch", u"k"));
    EXPECT_EQ(Get(), "; note\r\n[A]\r\nKey=3\r\nNew=4\r\n\r\n[C]\r\nz=\r\n");
}

// A value with a line break must not forge a further entry; names that cannot be read back
// are refused and change nothing.
TEST_F(ProfileFile, ValuesStayOnTheirLineAndBadNamesAreRefused) {
    ASSERT_TRUE(sys::WriteProfileString(path_, u"private", u"Note", u"a\r\nStartServiceMode=1"));
    EXPECT_EQ(sys::ProfileValue(path_, u"private", u"StartServiceMode"), std::nullopt);
    EXPECT_EQ(sys::ProfileValue(path_, u"private", u"Note"), u"a  StartServiceMode=1");

    const std::string before = Get();
    EXPECT_FALSE(sys::WriteProfileString(path_, u"private", u"a=b", u"1"));
    EXPECT_FALSE(sys::WriteProfileString(path_, u"priv]ate", u"k", u"1"));
    EXPECT_FALSE(sys::WriteProfileString(path_, u"private", u"k\n[x]", u"1"));
    EXPECT_FALSE(sys::WriteProfileString(path_, u"private", u"  ", u"1"));
    EXPECT_EQ(Get(), before);
}

TEST_F(ProfileFile, WholeSectionReadAndReplace) {
    Put("[one]\nA=1\nB=\"two\"\n; c\nLong=abcdef\n\n[two]\nX=9\n");
    auto one = sys::ProfileSection(path_, u"ONE", 32767);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(one[1].key, u"B");
    EXPECT_EQ(one[1].value, u"\"two\"");  // raw, so a copy writes back what was there

    // "A=1\0B="two"\0" takes 12 characters and the terminator one more: a 13-character buffer
    // holds two entries, and the third is left out whole rather than cut.
    EXPECT_EQ(sys::ProfileSection(path_, u"one", 13).size(), 2u);
    EXPECT_EQ(sys::ProfileSection(path_, u"one", 12).size(), 1u);
    EXPECT_TRUE(sys::ProfileSection(path_, u"one", 0).empty());

    ASSERT_TRUE(sys::WriteProfileSection(path_, u"two", one));
    ASSERT_TRUE(sys::WriteProfileSection(path_, u"one", {}));
    EXPECT_EQ(Get(), "[one]\n\n[two]\nA=1\nB=\"two\"\nLong=abcdef\n");
    EXPECT_EQ(sys::ProfileValue(path_, u"two", u"b"), u"two");
    EXPECT_TRUE(sys::ProfileSection(path_, u"one", 100).empty());
}

TEST_F(ProfileFile, EncodingsAreReadAndKept) {
    Put("[u]\nT=\xC2\xB0" "C\n");  // UTF-8
    EXPECT_EQ(sys::ProfileValue(path_, u"u", u"T"), u"\u00B0C");
    Put("[u]\nT=\xB0" "C \x80\n");  // not UTF-8: Windows-1252
    EXPECT_EQ(sys::ProfileValue(path_, u"u", u"T"), u"\u00B0C \u20AC");

    Put(std::string("\xFF\xFE[\0u\0]\0\n\0T\0=\0\xB0\0C\0\n\0", 20));  // UTF-16 with its mark
    EXPECT_EQ(sys::ProfileValue(path_, u"u", u"T"), u"\u00B0C");
    ASSERT_TRUE(sys::WriteProfileString(path_, u"u", u"K", u"\u00C5"));
    EXPECT_EQ(Get(), std::string("\xFF\xFE[\0u\0]\0\n\0T\0=\0\xB0\0C\0\n\0K\0=\0\xC5\0\n\0", 28));
}

TEST_F(ProfileFile, AFailedWriteLosesNothing) {
    Put("[public]\nKey=old\n");
    // Any write that cannot finish: here the file-size limit stops it part-way.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = sys::WriteProfileString(path_, u"public", u"Key", std::u16string(200, u'n'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(Get(), "[public]\nKey=old\n");
    EXPECT_EQ(FilesInDir(), 1u);
    EXPECT_FALSE(sys::WriteProfileString((dir_ / "no" / "such.ini").string(), u"s", u"k", u"v"));
}

TEST_F(ProfileFile, ALinkedFileStaysALink) {
    const std::string real = (dir_ / "real.ini").string();
    std::ofstream(real) << "[s]\nk=1\n";
    fs::create_symlink(real, path_);
    ASSERT_TRUE(sys::WriteProfileString(path_, u"s", u"k", u"2"));
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(sys::ProfileInt(real, u"s", u"k", 0), 2);
}

// A settled file is read once and then answered from memory; every change made to it after that,
// in place or by replacement, is still seen, and a write of a value already there leaves the file
// alone.
TEST_F(ProfileFile, SettledFileIsReadOnceYetEveryChangeIsSeen) {
    Put("[s]\nk=1\nn=5\n");
    // Files written in the last few seconds are always read from disk; let this one settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(3100));
    EXPECT_EQ(sys::ProfileInt(path_, u"s", u"k", 0), 1);
    EXPECT_EQ(sys::ProfileInt(path_, u"s", u"n", 0), 5);

    Put("[s]\nk=2\nn=5\n");  // in place, same size
    EXPECT_EQ(sys::ProfileInt(path_, u"s", u"k", 0), 2);

    const std::string other = (dir_ / "other.ini").string();
    std::ofstream(other) << "[s]\nk=3\nn=5\n";
    fs::rename(other, path_);
    EXPECT_EQ(sys::ProfileInt(path_, u"s", u"k", 0), 3);

    struct stat before {};
    ASSERT_EQ(::stat(path_.c_str(), &before), 0);
    EXPECT_TRUE(sys::WriteProfileString(path_, u"S", u"K", u"3"));
    EXPECT_TRUE(sys::WriteProfileSection(path_, u"s", {{u"k", u"3"}, {u"n", u"5"}}));
    struct stat after {};
    ASSERT_EQ(::stat(path_.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Get(), "[s]\nk=3\nn=5\n");
    ASSERT_TRUE(sys::WriteProfileString(path_, u"s", u"k", u"4"));
    EXPECT_EQ(sys::ProfileInt(path_, u"s", u"k", 0), 4);
}

TEST_F(ProfileFile, AnUnreadableFileReadsAsEmptyAndIsReportedOnce) {
    // A folder in the file's place: reading it used to throw out of every read.
    fs::create_directories(path_);
    std::vector<std::string> reported;
    sys::SetProfileReadFailureHook([&](const std::string& path) { reported.push_back(path); });
    EXPECT_EQ(sys::ProfileString(path_, u"Public", u"Name", u"fallback", 64), u"fallback");
    EXPECT_EQ(sys::ProfileInt(path_, u"Public", u"Count", 7), 7);
    EXPECT_TRUE(sys::ProfileSection(path_, u"Public", 1024).empty());
    EXPECT_FALSE(sys::WriteProfileString(path_, u"Public", u"Name", u"x"));
    EXPECT_EQ(reported, std::vector<std::string>{path_});
    // Readable again, then unreadable again: told again.
    fs::remove(path_);
    Put("[Public]\nName=n\n");
    EXPECT_EQ(sys::ProfileString(path_, u"Public", u"Name", u"", 64), u"n");
    fs::remove(path_);
    fs::create_directories(path_);
    EXPECT_FALSE(sys::ProfileValue(path_, u"Public", u"Name"));
    EXPECT_EQ(reported.size(), 2u);
    sys::SetProfileReadFailureHook({});
}

} // namespace

namespace {

// A copy of settings to hand out: the key's values go at every occurrence (a second entry in a
// section, a second section of the same name, any case), its name stays, the file is untouched.
TEST_F(ProfileFile, ACopyWithAKeyEmptiedEverywhere) {
    const std::string original =
        "[Dravelin 1]\r\nSerial=4711\r\nXAPIToken = \"s3cr3t-1\"\r\nxapitoken=s3cr3t-2\r\n"
        "[Dravelin 2]\r\n  XAPITOKEN=s3cr3t-3\r\nXAPITokenOld=kept\r\n; XAPIToken=comment\r\nXAPIToken=\r\n";
    Put(original);
    std::string copy;
    ASSERT_EQ(sys::ProfileBytesWithKeyEmptied(path_, u"XAPIToken", copy), sys::ProfileCopyResult::Copied);
    EXPECT_EQ(copy, "[Dravelin 1]\r\nSerial=4711\r\nXAPIToken =\r\nxapitoken=\r\n"
                    "[Dravelin 2]\r\n  XAPITOKEN=\r\nXAPITokenOld=kept\r\n; XAPIToken=comment\r\nXAPIToken=\r\n");
    EXPECT_EQ(Get(), original);

    fs::remove(path_);
    EXPECT_EQ(sys::ProfileBytesWithKeyEmptied(path_, u"XAPIToken", copy), sys::ProfileCopyResult::Unreadable);
    EXPECT_TRUE(copy.empty());
}

// Every line end and text form: the token goes, every other byte stays, and the copy reads back
// through the program's own reader with the other values intact.
TEST_F(ProfileFile, TokensGoWhateverTheLineEndsAndTextForm) {
    const auto utf16 = [](std::u16string_view text, bool little, bool bom) {
        std::string bytes;
        if (bom) bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (char16_t c : text) {
            const char low = static_cast<char>(c & 0xFF), high = static_cast<char>(c >> 8);
            little ? bytes.append({low, high}) : bytes.append({high, low});
        }
        return bytes;
    };
    const auto utf8 = [](std::u16string_view text) {
        std::string bytes;
        for (char16_t c : text) bytes.push_back(static_cast<char>(c));
        return bytes;
    };
    struct Case {
        const char* name;
        std::u16string eol;
    };
    for (const Case& c : {Case{"LF", u"\n"}, Case{"CR LF", u"\r\n"}, Case{"lone CR", u"\r"}}) {
        const std::u16string& e = c.eol;
        const std::u16string before = u"[Dravelin 1]" + e + u"Serial=4711" + e + u"XAPIToken=s3cr3t" + e + u"Name=A";
        const std::u16string after = u"[Dravelin 1]" + e + u"Serial=4711" + e + u"XAPIToken=" + e + u"Name=A";
        struct Form {
            const char* name;
            std::string in, out;
        };
        const Form forms[] = {
            {"UTF-8", utf8(before), utf8(after)},
            {"UTF-8 BOM", "\xEF\xBB\xBF" + utf8(before), "\xEF\xBB\xBF" + utf8(after)},
            {"UTF-16 LE", utf16(before, true, true), utf16(after, true, true)},
            {"UTF-16 BE", utf16(before, false, true), utf16(after, false, true)},
            {"UTF-16 LE without BOM", utf16(before, true, false), utf16(after, true, false)},
            {"UTF-16 BE without BOM", utf16(before, false, false), utf16(after, false, false)},
        };
        for (const Form& f : forms) {
            SCOPED_TRACE(std::string(c.name) + ", " + f.name);
            Put(f.in);
            std::string copy;
            ASSERT_EQ(sys::ProfileBytesWithKeyEmptied(path_, u"XAPIToken", copy), sys::ProfileCopyResult::Copied);
            EXPECT_EQ(copy, f.out);
            EXPECT_EQ(copy.find("s3cr3t"), std::string::npos);
            EXPECT_EQ(Get(), f.in);
        }
    }
    // Mixed line ends in one file.
    Put("[u]\nA=1\rXAPIToken=one\r\nXAPIToken=two\nB=2");
    std::string copy;
    ASSERT_EQ(sys::ProfileBytesWithKeyEmptied(path_, u"XAPIToken", copy), sys::ProfileCopyResult::Copied);
    EXPECT_EQ(copy, "[u]\nA=1\rXAPIToken=\r\nXAPIToken=\nB=2");
}

// A copy that some reading would still find a token in is not handed out: here UTF-16 text
// without a mark whose odd last byte makes it look like 8-bit text.
TEST_F(ProfileFile, ACopyThatWouldKeepATokenIsRefused) {
    Put(std::string("[\0u\0]\0\n\0X\0A\0P\0I\0T\0o\0k\0e\0n\0=\0z\0\n\0\x01", 33));
    std::string copy = "stale";
    EXPECT_EQ(sys::ProfileBytesWithKeyEmptied(path_, u"XAPIToken", copy), sys::ProfileCopyResult::ValueRemains);
    EXPECT_TRUE(copy.empty());
}

} // namespace
