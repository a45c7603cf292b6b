/*
 * Exercises the manual control view in real windows: reading a text layout, moving the current
 * widget, hit tests, menus, painting and observers. Read clones coloured template boxes into the
 * view, Open makes it active, operable and focused, and the tests then send keys and mouse
 * messages. The selectable clones write the calls they receive to one shared log. Key presses
 * depend on the focus that Open gives, and grabbed pixels on the pending messages having been
 * processed.
 */
#include "editor/views/CVHViewFrame.h"
#include "instrument/manualcontrol/CMCControl.h"
#include "instrument/manualcontrol/CManualControlGraph.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/Instrument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A plain widget (no bitmap, so the view draws its dotted focus frame): a coloured box that
// records what the view asks of it.
class MCVBox : public CMCControl {
public:
    // Two layout cells wide and one high, so a character and its suffix fill the box. The click
    // and pixel coordinates in the tests rely on 16 x 8.
    MCVBox(char layoutChar, bool selectable, bool takesSuffix, std::uint16_t menuId = 0, unsigned long colour = 0x0000FF)
        : CMCControl(selectable, menuId, 0), m_Char(layoutChar), m_bSuffix(takesSuffix), m_Colour(colour) {
        SetSize(16, 8);
    }
    char GetLayoutChar() const override { return m_Char; }
    bool TakesSuffix() const override { return m_bSuffix; }
    // The view works with these copies while the templates stay in the fixture. A copy takes over
    // the log pointer, so the log has to be set on the template before the layout is read.
    CMCControl* Clone(ui::Point point, char suffix) override {
        auto* copy = new MCVBox(m_Char, IsSelectable(), m_bSuffix, GetMenuId(), m_Colour);
        copy->SetPosition(point.x, point.y);
        copy->suffix = suffix;
        copy->log = log;
        return copy;
    }
    void Draw(ui::DC* dc) override { dc->FillSolidRect({m_x, m_y, m_x + m_cx, m_y + m_cy}, m_Colour); }
    void Activate(ui::Window*) override { Record("activate"); }
    void OnCommand(unsigned id, ui::Window*) override { Record("command " + std::to_string(id)); }
    bool OnKey(unsigned key) override {
        Record("key " + std::to_string(key));
        return true;
    }
    // Builds entries such as "A1 key 80": layout character, suffix if there is one, then the call.
    // Without a log the call is dropped.
    void Record(const std::string& what) {
        if (log) log->push_back(std::string(1, m_Char) + (suffix ? std::string(1, suffix) : std::string()) + " " + what);
    }

    char suffix = 0;
    std::vector<std::string>* log = nullptr;

private:
    char m_Char;
    bool m_bSuffix;
    unsigned long m_Colour;
};

class MCVGraph : public CManualControlViewGraph {
public:
    MCVGraph(ui::Window* parent, ui::Rect r) : CManualControlViewGraph(parent, r.left, r.top, r.right, r.bottom) {}
    std::int32_t NavigateNext(std::int32_t index) override { return endTab ? -1 : CManualControlViewGraph::NavigateNext(index); }
    std::int32_t NavigatePrevious(std::int32_t index) override {
        return endTab ? -1 : CManualControlViewGraph::NavigatePrevious(index);
    }
    void SetBackground(unsigned long colour) { m_BackgroundColour = colour; }
    bool endTab = false;
};

// Records the current index and the focus of the widget there when it is told.
class MCVObserver : public CManualControlObserver {
public:
    // Looks the widget up at the moment of the call, so the flag tells whether the focus was
    // already set when the observer was told. A missing view or widget counts as not focused.
    void OnCurrentControlChanged(std::int32_t index) override {
        const CMCControl* c = GetObservedView() ? GetObservedView()->GetControl(index) : nullptr;
        seen.push_back({index, c && c->IsFocused()});
    }
    std::vector<std::pair<std::int32_t, bool>> seen;
};

class MCVFrame : public CVHViewFrame {
public:
    bool CreateContent() override { return true; }
};

