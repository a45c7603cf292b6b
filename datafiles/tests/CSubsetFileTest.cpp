/*
 * Checks the container file with its ordinary sections, down to exact byte offsets. Most tests
 * build a small file, write through CSubsetFile, then compare the raw bytes or reopen the file and
 * read the sections back, so that what is on disk is judged and not just what is in memory.
 * Several tests damage chosen header, directory or free-list fields first and require that
 * sections still readable are neither lost nor overwritten. The last constructor argument is 2 for
 * a new file, 1 for reading only and 0 for changing an existing file. BytesSection stores one
 * leading byte 1 before its payload, which the sizes worked out here include.
 */
#include "datafiles/tests/SubsetFileTestSupport.h"

#include "datafiles/ByteFields.h"
#include "datafiles/CSeqFileSegment.h"
#include "datafiles/CSeqSegmentStreambuff.h"
#include "datafiles/CVHIHub.h"
#include "datafiles/SubsetFileFormat.h"
#include "foundation/LogDispatch.h"
#include "foundation/tests/TestBytes.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <iostream>
#include <locale>
#include <sstream>
#include <vector>

namespace {

TEST_F(CSubsetFileTest, NewFileLayout) {
    const auto p = dir / "new.SMP";
    CSubsetFile f(Spec(p), Key(p), 2);
    ASSERT_TRUE(f.IsOpen());
    // Nothing is created on disk until the first write.
    EXPECT_FALSE(f.HasStream());
    EXPECT_FALSE(std::filesystem::exists(p));

    BytesSection s(300, "abc");
    ASSERT_TRUE(f.WriteSubset(s));
    const std::string b = Slurp(p);
    EXPECT_EQ(b.substr(0, 12), std::string("^vVHT##&&FS\0", 12));
    EXPECT_EQ(b.substr(12, 4), "0200");
    EXPECT_EQ(U32At(b, 24), 32u);    // directory header position
    // 14508 is 3 bytes of version and count, 1410 entries of 10 bytes, and a free list of 5 + 50 *
    // 8 = 405 bytes.
    EXPECT_EQ(U32At(b, 28), 14508u); // directory data size with a fresh free list
    // Directory section header at 32, its data at 50.
    EXPECT_EQ(b.substr(32, 6), "SUBSET");
    EXPECT_EQ(b.substr(38, 6), std::string("101\0\0\0", 6));
    EXPECT_EQ(U16At(b, 44), 101);
    EXPECT_EQ(U32At(b, 46), 14508u);
    EXPECT_EQ(static_cast<unsigned char>(b[50]), 2);
    EXPECT_EQ(U16At(b, 51), 1); // one entry
    // The section right after the directory.
    const std::uint32_t sec = 50 + 14508;
    // An entry is a 2-byte id, a 4-byte position and a 4-byte size. For an ordinary section the
    // size leaves out the 18-byte header: "abc" and its leading byte give 4.
    EXPECT_EQ(U16At(b, 53), 300);
    EXPECT_EQ(U32At(b, 55), sec);
    EXPECT_EQ(U32At(b, 59), 4u);
    EXPECT_EQ(b.substr(sec, 6), "SUBSET");
    EXPECT_EQ(b.substr(sec + 18), std::string("\1abc", 4));
    // The free list after the 1410 entries: version 1, capacity 50, count 2 and the markers.
    const std::size_t fl = 50 + 3 + 14100;
    // After 5 bytes of version, capacity and count come slots of 8 bytes, position then size. The
    // markers' positions are therefore at fl + 5 and fl + 13, and the markers are included in the
    // count.
    EXPECT_EQ(static_cast<unsigned char>(b[fl]), 1);
    EXPECT_EQ(U16At(b, fl + 1), 50);
    EXPECT_EQ(U16At(b, fl + 3), 2);
    EXPECT_EQ(U32At(b, fl + 5), 0xFFFFFFFFu);
    EXPECT_EQ(U32At(b, fl + 13), 0x7FFFFFFFu);

    // The first file object is still open here, so the section must have reached the disk with
    // WriteSubset itself.
    CSubsetFile again(Spec(p), Key(p), 1);
    ASSERT_TRUE(again.IsOpen());
    BytesSection back(300);
    ASSERT_TRUE(again.ReadSection(back));
    EXPECT_EQ(back.payload, "abc");
}

TEST_F(CSubsetFileTest, SameSizeWritesInPlaceTouchingOnlyTheSection) {
    const auto p = NewFileWith({BytesSection(300, "aaaa"), BytesSection(301, "bbbb")});
    const std::string before = Slurp(p);
    {
        // The inner scope closes the file before it is compared, so anything written on closing
        // would be counted too.
        CSubsetFile f(Spec(p), Key(p), 0);
        BytesSection s(300, "zzzz");
        ASSERT_TRUE(f.WriteSubset(s));
    }
    const std::string after = Slurp(p);
    ASSERT_EQ(before.size(), after.size());
    std::size_t differing = 0, first = std::string::npos;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) {
            ++differing;
            if (first == std::string::npos) first = i;
        }
    // Four letters changed; the leading byte, the section header and the directory entry stay the
    // same.
    EXPECT_EQ(differing, 4u);
    EXPECT_GT(first, 32u); // the header (and its modification time) is not rewritten
}

