// The step grid on a page of its own: the columns by ramp-rate kind, the one-to-five row
// limits, and typed soak times through the 16-bit cells.

#include "editor/tests/FieldTestSupport.h"

#include "degas/CDegasTable.h"
#include "degas/editors/CDegasTableEditor.h"
#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "resources/ids/DegasEditors.h"
#include "resources/ids/Foundation.h"

#include <memory>

namespace {

using TimeCell = CVHNumericGridCell<unsigned short>;

// Each Open builds a fresh table and a dialog holding the grid that edits it; grid_ and table_
// then refer to the latest pair. Tests change values through the grid and read them back from
// table_, so they check what was stored as well as what is shown.
class DegasGridTest : public FieldTest {
protected:
    // Rows get soak temperatures of 100, 101, 102 and so on, which lets a test tell afterwards
    // which row moved or went. With rows at 0 nothing is inserted and the editor is given the
    // table as constructed.
    CDegasTableEditor& Open(std::uint16_t kind, int rows) {
        table_ = std::make_unique<CDegasTable>(kind);
        for (int r = 0; r < rows; ++r) {
            CDegasTableEntry row;
            row.m_soakTemp.Set(100.0 + r);
            table_->InsertRow(row, static_cast<std::uint16_t>(r));
        }
        dialog_ = std::make_unique<RecordingDialog>(res::IDD_TEST_DEGAS_GRID, [&](RecordingDialog& d) {
            grid_ = new CDegasTableEditor(&d, res::IDC_DEGAS_GRID, table_.get());
            grid_->BindRowButtons(res::IDC_DEGAS_GRID_INSERT, res::IDC_DEGAS_GRID_DELETE,
                                  res::IDC_DEGAS_GRID_DELETE_ALL, res::IDC_DEGAS_GRID_APPEND);
        });
        EXPECT_TRUE(dialog_->Open());
        return *grid_;
    }
    ui::HWND Grid() const { return dialog_->Item(res::IDC_DEGAS_GRID); }
    CVHGridField& Field() const { return *grid_->GetGrid(); }
    // Row and column count data cells from 0, while grid row 0 holds the headings and grid column
    // 0 the step numbers. Shown(0, 0) therefore reads grid cell (1, 1).
    std::u16string Shown(int row, int column) const { return Field().GetItemText(row + 1, column + 1); }
    // Return commits the entry, and the pending messages are processed before the caller looks at
    // the table.
    void TypeInto(int row, int column, std::u16string_view text) {
        ui::test::ClickCell(Grid(), row + 1, column + 1);
        if (text.empty()) {
            // Typing no characters would leave the old content in place, so an empty text is
            // entered by selecting everything in the cell and cutting it.
            ui::test::ClickCell(Grid(), row + 1, column + 1, true);
            ui::test::PressKey('A', ui::test::kCtrl);
            ui::test::PressKey('X', ui::test::kCtrl);
        } else {
            ui::test::TypeInGrid(Grid(), text);
        }
        ui::test::PressKey(ui::VK_RETURN);
        ui::test::ProcessPending();
    }

    void SetUp() override {
        FieldTest::SetUp();
        // The expected temperatures are Celsius figures, so the unit is fixed after the base
        // set-up and before a grid is opened.
        GetUnitSelectionAbsTemp()->SelectByLabel(CStr(res::IDS_UNIT_CELSIUS));
    }

