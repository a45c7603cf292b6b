// Degas runs on a simulated unit started by the program's own start-up, through the program's
// message loop: the controller comes with the unit, the run goes out, the unit's events come
// back through the status view and the end is acknowledged and freed. Also a restart during a
// run, a long hold, the unit's own quick start, evacuate and backfill.

#include "degas/tests/DegasRunProgramFixture.h"
#include "degas/CDegasTableEntry.h"
#include "degas/runs/DegasProgram.h"
#include "degas/runs/NEvacBackfillWizard.h"
#include "degas/views/CMCCtrlDVLHeater.h"
#include "degas/views/CMCCtrlValve412.h"
#include "degas/views/CManualControlViewDVL.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/wizard/CWizzardView.h"
#include "instrument/CWizConfMon.h"
#include "instrument/CWizConfMonWizard.h"
#include "instrument/manualcontrol/CMCCtrlBorderText.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"
#include "resources/ids/Instrument.h"

#include <gtest/gtest.h>

using degas_program_test::DegasRunEndToEnd;
using degas_runs_test::RunSample;

TEST_F(DegasRunEndToEnd, ASampleIsDegassedOnPortTwoAndFreedAtTheEnd) {
    const auto file = Sample("S2.SMP");
    Start();
    // The unit's idle replay at construction sent both lists; nothing runs.
    EXPECT_FALSE(Config().IsPortBusy(2));
    Command(3102);
    CInstrumentControllerBase* status = nullptr;
    for (const auto& c : System(0)->GetControllers())
        if (c->GetCommandId() == 3102) status = c.get();
    ASSERT_NE(status, nullptr);
    auto* frame = dynamic_cast<CInstrumentSimpleFrame*>(status->GetFrame());
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CDVLStatusView*>(frame->GetMainViewWindow());
    ASSERT_NE(view, nullptr);

    mdi->commands.clear();
    shown.clear();
    StartOn(2, file);
    const CPortState& state = Controller()->GetSamplesData()->GetPortState(2);
    ASSERT_TRUE(state.GetSample());
    EXPECT_EQ(state.GetSample()->GetStatus(), 32);
    EXPECT_TRUE(Controller()->GetSamplesData()->IsWritable());
    EXPECT_TRUE(Has("degas started on port 3"));
    EXPECT_TRUE(IsAutoRestartActive());
    // Request 10 reached the unit: it reports the program's events, seen by the status view.
    ASSERT_TRUE(Loop([&] { return view->GetPane(2).eventCode == 10; }, 20000));
    EXPECT_EQ(mdi->commands.front(), 3102u);
    // Closing now asks with the reason that names the run; No keeps the program and the run.
    answers = {kAnswerSecond};
    EXPECT_FALSE(CanCloseAllUnits(UnitsCloseReason()));
    ASSERT_FALSE(shown.empty());  // asked, then recorded with its answer
    EXPECT_EQ(shown.front().kind, ELogKind::YesNo);
    EXPECT_EQ(shown.front().text.Str(), CStr(res::IDS_INST_CLOSE_DURING_DEGAS).Trim().Str());
    shown.clear();
    // The end: acknowledged, logged, the sample degassed; then the idle report frees the port.
    ASSERT_TRUE(Loop([&] { return Has("degas finished on port 3"); }, 600000));
    ASSERT_TRUE(Loop([&] { return !Config().IsPortBusy(2); }, 20000));
    EXPECT_FALSE(IsAutoRestartActive());
    EXPECT_FALSE(Controller()->GetSamplesData()->GetPortState(2).HoldsRun());
    EXPECT_EQ(Code(2), 0);
    EXPECT_EQ(UnitsCloseReason(), 0u);
    // A normal end puts nothing before the user: no entry shown or waiting to be shown.
    for (const SLogEntry& e : shown) ADD_FAILURE() << "shown: " << e.text.ToUtf8();
    for (const SLogEntry& e : PendingLogEntries()) ADD_FAILURE() << "pending: " << e.text.ToUtf8();
    // The sample file read back alone.
    CSubsetFile alone(Spec(file), Key(file), 2);
    EXPECT_EQ(alone.GetAttribute(3), u"64");
    RunSample back(Spec(file), 2);
    back.Reload();
    ASSERT_TRUE(back.GetSampleLog());
    std::vector<std::string> log;
    for (const auto& e : back.GetSampleLog()->GetEntries()) log.push_back(e.text.ToUtf8());
    EXPECT_EQ(log, (std::vector<std::string>{"Unit 1: DEMO-1: degas started on port 3.", "Degas finished."}));
}