class ManualControlViewTest : public ::testing::Test {
protected:
    ManualControlViewTest() {
        ui::Application::Instance();
        EXPECT_TRUE(main_.CreateFrame(u"Station", {0, 0, 900, 640}));
        main_.ShowWindow(ui::SW_SHOW);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main_.GetHandle());
        EXPECT_TRUE(frame_.CreateChildFrame({0, 0, 420, 280}));
        view_ = std::make_unique<MCVGraph>(&frame_, ui::Rect{0, 0, 400, 240});
        frame_.RegisterClient(view_.get(), -1);
        ui::test::ProcessPending();
    }
    ~ManualControlViewTest() override {
        // The view goes before the frame that is its parent, and before the log its widgets point
        // to. A test that has already dropped the view makes this reset do nothing.
        view_.reset();
        frame_.DestroyWindow();
        ui::Application::Instance().SetMainWindow(previousMain_);
    }
    // Reads `lines` with templates A (selectable, keyed), B (selectable, menu 3531) and p (pipe).
    void Read(std::vector<const char*> lines) {
        // No counts are passed to ReadLayout, so both the lines and the templates end with a null
        // pointer.
        lines.push_back(nullptr);
        a_.log = b_.log = &log_;
        CMCControl* templates[] = {&pipe_, &a_, &b_, nullptr};
        view_->ReadLayout(lines.data(), templates);
    }
    void Open() {
        view_->SetActive(true);
        view_->SetOperable(true);
        view_->SetFocusToView();
        ui::test::ProcessPending();
    }
    // The cast holds because Read supplies only MCVBox templates, whose clones are MCVBox too.
    MCVBox* At(int i) const { return static_cast<MCVBox*>(view_->GetControl(i)); }
    void DoubleClick(ui::Point p) {
        view_->SendMessage(ui::WM_LBUTTONDBLCLK, 0, ui::MakeLParam(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)));
    }

    ui::MdiFrameWindow main_;
    ui::HWND previousMain_ = 0;
    MCVFrame frame_;
    std::unique_ptr<MCVGraph> view_;
    MCVBox pipe_{'p', false, false, 0, 0x000000};
    MCVBox a_{'A', true, true};
    MCVBox b_{'B', true, false, static_cast<std::uint16_t>(res::IDR_MC_VALVE_MENU_VARIANT), 0x00FF00};
    std::vector<std::string> log_;
};

TEST_F(ManualControlViewTest, LayoutPlacesOneWidgetPerCharacterWithSuffixes) {
    Read({"  A7--  x p", "  -  -", "  ----    A", "B"});
    // "A7--" over three lines is one widget at A's cell; "x" has no template; A at a line's
    // end takes no suffix.
    ASSERT_EQ(view_->GetControlCount(), 4);
    // A cell is 8 x 8: column 2 gives x = 16, column 10 gives 80, and the fourth line gives y =
    // 24. Widgets are numbered line by line, from left to right.
    EXPECT_EQ(At(0)->GetPosition(), (ui::Point{16, 0}));
    EXPECT_EQ(At(0)->suffix, '7');
    EXPECT_EQ(At(1)->GetPosition(), (ui::Point{80, 0}));
    EXPECT_EQ(At(2)->GetPosition(), (ui::Point{80, 16}));
    EXPECT_EQ(At(2)->suffix, '\0');
    EXPECT_EQ(At(3)->GetPosition(), (ui::Point{0, 24}));
    EXPECT_EQ(view_->GetTabOrder().size(), 3u);

    // A second reading leaves only its own widgets.
    Read({"B B"});
    EXPECT_EQ(view_->GetControlCount(), 2);
    EXPECT_EQ(view_->GetTabOrder().size(), 2u);
    EXPECT_EQ(view_->GetCurrentIndex(), -1);
}

TEST_F(ManualControlViewTest, ArrowsAndTabWalkOneRing) {
    Read({"p A1  A2  A3"});
    Open();
    // Keys while no widget is current change nothing; activation made the first current.
    EXPECT_EQ(view_->GetCurrentIndex(), 1);
    // The first argument is the widget being left, the second the new one, where -1 means none.
    view_->SetCurrentControl(view_->GetCurrentIndex(), -1);
    ui::test::PressKey(ui::VK_TAB);
    ui::test::PressKey(ui::VK_RIGHT);
    EXPECT_EQ(view_->GetCurrentIndex(), -1);

    view_->ActivateControl(3);
    struct Step {
        unsigned key;
        bool shift;
        std::int32_t expected;
    };
    // Each step starts where the one before ended, beginning at 3. Tab from 3 wraps to 1 and
    // Shift+Tab goes back to 3, both passing over the pipe at 0. Up and Left step back like
    // Shift+Tab, Down and Right forward like Tab.
    const Step steps[] = {{ui::VK_TAB, false, 1},  {ui::VK_TAB, true, 3},   {ui::VK_UP, false, 2},
                          {ui::VK_LEFT, false, 1}, {ui::VK_LEFT, false, 3}, {ui::VK_DOWN, false, 1},
                          {ui::VK_RIGHT, false, 2}};
    for (const Step& s : steps) {
        ui::test::PressKey(s.key, s.shift);
        EXPECT_EQ(view_->GetCurrentIndex(), s.expected) << s.key << " shift " << s.shift;
    }
    // Widget 0 (a pipe) is never current.
    view_->ActivateControl(0);
    EXPECT_EQ(view_->GetCurrentIndex(), 2);
}

