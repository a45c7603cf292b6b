// Port records and the degas controller of a started unit: runs start, end, are acknowledged
// and freed; the unit's quick-start and stop requests; restart with runs in progress.

#include "datafiles/CSampleLog.h"
#include "degas/runs/CDegasSystem412.h"
#include "degas/runs/DegasProgram.h"
#include "degas/runs/DegasRunData.h"
#include "degas/runs/NEvacBackfillCond.h"
#include "degas/runs/NEvacBackfillWizard.h"
#include "degas/tests/DegasBytes.h"
#include "degas/tests/DegasRunsFixture.h"
#include "editor/lists/CVHComboBoxField.h"
#include "logging/instlog/AutoRestart.h"
#include "logging/instlog/CInstLog.h"
#include "platform/sys/tests/ScopedFileSizeLimit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace degas_runs_test;

class ControllerLog : public NInstLog::CObserver {
public:
    void OnEvent(const NInstLog::SEvent& e, bool) override { texts.push_back(e.text.ToUtf8()); }
    std::vector<std::string> texts;
};

// Posted commands reaching the main window.
class CommandFrame : public instrument_test::PublishingFrame {
public:
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        if (msg == ui::WM_COMMAND) commands.push_back(static_cast<unsigned>(wParam & 0xFFFF));
        return PublishingFrame::WindowProc(msg, wParam, lParam);
    }
    std::vector<unsigned> commands;
};

class DegasControllerTest : public DegasRunsFixture {
protected:
    void SetUp() override {
        DegasRunsFixture::SetUp();
        main = std::make_unique<CommandFrame>();
        ASSERT_TRUE(main->CreateFrame(u"Main", {10, 10, 300, 200}));
        ui::Application::Instance().SetMainWindow(main->GetHandle());
        instLog = CreateInstLog(config);
        instLog->AddObserver(&analysis);
    }
    void TearDown() override {
        controller.reset();
        instLog->RemoveObserver(&analysis);
        ReleaseAutoRestart();
        ui::Application::Instance().SetMainWindow(0);
        main.reset();
        DegasRunsFixture::TearDown();
    }
    void Build() {
        if (!unit) MakeUnit();
        controller = std::make_unique<CDegasSystem412>(nullptr, unit, instLog);
    }
    // Runs the loop until `count` commands came (or a bounded number of turns).
    void Pump(std::size_t count = 1) {
        ui::Application::Instance().RunModalLoop([this, count, n = 0]() mutable {
            return main->commands.size() >= count || ++n > 1000;
        });
    }
    bool Logged(const std::string& part) const {
        for (const SLogEntry& e : shown)
            if (e.text.ToUtf8().find(part) != std::string::npos) return true;
        for (const SLogEntry& e : PendingLogEntries())
            if (e.text.ToUtf8().find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> SampleLog(const std::filesystem::path& p) {
        auto s = ReadSample(p);
        std::vector<std::string> texts;
        if (auto log = s->GetSampleLog())
            for (const auto& e : log->GetEntries()) texts.push_back(e.text.ToUtf8());
        return texts;
    }

    std::unique_ptr<CommandFrame> main;
    ControllerLog analysis;
    std::shared_ptr<CInstLog> instLog;
    std::unique_ptr<CDegasSystem412> controller;
};

} // namespace

TEST_F(DegasControllerTest, ConstructionReplaysBothSourcesAndSendsBothLists) {
    Build();
    EXPECT_EQ(Scripts(), (std::vector<Bytes>{RunValveList({6, 8}), RunValveList({7, 8})}));
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(analysis.texts.empty());
    EXPECT_TRUE(controller->CanStart());
    controller->SetBlocked(true);
    EXPECT_FALSE(controller->CanStart());
    controller->SetBlocked(false);
    for (int p = 0; p < 6; ++p) config->SetPortBusy(p);
    EXPECT_FALSE(controller->CanStart());
    EXPECT_FALSE(controller->GetQuickStartConditions(6));
    EXPECT_TRUE(controller->GetQuickStartConditions(5));
}

TEST_F(DegasControllerTest, SampleRunStartsEndsOnceAndIsFreed) {
    const auto s1 = MakeSample("S1.SMP", u"8");
    Build();
    Scripts();
    DegasPortConditions entries;
    entries[2] = ConditionsOf(s1);
    controller->StartDegas(entries, false);
    entries = {};
    const CPortState& state = controller->GetSamplesData()->GetPortState(2);
    EXPECT_EQ(state.GetPortText(), u"S1.SMP");
    ASSERT_TRUE(state.GetSample());
    EXPECT_EQ(state.GetSample()->GetStatus(), 32);
    auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 10);
    Pump();
    EXPECT_EQ(main->commands, std::vector<unsigned>{3102});

