// The options menu's dialogs and the service access code dialog, worked live through the
// modal script: settings read with their defaults and written on OK, the presentation password
// kept as a hash, wrong entries refused with message 1980 and emptied.
#include "app/options/CCommBalanceEditor.h"
#include "app/options/COptionsPassword.h"
#include "app/options/CSelectiveAdsSignalEditor.h"
#include "app/options/CTestPasswordDlg.h"
#include "app/shell/CDefaultsAdapter.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "foundation/CEventServer.h"
#include "foundation/CIniFile.h"
#include "platform/sys/Profile.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

#include <algorithm>
#include <filesystem>

namespace {

class OptionsDialogs : public DefaultsFixture {
protected:
    // Reads the .INI file directly rather than through the defaults object, so a test sees what
    // was really written; a missing key can be told from an empty value.
    std::optional<std::u16string> Stored(std::u16string_view section, std::u16string_view key) {
        return sys::ProfileValue(Path("ini/dravelin.ini"), section, key);
    }
    // Counts the log entries whose text is message 1980. The count runs on through a test, so
    // later checks include earlier refusals.
    int Refusals() const {
        const CStr wrong(1980u);
        const auto& entries = PendingLogEntries();
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const SLogEntry& e) { return e.text == wrong; }));
    }
    static std::u16string Text(ui::Dialog& d, int id) { return ui::FromHandle(d.GetDlgItemHandle(id))->GetWindowText(); }
    static void Grab(ui::Dialog& d, const char* name) {
        // The program folder ends in "/", so the first parent_path only strips that slash and the
        // second goes up a level: "/a/b/" gives "/a/screenshots".
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        // An old picture is removed first, so a failed grab cannot leave a stale one behind.
        std::filesystem::remove(folder / name);
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (folder / name).string()));
    }
    // Types `entry` into the dialog's control and presses OK.
    static void Enter(ui::Dialog& d, int control, std::u16string_view entry) {
        ui::test::Focus(d.GetDlgItemHandle(control));
        // WM_SETTEXT replaces the whole text, so nothing of an earlier try remains. The temporary
        // string lives until the end of the statement, which covers the synchronous SendMessage.
        ui::SendMessage(d.GetDlgItemHandle(control), ui::WM_SETTEXT, 0, reinterpret_cast<ui::LParam>(std::u16string(entry).c_str()));
        // OK may be refused and leave the dialog open, which is why callers check IsEnded and can
        // enter something else.
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    }
};

TEST_F(OptionsDialogs, BalancePortStartsFromItsDefaultsAndWritesThemBack) {
    ValidDefaults();
    script_.AnswerDialog([&](ui::Dialog& d) {
        const ui::HWND port = d.GetDlgItemHandle(CCommBalanceEditor::kPortControl);
        EXPECT_EQ(ui::SendMessage(port, ui::CB_GETCOUNT), 19);
        EXPECT_EQ(ui::SendMessage(port, ui::CB_GETCURSEL), 0);
        EXPECT_EQ(ui::SendMessage(d.GetDlgItemHandle(100), ui::BM_GETCHECK), ui::BST_CHECKED);
        EXPECT_EQ(Text(d, CCommBalanceEditor::kParamControl), u"9600,n,7,2");
        Grab(d, "BalancePortDialog.png");
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    });
    // Constructing the editor runs its dialog, so the script has to be queued before this line and
    // the stored values can be read right after it.
    CCommBalanceEditor editor;
    EXPECT_EQ(Stored(u"private", u"Balances"), u"0");
    EXPECT_EQ(Stored(u"private", u"BalanceParam"), u"9600,n,7,2");
    EXPECT_EQ(Stored(u"private", u"BalancePort"), u"COM1");
}

TEST_F(OptionsDialogs, AStoredPortOutsideTheListIsAddedSelectedAndBalancesAreClamped) {
    // Both values are out of range on purpose: 7 balances become 1, shown by button 101, and COM20
    // is appended to the 19 listed ports as index 19.
    ValidDefaults("[private]\nBalances=7\nBalancePort=COM20\n");
    script_.AnswerDialog([&](ui::Dialog& d) {
        const ui::HWND port = d.GetDlgItemHandle(CCommBalanceEditor::kPortControl);
        ASSERT_EQ(ui::SendMessage(port, ui::CB_GETCOUNT), 20);
        EXPECT_EQ(ui::SendMessage(port, ui::CB_GETCURSEL), 19);
        EXPECT_EQ(ui::SendMessage(d.GetDlgItemHandle(101), ui::BM_GETCHECK), ui::BST_CHECKED);
        // Indexes count from 0 and the list starts at COM1, so index 2 is stored as COM3.
        ui::test::SelectItem(port, 2);
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    });
    CCommBalanceEditor editor;
    EXPECT_EQ(Stored(u"private", u"Balances"), u"1");
    EXPECT_EQ(Stored(u"private", u"BalancePort"), u"COM3");
}

