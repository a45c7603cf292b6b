/*
 * These tests drive a calibration system class through menu commands, file dialogs and withdrawal,
 * with a subclass that notes its calls instead of touching files. A test writes the unit's
 * defaults, creates a system over a new com object and attaches a configuration, after which
 * commands and updates reach the system through the menu's event server. The systems sharing a com
 * object own it together, so tests delete systems and leave the com object alone. Withdrawal is
 * the exception: there the system deletes itself on a later tick.
 */
#include "instrument/tests/InstrumentTestSupport.h"

#include "app/fileselector/CFileSelector.h"
#include "foundation/CIniFile.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentComBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "resources/ids/Instrument.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using instrument_test::InstrumentFixture;

class SystemUnitConfig : public CInstConfigBase {
public:
    // Unit 1 takes its commands from 3100 and unit 2 from 3200, so the tests below use 3190 or
    // 3291 depending on the unit number.
    explicit SystemUnitConfig(std::uint16_t n) : CInstConfigBase(n, CStr(u"Dravelin"), CStr(u"Dravelin %d"), 3100) {}
};

// Records the calibration calls and writes a two-line report.
class RecordingSystem : public CInstrumentSystemBase {
public:
    using CInstrumentSystemBase::CInstrumentSystemBase;
    // The flag lets a test learn of the deletion without touching the freed object, so the bool it
    // points to has to outlive the system.
    ~RecordingSystem() override {
        if (deleted) *deleted = true;
    }
    void LoadCalibration(const CFileSpec& file) override { calls.push_back("load " + file.GetFileName().ToUtf8()); }
    void SaveCalibration(const CFileSpec& file) override { calls.push_back("save " + file.GetFileName().ToUtf8()); }
    void WriteReport(CStr& out) override { out.AppendText(u"A0 1.0\r\n"); }
    // The hook runs before the base class removes anything, which puts it in the middle of a
    // withdrawal. A test uses that moment to call back into the system.
    void RemoveMenu(int position) override {
        ++removals;
        if (onRemove) onRemove();
        CInstrumentSystemBase::RemoveMenu(position);
    }
    std::vector<std::string> calls;
    int removals = 0;
    bool* deleted = nullptr;
    std::function<void()> onRemove;
};

class InstrumentSystemTest : public InstrumentFixture {
protected:
    std::shared_ptr<SystemUnitConfig> Config(int n = 2) {
        return std::make_shared<SystemUnitConfig>(static_cast<std::uint16_t>(n));
    }
    // The file dialog answers with `file` in the calibration folder, or is cancelled.
    void AnswerFile(const std::string& file) {
        // The runner is shared by all selectors and captures this, so TearDown has to put the old
        // one back before the fixture goes. The proposed name is noted first, which means a
        // cancelled dialog leaves an entry in startFiles too.
        CFileSelector::ShellRunner() = [this, file](CFileSelector& selector, CFileSpec&, CStr& result) {
            startFiles.push_back(selector.GetInitialSpec().GetFileName().ToUtf8());
            // An empty name stands for Cancel: the code 2 goes back and result stays untouched.
            if (file.empty()) return 2;
            result = CStr::FromUtf8(Path("ini/Dravelin/") + file);
            selector.SelectedFiles() = {result};
            return 1;
        };
    }
    // The units are shut down while the base fixture, with its menu, is still standing.
    void TearDown() override {
        CFileSelector::ShellRunner() = saved_;
        ShutDownAllUnits();
        InstrumentFixture::TearDown();
    }
    std::vector<std::string> startFiles;
    // Initialised with the fixture, before a test body can call AnswerFile, so it holds the runner
    // that was there at the start.
    CFileSelector::Runner saved_ = CFileSelector::ShellRunner();
};

TEST_F(InstrumentSystemTest, UnitTwoOwnsItsBlockAndTheUpdateAnswersHandledBeforeAConfig) {
    ValidDefaults("[Dravelin 2]\nSerial=4711\n");
    OpenMainFrame();
    auto* com = new CInstrumentComBase;
    auto* system = new RecordingSystem(com);
    // Subscribed before any configuration: the update for B is answered and nothing changes.
    CInstrumentSystemBase* base = system;
    menu.SubscribeUpdate(base, &CInstrumentSystemBase::OnUpdateMenu, 3200, 3200);
    EXPECT_EQ(Update(3200), 1);
    system->AttachConfig(Config(), 1);
    EXPECT_EQ(system->GetCommandBase(), 3200);
    EXPECT_EQ(system->GetCommandBase() + CInstrumentSystemBase::CMD_SAVE_CALIBRATION, 3291);
    EXPECT_EQ(Update(3200), 0);  // configured: later subscribers see the request too
    EXPECT_EQ(&StartupTypeOf(system->GetConfig()), &GetInitStartupType(1));
    // The subscription made by hand names base as its receiver, so it is taken out while that
    // object still exists.
    menu.GetEventServer().RemoveMatching(ConstructEventSubscription(base, CVHMenu::EV_UPDATE, 0, 0, EventHandler()));
    delete system;  // the last system deletes its com object (ASan watches)
}