    // Event 1 twice (values changed): acknowledged and logged twice, the sample changed once.
    Report({{2, 1}}, 1.0f);
    Report({{2, 1}}, 2.0f);
    sent = Requests();
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& r : sent) EXPECT_EQ(r, (std::pair<std::uint8_t, Bytes>{15, RunLongs({2})}));
    EXPECT_EQ(analysis.texts, (std::vector<std::string>{"Unit 1: DEMO-1: degas started on port 3.",
                                                        "Unit 1: DEMO-1: degas finished on port 3.",
                                                        "Unit 1: DEMO-1: degas finished on port 3."}));
    auto back = ReadSample(s1);
    EXPECT_EQ(back->GetStatus(), 64);
    EXPECT_EQ(SampleLog(s1), (std::vector<std::string>{"Unit 1: DEMO-1: degas started on port 3.", "Degas finished."}));
    EXPECT_TRUE(config->IsPortBusy(2));
    EXPECT_TRUE(IsAutoRestartActive());

    // Idle: freed, the protected operation ended, the message cleared; the run's end was
    // reported, so nothing is logged as an error.
    Report({{2, 0}});
    EXPECT_FALSE(config->IsPortBusy(2));
    EXPECT_FALSE(IsAutoRestartActive());
    EXPECT_FALSE(controller->GetSamplesData()->GetPortState(2).HoldsRun());
    EXPECT_FALSE(Logged("the unit reports the port idle"));
}

// The unit ends a run while the sample's file cannot take the run's end (a file-size limit
// below it): the failed write is told with the file and its cause, not dropped.
TEST_F(DegasControllerTest, ARunsEndTheSampleCannotTakeIsTold) {
    const auto s1 = MakeSample("S1.SMP", u"8");
    Build();
    Scripts();
    DegasPortConditions entries;
    entries[2] = ConditionsOf(s1);
    controller->StartDegas(entries, false);
    Requests();
    Pump();
    {
        const CScopedFileSizeLimit limit(32);
        Report({{2, 1}}, 1.0f);
    }
    EXPECT_TRUE(Logged("S1.SMP: error 27")) << "the failed write of the sample was not told";
}

TEST_F(DegasControllerTest, AbortOnPortThreeAndResetOfAnIdlePort) {
    const auto s = MakeSample("A.SMP", u"8");
    Build();
    DegasPortConditions entries;
    entries[3] = ConditionsOf(s);
    controller->StartDegas(entries, false);
    entries = {};
    Requests();
    analysis.texts.clear();
    Report({{3, 2}});
    EXPECT_EQ(Requests(), (std::vector<std::pair<std::uint8_t, Bytes>>{{15, RunLongs({3})}}));
    EXPECT_EQ(analysis.texts, std::vector<std::string>{"Unit 1: DEMO-1: degas aborted on port 4."});
    EXPECT_EQ(SampleLog(s).back(), "Degas aborted.");
    Report({{3, 0}});
    EXPECT_FALSE(Logged("the unit reports the port idle"));

    // Code 0 on a port never used: stored, nothing logged, no protected operation ended.
    shown.clear();
    BeginAutoRestart();
    Report({{1, 5}});
    Report({{1, 0}});
    EXPECT_FALSE(Logged("idle"));
    EXPECT_TRUE(IsAutoRestartActive());
    EndAutoRestart();
    // Other codes change nothing.
    Report({{4, 19}});
    EXPECT_TRUE(Requests().empty());
}

