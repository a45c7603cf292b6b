// Streamed sections of the container file: written and read a segment at a time beside the
// ordinary sections.

#include "datafiles/tests/SubsetFileTestSupport.h"

#include "datafiles/CSeqFileSegment.h"
#include "datafiles/CSeqSegmentStreambuff.h"
#include "datafiles/CSubsetFileQuietErrors.h"
#include "datafiles/CVHIHub.h"
#include "foundation/LogDispatch.h"
#include "foundation/tests/TestBytes.h"
#include "platform/sys/tests/ScopedFileSizeLimit.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// Segments are opened for an owner that holds the file in the hub.
class StreamedSectionTest : public CSubsetFileTest {
protected:
    // Appends bytes to streamed sections through write segments, reads them back through read
    // segments or standard streams, and compares the result with section sizes, directory
    // positions and raw file bytes. The tests share the fixture's hub and owner: the owner is
    // attached to a file's path in the hub before a segment is opened in its name. A refused
    // segment still comes back as an object, so the tests ask for its reason instead of looking
    // for null. Later tests cover damaged entries, the size limit, copying between files, and
    // saves held back until they are applied or dropped.
    CBaseVHI* Owner(const std::filesystem::path& p) {
        hub.AttachFile(&owner, 0, Spec(p), VHI_EXCLUSIVE);
        return &owner;
    }
    // Members are destroyed in reverse order and after the test body's locals, so files and
    // segments go first, then the owner, then the hub it was attached to.
    CVHIHub hub;
    CBaseVHI owner;
};

TEST_F(StreamedSectionTest, WriteAndReadBack) {
    const auto p = dir / "s.SMP";
    CSubsetFile f(Spec(p), Key(p), 2);
    auto w = f.OpenWriteSegment(Owner(f.GetPath()), 0);
    ASSERT_TRUE(w->IsUsable());
    // Passing 0 as the id leaves the choice to the file, and the first streamed section of a new
    // file gets 2000.
    EXPECT_EQ(w->GetId(), 2000);
    const std::string data = "streamed bytes";
    w->Write(data.data(), 8);
    w->Write(data.data() + 8, static_cast<std::uint32_t>(data.size() - 8));
    // A streamed section's size counts its 18-byte header, so the writes of 8 and 6 bytes give 18
    // + 14 = 32, visible while the writer is still open.
    EXPECT_EQ(f.GetSectionSize(2000), 18 + data.size());

    // A file takes one writer at a time; the refusal falls on the newcomer and leaves the first
    // writer usable.
    auto second = f.OpenWriteSegment(Owner(f.GetPath()), 0);
    EXPECT_EQ(second->GetReason(), segmentreason::kSecondWriter);
    EXPECT_TRUE(w->IsUsable());
    w.reset();

    auto r = f.OpenReadSegment(nullptr, 2000, false);
    char buf[10];
    std::uint32_t got = 0;
    // With a count to fill in, a short read is not an error: 14 bytes come as 10, then 4, and the
    // segment closes at the read that gets 0.
    r->Read(buf, 10, &got);
    EXPECT_EQ(got, 10u);
    r->Read(buf, 10, &got);
    EXPECT_EQ(got, 4u);
    EXPECT_TRUE(r->IsUsable());
    r->Read(buf, 10, &got);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(r->GetReason(), segmentreason::kEndOfData);

    // Without a count the caller could not notice a short read, so asking for 10 bytes when 4 are
    // left closes the segment at once.
    auto strict = f.OpenReadSegment(nullptr, 2000, false);
    strict->Read(buf, 10);
    EXPECT_TRUE(strict->IsUsable());
    strict->Read(buf, 10);
    EXPECT_EQ(strict->GetReason(), segmentreason::kEndOfData);

    EXPECT_EQ(f.OpenReadSegment(nullptr, 2001, false)->GetReason(), segmentreason::kNoSection);

    // Only holders of the file read with the check; a holder that lets go loses its segments.
    CBaseVHI stranger;
    EXPECT_EQ(f.OpenReadSegment(&stranger, 2000, true)->GetReason(), segmentreason::kNotHolder);
    auto held = f.OpenReadSegment(Owner(p), 2000, true);
    ASSERT_TRUE(held->IsUsable());
    // This added hold is the one released below, which brings the count to 0 after the owner has
    // left the hub.
    f.AddHolder();
    hub.DetachAll(&owner);
    EXPECT_EQ(f.ReleaseHolder(), 0);
    EXPECT_EQ(held->GetReason(), segmentreason::kNotHolder);
}

