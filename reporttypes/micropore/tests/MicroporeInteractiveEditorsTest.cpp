// The Horvath-Kawazoe and Dubinin interactive editors in a plain window, and the buttons and unit
// text of the Dubinin dialogs, on real widgets: a drag on the transformed isotherm stored
// through the inverse mapping, markers that follow the refitted exponent, a recalculation at
// each accepted keystroke of the entered parameter; a restricted user's locked report list; shot
// as "DubininInteractiveEditor.png" and "HKAdsOptions.png".
#include "datafiles/CFileSubsystem.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "editor/lists/CVHCheckListBoxField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "report/model/CReportGraphData.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/micropore/editors/CDubininInteractiveEditor.h"
#include "reporttypes/micropore/editors/CHKInteractiveEditor.h"
#include "reporttypes/micropore/editors/HKAdsOptionsEditor.h"
#include "reporttypes/micropore/hk/CHKCalc.h"
#include "reporttypes/micropore/tests/DubininReferenceData.inc"
#include "reporttypes/micropore/tests/DubininTestSupport.h"
#include "reporttypes/micropore/tests/HKTestSupport.h"
#include "reportwindows/ReportItemViews.h"
#include "reportwindows/graph/CReportGraphRangeWin.h"
#include "sample/CHKPhysicalParams.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>

namespace {

// Goes two levels up from the program folder and makes the picture folder on demand.
// create_directories accepts a folder that is already there, so each shot can call this again.
std::filesystem::path InteractiveShots() {
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// Tells a visible control from one that is hidden or was not created. Where a control must not
// exist at all, the tests compare GetDlgItem with null instead.
bool IsShown(CVHEditor& editor, int id) {
    ui::Window* item = editor.GetDlgItem(id);
    return item && item->IsWindowVisible();
}

class MicroporeInteractiveTest : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        // The results page shows its table as the program does.
        RegisterReportItemViews();
        // The parent is created visible because the tests ask whether controls of the editors
        // inside it are visible. A failed ASSERT in SetUp also keeps the test body from running
        // without a window.
        ASSERT_TRUE(parent_.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0));
    }
    void TearDown() override {
        // The editors are locals of the tests and are gone by now, so the parent has no live
        // editor left when it is destroyed. The messages this causes are handled before the base
        // teardown.
        parent_.DestroyWindow();
        ui::test::ProcessPending();
        DefaultsFixture::TearDown();
    }
    // Builds the one data set both Dubinin methods are fitted to. The rows have to be stored in
    // the sample before MakeDataSet is called, since the data set is made from them.
    std::shared_ptr<GADList> DubininList() {
        std::vector<std::pair<double, double>> rows;
        // The first ten reference points are left out. Quantities are read with the index of the
        // pressures, so their table must be at least as long.
        for (std::size_t i = 10; i < std::size(dubininref::kPressures); ++i)
            rows.emplace_back(dubininref::kPressures[i], dubininref::kDANoisyQuantities[i]);
        dubinin_.SetRelativeRows(rows);
        auto list = std::make_shared<GADList>();
        list->Append(dubinin_.MakeDataSet());
        return list;
    }

    ui::Window parent_;
    DubininSample dubinin_;
    HKSample hk_;
};

// The recalculations the editor runs.
class CountingHKEditor : public CHKInteractiveEditor {
public:
    using CHKInteractiveEditor::CHKInteractiveEditor;
    // A call made from the base constructor does not reach this override, because the derived part
    // does not exist yet. The counter therefore covers only runs after construction, and the test
    // compares differences in it rather than totals.
    void Recalculate() override {
        ++runs;
        CHKInteractiveEditor::Recalculate();
    }
    int runs = 0;
};

