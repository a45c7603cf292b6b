// The service-test wizard as a wizard and as a record of the unit's state file: its transition
// table, its buttons by state, the record (pinned, older versions, rewritten at every change)
// and what a restart does with a stored run, judged by the unit's state once it is known.

#include "datafiles/CAnalysisSamplesData.h"
#include "foundation/BinaryStream.h"
#include "instrument/CInstConfigBase.h"
#include "logging/instlog/AutoRestart.h"
#include "resources/ids/EditorWizard.h"
#include "resources/ids/Instrument.h"
#include "resources/ids/ServiceTest.h"
#include "schedule/servicetest/CServiceTestAnalysisState.h"
#include "schedule/servicetest/CServiceTestDegasWizard.h"
#include "schedule/servicetest/CServiceTestSamplesData.h"
#include "schedule/servicetest/CServiceTestWizard.h"
#include "schedule/servicetest/CUserDiagWizard.h"
#include "schedule/tests/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

using Bytes = std::string;

std::string StreamOf(const CDataContainer& record) {
    std::ostringstream out;
    EXPECT_TRUE(record.WriteToStream(out));
    return out.str();
}

// The monitor's state record: version 1, the log part (version, latest, seen), the data-set part
// (version and the five counters of 128 sets).
Bytes MonitorRecord(std::uint16_t latest, std::uint16_t seen) {
    std::ostringstream out;
    WriteLE<std::uint16_t>(out, 1);
    WriteLE<std::uint16_t>(out, 1);
    WriteLE(out, latest);
    WriteLE(out, seen);
    WriteLE<std::uint16_t>(out, 1);
    for (int i = 0; i < 5 * 128; ++i) WriteLE<std::uint16_t>(out, static_cast<std::uint16_t>(i == 3 ? 7 : 0));
    return out.str();
}

