// The BJH and Dollimore-Heal editors on real widgets, driven through the modal service: the
// options dialog per kind, the plot dialog under it, the interactive editor's range drags and
// its fraction field, and the restricted user's display-only drags.
#include "BJHTestSupport.h"
#include "DHTestSupport.h"

#include "datafiles/CFileSubsystem.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "report/model/CReportGraphData.h"
#include "reportwindows/graph/CReportGraphRangeWin.h"
#include "reporttypes/mesopore/bjh/BJHReportText.h"
#include "reporttypes/mesopore/editors/CBJHEditors.h"
#include "reporttypes/mesopore/editors/AdsParamEditors.h"
#include "reporttypes/mesopore/editors/CBJHPlotEditors.h"
#include "reporttypes/mesopore/editors/CBJHTabularEditors.h"
#include "reporttypes/mesopore/editors/CFPTable.h"
#include "foundation/MessageFormat.h"
#include "reporttypes/surface/editors/EquationEditors.h"

#include <boost/format.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Each test gets its own fixture object and so its own sample. The kinds handed out by Kinds() and
// used in the test bodies are raw pointers and references into that sample, so every dialog or
// page built on them has to be gone before TearDown releases it.
class BJHEditorsTest : public DefaultsFixture {
protected:
    // The order matters: the sample goes first, then the messages still queued are drained, and
    // the base fixture comes down last, so both earlier steps run while its defaults are still in
    // place.
    void TearDown() override {
        sample_.reset();
        ui::test::ProcessPending();
        DefaultsFixture::TearDown();
    }
    // The sample's rows as an adsorption branch (rising pressures).
    void UseAdsorptionBranch() {
        // Both arrays are copied and then reversed together, so that each pressure keeps its own
        // volume; reversing one alone would pair the first pressure with the last volume.
        std::vector<double> x(std::begin(poreref::kBranchX), std::end(poreref::kBranchX));
        std::vector<double> y(std::begin(poreref::kBranchY), std::end(poreref::kBranchY));
        std::reverse(x.begin(), x.end());
        std::reverse(y.begin(), y.end());
        sample_->SetBranch(x, y, true);
    }
    // Goes two levels up from the program folder: /build/out/bin gives /build/screenshots. A
    // trailing separator would use up one of the two parent_path calls. The folder is made on
    // demand, and one that already exists is no error.
    static std::filesystem::path Screenshots() {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        return folder;
    }
    // One row of expectations for a kind. The kind pointer is borrowed from the sample, and
    // tabularEntry is a string resource id whose text is compared with row 0 of the report list.
    struct KindCase {
        const char* name;
        CBJHBaseReportType* kind;
        const char16_t* title;
        unsigned tabularEntry;
        bool fractionShown, correction;
        const char16_t* adsCaption;
        const char16_t* poreTableCaption;
    };
    // The rows are chosen so that the two flags vary independently: BJH adsorption has both the
    // fraction and the correction, BJH desorption the correction alone, and DH adsorption neither.
    // The vector is rebuilt on each call, but its pointers refer to the same kinds, which is why
    // the loops call Reset first.
    std::vector<KindCase> Kinds() {
        return {{"BJH adsorption", sample_->ad.get(), u"BJH Adsorption Report Options", 5270, true, true,
                 u"BJH Adsorptive Parameters", u"Fixed Pore Sizes (Adsorption)"},
                {"BJH desorption", sample_->des.get(), u"BJH Desorption Report Options", 5270, false, true,
                 u"BJH Adsorptive Parameters", u"Fixed Pore Sizes (Desorption)"},
                {"DH adsorption", sample_->dhAd.get(), u"DH Adsorption Report Options", 7850, false, false,
                 u"Dollimore-Heal Adsorptive Parameters", u"Fixed Pore Sizes (Adsorption)"}};
    }
    std::unique_ptr<DHSample> sample_ = std::make_unique<DHSample>();
};

// A document whose only page is a kind's options page.
class BJHPageDocument : public TestObject {
public:
    // The kind is kept as a plain pointer and must outlive the document. The page pointer stays
    // null until the container asks for the editors.
    explicit BJHPageDocument(CBJHBaseReportType* kind) : TestObject(300, nullptr), kind(kind) {}
    int CreateEditors(CContainer* container) override {
        // The page is created as a child of the container with the kind's own template id. The
        // document keeps the pointer for the test to look at and does not delete it.
        page = new CBJHEditor(kind->GetOptionsDialogId(), kind, container);
        return 1;
    }
    CBJHBaseReportType* kind;
    CBJHEditor* page = nullptr;
};