TEST_F(ManualControlViewTest, MinusOneOnTabHandsTheFocusToTheNextOrPreviousPane) {
    Read({"A1  A2"});
    // A second client gives the focus somewhere to go. With two panes, the next and the previous
    // are the same one.
    MCVGraph other(&frame_, {0, 240, 400, 250});
    frame_.RegisterClient(&other, -1);
    Open();
    frame_.SetActiveClient(view_.get());
    view_->endTab = true;
    ui::test::PressKey(ui::VK_TAB);
    EXPECT_EQ(view_->GetCurrentIndex(), -1);
    EXPECT_EQ(frame_.GetActiveClient(), &other);

    frame_.SetActiveClient(view_.get());
    // The Tab above left no widget current, and keys then change nothing, so one has to be
    // activated again.
    view_->ActivateControl(0);
    view_->SetFocusToView();
    ui::test::PressKey(ui::VK_TAB, true);
    EXPECT_EQ(view_->GetCurrentIndex(), -1);
    EXPECT_EQ(frame_.GetActiveClient(), &other);
}

TEST_F(ManualControlViewTest, NearestLeftEdgeWinsTheHitTest) {
    // Boxes are 16 wide: A at 0 and B moved to 8 overlap on 8..15.
    Read({"A1B"});
    At(1)->SetPosition(8, 0);
    // 4 is inside A alone. 12 is inside both boxes, 12 from A's left edge but only 4 from B's, so
    // B wins. 40 is past both.
    EXPECT_EQ(view_->HitTestControl({4, 4}), 0);
    EXPECT_EQ(view_->HitTestControl({12, 4}), 1);
    EXPECT_EQ(view_->HitTestControl({40, 4}), -1);
    // Equal left edges: the earlier index.
    At(1)->SetPosition(0, 0);
    EXPECT_EQ(view_->HitTestControl({12, 4}), 0);
}

TEST_F(ManualControlViewTest, MenusActivationAndKeysFollowTheOperableFlag) {
    // A starts at x = 0 and B at 4 x 8 = 32, so the clicks at 4 and 36 each land in one box.
    Read({"A1  B   p"});
    Open();
    // A right click on a widget without a menu makes it current, shows none.
    view_->SendMessage(ui::WM_RBUTTONUP, 0, ui::MakeLParam(4, 4));
    EXPECT_EQ(view_->GetCurrentIndex(), 0);
    EXPECT_EQ(view_->GetShownMenu(), 0u);
    // B's menu: the command reaches the current widget.
    view_->SendMessage(ui::WM_RBUTTONUP, 0, ui::MakeLParam(36, 4));
    EXPECT_EQ(view_->GetCurrentIndex(), 1);
    ASSERT_NE(view_->GetShownMenu(), 0u);
    EXPECT_TRUE(ui::test::ChoosePopupItem(*view_, view_->GetShownMenu(), res::ID_MC_VALVE_OPEN));
    DoubleClick({4, 4});
    ui::test::PressKey(ui::VK_SPACE);
    ui::test::PressKey('P');
    EXPECT_EQ(log_, (std::vector<std::string>{"B command " + std::to_string(res::ID_MC_VALVE_OPEN), "A1 activate",
                                              "A1 activate", "A1 key 80"}));

    // Not operable: a double-click only changes the current widget; Space, menus and letters do
    // nothing; the arrows still move.
    log_.clear();
    view_->SetOperable(false);
    const ui::HMENU shown = view_->GetShownMenu();
    DoubleClick({36, 4});
    EXPECT_EQ(view_->GetCurrentIndex(), 1);
    ui::test::PressKey(ui::VK_SPACE);
    ui::test::PressKey('P');
    view_->SendMessage(ui::WM_RBUTTONUP, 0, ui::MakeLParam(36, 4));
    {
        // Shift counts as held only within this block, so the arrow key further down is sent
        // without it.
        ui::test::HeldKeys shift(ui::test::kShift);
        view_->SendMessage(ui::WM_KEYDOWN, CManualControlViewBase::kShowMenuKey, 0);
    }
    EXPECT_EQ(view_->GetShownMenu(), shown);
    EXPECT_TRUE(log_.empty());
    // From B at 1 the ring goes straight on to A at 0, since the pipe at 2 is not selectable.
    ui::test::PressKey(ui::VK_RIGHT);
    EXPECT_EQ(view_->GetCurrentIndex(), 0);
    // The cursor stays as it is.
    ui::SetCursor(ui::kArrowCursor);
    view_->SendMessage(ui::WM_MOUSEMOVE, 0, ui::MakeLParam(36, 4));
    EXPECT_EQ(ui::GetCursor(), ui::kArrowCursor);
}

