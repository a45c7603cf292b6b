// The BET editors on real widgets: the dialog's enable rules by table, its report-pressures
// button on the kind's own table and switch, Cancel putting the settings back, the kind running
// it; the interactive editor computing first and following a drag.
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "editor/containers/CContainer.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"

#include "editor/views/CVHFormView.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "report/model/CReportGraphData.h"
#include "reporttypes/surface/editors/CBETEditor.h"
#include "reporttypes/surface/editors/CBETInteractiveEditor.h"
#include "reporttypes/surface/editors/CLangmuirEditor.h"
#include "reporttypes/surface/tests/BETTestSupport.h"
#include "reporttypes/surface/tests/LangmuirTestSupport.h"
#include "reportwindows/graph/CReportGraphRangeWin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// Runs the BET dialog, its Langmuir counterpart, the interactive editor and the options page in
// real windows, over a kind owned by the fixture's sample. A modal dialog is answered by a script
// queued before it is run, since the run returns only once the dialog has closed. Dialogs and
// editors are given the kind by pointer, so the checks read results straight from the kind's
// fields, and the sample has to outlive the windows that edit it.
class BETEditorTest : public DefaultsFixture {
protected:
    // The report-pressures hook is static and its lambda refers to a test's local variables, which
    // are gone by now, so it is cleared first. Messages still pending after the sample is dropped
    // are handled before the base fixture takes its own state down.
    void TearDown() override {
        CReportType::SetReportPressuresDialog(nullptr);
        sample_.reset();
        ui::test::ProcessPending();
        DefaultsFixture::TearDown();
    }
    std::unique_ptr<BETSample> sample_ = std::make_unique<BETSample>();
};

TEST_F(BETEditorTest, ChecksEnableTheirDependentsByTableInBothKinds) {
    struct Case {
        const char* name;
        std::int16_t plot, xAuto, yAuto;
        std::map<int, bool> enabled;  // BET plot controls, then the isotherm plot's (+8 ids)
    };
    // A row lists just the controls it judges: "fixed x axis" leaves out 11046 and 11033, so their
    // state goes unchecked there.
    const Case cases[] = {
        {"automatic axes", 1, 1, 1, {{11046, true}, {11032, true}, {11033, true}, {11034, false}, {11035, false}, {11036, false}, {11037, false}}},
        {"fixed x axis", 1, 0, 1, {{11032, true}, {11034, true}, {11035, true}, {11036, false}, {11037, false}}},
        {"fixed y axis", 1, 1, 0, {{11034, false}, {11035, false}, {11036, true}, {11037, true}}},
        {"no plot", 0, 1, 1, {{11046, false}, {11032, false}, {11033, false}}},
    };
    // The isotherm plot's controls in the same roles.
    const std::map<int, int> isotherm{{11046, 11047}, {11032, 11040}, {11033, 11041}, {11034, 11042},
                                      {11035, 11043}, {11036, 11044}, {11037, 11045}};
    // Takes the dialog already built over the row's settings, compares each listed control with
    // its expected state while the dialog is open, then cancels it. One routine serves both kinds
    // because their dialogs share the control ids.
    auto check = [&](const Case& c, CInteractiveModalDialog& dialog, const char* kind) {
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            for (const auto& [id, on] : c.enabled) {
                // The partner is looked up, not computed, because the offsets differ: 11032 pairs
                // with 11040, but 11046 with 11047. An id without an entry in the map makes at()
                // throw.
                for (int control : {id, isotherm.at(id)}) {
                    ui::Window* item = d.GetDlgItem(control);
                    ASSERT_NE(item, nullptr) << control;
                    EXPECT_EQ(item->IsWindowEnabled(), on) << kind << " " << c.name << " " << control;
                }
            }
            d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
        });
        EXPECT_FALSE(dialog.RunModal()) << c.name;
        // Without this, a dialog that closed before its answer ran would pass with none of the
        // control checks made.
        EXPECT_TRUE(script.Done()) << c.name;
    };
    LangmuirSample langmuirSample;
    for (const Case& c : cases) {
        CBETReportType& bet = *sample_->bet;
        // Both plots get the same switch and axis flags, so one expected value in the row holds
        // for a control and its isotherm partner. They are set before the dialog is built, so that
        // it opens in the row's state.
        bet.m_PartSwitches[CBETReportType::PART_BET_PLOT] = c.plot;
        bet.m_PartSwitches[CBETReportType::PART_ISOTHERM_PLOT] = c.plot;
        bet.m_GraphFlags[CBETReportType::FLAG_BET_X_AUTO] = c.xAuto;
        bet.m_GraphFlags[CBETReportType::FLAG_ISOTHERM_X_AUTO] = c.xAuto;
        bet.m_GraphFlags[CBETReportType::FLAG_BET_Y_AUTO] = c.yAuto;
        bet.m_GraphFlags[CBETReportType::FLAG_ISOTHERM_Y_AUTO] = c.yAuto;
        CBETDlg betDialog(nullptr, &bet);
        check(c, betDialog, "BET");

        CLangmuirReportType& langmuir = *langmuirSample.langmuir;
        // The Langmuir kind holds the same settings in another shape: a field for each plot
        // switch, and the axis flags inside each plot's own CPlotData.
        langmuir.m_ShowTransformPlot = langmuir.m_ShowIsothermPlot = c.plot;
        for (CPlotData* plot : {&langmuir.m_TransformPlot, &langmuir.m_IsothermPlot}) {
            plot->flags[ePlotAutoScaleX] = c.xAuto;
            plot->flags[ePlotAutoScaleY] = c.yAuto;
        }
        CLangmuirDlg langmuirDialog(nullptr, &langmuir);
        check(c, langmuirDialog, "Langmuir");
    }
}