TEST_F(InstrumentSystemTest, MenuCommandsToggleGreyAndLeaveWithRemoveMenu) {
    ValidDefaults("[Dravelin 1]\nSerial=4711\n");
    OpenMainFrame();
    auto* system = new RecordingSystem(new CInstrumentComBase);
    system->AttachConfig(Config(1), 1);
    const int before = menu.GetMenuItemCount();
    // Counted after AttachConfig and before InsertMenu, so that RemoveMenu can be held to exactly
    // this number later.
    const std::size_t othersSubscribed = menu.GetEventServer().GetCount();  // the configuration's B + 3
    system->InsertMenu(1, 1, static_cast<std::uint16_t>(res::IDR_MC_VALVE_MENU));
    ASSERT_EQ(menu.GetMenuItemCount(), before + 1);
    EXPECT_EQ(menu.GetMenuString(1, ui::MF_BYPOSITION), u"Unit &1");
    // The popup only borrows the submenu's handle to add items whose check and grey marks can be
    // read. Detach gives the handle back before popup leaves its scope.
    ui::Menu popup;
    ASSERT_TRUE(popup.Attach(menu.GetSubMenu(1)));
    for (unsigned id : {3100u, 3190u, 3191u, 3106u}) popup.AppendMenu(0, id, u"x");
    popup.Detach();

    Command(3100);  // on: also asks for B + 1
    EXPECT_TRUE(system->GetConfig()->IsActive());
    Update(0);
    EXPECT_TRUE(menu.GetMenuState(3100, 0) & ui::MF_CHECKED);
    system->GetConfig()->SetBusy();
    Update(0);
    EXPECT_TRUE(menu.GetMenuState(3190, 0) & ui::MF_GRAYED);
    EXPECT_TRUE(menu.GetMenuState(3191, 0) & ui::MF_GRAYED);
    system->GetConfig()->ClearBusy();

    system->SubscribeServiceCommands();
    const std::size_t subscribed = menu.GetEventServer().GetCount();
    system->SubscribeServiceCommands();  // once only
    EXPECT_EQ(menu.GetEventServer().GetCount(), subscribed);
    Update(0);
    EXPECT_TRUE(menu.GetMenuState(3106, 0) & ui::MF_GRAYED);  // not in service mode
    EXPECT_TRUE(Command(3106));                               // no script opener: does nothing, handled

    system->RemoveMenu(1);
    EXPECT_EQ(menu.GetMenuItemCount(), before);
    EXPECT_EQ(menu.GetEventServer().GetCount(), othersSubscribed);
    system->UnsubscribeServiceCommands();  // without subscription: nothing
    // The unit was switched on by the first 3100. If the system still listened, this second one
    // would toggle it off again.
    Command(3100);
    EXPECT_TRUE(system->GetConfig()->IsActive());
    delete system;
}

TEST_F(InstrumentSystemTest, CalibrationLoadBacksUpUnlessTheFileIsTheBackupAndSaveNamesToday) {
    ValidDefaults("[Dravelin 1]\nSerial=4711\n");
    std::filesystem::create_directories(Path("ini/Dravelin"));
    auto* system = new RecordingSystem(new CInstrumentComBase);
    system->AttachConfig(Config(1), 1);
    // One dialog run: the file picked, the answer to the question, and the calls expected in
    // order. With serial 4711 the backup is 4711LAST.CAL and is saved before old.CAL is loaded,
    // since loading first would back up the new values. The name is compared without regard to
    // case, so 4711last.cal is loaded with no backup.
    struct Case {
        std::string chosen;
        SLogAnswer answer;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"old.CAL", kAnswerFirst, {"save 4711LAST.CAL", "load old.CAL"}},
        {"4711last.cal", kAnswerFirst, {"load 4711last.cal"}},
        {"old.CAL", kAnswerSecond, {}},
        {"", kAnswerFirst, {}},
    };
    for (const Case& c : cases) {
        system->calls.clear();
        // The whole list is replaced, so an answer that one case never used cannot reach the next.
        answers = {c.answer};
        AnswerFile(c.chosen);
        system->OnLoadCalibrationCommand(nullptr);
        EXPECT_EQ(system->calls, c.calls) << c.chosen;
    }
    EXPECT_EQ(startFiles.front(), "*.CAL");

    startFiles.clear();
    system->calls.clear();
    AnswerFile("4711-2024-05-17.CAL");
    system->OnSaveCalibrationCommand(nullptr);
    EXPECT_EQ(startFiles, std::vector<std::string>{"4711-2024-05-17.CAL"});
    EXPECT_EQ(system->calls, std::vector<std::string>{"save 4711-2024-05-17.CAL"});
    delete system;
}