// Copies the stored sizes in table order, so one vector comparison checks the count, the values
// and their order.
std::vector<double> Sizes(const CBJHBaseReportType& kind) {
    std::vector<double> out;
    for (const CFixedPoreData& entry : kind.fixedPores) out.push_back(entry.m_Value);
    return out;
}

// A control that the template lacks and one that is there but hidden both give false. Where the
// difference matters, the tests compare GetDlgItem with null instead.
bool Shown(ui::Dialog& d, int id) {
    ui::Window* item = d.GetDlgItem(id);
    return item && item->IsWindowVisible();
}

TEST_F(BJHEditorsTest, OptionsDialogPerKindShowsItsFieldsListAndTitleAndCancelRestores) {
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.name);
        CBJHBaseReportType& kind = *c.kind;
        kind.Reset();
        // Read after Reset and before any dialog opens, so the last check of the loop compares
        // against the value the kind had before the nested edit.
        const double kelvin = kind.adsParameters.m_entries[0].m_value;
        CBJHDlg dialog(nullptr, &kind);
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        // The answers are queued in the order in which the dialogs will open: options, thickness
        // constants, adsorptive parameters. The second and third run inside a Click of this first
        // one, so when that Click returns the nested dialog has already closed.
        script.AnswerDialog([&](ui::Dialog& d) {
            EXPECT_EQ(CStr(d.GetWindowText()), CStr(c.title));
            EXPECT_EQ(Shown(d, 11160), c.fractionShown);
            EXPECT_EQ(Shown(d, 11163), c.fractionShown);
            // The correction control is missing altogether from a kind without it, so this looks
            // for its absence, while the two fraction controls above are judged by visibility.
            EXPECT_EQ(d.GetDlgItem(11165) != nullptr, c.correction);
            CVHCheckListBoxField* list = dialog.GetReportList();
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->GetItemText(0), CStr(c.tabularEntry));
            // Row 0 is the tabular report and rows 1 to 6 are the plots, so row i shows plots[i -
            // 1]; row 1, for example, is named after plots[0].
            for (int i = 1; i <= 6; ++i)
                EXPECT_EQ(list->GetItemText(i), GetOverlayName(kind.plots[static_cast<std::size_t>(i - 1)].plotKind)) << i;
            // Checking a part stores it at once; the thickness choice follows its button.
            list->SetCurSel(2, true);
            ui::test::ToggleCheck(list->GetHandle(), 2);
            // reportParts is indexed by list row, not by plot: row 2 sets reportParts[2], although
            // the plot on that row is plots[1].
            EXPECT_EQ(kind.reportParts[2], 1);
            ui::test::Click(d.GetDlgItemHandle(11143));
            // The stored type is the button's distance from the first one, 11140, so 11143 gives
            // 3.
            EXPECT_EQ(kind.thicknessType, 3);
            // The thickness button runs the chosen equation's constants dialog.
            ui::test::Click(d.GetDlgItemHandle(11010));
            // The 0 was typed by the second queued answer, which ran and closed with OK during the
            // click above.
            EXPECT_EQ(kind.broekhoffDeBoer.GetConstant(CThicknessFunction::Constant2), 0.0);
            // Each radio group keeps its own choice shown.
            auto checked = [&](int id) { return ui::SendMessage(d.GetDlgItemHandle(id), ui::BM_GETCHECK) == ui::BST_CHECKED; };
            EXPECT_TRUE(checked(11168));
            if (c.correction) { EXPECT_TRUE(checked(11167)); }
            // Opens the adsorptive parameters, which the third answer changes and accepts. The
            // Cancel sent next therefore has an already accepted nested change to undo.
            ui::test::Click(d.GetDlgItemHandle(11162));
            d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
        });
        script.AnswerDialog([&](ui::Dialog& d) {
            EXPECT_EQ(d.GetWindowText(), u"Broekhoff-de Boer");
            ui::test::Focus(d.GetDlgItemHandle(102));
            ui::test::Type(d.GetDlgItemHandle(102), u"0");
            d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
        });
        // The kind's own adsorptive parameters, written at once; OK keeps them.
        script.AnswerDialog([&](ui::Dialog& d) {
            EXPECT_NE(dynamic_cast<CBJHAdsDlg*>(&d), nullptr);
            EXPECT_EQ(CStr(d.GetWindowText()), CStr(c.adsCaption));
            const ui::HWND value = d.GetDlgItemHandle(11110);
            ui::test::Focus(value);
            // Selecting from 0 to -1 takes in the whole text, so the typed 7 replaces the old
            // number instead of being added to its digits.
            ui::SendMessage(value, ui::EM_SETSEL, 0, -1);
            ui::test::Type(value, u"7");
            ui::test::ProcessPending();
            EXPECT_DOUBLE_EQ(kind.adsParameters.m_entries[0].m_value, 7.0);
            ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
        });
        // RunModal gives false when the dialog ends with Cancel. Done then confirms that all three
        // queued answers were used, which catches a nested dialog that did not open.
        EXPECT_FALSE(dialog.RunModal());
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(kind.reportParts[2], 0) << "Cancel restores the parts";
        // 1 is the type that Reset left at the top of the loop, before the click on 11143 made it
        // 3.
        EXPECT_EQ(kind.thicknessType, 1);
        EXPECT_EQ(kind.adsParameters.m_entries[0].m_value, kelvin) << "the options dialog's Cancel undoes the nested OK";
    }
}

