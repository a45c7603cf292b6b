// The graph-axis sub-editor on real widgets: the automatic box governs the two edits, unit
// controls are bound only where the dialog has them, the scale radio only on request, and the
// min/max order check only for formats that do not show scientific notation.
#include "reporteditors/CGraphAxisSubEditor.h"

#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/tests/FieldTestSupport.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "report/model/CGraphAxisOptions.h"
#include "report/model/CReportOptionsBase.h"
#include "reporteditors/CReportSelectDlg.h"
#include "resources/ids/ReportEditors.h"

#include <memory>

namespace {

// Puts two axis groups on one test dialog, each bound to its own options object, then clicks the
// real controls and reads back window states and option fields. Each test starts with Open,
// because the dialog and both editor pointers are empty until then. Open takes the number format
// of the bare group only; the other group is always built on a pore width. SetUp installs the
// report select dialog before anything is opened, and TearDown closes the dialog before it clears
// the static hooks.
class GraphAxisSubEditorTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        InstallReportSelectDialog();
    }
    void TearDown() override {
        // Members outlive TearDown, so without this reset the dialog would be destroyed only after
        // the base fixture had been torn down.
        dialog.reset();
        SetGraphAxisSubEditorMaker(nullptr);
        CReportOptionsBase::SetReportSelectDialog(nullptr);
        FieldTest::TearDown();
    }
    // The whole group on 1600 (with the scale choice) and the bare one on 1610.
    void Open(const TNumericDesc<double>& bareQuantity) {
        // Made before the dialog, whose callback calls CreateSubEditor on it.
        bare = std::make_unique<CGraphAxisOptions>(TFormattedNumeric<double>(bareQuantity));
        dialog = std::make_unique<RecordingDialog>(res::IDD_TEST_GRAPH_AXIS, [&](RecordingDialog& d) {
            whole = full.CreateSubEditor(d, 1600, true);
            bareEditor = bare->CreateSubEditor(d, 1610, false);
        });
        ASSERT_TRUE(dialog->Open());
        ASSERT_NE(whole, nullptr);
        ASSERT_NE(bareEditor, nullptr);
    }
    bool Enabled(int id) const { return ui::FromHandle(dialog->Item(id))->IsWindowEnabled(); }

    CGraphAxisOptions full{DPoreWidth(10.0)};
    std::unique_ptr<CGraphAxisOptions> bare;
    // Declared after both options objects, so even plain member destruction takes the dialog down
    // before the options its groups were created from.
    std::unique_ptr<RecordingDialog> dialog;
    CGraphAxisSubEditor* whole = nullptr;
    CGraphAxisSubEditor* bareEditor = nullptr;
};

TEST_F(GraphAxisSubEditorTest, TheAutomaticBoxGovernsTheEdits) {
    Open(DPoreWidth::Descriptor());
    EXPECT_EQ(full.subEditor, whole);
    EXPECT_EQ(bare->subEditor, bareEditor);
    EXPECT_TRUE(whole->GetAutomaticField()->IsChecked());
    EXPECT_FALSE(Enabled(1602));
    EXPECT_FALSE(Enabled(1603));
    // The click reaches the options at once, with no OK needed: autoScale goes from 1 to 0 here,
    // and the second click brings it back to 1.
    ui::test::Click(dialog->Item(1600));
    EXPECT_EQ(full.autoScale, 0);
    EXPECT_TRUE(Enabled(1602));
    EXPECT_TRUE(Enabled(1603));
    ui::test::Click(dialog->Item(1600));
    EXPECT_EQ(full.autoScale, 1);
    EXPECT_FALSE(Enabled(1602));
    EXPECT_FALSE(Enabled(1603));
    // The bare group's box governs its own edits only.
    ui::test::Click(dialog->Item(1610));
    EXPECT_TRUE(Enabled(1612));
    EXPECT_FALSE(Enabled(1602));
}

TEST_F(GraphAxisSubEditorTest, UnitControlsAndTheScaleOnlyWhereTheyAre) {
    Open(DPoreWidth::Descriptor());
    ASSERT_NE(whole->GetMinimumField()->GetUnitField(), nullptr);
    ASSERT_NE(whole->GetMaximumField()->GetUnitField(), nullptr);
    // The ids count up from the group's first id: box 1600, minimum unit 1601, edits 1602 and
    // 1603, maximum unit 1604, scale radios 1605 and 1606.
    EXPECT_EQ(whole->GetMinimumField()->GetUnitField()->GetControlId(), 1601);
    EXPECT_EQ(whole->GetMaximumField()->GetUnitField()->GetControlId(), 1604);
    EXPECT_EQ(bareEditor->GetMinimumField()->GetUnitField(), nullptr);
    EXPECT_EQ(bareEditor->GetMaximumField()->GetUnitField(), nullptr);

    ASSERT_NE(whole->GetScaleField(), nullptr);
    EXPECT_EQ(whole->GetScaleField()->GetFirstId(), 1605);
    EXPECT_EQ(whole->GetScaleField()->GetLastId(), 1606);
    EXPECT_EQ(bareEditor->GetScaleField(), nullptr);
    ui::test::Click(dialog->Item(1606));
    EXPECT_EQ(full.axisScale, eLogAxis);
    ui::test::Click(dialog->Item(1605));
    EXPECT_EQ(full.axisScale, eLinearAxis);
}

TEST_F(GraphAxisSubEditorTest, TheOrderCheckOnlyForFormatsThatAreNotScientific) {
    // The format goes to the bare group alone, so one dialog shows both outcomes: a min/max editor
    // sharing the whole group's two fields, and none at all for the bare group.
    Open(NF_PrepPressureNarrow());
    ASSERT_NE(whole->GetMinMaxEditor(), nullptr);
    EXPECT_EQ(whole->GetMinMaxEditor()->GetMinimumField(), whole->GetMinimumField());
    EXPECT_EQ(whole->GetMinMaxEditor()->GetMaximumField(), whole->GetMaximumField());
    EXPECT_EQ(bareEditor->GetMinMaxEditor(), nullptr);
}

} // namespace