TEST_F(OptionsDialogs, SignalsShowTheirKeysAndOkWritesAllSeventeen) {
    // Only Gas2 is stored, so the other sixteen signals must show and write their defaults.
    ValidDefaults("[Selective Adsorption]\nGas2=FIC22\n");
    // Has to hold before going on, as the next line indexes entry 15.
    ASSERT_EQ(SelectiveAdsSignalTable().size(), 17u);
    EXPECT_EQ(SelectiveAdsSignalTable()[15].defaultValue, CStr(u"HB BLOW"));
    script_.AnswerDialog([&](ui::Dialog& d) {
        // Control ids follow the table index: 700 + i shows the key and 600 + i the value, so 716
        // is the last of the seventeen keys and 615 holds the value of entry 15.
        EXPECT_EQ(Text(d, 700), u"Trigger");
        EXPECT_EQ(Text(d, 716), u"Valve6");
        EXPECT_EQ(Text(d, 602), u"FIC22");
        EXPECT_EQ(Text(d, 615), u"HB BLOW");
        Grab(d, "SignalsDialog.png");
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    });
    CSelectiveAdsSignalEditor editor;
    // OK writes every signal, including those left at their default, so each key must now be in
    // the file.
    for (const SSelectiveAdsSignal& signal : SelectiveAdsSignalTable()) {
        SCOPED_TRACE(signal.key.ToUtf8());
        EXPECT_EQ(Stored(u"Selective Adsorption", signal.key.Str()),
                  signal.key == CStr(u"Gas2") ? u"FIC22" : signal.defaultValue.Str());
    }
    // The alias keys are read, never written.
    CSelectiveAdsSignalList aliases;
    aliases.Load(1);
    EXPECT_EQ(aliases.Signals()[0].value, CStr(u"GC01"));
}

TEST_F(OptionsDialogs, PresentationPasswordIsDefinedAsAHashAndVerified) {
    CDefaults& defaults = ValidDefaults();
    // Nothing defined: only an empty entry passes.
    script_.AnswerDialog([&](ui::Dialog& d) {
        Enter(d, COptionsPassword::kEntryControl, u"guess");
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(Text(d, COptionsPassword::kEntryControl), u"");  // emptied after the try
        Enter(d, COptionsPassword::kEntryControl, u"");
    });
    EXPECT_TRUE(RunPresentationPassword(0, COptionsPassword::kVerify));
    // "guess" was refused once; the empty entry passed and adds nothing.
    EXPECT_EQ(Refusals(), 1);

    script_.AnswerDialog([&](ui::Dialog& d) { Enter(d, COptionsPassword::kEntryControl, u"Lab-42"); });
    EXPECT_TRUE(RunPresentationPassword(0, COptionsPassword::kDefine));
    const auto hash = Stored(u"private", u"OptionPresentationPasswordHash");
    ASSERT_TRUE(hash.has_value());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(hash->rfind(u"$argon2id$", 0), 0u);
    EXPECT_EQ(hash->find(u"Lab-42"), std::u16string::npos);

    script_.AnswerDialog([&](ui::Dialog& d) {
        Enter(d, COptionsPassword::kEntryControl, u"lab-42");
        Enter(d, COptionsPassword::kEntryControl, u"Lab-42");
    });
    EXPECT_TRUE(RunPresentationPassword(0, COptionsPassword::kVerify));
    // One refusal from "guess" above plus one from "lab-42", which differs from the password only
    // in case.
    EXPECT_EQ(Refusals(), 2);
    script_.AnswerDialog(ui::IDCANCEL);
    EXPECT_FALSE(RunPresentationPassword(0, COptionsPassword::kVerify));
    EXPECT_TRUE(defaults.CheckPresentationPassword(u"Lab-42"));
}

