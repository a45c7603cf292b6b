/*
 * Exercises the configuration object of a single unit, which reads and writes the unit's .INI
 * section, derives file names from the serial, tells listeners about busy and active changes and
 * answers a menu command. The tests write the .INI text first and construct the configuration
 * afterwards, so that it finds the keys in place. Small recording classes take the place of
 * listeners and the event log and keep what they are told for comparison. The menu test needs a
 * real frame, since the configuration is handed no menu and reaches it through the application's
 * main window.
 */
#include "datafiles/tests/DefaultsFixture.h"

#include "editor/CVHMenu.h"
#include "foundation/CIniFile.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstConfigData.h"
#include "instrument/CInstConfigNotify.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Messages.h"
#include "resources/ids/PlatformUi.h"

#include <string>
#include <vector>

namespace {

// A configuration with the degassing unit's naming, whose configuration command is counted.
class UnitConfig : public CInstConfigBase {
public:
    // The command base is 0 by default because just the menu test depends on it.
    explicit UnitConfig(std::uint16_t n, int commandBase = 0)
        : CInstConfigBase(n, CStr(u"Dravelin"), CStr(u"Dravelin %d"), commandBase) {}
    void OpenConfiguration() override { ++opened; }
    int opened = 0;
};

// Constructing a listener does not subscribe it; it hears nothing until Register is called. Its
// destructor takes it off the list again.
class Listener : public CInstConfigData {
public:
    using CInstConfigData::CInstConfigData;
    void OnBusyChanged(bool busy) override { calls.push_back(busy); }
    std::vector<bool> calls;
};

// Unlike the busy listener this one has no separate registration: constructing it with the
// configuration is enough to be told.
class ActiveWatch : public CInstConfigNotify {
public:
    using CInstConfigNotify::CInstConfigNotify;
    void OnActiveChanged(bool active) override { calls.push_back(active); }
    std::vector<bool> calls;
};

// Keeps the type code and text of events and ignores everything else, so an empty list means that
// no event was logged.
class RecordingEventLog : public NInstLog::CInstLogBase {
public:
    void LogValues(const NInstLog::EventDescPtr&, const CTimeStamp&, const std::vector<double>&, bool) override {}
    void LogEvent(int typeCode, const CTimeStamp&, const CStr& text, bool) override {
        events.emplace_back(typeCode, text.ToUtf8());
    }
    void Query(NInstLog::IteratorPtr&, int, const NInstLog::SEventFilter&) override {}
    void GetEventDescs(std::vector<NInstLog::EventDescPtr>&) const override {}
    void AddObserver(NInstLog::CObserver*) override {}
    void RemoveObserver(NInstLog::CObserver*) override {}
    std::vector<std::pair<int, std::string>> events;
};

class InstConfigTest : public DefaultsFixture {
protected:
    std::string Ini(const std::string& key) const {
        CStr text;
        GetDefaults()->GetIniFile().ReadString(CStr(u"Dravelin 1"), CStr::FromUtf8(key), text, 80, CStr(u"<none>"));
        return text.ToUtf8();
    }
    std::string IniFolder() const { return Path("ini") + "/"; }
    std::string ProgramFolder() const { return Path("prog") + "/"; }
};

TEST_F(InstConfigTest, FilesOfSerial4711AreNamedInTheHardwareFolders) {
    ValidDefaults("[Dravelin 1]\nSerial=4711\nModel=412\nPort=7\n");
    UnitConfig config(1);
    EXPECT_EQ(config.GetName().ToUtf8(), "4711");
    EXPECT_EQ(config.GetModel().ToUtf8(), "412");
    EXPECT_EQ(config.GetPort().ToUtf8(), "7");
    EXPECT_EQ(config.GetSection().ToUtf8(), "Dravelin 1");
    const std::string hw = IniFolder() + "Dravelin/";
    // The serial goes into the names of the unit's own files, as in cal4711.dat. The firmware
    // image is named after the kind instead and lies under the program folder, so units of one
    // kind share it.
    const std::vector<std::pair<CFileSpec, std::string>> files = {
        {config.GetHardwareFolderSpec(), hw},
        {config.GetFirmwareImage(), ProgramFolder() + "Dravelin/Dravelin.BIN"},
        {config.GetStateFileSpec(), hw + "4711.sst"},
        {config.GetConfigurationFile(), hw + "4711.cfg"},
        {config.GetScheduleFile(), hw + "scheddiagtests4711.dat"},
        {config.GetProblemDiagnosticFile(), hw + "probdiag4711.dat"},
        {config.GetCalibrationFile(), hw + "cal4711.dat"},
        {config.GetCalibrationFolder(), hw},
        {config.GetCalibrationFileCopy(), hw + "cal4711.dat"},
        {config.GetInfoFileSpec(), hw + "info4711.dat"},
    };
    for (const auto& [spec, path] : files) EXPECT_EQ(spec.GetFullPath().ToUtf8(), path);
    EXPECT_EQ(config.GetHardwareFolder().ToUtf8(), hw);
}

TEST_F(InstConfigTest, WithoutAKindFolderFilesGoToHardware) {
    ValidDefaults("[Unit 1]\nSerial=9\n");
    // With an empty kind there is no folder name to use, so a common hardware folder and a fixed
    // image name stand in. The serial still names the unit's own files.
    CInstConfigBase config(1, CStr(), CStr(u"Unit %d"), 0);
    EXPECT_EQ(config.GetStateFileSpec().GetFullPath().ToUtf8(), IniFolder() + "Hardware/9.sst");
    EXPECT_EQ(config.GetFirmwareImage().GetFullPath().ToUtf8(), ProgramFolder() + "Hardware/dravelin.BIN");
    EXPECT_EQ(config.GetCalibrationFileCopy().GetFullPath().ToUtf8(), IniFolder() + "hardware/cal9.dat");
}

TEST_F(InstConfigTest, SerialsUsedAsFileNamesStayInTheHardwareFolder) {
    ValidDefaults("[Dravelin 1]\nSerial=../../etc/x\\y\n");
    UnitConfig config(1);
    EXPECT_EQ(config.GetName().ToUtf8(), "../../etc/x\\y");  // the unit's real serial
    // Dots, slashes and backslashes are dropped from the serial before it becomes part of a path:
    // "../../etc/x\y" turns into "etcxy". With the separators left in, the path would lead out of
    // the folder.
    EXPECT_EQ(config.GetStateFileSpec().GetFullPath().ToUtf8(), IniFolder() + "Dravelin/etcxy.sst");
    EXPECT_EQ(config.GetCalibrationFile().GetFullPath().ToUtf8(), IniFolder() + "Dravelin/caletcxy.dat");
}

TEST_F(InstConfigTest, KeysColoursAndTheDiagnosticUnit) {
    ValidDefaults("[Dravelin 1]\nSerial=4711\nBackColor=10 20\nForeColor=1 2 3\nXAPIToken=s3cr3t\n");
    UnitConfig config(1);
    // The first number is the lowest byte and a missing one counts as 255, so "10 20" gives 10 +
    // 5120 + 16711680 = 16716810.
    EXPECT_EQ(config.GetBackColor(), 10u + 20u * 256u + 255u * 65536u);
    EXPECT_EQ(config.GetForeColor(), 1u + 2u * 256u + 3u * 65536u);
    EXPECT_EQ(config.GetApiToken().ToUtf8(), "s3cr3t");
    EXPECT_EQ(config.GetDisplayName().ToUtf8(), "Unit 1: 4711");
    CStr text;
    // A key that is not in the section yields the caller's default text.
    config.ReadUnitKey(CStr(u"Missing"), text, CStr(u"dflt"), nullptr, false);
    EXPECT_EQ(text.ToUtf8(), "dflt");
    config.WriteUnitKey(CStr(u"Port"), CStr(u"12"));
    EXPECT_EQ(Ini("Port"), "12");
    EXPECT_EQ(Ini("XAPIToken"), "s3cr3t");  // never written back, never logged
    // The loop comes after both the reading and the writing of keys, so log entries from either
    // would be caught here.
    for (const SLogEntry& e : PendingLogEntries()) EXPECT_EQ(e.text.ToUtf8().find("s3cr3t"), std::string::npos);

    // The diagnostic unit has number 0 and takes its section and its name from fixed texts, not
    // from the naming pattern or a serial key. With no colour key its background is white.
    UnitConfig diag(CInstConfigBase::kDiagnosticUnit);
    EXPECT_EQ(diag.GetName().ToUtf8(), "service");
    EXPECT_EQ(diag.GetSection().ToUtf8(), "Diagnostic Unit");
    EXPECT_EQ(diag.GetDisplayName().ToUtf8(), "Unit 0: service");
    EXPECT_EQ(diag.GetBackColor(), 0xFFFFFFu);
}

TEST_F(InstConfigTest, DemoSerials) {
    ValidDefaults();
    // A serial counts as a demo when its first three letters are DEM in upper or lower case. "DE"
    // is too short, and "XDEM" has the letters in the wrong place.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"demo1", true}, {"DEM", true}, {"dEmX", true}, {"DE", false}, {"de", false}, {"4711", false}, {"XDEM", false}};
    for (const auto& [serial, demo] : cases) {
        GetDefaults()->GetIniFile().WriteString(CStr(u"Dravelin 1"), CStr(u"Serial"), CStr::FromUtf8(serial));
        // A new configuration for each case picks up the serial just written.
        UnitConfig config(1);
        EXPECT_EQ(config.IsDemo(), demo) << serial;
    }
}

TEST_F(InstConfigTest, SessionIdComparesWithTheStoredOneAndIsWritten) {
    ValidDefaults();
    // The stored text is compared as a number. Text that is no number, is empty or does not fit
    // into 32 bits counts as 0, so "abc" differs from 7 but equals 0, and 99999999999 equals 0
    // too.
    const std::vector<std::tuple<const char*, std::uint32_t, bool>> cases = {
        {"7", 7, false}, {"8", 7, true}, {"abc", 7, true}, {"abc", 0, false}, {"99999999999", 0, false}, {"", 0, false}};
    for (const auto& [stored, id, changed] : cases) {
        GetDefaults()->GetIniFile().WriteString(CStr(u"Dravelin 1"), CStr(u"SessionID"), CStr::FromUtf8(stored));
        UnitConfig config(1);
        // The old value has to be compared before the new one replaces it, or no session would
        // ever look changed. The key is written in either case.
        config.SetSessionId(id);
        EXPECT_EQ(config.HasSessionChanged(), changed) << stored;
        EXPECT_EQ(Ini("SessionID"), std::to_string(id));
    }
}

TEST_F(InstConfigTest, BusyAndActiveListeners) {
    ValidDefaults();
    auto config = std::make_shared<UnitConfig>(1);
    Listener first(config), second(config), unregistered(config);
    first.Register();
    first.Register();  // once in the list
    second.Register();
    config->ClearBusy();  // idle: nobody hears
    config->SetBusy();
    config->SetBusy();  // busy again: heard again
    config->SetBusyState(0, false);
    // Two calls of SetBusy give two entries, though the state changed just once. Double
    // registration would have shown up as doubled entries.
    EXPECT_EQ(first.calls, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(second.calls, first.calls);
    EXPECT_TRUE(unregistered.calls.empty());
    EXPECT_FALSE(config->IsBusy());
    {
        Listener gone(config);
        gone.Register();
    }  // leaves the list
    // If the listener destroyed above were still in the list, this call would reach a dead object.
    config->SetBusy();
    // The three earlier calls and the one just made.
    EXPECT_EQ(first.calls.size(), 4u);

    ActiveWatch watch(config);
    config->SetActive(true);
    config->SetActive(false);
    EXPECT_EQ(watch.calls, (std::vector<bool>{true, false}));
}

TEST_F(InstConfigTest, MissingCalibrationIsWarnedForRealUnitsOnly) {
    ValidDefaults("[Dravelin 1]\nSerial=4711\n[Dravelin 2]\nSerial=DEMO2\n");
    RecordingEventLog events;
    UnitConfig real(1), demo(2);
    // The demo unit stays silent even though it counts as not calibrated, and the real one stays
    // silent while the second argument is true. That leaves the third call as the source of the
    // single event.
    demo.WarnIfNotCalibrated(&events, false);
    real.WarnIfNotCalibrated(&events, true);
    EXPECT_TRUE(events.events.empty());
    real.WarnIfNotCalibrated(&events, false);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0], (std::pair<int, std::string>{NInstLog::kCalibration, "The unit is not calibrated."}));
    ASSERT_FALSE(PendingLogEntries().empty());
    // The warning goes to the program log as well. There it has to name the unit, since that log
    // is not the unit's own; the event text does without the name.
    const SLogEntry& warning = PendingLogEntries().back();
    EXPECT_EQ(warning.severity, 2);
    EXPECT_NE(warning.text.ToUtf8().find("Unit 1: 4711"), std::string::npos);
}

