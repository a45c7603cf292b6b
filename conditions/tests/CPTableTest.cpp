// The pressure-table grid by kind, on a page of its own, edited through the grid: default rows
// of empty tables, proposed rows, deletes, the order and neighbour checks, column 4 moving the
// next row's start, and the absolute mode.

#include "editor/tests/FieldTestSupport.h"

#include "PointReports.h"
#include "conditions/CPressureTable.h"
#include "conditions/editors/CPTable.h"
#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "resources/ids/ConditionsEditors.h"

namespace {

// Fixture that owns a pressure table and a dialog showing it through a CPTable grid, so a test can
// edit cells as a user would and then read the stored rows. Helpers take data rows and columns
// counted from 0. In a row's Columns, slot 1 holds the relative target and slot 3 the absolute
// one.
class PTableTest : public FieldTest {
protected:
    // The unit is fixed to mmHg because the absolute-mode test expects exact texts and looks for
    // the unit in a heading.
    void SetUp() override {
        FieldTest::SetUp();
        GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    }
    // Builds the table first and hands its raw pointer to a new grid inside a new dialog. Each
    // call replaces both, so a grid reference from an earlier call must not be used again.
    CPTable& Open(EPTableKind kind, std::vector<double> pressures, bool absolute = false) {
        table_ = std::make_unique<CPressureTable>(StandardReports());
        for (double p : pressures) {
            CPressureData row;
            // The absolute kind keeps its target in slot 3, the other kinds in slot 1. Filling the
            // wrong slot would leave the tested column at 0.
            row.Values.Columns[kind == PTableAbsoluteInterp ? 3 : 1] = p;
            // Inserting at the current count appends, so the rows keep the order of the list.
            table_->InsertRow(row, table_->GetCount());
        }
        // The lambda captures the parameters by reference, so it has to run before this function
        // returns.
        dialog_ = std::make_unique<RecordingDialog>(res::IDD_TEST_PTABLE, [&](RecordingDialog& d) {
            grid_ = new CPTable(&d, res::IDC_PTABLE_GRID, kind, table_.get(), true, false);
            grid_->BindRowButtons(res::IDC_GRID_INSERT, res::IDC_GRID_DELETE, res::IDC_GRID_CLEAR, res::IDC_GRID_APPEND);
            if (absolute) grid_->SetAbsoluteMode(true);
        });
        // EXPECT is needed here: the ASSERT macros return without a value, which a function
        // returning a reference does not allow.
        EXPECT_TRUE(dialog_->Open());
        return *grid_;
    }
    // Reads the table itself and not the grid's text, so a test can tell a stored value from a
    // shown one.
    double Slot(int row, int slot) const { return table_->GetRow(static_cast<std::uint16_t>(row)).Values.Columns[slot]; }
    std::vector<double> Targets(int slot = 1) const {
        std::vector<double> out;
        for (int i = 0; i < table_->GetCount(); ++i) out.push_back(Slot(i, slot));
        return out;
    }
    ui::HWND Grid() const { return dialog_->Item(res::IDC_PTABLE_GRID); }
    // Grid row 0 holds the headings and grid column 0 the row numbers, hence the + 1 on both. Data
    // cell (0, 4) is grid cell (1, 5).
    std::u16string Shown(int row, int column) const { return grid_->GetGrid()->GetItemText(row + 1, column + 1); }
    // Gives 0 for a cell without an error and -1 if the cell is not a numeric cell of doubles, so
    // a wrong cell type cannot pass for an accepted value.
    int ErrorOf(int row, int column) const {
        const auto* cell = dynamic_cast<const CVHNumericGridCell<double>*>(grid_->GetGrid()->GetCell(row + 1, column + 1));
        return cell ? cell->GetErrorCode() : -1;
    }
    // Clicks the cell, types and commits with Return. Pending messages are then processed, so that
    // work posted by the commit is done before the test reads the table.
    void TypeInto(int row, int column, std::u16string_view text) {
        ui::test::ClickCell(Grid(), row + 1, column + 1);
        ui::test::TypeInGrid(Grid(), text);
        ui::test::PressKey(ui::VK_RETURN);
        ui::test::ProcessPending();
    }