// A password stored in clear is compared whole, so neither an empty entry nor its beginning "old"
// passes. Setting a new one blanks the clear key; otherwise the old password would remain readable
// in the file.
TEST_F(OptionsDialogs, ALegacyClearPasswordPassesUntilTheNextDefinitionReplacesIt) {
    CDefaults& defaults = ValidDefaults("[private]\nOptionPresentationPassword=old one\n");
    EXPECT_TRUE(defaults.CheckPresentationPassword(u"old one"));
    EXPECT_FALSE(defaults.CheckPresentationPassword(u""));
    EXPECT_FALSE(defaults.CheckPresentationPassword(u"old"));
    ASSERT_TRUE(defaults.SetPresentationPassword(u"new one"));
    // A removed key and an empty one are both accepted here.
    EXPECT_EQ(Stored(u"private", u"OptionPresentationPassword").value_or(u""), u"");
    EXPECT_FALSE(defaults.CheckPresentationPassword(u"old one"));
    EXPECT_TRUE(defaults.CheckPresentationPassword(u"new one"));
    // An empty definition removes the password: only an empty entry passes again.
    ASSERT_TRUE(defaults.SetPresentationPassword(u""));
    EXPECT_TRUE(defaults.CheckPresentationPassword(u""));
    EXPECT_FALSE(defaults.CheckPresentationPassword(u"new one"));
}

TEST_F(OptionsDialogs, ServiceCodeDialogRefusesOtherCaseAndEmptyAndGrantsTheCode) {
    // A code of this installation's own, so that only the setting can grant it.
    CDefaults& defaults = ValidDefaults();
    ASSERT_TRUE(defaults.SetServiceAccessCode(u"Qw3-lab"));
    script_.AnswerDialog([&](ui::Dialog& d) {
        Enter(d, CTestPasswordDlg::kEntryControl, u"QW3-LAB");
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(Text(d, CTestPasswordDlg::kEntryControl), u"");
        Enter(d, CTestPasswordDlg::kEntryControl, u"");
        EXPECT_FALSE(d.IsEnded());
        Enter(d, CTestPasswordDlg::kEntryControl, u"zub.tor");  // the shipped code no longer
        EXPECT_FALSE(d.IsEnded());
        Enter(d, CTestPasswordDlg::kEntryControl, u"Qw3-lab");
    });
    EXPECT_TRUE(AskServiceAccessCode(nullptr, u"Dravelin"));
    // Three entries left the dialog open, yet message 1980 is expected only twice: not every
    // refused entry logs it.
    EXPECT_EQ(Refusals(), 2);
    script_.AnswerDialog(ui::IDCANCEL);
    EXPECT_FALSE(AskServiceAccessCode(nullptr, u"Dravelin"));
    // Option flag 4 grants without asking.
    SetOptionFlag(4);
    // No dialog answer is queued for this call, since the flag has to grant access before a dialog
    // is opened.
    EXPECT_TRUE(AskServiceAccessCode(nullptr, u"Dravelin"));
}

// Sends the menu command three times: the right code turns service mode on, the second command
// turns it off, and a cancelled dialog leaves it off. Notify returns 1 each time, so the outcome
// has to be read from IsServiceMode.
TEST_F(OptionsDialogs, ServiceModeCommandAsksThroughTheRealDialog) {
    WriteIni("[private]\n");
    Record(sys::RegistryRoot::CurrentUser, "ini");
    CDefaultsAdapter adapter(program_);
    ASSERT_TRUE(adapter.IsValid());
    CEventServer menu;
    GetDefaults()->InstallMenuHandlers(menu);
    ASSERT_TRUE(GetDefaults()->SetServiceAccessCode(u"Qw3-lab"));
    script_.AnswerDialog([&](ui::Dialog& d) {
        Enter(d, CTestPasswordDlg::kEntryControl, u"zub.tor");
        EXPECT_FALSE(d.IsEnded());
        Enter(d, CTestPasswordDlg::kEntryControl, u"Qw3-lab");
    });
    EXPECT_EQ(menu.Notify(nullptr, CEventServer::EV_COMMAND, CDefaults::CMD_SERVICE_MODE, 0), 1);
    EXPECT_TRUE(GetDefaults()->IsServiceMode());
    // The option flag has to follow the mode held by the defaults.
    EXPECT_EQ(GetOptionFlag(OPTION_SERVICE_MODE), 1);
    // Nothing is scripted for this command, as leaving service mode asks for no code.
    EXPECT_EQ(menu.Notify(nullptr, CEventServer::EV_COMMAND, CDefaults::CMD_SERVICE_MODE, 0), 1);
    script_.AnswerDialog(ui::IDCANCEL);
    EXPECT_EQ(menu.Notify(nullptr, CEventServer::EV_COMMAND, CDefaults::CMD_SERVICE_MODE, 0), 1);
    EXPECT_FALSE(GetDefaults()->IsServiceMode());
}

} // namespace
