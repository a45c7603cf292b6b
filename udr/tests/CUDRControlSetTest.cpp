/*
 * Exercises the controls a script can put into a dialog, from the words that name their types to
 * the values a user leaves in them. AddControl creates a control inside a set, and Attach binds
 * that set to a dialog and an owner. Bound controls make their fields when the dialog initialises,
 * and input flows back into the controls' members and on to the owner's Recalculate. A modal
 * dialog blocks its caller, so the tests queue the user's actions before they open it.
 */
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHFormDialog.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/ScriptedReports.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"
#include "reporttypes/dft/tests/DFTTestSupport.h"
#include "udr/CUDRControlSet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

// The controls' dialog, its fields made by binding a set when it initialises.
class ControlsDialog : public CVHFormDialog {
public:
    ControlsDialog(CUDRControlSet& set, IUDRControlOwner* owner)
        : CVHFormDialog(nullptr, static_cast<int>(res::IDD_UDR_CONTROLS)) {
        // Binding happens in the constructor, before RunModal, because controls of an unbound set
        // make no fields. The dialog works on the caller's set, so that set has to outlive it.
        set.Attach(this, owner);
    }
};

// Counts the calls instead of computing anything, so a test can tell whether an edit in the dialog
// reached the owner.
class RecordingOwner : public IUDRControlOwner {
public:
    ui::Window* GetParentWindow() override { return parent; }
    void Recalculate() override { ++recalculated; }
    ui::Window* parent = nullptr;
    int recalculated = 0;
};

class UDRControlTest : public ::testing::Test {
protected:
    // Gets the application object in place before a test creates its first window.
    void SetUp() override { ui::Application::Instance(); }
};

} // namespace

// A word must match in full: the capital in "Static" and the second space in "file  select" each
// lead to UDR_CONTROL_UNKNOWN, with no trimming or folding of case.
TEST(UDRControlKinds, TypeWordsAreExactAndCaseSensitive) {
    const std::pair<const char16_t*, EUDRControlType> cases[] = {
        {u"static", UDR_CONTROL_STATIC},   {u"numeric", UDR_CONTROL_NUMERIC},     {u"text", UDR_CONTROL_TEXT},
        {u"file select", UDR_CONTROL_FILE_SELECT}, {u"xbar", UDR_CONTROL_XBAR}, {u"sample", UDR_CONTROL_SAMPLE},
        {u"subdialog", UDR_CONTROL_SUBDIALOG}, {u"checkbox", UDR_CONTROL_CHECKBOX}, {u"listbox", UDR_CONTROL_LISTBOX},
        {u"dft model", UDR_CONTROL_DFT_MODEL}, {u"Static", UDR_CONTROL_UNKNOWN}, {u"file  select", UDR_CONTROL_UNKNOWN},
        {u"", UDR_CONTROL_UNKNOWN},
    };
    for (const auto& [word, type] : cases) EXPECT_EQ(ParseControlType(word), type) << CStr(word).ToUtf8();
}

