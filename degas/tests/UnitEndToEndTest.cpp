// A simulated unit started and polled through the program's own message loop: its frames are
// posted to the main window, which hands them back to the in-process link.

#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/UnitMessages.h"
#include "instrument/startup/CCommInstInitBase.h"
#include "instrument/startup/CInstInitStartup.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "link/LinkFrame.h"
#include "link/simulator/CDemoPhysical412.h"
#include "link/tests/ProgramLoopFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using instrument_test::InstrumentFixture;

// Routes the in-process link's messages as the program's main frame does.
class LinkRoutingFrame : public instrument_test::PublishingFrame {
public:
    // A message that RouteLocalLinkMessage takes is counted and ends here with result 0; the
    // others go on to PublishingFrame. The test later reads the count to see that the conversation
    // passed through this window.
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        if (linktest::RouteLocalLinkMessage(msg, lParam)) {
            ++routed;
            return 0;
        }
        return PublishingFrame::WindowProc(msg, wParam, lParam);
    }
    int routed = 0;
};

class EndToEndOwner : public CCommInstInitBase {
public:
    CStr GetDisplayName() const override { return CStr(u"Unit 1: DEMO-1"); }
    void SetStartupResult(bool started) override { results.push_back(started); }
    void Retry() override {}
    void ReportUnitError(unsigned id) override { errors.push_back(id); }
    std::vector<bool> results;
    std::vector<unsigned> errors;
};

// One counter serves both notification interfaces, so five requests sent together can be awaited
// as count == 5 in whatever order the answers come. The two status blocks (152 and 192 bytes) are
// copied out because the unit is built from them after the callbacks have returned.
class EndToEndAnswers : public CComDVLOpFENotify, public CComDVLManFENotify {
public:
    void OnAnswer100(const std::uint8_t*) override { ++count; }
    void OnAnswer101(const std::uint8_t*) override { ++count; }
    void OnAnswer103() override { ++count; }
    void OnAnswer107(const std::uint8_t* p) override {
        ++count;
        status.assign(p, p + 152);
    }
    void OnManualStatus(const std::uint8_t* p) override {
        ++count;
        manual.assign(p, p + 192);
    }
    int count = 0;
    std::vector<std::uint8_t> status, manual;
};

class EndToEndManualSink : public CManualDVLSnk {
public:
    void OnRecord(const std::uint8_t*) override { ++records; }
    int records = 0;
};

class EndToEndOperationSink : public COperDVLSnk {
public:
    // Codes of other ports are ignored. Since lastCode starts at -1, a wait for code 2 cannot be
    // met before port 4 has reported.
    void OnPortEvent(int port, std::int32_t code, const CStr&) override {
        if (port == 4) lastCode = code;
    }
    std::int32_t lastCode = -1;
};

class UnitEndToEnd : public InstrumentFixture {
protected:
    void SetUp() override {
        InstrumentFixture::SetUp();
        RegisterUnitMessages();
        frame2 = std::make_unique<LinkRoutingFrame>();
        ASSERT_TRUE(frame2->CreateFrame(u"Main", {10, 10, 410, 310}));
        // The link's frames go to the main window, so it must be set before a conversation starts;
        // otherwise they would not reach LinkRoutingFrame.
        ui::Application::Instance().SetMainWindow(frame2->GetHandle());
    }
    void TearDown() override {
        // Reverse of construction: the unit holds channels on the link, and the link was built on
        // the simulator. The main window is unset before its frame goes, so the application keeps
        // no handle to a destroyed window.
        unit.reset();
        link.reset();
        sim.reset();
        ui::Application::Instance().SetMainWindow(0);
        frame2.reset();
        InstrumentFixture::TearDown();
    }
    // Runs the program's loop; when it has nothing to do, virtual time moves on by one tick.
    template <class Done>
    bool Loop(Done done, std::uint32_t virtualLimit) {
        return linktest::PumpProgramLoop(done, [this](std::uint32_t ms) { Tick(ms); }, virtualLimit);
    }