TEST_F(CSubsetFileTest, ReadsAfterWritesSeeTheNewBytes) {
    // Sections read in order come from what the stream read ahead; a write in between must not
    // leave older bytes to be read.
    const auto p = NewFileWith({BytesSection(300, "aaaa"), BytesSection(301, "bbbb"), BytesSection(302, "cccc")});
    CSubsetFile f(Spec(p), Key(p), 0);
    auto read = [&f](std::uint16_t id) {
        BytesSection s(id);
        EXPECT_TRUE(f.ReadSection(s)) << id;
        return s.payload;
    };
    // This first read is what gives the stream a chance to read ahead over section 301.
    EXPECT_EQ(read(300), "aaaa");
    BytesSection same(301, "BBBB"), grown(302, "CCCCCC");
    ASSERT_TRUE(f.WriteSubset(same)); // in place, inside what was read ahead
    EXPECT_EQ(read(301), "BBBB");
    EXPECT_EQ(read(300), "aaaa");
    // Two more letters make the section 25 bytes instead of 23, so it no longer fits its place and
    // has to be written elsewhere.
    ASSERT_TRUE(f.WriteSubset(grown));
    EXPECT_EQ(read(301), "BBBB");
    EXPECT_EQ(read(302), "CCCCCC");
    ASSERT_TRUE(f.Rewind());
    EXPECT_EQ(read(300), "aaaa");
}

// Notes the state of the stream it is given, uses it with formatted input or output, then
// leaves it changed every way a data object can; `nested`, when set, is read from `from` while
// its own section is open.
class StreamProbe : public ISubsetSection {
public:
    StreamProbe(std::uint16_t id, std::string text) : id(id), text(std::move(text)) {}
    std::uint16_t SectionId() const override { return id; }
    // Unlike BytesSection, the probe writes no leading byte, so the text length is the whole size.
    std::uint32_t MeasureSection() override { return static_cast<std::uint32_t>(text.size()); }
    bool WriteSection(std::ostream& out) override {
        // The state is noted before the stream is used, so it shows how the stream was handed
        // over.
        states.push_back(State(out));
        // Formatted output obeys width and fill: a width of 9 and '*' left from an earlier section
        // would turn "first" into nine bytes, which no longer match the measured size.
        out << text;
        Spoil(out);
        return true;
    }
    bool ReadSection(std::istream& in) override {
        states.push_back(State(in));
        // The nested read runs before this section's own text is taken, so a shared stream or a
        // lost position would spoil the extraction that follows.
        if (nested) {
            EXPECT_TRUE(from->ReadSection(*nested));
        }
        text.clear();
        in >> text;
        Spoil(in);
        return true;
    }
    // Puts the formatting and error settings into one string, so that two streams can be compared
    // with a single check. A tie is recorded as present or absent, and the locale as equal to the
    // global one or not.
    static std::string State(std::ios& s) {
        std::ostringstream o;
        o << long(s.flags()) << ' ' << s.precision() << ' ' << s.width() << ' ' << int(s.fill()) << ' '
          << int(s.exceptions()) << ' ' << int(s.rdstate()) << ' ' << (s.tie() != nullptr) << ' '
          << (s.getloc() == std::locale());
        return o.str();
    }
    // Sets each property that State records to something other than its default. Failbit is raised
    // while the exception mask names badbit, so neither call throws and the section can still
    // return true.
    static void Spoil(std::ios& s) {
        s.flags(std::ios::hex | std::ios::left | std::ios::showbase);
        s.precision(17);
        s.width(9);
        s.fill('*');
        s.tie(&std::cout);
        // The locale takes ownership of the facet and deletes it with the last locale that uses
        // it.
        s.imbue(std::locale(std::locale::classic(), new std::numpunct<char>));
        s.setstate(std::ios::failbit);
        s.exceptions(std::ios::badbit);
    }

    std::uint16_t id;
    std::string text;
    // Gets one entry for each time the section is opened, so a probe both written and read holds
    // two.
    std::vector<std::string> states;
    // Set together with `from`, which ReadSection uses without a check once `nested` is set.
    StreamProbe* nested = nullptr;
    CSubsetFile* from = nullptr;
};

TEST_F(CSubsetFileTest, EachSectionGetsAStreamInANewStreamsState) {
    // Streams are reused from one section to the next: what a data object does to its stream
    // must not reach the next one, and one reading another file while its own section is open
    // gets a stream of its own.
    const auto other = dir / "other.SMP", p = dir / "doc.SMP";
    {
        CSubsetFile o(Spec(other), Key(other), 2);
        StreamProbe inner(300, "inner");
        ASSERT_TRUE(o.WriteSubset(inner));
    }
    CSubsetFile o(Spec(other), Key(other), 1);
    CSubsetFile f(Spec(p), Key(p), 2);
    // Id 300 exists in both files with different text, so a nested read served from the wrong file
    // would give "first" instead of "inner".
    StreamProbe a(300, "first"), b(301, "second"), inner(300, "");
    ASSERT_TRUE(f.WriteSubset(a)); // a fill or width left behind would change the bytes
    ASSERT_TRUE(f.WriteSubset(b));
    b.nested = &inner;
    b.from = &o;
    ASSERT_TRUE(f.ReadSection(a));
    ASSERT_TRUE(f.ReadSection(b));
    EXPECT_EQ(a.text, "first");
    EXPECT_EQ(b.text, "second");
    EXPECT_EQ(inner.text, "inner");
    // An untouched stream is the yardstick for input and output alike, as both kinds start with
    // the same formatting and error state.
    std::istringstream fresh;
    for (const auto* probe : {&a, &b, &inner}) {
        for (const auto& state : probe->states) EXPECT_EQ(state, StreamProbe::State(fresh)) << probe->id;
    }
}