TEST_F(DegasControllerTest, QuickStartAndStopRequestsOfTheUnit) {
    const auto s = MakeSample("Q.SMP", u"8");
    Build();
    DegasPortConditions entries;
    entries[1] = ConditionsOf(s);
    controller->StartDegas(entries, false);
    entries = {};
    Requests();
    Scripts();
    controller->GetQuickStartConditions(0)->m_evacTempTarget.Set(222);

    // Quick start of ports 0 and 1: port 1 runs, so only port 0 starts, with the kept conditions.
    controller->OnEventA({0, 1});
    auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ReadLong(sent[0].second.data()), 1u);
    EXPECT_EQ(ReadLong(sent[0].second.data() + 8), 0u);
    EXPECT_EQ(ReadLong(sent[0].second.data() + 32 + 8), 222u);
    EXPECT_EQ(controller->GetSamplesData()->GetPortState(0).GetPortText(), u"Port 1");
    EXPECT_EQ(Scripts(), std::vector<Bytes>{RunValveList({0, 1, 6, 8})});

    // Stop: request 14 only for recorded runs; the list always.
    controller->OnEventB({1, 4});
    EXPECT_EQ(Requests(), (std::vector<std::pair<std::uint8_t, Bytes>>{{14, RunLongs({1})}}));
    EXPECT_EQ(Scripts(), std::vector<Bytes>{RunValveList({1, 4, 7, 8})});
    controller->OnEventA({});
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Scripts(), std::vector<Bytes>{RunValveList({6, 8})});
}

// The unit already flags a quick start of port 2 when the program connects: the controller
// starts it as it attaches, and neither the replay of the status nor the first status report
// (which tells every port, idle ones too) takes the port back.
TEST_F(DegasControllerTest, AQuickStartFlaggedAtConnectKeepsItsPort) {
    Bytes manual(192, 0);
    WriteLong(manual.data() + CComDVLManTypes::kPortEntry + CComDVLManTypes::kPortEntrySize * 2 + 8, 1);
    WriteLong(manual.data() + 16, 1);
    MakeUnit(manual);
    Build();
    auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 10);
    EXPECT_TRUE(config->IsPortBusy(2));
    EXPECT_TRUE(IsAutoRestartActive());
    EXPECT_TRUE(controller->GetSamplesData()->GetPortState(2).HoldsRun());
    Report({});  // the first poll: every port reported, port 2 still idle
    EXPECT_TRUE(config->IsPortBusy(2));
    EXPECT_TRUE(IsAutoRestartActive());
    EXPECT_TRUE(controller->GetSamplesData()->GetPortState(2).HoldsRun());
    EXPECT_FALSE(Logged("reports the port idle"));
}

// A run started before the unit's first status report: that report tells every port once, the
// idle ones too, and must not end it; a later idle report does.
TEST_F(DegasControllerTest, ARunStartedBeforeTheFirstStatusKeepsItsPortThroughTheFirstPoll) {
    const auto s = MakeSample("F.SMP", u"8");
    Build();
    DegasPortConditions entries;
    entries[2] = ConditionsOf(s);
    controller->StartDegas(entries, false);
    entries = {};
    Report({});
    EXPECT_TRUE(config->IsPortBusy(2));
    EXPECT_TRUE(IsAutoRestartActive());
    EXPECT_FALSE(Logged("reports the port idle"));
    Report({{2, 7}});
    Report({{2, 0}});
    EXPECT_FALSE(config->IsPortBusy(2));
    EXPECT_FALSE(IsAutoRestartActive());
}

// A run whose end the unit reported is replaced, on a reread of the state file, by another
// holder's run B: the idle report that follows frees B, which never ended, so it is logged (8529)
// and names B, not the ended run.
TEST_F(DegasControllerTest, ARunReplacedOnRereadAfterAnEndedOneIsLoggedWhenFreed) {
    const auto a = MakeSample("A.SMP", u"8");
    const auto b = MakeSample("B.SMP", u"8");
    Build();
    DegasPortConditions entries;
    entries[2] = ConditionsOf(a);
    controller->StartDegas(entries, false);
    entries = {};
    Report({{2, 1}});
    NDVL::CDegasSamplesData& data = *controller->GetSamplesData();
    ASSERT_TRUE(data.GetPortState(2).IsEndReported());

    // What another holder wrote: port 3 holds run B.
    std::string written;
    {
        NDVL::CDegasSamplesData other(config);
        other.Reset();
        SPortProgram block;
        other.BuildPortProgram(2, CStr(), ConditionsOf(b), CStr(u"started"), block);
        std::ostringstream out;
        ASSERT_TRUE(other.WriteToStream(out));
        written = out.str();
    }
    std::istringstream in(written);
    ASSERT_TRUE(data.ReadFromStream(in));
    ASSERT_EQ(data.GetPortState(2).GetPortText(), u"B.SMP");
    EXPECT_FALSE(data.GetPortState(2).IsEndReported());

    shown.clear();
    Report({{2, 0}});
    EXPECT_FALSE(data.GetPortState(2).HoldsRun());
    EXPECT_TRUE(Logged("port 3: the unit reports the port idle. The run of B.SMP had not ended.")) << "8529 for B";
    EXPECT_FALSE(Logged("A.SMP"));
}

