// Document windows: the frame's clients and the activation among them, form views, button bars
// and their layout, draw views and the percent bar.
#include "FieldTestSupport.h"

#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/views/CVHDrawView.h"
#include "editor/views/CVHFormView.h"
#include "editor/views/CVHView.h"
#include "editor/views/CVHViewFrame.h"
#include "foundation/CEventServer.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DC.h"
#include "platform/ui/MdiFrameWindow.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// A frame whose content the test builds.
class TestFrame : public CVHViewFrame {
public:
    // May be left unset; the frame then has no content and its creation still succeeds.
    std::function<bool(TestFrame&)> build;
    std::vector<std::pair<short, ui::Point>> wheels;
    bool CreateContent() override { return build ? build(*this) : true; }
    void OnMouseWheelFrame(unsigned flags, short delta, int x, int y) override {
        // Recorded before the base class handles the event, so the test sees the values as they
        // arrived.
        wheels.push_back({delta, {x, y}});
        CVHViewFrame::OnMouseWheelFrame(flags, delta, x, y);
    }
    using CVHViewFrame::CreateStatusBar;
};

// Collects the ids of the events it receives and answers 0.
struct Clicks {
    std::vector<std::uint32_t> ids;
    int OnEvent(zEvent* e) {
        ids.push_back(e->id);
        return 0;
    }
};

// A page of the view form: two texts and a check box between its tab fields.
class PageView : public CVHFormView {
public:
    // The fields belong to the form template alone. A page made from another template ends up
    // without fields, which the Tab test relies on. The fields are added before the tab fields are
    // created and everything is attached.
    PageView(ui::Window* parent, int templateId, const ui::Rect& rect) : CVHFormView(parent, templateId, rect.left, rect.top, rect.right, rect.bottom) {
        if (templateId == static_cast<int>(res::IDD_TEST_VIEW_FORM)) {
            AddTextEditField(&name, 40, 0, 1311);
            AddTextEditField(&note, 40, 0, 1312);
            AddCheckField(&vacuum, 1313);
        }
        CreateTabFields();
        AttachFields();
    }
    // The fields added in the constructor are bound to these members, so a test can read a user's
    // change here directly.
    CStr name{u"BET"}, note;
    short vacuum = 0;
};

class DrawnBar : public CVHDrawView {
public:
    using CVHDrawView::CVHDrawView;
    // Read at each drawing; the caption in DrawContent is fixed text and does not follow it.
    int percent = 40;
    void DrawContent(ui::DC& dc) override {
        const ui::Rect r = GetClientRect();
        DrawPercentBar(dc, 4, 4, r.right - 4, r.bottom - 4, 0x00A000, u"Degassing 40 %", percent);
    }
};

class ViewFrameTest : public FieldTest {
protected:
    // The station window becomes the application's main window because CreateChildFrame fails
    // without one. The earlier main window is remembered so that TearDown can put it back.
    void SetUp() override {
        FieldTest::SetUp();
        ASSERT_TRUE(main_.CreateFrame(u"Station", {0, 0, 900, 640}));
        main_.ShowWindow(ui::SW_SHOW);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
    }
    // Goes from the inside out: the bar and the pages are children and clients of the frame, so
    // they go before it. The main window is restored next, and the base fixture, set up first, is
    // torn down last.
    void TearDown() override {
        bar_.reset();
        views_.clear();
        frame_.reset();
        ui::Application::Instance().SetMainWindow(previousMain_);
        FieldTest::TearDown();
    }

    // The position 0, 0 is provisional, since LayoutButtons places the button later. The result is
    // a raw pointer that the caller passes on to AddButton.
    CVHButtonField* Button(CVHView& bar, const CStr& text, int id, int width = 60) {
        return CVHButtonField::CreateWithIcon(&bar, {0, 0, width, 24}, 0, text, id, 0).release();
    }

