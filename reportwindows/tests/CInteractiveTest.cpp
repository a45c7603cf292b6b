// The interactive report framework on real windows: the quadrant layout by table, error pages,
// live range moves, point selections, restricted users, the modal dialog at the pointer, and the
// frame size kept in the .INI file.
#include "datafiles/tests/DefaultsFixture.h"

#include "datafiles/CFileSubsystem.h"
#include "editor/containers/CContainer.h"
#include "editor/views/CVHFormView.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Profile.h"
#include "platform/ui/TestKit.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/CReportPageWin.h"
#include "reportwindows/CReportTableWin.h"
#include "reportwindows/interactive/CInteractive.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"
#include "reportwindows/interactive/CInteractiveSize.h"
#include "resources/ids/Editor.h"

#include <filesystem>
#include <sstream>

namespace {

// A host form that notes what is done to it: how often its fields were refreshed and whether it
// was last marked modified. Both overrides still call the base, so the form behaves as usual.
class CInteractiveHostView : public CVHFormView {
public:
    explicit CInteractiveHostView(ui::Window* parent) : CVHFormView(parent, res::IDD_TEST_VIEW_FORM, 0, 0, 0, 0) {
        AttachFields();
    }
    int refreshed = 0;
    bool modified = false;
    void RefreshFields() override {
        ++refreshed;
        CVHFormView::RefreshFields();
    }
    void SetModified(bool on) override {
        modified = on;
        CVHFormView::SetModified(on);
    }
};

// The editors' side: the ranges it was told of, a graph of its own in every slot.
class CTestInteractive : public CInteractive {
public:
    using CInteractive::CInteractive;
    // Slot and lower end of each range change passed on, in the order they came; the upper end is
    // not kept.
    std::vector<std::pair<int, double>> changes;
    void OnGraphRangeChanged(int slot, double low, double) override { changes.emplace_back(slot, low); }
    void PrepareGraph(int, CReportModel&, CReportGraphData& graph) override {
        graph.SetTitleText(CTableCellText(CStr(u"Plot"), {}));
        graph.SetRect(MakeItemRect(0, 0, 500, 300), false);
        graph.AddAxis(0, 1, CStr(u"Relative pressure"));
        graph.AddAxis(2, 2, CStr(u"Quantity"));
        // The 1 and 2 are the axis numbers given to AddAxis above: pressure across, quantity up.
        CReportGraphCurve* c = graph.AddCurve(CStr(u"Adsorption"), 1, 2, 0);
        SetCurveXData(*c, CDataSetColumn::Create(), 1);
        SetCurveYData(*c, CDataSetColumn::Create(), 2);
        SetCurveDrawMode(*c, CURVE_LINE_AND_MARKERS);
        c->SetPoints(std::vector<double>{0.05, 0.1, 0.15, 0.2, 0.25, 0.3}, std::vector<double>{40, 48, 53, 57, 61, 66});
    }
    void FillTopTable(CLabelValueTable& table) override {
        table.AddRow(CStr(u"BET surface area"), CStr(u"312.45 m²/g"));
        table.AddRow(CStr(u"C constant"), CStr(u"96.3"));
    }
};

// Stacks three layers, each built on the one before: a plain top window, the host form in it, and
// the interactive object under test on the host. A test calls Make for the last one when it needs
// it.
class InteractiveTest : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        ASSERT_TRUE(parent_.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0));
        host_ = std::make_unique<CInteractiveHostView>(&parent_);
        ASSERT_TRUE(host_->Exists());
    }
    // Taken down from the top layer to the bottom, since each layer was built on the next.
    // Messages still waiting are handled before the base fixture cleans up.
    void TearDown() override {
        interactive_.reset();
        host_.reset();
        parent_.DestroyWindow();
        ui::test::ProcessPending();
        DefaultsFixture::TearDown();
    }
    // A second call replaces the first object, so references from an earlier Make must not be used
    // again. The host stays the same, with whatever child windows and design rectangle it has by
    // then. The new object is built before the old one is destroyed.
    CTestInteractive& Make() {
        interactive_ = std::make_unique<CTestInteractive>(host_.get());
        return *interactive_;
    }
    // Window rectangles are in screen coordinates; this turns them into the host's client
    // coordinates, in which the layout is expected.
    ui::Rect InHost(const ui::Window& w) const { return ui::MapWindowPoints(0, host_->GetHandle(), w.GetWindowRect()); }

    ScopedReportStyle style_;
    // While the fixture lives, table data items get a CReportTableWin as their view. The error
    // pages hold such tables.
    ScopedReportItemViewMaker tables_{typeid(CReportTableData),
                                      [](CReportDataItemBase*) -> std::shared_ptr<CReportDataItemViewBase> {
                                          return std::make_shared<CReportTableWin>();
                                      }};
    ui::Window parent_;
    std::unique_ptr<CInteractiveHostView> host_;
    std::unique_ptr<CTestInteractive> interactive_;
};