// A data object reading another section of its own file while its section is open: both keep
// their bytes, and the next read still finds its section.
TEST_F(CSubsetFileTest, ASectionReadNestedInAnotherOfTheSameFileKeepsBothApart) {
    const auto p = dir / "doc.SMP";
    {
        CSubsetFile f(Spec(p), Key(p), 2);
        StreamProbe a(300, "first"), b(301, "second"), c(302, "third");
        for (StreamProbe* probe : {&a, &b, &c}) ASSERT_TRUE(f.WriteSubset(*probe));
    }
    CSubsetFile f(Spec(p), Key(p), 1);
    StreamProbe a(300, ""), b(301, ""), c(302, ""), inner(300, "");
    ASSERT_TRUE(f.ReadSection(a));
    b.nested = &inner;
    b.from = &f;
    ASSERT_TRUE(f.ReadSection(b));
    // The nested read went back to the first section, so reading 302 next shows that the file
    // finds its place from the directory and not from where the stream was left.
    ASSERT_TRUE(f.ReadSection(c));
    EXPECT_EQ(b.text, "second");
    EXPECT_EQ(inner.text, "first");
    EXPECT_EQ(c.text, "third");
}

// A streamed entry shorter than its header is damage; its header's bytes stay taken.
TEST(CDirectoryData, AShortStreamedEntryStillCoversItsHeader) {
    CDirectoryData directory;
    directory.firstStreamId = 3100;
    // Id 3200 is streamed here and 2000 is ordinary. A streamed size includes the header, so 4 is
    // too short and the entry is taken to cover the full header; an ordinary size of 4 comes on
    // top of it.
    ASSERT_TRUE(directory.SetEntry(3200, 1000, 4));
    ASSERT_TRUE(directory.SetEntry(2000, 2000, 4));
    const auto header = subsetformat::kSegmentHeaderSize;
    // The range is half-open: the header's last byte is live and the one after it is not.
    EXPECT_TRUE(directory.IsLive(1000 + header - 1, 1000 + header));
    EXPECT_FALSE(directory.IsLive(1000 + header, 1000 + header + 1));
    EXPECT_EQ(directory.EndOfData(0, header), 2000 + 4 + header);
    directory.RemoveEntry(2000);
    // With the ordinary entry gone the data ends after the streamed header, not at 1004 as the
    // damaged size would suggest.
    EXPECT_EQ(directory.EndOfData(0, header), 1000 + header);
}

TEST_F(CSubsetFileTest, RelocationFreesOldBlockAndReusesIt) {
    const auto p = NewFileWith({BytesSection(300, "aaaa"), BytesSection(301, "bb")});
    CSubsetFile f(Spec(p), Key(p), 0);
    const std::uint32_t old300 = f.GetDirectory().GetPosition(300);
    BytesSection grown(300, std::string(100, 'x'));
    ASSERT_TRUE(f.WriteSubset(grown));
    EXPECT_NE(f.GetDirectory().GetPosition(300), old300);
    ASSERT_EQ(f.GetDirectory().freeList.GetBlocks().size(), 1u);
    // In memory a free block's size includes the header, 5 + 18 = 23, while the header written
    // over it in the file records the 5 data bytes alone.
    EXPECT_EQ(f.GetDirectory().freeList.GetBlocks()[0], (SFreeBlock{old300, 5 + 18}));
    const std::string b = Slurp(p);
    EXPECT_EQ(b.substr(old300, 6), "FREE  ");
    EXPECT_EQ(U16At(b, old300 + 12), 1);
    EXPECT_EQ(U32At(b, old300 + 14), 5u);

    // A section that fits takes the lowest free block.
    BytesSection small(305, "q");
    // The section needs 18 + 2 = 20 bytes and the freed block has 23.
    ASSERT_TRUE(f.WriteSubset(small));
    EXPECT_EQ(f.GetDirectory().GetPosition(305), old300);

    CSubsetFile reopened(Spec(p), Key(p), 1);
    for (auto [id, text] : {std::pair<int, std::string>{300, std::string(100, 'x')}, {301, "bb"}, {305, "q"}}) {
        BytesSection s(static_cast<std::uint16_t>(id));
        ASSERT_TRUE(reopened.ReadSection(s)) << id;
        EXPECT_EQ(s.payload, text);
    }
}

