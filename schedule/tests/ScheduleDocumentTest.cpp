// The schedule file: its sections, segments and blocks written to a real container and read
// back by a new document; the collected data's rules for records and blocks; the sample
// information's versions; unique names.

#include "datafiles/CSampleLog.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/RawSection.h"
#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/ScheduleDocuments.h"
#include "schedule/document/ScheduleKinds.h"
#include "schedule/tests/TestSteps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

// A recording record as the unit sends it: index, n, last flag, sequence, c, unused, points.
std::string SchedRecord(std::uint16_t index, std::uint16_t n, bool last, std::uint16_t sequence, std::uint16_t c,
                        std::uint32_t firstTime = 0) {
    std::string r;
    auto u16 = [&r](std::uint16_t v) {
        r.push_back(char(v & 0xFF));
        r.push_back(char(v >> 8));
    };
    // Six little-endian 16-bit values make a 12-byte header. With the points behind it a record
    // has 12 + c * (4 + 4 * n) bytes, so 100 points of ten values take 4,412.
    for (std::uint16_t v : {index, n, std::uint16_t(last ? 1 : 0), sequence, c, std::uint16_t(0)}) u16(v);
    for (std::uint16_t p = 0; p < c; ++p) {
        // Points are 1000 apart, and value k of point p is p + k / 2. A test can therefore work
        // out each point it reads back.
        const std::uint32_t t = firstTime + p * 1000u;
        for (int b = 0; b < 4; ++b) r.push_back(char((t >> (8 * b)) & 0xFF));
        for (std::uint16_t k = 0; k < n; ++k) {
            const float v = float(p) + 0.5f * float(k);
            char bytes[4];
            std::memcpy(bytes, &v, 4);
            r.append(bytes, 4);
        }
    }
    return r;
}

// Tests either work on a named file, to close and reopen it, or take a Fresh schedule when only
// its sections matter. Registering the test steps lets scripts with those steps be read back.
class ScheduleDocumentTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        teststeps::RegisterTestSteps();
        manager->RegisterApplicationName(1620, u"Dravelin");
    }
    CFileSpec File(const char* name) const { return Spec(dir / name); }
    // A schedule on a new file, for what needs its sections alone.
    std::unique_ptr<CScrSample> Fresh(const char* name = "fresh.KRX-412") {
        auto schedule = std::make_unique<CScrSample>(1, File(name), VHI_EXCLUSIVE, false);
        EXPECT_TRUE(schedule->GetScrCollectedData());
        return schedule;
    }
    ScopedStepRegistries registries;
    ScopedDataObjectRegistry types;
};