TEST_F(MicroporeInteractiveTest, DubininEditorPerMethodMapsADragAndMovesTheMarkersAfterTheRefit) {
    struct Case {
        int method;
        // `live` says whether the range is stored while the drag is still going on. If false, it
        // is stored only when the drag ends.
        bool exponentShown, live;
        double low, high;  // the fit range dragged to
    };
    const Case cases[] = {{0, false, true, 2e-4, 0.02}, {1, true, false, 1e-4, 0.03}};
    CDubininReportType& kind = *dubinin_.dubinin;
    auto list = DubininList();
    for (const Case& c : cases) {
        // Reset removes the range the previous case dragged to, and both ranges are then set to
        // the same start for either method.
        kind.Reset();
        kind.m_methodFlags = {1, 1, 1};
        kind.m_radRange = kind.m_astRange = {dubininref::kLow, dubininref::kHigh};
        // The editor works on the kind itself and not on a copy, so the test can read the effect
        // of each step from `kind` at once.
        CDubininInteractiveEditor editor(&kind, c.method, nullptr, list, nullptr, &parent_);
        ASSERT_TRUE(editor.Exists());
        for (int id : {11444, 11445, 11446}) EXPECT_EQ(IsShown(editor, id), c.exponentShown) << c.method << " " << id;
        EXPECT_TRUE(IsShown(editor, 11447));
        // These controls must not exist at all, unlike the exponent's controls, which are only
        // looked up for being visible.
        for (int id : {11007, 11011, 11020, 11442}) EXPECT_EQ(editor.GetDlgItem(id), nullptr) << id;
        ASSERT_NE(editor.GetGraph(0), nullptr);
        EXPECT_FALSE(editor.GetGraph(0)->GetCurves().empty());
        auto* window = dynamic_cast<CReportGraphRangeWin*>(editor.GetGraphWindow(0));
        ASSERT_NE(window, nullptr);
        // A reference, so that the checks after each RangeMoved read what the editor has just
        // stored.
        std::array<double, 2>& range = c.method != 0 ? kind.m_astRange : kind.m_radRange;
        // The axis runs against the pressure: the upper bound is the left marker.
        EXPECT_DOUBLE_EQ(window->GetLow(), kind.TransformedAbscissa(range[1], c.method));
        EXPECT_DOUBLE_EQ(window->GetHigh(), kind.TransformedAbscissa(range[0], c.method));

        // The high pressure gives the left end. With log10(Po/P), for example, a relative pressure
        // of 0.02 gives about 1.7 and 2e-4 about 3.7, so the larger pressure has the smaller
        // abscissa.
        const double left = kind.TransformedAbscissa(c.high, c.method);
        const double right = kind.TransformedAbscissa(c.low, c.method);
        // Read before the drag and kept as a number, because the refit changes the results.
        const double exponentBefore = kind.GetResults(0)->AstExponent;
        // Clears the flag so that the later check sees only a change made by the drag.
        editor.SetModified(false);
        // Astakhov's abscissae move with its exponent: only a finished drag counts there.
        editor.RangeMoved(0, false, left, right);
        // During the drag method 0 has already stored the new bound, while method 1 still holds
        // the old one. The comparison therefore has to equal `live` in both directions.
        EXPECT_EQ(std::abs(range[0] - c.low) < 1e-12 * c.low, c.live) << c.method;
        editor.RangeMoved(0, true, left, right);
        // The bounds have been through the mapping and back again, so rounding is allowed for. The
        // tolerance is scaled by the value because the pressures are as small as 1e-4.
        EXPECT_NEAR(range[0], c.low, 1e-12 * c.low) << c.method;
        EXPECT_NEAR(range[1], c.high, 1e-12 * c.high) << c.method;
        EXPECT_TRUE(editor.IsModified());
        if (c.method == 1) {
            // The user's drag placed the markers; the refit places them again.
            EXPECT_DOUBLE_EQ(window->GetLow(), kind.TransformedAbscissa(range[1], c.method));
            EXPECT_DOUBLE_EQ(window->GetHigh(), kind.TransformedAbscissa(range[0], c.method));
            // If the exponent stayed the same, the markers would rightly stay where they were
            // dragged, and the next check would have no meaning.
            ASSERT_NE(kind.GetResults(0)->AstExponent, exponentBefore) << "the refit moves the exponent";
            EXPECT_NE(window->GetLow(), left) << "and the markers with it";
            // The editor is resized and the pending messages are handled first, so that the
            // picture shows it laid out and painted at the new size.
            editor.MoveWindow({0, 0, 1100, 720});
            ui::test::ProcessPending();
            EXPECT_TRUE(
                ui::test::GrabPng(editor.GetHandle(), (InteractiveShots() / "DubininInteractiveEditor.png").string()));
        }
        EXPECT_TRUE(kind.IsInteractive());
    }
    // Each editor is destroyed at the end of its pass through the loop. The kind is interactive
    // while an editor lives and must not be so afterwards.
    EXPECT_FALSE(kind.IsInteractive());
}