TEST_F(DegasRunEndToEnd, AtAFirstStartTheStatusOpensBesideTheSchematic) {
    Start();
    CInstrumentControllerBase* status = nullptr;
    CInstrumentControllerBase* manual = nullptr;
    for (const auto& c : System(0)->GetControllers()) {
        if (c->GetCommandId() == 3102) status = c.get();
        if (c->GetCommandId() == 3101) manual = c.get();
    }
    ASSERT_TRUE(status && manual);
    ASSERT_TRUE(status->GetFrame() && manual->GetFrame()) << "both open at a first start";
    const ui::Rect s = status->GetFrame()->GetWindowRect(), m = manual->GetFrame()->GetWindowRect();
    EXPECT_GE(s.left, m.right);
    EXPECT_EQ(s.top, m.top);
}

TEST_F(DegasRunEndToEnd, ARestartDuringARunRestoresThePortAndTheIdleUnitFreesIt) {
    const auto file = Sample("R.SMP");
    Start();
    StartOn(1, file);
    ASSERT_TRUE(Loop([&] { return Code(1) >= 7; }, 20000));
    Stop();
    ReleaseAutoRestart();
    shown.clear();
    // The program starts again; the new simulated unit has every port idle.
    Start();
    // Restored from the state file, then freed by the unit's idle report at attachment.
    EXPECT_FALSE(Config().IsPortBusy(1));
    EXPECT_FALSE(Controller()->GetSamplesData()->GetPortState(1).HoldsRun());
    bool logged = Shown(u"port 2: the unit reports the port idle. The run of R.SMP had not ended.");
    for (const SLogEntry& e : PendingLogEntries())
        logged = logged || e.text.Str().find(u"The run of R.SMP had not ended.") != std::u16string::npos;
    EXPECT_TRUE(logged);
    EXPECT_FALSE(IsAutoRestartActive());
}

TEST_F(DegasRunEndToEnd, APortHeldForTwoHoursStillEndsAndIsAcknowledged) {
    const auto file = Sample("H.SMP", [](CDegasCond& c) {
        c.m_backfill = 1;
        c.m_backfillType = NDegasCond::BACKFILL_TYPE_1;
    });
    Start();
    StartOn(4, file);
    ASSERT_TRUE(Loop([&] { return Code(4) == 16; }, 600000, 1000));
    // Two hours at event 16, the unit polled all along.
    Loop([&] { return false; }, 2 * 3600 * 1000, 1000);
    EXPECT_EQ(Code(4), 16);
    EXPECT_TRUE(System(0)->GetUnit()->IsPolling());
    ASSERT_TRUE(System(0)->GetUnit()->GetOperationChannel()->SendPortCommand(16, 4));
    ASSERT_TRUE(Loop([&] { return Has("degas finished on port 5"); }, 60000));
    ASSERT_TRUE(Loop([&] { return !Config().IsPortBusy(4); }, 20000));
    EXPECT_FALSE(IsAutoRestartActive());
}

TEST_F(DegasRunEndToEnd, TheUnitsQuickStartEvacuateAndBackfill) {
    Start();
    // The operator raises a quick start of port 1 at the unit.
    auto& record = Sim().GetManual().GetRecord();
    WriteLong(record.data() + CComDVLManTypes::kPortEntry + CComDVLManTypes::kPortEntrySize * 1 + 8, 1);
    WriteLong(record.data() + 16, 1);
    ASSERT_TRUE(Loop([&] { return Config().IsPortBusy(1); }, 20000));
    // The conditions editor reaches the same kept conditions through the unit lookup.
    ASSERT_NE(GetDegasUnitLookup(), nullptr);
    EXPECT_EQ(GetDegasUnitLookup()->GetUnitsWithSystem(), std::vector<int>{0});
    EXPECT_EQ(GetDegasUnitLookup()->GetPortConditions(0, 1), Controller()->GetQuickStartConditions(1));
    EXPECT_EQ(Controller()->GetSamplesData()->GetPortState(1).GetPortText(), u"Port 2");
    ASSERT_TRUE(Loop([&] { return Code(1) >= 7; }, 20000));
    WriteLong(record.data() + 16, 0);

    NEvacBackfill::CCond cond;
    Controller()->Evacuate({0, 3}, cond);
    Controller()->Backfill({5}, cond);
    for (int p : {0, 3, 5}) EXPECT_TRUE(Config().IsPortBusy(p));
    ASSERT_TRUE(Loop([&] { return Code(5) == 20; }, 20000));
    ASSERT_TRUE(Loop([&] { return Code(3) == 11; }, 20000));
    // Their ends are acknowledged and the ports freed like a degas run's.
    ASSERT_TRUE(Loop([&] { return !Config().IsPortBusy(0) && !Config().IsPortBusy(3) && !Config().IsPortBusy(5); }, 60000));
}

