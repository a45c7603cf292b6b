// The unit's zero and servo calibration wizards over the stand-in unit: the one-record script,
// the monitor page, what a finished step logs and reads back, and when the items may open.

#include "degas/tests/CalSystemFixture.h"

#include "degas/calibration/CCalDVLMonitor.h"
#include "degas/calibration/CWizConfMonTypeDVL.h"
#include "editor/fields/CVHFormDialog.h"
#include "editor/wizard/CWizzardView.h"
#include "instrument/CCalibConfirmCancel.h"
#include "instrument/CWizConfMon.h"
#include "instrument/CWizConfMonWizard.h"
#include "instrument/script/CScrScriptDVL.h"
#include "logging/instlog/AutoRestart.h"

#include <functional>

namespace {

using degas_cal_test::Bytes;
using degas_cal_test::CalSystemTest;

class CalWizardTest : public CalSystemTest {
protected:
    void TearDown() override {
        wizards.clear();
        ReleaseAutoRestart();
        CalSystemTest::TearDown();
    }
    // Both wizards, as the unit's instrument system makes them.
    void MakeWizards() {
        wizards.push_back(std::make_shared<CWizConfMon>(config, std::make_unique<CCalTypeDVLZero>(system.get())));
        wizards.push_back(std::make_shared<CWizConfMon>(config, std::make_unique<CCalTypeDVLServo>(system.get())));
    }
    // The unit's schedule state record with run state `state`.
    void Report(int state) {
        Bytes status(28, 0);
        status[4] = static_cast<std::uint8_t>(state);
        schedule.SendCopy(11, status);
        Settle();
    }
    std::vector<int> ScheduleRequests() const {
        std::vector<int> ids;
        for (const auto& r : schedule.received) ids.push_back(r.id);
        return ids;
    }

