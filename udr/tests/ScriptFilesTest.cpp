// Script files into texts: decoding against Python's codecs (vectors from
// tools/udr_script_vectors.py), the size limit, extensions and the five-file cap.

#include "platform/sys/CodePage.h"
#include "udr/editors/ScriptFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Checks how script files become pairs of text and name. One test feeds hex-coded byte vectors
// straight to the decoder and compares error code and UTF-8 text. The others write real files into
// a per-test temporary folder and pass their paths to ReadScriptFiles, checking the returned code
// together with the pairs it filled in.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(ScriptFiles, DecodingMatchesPythonCodecs) {
    std::ifstream in(std::string(DRAVELIN_SOURCE_DIR) + "/udr/tests/ScriptDecodeVectors.txt");
    ASSERT_TRUE(in);
    std::string line;
    int cases = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        // Tab-separated fields: case name, input bytes in hex, expected code, expected UTF-8 text
        // in hex. An absent last field stays empty and so stands for empty text.
        std::string name, bytes, code, expected;
        std::getline(fields, name, '\t');
        std::getline(fields, bytes, '\t');
        std::getline(fields, code, '\t');
        std::getline(fields, expected, '\t');
        int got = -1;
        const CStr text = udr::DecodeScriptBytes(FromHex(bytes), got);
        EXPECT_EQ(got, std::stoi(code)) << name;
        EXPECT_EQ(sys::Utf16ToUtf8(text.Str()), FromHex(expected)) << name;
        ++cases;
    }
    // A vector file with no lines would otherwise pass without testing anything.
    EXPECT_GT(cases, 0);
}

class ScriptFileDir : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("udr_scripts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    CFileSpec Write(const std::string& name, const std::string& bytes) {
        const fs::path path = m_Dir / name;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return CFileSpec(CStr::FromUtf8(path.string()));
    }
    fs::path m_Dir;
};

TEST_F(ScriptFileDir, SizeLimitCountsBytesAfterTheMark) {
    // The three bytes of the UTF-8 mark are not counted: marked.py holds kMaxScriptBytes + 3 bytes
    // and still passes, while one more letter gives code 4 and no pair.
    struct { const char* name; std::string bytes; int code; std::size_t pairs; } cases[] = {
        {"limit.py", std::string(udr::kMaxScriptBytes, 'a'), 0, 1},
        {"over.py", std::string(udr::kMaxScriptBytes + 1, 'a'), 4, 0},
        {"marked.py", "\xEF\xBB\xBF" + std::string(udr::kMaxScriptBytes, 'a'), 0, 1},
        {"marked_over.py", "\xEF\xBB\xBF" + std::string(udr::kMaxScriptBytes + 1, 'a'), 4, 0},
    };
    for (const auto& c : cases) {
        std::vector<udr::ScriptPair> pairs;
        EXPECT_EQ(udr::ReadScriptFiles({Write(c.name, c.bytes)}, pairs), c.code) << c.name;
        ASSERT_EQ(pairs.size(), c.pairs) << c.name;
        if (!pairs.empty()) { EXPECT_EQ(pairs[0].first.Str().size(), udr::kMaxScriptBytes); }
    }
}

TEST_F(ScriptFileDir, SevenFilesGiveTheFirstFiveThatPass) {
    // Neither the .txt file nor the empty path yields a pair, an error or a used place among the
    // five.
    std::vector<CFileSpec> files{Write("notes.txt", "x"), CFileSpec()};
    for (int i = 0; i < 7; ++i)
        files.push_back(Write("s" + std::to_string(i) + (i % 2 ? ".PY" : ".pyw"), "print(" + std::to_string(i) + ")"));
    std::vector<udr::ScriptPair> pairs;
    EXPECT_EQ(udr::ReadScriptFiles(files, pairs), 0);
    ASSERT_EQ(pairs.size(), 5u);
    // s0 to s4 arrive in input order, named without extension; s5 and s6 are dropped while the
    // code stays 0.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pairs[i].second, CStr::FromUtf8("s" + std::to_string(i)));
        EXPECT_EQ(pairs[i].first, CStr::FromUtf8("print(" + std::to_string(i) + ")"));
    }
}

TEST_F(ScriptFileDir, LastFailureCountsAndGoodFilesStay) {
    std::vector<udr::ScriptPair> pairs;
    const int code = udr::ReadScriptFiles({Write("be.py", "\xFE\xFF\x00a"), CFileSpec(CStr::FromUtf8((m_Dir / "missing.py").string())),
                                           Write("ok.py", "a\rb"), Write("bom.py", "\xEF\xBB\xBF")},
                                          pairs);
    // The code comes from bom.py, which holds nothing but a mark, although ok.py succeeded before
    // it.
    EXPECT_EQ(code, 2);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].second, CStr(u"ok"));
    // A lone carriage return comes out as CR LF.
    EXPECT_EQ(pairs[0].first, CStr(u"a\r\nb"));
    pairs.clear();
    // With the missing file last the result is 1, so the last failure decides, not the highest
    // code.
    EXPECT_EQ(udr::ReadScriptFiles({Write("bom2.py", "\xEF\xBB\xBF"), CFileSpec(CStr::FromUtf8((m_Dir / "gone.py").string()))}, pairs), 1);
    EXPECT_TRUE(pairs.empty());
}

} // namespace