TEST_F(CSubsetFileTest, FreeListGrowthRelocatesDirectory) {
    const auto p = dir / "many.SMP";
    CSubsetFile f(Spec(p), Key(p), 2);
    // Sections separated by keepers, so that each grown section leaves a block of its own.
    for (std::uint16_t i = 0; i < 50; ++i) {
        BytesSection s(static_cast<std::uint16_t>(1000 + i), "s");
        BytesSection k(static_cast<std::uint16_t>(2 + i), std::string(40, 'k'));
        ASSERT_TRUE(f.WriteSubset(s));
        ASSERT_TRUE(f.WriteSubset(k));
    }
    const std::uint32_t dirAt = f.GetHeader().directoryPosition;
    // Each pass moves a section of 20 bytes out to a place for 219 and frees its old block. The
    // keepers on either side stop the blocks from merging, so the list reaches 47.
    for (std::uint16_t i = 0; i < 47; ++i) {
        BytesSection s(static_cast<std::uint16_t>(1000 + i), std::string(200, 'g'));
        ASSERT_TRUE(f.WriteSubset(s));
    }
    EXPECT_EQ(f.GetDirectory().freeList.GetBlocks().size(), 47u);
    EXPECT_EQ(f.GetDirectory().freeList.GetCapacity(), 50);
    EXPECT_EQ(f.GetHeader().directoryPosition, dirAt);

    BytesSection s(1047, std::string(200, 'g'));
    // With the two markers, the 48th block would bring the list to 50 slots. The capacity rises to
    // 100, the directory grows by 50 * 8 = 400 bytes and no longer fits its old place, so the file
    // header must point to the new one.
    ASSERT_TRUE(f.WriteSubset(s));
    EXPECT_EQ(f.GetDirectory().freeList.GetCapacity(), 100);
    EXPECT_NE(f.GetHeader().directoryPosition, dirAt);
    EXPECT_EQ(f.GetHeader().directorySize, f.GetDirectory().GetStreamSize());
    EXPECT_EQ(f.GetHeader().directorySize, 14508u + 400u);

    CSubsetFile reopened(Spec(p), Key(p), 1);
    ASSERT_TRUE(reopened.IsOpen());
    EXPECT_EQ(reopened.GetDirectory().GetCount(), 100);
    for (std::uint16_t i = 0; i < 50; ++i) {
        BytesSection g(static_cast<std::uint16_t>(1000 + i)), k(static_cast<std::uint16_t>(2 + i));
        ASSERT_TRUE(reopened.ReadSection(g));
        ASSERT_TRUE(reopened.ReadSection(k));
        // Indexes 0 to 47 were grown, 47 before the directory moved and one as it did; the last
        // two sections kept their first content.
        EXPECT_EQ(g.payload, i < 48 ? std::string(200, 'g') : "s");
        EXPECT_EQ(k.payload, std::string(40, 'k'));
    }
}

TEST_F(CSubsetFileTest, FullDirectoryRefusesNewSection) {
    const auto p = dir / "full.SMP";
    CSubsetFile f(Spec(p), Key(p), 2);
    for (std::uint32_t i = 0; i < CDirectoryData::kMaxEntries; ++i) {
        // Ids count up from 200, so each section takes a new entry and 5000 is not among them.
        BytesSection s(static_cast<std::uint16_t>(200 + i));
        ASSERT_TRUE(f.WriteSubset(s)) << i;
    }
    const auto size = std::filesystem::file_size(p);
    BytesSection extra(5000, "lost?");
    EXPECT_FALSE(f.WriteSubset(extra));
    EXPECT_EQ(f.GetError(), subseterror::kDirectoryFull);
    // The refusal must come before the section's bytes are added at the end, or the file would
    // have grown.
    EXPECT_EQ(std::filesystem::file_size(p), size);
    // An existing section can still be rewritten.
    BytesSection again(200, "grown");
    // Rewriting needs no new entry, even though this section has to move to grow.
    EXPECT_TRUE(f.WriteSubset(again));
}

TEST_F(CSubsetFileTest, MeasuredSizeMismatchWritesNothing) {
    const auto p = NewFileWith({BytesSection(300, "keep")});
    const std::string before = Slurp(p);
    CSubsetFile f(Spec(p), Key(p), 0);
    BytesSection bad(300, "other size");
    // The payload of 10 and its leading byte are 11 bytes, while the section claims 3 more, 14.
    // The mismatch must be found before the file is touched, which the unchanged bytes below
    // confirm.
    bad.measureSkew = 3;
    ScopedMessageLog log;
    EXPECT_FALSE(f.WriteSubset(bad));
    EXPECT_EQ(f.GetError(), subseterror::kSizeMismatch);
    ASSERT_EQ(PendingLogEntries().size(), 1u);
    EXPECT_NE(PendingLogEntries()[0].text.ToUtf8().find("11 bytes were written where 14"), std::string::npos);
    EXPECT_EQ(Slurp(p), before);
    BytesSection back(300);
    ASSERT_TRUE(f.ReadSection(back));
    EXPECT_EQ(back.payload, "keep");
}