TEST_F(ManualControlViewTest, PaintsFromWhiteAndRepaintsQueuedWidgetsOnce) {
    Read({"A1  B"});
    // This grey must not show: an empty spot is expected to be white, so the view does not fill
    // with this colour.
    view_->SetBackground(0x808080);
    view_->SetActive(true);
    ui::test::ProcessPending();
    EXPECT_EQ(ui::test::GrabPixel(view_->GetHandle(), 200, 100), 0xFFFFFFu);
    EXPECT_EQ(ui::test::GrabPixel(view_->GetHandle(), 4, 4), 0x0000FFu);
    EXPECT_EQ(ui::test::GrabPixel(view_->GetHandle(), 36, 4), 0x00FF00u);

    // Taken after the pending paints are done, so a later difference counts only draws that
    // follow.
    const std::uint64_t drawn = view_->GetDrawCount();
    EXPECT_EQ(view_->RedrawInvalidControls(), 0);
    EXPECT_EQ(view_->GetDrawCount(), drawn);
    // Queuing the same widget twice leaves one entry, and a null pointer adds none.
    view_->InvalidateControl(At(1));
    view_->InvalidateControl(At(1));
    view_->InvalidateControl(nullptr);
    EXPECT_EQ(view_->GetInvalidCount(), 1u);
    EXPECT_EQ(view_->RedrawInvalidControls(), 1);
    ui::test::ProcessPending();
    EXPECT_EQ(view_->GetDrawCount(), drawn + 1);
}

TEST_F(ManualControlViewTest, FocusFrameIsDottedOnBlackAndWhiteOnly) {
    Read({"A1"});
    Open();
    ui::test::ProcessPending();
    const ui::HWND h = view_->GetHandle();
    // The frame two pixels around the box, every second pixel from the lower coordinate.
    EXPECT_EQ(ui::test::GrabPixel(h, 0, 9), 0x000000u);
    // The box covers 0 to 15 by 0 to 7, so the frame runs from -2 to 17 across and from -2 to 9
    // down, with only its right and bottom sides in view. Every second pixel counted from -2 makes
    // 0 black and 1 white.
    EXPECT_EQ(ui::test::GrabPixel(h, 1, 9), 0xFFFFFFu);
    EXPECT_EQ(ui::test::GrabPixel(h, 17, 0), 0x000000u);
    // Coloured pixels keep their colour: the frame does not cross the box.
    EXPECT_EQ(ui::test::GrabPixel(h, 4, 4), 0x0000FFu);
    view_->SetFocusState(false);
    ui::test::ProcessPending();
    EXPECT_EQ(ui::test::GrabPixel(h, 0, 9), 0xFFFFFFu);
}

TEST_F(ManualControlViewTest, ObserversHearEveryChangeOnceAfterTheFocusLook) {
    Read({"A1  A2"});
    MCVObserver first, second;
    first.AttachToView(view_.get());
    second.AttachToView(view_.get());
    Open();
    // Drops whatever Open caused, so that only the effect of the Tab is compared.
    first.seen.clear();
    second.seen.clear();
    ui::test::PressKey(ui::VK_TAB);
    // One entry for widget 1, with true: the new widget already had its focus look when the
    // observer was told.
    const std::vector<std::pair<std::int32_t, bool>> expected{{1, true}};
    EXPECT_EQ(first.seen, expected);
    EXPECT_EQ(second.seen, expected);
    second.DetachFromView(view_.get());
    EXPECT_EQ(view_->GetObserverCount(), 1u);
    // The view goes while first is still attached. Its pointer has to be cleared then, or it would
    // refer to a destroyed view.
    view_.reset();
    EXPECT_EQ(first.GetObservedView(), nullptr);
}

} // namespace