// The plot dialog opened from entry 1 of the options dialog's list, per kind.
TEST_F(BJHEditorsTest, PlotDialogListsRulesUnitsAndTitleFollowTheType) {
    // Shared by all the kinds: the first successful grab sets it and later kinds skip the picture,
    // while a failed grab is tried again with the next kind.
    bool shot = false;
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.name);
        CBJHBaseReportType& kind = *c.kind;
        kind.Reset();
        CBJHPlotData& plot = kind.plots[0];
        plot.overlayData = eBJHPlotDVdD;
        // Prepares the click on 11030 further down: with this flag already 0, switching off the
        // other one would leave neither, so the test can see the rule step in. The two autoscale
        // flags are set to opposite values so that the x and y fields start in opposite states.
        plot.flags[ePlotFlag1] = 0;  // markers off
        plot.flags[ePlotAutoScaleX] = 1;
        plot.flags[ePlotAutoScaleY] = 0;
        CBJHDlg dialog(nullptr, &kind);
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            // Row 1 stands for plots[0], and button 11011 opens the editor for the selected row,
            // so the selection has to be made before the click.
            dialog.GetReportList()->SetCurSel(1, true);
            ui::test::Click(d.GetDlgItemHandle(11011));
            // OK here: what comes back is the nested dialog's own Cancel.
            d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
        });
        script.AnswerDialog([&](ui::Dialog& d) {
            auto& p = dynamic_cast<CBJHPlotDlg&>(d);
            // Reads the values behind the combo entries, in list order, instead of their texts.
            // The order counts: the expected overlay list has 8 between 1 and 3.
            auto values = [](CVHComboBoxTypedField<std::uint16_t>* list) {
                std::vector<int> v;
                const auto count = static_cast<int>(list->SendMessage(ui::CB_GETCOUNT));
                for (int i = 0; i < count; ++i) v.push_back(list->GetItemValue(i));
                return v;
            };
            EXPECT_EQ(values(p.GetPlotTypeList()), (std::vector<int>{2, 3, 4, 5, 6, 7}));
            // The plot's own type, 2, is left out of the overlay choices, and 8 stands in the
            // place it would have had.
            EXPECT_EQ(values(p.GetOverlayList()), (std::vector<int>{0, 1, 8, 3, 4, 5, 6, 7}));
            EXPECT_EQ(CStr(d.GetWindowText()), BJHFormat(5340, kind.GetMethodName(), kind.GetBranchName()));
            // Lines and markers are never both off.
            ui::test::Click(d.GetDlgItemHandle(11030));
            EXPECT_EQ(plot.flags[ePlotFlag0], 1);
            // x fields follow their automatic check; the y pair refuses a minimum above the maximum.
            EXPECT_FALSE(d.GetDlgItem(11034)->IsWindowEnabled());
            EXPECT_FALSE(d.GetDlgItem(11035)->IsWindowEnabled());
            EXPECT_TRUE(d.GetDlgItem(11036)->IsWindowEnabled());
            // Turns the automatic x range off, which enables the x fields for the typing below;
            // the y fields were enabled from the start because their flag was set to 0.
            ui::test::Click(d.GetDlgItemHandle(11032));
            EXPECT_TRUE(d.GetDlgItem(11034)->IsWindowEnabled());
            ui::test::Focus(d.GetDlgItemHandle(11034));
            ui::test::Type(d.GetDlgItemHandle(11034), u"900");
            ui::test::Focus(d.GetDlgItemHandle(11035));
            ui::test::Type(d.GetDlgItemHandle(11035), u"100");
            // Moving the focus out of the x pair completes the edit, so the 900 to 100 range has
            // been through its checks before HasErrors is asked.
            ui::test::Focus(d.GetDlgItemHandle(11036));
            EXPECT_FALSE(p.HasErrors()) << "an x minimum above the maximum is accepted";
            ui::test::Type(d.GetDlgItemHandle(11036), u"500");
            ui::test::Focus(d.GetDlgItemHandle(11037));
            ui::test::Type(d.GetDlgItemHandle(11037), u"100");
            ui::test::Focus(d.GetDlgItemHandle(11036));
            EXPECT_TRUE(p.HasErrors()) << "a y minimum above the maximum is refused";
            // 50 lies below the maximum of 100, so the y pair is valid again before the type is
            // changed.
            ui::test::Type(d.GetDlgItemHandle(11036), u"50");
            ui::test::Focus(d.GetDlgItemHandle(11037));
            // Choosing the overlay's value as the type resets the overlay; the type's units,
            // title and list entry follow, and the overlay list drops 8 above type 4.
            ui::test::SelectItem(d.GetDlgItemHandle(11063), 1);
            // Entry 1 of the type list {2, 3, 4, 5, 6, 7} is 3, which is also the overlay set up
            // at the start. A plot may not overlay itself, so the overlay falls back to nothing.
            EXPECT_EQ(plot.plotKind, eBJHPlotDVdD);
            EXPECT_EQ(plot.overlayData, eBJHPlotNothing);
            EXPECT_EQ(CStr(d.GetDlgItem(11052)->GetWindowText()), UT_DifferentialVolume().GetLabel());
            // This title comes from another format than the first one and takes the pore-dimension
            // label as a third argument, so changing the type changes the wording as well as the
            // values filled in.
            EXPECT_EQ(CStr(d.GetWindowText()), BJHFormat(5341, kind.GetMethodName(), kind.GetBranchName(), UT_BJHPoreDim().GetLabel()));
            // The options dialog underneath is updated while the plot dialog is still open, before
            // either has been accepted.
            EXPECT_EQ(dialog.GetReportList()->GetItemText(1), GetOverlayName(eBJHPlotDVdD));
            EXPECT_EQ(p.GetOverlayList()->GetCurSel(), -1) << "the dialog shows no overlay after a type change";
            // Entry 4 of the type list is the value 6. The overlay list then lacks 6, the plot's
            // own type, and also 8, while 2 is back.
            ui::test::SelectItem(d.GetDlgItemHandle(11063), 4);
            EXPECT_EQ(values(p.GetOverlayList()), (std::vector<int>{0, 1, 2, 3, 4, 5, 7}));
            EXPECT_EQ(CStr(d.GetDlgItem(11052)->GetWindowText()), UT_DifferentialArea().GetLabel());
            if (!shot) shot = ui::test::GrabFramedPng(d.GetHandle(), (Screenshots() / "BJHPlotDlg.png").string());
            d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
        });
        // True because the options dialog itself ended with OK, so the restored values below can
        // only come from the plot dialog's own Cancel.
        EXPECT_TRUE(dialog.RunModal());
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(plot.plotKind, eBJHPlotCumVolume) << "Cancel restores the plot";
        EXPECT_EQ(plot.overlayData, eBJHPlotDVdD);
    }
    EXPECT_TRUE(shot);
    // A type outside 2 to 7 has no title.
    CBJHDlg owner(nullptr, sample_->ad.get());
    CBJHPlotData odd;
    odd.plotKind = 9;
    CBJHPlotDlg dialog(&owner, nullptr, &odd);
    EXPECT_TRUE(dialog.MakeTitle().IsEmpty());
}

