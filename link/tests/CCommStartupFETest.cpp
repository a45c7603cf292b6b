/*
 * Plays the unit's part of the start-up conversation against a CCommStartupFE and checks both the
 * bytes that cross and the callbacks that fire. The fixture joins two physicals, puts a data link
 * on each, and sets the server on one link and a recording transport on the other. A test sends a
 * numbered request or calls the server directly, runs the pair, and compares what each end
 * recorded.
 */
#include "LinkTestSupport.h"

#include "link/CCommStartupFE.h"
#include "link/LinkFrame.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using namespace linktest;

class RecordingStartup : public CCommStartupFE {
public:
    using CCommStartupFE::CCommStartupFE;
    void OnTimeEcho(std::uint32_t value) override { echoes.push_back(value); }
    void OnIdentity(const std::uint8_t* buffer) override { identities.emplace_back(buffer, buffer + kIdentitySize); }
    void OnFileOpened(const CStr&, const SFileAnnouncement& a) override { opened.push_back(a.size); }
    void OnFileClosed(std::uint8_t kind, std::uint8_t result) override { closed.push_back({kind, result}); }
    void OnChunkSent(std::uint32_t offset, std::uint32_t length) override { chunks.push_back({offset, length}); }
    void OnEnterDone() override { ++enterDone; }
    void OnRunDone() override { ++runDone; }

    std::vector<std::uint32_t> echoes, opened;
    std::vector<Bytes> identities;
    std::vector<std::pair<int, int>> closed;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> chunks;
    int enterDone = 0, runDone = 0;
};

class StartupServer : public LinkClockTest {
protected:
    StartupServer() { CPairPhysical::Connect(pc_, unit_); }
    void Settle() { linktest::Run(pc_, unit_); }
    // ASSERT_TRUE leaves only this helper on a failed send: Settle is skipped, but the calling
    // test carries on.
    void Request(std::uint8_t id, const Bytes& payload) {
        ASSERT_TRUE(unitSide_.SendCopy(id, payload));
        Settle();
    }
    // The content is Pattern with seed 7, so a test can rebuild the expected bytes with the same
    // call. The stream closes on return, so the file is complete before its path is used.
    std::string WriteFile(std::size_t size) {
        std::string path = ::testing::TempDir() + "startup_" + std::to_string(size) + ".bin";
        std::ofstream out(path, std::ios::binary);
        const Bytes content = Pattern(size, 7);
        out.write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
        return path;
    }
    Bytes ChunkRequest(std::uint32_t offset, std::uint32_t length) {
        Bytes r(8);
        WriteLong(r.data(), offset);
        WriteLong(r.data() + 4, length);
        return r;
    }

    // Declaration order matters: links are built on physicals and transports on links, and
    // destruction runs the other way round.
    CPairPhysical pc_{true, true}, unit_{true, true};
    CCommDataLink pcLink_{pc_}, unitLink_{unit_};
    RecordingStartup server_{&pcLink_};
    CRecordingTransport unitSide_{&unitLink_, 0};
};

TEST_F(StartupServer, FileIsAnnouncedAndServedInTheChunksAsked) {
    const std::string path = WriteFile(100000);
    server_.OpenFile(CStr::FromUtf8(path), 3);
    Settle();
    ASSERT_EQ(unitSide_.received.size(), 1u);
    EXPECT_EQ(unitSide_.received[0].id, 6);
    // Kind 3, then the size low byte first: 100000 is 0x000186A0, sent as A0 86 01 00.
    EXPECT_EQ(unitSide_.received[0].payload, (Bytes{3, 0xA0, 0x86, 0x01, 0x00}));
    EXPECT_EQ(server_.opened, (std::vector<std::uint32_t>{100000}));

    const Bytes content = Pattern(100000, 7);
    Request(7, ChunkRequest(0, 1024));
    Request(7, ChunkRequest(99990, 30));  // runs 20 bytes past the end
    ASSERT_EQ(unitSide_.received.size(), 3u);
    EXPECT_EQ(unitSide_.received[1].id, 8);
    EXPECT_EQ(unitSide_.received[1].payload, Bytes(content.begin(), content.begin() + 1024));
    // From offset 99990 the file has 10 bytes left, so 10 are content and the other 20 of the 30
    // asked for are zeros.
    Bytes tail(content.end() - 10, content.end());
    tail.resize(30, 0);
    EXPECT_EQ(unitSide_.received[2].payload, tail) << "the wire length is kept and the rest is zeros";

    Request(7, ChunkRequest(0, 0xFFFFFFF0u));  // a peer asking for 4 GiB
    ASSERT_EQ(unitSide_.received.size(), 4u);
    // The length is cut to kMaxChunkLength and the request is still answered, with a line in the
    // log.
    EXPECT_EQ(unitSide_.received[3].payload.size(), CCommStartupFE::kMaxChunkLength);
    EXPECT_TRUE(LogContains("file chunk"));

    // The first payload byte, 5, comes back as the result, paired with kind 3 from the OpenFile
    // call above.
    Request(9, {5, 0, 0, 0});
    EXPECT_EQ(server_.closed, (std::vector<std::pair<int, int>>{{3, 5}}));
    std::remove(path.c_str());
}

