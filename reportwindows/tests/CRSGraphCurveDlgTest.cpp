// The curve style dialog through the graph window's style command: the starting values, what
// the drawing mode enables, colours, Cancel and the linked curve.
#include "ReportWindowsFixture.h"

#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/TestKitGTest.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "reportwindows/graph/CRSGraphCurveDlg.h"
#include "reportwindows/graph/CReportGraphWin.h"
#include "resources/ids/ReportGraphWindows.h"

#include <filesystem>

namespace {

// Opens the curve style dialog the way a user does, works its controls and then compares the curve
// with what was chosen. The fixture builds a graph with two axes, one three-point curve and a real
// graph window on them. Each test passes its work to Run, which queues it as the answer to the
// next dialog and sends the style command, so the work happens while the dialog is open and the
// checks after Run see the result of closing it.
class CurveDlgTest : public ReportWindowsTest {
protected:
    void SetUp() override {
        ReportWindowsTest::SetUp();
        graph_.SetRect(MakeItemRect(0, 0, 700, 500), false);
        graph_.AddAxis(0, 1, CStr(u"x"));
        graph_.AddAxis(2, 2, CStr(u"y"));
        graph_.SetInteractive(true);
        curve_ = graph_.AddCurve(CStr(u"a"), 1, 2, 0);
        SetCurveXData(*curve_, CDataSetColumn::Create(), 1);
        SetCurveYData(*curve_, CDataSetColumn::Create(), 2);
        curve_->SetPoints(std::vector<double>{1, 2, 3}, std::vector<double>{10, 20, 40});
        win_ = std::make_shared<CReportGraphWin>();
        ASSERT_TRUE(win_->CreateItemWindow(&graph_, &host_));
        ui::test::ProcessPending();
    }
    void TearDown() override {
        // The window was created on the host window, so it goes before the base fixture is torn
        // down.
        win_.reset();
        ReportWindowsTest::TearDown();
    }
    // The answer must be queued first, because SendMessage returns only after the modal dialog has
    // closed. The work has to close the dialog itself, by a button or by EndDialog.
    void Run(ui::test::ModalScript& script, std::function<void(ui::Dialog&)> work) {
        script.AnswerDialog(std::move(work));
        win_->SendMessage(ui::WM_COMMAND, res::ID_GRAPH_CURVE_STYLE, 0);
        EXPECT_TRUE(script.Done());
    }
    static ui::Window& Item(ui::Dialog& d, int id) { return *d.GetDlgItem(id); }
    static int Selected(ui::Dialog& d, int id) { return static_cast<int>(Item(d, id).SendMessage(ui::CB_GETCURSEL)); }
    // As in Win32, setting the selection by message sends no CBN_SELCHANGE, so the notification is
    // sent by hand. Without it the dialog would not learn of the new choice.
    static void Choose(ui::Dialog& d, int id, int index) {
        Item(d, id).SendMessage(ui::CB_SETCURSEL, static_cast<ui::WParam>(index));
        d.SendMessage(ui::WM_COMMAND, ui::MakeWParam(static_cast<unsigned>(id), ui::CBN_SELCHANGE),
                      static_cast<ui::LParam>(Item(d, id).GetHandle()));
    }
    static void Press(ui::Dialog& d, int id) { ui::test::Click(Item(d, id).GetHandle()); }

