// The axis dialog, opened from a graph window's command: hidden rows, automatic ends, the
// scale radios, values stored as entered, complement units, refused texts and Cancel.
#include "ReportWindowsFixture.h"

#include "foundation/CUnitSelection.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestKitGTest.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CRSGraphAxisDlg.h"
#include "reportwindows/graph/CReportGraphWin.h"
#include "resources/ids/ReportGraphWindows.h"

#include <filesystem>

namespace {

// A graph window with a bottom axis x_ (number 1) and a left axis y_ (number 2), opened on the
// base fixture's host. Tests open the axis dialog by the window's own command, work its controls
// by clicks and texts, and then look at the axis records.
class AxisDlgTest : public ReportWindowsTest {
protected:
    void SetUp() override {
        ReportWindowsTest::SetUp();
        graph_.SetRect(MakeItemRect(0, 0, 700, 500), false);
        x_ = graph_.AddAxis(0, 1, CStr(u"Pressure"));
        y_ = graph_.AddAxis(2, 2, CStr(u"Quantity"));
        graph_.SetInteractive(true);
        CReportGraphCurve* c = graph_.AddCurve(CStr(u"a"), 1, 2, 0);
        SetCurveXData(*c, CDataSetColumn::Create(), 1);
        SetCurveYData(*c, CDataSetColumn::Create(), 2);
        c->SetPoints(std::vector<double>{1, 2, 3}, std::vector<double>{10, 20, 40});
        win_ = std::make_shared<CReportGraphWin>();
        ASSERT_TRUE(win_->CreateItemWindow(&graph_, &host_));
        ui::test::ProcessPending();
    }
    void TearDown() override {
        // The window goes first, while its parent host_ and the graph it shows still exist.
        win_.reset();
        ReportWindowsTest::TearDown();
    }
    // Opens the dialog from the graph's command; `work` runs on it and ends it.
    void Run(std::function<void(CRSGraphAxisDlg&)> work) {
        ui::test::ModalScript script(ui::test::FailTest);
        script.AnswerDialog([&](ui::Dialog& d) { work(dynamic_cast<CRSGraphAxisDlg&>(d)); });
        win_->SendMessage(ui::WM_COMMAND, res::ID_GRAPH_AXES, 0);
        EXPECT_TRUE(script.Done());
    }
    static ui::Window& Item(ui::Dialog& d, int id) { return *d.GetDlgItem(id); }
    static void Type(ui::Dialog& d, int id, const char16_t* text) { Item(d, id).SetWindowText(text); }
    // A click on the real control, so the dialog's own handling of it runs too, such as enabling
    // an edit.
    static void Press(ui::Dialog& d, int id) { ui::test::Click(Item(d, id).GetHandle()); }