// The tabular options from entry 0 of the options dialog, and the column dialog under them.
// The column dialog is titled by its format with each kind's report name and shows the six
// column fields from the first one on.
TEST_F(BJHEditorsTest, ColumnDialogTitlePerKindAndGasCombos) {
    // Pins the resource ids behind the column dialog, since the checks below build their expected
    // title and control ids from these same functions and would follow a wrong value without
    // noticing.
    EXPECT_EQ(GetColumnDialogTitleId(), 8831u);
    EXPECT_EQ(GetColumnDialogTextIdA(), 2610u);
    EXPECT_EQ(GetColumnDialogTextIdB(), 5102u);
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.name);
        CBJHBaseReportType& kind = *c.kind;
        kind.Reset();
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            CStr expected;
            // The report name is put into the resource's format string, so each kind is expected
            // to have its own title.
            expected.AssignFormat(FormatFromResource(GetColumnDialogTitleId()) % kind.GetReportName());
            EXPECT_EQ(CStr(d.GetWindowText()), expected);
            // The six fields have consecutive ids starting at 2610, so the last one looked up is
            // 2615.
            for (unsigned k = 0; k < 6; ++k) EXPECT_NE(d.GetDlgItem(static_cast<int>(GetColumnDialogTextIdA() + k)), nullptr) << k;
            d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
        });
        // Opens the column dialog straight from the column record, with no options dialog above
        // it. The answer cancels, hence false.
        EXPECT_FALSE(kind.columns.EditColumns(nullptr, kind.GetReportName()));
        EXPECT_TRUE(script.Done());
    }
}