// A quick start that lists only ports already taken (a run recorded, or in use by another run)
// sends no program; the list still goes back to the unit.
TEST_F(DegasControllerTest, AQuickStartOnTakenPortsSendsNothing) {
    const auto s = MakeSample("T.SMP", u"8");
    Build();
    DegasPortConditions entries;
    entries[1] = ConditionsOf(s);
    controller->StartDegas(entries, false);
    entries = {};
    controller->Evacuate({4}, NEvacBackfill::CCond());
    Requests();
    Scripts();
    controller->OnEventA({1, 4});
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Scripts(), std::vector<Bytes>{RunValveList({1, 4, 6, 8})});
}

// The port's sample log is bound for the unit's log items while its run lasts, and unbound when
// the unit reports the end.
TEST_F(DegasControllerTest, ThePortsLogIsBoundForTheRunAndUnboundAtItsEnd) {
    struct Monitor : CPortLogMonitor {
        void BindPortLog(std::uint16_t port, std::weak_ptr<CSampleLog> log) override { bound[port] = !log.expired(); }
        std::map<std::uint16_t, bool> bound;
    } monitor;
    const auto s = MakeSample("B.SMP", u"8");
    Build();
    unit->GetOperationSource()->SetLogMonitor(&monitor);
    DegasPortConditions entries;
    entries[5] = ConditionsOf(s);
    controller->StartDegas(entries, false);
    entries = {};
    EXPECT_TRUE(monitor.bound[5]);
    Report({{5, 7}});
    EXPECT_TRUE(monitor.bound[5]);
    Report({{5, 1}});
    EXPECT_FALSE(monitor.bound[5]);
    unit->GetOperationSource()->SetLogMonitor(nullptr);
}

TEST_F(DegasControllerTest, RunsInProgressSurviveARestart) {
    const auto s = MakeSample("R.SMP", u"8");
    const auto gone = MakeSample("Gone.SMP", u"8");
    Build();
    DegasPortConditions entries;
    entries[2] = ConditionsOf(s);
    entries[4] = ConditionsOf(gone);
    controller->StartDegas(entries, false);
    entries = {};
    controller.reset();
    ReleaseAutoRestart();
    for (int p = 0; p < 6; ++p) config->ClearPortBusy(p);
    std::filesystem::remove(gone);

    // The unit still reports port 2 running.
    Report({{2, 10}});
    Build();
    const CPortState& state = controller->GetSamplesData()->GetPortState(2);
    EXPECT_TRUE(state.HoldsRun());
    ASSERT_TRUE(state.GetSample());
    EXPECT_EQ(state.GetSample()->GetStatus(), 32);
    EXPECT_TRUE(config->IsPortBusy(2));
    EXPECT_TRUE(IsAutoRestartActive());
    // Its file gone: the port reads back idle, nothing logged for it.
    EXPECT_FALSE(controller->GetSamplesData()->GetPortState(4).HoldsRun());
    EXPECT_FALSE(config->IsPortBusy(4));
    EXPECT_FALSE(Logged("Gone.SMP"));
}

TEST_F(DegasControllerTest, TheReplayFreesAPortTheUnitReportsIdle) {
    const auto s = MakeSample("I.SMP", u"8");
    Build();
    DegasPortConditions entries;
    entries[0] = ConditionsOf(s);
    controller->StartDegas(entries, false);
    entries = {};
    controller.reset();
    ReleaseAutoRestart();
    Build();
    EXPECT_FALSE(config->IsPortBusy(0));
    EXPECT_FALSE(IsAutoRestartActive());
    EXPECT_TRUE(Logged("The run of I.SMP had not ended."));
}

