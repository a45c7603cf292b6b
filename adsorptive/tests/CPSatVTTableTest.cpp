// The saturation-pressure table's grid on its own form: the rows it proposes, its row limits
// and the ascending pressures, driven through the grid as the user types.

#include "editor/tests/FieldTestSupport.h"

#include "adsorptive/CPsatVsTDC.h"
#include "adsorptive/editors/CPSatVTTable.h"
#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "platform/sys/ProgramFolder.h"
#include "resources/ids/AdsorptiveEditors.h"

#include <filesystem>

namespace {

// Puts a real table control on a dialog over `list_`, so a test can act through clicks and keys
// and then compare both the shown texts and the stored points.
class PsatGridTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        // The expected cell texts are the stored pressures, which holds only while the display
        // unit is mmHg.
        GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    }
    CPSatVTTable& Open(std::vector<std::pair<double, double>> points) {  // (T, P)
        list_.Clear();
        // The test data is written temperature first, whereas Add takes the pressure first.
        for (auto [t, p] : points) list_.Add(p, t);
        dialog_ = std::make_unique<RecordingDialog>(res::IDD_PSAT_TABLE, [&](RecordingDialog& d) {
            table_ = new CPSatVTTable(&d, res::IDC_PSAT_GRID, &list_);
            table_->BindRowButtons(res::IDC_PSAT_INSERT, res::IDC_PSAT_DELETE, 0, res::IDC_PSAT_APPEND);
        });
        // ASSERT_TRUE cannot be used here, as it returns without a value and this method returns a
        // reference.
        EXPECT_TRUE(dialog_->Open());
        return *table_;
    }
    ui::HWND Grid() const { return dialog_->Item(res::IDC_PSAT_GRID); }
    // Grid row 0 and column 0 are not data, column 0 holding the row numbers, so data cell (8, 0)
    // is grid cell (9, 1). Data column 0 is the pressure and 1 the temperature.
    std::u16string Shown(int row, int column) const { return table_->GetGrid()->GetItemText(row + 1, column + 1); }
    void Click(int id) {
        ui::test::Click(dialog_->Item(id));
        ui::test::ProcessPending();
    }
    // Return commits the typed text. The pending messages are then handled, so the list and the
    // error code are up to date when this returns.
    void TypeInto(int row, int column, std::u16string_view text) {
        ui::test::ClickCell(Grid(), row + 1, column + 1);
        ui::test::TypeInGrid(Grid(), text);
        ui::test::PressKey(ui::VK_RETURN);
        ui::test::ProcessPending();
    }
    int ErrorOf(int row, int column) const {
        const auto* cell = dynamic_cast<const CVHNumericGridCell<double>*>(table_->GetGrid()->GetCell(row + 1, column + 1));
        // -1 means the cell is not a numeric one, which keeps it apart from 0, a cell without an
        // error.
        return cell ? cell->GetErrorCode() : -1;
    }

    ScopedUnitChoices units_;
    LocaleScope locale_{"C"};
    // Declared before the dialog and therefore destroyed after it: the table in the dialog holds a
    // pointer to this list.
    CPsatVsTDC list_;
    std::unique_ptr<RecordingDialog> dialog_;
    CPSatVTTable* table_ = nullptr;
};

TEST_F(PsatGridTest, AppendExtrapolatesTheLastTwoPointsUpToTenRows) {
    CPsatVsTDC defaults;
    std::vector<std::pair<double, double>> nine;
    // Skips the first of the ten default points, which leaves room for one more row and keeps
    // 903.122 as the last pressure.
    for (std::size_t i = 0; i < 9; ++i) nine.emplace_back(defaults.GetTemperature(i + 1), defaults.GetPressure(i + 1));
    CPSatVTTable& table = Open(nine);
    EXPECT_EQ(table.GetDataRowCount(), 9);
    EXPECT_EQ(Shown(8, 0), u"903.122");
    // The first row is selected, yet the new row must come at the end.
    ui::test::ClickCell(Grid(), 1, 1);
    Click(res::IDC_PSAT_APPEND);
    ASSERT_EQ(list_.GetCount(), 10u);
    // The last step is repeated: 903.122 + 49.854 = 952.976, and 78.85 + 0.5 = 79.35.
    EXPECT_NEAR(list_.GetPressure(9), 952.976, 1e-9);
    EXPECT_NEAR(list_.GetTemperature(9), 79.35, 1e-9);
    EXPECT_EQ(Shown(9, 0), u"952.976");
    EXPECT_EQ(table.GetGrid()->GetItemText(10, 0), u"   10");
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::test::GrabFramedPng(dialog_->GetHandle(), (folder / "PsatTableEditor.png").string()));
    // The tenth row is the last: append and insert are refused.
    EXPECT_FALSE(table.AppendRow());
    EXPECT_FALSE(table.InsertRow(0));
    EXPECT_EQ(list_.GetCount(), 10u);
}