TEST_F(BJHEditorsTest, TabularDialogModeColumnsAndNestedCancels) {
    for (const KindCase& c : Kinds()) {
        SCOPED_TRACE(c.name);
        CBJHBaseReportType& kind = *c.kind;
        kind.Reset();
        // Appending continues the step: 10 is a valid size where 10, 5 would give 0.
        kind.fixedPores.GetAt(0).m_Value = 30.0;
        // With 30 and 20 the step is -10, so the first append gives 20 - 10 = 10 and the second,
        // in the dialog that is then cancelled, gives 10 - 10 = 0.
        kind.fixedPores.GetAt(1).m_Value = 20.0;
        CBJHDlg dialog(nullptr, &kind);
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            dialog.GetReportList()->SetCurSel(0, true);
            ui::test::Click(d.GetDlgItemHandle(11011));
            // OK here: what comes back is the nested dialog's own Cancel.
            d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
        });
        script.AnswerDialog([&](ui::Dialog& d) {
            // Two independent choices make up the caption: the method picks the outer format, and
            // the method and branch together pick the text put into it.
            EXPECT_EQ(CStr(d.GetWindowText()),
                      BJHFormat(kind.IsBJHMethod() ? 5251 : 7849, CStr(kind.IsAdsorptionBranch() ? (kind.IsBJHMethod() ? 5241u : 7840u)
                                                                                                 : (kind.IsBJHMethod() ? 5242u : 7841u))));
            EXPECT_FALSE(d.GetDlgItem(11174)->IsWindowEnabled());
            // Reset leaves the mode at 1, where the pore-table button is disabled. This click
            // selects mode 0, the fixed sizes, and the button must be enabled at once for the two
            // clicks that follow.
            ui::test::Click(d.GetDlgItemHandle(11171));
            EXPECT_EQ(kind.tabularMode, 0);
            EXPECT_TRUE(d.GetDlgItem(11174)->IsWindowEnabled());
            ui::test::Click(d.GetDlgItemHandle(11174));
            EXPECT_EQ(Sizes(kind), (std::vector<double>{30, 20, 10})) << "kept by the pore-table dialog's OK";
            ui::test::Click(d.GetDlgItemHandle(11174));
            EXPECT_EQ(Sizes(kind), (std::vector<double>{30, 20, 10})) << "restored by its Cancel";
            // Opens the column dialog, the last answer in the queue. The Cancel after it must undo
            // what the nested dialogs had accepted.
            ui::test::Click(d.GetDlgItemHandle(11173));
            d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
        });
        // Queues two answers for the same pore-table dialog, the first ending in OK and the second
        // in Cancel. The flag is captured by value because the answers run during RunModal, long
        // after this loop variable has gone.
        for (const bool ok : {true, false})
            script.AnswerDialog([&, ok](ui::Dialog& d) {
                EXPECT_EQ(CStr(d.GetWindowText()), CStr(c.poreTableCaption));
                auto* table = dynamic_cast<CBJHPoreTableDlg*>(&d);
                ASSERT_NE(table, nullptr);
                // The first dialog opens on the two sizes set above, the second on the three that
                // the first one's OK kept.
                EXPECT_EQ(table->GetGrid()->GetDataRowCount(), ok ? 2 : 3);
                ui::test::Click(d.GetDlgItemHandle(2160));
                // The append reaches the kind's own table while the dialog is still open, so
                // Cancel has to put the former table back.
                EXPECT_EQ(kind.fixedPores.GetCount(), ok ? 3 : 4);
                ui::test::Click(d.GetDlgItemHandle(ok ? ui::IDOK : ui::IDCANCEL));
            });
        script.AnswerDialog([&](ui::Dialog& d) {
            // The codes that Reset gives the six columns. In these combos the selected index is
            // the column code itself, so the index can be compared directly.
            const int shown[] = {11, 1, 2, 3, 6, 7};
            for (int slot = 0; slot < 6; ++slot)
                EXPECT_EQ(ui::SendMessage(d.GetDlgItemHandle(2610 + slot), ui::CB_GETCURSEL), shown[slot]) << slot;
            ui::test::SelectItem(d.GetDlgItemHandle(2612), 4);
            EXPECT_EQ(kind.columns.GetColumn(2), 4);
            // A second change, to 0, shows that no column is also a valid choice. It is accepted
            // with OK here, so the later check for 2 can only be met by the outer Cancel.
            ui::test::SelectItem(d.GetDlgItemHandle(2612), 0);
            EXPECT_EQ(kind.columns.GetColumn(2), 0);
            d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
        });
        EXPECT_TRUE(dialog.RunModal());
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(kind.columns.GetColumn(2), 2) << "the tabular dialog's Cancel restores the columns";
        EXPECT_EQ(kind.tabularMode, 1);
        EXPECT_EQ(Sizes(kind), (std::vector<double>{30, 20})) << "and the table";
    }
}