// The unit's popup carries every command of a started unit; each view and run command opens
// its window on the simulated unit, also again after its window was closed.
TEST_F(DegasRunEndToEnd, TheUnitPopupCarriesEveryCommandAndEachOpensItsWindow) {
    Start();
    struct Item {
        unsigned offset;
        const char* what;
        bool window;  // a window of the unit's own controllers
    };
    const Item items[] = {
        {0, "active", false},           {1, "manual control", true},      {2, "status", true},
        {3, "configuration", false},    {4, "event log", true},           {36, "diagnostics", true},
        {6, "open schedules", false},   {7, "service test", false},       {8, "report schedules", false},
        {9, "export schedules", false}, {10, "schedule list", false},     {12, "user diagnostics", false},
        {19, "report files", false},    {20, "plan", false},              {21, "problem package", false},
        {31, "degas", true},            {32, "evacuate", true},           {33, "backfill", true},
        {34, "quick start", true},      {37, "vacuum calibration", false}, {38, "zero calibration", true},
        {39, "pressure calibration", false}, {40, "servo calibration", true}, {90, "load calibration", false},
        {91, "save calibration", false},
    };
    const unsigned base = static_cast<unsigned>(Config().GetCommandBase());
    for (const Item& item : items) {
        SCOPED_TRACE(item.what);
        const unsigned id = base + item.offset;
        EXPECT_NE(menu.GetMenuState(id, ui::MF_BYCOMMAND), -1);
        if (!item.window) continue;
        CInstrumentControllerBase* controller = nullptr;
        for (const auto& c : System(0)->GetControllers())
            if (c->GetCommandId() == id) controller = c.get();
        ASSERT_NE(controller, nullptr);
        for (int round = 0; round < 2; ++round) {
            Command(id);
            ui::test::ProcessPending();
            ASSERT_NE(controller->GetFrame(), nullptr) << round;
            if (item.offset == 2) { EXPECT_EQ(controller->GetFrame()->GetWindowText(), u"Unit 1: DEMO-1 - Status"); }
            // Closed, it comes back with the next command.
            controller->GetFrame()->SendMessage(ui::WM_CLOSE, 0, 0);
            ui::test::ProcessPending();
        }
    }
}

TEST_F(DegasRunEndToEnd, TheEvacuateWizardStartsTheTickedPortsAndReportsAPortTakenMeanwhile) {
    Start();
    CWizConfMon* evacuate = nullptr;
    CWizConfMon* backfill = nullptr;
    for (const auto& c : System(0)->GetControllers()) {
        auto* wiz = dynamic_cast<CWizConfMon*>(c.get());
        if (!wiz) continue;
        if (wiz->GetType()->GetSubsetId() == 1394) evacuate = wiz;
        if (wiz->GetType()->GetSubsetId() == 1395) backfill = wiz;
    }
    ASSERT_NE(evacuate, nullptr);
    ASSERT_NE(backfill, nullptr);
    Config().SetPortBusy(4);
    Command(3132);
    ASSERT_NE(evacuate->GetFrame(), nullptr);
    // The page blocks the controller: the backfill wizard cannot open meanwhile.
    EXPECT_FALSE(Controller()->CanStart());
    Command(3133);
    EXPECT_EQ(backfill->GetFrame(), nullptr);

    CWizConfMonWizard& w = *evacuate->GetWizard();
    auto* page = dynamic_cast<NEvacBackfill::CConfirmView*>(w.GetView() ? w.GetView()->GetPage() : nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GetPortBoxes().size(), 6u);
    // Nothing ticked: no start; the busy port's box is disabled.
    EXPECT_FALSE(w.IsButtonEnabled(0));
    EXPECT_FALSE(ui::FromHandle(page->GetDlgItemHandle(164))->IsWindowEnabled());
    for (int id : {160, 162}) ui::test::Click(page->GetDlgItemHandle(id));
    EXPECT_TRUE(w.IsButtonEnabled(0));
    ui::test::Click(page->GetDlgItemHandle(162));
    ui::test::Click(page->GetDlgItemHandle(162));
    EXPECT_TRUE(w.IsButtonEnabled(0));
    {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(ui::test::GrabFramedPng(evacuate->GetFrame()->GetHandle(), (folder / "EvacuateWizard.png").string()));
    }

    // Port 3 is taken meanwhile: nothing is sent, the port is unticked and disabled, 8422 shown.
    Config().SetPortBusy(2);
    w.OnButton(0);
    EXPECT_FALSE(Config().IsPortBusy(0));
    EXPECT_FALSE(page->GetPortBoxes()[2]->IsChecked());
    EXPECT_FALSE(ui::FromHandle(page->GetDlgItemHandle(162))->IsWindowEnabled());
    auto* type = dynamic_cast<CWizTypeEvacBackfill412*>(evacuate->GetType().get());
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->GetErrorDialog(), nullptr);
    ASSERT_NE(evacuate->GetFrame(), nullptr);

    // Port 1 alone starts; the wizard leaves and the controller is free again.
    w.OnButton(0);
    EXPECT_TRUE(Config().IsPortBusy(0));
    ui::Application::Instance().ProcessPending();
    EXPECT_EQ(evacuate->GetFrame(), nullptr);
    EXPECT_FALSE(Controller()->IsBlocked());
    ASSERT_TRUE(Loop([&] { return Code(0) == 11; }, 20000));

    // The backfill page: the servo target and the ports, the running ones disabled.
    Command(3133);
    ASSERT_NE(backfill->GetFrame(), nullptr);
    auto* backfillPage =
        dynamic_cast<NEvacBackfill::CConfirmView*>(backfill->GetWizard()->GetView()->GetPage());
    ASSERT_NE(backfillPage, nullptr);
    EXPECT_FALSE(ui::FromHandle(backfillPage->GetDlgItemHandle(160))->IsWindowEnabled());
    EXPECT_EQ(CStr(ui::FromHandle(backfillPage->GetDlgItemHandle(171))->GetWindowText()), u"760");
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    EXPECT_TRUE(ui::test::GrabFramedPng(backfill->GetFrame()->GetHandle(), (folder / "BackfillConfirmPage.png").string()));
    backfill->GetWizard()->OnButton(3);
    ui::Application::Instance().ProcessPending();
    EXPECT_EQ(backfill->GetFrame(), nullptr);
    EXPECT_FALSE(Controller()->IsBlocked());
}

