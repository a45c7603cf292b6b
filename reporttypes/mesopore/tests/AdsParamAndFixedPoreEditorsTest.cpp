// The adsorptive-parameter fields and the fixed pore-size grid on real widgets: names chosen,
// cleared and refused, and the grid's fill-up, proposed rows, limits and order check.

#include "editor/grid/CVHGridField.h"
#include "editor/lists/CGasMnemonicComboBox.h"
#include "editor/tests/FieldTestSupport.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "platform/sys/ProgramFolder.h"
#include "reporttypes/mesopore/editors/AdsParamEditors.h"
#include "reporttypes/mesopore/editors/CFPTable.h"
#include "reporttypes/mesopore/records/AdsParameters.h"
#include "reporttypes/mesopore/records/CFixedPoreTable.h"
#include "resources/ids/AdsParamEditors.h"

#include <filesystem>

namespace {

// Goes two parent steps up from the program folder and creates the screenshots directory there if
// it is absent, so the returned path lies in a folder that exists.
std::string ScreenshotPath(const char* name) {
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

std::u16string ControlText(ui::HWND control) {
    // The reported length leaves out the terminating zero, so the buffer is one character longer
    // to receive it and is trimmed back afterwards.
    const auto length = ui::SendMessage(control, ui::WM_GETTEXTLENGTH);
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    ui::SendMessage(control, ui::WM_GETTEXT, static_cast<ui::WParam>(text.size()), reinterpret_cast<ui::LParam>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Runs the eight name and value fields against record_, which they edit in place. The record is
// declared before the dialog and the fields, so it is destroyed after both of them.
class AdsParamFieldsTest : public FieldTest {
protected:
    // Tests fill record_ before calling this, as the fields take their first contents from it. The
    // names are attached once the dialog is open, and the pending messages are then run so that
    // the combos have settled before a test looks at them.
    void Open() {
        dialog_ = std::make_unique<RecordingDialog>(res::IDD_BJH_ADS_PARAMS, [&](RecordingDialog& d) {
            fields_ = std::make_shared<CAdsParamFields>(record_, d, nullptr, UT_SmallLength());
        });
        ASSERT_TRUE(dialog_->Open());
        fields_->AttachNames();
        ui::test::ProcessPending();
    }
    ui::HWND Combo(int k) const { return dialog_->Item(res::IDC_ADS_NAME_FIRST + k); }
    void Choose(int k, const CStr& text) {
        CGasMnemonicComboBox* combo = fields_->GetNameField(k);
        int index = combo->FindItem(text);
        if (index < 0) index = combo->AddItem(text, 0, false);
        // The position is looked up afresh, so a text that was just added is selected where the
        // list really holds it. Running the pending messages lets the selection handler finish
        // before the test reads the record.
        ui::test::SelectItem(Combo(k), combo->FindItem(text));
        ui::test::ProcessPending();
    }

    LocaleScope locale_{"C"};
    AdsParameters record_;
    std::unique_ptr<RecordingDialog> dialog_;
    std::shared_ptr<CAdsParamFields> fields_;
};

TEST_F(AdsParamFieldsTest, NamesAreChosenClearedOrRefused) {
    // SetEntry takes the first empty entry, so N2 lands in entry 0 and Ar in entry 1. Combo 2 is
    // therefore the first one expected to show the blank item.
    record_.SetEntry(u"N2", 9.53, 1.5);
    record_.SetEntry(u"Ar", 10.44, 0.0);
    Open();
    EXPECT_EQ(fields_->GetNameField(0)->GetItemText(fields_->GetNameField(0)->GetCurSel()), CStr(u"N2"));
    EXPECT_EQ(fields_->GetNameField(2)->GetItemText(fields_->GetNameField(2)->GetCurSel()), CAdsParamFields::BlankItem());
    // Every gas field is a gas combo on its own control, made without a text of its own.
    for (int k = 0; k < 8; ++k) {
        ASSERT_NE(fields_->GetNameField(k), nullptr) << k;
        ASSERT_NE(fields_->GetNameField(k)->GetWnd(), nullptr) << k;
        EXPECT_EQ(fields_->GetNameField(k)->GetWnd()->GetHandle(), Combo(k)) << k;
    }

    // A name another entry holds (case ignored) is refused: the combo shows no adsorptive.
    Choose(1, u"n2");
    // The refusal must leave the record alone: entry 1 is still Ar with 10.44 although its combo
    // now shows the blank item.
    EXPECT_EQ(record_.m_entries[1].m_name, CStr(u"Ar"));
    EXPECT_DOUBLE_EQ(record_.m_entries[1].m_value, 10.44);
    ASSERT_FALSE(dialog_->messages.empty());
    EXPECT_EQ(dialog_->messages.back(), CStr(res::IDS_ADS_NAME_TAKEN));
    EXPECT_EQ(fields_->GetNameField(1)->GetItemText(fields_->GetNameField(1)->GetCurSel()), CAdsParamFields::BlankItem());

    // A free name is stored; the entry's own name again is no conflict.
    Choose(2, u"Kr");
    EXPECT_EQ(record_.FindByName(u"KR").m_name, CStr(u"Kr"));
    // The refusal left combo 1 blank, so this is a real change of selection, and the name it finds
    // in the record is its own.
    Choose(1, u"Ar");
    EXPECT_EQ(record_.IndexOfName(u"ar"), 1);
    // Remembered so that the blanking below can be shown to raise no further message.
    const std::size_t refusals = dialog_->messages.size();

    // The blank item empties the entry, its second value too.
    Choose(0, CAdsParamFields::BlankItem());
    // Entry 0 started with 9.53 and 1.5, and IsEmpty holds only when the name and both values are
    // cleared.
    EXPECT_TRUE(record_.m_entries[0].IsEmpty());
    EXPECT_EQ(record_.m_entries[0].m_value2, 0.0);
    EXPECT_EQ(dialog_->messages.size(), refusals);
    // The addresses are compared, because equal contents would not show that the lookup missed.
    EXPECT_EQ(&record_.FindByName(u"N2"), &AdsData::Empty());
    EXPECT_TRUE(ui::test::GrabFramedPng(dialog_->GetHandle(), ScreenshotPath("AdsParamDlg.png")));
}

TEST_F(AdsParamFieldsTest, ValuesCommitOnEveryValidChangeWithinTheirLimits) {
    record_.SetEntry(u"N2", 9.53, 0.0);
    Open();
    const ui::HWND value = dialog_->Item(res::IDC_ADS_VALUE_FIRST);
    ui::test::Focus(value);
    // The range 0 to -1 selects the whole text, so the typed characters replace the old value
    // instead of joining it.
    ui::SendMessage(value, ui::EM_SETSEL, 0, -1);
    ui::test::Type(value, u"12.5");
    ui::test::ProcessPending();
    EXPECT_DOUBLE_EQ(record_.m_entries[0].m_value, 12.5);
    ui::SendMessage(value, ui::EM_SETSEL, 0, -1);
    ui::test::Type(value, u"150");  // "15" commits; "150" is above 100 and never reaches the record
    ui::test::ProcessPending();
    EXPECT_DOUBLE_EQ(record_.m_entries[0].m_value, 15.0);
}

// The BJH dialog over a kind's record: the Kelvin constant's unit beside the values, edits
// written at once, Cancel putting the record back and OK keeping it.
TEST_F(AdsParamFieldsTest, TheBJHDialogWritesAtOnceAndCancelRestores) {
    record_.SetEntry(u"N2", 9.53, 0.0);
    RecordingDialog owner(res::IDD_FIXED_PORE_TABLE);
    // Cancel goes first: it must bring back 9.53, which leaves the OK pass the same starting
    // record.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // The answer is set up before RunModal, which does not return until the dialog closes. Its
        // body runs while the dialog is open and so sees the value 7 in the record before either
        // button is pressed.
        script_.AnswerDialog([&](ui::Dialog& d) {
            EXPECT_EQ(d.GetWindowText(), u"BJH Adsorptive Parameters");
            EXPECT_EQ(ControlText(d.GetDlgItemHandle(res::IDC_ADS_UNIT)), u"Å");
            const ui::HWND value = d.GetDlgItemHandle(res::IDC_ADS_VALUE_FIRST);
            ui::test::Focus(value);
            ui::SendMessage(value, ui::EM_SETSEL, 0, -1);
            ui::test::Type(value, u"7");
            ui::test::ProcessPending();
            EXPECT_DOUBLE_EQ(record_.m_entries[0].m_value, 7.0);
            ui::test::Click(d.GetDlgItemHandle(ok ? ui::IDOK : ui::IDCANCEL));
        });
        CBJHAdsDlg dialog(true, nullptr, &owner, record_);
        EXPECT_EQ(dialog.RunModal(), ok);
        // Without this check a dialog that never ran the scripted answer would skip the
        // expectations inside it unnoticed.
        EXPECT_TRUE(script_.Done());
        EXPECT_DOUBLE_EQ(record_.m_entries[0].m_value, ok ? 7.0 : 9.53);
        EXPECT_EQ(record_.m_entries[0].m_name, CStr(u"N2"));
    }
}

// Runs the grid against table_, which it edits in place. A test may call Open repeatedly, and
// grid_ then refers to the grid of the latest call.
class FixedPoreGridTest : public FieldTest {
protected:
    CFPTable& Open(std::vector<double> sizes) {
        // The count and the sizes are overwritten before the grid is built, so nothing from an
        // earlier Open carries over into the next case.
        table_.SetSize(static_cast<std::uint16_t>(sizes.size()));
        for (std::size_t i = 0; i < sizes.size(); ++i) table_.GetAt(static_cast<std::uint16_t>(i)).m_Value = sizes[i];
        dialog_ = std::make_unique<RecordingDialog>(res::IDD_FIXED_PORE_TABLE, [&](RecordingDialog& d) {
            grid_ = new CFPTable(&d, res::IDC_FIXED_PORE_GRID, table_);
            grid_->BindRowButtons(res::IDC_FIXED_PORE_INSERT, res::IDC_FIXED_PORE_DELETE, res::IDC_FIXED_PORE_CLEAR,
                                  res::IDC_FIXED_PORE_APPEND);
        });
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns a reference.
        EXPECT_TRUE(dialog_->Open());
        return *grid_;
    }
    // Reads the sizes from the record rather than from the cells, so the tests see what was really
    // stored.
    std::vector<double> Sizes() const {
        std::vector<double> out;
        for (const CFixedPoreData& entry : table_) out.push_back(entry.m_Value);
        return out;
    }

    LocaleScope locale_{"C"};
    ScopedUnitChoices units_;
    CFixedPoreTable table_;
    std::unique_ptr<RecordingDialog> dialog_;
    CFPTable* grid_ = nullptr;
};

TEST_F(FixedPoreGridTest, ShortTablesFillUpAndNewRowsContinueTheStep) {
    // New sizes continue the neighbouring step: after 10, 5 come 0 and -5, and before them comes
    // 10 + 5 = 15. Between two rows the midpoint is taken, (10 + 5) / 2 = 7.5, and a lone 30 gets
    // its half, 15. Continuing 90000, 5 upwards would give 179995, which is past the limit, so 1
    // is proposed instead. Clearing and deleting stop at two rows.
    const struct {
        const char* name;
        std::vector<double> sizes;
        std::function<bool(CFPTable&)> act;
        bool answer;
        std::vector<double> after;
    } cases[] = {
        {"empty", {}, nullptr, true, {10, 5}},
        {"one size", {30}, nullptr, true, {30, 15}},
        {"append", {10, 5}, [](CFPTable& g) { return g.AppendRow() && g.AppendRow(); }, true, {10, 5, 0, -5}},
        {"insert first", {10, 5}, [](CFPTable& g) { return g.InsertRow(0); }, true, {15, 10, 5}},
        {"insert first past the limit", {90000, 5}, [](CFPTable& g) { return g.InsertRow(0); }, true, {1, 90000, 5}},
        {"insert between", {10, 5}, [](CFPTable& g) { return g.InsertRow(1); }, true, {10, 7.5, 5}},
        {"clear keeps two", {50, 40, 30, 20, 10}, [](CFPTable& g) { g.ClearRows(); return true; }, true, {50, 40}},
        {"delete at two", {10, 5}, [](CFPTable& g) { return g.DeleteRow(0); }, false, {10, 5}},
        {"delete", {10, 5, 2}, [](CFPTable& g) { return g.DeleteRow(1); }, true, {10, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFPTable& grid = Open(c.sizes);
        // The first two cases have no action, because opening the grid is itself what fills up a
        // short table.
        if (c.act) { EXPECT_EQ(c.act(grid), c.answer); }
        EXPECT_EQ(Sizes(), c.after);
        EXPECT_EQ(grid.GetDataRowCount(), static_cast<int>(c.after.size()));
    }
}

TEST_F(FixedPoreGridTest, OrderCheckAndRowLimit) {
    CFPTable& grid = Open({30, 20, 10});
    // A size must lie strictly between its neighbours, so in 30, 20, 10 the middle row takes 25
    // but refuses 30, which equals the row above, and 5, which is less than the row below. Row
    // 70000 does not fit the table's 16-bit index and is expected to pass, not to be compared with
    // some wrapped-around row.
    const struct {
        int row;
        const char16_t* text;
        bool valid;
    } cases[] = {{0, u"40", true}, {0, u"20", false}, {1, u"25", true}, {1, u"30", false}, {1, u"5", false},
                 {2, u"15", true}, {2, u"20", false}, {70000, u"1", true}};
    // Validation stores nothing, so these cases are all judged against the same 30, 20, 10.
    for (const auto& c : cases) EXPECT_EQ(grid.ValidateCell(c.row, 0, c.text), c.valid) << c.row << " " << CStr(c.text).ToUtf8();
    grid.StoreCell(1, 0, u"25");
    EXPECT_EQ(Sizes(), (std::vector<double>{30, 25, 10}));
    // The caption is a format the pore-table editors fill with the branch name.
    dialog_->SetWindowText(u"Fixed Pore Sizes (Adsorption)");
    EXPECT_TRUE(ui::test::GrabFramedPng(dialog_->GetHandle(), ScreenshotPath("FixedPoreTable.png")));

    // Appends until the grid refuses, which it must do at kMaxRows for the loop to end.
    while (grid.AppendRow()) {
    }
    // The underlying grid counts one row more than the table has sizes.
    EXPECT_EQ(grid.GetGrid()->GetRowCount(), CFPTable::kMaxRows + 1);
    EXPECT_EQ(table_.GetCount(), CFPTable::kMaxRows);
    EXPECT_FALSE(grid.InsertRow(0));
}

} // namespace