TEST_F(CSubsetFileTest, HeaderMagicsAndVersions) {
    const auto p = NewFileWith({BytesSection(300, "x")});
    const std::string good = Slurp(p);
    struct Case {
        const char* magic;
        const char* version;
        bool opens;
    } cases[] = {
        {"^vVHT##&&FS", "0200", true}, {"C++ IS GOOD", "0200", true}, {"C++ IS GOOD", "0100", true},
        {"C++ IS GOOD", "0201", false}, {"^vVHT##&&FX", "0200", false}, {"^vVHT##&&FS", "0300", false},
    };
    for (const auto& c : cases) {
        std::string b = good;
        // The magic is 11 characters and byte 11 stays zero; the version follows at 12. The cases
        // show that the last magic character and the minor version both count.
        b.replace(0, 11, c.magic);
        b.replace(12, 4, c.version);
        Spit(p, b);
        CSubsetFile f(Spec(p), Key(p), 1);
        EXPECT_EQ(f.IsOpen(), c.opens) << c.magic << " " << c.version;
        if (!c.opens) {
            EXPECT_EQ(f.GetError(), subseterror::kNotContainer);
        }
    }
}

TEST_F(CSubsetFileTest, SectionReadErrors) {
    const auto p = NewFileWith({BytesSection(300, "x")});
    CSubsetFile f(Spec(p), Key(p), 1);
    BytesSection missing(333);
    // Here the directory has no entry at all; the second half has an entry whose place holds
    // another id's header. The two report different errors.
    EXPECT_FALSE(f.ReadSection(missing));
    EXPECT_EQ(f.GetError(), subseterror::kSectionMissing);

    std::string b = Slurp(p);
    const std::uint32_t at = 50 + 14508;
    // 300 is stored low byte first as 44, 1. Raising the second byte to 2 gives 556.
    b[at + 12] = 44; // the section header now names id 300 + 256
    b[at + 13] = 2;
    Spit(p, b);
    CSubsetFile g(Spec(p), Key(p), 1);
    BytesSection s(300, "stale");
    EXPECT_FALSE(g.ReadSection(s));
    EXPECT_EQ(g.GetError(), subseterror::kHeaderMismatch);
}

TEST_F(CSubsetFileTest, ReadOnlyFileRefusesWrites) {
    const auto p = NewFileWith({BytesSection(300, "x")});
    const std::string before = Slurp(p);
    CSubsetFile f(Spec(p), Key(p), 1);
    ASSERT_TRUE(f.IsReadOnly());
    BytesSection s(300, "changed");
    EXPECT_FALSE(f.WriteSubset(s));
    EXPECT_EQ(f.GetError(), 13);
    // Refusal comes through two channels: WriteSubset returns false and sets the file's error,
    // while a segment is returned closed with its own reason.
    auto w = f.OpenWriteSegment(nullptr, 0);
    EXPECT_FALSE(w->IsUsable());
    EXPECT_EQ(w->GetReason(), segmentreason::kReadOnly);
    EXPECT_EQ(Slurp(p), before);
}

TEST_F(CSubsetFileTest, MissingFileAndFolder) {
    CSubsetFile noFile(Spec(dir / "absent.SMP"), Key(dir / "absent.SMP"), 1);
    EXPECT_FALSE(noFile.IsOpen());
    EXPECT_EQ(noFile.GetError(), 2);
    // A new file is normally created at its first write, yet a missing folder has to be noticed on
    // opening, with the same error code as a missing file.
    CSubsetFile noFolder(Spec(dir / "no" / "new.SMP"), Key(dir / "no" / "new.SMP"), 2);
    EXPECT_FALSE(noFolder.IsOpen());
    EXPECT_EQ(noFolder.GetError(), 2);
}

TEST_F(CSubsetFileTest, ShortOrdinarySectionInTheStreamedRangeSurvivesOpening) {
    // Schedule files make 3100 their first streamed id, so 2000 is an ordinary section there;
    // which ids are streamed is known only once the document says so, after opening.
    const auto p = dir / "schedule.SMP";
    {
        CSubsetFile f(Spec(p), Key(p), 2);
        // The first streamed id has to be set again after each opening, as the later blocks do.
        f.SetFirstStreamId(3100);
        // The entry's size is 5. Read as a streamed size, which includes the header, it would be
        // shorter than the 18-byte header and look damaged, so opening must not drop it on that
        // ground.
        BytesSection s(2000, "abcd"); // 01 61 62 63 64
        ASSERT_TRUE(f.WriteSubset(s));
    }
    {
        CSubsetFile f(Spec(p), Key(p), 0);
        f.SetFirstStreamId(3100);
        BytesSection other(300, "written after");
        // Writing another section shows that the entry for 2000 is kept and its bytes are not
        // given away as unused room.
        ASSERT_TRUE(f.WriteSubset(other));
    }
    CSubsetFile f(Spec(p), Key(p), 1);
    f.SetFirstStreamId(3100);
    for (auto [id, payload] : {std::pair<std::uint16_t, std::string>{2000, "abcd"}, {300, "written after"}}) {
        BytesSection back(id);
        ASSERT_TRUE(f.ReadSection(back)) << id;
        EXPECT_EQ(back.payload, payload);
    }
}