    CScopedOptionFlags flags_;
    ScopedUnitChoices units_;
    // Typed and expected texts use a decimal point, which the "C" locale provides.
    LocaleScope locale_{"C"};
    std::unique_ptr<CPressureTable> table_;
    // Declared after table_ and so destroyed before it: the grid in the dialog was given a raw
    // pointer to that table.
    std::unique_ptr<RecordingDialog> dialog_;
    // Set while the dialog is built; the fixture never deletes it.
    CPTable* grid_ = nullptr;
};

// Opening a grid of these kinds on an empty table gives the table one row, holding the kind's
// default target. The analysis kind shows five columns, the three others only the target.
TEST_F(PTableTest, EmptyTablesShowTheirKindsDefaultRow) {
    struct Case {
        EPTableKind kind;
        int columns;
        int slot;
        double value;
    };
    for (const Case& c : {Case{PTableAnalysis, 5, 1, 1e-9}, Case{PTableRelativeInterp, 1, 1, 1e-9},
                          Case{PTableRelative, 1, 1, 1e-9}, Case{PTableAbsoluteInterp, 1, 3, 1e-6}}) {
        CPTable& grid = Open(c.kind, {});
        EXPECT_EQ(grid.GetDataColumnCount(), c.columns) << c.kind;
        // ASSERT, since the checks below read row 0.
        ASSERT_EQ(table_->GetCount(), 1) << c.kind;
        EXPECT_DOUBLE_EQ(Slot(0, c.slot), c.value) << c.kind;
        // The absolute kind writes its default to slot 0 as well as slot 3.
        if (c.kind == PTableAbsoluteInterp) {
            EXPECT_DOUBLE_EQ(Slot(0, 0), 1e-6);
        }
        EXPECT_EQ(grid.GetDataRowCount(), 1);
        EXPECT_FALSE(grid.DeleteRow(0)) << c.kind;  // the last row stays
    }
}

// Checks the value proposed for a new row. Appending continues the last step, 0.1, 0.2 giving 0.3,
// and doubles a lone value, 0.3 giving 0.6. Inserting between two rows takes their mean, 0.2 and
// 0.6 giving 0.4. Inserting before the first row continues the step backwards, 0.4, 0.5 giving
// 0.3, and halves a lone 0.6. Results outside the range fall back as the cases note.
TEST_F(PTableTest, AppendAndInsertProposeSnappedValues) {
    struct Case {
        EPTableKind kind;
        std::vector<double> rows;
        // The new row takes this index and the row that was there moves down one.
        int insertBefore;  // -1: append
        std::vector<double> after;
    };
    const Case cases[] = {
        {PTableAnalysis, {0.1, 0.2}, -1, {0.1, 0.2, 0.3}},
        {PTableAnalysis, {0.8}, -1, {0.8, 0.4}},               // 1.6 is above 1
        {PTableRelativeInterp, {0.1, 0.6, 0.9}, -1, {0.1, 0.6, 0.9, 0.6}},  // 1.2 above 1: the previous
        {PTableRelativeInterp, {0.2, 0.6}, 1, {0.2, 0.4, 0.6}},
        {PTableRelativeInterp, {0.4, 0.5}, 0, {0.3, 0.4, 0.5}},
        {PTableRelativeInterp, {0.1, 0.5}, 0, {0.05, 0.1, 0.5}},  // 2e - d below the bound: e / 2
        {PTableRelativeInterp, {0.9, 0.2}, 0, {1.0, 0.9, 0.2}},   // above the bound: the bound
        {PTableRelativeInterp, {0.6}, 0, {0.3, 0.6}},
        {PTableRelative, {0.3}, -1, {0.3, 0.6}},
    };
    for (const Case& c : cases) {
        CPTable& grid = Open(c.kind, c.rows);
        EXPECT_TRUE(c.insertBefore < 0 ? grid.AppendRow() : grid.InsertRow(c.insertBefore));
        const std::vector<double> got = Targets();
        // The loop below indexes both vectors, so their sizes must agree first.
        ASSERT_EQ(got.size(), c.after.size());
        // The proposals are computed, and sums such as 0.1 + 0.2 are not exact in binary, hence
        // the small tolerance.
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.after[i], 1e-12) << c.kind << " row " << i;
        EXPECT_EQ(grid.GetDataRowCount(), static_cast<int>(got.size()));
    }
    // Kind 4: absolute pressures in slot 3, copied into slot 0.
    CPTable& grid = Open(PTableAbsoluteInterp, {100.0, 200.0});
    EXPECT_TRUE(grid.AppendRow());
    // The same step rule as above, 200 + (200 - 100), with no upper bound of 1 for absolute
    // pressures.
    EXPECT_DOUBLE_EQ(Slot(2, 3), 300.0);
    EXPECT_DOUBLE_EQ(Slot(2, 0), 300.0);
}