// A range applied on the isotherm graph goes into the kind's pressure range, and the editor puts
// the fit-range markers back where the fit range says, for either method.
TEST_F(MicroporeInteractiveTest, DubininGraphRangeAppliedSetsThePressureRangeAndReplacesTheMarkers) {
    CDubininReportType& kind = *dubinin_.dubinin;
    auto list = DubininList();
    for (int method : {0, 1}) {
        kind.Reset();
        kind.m_methodFlags = {1, 1, 1};
        kind.m_radRange = kind.m_astRange = {dubininref::kLow, dubininref::kHigh};
        CDubininInteractiveEditor editor(&kind, method, nullptr, list, nullptr, &parent_);
        ASSERT_TRUE(editor.Exists());
        auto* window = dynamic_cast<CReportGraphRangeWin*>(editor.GetGraphWindow(0));
        ASSERT_NE(window, nullptr);
        // Without this step the markers would already stand where they are expected, and the test
        // would pass even if the editor did nothing.
        editor.SetGraphRange(0, 0.5, 0.6);  // markers somewhere else
        // The range is applied through the base class, as a caller that knows only
        // CInteractiveReport would do it.
        CInteractiveReport& controller = editor;
        controller.ApplyGraphRange(0.001, 0.2, nullptr);
        EXPECT_NEAR(kind.range.GetLowerLimit(), 0.001, 1e-12) << method;
        EXPECT_NEAR(kind.range.GetUpperLimit(), 0.2, 1e-12) << method;
        // The pressure range just set and the fit range are two separate settings. The markers are
        // compared with the fit range, so applying 0.001 to 0.2 must not move them there.
        const std::array<double, 2>& fit = method != 0 ? kind.m_astRange : kind.m_radRange;
        EXPECT_DOUBLE_EQ(window->GetLow(), kind.TransformedAbscissa(fit[1], method)) << method;
        EXPECT_DOUBLE_EQ(window->GetHigh(), kind.TransformedAbscissa(fit[0], method)) << method;
    }
}

TEST_F(MicroporeInteractiveTest, DubininExponentTypedInTheInteractiveEditorRefits) {
    CDubininReportType& kind = *dubinin_.dubinin;
    auto list = DubininList();
    // With the last flag at 0 the exponent is taken as entered and not fitted, which is why the
    // result can be compared with exactly 2.0.
    kind.m_methodFlags = {1, 1, 0};
    kind.m_exponent[0] = 2.0;
    kind.m_astRange = {dubininref::kLow, dubininref::kHigh};
    CDubininInteractiveEditor editor(&kind, 1, nullptr, list, nullptr, &parent_);
    ASSERT_EQ(kind.GetResults(0)->AstExponent, 2.0);
    const double before = kind.GetResults(0)->AstMicroporeVolume;
    const ui::HWND field = editor.GetDlgItemHandle(11445);
    ui::test::Focus(field);
    // Selects the whole text so that the typed character replaces it; otherwise the 3 would be
    // added to the old number.
    ui::SendMessage(field, ui::EM_SETSEL, 0, -1);
    ui::test::Type(field, u"3");
    // Moves the focus away, so that the field has been left by the time the results are read.
    ui::test::Focus(editor.GetDlgItemHandle(11444));
    EXPECT_EQ(kind.GetResults(0)->AstExponent, 3.0);
    // The volume has to change as well, which shows that the fit was run again and the exponent
    // was not merely copied into the results.
    EXPECT_NE(kind.GetResults(0)->AstMicroporeVolume, before);
}