TEST_F(StreamedSectionTest, OrdinarySectionWrittenWhileStreamingMovesTheStream) {
    const auto p = dir / "s.SMP";
    CSubsetFile f(Spec(p), Key(p), 2);
    auto w = f.OpenWriteSegment(Owner(f.GetPath()), 0);
    ASSERT_TRUE(w->IsUsable());
    const std::string first(3000, 'a');
    w->Write(first.data(), static_cast<std::uint32_t>(first.size()));
    const std::uint32_t q = f.GetDirectory().GetPosition(2000);

    BytesSection s(300, "ordinary");
    ASSERT_TRUE(f.WriteSubset(s));
    // The ordinary section takes the place where the stream began, and the stream moves 0x20000
    // bytes (128 KiB) further on. The cursor counts bytes within the section, so it stays at 3000.
    EXPECT_EQ(f.GetDirectory().GetPosition(300), q);
    EXPECT_EQ(f.GetDirectory().GetPosition(2000), q + 0x20000);
    EXPECT_EQ(w->GetCursor(), 3000u);

    const std::string more(100, 'b');
    w->Write(more.data(), static_cast<std::uint32_t>(more.size()));
    ASSERT_TRUE(w->IsUsable());
    w.reset();

    CSubsetFile again(Spec(p), Key(p), 1);
    auto r = again.OpenReadSegment(nullptr, 2000, false);
    std::string all(3100, '\0');
    // Reading exactly 3100 bytes keeps the segment usable and shows both that the first 3000 bytes
    // moved along and that the later 100 followed them.
    r->Read(all.data(), 3100);
    EXPECT_TRUE(r->IsUsable());
    EXPECT_EQ(all, first + more);
    BytesSection back(300);
    ASSERT_TRUE(again.ReadSection(back));
    EXPECT_EQ(back.payload, "ordinary");
}

TEST_F(StreamedSectionTest, EmptyStreamedSectionBetweenFreedBlocksStaysLive) {
    const auto p = dir / "gap.SMP";
    CSubsetFile f(Spec(p), Key(p), 2);
    BytesSection a(300, "aaaa"), b(301, "bbbb");
    ASSERT_TRUE(f.WriteSubset(a));
    f.OpenWriteSegment(Owner(p), 0).reset(); // leaves a header-only section of 18 bytes
    ASSERT_TRUE(f.WriteSubset(b));
    const std::uint32_t s = f.GetDirectory().GetPosition(2000);
    // The three sections lie end to end: 23 bytes for 300 (header 18, data 5), 18 for the empty
    // stream, then 301.
    ASSERT_EQ(f.GetDirectory().GetPosition(300) + 18 + 5, s);
    ASSERT_EQ(s + 18, f.GetDirectory().GetPosition(301));

    BytesSection grownA(300, std::string(200, 'A')), grownB(301, std::string(200, 'B'));
    ASSERT_TRUE(f.WriteSubset(grownA));
    ASSERT_TRUE(f.WriteSubset(grownB));
    // Two blocks of 23 bytes must remain. If the empty stream did not count as live, they would
    // merge across it into 23 + 18 + 23 = 64 bytes, enough for the 59 bytes (18 + 1 + 40) that
    // section 302 needs.
    EXPECT_EQ(f.GetDirectory().freeList.GetBlocks().size(), 2u);
    BytesSection fits(302, std::string(40, 'x')); // would fit only in the merged block
    ASSERT_TRUE(f.WriteSubset(fits));
    EXPECT_NE(f.GetDirectory().GetPosition(302), f.GetDirectory().GetPosition(300));

    CSubsetFile again(Spec(p), Key(p), 1);
    const std::string bytes = Slurp(p);
    EXPECT_EQ(bytes.substr(s, 6), "SUBSET");
    EXPECT_EQ(again.GetSectionSize(2000), 18u);
    auto r = again.OpenReadSegment(nullptr, 2000, false);
    EXPECT_TRUE(r->IsUsable());
    EXPECT_EQ(r->GetLength(), 0u);
}