// A degas run on the simulated unit as the status view and the schematic show it, the clock
// stepped by the test: each status text carries the run's conditions, and the schematic shows
// what the unit reports at each point: the run itself leaves valves, pressures and mantles as
// they were; a mantle the operator sets meanwhile shows its new set point and reading.
TEST_F(DegasRunEndToEnd, TheStatusFollowsTheRunsConditionsAndTheSchematicTheUnitsReports) {
    const auto file = Sample("C.SMP", [](CDegasCond& c) {
        c.m_evacTempTarget.Set(30.0);
        c.m_evacRate.Set(5.0);
        c.m_unresEvac.Set(7.5);
        c.m_vacSetPoint.Set(0.01);
        c.m_evacTime.Set(2);
        c.m_backfill = 0;
        // The table's one row (a new table's own) heats to 150 °C.
        ASSERT_EQ(c.GetTable().GetRowCount(), 1);
        CDegasTableEntry& row = *c.GetTable().GetRow(0);
        row.m_soakTemp.Set(150.0);
        for (auto* rate : {&row.m_dvRampRate, &row.m_zqRampRate, &row.m_hmRampRate, &row.m_prepRampRate}) rate->Set(10.0);
        row.m_soakTime.Set(30);
    });
    Start();
    CDVLStatusView* status = nullptr;
    CManualControlViewDVL* schematic = nullptr;
    for (const auto& c : System(0)->GetControllers()) {
        auto* frame = dynamic_cast<CInstrumentSimpleFrame*>(c->GetFrame());
        if (!frame) continue;
        if (c->GetCommandId() == 3102) status = dynamic_cast<CDVLStatusView*>(frame->GetMainViewWindow());
        if (c->GetCommandId() == 3101) schematic = dynamic_cast<CManualControlViewDVL*>(frame->GetMainViewWindow());
    }
    ASSERT_NE(status, nullptr);
    ASSERT_NE(schematic, nullptr);
    // The schematic's valves (1 open), the gauge and mantle 1 (measured / set point, in °C).
    auto reading = [&] {
        std::string valves;
        for (int v = 1; v <= 9; ++v)
            valves += schematic->GetValve(v) ? std::to_string(schematic->GetValve(v)->GetState()) : "-";
        const CMCCtrlDVLHeater* mantle = schematic->GetHeater(1);
        return valves + " | " + CStr(schematic->GetReadout(2)->GetText()).Trim().ToUtf8() + " | " +
               (mantle ? mantle->GetRowText(0).Trim().ToUtf8() + " / " + mantle->GetRowText(1).Trim().ToUtf8() : "");
    };
    const std::string atStart = "000000001 | 759.12 mmHg | 280 / 280";  // valve 8 open

    StartOn(2, file);
    std::vector<std::string> texts;
    std::vector<std::string> readings;
    auto seen = [&] {
        const std::string text = status->GetPane(2).eventText.ToUtf8();
        if (status->GetPane(2).eventCode != 0 && (texts.empty() || texts.back() != text)) {
            texts.push_back(text);
            // One reading when the run has started, one in its heating step.
            const std::int32_t code = status->GetPane(2).eventCode;
            if (code == 7 || code == 13) readings.push_back(reading());
            // Meanwhile the operator sets mantle 1 from the schematic.
            if (code == 11) schematic->GetHeater(1)->TurnOn(10.0, 120);
        }
        return status->GetPane(2).eventCode == 1;
    };
    ASSERT_TRUE(Loop(seen, 120000));
    readings.push_back(reading());
    EXPECT_EQ(texts, (std::vector<std::string>{"Run started", "Run without backfill",
                                               "Evacuating at 5.00 mmHg/s until 7.50 mmHg", "Evacuating to 0.0100 mmHg",
                                               "Evacuating for 120 s", "Step 1 of 1: heating at 10.0 °C/min to 150 °C",
                                               "Step 1 of 1: soaking at 150 °C", "Heating finished, cooling",
                                               "Degas finished"}));
    EXPECT_EQ(readings, (std::vector<std::string>{atStart, "000000001 | 759.12 mmHg | 120 / 120",
                                                  "000000001 | 759.12 mmHg | 120 / 120"}));
}