// Freeing the old directory raises the free list's capacity while the directory moves: the
// room it takes must never stay in the free list, where a later write would land on it.
TEST_F(CSubsetFileTest, RelocatedDirectoryNeverLiesInAFreeBlock) {
    struct Case {
        const char* magic;
        const char* major;
        std::uint16_t capacity;
    } cases[] = {{"C++ IS GOOD", "01", 0}, {"^vVHT##&&FS", "02", 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.major);
        SComposed file{c.magic, c.major, {}, c.capacity, {}};
        std::map<std::uint16_t, std::string> expected;
        for (std::uint16_t id = 1000; id < 1120; ++id) {
            // Even ids take 18 + 1 = 19 bytes and odd ids 18 + 10 = 28.
            const std::string payload = id % 2 == 0 ? "" : "123456789";
            file.sections.emplace_back(id, "\x01" + payload);
            expected[id] = payload;
        }
        const auto p = dir / "old.SMP";
        Spit(p, Compose(file));
        {
            CSubsetFile f(Spec(p), Key(p), 0);
            ASSERT_TRUE(f.IsOpen());
            // Removes 47 odd ids. The even neighbours stay live, so the freed blocks cannot merge
            // and each needs its own slot in the free list.
            for (std::uint16_t id = 1001; id <= 1093; id += 2) {
                f.RemoveSection(id);
                expected.erase(id);
            }
            // The small section needs 21 bytes and fits a freed block of 28. The large one needs
            // 20018, more than the old directory's room, so a wrongly listed block is put to the
            // test by both a small and a large request.
            BytesSection small(1777, "ab"), large(1778, std::string(19999, 'L'));
            ASSERT_TRUE(f.WriteSubset(small));
            ASSERT_TRUE(f.WriteSubset(large));
            expected[1777] = small.payload;
            expected[1778] = large.payload;
        }
        CSubsetFile f(Spec(p), Key(p), 1);
        ASSERT_TRUE(f.IsOpen()) << f.GetError();
        // 120 sections less 47 removed plus 2 added leave 75; a count that differs would show an
        // entry lost or invented.
        EXPECT_EQ(f.GetSectionIds().size(), expected.size());
        for (const auto& [id, payload] : expected) {
            BytesSection back(id);
            ASSERT_TRUE(f.ReadSection(back)) << id;
            EXPECT_EQ(back.payload, payload) << id;
        }
    }
}

TEST_F(CSubsetFileTest, VersionOneAttributeSections) {
    // The fixed wide form: 12 entries {id, length, offset}, then a block of UTF-16 units. Files
    // hold it with a block of 32 units (136 bytes) or of 64 (200 bytes).
    for (std::size_t units : {32u, 64u}) {
        SCOPED_TRACE(units);
        std::string entries, block;
        auto add = [&](unsigned id, const std::u16string& name) {
            // Three 16-bit numbers, low byte first. The offset counts UTF-16 units, not bytes:
            // "Old Station" starts at 0, "Sample" at 11 and "16" at 17.
            entries += Bytes({id, 0, unsigned(name.size()), 0, unsigned(block.size() / 2), 0});
            for (char16_t ch : name) block += Bytes({unsigned(ch) & 0xFF, unsigned(ch) >> 8});
        };
        add(0, u"Old Station");
        add(2, u"Sample");
        add(3, u"16");
        // Three entries fill 18 of the 72 bytes; the nine left are zero. They would read as id 0
        // with length 0, yet they must neither raise the count above 3 nor replace attribute 0.
        entries.resize(72, '\0');
        block.resize(2 * units, '\0');
        const auto p = dir / "v1.SMP";
        Spit(p, Compose({.sections = {{100, "\x01" + entries + block}, {300, "\x01x"}}, .entries = {}}));
        CSubsetFile f(Spec(p), Key(p), 1);
        ASSERT_TRUE(f.IsOpen());
        ASSERT_TRUE(f.HasAttributeSection());
        EXPECT_EQ(f.GetAttributeGroup().GetCount(), 3);
        EXPECT_EQ(f.GetAttribute(0), u"Old Station");
        EXPECT_EQ(f.GetAttribute(2), u"Sample");
        EXPECT_EQ(f.GetAttribute(3), u"16");
        std::ifstream in(p, std::ios::binary);
        // The attributes can also be read from a plain input stream, and this older form has to
        // work on that path too.
        EXPECT_EQ(ReadFileAttributesOnly(in).group.GetValue(2), u"Sample");
    }
}

// ---- damaged files: nothing crashes, nothing is allocated from a bad length, nothing live is
// overwritten ----

TEST_F(CSubsetFileTest, TruncatedFilesOpenOrFailCleanly) {
    const auto p = NewFileWith({BytesSection(300, std::string(500, 'a')), BytesSection(301, "b")});
    const std::string full = Slurp(p);
    // The cuts fall inside the 32-byte file header, right after it, inside the directory's section
    // header, inside the directory, one byte before its end at 14558, inside section 300's data,
    // and one byte short of the full file.
    for (std::size_t cut : {0ul, 10ul, 31ul, 32ul, 40ul, 1000ul, 14557ul, full.size() - 300, full.size() - 1}) {
        Spit(p, full.substr(0, cut));
        CSubsetFile f(Spec(p), Key(p), 0);
        // Refusing to open is an accepted outcome; a file that does open must still take a new
        // section and give it back.
        if (!f.IsOpen()) continue;
        BytesSection s(300), t(301);
        (void)f.ReadSection(s);
        (void)f.ReadSection(t);
        // Whatever survived can be written to and read back.
        BytesSection w(302, "new");
        ASSERT_TRUE(f.WriteSubset(w)) << cut;
        BytesSection back(302);
        ASSERT_TRUE(f.ReadSection(back));
        EXPECT_EQ(back.payload, "new");
    }
}

