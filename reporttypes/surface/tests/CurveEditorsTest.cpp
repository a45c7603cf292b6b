// The user's thickness curve in its grid page (a document window's pane) and dialog: the floor
// point of an empty curve, appending and inserting by table, the order checks against both
// neighbours, clear then export, and an import naming the curve and marking the page modified.
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "editor/containers/CContainer.h"
#include "foundation/CFileSpec.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporttypes/surface/editors/CTCurveEditors.h"
#include "reporttypes/surface/thickness/UserDefinedEquation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;

// Drives the thickness-curve grid both as a page inside a document window and as a modal dialog,
// and reads the results back from the curve itself. The fixture owns one curve that the page edits
// directly, so after each table operation the curve's points and the grid's row count can be
// compared. Opening a page fills the curve, replaces the previous document window and lets pending
// messages run before the page is used. Refused operations are recognised by a false result, an
// unchanged curve and, where a message is due, one more pending log entry.
Points CurvePoints(const UserDefinedEquation& curve) {
    Points points;
    for (std::uint32_t i = 0; i < curve.GetPointCount(); ++i) points.emplace_back(curve.GetTableX()[i], curve.GetTableY()[i]);
    return points;
}

// A document whose only job is to create the curve page when its container asks for editors. It
// keeps plain pointers: the curve belongs to the fixture and must outlive the page, and the page
// pointer stays null until the editors are created.
class CurvePageDocument : public TestObject {
public:
    explicit CurvePageDocument(UserDefinedEquation* curve) : TestObject(300, nullptr), curve(curve) {}
    int CreateEditors(CContainer* container) override {
        page = new CTCurveFileEditor(curve, container, CStr(), CFileSpec(), nullptr);
        return 1;
    }
    UserDefinedEquation* curve;
    CTCurveFileEditor* page = nullptr;
};

// Supplies the main frame that document windows need and a curve shared by the page and the
// assertions.
class CurveEditorsTest : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 1200, 900}));
        main_.ShowWindow(ui::SW_SHOW);
        // The application's main window is global, so the earlier one is remembered and put back
        // in teardown.
        previous_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
    }
    // The order matters: the document window closes first and its pending messages are delivered,
    // then the application lets go of the frame, and only then is the frame destroyed. Otherwise
    // the application would still name a window that no longer exists.
    void TearDown() override {
        container_.reset();
        ui::test::ProcessPending();
        ui::Application::Instance().SetMainWindow(previous_);
        main_.DestroyWindow();
        DefaultsFixture::TearDown();
    }
    // The page over `points` in a document window.
    CTCurveFileEditor* Open(const Points& points) {
        curve_.ClearPoints();
        for (const auto& [x, t] : points) curve_.AddPoint(x, t);
        // Closes the previous document window before a new one is opened on the same curve. A page
        // pointer from an earlier call is not to be used after this.
        container_.reset();
        auto* doc = new CurvePageDocument(&curve_);
        container_ = std::make_unique<CContainer>(doc, true);
        if (!container_->CreateChildFrame({10, 10, 900, 700})) return nullptr;
        // Lets the messages posted while the window was being created run, so callers get a page
        // that has finished setting up.
        ui::test::ProcessPending();
        return doc->page;
    }
    ui::MdiFrameWindow main_;
    ui::HWND previous_ = 0;
    UserDefinedEquation curve_;
    // Declared after the curve, so it is also destroyed before it and the page cannot outlive what
    // it edits.
    std::unique_ptr<CContainer> container_;
};

