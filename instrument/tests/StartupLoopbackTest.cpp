// A configured unit's start-up over loopback TCP: the simulated unit's channels behind the
// stand-in unit's server, on an address of the test's own.

#include "instrument/CInstConfigBase.h"
#include "instrument/startup/CCommInstInitBase.h"
#include "instrument/startup/CInstInitStartup.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "link/CCommPhysicalTCP.h"
#include "link/Crc16.h"
#include "link/LinkFrame.h"
#include "link/simulator/CDemoPhysical412.h"
#include "link/tests/StandInUnit.h"
#include "platform/net/Neighbour.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using instrument_test::InstrumentFixture;

class LoopbackOwner : public CCommInstInitBase, public CCommPhysicalTCPNotify {
public:
    CStr GetDisplayName() const override { return CStr(u"Unit 1: 4711"); }
    void SetStartupResult(bool started) override { results.push_back(started); }
    void Retry() override {}
    bool OnLinkTrouble(unsigned) override {
        ++troubles;
        return false;
    }
    void ReportUnitError(unsigned id) override { errors.push_back(id); }
    void OnLinkConnected(CCommPhysicalTCP*) override { ++connected; }
    void OnLinkError(CCommPhysicalTCP*, int) override {}
    void OnLinkClosed(CCommPhysicalTCP*) override {}
    std::vector<bool> results;
    std::vector<unsigned> errors;
    int connected = 0, troubles = 0;
};

class StartupLoopback : public InstrumentFixture, public ::testing::WithParamInterface<int> {
protected:
    template <class Done>
    bool Loop(Done done, std::uint32_t virtualLimit) {
        ui::Application& app = ui::Application::Instance();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::uint32_t elapsed = 0;
        app.SetIdleHandler([&](long count) {
            if (count % 2 == 1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            } else if (count > 0) {
                Tick(100);
                elapsed += 100;
            }
            return true;
        });
        bool finished = false;
        app.RunModalLoop([&] {
            finished = done();
            return finished || elapsed > virtualLimit || std::chrono::steady_clock::now() > end;
        });
        app.SetIdleHandler(nullptr);
        return finished;
    }

    net::ScopedNeighbourFlush fakeFlush_{[](const std::string&) { return 0; }};
};

TEST_P(StartupLoopback, ARealUnitIdentifiesTakesTheImageAndStarts) {
    const int answerMode = GetParam();
    ValidDefaults("[private]\nPCIP=127.0.0.1\n[Dravelin 1]\nSerial=4711\n");
    auto config = std::make_shared<CInstConfigBase>(1, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100);
    std::vector<std::uint8_t> image(70000);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i * 13 + (i >> 9));
    WriteLong(image.data() + 8, CInstInitStartup::kImageBase + 512);
    const std::string path = config->GetFirmwareImage().GetFullPath().ToUtf8();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), 70000);

    linktest::StandInUnit standIn(linktest::UniqueLoopback());
    CSimulatedUnit* unit = nullptr;
    // The unit restarts with each new connection and keeps what it was given.
    std::array<std::uint8_t, CSimulateStartupArm::kLongRecord> kept{};
    std::vector<std::uint32_t> chunks;
    standIn.beforePeerGoes = [&] {
        kept = unit->GetStartup().GetIdentity();
        const auto& lengths = unit->GetStartup().GetChunkLengths();
        chunks.insert(chunks.end(), lengths.begin(), lengths.end());
    };
    standIn.makePeer = [&](CCommDataLink& link) {
        auto simulated = std::make_shared<CSimulatedUnit>(&link, answerMode);
        if (unit) simulated->GetStartup().SetIdentity(kept);
        simulated->GetStartup().SetBackplaneSerial("4711");
        unit = simulated.get();
        return std::shared_ptr<void>(simulated);
    };
    LoopbackOwner owner;
    CCommPhysicalTCP physical(&owner);
    CCommDataLink link(physical);
    physical.SetUnitAddress("AB", "4711", standIn.address_, standIn.linkPort, "");
    physical.SendAddressAssignment();
    ASSERT_TRUE(Loop([&] { return owner.connected > 0 && unit != nullptr; }, 30000));

    CInstInitStartup startup(&link, config, &owner);
    startup.Start();
    ASSERT_TRUE(Loop([&] { return !owner.results.empty(); }, 120000));
    EXPECT_EQ(owner.results, std::vector<bool>{true});
    EXPECT_TRUE(owner.errors.empty());
    ASSERT_NE(unit, nullptr);
    chunks.insert(chunks.end(), unit->GetStartup().GetChunkLengths().begin(), unit->GetStartup().GetChunkLengths().end());
    EXPECT_EQ(chunks, (std::vector<std::uint32_t>{31744, 31744, 6512}));
    EXPECT_GE(standIn.accepted, 2);  // the unit restarted into its new firmware
    EXPECT_EQ(unit->GetStartup().GetFirmwareCrc(), Crc16Update(image.data(), image.size(), 0));
    EXPECT_EQ(startup.GetPcAddress(), (std::array<std::uint8_t, 4>{}));
    if (answerMode == 1) {
        EXPECT_NE(startup.WriteVersionReport().find("   Serial #: 4711\r\n"), std::string::npos);
    }
}

// Identifying by request 14, and by request 16 with the configured serial in the backplane.
INSTANTIATE_TEST_SUITE_P(ByRequest, StartupLoopback, ::testing::Values(0, 1));

} // namespace
