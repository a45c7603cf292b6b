/*
 * Drives the heater, valve and servo widgets through a real manual channel and checks the exact
 * bytes that leave it. A click, key or menu command goes from the widget through sender_ and
 * channel_ over two connected physical links to unitSide_. Sent() collects the scripts there, and
 * the MC412 helpers build the records they are compared with. Dialogs are answered by lambdas
 * queued in script_, so an answer has to be queued before the action that opens its dialog.
 */
#include "degas/views/CMCCtrlDVLHeater.h"
#include "degas/views/CMCCtrlValve412.h"
#include "editor/fields/CVHFormDialog.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "link/CComDVLManFE.h"
#include "link/CManualDVLSrc.h"
#include "link/tests/LinkTestSupport.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/DegasViews.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/Instrument.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

namespace {

using linktest::Bytes;

// The unit's end of the manual channel, keeping every one-record script it is sent.
class MC412UnitSide : public CComDVLManDemoBase {
public:
    using CComDVLManDemoBase::CComDVLManDemoBase;
    // Status requests stay unanswered, so no status comes back from here to a widget; the tests
    // call ShowStatus or SetState themselves.
    void OnRequestStatus() override {}
    // Copies the bytes, so a record outlives the caller's buffer and can be compared after the
    // link has run.
    void OnStepScript(std::uint32_t length, const std::uint8_t* bytes) override { scripts.emplace_back(bytes, bytes + length); }
    std::vector<Bytes> scripts;
};

// Each value becomes four bytes, lowest first, whatever the host's byte order: 120 gives 78 00 00
// 00 in hex.
Bytes MC412Longs(std::initializer_list<std::uint32_t> values) {
    Bytes b;
    for (std::uint32_t v : values)
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}

// Keeps the bit pattern instead of converting the value: 1.0f becomes 0x3F800000, not 1.
std::uint32_t MC412Float(float f) { return std::bit_cast<std::uint32_t>(f); }

// Record 6: the open, close and third valve lists, 40 bytes each, ended by 255.
Bytes MC412ValveRecord(int list, std::uint32_t valve) {
    // The header is the record number and the payload length, three lists of 40 bytes, so the
    // whole record has 128 bytes.
    Bytes b = MC412Longs({6, 120});
    for (int i = 0; i < 3; ++i) {
        // `list` is 0 for open, 1 for close and 2 for the third list; the other two hold only the
        // end mark. Valve 7 in list 0 gives the longs 7 and 255, then 32 zero bytes.
        Bytes entry = i == list ? MC412Longs({valve, 255}) : MC412Longs({255});
        // The padding keeps the lists at fixed offsets, 8, 48 and 88 from the start of the record,
        // however few valves they hold.
        entry.resize(40, 0);
        b.insert(b.end(), entry.begin(), entry.end());
    }
    return b;
}

// The length 16 covers the four longs after the header. `port` counts from 0 while the widgets'
// suffixes count from '1', so heater '3' is port 2.
Bytes MC412HeaterRecord(float setPoint, float rate, bool on, std::uint32_t port) {
    return MC412Longs({9, 16, MC412Float(setPoint), MC412Float(rate), on ? 1u : 0u, port});
}

// Same layout as the heater's with a payload of 8 bytes; the on flag takes a whole long.
Bytes MC412ServoRecord(float value, bool on) { return MC412Longs({7, 8, MC412Float(value), on ? 1u : 0u}); }

std::filesystem::path MC412Screenshot(const char* name) {
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    // Does nothing when the folder is already there, so the tests can run repeatedly and in any
    // order.
    std::filesystem::create_directories(folder);
    return folder / name;
}

// The widgets over the real manual channel; what reaches the unit's end is recorded.
class ManualWidgetsTest : public linktest::LinkClockTest {
protected:
    // The members are complete before this body runs, so both ends exist when they are connected.
    // The units are fixed because the expected dialog texts and typed numbers depend on the chosen
    // ones.
    ManualWidgetsTest() {
        ui::Application::Instance();
        linktest::CPairPhysical::Connect(pc_, unit_);
        GetUnitSelectionAbsTemp()->SelectByLabel(CStr(res::IDS_UNIT_CELSIUS));
        GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    }
    // The test body's locals are gone by now, so a count above 0 means that a prototype or a
    // placed copy was not destroyed.
    ~ManualWidgetsTest() override {
        EXPECT_EQ(CMCCtrlBitmap::WidgetCount(), 0);
    }
    // Every script sent since the last call.
    std::vector<Bytes> Sent() {
        // Running the link carries what was sent to unitSide_. The swap then leaves the recorder
        // empty, so the next call returns only later scripts, or an empty vector if there are
        // none.
        linktest::Run(pc_, unit_);
        std::vector<Bytes> sent;
        sent.swap(unitSide_.scripts);
        return sent;
    }
    // A copy numbered as the schematic places it.
    template <class Widget>
    std::unique_ptr<Widget> Placed(Widget& prototype, char suffix) {
        // The caller owns the copy. The unchecked cast relies on a prototype cloning to its own
        // type.
        return std::unique_ptr<Widget>(static_cast<Widget*>(prototype.Clone({40, 20}, suffix)));
    }