TEST_F(InteractiveTest, TheDesignRectangleIsTheTemplateSize) {
    const ui::Size size = host_->GetTemplateSize();
    Make();
    EXPECT_EQ(host_->GetDesignRect(), (ui::Rect{0, 0, size.cx, size.cy}));
}

// The vertical divider stands at 64 % of the width, but at least 450 pixels from the right edge.
// 2000 gives 1280; for 1000 the share would be 640, so 1000 - 450 = 550 wins; 400 gives -50. The
// horizontal divider stands at half the height.
TEST_F(InteractiveTest, SplitsKeep450PixelsOnTheRightOrGoNegative) {
    struct Case {
        int width;
        int xSplit;
    };
    for (const Case c : {Case{2000, 1280}, Case{1000, 550}, Case{1100, 650}, Case{400, -50}, Case{450, 0}}) {
        SCOPED_TRACE(c.width);
        CTestInteractive& in = Make();
        // Smaller than every width tried here, so the design size does not take part. It is set
        // after Make, since the test above expects the template's size once the object is built.
        host_->SetDesignRect({0, 0, 100, 100});
        in.CreatePlainGraph(0, true);
        in.CreateRangeGraph(1, true);
        in.LayoutInteractiveWindows(c.width, 600, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(in.GetXSplit(), c.xSplit);
        EXPECT_EQ(in.GetYSplit(), 300);
        // Slot 1 is the upper right quadrant and runs from the divider to the full width, even
        // when the divider is at 0 or left of the window.
        EXPECT_EQ(InHost(*in.GetGraphWindow(1)), (ui::Rect{c.xSplit, 0, c.width, 300}));
        // Slot 0 lies left of the divider; at 0 or below there is no room for it to check.
        if (c.xSplit > 0) {
            EXPECT_EQ(InHost(*in.GetGraphWindow(0)), (ui::Rect{0, 0, c.xSplit, 300}));
        }
    }
    // Below the design size the design size rules.
    CTestInteractive& in = Make();
    host_->SetDesignRect({0, 0, 2000, 700});
    // Width and height are both below the design size, the height even negative, so 2000 x 700 is
    // laid out: 0.64 * 2000 = 1280 and 700 / 2 = 350.
    in.LayoutInteractiveWindows(1000, -900, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(in.GetXSplit(), 1280);
    EXPECT_EQ(in.GetYSplit(), 350);
}

TEST_F(InteractiveTest, OtherControlsMoveWithTheVerticalDivider) {
    CTestInteractive& in = Make();
    host_->SetDesignRect({0, 0, 100, 100});
    ui::Window field;
    // A child of the host that belongs to no slot, standing in for an editor's own field.
    ASSERT_TRUE(field.Create(ui::WindowKind::Generic, u"field", ui::WS_CHILD | ui::WS_VISIBLE, {10, 20, 110, 40}, host_.get(), 4711));
    in.CreatePlainGraph(0, true);
    in.LayoutInteractiveWindows(2000, 600, nullptr, nullptr, nullptr, nullptr);
    // Before the first layout the divider counts as 0, so the field moves by the whole 1280.
    EXPECT_EQ(InHost(field).left, 10 + 1280);
    in.LayoutInteractiveWindows(2100, 600, nullptr, nullptr, nullptr, nullptr);
    // From now on the field moves by the change of the divider, here 1344 - 1280 = 64 pixels, and
    // so keeps its distance of 10 from it.
    EXPECT_EQ(InHost(field).left, 10 + 1344);  // 100 x 0.64
    EXPECT_EQ(in.GetPreviousXSplit(), 1344);
    // The same size again means a change of 0. A layout that added the whole divider each time
    // would push the field further right on every call.
    in.LayoutInteractiveWindows(2100, 600, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(InHost(field).left, 10 + 1344);
    // The horizontal divider in mode 2; mode 4 moves nothing.
    in.SetLayoutMode(2);
    in.LayoutInteractiveWindows(2100, 800, nullptr, nullptr, nullptr, nullptr);
    // The field moves by the whole 400, not by the 100 that the divider grew since the layouts at
    // height 600: the earlier mode did not move it vertically, so it still stands at 20.
    EXPECT_EQ(InHost(field).top, 20 + 400);
    in.SetLayoutMode(4);
    in.LayoutInteractiveWindows(3000, 1000, nullptr, nullptr, nullptr, nullptr);
    // Both dividers would be elsewhere at 3000 x 1000, yet the field stays where mode 2 left it.
    EXPECT_EQ(InHost(field).left, 10 + 1344);
    EXPECT_EQ(InHost(field).top, 20 + 400);
}

// Follows one slot through its states: graph shown, error shown instead, graph back, and a new
// graph put into the slot. The graph window and the error page share the slot's place, and one of
// the two is visible at a time.
TEST_F(InteractiveTest, SlotErrorsReplaceTheGraphAndEmptyMessagesShowAnEmptyTable) {
    CTestInteractive& in = Make();
    in.CreatePlainGraph(2, true);
    in.LayoutInteractiveWindows(1200, 800, nullptr, nullptr, nullptr, nullptr);
    CReportGraphWin& graph = *in.GetGraphWindow(2);
    CReportPageWin& page = *in.GetErrorPageWindow(2);
    EXPECT_EQ(page.GetPage()->GetTitle(), CStr(u"Error2"));
    EXPECT_TRUE(graph.IsWindowVisible());
    EXPECT_FALSE(page.IsWindowVisible());
    // Hiding an error that isn't shown must leave the visible graph alone.
    in.HideSlotError(2);  // no error: nothing
    EXPECT_TRUE(graph.IsWindowVisible());

    struct Case {
        const char16_t* message;
        const char16_t* title;
        const char16_t* label;
    };
    // An empty message still replaces the graph, but the title passed with it is dropped and the
    // label is blank. A real message gets its title and the label "Error".
    for (const Case c : {Case{u"", u"Ignored", u""}, Case{u"Fewer than three points in the range.", u"BET", u"Error"}}) {
        SCOPED_TRACE(testing::Message() << CStr(c.message).ToUtf8());
        in.ShowSlotError(2, CStr(c.message), CStr(c.title));
        EXPECT_TRUE(in.IsErrorShown(2));
        EXPECT_FALSE(graph.IsWindowVisible());
        EXPECT_TRUE(page.IsWindowVisible());
        // The table always has two columns with one cell each: the label and the message.
        const CReportTableData& table = *in.GetErrorTable(2)->GetReportItem();
        EXPECT_EQ(table.GetTitleText(), CStr(*c.message ? c.title : u""));
        ASSERT_EQ(table.GetColumnCount(), 2u);
        const auto& labels = table.GetColumn(0)->GetColumnDataSet()->GetCells();
        const auto& values = table.GetColumn(1)->GetColumnDataSet()->GetCells();
        ASSERT_EQ(labels.size(), 1u);
        ASSERT_EQ(values.size(), 1u);
        EXPECT_EQ(labels[0].GetText(), CStr(c.label));
        EXPECT_EQ(values[0].GetText(), CStr(c.message));
        // The layout keeps the error page in the slot's place.
        in.LayoutInteractiveWindows(1200, 800, nullptr, nullptr, nullptr, nullptr);
        EXPECT_FALSE(graph.IsWindowVisible());
        // The hidden graph is laid out too, so it is already in the right place when the error
        // goes.
        EXPECT_EQ(InHost(page), InHost(graph));
    }
    in.HideSlotError(2);
    EXPECT_TRUE(graph.IsWindowVisible());
    EXPECT_FALSE(page.IsWindowVisible());
    // A new graph in the slot empties the slot's error page and makes it again.
    in.ShowSlotError(2, CStr(u"again"), CStr(u"BET"));
    // The graph and page references above belong to the replaced windows, so the checks below ask
    // for the slot's windows again.
    in.CreateRangeGraph(2, true);
    EXPECT_EQ(in.GetReportModel().GetPageCount(), 1u);
    // The new table has no columns until ShowSlotError fills it. The page count of 1 shows that
    // the old page was replaced and not joined by a second one.
    EXPECT_EQ(in.GetErrorTable(2)->GetReportItem()->GetColumnCount(), 0u);
    in.ShowSlotError(2, CStr(u"once more"), CStr(u"BET"));
    EXPECT_FALSE(in.GetGraphWindow(2)->IsWindowVisible());
    // Slots past 3 are ignored.
    in.ShowSlotError(4, CStr(u"x"), CStr());
    // A slot below 0 is ignored like one above 3: the page count does not change.
    in.CreateErrorPage(-1, CStr());
    EXPECT_EQ(in.GetReportModel().GetPageCount(), 1u);
}

TEST_F(InteractiveTest, RangeMovesWhileDraggingPassOnlyWithTheLiveFlag) {
    CTestInteractive& in = Make();
    in.CreateRangeGraph(0, true);
    in.CreateRangeGraph(1, false);
    struct Case {
        int slot;
        bool final;
        bool passed;
    };
    // A move passes if it is final or if the slot's graph was created with the live flag. So slot
    // 0 passes both moves and slot 1 just the one that ends the drag.
    for (const Case c : {Case{0, false, true}, Case{0, true, true}, Case{1, false, false}, Case{1, true, true}}) {
        in.changes.clear();
        // Stands for the range window's call while the user drags; a move that passes arrives in
        // OnGraphRangeChanged, which records it in changes.
        in.RangeMoved(c.slot, c.final, 0.1, 0.3);
        EXPECT_EQ(in.changes.size(), c.passed ? 1u : 0u) << c.slot << c.final;
    }
    // SetGraphRange makes the interactive object the window's range listener.
    in.SetGraphRange(1, 0.1, 0.25);
    // The cast to a reference throws if the slot holds another kind of graph window, so a wrong
    // type fails the test.
    auto& range = dynamic_cast<CReportGraphRangeWin&>(*in.GetGraphWindow(1));
    EXPECT_EQ(range.GetLow(), 0.1);
    EXPECT_TRUE(in.GetGraph(1)->IsInteractive());
}

// A selection is written into the curve's marker slot as one number per point, 1 for selected and
// 0 for not. Without x data or without points no marker data is made at all.
TEST_F(InteractiveTest, SelectRangeMarksPointsInsideAndNotMasked) {
    CTestInteractive& in = Make();
    CReportGraphCurve curve(CTableCellText(CStr(u"c"), {}));
    in.SelectRange(curve, 0, 1, nullptr);  // no x data: nothing
    EXPECT_FALSE(curve.GetSlot(CURVE_SLOT_MARKERS).data);
    SetCurveXData(curve, CDataSetColumn::Create(), 1);
    SetCurveYData(curve, CDataSetColumn::Create(), 2);
    in.SelectRange(curve, 0, 1, nullptr);  // no points: nothing
    EXPECT_FALSE(curve.GetSlot(CURVE_SLOT_MARKERS).data);
    curve.SetPoints(std::vector<double>{1, 2, 3, 4, 5}, std::vector<double>{1, 1, 1, 1, 1});
    // Masks the third point. The mask is shorter than the five points, and points past its end
    // count as not masked.
    const SPointMask mask{{0, 0, 1}};
    struct Case {
        double low, high;
        const SPointMask* mask;
        std::vector<double> selected;
    };
    // Both ends belong to the range: 2 to 4 takes the points at 2, 3 and 4, less the masked 3.
    // With the ends the wrong way round no point fits, but the markers are still written, all 0,
    // which clears an earlier selection.
    const Case cases[] = {{2, 4, &mask, {0, 1, 0, 1, 0}}, {2, 4, nullptr, {0, 1, 1, 1, 0}}, {4, 2, nullptr, {0, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        in.SelectRange(curve, c.low, c.high, c.mask);
        ASSERT_TRUE(curve.GetSlot(CURVE_SLOT_MARKERS).data);
        EXPECT_EQ(curve.GetSlot(CURVE_SLOT_MARKERS).data->GetValues(), c.selected);
    }
    in.SelectAll(curve, &mask);
    EXPECT_EQ(curve.GetSlot(CURVE_SLOT_MARKERS).data->GetValues(), (std::vector<double>{1, 1, 0, 1, 1}));
    // The mask of the call before is not remembered: the point at 3 is selected again.
    in.SelectRangeUnmasked(curve, 3, 5);
    EXPECT_EQ(curve.GetSlot(CURVE_SLOT_MARKERS).data->GetValues(), (std::vector<double>{0, 0, 1, 1, 1}));
}

TEST_F(InteractiveTest, ARestrictedUserGetsGraphsThatAreNotInteractive) {
    // The setting goes through the real path: written to the defaults file, read by LoadSettings,
    // then made current by the scoped object before the graph is created.
    ValidDefaults("[private]\nRestrictUser=1\n");
    CFileSubsystem files(CStr(u"Bench"));
    files.LoadSettings();
    ASSERT_TRUE(files.IsRestrictUser());
    CScopedFileSubsystem scoped(&files);
    CTestInteractive& in = Make();
    in.CreateRangeGraph(0, true);
    EXPECT_FALSE(in.GetGraph(0)->IsInteractive());
}

TEST_F(InteractiveTest, TheModalDialogOpensAtThePointerAndCancelRestoresItsData) {
    // The style's written form is the yardstick: equal text before and after means that every
    // value WriteBody writes is back, not just the two changed below.
    std::ostringstream before;
    GetReportStyle().WriteBody(before);
    // Set before the dialog opens, as the dialog puts its top left corner at the pointer.
    ui::SetCursorPos(260, 180);
    CInteractiveModalDialog dialog(host_.get(), res::IDD_TEST_VIEW_FORM, GetReportStyle(), &parent_);
    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    // Has to be arranged before RunModal, which does not return until the dialog is closed; the
    // script runs inside it.
    script.AnswerDialog([&](ui::Dialog& d) {
        const ui::Rect r = d.GetWindowRect();
        EXPECT_EQ(r.left, 260);
        EXPECT_EQ(r.top, 180);
        // Changes the live style, as the dialog's controls would. Cancel has to undo this.
        GetReportStyle().markerHatch = 5;
        GetReportStyle().header.showTitle = !GetReportStyle().header.showTitle;
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    EXPECT_FALSE(dialog.RunModal());
    EXPECT_TRUE(script.Done());
    std::ostringstream after;
    GetReportStyle().WriteBody(after);
    EXPECT_EQ(after.str(), before.str());
    // The host is refreshed after Cancel as well, so its fields show the restored values, but it
    // is not marked modified.
    EXPECT_EQ(host_->refreshed, 1);
    EXPECT_FALSE(host_->modified);
    // OK marks the editor modified.
    ui::test::ModalScript ok([](const std::string& m) { ADD_FAILURE() << m; });
    ok.AnswerDialog([&](ui::Dialog& d) { d.SendMessage(ui::WM_COMMAND, ui::IDOK, 0); });
    CInteractiveModalDialog second(host_.get(), res::IDD_TEST_VIEW_FORM, GetReportStyle(), &parent_);
    EXPECT_TRUE(second.RunModal());
    EXPECT_TRUE(host_->modified);
    // The count runs on from the cancelled dialog: one refresh for each of the two.
    EXPECT_EQ(host_->refreshed, 2);
}

TEST_F(InteractiveTest, FrameSizesAreReadAsTwoWholeNumbersAndWrittenOnlyWhenChanged) {
    struct Case {
        const char* stored;
        ui::Size read;
    };
    // Two whole numbers above 0 are taken. Nothing stored, a single number, a zero, letters or a
    // number too large for an int give the default for both sides, never one side from the file
    // and the other from the default.
    const Case cases[] = {{"640 480", {640, 480}}, {"", {500, 400}}, {"12", {500, 400}},
                          {"0 5", {500, 400}},     {"x y", {500, 400}}, {"99999999999 5", {500, 400}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ValidDefaults(std::string("[private]\nBETFrame=") + c.stored + "\n");
        CContainer frame(static_cast<CContainer*>(nullptr));
        {
            CInteractiveSize size(&frame, CStr(u"BETFrame"), {500, 400});
            EXPECT_EQ(size.ReadSize(), c.read);
            // Differs from the size read in all cases but the first, where 640 480 is stored
            // already. Either way the file must hold this size afterwards.
            size.OnFrameSized(640, 480);
        }
        // Read after the object is gone, so it doesn't matter whether the size is written on the
        // event or at the end.
        const auto stored = sys::ProfileValue(Path("ini/dravelin.ini"), u"private", u"BETFrame");
        ASSERT_TRUE(stored);
        EXPECT_EQ(*stored, u"640 480");
    }
    // Unchanged: not written (the file keeps its own spelling).
    ValidDefaults("[private]\nBETFrame=  640   480\n");
    CContainer frame(static_cast<CContainer*>(nullptr));
    {
        CInteractiveSize size(&frame, CStr(u"BETFrame"), {500, 400});
        size.OnFrameSized(640, 480);
    }
    // A write would have left a single space between the numbers. The three spaces show the entry
    // was not touched; those before the value are dropped on reading.
    EXPECT_EQ(sys::ProfileValue(Path("ini/dravelin.ini"), u"private", u"BETFrame"), std::optional<std::u16string>(u"640   480"));
    // A blank key keeps nothing.
    {
        // Without a usable key there is nowhere to store a size, so sizing must not create an
        // entry.
        CInteractiveSize size(&frame, CStr(u"  "), {500, 400});
        size.OnFrameSized(1, 1);
    }
    EXPECT_FALSE(sys::ProfileValue(Path("ini/dravelin.ini"), u"private", u"  "));
}

// Fills the four quadrants with a range graph, a top table, a plain graph and an error page, and
// saves a picture to look at. What is checked is that the picture could be written.
TEST_F(InteractiveTest, ScreenshotOfTwoGraphsATopTableAndAnErrorPage) {
    CTestInteractive& in = Make();
    host_->SetDesignRect({0, 0, 100, 100});
    in.CreateRangeGraph(0, true);
    in.SetGraphRange(0, 0.1, 0.25);
    in.ShowTopTable(1, 0.5, CStr(u"BET summary"));
    in.CreatePlainGraph(2, true);
    in.CreatePlainGraph(3, true);
    in.OnUpdate();
    in.ShowSlotError(3, CStr(u"The fit needs at least three points in the range."), CStr(u"Rouquerol plot"));
    host_->MoveWindow({0, 0, 1200, 800});
    // Laid out at the size the host was just given, so that the quadrants fill the picture.
    in.LayoutInteractiveWindows(1200, 800, nullptr, nullptr, nullptr, nullptr);
    // Lets the windows handle their waiting messages, painting among them, before the picture is
    // taken.
    ui::test::ProcessPending();
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(ui::test::GrabPng(host_->GetHandle(), (folder / "InteractiveQuadrants.png").string()));
}

} // namespace