class ServiceTestWizardTest : public sttest::ServiceTestFixture {
protected:
    // The record of a wizard of `kind` with slot 0 on `slot`, the counter and state index, and
    // the monitor record after it when the index is 2.
    Bytes Record(int kind, const CFileSpec& slot, std::uint16_t counter, std::int16_t index) {
        CServiceTestSamplesData samples(CServiceTestWizard::SectionIdOf(kind), 1);
        if (!slot.IsEmpty()) samples.OpenSample(0, slot, 2, true);
        CReportDest destination(REPORT_DEST_FILE, 2, File("ini/service/userdiag/out.txt"), REPORT_FILE_TEXT);
        std::ostringstream out;
        out.put(3);
        out << StreamOf(samples) << StreamOf(destination);
        WriteLE(out, counter);
        WriteLE(out, index);
        if (index == 2) out << MonitorRecord(9, 8);
        samples.ReleaseAll();
        return out.str();
    }
    // Puts the record into the unit's state file as the wizard of `kind` keeps it.
    void Store(int kind, const Bytes& record) {
        // Read back while a unit runs, the record is kept whole.
        runtest::RecordingScrTransport running;
        runtest::SStatus s;
        running.Answer(11, runtest::StatusBytes(s));
        CServiceTestWizard writer(kind, &running, config, true);
        std::istringstream in(record);
        (void)writer.ReadFromStream(in);
        writer.SaveToFileSpec(CFileSpec());
    }
    // The writer may have taken up a run stored before: the unit and the guard are free again.
    void Free() {
        config->ClearBusy();
        while (IsAutoRestartActive()) EndAutoRestart();
    }
    Bytes StateFileBytes() const {
        std::ifstream in(Path(config->GetStateFileSpec()), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void TearDown() override {
        while (IsAutoRestartActive()) EndAutoRestart();
        ServiceTestFixture::TearDown();
    }
};

TEST_F(ServiceTestWizardTest, TheTransitionTableByTable) {
    CServiceTestWizard wizard(0, &transport, config, true);
    const std::vector<std::array<int, 3>> rows = {{0, 0, 1}, {1, 3, 0}, {1, 1, 2}, {2, 1, 1}, {2, 2, 1}, {2, 0, 2}, {2, 3, 0}};
    ASSERT_EQ(wizard.GetTransitions().size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = wizard.GetTransitions()[i];
        EXPECT_EQ((std::array<int, 3>{row.from, row.key, row.to}), rows[i]) << i;
    }
    // Event 0 from state 0 chooses; event 3 there has no row.
    EXPECT_EQ(wizard.GetCurrentIndex(), 0);
    wizard.GoToState(3);
    EXPECT_EQ(wizard.GetCurrentIndex(), 0);
    wizard.GoToState(0);
    EXPECT_EQ(wizard.GetCurrentIndex(), 1);
    // State 1 without a runnable slot: event 2 has no row, event 3 closes.
    wizard.GoToState(2);
    EXPECT_EQ(wizard.GetCurrentIndex(), 1);
    wizard.GoToState(3);
    EXPECT_EQ(wizard.GetCurrentIndex(), -1);
    EXPECT_FALSE(wizard.IsActive());
}

TEST_F(ServiceTestWizardTest, ButtonsOfTheChoiceAndOfTheRun) {
    const CFileSpec script = Schedule("ini/service/run.KRX-412", 2);
    CServiceTestWizard wizard(0, &transport, config, true);
    wizard.Enter();
    EXPECT_EQ(wizard.GetCurrentIndex(), 1);
    EXPECT_TRUE(config->IsBusy());
    EXPECT_TRUE(IsAutoRestartActive());
    EXPECT_EQ(wizard.GetButtonText(0), CStr(res::IDS_ST_SELECT_BUTTON0));
    EXPECT_EQ(wizard.GetButtonText(1), CStr(res::IDS_WIZ_START_BUTTON));
    EXPECT_EQ(wizard.GetButtonText(3), CStr(res::IDS_WIZARD_BUTTON_3));
    EXPECT_FALSE(wizard.IsButtonVisible(2));
    EXPECT_FALSE(wizard.IsButtonEnabled(0));
    EXPECT_FALSE(wizard.IsButtonEnabled(1));  // nothing to run yet
    EXPECT_TRUE(wizard.IsButtonEnabled(3));

    wizard.GetSamples()->OpenSample(0, script, 3, true);
    wizard.OnButton(1);
    ASSERT_EQ(wizard.GetCurrentIndex(), 2);
    EXPECT_EQ(Sent(3), 1);
    for (int i : {0, 1, 3}) EXPECT_FALSE(wizard.IsButtonEnabled(i)) << i;
    EXPECT_TRUE(wizard.IsButtonVisible(2));
    EXPECT_TRUE(wizard.IsButtonEnabled(2));
    EXPECT_EQ(wizard.GetButtonText(2), CStr(res::IDS_WIZARD_BUTTON_2));

    // Closing frees the unit and the guard, and empties the slots.
    wizard.Leave();
    EXPECT_EQ(wizard.GetCurrentIndex(), -1);
    EXPECT_FALSE(config->IsBusy());
    EXPECT_FALSE(IsAutoRestartActive());
    EXPECT_EQ(wizard.GetSamples()->Sample(0), nullptr);
}

TEST_F(ServiceTestWizardTest, TheRecordIsPinnedAndOlderVersionsLoadEmpty) {
    const CFileSpec script = Schedule("ini/service/run.KRX-412", 2);
    Status(1);
    const Bytes record = Record(0, script, 0x1234, 2);
    CServiceTestWizard ready(0, &transport, config, true);
    std::istringstream in(record);
    ASSERT_TRUE(ready.ReadFromStream(in));
    EXPECT_EQ(ready.GetCurrentIndex(), 2);
    EXPECT_EQ(ready.GetResultCounter(), 0x1234);
    EXPECT_EQ(ready.GetReportDest().GetKind(), REPORT_DEST_FILE);
    EXPECT_EQ(StreamOf(ready), record);

    // Version 2 and below keep nothing: the defaults and state 0.
    CServiceTestWizard fresh(1, &transport, config, true);
    Bytes old = Record(1, script, 7, 2);
    old[0] = 2;
    std::istringstream oldIn(old);
    ASSERT_TRUE(fresh.ReadFromStream(oldIn));
    EXPECT_EQ(fresh.GetCurrentIndex(), 0);
    EXPECT_EQ(fresh.GetResultCounter(), 0);
    EXPECT_FALSE(fresh.IsActive());
}

TEST_F(ServiceTestWizardTest, AStoredRunIsTakenUpOnlyWhileTheUnitRunsIt) {
    const CFileSpec script = Schedule("ini/service/run.KRX-412", 2);
    struct Case {
        const char* what;
        int before;  // the unit's state when the wizard is made; -1: no status yet
        int after;   // the first status after it; -1: none
        bool resumed;
    };
    const Case cases[] = {
        {"idle at the start", 0, -1, false},
        {"running at the start", 1, -1, true},
        {"no status yet, then running", -1, 1, true},
        {"no status yet, then idle", -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runtest::RecordingScrTransport unit;
        if (c.before >= 0) {
            runtest::SStatus s;
            s.state = static_cast<std::uint8_t>(c.before);
            unit.Answer(11, runtest::StatusBytes(s));
        }
        Store(0, Record(0, script, 5, 2));
        Free();
        {
            CServiceTestWizard wizard(0, &unit, config, true);
            EXPECT_EQ(wizard.IsRunPending(), c.before < 0);
            bool told = false;
            wizard.SetResumedListener([&] { told = true; });
            if (c.after >= 0) {
                EXPECT_FALSE(wizard.IsActive());
                runtest::SStatus s;
                s.state = static_cast<std::uint8_t>(c.after);
                unit.Answer(11, runtest::StatusBytes(s));
                EXPECT_EQ(told, c.resumed);
            }
            EXPECT_FALSE(wizard.IsRunPending());
            EXPECT_EQ(wizard.IsActive(), c.resumed);
            EXPECT_EQ(wizard.IsRunning(), c.resumed);
            EXPECT_EQ(wizard.GetCurrentIndex(), c.resumed ? 2 : 0);
            EXPECT_EQ(IsAutoRestartActive(), c.resumed);
            // No program is sent again: the unit still runs the one it has.
            for (const auto& sent : unit.sent) EXPECT_NE(sent.id, 3);
            if (c.resumed) {
                ASSERT_NE(wizard.GetAnalysisState(), nullptr);
                EXPECT_EQ(wizard.GetAnalysisState()->GetLog().latest, 9);
                EXPECT_EQ(wizard.GetAnalysisState()->GetTable().endBlock[3], 7);
                EXPECT_EQ(wizard.GetButtonText(2), CStr(res::IDS_WIZARD_BUTTON_2));
            }
            // A stored run the unit no longer does leaves the unit alone.
            EXPECT_EQ(config->IsBusy(), c.resumed);
        }
        config->ClearBusy();
        while (IsAutoRestartActive()) EndAutoRestart();
    }
}

TEST_F(ServiceTestWizardTest, LeaveWhileSuspendedKeepsTheGuard) {
    BeginAutoRestart();
    CServiceTestWizard wizard(0, &transport, config, false);
    ASSERT_TRUE(wizard.IsSuspended());
    wizard.Leave();
    EXPECT_TRUE(IsAutoRestartActive());
    EndAutoRestart();
}

TEST_F(ServiceTestWizardTest, EveryChangeOfStateRewritesTheStateFile) {
    // The counter marks the wizard's record in the file; the state index follows it.
    auto storedIndex = [this]() -> int {
        const Bytes bytes = StateFileBytes();
        const Bytes mark("\xEF\xBE", 2);
        const auto at = bytes.rfind(mark);
        if (at == Bytes::npos || at + 4 > bytes.size()) return -100;
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at + 2]) | (static_cast<std::uint8_t>(bytes[at + 3]) << 8));
    };
    CUserDiagWizard wizard(2, &transport, config);
    wizard.SetResultCounter(0xBEEF);
    wizard.SaveState();
    EXPECT_EQ(storedIndex(), 0);
    wizard.Enter();
    EXPECT_EQ(storedIndex(), 1);
    wizard.GoToState(3);
    EXPECT_EQ(storedIndex(), -1);
}