TEST_F(ScheduleDocumentTest, EditedScheduleSavedAndReopenedReadsBackEqual) {
    const CFileSpec file = File("service.KRX-412");
    {
        // The document is closed at the end of the block, so everything checked further down has
        // come back from the file.
        CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
        ASSERT_TRUE(schedule.IsOpen());
        EXPECT_EQ(schedule.GetScrSampleInfo()->GetUserLabel(1), CStr(u"Test"));
        EXPECT_EQ(schedule.GetConditions()->GetComment(), CStr(u"Script Test Conditions"));
        schedule.GetScrSampleInfo()->SetUserValue(1, u"Leak check");
        schedule.GetScrSampleInfo()->count = 120;
        schedule.GetScrSampleInfo()->confirmFlag = 1;
        schedule.GetConditions()->SetComment(u"Leak conditions");
        schedule.GetConditions()->GetScript().InsertStep(std::make_unique<teststeps::TextStep>(u"first"), 0);
        schedule.GetReportOptions()->SetComment(u"Leak reports");
        CScrCollectedData& data = *schedule.GetScrCollectedData();
        data.SetRunText(u"Run 7");
        data.SetStepValue(42, 3);
        // 3000 points of ten values: blocks of 1281, 1281 and 438.
        for (std::uint16_t s = 0; s < 30; ++s) ASSERT_TRUE(data.AddDataRecord(SchedRecord(2, 10, true, s, 100, s * 100000u)));
        EXPECT_EQ(data.GetTable(2).GetBlocks().size(), 3u);
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    {
        CSubsetFile raw(file, Key(dir / "service.KRX-412"), 1);
        const auto ids = raw.GetSectionIds();
        // 2000 to 2002 are the three data blocks, 3100 and 3101 the segments of the script and the
        // report list.
        for (std::uint16_t id : {1620, 1051, 1621, 1622, 1054, 2000, 2001, 2002, 3100, 3101}) EXPECT_TRUE(ids.count(id)) << id;
    }

    CScrSample again(1, file, VHI_EXCLUSIVE, false);
    ASSERT_TRUE(again.IsOpen());
    EXPECT_FALSE(again.ReadFailed());
    EXPECT_EQ(again.GetScrSampleInfo()->GetUserValue(1), CStr(u"Leak check"));
    EXPECT_EQ(again.GetScrSampleInfo()->count, 120);
    EXPECT_EQ(again.GetScrSampleInfo()->confirmFlag, 1);
    EXPECT_EQ(again.GetConditions()->GetComment(), CStr(u"Leak conditions"));
    ASSERT_EQ(again.GetConditions()->GetScript().GetStepCount(), 1);
    EXPECT_EQ(again.GetReportOptions()->GetComment(), CStr(u"Leak reports"));
    CScrCollectedData& data = *again.GetScrCollectedData();
    EXPECT_EQ(data.GetRunText(), CStr(u"Run 7"));
    EXPECT_EQ(data.GetStepValue(42), 3);
    // A step that was never stored reads as 0 and is not an error.
    EXPECT_EQ(data.GetStepValue(43), 0);
    CScrCollTableData& table = data.GetTable(2);
    ASSERT_EQ(table.GetTotalPoints(), 3000u);
    ASSERT_EQ(table.GetBlocks().size(), 3u);
    EXPECT_EQ(table.GetBlocks()[0].points, 1281);
    EXPECT_EQ(table.GetBlocks()[2].points, 438);
    const SScrPointView p = table.GetPoint(2999);
    ASSERT_TRUE(p.IsValid());
    // Point 2999 is the last of record 29: 2,900,000 + 99,000. Its value 4 is 99 + 4 / 2 = 101,
    // read from the third block.
    EXPECT_EQ(p.Time(), 29u * 100000u + 99000u);
    EXPECT_FLOAT_EQ(p.Value(4), 99.0f + 2.0f);
    // Time 100,000 belongs to the first point of the second record, index 100. A time past the end
    // gives the total, 3000, which is one past the last point.
    EXPECT_EQ(table.FindPointAtTime(100000u), 100u);
    EXPECT_EQ(table.FindPointAtTime(0xFFFFFFFFu), 3000u);
    const auto columns = table.ExportColumns();
    // The time column comes first, then the ten values.
    ASSERT_EQ(columns.size(), 11u);
    ASSERT_EQ(columns[0].size(), 3000u);
    // The exported time is a thousandth of the stored one: point 101 lies at 101,000 and shows
    // 101.
    EXPECT_FLOAT_EQ(columns[0][101], 101.0f);
    EXPECT_FLOAT_EQ(columns[10][1], 1.0f + 4.5f);
}

TEST_F(ScheduleDocumentTest, SegmentIdsStayOnRepeatedWritesAndPartsTravelBetweenFiles) {
    const CFileSpec file = File("a.KRX-412");
    CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
    ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    const std::uint16_t first = schedule.GetConditions()->GetScriptSegmentId();
    EXPECT_EQ(first, schedulefile::kSegmentBase);
    ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    // The id given at the first save is used again. The report list's segment directly follows it,
    // so a new id on each save would run into it.
    EXPECT_EQ(schedule.GetConditions()->GetScriptSegmentId(), first);
    EXPECT_EQ(schedule.GetReportOptions()->GetListSegmentId(), first + 1);

    // A conditions file of its own, imported into the schedule: each keeps its own segment.
    const CFileSpec sac = File("b.SAC-412");
    {
        // The conditions stand alone here, without a schedule around them, and save as a file of
        // their own.
        CScrAnalysisCond alone(1, sac, VHI_EXCLUSIVE);
        ASSERT_TRUE(alone.IsOpen());
        alone.SetComment(u"Alone");
        alone.GetScript().InsertStep(std::make_unique<teststeps::TextStep>(u"x"), 0);
        alone.GetScript().InsertStep(std::make_unique<teststeps::TextStep>(u"y"), 1);
        ASSERT_TRUE(alone.SaveAs(CFileSpec()));
        // The save also sets file attributes: attribute 2 holds the kind and attribute 4 the
        // comment.
        EXPECT_EQ(alone.GetSubsetFile()->GetAttribute(2), CStr(u"AnlCond"));
        EXPECT_EQ(alone.GetSubsetFile()->GetAttribute(4), CStr(u"Alone"));
    }
    ASSERT_TRUE(schedule.GetConditions()->LoadFromFileSpec(sac, 2));
    EXPECT_EQ(schedule.GetConditions()->GetComment(), CStr(u"Alone"));
    EXPECT_EQ(schedule.GetConditions()->GetScript().GetStepCount(), 2);
    // The import took the comment and both steps but not the segment id. The schedule goes on
    // using its own segment.
    EXPECT_EQ(schedule.GetConditions()->GetScriptSegmentId(), first);
}

TEST_F(ScheduleDocumentTest, RecordsBecomePointsOnce) {
    struct Step {
        std::uint16_t sequence, count;
        bool last;
        std::uint32_t total;
    };
    // Repeats add only new points; after the last flag the same sequence number counts as new;
    // another sequence restarts the count.
    const std::vector<Step> steps = {{0, 3, false, 3}, {0, 5, false, 5}, {0, 5, true, 5}, {0, 2, false, 7},
                                     {0, 2, false, 7}, {1, 2, false, 9}, {1, 4, false, 11}, {4, 1, false, 12}};
    auto schedule = Fresh();
    CScrCollectedData& data = *schedule->GetScrCollectedData();
    // The totals come about like this: 3 points, then 5 of the same sequence add 2, and the repeat
    // with the last flag adds none. Sequence 0 then starts afresh with 2, giving 7, and its repeat
    // adds nothing. Sequence 1 brings 2 and then 2 more, and sequence 4 one: 12.
    for (const Step& s : steps) {
        data.AddDataRecord(SchedRecord(5, 2, s.last, s.sequence, s.count));
        EXPECT_EQ(data.GetTable(5).GetTotalPoints(), s.total) << s.sequence << "/" << s.count;
    }
    // Bad records: index out of range, points missing, another value count.
    EXPECT_FALSE(data.AddDataRecord(SchedRecord(128, 2, false, 9, 1)));
    std::string shortRecord = SchedRecord(5, 2, false, 9, 3);
    // Three points of two values need 48 bytes. With 47 the record is refused as a whole,
    // including the two points that are complete.
    shortRecord.resize(shortRecord.size() - 1);
    EXPECT_FALSE(data.AddDataRecord(shortRecord));
    // Table 5 already holds points of two values, and a table does not mix value counts.
    EXPECT_FALSE(data.AddDataRecord(SchedRecord(5, 3, false, 9, 1)));
    EXPECT_FALSE(data.AddDataRecord("short"));
    EXPECT_EQ(data.GetTable(5).GetTotalPoints(), 12u);
    // An index out of range answers with table 0, so the reference returned is valid for a bad
    // index too.
    EXPECT_EQ(&data.GetTable(200), &data.GetTable(0));
}

TEST_F(ScheduleDocumentTest, BlockHoldsTwelveEightyOnePointsOfTenValues) {
    auto schedule = Fresh();
    CScrCollectedData& data = *schedule->GetScrCollectedData();
    // 1281 points fill the first block exactly, and no second one is opened ahead of need.
    data.AddDataRecord(SchedRecord(0, 10, false, 0, 1281));
    EXPECT_EQ(data.GetTable(0).GetBlocks().size(), 1u);
    // The same sequence with one point more: 1281 are known already, and the single new one opens
    // block 2001.
    data.AddDataRecord(SchedRecord(0, 10, false, 0, 1282));
    ASSERT_EQ(data.GetTable(0).GetBlocks().size(), 2u);
    EXPECT_EQ(data.GetTable(0).GetBlocks()[1].id, 2001);
    EXPECT_EQ(data.GetTable(0).GetBlocks()[1].points, 1);
    // Another table's next block follows the highest id in use.
    data.AddDataRecord(SchedRecord(1, 1, false, 0, 1));
    EXPECT_EQ(data.GetTable(1).GetBlocks()[0].id, 2002);
}

// A block entry that names a section outside the block range, or a block another entry names,
// reads as damaged; the save that follows writes no block over another section.
TEST_F(ScheduleDocumentTest, ADamagedBlockTableReadsAsDamagedAndTheSaveKeepsOtherSections) {
    struct Case {
        const char* name;
        std::uint16_t from, to;  // the entry of the third block changes its id
    };
    const std::uint16_t collected = schedulefile::kCollectedDataId;
    // Each case changes the third entry, id 2002, to an id it must not have: another section's,
    // one on either side of the block range, or one that the first entry already uses.
    for (const Case& c : {Case{"the collected data's own id", 2002, collected}, Case{"past the block range", 2002, 3000},
                          Case{"below the block range", 2002, 1999}, Case{"an id named twice", 2002, 2000}}) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("damaged-") + std::to_string(c.to) + ".KRX-412";
        const CFileSpec file = File(name.c_str());
        {
            CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
            for (std::uint16_t s = 0; s < 30; ++s)
                ASSERT_TRUE(schedule.GetScrCollectedData()->AddDataRecord(SchedRecord(2, 10, true, s, 100, s * 100000u)));
            ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
        }
        std::map<std::uint16_t, std::string> before;
        {
            CSubsetFile raw(file, Key(dir / name), 2);
            // Set right after opening, before any section is read or written. The document's own
            // segments begin at the same id.
            raw.SetFirstStreamId(schedulefile::kSegmentBase);
            RawSection data(collected);
            ASSERT_TRUE(raw.ReadSection(data));
            // The third entry of table 2: id 2002 with 438 points.
            const std::string entry = {char(c.from & 0xFF), char(c.from >> 8), char(438 & 0xFF), char(438 >> 8)};
            // The entry is found by its four bytes, id then point count. 2002 and 438 are D2 07 B6
            // 01.
            const std::size_t at = data.bytes.find(entry);
            ASSERT_NE(at, std::string::npos);
            // Only the two id bytes are overwritten. The length and the point count stay, so the
            // id alone makes the table damaged.
            data.bytes[at] = char(c.to & 0xFF);
            data.bytes[at + 1] = char(c.to >> 8);
            ASSERT_TRUE(raw.WriteSubset(data));
            // Taken after the damage was written, so the later comparison holds the save against
            // the damaged file and not against the good one.
            before = ReadableSections(raw);
            ASSERT_TRUE(before.count(2000) && before.count(2001) && before.count(2002));
        }
        std::uint16_t logId = 0;
        {
            CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
            ASSERT_TRUE(schedule.IsOpen());
            EXPECT_TRUE(schedule.ReadFailed());
            ASSERT_TRUE(schedule.GetSampleLog());
            logId = schedule.GetSampleLog()->GetSubsetId();
            // The damaged table is read as empty rather than in part, so no point can be fetched
            // from the wrong section.
            EXPECT_EQ(schedule.GetScrCollectedData()->GetTable(2).GetTotalPoints(), 0u);
            EXPECT_FALSE(schedule.GetScrCollectedData()->GetTable(2).GetPoint(0).IsValid());
            // Its save is refused: the defaults it shows would replace the unread sections.
            EXPECT_EQ(schedule.SaveInPlace(), 0);
            EXPECT_EQ(schedule.SaveToFileSpec(file), 0);
        }
        CSubsetFile raw(file, Key(dir / name), 1);
        raw.SetFirstStreamId(schedulefile::kSegmentBase);
        // Every section as it was, the damaged table and the sample log included.
        const auto after = ReadableSections(raw);
        EXPECT_EQ(after, before);
        EXPECT_TRUE(after.count(logId));
        // A second opening finds the same damage, which shows that the refused saves did not
        // replace it with defaults.
        CScrSample again(1, file, VHI_EXCLUSIVE, false);
        EXPECT_TRUE(again.ReadFailed());
    }
}

