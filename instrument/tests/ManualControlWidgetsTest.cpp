/*
 * Checks drawn valve, servo valve, LED, border text and plain bitmap widgets by driving them
 * directly and reading the result from getters or from the pixels of an in-memory bitmap. Widgets
 * share a bitmap cache and a device context, so the fixture counts both after a test and fails if
 * a widget outlived it. Two subclasses replace the hooks behind a command with counters and
 * records, which shows that a menu entry, a key or an activation reached them. Dialogs run inside
 * the call that opens them, so their answers are queued first. The last test draws a set of
 * widgets into a PNG file.
 */
#include "editor/fields/CVHFormDialog.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "instrument/diagnostics/CMCCtrlLED.h"
#include "instrument/manualcontrol/CMCCtrlBorderText.h"
#include "instrument/manualcontrol/CMCCtrlStdServoValve.h"
#include "instrument/manualcontrol/CMCCtrlValve.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/Instrument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Differs from white so that a pixel no widget touched can be told from one painted with the DC's
// background.
constexpr unsigned long kGrey = 0x808080;
constexpr unsigned long kWhite = 0xFFFFFF;

// Counts ValveAction3, which both the menu command and the key reach, so one counter covers the
// two routes.
class CountingValve : public CMCCtrlValve {
public:
    using CMCCtrlValve::CMCCtrlValve;
    void ValveAction3() override { ++actions; }
    int actions = 0;
};

// Keeps the servo requests in call order. Neither override calls its base, so a request leaves no
// trace but the record: a test that needs a running servo must call SetServoRunning itself.
class RecordingServo : public CMCCtrlStdServoValve {
public:
    using CMCCtrlStdServoValve::CMCCtrlStdServoValve;
    void SetServoTarget(int mode, double value) override { targets.emplace_back(mode, value); }
    void StopServo() override { ++stops; }
    std::vector<std::pair<int, double>> targets;
    int stops = 0;
};

// A one-state strip with the valve's art: state frame = closed outline, shape frame = open
// outline, one overlay = the filled valve, always on.
class OverlayWidget : public CMCCtrlBitmap {
public:
    // The valve strip is read here as one state, one shape and one overlay: three frames side by
    // side, as many as the valve's own two states and shape, so the frame width stays 24.
    OverlayWidget() : CMCCtrlBitmap(static_cast<std::uint16_t>(res::IDB_MC_VALVE), 1, false, 0, 0, true, 1) {}
    bool IsOverlayOn(std::uint32_t) const override { return true; }
    std::uint32_t GetOverlayColour(std::uint32_t) const override { return 0x0000FF; }
};

class WidgetTest : public ::testing::Test {
protected:
    // The DC is a temporary that ends with its statement, so it is gone before a test opens its
    // own on the same canvas.
    void SetUp() override {
        ui::Application::Instance();
        ui::DC(canvas).FillSolidRect({0, 0, 200, 120}, kGrey);
    }
    // Runs after the locals of the test body are destroyed, so a non-zero count means a leaked
    // widget or bitmap reference. The counters are class-wide: a leak here would also upset the
    // tests that follow.
    void TearDown() override {
        EXPECT_EQ(CMCCtrlBitmap::WidgetCount(), 0);
        EXPECT_EQ(CMCCtrlBitmap::CachedBitmapCount(), 0u);
        EXPECT_FALSE(CMCCtrlBitmap::HasSharedDC());
    }
    unsigned long Pixel(int x, int y) const { return canvas.GetPixel(x, y); }
    ui::Bitmap canvas{200, 120};
    // An answer must be queued with AnswerDialog before the call that opens the dialog, because
    // that call does not return until the dialog closes.
    ui::test::ModalScript script_{ui::test::FailTest};
};

