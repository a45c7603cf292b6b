/*
 * Checks how CDefaults finds its INI, loads and saves unit choices, maps data type numbers to file
 * patterns and runs service mode. The INI tests write files and registry records before
 * MakeDefaults, because the search is over when it returns; where a question is expected, its
 * answers are queued in script_ beforehand. The service mode tests share an event server, a clock
 * moved by hand and a counting prompt: the defaults install their handler on the server, Command
 * sends the menu command through it, and OnServiceTimer is called directly to let the mode expire.
 */
#include "DefaultsFixture.h"

#include "foundation/CEventServer.h"
#include "foundation/CIniFile.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "platform/sys/Profile.h"
#include "platform/ui/Menu.h"
#include "platform/sys/Clock.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "resources/ids/DataFiles.h"

#include <vector>

namespace {

using sys::RegistryRoot;

TEST_F(DefaultsFixture, IniFoundPerUserThenMachineWideWithoutAsking) {
    WriteIni("[private]\n");
    std::filesystem::create_directories(root_ / "other");
    WriteIni("[private]\n", "other");
    Record(RegistryRoot::LocalMachine, "other");
    EXPECT_EQ(MakeDefaults().GetIniSpec().GetFolderPath(), Folder("other"));
    EXPECT_FALSE(std::filesystem::exists(Path("user.reg")));  // found machine-wide: nothing written per user

    // The machine-wide record still points to "other", so finding "ini" below shows that the
    // per-user record is looked at first.
    Record(RegistryRoot::CurrentUser, "ini");
    CDefaults& defaults = MakeDefaults();
    ASSERT_TRUE(defaults.IsValid());
    EXPECT_EQ(defaults.GetIniSpec().GetFullPath(), Folder("ini") + u"dravelin.ini");
    EXPECT_EQ(defaults.GetIniFolder().GetFullPath(), Folder("ini"));
    // The logo is expected beside the program, while the style and the default sample follow the
    // folder of the INI.
    EXPECT_EQ(defaults.GetReportLogoPath(), Folder("prog") + u"vhtlogo.emf");
    EXPECT_EQ(defaults.GetReportStylePath(), Folder("ini") + u"reportstyle.dta");
    EXPECT_EQ(defaults.GetDefaultSampleSpec().GetFullPath(), Folder("ini") + u"dravelin.SMP");
    EXPECT_TRUE(script_.Seen().empty());
}

// The registry names a folder without the .INI file, so the user is asked.
struct AskCase {
    const char* name;
    const char* chosen;   // relative to the temporary folder; empty: cancel
    bool valid;
};

// Cases print by name, not as raw bytes.
void PrintTo(const AskCase& c, std::ostream* os) { *os << c.name; }

class IniAsked : public DefaultsFixture, public ::testing::WithParamInterface<AskCase> {};

TEST_P(IniAsked, ChoiceCountsOnlyWhenTheIniNameExistsInItsFolder) {
    const AskCase& c = GetParam();
    std::filesystem::create_directories(root_ / "empty");
    Record(RegistryRoot::CurrentUser, "empty");
    WriteIni("[private]\n");
    // Both answers must be queued before MakeDefaults, in the order the questions come: first the
    // message box, then the file dialog.
    script_.AnswerMessageBox(ui::IDOK, u"dravelin.ini");
    script_.AnswerFileDialog(*c.chosen ? std::vector<std::u16string>{CStr::FromUtf8(Path(c.chosen)).Str()}
                                       : std::vector<std::u16string>{});
    CDefaults& defaults = MakeDefaults();
    EXPECT_EQ(defaults.IsValid(), c.valid);
    EXPECT_TRUE(script_.Done());
    ASSERT_EQ(script_.Seen().size(), 2u);
    EXPECT_NE(script_.Seen()[1].text.find(u"dravelin.ini"), std::u16string::npos);  // the dialog's title
    auto recorded = sys::RegistryReadString(RegistryRoot::CurrentUser, IniRegistryKey(program_).Str(),
                                            program_.GetFolderPath().Str(), 520);
    ASSERT_TRUE(recorded.has_value());
    // A refused or cancelled choice leaves the old record in place, so it still reads "empty"; an
    // accepted one overwrites it with the folder alone, without the file name.
    EXPECT_EQ(CStr(*recorded), c.valid ? Folder("ini") : Folder("empty"));
    if (c.valid) {
        EXPECT_EQ(defaults.GetIniSpec().GetFullPath(), Folder("ini") + u"dravelin.ini");
    }
    else EXPECT_TRUE(defaults.GetIniSpec().IsEmpty());
}

// The folder of the chosen path decides, not the file picked: ini/notes.txt is accepted because
// ini holds dravelin.ini, while empty/dravelin.ini has the right name but no such file exists
// there.
INSTANTIATE_TEST_SUITE_P(Choices, IniAsked,
                         ::testing::Values(AskCase{"TheIniItself", "ini/dravelin.ini", true},
                                           AskCase{"AnyFileInItsFolder", "ini/notes.txt", true},
                                           AskCase{"AFolderWithoutIt", "empty/dravelin.ini", false},
                                           AskCase{"Cancelled", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DefaultsFixture, UnitChoicesAreRestoredFromTheIniAndSavedToIt) {
    ScopedUnitChoices choices;
    auto pressure = GetUnitSelectionGasPressure();
    // Start from a choice other than the one in the INI, so that 36 below can only come from
    // loading "bar".
    pressure->SetCurrent(32);
    CDefaults& defaults = ValidDefaults("[private]\nGasPressure=bar\n");
    EXPECT_EQ(pressure->GetCurrent(), 36);
    // Move away from the loaded choice again, so that the saved text has to come from the current
    // selection. What is stored is the choice's label, not its number.
    pressure->SetCurrent(32);
    const CStr label = pressure->GetChoiceLabel();
    defaults.SaveUnitSelections();
    EXPECT_EQ(sys::ProfileValue(Path("ini/dravelin.ini"), u"private", u"GasPressure"), label.Str());
}

TEST(DefaultsPatterns, FilePatternOfDataTypes) {
    // Several types may share a pattern, as 300 and 1451 do, and 301 and 0 both get *.$$$. The
    // last row passes 65836, whose low 16 bits are 300.
    const std::pair<int, const char16_t*> cases[] = {
        {252, u"*.NBK"}, {300, u"*.SMP"}, {1451, u"*.SMP"}, {302, u"*.ANC"}, {908, u"*.RPO"}, {320, u"*.ADP"},
        {1420, u"*.MTH"}, {1302, u"*.MTP"}, {598, u"*.SPC"}, {628, u"*.PEN"}, {652, u"*.LIQ"}, {725, u"*.DEG"},
        {1021, u"*.STB"}, {1050, u"*.KRX"}, {1052, u"*.SAC"}, {1053, u"*.SRO"}, {1419, u"*.CUP"},
        {1620, u"*.KRX-412"}, {1621, u"*.SAC-412"}, {1622, u"*.SRO-412"}, {301, u"*.$$$"}, {0, u"*.$$$"},
        {65536 + 300, u"*.SMP"},  // taken as 16 bits
    };
    for (const auto& [id, pattern] : cases) EXPECT_EQ(CDefaults::GetFilePatternForDataType(id), CStr(pattern)) << id;
}

class ServiceMode : public DefaultsFixture {
protected:
    // Has to run before Command, which reaches the defaults only through the handlers installed on
    // menu_.
    void Install(CDefaults& defaults) { defaults.InstallMenuHandlers(menu_); }
    // The result says that the command was handled, not that the mode changed: it is 1 even when
    // every entry is refused.
    int Command() { return menu_.Notify(nullptr, CEventServer::EV_COMMAND, CDefaults::CMD_SERVICE_MODE, 0); }
    // A prompt that offers the entries in turn until one is accepted.
    CDefaults::AccessCodePrompt Offering(std::vector<CStr> entries) {
        // The entries are captured by copy because the defaults keep the prompt after Offering has
        // returned. An empty list refuses at once.
        return [this, entries](ui::HWND, const CStr&, const std::function<bool(const CStr&)>& check) {
            ++prompts_;
            for (const CStr& entry : entries)
                if (check(entry)) return true;
            return false;
        };
    }
    CEventServer menu_;
    sys::SteppedClock clock_;
    // Built from clock_, so it must be declared after it; it is then also destroyed first.
    sys::ScopedClock scopedClock_{clock_};
    int prompts_ = 0;
};

TEST_F(ServiceMode, CodeGuardsTheCommandAndTheModeEndsAfter73HoursOfMonotonicTime) {
    CDefaults& defaults = ValidDefaults();
    Install(defaults);
    // Other letter case, an empty entry and a trailing blank are all refused, so the comparison is
    // exact.
    defaults.SetAccessCodePrompt(Offering({u"ZUB.TOR", u"", u"zub.tor "}));
    EXPECT_EQ(Command(), 1);
    EXPECT_FALSE(defaults.IsServiceMode());
    EXPECT_EQ(GetOptionFlag(OPTION_SERVICE_MODE), 0);

    defaults.SetAccessCodePrompt(Offering({u"wrong", u"zub.tor"}));
    EXPECT_EQ(Command(), 1);
    ASSERT_TRUE(defaults.IsServiceMode());
    EXPECT_EQ(GetOptionFlag(OPTION_SERVICE_MODE), 1);

    clock_.SetWallTime(1'000);  // the wall clock set back changes nothing
    // 73 hours are 73 * 3600 = 262,800 seconds. This step stops one second short of that, and the
    // next one lands exactly on the limit, which already ends the mode.
    clock_.Advance(262'799'000);
    defaults.OnServiceTimer();
    EXPECT_TRUE(defaults.IsServiceMode());
    clock_.Advance(1'000);
    defaults.OnServiceTimer();
    EXPECT_FALSE(defaults.IsServiceMode());
    EXPECT_EQ(GetOptionFlag(OPTION_SERVICE_MODE), 0);

    // Asked again next time; the command also switches it off.
    EXPECT_EQ(Command(), 1);
    // Counts prompts shown, not entries tried: the refused one, the accepted one and the one after
    // the mode ran out.
    EXPECT_EQ(prompts_, 3);
    EXPECT_TRUE(defaults.IsServiceMode());
    EXPECT_EQ(Command(), 1);
    EXPECT_FALSE(defaults.IsServiceMode());
    EXPECT_EQ(GetOptionFlag(OPTION_SERVICE_MODE), 0);
}

TEST_F(ServiceMode, CodeIsASettingHeldOnlyAsAHash) {
    CDefaults& defaults = ValidDefaults();
    ASSERT_TRUE(defaults.SetServiceAccessCode(u"n3w-c0de"));
    CStr stored;
    defaults.GetIniFile().GetString(CIniFile::SECTION_PRIVATE, u"ServiceAccessCodeHash", stored, 512, u"");
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(stored.Str().rfind(u"$argon2id$", 0), 0u);
    EXPECT_EQ(stored.Str().find(u"n3w-c0de"), std::u16string::npos);
    EXPECT_TRUE(defaults.CheckServiceAccessCode(u"n3w-c0de"));
    EXPECT_FALSE(defaults.CheckServiceAccessCode(u"zub.tor"));
    // A damaged setting refuses every entry rather than granting one.
    defaults.GetIniFile().SetString(CIniFile::SECTION_PRIVATE, u"ServiceAccessCodeHash", u"zub.tor");
    // The entry equals both the damaged text and the code that applied before the change, so
    // refusing it rules out a plain comparison as well as a fall back to the earlier code.
    EXPECT_FALSE(defaults.CheckServiceAccessCode(u"zub.tor"));
}

TEST_F(ServiceMode, StartServiceModeInTheIniHoldsForTheWholeRun) {
    CDefaults& defaults = ValidDefaults("[private]\nStartServiceMode=1\n");
    Install(defaults);
    // With no entries this prompt can never succeed, so a command that asked for the code would
    // leave the mode off and raise prompts_.
    defaults.SetAccessCodePrompt(Offering({}));
    EXPECT_TRUE(defaults.IsServiceMode());
    EXPECT_EQ(GetOptionFlag(OPTION_SERVICE_MODE), 0);  // the flag is only the menu's
    // About 1,111 hours in milliseconds, far beyond the 73 that end a mode started from the menu.
    clock_.Advance(4'000'000'000u);
    defaults.OnServiceTimer();
    EXPECT_TRUE(defaults.IsServiceMode());
    // Off and on again by the command, without the code.
    EXPECT_EQ(Command(), 1);
    EXPECT_FALSE(defaults.IsServiceMode());
    EXPECT_EQ(Command(), 1);
    EXPECT_TRUE(defaults.IsServiceMode());
    EXPECT_EQ(prompts_, 0);
}

TEST_F(ServiceMode, DefaultPromptIsADialogThatKeepsAskingUntilTheCodeOrCancel) {
    CDefaults& defaults = ValidDefaults();
    Install(defaults);
    auto enter = [](ui::Dialog& dialog, std::u16string_view text) {
        ui::HWND field = ui::test::Control(dialog, 1014);
        // A failed ASSERT leaves just this lambda, which must therefore return void; nothing is
        // typed or clicked then, and the calling code goes on.
        ASSERT_NE(field, 0);
        ui::test::Type(field, text);
        ui::test::Click(ui::test::Control(dialog, ui::IDOK));
    };
    // The callback is only queued here. It runs while the command below has the dialog open, so
    // one dialog sees both the wrong and the right entry.
    script_.AnswerDialog([&](ui::Dialog& dialog) {
        enter(dialog, u"Zub.tor");
        EXPECT_FALSE(dialog.IsEnded());
        // A refused entry is cleared from the field, so the next one is not typed after it.
        EXPECT_EQ(dialog.GetDlgItem(1014)->GetWindowText(), u"");
        enter(dialog, u"zub.tor");
        EXPECT_TRUE(dialog.IsEnded());
    });
    EXPECT_EQ(Command(), 1);
    EXPECT_TRUE(defaults.IsServiceMode());
    ASSERT_EQ(PendingLogEntries().size(), 1u);  // the wrong entry's message, without the entry
    EXPECT_EQ(PendingLogEntries()[0].text, CStr(res::IDS_SERVICE_CODE_WRONG));
    EXPECT_EQ(PendingLogEntries()[0].text.Str().find(u"Zub"), std::u16string::npos);
    // Switches the mode off without a dialog, so that the next command has to ask again and meets
    // the cancel.
    EXPECT_EQ(Command(), 1);

    script_.AnswerDialog(ui::IDCANCEL);
    EXPECT_EQ(Command(), 1);
    EXPECT_FALSE(defaults.IsServiceMode());
    EXPECT_TRUE(script_.Done());
}

TEST_F(ServiceMode, MainWindowTimerAndCheckMarkFollowTheMode) {
    CDefaults& defaults = ValidDefaults();
    Install(defaults);
    defaults.SetAccessCodePrompt(Offering({u"zub.tor"}));
    ui::Window frame;
    ASSERT_TRUE(frame.Create(ui::WindowKind::Frame, u"main", ui::WS_OVERLAPPEDWINDOW, {0, 0, 300, 200}, nullptr, 0));
    ui::Menu menu;
    ASSERT_TRUE(menu.CreateMenu());
    ASSERT_TRUE(menu.AppendMenu(ui::MF_STRING, CDefaults::CMD_SERVICE_MODE, u"Service mode"));
    frame.SetMenu(&menu);
    // The main window is state of the whole application, so the previous one is kept and put back
    // at the end for later tests.
    const ui::HWND previous = ui::Application::Instance().GetMainWindow();
    ui::Application::Instance().SetMainWindow(frame.GetHandle());
    auto checked = [&] {
        // The check mark is brought up to date by this event, so it must be sent before the menu
        // state is read.
        menu_.Notify(nullptr, CEventServer::EV_MENU_UPDATE, 0, 0);
        return (menu.GetMenuState(CDefaults::CMD_SERVICE_MODE, ui::MF_BYCOMMAND) & ui::MF_CHECKED) != 0;
    };
    EXPECT_FALSE(checked());
    Command();
    EXPECT_TRUE(checked());
    EXPECT_TRUE(frame.KillTimer(CDefaults::SERVICE_TIMER_ID));  // the command had started it
    // The successful KillTimer above also removed the timer. It is started again so that the
    // failing KillTimer further down proves that the end of the mode removed it.
    EXPECT_TRUE(frame.SetTimer(CDefaults::SERVICE_TIMER_ID, CDefaults::SERVICE_TIMER_PERIOD_MS));
    clock_.Advance(262'800'000);
    defaults.OnServiceTimer();
    EXPECT_FALSE(checked());
    EXPECT_FALSE(frame.KillTimer(CDefaults::SERVICE_TIMER_ID));  // ending the mode killed it
    ui::Application::Instance().SetMainWindow(previous);
    // The menu is declared after the frame and so destroyed before it; detaching it keeps the
    // frame from holding a pointer to a dead menu.
    frame.SetMenu(nullptr);
}

} // namespace