TEST_F(BETEditorTest, ReportPressuresButtonOpensTheKindsOwnTableAndCancelRestores) {
    CBETReportType& bet = *sample_->bet;
    bet.m_BETFrom = 0.05;
    bet.m_BETTo = 0.3;
    SReportPressuresRequest seen;
    int opened = 0;
    // Stands in for the report-pressures dialog: it keeps a copy of the request to be checked
    // after the run and returns false without changing anything.
    CReportType::SetReportPressuresDialog([&](SReportPressuresRequest& request) {
        seen = request;
        ++opened;
        return false;
    });
    CBETDlg dialog(nullptr, &bet);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        ui::test::Click(d.GetDlgItemHandle(11017));
        // Changes the kind while the dialog is open, so there is a difference for Cancel to undo:
        // 0.05 on opening, 0.2 now, 0.05 again after the run.
        bet.m_BETFrom = 0.2;  // as a field commit would
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    EXPECT_FALSE(dialog.RunModal());
    EXPECT_EQ(opened, 1);
    // Addresses are compared, not contents: an equal copy of the table or switch would fail, since
    // edits made there would not reach the kind.
    EXPECT_EQ(seen.second, &bet.m_ReportPressures);
    EXPECT_EQ(static_cast<void*>(seen.value), static_cast<void*>(&bet.m_UseReportPressures));
    EXPECT_EQ(seen.reportId, CBETReportType::kReportId);
    EXPECT_EQ(bet.m_BETFrom, 0.05) << "Cancel puts the tracked settings back";

    // The kind runs the same dialog and answers OK.
    ui::test::ModalScript ok([](const std::string& m) { ADD_FAILURE() << m; });
    ok.AnswerDialog([&](ui::Dialog& d) { d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0); });
    EXPECT_TRUE(bet.RunInteractiveDialog(nullptr, 0));
    EXPECT_TRUE(ok.Done());
}

// The interactive editor in a plain window (no container): computed before its graphs are laid
// out, and a drag in the Rouquerol plot moving the fit window, the BET plot's range and the
// results at once.

std::vector<std::pair<double, double>> InteractiveRows(std::initializer_list<double> xs) {
    std::vector<std::pair<double, double>> rows;
    // The BET equation with a monolayer capacity of 40 and C = 100, so that C - 1 = 99. For x =
    // 0.1 it gives 400 / (10.9 * 0.9), about 40.8. The factor 1 - x means that x must stay below
    // 1.
    for (double x : xs) rows.emplace_back(x, 100.0 * 40.0 * x / ((99.0 * x + 1.0) * (1.0 - x)));
    return rows;
}

