// The unit's schematic: placement by the layout text, what the manual status shows in it, and
// the operator's commands reaching the simulated unit and coming back in its next status.

#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/UnitMessages.h"
#include "degas/views/CMCCtrlDVLHeater.h"
#include "degas/views/CMCCtrlValve412.h"
#include "degas/views/CManualControlViewDVL.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/UnitCatalogue.h"
#include "instrument/manualcontrol/CMCCtrlBorderText.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "link/simulator/CDemoPhysical412.h"
#include "link/tests/LocalPostQueue.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/Instrument.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

// A manual status record with the fields the schematic reads.
struct MCDVLRecord {
    // Zero by default, so fields a test does not set read as closed, off or 0.
    std::array<std::uint8_t, 192> bytes{};
    // Stores the value lowest byte first and returns the record, so that calls can be chained. The
    // offset counts bytes and may be at most 188 for the four bytes to fit in 192.
    MCDVLRecord& Long(std::uint32_t offset, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[offset + static_cast<std::uint32_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
        return *this;
    }
    // Keeps the bit pattern rather than converting the number: 1.0f is stored as 0x3F800000, bytes
    // 00 00 80 3F.
    MCDVLRecord& Float(std::uint32_t offset, float f) { return Long(offset, std::bit_cast<std::uint32_t>(f)); }
    // The arguments are in the opposite order to the record: the gauge is at offset 24, the second
    // pressure at 28.
    MCDVLRecord& Pressures(float second, float gauge) { return Float(28, second).Float(24, gauge); }
    MCDVLRecord& Servo(float value, bool on) { return Float(32, value).Long(12, on ? 1 : 0); }
    // The port counts from 0 and its entries lie 24 bytes apart: port 3 is at 48 + 72 = 120 and
    // shows as the view's valve 4.
    MCDVLRecord& PortValve(unsigned port, bool open) { return Long(48 + 24 * port, open ? 1 : 0); }
};

// Keeps copies of the two first answers, because the unit object is built from them after the
// callbacks have returned.
class UnitAnswers : public CComDVLOpFENotify, public CComDVLManFENotify {
public:
    void OnAnswer107(const std::uint8_t* p) override { status.assign(p, p + 152); }
    void OnManualStatus(const std::uint8_t* p) override { manual.assign(p, p + 192); }
    std::vector<std::uint8_t> status, manual;
};

class ManualControlViewDVLTest : public instrument_test::InstrumentFixture {
protected:
    void SetUp() override {
        InstrumentFixture::SetUp();
        RegisterUnitMessages();
        GetUnitSelectionAbsTemp()->SelectByLabel(CStr(res::IDS_UNIT_CELSIUS));
        GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
        ValidDefaults("[Dravelin 1]\nSerial=DEMO-1\n");
        OpenMainFrame();
        frame->ShowWindow(ui::SW_SHOW);
        config = MakeUnitConfiguration(1);
    }
    // The view goes first since it works on the unit's manual source, then the unit with its front
    // ends, then the link they point to, then the simulator under the link. The widget count at
    // the end catches a bitmap widget that outlived its view.
    void TearDown() override {
        view.reset();
        unit.reset();
        link.reset();
        sim.reset();
        InstrumentFixture::TearDown();
        EXPECT_EQ(CMCCtrlBitmap::WidgetCount(), 0);
    }
    void MakeView(CManualDVLSrc* source) {
        // The size follows the layout text at 8 pixels a character: 78 columns by 39 rows give 624
        // by 312.
        view = std::make_unique<CManualControlViewDVL>(frame.get(), source, config, 0, 0, 8 * 78, 8 * 39);
        ui::test::ProcessPending();
    }
    // A simulated unit on the in-process link, as the unit start-up leaves it.
    void StartUnit() {
        // A fixed seed makes the simulated unit behave the same in each run.
        sim = std::make_unique<CDemoPhysical412>(linktest::SeededSimRandom(5));
        link = std::make_unique<CCommDataLink>(*sim);
        auto operation = std::make_unique<CComDVLOpFE>(link.get());
        auto manual = std::make_unique<CComDVLManFE>(link.get());
        auto schedule = std::make_unique<CScrCommTransport>(link.get(), 28);
        UnitAnswers answers;
        ASSERT_TRUE(operation->RequestStatusRecord(&answers));
        ASSERT_TRUE(manual->RequestStatus(&answers));
        // The answers arrive only when the queue is delivered, so this has to come before they are
        // used. If the check below fails, only StartUnit ends and `unit` stays null, which is why
        // the test checks it.
        queue.Deliver();
        ASSERT_EQ(answers.manual.size(), 192u);
        unit = std::make_unique<CInstrumentDVL>(std::move(schedule), std::move(operation), answers.status.data(),
                                                std::move(manual), answers.manual.data(), config);
    }
    // Time moves in whole 100 ms steps, rounded up: 250 makes three. Delivering after each tick
    // lets a request and its answer pass within the span instead of piling up at its end.
    void Advance(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 100) {
            Tick(100);
            queue.Deliver();
        }
    }
    void DoubleClick(ui::Point p) {
        view->SendMessage(ui::WM_LBUTTONDBLCLK, 0, ui::MakeLParam(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y)));
    }
    // Offsets count from the widget's top left corner and may be negative to look just outside it.
    // Pending messages are handled first, so outstanding repaints are on the screen before the
    // pixel is read.
    unsigned long Pixel(const CMCControl* c, int dx, int dy) {
        ui::test::ProcessPending();
        return ui::test::GrabPixel(view->GetHandle(), c->GetPosition().x + dx, c->GetPosition().y + dy);
    }
    CStr B1() const { return view->GetReadout(1)->GetText(); }

    ScopedUnitChoices units;
    CScopedOptionFlags options;
    std::shared_ptr<CInstConfig412> config;
    // A source with no unit behind it: tests hand records to Distribute and the view shows them at
    // once, with no link or clock involved.
    CManualDVLSrc local{nullptr, nullptr};
    linktest::LocalPostQueue queue;
    std::unique_ptr<CDemoPhysical412> sim;
    std::unique_ptr<CCommDataLink> link;
    std::unique_ptr<CInstrumentDVL> unit;
    std::unique_ptr<CManualControlViewDVL> view;
    ui::test::ModalScript script{ui::test::FailTest};
};