TEST(UDRControlKinds, IdsComeFromTheSetsPoolsAndAreNeverCheckedAgainstEachOther) {
    CUDRControlSet set;
    // Static ids count up from 2575, so s0 to s9 use 2575 to 2584 and the next one is 2585.
    for (int i = 0; i < 10; ++i) set.AddControl(UDR_CONTROL_STATIC, CStr(u"s") + CStr::FromUtf8(std::to_string(i)));
    // The eleventh static takes the first list-box id.
    EXPECT_EQ(set.AddControl(UDR_CONTROL_STATIC, u"s10")->GetControlId(), 2585);
    auto* list = dynamic_cast<CUDRListBox*>(set.AddControl(UDR_CONTROL_LISTBOX, u"l"));
    ASSERT_TRUE(list);
    // The list boxes count on their own from 2585, so this box has the same id as the static
    // "s10". Code that looks up a field by id must not take ids for unique within a set.
    EXPECT_EQ(list->GetControlId(), 2585);
    EXPECT_EQ(list->m_nLabelDisplayId, 2586);
    auto* numeric = dynamic_cast<CUDRNumericField*>(set.AddControl(UDR_CONTROL_NUMERIC, u"n"));
    EXPECT_EQ(numeric->GetControlId(), 2550);
    EXPECT_EQ(numeric->m_nLabelDisplayId, 2555);
    auto* dft = dynamic_cast<CUDRDFTModel*>(set.AddControl(UDR_CONTROL_DFT_MODEL, u"d"));
    // 2586 is also the label id of the list box above: the model control's ids overlap those of
    // other kinds too.
    EXPECT_EQ(std::vector<int>(dft->m_ModelIds, dft->m_ModelIds + 4), (std::vector<int>{0, 2586, 2587, 2587}));
    EXPECT_EQ(dft->GetControlId(), 2587);
    // An x-bar control gets no id from a pool and keeps 0.
    EXPECT_EQ(set.AddControl(UDR_CONTROL_XBAR, u"x")->GetControlId(), 0);
    // An unknown type yields null and no control, so a caller has to check the result before using
    // it.
    EXPECT_EQ(set.AddControl(UDR_CONTROL_UNKNOWN, u"u"), nullptr);

    // The same name in two kinds: the kind searched first wins (a static before a text).
    CUDRControlSet twice;
    // The controls are placed straight into the lists of their kinds, the text first. That the
    // static is still found shows that the kind decides and not the order of adding.
    twice.m_Texts.emplace_back(u"same", 2550, &twice);
    twice.m_Statics.emplace_back(u"same", 2575, &twice);
    EXPECT_EQ(twice.FindControl(u"same")->GetControlType(), UDR_CONTROL_STATIC);
    EXPECT_EQ(twice.FindControl(u"other"), nullptr);

    // A copy has empty pools and is unbound; its controls are its own.
    const CUDRControlSet copy(set);
    EXPECT_EQ(copy.m_nNextStaticId, 0);
    EXPECT_EQ(copy.GetControlOrder(), set.GetControlOrder());
    // The copied controls must point back to the copy. Left pointing at the source, they would act
    // on the wrong set and dangle once it is gone.
    EXPECT_EQ(copy.m_Statics.front().GetControlSet(), &copy);
}

TEST(UDRControlKinds, BarsFromOneOrTwoNumbers) {
    CUDRGraphBars bars(u"b", nullptr);
    const double second = 2.0;
    // Two numbers give one bar with two edges, sorted on the way in: 5.0 and 2.0 become lower 2.0
    // and upper 5.0. A single number gives a count of 2, with the number kept as the lower value.
    bars.SetBars(5.0, &second);
    EXPECT_EQ((std::tuple{bars.m_nBarCount, bars.m_dLower, bars.m_dUpper}), (std::tuple{1, 2.0, 5.0}));
    bars.SetBars(3.0, nullptr);
    EXPECT_EQ((std::tuple{bars.m_nBarCount, bars.m_dLower}), (std::tuple{2, 3.0}));
}