    CReportGraphData graph_;
    CReportGraphCurve* curve_ = nullptr;
    // Declared after graph_ and so destroyed before it, since the window was created on a pointer
    // to that graph.
    std::shared_ptr<CReportGraphWin> win_;
};

TEST_F(CurveDlgTest, StartsFromTheCurveAndAnUnknownPenStyleIsStoredAsSolid) {
    // No entry matches 7: the dialog shows entry 0, and OK stores 0 although the pen box was not
    // touched.
    curve_->penStyle = 7;
    SetCurveDrawMode(*curve_, CURVE_LINE_AND_MARKERS);
    curve_->markerShape = 5;
    ui::test::ModalScript script(ui::test::FailTest);
    Run(script, [&](ui::Dialog& d) {
        EXPECT_EQ(Selected(d, res::IDC_CURVE_MODE), CURVE_LINE_AND_MARKERS);
        EXPECT_EQ(Selected(d, res::IDC_CURVE_MARKER), 5);
        EXPECT_EQ(Selected(d, res::IDC_CURVE_SMOOTH), 1);
        EXPECT_EQ(Selected(d, res::IDC_CURVE_PEN), 0);
        EXPECT_EQ(Item(d, res::IDC_CURVE_MARKER).SendMessage(ui::CB_GETCOUNT), 12);
        Press(d, ui::IDOK);
    });
    EXPECT_EQ(curve_->penStyle, 0);
    EXPECT_EQ(curve_->markerShape, 5);
}

TEST_F(CurveDlgTest, TheDrawingModeEnablesItsControls) {
    struct Case {
        int mode;
        std::int16_t styleWidth;
        bool smooth, marker, line, pen, fill;
    };
    // The two CURVE_LINE rows differ only in width: at 1 the pen style can be chosen, at 2 it
    // cannot.
    const Case cases[] = {
        {CURVE_BARS, 1, false, false, false, false, true},
        {CURVE_LINE, 1, true, false, true, true, false},
        {CURVE_LINE, 2, true, false, true, false, false},
        {CURVE_MARKERS, 1, false, true, true, false, false},
        {CURVE_LINE_AND_MARKERS, 1, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " width " << c.styleWidth);
        // Set before Run, so the dialog already opens with this line width.
        GetReportStyle().curveLineWidth = c.styleWidth;
        ui::test::ModalScript script(ui::test::FailTest);
        Run(script, [&](ui::Dialog& d) {
            Choose(d, res::IDC_CURVE_MODE, c.mode);
            EXPECT_EQ(Item(d, res::IDC_CURVE_SMOOTH).IsWindowEnabled(), c.smooth);
            EXPECT_EQ(Item(d, res::IDC_CURVE_SMOOTH_LABEL).IsWindowEnabled(), c.smooth);
            EXPECT_EQ(Item(d, res::IDC_CURVE_MARKER).IsWindowEnabled(), c.marker);
            EXPECT_EQ(Item(d, res::IDC_CURVE_LINE_COLOR).IsWindowEnabled(), c.line);
            EXPECT_EQ(Item(d, res::IDC_CURVE_PEN).IsWindowEnabled(), c.pen);
            EXPECT_EQ(Item(d, res::IDC_CURVE_PEN_LABEL).IsWindowEnabled(), c.pen);
            EXPECT_EQ(Item(d, res::IDC_CURVE_FILL_COLOR).IsWindowEnabled(), c.fill);
            // Cancel leaves the curve as it was, so the next case starts from the same state.
            Press(d, ui::IDCANCEL);
        });
    }
}

TEST_F(CurveDlgTest, CancelAfterPickingColoursChangesNothing) {
    const COLORREF line = curve_->lineColor, fill = curve_->fillColor;
    ui::test::ModalScript script(ui::test::FailTest);
    Run(script, [&](ui::Dialog& d) {
        // Queued before the press, because the click opens the colour dialog on top of the open
        // one.
        script.AnswerColorDialog(0x123456);
        Press(d, res::IDC_CURVE_LINE_COLOR);
        // The fill colour button is enabled only for bars, so the mode changes before it is
        // pressed.
        Choose(d, res::IDC_CURVE_MODE, CURVE_BARS);
        script.AnswerColorDialog(0x654321);
        Press(d, res::IDC_CURVE_FILL_COLOR);
        Press(d, ui::IDCANCEL);
    });
    EXPECT_EQ(curve_->lineColor, line);
    EXPECT_EQ(curve_->fillColor, fill);
    EXPECT_EQ(curve_->drawMode, CURVE_LINE);
    // The style dialog comes first, then the two colour dialogs, so index 1 is the one for the
    // line colour.
    ASSERT_EQ(script.Seen().size(), 3u);
    EXPECT_EQ(script.Seen()[1].type, ui::CC_SOLIDCOLOR);
}

TEST_F(CurveDlgTest, OkStoresTheChoicesAndTheLinkedCurveFollows) {
    // A width of 1 keeps the pen style box enabled for the choice below.
    GetReportStyle().curveLineWidth = 1;
    CReportGraphCurve* linked = CreateLinkedCurve(*curve_, CStr(u"des"));
    // The linked curve starts with the same colour and pen, so the new values found on it later
    // can only have come from the dialog.
    linked->lineColor = curve_->lineColor;
    linked->penStyle = curve_->penStyle;
    ui::test::ModalScript script(ui::test::FailTest);
    Run(script, [&](ui::Dialog& d) {
        script.AnswerColorDialog(0x0000FF);
        Press(d, res::IDC_CURVE_LINE_COLOR);
        Choose(d, res::IDC_CURVE_PEN, 2);
        Choose(d, res::IDC_CURVE_SMOOTH, 0);
        Press(d, ui::IDOK);
    });
    EXPECT_EQ(curve_->lineColor, 0x0000FFu);
    EXPECT_EQ(curve_->penStyle, 2);
    EXPECT_EQ(curve_->split, 0);
    EXPECT_EQ(linked->lineColor, 0x0000FFu);
    EXPECT_EQ(linked->penStyle, 2);
}

TEST_F(CurveDlgTest, Screenshot) {
    ui::test::ModalScript script(ui::test::FailTest);
    Run(script, [&](ui::Dialog& d) {
        // The picture goes to a folder beside the build's output and is not compared with
        // anything; the test only checks that it could be grabbed.
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabPng(d.GetHandle(), (folder / "CurveStyleDialog.png").string()));
        d.EndDialog(ui::IDCANCEL);
    });
}

} // namespace
