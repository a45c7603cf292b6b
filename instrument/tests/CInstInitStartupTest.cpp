/*
 * Exercises the start-up of a unit, from checking the firmware image to the moment the unit counts
 * as started. Several tests call the reply handlers directly with records built by hand, so that
 * each reply can be tried without a conversation. The final test lets the simulated unit answer
 * over the link instead and follows the whole exchange. Either way the outcome reaches a scripted
 * owner, whose lists of results, errors and status texts are compared; an empty result list means
 * the start-up is still undecided.
 */
#include "instrument/CInstConfigBase.h"
#include "instrument/startup/CCommInstInitBase.h"
#include "instrument/startup/CInstInitStartup.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "link/Crc16.h"
#include "link/LinkFrame.h"
#include "link/simulator/CDemoPhysical412.h"
#include "link/tests/LocalPostQueue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using instrument_test::InstrumentFixture;

// Lists are used instead of last values, so a message sent twice or in the wrong order makes a
// comparison fail.
class StartupScriptedOwner : public CCommInstInitBase {
public:
    // The name is fixed and does not come from the configuration. The question about differing
    // firmware is expected to contain it.
    CStr GetDisplayName() const override { return CStr(u"Unit 1: DEMO-1"); }
    void SetStartupResult(bool started) override { results.push_back(started); }
    void Retry() override {}
    void ReportUnitError(unsigned id) override { errors.push_back(id); }
    void ShowStatusId(unsigned id) override { statuses.push_back(id); }
    void ShowBootText(const CStr& t) override { boot = t.ToUtf8(); }
    // Called between cases that share the owner, since old entries would otherwise spoil the exact
    // comparisons. The boot text is left as it is.
    void Clear() {
        results.clear();
        errors.clear();
        statuses.clear();
    }
    std::vector<bool> results;
    std::vector<unsigned> errors, statuses;
    std::string boot;
};

using Bytes = std::vector<std::uint8_t>;

// The record starts with three 32-bit numbers at 0, 4 and 8, followed by the boot text at 12 and
// the application text at 44. The boot text therefore has 32 bytes and must stay shorter than that
// to keep its terminating zero.
Bytes StartupIdentity(std::uint32_t action, std::uint32_t check, std::uint32_t crc, const char* boot = "Boot 1.0") {
    Bytes r(CCommStartupFE::kIdentitySize, 0);
    WriteLong(r.data(), action);
    WriteLong(r.data() + 4, check);
    WriteLong(r.data() + 8, crc);
    std::memcpy(r.data() + 12, boot, std::strlen(boot));
    std::memcpy(r.data() + 44, "Demo Application", 16);
    return r;
}

class UnitStartupTest : public InstrumentFixture {
protected:
    // The unit's configuration and a firmware image of `size` bytes whose text address points
    // at `textOffset`.
    std::shared_ptr<CInstConfigBase> Unit(const std::string& serial, std::size_t size = 4096, std::uint32_t textOffset = 64,
                                          const std::string& ini = "[private]\nPCIP=127.0.0.1\n") {
        // The defaults come first because the configuration reads its section from them, and the
        // image path in turn comes from the configuration.
        ValidDefaults(ini + "[Dravelin 1]\nSerial=" + serial + "\n");
        auto config = std::make_shared<CInstConfigBase>(1, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100);
        image.assign(size, 0);
        // The pattern differs from byte to byte, so the CRC notices moved or missing parts. Byte
        // 40, for example, is 280 cut to 8 bits, which is 24.
        for (std::size_t i = 12; i < size; ++i) image[i] = static_cast<std::uint8_t>(i * 7);
        // The header holds a load address rather than a file offset. The reader has to subtract
        // the image base to find the text.
        if (size >= 12) WriteLong(image.data() + 8, CInstInitStartup::kImageBase + textOffset);
        // The text is written only where its 32 bytes fit into the image. At offset 4090 of 4096
        // they would end at 4122, so nothing is written there.
        if (textOffset + 32 <= size) {
            std::memset(image.data() + textOffset, 0, 32);
            std::memcpy(image.data() + textOffset, "Image 2.5", 9);
        }
        const std::string path = config->GetFirmwareImage().GetFullPath().ToUtf8();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        // The program folder's image is the simulated unit's, which other suites read: keep it.
        if (saved_.empty() && std::filesystem::exists(path)) {
            // Only the first call in a test saves the file. A second call would find the image
            // this fixture wrote and keep that as the original.
            std::ifstream in(path, std::ios::binary);
            saved_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            savedPath_ = path;
        }
        // The stream is a temporary, so the file is closed at the end of the statement and
        // complete before a start-up reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(size));
        return config;
    }
    void TearDown() override {
        // Tests that found no image leave the path empty, and then nothing is put back.
        if (!savedPath_.empty()) std::ofstream(savedPath_, std::ios::binary).write(saved_.data(), static_cast<std::streamsize>(saved_.size()));
        InstrumentFixture::TearDown();
    }
    std::string saved_;
    std::string savedPath_;
    std::unique_ptr<CInstInitStartup> Make(const std::shared_ptr<CInstConfigBase>& config) {
        // The start-up gets plain pointers to the link and the owner, so it must not outlive the
        // fixture.
        return std::make_unique<CInstInitStartup>(&link, config, &owner);
    }
    // Covers the whole file, header included, starting from 0. The unit has to report this same
    // value to be left as it is.
    std::uint16_t ImageCrc() const { return Crc16Update(image.data(), image.size(), 0); }