TEST_F(ManualControlViewDVLTest, WidgetsStandAtTheTablePixelsInLayoutOrder) {
    MakeView(&local);
    // A missing widget gives {-1, -1}, so the comparison fails with a readable message instead of
    // following a null pointer.
    const auto at = [](const CMCControl* c) { return c ? c->GetPosition() : ui::Point{-1, -1}; };
    // Positions are layout cells times 8: column 10, row 7 gives {80, 56}.
    EXPECT_EQ(at(view->GetTitle(1)), (ui::Point{80, 56}));
    EXPECT_EQ(at(view->GetTitle(2)), (ui::Point{416, 56}));
    EXPECT_EQ(at(view->GetServo()), (ui::Point{256, 88}));
    EXPECT_EQ(at(view->GetReadout(2)), (ui::Point{64, 112}));
    EXPECT_EQ(at(view->GetReadout(1)), (ui::Point{64, 144}));
    EXPECT_EQ(at(view->GetValve(7)), (ui::Point{200, 136}));
    EXPECT_EQ(at(view->GetValve(8)), (ui::Point{256, 136}));
    EXPECT_EQ(at(view->GetValve(9)), (ui::Point{360, 136}));
    // The expected tab order follows the layout from top to bottom: servo, valves 7 to 9, valves 1
    // to 6, heaters 1 to 6, sixteen in total. Titles and readouts are not part of it.
    std::vector<const CMCControl*> ring{view->GetServo(), view->GetValve(7), view->GetValve(8), view->GetValve(9)};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(at(view->GetValve(k + 1)), (ui::Point{168 + 64 * k, 184})) << k;
        ring.push_back(view->GetValve(k + 1));
    }
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(at(view->GetHeater(k + 1)), (ui::Point{160 + 64 * k, 240})) << k;
        ring.push_back(view->GetHeater(k + 1));
    }
    EXPECT_EQ(std::vector<const CMCControl*>(view->GetTabOrder().begin(), view->GetTabOrder().end()), ring);
    // Widget 0 is the title O1, which never becomes current.
    EXPECT_EQ(view->GetControl(0), view->GetTitle(1));
    EXPECT_EQ(view->GetTitle(1)->GetText(), CStr(u"Vacuum"));
    EXPECT_EQ(view->GetTitle(2)->GetText(), CStr(u"Backfill"));
    // The layout is a list of 39 rows, index 0 to 38, closed by a null entry; the last row is
    // checked for its 78 characters below.
    EXPECT_EQ(CManualControlViewDVL::Layout()[39], nullptr);
    // Bitmap widgets draw their own focus: no dotted frame around the current valve.
    config->SetActive(true);
    view->SetFocusToView();
    // ActivateControl takes an index into the view's controls, not a valve number, so the index is
    // searched for; -1 means valve 7 is not there.
    const std::int32_t m7 = [&] {
        for (std::int32_t i = 0; i < view->GetControlCount(); ++i)
            if (view->GetControl(i) == view->GetValve(7)) return i;
        return -1;
    }();
    view->ActivateControl(m7);
    ASSERT_EQ(view->GetCurrentIndex(), m7);
    EXPECT_TRUE(view->GetValve(7)->IsFocused());
    // Reads the column two pixels left of the valve, from two pixels above its top (y 134) down to
    // y 160. White all the way means no frame was drawn around it.
    for (int y = 134; y < 162; y += 2) EXPECT_EQ(Pixel(view->GetValve(7), -2, y - 136), 0xFFFFFFu) << y;
    EXPECT_EQ(std::strlen(CManualControlViewDVL::Layout()[38]), 78u);
}