TEST_F(UDRControlTest, FieldsAreMadeOnlyWhenBoundAndFollowTheirControls) {
    CUDRControlSet set;
    auto* text = dynamic_cast<CUDRTextField*>(set.AddControl(UDR_CONTROL_TEXT, u"t"));
    auto* numeric = dynamic_cast<CUDRNumericField*>(set.AddControl(UDR_CONTROL_NUMERIC, u"n"));
    auto* check = dynamic_cast<CUDRCheckBoxField*>(set.AddControl(UDR_CONTROL_CHECKBOX, u"c"));
    auto* list = dynamic_cast<CUDRListBox*>(set.AddControl(UDR_CONTROL_LISTBOX, u"l"));
    auto* file = dynamic_cast<CUDRFileSelect*>(set.AddControl(UDR_CONTROL_FILE_SELECT, u"f"));
    set.AddControl(UDR_CONTROL_DFT_MODEL, u"d");
    text->m_Value = u"first";
    numeric->m_dValue = 2.5;
    numeric->m_dMinimum = 1.0;
    numeric->m_dMaximum = 4.0;
    numeric->m_Label = u"Width";
    // The second member is the check state, so "b" starts out checked and its box must show that
    // when the dialog opens.
    list->m_Items = {{u"a", 0}, {u"b", 1}};
    list->m_Label = u"Pick";
    file->m_DefaultDescription = u"No picture";
    file->m_ButtonText = u"Picture...";
    // Unbound: nothing is made.
    EXPECT_EQ(text->CreateFields(), nullptr);

    RecordingOwner owner;
    ui::test::ModalScript modal(ui::test::FailTest);
    // Queued ahead of RunModal, which does not return until this function ends the dialog.
    modal.AnswerDialog([&](ui::Dialog& dialog) {
        // The cast to a reference throws if some other dialog comes up, so the checks below cannot
        // run against the wrong one.
        auto& d = dynamic_cast<ControlsDialog&>(dialog);
        EXPECT_EQ(set.GetEditor(), &d);
        EXPECT_TRUE(dynamic_cast<CVHTextEditField*>(d.FindFieldById(text->GetControlId())));
        auto* number = dynamic_cast<CVHNumericEditField*>(d.FindFieldById(numeric->GetControlId()));
        ASSERT_TRUE(number);
        EXPECT_EQ((std::pair{number->GetMinimum(), number->GetMaximum()}), (std::pair{1.0, 4.0}));
        EXPECT_TRUE(dynamic_cast<CVHCheckField*>(d.FindFieldById(check->GetControlId())));
        auto* box = dynamic_cast<CVHCheckListBoxField*>(d.FindFieldById(list->GetControlId()));
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->IsCheckListItemChecked(1));
        EXPECT_EQ(d.FindFieldById(list->m_nLabelDisplayId)->GetWnd()->GetWindowText(), u"Pick");
        // No file has been chosen, so the path display falls back to the default description.
        EXPECT_EQ(d.FindFieldById(file->m_nPathDisplayId)->GetWnd()->GetWindowText(), u"No picture");
        // The DFT model control makes the model group: its geometry list and its model list.
        EXPECT_NE(d.FindFieldById(2586), nullptr);
        EXPECT_NE(d.FindFieldById(2587), nullptr);
        // A list check with no selection changes nothing; with one, the item follows the box.
        EXPECT_EQ(list->OnItemCheck(), 1);
        EXPECT_EQ(list->m_Items[0].checked, 0);
        ui::test::ToggleCheck(d.GetDlgItemHandle(list->GetControlId()), 0);
        EXPECT_EQ(list->m_Items[0].checked, 1);
        // Typing a number writes it at once and recalculates.
        ui::test::Focus(d.GetDlgItemHandle(numeric->GetControlId()));
        // Emptying the field first leaves just the typed characters; otherwise "3.5" would be
        // mixed with the 2.5 already there.
        ui::SendMessage(d.GetDlgItemHandle(numeric->GetControlId()), ui::WM_SETTEXT, 0, reinterpret_cast<ui::LParam>(u""));
        ui::test::Type(d.GetDlgItemHandle(numeric->GetControlId()), u"3.5");
        // Read while the dialog is still open, and the dialog is cancelled later, so the value can
        // only have come from the typing itself.
        EXPECT_EQ(numeric->m_dValue, 3.5);
        // The exact count depends on how many change messages the keystrokes cause, so the test
        // asks only for at least one.
        EXPECT_GT(owner.recalculated, 0);
        numeric->m_Label = u"Depth";
        // Setting the member does not touch the window; RefreshDisplay carries the new label to
        // the field that already exists.
        numeric->RefreshDisplay(&d);
        EXPECT_EQ(number->GetLabelField()->GetWindowText(), u"Depth");
        dialog.EndDialog(ui::IDCANCEL);
    });
    ControlsDialog dialog(set, &owner);
    dialog.RunModal();
    // Without this check the test would pass even if the dialog never opened and none of the
    // expectations inside had run.
    EXPECT_TRUE(modal.Done());
}