TEST_F(CSubsetFileTest, DirectoryPointingOutsideTheFile) {
    const auto p = NewFileWith({BytesSection(300, "a"), BytesSection(301, "b")});
    const std::string good = Slurp(p);
    std::string b;
    // Entry 0 (id 300) claims a place 4 GiB out, or a size that with its header passes 4 GiB.
    for (std::size_t field : {50u + 3 + 2, 50u + 3 + 6}) {
        b = good;
        b.replace(field, 4, std::string("\xFD\xFF\xFF\xFF", 4));
        Spit(p, b);
        CSubsetFile f(Spec(p), Key(p), 0);
        ASSERT_TRUE(f.IsOpen());
        EXPECT_FALSE(f.GetDirectory().Has(300));
        BytesSection s(302, "c");
        ASSERT_TRUE(f.WriteSubset(s));
        // The bad entry must also be left out when the end of the data is worked out, or the new
        // section would be written gigabytes away.
        EXPECT_LT(std::filesystem::file_size(p), 100000u); // no write far out
        BytesSection t(301);
        ASSERT_TRUE(f.ReadSection(t));
        EXPECT_EQ(t.payload, "b");
    }
    b = Slurp(p);
    // Offset 24 holds the directory's position and 28 its size. A position far past the end fails
    // at the seek; a wrong size no longer agrees with the one in the directory's own section
    // header.
    for (auto [at, error] : {std::pair<int, int>{24, subseterror::kSeekFailed}, {28, subseterror::kHeaderMismatch}}) {
        std::string c = b;
        c.replace(at, 4, std::string("\xFF\xFF\xFF\x7F", 4));
        Spit(p, c);
        CSubsetFile g(Spec(p), Key(p), 0);
        EXPECT_FALSE(g.IsOpen());
        EXPECT_EQ(g.GetError(), error);
    }
}

TEST_F(CSubsetFileTest, DamagedFreeListNeverHandsOutLiveBytes) {
    const auto p = NewFileWith({BytesSection(300, "aaaa"), BytesSection(301, "bbbb")});
    std::string b = Slurp(p);
    CSubsetFile probe(Spec(p), Key(p), 1);
    const std::uint32_t at300 = probe.GetDirectory().GetPosition(300);
    // Free blocks over section 300, over the directory, past the end, and one repeated.
    const std::size_t fl = 50 + 3 + 14100;
    std::string blocks;
    ByteWriter w(blocks);
    for (auto [pos, size] : {std::pair<std::uint32_t, std::uint32_t>{32, 100}, {at300, 23}, {at300, 23}, {0x10000000, 50}}) {
        w.U32(pos);
        w.U32(size);
    }
    // The first marker's slot at fl + 5 is kept. The four blocks start at fl + 13, over the old
    // end marker, so a new end marker is written after them.
    b.replace(fl + 3, 2, std::string("\x06\x00", 2)); // count = 4 blocks + 2 markers
    b.replace(fl + 13, blocks.size(), blocks);
    b.replace(fl + 13 + blocks.size(), 8, std::string("\xFF\xFF\xFF\x7F\0\0\0\0", 8));
    Spit(p, b);

    CSubsetFile f(Spec(p), Key(p), 0);
    ASSERT_TRUE(f.IsOpen());
    // All four blocks are dropped on opening: two overlap live bytes, one repeats such a block and
    // one lies outside the file.
    EXPECT_TRUE(f.GetDirectory().freeList.GetBlocks().empty());
    // Section 302 needs 18 + 5 = 23 bytes, the exact size of the false block over 300, so it would
    // land there if that block had survived.
    BytesSection s(302, "cccc"), t(301, "bigger than before");
    ASSERT_TRUE(f.WriteSubset(s));
    ASSERT_TRUE(f.WriteSubset(t));
    BytesSection a(300);
    ASSERT_TRUE(f.ReadSection(a));
    EXPECT_EQ(a.payload, "aaaa");

    // A free list whose count exceeds its capacity is dropped, the entries kept.
    b = Slurp(p);
    // The position is read from the file header again, because the writes above may have moved the
    // directory.
    const std::uint32_t dirAt = U32At(b, 24);
    // The offset skips the section header (18), version and count (3), the entries (14100) and the
    // free list's version and capacity (3), and so reaches its count.
    b.replace(dirAt + 18 + 3 + 14100 + 3, 2, std::string("\xFF\xFF", 2));
    Spit(p, b);
    CSubsetFile g(Spec(p), Key(p), 0);
    ASSERT_TRUE(g.IsOpen());
    BytesSection c(302);
    ASSERT_TRUE(g.ReadSection(c));
    EXPECT_EQ(c.payload, "cccc");
}

} // namespace