// A point asked for past the count: past a block's count its first point, past the table's
// total the first point of the last block.
TEST_F(ScheduleDocumentTest, PointsPastTheCountAreTheFirstOfTheirBlock) {
    auto schedule = Fresh();
    CScrCollectedData& data = *schedule->GetScrCollectedData();
    // 1283 points of ten values, the first at time 5000, make a full block and one of two points.
    ASSERT_TRUE(data.AddDataRecord(SchedRecord(0, 10, false, 0, 1283, 5000)));
    CScrCollTableData& table = data.GetTable(0);
    ASSERT_EQ(table.GetBlocks().size(), 2u);  // 1281 and 2 points
    struct Case {
        std::uint32_t asked;
        std::uint32_t time;  // of the point answered
    };
    // Point 1282 is the second of the last block, at 1,287,000. 1283 is past the total and falls
    // back to that block's first point, 1281, at 1,286,000. The largest index ends there too.
    for (const Case& c : {Case{0, 5000}, Case{1282, 5000 + 1282 * 1000}, Case{1283, 5000 + 1281 * 1000},
                          Case{0xFFFFFFFF, 5000 + 1281 * 1000}}) {
        const SScrPointView p = table.GetPoint(c.asked);
        ASSERT_TRUE(p.IsValid()) << c.asked;
        EXPECT_EQ(p.Time(), c.time) << c.asked;
    }
    // The block is taken by its id and count straight from the collected data, to test its own
    // limit apart from the table's. Index 1281 is one past its last point.
    CScrCollDataBlock block(2000, 1281, &data);
    ASSERT_EQ(block.GetPointCount(), 1281);
    EXPECT_EQ(block.GetPointView(1281).Time(), 5000u);
    EXPECT_EQ(block.GetPointView(0xFFFF).Time(), 5000u);
    // Without a block there is no first point to fall back to, so the view is invalid. Callers
    // have to check IsValid.
    EXPECT_FALSE(Fresh("empty.KRX-412")->GetScrCollectedData()->GetTable(3).GetPoint(0).IsValid());
}