TEST_F(BJHEditorsTest, InteractiveEditorDragsBothGraphsAndRerunsOnFractionKeystrokes) {
    ui::Window parent;
    ASSERT_TRUE(parent.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0));
    // The kind under test is the adsorption one, so the sample's branch has to be switched before
    // the data set is made from it.
    UseAdsorptionBranch();
    auto list = std::make_shared<GADList>();
    list->Append(sample_->MakeDataSet());
    CBJHBaseReportType& kind = *sample_->ad;
    // A start range wide enough that the dragged limits of 30 and 500 differ from both ends, so a
    // drag that stored nothing would show.
    kind.minPoreSize = 17.0;
    kind.maxPoreSize = 3000.0;
    {
        // The editor lives in an inner block so that it is destroyed before its parent window and
        // before the check that the kind is no longer interactive.
        CBJHInteractiveEditor editor(5451, &kind, nullptr, list, nullptr, &parent);
        ASSERT_TRUE(editor.Exists());
        EXPECT_EQ(editor.GetDlgItem(11151), nullptr) << "the range is dragged, not typed";
        ASSERT_NE(editor.GetGraph(0), nullptr);
        ASSERT_NE(editor.GetGraph(2), nullptr);
        EXPECT_FALSE(editor.GetGraph(0)->GetCurves().empty());
        EXPECT_FALSE(editor.GetGraph(2)->GetCurves().empty());
        EXPECT_TRUE(kind.IsInteractive());

        // The kind stores sizes in internal units while the graphs work in display units, so each
        // limit is converted on its way in. Reading it back involves the reverse conversion, hence
        // the small tolerance.
        const CUnits units = UT_BJHPoreDim().Combine(UT_SmallLength());
        // Cleared first, so the later IsModified can only be due to the drag.
        editor.SetModified(false);
        // The range is moved on graph 2, and the checks below then look at graph 0, which has to
        // take over the same limits.
        editor.RangeMoved(2, true, units.ToDisplay(30.0), units.ToDisplay(500.0));
        EXPECT_NEAR(kind.GetMinimumPoreSize(), 30.0, 1e-9);
        EXPECT_NEAR(kind.GetMaximumPoreSize(), 500.0, 1e-9);
        auto* upper = dynamic_cast<CReportGraphRangeWin*>(editor.GetGraphWindow(0));
        ASSERT_NE(upper, nullptr);
        EXPECT_DOUBLE_EQ(upper->GetLow(), units.ToDisplay(30.0));
        EXPECT_DOUBLE_EQ(upper->GetHigh(), units.ToDisplay(500.0));
        EXPECT_TRUE(editor.IsModified());

        // Each valid keystroke of the fraction reruns the report.
        const double before = kind.GetTotalPoreVolume();
        ui::test::Focus(editor.GetDlgItemHandle(11160));
        // No focus change follows the typing: the value has to reach the kind from the keystrokes
        // alone. 0.5 has an exact binary form, so the next line can compare without a tolerance.
        ui::test::Type(editor.GetDlgItemHandle(11160), u"0.5");
        EXPECT_EQ(kind.openEndFraction, 0.5);
        EXPECT_NE(kind.GetTotalPoreVolume(), before);

        // Resizes the editor and lets the queued layout and paint messages run before the picture
        // is taken.
        editor.MoveWindow({0, 0, 1100, 720});
        ui::test::ProcessPending();
        EXPECT_TRUE(ui::test::GrabPng(editor.GetHandle(), (Screenshots() / "BJHInteractiveEditor.png").string()));
    }
    EXPECT_FALSE(kind.IsInteractive()) << "printed reports compute every data set again";
    parent.DestroyWindow();
}

