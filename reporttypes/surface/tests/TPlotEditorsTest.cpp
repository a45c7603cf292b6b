// The t-plot editors on real widgets (the dialog, the options page in a document window, the
// interactive editor) and the Langmuir interactive editor: the thickness-range coupling by table,
// the area and plot enable rules, button 11010 on the page (one pane) and in the dialog (the
// chosen equation's dialog), and the interactive editors' drags and keystrokes recomputing.
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "editor/containers/CContainer.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "report/model/CReportGraphData.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/surface/editors/CLangmuirInteractiveEditor.h"
#include "reporttypes/surface/editors/CTPlotEditor.h"
#include "reporttypes/surface/tests/LangmuirTestSupport.h"
#include "reporttypes/surface/tests/TPlotTestSupport.h"
#include "reportwindows/graph/CReportGraphRangeWin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

namespace {

// Drives the t-plot and Langmuir editors through real windows and checks that what is typed,
// clicked or dragged reaches the report kind, and that the kind's rules come back to the fields.
// Modal dialogs are answered by scripts registered before RunModal, because that call does not
// return until the dialog closes. The options page runs inside a container, and the interactive
// editors work on a data set list under a plain parent window. Editors go before their parents,
// and settings shared between tests are put back. Three tests also write pictures to a screenshots
// folder, created on demand two levels above the program folder.
std::filesystem::path Screenshots() {
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

// Harkins-Jura thicknesses of a microporous sample: q = 80 + 25 t.
std::vector<std::pair<double, double>> TPlotRows() {
    std::vector<std::pair<double, double>> rows;
    for (double x : {0.02, 0.05, 0.08, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.5, 0.6, 0.7})
        rows.emplace_back(x, 80.0 + 25.0 * std::pow(13.99 / (0.034 - std::log10(x)), 0.5));
    return rows;
}

// Gives each test a fresh sample on top of the defaults fixture. Messages still queued by the
// closed windows are handled before the base is torn down, so their handlers run while the
// defaults stand.
class TPlotEditorsTest : public DefaultsFixture {
protected:
    void TearDown() override {
        ui::test::ProcessPending();
        DefaultsFixture::TearDown();
    }
    std::unique_ptr<TPlotSample> sample_ = std::make_unique<TPlotSample>();
};

// First types range ends by table, then walks the enable rules and the nested equation dialog. The
// two ends stay at least 0.1 apart: when the typed value crosses the other end, that other end
// moves, and at the limits of the scale the typed one gives way as well.
TEST_F(TPlotEditorsTest, DialogCouplesTheThicknessRangeAndFollowsItsRules) {
    struct Case {
        const char* name;
        int field;
        const char16_t* text;
        double low, high;
    };
    // From 3.5 to 5.0, a minimum of 6.0 pushes the maximum to 6.1. A minimum of 999 leaves no room
    // above, so the pair becomes 998.9 and 999.0; a maximum of 0.05 leaves none below, so it
    // becomes 0.0 and 0.1. A maximum of 20 crosses nothing and leaves the minimum alone.
    const Case cases[] = {
        {"minimum over the maximum", 11244, u"6.0", 6.0, 6.1},
        {"minimum at the top", 11244, u"999", 998.9, 999.0},
        {"maximum under the minimum", 11243, u"0.05", 0.0, 0.1},
        {"maximum above the minimum", 11243, u"20", 3.5, 20.0},
    };
    CTPlotReportType& kind = *sample_->tplot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one kind, so each has to start from the default range again; the two
        // assertions hold the table to that start.
        kind.Reset();
        ASSERT_EQ(kind.m_TPlotParams[ThicknessMin], 3.5);
        ASSERT_EQ(kind.m_TPlotParams[ThicknessMax], 5.0);
        CTPlotDlg dialog(nullptr, &kind);
        ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
        script.AnswerDialog([&](ui::Dialog& d) {
            ui::test::Focus(d.GetDlgItemHandle(c.field));
            ui::test::Type(d.GetDlgItemHandle(c.field), c.text);
            // Moving the focus to another field ends the edit before the pair is read.
            ui::test::Focus(d.GetDlgItemHandle(11242));
            EXPECT_NEAR(kind.m_TPlotParams[ThicknessMin], c.low, 1e-12);
            EXPECT_NEAR(kind.m_TPlotParams[ThicknessMax], c.high, 1e-12);
            // The other field shows what the pair now holds.
            const int other = c.field == 11244 ? 11243 : 11244;
            const double shown = std::stod(CStr(d.GetDlgItem(other)->GetWindowText()).ToUtf8());
            EXPECT_NEAR(shown, other == 11244 ? c.low : c.high, 1e-9);
            d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0);
        });
        EXPECT_TRUE(dialog.RunModal());
        // The field checks sit inside the scripted answer, so they mean something only if the
        // dialog came up and the script was used.
        EXPECT_TRUE(script.Done());
    }