TEST_F(CurveEditorsTest, RowOperationsKeepTheFloorAndPlaceNewPointsByTable) {
    const Points two{{0.1, 3.0}, {0.2, 4.0}};
    struct Case {
        const char* name;
        Points start;
        // The value -2 does neither, so the empty-curve case shows what opening a page does by
        // itself: it adds the floor point.
        int insertBefore;  // -1: append
        Points expected;
    };
    // Appending repeats the last step: from (0.1, 3) and (0.2, 4) the step is (0.1, 1), giving
    // (0.3, 5). A single point steps from the origin, so (0.4, 6) becomes (0.8, 12). Inserting
    // takes the midpoint of the neighbours, (0.15, 3.5) here, and before row 0 the floor (1e-9,
    // 0.001) serves as the missing neighbour.
    const Case cases[] = {
        {"empty curve", {}, -2, {{1e-9, 0.001}}},
        {"append extrapolates", two, -1, {{0.1, 3.0}, {0.2, 4.0}, {0.3, 5.0}}},
        {"append to one point doubles it", {{0.4, 6.0}}, -1, {{0.4, 6.0}, {0.8, 12.0}}},
        {"insert between", two, 1, {{0.1, 3.0}, {0.15, 3.5}, {0.2, 4.0}}},
        {"insert before row 0 halves toward the floor", two, 0,
         {{(0.1 + 1e-9) / 2, (3.0 + 0.001) / 2}, {0.1, 3.0}, {0.2, 4.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTCurveFileEditor* page = Open(c.start);
        ASSERT_NE(page, nullptr);
        auto* table = page->GetTable();
        ASSERT_NE(table, nullptr);
        if (c.insertBefore == -1) { EXPECT_TRUE(table->AppendRow()); }
        if (c.insertBefore >= 0) { EXPECT_TRUE(table->InsertRow(c.insertBefore)); }
        const Points got = CurvePoints(curve_);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            // Compared with a tolerance because sums such as 0.2 + 0.1 are not exact in binary.
            EXPECT_NEAR(got[i].first, c.expected[i].first, 1e-12) << i;
            EXPECT_NEAR(got[i].second, c.expected[i].second, 1e-12) << i;
        }
        EXPECT_EQ(table->GetDataRowCount(), static_cast<int>(c.expected.size()));
    }

    // Inserting before the floor point is refused with message 5053.
    CTCurveFileEditor* page = Open({});
    ASSERT_NE(page, nullptr);
    // The log may already hold entries, so the test checks for one more instead of a fixed number.
    const std::size_t before = PendingLogEntries().size();
    EXPECT_FALSE(page->GetTable()->InsertRow(0));
    EXPECT_EQ(curve_.GetPointCount(), 1u);
    ASSERT_EQ(PendingLogEntries().size(), before + 1);
    EXPECT_NE(PendingLogEntries().back().text.Str().find(u"No point can be inserted"), std::u16string::npos);
}

// Values must rise strictly, so one equal to a neighbour is refused. The first row is bounded
// below by the floor, which is itself allowed. The last row may reach a pressure of exactly 1, but
// its thickness must stay under 100.
TEST_F(CurveEditorsTest, TypedValuesMustRiseAgainstBothNeighbours) {
    struct Case {
        const char* name;
        int row, column;
        const char16_t* text;
        bool accepted;
    };
    // Rows (0.1, 3), (0.2, 4), (0.3, 5).
    const Case cases[] = {
        {"first pressure at the floor", 0, 0, u"0.000000001", true},
        {"first pressure past its successor", 0, 0, u"0.25", false},
        {"first thickness above its successor", 0, 1, u"4.5", false},
        {"first thickness under the floor", 0, 1, u"0.0001", false},
        {"middle pressure between", 1, 0, u"0.15", true},
        {"middle pressure equal to the previous", 1, 0, u"0.1", false},
        {"middle thickness past the next", 1, 1, u"6", false},
        {"last pressure at 1", 2, 0, u"1", true},
        {"last pressure below its predecessor", 2, 0, u"0.15", false},
        {"last pressure past 1", 2, 0, u"1.5", false},
        {"last thickness below its predecessor", 2, 1, u"3.5", false},
        {"last thickness at 100", 2, 1, u"100", false},
        {"last thickness under 100", 2, 1, u"99", true},
        {"not a number", 1, 0, u"abc", false},
        {"a third column", 1, 2, u"1", false},
    };
    CTCurveFileEditor* page = Open({{0.1, 3.0}, {0.2, 4.0}, {0.3, 5.0}});
    ASSERT_NE(page, nullptr);
    // Validation judges the text without storing it, so the cases can share one page. Had the
    // accepted 1e-9 been stored in row 0, the later 0.1 in the middle row would no longer equal
    // its predecessor and would pass.
    for (const Case& c : cases)
        EXPECT_EQ(page->GetTable()->ValidateCell(c.row, c.column, CStr(c.text)), c.accepted) << c.name;
}

TEST_F(CurveEditorsTest, ClearThenExportWritesTheFloorAndImportNamesTheCurve) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "curve-editors";
    std::filesystem::create_directories(folder);
    CTCurveFileEditor* page = Open({{0.1, 3.0}, {0.2, 4.0}});
    ASSERT_NE(page, nullptr);
    auto* table = page->GetTable();
    // Clearing does not leave the curve empty: the floor point takes the place of the rows, and it
    // is what the export then writes.
    table->ClearRows();
    EXPECT_EQ(CurvePoints(curve_), (Points{{1e-9, 0.001}}));
    const auto exported = folder / "floor.THK";
    ASSERT_TRUE(table->ExportCurveTo(CFileSpec(CStr(exported.u16string()))));
    {
        // Read in binary so that the tab and the CR LF line ending are compared exactly as
        // written. The block closes the file before the test goes on.
        std::ifstream in(exported, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "1e-09\t0.001\r\n");
    }
    // A file that cannot be written keeps the old one and says so.
    const std::size_t before = PendingLogEntries().size();
    // The parent folder is never created, so opening the file for writing must fail; exactly one
    // message is expected for it.
    EXPECT_FALSE(table->ExportCurveTo(CFileSpec(CStr((folder / "missing" / "x.THK").u16string()))));
    ASSERT_EQ(PendingLogEntries().size(), before + 1);

    // The sample lines of the file format: two points, the out-of-range lines skipped.
    const auto sample = folder / "a-rather-long-folder-name-for-compacting" / "another-long-one" / "Sample.THK";
    std::filesystem::create_directories(sample.parent_path());
    // The temporary stream closes at the end of this statement, so the data is on disk before the
    // import. Comma and space both separate the two values. A pressure of 1.0 is skipped here
    // although the grid accepts 1 in its last row, and so is a negative thickness.
    std::ofstream(sample, std::ios::binary) << "0.1,3.5\n0.2 4.1\n1.0 5\n0.5 -2\n";
    // Cleared first, so that the modified mark found later can only come from the import.
    container_->SetModified(false);
    ASSERT_TRUE(table->ImportCurveFrom(CFileSpec(CStr(sample.u16string()))));
    EXPECT_EQ(CurvePoints(curve_), (Points{{0.1, 3.5}, {0.2, 4.1}}));
    EXPECT_EQ(table->GetDataRowCount(), 2);
    const CFileSpec spec(CStr(sample.u16string()));
    // The curve is named after its file, with the path shortened to at most 54 characters. The
    // long folder names above make sure there is something to shorten.
    EXPECT_EQ(curve_.GetName(), spec.GetCompactPath(54));
    EXPECT_LE(curve_.GetName().GetLength(), 54);
    EXPECT_EQ(CStr(page->GetDlgItem(103)->GetWindowText()), curve_.GetName());
    EXPECT_TRUE(container_->IsModified());
    // An unreadable file changes nothing.
    EXPECT_FALSE(table->ImportCurveFrom(CFileSpec(CStr((folder / "none.THK").u16string()))));
    // The two points of the earlier import are still there, so a failed import does not clear the
    // curve first.
    EXPECT_EQ(curve_.GetPointCount(), 2u);
    std::filesystem::remove_all(folder);
}

TEST_F(CurveEditorsTest, DialogShowsTheFloorOfAnEmptyCurveAndCancelRestores) {
    curve_.ClearPoints();
    curve_.AddPoint(0.1, 3.0);
    curve_.AddPoint(0.2, 4.0);
    // The dialog works on the fixture's curve itself, so edits show there at once and Cancel has
    // to put the old points back.
    CTCurveFileDlg dialog(nullptr, nullptr, &curve_);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    // Registered before the dialog runs, because the modal call does not return until the dialog
    // closes and these steps have to happen inside it.
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_EQ(dialog.GetTable()->GetDataRowCount(), 2);
        ui::test::Click(d.GetDlgItemHandle(2160));
        // The click has already added a third point to the curve, before anything is confirmed;
        // this gives Cancel something to undo.
        EXPECT_EQ(curve_.GetPointCount(), 3u);
        ui::test::ProcessPending();
        const auto shot = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(shot);
        EXPECT_TRUE(ui::test::GrabPng(d.GetHandle(), (shot / "ThicknessCurveDialog.png").string()));
        // Ends the modal loop. Without this command the modal call below would keep waiting.
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    EXPECT_FALSE(dialog.RunModal());
    // Confirms that the scripted steps really ran; otherwise the expectations inside them would be
    // skipped unnoticed.
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(curve_.GetPointCount(), 2u) << "Cancel restores the curve";
}

} // namespace
