// The grid field and the grid sub-editor through a small table editor: a value column checked
// against 0 to 100, a read-only note column and a check column, with the four row buttons.

#include "FieldTestSupport.h"

#include "editor/grid/CVHBaseColumnInfo.h"
#include "editor/grid/CVHBaseGridCell.h"
#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHGridSubEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "resources/ids/EditorGrid.h"

#include <filesystem>

namespace {

// BindRowButtons takes delete-all before append, the reverse of the numbering here, so match the
// ids by name and not by position.
constexpr int kGrid = 1500, kInsert = 1501, kDelete = 1502, kAppend = 1503, kDeleteAll = 1504;
// Red sits in the lowest byte, so 0x0000FF is red and not blue.
constexpr unsigned long kGridRed = 0x0000FF, kWhite = 0xFFFFFF;

// One record stands for one data row. The tests compare these records with the grid to see that
// both change together.
struct Row {
    CStr value;
    CStr note;
    bool use = false;
};

// A unit the test switches: the value column shows "kPa" or "bar".
bool g_bar = false;

// The heading is worked out from g_bar on each call, so a switched unit shows only once the grid
// asks for the heading again.
class PressureColumn : public CVHBaseColumnInfo {
public:
    explicit PressureColumn(int column) : CVHBaseColumnInfo(column, u"", u"The pressure") {}
    void GetHeading(CStr& text) const override { text = g_bar ? CStr(u"p (bar)") : CStr(u"p (kPa)"); }
};

// A numeric cell: keeps its value in kPa and shows it in the current unit.
class PressureCell : public CVHBaseGridCell {
public:
    // Reformat runs here so that the cell has a text before any unit change arrives.
    explicit PressureCell(int kPa) { m_nValue = kPa; Reformat(); }
    // Only the text is rebuilt and m_nValue stays in kPa, so switching back and forth loses
    // nothing. The division is a whole-number one: 2000 shows as "20" in bar, and 1050 would show
    // as "10".
    void Reformat() override {
        const std::string shown = std::to_string(g_bar ? m_nValue / 100 : m_nValue);
        text.assign(shown.begin(), shown.end());
    }
};

// Keeps a list of records in step with the grid rows. The overrides count data rows and columns
// from 0, while direct grid calls count the heading row and the number column too, so data cell
// (r, c) is grid cell (r + 1, c + 1).
class TestTable : public CVHGridSubEditor {
public:
    explicit TestTable(CVHFieldContainerBase* parent, std::vector<Row> rows = {}) : CVHGridSubEditor(parent, kGrid), records(std::move(rows)) {
        AddColumn(u"Value", 8, u"A value from 0 to 100");
        AddColumn(u"Note", 10, u"");
        AddColumn(u"Use", 5, u"");
        BindRowButtons(kInsert, kDelete, kDeleteAll, kAppend);
    }
    // The rows are added first because the loop writes into cells that must already exist.
    void FillGrid() override {
        AddRows(static_cast<int>(records.size()));
        for (int r = 0; r < static_cast<int>(records.size()); ++r) {
            SetValueCell(r, records[r].value);
            // This goes straight to the grid, so Note is column 2 here. In the next call, 2 is a
            // data column and means Use.
            GetGrid()->SetItemText(r + 1, 2, records[r].note.Str());
            SetCellCheck(r, 2, records[r].use);
        }
        // Counts data columns, so 1 is Note, which is grid column 2.
        MakeColumnReadOnly(1);
        // Counts grid columns, unlike the call above: 0 is the column of row numbers.
        SetColumnWidth(0, 5);  // room for the row numbers
        ++filled;
    }
    // Decides whether a typed text is acceptable; it changes nothing. "42" passes, "150" has only
    // digits but fails the limit, and "-5" fails on its first character.
    bool ValidateCell(int, int column, const CStr& text) override {
        if (column != 0) return true;
        const std::u16string& s = text.Str();
        // These checks must come before the conversion: std::stoi throws on an empty text or one
        // without digits, and the limit of three characters keeps the number at 999 or less.
        if (s.empty() || s.size() > 3 || s.find_first_not_of(u"0123456789") != std::u16string::npos) return false;
        return std::stoi(std::string(s.begin(), s.end())) <= 100;
    }
    // Stores the text without checking it, so a value that ValidateCell refuses can still end up
    // in the record. The row test covers a grid row that has no record yet, as in AppendRow
    // between the base call and push_back.
    void StoreCell(int row, int column, const CStr& text) override {
        if (column == 0 && row < static_cast<int>(records.size())) records[row].value = text;
    }
    // The base class goes first because it may refuse. The record is added only after it agrees,
    // otherwise records and grid rows would no longer line up.
    bool InsertRow(int row) override {
        if (!CVHGridSubEditor::InsertRow(row)) return false;
        records.insert(records.begin() + row, Row{u"0", u"", false});
        // The new row starts with "0" because ValidateCell refuses an empty value.
        SetValueCell(row, u"0");
        return true;
    }
    bool AppendRow() override {
        if (!CVHGridSubEditor::AppendRow()) return false;
        records.push_back(Row{u"0", u"", false});
        // The base call has already added the row, so the count minus one is its index: with three
        // rows before, the count is 4 and the new row is 3.
        SetValueCell(GetDataRowCount() - 1, u"0");
        return true;
    }
    // Erases the record only after the grid row is gone, so a refused deletion leaves both
    // untouched.
    bool DeleteRow(int row) override {
        if (!CVHGridSubEditor::DeleteRow(row)) return false;
        records.erase(records.begin() + row);
        return true;
    }
    // There is no result to wait for here, unlike in the overrides above, so the records can go
    // before the grid rows.
    void ClearRows() override {
        records.clear();
        CVHGridSubEditor::ClearRows();
    }
    // True tells the base class that the table deals with a unit change itself, and headings and
    // cells are then left alone.
    bool HandlesUnitChanges() override { return handlesUnits; }
    // The value column holds cells of the program's own kind, which the grid marks red.
    void SetValueCell(int row, const CStr& text) {
        std::unique_ptr<ui::GridCell> cell = std::make_unique<CVHBaseGridCell>();
        cell->text = text.Str();
        GetGrid()->ReplaceCell(row + 1, 1, cell);
    }