    ScopedUnitChoices units_;
    // Declaration order matters: the objects below are built on the ones above them, and
    // destruction runs in reverse, so the links outlive the channel and the channel outlives the
    // sender.
    linktest::CPairPhysical pc_{true, true}, unit_{true, true};
    CCommDataLink pcLink_{pc_}, unitLink_{unit_};
    CComDVLManFE channel_{&pcLink_};
    MC412UnitSide unitSide_{&unitLink_};
    CManualDVLSrc sender_{&channel_, nullptr};
    ui::test::ModalScript script_{ui::test::FailTest};
};

TEST_F(ManualWidgetsTest, HeaterOnTurnsOffAtOnceOffOpensTheDialog) {
    CMCCtrlDVLHeater prototype(&sender_, 'F');
    auto heater = Placed(prototype, '3');
    EXPECT_EQ(heater->GetTarget(), 10);
    EXPECT_DOUBLE_EQ(heater->GetRate(), 10.0);

    // On: off at once with the shown values, no dialog.
    heater->ShowStatus(true, 120.0, 5.0, 118.0);
    heater->Activate(nullptr);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{MC412HeaterRecord(120.0f, 5.0f, false, 2)}));

    // Off, a stored rate of 0.1 and the initial target 10: the dialog offers 10.0 and 20; 149.5
    // goes as 150.
    heater->ShowStatus(false, 10.0, 0.1, 25.0);
    script_.AnswerDialog([](ui::Dialog& d) {
        EXPECT_EQ(CStr(d.GetWindowText()).ToUtf8(), "Heating Mantle 3");
        EXPECT_EQ(CStr(d.GetDlgItem(149)->GetWindowText()).Trim().ToUtf8(), "10.0");
        EXPECT_EQ(CStr(d.GetDlgItem(153)->GetWindowText()).Trim().ToUtf8(), "20");
        EXPECT_EQ(CStr(d.GetDlgItem(154)->GetWindowText()).ToUtf8(), "°C");
        EXPECT_EQ(CStr(d.GetDlgItem(151)->GetWindowText()).ToUtf8(), "Ramp rate (°C/min):");
        ui::test::Type(d.GetDlgItemHandle(153), u"149.5");
        ui::test::Type(d.GetDlgItemHandle(149), u"2.5");
        static_cast<CVHFormDialog&>(d).OnOkCommand();
    });
    heater->Activate(nullptr);
    // Only the target is rounded to a whole number; the typed rate of 2.5 goes out as it is.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{MC412HeaterRecord(150.0f, 2.5f, true, 2)}));
    EXPECT_EQ(heater->GetState(), 0);  // only the manual status shows it on

    // Cancel sends nothing; a target above the dialog's range is offered as 450.
    heater->SetTarget(600);
    script_.AnswerDialog([](ui::Dialog& d) {
        EXPECT_EQ(CStr(d.GetDlgItem(153)->GetWindowText()).Trim().ToUtf8(), "450");
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    // The menu's turn-on command opens the same dialog as a click on a heater that is off.
    heater->OnCommand(res::ID_DVL_HEATER_ON, nullptr);
    EXPECT_TRUE(Sent().empty());

    // The menu: off greyed while off; its command turns off.
    ui::Menu menu;
    ASSERT_TRUE(menu.LoadMenu(res::IDR_DVL_HEATER_MENU));
    heater->PrepareMenu(menu);
    EXPECT_TRUE(menu.GetMenuState(res::ID_DVL_HEATER_OFF, 0) & ui::MF_GRAYED);
    heater->ShowStatus(true, 200.0, 4.0, 150.0);
    // The menu does not follow the heater by itself, so it is prepared again after the new status
    // before its item is checked.
    heater->PrepareMenu(menu);
    EXPECT_FALSE(menu.GetMenuState(res::ID_DVL_HEATER_OFF, 0) & ui::MF_GRAYED);
    heater->OnCommand(res::ID_DVL_HEATER_OFF, nullptr);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{MC412HeaterRecord(200.0f, 4.0f, false, 2)}));

    // The prototype has no number: nothing goes to the unit.
    prototype.SetState(1);
    // State 1 selects the turn-off path, which sends at once without a dialog, so only the absent
    // number holds the record back.
    prototype.Activate(nullptr);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(script_.Done());
}