TEST_F(MicroporeInteractiveTest, HKEditorRecalculatesAtEachAcceptedKeystrokeAndHasNoListOrPressures) {
    hk_.SetRelativeRows(HKLangmuirRows());
    auto list = std::make_shared<GADList>();
    list->Append(hk_.MakeDataSet());
    CHKReportType& kind = *hk_.hk;
    kind.m_ipSelection = HK_IP_ENTERED;
    kind.m_enteredIP = 3.49e-43;
    CountingHKEditor editor(&kind, nullptr, list, nullptr, &parent_);
    ASSERT_TRUE(editor.Exists());
    for (int id : {11020, 11011, 11007}) EXPECT_EQ(editor.GetDlgItem(id), nullptr) << id;
    ASSERT_NE(editor.GetGraph(0), nullptr);
    EXPECT_FALSE(editor.GetGraph(0)->GetCurves().empty());
    EXPECT_NE(editor.GetTopTable(), nullptr);
    EXPECT_TRUE(editor.GetDlgItem(11213)->IsWindowEnabled());

    // Reads the first pore width of the current calculation. An empty result gives 0.0, so that no
    // element is read from an empty vector.
    auto firstWidth = [&] {
        CNumVector<double> widths;
        kind.GetCalc(0).GetWidths(widths);
        return widths.GetCount() > 0 ? widths[0] : 0.0;
    };
    const ui::HWND entered = editor.GetDlgItemHandle(11213);
    double width = firstWidth();
    // Typing "2e-43" passes through numbers such as 2 and 2e-4, which are far too large, and
    // through unfinished ones such as "2e-". None of them may start a calculation.
    for (auto [text, value] : {std::pair{u"2e-43", 2e-43}, {u"6e-43", 6e-43}}) {
        const int runs = editor.runs;
        ui::test::Focus(entered);
        ui::SendMessage(entered, ui::EM_SETSEL, 0, -1);
        ui::test::Type(entered, text);
        // Only the last keystroke makes a value inside the limits.
        EXPECT_EQ(editor.runs, runs + 1) << value;
        EXPECT_DOUBLE_EQ(kind.m_enteredIP, value);
        EXPECT_NE(firstWidth(), width) << value;
        // The width is carried forward so that the second value is compared with the result of the
        // first and not with the one from the start.
        width = firstWidth();
    }
    // The model's click reruns too.
    const int runs = editor.runs;
    ui::test::Click(editor.GetDlgItemHandle(11222));
    EXPECT_EQ(editor.runs, runs + 1);
}

// A restricted user's page: every field locked, and a toggle the list still receives is undone.
TEST_F(MicroporeInteractiveTest, HKLockedPageKeepsItsReportChecks) {
    // The settings have to be written before LoadSettings reads them, and the file subsystem has
    // to be in force before the page is built below.
    ValidDefaults("[private]\nRestrictUser=1\n");
    CFileSubsystem files(CStr(u"Bench"));
    files.LoadSettings();
    ASSERT_TRUE(files.IsRestrictUser());
    // Declared after `files` and therefore destroyed before it, so the scope ends while the object
    // it refers to still exists.
    CScopedFileSubsystem scoped(&files);
    CHKReportType& kind = *hk_.hk;
    kind.m_plots[0].Quantity = HK_OVL_CUMULATIVE;
    kind.m_reportFlags = {1, 0, 1, 0};
    CHKEditor page(5140, &kind, nullptr, &parent_);
    CVHCheckListBoxField* list = page.GetReportList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(page.GetDlgItem(11007)->IsWindowEnabled());
    // The toggle goes straight to the control's handle and so reaches the list although it is
    // disabled. The page itself has to undo it.
    ui::test::ToggleCheck(page.GetDlgItemHandle(11007), 1);
    // Row 1 starts unchecked. Both the box on screen and the flags in the kind are checked,
    // because undoing only one of them would leave the two apart.
    EXPECT_FALSE(list->IsCheckListItemChecked(1));
    EXPECT_EQ(kind.m_reportFlags, (std::array<std::uint16_t, 4>{1, 0, 1, 0}));
}