    std::vector<Row> records;
    bool handlesUnits = false;
    int filled = 0;
};

// Answers the log's questions as the test says and keeps their texts.
class AnsweringSink : public CLogUIInterface {
public:
    // The sink owns neither object; both must be alive whenever a question is shown. Because the
    // answer is read through a pointer each time, a test can change it between two clicks.
    explicit AnsweringSink(std::vector<CStr>* asked, SLogAnswer* answer) : asked_(asked), answer_(answer) {}
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override { return {}; }
    bool WasClosedAbnormally() override { return false; }
    bool RecordEntry(const SLogEntry&) override { return true; }
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
        asked_->push_back(entry.text);
        return *answer_;
    }

private:
    std::vector<CStr>* asked_;
    SLogAnswer* answer_;
};

class GridTableTest : public FieldTest {
protected:
    // The callback uses the parameters by reference and moves the rows out, so it must run once,
    // before this function returns. The configure step runs straight after the table is
    // constructed, which lets a test set limits before the grid is used.
    TestTable& Open(std::vector<Row> rows, const std::function<void(TestTable&)>& configure = {}) {
        dialog_ = std::make_unique<RecordingDialog>(res::IDD_TEST_TABLE, [&](RecordingDialog& d) {
            table_ = new TestTable(&d, std::move(rows));
            if (configure) configure(*table_);
        });
        // An EXPECT is used because ASSERT_TRUE returns without a value, which does not compile in
        // a function that returns a reference.
        EXPECT_TRUE(dialog_->Open());
        return *table_;
    }
    ui::HWND Grid() const { return dialog_->Item(kGrid); }
    CVHGridField& Field() const { return *table_->GetGrid(); }
    bool Enabled(int id) const { return dialog_->GetDlgItem(id)->IsWindowEnabled(); }
    void Click(int id) {
        ui::test::Click(dialog_->Item(id));
        ui::test::ProcessPending();
    }
    // Row and column are grid positions, so the first value is (1, 1). The Return key ends the
    // edit, and the pending messages are then processed so that the result can be read at once.
    void TypeInto(int row, int column, std::u16string_view text) {
        ui::test::ClickCell(Grid(), row, column);
        ui::test::TypeInGrid(Grid(), text);
        ui::test::PressKey(ui::VK_RETURN);
        ui::test::ProcessPending();
    }

    std::unique_ptr<RecordingDialog> dialog_;
    TestTable* table_ = nullptr;
};

// Only the first row has its check set, so the tests can tell a check copied from the record from
// a default one.
std::vector<Row> ThreeRows() { return {{u"10", u"first", true}, {u"20", u"second", false}, {u"30", u"third", false}}; }

