/*
 * Brings up simulated unit 1 the way the program does and gives tests short ways to reach its
 * parts. SetUp registers messages, options and the sample type; Start then writes settings and a
 * firmware image, shows a main window and pumps the loop until the unit's controller exists. From
 * there RunsMainFrame passes menu commands, start-up messages and link messages on, while
 * RunsEventLog gathers the controller's log texts for Has to search. System, Controller, Config,
 * Sim and Code look the unit up anew on each call, so the last four need a completed Start.
 * TearDown calls Stop before the file manager goes.
 */
#pragma once
// The program's own start-up of a simulated unit (unit 1) under a main window with the test menu,
// run in the program's loop with a stepped clock, for the degas-run tests that go through the
// program: the controller comes with the unit, its wizards open from the unit's menu.

#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/SectionFixture.h"
#include "degas/CDravelinChain.h"
#include "degas/CInstConfig412.h"
#include "degas/CInstInit412.h"
#include "degas/CInstrumentDVL.h"
#include "degas/CInstrumentSystem412.h"
#include "degas/UnitMessages.h"
#include "degas/editors/DegasUnitLookup.h"
#include "degas/runs/CDegasSystem412.h"
#include "degas/runs/DegasRunData.h"
#include "degas/runs/NEvacBackfillCond.h"
#include "degas/tests/DegasRunsFixture.h"
#include "degas/views/CDVLStatusView.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CInstrumentSimpleController.h"
#include "instrument/startup/CInstInitStartup.h"
#include "link/simulator/CDemoPhysical412.h"
#include "link/tests/ProgramLoopFixture.h"
#include "logging/instlog/AutoRestart.h"
#include "logging/instlog/CInstLog.h"
#include "degas/runs/NEvacBackfillWizard.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/wizard/CWizzardView.h"
#include "instrument/CWizConfMon.h"
#include "instrument/CWizConfMonWizard.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/TestKit.h"

#include <gtest/gtest.h>

#include <fstream>

namespace degas_program_test {

using degas_runs_test::RunSample;

class RunsMainFrame : public ui::MdiFrameWindow {
public:
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
        CVHMenu* menu = CVHMenu::FromWindow(*this);
        // A zero lParam marks a menu or accelerator command; notifications from child controls
        // carry the control's handle there and fall through to the base class.
        if (menu && msg == ui::WM_COMMAND && lParam == 0 && ui::LoWord(wParam) != 0) {
            commands.push_back(ui::LoWord(wParam));
            menu->FireCommand(this, ui::LoWord(wParam), 0, nullptr);
            return 0;
        }
        // The message number carries the start-up index as an offset from 1334: 1334 runs index 0,
        // 1336 runs index 2, and 1344 is the last one accepted, index 10.
        if (msg >= 1334 && msg <= 1344) {
            RunPendingStartup(static_cast<int>(msg) - 1334);
            return 0;
        }
        if (linktest::RouteLocalLinkMessage(msg, lParam)) return 0;
        return ui::MdiFrameWindow::WindowProc(msg, wParam, lParam);
    }
    std::vector<unsigned> commands;
};

class RunsEventLog : public NInstLog::CObserver {
public:
    void OnEvent(const NInstLog::SEvent& e, bool) override { texts.push_back(e.text.ToUtf8()); }
    std::vector<std::string> texts;
};