    // The entered area follows radio 11259, the plot switches their dependents; button 11010
    // runs the chosen equation's dialog, whose Cancel leaves the constants alone.
    kind.Reset();
    kind.m_EquationType = CThicknessFunction::Halsey;
    // Kept from before either dialog opens, to compare with once both are cancelled.
    const double halseyB = kind.m_Halsey.GetConstant(CThicknessFunction::Constant1);
    CTPlotDlg dialog(nullptr, &kind);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    script.AnswerDialog([&](ui::Dialog& d) {
        auto enabled = [&](int id) { return d.GetDlgItem(id)->IsWindowEnabled(); };
        // After Reset the area source is BET, so the field for an entered area starts out
        // disabled.
        EXPECT_FALSE(enabled(11250));
        ui::test::Click(d.GetDlgItemHandle(11259));
        EXPECT_EQ(kind.m_TotalAreaSource, EnteredArea);
        EXPECT_TRUE(enabled(11250));
        ui::test::Click(d.GetDlgItemHandle(11257));
        EXPECT_FALSE(enabled(11250));
        // The switch is on after Reset, so the first click turns it off and its dependents with
        // it; the second brings them back.
        ui::test::Click(d.GetDlgItemHandle(11014));
        for (int id : {11046, 11032, 11033}) EXPECT_FALSE(enabled(id)) << id;
        ui::test::Click(d.GetDlgItemHandle(11014));
        EXPECT_TRUE(enabled(11032));
        // Clicks only if automatic scaling is off, so the state below is the same whatever the
        // default is. With it on, the two range fields have to be disabled.
        if (kind.m_PlotData.flags[ePlotAutoScaleX] == 0) ui::test::Click(d.GetDlgItemHandle(11032));
        EXPECT_FALSE(enabled(11034));
        EXPECT_FALSE(enabled(11035));
        // The click opens a second modal dialog and returns once the next scripted answer has
        // closed it. Only then is the outer dialog cancelled.
        ui::test::Click(d.GetDlgItemHandle(11010));
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    // Answers the dialog opened from inside the first one, so it has to be registered second.
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), u"Halsey");
        ui::test::Focus(d.GetDlgItemHandle(11260));
        ui::test::Type(d.GetDlgItemHandle(11260), u"4.2");
        // Typing writes to the kind at once, before any OK. Cancel therefore has to put the old
        // constant back, not merely drop the text.
        EXPECT_EQ(kind.m_Halsey.GetConstant(CThicknessFunction::Constant1), 4.2);
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    EXPECT_FALSE(dialog.RunModal());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(kind.m_Halsey.GetConstant(CThicknessFunction::Constant1), halseyB);
    EXPECT_EQ(kind.m_TotalAreaSource, BETArea) << "Cancel restores the kind";
}

// Stands in as the container's document and hands the request for editors to the kind, answering 1
// or 0 for the options page. The kind is only pointed to and has to outlive the document's
// windows.
class TPlotPageDocument : public TestObject {
public:
    explicit TPlotPageDocument(CTPlotReportType* kind) : TestObject(300, nullptr), kind(kind) {}
    int CreateEditors(CContainer* container) override { return kind->CreateOptionsEditor(container) ? 1 : 0; }
    CTPlotReportType* kind;
};