TEST_F(WidgetTest, StripFrameSizes) {
    struct Case {
        std::unique_ptr<CMCCtrlBitmap> widget;
        ui::Size frame;
    };
    // Frame width is the strip's width over its frames, height the strip's height over its rows.
    // The same valve art gives 24x24 with two rows and 24x48 with one. The border text has no
    // strip, so its frame is 0x0 although it was given a size of 50x20.
    Case cases[] = {
        {std::make_unique<CMCCtrlValve>(false, false, 'v'), {24, 24}},  // 2 states + shape, two rows
        {std::make_unique<CMCCtrlValve>(true, true, 'w'), {24, 24}},
        {std::make_unique<CMCCtrlStdServoValve>('s', 0, 2, 0), {24, 24}},  // 3 states + shape
        {std::make_unique<CMCCtrlLED>(static_cast<std::uint16_t>(res::IDB_LED_LIT), 'a'), {20, 20}},
        {std::make_unique<OverlayWidget>(), {24, 48}},  // one row: the focused row is part of the frame
        {std::make_unique<CMCCtrlBorderText>(ui::Size{50, 20}, ui::Point{2, 2}, 1, 0, 't', 0), {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.widget->GetFrameSize(), c.frame) << c.widget->GetBitmapId();
    EXPECT_EQ(cases[0].widget->GetBitmapId(), res::IDB_MC_VALVE);
    EXPECT_EQ(cases[1].widget->GetMenuId(), res::IDR_MC_VALVE_MENU_VARIANT);
    EXPECT_EQ(cases[2].widget->GetBitmapId(), res::IDB_MC_SERVO_2);
    // 7 has no strip of its own and falls back to IDB_MC_SERVO_1, while 2 above selects
    // IDB_MC_SERVO_2.
    EXPECT_EQ(CMCCtrlStdServoValve('s', 0, 7, 0).GetBitmapId(), res::IDB_MC_SERVO_1);
}

TEST_F(WidgetTest, DrawFillsTheShapeInTheColourDrawsStateLinesBlackAndAddsOverlays) {
    {
        // The block ends the DC and both widgets before the second DC is opened on this canvas.
        ui::DC dc(canvas);
        CMCCtrlValve valve(false, false, 'v');
        valve.SetPosition(10, 10);
        valve.SetOperable(true);
        valve.Draw(&dc);
        EXPECT_EQ(valve.GetSize(), (ui::Size{24, 24}));  // taken at the first Draw
        // The probes are offsets in the 24x24 frame placed at (10,10): (5,11) lies inside the
        // shape, (11,5) on the bar of the closed state, (2,11) on the outline and (1,1) in the
        // corner outside it.
        EXPECT_EQ(Pixel(10 + 5, 10 + 11), CMCCtrlValve::kOperableColour);  // inside the shape
        EXPECT_EQ(Pixel(10 + 11, 10 + 5), 0u);                              // the closed valve's bar
        EXPECT_EQ(Pixel(10 + 2, 10 + 11), 0u);                              // its outline
        EXPECT_EQ(Pixel(10 + 1, 10 + 1), kWhite);                           // outside: the DC's background
        // The valve stays operable, so the next pixels also show that the open colour wins over
        // the operable one.
        valve.Open();
        valve.Draw(&dc);
        EXPECT_EQ(Pixel(10 + 11, 10 + 5), CMCCtrlValve::kOpenColour);  // no bar when open
        EXPECT_EQ(Pixel(10 + 5, 10 + 11), CMCCtrlValve::kOpenColour);
        // Draw borrows the caller's DC, and a colour left behind would tint text drawn after it.
        EXPECT_EQ(dc.GetTextColor(), 0u);                                // the DC's state is back

        OverlayWidget overlay;
        overlay.SetPosition(60, 10);
        overlay.Draw(&dc);
        EXPECT_EQ(Pixel(60 + 5, 10 + 11), 0x0000FFu);  // the overlay's pixels take its colour
        EXPECT_EQ(Pixel(60 + 1, 10 + 1), kWhite);      // the others are left as they were
    }
    // Bitmap id 0: nothing drawn, the given size kept.
    CMCCtrlBitmap none(0, 1, false, 0, 0, false, 0);
    none.SetPosition(120, 10);
    none.SetSize(10, 10);
    {
        ui::DC dc(canvas);
        none.Draw(&dc);
    }
    // (125,15) is the middle of the 10x10 square at (120,10); it still has the fill from SetUp.
    EXPECT_EQ(Pixel(125, 15), kGrey);
    EXPECT_EQ(none.GetSize(), (ui::Size{10, 10}));
}

TEST_F(WidgetTest, ValveAndServoColours) {
    CMCCtrlValve valve(false, false, 'v');
    CMCCtrlStdServoValve servo('s', 3, 0, 0);
    struct Case {
        std::uint16_t state;
        bool operable;
        std::uint32_t valveColour, servoColour;
    };
    // A state that counts as open decides first, then operable, then white. The last row separates
    // the two classes: the valve treats state 2 like 0 and shows the operable colour, the servo
    // treats it like 1.
    const Case cases[] = {
        {0, false, kWhite, kWhite},
        {0, true, CMCCtrlValve::kOperableColour, CMCCtrlValve::kOperableColour},
        {1, false, CMCCtrlValve::kOpenColour, CMCCtrlValve::kOpenColour},
        {1, true, CMCCtrlValve::kOpenColour, CMCCtrlValve::kOpenColour},
        {2, true, CMCCtrlValve::kOperableColour, CMCCtrlValve::kOpenColour},  // a valve has no state 2
    };
    // The same two widgets serve all rows, so both state and operable are set each time; otherwise
    // a row would inherit the previous one's values.
    for (const Case& c : cases) {
        valve.SetState(c.state);
        valve.SetOperable(c.operable);
        servo.SetState(c.state);
        servo.SetOperable(c.operable);
        EXPECT_EQ(valve.GetColour(), c.valveColour) << c.state << c.operable;
        EXPECT_EQ(servo.GetColour(), c.servoColour) << c.state << c.operable;
    }
}

TEST_F(WidgetTest, ClonesTakeKeysStatesAndJoinTheirTemplatesRing) {
    CMCCtrlValve valve(false, false, 'v');
    struct Case {
        char suffix;
        std::uint16_t key;
    };
    // A digit gives its own value and a letter 10 plus its place in the alphabet, in either case:
    // 'a' is 10, 'z' and 'Z' are 10 + 25 = 35. Other characters give kNoKey. The duplicate 35 is
    // deliberate, for the lookup order below.
    const Case cases[] = {{'7', 7}, {'z', 35}, {'Z', 35}, {'a', 10}, {'#', CMCCtrlBitmap::kNoKey}};
    // Declared after the template, so the copies are destroyed and leave its ring before it goes.
    std::vector<std::unique_ptr<CMCControl>> copies;
    for (const Case& c : cases) {
        copies.emplace_back(valve.Clone({c.key, 0}, c.suffix));
        // Clone returns the base type; the cast relies on a copy having its template's class.
        auto* copy = static_cast<CMCCtrlValve*>(copies.back().get());
        EXPECT_EQ(copy->GetKey(), c.key) << c.suffix;
        EXPECT_EQ(copy->GetSize(), (ui::Size{0, 0}));  // a loaded bitmap records no size
        EXPECT_EQ(copy->GetLayoutChar(), 'v');
    }
    EXPECT_EQ(valve.FindInstance(CMCCtrlBitmap::kNoKey), copies[4].get());
    EXPECT_EQ(valve.FindInstance(35), copies[1].get());  // the first placed wins
    EXPECT_EQ(valve.FindInstance(12), &valve);           // not found: the template itself
    // With the first holder of 35 gone, the lookup must move on to the 'Z' copy and not meet the
    // deleted one.
    copies[1].reset();                                   // leaves the ring
    EXPECT_EQ(valve.FindInstance(35), copies[2].get());

    // A plain bitmap widget's copy takes its state from the suffix characters, not its key.
    CMCCtrlBitmap pipe(static_cast<std::uint16_t>(res::IDB_MC_VALVE), 2, true, 0, 0, true, 0);
    // The state is the suffix's index in this string: 'l' is at 1, and 'x' is not in it and gives
    // 0.
    pipe.SetSuffixChars("rlud");
    pipe.SetLayoutChar('p');
    pipe.SetVisible(false);
    std::unique_ptr<CMCControl> left(pipe.Clone({0, 0}, 'l'));
    std::unique_ptr<CMCControl> other(pipe.Clone({0, 0}, 'x'));
    EXPECT_EQ(static_cast<CMCCtrlBitmap*>(left.get())->GetState(), 1);
    EXPECT_EQ(static_cast<CMCCtrlBitmap*>(other.get())->GetState(), 0);
    // Unlike the keyed valve copies above, this copy does not take over the template's layout
    // character.
    EXPECT_EQ(left->GetLayoutChar(), 0);
    EXPECT_FALSE(left->IsSelectable());  // the template is invisible
    EXPECT_EQ(pipe.FindInstance(0), &pipe);  // not keyed: no ring

    // A border text copy keeps the template's size; an LED copy its template's bitmap.
    CMCCtrlBorderText text({50, 20}, {2, 2}, 1, 0, 't', 0);
    // The suffix '3' becomes key 3, so border texts join a ring as valves do.
    std::unique_ptr<CMCControl> textCopy(text.Clone({5, 5}, '3'));
    EXPECT_EQ(textCopy->GetSize(), (ui::Size{50, 20}));
    EXPECT_EQ(text.FindInstance(3), textCopy.get());
    EXPECT_TRUE(text.SetText(u"42 mmHg"));
    // The return value tells whether the text changed, so setting the same text again yields
    // false.
    EXPECT_FALSE(text.SetText(u"42 mmHg"));
    CMCCtrlLED led(static_cast<std::uint16_t>(res::IDB_LED5_LIT), 'e');
    std::unique_ptr<CMCControl> ledCopy(led.Clone({1, 2}, 0));
    EXPECT_EQ(static_cast<CMCCtrlLED*>(ledCopy.get())->GetBitmapId(), res::IDB_LED5_LIT);
    // Template and copy hold one cached bitmap between them, counted once for each.
    EXPECT_EQ(CMCCtrlBitmap::CacheReferences(static_cast<std::uint16_t>(res::IDB_LED5_LIT)), 2);
}

TEST_F(WidgetTest, ValveActionsMenuAndKeys) {
    CountingValve valve(false, false, 'v');
    valve.Activate(nullptr);
    EXPECT_EQ(valve.GetState(), 1);
    valve.Activate(nullptr);
    EXPECT_EQ(valve.GetState(), 0);
    valve.OnCommand(res::ID_MC_VALVE_OPEN, nullptr);
    EXPECT_EQ(valve.GetState(), 1);
    ui::Menu menu;
    ASSERT_TRUE(menu.LoadMenu(res::IDR_MC_VALVE_MENU));
    // Greys the command that would lead to the state the valve is already in: Open while open,
    // Close while closed.
    valve.PrepareMenu(menu);
    EXPECT_TRUE(menu.GetMenuState(res::ID_MC_VALVE_OPEN, 0) & ui::MF_GRAYED);
    EXPECT_FALSE(menu.GetMenuState(res::ID_MC_VALVE_CLOSE, 0) & ui::MF_GRAYED);
    valve.OnCommand(res::ID_MC_VALVE_CLOSE, nullptr);
    // The same menu object is prepared again, so the entries must follow the new state and not the
    // earlier call.
    valve.PrepareMenu(menu);
    EXPECT_TRUE(menu.GetMenuState(res::ID_MC_VALVE_CLOSE, 0) & ui::MF_GRAYED);
    valve.OnCommand(res::ID_MC_VALVE_ACTION3, nullptr);
    EXPECT_EQ(valve.actions, 1);

    // True means the key was taken, and it runs the same action as the menu command. The final
    // count of 2 is one from the menu and one from this call; the refused keys add nothing.
    EXPECT_TRUE(valve.OnKey(0x50));
    for (unsigned held : {unsigned{ui::test::kCtrl}, unsigned{ui::test::kAlt}}) {
        // Lives for one pass, so the first modifier is released before the second is tried.
        ui::test::HeldKeys keys(held);
        EXPECT_FALSE(valve.OnKey(0x50));
    }
    EXPECT_FALSE(valve.OnKey(0x51));
    EXPECT_EQ(valve.actions, 2);
}

TEST_F(WidgetTest, ServoLabelsBesideTheValveAndErasedWhenStopped) {
    struct Case {
        int position;
        bool rightAligned;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        // White instead of the fixture's grey, so that a pixel of another colour can only be drawn
        // ink.
        ui::DC(canvas).FillSolidRect({0, 0, 200, 120}, kWhite);
        RecordingServo servo('s', c.position, 0, 0);
        servo.SetPosition(80, 50);
        servo.SetTarget(500.0);
        servo.SetServoRunning();
        ui::DC dc(canvas);
        servo.Draw(&dc);
        // Kept as a copy because the Draw after stopping empties the widget's own rectangle, and
        // the erased area still has to be searched.
        const ui::Rect r = servo.GetLabelRect();
        ASSERT_FALSE(r.IsEmpty()) << c.position;
        // With the valve's 24x24 frame at (80,50) and a gap of 2, a label above ends at y 48, one
        // below starts at y 76, one on the left ends at x 78 and one on the right starts at x 106.
        switch (c.position) {
        case 0: EXPECT_EQ(r.bottom, 50 - 2); break;
        case 1: EXPECT_EQ(r.top, 50 + 24 + 2); break;
        case 2: EXPECT_EQ(r.right, 80 - 2); break;
        default: EXPECT_EQ(r.left, 80 + 24 + 2); break;
        }
        bool ink = false;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) ink = ink || Pixel(x, y) != kWhite;
        EXPECT_TRUE(ink) << c.position;
        // Setting state 0 alone removes nothing from the canvas; the following Draw erases the old
        // label.
        servo.SetState(0);
        servo.Draw(&dc);
        EXPECT_TRUE(servo.GetLabelRect().IsEmpty());
        // Includes the right and bottom edges, one pixel beyond the label, to catch an erase that
        // is too small. The gap of 2 keeps this extra line off the valve.
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) ASSERT_EQ(Pixel(x, y), kWhite) << c.position << " " << x << "," << y;
    }
}

