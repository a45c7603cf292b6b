/*
 * Checks how the chain keeps up to four units in the .INI file and mirrors them in a popup on the
 * main menu. A test writes the .INI text and opens the main frame, then gets the chain, whose
 * construction tidies the sections and adds the popup, so that order matters. Changes go through
 * dialogs, menu commands or direct calls and are read back from the file, the menu states and the
 * list of requested starts. The last test stands apart and turns a feature table into subset
 * options.
 */
#include "degas/CChainDialogs.h"
#include "degas/CDravelinChain.h"
#include "degas/CInstConfig412.h"
#include "degas/CUnitConfigDlg.h"
#include "editor/fields/CModelessOwner.h"
#include "editor/fields/CVHField.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/CIniFile.h"
#include "instrument/CInitStartupType.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "platform/sys/Registry.h"
#include "resources/ids/DegasUnits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using instrument_test::InstrumentFixture;

// Start requests reach a hook that records the unit numbers in started, so tests can compare which
// units were requested and in what order.
class ChainTest : public InstrumentFixture {
protected:
    // The chain is destroyed before the base fixture is torn down. The hooks are reset because the
    // start hook captures this and would otherwise outlive the test object.
    void TearDown() override {
        DestroyChain();
        GetInitStartupType(CDravelinChain::kPrepUnitType).ClearPending();
        ChainHooks() = SChainHooks{};
        InstrumentFixture::TearDown();
    }
    void Open(const std::string& ini) {
        ValidDefaults(ini);
        OpenMainFrame();
        ChainHooks().startUnitOnRequest = [this](int n) { started.push_back(n); };
    }
    std::string Key(int unit, const char16_t* key) {
        CStr text;
        GetDefaults()->GetIniFile().ReadString(CDravelinChain::SectionName(unit), CStr(key), text, 80, CStr(u"<none>"));
        return text.ToUtf8();
    }
    int Count() {
        int count = -1;
        GetDefaults()->GetIniFile().GetInt(1, CStr(u"Dravelins"), count, -1);
        return count;
    }
    bool Grayed(unsigned id) { return (menu.GetMenuState(id, ui::MF_BYCOMMAND) & ui::MF_GRAYED) != 0; }
    // Opening with app adds to an existing file instead of replacing it, and the temporary stream
    // closes at the end of the statement, so the text is written out before the chain reads it.
    void WriteFile(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(Path(relative)).parent_path());
        std::ofstream(Path(relative), std::ios::app) << text;
    }

    std::vector<int> started;
};

TEST_F(ChainTest, ConstructionCompactsTheSectionsAndPutsItsPopupOnTheMainMenu) {
    Open("[private]\nDravelins=3\n[Dravelin 1]\nSerial=11\nTCPAddr=10.0.0.2\n[Dravelin 3]\nSerial=33\nTCPAddr=10.0.0.3\n");
    const int before = menu.GetMenuItemCount();
    CDravelinChain& chain = GetChain();
    // Section 3 moves into the gap at 2 with its keys, its old section goes and the count drops
    // from 3 to 2.
    EXPECT_EQ(Key(2, u"Serial"), "33");
    EXPECT_EQ(Key(2, u"TCPAddr"), "10.0.0.3");
    EXPECT_EQ(Key(3, u"Serial"), "<none>");
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(chain.GetConfiguredCount(), 2);
    EXPECT_EQ(menu.GetMenuItemCount(), before + 1);
    EXPECT_EQ(menu.GetMenuString(1, ui::MF_BYPOSITION), u"&Units");
    // The configured units are started once the main window has handled the posted message.
    ui::Application::Instance().ProcessPending();
    EXPECT_EQ(frame->startupMessages, std::vector<int>{1335});
    DestroyChain();
    EXPECT_EQ(menu.GetMenuItemCount(), before);
}