TEST_F(GridTableTest, AttachingSetsUpTheGridWithRowNumbersAndColumnsDeclaredBeforeTheWindow) {
    TestTable& table = Open(ThreeRows());
    EXPECT_EQ(table.filled, 1);
    CVHGridField& g = Field();
    // Three records and the heading row make 4; three declared columns and the column of row
    // numbers also make 4.
    EXPECT_EQ(g.GetRowCount(), 4);
    EXPECT_EQ(g.GetColumnCount(), 4);
    EXPECT_EQ(g.GetItemText(0, 1), u"Value");
    EXPECT_EQ(g.GetItemFormat(0, 1), 0x2011u);
    EXPECT_EQ(g.GetItemFormat(0, 0), 0x25u);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(ui::test::ReadCell(Grid(), r, 0).text, u"    " + std::u16string(1, char16_t(u'0' + r)));
    // Widths are in units of "X" in the grid's font.
    EXPECT_EQ(table.GetWidthUnit(), g.GetTextExtent(0, 0, u"X").cx);
    EXPECT_EQ(g.GetColumnWidth(1), 8 * table.GetWidthUnit());
    EXPECT_EQ(g.GetColumnWidth(0), 5 * table.GetWidthUnit());
    EXPECT_TRUE(ui::test::ReadCell(Grid(), 1, 3).checked);
    EXPECT_TRUE(ui::test::ReadCell(Grid(), 2, 2).state & ui::kCellReadOnly);
    EXPECT_EQ(ui::test::ReadCell(Grid(), 2, 2).background, ui::GetSysColor(ui::COLOR_BTNFACE));
    // GetCellText counts data cells, so (1, 0) is the second record's value. A row that does not
    // exist gives an empty text.
    EXPECT_EQ(table.GetCellText(1, 0), CStr(u"20"));
    EXPECT_EQ(table.GetCellText(9, 0), CStr());

    // Without a fixed column no numbers are written.
    g.SetFixedColumnCount(0);
    // Column 0 is now an ordinary column, and a row number written there would overwrite this
    // text.
    g.SetItemText(1, 0, u"kept");
    table.WriteRowNumbers();
    EXPECT_EQ(g.GetItemText(1, 0), u"kept");
}

TEST_F(GridTableTest, RowLimitsGovernTheButtonsAndAddRows) {
    TestTable& table = Open(ThreeRows(), [](TestTable& t) {
        // Three rows under a maximum of 4 leave room for exactly one more.
        t.m_nMaxRows = 4;
        t.m_nMinRows = 1;
    });
    ui::test::ClickCell(Grid(), 1, 1);
    EXPECT_TRUE(Enabled(kInsert));
    EXPECT_TRUE(Enabled(kAppend));
    Click(kAppend);
    EXPECT_EQ(table.records.size(), 4u);
    EXPECT_EQ(ui::test::ReadCell(Grid(), 4, 0).text, u"    4");
    EXPECT_FALSE(Enabled(kInsert));
    EXPECT_FALSE(Enabled(kAppend));
    Click(kAppend);  // refused silently even when clicked
    EXPECT_EQ(table.records.size(), 4u);
    // The limit also holds for calls from the program: with 4 of 4 rows in place, none of the ten
    // is added.
    table.AddRows(10);
    EXPECT_EQ(table.GetDataRowCount(), 4);

    // Down to the minimum: the last row stays.
    for (int i = 0; i < 5; ++i) {
        // Each round puts the focus back in row 1 before deleting. Of the five rounds the first
        // three work, 4 to 3 to 2 to 1, and the last two meet the minimum.
        ui::test::ClickCell(Grid(), 1, 1);
        Click(kDelete);
    }
    EXPECT_EQ(table.GetDataRowCount(), 1);
    EXPECT_EQ(table.records.size(), 1u);
    EXPECT_FALSE(Enabled(kDelete));
}

TEST_F(GridTableTest, DeletingTheLastRowMovesTheFocusUpAndRenumbers) {
    TestTable& table = Open(ThreeRows(), [](TestTable& t) { t.SetFocusColumn(0); });
    ui::test::ClickCell(Grid(), 3, 1);
    Click(kDelete);
    EXPECT_EQ(table.GetDataRowCount(), 2);
    // Row 3 is gone, so the focus goes to the new last row, 2. The focus column was set as data
    // column 0, which is grid column 1.
    EXPECT_EQ(Field().GetFocusCell(), (ui::CellId{2, 1}));
    ui::test::ClickCell(Grid(), 1, 1);
    Click(kInsert);
    EXPECT_EQ(table.records.size(), 3u);
    // Insert puts the new row before the focused one, so the "0" is now record 0 and the old first
    // record has moved to 1.
    EXPECT_EQ(table.records[0].value, CStr(u"0"));
    EXPECT_EQ(ui::test::ReadCell(Grid(), 3, 0).text, u"    3");
    EXPECT_EQ(Field().GetFocusCell(), (ui::CellId{1, 1}));
}