    std::vector<std::shared_ptr<CWizConfMon>> wizards;
};

TEST_F(CalWizardTest, AStepIsOneRecordAndItsEndIsLoggedAndReadBack) {
    Start("4711");
    MakeWizards();
    struct Row {
        std::size_t wizard;
        int offset;
        std::uint8_t record;
        const char* event;
        const char16_t* message;
    } rows[] = {
        {0, 38, 14, "Zero calibration done", u"Unit 1: 4711: the zero calibration is done."},
        {1, 40, 15, "Servo calibration done", u"Unit 1: 4711: the servo calibration is done."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.offset);
        CWizConfMonWizard& wizard = *wizards[r.wizard]->GetWizard();
        EXPECT_EQ(wizards[r.wizard]->GetCommandId(), B(r.offset));
        schedule.received.clear();
        stand.requests.clear();
        events.texts.clear();
        shown.clear();
        Command(B(r.offset));
        ASSERT_EQ(wizard.GetRunState(), CWizConfMonWizard::Confirming);
        EXPECT_TRUE(config->IsBusy());
        wizard.OnButton(0);
        Settle();
        // One 8-byte record: the type, length 0.
        ASSERT_EQ(ScheduleRequests(), std::vector<int>{3});
        EXPECT_EQ(schedule.received[0].payload, (Bytes{r.record, 0, 0, 0, 0, 0, 0, 0}));
        ASSERT_EQ(wizard.GetRunState(), CWizConfMonWizard::Running);
        Report(1);
        // The monitor page shows the gauge pressure of the manual status.
        auto* monitor = dynamic_cast<CCalDVLMonitor*>(wizard.GetView() ? wizard.GetView()->GetPage() : nullptr);
        ASSERT_NE(monitor, nullptr);
        EXPECT_TRUE(monitor->GetDlgItem(CCalDVLMonitor::kPressure)->IsWindowVisible());
        monitor->OnGaugePressure(0.126f);
        EXPECT_EQ(monitor->GetPressureText(), CStr(u"0.13 mmHg"));
        if (r.wizard == 0) {
            ui::test::ProcessPending();
            Screenshot(wizards[0]->GetFrame()->GetHandle(), "ZeroCalibrationWizard.png");
        }
        // Step done: one event, one entry, one read-back, and the unit is reset.
        Report(3);
        EXPECT_EQ(events.texts, std::vector<std::string>{r.event});
        EXPECT_TRUE(Shown(r.message));
        EXPECT_EQ(stand.Ids(), std::vector<unsigned>{1});
        EXPECT_EQ(ReadLong(stand.requests[0].payload.data()), 1u);
        EXPECT_EQ(ScheduleRequests(), (std::vector<int>{3, 10}));
        Report(0);
        EXPECT_EQ(wizard.GetRunState(), CWizConfMonWizard::Idle);
        EXPECT_FALSE(config->IsBusy());
        ui::test::ProcessPending();
    }
}

TEST_F(CalWizardTest, TheItemsAreGreyedWhileAPortIsBusyUnlessACalibrationRuns) {
    Start("4711");
    MakeWizards();
    EXPECT_FALSE(Greyed(B(38)));
    EXPECT_FALSE(Greyed(B(40)));
    config->SetPortBusy(3);
    EXPECT_TRUE(Greyed(B(38)));
    EXPECT_TRUE(Greyed(B(40)));
    config->ClearPortBusy(3);
    Command(B(38));
    wizards[0]->GetWizard()->OnButton(0);
    Settle();
    ASSERT_EQ(wizards[0]->GetWizard()->GetRunState(), CWizConfMonWizard::Running);
    // The running zero calibration keeps its item; the unit is busy, so the servo's is greyed.
    config->SetPortBusy(3);
    EXPECT_FALSE(Greyed(B(38)));
    EXPECT_TRUE(Greyed(B(40)));
}

TEST_F(CalWizardTest, AStepRecordIsWrittenOnlyWhileItLeavesRoomInTheBuffer) {
    struct Row {
        std::uint32_t capacity;
        int steps;
        std::uint32_t length;
        bool overflow;
    } rows[] = {
        {2048, 1, 8, false},
        {9, 1, 8, false},
        {8, 1, 0, true},   // would fill the buffer exactly
        {16, 2, 8, true},  // the second would
        {17, 2, 16, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.capacity);
        CScrScriptDVL script(r.capacity);
        for (int i = 0; i < r.steps; ++i) CCalTypeDVLServo::BuildStep(script);
        EXPECT_EQ(script.GetLength(), r.length);
        EXPECT_EQ(script.HasOverflowed(), r.overflow);
    }
}

TEST_F(CalWizardTest, ACancelledRunIsConfirmedLoggedAndAbortedOnTheUnit) {
    Start("4711");
    MakeWizards();
    CWizConfMonWizard& wizard = *wizards[1]->GetWizard();
    Command(B(40));
    wizard.OnButton(0);
    Settle();
    schedule.received.clear();
    wizard.OnButton(3);
    auto& type = static_cast<CWizConfMonTypeDVL&>(*wizards[1]->GetType());
    ASSERT_NE(type.GetCancelConfirm(), nullptr);
    CVHFormDialog* dialog = type.GetCancelConfirm()->GetDialog();
    ASSERT_NE(dialog, nullptr);
    ui::test::ProcessPending();
    Screenshot(dialog->GetHandle(), "CancelServoCalibration.png");
    Settle();
    EXPECT_TRUE(ScheduleRequests().empty());  // nothing before the operator confirms
    dialog->OnOkCommand();
    ui::test::ProcessPending();
    Settle();
    EXPECT_EQ(events.texts, std::vector<std::string>{"Servo calibration cancelled"});
    EXPECT_EQ(ScheduleRequests(), std::vector<int>{9});
    // The unit reports the abort, then its end: the wizard leaves.
    Report(4);
    Report(0);
    EXPECT_EQ(wizard.GetRunState(), CWizConfMonWizard::Idle);
    EXPECT_TRUE(stand.requests.empty());  // an aborted step reads nothing back
}

} // namespace