TEST_F(ChainTest, AddingUnitsByTable) {
    Open("[private]\nPCIP=192.168.77.1\n");
    // Another installation drives unit 4711; this program's own .INI is recorded too.
    WriteFile("other/Other.ini", "[Dravelin 2]\nSerial=4711abc\n");
    // The entry names the other installation without an extension. Its .INI holds 4711abc, yet
    // typing 4711 is still recognised as the same unit.
    WriteFile("machine.reg", "[SOFTWARE\\Classes\\Varnholtronic\\Other\\path]\n@=\"" + Path("other/Other") + "\"\n");
    CDravelinChain& chain = GetChain();
    struct SCase {
        const char* serial;
        bool staysOpen;
        const char16_t* message;
    };
    const SCase cases[] = {
        {"4711", true, u"is used by Other.ini"},
        {"DEMO-1", false, nullptr},
        {" DEMO-1 ", true, u"Unit DEMO-1 is already configured"},
        {"812", false, nullptr},
        {"813", false, nullptr},
        {"814", false, nullptr},
        // No fifth section: the dialog closes after the message.
        {"815", false, u"Unit 815 cannot be added"},
    };
    // The cases build on each other: DEMO-1, 812, 813 and 814 fill the four sections in turn, so
    // 815 finds none. CanOk does the adding and returns whether the dialog may close, which is
    // true for 815 even though a message appears.
    for (const SCase& c : cases) {
        shown.clear();
        CAddDVLDialog dialog(nullptr);
        dialog.CollectUsedSerials();
        dialog.GetSerial() = CStr::FromUtf8(c.serial);
        const bool closed = dialog.CanOk();
        EXPECT_EQ(closed, !c.staysOpen) << c.serial;
        if (c.message) {
            EXPECT_TRUE(Shown(c.message)) << c.serial;
        } else {
            EXPECT_TRUE(shown.empty()) << c.serial;
        }
    }
    EXPECT_EQ(Key(1, u"Serial"), "DEMO-1");
    // The first unit gets the host number after the PC's, 2 after 1, on the same network.
    EXPECT_EQ(Key(1, u"TCPAddr"), "192.168.77.2");
    EXPECT_EQ(Key(2, u"Serial"), "812");
    EXPECT_EQ(Count(), 4);
    EXPECT_EQ(started, (std::vector<int>{1, 2, 3, 4}));
    const auto recorded = sys::RegistryReadString(sys::RegistryRoot::CurrentUser, u"SOFTWARE\\Classes\\Varnholtronic\\412\\path", u"", 1024);
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(*recorded, GetDefaults()->GetIniSpec().GetFullPath().Str());
    // Four units: adding is greyed, removing is not.
    Update(0);
    EXPECT_TRUE(Grayed(res::ID_DVL_ADD_UNIT));
    EXPECT_FALSE(Grayed(res::ID_DVL_REMOVE_UNIT));
    (void)chain;
}

TEST_F(ChainTest, WithoutAFreeAddressOnlyADemoUnitIsAdded) {
    Open("[private]\n");  // no PC address: no unit address can be picked
    CDravelinChain& chain = GetChain();
    EXPECT_FALSE(chain.AddUnit(CStr(u"4711")));
    EXPECT_TRUE(Shown(u"No free unit address"));
    // The demo marker is found in any letter case and also behind other characters, so no address
    // is needed and the key is stored empty.
    EXPECT_TRUE(chain.AddUnit(CStr(u"xDeMo-7")));
    EXPECT_EQ(Key(1, u"Serial"), "xDeMo-7");
    EXPECT_EQ(Key(1, u"TCPAddr"), "");
    Update(0);
    EXPECT_FALSE(Grayed(res::ID_DVL_ADD_UNIT));
}

TEST_F(ChainTest, RemovingAStoppedUnitDropsItsSectionAndPopupAndTheOthersKeepTheirNumbers) {
    Open("[private]\n[Dravelin 1]\nSerial=DEMO-1\n[Dravelin 2]\nSerial=DEMO-2\n[Dravelin 3]\nSerial=DEMO-3\n");
    CDravelinChain& chain = GetChain();
    ASSERT_NE(chain.GetPopup(), nullptr);
    EXPECT_EQ(chain.GetPopup()->GetMenuItemCount(), 2);
    chain.OfferReconnect(1);
    chain.OfferReconnect(3);
    chain.OfferReconnect(5);  // beyond the four units: nothing
    // Two fixed items plus the popups of units 1 and 3 make four. Unit 3 sits at position 1, so a
    // menu position is no unit number.
    EXPECT_EQ(chain.GetPopup()->GetMenuItemCount(), 4);
    EXPECT_EQ(chain.GetPopup()->GetMenuString(1, ui::MF_BYPOSITION), u"Unit &3");
    // The connect command starts the unit again and takes its popup away.
    Command(res::ID_DVL_CONNECT_BASE + 1);
    EXPECT_EQ(started, std::vector<int>{1});
    EXPECT_EQ(chain.GetPopup()->GetMenuItemCount(), 3);
    // Unit 3 is removed while not running.
    chain.RemoveUnitItem(3);
    // RemoveUnitItem takes the unit number, RemoveUnitSection the slot index counted from 0, so 3
    // and 2 mean the same unit.
    chain.RemoveUnitSection(2);
    EXPECT_EQ(chain.GetPopup()->GetMenuItemCount(), 2);
    EXPECT_FALSE(chain.GetSlot(2).connectItem);
    EXPECT_EQ(Key(3, u"Serial"), "<none>");
    EXPECT_EQ(Key(1, u"Serial"), "DEMO-1");
    EXPECT_EQ(Key(2, u"Serial"), "DEMO-2");
    EXPECT_EQ(Count(), 2);
}