// After a record with the last flag the stored sequence is the next one, and it survives a
// save; a repeat of the finished sequence then starts a new one.
TEST_F(ScheduleDocumentTest, TheSequenceAfterALastFlagIsStored) {
    const CFileSpec file = File("sequence.KRX-412");
    {
        CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
        CScrCollectedData& data = *schedule.GetScrCollectedData();
        ASSERT_TRUE(data.AddDataRecord(SchedRecord(4, 2, true, 7, 3)));
        // The last flag moves the stored sequence from 7 to 8 and sets the points taken back to 0.
        EXPECT_EQ(data.GetSequence(4), 8);
        EXPECT_EQ(data.GetTaken(4), 0);
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    CScrSample again(1, file, VHI_EXCLUSIVE, false);
    CScrCollectedData& data = *again.GetScrCollectedData();
    EXPECT_EQ(data.GetSequence(4), 8);
    ASSERT_TRUE(data.AddDataRecord(SchedRecord(4, 2, false, 7, 2)));
    // The stored sequence is 8, so a record numbered 7 does not match it. Both its points are new,
    // 3 + 2, and 7 becomes the stored sequence again.
    EXPECT_EQ(data.GetTable(4).GetTotalPoints(), 5u);
    EXPECT_EQ(data.GetSequence(4), 7);
}

// With the block range used up a table's further points are dropped with one warning per table.
TEST_F(ScheduleDocumentTest, RunningOutOfBlockIdsWarnsOncePerTable) {
    const CFileSpec file = File("full.KRX-412");
    {
        CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
        ASSERT_TRUE(schedule.GetScrCollectedData()->AddDataRecord(SchedRecord(2, 1, false, 0, 1)));
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    {
        // The table's one block moves to the last id of the range, as a long recording leaves it.
        CSubsetFile raw(file, Key(dir / "full.KRX-412"), 2);
        raw.SetFirstStreamId(schedulefile::kSegmentBase);
        RawSection data(schedulefile::kCollectedDataId), block(2000);
        ASSERT_TRUE(raw.ReadSection(data));
        ASSERT_TRUE(raw.ReadSection(block));
        // Id 2000 with one point, as four little-endian bytes. The table entry and the block
        // section must both move to 2999, or the table would name a block that is not there.
        const std::string entry = {char(2000 & 0xFF), char(2000 >> 8), 1, 0};
        const std::size_t at = data.bytes.find(entry);
        ASSERT_NE(at, std::string::npos);
        data.bytes[at] = char(2999 & 0xFF);
        data.bytes[at + 1] = char(2999 >> 8);
        block.id = 2999;
        ASSERT_TRUE(raw.WriteSubset(data));
        ASSERT_TRUE(raw.WriteSubset(block));
    }
    CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
    // The moved block still reads well. The warnings below thus come from the used-up range and
    // not from a damaged file.
    ASSERT_FALSE(schedule.ReadFailed());
    CScrCollectedData& data = *schedule.GetScrCollectedData();
    // Counts the entries by their text, since the pending log may hold other messages.
    const auto warnings = [] {
        std::size_t n = 0;
        for (const SLogEntry& e : PendingLogEntries()) n += e.text.ToUtf8().find("no block left") != std::string::npos;
        return n;
    };
    // Earlier entries stay pending, so only the difference counts.
    const std::size_t before = warnings();
    // Three records with different sequence numbers each need a first block for table 5 and get
    // none, yet they warn only once. Table 6 then adds a warning of its own.
    for (int i = 0; i < 3; ++i) data.AddDataRecord(SchedRecord(5, 1, false, std::uint16_t(i), 1));
    data.AddDataRecord(SchedRecord(6, 1, false, 0, 1));
    EXPECT_EQ(warnings() - before, 2u);
    EXPECT_EQ(data.GetTable(5).GetTotalPoints(), 0u);
    EXPECT_EQ(data.GetTable(6).GetTotalPoints(), 0u);
    // The table that holds the last block keeps its point.
    EXPECT_EQ(data.GetTable(2).GetTotalPoints(), 1u);
}

TEST_F(ScheduleDocumentTest, CollectedDataOlderVersionsRead) {
    // Version 1: 32 entries per array, 64-byte run text, 32 empty tables, two empty stamps.
    std::string v1(1, char(1));
    // Three arrays of 32 two-byte entries, 64 bytes each. From version 2 on an array has 128
    // entries.
    v1 += std::string(3 * 64, '\0');
    std::string text = "Old run";
    text.resize(64, '\0');
    v1 += text;
    // Nine bytes for an empty table: the version byte, the block count, the four-byte total and
    // the value count.
    const std::string emptyTable = std::string(1, char(1)) + std::string(2 + 4 + 2, '\0');
    for (int i = 0; i < 32; ++i) v1 += emptyTable;
    std::ostringstream stamps;
    CTimeStamp().WriteRaw(stamps);
    CTimeStamp().WriteRaw(stamps);
    v1 += stamps.str();
    auto schedule = Fresh();
    CScrCollectedData& data = *schedule->GetScrCollectedData();
    // Set before reading, so the check after it can tell a step map left alone from one that was
    // emptied.
    data.SetStepValue(1, 9);
    std::istringstream in(v1);
    ASSERT_TRUE(data.ReadFromStream(in));
    EXPECT_EQ(data.GetRunText(), CStr(u"Old run"));
    EXPECT_EQ(data.GetStepValue(1), 9);  // versions below 4 leave the step map
    // A newer version is refused.
    std::istringstream newer(std::string(1, char(5)) + v1.substr(1));
    EXPECT_FALSE(data.ReadFromStream(newer));
}

TEST_F(ScheduleDocumentTest, SampleInfoWritesVersionNineteen) {
    auto schedule = Fresh();
    CScrSampleInfo& info = *schedule->GetScrSampleInfo();
    info.confirmFlag = 1;
    info.count = 7;
    std::ostringstream out;
    ASSERT_TRUE(info.WriteToStream(out));
    std::string bytes = out.str();
    EXPECT_EQ(std::uint8_t(bytes[0]), 19);
    // The tail is the marker byte 1, the mark 1 and the count 7 as 16-bit values. The length is
    // passed because the text contains zero bytes.
    EXPECT_EQ(bytes.substr(bytes.size() - 5), std::string("\x01\x01\x00\x07\x00", 5));
    auto other = Fresh("other.KRX-412");
    CScrSampleInfo& back = *other->GetScrSampleInfo();
    std::istringstream in(bytes);
    ASSERT_TRUE(back.ReadFromStream(in));
    EXPECT_EQ(back.confirmFlag, 1);
    EXPECT_EQ(back.count, 7);
}

// Before version 16 the record ends with the base's fields: the confirmation mark and the
// count take their defaults; from 16 on they follow a marker byte.
TEST_F(ScheduleDocumentTest, SampleInfoOfVersionsFifteenAndSixteen) {
    // Builds a record field by field in its stored order. The tail behind the marker byte is added
    // only from version 16 on.
    const auto record = [](std::uint8_t version) {
        std::ostringstream out;
        out.put(static_cast<char>(version));
        WriteLE(out, 0.5);                       // net mass (before 18)
        WriteLE(out, std::int16_t{0});           // collected-data type
        for (const char16_t* v : {u"Leak", u"ann", u"", u""}) CStr(v).Write(out);
        for (std::int16_t hidden : {0, 1, 1}) WriteLE(out, hidden);
        for (const char16_t* l : {u"Test", u"Operator", u"", u""}) CStr(l).Write(out);
        CStr(u"notes").Write(out);
        WriteLE(out, 1.0);                       // density (before 18)
        WriteLE(out, std::int16_t{3});           // option number
        for (int i = 0; i < 680; ++i) CStr().Write(out);
        out.write(std::string(18, '\0').data(), 18);  // time stamp (before 19)
        CStr(u"SC").Write(out);
        if (version >= 16) {
            out.put(1);
            WriteLE(out, std::uint16_t{1});
            WriteLE(out, std::uint16_t{45});
        }
        return out.str();
    };
    struct Case {
        std::uint8_t version;
        std::uint16_t confirm, count;
    };
    for (const Case& c : {Case{15, 0, 60}, Case{16, 1, 45}}) {
        SCOPED_TRACE(int(c.version));
        auto schedule = Fresh();
        CScrSampleInfo& info = *schedule->GetScrSampleInfo();
        // Neither a default nor a stored value, so 7 and 9 can only disappear if reading sets both
        // fields, even where the record lacks them.
        info.confirmFlag = 7;
        info.count = 9;
        std::istringstream in(record(c.version));
        ASSERT_TRUE(info.ReadFromStream(in));
        EXPECT_EQ(info.GetUserValue(1), CStr(u"Leak"));
        EXPECT_EQ(info.GetUserValue(2), CStr(u"ann"));
        EXPECT_EQ(info.notes, CStr(u"notes"));
        EXPECT_EQ(info.confirmFlag, c.confirm);
        EXPECT_EQ(info.count, c.count);
    }
}

TEST_F(ScheduleDocumentTest, UniqueNamesAreCleanedNumberedAndRunOut) {
    auto owned = Fresh();
    CScrSample& schedule = *owned;
    schedule.GetScrSampleInfo()->SetNameText(u"A/");
    std::uint16_t counter = 7;
    CFileSpec out;
    const CStr folder(dir.u16string());
    MakeUniqueScheduleFileName(schedule, out, counter, u"..\\Leak:Test", folder);
    // The name text and the given name are joined after cleaning: the slash leaves "A", and
    // "..\Leak:Test" keeps only "Leak". The counter follows in five digits.
    EXPECT_EQ(out.GetFullPath(), CStr((dir / "ALeak00007.KRX").u16string()));
    // With number 7 taken on disk, the next call has to move the counter to 8.
    Spit(dir / "ALeak00007.KRX", "x");
    MakeUniqueScheduleFileName(schedule, out, counter, u"Leak", folder);
    EXPECT_EQ(counter, 8);
    EXPECT_EQ(out.GetFullPath(), CStr((dir / "ALeak00008.KRX").u16string()));
    // 59999 taken: no name, the counter back at 0, the message shown.
    Spit(dir / "ALeak59999.KRX", "x");
    CStr shown;
    ScheduleDocumentHooks().showMessage = [&shown](const CStr& text) { shown = text; };
    counter = 59999;
    MakeUniqueScheduleFileName(schedule, out, counter, u"Leak", folder);
    // The hook is global and refers to a local variable, so it is removed before that goes out of
    // scope.
    ScheduleDocumentHooks().showMessage = nullptr;
    // 59999 is the last number tried. With it taken the spec comes back empty, and the caller must
    // check for that before using it.
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(shown.IsEmpty());
}

TEST_F(ScheduleDocumentTest, KindsRegisterTheirFactoriesAndOpenByFile) {
    std::vector<std::int32_t> kinds;
    // The hook notes only the kind numbers, in the order in which they are registered.
    ScheduleDocumentHooks().registerKind = [&kinds](std::int32_t, std::int32_t kind, const CStr&) { kinds.push_back(kind); };
    RegisterScheduleDocumentKinds(1);
    ScheduleDocumentHooks().registerKind = nullptr;
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{1620, 1621, 1622}));
    ASSERT_TRUE(DataObjectTypes().count(1620));
    const CFileSpec file = File("c.KRX-412");
    {
        CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    // The file alone decides which class is created. The caller owns the object returned.
    std::unique_ptr<CCoordSubset> object(CreateObjectFromFile(file, VHI_NORMAL, false));
    ASSERT_TRUE(object);
    EXPECT_NE(dynamic_cast<CScrSample*>(object.get()), nullptr);
}

} // namespace

