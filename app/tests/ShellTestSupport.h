#pragma once
// Shared pieces of the shell's tests: a message-log sink that keeps what it was asked to show,
// a fresh folder per test holding both registry roots and an .INI folder, the real defaults
// over it, a small sample document, and an application whose log sink and crash handler stay
// in the test.

#include "app/mainframe/CMainFrameBase.h"
#include "editor/CVHMenu.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/IEditorContainer.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKit.h"
#include "app/shell/CDVLApp.h"
#include "app/shell/CDefaultsAdapter.h"
#include "app/shell/IAppDefaults.h"
#include "app/shell/ShellHooks.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CDefaults.h"
#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/Registry.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class CKeepingLogSink : public CLogUIInterface {
public:
    explicit CKeepingLogSink(std::vector<std::u16string>* shown) : shown_(shown) {}
    bool Open() override { return true; }
    bool OpenDatabase() override { return true; }
    std::vector<SLogEntry> Query(const CStr&, std::int64_t, std::int64_t, const std::vector<std::int32_t>&) override {
        return {};
    }
    bool WasClosedAbnormally() override { return false; }
    bool RecordEntry(const SLogEntry&) override { return true; }
    SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window*) override {
        if (shown_) shown_->push_back(entry.text.Str());
        return kAnswerFirst;
    }

private:
    std::vector<std::u16string>* shown_;
};

// A fresh folder per test, removed afterwards.
class CTempFolder {
public:
    CTempFolder() {
        path_ = sys::MakeTempFolder({}, "dravelin-shell-");
        if (!path_.empty()) path_.pop_back();  // the trailing "/"
    }
    ~CTempFolder() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Both registry roots in files of `folder` for the scope's lifetime.
class CScopedRegistry {
public:
    explicit CScopedRegistry(const std::string& folder) {
        setenv("DRAVELIN_REGISTRY_USER", (folder + "/user.reg").c_str(), 1);
        setenv("DRAVELIN_REGISTRY_MACHINE", (folder + "/machine.reg").c_str(), 1);
    }
    ~CScopedRegistry() {
        unsetenv("DRAVELIN_REGISTRY_USER");
        unsetenv("DRAVELIN_REGISTRY_MACHINE");
    }
    CScopedRegistry(const CScopedRegistry&) = delete;
    CScopedRegistry& operator=(const CScopedRegistry&) = delete;
};

// The test executable stands for the program: its .INI is "<its base name>.ini".
inline CFileSpec RunningProgramSpec() { return CFileSpec(CStr::FromUtf8(sys::ProgramFolder() + sys::ProgramBaseName())); }

// Records `iniFolder` as the .INI folder of `program` under `root`, as an installation would.
// The program itself never writes the machine root, so its file is written as the user root's.
inline void RecordIniFolder(sys::RegistryRoot root, const CFileSpec& program, const std::string& iniFolder) {
    const std::string userFile = sys::RegistryFile(sys::RegistryRoot::CurrentUser);
    if (root == sys::RegistryRoot::LocalMachine)
        setenv("DRAVELIN_REGISTRY_USER", sys::RegistryFile(root).c_str(), 1);
    ASSERT_TRUE(sys::RegistryWriteString(sys::RegistryRoot::CurrentUser, IniRegistryKey(program).Str(),
                                         program.GetFolderPath().Str(), CStr::FromUtf8(iniFolder + "/").Str()));
    setenv("DRAVELIN_REGISTRY_USER", userFile.c_str(), 1);
}

// The real defaults of a program named "Dravelin" in the folder of `iniPath`, which is made
// when missing and, when `recorded`, recorded per user (else the defaults ask for it); counts
// the main frame's calls on the way through.
class CTestDefaults : public CDefaultsAdapter {
public:
    explicit CTestDefaults(const std::string& iniPath, bool recorded = true) : CTestDefaults(Prepare(iniPath, recorded)) {}
    void SaveUnitSelections() override {
        ++saves;
        CDefaultsAdapter::SaveUnitSelections();
    }
    void OnServiceModeTimer() override {
        ++ticks;
        CDefaultsAdapter::OnServiceModeTimer();
    }
    int saves = 0;
    int ticks = 0;

private:
    struct SPrepared {
        CFileSpec program;
        std::unique_ptr<CScopedRegistry> registry;
    };
    explicit CTestDefaults(SPrepared prepared) : CDefaultsAdapter(prepared.program), registry_(std::move(prepared.registry)) {}
    static SPrepared Prepare(const std::string& iniPath, bool recorded) {
        const std::string folder = std::filesystem::path(iniPath).parent_path().string();
        if (!std::filesystem::exists(iniPath)) std::ofstream(iniPath) << "";
        SPrepared prepared{CFileSpec(CStr::FromUtf8(folder + "/Dravelin")), std::make_unique<CScopedRegistry>(folder)};
        if (recorded) RecordIniFolder(sys::RegistryRoot::CurrentUser, prepared.program, folder);
        return prepared;
    }
    std::unique_ptr<CScopedRegistry> registry_;
};

// A sample document whose body is one byte string, section 300.
class CTestSample : public CCoordSubset {
public:
    CTestSample(const CFileSpec& spec, std::int32_t mode) : CCoordSubset(spec, mode, 0) {}
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override { body.clear(); }
    bool ReadBody(std::istream& in) override {
        std::uint32_t n = 0;
        return ReadLE(in, n) && ReadBytesBounded(in, n, body);
    }
    bool WriteBody(std::ostream& out) const override {
        WriteLE(out, static_cast<std::uint32_t>(body.size()));
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        return bool(out);
    }
    std::string body;
};

// The product's application with the real defaults and file subsystem; its messages shown
// through the log are kept, and no crash handler is installed in the test process.
class CTestApp : public CDVLApp {
public:
    std::unique_ptr<IAppFileSubsystem> CreateFileSubsystem() override {
        return makeFileSubsystem ? CDVLApp::CreateFileSubsystem() : nullptr;
    }
    std::unique_ptr<CLogUIInterface> MakeLogUI() override { return std::make_unique<CKeepingLogSink>(&shown); }
    void InstallCrashHandler() override {}