TEST_F(ChainTest, BusyChainGreysAddRemoveAndConnect) {
    Open("[private]\n[Dravelin 1]\nSerial=DEMO-1\n");
    CDravelinChain& chain = GetChain();
    chain.OfferReconnect(1);
    // Slot 0 is unit 1. While one unit is starting, the whole chain counts as busy, which greys
    // adding, removing and reconnecting.
    chain.SetStarting(0, true);
    Update(0);
    EXPECT_TRUE(Grayed(res::ID_DVL_ADD_UNIT));
    EXPECT_TRUE(Grayed(res::ID_DVL_REMOVE_UNIT));
    Update(res::ID_DVL_CONNECT_BASE + 1);
    EXPECT_TRUE(Grayed(res::ID_DVL_CONNECT_BASE + 1));
    chain.SetStarting(0, false);
    Update(0);
    Update(res::ID_DVL_CONNECT_BASE + 1);
    EXPECT_FALSE(Grayed(res::ID_DVL_ADD_UNIT));
    EXPECT_FALSE(Grayed(res::ID_DVL_CONNECT_BASE + 1));
}

std::filesystem::path ChainScreenshot(const char* name) {
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / name;
    // An old picture is removed first, so one found afterwards comes from this run and a failed
    // grab does not leave a stale one.
    std::filesystem::remove(path);
    return path;
}

TEST_F(ChainTest, AddCommandOpensOneModelessDialog) {
    Open("[private]\n");
    CDravelinChain& chain = GetChain();
    Command(res::ID_DVL_ADD_UNIT);
    ASSERT_NE(chain.GetAddDialog(), nullptr);
    CVHFormDialog* dialog = chain.GetAddDialog()->GetDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->GetHandle(), ui::HWND{});
    Command(res::ID_DVL_ADD_UNIT);  // the same dialog again
    EXPECT_EQ(chain.GetAddDialog()->GetDialog(), dialog);
    EXPECT_TRUE(chain.IsChainBusy());
    ui::test::Type(dialog->GetDlgItemHandle(CAddDVLDialog::kSerialControl), u"DEMO-1");
    ASSERT_TRUE(ui::test::GrabFramedPng(dialog->GetHandle(), ChainScreenshot("AddUnitDialog.png").string()));
    ui::test::Click(dialog->GetDlgItemHandle(ui::IDOK));
    ui::test::ProcessPending();
    EXPECT_EQ(Key(1, u"Serial"), "DEMO-1");
    EXPECT_FALSE(chain.IsChainBusy());
}

TEST_F(ChainTest, UnitConfigurationDialogGreysRemovalWhileBusyAndRemovesOnRequest) {
    Open("[private]\n[Dravelin 1]\nSerial=DEMO-1\n");
    {
        // A modeless dialog deletes itself when its window goes.
        auto* owned = new CUnitConfigDlg(frame.get(), CStr(u"Unit 1: DEMO-1"), CStr(u"Demo Boot Block"),
                                         CStr(u"Demo Application"), CStr(u"Dravelin"), CStr(u"DEMO-1"), false);
        CUnitConfigDlg& busy = *owned;
        ASSERT_TRUE(busy.CreateModeless(frame.get()));
        ui::test::ProcessPending();
        // The last constructor argument decides whether removal is offered: false here for a busy
        // chain, true for the modal dialog below.
        EXPECT_FALSE(busy.GetDlgItem(CUnitConfigDlg::kRemoveButton)->IsWindowEnabled());
        EXPECT_EQ(busy.GetDlgItem(CUnitConfigDlg::kBootText)->GetWindowText(), u"Demo Boot Block");
        EXPECT_EQ(busy.ui::Window::GetWindowText(), u"Configuration of Unit 1: DEMO-1");
        ASSERT_TRUE(ui::test::GrabFramedPng(busy.GetHandle(), ChainScreenshot("UnitConfigDialog.png").string()));
        busy.DestroyWindow();
    }
    // The answer is set up before RunModal, which does not return until the dialog closes.
    script_.AnswerDialog([](ui::Dialog& d) { ui::test::Click(d.GetDlgItemHandle(CUnitConfigDlg::kRemoveButton)); });
    CUnitConfigDlg idle(frame.get(), CStr(u"Unit 1: DEMO-1"), CStr(), CStr(), CStr(), CStr(u"DEMO-1"), true);
    EXPECT_TRUE(idle.RunModal());
    EXPECT_TRUE(idle.IsRemoveRequested());
}

// Each table row holds one feature with ten enable flags; the result turns this round into one set
// per column, each listing all 40 features. Feature 3005 is enabled where 5 + c divides by 3, so
// in sets 1, 4 and 7.
TEST(ChainFeatures, FortyRowsByTenColumnsMakeTenSets) {
    std::vector<SFeatureRow> table;
    for (std::uint32_t f = 0; f < 40; ++f) {
        SFeatureRow row{3000 + f, {}};
        for (std::size_t c = 0; c < 10; ++c) row.enable[c] = static_cast<std::uint8_t>((f + c) % 3 == 0);
        table.push_back(row);
    }
    const std::vector<CSubsetOptions> sets = BuildFeatureSets(table);
    ASSERT_EQ(sets.size(), 10u);
    for (std::size_t c = 0; c < 10; ++c) {
        EXPECT_EQ(sets[c].options.size(), 40u);
        EXPECT_EQ(sets[c].IsEnabled(3000 + 5), (5 + c) % 3 == 0) << c;
    }
}

} // namespace