// Opens the same subdialog twice and makes the same edits, first cancelling and then confirming.
// Cancel must bring back text, check, number and list state alike; OK must keep them.
TEST_F(UDRControlTest, CancellingASubdialogRestoresEveryValueOfItsSet) {
    CUDRControlSet nested;
    auto* text = dynamic_cast<CUDRTextField*>(nested.AddControl(UDR_CONTROL_TEXT, u"t"));
    auto* check = dynamic_cast<CUDRCheckBoxField*>(nested.AddControl(UDR_CONTROL_CHECKBOX, u"c"));
    auto* numeric = dynamic_cast<CUDRNumericField*>(nested.AddControl(UDR_CONTROL_NUMERIC, u"n"));
    auto* list = dynamic_cast<CUDRListBox*>(nested.AddControl(UDR_CONTROL_LISTBOX, u"l"));
    text->m_Value = u"kept";
    numeric->m_dValue = 1.0;
    numeric->m_dMaximum = 10.0;
    list->m_Items = {{u"a", 0}};
    CUDRControlSet main;
    auto* sub = dynamic_cast<CUDRSubDialog*>(main.AddControl(UDR_CONTROL_SUBDIALOG, u"more"));
    // The subdialog control only refers to the nested set, which stays with the test and is
    // declared before the set that uses it.
    sub->m_pNestedSet = &nested;
    ui::Window parent;
    sub->m_pParentWindow = &parent;

    ui::test::ModalScript modal(ui::test::FailTest);
    // Cancel goes first because the OK pass needs the original values to start from: the boxes are
    // toggled, so a leftover check would be switched off instead of on.
    for (int endCode : {ui::IDCANCEL, ui::IDOK}) {
        modal.AnswerDialog([&, endCode](ui::Dialog& dialog) {
            auto& d = dynamic_cast<CVHFormDialog&>(dialog);
            ui::SendMessage(d.GetDlgItemHandle(text->GetControlId()), ui::WM_SETTEXT, 0, reinterpret_cast<ui::LParam>(u""));
            ui::test::Type(d.GetDlgItemHandle(text->GetControlId()), u"typed");
            ui::test::Click(d.GetDlgItemHandle(check->GetControlId()));
            ui::SendMessage(d.GetDlgItemHandle(numeric->GetControlId()), ui::WM_SETTEXT, 0, reinterpret_cast<ui::LParam>(u""));
            ui::test::Type(d.GetDlgItemHandle(numeric->GetControlId()), u"7");
            ui::test::ToggleCheck(d.GetDlgItemHandle(list->GetControlId()), 0);
            // OK goes through the form's own command handler, while Cancel simply ends the dialog.
            if (endCode == ui::IDOK) d.OnOkCommand();
            else dialog.EndDialog(ui::IDCANCEL);
        });
        // The result is 0 for both endings, so it does not tell whether the edits were kept.
        EXPECT_EQ(sub->OnOpenSubDialog(), 0);
        // The set is unbound again once the dialog has closed, so it keeps no pointer to a dead
        // window.
        EXPECT_EQ(nested.GetEditor(), nullptr);
        // Restoring the set may replace its control objects, so the controls are fetched again by
        // name instead of through pointers taken before the dialog.
        text = dynamic_cast<CUDRTextField*>(nested.FindControl(u"t"));
        check = dynamic_cast<CUDRCheckBoxField*>(nested.FindControl(u"c"));
        numeric = dynamic_cast<CUDRNumericField*>(nested.FindControl(u"n"));
        list = dynamic_cast<CUDRListBox*>(nested.FindControl(u"l"));
        const bool kept = endCode == ui::IDCANCEL;
        EXPECT_EQ(text->m_Value, CStr(kept ? u"kept" : u"typed"));
        EXPECT_EQ(check->m_bChecked, !kept);
        EXPECT_EQ(numeric->m_dValue, kept ? 1.0 : 7.0);
        EXPECT_EQ(list->m_Items.at(0).checked, kept ? 0 : 1);
        // Restored controls must belong to the nested set itself and not to a saved copy that no
        // longer exists.
        EXPECT_EQ(text->GetControlSet(), &nested);
    }
    EXPECT_TRUE(modal.Done());
    // Without a nested set or a parent the click is ignored.
    sub->m_pNestedSet = nullptr;
    EXPECT_EQ(sub->OnOpenSubDialog(), 0);
}