TEST_F(WidgetTest, TargetDialogStartsClampedAndSetsTheTargetOnOk) {
    ScopedUnitChoices units;
    // The unit choice is shared by the program, and the numbers in the dialog's field are in mmHg
    // because of it.
    GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    RecordingServo servo('s', 3, 0, 0);
    // Above the dialog's upper limit, so the field opens with 925.0 and not 2000.
    servo.SetTarget(2000.0);
    script_.AnswerDialog([](ui::Dialog& d) {
        EXPECT_EQ(CStr(d.GetDlgItem(1037)->GetWindowText()).Trim().ToUtf8(), "925.0");
        ui::test::Type(d.GetDlgItemHandle(1037), u"500");
        ui::test::Click(d.GetDlgItemHandle(1025));
        static_cast<CVHFormDialog&>(d).OnOkCommand();
    });
    servo.OnCommand(res::ID_MC_SERVO_TARGET, nullptr);
    ASSERT_EQ(servo.targets.size(), 1u);
    EXPECT_EQ(servo.targets[0].first, 0);
    EXPECT_DOUBLE_EQ(servo.targets[0].second, 500.0);
    EXPECT_EQ(servo.GetMode(), 0);

    // Without the mode choice (1194); Cancel changes nothing.
    RecordingServo plain('s', 3, 0, 1);
    // Below the lower limit, so the field opens with 0.
    plain.SetTarget(-5.0);
    script_.AnswerDialog([](ui::Dialog& d) {
        EXPECT_EQ(CStr(d.GetDlgItem(1037)->GetWindowText()).Trim().ToUtf8(), "0");
        EXPECT_EQ(d.GetDlgItem(1025), nullptr);
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    plain.Activate(nullptr);  // stopped: activation opens the dialog
    EXPECT_TRUE(plain.targets.empty());
    // No further dialog answer is queued, so the next activation must go straight to StopServo.
    plain.SetServoRunning();
    plain.Activate(nullptr);  // running: activation stops it
    EXPECT_EQ(plain.stops, 1);
    // Both queued dialogs were really opened and answered.
    EXPECT_TRUE(script_.Done());
}

// The widgets as a schematic shows them, in "screenshots/ManualControlWidgets.png": valves closed,
// open and operable, a running servo valve with its target, a framed text.
TEST_F(WidgetTest, Screenshot) {
    ScopedUnitChoices units;
    GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    ui::Bitmap picture(360, 110);
    {
        // The inner block ends the DC and the widgets before the picture is saved.
        ui::DC dc(picture);
        dc.FillSolidRect({0, 0, 360, 110}, kWhite);
        CMCCtrlValve valveTemplate(false, false, 'v'), operable(true, false, 'w');
        // Copies take their position from Clone, so nothing here calls SetPosition for them; the
        // template itself is not drawn.
        std::unique_ptr<CMCControl> closedCopy(valveTemplate.Clone({20, 40}, '1'));
        std::unique_ptr<CMCControl> openCopy(valveTemplate.Clone({70, 40}, '2'));
        auto& closed = static_cast<CMCCtrlValve&>(*closedCopy);
        auto& open = static_cast<CMCCtrlValve&>(*openCopy);
        open.Open();
        operable.SetPosition(120, 40);
        operable.SetOperable(true);
        operable.SetLabel(u"V3");
        CMCCtrlStdServoValve servo('s', 3, 0, 0);
        servo.SetPosition(170, 40);
        servo.SetTarget(760.0);
        servo.SetServoRunning();
        CMCCtrlBorderText text({120, 28}, {2, 2}, 2, ui::DT_CENTER | ui::DT_SINGLELINE, 't', 0);
        text.SetPosition(20, 75);
        text.SetText(u"12.5 mmHg");
        // The element type is spelled out because the pointers have different classes and would
        // not deduce to one list type.
        for (CMCControl* w : std::initializer_list<CMCControl*>{&closed, &open, &operable, &servo, &text}) w->Draw(&dc);
        EXPECT_EQ(picture.GetPixel(70 + 5, 40 + 11), CMCCtrlValve::kOpenColour);
        EXPECT_EQ(picture.GetPixel(20 + 5, 40 + 11), kWhite);
    }
    // Two parent steps up from the program folder; create_directories accepts a folder that is
    // already there.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(picture.SavePng((folder / "ManualControlWidgets.png").string()));
}

} // namespace