    // [form page, page without fields, button bar with Save and Close], the page active.
    void OpenStandardFrame() {
        frame_ = std::make_unique<TestFrame>();
        // Runs inside CreateChildFrame through CreateContent, so the views are created while the
        // frame is being set up.
        frame_->build = [this](TestFrame& f) {
            f.CreateStatusBar();
            views_.push_back(std::make_unique<PageView>(&f, res::IDD_TEST_VIEW_FORM, ui::Rect{0, 0, 400, 120}));
            views_.push_back(std::make_unique<PageView>(&f, res::IDD_TEST_EMPTY, ui::Rect{0, 120, 400, 160}));
            bar_ = std::make_unique<CVHView>(&f, 0, 160, 400, 200);
            bar_->AddButton(Button(*bar_, u"&Save", 1422), CVHView::kLeftSpread);
            bar_->AddButton(Button(*bar_, u"Close", 2), CVHView::kRightmost);
            bar_->CreateTabFields();
            // Position -1 appends, so the form page becomes client 0, the empty page 1 and the bar
            // 2. Tab walks the clients in this order.
            for (auto& v : views_) f.RegisterClient(v.get(), -1);
            f.RegisterClient(bar_.get(), -1);
            return true;
        };
        ASSERT_TRUE(frame_->CreateChildFrame({0, 0, 420, 260}));
        ui::test::ProcessPending();
        // Focusing the page itself passes the focus on to its first field, 1311.
        ui::test::Focus(views_[0]->GetHandle());
    }
    ui::HWND PageItem(int id) { return views_[0]->GetDlgItemHandle(id); }
    ui::HWND BarItem(int id) { return bar_->GetDlgItemHandle(id); }

    ui::MdiFrameWindow main_;
    ui::HWND previousMain_ = 0;
    std::unique_ptr<TestFrame> frame_;
    std::vector<std::unique_ptr<PageView>> views_;
    std::unique_ptr<CVHView> bar_;
};

TEST_F(ViewFrameTest, ButtonBarOrdersItsKindsAndKeepsGapsSmallUnlessSpread) {
    ui::Window host;
    ASSERT_TRUE(host.Create(ui::WindowKind::Generic, u"", ui::WS_CHILD | ui::WS_VISIBLE, {0, 0, 600, 40}, &main_, 0));
    CVHView bar(&host, 0, 0, 0, 0);
    // An all-zero rectangle makes a CVHView fill its parent's client area, here 600 by 40.
    EXPECT_EQ(bar.GetClientRect(), (ui::Rect{0, 0, 600, 40}));
    CVHButtonField* b2 = Button(bar, u"Two", 11);
    CVHButtonField* b1a = Button(bar, u"One a", 12);
    CVHButtonField* b4 = Button(bar, u"Four", 13);
    CVHButtonField* b1b = Button(bar, u"One b", 14);
    // Kind 2 is listed first, then kind 4, then the two of kind 1 with the later one in front. The
    // list order is therefore neither the order of adding nor the order of the numbers.
    for (auto [field, kind] : {std::pair{b2, 2}, {b1a, 1}, {b4, 4}, {b1b, 1}}) bar.AddButton(field, kind);
    std::vector<CVHField*> order;
    for (const auto& b : bar.GetButtons()) order.push_back(b.field);
    EXPECT_EQ(order, (std::vector<CVHField*>{b2, b4, b1b, b1a}));
    // A second field under a taken id is dropped.
    bar.AddButton(Button(bar, u"Again", 11), 3);
    EXPECT_EQ(bar.GetButtons().size(), 4u);
    EXPECT_FALSE(bar.HasFields() == false);

    bar.LayoutButtons();
    // GetWindowRect gives screen coordinates; they are mapped into the bar so the numbers below
    // count from its left edge.
    auto place = [](CVHButtonField* b) { return ui::MapWindowPoints(0, b->GetParentHandle(), b->GetWindowRect()); };
    // The right-hand group is packed from the margin inwards: "Two" takes 530 to 590, "One b" 460
    // to 520 and "One a" 390 to 450.
    EXPECT_EQ(place(b2).right, 590);
    EXPECT_EQ(place(b4).left, 10);
    EXPECT_EQ(place(b2).left - place(b1b).right, 10);
    EXPECT_EQ(place(b1b).left - place(b1a).right, 10);
    // Centred vertically: 20 - 12 puts the top at 8.
    EXPECT_EQ(place(b2).top, 40 / 2 - 24 / 2);

    // Kind 5 and room to spare: the free width is spread evenly.
    CVHView spread(&host, 0, 0, 0, 0);
    std::vector<CVHButtonField*> fives;
    for (int i = 0; i < 3; ++i) {
        fives.push_back(Button(spread, u"Five", 20 + i));
        spread.AddButton(fives.back(), CVHView::kLeftSpread);
    }
    // Three buttons of 60 and two margins of 10 leave 400 of the 600, so each of the two gaps is
    // 200 and the buttons start at 10, 270 and 530.
    spread.LayoutButtons();
    EXPECT_EQ(place(fives[0]).left, 10);
    EXPECT_EQ(place(fives[1]).left - place(fives[0]).right, (600 - 180 - 20) / 2);
    EXPECT_EQ(place(fives[2]).right, 590);
}