namespace {
class CCountingOwner : public IUDRControlOwner {
public:
    ui::Window* GetParentWindow() override { return nullptr; }
    void Recalculate() override { ++recalculations; }
    int recalculations = 0;
};
} // namespace

// The model the group reports is looked up in the program's model list and its file loaded into
// the control; a model not in the list leaves the data empty and still notifies, a file that
// does not load notifies nobody.
TEST(UDRControlKinds, ADFTModelControlLoadsTheModelItsGroupReports) {
    DFTTempFolder folder;
    CDFTModelSpecBase header;
    header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.35, u"N2", u"Slit model");
    // Two pressures and three pore widths go with a kernel of two rows and three columns, one row
    // for each pressure.
    ASSERT_TRUE(WriteDFTModelFile(folder.File("slit.dft"), 2, header, 0.25, DFTVector({0.1, 0.5}), DFTVector({1.0, 2.0, 3.0}),
                                  DFTMatrix({{1, 2, 3}, {4, 5, 6}})));
    // Same specification under another identifier, so the lookup can tell the two entries apart.
    // Its file exists but holds only plain text, which makes the loading fail and not the lookup.
    CDFTModelSpecBase broken = header;
    broken.m_identifier = u"Broken model";
    std::ofstream(folder.path / "broken.dft") << "no model";
    CDFTModelList& models = CDFTModelList::Instance();
    // Taken before the entries are added; the list is shared by the whole program and is cut back
    // to this length at the end.
    const std::size_t listed = models.size();
    for (const auto& [entry, file] : {std::pair{header, "slit.dft"}, std::pair{broken, "broken.dft"}}) {
        auto spec = std::make_unique<CDFTModelSpec>();
        spec->Assign(entry);
        spec->m_modelFile = folder.File(file);
        models.push_back(std::move(spec));
    }
    // A destructor does the cleaning up because a failed ASSERT returns from the test early.
    // Shrinking the list is enough, as the test's entries were appended at its end.
    struct SRestore {
        CDFTModelList& list;
        std::size_t size;
        ~SRestore() { list.resize(size); }
    } restore{models, listed};

    CUDRControlSet set;
    CCountingOwner owner;
    // An owner without a dialog is enough here: loading a model fills the control's members and
    // notifies the owner, and no field is needed.
    set.Attach(nullptr, &owner);
    auto* dft = dynamic_cast<CUDRDFTModel*>(set.AddControl(UDR_CONTROL_DFT_MODEL, u"d"));
    ASSERT_TRUE(dft);
    dft->m_ModelSpec.Assign(header);
    // Called directly, in place of the notice the model group would give after a change of
    // selection.
    dft->OnModelSpecChanged();
    EXPECT_EQ(dft->m_dRhoMin, 0.25);
    EXPECT_EQ(dft->m_ModelPressures, (std::vector<double>{0.1, 0.5}));
    EXPECT_EQ(dft->m_ModelPoreWidths, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(dft->m_ModelKernel, (std::vector<std::vector<double>>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(owner.recalculations, 1);

    dft->m_ModelSpec.m_identifier = u"Not installed";
    dft->OnModelSpecChanged();
    // The data of the model loaded before must not linger under the new name, so the arrays are
    // emptied and the minimum goes back to 0.
    EXPECT_TRUE(dft->m_ModelPressures.empty() && dft->m_ModelKernel.empty());
    EXPECT_EQ(dft->m_dRhoMin, 0.0);
    EXPECT_EQ(owner.recalculations, 2);

    dft->m_ModelSpec.Assign(broken);
    dft->OnModelSpecChanged();
    EXPECT_TRUE(dft->m_ModelPoreWidths.empty());
    // Still 2: the two earlier changes each added one, and the file that failed to load added
    // none.
    EXPECT_EQ(owner.recalculations, 2);
}
