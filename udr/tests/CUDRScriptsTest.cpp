// The script list's record (both versions, broken ones), its settings text with the CRC, and the
// part enumeration and names over five sub-reports.

#include "foundation/NMeta.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/CUDRScripts.h"
#include "udr/CUserDefReportType.h"
#include "udr/UDROutputPage.h"
#include "link/Crc16.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Shifting puts the lowest byte first whatever the host's byte order, so LE32(11) gives 0B 00 00
// 00. The expected records are built this way to stay independent of the writer under test.
std::string LE32(std::uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// The tagged text form, written out by hand.
std::string Text(const std::u16string& text) {
    std::string bytes = {char(0xE0), 1, 0};
    // The length is in bytes, not characters, and includes the closing NUL: the five characters of
    // "x = 1" give 2 * (5 + 1) = 12. The loop below appends that NUL to match, so the two must
    // change together.
    bytes += LE32(static_cast<std::uint32_t>(2 * (text.size() + 1)));
    for (char16_t c : text + u'\0') bytes += {char(c & 0xFF), char(c >> 8)};
    return bytes;
}

const std::u16string kFirstName = u"Leak rate";
const std::u16string kFirstText = u"import vht\nprint(1)\n";
const std::u16string kSecondName = u"Überdruck °C";
const std::u16string kSecondText = u"x = 1";

// Lays out the version byte at offset 0, the entry count at 1, the next id at 5 and the first
// entry's id at 9. The broken-record test patches these offsets by number, so a change of the
// header or its order must be carried over there.
std::string Golden(std::uint8_t version) {
    std::string bytes(1, char(version));
    bytes += LE32(2) + LE32(3);
    // Only version 2 ends an entry with its flag. The ids 1 and 2 agree with the next id 3 in the
    // header.
    bytes += LE32(1) + Text(kFirstName) + Text(kFirstText) + (version >= 2 ? LE32(1) : "");
    bytes += LE32(2) + Text(kSecondName) + Text(kSecondText) + (version >= 2 ? LE32(1) : "");
    return bytes;
}

// Uses EXPECT rather than ASSERT because a fatal assertion returns without a value and cannot
// stand in a function that returns a string.
std::string Write(const CUDRScripts& scripts) {
    std::ostringstream out;
    EXPECT_TRUE(scripts.WriteToStream(out));
    return out.str();
}

bool Read(CUDRScripts& scripts, const std::string& bytes) {
    std::istringstream in(bytes);
    return scripts.ReadFromStream(in);
}

TEST(UDRScripts, WritesVersion2AndReadsVersion1WithFlagsOne) {
    CUDRScripts scripts;
    EXPECT_EQ(scripts.AddScript(CStr(kFirstName), CStr(kFirstText)), 1);
    EXPECT_EQ(scripts.AddScript(CStr(kSecondName), CStr(kSecondText)), 2);
    // Comparing with bytes written out by hand catches a change that the writer and the reader
    // make alike, which a round trip would let through.
    EXPECT_EQ(Write(scripts), Golden(2));

    CUDRScripts old;
    ASSERT_TRUE(Read(old, Golden(1)));
    ASSERT_EQ(old.GetScripts().size(), 2u);
    // The version 1 bytes hold no flag, so this 1 is the reader's own default.
    EXPECT_EQ(old.GetScripts()[1].flag, 1);
    EXPECT_EQ(old.GetName(2), CStr(kSecondName));
    EXPECT_EQ(old.GetText(1), CStr(kFirstText));
    EXPECT_EQ(Write(old), Golden(2)) << "written back as version 2";
}

TEST(UDRScripts, ABrokenRecordResetsTheListAndFails) {
    const std::string good = Golden(2);
    std::string tooMany = good;
    tooMany.replace(1, 4, LE32(3));  // one entry more than the bytes hold
    std::string overMaximum = good;
    overMaximum.replace(1, 4, LE32(11));
    std::string hugeCount = good;
    // The same four bytes read as -1 if taken as signed, so both a negative and a huge count are
    // covered by this one record.
    hugeCount.replace(1, 4, LE32(0xFFFFFFFFu));
    // Ten bytes reach past the last flag, which takes four, and six bytes into the second text, so
    // its stated length runs beyond the end of the data.
    const std::string cutText = good.substr(0, good.size() - 10);
    // Ids at the top of their range leave no next id to hand out.
    std::string lastNextId = good;
    lastNextId.replace(5, 4, LE32(0x7FFFFFFFu));
    std::string lastId = good;
    lastId.replace(9, 4, LE32(0x7FFFFFFFu));
    std::string idBelowTheLast = good;  // its successor would be the top
    idBelowTheLast.replace(9, 4, LE32(0x7FFFFFFEu));
    for (const std::string& bytes : {tooMany, overMaximum, hugeCount, cutText, lastNextId, lastId, idBelowTheLast}) {
        CUDRScripts scripts;
        // The entry put in beforehand makes the checks below meaningful: an empty list and a next
        // id of 1 can then come only from the reset, not from a list that was never filled.
        scripts.AddScript(u"kept?", u"no");
        EXPECT_FALSE(Read(scripts, bytes));
        EXPECT_TRUE(scripts.GetScripts().empty());
        EXPECT_EQ(scripts.GetNextId(), 1);
    }
}

TEST(UDRScripts, IdsAreNeverReusedAndTheNextIdSurvivesARecord) {
    CUDRScripts scripts(3);
    EXPECT_EQ(scripts.AddScript(u"a", u"1"), 1);
    EXPECT_EQ(scripts.AddScript(u"b", u"2"), 2);
    EXPECT_TRUE(scripts.RemoveScript(2));
    EXPECT_FALSE(scripts.RemoveScript(2));
    // Zero is what AddScript returns when it refuses, so it must not match an entry.
    EXPECT_FALSE(scripts.RemoveScript(0));
    EXPECT_EQ(scripts.AddScript(u"c", u"3"), 3);
    CUDRScripts loaded(3);
    ASSERT_TRUE(Read(loaded, Write(scripts)));
    // Entries 1 and 3 are left, and the record's next id of 4 follows the highest one handed out,
    // not the number of entries.
    EXPECT_EQ(loaded.GetNextId(), 4);
    EXPECT_FALSE(loaded.Contains(2));
    EXPECT_EQ(loaded.GetName(2), CStr());
    EXPECT_EQ(loaded.AddScript(u"d", u"4"), 4);
    // The list holds ids 1, 3 and 4 by now, which fills the maximum of three given to the
    // constructor.
    EXPECT_EQ(loaded.AddScript(u"full", u""), 0) << "the maximum holds";
    EXPECT_EQ(loaded.GetScripts().size(), 3u);
}

TEST(UDRScripts, AListWhoseIdsNearTheTopStillReadsBackAsWritten) {
    CUDRScripts scripts;
    // This id leaves 0x7FFFFFFE as the next one. Handing that out would make 0x7FFFFFFF the next,
    // which the reader refuses, so both ways of adding must stop here for the list to stay
    // readable.
    ASSERT_TRUE(scripts.AddEntry({0x7FFFFFFD, u"high", u"x", 1}));
    EXPECT_FALSE(scripts.AddEntry({0x7FFFFFFE, u"higher", u"y", 1})) << "would leave the top as the next id";
    EXPECT_EQ(scripts.AddScript(u"more", u"z"), 0) << "no id left below the top";
    CUDRScripts loaded;
    ASSERT_TRUE(Read(loaded, Write(scripts)));
    EXPECT_EQ(Write(loaded), Write(scripts));
}

TEST(UDRScripts, MentionsAreQuotedCaseSensitiveWords) {
    CUDRScripts scripts;
    const std::int32_t id = scripts.AddScript(u"s", u"r = vht.report('BET', 0)\n");
    EXPECT_TRUE(scripts.ScriptMentions(id, u"BET"));
    EXPECT_FALSE(scripts.ScriptMentions(id, u"bet"));
    // BE stands in the script only as the start of 'BET', so a plain substring search would
    // wrongly find it.
    EXPECT_FALSE(scripts.ScriptMentions(id, u"BE"));
    EXPECT_FALSE(scripts.ScriptMentions(id + 1, u"BET"));
}

TEST(UDRScripts, SettingsTextCarriesTheCrcOfTheTextsStreamBytes) {
    const std::string check = "123456789";
    // The usual check string ties the routine to the CRC-16 with polynomial 0x1021 and start value
    // 0, the one Python's crc_hqx computes, before the values for the scripts are compared.
    EXPECT_EQ(Crc16Update(reinterpret_cast<const std::uint8_t*>(check.data()), check.size(), 0), 0x31C3);
    // binascii.crc_hqx(stream bytes, 0) of the same texts, computed once with Python.
    EXPECT_EQ(ScriptTextCrc(CStr(kFirstText)), 0x8E0C);
    EXPECT_EQ(ScriptTextCrc(CStr(kSecondText)), 0x8B99);
    CUDRScripts scripts;
    // The percent sign in the name shows that it is inserted as text and not itself read as a
    // format.
    scripts.AddScript(u"Leak 100%s", CStr(kFirstText));
    EXPECT_EQ(CUDRScripts::MakeEntryText(1, scripts.GetScripts()[0]), CStr(u"[1] Leak 100%s (8E0C)"));

    RegisterUDRDescriptors();
    const NMeta::STypeValue tree = Describe(scripts);
    ASSERT_EQ(tree.Values.size(), 1u);
    EXPECT_EQ(tree.Values[0].Raw, CStr(u"[1] Leak 100%s (8E0C)"));
    EXPECT_EQ(tree.Values[0].Label, CStr(res::IDS_UDR_SCRIPT_LABEL));
}

UDRSubReports Holders() {
    UDRSubReports subs;
    for (auto& sub : subs) sub = std::make_shared<CUDRSubReport>();
    return subs;
}

std::shared_ptr<SUDRGraph> Graph(const char16_t* title) {
    auto g = std::make_shared<SUDRGraph>();
    g->title = title;
    return g;
}
std::shared_ptr<SUDRTable> Table(const char16_t* title) {
    auto t = std::make_shared<SUDRTable>();
    t->title = title;
    return t;
}

TEST(UDRParts, ItemsAreCountedAcrossTheFiveHoldersAndNamedByTitleAndKind) {
    UDRSubReports subs = Holders();
    subs[0]->AddGraph(Graph(u"T"));
    subs[2]->AddTable(Table(u"T"));
    subs[2]->AddTable(Table(u"Alone"));
    subs[4]->AddTable(Table(u"T"));
    auto failed = std::make_shared<SUDROutput>();
    failed->title = u"T";
    subs[4]->AddOutput(failed);
    EXPECT_EQ(CUserDefReportType::CountOutputItems(subs), 5);
    // Index 3 counts on through the holders: the graph in holder 0, two tables in holder 2, then
    // the table in holder 4. The empty holders 1 and 3 take up no index.
    EXPECT_EQ(CUserDefReportType::GetOutputItem(subs, 3).GetKind(), 2);
    EXPECT_EQ(CUserDefReportType::GetOutputItem(subs, 5).GetKind(), 4) << "past the end";
    EXPECT_EQ(CUserDefReportType::GetOutputItem(subs, -1).GetKind(), 4);

    const CStr graph(res::IDS_UDR_KIND_GRAPH), table(res::IDS_UDR_KIND_TABLE);
    // A title used once stands alone. A shared title gets its kind, and a number only if that kind
    // occurs more than once under it, counted across holders: the tables in holders 2 and 4 become
    // 1 and 2. The output record has no kind text, which leaves the brackets empty.
    const CStr expected[] = {u"T (" + graph + u")", u"T (" + table + u" 1)", CStr(u"Alone"), u"T (" + table + u" 2)",
                             CStr(u"T ()")};
    for (int n = 0; n < 5; ++n) EXPECT_EQ(CUserDefReportType::MakePartName(subs, n), expected[n]) << n;
    EXPECT_EQ(GetKindText(3), CStr(res::IDS_UDR_KIND_SUMMARY));
    EXPECT_EQ(GetKindText(0), CStr());
}

} // namespace
