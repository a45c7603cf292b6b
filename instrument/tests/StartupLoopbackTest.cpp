// A configured unit's start-up over loopback TCP: the simulated unit's channels behind the
// stand-in unit's server, on an address of the test's own.

#include "instrument/CInstConfigBase.h"
#include "instrument/startup/CCommInstInitBase.h"
#include "instrument/startup/CInstInitStartup.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "link/Crc16.h"
#include "link/LinkFrame.h"
#include "link/simulator/CDemoPhysical412.h"
#include "link/tests/ProgramLoopFixture.h"
#include "platform/net/Neighbour.h"
#include "resources/ids/InstrumentStartup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

using instrument_test::InstrumentFixture;

class LoopbackOwner : public CCommInstInitBase {
public:
    CStr GetDisplayName() const override { return CStr(u"Unit 1: 4711"); }
    // Kept as a list so that a test can check that the result came exactly once up to that point,
    // and not only what it was.
    void SetStartupResult(bool started) override { results.push_back(started); }
    void Retry() override {}
    bool OnLinkTrouble(unsigned) override {
        ++troubles;
        return false;
    }
    void ReportUnitError(unsigned id) override { errors.push_back(id); }
    std::vector<bool> results;
    std::vector<unsigned> errors;
    int troubles = 0;
};

class StartupLoopback : public InstrumentFixture, public ::testing::WithParamInterface<int> {
protected:
    // Runs the program loop until done() holds or the limit is reached. The pump moves the
    // fixture's clock through Tick, so the limits are in that clock's milliseconds.
    template <class Done>
    bool Loop(Done done, std::uint32_t virtualLimit) {
        return linktest::PumpProgramLoop(done, [this](std::uint32_t ms) { Tick(ms); }, virtualLimit, {.napWhenIdle = true});
    }

    // Replaces the neighbour flush with one that touches nothing and returns 0.
    net::ScopedNeighbourFlush fakeFlush_{[](const std::string&) { return 0; }};
};

// The unit drops its connection during the start-up and comes back as a new object, so the chunk
// lengths and the identity have to be gathered across at least two connections.
TEST_P(StartupLoopback, ARealUnitIdentifiesTakesTheImageAndStarts) {
    const int answerMode = GetParam();
    ValidDefaults("[private]\nPCIP=127.0.0.1\n[Dravelin 1]\nSerial=4711\n");
    auto config = std::make_shared<CInstConfigBase>(1, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100);
    std::vector<std::uint8_t> image(70000);
    // i * 13 repeats every 256 bytes, so i >> 9 is added to make each 512-byte block differ from
    // its neighbours: byte 0 is 0, byte 512 is 1. A chunk stored at the wrong place then changes
    // the CRC checked below.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 13 + (i >> 9));
    // The long at offset 8 holds an address counted from kImageBase, here that of offset 512. It
    // is written after the fill, which would otherwise overwrite it.
    WriteLong(image.data() + 8, CInstInitStartup::kImageBase + 512);
    const std::string path = config->GetFirmwareImage().GetFullPath().ToUtf8();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), 70000);

    // Declared before the loopback and the start-up, which hold references or pointers to it and
    // to the locals below, so that it outlives both.
    LoopbackOwner owner;
    // The unit restarts with each new connection and keeps what it was given.
    std::array<std::uint8_t, CSimulateStartupArm::kLongRecord> kept{};
    bool restarted = false;
    std::vector<std::uint32_t> chunks;
    // Called for each connection. The first unit keeps its own identity; a later one gets the
    // identity saved from the unit before it.
    linktest::LoopbackSimulatedUnit loopback([&](CCommDataLink& link) {
        auto simulated = std::make_shared<CSimulatedUnit>(&link, answerMode);
        if (restarted) simulated->GetStartup().SetIdentity(kept);
        simulated->GetStartup().SetBackplaneSerial("4711");
        return simulated;
    });
    // A reference to the loopback's pointer, not a copy, so it follows the replacement unit after
    // a reconnect.
    CSimulatedUnit*& unit = loopback.unit;
    // Last chance to read the old unit: its identity is saved for the next one, and its chunk
    // lengths are added to the total.
    loopback.standIn.beforePeerGoes = [&] {
        kept = unit->GetStartup().GetIdentity();
        restarted = true;
        const auto& lengths = unit->GetStartup().GetChunkLengths();
        chunks.insert(chunks.end(), lengths.begin(), lengths.end());
    };
    ASSERT_TRUE(Loop([&] { return loopback.IsUp(); }, 30000));

    CInstInitStartup startup(&loopback.link, config, &owner);
    startup.Start();
    ASSERT_TRUE(Loop([&] { return !owner.results.empty(); }, 120000));
    EXPECT_EQ(owner.results, std::vector<bool>{true});
    EXPECT_TRUE(owner.errors.empty());
    ASSERT_NE(unit, nullptr);
    // The hook above has only collected from units whose connection ended; the current unit's
    // chunks are added here.
    chunks.insert(chunks.end(), unit->GetStartup().GetChunkLengths().begin(), unit->GetStartup().GetChunkLengths().end());
    // Two full chunks and the rest: 31744 + 31744 + 6512 = 70000.
    EXPECT_EQ(chunks, (std::vector<std::uint32_t>{31744, 31744, 6512}));
    EXPECT_GE(loopback.standIn.accepted, 2);  // the unit restarted into its new firmware
    EXPECT_EQ(unit->GetStartup().GetFirmwareCrc(), Crc16Update(image.data(), image.size(), 0));
    EXPECT_EQ(startup.GetPcAddress(), (std::array<std::uint8_t, 4>{}));
    if (answerMode == 1) {
        EXPECT_NE(startup.WriteVersionReport().find("   Serial #: 4711\r\n"), std::string::npos);
    }
}

