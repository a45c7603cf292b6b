/*
 * Checks reading and writing of the collected data header, and the model code and start time
 * accessors. Small helpers build headers byte by byte in an untagged layout and in versions 2, 3
 * and 5. Each one is read into a sample, compared field by field, then written and read again to
 * compare the bytes. The sample's own getters are checked too, since they expose the same storage.
 */
#include "datafiles/CollectedDataBase.h"

#include "datafiles/tests/SmallSample.h"
#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Low byte first: 300 (0x012C) becomes 2C 01.
std::string CdU16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
// Writes a three-byte tag, a 32-bit length in bytes that includes the terminator, then the UTF-16
// units. "M" has length (1 + 1) * 2 = 4 and takes 11 bytes in all. An empty text has length 0 and
// no terminator.
std::string CdTagged(const std::u16string& text) {
    std::string s = Bytes({0xE0, 1, 0});
    const std::uint32_t n = text.empty() ? 0 : static_cast<std::uint32_t>((text.size() + 1) * 2);
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    for (char16_t c : text) s += CdU16(c);
    if (!text.empty()) s += CdU16(0);
    return s;
}
// A stamp of 2024-03-05 with its nine 16-bit fields.
std::string CdStamp(unsigned day) {
    // The day is the fourth field, and the sixth counts years from 1900, so 124 is 2024.
    return CdU16(1) + CdU16(2) + CdU16(3) + CdU16(day) + CdU16(2) + CdU16(124) + CdU16(0) + CdU16(64) + CdU16(0);
}