// The Dubinin options dialog opens the affinity coefficients over the kind's record, 0 to 100,
// and Cancel there puts them back; the transformed-isotherm options name the abscissa in the
// pressure symbols the user chose.
TEST_F(MicroporeInteractiveTest, DubininDialogsAffinityButtonAndAbscissaUnit) {
    CDubininReportType& kind = *dubinin_.dubinin;
    const double before = kind.m_adsParameters.m_entries[0].m_value;
    {
        CDubininDlg dialog(nullptr, &kind);
        // The two answers are used in the order the dialogs open. The click in the first answer
        // opens the inner dialog and does not return until the second answer has closed it, so
        // both must be registered before RunModal.
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            EXPECT_TRUE(d.GetDlgItem(11447)->IsWindowEnabled());
            ui::test::Click(d.GetDlgItemHandle(11447));
            d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
        });
        script.AnswerDialog([&](ui::Dialog& d) {
            EXPECT_EQ(d.GetWindowText(), u"Dubinin Adsorptive Parameters");
            const ui::HWND first = d.GetDlgItemHandle(11110);
            ui::test::Focus(first);
            ui::SendMessage(first, ui::EM_SETSEL, 0, -1);
            ui::test::Type(first, u"100.5");
            // The field stores each accepted keystroke: 1, 10 and 100 are taken, then 100.5 is
            // refused, and the member stays at 100.
            EXPECT_EQ(kind.m_adsParameters.m_entries[0].m_value, 100.0) << "over 100 is refused";
            ui::SendMessage(first, ui::EM_SETSEL, 0, -1);
            ui::test::Type(first, u"0.25");
            EXPECT_EQ(kind.m_adsParameters.m_entries[0].m_value, 0.25);
            // The inner dialog is cancelled while the outer one is closed with OK. The old value
            // found afterwards must therefore have been put back by the inner dialog's Cancel.
            d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
        });
        EXPECT_TRUE(dialog.RunModal());
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(kind.m_adsParameters.m_entries[0].m_value, before);

    auto symbols = GetUnitSelectionGasPressureSym();
    // The choice of symbols is shared beyond this test, so the old one is kept and set again at
    // the end.
    const std::int32_t saved = symbols->GetCurrent();
    for (const auto& entry : {std::pair{38, u"log10(Po/P)"}, {39, u"log10(po/p)"}}) {
        const int choice = entry.first;
        const char16_t* text = entry.second;
        // Must come before the dialog is built, because the dialog is expected to open with the
        // unit text in the chosen symbols.
        symbols->SetCurrent(choice);
        CDubininIsoDlg dialog(nullptr, &kind.m_isoPlotData, nullptr);
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            EXPECT_EQ(d.GetDlgItem(11051)->GetWindowText(), std::u16string(text)) << choice;
            // Taken before the click, so the test holds whichever way the automatic scale starts:
            // the unit field is enabled when the scale is not automatic, and one click must
            // reverse that.
            const bool automatic = kind.m_isoPlotData.Flag(ePlotAutoScaleX);
            EXPECT_EQ(d.GetDlgItem(11051)->IsWindowEnabled(), !automatic);
            ui::test::Click(d.GetDlgItemHandle(11032));
            EXPECT_EQ(d.GetDlgItem(11051)->IsWindowEnabled(), automatic);
            d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
        });
        dialog.RunModal();
        EXPECT_TRUE(script.Done());
    }
    symbols->SetCurrent(saved);
}

TEST_F(MicroporeInteractiveTest, HKAdsorptiveOptionsShot) {
    CHKPhysicalParams& params = hk_.hk->GetPhysicalParams();
    params.Reset();
    HKAdsOptionsEditor dialog(nullptr, hk_.hk.get(), &params, true);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        // Lets the dialog finish its pending painting before the picture is taken.
        ui::test::ProcessPending();
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (InteractiveShots() / "HKAdsOptions.png").string()));
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    dialog.RunModal();
    EXPECT_TRUE(script.Done());
}

} // namespace