    bool makeFileSubsystem = true;
    std::vector<std::u16string> shown;  // texts shown through the message log
};

// Lock files of the test in their own folder.
class CScopedLockFolder {
public:
    explicit CScopedLockFolder(const std::string& folder) { setenv("DRAVELIN_LOCK_DIR", folder.c_str(), 1); }
    ~CScopedLockFolder() { unsetenv("DRAVELIN_LOCK_DIR"); }
};

// The program's main frame (menu 128) made, shown and set as the application's main window, as
// the document commands find it; `previousMain` keeps the window to give back on closing.
inline void OpenProgramMainFrame(std::unique_ptr<CMainFrameBase>& frame, CVHMenu& menu, ui::HWND& previousMain) {
    frame = std::make_unique<CMainFrameBase>(201, nullptr);
    ASSERT_TRUE(frame->LoadFrame(128, 0x00CF8000));
    menu.LoadMenu(128);
    frame->ReplaceMenu(&menu);
    previousMain = ui::Application::Instance().GetMainWindow();
    ui::Application::Instance().SetMainWindow(frame->GetHandle());
    ASSERT_EQ(frame->OnPostCreate(), 1);
    frame->ShowWindow(ui::SW_SHOW);
}

// Its documents closed unchanged, then the frame; the main window given back.
inline void CloseProgramMainFrame(std::unique_ptr<CMainFrameBase>& frame, ui::HWND previousMain) {
    if (frame) {
        for (IEditorContainer* c : std::vector<IEditorContainer*>(frame->GetContainers())) {
            if (auto* container = dynamic_cast<CContainer*>(c)) container->SetModified(false);
            c->CloseFrame(0);
        }
        ui::test::ProcessPending();
        if (frame->Exists()) frame->SetMenu(nullptr);
        frame.reset();
    }
    ui::Application::Instance().SetMainWindow(previousMain);
}
