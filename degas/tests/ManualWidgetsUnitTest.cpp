// The heating mantle against the simulated unit: its dialog's command goes out on the manual
// channel and the unit's next manual status shows the mantle on.

#include "degas/CInstConfig412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/UnitMessages.h"
#include "degas/views/CMCCtrlDVLHeater.h"
#include "editor/fields/CVHFormDialog.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "link/simulator/CDemoPhysical412.h"
#include "link/tests/LocalPostQueue.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestKitGTest.h"
#include "resources/ids/Foundation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Takes the answers of both channels in one object. The bytes are copied at the fixed sizes of 152
// and 192, so they remain after the callbacks return.
class HeaterUnitAnswers : public CComDVLOpFENotify, public CComDVLManFENotify {
public:
    void OnAnswer107(const std::uint8_t* p) override { status.assign(p, p + 152); }
    void OnManualStatus(const std::uint8_t* p) override { manual.assign(p, p + 192); }
    std::vector<std::uint8_t> status, manual;
};

// What the unit's manual-control view does with a mantle's status.
class HeaterViewSink : public CManualDVLSnk {
public:
    // Keeps only a reference, so the heater has to outlive the sink.
    explicit HeaterViewSink(CMCCtrlDVLHeater& heater) : heater_(heater) {}
    void OnPortHeater(int port, bool on, double setPoint, double rate, double reading) override {
        std::uint32_t own = 0;
        // Reports for other ports are dropped. A widget without a number has no port, GetPort
        // returns false, and it is never updated.
        if (heater_.GetPort(own) && static_cast<int>(own) == port) heater_.ShowStatus(on, setPoint, rate, reading);
    }

private:
    CMCCtrlDVLHeater& heater_;
};

class HeaterOnSimulatedUnit : public instrument_test::InstrumentFixture {
protected:
    // Celsius is chosen so that temperatures such as 280 and 180 can be compared without
    // conversion.
    void SetUp() override {
        InstrumentFixture::SetUp();
        RegisterUnitMessages();
        GetUnitSelectionAbsTemp()->SelectByLabel(CStr(res::IDS_UNIT_CELSIUS));
    }
    // Takes things down from the top: the unit owns channels built on the link, and the link
    // refers to the simulated unit. All three go before the base fixture is torn down.
    void TearDown() override {
        unit.reset();
        link.reset();
        sim.reset();
        InstrumentFixture::TearDown();
    }
    // Time moves in steps of 100 ms with the posted messages delivered after each one, so commands
    // and answers can alternate. A part step counts as a whole one: 250 gives three ticks.
    void Advance(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 100) {
            Tick(100);
            queue.Deliver();
        }
    }
    void Start() {
        ValidDefaults("[Dravelin 1]\nSerial=DEMO-1\n");
        // The fixed seed makes the simulated unit's random numbers the same in each run.
        sim = std::make_unique<CDemoPhysical412>(linktest::SeededSimRandom(5));
        link = std::make_unique<CCommDataLink>(*sim);
        auto operation = std::make_unique<CComDVLOpFE>(link.get());
        auto manual = std::make_unique<CComDVLManFE>(link.get());
        auto schedule = std::make_unique<CScrCommTransport>(link.get(), 28);
        HeaterUnitAnswers answers;
        ASSERT_TRUE(operation->RequestStatusRecord(&answers));
        ASSERT_TRUE(manual->RequestStatus(&answers));
        // The answers arrive only through this delivery, so it has to come before the sizes are
        // checked.
        queue.Deliver();
        ASSERT_EQ(answers.status.size(), 152u);
        ASSERT_EQ(answers.manual.size(), 192u);
        // The channels move into the unit here, so the status requests had to be made through them
        // earlier.
        unit = std::make_unique<CInstrumentDVL>(std::move(schedule), std::move(operation), answers.status.data(),
                                                std::move(manual), answers.manual.data(), MakeUnitConfiguration(1));
    }

    ScopedUnitChoices units;
    linktest::LocalPostQueue queue;
    std::unique_ptr<CDemoPhysical412> sim;
    std::unique_ptr<CCommDataLink> link;
    std::unique_ptr<CInstrumentDVL> unit;
    ui::test::ModalScript script{ui::test::FailTest};
};

TEST_F(HeaterOnSimulatedUnit, DialogTurnsTheMantleOnAndTheNextStatusDrawsIt) {
    Start();
    // A failed ASSERT inside Start() leaves only that function, so the test checks for itself that
    // the unit was built.
    ASSERT_NE(unit, nullptr);
    // Uses the unit's own manual source, so the commands and the status reports go through the
    // same unit.
    CMCCtrlDVLHeater prototype(unit->GetManualSource(), 'F');
    std::unique_ptr<CMCCtrlDVLHeater> heater(static_cast<CMCCtrlDVLHeater*>(prototype.Clone({40, 20}, '4')));
    HeaterViewSink view(*heater);
    view.Attach(unit->GetManualSource());
    Advance(1000);
    // The simulated unit starts with every mantle on at 280; a click turns this one off.
    ASSERT_EQ(heater->GetState(), 1);
    EXPECT_EQ(heater->GetTarget(), 280);
    heater->Activate(nullptr);
    Advance(2000);
    ASSERT_EQ(heater->GetState(), 0);

    script.AnswerDialog([](ui::Dialog& d) {
        ui::test::Type(d.GetDlgItemHandle(153), u"180");
        ui::test::Type(d.GetDlgItemHandle(149), u"5");
        static_cast<CVHFormDialog&>(d).OnOkCommand();
    });
    // Activate only sends the command; the widget changes when a later status reaches it through
    // the sink.
    heater->Activate(nullptr);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(heater->GetState(), 0);  // not before the unit says so
    Advance(2000);
    EXPECT_EQ(heater->GetState(), 1);
    EXPECT_EQ(heater->GetTarget(), 180);
    EXPECT_DOUBLE_EQ(heater->GetRate(), 5.0);
    EXPECT_EQ(heater->GetRowText(1).ToUtf8(), "180");
    // The unit lives until TearDown, longer than the local sink and heater, so the sink is
    // detached first.
    view.Detach();
}

} // namespace