TEST_F(PTableTest, TargetsMayRiseThenFallButNotRiseAgainNorRepeatANeighbour) {
    struct Case {
        std::vector<double> rows;
        int row;
        std::u16string_view typed;
        bool accepted;
    };
    const Case cases[] = {
        {{0.1, 0.5, 0.2}, 2, u"0.3", true},
        {{0.1, 0.5, 0.3, 0.2}, 3, u"0.4", false},
        {{0.1, 0.5, 0.3}, 1, u"0.05", false},       // a valley between its neighbours
        {{0.1, 0.5}, 1, u"0.1", false},             // the neighbour's text
        {{0.1, 0.5}, 0, u"0.0000000001", false},    // below 1e-9
    };
    // The check after the loop reads the table left by the last case, so the case below 1e-9 has
    // to stay last: 0.0000000001 with nine decimals is 0.
    for (const Case& c : cases) {
        Open(PTableRelativeInterp, c.rows);
        TypeInto(c.row, 0, c.typed);
        EXPECT_EQ(ErrorOf(c.row, 0) == 0, c.accepted) << CStr(c.typed).ToUtf8();
        // The grid as a whole must agree with the cell. This also covers a refusal where ErrorOf
        // gave -1 for an unexpected cell type.
        EXPECT_EQ(grid_->GetGrid()->HasCellErrors(), !c.accepted) << CStr(c.typed).ToUtf8();
    }
    // A refused value stays stored (as shown: nine decimals); with free order on the same edit passes.
    EXPECT_DOUBLE_EQ(Slot(0, 1), 0.0);
    // Set before the grid is opened again. With this option the rise from 0.3 to 0.4, refused in
    // the second case above, is accepted and stored.
    SetOptionFlag(3);
    Open(PTableRelativeInterp, {0.1, 0.5, 0.3, 0.2});
    TypeInto(3, 0, u"0.4");
    EXPECT_EQ(ErrorOf(3, 0), 0);
    EXPECT_DOUBLE_EQ(Slot(3, 1), 0.4);
}

// The columns are start pressure, pressure increment, dose increment, interval and target. A
// target edit must reach the next row's start, while the other edits stay in their own row.
TEST_F(PTableTest, AnalysisKindChainsRangesAndEditsByColumn) {
    CPTable& grid = Open(PTableAnalysis, {0.1, 0.3, 0.6});
    EXPECT_EQ(Shown(1, 0), Shown(0, 4));  // each row starts where the one before ends
    // Grid cell (2, 1) is the start of the second data row. It is read-only because it follows the
    // target above it; only the first row's start has no such source and can be edited.
    EXPECT_TRUE(grid.GetGrid()->GetItemState(2, 1) & ui::kCellReadOnly);
    EXPECT_FALSE(grid.GetGrid()->GetItemState(1, 1) & ui::kCellReadOnly);
    // 0.4 lies between the neighbours 0.1 and 0.6, so the order check lets it through. The third
    // row's start has to move from 0.3 to 0.4 with it.
    TypeInto(1, 4, u"0.4");
    EXPECT_DOUBLE_EQ(Slot(1, 1), 0.4);
    EXPECT_DOUBLE_EQ(table_->GetRow(2).StartPressure, 0.4);
    EXPECT_EQ(Shown(2, 0), Shown(1, 4));
    TypeInto(0, 2, u"12.5");
    // Only the leading characters are compared, as the cell shows further decimals after the typed
    // digits.
    EXPECT_EQ(Shown(0, 2).substr(0, 4), u"12.5");  // stored in the internal unit, shown as typed
    EXPECT_GT(table_->GetRow(0).DoseIncrement.Get(), 0.0);
    TypeInto(0, 3, u"45");
    EXPECT_EQ(table_->GetRow(0).EquilibrationInterval.Get(), 45);
    EXPECT_EQ(Shown(0, 1), u"");  // a zero increment shows blank
    EXPECT_FALSE(grid.GetGrid()->HasCellErrors());
}