TEST_F(GridTableTest, DeletingTheOnlyRowCommitsTheDeletion) {
    TestTable& table = Open({{u"5", u"only", false}});
    ui::test::ClickCell(Grid(), 1, 1);
    // Cleared so that the flag checked below can only come from the deletion.
    dialog_->SetModified(false);
    Click(kDelete);
    EXPECT_EQ(table.GetDataRowCount(), 0);
    EXPECT_TRUE(table.records.empty());
    EXPECT_TRUE(dialog_->IsModified());  // else closing would not ask to save it
}

TEST_F(GridTableTest, DeleteAllAsksFirstAndNoChangesNothing) {
    ScopedMessageLog log;
    std::vector<CStr> asked;
    SLogAnswer answer = kAnswerSecond;
    ASSERT_EQ(InstallMessageLog(std::make_unique<AnsweringSink>(&asked, &answer)), 3);
    TestTable& table = Open(ThreeRows(), [](TestTable& t) { t.SetFocusColumn(-2); });
    ui::test::ClickCell(Grid(), 2, 1);
    ASSERT_TRUE(Enabled(kDeleteAll));
    Click(kDeleteAll);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], CStr(res::IDS_GRID_DELETE_ALL_ROWS));
    EXPECT_EQ(table.GetDataRowCount(), 3);
    EXPECT_EQ(table.records.size(), 3u);

    // The installed sink reads this variable at the next question, so nothing has to be installed
    // again.
    answer = kAnswerFirst;
    dialog_->SetModified(false);
    Click(kDeleteAll);
    EXPECT_EQ(table.GetDataRowCount(), 0);
    EXPECT_TRUE(table.records.empty());
    EXPECT_TRUE(dialog_->IsModified());
    EXPECT_FALSE(Enabled(kDeleteAll));
    EXPECT_FALSE(Enabled(kInsert));
    // No cell has the focus any more: append is off like insert; the program's own append into
    // the empty table lands in the home column (-2).
    EXPECT_FALSE(Enabled(kAppend));
    // Called directly because the button is disabled at this point and a click would not get
    // through.
    table.OnAddRow(nullptr);
    EXPECT_EQ(table.GetDataRowCount(), 1);
    EXPECT_EQ(Field().GetFocusCell(), (ui::CellId{1, Field().GetHomeColumn()}));
    EXPECT_EQ(Field().GetHomeColumn(), 1);
}

TEST_F(GridTableTest, TheFocusMarkLeavesWithTheKeyboardFocusAndComesBackWithIt) {
    Open(ThreeRows());
    // Looks at the mark on the cell itself, which can be off while GetFocusCell still remembers
    // the position.
    auto marked = [&] { return (Field().GetItemState(2, 1) & ui::kCellFocused) != 0; };
    ui::test::ClickCell(Grid(), 2, 1);
    EXPECT_TRUE(marked());
    ui::test::Focus(dialog_->Item(kAppend));
    EXPECT_FALSE(marked());
    EXPECT_TRUE(Enabled(kInsert));  // the stored cell is still valid
    ui::test::Focus(Grid());
    EXPECT_TRUE(marked());
    EXPECT_EQ(Field().GetFocusCell(), (ui::CellId{2, 1}));
}