TEST_F(DegasControllerTest, StateFileGoldenBytesAndVersionOne) {
    MakeUnit();
    const CFileSpec stateFile = config->GetStateFileSpec();
    const auto s = MakeSample("S1.SMP", u"8");
    DegasBytes expected;
    {
        NDVL::CDegasSamplesData data(config);
        ASSERT_TRUE(data.IsWritable());
        SPortProgram block;
        data.BuildPortProgram(1, CStr(), ConditionsOf(s), CStr(u"started"), block);
        std::ostringstream out;
        ASSERT_TRUE(data.WriteToStream(out));
        expected.u8(2);
        for (int p = 0; p < 6; ++p) {
            std::ostringstream spec;
            (p == 1 ? Spec(s) : CFileSpec()).Write(spec);
            expected.u8(1).raw(std::string("\0\0\0\0", 4)).raw(spec.str()).text(CStr(p == 1 ? u"S1.SMP" : u""));
        }
        EXPECT_EQ(out.str(), expected.data);
    }
    EXPECT_TRUE(stateFile.Exists());
    // Version 1 carries an evacuate/backfill record after the six states; it is dropped.
    std::string v1 = expected.data;
    v1[0] = 1;
    std::ostringstream cond;
    NEvacBackfill::CCond().WriteToStream(cond);
    {
        std::istringstream in(v1 + cond.str());
        NDVL::CDegasSamplesData again(config);
        ASSERT_TRUE(again.ReadFromStream(in));
        EXPECT_EQ(again.GetPortState(1).GetPortText(), u"S1.SMP");
        EXPECT_TRUE(again.GetPortState(1).GetSample());
    }
    // Versions 0 and 3 are refused: six idle ports.
    for (char version : {'\0', '\3'}) {
        std::string bad = expected.data;
        bad[0] = version;
        std::istringstream badIn(bad);
        NDVL::CDegasSamplesData refused(config);
        refused.Reset();
        refused.ReadFromStream(badIn);
        for (int p = 0; p < 6; ++p) EXPECT_FALSE(refused.GetPortState(p).HoldsRun());
    }
}

TEST(EvacBackfillCond, VersionsAndReset) {
    NEvacBackfill::CCond c;
    EXPECT_EQ(c.m_servoTarget.Get(), 760.0);
    EXPECT_EQ(c.m_gasName, u"N2");
    c.m_gasName = CStr(u"Ar");
    const std::string v1 = DegasBytes().u8(1).f64(10).f64(3).f64(0.5).f64(100).data;
    std::istringstream in(v1);
    ASSERT_TRUE(c.ReadFromStream(in));
    EXPECT_EQ(c.m_evacRate.Get(), 10.0);
    EXPECT_EQ(c.m_servoTarget.Get(), 100.0);
    EXPECT_EQ(c.m_gasName, u"Ar");
    std::ostringstream out;
    ASSERT_TRUE(c.WriteToStream(out));
    EXPECT_EQ(out.str(), DegasBytes().u8(2).f64(10).f64(3).f64(0.5).f64(100).text(CStr(u"Ar")).data);
    c.Reset();
    EXPECT_EQ(c.m_evacRate.Get(), 5.0);
    EXPECT_EQ(c.m_unresEvac.Get(), 5.0);
    EXPECT_EQ(c.m_vacLevel.Get(), 0.01);
    EXPECT_EQ(c.m_gasName, u"N2");
}

TEST_F(DegasControllerTest, EveryStartBringsTheStatusViewUp) {
    Build();
    Requests();
    controller->StartDegas({}, false);
    controller->Evacuate({0}, NEvacBackfill::CCond());
    controller->Backfill({}, NEvacBackfill::CCond());
    Pump(3);
    EXPECT_EQ(main->commands, (std::vector<unsigned>{3102, 3102, 3102}));
    // Each request went, the empty ones included.
    auto sent = Requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].first, 10);
    EXPECT_EQ(sent[1].first, 11);
    EXPECT_EQ(sent[2].first, 12);
}