TEST_F(ViewFrameTest, TabSkipsAPageWithoutFieldsAndWrapsShiftTabMirrors) {
    OpenStandardFrame();
    EXPECT_FALSE(views_[1]->HasFields());
    EXPECT_FALSE(views_[1]->CanActivate());
    EXPECT_TRUE(views_[0]->HasFields());
    EXPECT_EQ(frame_->GetActiveClient(), views_[0].get());
    EXPECT_EQ(ui::GetFocus(), PageItem(1311));

    // Starts from the page's last control, so that the next Tab has to leave the page.
    ui::test::Focus(PageItem(1313));
    ui::test::PressKey(ui::VK_TAB);  // past the last control: the button bar
    EXPECT_EQ(frame_->GetActiveClient(), bar_.get());
    EXPECT_EQ(ui::GetFocus(), BarItem(1422));
    ui::test::Focus(BarItem(2));
    ui::test::PressKey(ui::VK_TAB);  // wraps to the page
    EXPECT_EQ(frame_->GetActiveClient(), views_[0].get());
    EXPECT_EQ(ui::GetFocus(), PageItem(1311));
    // The third argument holds Shift down.
    ui::test::PressKey(ui::VK_TAB, true);  // before the first control: the bar's last button
    EXPECT_EQ(frame_->GetActiveClient(), bar_.get());
    EXPECT_EQ(ui::GetFocus(), BarItem(2));
    ui::test::PressKey(ui::VK_TAB, true);
    EXPECT_EQ(ui::GetFocus(), BarItem(1422));
    ui::test::PressKey(ui::VK_TAB, true);  // before the bar: back over the empty page
    EXPECT_EQ(ui::GetFocus(), PageItem(1313));

    // The active client leaves: nothing is active and nothing moves.
    frame_->UnregisterClient(views_[0].get());
    // Unregistering empties the slot instead of removing it, so the other clients keep their
    // positions.
    ASSERT_EQ(frame_->GetClients().size(), 3u);
    EXPECT_EQ(frame_->GetClients()[0], nullptr);
    EXPECT_EQ(frame_->GetActiveClient(), nullptr);
    // With no active client there is no starting point: the call still reports success, but
    // neither the active client nor the focus changes.
    EXPECT_TRUE(frame_->ActivateNextClient());
    EXPECT_EQ(frame_->GetActiveClient(), nullptr);
    EXPECT_EQ(ui::GetFocus(), PageItem(1313));
    // Positions stay; a position that is not in the list is refused.
    frame_->RegisterClient(views_[0].get(), 0);
    // Position 7 is outside the list of three. The page is placed nowhere, and slot 1, which it
    // held before, is empty afterwards.
    frame_->RegisterClient(views_[1].get(), 7);
    EXPECT_EQ(frame_->GetClients()[0], views_[0].get());
    EXPECT_EQ(frame_->GetClients()[1], nullptr);
}