    CReportGraphData graph_;
    // Both point to axes that graph_ made, and see what the dialog stores there.
    CReportGraphAxis* x_ = nullptr;
    CReportGraphAxis* y_ = nullptr;
    std::shared_ptr<CReportGraphWin> win_;
};

TEST_F(AxisDlgTest, RowsShowTheirAxesAndAMissingRightAxisHidesItsRow) {
    x_->logAllowed = 0;
    Run([&](CRSGraphAxisDlg& d) {
        EXPECT_EQ(Item(d, res::IDC_AXIS_TITLE).GetWindowText(), u"Pressure");
        EXPECT_EQ(Item(d, res::IDC_AXIS_TITLE + 1).GetWindowText(), u"Quantity");
        // Row 0 may not be logarithmic: no radios; row 1 has them.
        EXPECT_FALSE(Item(d, res::IDC_AXIS_SCALE_LINEAR).IsWindowVisible());
        // Controls of row n have the id of row 0 plus n, but the scale radios come in pairs: + 2
        // and + 3 are linear and logarithmic of row 1.
        EXPECT_TRUE(Item(d, res::IDC_AXIS_SCALE_LINEAR + 2).IsWindowVisible());
        // The controls of the right axis's row. The graph has a bottom and a left axis, so none of
        // these may show.
        for (int id : {1682, 1604, 1605, 1632, 1662, 1672, 1642, 1652, 1622}) {
            EXPECT_FALSE(Item(d, id).IsWindowVisible()) << id;
        }
        // Automatic ends: the edits are disabled and show the current range.
        double lo = 0, hi = 0;
        win_->FindAxisView(2)->GetRange(lo, hi);
        EXPECT_FALSE(Item(d, res::IDC_AXIS_MIN + 1).IsWindowEnabled());
        EXPECT_EQ(d.GetRow(1).min, lo);
        // Switching off the automatic minimum frees its edit alone; the maximum stays automatic
        // and disabled.
        Press(d, res::IDC_AXIS_AUTO_MIN + 1);
        EXPECT_TRUE(Item(d, res::IDC_AXIS_MIN + 1).IsWindowEnabled());
        EXPECT_FALSE(Item(d, res::IDC_AXIS_MAX + 1).IsWindowEnabled());
        Press(d, ui::IDOK);
    });
    double lo = 0, hi = 0;
    win_->FindAxisView(2)->GetRange(lo, hi);
    EXPECT_EQ(y_->autoMin, 0);
    EXPECT_EQ(y_->autoMax, 1);
    EXPECT_DOUBLE_EQ(y_->min, lo);  // fixed at what was shown, and the graph shows it
    // A row without scale radios must not change the scale when OK stores it.
    EXPECT_EQ(x_->linear, 1);
}

TEST_F(AxisDlgTest, ValuesAreStoredAsEnteredComplementUnitsSwapTheEnds) {
    auto selection = CUnitSelection::Create(u"TestAxisDepth", {{0, 10003}, {1, 10006}});
    // With unit 1 selected the x axis shows 10 minus the stored value. The unit is selected before
    // the dialog opens, so the entries are taken in it.
    x_->complement = SComplementRule{selection, 1, 10.0};
    selection->SetCurrent(1);
    Run([&](CRSGraphAxisDlg& d) {
        Press(d, res::IDC_AXIS_AUTO_MIN);
        Press(d, res::IDC_AXIS_AUTO_MAX);
        Type(d, res::IDC_AXIS_MIN, u"5");
        Type(d, res::IDC_AXIS_MAX, u"8");
        Press(d, res::IDC_AXIS_AUTO_MIN + 1);
        Press(d, res::IDC_AXIS_AUTO_MAX + 1);
        // The blanks around the number are accepted. The minimum is larger than the maximum on
        // purpose.
        Type(d, res::IDC_AXIS_MIN + 1, u" 50 ");
        Type(d, res::IDC_AXIS_MAX + 1, u"20");
        Press(d, res::IDC_AXIS_SCALE_LINEAR + 3);
        Press(d, res::IDC_AXIS_REVERSED + 1);
        Press(d, ui::IDOK);
    });
    // Larger shown values are smaller stored ones, so the entered ends change places: 5 and 8
    // become 10 - 8 = 2 and 10 - 5 = 5, and the minimum stays below the maximum.
    EXPECT_DOUBLE_EQ(x_->min, 2.0);  // 10 - 8
    EXPECT_DOUBLE_EQ(x_->max, 5.0);  // 10 - 5
    // Without a complement rule nothing is swapped or sorted: 50 and 20 are stored in the fields
    // they were typed in.
    EXPECT_DOUBLE_EQ(y_->min, 50.0);
    EXPECT_DOUBLE_EQ(y_->max, 20.0);
    EXPECT_EQ(y_->linear, 0);
    EXPECT_EQ(y_->reversed, 1);
}

TEST_F(AxisDlgTest, TextsThatAreNotFiniteNumbersKeepTheDialogOpen) {
    // Words, the spellings of not-a-number and infinity, a number too large for a double, an empty
    // text and a decimal comma: none of them is a finite number.
    for (const char16_t* text : {u"abc", u"nan", u"inf", u"-INF", u"1e999", u"", u"3,5"}) {
        SCOPED_TRACE(std::string(text, text + std::char_traits<char16_t>::length(text)));
        // Its own script instead of Run, because the work on the dialog must also announce the
        // message box to it.
        ui::test::ModalScript script(ui::test::FailTest);
        script.AnswerDialog([&](ui::Dialog& d) {
            // Makes the maximum fixed, so that its text has to be read at OK.
            Press(d, res::IDC_AXIS_AUTO_MAX + 1);
            Type(d, res::IDC_AXIS_MAX + 1, text);
            // Announced before OK is pressed, since the click does not return until the message
            // box is answered.
            script.AnswerMessageBox(ui::IDOK, u"number");
            Press(d, ui::IDOK);
            EXPECT_FALSE(d.IsEnded());
            // Closes the dialog so that the SendMessage below can return. The automatic maximum
            // switched off above must then still be on in the record.
            Press(d, ui::IDCANCEL);
        });
        win_->SendMessage(ui::WM_COMMAND, res::ID_GRAPH_AXES, 0);
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(y_->autoMax, 1);
    }
}

TEST_F(AxisDlgTest, CancelKeepsEveryRecord) {
    // Gives the x axis fixed ends while y stays automatic, so Cancel is tried on both kinds of
    // row.
    x_->SetScale(true, false, false, 1.5, 2.5);
    const double before[] = {x_->min, x_->max, y_->min, y_->max};
    Run([&](CRSGraphAxisDlg& d) {
        for (int n = 0; n < 2; ++n) {
            Press(d, res::IDC_AXIS_AUTO_MIN + n);
            Type(d, res::IDC_AXIS_MIN + n, u"7");
            Press(d, res::IDC_AXIS_GRID + n);
        }
        Press(d, ui::IDCANCEL);
    });
    const double after[] = {x_->min, x_->max, y_->min, y_->max};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(before[i], after[i]) << i;
    // x_ is fixed and y_ automatic, 0 + 1, as before the dialog. The grids of both axes are still
    // on although both boxes were clicked.
    EXPECT_EQ(x_->autoMin + y_->autoMin, 1);
    EXPECT_EQ(x_->grid + y_->grid, 2);
}

TEST_F(AxisDlgTest, Screenshot) {
    ui::test::ModalScript script(ui::test::FailTest);
    // The picture is taken inside the script, as the dialog is on the screen only while it runs;
    // EndDialog then lets SendMessage return.
    script.AnswerDialog([&](ui::Dialog& d) {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabPng(d.GetHandle(), (folder / "GraphAxisDialog.png").string()));
        d.EndDialog(ui::IDCANCEL);
    });
    win_->SendMessage(ui::WM_COMMAND, res::ID_GRAPH_AXES, 0);
}

} // namespace
