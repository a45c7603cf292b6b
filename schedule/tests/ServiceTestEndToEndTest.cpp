// Service tests and scheduled diagnostics end to end on the simulated unit, in the program's
// message loop with a stepped clock: a unit with the controllers the program gives every
// started unit (kinds 0, 2 and 3). A user diagnostic chosen from the template folder runs, is
// stored in its numbered result and reported to a file; a run is taken up again from the
// ".sst" by a new wizard while the unit still runs it; a plan due at 23:30 copies its two
// scripts into numbered results and runs them once the one-minute question has timed out.

#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/DataObjectRegistry.h"
#include "degas/CInstConfig412.h"
#include "degas/UnitLogItems.h"
#include "editor/wizard/CWizzardView.h"
#include "instrument/CInstrumentComBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/ScheduleChecker.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "link/CCommDataLink.h"
#include "link/CScrCommTransport.h"
#include "link/simulator/CDemoPhysical412.h"
#include "link/tests/ProgramLoopFixture.h"
#include "logging/instlog/AutoRestart.h"
#include "platform/ui/TestKit.h"
#include "samplereport/SampleReport.h"
#include "report/model/CReportDest.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/ScheduleDocuments.h"
#include "schedule/run/CScrLogMonitor.h"
#include "schedule/scheddiag/CScrScheduleDiagnosticData.h"
#include "schedule/servicetest/CSchedDiagWizard.h"
#include "schedule/servicetest/CServiceTestAnalysisState.h"
#include "schedule/servicetest/CServiceTestController.h"
#include "schedule/servicetest/CServiceTestSamplesData.h"
#include "schedule/servicetest/CServiceTestSelectSamplesState.h"
#include "schedule/servicetest/CServiceTestWizard.h"
#include "schedule/steps/CScrDVLWait.h"
#include "schedule/steps/RegisterPrepUnitSteps.h"
#include "schedule/tests/ServiceWindowSupport.h"
#include "schedule/tests/UnitSteps.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {


// The PC's schedule channel, counting the programs it sent.
class CountingScrTransport : public CScrCommTransport {
public:
    using CScrCommTransport::CScrCommTransport;
    void OnMessageSent(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override {
        if (id == 3) ++programs;
        CScrCommTransport::OnMessageSent(id, buffer, size);
    }
    int programs = 0;
};

// The unit's PC side as the program builds it; Restart makes its controllers again.
class LoopUnitSystem : public CInstrumentSystemBase {
public:
    using CInstrumentSystemBase::CInstrumentSystemBase;
    void AddServiceControllers(CScrCommTransport* transport) {
        for (int kind : {0, 2, 3}) AddServiceTestController(ManualControlViewFactory(), kind, transport);
    }
    void Restart(CScrCommTransport* transport) {
        ReleaseControllers();
        AddServiceControllers(transport);
    }
};

using instrument_test::UtcSeconds;

class ServiceTestEndToEnd : public instrument_test::InstrumentFixture {
protected:
    static constexpr unsigned kB = servicewindow::kUnitBase;

