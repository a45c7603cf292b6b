// Numeric grid columns and cells in a real grid: a pressure column (limits checked, a typed zero
// is an error) and a blank-when-zero column, edited by typing and ending the edit as the user does.

#include "FieldTestSupport.h"

#include "editor/grid/CVHGridField.h"
#include "editor/grid/CVHGridSubEditor.h"
#include "editor/grid/CVHNumericGridCell.h"
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "resources/ids/EditorGrid.h"

namespace {

constexpr int kNumGrid = 1500;
using NumCell = CVHNumericGridCell<double>;

// Column 0: pressures in mmHg (0.1 to 999999 as shown), refused by the table above 900.
// Column 1: the same quantity, blank when zero.
class NumericTable : public CVHGridSubEditor {
public:
    NumericTable(CVHFieldContainerBase* parent, std::vector<std::pair<double, double>> rows)
        : CVHGridSubEditor(parent, kNumGrid), values(std::move(rows)) {}
    void FillGrid() override {
        CVHGridField& g = *GetGrid();
        AddGridColumn(0, u"Po (%Unit)", u"From %min to %max %Unit", DPoPress::Descriptor(), g);
        AddGridColumn(1, u"Extra", u"", DPoPress::Descriptor(), g);
        for (int r = 0; r < static_cast<int>(values.size()); ++r) {
            CreateNumericGridCell(r, 0, g, values[r].first, false);
            CreateNumericGridCell(r, 1, g, values[r].second, true);
        }
        WriteRowNumbers();
    }
    bool ValidateCell(int, int column, const CStr& text) override {
        std::size_t end = 0;
        double p = 0.0;
        return column != 0 || (DPoPress::Descriptor().format.ParseNumber(text, end, p) && p <= 900.0);
    }
    void StoreCell(int row, int column, const CStr& text) override { stored.push_back({row, column, text}); }

    struct Stored {
        int row, column;
        CStr text;
    };
    std::vector<std::pair<double, double>> values;
    std::vector<Stored> stored;
};

class NumericGridTest : public FieldTest {
protected:
    NumericTable& Open(std::vector<std::pair<double, double>> rows) {
        dialog_ = std::make_unique<RecordingDialog>(res::IDD_TEST_TABLE, [&](RecordingDialog& d) {
            table_ = new NumericTable(&d, std::move(rows));
        });
        EXPECT_TRUE(dialog_->Open());
        return *table_;
    }
    ui::HWND Grid() const { return dialog_->Item(kNumGrid); }
    CVHGridField& Field() const { return *table_->GetGrid(); }
    NumCell* Cell(int row, int column) const { return dynamic_cast<NumCell*>(Field().GetCell(row + 1, column + 1)); }
    void TypeInto(int row, int column, std::u16string_view text) {
        ui::test::ClickCell(Grid(), row + 1, column + 1);
        if (text.empty()) {
            // An emptied cell: open its editor on what it shows and cut it all.
            ui::test::ClickCell(Grid(), row + 1, column + 1, true);
            ui::test::PressKey('A', ui::test::kCtrl);
            ui::test::PressKey('X', ui::test::kCtrl);
        } else {
            ui::test::TypeInGrid(Grid(), text);
        }
        ui::test::PressKey(ui::VK_RETURN);
        ui::test::ProcessPending();
    }