namespace {

TEST_F(ScheduleDocumentTest, OlderConditionsAndReportOptionsReadAndWriteBackInSegments) {
    auto schedule = Fresh();
    CScrAnalysisCond& conditions = *schedule->GetConditions();
    CScrReportOpt& options = *schedule->GetReportOptions();
    // Older versions hold the comment in a fixed 41-byte field, filled up with zeros.
    auto legacy = [](const char* text) {
        std::string fixed(text);
        fixed.resize(41, '\0');
        return fixed;
    };
    CScrAnlScript script(1);
    script.InsertStep(std::make_unique<teststeps::TextStep>(u"inline"), 0);
    std::ostringstream scriptBytes;
    ASSERT_TRUE(script.WriteToStream(scriptBytes));

    // Version 1: the script inline; version 2: a segment id after the 41-byte text.
    std::istringstream v1(std::string(1, char(1)) + legacy("Old conditions") + scriptBytes.str());
    ASSERT_TRUE(conditions.ReadFromStream(v1));
    EXPECT_EQ(conditions.GetComment(), CStr(u"Old conditions"));
    EXPECT_EQ(conditions.GetScript().GetStepCount(), 1);
    // The script came inline, so it has no segment yet. The save further down gives it one.
    EXPECT_EQ(conditions.GetScriptSegmentId(), 0);
    std::istringstream v2(std::string(1, char(2)) + legacy("Second") + std::string("\x24\x0C", 2));
    CScrAnalysisCond other(1, schedule.get());
    ASSERT_TRUE(other.ReadFromStream(v2));
    EXPECT_EQ(other.GetComment(), CStr(u"Second"));
    // The bytes 24 0C are 0x0C24, or 3108. Reading the section takes over the id as it stands,
    // though no save has given it out.
    EXPECT_EQ(other.GetScriptSegmentId(), 3108);
    std::istringstream newer(std::string(1, char(4)) + legacy("x"));
    EXPECT_FALSE(other.ReadFromStream(newer));

    // Report options of version 1 carry the list stream inline: kept and written to a segment.
    // No report kind is installed here, so the list keeps its stream whole.
    const std::string list = std::string(1, char(1)) + std::string("\x02\x00\x01\x00", 4) + "reports";
    std::istringstream r1(std::string(1, char(1)) + legacy("Old reports") + list);
    ASSERT_TRUE(options.ReadFromStream(r1));
    EXPECT_TRUE(options.GetReportList().IsKeptVerbatim());

    ASSERT_TRUE(schedule->SaveAs(CFileSpec()));
    // Saving moves the inline script and the inline list into segments, so both ids are no longer
    // 0.
    EXPECT_NE(conditions.GetScriptSegmentId(), 0);
    EXPECT_NE(options.GetListSegmentId(), 0);
    std::ostringstream written;
    ASSERT_TRUE(conditions.WriteToStream(written));
    // Whatever version was read, version 3 is written.
    EXPECT_EQ(std::uint8_t(written.str()[0]), 3);

    CScrSample again(1, File("fresh.KRX-412"), VHI_NORMAL, false);
    EXPECT_FALSE(again.ReadFailed());
    EXPECT_EQ(again.GetConditions()->GetComment(), CStr(u"Old conditions"));
    EXPECT_EQ(again.GetConditions()->GetScript().GetStepCount(), 1);
    EXPECT_TRUE(again.GetReportOptions()->GetReportList().IsKeptVerbatim());
    std::ostringstream listBack;
    ASSERT_TRUE(again.GetReportOptions()->GetReportList().WriteToStream(listBack));
    // A list that could not be interpreted comes back byte for byte, so saving a schedule does not
    // lose reports of an unknown kind.
    EXPECT_EQ(listBack.str(), list);
}

} // namespace