TEST_F(ViewFrameTest, AltLetterReachesTheSecondClientAndStatusTextsShowInTheFrame) {
    OpenStandardFrame();
    Clicks clicks;
    auto* save = dynamic_cast<CVHButtonField*>(bar_->FindFieldById(1422));
    ASSERT_NE(save, nullptr);
    // The recorder is a local of this test, and the clicks are sent before it goes out of scope.
    save->GetClickedServer().Subscribe(&clicks, 1, 0, 0, &Clicks::OnEvent);
    // The focus is put on the page, so the letter is offered there before it can reach the bar.
    ui::test::Focus(PageItem(1312));
    ui::test::PressKey('S', ui::test::kAlt);  // the page has no "S"; the bar's Save has
    ui::test::ProcessPending();
    EXPECT_EQ(clicks.ids, (std::vector<std::uint32_t>{1422}));
    // The letter toggles the check box, which takes the bound member from 0 to 1.
    ui::test::PressKey('V', ui::test::kAlt);  // the page's own check box
    ui::test::ProcessPending();
    EXPECT_EQ(views_[0]->vacuum, 1);

    views_[0]->ShowFieldMessage(u"Mass must be positive");
    EXPECT_EQ(frame_->GetStatusBar().GetWindowText(), u"Mass must be positive");
    // A new form view clears the frame's status text.
    PageView later(frame_.get(), res::IDD_TEST_EMPTY, {0, 0, 10, 10});
    EXPECT_EQ(frame_->GetStatusBar().GetWindowText(), u"");

    // The wheel over a view climbs to the frame.
    views_[0]->SendMessage(ui::WM_MOUSEWHEEL, ui::MakeWParam(0, 120), ui::MakeLParam(30, 40));
    // The high word of wParam carries the turn of 120, and the position 30, 40 arrives at the
    // frame unchanged.
    ASSERT_EQ(frame_->wheels.size(), 1u);
    EXPECT_EQ(frame_->wheels[0].first, 120);
    EXPECT_EQ(frame_->wheels[0].second, (ui::Point{30, 40}));
}

// Two ways for the creation to fail: content that reports failure, after which the window no
// longer exists, and an application without a main window.
TEST_F(ViewFrameTest, FrameContentThatFailsDestroysTheFrame) {
    TestFrame frame;
    frame.build = [](TestFrame&) { return false; };
    EXPECT_FALSE(frame.CreateChildFrame({}));
    EXPECT_FALSE(frame.Exists());
    TestFrame noMain;
    // Clearing this affects the whole application; TearDown sets the earlier main window again.
    ui::Application::Instance().SetMainWindow(0);
    EXPECT_FALSE(noMain.CreateChildFrame({}));
}

// A size below the minimum is raised and one above the maximum is cut, each dimension on its own.
// Asking for 100 by 100 gives 300 by 200, and asking for 900 by 700 gives 500 by 700, since a
// maximum of 0 sets no limit.
TEST_F(ViewFrameTest, TrackingRectanglesBoundTheFrameAndAnEmptyRectangleTakesTheDefault) {
    TestFrame frame;
    ASSERT_TRUE(frame.CreateChildFrame({}));
    EXPECT_FALSE(frame.GetWindowRect().IsEmpty());
    frame.SetMinTrackRect({0, 0, 300, 200});
    frame.SetMaxTrackRect({0, 0, 500, 0});
    ui::SetWindowPos(frame.GetHandle(), ui::HWND_TOP, 0, 0, 100, 100, ui::SWP_NOMOVE | ui::SWP_NOZORDER);
    EXPECT_EQ(frame.GetWindowRect().Width(), 300);
    EXPECT_EQ(frame.GetWindowRect().Height(), 200);
    ui::SetWindowPos(frame.GetHandle(), ui::HWND_TOP, 0, 0, 900, 700, ui::SWP_NOMOVE | ui::SWP_NOZORDER);
    EXPECT_EQ(frame.GetWindowRect().Width(), 500);
    EXPECT_EQ(frame.GetWindowRect().Height(), 700);  // no maximum height
}

TEST_F(ViewFrameTest, DrawViewsFillTheirParentOrKeepAZeroSize) {
    TestFrame frame;
    ASSERT_TRUE(frame.CreateChildFrame({0, 0, 300, 200}));
    // Top and bottom are both 10, so the rectangle has no height, and the view fills the frame
    // instead. The all-zero rectangle of the next view is kept as it is, unlike that of a CVHView.
    DrawnBar whole(&frame, 0, 10, 200, 10, 0xFFFFFF);
    DrawnBar none(&frame, 0, 0, 0, 0, 0xFFFFFF);
    EXPECT_EQ(whole.GetClientRect(), frame.GetClientRect());
    EXPECT_EQ(none.GetClientRect(), (ui::Rect{}));
    EXPECT_FALSE(whole.CanActivate());
    // A view that started with no size can still be given one later.
    none.SetBounds({0, 0, 50, 20});
    EXPECT_EQ(none.GetClientRect(), (ui::Rect{0, 0, 50, 20}));
}

