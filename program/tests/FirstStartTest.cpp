// A first start as the README prepares it: the settings folder with its document folders and
// one simulated unit ("Dravelin 1", serial "demo1"), started through the program's own start-up
// with the program's folder as built, the simulated unit's image included.

#include "program/InstallSubsystems.h"
#include "program/tests/ProgramStartFixture.h"
#include "app/shell/ShellHooks.h"
#include "app/tests/ShellTestSupport.h"
#include "degas/COperDVLSrc.h"
#include "degas/CInstInit412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/CInstrumentSystem412.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CSoftTimer.h"
#include "foundation/LogDispatch.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstrumentControllerBase.h"
#include "instrument/startup/CInstInitStartup.h"
#include "link/Crc16.h"
#include "link/simulator/CSimulateStartupArm.h"
#include "link/tests/LinkTestSupport.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/TestKitGTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace {

// The unit's commands: its schematic (base + 1) and its status view (base + 2).
constexpr unsigned kUnitCommandBase = 3100;

class PortsHeard : public COperDVLSnk {
public:
    void OnPortEvent(int port, std::int32_t, const CStr&) override { ports.insert(port); }
    std::set<int> ports;
};

// What the message log puts in front of the user: messages and questions, and the warnings and
// errors it pops up.
class CPoppingLogSink : public CKeepingLogSink {
public:
    explicit CPoppingLogSink(std::vector<std::u16string>* shown) : CKeepingLogSink(shown), shown_(shown) {}
    bool RecordEntry(const SLogEntry& entry) override {
        if (entry.kind == ELogKind::Warning || entry.kind == ELogKind::Error) shown_->push_back(entry.text.Str());
        return true;
    }

private:
    std::vector<std::u16string>* shown_;
};

// The program's application; its folder is the test program's own unless another is named.
class CFirstStartApp : public CTestApp {
public:
    explicit CFirstStartApp(CFileSpec program = CFileSpec()) : m_program(std::move(program)) {}
    std::unique_ptr<CLogUIInterface> MakeLogUI() override { return std::make_unique<CPoppingLogSink>(&shown); }
    std::unique_ptr<IAppDefaults> CreateDefaults() override { return std::make_unique<CDefaultsAdapter>(m_program); }

private:
    CFileSpec m_program;
};

class FirstStartTest : public ::testing::Test {
protected:
    FirstStartTest() {
        ui::Application::Instance();
        CMainFrameBase::ResetClosing();
        // The README's folders and the unit's section.
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries", "scripts"})
            std::filesystem::create_directories(IniFolder() + "/" + sub);
        InstallSubsystems();
        KeepPythonWorkerAtExit();
    }
    ~FirstStartTest() override { CMainFrameBase::ResetClosing(); }

    std::string IniFolder() const { return folder.File("settings"); }
    void WriteSettings(const CFileSpec& program) {
        std::ofstream(IniFolder() + "/" + program.GetName().ToUtf8() + ".ini") << "[Dravelin 1]\nSerial=demo1\n";
        RecordIniFolder(sys::RegistryRoot::CurrentUser, program, IniFolder());
    }
    template <class Done>
    bool Loop(Done done) {
        return linktest::PumpProgramLoop(
            done,
            [this](std::uint32_t ms) {
                clock.Advance(ms);
                CSoftTimer::OnTick();
            },
            120000, {.realSeconds = 120});
    }
    static CInstrumentSystem412* Unit1() { return dynamic_cast<CInstrumentSystem412*>(GetInitStartupType(1).GetSystem(0)); }
    // The close command's path; the quit it posts is taken here, not by a later loop.
    static void Close(CFirstStartApp& app) {
        if (app.GetMainFrame() && app.GetMainFrame()->Exists()) app.GetMainFrame()->SendMessage(ui::WM_CLOSE);
        ui::Application::Instance().Run();
        app.ExitInstance();
    }