    // The order of these members matters: the link is built on the simulated unit, so the unit
    // must come before it, and destruction runs the other way round.
    linktest::LocalPostQueue queue;
    // A fixed seed makes the simulated unit behave alike in each run.
    CDemoPhysical412 sim{linktest::SeededSimRandom(5)};
    CCommDataLink link{sim};
    StartupScriptedOwner owner;
    Bytes image;
};

TEST(StartupHelpers, BootBlockRuleCrcAndTrimmedCompare) {
    struct SCase {
        const char16_t* boot;
        const char16_t* image;
        const char* expected;
    };
    // A boot block below 3.00 needs the "-v2" variant of the 5817 image. The version 3.00 itself
    // no longer does, the spelling of "BootBlock" does not matter, the extension keeps its case,
    // and an image with another name is left alone.
    const SCase cases[] = {
        {u"BootBlock 2.10", u"/fw/5817.bin", "/fw/5817-v2.bin"},
        {u"bootblock 2.99", u"/fw/5817.BIN", "/fw/5817-v2.BIN"},
        {u"BootBlock 3.00", u"/fw/5817.bin", "/fw/5817.bin"},
        {u"bootblock 3.10", u"/fw/5817.bin", "/fw/5817.bin"},
        {u"BootBlock 2.10", u"/fw/Dravelin.BIN", "/fw/Dravelin.BIN"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(ApplyBootBlockRule(CStr(c.boot), CFileSpec(c.image)).GetFullPath().ToUtf8(), c.expected) << c.expected;

    const std::string path = ::testing::TempDir() + "startup_crc.bin";
    std::ofstream(path, std::ios::binary) << "123456789";
    // 0x31C3 is the well-known check value of "123456789" for the CRC with polynomial 0x1021
    // starting at 0.
    EXPECT_EQ(FileCrc16(CFileSpec(CStr::FromUtf8(path))), std::optional<std::uint16_t>(0x31C3));
    // A missing file gives no value instead of 0, because 0 is a possible CRC.
    EXPECT_EQ(FileCrc16(CFileSpec(CStr::FromUtf8(path + ".none"))), std::nullopt);
    std::remove(path.c_str());

    // The second argument is a fixed field of the given length, which ends early at a zero byte.
    // Blanks around either text are ignored, so " 47 " matches a field whose rest is leftover
    // data.
    EXPECT_TRUE(CompareTrimmed(" 47 ", "47\0zz", 4));
    // The fifth character lies outside the field of 4 and is not compared.
    EXPECT_TRUE(CompareTrimmed("4711", "47112", 4));
    EXPECT_FALSE(CompareTrimmed("4711", "4712", 4));
    EXPECT_TRUE(CompareTrimmed("", "    ", 4));
}

TEST_F(UnitStartupTest, FailuresByTable) {
    struct SCase {
        const char* name;
        std::function<void(CInstInitStartup&)> act;
        unsigned error;
    };
    auto record16 = [](const char* serial, const Bytes& identity) {
        Bytes r(CCommStartupFE::kIdentityLongSize, 0);
        std::copy(identity.begin(), identity.end(), r.begin());
        // The board identity follows at byte 84 and has its serial at 28, so the serial stands at
        // byte 112 of the record.
        std::memcpy(r.data() + 84 + 28, serial, std::strlen(serial));
        return r;
    };
    // Close results 1 to 4 have an error each, and 9 gets the general one. The lambdas compute the
    // image CRC when they run, not when the table is built, so the image may be created after the
    // table.
    const std::vector<SCase> cases = {
        {"action 2", [&](CInstInitStartup& s) { s.OnIdentity(StartupIdentity(2, 1, ImageCrc()).data()); }, 2362},
        {"wrong serial", [&](CInstInitStartup& s) { s.OnIdentityLong(record16("4712", StartupIdentity(1, 1, ImageCrc())).data()); }, 2368},
        {"result 1", [](CInstInitStartup& s) { s.OnFileClosed(1, 1); }, 2350},
        {"result 2", [](CInstInitStartup& s) { s.OnFileClosed(1, 2); }, 2351},
        {"result 3", [](CInstInitStartup& s) { s.OnFileClosed(1, 3); }, 2352},
        {"result 4", [](CInstInitStartup& s) { s.OnFileClosed(1, 4); }, 2353},
        {"result 9", [](CInstInitStartup& s) { s.OnFileClosed(1, 9); }, 2354},
    };
    auto config = Unit("4711");
    for (const SCase& c : cases) {
        owner.Clear();
        // A failure ends a start-up, so each case needs a new one.
        auto startup = Make(config);
        startup->Start();
        c.act(*startup);
        EXPECT_EQ(owner.errors, std::vector<unsigned>{c.error}) << c.name;
        // One entry exactly: a failure must be reported to the owner once and not again by a later
        // step.
        EXPECT_EQ(owner.results, std::vector<bool>{false}) << c.name;
    }
    // The right serial goes on to the query.
    owner.Clear();
    auto startup = Make(config);
    startup->Start();
    startup->OnIdentityLong(record16("4711", StartupIdentity(1, 1, ImageCrc())).data());
    EXPECT_TRUE(owner.errors.empty());
    EXPECT_EQ(owner.statuses, std::vector<unsigned>{2376});
}

TEST_F(UnitStartupTest, StartFailsWithoutImageOrWithAForeignPcAddress) {
    auto config = Unit("4711", 4096, 64, "[private]\nPCIP=192.0.2.1\n");
    // The configured address is from a range reserved for documentation, so it cannot be one of
    // this PC's own.
    Make(config)->Start();
    EXPECT_EQ(owner.errors, std::vector<unsigned>{3755});
    owner.Clear();
    std::filesystem::remove(config->GetFirmwareImage().GetFullPath().ToUtf8());
    Make(config)->Start();
    // The address is still the foreign one here, yet the missing image is reported. The image is
    // therefore checked before the address.
    EXPECT_EQ(owner.errors, std::vector<unsigned>{2351});
    // A simulated unit is not asked for the PC's address.
    owner.Clear();
    auto demo = Unit("DEMO-1", 4096, 64, "[private]\nPCIP=192.0.2.1\n");
    auto startup = Make(demo);
    startup->Start();
    EXPECT_TRUE(owner.errors.empty());
    // The text is read from the image during Start, by way of the address in its header.
    EXPECT_STREQ(startup->GetImageText(), "Image 2.5");
}

TEST_F(UnitStartupTest, ImageTextOutsideTheFileLeavesTheTextAlone) {
    // The first offset lies in the file but leaves just 6 bytes for a text of 32. The second makes
    // the address 0xFFFFFFF0, where adding 32 in 32-bit arithmetic would wrap round to 0x10 and
    // could pass a careless range check.
    for (std::uint32_t offset : {4090u, 0xFFFFFFF0u - CInstInitStartup::kImageBase}) {
        auto startup = Make(Unit("DEMO-1", 4096, offset));
        startup->Start();
        EXPECT_STREQ(startup->GetImageText(), "") << offset;
    }
}

TEST_F(UnitStartupTest, FlagZeroAlwaysGetsTheImageAndACrcMismatchAsksBothWays) {
    auto config = Unit("DEMO-1");
    auto startup = Make(config);
    startup->Start();
    startup->OnIdentity(StartupIdentity(1, 0, ImageCrc()).data());  // matching CRC, but flag 0
    EXPECT_EQ(owner.statuses, std::vector<unsigned>{2374});
    // The boot text of the reply is kept in the configuration, where it remains after the start-up
    // object is gone.
    EXPECT_EQ(config->m_BootBlockText.ToUtf8(), "Boot 1.0");

    // Upper bits set: never a match. The operator is asked; No ends the start-up.
    owner.Clear();
    answers = {kAnswerSecond};
    // The full 32 bits are compared. If the reply were cut to 16 bits first, this value would pass
    // as a match.
    startup->OnIdentity(StartupIdentity(1, 1, 0x10000u | ImageCrc()).data());
    // The question is not asked from inside the reply handler but on a later timer tick, so there
    // is no result yet.
    EXPECT_TRUE(owner.results.empty());
    Tick(100);
    EXPECT_TRUE(Shown(u"The firmware of Unit 1: DEMO-1 differs"));
    EXPECT_EQ(owner.results, std::vector<bool>{false});
    // Yes restarts the unit into its loader.
    owner.Clear();
    answers = {kAnswerFirst};
    startup->OnIdentity(StartupIdentity(1, 1, 0).data());
    Tick(100);
    EXPECT_EQ(owner.statuses, std::vector<unsigned>{2372});
    EXPECT_TRUE(startup->IsEnterRequested());
    // After an accepted transfer a second mismatch ends it.
    owner.Clear();
    // Result 0 means that the unit took the file.
    startup->OnFileClosed(1, 0);
    EXPECT_TRUE(startup->IsAccepted());
    // The same reply led to a question before. After an accepted transfer asking again could go on
    // forever, so it is an error now.
    startup->OnIdentity(StartupIdentity(1, 1, 0).data());
    EXPECT_EQ(owner.errors, std::vector<unsigned>{2355});
}

TEST_F(UnitStartupTest, ExtendedIdentityFlags) {
    struct SCase {
        std::uint8_t flags;
        std::uint32_t quantity;
        std::vector<unsigned> errors;
        bool fails;
    };
    // Flags 0x02 and 0x08 end the start-up. Flag 0x04 does so up to a quantity of 0x400000, and
    // one more is enough to pass. Flag 0x30 sets two bits that each report an error without
    // stopping anything.
    const std::vector<SCase> cases = {
        {0x02, 0, {2356}, true},      {0x04, 0x400000, {2357}, true}, {0x04, 0x400001, {}, false},
        {0x08, 0, {2358}, true},      {0x30, 0, {2359, 2360}, false},
    };
    auto config = Unit("DEMO-1");
    for (const SCase& c : cases) {
        owner.Clear();
        auto startup = Make(config);
        startup->Start();
        Bytes r(CCommStartupFE::kIdentityExtendedSize, 0);
        r[0] = 0;
        r[1] = 1;
        r[3] = c.flags;
        WriteLong(r.data() + 5, c.quantity);
        // The same text that Unit puts into the image file.
        std::memcpy(r.data() + 49, "Image 2.5", 9);
        startup->OnIdentityExtended(r.data());
        EXPECT_EQ(owner.errors, c.errors) << int(c.flags);
        EXPECT_EQ(owner.results, c.fails ? std::vector<bool>{false} : std::vector<bool>{}) << int(c.flags);
        if (!c.fails) {
            // Reported errors alone do not hold the start-up back; it goes on to the query like an
            // undisturbed one.
            EXPECT_EQ(owner.statuses, std::vector<unsigned>{2376}) << int(c.flags);
        }
    }
}

TEST_F(UnitStartupTest, ReportsAreLoggedUnlessAllZeroAndTheEchoStartsTheUnit) {
    auto config = Unit("DEMO-1");
    auto startup = Make(config);
    Bytes report(19, 0);
    shown.clear();
    startup->OnReport(report.data());
    EXPECT_FALSE(Shown(u"Unit counters"));
    // The second group of counters begins at byte 9 with a single byte, followed by a 32-bit
    // number. One counter above zero is enough to have both groups logged, even the first, which
    // is still all zero.
    report[9] = 2;
    WriteLong(report.data() + 10, 77);
    startup->OnReport(report.data());
    EXPECT_TRUE(Shown(u"Unit counters: 0 0 0 0 0"));
    EXPECT_TRUE(Shown(u"Unit counters: 2 77 0 0"));
    // The echoed number serves as the session id. It is stored in the unit's section, so a later
    // program run can compare it.
    startup->OnTimeEcho(1234);
    EXPECT_EQ(owner.results, std::vector<bool>{true});
    CStr session;
    config->ReadUnitKey(CStr(u"SessionID"), session, CStr(), nullptr, true);
    EXPECT_EQ(session.ToUtf8(), "1234");
}

TEST_F(UnitStartupTest, VersionReportOfTheBoardIdentity) {
    auto config = Unit("DEMO-1");
    auto startup = Make(config);
    Bytes r(CCommStartupFE::kIdentityLongSize, 0);
    std::uint8_t* b = r.data() + 84;
    b[0] = 3;
    // The fields are copied without a terminating zero. Model and serial fill their 4 bytes and
    // run straight into the next field, so the report has to stop at the field length and not look
    // for an end of text.
    std::memcpy(b + 1, "010224", 6);
    std::memcpy(b + 7, "000/00000/00", 12);
    std::memcpy(b + 22, "B1", 2);
    std::memcpy(b + 24, "M412", 4);
    std::memcpy(b + 28, "4711", 4);
    std::memcpy(b + 32, "backplane", 9);
    // The slots follow the 128 bytes of the backplane's own data. Slot 1 gets no date, part number
    // or revision, which must show up as empty lines and not be left out.
    std::uint8_t* slot1 = b + 128;
    slot1[0] = 1;
    WriteLong(slot1 + 24, 0xA000);
    slot1[28] = 0x10;
    std::memcpy(slot1 + 29, "valves", 6);
    startup->OnIdentityLong(r.data());
    const std::string report = startup->WriteVersionReport();
    const std::string head =
        "\r\nBackplane\r\n   Version:  3\r\n   Date:     010224\r\n   Part #:   000/00000/00\r\n   Revision: B1\r\n"
        "   Model #:  M412\r\n   Serial #: 4711\r\n   App info: backplane\r\n"
        "\r\nSlot 1\r\n   Version:    1\r\n   Date:       \r\n   Part #:     \r\n   Revision:   \r\n"
        "   Base Addr:  0x0000A000\r\n   Block Size: 0x10\r\n   App info:   valves\r\n"
        "\r\nSlot 2\r\n   Version:    0\r\n";
    // The expected text breaks off after the first line of slot 2, and the size below accounts for
    // everything behind it.
    EXPECT_EQ(report.substr(0, head.size()), head);
    // The rest of slot 2 and the empty slots 3 to 15: 134 bytes of lines each, and their headings.
    EXPECT_EQ(report.size(), head.size() + (134 - 18) + 13 * 134 + 7 * 10 + 6 * 11);
    EXPECT_NE(report.find("\r\nSlot 15\r\n   Version:    0\r\n"), std::string::npos);
}

TEST_F(UnitStartupTest, SimulatedUnitTalksTheStartUpThroughToStarted) {
    auto config = Unit("DEMO-1", 70000, 1000);
    auto startup = Make(config);
    startup->Start();
    // The limit of 100 rounds turns a stalled conversation into a failed test instead of an
    // endless one. Each round lets the timers run and then delivers the messages posted meanwhile.
    for (int i = 0; i < 100 && owner.results.empty(); ++i) {
        Tick(100);
        queue.Deliver();
    }
    EXPECT_EQ(owner.results, std::vector<bool>{true});
    EXPECT_TRUE(owner.errors.empty());
    // The image goes out in blocks of at most 31744 bytes: two full ones make 63488, and 6512
    // remain of the 70000.
    EXPECT_EQ(sim.GetStartup().GetChunkLengths(), (std::vector<std::uint32_t>{31744, 31744, 6512}));
    EXPECT_EQ(sim.GetStartup().GetFirmwareCrc(), ImageCrc());
    // 2374 is the status for sending the image and 2376 the one after a matching identity. The
    // sequence shows that the unit is asked to identify itself again after the transfer, and only
    // then goes on.
    EXPECT_EQ(owner.statuses, (std::vector<unsigned>{2375, 2374, 2373, 2375, 2376}));
    EXPECT_EQ(config->m_FirmwareText.ToUtf8(), "Demo Application");
}

} // namespace
