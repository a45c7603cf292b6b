/*
 * Feeds hand-built bytes straight into a recording transport and checks how messages are cut out
 * of them. OnTermData takes the direct mode stream, where records follow one another and may be
 * split anywhere; OnReceiveData takes queue mode chunks. The tests cover reassembly, size bounds,
 * an unknown id and a reset in the middle of a message.
 */
#include "LinkTestSupport.h"

#include "link/LinkFrame.h"

#include <algorithm>

namespace {

using namespace linktest;

// Builds a direct mode record: the id, the payload size in four bytes low byte first, then the
// payload. With id 9 and 1500 bytes it starts 09 DC 05 00 00 and is 1505 long.
Bytes Record(std::uint8_t id, const Bytes& payload) {
    // Sized once: growing a 5-byte vector by insert trips GCC 12's false -Warray-bounds at -O2.
    Bytes r(5 + payload.size());
    r[0] = id;
    WriteLong(r.data() + 1, static_cast<std::uint32_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), r.begin() + 5);
    return r;
}

class Transport : public LinkClockTest {
protected:
    CPairPhysical physical_{true, true};
    CCommDataLink link_{physical_};
    CRecordingTransport channel_{&link_, 27};
};

TEST_F(Transport, DirectRecordsAreReassembledAcrossAnySplit) {
    Bytes stream = Record(7, {});
    const Bytes three = Pattern(3, 1), big = Pattern(1500, 2);
    for (const Bytes& r : {Record(8, three), Record(9, big)}) stream.insert(stream.end(), r.begin(), r.end());
    // The stream is 5 + 8 + 1505 = 1518 bytes, so the cut falls once at every position in headers
    // and payloads, and at both ends, where one of the two calls gets an empty range.
    for (std::size_t split = 0; split <= stream.size(); ++split) {
        channel_.received.clear();
        channel_.OnTermData(stream.data(), stream.data() + split);
        channel_.OnTermData(stream.data() + split, stream.data() + stream.size());
        ASSERT_EQ(channel_.received.size(), 3u) << split;
        EXPECT_EQ(channel_.received[0].id, 7);
        EXPECT_FALSE(channel_.received[0].hadBuffer);
        EXPECT_EQ(channel_.received[1].payload, three);
        EXPECT_EQ(channel_.received[2].payload, big) << split;
    }
    // Byte by byte as well.
    channel_.received.clear();
    for (std::uint8_t b : stream) channel_.OnTermData(&b, &b + 1);
    EXPECT_EQ(channel_.received.size(), 3u);
}

TEST_F(Transport, AnnouncedSizesBeyondTheChannelsBoundAreNeverAllocated) {
    channel_.maxReceive = 200;
    Bytes stream = Record(1, Pattern(5000, 1));
    Bytes huge = {2, 0xFF, 0xFF, 0xFF, 0x7F};  // 2 GiB announced, nothing follows yet
    const Bytes after = Record(3, Pattern(10, 3));
    stream.insert(stream.end(), after.begin(), after.end());
    channel_.OnTermData(stream.data(), stream.data() + stream.size());
    // The 5000 refused bytes must still be counted off, or the next header would be read from
    // inside them.
    ASSERT_EQ(channel_.received.size(), 2u);
    EXPECT_FALSE(channel_.received[0].hadBuffer);
    EXPECT_EQ(channel_.received[1].payload, Pattern(10, 3)) << "the stream stays in step";
    channel_.OnTermData(huge.data(), huge.data() + huge.size());
    EXPECT_EQ(channel_.largestAllocation, 10u);
    EXPECT_TRUE(LogContains("larger than the channel takes"));

    // The same bound holds for the size in a first chunk over the data link.
    CRecordingTransport queued(&link_, 28);
    queued.maxReceive = 200;
    Bytes chunk = {4, 0xFF, 0xFF, 0xFF, 0xFF};
    chunk.resize(5 + 1024, 0xAB);
    queued.OnReceiveData(chunk.data(), chunk.size());
    EXPECT_EQ(queued.allocations, 0);
    EXPECT_EQ(queued.unbuffered, 0u);
}

TEST_F(Transport, QueueModeChunksOfAnUnknownIdArePassedOverAndStillReported) {
    channel_.unknownId = 5;
    // A message that fits in one chunk has no size field: here the id is followed at once by 30
    // payload bytes.
    Bytes first = {5};
    const Bytes body = Pattern(30, 1);
    first.insert(first.end(), body.begin(), body.end());
    channel_.OnReceiveData(first.data(), first.size());
    ASSERT_EQ(channel_.received.size(), 1u);
    EXPECT_FALSE(channel_.received[0].hadBuffer);
    EXPECT_EQ(channel_.unbuffered, 30u);
}

TEST_F(Transport, ResetDuringAReceiveGivesTheBufferBack) {
    Bytes first = {6, 0xB8, 0x0B, 0, 0};  // 3,000 bytes announced
    first.resize(5 + 1024, 1);
    // 1024 of the 3000 bytes have arrived, so the message is still open when the link is reset and
    // is reported as lost.
    channel_.OnReceiveData(first.data(), first.size());
    link_.ResetLink(true);
    EXPECT_EQ(channel_.lostIds, (std::vector<std::uint8_t>{6}));
    EXPECT_TRUE(channel_.received.empty());
    // The next message starts afresh.
    Bytes next = {9, 1, 2};
    channel_.OnReceiveData(next.data(), next.size());
    ASSERT_EQ(channel_.received.size(), 1u);
    EXPECT_EQ(channel_.received[0].payload, (Bytes{1, 2}));
}

} // namespace