TEST_F(StartupServer, MissingFileIsReportedClosedWithoutContactingTheUnit) {
    server_.OpenFile(CStr(u"/no/such/folder/image.bin"), 4);
    Settle();
    EXPECT_TRUE(unitSide_.received.empty());
    // A failed open still gives an opened callback, with size 0, as well as the closed one with
    // result 2.
    EXPECT_EQ(server_.opened, (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(server_.closed, (std::vector<std::pair<int, int>>{{4, 2}}));
}

TEST_F(StartupServer, AddressPairIsEightBytesOrNothing) {
    EXPECT_TRUE(server_.SendAddressPair(CStr(u"192.168.77.101"), CStr(u"255.255.255.0")));
    EXPECT_FALSE(server_.SendAddressPair(CStr(u"192.168.77"), CStr(u"255.255.255.0")));
    // 300 wraps to 44 (300 - 256), the empty second part gives 0, and the letters after the 2 are
    // ignored. The pair before it is refused for having three parts, so two messages arrive in
    // all.
    EXPECT_TRUE(server_.SendAddressPair(CStr(u"300..1.2xyz"), CStr(u"0.0.0.0")));  // modulo 256, empty is 0
    Settle();
    ASSERT_EQ(unitSide_.received.size(), 2u);
    EXPECT_EQ(unitSide_.received[0].payload, (Bytes{0xC0, 0xA8, 0x4D, 0x65, 0xFF, 0xFF, 0xFF, 0x00}));
    EXPECT_EQ(unitSide_.received[1].payload, (Bytes{44, 0, 1, 2, 0, 0, 0, 0}));
}

TEST_F(StartupServer, EnterAndRunAcknowledgementsResetTheLink) {
    for (std::uint8_t id : {1, 3}) {
        const int restarts = pc_.restarts;
        ASSERT_TRUE(unitSide_.SendCopy(id, Pattern(id * 3, id)));
        linktest::Run(pc_, unit_, 3);
        EXPECT_EQ(pc_.restarts, restarts + 1) << int(id);
        Settle();
    }
}

TEST_F(StartupServer, RequestsLargerThanTheirBufferAreDropped) {
    Request(14, Pattern(100, 1));
    EXPECT_TRUE(server_.identities.empty());
    // 50 bytes fit and are delivered padded with zeros to kIdentitySize, while the 100 above
    // produced no callback at all.
    Request(14, Pattern(50, 2));
    ASSERT_EQ(server_.identities.size(), 1u);
    Bytes expected = Pattern(50, 2);
    expected.resize(CCommStartupFE::kIdentitySize, 0);
    EXPECT_EQ(server_.identities[0], expected);
    Request(18, {1, 2, 3, 4});
    EXPECT_EQ(server_.echoes, (std::vector<std::uint32_t>{0x04030201}));
    for (std::uint8_t ignored : {2, 4, 6, 8, 10, 11, 13, 17, 0, 19, 200}) Request(ignored, {1});
    EXPECT_EQ(server_.echoes.size(), 1u);
}

TEST_F(StartupServer, SupervisionReportsEnterOnlyWhenBothWereRequested) {
    server_.StartSupervision();
    server_.SendEnterRequest();
    server_.SendRunRequest();
    Settle();
    // With both requests pending, one supervision interval reports the enter alone, and 5000 ms
    // more do not report it again.
    Step(CCommStartupFE::kSupervisionInterval);
    EXPECT_EQ(server_.enterDone, 1);
    EXPECT_EQ(server_.runDone, 0);
    Step(5000);
    EXPECT_EQ(server_.enterDone, 1);

    // The unit's answer to a reset while run is requested and the link went direct.
    server_.StartSupervision();
    server_.SendRunRequest();
    Settle();
    pcLink_.SetDirectMode(true);  // tells the monitor: link up
    // The run is reported from within SetDirectMode, as no Settle or Step comes before this check.
    EXPECT_EQ(server_.runDone, 1);
}

TEST_F(StartupServer, SendTimeCarriesTheStartTime) {
    server_.SendTime();
    Settle();
    ASSERT_EQ(unitSide_.received.size(), 1u);
    EXPECT_EQ(unitSide_.received[0].id, 17);
    EXPECT_EQ(ReadLong(unitSide_.received[0].payload.data()), server_.GetStartTime());
    EXPECT_EQ(server_.GetStartTime(), static_cast<std::uint32_t>(clock_.WallTime()));
}

} // namespace
