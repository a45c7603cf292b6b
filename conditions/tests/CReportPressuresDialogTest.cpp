// The report pressures dialogs on their templates, driven through their controls: the range
// pair, one report's check column with its two buttons, the BET form's switch for the
// interpolation table, and the standard pressure sets merged into that table.

#include "editor/tests/FieldTestSupport.h"

#include "PointReports.h"
#include "conditions/CPressureTable.h"
#include "conditions/editors/CPressureRangeSubEditor.h"
#include "conditions/editors/CReportInterpTableSubEditor.h"
#include "conditions/editors/CReportPressuresDialog.h"
#include "conditions/editors/IReportPressureOptions.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/grid/CVHGridField.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "platform/sys/ProgramFolder.h"
#include "report/model/CPressureRange.h"
#include "resources/ids/ConditionsEditors.h"

#include <filesystem>

namespace {

// Has to be an id that the standard report list holds, since the check column test looks up its
// position there and stops if none is found.
constexpr std::uint16_t kBetId = 103;

// Hands the dialog a points table and nothing else. The pointer is borrowed: whoever builds the
// options keeps the table alive while a dialog uses them.
class TableReportOptions : public IReportPressureOptions {
public:
    explicit TableReportOptions(CPressureTableBase* table) : table_(table) {}
    CPressureTableBase* GetReportPressureTable() override { return table_; }
    bool IsHighRange() const override { return false; }

private:
    CPressureTableBase* table_;
};

class ReportPressuresTest : public FieldTest {
protected:
    // The base set-up runs first. Choosing mmHg then lets the absolute case type plain numbers:
    // 600 typed into the field is expected back as 600.0 in the range.
    void SetUp() override {
        FieldTest::SetUp();
        GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    }
    // Collected points: absolute pressure, relative pressure, quantity.
    CPressureTable& Points(std::vector<double> relative) {
        // Replaces the fixture's table, so a reference from an earlier call no longer holds. A
        // relative pressure of 0.05 becomes the row 38, 0.05, 5, taking 760 as the saturation
        // pressure.
        points_ = std::make_unique<CPressureTable>(StandardReports());
        for (double p : relative) {
            CPressureData row(p * 760.0, p, p * 100.0);
            points_->InsertRow(row, points_->GetCount());
        }
        return *points_;
    }
    // Sets only the relative pressure, column 1, and leaves the rest of each row as CPressureData
    // builds it. Rows are appended in the order given, sorted or not, because the merge cases need
    // tables that fall as well as rise. An empty list gives a table without rows.
    std::unique_ptr<CPressureTable> Interp(std::vector<double> relative) {
        auto table = std::make_unique<CPressureTable>(StandardReports());
        for (double p : relative) {
            CPressureData row;
            row.Values.Columns[1] = p;
            table->InsertRow(row, table->GetCount());
        }
        return table;
    }
    // Reads column 1 in row order, so comparing the result checks where the rows stand as well as
    // their values.
    static std::vector<double> Relative(const CPressureTableBase& table) {
        std::vector<double> out;
        for (std::uint16_t r = 0; r < table.GetCount(); ++r) out.push_back(table.GetRow(r).Values.Columns[1]);
        return out;
    }
    static ui::Window* Item(ui::Dialog& d, int id) { return ui::FromHandle(d.GetDlgItemHandle(id)); }
    // The user's way: focus on the field, then its new text.
    static void TypeInto(ui::Dialog& d, int id, std::u16string_view text) {
        ui::test::Focus(d.GetDlgItemHandle(id));
        Item(d, id)->SetWindowText(text);
        // Lets pending messages run, so that the caller sees the error codes as they are after the
        // new text.
        ui::test::ProcessPending();
    }
    // A control that is absent counts as not enabled, so a false answer alone does not prove that
    // the control exists.
    static bool Enabled(ui::Dialog& d, int id) { return Item(d, id) && Item(d, id)->IsWindowEnabled(); }
    static bool Visible(ui::Dialog& d, int id) { return Item(d, id) && Item(d, id)->IsWindowVisible(); }