TEST_F(PTableTest, AbsoluteModeShowsAThousandTimesTheStoredValueAndAUnitChangeRebuilds) {
    CPTable& grid = Open(PTableAnalysis, {0.2}, true);
    EXPECT_EQ(Shown(0, 4), u"200.000000");
    TypeInto(0, 4, u"500");
    EXPECT_DOUBLE_EQ(Slot(0, 1), 0.5);
    // Heading row 0, grid column 5, is the heading of the target column, which names the unit.
    EXPECT_NE(grid.GetGrid()->GetItemText(0, 5).find(u"mmHg"), std::u16string::npos);
    GetUnitSelectionGasPressure()->SelectByLabel(u"kPa");
    // Choosing the unit is followed by an explicit notice, and pending messages are processed
    // before the new heading is read.
    NotifyUnitSelectionChanged();
    ui::test::ProcessPending();
    EXPECT_NE(grid.GetGrid()->GetItemText(0, 5).find(u"kPa"), std::u16string::npos);
    // 500 mmHg is about 66.66 kPa. Only the display is converted: the stored 0.5 shows again once
    // the absolute mode is off.
    EXPECT_EQ(Shown(0, 4).substr(0, 5), u"66.66");
    grid.SetAbsoluteMode(false);
    EXPECT_EQ(Shown(0, 4).substr(0, 5), u"0.500");
}

} // namespace

namespace {

// This kind lists measured points: three read-only value columns, then one check column for each
// report in the table's list. Ticks live as bits in the row, numbered by the report's position in
// that list. The dialog is built by hand because the rows need several values and a tick before
// the grid first reads them.
TEST_F(PTableTest, ReportPointsShowReadOnlyValuesAndOneCheckColumnAReport) {
    table_ = std::make_unique<CPressureTable>(StandardReports());
    for (double p : {100.0, 300.0}) {
        CPressureData row(p, p / 760.0, p / 10.0);
        table_->InsertRow(row, table_->GetCount());
    }
    // Row 1 is ticked for report 0 before the dialog opens, so the check cell must take its first
    // state from the table.
    table_->GetRow(1).SetAssigned(0, true);
    dialog_ = std::make_unique<RecordingDialog>(res::IDD_TEST_PTABLE, [&](RecordingDialog& d) {
        grid_ = new CPTable(&d, res::IDC_PTABLE_GRID, PTableReportPoints, table_.get(), true, false);
    });
    ASSERT_TRUE(dialog_->Open());
    CPTable& grid = *grid_;
    const int reports = table_->GetReportList().GetCount();
    // The steps below use the report at index 1, so the list needs at least two.
    ASSERT_GT(reports, 1);
    EXPECT_EQ(grid.GetFirstReportColumn(), 3);
    EXPECT_EQ(grid.GetDataColumnCount(), 3 + reports);
    EXPECT_EQ(Shown(1, 0), u"300.000000");
    EXPECT_TRUE(grid.GetGrid()->GetItemState(2, 1) & ui::kCellReadOnly);
    EXPECT_EQ(grid.GetGrid()->GetColumnWidth(4), 0);  // check columns start hidden
    // Grid column 4 is the first check column: one column of row numbers and three of values come
    // before it. Its state can be read while its width is 0.
    EXPECT_TRUE(ui::test::ReadCell(Grid(), 2, 4).checked);
    EXPECT_FALSE(ui::test::ReadCell(Grid(), 1, 4).checked);

    // The heading row holds the shown headings only (the pressure ones wrap in their columns)
    // while the check columns are hidden; a shown one, its heading broken at every blank, makes
    // it as tall as its three lines.
    const ui::Point belowHeading{2, grid.GetGrid()->GetHeadingHeight() + 2};
    EXPECT_LT(grid.GetGrid()->GetHeadingHeight(), 3 * grid.GetGrid()->GetRowHeight());
    EXPECT_EQ(grid.GetGrid()->CellFromPoint(belowHeading).row, 1);

    // Shown, then ticked by a click: the row's bit follows.
    const std::uint16_t second = table_->GetReportList().GetAt(1)->GetReportId();
    grid.ShowReportColumn(second, 6);
    // The point was computed from the old heading height and is not moved. It now falls inside the
    // heading, which shows that the row grew.
    EXPECT_EQ(grid.GetGrid()->CellFromPoint(belowHeading).row, 0);
    EXPECT_EQ(grid.GetGrid()->GetColumnWidth(5), 6 * grid.GetWidthUnit());
    // Grid cell (1, 5) is data row 0 and the report at index 1.
    ui::test::ClickCell(Grid(), 1, 5);
    EXPECT_TRUE(table_->GetRow(0).IsAssigned(1));
    EXPECT_TRUE(dialog_->IsModified());

    // Clears the report in all rows and must update both the stored bit and the cell. The tick of
    // report 0 in row 1 is checked next and has to survive.
    grid.SetReportForAllRows(second, false);
    EXPECT_FALSE(table_->GetRow(0).IsAssigned(1));
    EXPECT_FALSE(ui::test::ReadCell(Grid(), 1, 5).checked);
    // An empty report-points table stays empty.
    ASSERT_TRUE(table_->GetRow(1).IsAssigned(0));
    grid.ClearRows();
    EXPECT_EQ(table_->GetCount(), 0);
}

} // namespace