    std::unique_ptr<LinkRoutingFrame> frame2;
    std::unique_ptr<CDemoPhysical412> sim;
    std::unique_ptr<CCommDataLink> link;
    std::unique_ptr<CInstrumentDVL> unit;
};

TEST_F(UnitEndToEnd, SimulatedUnitStartsIsPolledAndRunsAScript) {
    ValidDefaults("[private]\n[Dravelin 1]\nSerial=DEMO-1\n");
    auto config = MakeUnitConfiguration(1);
    // The image must be on disk at the configured path before the start-up runs. Its 70000 bytes
    // are expected to cross in three chunks, checked below.
    std::vector<std::uint8_t> image(70000, 0x5A);
    WriteLong(image.data() + 8, CInstInitStartup::kImageBase + 100);
    const std::string path = config->GetFirmwareImage().GetFullPath().ToUtf8();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), 70000);

    sim = std::make_unique<CDemoPhysical412>();
    link = std::make_unique<CCommDataLink>(*sim);
    EndToEndOwner owner;
    {
        // The block ends the start-up before the unit's channels are made on the same link. The
        // owner is declared outside it and so outlives the start-up that points to it.
        CInstInitStartup startup(link.get(), config, &owner);
        startup.SetPageControls(158, 156, 157);
        startup.Start();
        ASSERT_TRUE(Loop([&] { return !owner.results.empty(); }, 60000));
        EXPECT_EQ(owner.results, std::vector<bool>{true});
        EXPECT_TRUE(owner.errors.empty());
        EXPECT_EQ(sim->GetStartup().GetChunkLengths().size(), 3u);
    }
    EXPECT_GT(frame2->routed, 0);

    // The handshake, then the unit object.
    auto operation = std::make_unique<CComDVLOpFE>(link.get());
    auto manual = std::make_unique<CComDVLManFE>(link.get());
    auto schedule = std::make_unique<CScrCommTransport>(link.get(), 28);
    EndToEndAnswers answers;
    ASSERT_TRUE(operation->RequestAnswer0(&answers));
    ASSERT_TRUE(operation->RequestRecord(&answers, 0));
    ASSERT_TRUE(operation->RequestAnswer3(&answers));
    ASSERT_TRUE(operation->RequestStatusRecord(&answers));
    ASSERT_TRUE(manual->RequestStatus(&answers));
    ASSERT_TRUE(Loop([&] { return answers.count == 5; }, 5000));
    // The three channels move into the unit, so the local pointers are empty from here on and the
    // test reaches the channels through the unit's getters.
    unit = std::make_unique<CInstrumentDVL>(std::move(schedule), std::move(operation), answers.status.data(),
                                            std::move(manual), answers.manual.data(), config);
    EndToEndManualSink manualSink;
    EndToEndOperationSink operationSink;
    manualSink.Attach(unit->GetManualSource());
    operationSink.Attach(unit->GetOperationSource());
    // Command 14 to port 4 is answered by event code 2. Waiting for four manual records as well
    // shows that polling repeats.
    ASSERT_TRUE(unit->GetOperationChannel()->SendPortCommand(14, 4));
    ASSERT_TRUE(Loop([&] { return manualSink.records >= 4 && operationSink.lastCode == 2; }, 10000));

    // Ten bytes: a long 0x7FF1 at 0, a long 2 at 4 and a word 7 at 8. Once the state code reaches
    // 3, GetStep returns that 7.
    std::vector<std::uint8_t> script(10);
    WriteLong(script.data(), 0x7FF1);
    WriteLong(script.data() + 4, 2);
    WriteWord(script.data() + 8, 7);
    ASSERT_TRUE(unit->GetScheduleChannel()->LoadScript(script, 1));
    ASSERT_TRUE(Loop([&] { return unit->GetScheduleChannel()->GetStateCode() == 3; }, 10000));
    EXPECT_EQ(unit->GetScheduleChannel()->GetStep(), 7);
    EXPECT_EQ(unit->GetMissedTicks(), 0u);
    EXPECT_TRUE(unit->IsPolling());
}

} // namespace
