#pragma once
// A program start on a fresh settings folder in a temporary folder: the README's folders, a
// settings file of the given text, the registry pointing at it and the program's own hooks
// installed. Any message box fails the test.

#include "app/shell/ModalMessagePresenter.h"
#include "app/shell/ShellHooks.h"
#include "app/tests/ShellTestSupport.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "instrument/CInitStartupType.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKitGTest.h"
#include "program/InstallSubsystems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

// The program's exit stops the process's one Python worker for good (a real exit ends the
// process next); a test's exit leaves it running for the tests after it in the same process.
inline void KeepPythonWorkerAtExit() {
    ShellHooks().stopStartupWorker = [] { GetInitStartupType(0).ClearPending(); };
}

// A program whose questions come up as its message boxes, as in the program itself, for a road
// test to answer by their shown buttons; its other messages are kept in `shown`.
class CAskingLogSink : public CKeepingLogSink {
public:
    explicit CAskingLogSink(std::vector<std::u16string>* shown) : CKeepingLogSink(shown), m_present(MakeModalMessagePresenter()) {}
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window* owner) override {
        if (entry.kind == ELogKind::YesNo || entry.kind == ELogKind::YesNoCancel || entry.kind == ELogKind::OkCancel)
            return m_present(entry, owner);
        return CKeepingLogSink::ShowEntry(entry, owner);
    }

private:
    MessageBoxPresenter m_present;
};

class CAskingApp : public CTestApp {
public:
    std::unique_ptr<CLogUIInterface> MakeLogUI() override { return std::make_unique<CAskingLogSink>(&shown); }
};

class ProgramStartFixture : public ::testing::Test {
protected:
    enum class EUnits { kNone, kStart };

    // `settings` is the settings file's text ("{ini}" in it stands for the settings folder),
    // `folders` more folders to make beside it; with kNone no unit opens and no pending start-up
    // work runs.
    explicit ProgramStartFixture(const std::string& settings = "[private]\n",
                                 std::initializer_list<const char*> folders = {}, EUnits units = EUnits::kNone) {
        ui::Application::Instance();
        CMainFrameBase::ResetClosing();
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries", "scripts"})
            std::filesystem::create_directories(IniFolder() + "/" + sub);
        for (const char* sub : folders) std::filesystem::create_directories(IniFolder() + "/" + sub);
        std::string text = settings;
        for (auto at = text.find("{ini}"); at != std::string::npos; at = text.find("{ini}", at))
            text.replace(at, 5, IniFolder());
        std::ofstream(IniFolder() + "/" + sys::ProgramBaseName() + ".ini") << text;
        RecordIniFolder(sys::RegistryRoot::CurrentUser, RunningProgramSpec(), IniFolder());
        // The scoped hooks start empty: the program's own, then a test's quiet ones.
        InstallSubsystems();
        KeepPythonWorkerAtExit();
        ShellHooks().showSplash = [] {};
        if (units == EUnits::kNone) {
            ShellHooks().openInstruments = [] {};
            ShellHooks().runPendingStartup = nullptr;
        }
    }
    ~ProgramStartFixture() override { CMainFrameBase::ResetClosing(); }

    std::string IniFolder() const { return folder.File("ini"); }

    // The adsorptive library the build writes, copied into "param" as the README does.
    void CopyAdsorptiveLibrary() const {
        for (const char* gas : {"N2.ADP", "Ar.ADP"}) {
            const std::filesystem::path library = sys::ProgramFolder() + "adsorptives/" + gas;
            ASSERT_TRUE(std::filesystem::exists(library)) << library;
            std::filesystem::copy_file(library, IniFolder() + "/param/" + gas);
        }
    }

    CTempFolder folder;
    CScopedRegistry registry{folder.Path()};
    CScopedLockFolder locks{folder.Path()};
    CScopedOptionFlags flags;
    // The app installs its own message log; it must not outlive the app for the tests that follow.
    ScopedMessageLog log;
    ScopedShellHooks hooks;
    ui::test::ModalScript script{ui::test::FailTest};
};