    ScopedUnitChoices units_;
    LocaleScope locale_{"C"};
    std::unique_ptr<RecordingDialog> dialog_;
    NumericTable* table_ = nullptr;
};

TEST_F(NumericGridTest, HeadingsAndHintsShowTheUnitAndLimitsInTheCurrentUnit) {
    GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    Open({{760.0, 0.0}});
    CStr hint;
    Field().FindColumnInfo(1)->GetHint(hint);
    EXPECT_EQ(Field().GetItemText(0, 1), u"Po (mmHg)");
    EXPECT_EQ(hint, CStr(u"From 0.100 to 999999.000 mmHg"));
    EXPECT_EQ(Field().GetItemFormat(0, 2), 0x2011u);
    EXPECT_EQ(Field().GetItemFormat(1, 1), 0x826u);
    EXPECT_EQ(Field().GetItemText(1, 1), u"760.000");
    EXPECT_EQ(Field().GetItemText(1, 2), u"");  // blank zero

    // A unit change re-formats the values and the headings; the hint follows.
    GetUnitSelectionGasPressure()->SelectByLabel(u"kPa");
    NotifyUnitSelectionChanged();
    ui::test::ProcessPending();
    Field().FindColumnInfo(1)->GetHint(hint);
    EXPECT_EQ(Field().GetItemText(0, 1), u"Po (kPa)");
    EXPECT_EQ(hint.Str().find(u"From 0.0"), 0u) << hint.ToUtf8();
    EXPECT_NE(hint.Str().find(u" kPa"), std::u16string::npos) << hint.ToUtf8();
    EXPECT_EQ(Field().GetItemText(1, 1).substr(0, 6), u"101.32");
}

TEST_F(NumericGridTest, TypedTextsAreParsedLimitedAndCheckedByTheTable) {
    GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    struct Case {
        std::u16string_view typed;
        int error;       // the cell's code afterwards
        double value;    // the value it holds afterwards
        bool stored;     // whether the table was given the text
    };
    const Case cases[] = {
        {u"500", 0, 500.0, true},
        {u"0.05", NumCell::kNotAcceptable, 500.0, false},  // below 0.1: the old value stays
        {u"1.2.3", NumCell::kMalformed, 500.0, false},     // the parser stopped inside it
        {u"1000000", NumCell::kNotAcceptable, 500.0, false},  // above 999999
        {u"", NumCell::kEmptyNotAllowed, 500.0, false},
        {u"950", NumCell::kRefusedByOwner, 950.0, true},   // stored, then refused by the table
        {u"12x", 0, 12.0, true},                           // the letter never reaches the cell
    };
    Open({{760.0, 0.0}});
    for (const Case& c : cases) {
        table_->stored.clear();
        TypeInto(0, 0, c.typed);
        const NumCell* cell = Cell(0, 0);
        ASSERT_NE(cell, nullptr);
        const std::string what = CStr(c.typed).ToUtf8();
        EXPECT_EQ(cell->GetErrorCode(), c.error) << what;
        EXPECT_DOUBLE_EQ(cell->GetValue(), c.value) << what;
        EXPECT_EQ(!table_->stored.empty(), c.stored) << what;
        EXPECT_EQ(ui::test::ReadCell(Grid(), 1, 1).background, c.error ? 0x0000FFul : 0xFFFFFFul) << what;
        EXPECT_EQ(Field().HasCellErrors(), c.error != 0) << what;
    }
    ASSERT_FALSE(table_->stored.empty());
    EXPECT_EQ(table_->stored.back().text, CStr(u"12.000"));  // the table gets the value as shown

    // Blank when zero: an emptied cell holds 0 and shows nothing.
    TypeInto(0, 1, u"5");
    EXPECT_DOUBLE_EQ(Cell(0, 1)->GetValue(), 5.0);
    TypeInto(0, 1, u"");
    EXPECT_EQ(Cell(0, 1)->GetErrorCode(), 0);
    EXPECT_DOUBLE_EQ(Cell(0, 1)->GetValue(), 0.0);
    EXPECT_EQ(Field().GetItemText(1, 2), u"");
}

TEST_F(NumericGridTest, AReplacedColumnDescriptionReformatsItsCells) {
    GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    Open({{760.0, 0.0}, {0.5, 0.0}});
    CVHGridField& g = Field();
    // Column 0 becomes a unitless factor (7 decimals, 0.0000001 to 1): the cells take the new
    // format at once, and the one above the new limits is marked.
    g.SetColumnInfo(1, new CVHColumnInfo<double>(1, u"Factor", u"", DDCF::Descriptor()));
    const auto* info = dynamic_cast<const CVHColumnInfo<double>*>(g.FindColumnInfo(1));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Cell(0, 0)->GetValueFormat(), &info->GetDesc());
    EXPECT_EQ(Cell(1, 0)->GetValueFormat(), &info->GetDesc());
    EXPECT_EQ(g.GetItemText(2, 1), u"0.5000000");
    EXPECT_EQ(Cell(1, 0)->GetErrorCode(), 0);
    EXPECT_EQ(Cell(0, 0)->GetErrorCode(), NumCell::kNotAcceptable);
    EXPECT_DOUBLE_EQ(Cell(0, 0)->GetValue(), 760.0);
    EXPECT_EQ(g.GetItemText(1, 2), u"");  // the other column is untouched

    // The old description is gone: a unit change re-formats through the new one only.
    GetUnitSelectionGasPressure()->SelectByLabel(u"kPa");
    NotifyUnitSelectionChanged();
    ui::test::ProcessPending();
    EXPECT_EQ(g.GetItemText(2, 1), u"0.5000000");
    EXPECT_EQ(g.GetItemText(0, 1), u"Factor");
    EXPECT_EQ(g.GetItemText(0, 2), u"Extra");

    // Removing the description leaves the cells with no format: any text is taken as it is.
    g.SetColumnInfo(1, nullptr);
    EXPECT_EQ(g.FindColumnInfo(1), nullptr);
    EXPECT_EQ(Cell(1, 0)->GetValueFormat(), nullptr);
    EXPECT_EQ(g.GetItemText(2, 1), u"0.5000000");
}

TEST_F(NumericGridTest, ColumnsAreAddedInOrderAndCellsNeverShrinkTheGrid) {
    Open({});
    CVHGridField& g = Field();
    ASSERT_EQ(g.GetColumnCount(), 3);
    // Column 3 before 2 is refused, nothing changes.
    EXPECT_EQ(AddGridColumn(3, u"Late", u"", DPoPress::Descriptor(), g), nullptr);
    EXPECT_EQ(g.GetColumnCount(), 3);
    EXPECT_EQ(g.FindColumnInfo(4), nullptr);

    // A cell well below the last row adds the rows up to it.
    ASSERT_EQ(g.GetRowCount(), 1);
    EXPECT_TRUE(CreateNumericGridCell(4, 0, g, 1.0, false));
    EXPECT_EQ(g.GetRowCount(), 6);
    // A cell above the last row leaves the count as it is.
    EXPECT_TRUE(CreateNumericGridCell(1, 1, g, 2.0, false));
    EXPECT_EQ(g.GetRowCount(), 6);
    // Row 5 is the last row: one more row.
    EXPECT_TRUE(CreateNumericGridCell(4, 1, g, 3.0, false));
    EXPECT_EQ(g.GetRowCount(), 6);
    EXPECT_TRUE(CreateNumericGridCell(5, 1, g, 3.0, false));
    EXPECT_EQ(g.GetRowCount(), 7);
    // The heading row takes a fixed cell; a column without a description is refused nowhere,
    // but its cells accept any text.
    EXPECT_TRUE(CreateNumericGridCell(-1, 0, g, 0.0, true));
    ASSERT_NE(Cell(-1, 0), nullptr);
    EXPECT_TRUE(Cell(-1, 0)->IsFixed());
    EXPECT_FALSE(CreateNumericGridCell(0, 7, g, 1.0, false));  // no such column
}

} // namespace