TEST_F(ManualControlViewDVLTest, SecondPressureFollowsTheGaugeRuleOrServiceMode) {
    MakeView(&local);
    // Both limits are exclusive: 949.9 with gauge 1.9 shows, while a gauge of exactly 2.0 or a
    // pressure of exactly 950.0 hides the readout. Service mode shows it regardless of both.
    struct Case {
        float second, gauge;
        bool service, shown;
    } cases[] = {
        {949.9f, 1.9f, false, true},
        {949.9f, 2.0f, false, false},
        {950.0f, 1.0f, false, false},
        {1000.0f, 500.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second + c.gauge);
        if (c.service)
            SetOptionFlag(OPTION_SERVICE_MODE);
        else
            ClearOptionFlag(OPTION_SERVICE_MODE);
        local.Distribute(MCDVLRecord().Pressures(c.second, c.gauge).bytes.data());
        EXPECT_EQ(!B1().IsEmpty(), c.shown) << B1().ToUtf8();
        // An all-zero record meets both limits, so the readout is filled again between cases and a
        // hidden one must really have been cleared by its own record.
        local.Distribute(MCDVLRecord().bytes.data());
    }
    ClearOptionFlag(OPTION_SERVICE_MODE);
    local.Distribute(MCDVLRecord().Pressures(949.9f, 1.9f).bytes.data());
    EXPECT_EQ(B1().ToUtf8(), "949.9000 mmHg");

    // The option path has no gauge condition: a stored 1,000 shows in service mode and goes again.
    local.Distribute(MCDVLRecord().Pressures(1000.0f, 0.5f).bytes.data());
    // 1000 is over the limit, so the text is empty, yet the value is kept: the option change below
    // brings it back without a new record.
    EXPECT_TRUE(B1().IsEmpty());
    SetOptionFlag(OPTION_SERVICE_MODE);
    EXPECT_FALSE(B1().IsEmpty());
    ClearOptionFlag(OPTION_SERVICE_MODE);
    EXPECT_TRUE(B1().IsEmpty());
    local.Distribute(MCDVLRecord().Pressures(100.0f, 5.0f).bytes.data());
    EXPECT_TRUE(B1().IsEmpty());
    // The record hid 100 because its gauge of 5 is over 2. Switching the option on and off judges
    // the pressure alone, and 100 is below 950, so the text now stays.
    SetOptionFlag(OPTION_SERVICE_MODE);
    ClearOptionFlag(OPTION_SERVICE_MODE);
    EXPECT_FALSE(B1().IsEmpty());
}

TEST_F(ManualControlViewDVLTest, ServoTargetsRoundHalfUpAndNegativesGiveZero) {
    MakeView(&local);
    // 12.5 tells the rounding rules apart: half up gives 13, half to even would give 12.
    local.Distribute(MCDVLRecord().Servo(12.5f, true).bytes.data());
    EXPECT_EQ(view->GetServo()->GetTarget(), 13.0);
    EXPECT_EQ(view->GetServo()->GetState(), 2);
    EXPECT_EQ(view->GetServo()->GetMode(), 1);
    local.Distribute(MCDVLRecord().Servo(-4.0f, false).bytes.data());
    EXPECT_EQ(view->GetServo()->GetTarget(), 0.0);
    EXPECT_EQ(view->GetServo()->GetState(), 0);
    // A target too large for 16 bits is held at 65535 instead of wrapping round.
    local.Distribute(MCDVLRecord().Servo(1e9f, true).bytes.data());
    EXPECT_EQ(view->GetServo()->GetTarget(), 65535.0);
}