    CScopedOptionFlags flags_;
    ScopedUnitChoices units_;
    LocaleScope locale_{"C"};
    std::unique_ptr<CPressureTable> points_;
};

// Passing no options leaves the dialog without a points editor, and only the range pair works.
// Both kinds of range are run: mode 1 is relative and ends at 1.0, mode 0 is absolute and ends at
// 380000.
TEST_F(ReportPressuresTest, WithoutOptionsOnlyTheRangeIsEditedAndItsLimitsStayInOrder) {
    struct Case {
        std::int16_t mode;
        double maximum;
    };
    for (const Case c : {Case{1, 1.0}, Case{0, 380000.0}}) {
        CPressureRange range(c.mode ? 0.05 : 10.0, c.mode ? 0.3 : 500.0, c.mode);
        CReportPressuresDialog dialog(nullptr, res::IDD_REPORT_PRESSURES, nullptr, kBetId, CStr(u"BET"), &range);
        // The editors exist once the dialog is constructed, so the fields' limits can be checked
        // before a window is opened.
        CPressureRangeSubEditor& pair = *dialog.GetRangeEditor();
        EXPECT_EQ(dialog.GetPointsEditor(), nullptr);
        for (CVHNumericEditField* field : {pair.GetLowerField(), pair.GetUpperField()}) {
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->GetMinimum(), 0.0) << c.mode;
            EXPECT_EQ(field->GetMaximum(), c.maximum) << c.mode;
        }
        // The answer is registered before RunModal, because that call does not return until the
        // dialog closes; the checks inside run while it is open.
        script_.AnswerDialog([&](ui::Dialog& d) {
            EXPECT_EQ(d.GetWindowText(), u"BET Report Pressures");
            // The template still has the grid and its two buttons, but with no table behind them
            // they must be disabled.
            for (int id : {res::IDC_REPORT_POINTS_GRID, res::IDC_REPORT_POINTS_SET, res::IDC_REPORT_POINTS_CLEAR})
                EXPECT_FALSE(Enabled(d, id)) << id;
            if (c.mode == 0) {
                EXPECT_EQ(Item(d, res::IDC_RANGE_UPPER_UNIT)->GetWindowText(), u"mmHg");
            }
            // A lower limit above the upper one is the changed field's error, and OK is refused.
            const std::u16string above = c.mode ? u"0.5" : u"600";
            TypeInto(d, res::IDC_RANGE_LOWER, above);
            EXPECT_EQ(pair.GetLowerField()->GetErrorCode(), CVHMinMaxSubEditor<double>::kOrderError);
            EXPECT_TRUE(dialog.HasErrors());
            // Raising the upper limit past it puts both right.
            TypeInto(d, res::IDC_RANGE_UPPER, c.mode ? u"0.9" : u"900");
            // Only the upper field was typed into, yet the lower field's error has to go: the
            // order check covers the pair, and 0.5 now lies below 0.9.
            EXPECT_EQ(pair.GetLowerField()->GetErrorCode(), 0);
            EXPECT_FALSE(dialog.HasErrors());
            ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
        });
        EXPECT_TRUE(dialog.RunModal());
        // Read after the dialog has closed with OK, so this shows that both typed limits reached
        // the caller's range.
        EXPECT_DOUBLE_EQ(range.GetLowerLimit(), c.mode ? 0.5 : 600.0);
        EXPECT_DOUBLE_EQ(range.GetUpperLimit(), c.mode ? 0.9 : 900.0);
        // Without this check a dialog that never came up would leave the expectations in the
        // lambda unrun and unnoticed.
        EXPECT_TRUE(script_.Done());
    }
}