TEST_F(ServiceTestWizardTest, KindsLockTheUnitTheirWay) {
    CServiceTestDegasWizard degas(1, &transport, config);
    degas.Enter();
    EXPECT_TRUE(config->IsBusy());
    degas.Leave();
    EXPECT_FALSE(config->IsBusy());
    CUserDiagWizard user(2, &transport, config);
    user.Enter();
    EXPECT_TRUE(config->IsBusy());
    user.Leave();
    EXPECT_FALSE(config->IsBusy());
    // Kinds 2 and 3 send reports to the user-diagnostic folder.
    EXPECT_EQ(user.GetReportDest().GetOutputFile().GetFolderPath().ToUtf8(), Folder("ini/service/userdiag").ToUtf8());
}

} // namespace

namespace {

TEST_F(ServiceTestWizardTest, TheUnitsWizardsShareItsStateFile) {
    // A unit has a service test, a user diagnostic and a scheduled diagnostic at once.
    auto service = std::make_unique<CServiceTestWizard>(0, &transport, config, true);
    auto user = std::make_unique<CUserDiagWizard>(2, &transport, config);
    EXPECT_TRUE(service->IsOpen());
    EXPECT_TRUE(user->IsOpen());
    service->SetResultCounter(11);
    service->SaveState();
    user->SetResultCounter(22);
    user->SaveState();
    service.reset();
    user.reset();
    CServiceTestWizard serviceAgain(0, &transport, config, true);
    CUserDiagWizard userAgain(2, &transport, config);
    EXPECT_EQ(serviceAgain.GetResultCounter(), 11);
    EXPECT_EQ(userAgain.GetResultCounter(), 22);
}

} // namespace