TEST(CollectedDataBase, HeaderVersionsFromHandBuiltBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::uint16_t port;
        std::u16string modelId, aux, serial, note, headerText;
        std::uint32_t stamp0;
    };
    // The option flag comes first, then the start stamp. The two stamps differ in their day, so
    // mixing them up would show in the start time check.
    const std::string times = CdU16(1) + CdStamp(5) + CdStamp(6);
    // The untagged layout starts directly with the model code and stores the serial number in 24
    // bytes, 5 characters plus 19 zeros. It has no port, model id or auxiliary text. Version 3
    // appends two 32-bit values and a stamp; version 5 also puts a note before the times and a
    // text at the end.
    const std::vector<Case> cases = {
        {"untagged", Bytes({'K'}) + CdU16(7) + "SN-42" + std::string(19, '\0') + times, 0, u"", u"", u"SN-42",
         u"keep", u"", 0},
        {"v2", Bytes({0xE0, 2, 0, 'K'}) + CdU16(7) + CdU16(3) + CdTagged(u"M") + CdTagged(u"A") + CdTagged(u"S") +
                   times,
         3, u"M", u"A", u"S", u"keep", u"", 0},
        {"v3", Bytes({0xE0, 3, 0, 'K'}) + CdU16(7) + CdU16(3) + CdTagged(u"M") + CdTagged(u"A") + CdTagged(u"S") +
                   times + Bytes({9, 0, 0, 0, 8, 0, 0, 0}) + CdStamp(7),
         3, u"M", u"A", u"S", u"keep", u"", 9},
        {"v5", Bytes({0xE0, 5, 0, 'K'}) + CdU16(7) + CdU16(3) + CdTagged(u"M") + CdTagged(u"A") + CdTagged(u"S") +
                   CdTagged(u"Note") + times + Bytes({9, 0, 0, 0, 8, 0, 0, 0}) + CdStamp(7) + CdTagged(u"Head"),
         3, u"M", u"A", u"S", u"Note", u"Head", 9},
    };
    for (const Case& c : cases) {
        SmallSample sample(CFileSpec(), 0);
        // These presets show what reading does with fields the layout lacks: the note survives,
        // while the header text is emptied and the first stamp value becomes 0.
        sample.data.SetHeaderNote(u"keep");
        sample.data.SetHeaderText(u"old");
        sample.data.SetStampValues(5, 5);
        std::istringstream in(c.bytes);
        ASSERT_TRUE(sample.data.ReadHeader(in)) << c.name;
        // The reader must consume exactly the header, with nothing left over.
        EXPECT_EQ(in.peek(), EOF) << c.name;
        EXPECT_EQ(sample.data.GetModelCode(), u'K') << c.name;
        EXPECT_EQ(sample.data.GetInstrumentNumber(), 7) << c.name;
        EXPECT_EQ(sample.data.GetPortNumber(), c.port) << c.name;
        EXPECT_EQ(sample.data.GetModelId(), CStr(c.modelId)) << c.name;
        EXPECT_EQ(sample.data.GetAuxiliaryText(), CStr(c.aux)) << c.name;
        EXPECT_EQ(sample.data.GetSerialNumber(), CStr(c.serial)) << c.name;
        EXPECT_EQ(sample.data.GetHeaderNote(), CStr(c.note)) << c.name;
        EXPECT_EQ(sample.data.GetHeaderText(), CStr(c.headerText)) << c.name;
        EXPECT_EQ(sample.data.GetStampValues()[0], c.stamp0) << c.name;
        EXPECT_EQ(sample.data.GetOptionFlag(), 1) << c.name;
        EXPECT_EQ(sample.data.GetStartTime().GetTm().tm_mday, 5) << c.name;
        // The sample base reads the same storage under its own names.
        EXPECT_EQ(sample.GetDataWord1(), 7) << c.name;
        EXPECT_EQ(sample.GetDataWord2(), 1) << c.name;
        EXPECT_EQ(sample.GetDataText(), CStr(c.serial)) << c.name;
        EXPECT_EQ(sample.GetPortLetter(), u'K') << c.name;
        // Written back as version 5 and read again equal.
        std::ostringstream out;
        ASSERT_TRUE(sample.data.WriteHeader(out));
        EXPECT_EQ(out.str().substr(0, 3), Bytes({0xE0, 5, 0}));
        SmallSample copy(CFileSpec(), 0);
        std::istringstream again(out.str());
        ASSERT_TRUE(copy.data.ReadHeader(again));
        std::ostringstream out2;
        copy.data.WriteHeader(out2);
        // Comparing bytes also covers written fields that have no check above.
        EXPECT_EQ(out2.str(), out.str()) << c.name;
    }
    SmallSample sample(CFileSpec(), 0);
    // In the version 5 case 30 bytes end exactly after the auxiliary text: 8 for tag, code and two
    // numbers, then 11 for each of two texts. The serial number is missing, so reading must fail.
    std::istringstream cut(cases[3].bytes.substr(0, 30));
    EXPECT_FALSE(sample.data.ReadHeader(cut));
}

TEST(CollectedDataBase, ModelCodeLettersAndTexts) {
    SmallSample sample(CFileSpec(), 0);
    EXPECT_EQ(sample.data.GetModelCodeByte(), 0x20);
    // Codes below 32 map to code + 65, so 2 gives 'C' and 31 gives '`'. The printable codes tried
    // here stay as they are, and 127 and 200 give 'Z'.
    for (const auto& [code, letter] : std::vector<std::pair<std::uint8_t, char16_t>>{
             {2, u'C'}, {'U', u'U'}, {200, u'Z'}, {31, u'`'}, {126, u'~'}, {127, u'Z'}})  {
        sample.data.SetModelCode(code);
        EXPECT_EQ(sample.data.GetModelCode(), letter) << int(code);
    }
    // A start time that was never set gives an empty text, not a formatted default date.
    EXPECT_TRUE(sample.data.GetStartTimeText().IsEmpty());
    sample.data.SetStartTime(1700000000);
    EXPECT_FALSE(sample.data.GetStartTimeText().IsEmpty());
    EXPECT_EQ(sample.GetDataTimeStamp1(), sample.data.GetStartTime());
}

} // namespace