    ScopedUnitChoices units_;
    std::unique_ptr<CDegasTable> table_;
    std::unique_ptr<RecordingDialog> dialog_;
    CDegasTableEditor* grid_ = nullptr;
};

TEST_F(DegasGridTest, AnEmptyTableShowsOneDefaultRow) {
    LocaleScope locale{"C"};
    CDegasTableEditor& grid = Open(4, 0);
    ASSERT_EQ(table_->GetRowCount(), 1);
    EXPECT_EQ(grid.GetDataRowCount(), 1);
    EXPECT_EQ(Shown(0, 0), u"30");
    EXPECT_EQ(Shown(0, 1), u"10.0");
    EXPECT_EQ(Shown(0, 2), u"10");
    EXPECT_EQ(CStr(Field().GetItemText(1, 0)).Trim(), CStr(u"1"));
    EXPECT_EQ(Field().GetItemFormat(1, 3), 0x826u);
    EXPECT_EQ(Field().GetItemFormat(0, 3), 0x2011u);
}

TEST_F(DegasGridTest, TheRateColumnFollowsTheRampRateKind) {
    LocaleScope locale{"C"};
    struct Case {
        std::uint16_t kind;
        int columns;      // data columns
        double lower, upper;
    };
    const Case cases[] = {{4, 3, 0.1, 20.0}, {0, 3, 5.0, 20.0}, {1, 3, 0.1, 10.0}, {5, 2, 0, 0}};
    for (const Case& c : cases) {
        CDegasTableEditor& grid = Open(c.kind, 2);
        ASSERT_EQ(grid.GetDataColumnCount(), c.columns) << c.kind;
        CStr heading;
        // Grid column 0 is the step number, so the index of the last data column equals the number
        // of data columns: 3 with a rate column, 2 for kind 5.
        Field().FindColumnInfo(c.columns)->GetHeading(heading);
        EXPECT_EQ(heading, CStr(u"Soak (min)")) << c.kind;
        if (c.columns == 2) continue;
        const auto* info = dynamic_cast<const CVHColumnInfo<double>*>(Field().FindColumnInfo(2));
        ASSERT_NE(info, nullptr);
        EXPECT_DOUBLE_EQ(info->GetDesc().lowerLimit, c.lower) << c.kind;
        EXPECT_DOUBLE_EQ(info->GetDesc().upperLimit, c.upper) << c.kind;
    }
    // Kind 4 edits the preparation rate; 25 is outside its limits and marks the cell.
    Open(4, 1);
    TypeInto(0, 1, u"15");
    EXPECT_DOUBLE_EQ(table_->GetRow(0)->m_prepRampRate.Get(), 15.0);
    EXPECT_DOUBLE_EQ(table_->GetRow(0)->m_zqRampRate.Get(), 10.0);
    TypeInto(0, 1, u"25");
    EXPECT_TRUE(Field().HasCellErrors());
    EXPECT_DOUBLE_EQ(table_->GetRow(0)->m_prepRampRate.Get(), 15.0);
    // Kind 0 edits the other rate; kind 5 stores the soak time from its second column.
    Open(0, 1);
    TypeInto(0, 1, u"7");
    EXPECT_DOUBLE_EQ(table_->GetRow(0)->m_zqRampRate.Get(), 7.0);
    Open(5, 1);
    // Data column 1 is the rate for the other kinds tested here, but with no rate column the soak
    // time moves into it.
    TypeInto(0, 1, u"45");
    EXPECT_EQ(table_->GetRow(0)->m_soakTime.Get(), 45);
}

TEST_F(DegasGridTest, RowsStayBetweenOneAndFive) {
    LocaleScope locale{"C"};
    CDegasTableEditor& grid = Open(4, 5);
    EXPECT_FALSE(grid.AppendRow());
    EXPECT_FALSE(grid.InsertRow(2));
    EXPECT_EQ(table_->GetRowCount(), 5);

    // The delete button removes the focused row.
    ui::test::ClickCell(Grid(), 2, 1);
    ui::test::Click(dialog_->Item(res::IDC_DEGAS_GRID_DELETE));
    ui::test::ProcessPending();
    ASSERT_EQ(table_->GetRowCount(), 4);
    // Grid row 2 is data row 1, which held 101. Once it is gone, the row with 102 moves up from
    // index 2 to index 1.
    EXPECT_DOUBLE_EQ(table_->GetRow(1)->m_soakTemp.Get(), 102.0);
    EXPECT_EQ(grid.GetDataRowCount(), 4);

    // Inserting at -1 appends; at 0 it moves the rows down.
    EXPECT_TRUE(grid.InsertRow(-1));
    // The appended row carries the default temperature, not one of the values set by Open.
    EXPECT_DOUBLE_EQ(table_->GetRow(4)->m_soakTemp.Get(), 30.0);
    EXPECT_EQ(Shown(4, 0), u"30");
    EXPECT_FALSE(grid.InsertRow(-1));

    grid.DeleteAllRows();
    // Deleting everything leaves one default row, and that last row cannot be deleted in turn.
    ASSERT_EQ(table_->GetRowCount(), 1);
    EXPECT_DOUBLE_EQ(table_->GetRow(0)->m_soakTemp.Get(), 30.0);
    EXPECT_EQ(grid.GetDataRowCount(), 1);
    EXPECT_FALSE(grid.DeleteRow(0));
    EXPECT_TRUE(grid.InsertRow(0));
    EXPECT_TRUE(grid.AppendRow());
    EXPECT_EQ(table_->GetRowCount(), 3);
    EXPECT_EQ(grid.GetDataRowCount(), 3);
    EXPECT_EQ(CStr(Field().GetItemText(3, 0)).Trim(), CStr(u"3"));
}

// The cases run in order on one row, so the stored value carries over: 1000 from the first entry
// survives the refused 20000 and the empty text, until 0 replaces it. The en_US locale lets the
// comma in 1,000 count as a thousands separator.
TEST_F(DegasGridTest, SoakTimesAreWholeNumbersWithinTheirLimits) {
    LocaleScope locale{"en_US.UTF-8"};
    struct Case {
        std::u16string_view typed;
        int error;
        std::uint16_t stored;  // the row's soak time afterwards
    };
    const Case cases[] = {
        {u"1,000", TimeCell::kNoError, 1000},
        {u"20000", TimeCell::kOutsideLimits, 1000},
        {u"", TimeCell::kEmptyNotAllowed, 1000},
        {u"0", TimeCell::kNoError, 0},
    };
    Open(4, 1);
    for (const Case& c : cases) {
        TypeInto(0, 2, c.typed);
        const auto* cell = dynamic_cast<const TimeCell*>(Field().GetCell(1, 3));
        ASSERT_NE(cell, nullptr);
        const std::string what = CStr(c.typed).ToUtf8();
        EXPECT_EQ(cell->GetErrorCode(), c.error) << what;
        EXPECT_EQ(table_->GetRow(0)->m_soakTime.Get(), c.stored) << what;
        // The final valid entry also has to clear the error left by the empty text before it.
        EXPECT_EQ(Field().HasCellErrors(), c.error != 0) << what;
    }
    // A letter never gets through the keyboard; a pasted one is no number.
    auto* cell = dynamic_cast<TimeCell*>(Field().GetCell(1, 3));
    EXPECT_FALSE(cell->ValidateText(u"12a"));
    EXPECT_EQ(cell->GetErrorCode(), TimeCell::kNotANumber);
    EXPECT_EQ(cell->GetTextWidth(), 6);
    CStr hint;
    Field().FindColumnInfo(3)->GetHint(hint);
    EXPECT_EQ(hint.ToUtf8(), "Soak time, 0 to 10,000 min");
}

} // namespace
