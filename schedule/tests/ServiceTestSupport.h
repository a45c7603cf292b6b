/*
 * Sets up everything a service-test wizard needs to run against scripted answers instead of a
 * unit. SetUp creates the folders, installs a file subsystem in place of the current one and
 * registers the test steps, so a test may make its wizard right away. The test then scripts the
 * unit with Status, writes schedule files with Schedule, and reads the effects back through Sent
 * and Logged. OpenWindow hosts a wizard in a child window that shares the fixture's configuration
 * and log. TearDown takes windows down first, then the subsystem, then the base fixture.
 */
#pragma once
// Service-test wizards in tests: the run fixture with the program's folders (service, template,
// user diagnostics), the test step family of kind 1, schedule files with steps, and a unit
// window that hosts a wizard with its header, buttons and page.

#include "datafiles/CFileSubsystem.h"
#include "datafiles/DataObjectRegistry.h"
#include "editor/wizard/CWizardFrameBase.h"
#include "editor/wizard/CWizardHeader.h"
#include "editor/wizard/CWizzardHandler.h"
#include "editor/wizard/CWizzardView.h"
#include "logging/instlog/CInstLog.h"
#include "logging/instlog/CInstLogConfig.h"
#include "platform/ui/MdiFrameWindow.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrSample.h"
#include "schedule/tests/RunTestSupport.h"
#include "schedule/tests/TestSteps.h"

#include <filesystem>
#include <memory>
#include <string>

namespace sttest {

// Keeps the texts in order of arrival for Logged to search; the flag passed with each event is
// ignored. The log gets its plain address, so it must live as long as events can arrive.
class LoggedEvents : public NInstLog::CObserver {
public:
    void OnEvent(const NInstLog::SEvent& event, bool) override { texts.push_back(event.text); }
    std::vector<CStr> texts;
};

// A unit window with the wizard's header, button row and page, as the service-test window has.
class WizardWindow : public CWizardFrameBase {
public:
    // The wizard is held by plain pointer and not deleted here, so the caller keeps it alive while
    // the window uses it.
    WizardWindow(CWizzardHandler* wizard, std::shared_ptr<CInstConfigBase> config, std::shared_ptr<CInstLog> log)
        : wizard(wizard), config(std::move(config)), log(std::move(log)) {
        AddEntry(u"Test", 0, 1);
    }
    bool CreateContent() override {
        SetHeaderView(new CWizardHeader(this, config, log));
        SetButtonView(wizard->CreateButtonView(this));
        SelectEntry(0);
        return true;
    }
    CVHFrameInterface* CreateEntryView(int) override { return wizard->CreateView(this); }
    // Null when the header view is absent or of another type, so check it before use.
    CWizardHeader* Header() { return dynamic_cast<CWizardHeader*>(GetHeaderView()); }

    CWizzardHandler* wizard;
    std::shared_ptr<CInstConfigBase> config;
    std::shared_ptr<CInstLog> log;
};

class ServiceTestFixture : public runtest::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries"})
            std::filesystem::create_directories(root_ / "ini" / sub);
        subsystem = std::make_unique<CFileSubsystem>(u"Dravelin");
        subsystem->BuildDirectoryInfos();
        // The subsystem in use before is remembered, because the setting is global and TearDown
        // must put it back.
        previousSubsystem = SetFileSubsystem(subsystem.get());
        CFileManager::GetInstance()->RegisterApplicationName(1620, u"Dravelin");
        teststeps::RegisterTestSteps();
        log = std::make_shared<CInstLog>(std::make_shared<CInstLogConfig>(nullptr));
        log->AddObserver(&events);
    }
    void TearDown() override {
        window.reset();
        if (main.GetHandle()) {
            // The application forgets the main window before it is destroyed, so it never holds a
            // dead handle.
            ui::Application::Instance().SetMainWindow(0);
            main.DestroyWindow();
        }
        // The global pointer is switched back before the reset; the other way round it would
        // dangle for a moment.
        SetFileSubsystem(previousSubsystem);
        subsystem.reset();
        RunFixture::TearDown();
    }
    CFileSpec File(const std::string& relative) const { return CFileSpec(CStr::FromUtf8(DefaultsFixture::Path(relative))); }
    // A schedule of `steps` text steps and `sets` recording starts of different names.
    CFileSpec Schedule(const std::string& relative, int steps, int sets = 0) {
        // Each step goes in at the current step count, which is the end, so the starts precede the
        // text steps: with steps 2 and sets 1 the script is "set0", "step", "step".
        const CFileSpec spec = File(relative);
        CScrSample schedule(1, spec, VHI_EXCLUSIVE, false);
        CScrAnlScript& script = schedule.GetConditions()->GetScript();
        for (int i = 0; i < sets; ++i) {
            auto start = std::make_unique<teststeps::RecordStart>(CStr::FromUtf8("set" + std::to_string(i)));
            // Attached before the move, since `start` is empty afterwards.
            start->AttachData(script.GetDataSets());
            script.InsertStep(std::move(start), script.GetStepCount());
        }
        for (int i = 0; i < steps; ++i)
            script.InsertStep(std::make_unique<teststeps::TextStep>(u"step"), script.GetStepCount());
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(schedule.SaveAs(CFileSpec()));
        return spec;
    }
    void Status(std::uint8_t state) {
        runtest::SStatus s;
        s.state = state;
        transport.Answer(11, runtest::StatusBytes(s));
    }
    int Sent(std::uint8_t id) const {
        int n = 0;
        // Each comparison adds 0 or 1. Nothing here resets the list, so the count covers the
        // transport's whole life.
        for (const auto& s : transport.sent) n += s.id == id;
        return n;
    }
    bool Logged(std::u16string_view part) const {
        for (const CStr& text : events.texts)
            if (text.Str().find(part) != std::u16string::npos) return true;
        return false;
    }
    // The unit window for `wizard`, under a main window.
    void OpenWindow(CWizzardHandler* wizard) {
        // The main frame is made once and reused; a further call only replaces the unit window. A
        // failed ASSERT leaves just this function, and the test goes on.
        if (!main.GetHandle()) {
            ASSERT_TRUE(main.CreateFrame(u"Station", {0, 0, 1000, 700}));
            ui::Application::Instance().SetMainWindow(main.GetHandle());
        }
        window = std::make_unique<WizardWindow>(wizard, config, log);
        ASSERT_TRUE(window->CreateChildFrame({0, 0, 800, 565}));
    }

    runtest::RecordingScrTransport transport;
    ScopedStepRegistries registries;
    ScopedDataObjectRegistry types;
    std::unique_ptr<CFileSubsystem> subsystem;
    CFileSubsystem* previousSubsystem = nullptr;
    std::shared_ptr<CInstLog> log;
    LoggedEvents events;
    ui::MdiFrameWindow main;
    std::unique_ptr<WizardWindow> window;
};

} // namespace sttest