TEST_F(PsatGridTest, InsertProposesFromTheNeighboursAndDeleteStopsAtTwo) {
    CPSatVTTable& table = Open({{76.0, 700.0}, {77.0, 750.0}});
    ui::test::ClickCell(Grid(), 1, 1);
    Click(res::IDC_PSAT_INSERT);  // in front
    ASSERT_EQ(list_.GetCount(), 3u);
    // In front of the first row the step is taken backwards: 700 - 50 = 650 and 76 - 1 = 75.
    EXPECT_DOUBLE_EQ(list_.GetPressure(0), 650.0);
    EXPECT_DOUBLE_EQ(list_.GetTemperature(0), 75.0);
    EXPECT_EQ(Shown(0, 0), u"650.000");

    // Between rows 1 and 2: the means.
    EXPECT_TRUE(table.InsertRow(2));
    EXPECT_DOUBLE_EQ(list_.GetPressure(2), 725.0);
    EXPECT_DOUBLE_EQ(list_.GetTemperature(2), 76.5);
    EXPECT_EQ(table.GetGrid()->GetItemText(4, 0), u"    4");

    // Deletes down to two points, no further.
    EXPECT_TRUE(table.DeleteRow(0));
    EXPECT_TRUE(table.DeleteRow(0));
    EXPECT_FALSE(table.DeleteRow(0));
    EXPECT_EQ(list_.GetCount(), 2u);
    EXPECT_EQ(table.GetDataRowCount(), 2);
}

TEST_F(PsatGridTest, ProposedPointsForSmallTablesAndTheEnds) {
    struct Case {
        std::vector<std::pair<double, double>> points;  // (T, P)
        int position;
        double pressure, temperature;
    };
    // A lone point is followed by one 0.1 higher at the same temperature. In the third case the
    // backward step gives 0.2 - 0.3 = -0.1, raised to 0.1, and 1 - 2 = -1, replaced by half of 1.
    // In the fourth, 9e5 + 8e5 and 990 + 90 are cut to the upper limits.
    const Case cases[] = {
        {{}, 0, 0.1, 0.0},
        {{{77.0, 700.0}}, 1, 700.1, 77.0},
        {{{1.0, 0.2}, {3.0, 0.5}}, 0, 0.1, 0.5},          // Pmin below, T0/2 below 0
        {{{900.0, 1e5}, {990.0, 9e5}}, 2, 999999.0, 999.0},  // Pmax and Tmax above
    };
    for (const Case& c : cases) {
        CPsatVsT list;
        for (auto [t, p] : c.points) list.Add(p, t);
        // No parent window is given: proposing a point needs only the list.
        CPSatVTTable table(nullptr, 100, &list);
        double p = 0.0, t = 0.0;
        table.NewPointAt(c.position, p, t);
        EXPECT_DOUBLE_EQ(p, c.pressure) << c.points.size();
        EXPECT_DOUBLE_EQ(t, c.temperature) << c.points.size();
        // The proposed point is also inserted, not merely returned.
        EXPECT_EQ(list.GetCount(), c.points.size() + 1);
        EXPECT_DOUBLE_EQ(list.GetPressure(static_cast<std::size_t>(c.position)), p);
    }
}

TEST_F(PsatGridTest, OnePointIsShownWithASecondAndPressuresStayAscending) {
    Open({{77.0, 700.0}});
    // Opening the table already added the second point, here 0.1 higher in both values, unlike
    // NewPointAt, which keeps the temperature.
    ASSERT_EQ(list_.GetCount(), 2u);
    EXPECT_DOUBLE_EQ(list_.GetPressure(1), 700.1);
    EXPECT_DOUBLE_EQ(list_.GetTemperature(1), 77.1);
    EXPECT_EQ(Shown(1, 0), u"700.100");

    // A pressure equal to the next row's is refused but stored (red, OK off); a smaller one clears it.
    TypeInto(0, 0, u"700.1");
    EXPECT_EQ(ErrorOf(0, 0), CVHNumericGridCell<double>::kRefusedByOwner);
    EXPECT_DOUBLE_EQ(list_.GetPressure(0), 700.1);
    EXPECT_TRUE(table_->GetGrid()->HasCellErrors());
    TypeInto(0, 0, u"600");
    EXPECT_EQ(ErrorOf(0, 0), 0);
    EXPECT_DOUBLE_EQ(list_.GetPressure(0), 600.0);
    EXPECT_FALSE(table_->GetGrid()->HasCellErrors());
    // Any temperature goes.
    TypeInto(1, 1, u"12");
    EXPECT_EQ(ErrorOf(1, 1), 0);
    EXPECT_DOUBLE_EQ(list_.GetTemperature(1), 12.0);
}

} // namespace