    void SetUp() override {
        InstrumentFixture::SetUp();
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries"})
            std::filesystem::create_directories(root_ / "ini" / sub);
        ValidDefaults("[private]\n[Dravelin 1]\nSerial=DEMO-1\n");
        subsystem_ = std::make_unique<CFileSubsystem>(u"Dravelin");
        subsystem_->BuildDirectoryInfos();
        previous_ = SetFileSubsystem(subsystem_.get());
        CFileManager::GetInstance()->SetApplicationItems({{0, u"Dravelin", 2}});
        CFileManager::GetInstance()->RegisterApplicationName(1620, u"Dravelin");
        RegisterAllSubsetOptions();
        RegisterPrepUnitSteps();
        InstallScheduleDiagnosticPlan();
        InstallServiceTestControllers();
        // The report windows stand above this library: a finished report would be kept here.
        SetReportPresenter([this](std::int32_t, const std::shared_ptr<CReportModel>&, const CStr&,
                                  const SReportDestination& destination, const CFileSpec&) { reports_.push_back(destination.kind); });

        servicewindow::OpenMainFrame(main_, menu);

        sim_ = std::make_unique<CDemoPhysical412>([] { return 16384; });
        link_ = std::make_unique<CCommDataLink>(*sim_);
        transport_ = std::make_unique<CountingScrTransport>(link_.get(), 28);
        auto config = MakeUnitConfiguration(1);
        std::filesystem::create_directories(std::filesystem::path(config->GetStateFileSpec().GetFullPath().ToUtf8()).parent_path());
        system_ = new LoopUnitSystem(new CInstrumentComBase);
        system_->AttachConfig(config, 1);
        // The unit's run log read into the event log and the schedules' logs, as every started
        // unit does.
        logMonitor_ = std::make_unique<CScrLogMonitor>(
            transport_.get(), CScrLogMonitor::kSubsetId, config, system_->GetEventLog(),
            [config](const std::uint8_t* item, std::size_t size, CScrLogMonitor& self, const std::shared_ptr<CInstConfigBase>&) {
                HandleLogItem(item, size, self, config, nullptr);
            },
            CScrLogMonitor::FileFor(*config));
        logMonitor_->Start();
    }
    // The unit has started: its controllers look at the template folder as they are made.
    void UnitStarted() { system_->AddServiceControllers(transport_.get()); }
    void TearDown() override {
        CloseScheduleQuestions(system_);
        ui::test::ProcessPending();
        delete system_;
        system_ = nullptr;
        ui::test::ProcessPending();
        logMonitor_.reset();
        transport_.reset();
        link_.reset();
        sim_.reset();
        ReleaseAutoRestart();
        servicewindow::CloseMainFrame(main_);
        SetFileSubsystem(previous_);
        subsystem_.reset();
        SetReportPresenter(nullptr);
        InstrumentFixture::TearDown();
    }
    template <class Done>
    bool Loop(Done done, std::uint32_t virtualLimit) {
        return linktest::PumpProgramLoop(done, [this](std::uint32_t ms) { Tick(ms); }, virtualLimit, {.realSeconds = 60});
    }
    // A schedule in the template folder: a wait of `seconds`.
    CFileSpec Template(const char* name, int seconds) {
        const CFileSpec spec(CStr::FromUtf8(Path(std::string("ini/service/template/") + name)));
        CScrSample schedule(1, spec, 3, false);
        auto wait = unitsteps::MakeAs<CScrDVLWait>(10);
        wait->waitType = 1;
        wait->seconds.Set(seconds);
        schedule.GetConditions()->GetScript().InsertStep(std::move(wait), 0);
        EXPECT_NE(schedule.SaveAs(CFileSpec()), 0);
        return spec;
    }
    CServiceTestController* Controller(int kind) {
        for (const auto& c : system_->GetControllers())
            if (auto* s = dynamic_cast<CServiceTestController*>(c.get()); s && s->GetKind() == kind) return s;
        return nullptr;
    }
    CServiceTestWizard* Wizard(int kind) { return Controller(kind) ? Controller(kind)->GetServiceTestWizard() : nullptr; }
    // Opens the user-diagnostic window, chooses `script` and reports to a text file.
    void StartUserDiagnostic(const CFileSpec& script) {
        ASSERT_NE(Controller(2), nullptr);
        Command(kB + 12);
        ui::test::ProcessPending();
        CServiceTestWizard* wizard = Wizard(2);
        ASSERT_NE(Controller(2)->GetFrame(), nullptr);
        auto* select = dynamic_cast<CServiceTestSelectSamplesState*>(wizard->GetCurrentState());
        ASSERT_NE(select, nullptr);
        select->OnScriptChanged(script);
        ASSERT_FALSE(select->GetResultFile().IsEmpty());
        result_ = select->GetResultFile();
        wizard->GetReportDest().SetKind(REPORT_DEST_FILE);
        wizard->GetReportDest().SetFileType(REPORT_FILE_TEXT);
        wizard->OnButton(1);
        ui::test::ProcessPending();
        ASSERT_EQ(wizard->GetCurrentIndex(), 2);
    }
    bool RunFinished(int kind) {
        CServiceTestWizard* wizard = Wizard(kind);
        return wizard && wizard->GetAnalysisState() && wizard->GetAnalysisState()->IsFinished();
    }