class DegasRunEndToEnd : public instrument_test::InstrumentFixture {
protected:
    void SetUp() override {
        InstrumentFixture::SetUp();
        RegisterUnitMessages();
        InstallUnitStartup();
        manager = CFileManager::CreateInstance(u"Dravelin");
        manager->SetApplicationItems({{0, u"Dravelin", 2}});
        RegisterAllSubsetOptions();
        GetUnitSelectionAbsTemp()->SelectByLabel(CStr(res::IDS_UNIT_CELSIUS));
        GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
        RegisterDataObjectType(300, [](const CFileSpec& spec, std::int32_t mode) -> CCoordSubset* {
            auto* s = new RunSample(spec, mode);
            s->Reload();
            return s;
        }, 3);
    }
    void TearDown() override {
        Stop();
        ReleaseAutoRestart();
        CFileManager::DeleteInstance();
        InstrumentFixture::TearDown();
    }
    // The order matters: the observer leaves the log while the controller still exists, and units
    // still starting are dropped before the finished ones are shut down. The checks on System(0)
    // and mdi let this run after a Start that stopped halfway.
    void Stop() {
        if (System(0) && System(0)->GetDegasSystem() && System(0)->GetDegasSystem()->GetInstLog())
            System(0)->GetDegasSystem()->GetInstLog()->RemoveObserver(&events);
        AbandonStartingUnits();
        ShutDownAllUnits();
        DeleteRemovedSystems();
        DestroyChain();
        GetInitStartupType(1).ClearPending();
        ChainHooks() = SChainHooks{};
        InstallDegasUnitLookup(nullptr);
        if (mdi) {
            // The menu is detached first because destroying a window also destroys the menu
            // attached to it, and this menu belongs to the fixture.
            mdi->SetMenu(nullptr);
            ui::Application::Instance().SetMainWindow(0);
            mdi.reset();
        }
    }
    // Starts the program's unit 1 (simulated) and waits for its degas controller.
    void Start() {
        ValidDefaults("[private]\nDravelins=1\n[Dravelin 1]\nSerial=DEMO-1\n");
        InstallUnitStartup();
        mdi = std::make_unique<RunsMainFrame>();
        // A failed ASSERT leaves only Start, not the test that called it, so the test body goes on
        // with whatever had been set up.
        ASSERT_TRUE(mdi->CreateFrame(u"Main", {10, 10, 1210, 910}));
        if (!menu.GetHandle()) {
            ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
        }
        ASSERT_TRUE(mdi->SetMenu(&menu));
        ui::Application::Instance().SetMainWindow(mdi->GetHandle());
        auto config = MakeUnitConfiguration(1);
        std::filesystem::create_directories(config->GetHardwareFolder().ToUtf8());
        std::vector<std::uint8_t> image(4000, 0x5A);
        // The long at offset 8 is an address 100 bytes past the image base, so it points inside
        // the 4000 bytes written below.
        WriteLong(image.data() + 8, CInstInitStartup::kImageBase + 100);
        const std::string path = config->GetFirmwareImage().GetFullPath().ToUtf8();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), 4000);
        mdi->ShowWindow(ui::SW_SHOW);
        GetChain();
        // The limit is stepped time, not real time: 120000 ms at the default 100 ms is about 1200
        // steps. On failure the next line prints whether the system existed and whether the unit
        // was still starting.
        const bool up = Loop([&] { return System(0) && System(0)->GetDegasSystem(); }, 120000);
        ASSERT_TRUE(up) << (System(0) != nullptr) << " " << (FindStartingUnit(1) != nullptr);
        // Events logged before this point are not in `events`; Has sees only what follows.
        Controller()->GetInstLog()->AddObserver(&events);
        // The unit's first status report (every port told once) before anything starts.
        ASSERT_TRUE(Loop([&] { return !System(0)->GetUnit()->GetOperationSource()->GetEventText(5).IsEmpty(); }, 5000));
    }
    template <class Done>
    bool Loop(Done done, std::uint32_t virtualLimit, std::uint32_t step = 100) {
        return linktest::PumpProgramLoop(done, [this](std::uint32_t ms) { Tick(ms); }, virtualLimit,
                                         {.step = step, .realSeconds = 60});
    }
    CInstrumentSystem412* System(int index) { return dynamic_cast<CInstrumentSystem412*>(GetInitStartupType(1).GetSystem(index)); }
    CDegasSystem412* Controller() { return System(0)->GetDegasSystem(); }
    CInstConfig412& Config() { return *System(0)->GetUnitConfig(); }
    CDemoPhysical412& Sim() { return *dynamic_cast<CDemoPhysical412*>(System(0)->GetStartup()->GetPhysical()); }
    std::int32_t Code(int port) { return System(0)->GetUnit()->GetOperationSource()->GetStatus().ports[static_cast<std::size_t>(port)].eventCode; }
    // `edit` runs after the evacuation time is set to 1, so it can replace that value. Attribute 3
    // is written as "8"; the wizard tests write "32" to have a sample refused and read "64" after
    // a finished run.
    std::filesystem::path Sample(const std::string& name, const std::function<void(CDegasCond&)>& edit = {}) {
        const auto p = std::filesystem::path(Path("data")) / name;
        std::filesystem::create_directories(p.parent_path());
        CSubsetFile f(Spec(p), Key(p), 2);
        BytesSection sample(300, "");
        EXPECT_TRUE(f.WriteSubset(sample));
        CDegasCond cond(CFileSpec(), 0, CDegasCond::kSampleSectionId);
        cond.m_evacTime.Set(1);
        if (edit) edit(cond);
        EXPECT_TRUE(f.WriteSubset(cond));
        f.SetAttribute(0, u"Dravelin");
        f.SetAttribute(3, u"8");
        EXPECT_TRUE(f.WriteAttributes());
        return p;
    }
    // The port counts from 0, while messages and file names count from 1: StartOn(1, r2) runs on
    // what the user sees as port 2.
    void StartOn(int port, const std::filesystem::path& file) {
        DegasPortConditions entries;
        entries[static_cast<std::size_t>(port)] = std::make_shared<CDegasCond>(Spec(file), 2, CDegasCond::kSampleSectionId);
        Controller()->StartDegas(entries, false);
    }
    // Matches a part of a text among the events kept since Start. Nothing is cleared in between,
    // so an earlier run's text also satisfies a later wait.
    bool Has(const std::string& part) const {
        for (const auto& t : events.texts)
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    // As members, these scopes are set up before SetUp registers anything and end only after
    // TearDown has run.
    ScopedSubsetOptionsRegistry options;
    ScopedDataObjectRegistry registry;
    ScopedUnitChoices unitChoices;
    CFileManager* manager = nullptr;
    std::unique_ptr<RunsMainFrame> mdi;
    RunsEventLog events;
};

} // namespace degas_program_test