TEST(EvacBackfillWizardType, ItsRecordIsTheConditionsThenSixFlagsAndResetClearsThem) {
    auto config = std::make_shared<CEvacBackfillConfig412>(false, nullptr, nullptr);
    CWizTypeEvacBackfill412 type(config, nullptr, nullptr, nullptr);
    EXPECT_EQ(type.GetSubsetId(), 1395);
    config->GetCond().m_servoTarget.Set(500.0);
    *config->GetPortSelection(1) = 1;
    *config->GetPortSelection(3) = 1;
    std::ostringstream out;
    ASSERT_TRUE(type.WriteToStream(out));
    std::ostringstream cond;
    config->GetCond().WriteToStream(cond);
    DegasBytes expected;
    expected.u8(1).raw(cond.str());
    for (std::uint16_t flag : {0, 1, 0, 1, 0, 0}) expected.u16(flag);
    EXPECT_EQ(out.str(), expected.data);

    auto other = std::make_shared<CEvacBackfillConfig412>(false, nullptr, nullptr);
    CWizTypeEvacBackfill412 again(other, nullptr, nullptr, nullptr);
    std::istringstream in(out.str());
    ASSERT_TRUE(again.ReadFromStream(in));
    EXPECT_EQ(other->GetCond().m_servoTarget.Get(), 500.0);
    EXPECT_EQ(*other->GetPortSelection(3), 1);
    again.Reset();
    EXPECT_EQ(other->GetCond().m_servoTarget.Get(), 760.0);
    for (int p = 0; p < 6; ++p) EXPECT_EQ(*other->GetPortSelection(p), 0);
    // Nothing ticked: the start is refused and nothing goes anywhere.
    EXPECT_FALSE(again.ConfirmStart());
}

// A unit that offers a gas choice: the list holds its gases and starts at the conditions' gas
// (or "N2" when that is not offered); a choice goes into the conditions. The unit here offers none.
TEST(EvacBackfillWizardType, TheGasListOffersTheUnitsGasesAndTakesTheChoice) {
    struct GasConfig : CEvacBackfillConfig412 {
        GasConfig(std::vector<CStr> gases) : CEvacBackfillConfig412(false, nullptr, nullptr), gases(std::move(gases)) {}
        bool HasGasChoice() override { return true; }
        void GetGasNames(std::vector<CStr>& names) override { names = gases; }
        std::vector<CStr> gases;
    };
    ui::Application::Instance();
    ui::Window parent;
    ASSERT_TRUE(parent.Create(ui::WindowKind::Generic, u"Backfill", 0, {0, 0, 600, 400}, nullptr, 0));
    struct Case {
        const char* what;
        std::vector<CStr> gases;
        const char16_t* stored;
        std::vector<std::u16string> listed;
        const char16_t* selected;
    };
    const Case cases[] = {
        {"the stored gas", {CStr(u"Ar"), CStr(u"He"), CStr(u"N2")}, u"He", {u"Ar", u"He", u"N2"}, u"He"},
        {"not offered: N2", {CStr(u"Ar"), CStr(u"N2")}, u"Kr", {u"Ar", u"N2"}, u"N2"},
        {"neither: the first", {CStr(u"Ar"), CStr(u"He")}, u"Kr", {u"Ar", u"He"}, u"Ar"},
        {"no names: N2 alone", {}, u"He", {u"N2"}, u"N2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto config = std::make_shared<GasConfig>(c.gases);
        config->GetCond().m_gasName = CStr(c.stored);
        CWizTypeEvacBackfill412 type(config, nullptr, nullptr, nullptr);
        auto view = std::make_unique<NEvacBackfill::CConfirmView>(&type, config, &parent, ui::Rect{0, 0, 500, 300});
        view->AttachFields();
        CVHComboBoxField* list = view->GetGasList();
        ASSERT_NE(list, nullptr);
        std::vector<std::u16string> listed;
        const int count = static_cast<int>(list->SendMessage(ui::CB_GETCOUNT));
        for (int i = 0; i < count; ++i) listed.push_back(list->GetItemText(i).Str());
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(config->GetCond().m_gasName, CStr(c.selected));
        EXPECT_NE(list->GetStyle() & ui::WS_VISIBLE, 0u);
        list->SetCurSel(static_cast<int>(listed.size()) - 1, true);
        view->OnGasChanged(nullptr);
        EXPECT_EQ(config->GetCond().m_gasName.Str(), listed.back());
    }
    parent.DestroyWindow();
}