// Publishes menu commands on its menu's server the way the main frame does.
class PublishingFrame : public ui::FrameWindow {
public:
    // By the Windows convention lParam is zero for a menu or accelerator command and holds the
    // window handle when a control sends it. Control messages, command number 0 and frames without
    // a menu go on to the base class.
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        CVHMenu* menu = CVHMenu::FromWindow(*this);
        if (menu && msg == ui::WM_COMMAND && lParam == 0 && ui::LoWord(wParam) != 0) {
            menu->FireCommand(this, ui::LoWord(wParam), 0, nullptr);
            return 0;
        }
        return ui::FrameWindow::WindowProc(msg, wParam, lParam);
    }
};

TEST_F(InstConfigTest, CommandBPlus3OpensTheConfigurationThroughTheMainMenu) {
    ValidDefaults("[Dravelin 2]\nSerial=4712\n");
    auto frame = std::make_unique<PublishingFrame>();
    ASSERT_TRUE(frame->CreateFrame(u"Main", {10, 10, 410, 310}));
    CVHMenu menu;
    ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
    ASSERT_TRUE(frame->SetMenu(&menu));
    // Must come before the configuration is made, since that is how it finds the menu whose
    // commands it subscribes to.
    ui::Application::Instance().SetMainWindow(frame->GetHandle());

    auto config = std::make_unique<UnitConfig>(2, 3100);
    // Each unit has a block of 100 commands, so unit 2 starts at 3100 + 100 = 3200.
    EXPECT_EQ(config->GetCommandBase(), 3200);
    // Only offset 3 in the unit's own block opens the configuration. 3103 has the right offset but
    // lies in the block of unit 1, and 3204 is another command of this unit.
    frame->SendMessage(ui::WM_COMMAND, 3203, 0);
    frame->SendMessage(ui::WM_COMMAND, 3103, 0);  // unit 1's
    frame->SendMessage(ui::WM_COMMAND, 3204, 0);
    EXPECT_EQ(config->opened, 1);
    config.reset();  // unsubscribes
    frame->SendMessage(ui::WM_COMMAND, 3203, 0);
    // A subscription left behind would let the menu call a destroyed configuration.
    EXPECT_EQ(menu.GetEventServer().GetCount(), 0u);

    // A configuration that outlives the main frame leaves the gone menu alone.
    config = std::make_unique<UnitConfig>(2, 3100);
    // The menu is a local object, so it is detached before the frame is destroyed. The
    // configuration goes last on purpose and must cope with a main window that no longer exists.
    frame->SetMenu(nullptr);
    ui::Application::Instance().SetMainWindow(0);
    frame.reset();
    config.reset();
}

} // namespace