TEST_F(TPlotEditorsTest, OptionsPageOpensTheEquationPaneOnceAndIsShot) {
    ui::MdiFrameWindow main;
    ASSERT_TRUE(main.CreateFrame(u"Station", {0, 0, 1200, 900}));
    main.ShowWindow(ui::SW_SHOW);
    // The main window is a setting of the whole application, so the earlier one is kept and put
    // back before this frame is destroyed.
    const ui::HWND previous = ui::Application::Instance().GetMainWindow();
    ui::Application::Instance().SetMainWindow(main.GetHandle());
    CTPlotReportType& kind = *sample_->tplot;
    kind.Reset();
    {
        auto* doc = new TPlotPageDocument(&kind);
        auto container = std::make_unique<CContainer>(doc, true);
        ASSERT_TRUE(container->CreateChildFrame({10, 10, 1000, 760}));
        ui::test::ProcessPending();
        auto* page = dynamic_cast<TPlotEditor*>(container->GetCurrentEditor());
        ASSERT_NE(page, nullptr);
        ui::test::Click(page->GetDlgItemHandle(11140));
        EXPECT_EQ(kind.m_EquationType, CThicknessFunction::Halsey);
        ui::test::Click(page->GetDlgItemHandle(11010));
        ui::test::Click(page->GetDlgItemHandle(11010));
        EXPECT_EQ(container->GetPaneCount(), 1) << "the second click shows the same pane";
        // The pane is looked up by the Halsey section together with 5153; -1 would mean that no
        // such pane is open.
        EXPECT_NE(container->FindPane(&kind.m_Halsey, 5153), -1);
        // A kind past the six opens nothing.
        kind.m_EquationType = static_cast<CThicknessFunction::EType>(6);
        ui::test::Click(page->GetDlgItemHandle(11010));
        EXPECT_EQ(container->GetPaneCount(), 1);
        kind.m_EquationType = CThicknessFunction::Halsey;
        ui::test::ProcessPending();
        EXPECT_TRUE(ui::test::GrabFramedPng(container->GetHandle(), (Screenshots() / "TPlotOptionsPage.png").string()));
        // The container goes first, and its remaining messages are handled while the main frame
        // still exists.
        container.reset();
        ui::test::ProcessPending();
    }
    ui::Application::Instance().SetMainWindow(previous);
    main.DestroyWindow();
}

// Calls the editor's range and update methods directly and reads the kind's record after each
// change. The inner block ends the editor's life before the parent window is destroyed and lets
// the last check see the interactive state end with it.
TEST_F(TPlotEditorsTest, InteractiveEditorHoldsDraggedEndsAndRecomputesOnEachChange) {
    ui::Window parent;
    ASSERT_TRUE(parent.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0));
    sample_->SetRelativeRows(TPlotRows());
    auto list = std::make_shared<GADList>();
    list->Append(sample_->MakeDataSet());
    CTPlotReportType& kind = *sample_->tplot;
    kind.Reset();
    kind.m_TotalAreaSource = EnteredArea;
    // The sample has no BET kind, so an entered area is what lets the status be Fitted.
    kind.m_EnteredArea = DSurfaceArea(650.0);
    {
        CTPlotInteractiveEditor editor(&kind, nullptr, list, nullptr, &parent);
        ASSERT_TRUE(editor.Exists());
        ASSERT_NE(editor.GetGraph(0), nullptr);
        EXPECT_FALSE(editor.GetGraph(0)->GetCurves().empty());
        EXPECT_EQ(kind.GetCalc(0).m_Status, CTPlotCalc::Fitted);
        // The fields for the range ends, 11244 and 11243, are among those left out here.
        for (int absent : {11244, 11243, 11016, 11014, 11020}) EXPECT_EQ(editor.GetDlgItem(absent), nullptr) << absent;

        // A rounding step above 100 A reads as 100 and is stored so; 120 stays.
        const double step = 1e-7;
        struct Drag {
            double low, high, storedLow, storedHigh;
        };
        for (const Drag& drag : {Drag{4.0, 100.0 + step, 4.0, 100.0}, Drag{3.0, 120.0, 3.0, 120.0}}) {
            // Cleared before each drag, so the flag seen afterwards comes from this drag alone.
            editor.SetModified(false);
            // Drags arrive in display units and the kind stores its own, so the ends are converted
            // on the way in. The conversion is also where a tiny rounding step can come from.
            editor.RangeMoved(0, true, UT_SmallLength().ToDisplay(drag.low), UT_SmallLength().ToDisplay(drag.high));
            EXPECT_NEAR(kind.m_TPlotParams[ThicknessMin], drag.storedLow, 1e-9);
            EXPECT_EQ(kind.m_TPlotParams[ThicknessMax], drag.storedHigh);
            // The record holds the limits it was computed with, so a new maximum there proves that
            // a run followed the drag.
            EXPECT_NEAR(kind.GetCalc(0).m_ThicknessMax, drag.storedHigh, 1e-9) << "the drag recomputed";
            EXPECT_TRUE(editor.IsModified());
        }
        // Each keystroke of the correction factor recomputes.
        ui::test::Focus(editor.GetDlgItemHandle(11242));
        ui::test::Type(editor.GetDlgItemHandle(11242), u"0.8");
        EXPECT_EQ(kind.GetCalc(0).m_CorrectionFactor, 0.8);
        // The digit is added to the 0.8 already in the field, which then reads 0.85.
        ui::test::Type(editor.GetDlgItemHandle(11242), u"5");
        EXPECT_EQ(kind.GetCalc(0).m_CorrectionFactor, 0.85);

        kind.SetThicknessRange(3.5, 9.0);
        // The range was changed behind the editor's back, so it has to be told to read the kind
        // again.
        editor.OnUpdate();
        editor.OnUnitSelectionChanged();
        editor.MoveWindow({0, 0, 1100, 720});
        ui::test::ProcessPending();
        EXPECT_TRUE(ui::test::GrabPng(editor.GetHandle(), (Screenshots() / "TPlotInteractiveEditor.png").string()));
        EXPECT_TRUE(kind.IsInteractive());
    }
    EXPECT_FALSE(kind.IsInteractive());
    parent.DestroyWindow();
}

