// The units dialog: applied at once, restored by Cancel, stored by OK, one at a time.
#include "FieldTestSupport.h"

#include "datafiles/tests/DefaultsFixture.h"
#include "editor/CUnitSelDlg.h"
#include "editor/CVHMenu.h"
#include "editor/fields/CUnitText.h"
#include "foundation/UnitCatalogue.h"
#include "platform/sys/Profile.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/FrameWindow.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/PlatformUi.h"

#include <filesystem>

namespace {

// Publishes its menu commands on the menu's server, as the main frame does.
class MenuFrame : public ui::FrameWindow {
public:
    // Takes only commands that come from a menu or an accelerator: those have lParam 0 and a high
    // word of 0 or 1, while a control's notification carries its window handle in lParam.
    // Returning 0 reports the command as handled; everything else goes on to the base class.
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        CVHMenu* menu = CVHMenu::FromWindow(*this);
        if (menu && msg == ui::WM_COMMAND && lParam == 0 && ui::HiWord(wParam) <= 1 && ui::LoWord(wParam) != 0) {
            menu->FireCommand(this, ui::LoWord(wParam), 0, nullptr);
            return 0;
        }
        return ui::FrameWindow::WindowProc(msg, wParam, lParam);
    }
};

class UnitsDialogTest : public DefaultsFixture {
protected:
    // Registers one row with 630 as its first button, so units 32, 33 and 34 sit on buttons 630,
    // 631 and 632. Each test starts at 32, and the former main window is kept for TearDown to put
    // back.
    void SetUp() override {
        DefaultsFixture::SetUp();
        ValidDefaults();
        ASSERT_TRUE(frame_.CreateFrame(u"Station", {0, 0, 700, 500}));
        ASSERT_TRUE(menu_.LoadMenu(res::IDR_UI_TEST_MENU));
        frame_.SetMenu(&menu_);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(frame_.GetHandle());
        pressure_ = GetUnitSelectionGasPressure();
        pressure_->SetCurrent(32);
        RegisterUnitsDialog(static_cast<int>(res::IDD_UNITS), {{pressure_, 630, {32, 33, 34}}});
    }
    void TearDown() override {
        // A test that stops early may leave its dialog open. It is closed and its pending messages
        // are handled before the rows are cleared.
        if (CUnitSelDlg* open = CUnitSelDlg::GetOpenDialog()) open->DestroyWindow();
        ui::test::ProcessPending();
        SetUnitDialogRows({});
        ui::Application::Instance().SetMainWindow(previousMain_);
        // menu_ is declared after frame_ and so is destroyed first; detaching it keeps the frame
        // from holding a menu that is gone.
        frame_.SetMenu(nullptr);
        DefaultsFixture::TearDown();
    }
    // Opens the dialog the way the program does: the command reaches MenuFrame, which fires it on
    // the menu. With a dialog already open it returns that same one.
    CUnitSelDlg& Open() {
        frame_.SendMessage(ui::WM_COMMAND, ui::MakeWParam(CUnitSelDlg::kCommand, 0), 0);
        ui::test::ProcessPending();
        EXPECT_NE(CUnitSelDlg::GetOpenDialog(), nullptr);
        return *CUnitSelDlg::GetOpenDialog();
    }

    ScopedUnitChoices choices_;
    MenuFrame frame_;
    CVHMenu menu_;
    ui::HWND previousMain_ = 0;
    std::shared_ptr<CUnitSelection> pressure_;
};