TEST_F(ReportPressuresTest, OneReportsCheckColumnIsShownAndItsButtonsSetOrClearEveryRow) {
    CPressureTable& points = Points({0.05, 0.1, 0.2});
    TableReportOptions options(&points);
    // The report's position in the list is also its bit in each row's AssignedMask and its offset
    // among the check columns. The assertion comes before the cast because a negative position
    // would turn into a large unsigned number.
    const int bit = points.GetReportList().IndexOfId(kBetId);
    ASSERT_GE(bit, 0);
    const auto b = static_cast<std::uint16_t>(bit);
    // Table rows count from 0 and grid rows from 1, so this mark is looked for in grid row 2
    // below.
    points.GetRow(1).SetAssigned(b, true);
    CPressureRange range;
    CReportPressuresDialog dialog(nullptr, res::IDD_REPORT_PRESSURES, &options, kBetId, CStr(u"BET"), &range);
    CReportPressuresSubEdit& grid = *dialog.GetPointsEditor();
    script_.AnswerDialog([&](ui::Dialog& d) {
        const ui::HWND hwnd = d.GetDlgItemHandle(res::IDC_REPORT_POINTS_GRID);
        const int first = grid.GetFirstReportColumn() + 1;  // grid column of the first check column
        const int count = points.GetReportList().GetCount();
        // Each report keeps its column in the grid; the others are hidden by a width of 0. That is
        // why the wanted column is addressed as first + bit and not simply as first.
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(grid.GetGrid()->GetColumnWidth(first + i), i == bit ? 5 * grid.GetWidthUnit() : 0) << i;
        // The columns before the checks show collected data, which this dialog must not let the
        // user change.
        for (int c = 1; c < first; ++c) EXPECT_TRUE(grid.GetGrid()->GetItemState(1, c) & ui::kCellReadOnly) << c;
        EXPECT_TRUE(ui::test::ReadCell(hwnd, 2, first + bit).checked);

        ui::test::Click(d.GetDlgItemHandle(res::IDC_REPORT_POINTS_SET));
        // The button writes into the table itself, so the rows are already marked while the dialog
        // is still open.
        for (std::uint16_t r = 0; r < 3; ++r) EXPECT_TRUE(points.GetRow(r).IsAssigned(b)) << r;
        EXPECT_TRUE(dialog.IsModified());
        // The column is still the only one shown after the reload.
        EXPECT_EQ(grid.GetGrid()->GetColumnWidth(first + bit), 5 * grid.GetWidthUnit());
        // Clearing also takes away the mark that row 1 had before the dialog opened. The cell is
        // read as well, to show that the grid follows the table.
        ui::test::Click(d.GetDlgItemHandle(res::IDC_REPORT_POINTS_CLEAR));
        for (std::uint16_t r = 0; r < 3; ++r) EXPECT_FALSE(points.GetRow(r).IsAssigned(b)) << r;
        EXPECT_FALSE(ui::test::ReadCell(hwnd, 1, first + bit).checked);
        // One row by its check cell; no other report's bit moves.
        ui::test::ClickCell(hwnd, 3, first + bit);
        EXPECT_TRUE(points.GetRow(2).IsAssigned(b));
        // Masks out the tested report's bit and expects nothing to remain, so setting, clearing
        // and clicking have left the other reports alone.
        for (std::uint16_t r = 0; r < 3; ++r) EXPECT_EQ(points.GetRow(r).AssignedMask & ~(1u << b), 0u) << r;
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
    });
    EXPECT_TRUE(dialog.RunModal());
    EXPECT_TRUE(script_.Done());
}

// The range's mode picks the kind of interpolation table: mode 1 gives relative pressures, mode 0
// absolute ones. The check box then decides whether that table can be edited.
TEST_F(ReportPressuresTest, BETCheckBoxSwitchesTheInterpolationTableOfTheRangesKind) {
    CPressureTable& points = Points({0.05, 0.1, 0.2, 0.3});
    TableReportOptions options(&points);
    struct Case {
        std::int16_t mode;
        EPTableKind kind;
    };
    for (const Case c : {Case{1, PTableRelativeInterp}, Case{0, PTableAbsoluteInterp}}) {
        CPressureRange range(0.0, c.mode ? 1.0 : 760.0, c.mode);
        auto interp = Interp({});
        // The dialog writes this flag through the pointer at the moment of the click, not on OK;
        // the checks below read it while the dialog is open.
        std::uint16_t use = 0;
        CReportPressuresDialogBET dialog(nullptr, res::IDD_REPORT_PRESSURES_BET, &options, kBetId, CStr(u"BET"), &range,
                                         interp.get(), &use);
        ASSERT_NE(dialog.GetInterpEditor(), nullptr);
        EXPECT_EQ(dialog.GetInterpEditor()->GetKind(), c.kind);
        script_.AnswerDialog([&](ui::Dialog& d) {
            // These four follow the check box in both modes. The button for standard pressures is
            // tested apart, as it is visible only for a relative range.
            const int table[] = {res::IDC_INTERP_GRID, res::IDC_GRID_APPEND, res::IDC_GRID_INSERT, res::IDC_GRID_DELETE};
            for (int id : table) EXPECT_FALSE(Enabled(d, id)) << id;
            EXPECT_EQ(Visible(d, res::IDC_ADD_STANDARD), c.mode != 0);
            EXPECT_FALSE(Enabled(d, res::IDC_ADD_STANDARD));
            EXPECT_TRUE(dialog.GetInterpEditor()->IsReadOnly());
            ui::test::Click(d.GetDlgItemHandle(res::IDC_INTERPOLATE));
            EXPECT_EQ(use, 1);
            for (int id : table) EXPECT_TRUE(Enabled(d, id)) << id;
            EXPECT_EQ(Enabled(d, res::IDC_ADD_STANDARD), c.mode != 0);
            EXPECT_FALSE(dialog.GetInterpEditor()->IsReadOnly());
            // The question opens from inside the click, so its answer must be registered before
            // the button is pressed. The absolute case skips this, since its button is hidden.
            if (c.mode != 0) {
                // Five points (the preset) through the question; then a shot of the dialog.
                script_.AnswerDialog([](ui::Dialog& q) {
                    // Confirms the preset before OK is pressed, so the five pressures that follow
                    // come from the preset and not from a choice made here.
                    EXPECT_EQ(ui::FromHandle(q.GetDlgItemHandle(11464))->SendMessage(ui::BM_GETCHECK), ui::BST_CHECKED);
                    ui::test::Click(q.GetDlgItemHandle(ui::IDOK));
                });
                ui::test::Click(d.GetDlgItemHandle(res::IDC_ADD_STANDARD));
                EXPECT_EQ(Relative(*interp), (std::vector<double>{0.06, 0.08, 0.12, 0.16, 0.2}));
                EXPECT_EQ(dialog.GetInterpEditor()->GetDataRowCount(), 5);
                const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
                std::filesystem::create_directories(folder);
                EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (folder / "ReportPressuresBET.png").string()));
            }
            // A second click switches the table off again; the flag goes back to 0 at once, and
            // the grid is disabled although it may now hold rows.
            ui::test::Click(d.GetDlgItemHandle(res::IDC_INTERPOLATE));
            EXPECT_EQ(use, 0);
            EXPECT_FALSE(Enabled(d, res::IDC_INTERP_GRID));
            // Leaving by Cancel makes RunModal answer false, unlike the OK path of the other
            // tests.
            ui::test::Click(d.GetDlgItemHandle(ui::IDCANCEL));
        });
        EXPECT_FALSE(dialog.RunModal());
        EXPECT_TRUE(script_.Done()) << c.mode;
    }
}

