// The equilibration-interval grid on a page of its own: the rows it proposes, the rise-then-fall
// order of the pressures, clearing, and the absolute mode, edited through the grid.

#include "editor/tests/FieldTestSupport.h"

#include "conditions/CGasAdsAnalysisEquil.h"
#include "conditions/editors/CEquilIntTableEditor.h"
#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "resources/ids/ConditionsEditors.h"

namespace {

// Every test edits section_ through a real grid in a dialog and then reads section_ back. Open()
// replaces the dialog, so a grid reference from an earlier call must not be used after the next
// one.
class EquilGridTest : public FieldTest {
protected:
    void SetUp() override {
        // mmHg is fixed here because the absolute test checks the heading and the figures in that
        // unit.
        FieldTest::SetUp();
        GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    }
    // Fills the first rows with interval 5 and the given pressures. Entries beyond the new count
    // keep what an earlier call left, so tests must stay within m_rowCount. The loop has no bound
    // of its own: a caller may pass at most as many pressures as m_rows holds.
    CEquilIntTableEditor& Open(std::vector<double> pressures, bool absolute = false) {
        section_.m_rowCount = static_cast<std::uint16_t>(pressures.size());
        for (std::size_t i = 0; i < pressures.size(); ++i) section_.m_rows[i] = {5, pressures[i]};
        // The builder captures absolute by reference and sets grid_, so it has to run before this
        // function returns.
        dialog_ = std::make_unique<RecordingDialog>(res::IDD_TEST_EQUIL_GRID, [&](RecordingDialog& d) {
            grid_ = new CEquilIntTableEditor(&d, res::IDC_EQUIL_GRID, &section_, absolute);
            grid_->BindRowButtons(res::IDC_GRID_INSERT, res::IDC_GRID_DELETE, res::IDC_GRID_CLEAR, res::IDC_GRID_APPEND);
        });
        EXPECT_TRUE(dialog_->Open());
        return *grid_;
    }
    // Reads the section and not the grid, so a comparison shows what was stored and not what is
    // displayed.
    std::vector<double> Collect() const {
        std::vector<double> out;
        for (std::size_t i = 0; i < section_.m_rowCount; ++i) out.push_back(section_.m_rows[i].pressure);
        return out;
    }
    ui::HWND Grid() const { return dialog_->Item(res::IDC_EQUIL_GRID); }
    // Takes data indexes. Grid row 0 holds the headings and column 0 is no data column, so data
    // cell (0, 0) is grid cell (1, 1).
    std::u16string Shown(int row, int column) const { return grid_->GetGrid()->GetItemText(row + 1, column + 1); }
    // Types as a user would: click, text, Return. Pending messages are processed last so that the
    // section and the error state are up to date when the caller looks.
    void TypeInto(int row, int column, std::u16string_view text) {
        ui::test::ClickCell(Grid(), row + 1, column + 1);
        ui::test::TypeInGrid(Grid(), text);
        ui::test::PressKey(ui::VK_RETURN);
        ui::test::ProcessPending();
    }