TEST_F(UnitsDialogTest, AClickAppliesAtOnceAndCancelRestores) {
    // A second window showing the unit as text. It stays open throughout, so its text proves that
    // a change reaches other windows without their being reopened.
    RecordingDialog view(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        d.AddTypedField(new CUnitText(1102, pressure_, {{{32, res::IDS_UNITCHOICE_KPA}, {33, res::IDS_UNITCHOICE_MBAR}, {34, res::IDS_UNITCHOICE_MMHG}}}));
    });
    ASSERT_TRUE(view.Open());
    EXPECT_EQ(ui::FromHandle(view.Item(1102))->GetWindowText(), u"kPa");

    CUnitSelDlg& dialog = Open();
    EXPECT_EQ(ui::SendMessage(dialog.GetDlgItemHandle(630), ui::BM_GETCHECK), ui::BST_CHECKED);
    // Second button of the row, unit 33, in force before OK is pressed.
    ui::test::Click(dialog.GetDlgItemHandle(631));
    EXPECT_EQ(pressure_->GetCurrent(), 33);
    EXPECT_EQ(ui::FromHandle(view.Item(1102))->GetWindowText(), u"mbar");
    // Command 1100 again: still the one dialog.
    Open();
    EXPECT_EQ(CUnitSelDlg::GetOpenDialog(), &dialog);

    ui::test::Click(dialog.GetDlgItemHandle(ui::IDCANCEL));
    ui::test::ProcessPending();
    EXPECT_EQ(CUnitSelDlg::GetOpenDialog(), nullptr);
    EXPECT_EQ(pressure_->GetCurrent(), 32);
    EXPECT_EQ(ui::FromHandle(view.Item(1102))->GetWindowText(), u"kPa");
    // Cancel must leave no entry behind, not even one holding the old unit.
    EXPECT_FALSE(sys::ProfileValue(Path("ini/dravelin.ini"), u"private", u"GasPressure").has_value());
}

TEST_F(UnitsDialogTest, OkStoresTheLabelThatTheNextStartReadsBack) {
    CUnitSelDlg& dialog = Open();
    // Third button, unit 34, which is stored as its label "mmHg" and not as the number.
    ui::test::Click(dialog.GetDlgItemHandle(632));
    ui::test::Click(dialog.GetDlgItemHandle(ui::IDOK));
    ui::test::ProcessPending();
    EXPECT_EQ(CUnitSelDlg::GetOpenDialog(), nullptr);
    EXPECT_EQ(sys::ProfileValue(Path("ini/dravelin.ini"), u"private", u"GasPressure"), u"mmHg");
    // Moves away from 34 first, so that finding 34 afterwards can only come from the file.
    pressure_->SetCurrent(32);
    RestoreUnitSelections(CStr::FromUtf8(Path("ini/dravelin.ini")));
    EXPECT_EQ(pressure_->GetCurrent(), 34);
}

// Unit 37 has no button in the row. The dialog checks the first one for display only and must not
// switch the selection to 32.
TEST_F(UnitsDialogTest, AChoiceOutsideTheRowOpensOnTheFirstButtonUntouched) {
    pressure_->SetCurrent(37);  // psi: not offered
    CUnitSelDlg& dialog = Open();
    EXPECT_EQ(ui::SendMessage(dialog.GetDlgItemHandle(630), ui::BM_GETCHECK), ui::BST_CHECKED);
    EXPECT_EQ(pressure_->GetCurrent(), 37);

    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "UnitsDialog.png";
    // Removes the picture of an earlier run, so a file found here afterwards comes from this one.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabFramedPng(dialog.GetHandle(), path.string()));

    // Cancel puts back exactly the unit in force at the opening, untouched or clicked away from.
    ui::test::Click(dialog.GetDlgItemHandle(ui::IDCANCEL));
    ui::test::ProcessPending();
    EXPECT_EQ(pressure_->GetCurrent(), 37);
    // The second round does click, moving 37 to 33. Cancel must then return to 37, not to 32, the
    // unit of the button shown as checked at the opening.
    CUnitSelDlg& again = Open();
    ui::test::Click(again.GetDlgItemHandle(631));
    EXPECT_EQ(pressure_->GetCurrent(), 33);
    ui::test::Click(again.GetDlgItemHandle(ui::IDCANCEL));
    ui::test::ProcessPending();
    EXPECT_EQ(pressure_->GetCurrent(), 37);
}

} // namespace