    CTempFolder folder;
    CScopedRegistry registry{folder.Path()};
    CScopedLockFolder locks{folder.Path()};
    CScopedOptionFlags flags;
    ScopedMessageLog log;
    ScopedShellHooks hooks;
    sys::SteppedClock clock{1000, 1'715'947'200};
    sys::ScopedClock scopedClock{clock};
    CScopedSoftTimerList timers;
    // Any message box or dialog asked for modally fails the test.
    ui::test::ModalScript script{ui::test::FailTest};
};

// The unit starts with no file placed by hand: its menu stands on the menu bar, its status
// source reports the six ports, and nothing was shown on the way. The screenshot is the main
// window with the unit's schematic and status view opened from its menu.
TEST_F(FirstStartTest, TheConfiguredSimulatedUnitStartsWithoutAMessage) {
    WriteSettings(RunningProgramSpec());
    CFirstStartApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(Loop([] { return Unit1() && Unit1()->GetUnit(); }));
    EXPECT_EQ(FindStartingUnit(1), nullptr);

    CVHMenu* menu = app.GetMenu();
    ASSERT_NE(menu, nullptr);
    bool onMenuBar = false;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
        onMenuBar = onMenuBar || ui::GetMenuState(menu->GetSubMenu(i), kUnitCommandBase + 2, ui::MF_BYCOMMAND) != -1;
    EXPECT_TRUE(onMenuBar);

    PortsHeard heard;
    heard.Attach(Unit1()->GetUnit()->GetOperationSource());
    EXPECT_EQ(heard.ports, (std::set<int>{0, 1, 2, 3, 4, 5}));
    heard.Detach();
    EXPECT_TRUE(app.shown.empty()) << CStr(app.shown.front()).ToUtf8();
    // The unit's files were made in its new hardware folder.
    EXPECT_TRUE(std::filesystem::exists(IniFolder() + "/Dravelin/scheddiagtestsdemo1.dat"));

    menu->FireCommand(nullptr, kUnitCommandBase + 1, 0, nullptr);
    menu->FireCommand(nullptr, kUnitCommandBase + 2, 0, nullptr);
    // The status view below the schematic, so that the picture shows both.
    for (const auto& controller : Unit1()->GetControllers()) {
        if (controller->GetCommandId() != kUnitCommandBase + 2 || !controller->GetFrame()) continue;
        const ui::Rect r = controller->GetFrame()->GetWindowRect();
        controller->GetFrame()->MoveWindow({320, 420, 320 + r.right - r.left, 420 + r.bottom - r.top});
    }
    Loop([n = 0]() mutable { return ++n > 50; });
    ui::test::ProcessPending();
    const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(ui::test::GrabFramedPng(app.GetMainFrame()->GetHandle(), (shots / "FirstStart.png").string()));
    Close(app);
    EXPECT_EQ(Unit1(), nullptr);
}

// The same start from a program folder without the image: the unit is abandoned with the
// message, as before.
TEST_F(FirstStartTest, WithoutTheImageTheUnitIsAbandonedWithTheMessage) {
    std::filesystem::create_directories(folder.File("prog"));
    const CFileSpec program(CStr::FromUtf8(folder.File("prog/dravelin")));
    WriteSettings(program);
    CFirstStartApp app(program);
    ASSERT_TRUE(app.InitInstance());
    auto shownPart = [&](std::u16string_view part) {
        return std::any_of(app.shown.begin(), app.shown.end(), [&](const std::u16string& t) { return t.find(part) != t.npos; });
    };
    ASSERT_TRUE(Loop([&] { return shownPart(u"was abandoned"); })) << [&] {
        std::string texts;
        for (const std::u16string& t : app.shown) texts += CStr(t).ToUtf8() + "\n";
        return texts;
    }();
    EXPECT_TRUE(shownPart(u"The firmware image file cannot be opened."));
    Loop([] { return FindStartingUnit(1) == nullptr; });
    EXPECT_EQ(Unit1(), nullptr);
    Close(app);
}

// The image the build wrote beside the program, read back as the start-up reads it: its
// identification text is the simulated unit's and the CRC runs over every byte. The generator
// writes the same bytes on every run and keeps an operator's own image.
TEST(SimulatedImage, TheBuiltImageReadsBackAndTheGeneratorRepeatsItself) {
    const std::string built = sys::ProgramFolder() + "Dravelin/Dravelin.BIN";
    std::ifstream in(built, std::ios::binary);
    ASSERT_TRUE(in) << built;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const CFileSpec spec(CStr::FromUtf8(built));
    std::array<char, CInstInitStartup::kTextSize> text{};
    ASSERT_TRUE(CInstInitStartup::ReadImageText(spec, text));
    EXPECT_STREQ(text.data(), CSimulateStartupArm::kFirmwareText);
    EXPECT_TRUE(CInstInitStartup::IsSimulatedImage(spec));
    ASSERT_GT(bytes.size(), 64u);
    EXPECT_EQ(FileCrc16(spec), Crc16Update(bytes.data(), bytes.size(), 0));

    CTempFolder folder;
    const std::string generator = std::string(DRAVELIN_PYTHON) + " " + DRAVELIN_SOURCE_DIR "/tools/simulated_image.py ";
    auto run = [&](const std::string& out) { return std::system((generator + "'" + out + "'").c_str()); };
    auto read = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(run(folder.File("a/Dravelin.BIN")), 0);
    ASSERT_EQ(run(folder.File("b/Dravelin.BIN")), 0);
    EXPECT_EQ(read(folder.File("a/Dravelin.BIN")), read(folder.File("b/Dravelin.BIN")));
    EXPECT_EQ(read(folder.File("a/Dravelin.BIN")), bytes);

    // An operator's image stays; a damaged simulated one is written anew.
    std::vector<std::uint8_t> own(70000, 0x5A);
    WriteLong(own.data() + 8, CInstInitStartup::kImageBase + 100);
    std::ofstream(folder.File("a/Dravelin.BIN"), std::ios::binary).write(reinterpret_cast<const char*>(own.data()), 70000);
    ASSERT_EQ(run(folder.File("a/Dravelin.BIN")), 0);
    EXPECT_EQ(read(folder.File("a/Dravelin.BIN")), own);
    std::vector<std::uint8_t> damaged = bytes;
    damaged.back() ^= 0xFF;
    std::ofstream(folder.File("b/Dravelin.BIN"), std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()), 
                                                                        static_cast<std::streamsize>(damaged.size()));
    ASSERT_EQ(run(folder.File("b/Dravelin.BIN")), 0);
    EXPECT_EQ(read(folder.File("b/Dravelin.BIN")), bytes);
}

} // namespace