TEST_F(ViewFrameTest, PercentBarClampsAndKeepsTheContextsState) {
    // -5 is drawn like 0 and 130 like 100. At 50 the filled part ends near x = 100, so the pixel
    // at 5 has the bar's colour and the one at 190 is white.
    for (const auto& [percent, want] : {std::pair{-5, 0xFFFFFFul}, {130, 0x0000C0ul}, {50, 0x0000C0ul}}) {
        ui::Bitmap bitmap(200, 20);
        ui::DC dc(bitmap);
        // A ground colour that the bar does not use shows that the white pixels were painted by
        // the bar.
        dc.FillSolidRect({0, 0, 200, 20}, 0x123456);
        dc.SetBkMode(ui::OPAQUE);
        DrawPercentBar(dc, 0, 0, 200, 20, 0x0000C0, u"", percent);
        SCOPED_TRACE(percent);
        EXPECT_EQ(bitmap.GetPixel(5, 10), want);
        EXPECT_EQ(bitmap.GetPixel(190, 10), percent >= 100 ? 0x0000C0ul : 0xFFFFFFul);
        EXPECT_EQ(bitmap.GetPixel(5, 0), 0x000000ul);  // the border in the current pen
        // SetBkMode returns the mode that was in force, so this checks that the drawing left
        // OPAQUE in place.
        EXPECT_EQ(dc.SetBkMode(ui::TRANSPARENT), ui::OPAQUE);
    }
}

TEST_F(ViewFrameTest, ScreenshotOfAFrameWithAPageButtonsOfEveryKindAndAStatusText) {
    frame_ = std::make_unique<TestFrame>();
    frame_->build = [this](TestFrame& f) {
        f.SetWindowText(u"Sample information");
        f.CreateStatusBar();
        views_.push_back(std::make_unique<PageView>(&f, res::IDD_TEST_VIEW_FORM, ui::Rect{0, 0, 460, 110}));
        bar_ = std::make_unique<CVHView>(&f, 0, 110, 460, 150);
        bar_->AddButton(Button(*bar_, u"&Save", 1422), CVHView::kLeftSpread);
        bar_->AddButton(Button(*bar_, u"&Report", 1428), CVHView::kLeftSpread);
        bar_->AddButton(Button(*bar_, u"Help", 1430), CVHView::kLeft);
        // The wider button brings the six to 370 of the bar's 460, which leaves 90 for margins and
        // gaps.
        bar_->AddButton(Button(*bar_, u"Previous", 1431, 70), CVHView::kLeftmost);
        bar_->AddButton(Button(*bar_, u"Next", 1432), CVHView::kRight);
        bar_->AddButton(Button(*bar_, u"Close", 2), CVHView::kRightmost);
        f.RegisterClient(views_[0].get(), -1);
        f.RegisterClient(bar_.get(), -1);
        return true;
    };
    ASSERT_TRUE(frame_->CreateChildFrame({10, 10, 480, 230}));
    bar_->LayoutButtons();
    ui::test::ProcessPending();
    // After the focus settled: the focused field shows its own (empty) message when it gets it.
    frame_->SetStatusText(u"Mass: enter a value above 0");
    ui::test::ProcessPending();
    EXPECT_EQ(frame_->GetStatusBar().GetWindowText(), u"Mass: enter a value above 0");
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "ViewFrame.png";
    // Removed first, so that the size check below measures the picture taken in this run and not
    // an earlier one.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabPng(main_.GetHandle(), path.string()));
    // A floor on the file size catches an empty or nearly blank picture; the content itself is not
    // compared.
    EXPECT_GT(std::filesystem::file_size(path), 3000u);
}

} // namespace