TEST_F(BJHEditorsTest, RestrictedUsersDragsAreDisplayOnly) {
    // The settings text has to be in place before LoadSettings reads it, and the subsystem must be
    // loaded before the scoped object makes it the current one. The scoped object is declared
    // after it and so is destroyed first.
    ValidDefaults("[private]\nRestrictUser=1\n");
    CFileSubsystem files(CStr(u"Bench"));
    files.LoadSettings();
    ASSERT_TRUE(files.IsRestrictUser());
    CScopedFileSubsystem scoped(&files);
    ui::Window parent;
    ASSERT_TRUE(parent.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0));
    auto list = std::make_shared<GADList>();
    list->Append(sample_->MakeDataSet());
    // The DH desorption kind, which Kinds() leaves out, used with the sample's branch as it
    // stands.
    CBJHBaseReportType& kind = *sample_->dhDes;
    kind.minPoreSize = 17.0;
    kind.maxPoreSize = 3000.0;
    {
        CBJHInteractiveEditor editor(5460, &kind, nullptr, list, nullptr, &parent);
        ASSERT_TRUE(editor.Exists());
        EXPECT_EQ(editor.GetDlgItem(11160), nullptr);
        EXPECT_FALSE(editor.GetDlgItem(11140)->IsWindowEnabled());
        editor.SetModified(false);
        const CUnits units = UT_BJHPoreDim().Combine(UT_SmallLength());
        // The drag comes from graph 0 this time and graph 2 has to follow, the other direction
        // from the interactive test above.
        editor.OnGraphRangeChanged(0, units.ToDisplay(30.0), units.ToDisplay(500.0));
        auto* lower = dynamic_cast<CReportGraphRangeWin*>(editor.GetGraphWindow(2));
        ASSERT_NE(lower, nullptr);
        EXPECT_DOUBLE_EQ(lower->GetLow(), units.ToDisplay(30.0)) << "the graphs follow";
        // Compared exactly, because the limits must be the very numbers assigned before the editor
        // was opened, with no conversion in between.
        EXPECT_EQ(kind.GetMinimumPoreSize(), 17.0) << "nothing is stored";
        EXPECT_EQ(kind.GetMaximumPoreSize(), 3000.0);
        EXPECT_FALSE(editor.IsModified());
    }
    {
        // An options page built as a child of a window, unlike the modal dialog further down, so
        // the same kind can be seen with its controls disabled here and enabled there.
        CBJHEditor page(5114, sample_->ad.get(), nullptr, &parent);
        for (int id : {11140, 11151, 11154, 11007, 11011})
            EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
    }
    // The modal dialog keeps its fields.
    CBJHDlg dialog(nullptr, sample_->ad.get());
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_TRUE(d.GetDlgItem(11151)->IsWindowEnabled());
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    EXPECT_FALSE(dialog.RunModal());
    parent.DestroyWindow();
}