TEST_F(ManualControlViewDVLTest, OneChangedValveRepaintsOnlyItAndUnitChangesReformat) {
    MakeView(&local);
    local.Distribute(MCDVLRecord().Pressures(10.0f, 0.5f).bytes.data());
    const std::uint64_t drawn = view->GetDrawCount();
    // Repeats the same pressures, so the valve is the only difference from the record before and
    // the draw count may rise by exactly one.
    local.Distribute(MCDVLRecord().Pressures(10.0f, 0.5f).PortValve(3, true).bytes.data());
    EXPECT_EQ(view->GetDrawCount(), drawn + 1);
    EXPECT_EQ(view->GetValve(4)->GetState(), 1);

    const CStr before = view->GetReadout(2)->GetText();
    GetUnitSelectionGasPressure()->SelectByLabel(u"kPa");
    // No new record is sent after the unit change, so the kPa texts must be made from the
    // pressures the view already holds.
    NotifyUnitSelectionChanged();
    EXPECT_NE(view->GetReadout(2)->GetText(), before);
    EXPECT_NE(view->GetReadout(2)->GetText().Str().find(u"kPa"), std::u16string::npos);
    EXPECT_NE(B1().Str().find(u"kPa"), std::u16string::npos);
}

TEST_F(ManualControlViewDVLTest, DoubleClickOnM1OpensItOnTheSimulatedUnit) {
    StartUnit();
    ASSERT_NE(unit, nullptr);
    config->SetActive(true);
    MakeView(unit->GetManualSource());
    // Gives the unit's first manual status time to reach the view; before that the widget states
    // say nothing about the simulator.
    Advance(1000);
    CMCCtrlValve412* m1 = view->GetValve(1);
    ASSERT_NE(m1, nullptr);
    ASSERT_EQ(m1->GetState(), 0);
    // Operable and closed: light yellow inside the valve.
    const ui::Point inside{10, 4};
    // Colours are read as 0xBBGGRR: 0x80FFFF is full red and green with half blue, the light
    // yellow, and 0x00C000 below is green.
    EXPECT_EQ(Pixel(m1, inside.x, inside.y), 0x80FFFFu);

    DoubleClick({m1->GetPosition().x + inside.x, m1->GetPosition().y + inside.y});
    EXPECT_EQ(m1->GetState(), 0);  // not before the unit says so
    Advance(2000);
    EXPECT_EQ(m1->GetState(), 1);
    EXPECT_EQ(Pixel(m1, inside.x, inside.y), 0x00C000u);

    // The servo's full-open entry and a lit mantle's double-click come back in the status too.
    CMCCtrlServoValve412* j1 = view->GetServo();
    // Releasing the right button over the servo opens its menu. The message goes straight to the
    // view, four pixels inside the widget, so the view itself has to find the widget under the
    // point.
    view->SendMessage(ui::WM_RBUTTONUP, 0, ui::MakeLParam(static_cast<unsigned>(j1->GetPosition().x + 4),
                                                          static_cast<unsigned>(j1->GetPosition().y + 4)));
    ASSERT_NE(view->GetShownMenu(), 0u);
    EXPECT_TRUE(ui::test::ChoosePopupItem(*view, view->GetShownMenu(), res::ID_MC_SERVO_ACTION3));
    CMCCtrlDVLHeater* f2 = view->GetHeater(2);
    // The mantle must be lit beforehand, or the 0 expected after the double-click would prove
    // nothing.
    ASSERT_EQ(f2->GetState(), 1);
    DoubleClick({f2->GetPosition().x + 4, f2->GetPosition().y + 4});
    Advance(2000);
    EXPECT_EQ(j1->GetState(), 2);
    EXPECT_EQ(f2->GetState(), 0);
    ui::test::ProcessPending();
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ui::test::GrabPng(view->GetHandle(), (folder / "ManualControlView.png").string()));

    // Inactive: every widget white, clicks ignored, the open valve stays green.
    config->SetActive(false);
    EXPECT_FALSE(view->IsOperable());
    EXPECT_EQ(Pixel(view->GetValve(2), inside.x, inside.y), 0xFFFFFFu);
    EXPECT_EQ(Pixel(m1, inside.x, inside.y), 0x00C000u);
    // On an active view this double-click would ask for the open valve to close; after two seconds
    // of status reports state 1 shows that no command went out.
    DoubleClick({m1->GetPosition().x + inside.x, m1->GetPosition().y + inside.y});
    Advance(2000);
    EXPECT_EQ(m1->GetState(), 1);
}

} // namespace