namespace {

TEST_F(CSubsetFileTest, AttributeSectionRoundTrip) {
    const auto p = dir / "attr.SMP";
    {
        CSubsetFile f(Spec(p), Key(p), 2);
        ASSERT_TRUE(f.HasAttributeSection());
        f.SetAttribute(0, u"Dravelin");
        f.SetStatusAttribute(8);
        ASSERT_TRUE(f.WriteAttributes());
    }
    CSubsetFile f(Spec(p), Key(p), 1);
    ASSERT_TRUE(f.HasAttributeSection());
    EXPECT_EQ(f.GetAttribute(0), u"Dravelin");
    // The status is kept as text under attribute 3, so the number 8 comes back as "8".
    EXPECT_EQ(f.GetAttribute(3), u"8");
    EXPECT_TRUE(f.HasAttribute({3, u"", 0}));

    std::ifstream in(p, std::ios::binary);
    const auto only = ReadFileAttributesOnly(in);
    ASSERT_TRUE(only.ok);
    EXPECT_EQ(only.group.GetValue(0), u"Dravelin");

    // The text is 50 bytes, longer than a file header, so it has to be turned down for its content
    // and not for its length.
    std::istringstream junk("not a data file at all, not even close to 32 bytes");
    EXPECT_FALSE(ReadFileAttributesOnly(junk).ok);
}

TEST_F(CSubsetFileTest, EntriesSharingBytesAreNeitherOverwrittenNorFreed) {
    // Section 301's entry is damaged to point at a well-formed section stored inside 300's data.
    const std::string inner = SSegmentHeader{false, 301, 6}.Encode() + "\x01inner";
    // Section 300 holds 29 data bytes: its leading byte, the 24 of the inner section (18 + 6) and
    // "tail".
    const auto p = NewFileWith({BytesSection(300, inner + "tail"), BytesSection(301, "x")});
    std::string b = Slurp(p);
    ASSERT_EQ(U16At(b, 63), 301);
    const std::uint32_t at300 = U32At(b, 55);
    auto put = [&b](std::size_t at, std::uint32_t v) {
        std::string le;
        ByteWriter(le).U32(v);
        b.replace(at, 4, le);
    };
    // Entry 1 starts at 63, so its position is at 65 and its size at 69. The new position skips
    // 300's header and leading byte, 18 + 1, to reach the inner header.
    put(65, at300 + 18 + 1);
    put(69, 6);
    Spit(p, b);
    {
        CSubsetFile f(Spec(p), Key(p), 0);
        ASSERT_TRUE(f.IsOpen());
        // 300 gives up 47 bytes, but 301 still occupies 24 of them. That leaves 19 in front,
        // exactly enough for an empty section (18 + 1), and 4 behind; "four" needs 23 and must go
        // elsewhere.
        BytesSection same(300, std::string(inner.size() + 4, 'z')), small(302), larger(303, "four");
        ASSERT_TRUE(f.WriteSubset(same)); // same size, yet not in place: 301 lives there
        ASSERT_TRUE(f.WriteSubset(small)); // fits only the freed bytes in front of 301
        ASSERT_TRUE(f.WriteSubset(larger));
    }
    CSubsetFile f(Spec(p), Key(p), 1);
    for (auto [id, payload] : {std::pair<std::uint16_t, std::string>{300, std::string(inner.size() + 4, 'z')},
                               {301, "inner"}, {302, ""}, {303, "four"}}) {
        BytesSection s(id);
        ASSERT_TRUE(f.ReadSection(s)) << id;
        EXPECT_EQ(s.payload, payload) << id;
    }
}

// Damaged files once found to lose a section: after opening one, adding a section and growing
// another, every section that read before must read back the same.
TEST_F(CSubsetFileTest, WritesToDamagedFilesKeepEveryReadableSection) {
    ScopedMessageLog log;
    const auto damaged = std::filesystem::path(DRAVELIN_SOURCE_DIR) / "datafiles/tests/data/damaged";
    for (const auto& sample : std::filesystem::directory_iterator(damaged)) {
        SCOPED_TRACE(sample.path().filename().string());
        const auto p = dir / "damaged.SMP";
        Spit(p, Slurp(sample.path()));
        std::map<std::uint16_t, std::string> before;
        {
            CSubsetFile f(Spec(p), Key(p), 0);
            // A sample that is refused outright has nothing to compare, so the test goes on to the
            // next one.
            if (!f.IsOpen()) continue;
            before = ReadableSections(f);
            RawSection added(4242, std::string(40, 'n'));
            EXPECT_TRUE(f.WriteSubset(added));
            if (!before.empty()) {
                RawSection grown(before.begin()->first, before.begin()->second + "grown");
                // The expected content changes only when the write succeeds; after a refusal the
                // old bytes must still be there.
                if (f.WriteSubset(grown)) before[grown.id] = grown.bytes;
            }
        }
        CSubsetFile again(Spec(p), Key(p), 1);
        ASSERT_TRUE(again.IsOpen());
        const auto after = ReadableSections(again);
        // The loop goes over what was readable before, so sections that appear in addition, such
        // as the one just added, do not count as a difference.
        for (const auto& [id, bytes] : before) {
            ASSERT_TRUE(after.count(id)) << "section " << id;
            EXPECT_EQ(after.at(id), bytes) << "section " << id;
        }
        RawSection added(4242);
        ASSERT_TRUE(again.ReadSection(added));
        EXPECT_EQ(added.bytes, std::string(40, 'n'));
    }
}

} // namespace
