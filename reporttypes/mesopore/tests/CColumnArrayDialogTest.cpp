// The column dialog of tabular pore reports on real widgets: six lists over the column
// array's choices, a choice written at once, lists refilled on a unit change, Cancel putting
// every column back and OK keeping them.

#include "foundation/CUnitSelectionChangeNotify.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"
#include "reporttypes/mesopore/editors/CColumnArrayDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// It has no named values: the type only serves as the template argument, and the tests handle
// column codes as plain numbers.
enum class ETestColumn : std::uint16_t {};

// Four choices whose texts carry a unit label, as the pore-size columns do.
class UnitColumns : public CColumnArray<ETestColumn, 6> {
public:
    // Inside a constructor the call reaches this class's own Reset, so the columns start at 1, 2,
    // 3, 0, 0, 0. The Cancel test expects exactly these values back.
    UnitColumns() { Reset(); }
    void Reset() override { columns = {1, 2, 3, 0, 0, 0}; }
    // The position in the list is the column code, with 0 for None. The texts are put together
    // from unit at each call, so a list filled again after unit has changed shows the new label.
    void GetChoiceNames(std::vector<CStr>& names) const override {
        for (const char16_t* word : {u"None", u"Width", u"Volume", u"Area"}) names.push_back(CStr(word) + CStr(u" (") + unit + CStr(u")"));
    }
    CStr unit{u"nm"};
};

// CB_GETLBTEXT also writes a terminating null, so the buffer is one character longer than the
// reported length and is cut back afterwards. The index must name an existing entry.
std::u16string ItemText(ui::HWND combo, int index) {
    const auto length = ui::SendMessage(combo, ui::CB_GETLBTEXTLEN, static_cast<ui::WParam>(index));
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    ui::SendMessage(combo, ui::CB_GETLBTEXT, static_cast<ui::WParam>(index), reinterpret_cast<ui::LParam>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

class ColumnArrayDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ui::Application::Instance(); }
    void TearDown() override { ui::test::ProcessPending(); }

    // EditColumns does not return until the dialog closes, so the work has to be handed to the
    // script beforehand. The work must end by clicking OK or Cancel; the result is true for OK and
    // false for Cancel.
    bool Run(std::function<void(ui::Dialog&)> work) {
        script.AnswerDialog(std::move(work));
        const bool answer = columns.EditColumns(nullptr, u"BJH Adsorption");
        EXPECT_TRUE(script.Done());
        return answer;
    }

    UnitColumns columns;
    ui::test::ModalScript script{ui::test::FailTest};
};

TEST_F(ColumnArrayDialogTest, ChoicesApplyAtOnceAndCancelRestoresAllSix) {
    const bool accepted = Run([&](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), u"Columns of the BJH Adsorption");
        for (int slot = 0; slot < 6; ++slot) {
            // The six lists have consecutive control ids, so 2610 is slot 0 and 2615 is slot 5.
            const ui::HWND combo = d.GetDlgItemHandle(2610 + slot);
            ASSERT_EQ(ui::SendMessage(combo, ui::CB_GETCOUNT), 4);
            EXPECT_EQ(ui::SendMessage(combo, ui::CB_GETCURSEL), columns.GetColumn(slot));
        }
        EXPECT_EQ(ItemText(d.GetDlgItemHandle(2611), 1), u"Width (nm)");
        ui::test::SelectItem(d.GetDlgItemHandle(2610), 3);
        ui::test::SelectItem(d.GetDlgItemHandle(2615), 2);
        ui::test::SelectItem(d.GetDlgItemHandle(2611), 0);
        // The dialog is still open here: a choice goes straight into the array and does not wait
        // for OK.
        EXPECT_EQ(columns.GetColumn(0), 3);
        EXPECT_EQ(columns.GetColumn(5), 2);
        EXPECT_EQ(columns.GetColumn(1), 0);

        // A unit change relabels every list and keeps the choices.
        columns.unit = u"Å";
        // Changing unit alone does not touch the open dialog; this notification makes it fill its
        // lists again.
        NotifyUnitSelectionChanged();
        EXPECT_EQ(ItemText(d.GetDlgItemHandle(2612), 1), u"Width (Å)");
        // Refilling a list would normally lose its selection, so the chosen entry must have been
        // set again.
        EXPECT_EQ(ui::SendMessage(d.GetDlgItemHandle(2610), ui::CB_GETCURSEL), 3);

        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (folder / "ColumnArrayDialog.png").string()));
        ui::test::Click(d.GetDlgItemHandle(ui::IDCANCEL));
    });
    EXPECT_FALSE(accepted);
    // Slots 2 to 4 were never changed and slots 0, 1 and 5 were; all must read 1, 2, 3, 0, 0, 0
    // again.
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(columns.GetColumn(slot), slot < 3 ? slot + 1 : 0) << slot;
}

TEST_F(ColumnArrayDialogTest, OkKeepsTheChoices) {
    const bool accepted = Run([&](ui::Dialog& d) {
        ui::test::SelectItem(d.GetDlgItemHandle(2613), 2);
        ui::test::SelectItem(d.GetDlgItemHandle(2612), 0);
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(columns.GetColumn(3), 2);
    EXPECT_EQ(columns.GetColumn(2), 0);
    // Slot 0 was not touched and keeps its starting value.
    EXPECT_EQ(columns.GetColumn(0), 1);
}

} // namespace