    ScopedSubsetOptionsRegistry options_;
    ScopedStepRegistries registries_;
    ScopedDataObjectRegistry types_;
    std::unique_ptr<CFileSubsystem> subsystem_;
    CFileSubsystem* previous_ = nullptr;
    std::unique_ptr<servicewindow::MainFrame> main_;
    std::unique_ptr<CDemoPhysical412> sim_;
    std::unique_ptr<CCommDataLink> link_;
    std::unique_ptr<CountingScrTransport> transport_;
    LoopUnitSystem* system_ = nullptr;
    std::unique_ptr<CScrLogMonitor> logMonitor_;
    CFileSpec result_;
    std::vector<std::int32_t> reports_;
};

TEST_F(ServiceTestEndToEnd, AUserDiagnosticRunsIsStoredAndReportedToAFile) {
    const CFileSpec script = Template("leak.KRX-412", 3);
    UnitStarted();
    StartUserDiagnostic(script);
    EXPECT_TRUE(system_->GetConfig()->IsBusy());
    EXPECT_TRUE(IsAutoRestartActive());
    ASSERT_TRUE(Loop([&] { return RunFinished(2); }, 60000));
    EXPECT_EQ(transport_->programs, 1);
    // The numbered result in the user-diagnostic folder holds the run; the template does not.
    EXPECT_EQ(result_.GetFolderPath(), Folder("ini/service/userdiag"));
    CScrSample stored(1, result_, 2, false);
    ASSERT_TRUE(stored.IsOpen());
    EXPECT_FALSE(stored.GetScrCollectedData()->GetStartTime().IsUnset());
    EXPECT_FALSE(stored.GetScrCollectedData()->GetEndTime().IsUnset());
    CScrSample original(1, script, 2, false);
    EXPECT_TRUE(original.GetScrCollectedData()->GetStartTime().IsUnset());
    // Reported to the file destination: the result's report was asked for. The schedule report
    // list holds no report that can run yet, so the report says so and makes no file.
    EXPECT_TRUE(Shown(result_.GetFileName().Str() + u" holds nothing to report."));
    EXPECT_TRUE(reports_.empty());
    // Closing frees the unit and ends the guard.
    Wizard(2)->OnButton(3);
    ui::test::ProcessPending();
    EXPECT_FALSE(system_->GetConfig()->IsBusy());
    EXPECT_FALSE(IsAutoRestartActive());
}

TEST_F(ServiceTestEndToEnd, ARestartedProgramTakesUpTheRunFromItsStateFile) {
    const CFileSpec script = Template("long.KRX-412", 20);
    UnitStarted();
    StartUserDiagnostic(script);
    ASSERT_TRUE(Loop([&] { return sim_->GetRunner().GetStateCode() != 0; }, 10000));
    Tick(3000);
    // The program goes and comes back while the unit goes on with the script.
    system_->Restart(transport_.get());
    ui::test::ProcessPending();
    ASSERT_TRUE(Loop([&] { return Wizard(2)->IsActive(); }, 5000));
    EXPECT_EQ(Wizard(2)->GetCurrentIndex(), 2);
    EXPECT_TRUE(system_->GetConfig()->IsBusy());
    EXPECT_TRUE(IsAutoRestartActive());
    // The restored run is shown at once; nothing was sent again.
    EXPECT_NE(Controller(2)->GetFrame(), nullptr);
    EXPECT_EQ(transport_->programs, 1);
    ASSERT_TRUE(Loop([&] { return RunFinished(2); }, 60000));
    EXPECT_EQ(transport_->programs, 1);
    CScrSample stored(1, result_, 2, false);
    EXPECT_FALSE(stored.GetScrCollectedData()->GetEndTime().IsUnset());
}

TEST_F(ServiceTestEndToEnd, APlanDueAtHalfPastElevenRunsItsScriptsAfterTheQuestionTimesOut) {
    clock.SetWallTime(UtcSeconds(2024, 5, 17, 23, 30));
    auto* seam = dynamic_cast<CScrScheduleDiagnosticSeam*>(system_->GetScheduleData());
    ASSERT_NE(seam, nullptr);
    SScrSchedule& daily = seam->GetData().GetSchedule(CScrScheduleDiagnosticData::kDaily);
    daily.windowStart = UtcSeconds(2020, 3, 4, 22, 0);
    daily.windowEnd = UtcSeconds(2020, 3, 4, 2, 0);
    daily.scripts = {Template("leak.KRX-412", 2), Template("vacuum.KRX-412", 2)};
    UnitStarted();
    ASSERT_TRUE(seam->Save());
    system_->CheckSchedules();
    ASSERT_EQ(CSchedStartOrNotDlg::OpenQuestions().size(), 1u);
    // Nobody answers: after a minute the schedule starts by itself.
    auto* wizard = dynamic_cast<CSchedDiagWizard*>(Wizard(3));
    ASSERT_NE(wizard, nullptr);
    ASSERT_TRUE(Loop([&] { return wizard->IsActive(); }, 61000));
    ui::test::ProcessPending();
    EXPECT_TRUE(CSchedStartOrNotDlg::OpenQuestions().empty());
    EXPECT_NE(Controller(3)->GetFrame(), nullptr);
    EXPECT_TRUE(system_->GetConfig()->IsBusy());
    // Both results run one after the other, then the run closes and frees the unit.
    ASSERT_TRUE(Loop([&] { return wizard->GetCurrentIndex() == -1; }, 60000));
    EXPECT_EQ(transport_->programs, 2);
    EXPECT_FALSE(system_->GetConfig()->IsBusy());
    const CStr folder = CScrScheduleDiagnosticData::GetResultFolder(CScrScheduleDiagnosticData::kDaily);
    int results = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder.ToUtf8()))) {
        if (!ScheduleFileMatches(CFileSpec(CStr::FromUtf8(entry.path().string())), u"*.KRX")) continue;
        ++results;
        CScrSample stored(1, CFileSpec(CStr::FromUtf8(entry.path().string())), 2, false);
        EXPECT_FALSE(stored.GetScrCollectedData()->GetEndTime().IsUnset()) << entry.path();
    }
    EXPECT_EQ(results, 2);
    // Started in this window: not offered again after its run.
    system_->CheckSchedules();
    EXPECT_TRUE(CSchedStartOrNotDlg::OpenQuestions().empty());
}

} // namespace