namespace {

// A point of the grid's client area inside cell (row, column).
ui::Point PTableCellPoint(const ui::Grid& grid, int row, int column) {
    // Tries points in steps of 3 down and 5 across and returns the first that hits the cell, so
    // scrolling or changed widths need no fixed coordinates. A cell smaller than a step, or
    // outside the 900 by 600 area, can be missed.
    for (int y = 1; y < 600; y += 3)
        for (int x = 1; x < 900; x += 5)
            if (grid.CellFromPoint({x, y}) == ui::CellId{row, column}) return {x, y};
    // No hit. Callers check for a negative x before sending a mouse message.
    return {-1, -1};
}

TEST_F(PTableTest, RightClickSetsOrClearsAColumnThroughTheColumnEditor) {
    CPTable& grid = Open(PTableAnalysis, {0.1, 0.3, 0.6});
    // Takes data indices and adds 1 for headings and row numbers. A failed ASSERT inside leaves
    // only the lambda, not the test.
    auto rightClick = [&](int row, int column) {
        const ui::Point at = PTableCellPoint(*grid.GetGrid(), row + 1, column + 1);
        ASSERT_GE(at.x, 0);
        ui::SendMessage(Grid(), ui::WM_RBUTTONDOWN, 0, ui::MakeLParam(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y)));
        ui::test::ProcessPending();
    };
    // Column 2 (dose increment): set for all rows, then for the clicked row, then cleared.
    rightClick(1, 2);
    // The answer is queued before the menu item is chosen, because choosing it is what opens the
    // dialog. Control 2601 takes the value.
    script_.AnswerDialog([](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), u"Set Value for All Rows");
        ui::FromHandle(d.GetDlgItemHandle(2601))->SetWindowText(u"4");
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    });
    ASSERT_TRUE(ui::test::ChoosePopupItem(*grid.GetGrid(), grid.GetShownMenu(), res::IDM_PTABLE_SET_ALL));
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Shown(r, 2).substr(0, 1), u"4") << r;

    // Only the clicked row may change: row 2 becomes 7 while row 1 keeps the 4 set for all.
    rightClick(2, 2);
    script_.AnswerDialog([](ui::Dialog& d) {
        ui::FromHandle(d.GetDlgItemHandle(2601))->SetWindowText(u"7");
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    });
    ASSERT_TRUE(ui::test::ChoosePopupItem(*grid.GetGrid(), grid.GetShownMenu(), res::IDM_PTABLE_SET_SELECTED));
    EXPECT_EQ(Shown(1, 2).substr(0, 1), u"4");
    EXPECT_EQ(Shown(2, 2).substr(0, 1), u"7");

    // Clearing asks for no value, so no dialog answer is queued. The stored increment becomes 0,
    // which the cell shows as blank.
    rightClick(0, 2);
    ASSERT_TRUE(ui::test::ChoosePopupItem(*grid.GetGrid(), grid.GetShownMenu(), res::IDM_PTABLE_CLEAR_SELECTED));
    EXPECT_EQ(Shown(0, 2), u"");
    EXPECT_DOUBLE_EQ(table_->GetRow(0).DoseIncrement.Get(), 0.0);
    EXPECT_TRUE(dialog_->IsModified());

    // Column 3 (interval) has its own menu; the target column opens none.
    rightClick(0, 3);
    script_.AnswerDialog([](ui::Dialog& d) {
        ui::FromHandle(d.GetDlgItemHandle(2601))->SetWindowText(u"90");
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    });
    ASSERT_TRUE(ui::test::ChoosePopupItem(*grid.GetGrid(), grid.GetShownMenu(), res::IDM_PTABLE_SET_ALL));
    for (int r = 0; r < 3; ++r) EXPECT_EQ(table_->GetRow(static_cast<std::uint16_t>(r)).EquilibrationInterval.Get(), 90);
    EXPECT_TRUE(script_.Done());
}