namespace {

// The golden helpers shift the bytes out by hand, low byte first, so the expected data does not
// lean on the writer under test.
std::string GoldenU16(std::uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }
std::string GoldenU32(std::uint32_t v) { return GoldenU16(std::uint16_t(v & 0xFFFF)) + GoldenU16(std::uint16_t(v >> 16)); }
std::string GoldenText(const CStr& text) {
    std::ostringstream out;
    text.Write(out);
    return out.str();
}

TEST_F(ScheduleDocumentTest, VersionThreeSectionsAreWrittenByteForByte) {
    auto schedule = Fresh();
    schedule->GetConditions()->SetComment(u"Leak");
    schedule->GetConditions()->GetScript().InsertStep(std::make_unique<teststeps::TextStep>(u"one"), 0);
    schedule->GetReportOptions()->SetComment(u"Reports");
    ASSERT_TRUE(schedule->SaveAs(CFileSpec()));
    // The script's segment is the first from 3100, the report list's the next.
    std::ostringstream conditions, options;
    ASSERT_TRUE(schedule->GetConditions()->WriteToStream(conditions));
    ASSERT_TRUE(schedule->GetReportOptions()->WriteToStream(options));
    // A section is its version byte, the comment and the segment id. The script itself is not in
    // it.
    EXPECT_EQ(conditions.str(), std::string(1, char(3)) + GoldenText(u"Leak") + GoldenU16(3100));
    EXPECT_EQ(options.str(), std::string(1, char(3)) + GoldenText(u"Reports") + GoldenU16(3101));
}

TEST_F(ScheduleDocumentTest, CollectedDataVersionsTwoToFourReadAndVersionFourIsWrittenBack) {
    // 128 entries per array, the run text, 128 tables (table 5 with one block of 7 points of
    // ten values), two stamps; version 4 adds the step map.
    auto build = [](std::uint8_t version) {
        std::string b(1, char(version));
        for (int array = 0; array < 3; ++array)
            for (int i = 0; i < 128; ++i) b += GoldenU16(i == 5 ? std::uint16_t(array == 0 ? 10 : array == 1 ? 4 : 7) : 0);
        // Up to version 2 the run text fills 64 bytes, and from version 3 on it is stored as a
        // string.
        if (version < 3) {
            std::string text = "Old run";
            text.resize(64, '\0');
            b += text;
        } else {
            b += GoldenText(u"Old run");
        }
        for (int i = 0; i < 128; ++i) {
            b += char(1);
            // Table 5 has one block: id 2003 with 7 points, then the total of 7 and ten values a
            // point. The other tables have no block.
            if (i == 5) b += GoldenU16(1) + GoldenU16(2003) + GoldenU16(7) + GoldenU32(7) + GoldenU16(10);
            else b += GoldenU16(0) + GoldenU32(0) + GoldenU16(0);
        }
        std::ostringstream stamps;
        CTimeStamp().WriteRaw(stamps);
        CTimeStamp().WriteRaw(stamps);
        b += stamps.str();
        // The step map has one entry, step 42 with the value 3, behind its four-byte count.
        if (version >= 4) b += GoldenU32(1) + GoldenU32(42) + GoldenU16(3);
        return b;
    };
    auto schedule = Fresh();
    CScrCollectedData& data = *schedule->GetScrCollectedData();
    // Built once: the stamps carry the current time, and version 4 must come back byte for byte.
    std::string latest;
    for (std::uint8_t version : {2, 3, 4}) {
        SCOPED_TRACE(int(version));
        // Older versions leave the step map as it is, so values from an earlier pass must be
        // cleared first.
        data.Reset();
        const std::string bytes = build(version);
        if (version == 4) latest = bytes;
        std::istringstream in(bytes);
        ASSERT_TRUE(data.ReadFromStream(in));
        EXPECT_EQ(data.GetRunText(), CStr(u"Old run"));
        CScrCollTableData& table = data.GetTable(5);
        ASSERT_EQ(table.GetBlocks().size(), 1u);
        EXPECT_EQ(table.GetBlocks()[0].id, 2003);
        EXPECT_EQ(table.GetBlocks()[0].points, 7);
        EXPECT_EQ(table.GetTotalPoints(), 7u);
        EXPECT_EQ(table.GetValueCount(), 10);
        // Of the three arrays at the head, the second holds the sequences and the third the points
        // taken, here 4 and 7 for table 5.
        EXPECT_EQ(data.GetSequence(5), 4);
        EXPECT_EQ(data.GetTaken(5), 7);
        EXPECT_EQ(data.GetStepValue(42), version >= 4 ? 3 : 0);
    }
    std::ostringstream out;
    ASSERT_TRUE(data.WriteToStream(out));
    // Version 4 was read last, so writing the data now has to give exactly those bytes.
    EXPECT_EQ(out.str(), latest);
}

} // namespace