TEST_F(InstrumentSystemTest, InformationFileBytesAndAWriteError) {
    ValidDefaults("[Dravelin 1]\nSerial=4711\n");
    std::filesystem::create_directories(Path("ini/Dravelin"));
    auto* system = new RecordingSystem(new CInstrumentComBase);
    system->AttachConfig(Config(1), 1);
    ASSERT_TRUE(system->WriteInfoFile());
    std::ifstream in(Path("ini/Dravelin/info4711.dat"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::u16string text;
    // Joins byte pairs low byte first: FF FE becomes 0xFEFF. The unsigned casts stop bytes above
    // 0x7F from being sign-extended into the high half, and i + 1 keeps the loop from running on
    // an empty file.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8));
    ASSERT_GE(bytes.size(), 2u);
    // The explicit length 4 keeps the zero byte of the first letter, which a plain C string would
    // lose.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE" "U\0", 4));
    CTimeStamp now;
    const std::u16string expected = u"\xFEFFUnit information\r\nProgram: " + system->GetConfig()->GetApplicationTitle().Str() +
                                    u"\r\nSerial number: 4711\r\nWritten: " + now.FormatLocal().Str() + u"\r\n\r\n" +
                                    std::u16string(80, u'-') + u"\r\nA0 1.0\r\n";
    EXPECT_EQ(text, expected);

    std::filesystem::remove_all(Path("ini/Dravelin"));  // the folder is gone: nothing can be written
    EXPECT_FALSE(system->WriteInfoFile());
    EXPECT_TRUE(Shown(u"could not be written"));
    delete system;
}

TEST_F(InstrumentSystemTest, ANinthSystemStaysUnattachedAndTheLastDeletesTheComObject) {
    auto* com = new CInstrumentComBase;
    std::vector<RecordingSystem*> systems;
    // The com object has eight places, 0 to 7, so the ninth system finds none.
    for (int i = 0; i < 9; ++i) systems.push_back(new RecordingSystem(com));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(com->GetSystem(i), systems[static_cast<std::size_t>(i)]);
    delete systems[8];  // was never attached: the com object stays
    EXPECT_EQ(com->GetSystem(7), systems[7]);
    for (int i = 0; i < 8; ++i) delete systems[static_cast<std::size_t>(i)];
}

TEST_F(InstrumentSystemTest, WithdrawLogsRemovesTheMenuAtOnceAndDeletesOnTheNextTick) {
    ValidDefaults("[private]\nDravelins=1\n[Dravelin 1]\nSerial=4711\n");
    OpenMainFrame();
    CInitStartupType& type = GetInitStartupType(1);
    type.Configure(nullptr, nullptr, 4);
    bool deleted = false;
    auto* system = new RecordingSystem(new CInstrumentComBase);
    system->deleted = &deleted;
    system->AttachConfig(Config(1), 1);
    const int before = menu.GetMenuItemCount();
    type.AddSystem(0, system, static_cast<int>(res::IDR_MC_VALVE_MENU));
    EXPECT_EQ(menu.GetMenuItemCount(), before + 1);
    // A withdrawal asked for while one runs is dropped.
    system->onRemove = [system] { system->Withdraw(false, true); };
    system->Withdraw(false, true);
    EXPECT_EQ(system->removals, 1);
    EXPECT_EQ(type.GetSystem(0), nullptr);
    EXPECT_EQ(menu.GetMenuItemCount(), before);
    EXPECT_FALSE(deleted);  // still inside the caller's stack
    Tick();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(Shown(u"Unit 1: 4711 was withdrawn."));
}

TEST_F(InstrumentSystemTest, AWithdrawnSystemWithoutARecordedTypeGoesThroughTypeZero) {
    bool deleted = false;
    auto* system = new RecordingSystem(new CInstrumentComBase);
    system->deleted = &deleted;
    // With no configuration attached there is no menu to remove, yet the deletion still waits for
    // the tick.
    system->Withdraw(false, false);
    EXPECT_EQ(system->removals, 0);
    Tick();
    EXPECT_TRUE(deleted);
}

} // namespace