// Ctrl and Shift clicks select rows as the grid's users expect; "selected rows" of the column
// menu are those rows.
TEST_F(PTableTest, ColumnValuesGoToTheSelectedRows) {
    CPTable& grid = Open(PTableAnalysis, {0.1, 0.3, 0.6, 0.8});
    // Unlike the helpers above, this one takes grid coordinates, so row 1 is the first data row
    // and column 0 the row numbers.
    auto press = [&](unsigned message, unsigned keys, int gridRow, int gridColumn) {
        const ui::Point at = PTableCellPoint(*grid.GetGrid(), gridRow, gridColumn);
        ASSERT_GE(at.x, 0) << gridRow << "/" << gridColumn;
        ui::SendMessage(Grid(), message, keys, ui::MakeLParam(static_cast<unsigned>(at.x), static_cast<unsigned>(at.y)));
        ui::test::ProcessPending();
    };
    press(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, 1, 0);                   // row 1 by its number
    press(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON | ui::MK_CONTROL, 3, 3);  // and row 3 by a cell
    EXPECT_EQ(grid.GetGrid()->GetSelectedRows(), (std::vector<int>{1, 3}));
    // The click lands on row 1, which is part of the selection. The menu command must then reach
    // row 3 too.
    press(ui::WM_RBUTTONDOWN, ui::MK_RBUTTON, 1, 3);
    EXPECT_EQ(grid.GetGrid()->GetSelectedRows(), (std::vector<int>{1, 3})) << "a right click keeps the selection";
    script_.AnswerDialog([](ui::Dialog& d) {
        ui::FromHandle(d.GetDlgItemHandle(2601))->SetWindowText(u"6");
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    });
    ASSERT_TRUE(ui::test::ChoosePopupItem(*grid.GetGrid(), grid.GetShownMenu(), res::IDM_PTABLE_SET_SELECTED));
    // The dose increment shows "6…" where it was set and nothing where it is 0.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Shown(r, 2).substr(0, 1), r == 0 || r == 2 ? u"6" : u"") << r;

    // Shift extends from the last clicked row; Ctrl takes one out again.
    grid.GetGrid()->SetSelectedRows({2});
    // The range starts at row 2, the row just set as the selection, and runs to the clicked row 4.
    press(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON | ui::MK_SHIFT, 4, 1);
    EXPECT_EQ(grid.GetGrid()->GetSelectedRows(), (std::vector<int>{2, 3, 4}));
    // Row 4 is already selected, so a Ctrl click on it removes it and leaves 2 and 3.
    press(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON | ui::MK_CONTROL, 4, 0);
    EXPECT_EQ(grid.GetGrid()->GetSelectedRows(), (std::vector<int>{2, 3}));
    press(ui::WM_RBUTTONDOWN, ui::MK_RBUTTON, 2, 3);
    ASSERT_TRUE(ui::test::ChoosePopupItem(*grid.GetGrid(), grid.GetShownMenu(), res::IDM_PTABLE_CLEAR_SELECTED));
    // Grid rows 2 and 3 are data rows 1 and 2. Data row 2 therefore loses its 6, and only data row
    // 0 keeps one.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(Shown(r, 2).substr(0, 1), r == 0 ? u"6" : u"") << r;
    EXPECT_TRUE(script_.Done());
}

} // namespace