TEST_F(BETEditorTest, InteractiveEditorComputesFirstAndFollowsADragInTheRouquerolPlot) {
    ui::Window parent;
    ASSERT_TRUE(parent.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0));
    // The starting window 0.05 to 0.3 spans five of these seven pressures. The later drag to 0.1
    // and 0.25 spans three, counting the one on its lower limit, which still leaves enough for a
    // straight-line fit.
    sample_->SetRows(InteractiveRows({0.03, 0.06, 0.1, 0.16, 0.22, 0.28, 0.5}));
    auto list = std::make_shared<GADList>();
    list->Append(sample_->MakeDataSet());
    CBETReportType& bet = *sample_->bet;
    bet.m_BETFrom = 0.05;
    bet.m_BETTo = 0.3;
    {
        // The editor lives in its own block so that its destructor runs before the parent window
        // is destroyed and before the interactive flag is checked again.
        CBETInteractiveEditor editor(CBETInteractiveEditor::kTemplateId, &bet, nullptr, list, nullptr, &parent);
        ASSERT_TRUE(editor.Exists());
        EXPECT_TRUE(bet.IsComputed()) << "computed before the graphs were built";
        ASSERT_NE(editor.GetGraph(0), nullptr);
        ASSERT_NE(editor.GetGraph(2), nullptr);
        EXPECT_FALSE(editor.GetGraph(0)->GetCurves().empty());
        EXPECT_FALSE(editor.GetGraph(2)->GetCurves().empty());
        EXPECT_NE(editor.GetTopTable(), nullptr);

        // Clears whatever construction may have set, so that the modified flag seen below comes
        // from the drag.
        editor.SetModified(false);
        // Calls the drag's handler directly instead of moving a mouse. Graph 2 is the Rouquerol
        // plot, while the window checked next belongs to graph 0, which shows that the new limits
        // reach the other plot too.
        editor.RangeMoved(2, true, 0.1, 0.25);
        EXPECT_EQ(bet.m_BETFrom, 0.1);
        EXPECT_EQ(bet.m_BETTo, 0.25);
        auto* betWindow = dynamic_cast<CReportGraphRangeWin*>(editor.GetGraphWindow(0));
        ASSERT_NE(betWindow, nullptr);
        EXPECT_EQ(betWindow->GetLow(), 0.1);
        EXPECT_EQ(betWindow->GetHigh(), 0.25);
        EXPECT_TRUE(editor.IsModified());
        EXPECT_TRUE(bet.IsComputed());
        EXPECT_NE(bet.GetSurfaceArea(), 0.0);
        EXPECT_TRUE(bet.IsInteractive());

        // The resize is followed by a run of the pending messages so that layout and painting are
        // finished before the picture is taken.
        editor.MoveWindow({0, 0, 1100, 720});
        ui::test::ProcessPending();
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabPng(editor.GetHandle(), (folder / "BETInteractiveEditor.png").string()));
    }
    // Leaving the block destroyed the editor, which has to take back the interactive state it gave
    // the kind.
    EXPECT_FALSE(bet.IsInteractive());
    parent.DestroyWindow();
}

// The options page as the report options show it, in a document window.
class BETPageDocument : public TestObject {
public:
    // Keeps a plain pointer to the kind, so the sample must outlive the document and its
    // container.
    explicit BETPageDocument(CBETReportType* kind) : TestObject(300, nullptr), kind(kind) {}
    // Returns the number of editors made: 1 if the kind built its options page in the container, 0
    // if it did not.
    int CreateEditors(CContainer* container) override { return kind->CreateOptionsEditor(container) ? 1 : 0; }
    CBETReportType* kind;
};

TEST_F(BETEditorTest, OptionsPageOpensInItsPaneAndIsShot) {
    ui::MdiFrameWindow main;
    ASSERT_TRUE(main.CreateFrame(u"Station", {0, 0, 1200, 900}));
    main.ShowWindow(ui::SW_SHOW);
    // The main window is a setting of the one Application instance, shared by the whole process.
    // The old value is kept and put back before this frame is destroyed, so that later tests do
    // not find a dead handle.
    const ui::HWND previous = ui::Application::Instance().GetMainWindow();
    ui::Application::Instance().SetMainWindow(main.GetHandle());
    {
        auto* doc = new BETPageDocument(sample_->bet.get());
        auto container = std::make_unique<CContainer>(doc, true);
        ASSERT_TRUE(container->CreateChildFrame({10, 10, 760, 640}));
        ui::test::ProcessPending();
        ASSERT_NE(dynamic_cast<CBETEditor*>(container->GetCurrentEditor()), nullptr);
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabFramedPng(container->GetHandle(), (folder / "BETOptionsPage.png").string()));
        // The child frame goes first, with its messages handled, while the main frame around it
        // still exists.
        container.reset();
        ui::test::ProcessPending();
    }
    ui::Application::Instance().SetMainWindow(previous);
    main.DestroyWindow();
}

} // namespace