TEST_F(ManualWidgetsTest, HeaterDialogScreenshot) {
    CMCCtrlDVLHeater prototype(&sender_, 'F');
    auto heater = Placed(prototype, '1');
    heater->ShowStatus(false, 150.0, 5.0, 24.0);
    const auto path = MC412Screenshot("HeaterDialog.png");
    // Removed first, so that finding the file afterwards proves this run wrote it.
    std::filesystem::remove(path);
    script_.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), path.string()));
        d.SendMessage(ui::WM_COMMAND, ui::IDCANCEL, 0);
    });
    heater->Activate(nullptr);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(script_.Done());
}

// Converting a NaN or an out-of-range double straight to a 16-bit word is undefined in C++, so the
// limits have to be applied first. Halves round up, negative values and NaN give 0, and 65535 is
// the ceiling.
TEST_F(ManualWidgetsTest, HeaterTargetWordRoundsAndSaturates) {
    struct SCase {
        double value;
        std::uint16_t word;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const SCase& c : {SCase{149.5, 150}, SCase{149.49, 149}, SCase{0.4, 0}, SCase{-3.0, 0}, SCase{65534.6, 65535},
                           SCase{70000.0, 65535}, SCase{inf, 65535}, SCase{-inf, 0}, SCase{std::nan(""), 0}})
        EXPECT_EQ(HeaterTemperatureWord(c.value), c.word) << c.value;

    // The manual status is where such values come from.
    CMCCtrlDVLHeater heater(&sender_, 'F');
    // The target and the reading pass through the same limits: 1e9 becomes 65535 and NaN becomes
    // 0.
    heater.ShowStatus(true, 1e9, 5.0, std::nan(""));
    EXPECT_EQ(heater.GetTarget(), 65535);
    EXPECT_EQ(heater.GetCurrent(), 0);
}

TEST_F(ManualWidgetsTest, HeaterDrawsItsRowsAndOnlyTheFirstItsCaptions) {
    CMCCtrlDVLHeater prototype(&sender_, 'F');
    auto first = Placed(prototype, '1');
    auto second = Placed(prototype, '2');
    first->SetPosition(100, 10);
    second->SetPosition(250, 10);

    // Target 10 is drawn as it is (the dialog would offer 20); 900 and above: no sensor.
    first->ShowStatus(true, 10.0, 2.0, 899.0);
    EXPECT_EQ(first->GetRowText(0).ToUtf8(), "899");
    EXPECT_EQ(first->GetRowText(1).ToUtf8(), "10");
    EXPECT_EQ(first->GetRowText(2).ToUtf8(), "2.0");
    second->ShowStatus(false, 300.0, 2.0, 900.0);
    EXPECT_EQ(second->GetRowText(0).ToUtf8(), "No sensor");
    EXPECT_TRUE(second->GetRowText(1).IsEmpty());
    EXPECT_TRUE(second->GetRowText(2).IsEmpty());

    constexpr unsigned long kCanvas = 0xFFFFFF;
    ui::Bitmap canvas(400, 90);
    {
        // The DC is destroyed at the end of this block, before the pixels are read back.
        ui::DC dc(canvas);
        dc.FillSolidRect({0, 0, 400, 90}, kCanvas);
        dc.SetBkColor(kCanvas);
        first->Draw(&dc);
        second->Draw(&dc);
    }
    EXPECT_EQ(first->GetSize(), (ui::Size{40, 32}));
    // True if a pixel differs from the canvas colour. The right and bottom edges are excluded, so
    // neighbouring rows share no pixels.
    auto inkIn = [&](int left, int right, int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (canvas.GetPixel(x, y) != kCanvas) return true;
        return false;
    };
    // The widget's top plus its height, less 8, gives 34. The text rows start at 34, 48 and 62 and
    // end at 76, inside the canvas height of 90.
    const int rows = 10 + 32 - 8;
    for (int row = 0; row < 3; ++row) {
        const int top = rows + 14 * row;
        EXPECT_TRUE(inkIn(100 - 90, 100, top, top + 14)) << row;   // captions beside heater 1
        // Stops at x 244, because heater 2's own values are looked for from 245 on.
        EXPECT_FALSE(inkIn(250 - 90, 250 - 5, top, top + 14)) << row;  // none beside heater 2
        EXPECT_TRUE(inkIn(100 - 5, 100 + 48, top, top + 14)) << row;  // heater 1 is on: three values
    }
    EXPECT_TRUE(inkIn(250 - 5, 250 + 48, rows, rows + 14));  // no sensor
    // Starts one pixel lower, at y 49, so ink of the "No sensor" row on the border is not counted.
    EXPECT_FALSE(inkIn(250 - 5, 250 + 48, rows + 14 + 1, rows + 42));  // off: no set point, no rate
    // On: green inside the picture.
    EXPECT_EQ(canvas.GetPixel(100 + 6, 10 + 12), CMCCtrlDVLHeater::kOnColour);
    EXPECT_EQ(canvas.GetPixel(250 + 6, 10 + 12), kCanvas);
}