// Identifying by request 14, and by request 16 with the configured serial in the backplane.
INSTANTIATE_TEST_SUITE_P(ByRequest, StartupLoopback, ::testing::Values(0, 1));

// The simulated unit's image where a real unit's belongs: the real unit is never sent it, and
// its start-up fails with the message naming the image.
TEST_F(StartupLoopback, ARealUnitIsNeverSentTheSimulatedUnitsImage) {
    ValidDefaults("[private]\nPCIP=127.0.0.1\n[Dravelin 1]\nSerial=4711\n");
    auto config = std::make_shared<CInstConfigBase>(1, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100);
    std::vector<std::uint8_t> image(4096, 0x11);
    // Points to offset 64, where the simulated unit's firmware text is placed below.
    WriteLong(image.data() + 8, CInstInitStartup::kImageBase + 64);
    // Clears the 0x11 fill first, so that a text shorter than 32 bytes is followed by a zero.
    std::memset(image.data() + 64, 0, 32);
    std::memcpy(image.data() + 64, CSimulateStartupArm::kFirmwareText, std::strlen(CSimulateStartupArm::kFirmwareText));
    const std::string path = config->GetFirmwareImage().GetFullPath().ToUtf8();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), 4096);

    LoopbackOwner owner;
    // This test is not parameterised and has no GetParam(), so the answer mode is fixed at 1.
    linktest::LoopbackSimulatedUnit loopback([](CCommDataLink& link) { return std::make_shared<CSimulatedUnit>(&link, 1); });
    ASSERT_TRUE(Loop([&] { return loopback.IsUp(); }, 30000));
    CInstInitStartup startup(&loopback.link, config, &owner);
    startup.Start();
    // The unit asks for its image at once (image check flag 0); it must not get this one.
    Loop([&] { return !owner.results.empty(); }, 10000);
    EXPECT_EQ(owner.results, std::vector<bool>{false});
    EXPECT_EQ(owner.errors, std::vector<unsigned>{res::IDS_STARTUP_SIMULATED_IMAGE});
    ASSERT_NE(loopback.unit, nullptr);
    // The failure alone would not show that the image was held back; the empty chunk list does.
    EXPECT_TRUE(loopback.unit->GetStartup().GetChunkLengths().empty());
    EXPECT_FALSE(startup.IsAccepted());
}

} // namespace