TEST_F(GridTableTest, ARefusedValueStaysRedWithTheCornerMarkAndBlocksOk) {
    TestTable& table = Open(ThreeRows());
    TypeInto(2, 1, u"150");
    EXPECT_EQ(ui::test::ReadCell(Grid(), 2, 1).text, u"150");  // the refused text stays
    EXPECT_EQ(ui::test::ReadCell(Grid(), 2, 1).background, kGridRed);
    EXPECT_EQ(ui::test::ReadCell(Grid(), 0, 0).text, u"X");
    EXPECT_EQ(ui::test::ReadCell(Grid(), 0, 0).foreground, kGridRed);
    EXPECT_TRUE(Field().HasError());
    EXPECT_TRUE(dialog_->HasErrors());
    EXPECT_GE(dialog_->raised, 1);
    EXPECT_EQ(table.records[1].value, CStr(u"150"));  // stored before the table's check, as typed
    // Sends the OK command itself, so the refusal must come from the dialog's own handling of its
    // errors.
    dialog_->SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
    ui::test::ProcessPending();
    EXPECT_TRUE(dialog_->Exists());  // OK refused

    TypeInto(2, 1, u"42");
    EXPECT_EQ(ui::test::ReadCell(Grid(), 2, 1).background, kWhite);
    EXPECT_EQ(ui::test::ReadCell(Grid(), 0, 0).text, u"");
    EXPECT_FALSE(dialog_->HasErrors());
    EXPECT_EQ(table.records[1].value, CStr(u"42"));
    EXPECT_TRUE(dialog_->IsModified());
    // The hint of the focused column reached the editor.
    EXPECT_FALSE(dialog_->messages.empty());
    EXPECT_EQ(dialog_->messages.back(), CStr(u"A value from 0 to 100"));
}

TEST_F(GridTableTest, ReadOnlyAcceptsEveryCellAndDisablesEveryButton) {
    TestTable& table = Open(ThreeRows());
    TypeInto(1, 1, u"999");
    ASSERT_EQ(ui::test::ReadCell(Grid(), 1, 1).background, kGridRed);
    table.SetReadOnlyMode(true);
    EXPECT_FALSE(Field().HasError());
    EXPECT_EQ(ui::test::ReadCell(Grid(), 0, 0).text, u"");
    for (int id : {kInsert, kDelete, kAppend, kDeleteAll}) EXPECT_FALSE(Enabled(id)) << id;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            const auto cell = ui::test::ReadCell(Grid(), r, c);
            EXPECT_TRUE(cell.state & ui::kCellReadOnly);
            EXPECT_NE(cell.background, kGridRed);
        }
    // Read-only also holds for an edit started by the program, not only for typing.
    EXPECT_FALSE(Field().EditCell(2, 1, u'5'));
    table.SetReadOnlyMode(false);
    EXPECT_FALSE(ui::test::ReadCell(Grid(), 2, 1).state & ui::kCellReadOnly);
    EXPECT_EQ(ui::test::ReadCell(Grid(), 1, 1).background, kGridRed);  // checked again when editable
}

TEST_F(GridTableTest, AUnitChangeReheadsAndReformatsUnlessTheTableHandlesIt) {
    // g_bar is shared by the whole program run, so the test sets its starting unit and also ends
    // with false.
    g_bar = false;
    TestTable& table = Open(ThreeRows());
    CVHGridField& g = Field();
    g.SetColumnInfo(1, new PressureColumn(1));
    for (int r = 1; r <= 3; ++r) {
        // The cells hold 1000, 2000 and 3000 kPa, so row 2 must read "20" once the unit is bar.
        std::unique_ptr<ui::GridCell> cell = std::make_unique<PressureCell>(r * 1000);
        ASSERT_TRUE(g.ReplaceCell(r, 1, cell));
    }
    g_bar = true;
    NotifyUnitSelectionChanged();
    EXPECT_EQ(g.GetItemText(0, 1), u"p (bar)");
    EXPECT_EQ(g.GetItemText(2, 1), u"20");

    table.handlesUnits = true;
    g_bar = false;
    NotifyUnitSelectionChanged();
    // The unit is kPa again, but the table has claimed the change, so neither the heading nor the
    // cells were rebuilt and both still show bar.
    EXPECT_EQ(g.GetItemText(0, 1), u"p (bar)");
    EXPECT_EQ(g.GetItemText(2, 1), u"20");
}

TEST_F(GridTableTest, SavesAScreenshotOfTheTableEditor) {
    TestTable& table = Open(ThreeRows());
    TypeInto(2, 1, u"150");
    // Moves the focus off the refused cell, so the picture shows the red cell and the focused cell
    // apart.
    ui::test::ClickCell(Grid(), 3, 1);
    // Data cell (2, 2) is the Use column of the third row, the row that was just clicked.
    table.SetCellCheck(2, 2, true);
    ui::test::ProcessPending();
    EXPECT_EQ(ui::test::ReadCell(Grid(), 2, 1).background, kGridRed);
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "TableEditor.png";
    // An old picture is removed first, otherwise the size check below could pass on a file from an
    // earlier run.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabFramedPng(dialog_->GetHandle(), path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 3000u);
}

} // namespace