// A heating step as typed in the user's temperature unit: what its file keeps, the whole degrees
// Celsius the unit is sent, and the step the status view shows from the unit's own report. A
// whole kelvin value is a Celsius value ending in .15 or .85: the unit gets the nearest degree.
TEST_F(DegasRunEndToEnd, AHeatingStepRunsToTheTemperatureTyped) {
    const struct {
        unsigned unit;
        const char16_t* typed;
        double saved;  // as read back from the file, in degrees Celsius (the kelvin offset is a float's)
        std::uint32_t sent;
        const char* shown;
    } cases[] = {
        {res::IDS_UNIT_KELVIN, u"393", 119.85, 120, "Step 1 of 1: heating at 10.0 K/min to 393 K"},
        {res::IDS_UNIT_CELSIUS, u"120", 120.0, 120, "Step 1 of 1: heating at 10.0 °C/min to 120 °C"},
        {res::IDS_UNIT_KELVIN, u"393.15", 120.0, 120, "Step 1 of 1: heating at 10.0 K/min to 393 K"},
        // Below the soak limits the editor refuses it; a file holding it reads back at 20 degrees.
        {res::IDS_UNIT_KELVIN, u"77.35", 20.0, 20, "Step 1 of 1: heating at 10.0 K/min to 293 K"},
    };
    Start();
    CDVLStatusView* status = nullptr;
    for (const auto& c : System(0)->GetControllers())
        if (auto* frame = dynamic_cast<CInstrumentSimpleFrame*>(c->GetFrame()); frame && c->GetCommandId() == 3102)
            status = dynamic_cast<CDVLStatusView*>(frame->GetMainViewWindow());
    ASSERT_NE(status, nullptr);
    int port = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(CStr(c.typed).ToUtf8());
        GetUnitSelectionAbsTemp()->SelectByLabel(CStr(c.unit));
        const auto file = Sample("T" + std::to_string(port) + ".SMP", [&c](CDegasCond& cond) {
            CDegasTableEntry& row = *cond.GetTable().GetRow(0);
            row.m_soakTemp.FromText(CStr(c.typed));
            for (auto* rate : {&row.m_dvRampRate, &row.m_zqRampRate, &row.m_hmRampRate, &row.m_prepRampRate}) rate->Set(10.0);
            row.m_soakTime.Set(1);
        });
        const CDegasCond saved(Spec(file), 2, CDegasCond::kSampleSectionId);
        EXPECT_NEAR(saved.GetTable().GetRow(0)->m_soakTemp.Get(), c.saved, 1e-4);
        RampWarnings warnings;
        SPortProgram program;
        FillPortProgram(saved, warnings, program);
        EXPECT_EQ(program.stepSoakTemperature[0], c.sent);
        StartOn(port, file);
        ASSERT_TRUE(Loop([&] { return status->GetPane(port).eventCode == 13; }, 120000));
        EXPECT_EQ(status->GetPane(port).eventText.ToUtf8(), c.shown);
        ++port;
    }
}