// Stores dragged pressure limits, then switches the pressure unit and expects the graph window to
// show the same limits converted. The unit selection is shared, so the original is put back while
// the editor still exists to follow it.
TEST_F(TPlotEditorsTest, LangmuirInteractiveEditorStoresDraggedWindowsAndRedrawsOnAUnitChange) {
    ui::Window parent;
    ASSERT_TRUE(parent.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0));
    LangmuirSample sample;
    sample.SetPressureRows(LangmuirModelRows(120.0, 0.05, {20.0, 50.0, 100.0, 150.0, 200.0, 300.0, 400.0, 500.0}));
    auto list = std::make_shared<GADList>();
    list->Append(sample.MakeDataSet());
    CLangmuirReportType& kind = *sample.langmuir;
    // The limits take in six of the eight pressures, 50 to 400, and leave out 20 and 500.
    kind.SetFitLimits(40.0, 450.0);
    const std::int32_t pressureUnit = GetUnitSelectionGasPressure()->GetCurrent();
    {
        CLangmuirInteractiveEditor editor(&kind, nullptr, list, nullptr, &parent);
        ASSERT_TRUE(editor.Exists());
        ASSERT_NE(editor.GetGraph(0), nullptr);
        EXPECT_FALSE(editor.GetGraph(0)->GetCurves().empty());
        EXPECT_TRUE(kind.IsComputed());
        auto* window = dynamic_cast<CReportGraphRangeWin*>(editor.GetGraphWindow(0));
        ASSERT_NE(window, nullptr);

        const CUnits& units = DPressureAbs::Descriptor().format.units;
        struct Drag {
            double high, stored;
        };
        // The order matters: 450 comes last because the unit check below expects the window to
        // stand at 40 to 450. The first drag has to be stored as exactly 1000, hence its tolerance
        // of 0; 1200 shows that values well above 1000 are kept.
        for (const Drag& drag : {Drag{1000.0000001, 1000.0}, Drag{1200.0, 1200.0}, Drag{450.0, 450.0}}) {
            editor.SetModified(false);
            editor.RangeMoved(0, true, units.ToDisplay(40.0), units.ToDisplay(drag.high));
            EXPECT_NEAR(kind.m_LangmuirTo, drag.stored, drag.stored == 1000.0 ? 0.0 : 1e-9) << drag.high;
            EXPECT_TRUE(editor.IsModified());
        }
        // Another pressure unit: the window shows the same pressures in it.
        for (const auto& choice : GetUnitSelectionGasPressure()->GetChoices()) {
            // Takes the first unit that differs from the current one; the break at the end of the
            // body keeps it to that one.
            if (choice.identifier == pressureUnit) continue;
            GetUnitSelectionGasPressure()->SetCurrent(choice.identifier);
            NotifyUnitSelectionChanged();
            // The expected value is converted through the descriptor again after the switch, so it
            // is in the new unit. The tolerance scales with it, since the same pressure can be a
            // far larger or smaller number there.
            EXPECT_NEAR(window->GetHigh(), units.ToDisplay(450.0), 1e-9 * std::abs(units.ToDisplay(450.0)));
            EXPECT_NEAR(window->GetLow(), units.ToDisplay(40.0), 1e-9 * std::abs(units.ToDisplay(40.0)));
            break;
        }
        GetUnitSelectionGasPressure()->SetCurrent(pressureUnit);
        NotifyUnitSelectionChanged();
        editor.MoveWindow({0, 0, 1100, 720});
        ui::test::ProcessPending();
        EXPECT_TRUE(ui::test::GrabPng(editor.GetHandle(), (Screenshots() / "LangmuirInteractiveEditor.png").string()));
    }
    parent.DestroyWindow();
}

} // namespace