TEST_F(BJHEditorsTest, OptionsPageReusesAPaneOnlyForItsObjectAndRenamesPlotsOnAUnitChange) {
    ui::MdiFrameWindow main;
    ASSERT_TRUE(main.CreateFrame(u"Station", {0, 0, 1200, 900}));
    main.ShowWindow(ui::SW_SHOW);
    const ui::HWND previous = ui::Application::Instance().GetMainWindow();
    // The test's own frame becomes the application's main window before the container creates its
    // child frame. The former handle is kept so that it can be put back at the end.
    ui::Application::Instance().SetMainWindow(main.GetHandle());
    CBJHBaseReportType& kind = *sample_->ad;
    kind.Reset();
    // Set before the page is built, since the list takes its check marks from these values; part 1
    // stays as Reset left it and serves as the unchecked case.
    kind.reportParts[0] = kind.reportParts[2] = 1;
    {
        auto* doc = new BJHPageDocument(&kind);
        auto container = std::make_unique<CContainer>(doc, true);
        ASSERT_TRUE(container->CreateChildFrame({10, 10, 900, 700}));
        ui::test::ProcessPending();
        // Filled in by the document's CreateEditors, which the container has called by now. It is
        // a borrowed pointer and is not to be used once the container is reset.
        CBJHEditor* page = doc->page;
        ASSERT_NE(page, nullptr);
        CVHCheckListBoxField* list = page->GetReportList();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->IsCheckListItemChecked(2));
        EXPECT_FALSE(list->IsCheckListItemChecked(1));

        // The same plot twice: one pane; the tabular entry and another plot each get their own.
        for (int entry : {1, 1, 0, 2, 0}) {
            list->SetCurSel(entry, true);
            ui::test::Click(page->GetDlgItemHandle(11011));
        }
        // Five clicks but three different targets: plots[0], the tabular options and plots[1]. The
        // options page itself does not add to this count.
        EXPECT_EQ(container->GetPaneCount(), 3);
        // A pane is looked up by the object it edits together with its template id, so two plots
        // sharing a template still have separate panes.
        EXPECT_NE(container->FindPane(&kind.plots[0], CBJHPlotBaseEditor::kTemplateId), -1);
        EXPECT_NE(container->FindPane(&kind.plots[1], CBJHPlotBaseEditor::kTemplateId), -1);
        // The thickness button opens the chosen equation's page (the curve grid for the user's
        // curve) beside the options, the same pane on a second click.
        for (int button = 11140; button <= 11145; ++button) {
            ui::test::Click(page->GetDlgItemHandle(button));
            ui::test::Click(page->GetDlgItemHandle(11010));
            ui::test::Click(page->GetDlgItemHandle(11010));
        }
        // The last button clicked was 11145, which is 5 above the first. The six equations add one
        // pane each, so the count goes from 3 to 9.
        EXPECT_EQ(kind.thicknessType, 5);
        EXPECT_EQ(container->GetPaneCount(), 9);
        EXPECT_NE(container->FindPane(&kind.halsey, 5153), -1);
        EXPECT_NE(container->FindPane(&kind.userDefined, 5274), -1);
        EXPECT_NE(container->FindPane(&kind.krukJaroniecSayari, 5155), -1);

        // The plot names carry the pore-dimension label.
        BJHPoreDimChoice choice;
        const CStr before = list->GetItemText(2);
        // Picks a unit other than the current one whichever that is, 29 becoming 31 and anything
        // else 29, so the label is certain to change.
        choice.Set(GetUnitSelectionBJHPoreDim()->GetCurrent() == 29 ? 31 : 29);
        // The open page learns of the new unit through this notification, and the list texts are
        // read right after it.
        NotifyUnitSelectionChanged();
        EXPECT_EQ(list->GetItemText(2), GetOverlayName(kind.plots[1].plotKind));
        EXPECT_NE(list->GetItemText(2), before);
        list->SetCurSel(0, true);
        ui::test::ProcessPending();
        EXPECT_TRUE(ui::test::GrabFramedPng(container->GetHandle(), (Screenshots() / "BJHOptionsPage.png").string()));

        // The adsorptive parameters twice: one pane, over the kind's record.
        ui::test::Click(page->GetDlgItemHandle(11162));
        ui::test::Click(page->GetDlgItemHandle(11162));
        EXPECT_EQ(container->GetPaneCount(), 10);
        // The pane is registered under the address of the kind's parameter record, so an edit in
        // it reaches the kind without an OK, as the typed 9 shows.
        const int adsPane = container->FindPane(&kind.adsParameters, 5125);
        ASSERT_NE(adsPane, -1);
        auto* ads = dynamic_cast<BJHAdsEditor*>(container->GetPaneWnd(adsPane)->GetCurrentEditor());
        ASSERT_NE(ads, nullptr);
        ui::test::Focus(ads->GetDlgItemHandle(11110));
        ui::SendMessage(ads->GetDlgItemHandle(11110), ui::EM_SETSEL, 0, -1);
        ui::test::Type(ads->GetDlgItemHandle(11110), u"9");
        ui::test::ProcessPending();
        EXPECT_DOUBLE_EQ(kind.adsParameters.m_entries[0].m_value, 9.0);

        // The tabular pane's pore-table button, enabled by the fixed-size mode, twice: one pane.
        const int tabularPane = container->FindPane(&kind, BJHTabularEditor::kTemplateId);
        ASSERT_NE(tabularPane, -1);
        auto* tabular = dynamic_cast<BJHTabularEditor*>(container->GetPaneWnd(tabularPane)->GetCurrentEditor());
        ASSERT_NE(tabular, nullptr);
        EXPECT_FALSE(tabular->GetDlgItem(11174)->IsWindowEnabled());
        // Selects the fixed-size mode. The test insists on the enabled button with ASSERT because
        // clicks on a disabled one would open nothing and the pane lookups below would fail for
        // another reason.
        ui::test::Click(tabular->GetDlgItemHandle(11171));
        ASSERT_TRUE(tabular->GetDlgItem(11174)->IsWindowEnabled());
        ui::test::Click(tabular->GetDlgItemHandle(11174));
        ui::test::Click(tabular->GetDlgItemHandle(11174));
        EXPECT_EQ(container->GetPaneCount(), 11);
        const int porePane = container->FindPane(&kind.fixedPores, BJHPoreTableEditor::kTemplateId);
        ASSERT_NE(porePane, -1);
        auto* pores = dynamic_cast<BJHPoreTableEditor*>(container->GetPaneWnd(porePane)->GetCurrentEditor());
        ASSERT_NE(pores, nullptr);
        EXPECT_EQ(pores->GetTitle(), CStr(u"Fixed Pore Sizes (Adsorption)"));
        ui::test::Click(pores->GetDlgItemHandle(2160));
        // The default sizes are 10 and 5, so the appended one is 5 + (5 - 10) = 0. It is in the
        // kind's table at once.
        EXPECT_EQ(Sizes(kind), (std::vector<double>{10, 5, 0}));
        // The container and its panes go first, while the kind they edit and the main frame still
        // exist; the messages this leaves behind are drained before the frame is destroyed.
        container.reset();
        ui::test::ProcessPending();
    }
    ui::Application::Instance().SetMainWindow(previous);
    main.DestroyWindow();
}

} // namespace