TEST_F(StreamedSectionTest, StreamBufferCarriesAStreamForm) {
    const auto p = dir / "buf.SMP";
    CSubsetFile f(Spec(p), Key(p), 2);
    std::string data;
    // The pattern repeats after 26 bytes, which does not divide 2048, so a buffer-sized block put
    // in the wrong place would show.
    for (int i = 0; i < 5000; ++i) data += static_cast<char>('a' + i % 26);
    std::uint16_t id = 0;
    {
        auto w = f.OpenWriteSegment(Owner(p), 0);
        id = w->GetId();
        CSeqSegmentStreambuff buf(w, 100); // smaller requests get the 2048-byte minimum
        std::ostream out(&buf);
        out.write(data.data(), 3000);
        EXPECT_EQ(f.GetSectionSize(id), 18u + 2048u); // one full buffer reached the file
        // The stream's position includes the 952 bytes still waiting in the buffer. They reach the
        // file with the rest when the buffer is destroyed at the end of this block.
        EXPECT_EQ(out.tellp(), std::streampos(3000));
        out.write(data.data() + 3000, 2000);
    }
    EXPECT_EQ(f.GetSectionSize(id), 18u + 5000u);
    auto r = f.OpenReadSegment(nullptr, id, false);
    // A 4096-byte buffer cannot hold the 5000 bytes at once, so reading to the end needs a refill.
    CSeqSegmentStreambuff buf(r, 4096);
    std::istream in(&buf);
    const std::string back{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(back, data);
}

TEST_F(StreamedSectionTest, WritingPastTheLimitCloses) {
    CSubsetFile f(Spec(dir / "big.SMP"), Key(dir / "big.SMP"), 2);
    auto w = f.OpenWriteSegment(Owner(f.GetPath()), 0);
    const std::string chunk(1 << 20, 'z');
    // 38 chunks of 1 MiB are accepted and the 39th closes the segment, so the limit falls between
    // the two.
    for (int i = 0; i < 38; ++i) w->Write(chunk.data(), static_cast<std::uint32_t>(chunk.size()));
    ASSERT_TRUE(w->IsUsable());
    w->Write(chunk.data(), static_cast<std::uint32_t>(chunk.size()));
    EXPECT_EQ(w->GetReason(), segmentreason::kTooLarge);
}

TEST_F(StreamedSectionTest, ReadSegmentOverDamagedEntriesIsClosed) {
    // A streamed entry is read only where a section header naming its id stands, past the file
    // header, as an ordinary section is. Section 300 lies at 32, 2009's header at 52.
    struct Case {
        const char* what;
        // The size of a streamed entry includes its header: 22 is 18 + 4 for 2009's "data". The
        // third case borrows that very place, where the header names 2009 and not 2000.
        SDirEntry entry;
    } cases[] = {
        {"at position 0", {2000, 0, 40}},
        {"inside the file header", {2000, 10, 22}},
        {"over another id's header", {2000, 52, 22}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto p = dir / "streams.SMP";
        Spit(p, Compose({.sections = {{300, "\x01x"}, {2009, "data"}}, .entries = {{2009, 52, 22}, c.entry}}));
        CSubsetFile f(Spec(p), Key(p), 1);
        ASSERT_TRUE(f.IsOpen());
        auto r = f.OpenReadSegment(nullptr, 2000, false);
        EXPECT_FALSE(r->IsUsable());
        EXPECT_EQ(r->GetReason(), segmentreason::kNoSection);
        EXPECT_TRUE(f.OpenReadSegment(nullptr, 2009, false)->IsUsable());
    }
}

TEST_F(StreamedSectionTest, CopyIntoFreshFile) {
    CSubsetFile src(Spec(dir / "a.SMP"), Key(dir / "a.SMP"), 2);
    for (const char* text : {"first stream", "second"}) {
        // Each writer ends with its loop pass; one still open would make the next a second writer.
        // The two sections get ids 2000 and 2001.
        auto w = src.OpenWriteSegment(Owner(src.GetPath()), 0);
        w->Write(text, static_cast<std::uint32_t>(std::strlen(text)));
    }
    CSubsetFile dst(Spec(dir / "b.SMP"), Key(dir / "b.SMP"), 2);
    // The owner is attached to the destination as well as the source before the copy.
    hub.AttachFile(&owner, 0, dst.GetFileSpec(), VHI_EXCLUSIVE);
    ASSERT_TRUE(src.CopyStreamSections(Owner(src.GetPath()), &dst));
    auto r = dst.OpenReadSegment(nullptr, 2001, false);
    char buf[6];
    r->Read(buf, 6);
    EXPECT_EQ(std::string(buf, 6), "second");
    EXPECT_FALSE(src.CopyStreamSections(Owner(src.GetPath()), &dst)); // ids no longer line up
    // The error is reported by the source, on which the copy was called, not by the destination.
    EXPECT_EQ(src.GetError(), subseterror::kCopyFailed);
}

// A save held over a file: while it is composed, the file's reads (sections, streamed sections)
// see its writes and the file on disk is untouched; it reaches the file whole when applied, and
// not at all when dropped or when a byte of it would lie past the file-size limit.
TEST_F(StreamedSectionTest, AHeldSaveIsReadAsWrittenAndReachesTheFileWholeOrNotAtAll) {
    const auto p = dir / "held.SMP";
    {
        CSubsetFile f(Spec(p), Key(p), 2);
        for (BytesSection s : {BytesSection(300, "aaaa"), BytesSection(301, "bbbb")}) ASSERT_TRUE(f.WriteSubset(s));
    }
    const std::string before = Slurp(p);
    const auto read = [](CSubsetFile& f, std::uint16_t id) {
        BytesSection s(id);
        return f.ReadSection(s) ? s.payload : std::string("(none)");
    };
    enum class End { kDropped, kPastTheLimit, kApplied };
    // The applied case comes last because it changes the file; the two before it compare the file
    // with `before`.
    for (const End end : {End::kDropped, End::kPastTheLimit, End::kApplied}) {
        SCOPED_TRACE(static_cast<int>(end));
        CSubsetFile f(Spec(p), Key(p), 0);
        ASSERT_TRUE(f.HoldWrites());
        EXPECT_FALSE(f.HoldWrites());  // one hold at a time
        // One write fits its old place and the other must move, so the hold is tested with both
        // kinds.
        BytesSection same(300, "zzzz"), grown(301, "bbbb grown past its place");
        ASSERT_TRUE(f.WriteSubset(same));
        ASSERT_TRUE(f.WriteSubset(grown));
        auto w = f.OpenWriteSegment(Owner(p), 0);
        ASSERT_TRUE(w->IsUsable());
        w->Write("streamed", 8);
        const std::uint16_t streamed = w->GetId();
        w.reset();
        EXPECT_EQ(read(f, 300), "zzzz");
        EXPECT_EQ(read(f, 301), "bbbb grown past its place");
        char buffer[8] = {};
        f.OpenReadSegment(nullptr, streamed, false)->Read(buffer, 8);
        EXPECT_EQ(std::string(buffer, 8), "streamed");
        EXPECT_TRUE(Slurp(p) == before) << "a held write reached the file";

        if (end == End::kApplied) {
            EXPECT_TRUE(f.EndHold(true));
            CSubsetFile again(Spec(p), Key(p), 1);
            EXPECT_EQ(read(again, 300), "zzzz");
            EXPECT_EQ(read(again, 301), "bbbb grown past its place");
            EXPECT_EQ(again.GetSectionSize(streamed), 18u + 8u);
            continue;
        }
        {
            std::unique_ptr<CScopedFileSizeLimit> limit;
            // The limit equals the present file size, so the grown and streamed sections cannot be
            // added. It is lifted at the end of this block, before the checks and the next pass.
            if (end == End::kPastTheLimit) limit = std::make_unique<CScopedFileSizeLimit>(before.size());
            CSubsetFileQuietErrors quiet;
            // Dropping and failing both return false; the error code marks the failed one.
            EXPECT_FALSE(f.EndHold(end == End::kPastTheLimit));
            if (end == End::kPastTheLimit) EXPECT_EQ(f.GetError(), EFBIG);
        }
        EXPECT_TRUE(Slurp(p) == before) << "the file changed";
        // The open file object must forget the held save too: old payloads are read again and the
        // streamed id is gone from the directory.
        EXPECT_EQ(read(f, 300), "aaaa");
        EXPECT_EQ(read(f, 301), "bbbb");
        EXPECT_FALSE(f.GetSectionIds().count(streamed));
    }
}

} // namespace