TEST_F(ManualWidgetsTest, Colours) {
    CMCCtrlDVLHeater heater(&sender_, 'F');
    struct SCase {
        int state;
        bool operable;
        std::uint32_t colour;
    };
    // Being on decides the colour alone; operable makes a difference only while the heater is off.
    for (const SCase& c : {SCase{1, false, 0x00C000}, SCase{1, true, 0x00C000}, SCase{0, true, 0x80FFFF},
                           SCase{0, false, 0xFFFFFF}}) {
        heater.SetState(static_cast<std::uint16_t>(c.state));
        heater.SetOperable(c.operable);
        EXPECT_EQ(heater.GetColour(), c.colour) << c.state << c.operable;
    }
}

TEST_F(ManualWidgetsTest, ValveCommandsGoOutAsRecordSix) {
    CMCCtrlValve412 prototype(&sender_, true, 'M', 1);
    EXPECT_EQ(prototype.GetMenuId(), res::IDR_MC_VALVE_MENU_VARIANT);
    EXPECT_EQ(prototype.GetBitmapId(), res::IDB_MC_VALVE_OPEN_VARIANT);
    auto valve = Placed(prototype, '8');  // valve 7 of the unit
    EXPECT_EQ(valve->GetSetting(), 1);
    EXPECT_EQ(valve->GetSender(), &sender_);

    valve->Activate(nullptr);  // closed: open
    EXPECT_EQ(Sent(), (std::vector<Bytes>{MC412ValveRecord(0, 7)}));
    EXPECT_EQ(valve->GetState(), 0);  // the manual status shows it
    // The first click left the state at 0, so it is set by hand to make the next click close the
    // valve.
    valve->SetState(1);
    valve->Activate(nullptr);
    valve->OnCommand(res::ID_MC_VALVE_ACTION3, nullptr);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{MC412ValveRecord(1, 7), MC412ValveRecord(2, 7)}));

    // The key sends the same record as the third menu command. With Ctrl or Alt held it is
    // refused, and nothing is sent.
    EXPECT_TRUE(valve->OnKey('P'));
    EXPECT_EQ(Sent(), (std::vector<Bytes>{MC412ValveRecord(2, 7)}));
    for (unsigned held : {ui::test::kCtrl, ui::test::kAlt}) {
        ui::test::HeldKeys keys(held);
        EXPECT_FALSE(valve->OnKey('P')) << held;
    }
    EXPECT_TRUE(Sent().empty());
    prototype.Activate(nullptr);  // no number
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ManualWidgetsTest, ServoCommandsGoOutAsRecordSeven) {
    CMCCtrlServoValve412 prototype(&sender_, 'J', 3, 1, 1);
    auto servo = Placed(prototype, '1');
    servo->OnCommand(res::ID_MC_SERVO_ACTION3, nullptr);
    // This command needs no dialog: it sends the fixed value -10 with the on flag set.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{MC412ServoRecord(-10.0f, true)}));

    // Stopped: a click opens the target dialog (the one without the mode choice).
    script_.AnswerDialog([](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItem(1025), nullptr);
        ui::test::Type(d.GetDlgItemHandle(1037), u"500");
        static_cast<CVHFormDialog&>(d).OnOkCommand();
    });
    servo->Activate(nullptr);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{MC412ServoRecord(500.0f, true)}));

    // Running: a click stops it with the shown target.
    servo->SetTarget(760.0);
    servo->SetServoRunning();
    servo->Activate(nullptr);
    // The stop record carries the target now shown, 760, not the 500 typed earlier.
    EXPECT_EQ(Sent(), (std::vector<Bytes>{MC412ServoRecord(760.0f, false)}));
    EXPECT_TRUE(script_.Done());
}

} // namespace