namespace {

// A sample-log section that claims more entries than it holds.
class ScheduleBadLog : public TestObject {
public:
    // It takes the real log's section id, so writing it replaces the log that the schedule saved.
    ScheduleBadLog() : TestObject(CSampleLog::kSectionId, CFileSpec(), 0) {}
    std::uint8_t GetVersion() const override { return 3; }
    bool WriteBody(std::ostream& out) const override {
        WriteLE(out, std::uint16_t(0));
        // The section ends right after this count, so not one of the 4,294,967,280 entries it
        // claims is there.
        WriteLE(out, std::uint32_t(0xFFFFFFF0u));
        return bool(out);
    }
};

TEST_F(ScheduleDocumentTest, AnUnreadableSampleLogResetsTheWholeSchedule) {
    const CFileSpec file = File("badlog.KRX-412");
    {
        CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
        schedule.GetScrSampleInfo()->SetUserValue(1, u"Leak check");
        schedule.GetConditions()->SetComment(u"Leak conditions");
        ASSERT_TRUE(schedule.SaveAs(CFileSpec()));
    }
    {
        // The file is opened once before the damage, so the failure later can only come from the
        // replaced log.
        CScrSample intact(1, file, VHI_EXCLUSIVE, false);
        ASSERT_FALSE(intact.ReadFailed());
        EXPECT_EQ(intact.GetScrSampleInfo()->GetUserValue(1), CStr(u"Leak check"));
    }
    {
        CSubsetFile raw(file, Key(dir / "badlog.KRX-412"), 2);
        ScheduleBadLog bad;
        ASSERT_TRUE(raw.WriteSubset(bad));
    }
    // Reads the whole file anew at each call, for a comparison that does not go through the
    // container's own reader.
    const auto bytes = [&] {
        std::ifstream in(dir / "badlog.KRX-412", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string damaged = bytes();
    const std::size_t before = PendingLogEntries().size();
    {
        CScrSample again(1, file, VHI_EXCLUSIVE, true);
        EXPECT_TRUE(again.ReadFailed());
        // This section is undamaged on disk, but one unreadable section puts the whole document
        // back to its defaults.
        EXPECT_EQ(again.GetScrSampleInfo()->GetUserValue(1), CStr());
        EXPECT_EQ(again.GetConditions()->GetComment(), CStr(u"Script Test Conditions"));
        // One message saying why it is read-only, not one more per section and read.
        ASSERT_EQ(PendingLogEntries().size(), before + 1);
        EXPECT_NE(PendingLogEntries().back().text.Str().find(u"badlog.KRX-412\" is damaged"), std::u16string::npos);

        // Every way of saving it is refused; the defaults it shows never reach the file.
        again.GetScrSampleInfo()->SetUserValue(1, u"Edited");
        EXPECT_EQ(again.SaveToFileSpec(file), 0);
        EXPECT_EQ(again.SaveInPlace(), 0);
        EXPECT_EQ(again.SaveCollectedData(), 0);
        // Saving under another name is refused too, since the copy would hold defaults in place of
        // the unread data.
        EXPECT_EQ(again.SaveAs(File("copy.KRX-412")), 0);
        again.CommitFile();
    }
    // Compared after the document is destroyed, so closing it must not have written anything
    // either.
    EXPECT_EQ(bytes(), damaged);
}

} // namespace