TEST_F(ReportPressuresTest, StandardSetsMergeIntoTheRisingRun) {
    struct Case {
        const char* name;
        std::vector<double> before;
        EnumSurfaceArea set;
        std::vector<double> after;
    };
    // New pressures go only into the rising run that starts at row 0. For 0.1, 0.4, 0.25 the run
    // ends at 0.4: 0.01, 0.03, 0.06 and 0.08 go in front, 0.1 is already held, and 0.25 stays
    // last. A value within 1e-9 of an existing one is not added, and the existing number is kept.
    const Case cases[] = {
        {"set 3 into an empty table", {}, SurfaceAreaFivePoint, {0.06, 0.08, 0.12, 0.16, 0.2}},
        {"set 2 keeps the 0.08 it holds", {0.08, 0.5}, SurfaceAreaThreePoint, {0.08, 0.14, 0.2, 0.5}},
        {"the default row is replaced", {1e-9}, SurfaceAreaSinglePoint, {0.3}},
        {"one row: below it", {0.5}, SurfaceAreaThreePoint, {0.08, 0.14, 0.2, 0.5}},
        {"one row: equal within 1e-9", {0.3 + 5e-10}, SurfaceAreaSinglePoint, {0.3 + 5e-10}},
        {"after the peak, not into the fall", {0.1, 0.4, 0.25}, SurfaceAreaFiveLowPoint, {0.01, 0.03, 0.06, 0.08, 0.1, 0.4, 0.25}},
        {"a run of row 0 only: above it goes after row 0", {0.2, 0.1}, SurfaceAreaSinglePoint, {0.2, 0.3, 0.1}},
        {"set 0 adds nothing", {0.2}, SurfaceAreaNone, {0.2}},
    };
    for (const Case& c : cases) {
        auto table = Interp(c.before);
        // Stays null until the callback has built the editor, which needs the dialog as its
        // parent.
        CReportInterpTableSubEditor* editor = nullptr;
        RecordingDialog dialog(res::IDD_REPORT_PRESSURES_BET, [&](RecordingDialog& d) {
            editor = new CReportInterpTableSubEditor(table.get(), &d, PTableRelativeInterp);
        });
        ASSERT_TRUE(dialog.Open());
        editor->MergeStandardPressures(c.set);
        EXPECT_EQ(Relative(*table), c.after) << c.name;
        // The editor's own row count has to follow the table, or the grid would show a state from
        // before the merge.
        EXPECT_EQ(editor->GetDataRowCount(), static_cast<int>(c.after.size())) << c.name;
        // Merged rows carry a pressure only: column 3 stays 0 and no report is assigned to them.
        for (std::uint16_t r = 0; r < table->GetCount(); ++r) {
            const CPressureData& row = table->GetRow(r);
            EXPECT_EQ(row.Values.Columns[3], 0.0) << c.name;
            EXPECT_EQ(row.AssignedMask, 0u) << c.name;
        }
        // Closes this case's window while its table still exists; the table is declared before the
        // dialog and so also outlives it.
        dialog.DestroyWindow();
    }
}

} // namespace