    ScopedUnitChoices units_;
    LocaleScope locale_{"C"};
    CGasAdsAnalysisEquil section_{nullptr};
    std::unique_ptr<RecordingDialog> dialog_;
    CEquilIntTableEditor* grid_ = nullptr;
};

TEST_F(EquilGridTest, AppendAndInsertProposeFromTheNeighbours) {
    struct Case {
        std::vector<double> rows;
        int insertBefore;  // -1: append
        std::vector<double> after;
    };
    // An append after a rise goes halfway to 1: (0.5 + 1) / 2 = 0.75. After a fall, or a single
    // row, it halves the last pressure: 0.3 gives 0.15. An insert between two rows takes their
    // mean, (0.2 + 0.6) / 2 = 0.4, and one before the first row halves that row, 0.2 to 0.1.
    const Case cases[] = {
        {{1.0}, -1, {1.0, 0.5}},
        {{0.1, 0.5}, -1, {0.1, 0.5, 0.75}},
        {{0.5, 0.3}, -1, {0.5, 0.3, 0.15}},
        {{0.2, 0.6}, 1, {0.2, 0.4, 0.6}},
        {{0.2, 0.6}, 0, {0.1, 0.2, 0.6}},
    };
    for (const Case& c : cases) {
        CEquilIntTableEditor& grid = Open(c.rows);
        EXPECT_TRUE(c.insertBefore < 0 ? grid.AppendRow() : grid.InsertRow(c.insertBefore));
        const std::vector<double> got = Collect();
        ASSERT_EQ(got.size(), c.after.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.after[i], 1e-12) << i;
        // An appended row is the last one; an inserted row takes the index it was inserted before.
        const std::size_t added = c.insertBefore < 0 ? got.size() - 1 : static_cast<std::size_t>(c.insertBefore);
        EXPECT_EQ(section_.m_rows[added].interval, 5);
        EXPECT_EQ(grid.GetDataRowCount(), static_cast<int>(got.size()));
    }
}

TEST_F(EquilGridTest, TenRowsAtMostOneAtLeastAndClearLeavesTheDefaultRow) {
    CEquilIntTableEditor& grid = Open({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95});
    EXPECT_FALSE(grid.AppendRow());
    EXPECT_FALSE(grid.InsertRow(3));
    EXPECT_EQ(section_.m_rowCount, 10);
    // Grid row 2 is data row 1, so Delete removes 0.2 and 0.3 moves up into its place.
    ui::test::ClickCell(Grid(), 2, 1);
    ui::test::Click(dialog_->Item(res::IDC_GRID_DELETE));
    ui::test::ProcessPending();
    EXPECT_EQ(section_.m_rowCount, 9);
    EXPECT_DOUBLE_EQ(section_.m_rows[1].pressure, 0.3);

    grid.ClearRows();
    EXPECT_EQ(section_.m_rowCount, 1);
    EXPECT_EQ(section_.m_rows[0].interval, 5);
    EXPECT_DOUBLE_EQ(section_.m_rows[0].pressure, 1.0);
    EXPECT_EQ(grid.GetDataRowCount(), 1);
    // The one remaining row cannot be deleted, so the section is never left empty here.
    EXPECT_FALSE(grid.DeleteRow(0));
}

TEST_F(EquilGridTest, PressuresRiseThenFallAndNeverRepeatANeighbour) {
    struct Case {
        std::vector<double> rows;
        int row;
        std::u16string_view typed;
        bool accepted;
    };
    // The first case retypes the value already there: 0.1, 0.5, 0.9 rise and 0.6, 0.2 fall, so the
    // one turn at 0.9 is allowed. The fourth differs from its neighbour by only 1e-10 and is
    // refused like a true repeat.
    const Case cases[] = {
        {{0.1, 0.5, 0.9, 0.6, 0.2}, 3, u"0.6", true},
        {{0.1, 0.5, 0.3, 0.7}, 3, u"0.4", false},  // falls, then rises again
        {{0.1, 0.5}, 1, u"0.1", false},            // equal neighbours
        {{0.1, 0.5}, 1, u"0.1000000001", false},   // equal as shown
        {{0.2, 0.5}, 0, u"0.6", true},             // a fall only
    };
    for (const Case& c : cases) {
        CEquilIntTableEditor& grid = Open(c.rows);
        TypeInto(c.row, 0, c.typed);
        const auto* cell = dynamic_cast<const CVHNumericGridCell<double>*>(grid.GetGrid()->GetCell(c.row + 1, 1));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetErrorCode() == 0, c.accepted) << CStr(c.typed).ToUtf8();
        // A refused pressure is stored all the same and keeps the page from closing.
        EXPECT_EQ(grid.GetGrid()->HasCellErrors(), !c.accepted);
    }
    // Intervals are clamped to 1 to 10000 seconds and always accepted.
    CEquilIntTableEditor& grid = Open({0.5});
    // Data column 1 is the interval, column 0 the pressure.
    TypeInto(0, 1, u"30");
    EXPECT_EQ(section_.m_rows[0].interval, 30);
    EXPECT_FALSE(grid.GetGrid()->HasCellErrors());
}

TEST_F(EquilGridTest, AbsoluteModeShowsAndStoresMillimetresOverAThousand) {
    // A stored 0.2 is shown as 0.2 * 1000 = 200, and a typed 500 is stored as 500 / 1000 = 0.5.
    CEquilIntTableEditor& grid = Open({0.2}, true);
    EXPECT_EQ(Shown(0, 0), u"200.000000");
    EXPECT_EQ(grid.GetGrid()->GetItemText(0, 1), u"P (mmHg)");
    TypeInto(0, 0, u"500");
    EXPECT_DOUBLE_EQ(section_.m_rows[0].pressure, 0.5);
    // The same stored value, shown relative.
    grid.SetAbsoluteMode(false);
    // The leading column plus pressure and interval: the switch changes heading and scale, not the
    // layout.
    EXPECT_EQ(grid.GetGrid()->GetColumnCount(), 3);
    EXPECT_EQ(grid.GetGrid()->GetItemText(0, 1), u"P/Po");
    EXPECT_EQ(Shown(0, 0).substr(0, 5), u"0.500");
}

} // namespace
