#pragma once
// Shared pieces of the shell's tests: a message-log sink that keeps what it was asked to show,
// defaults over a .INI file in a fresh folder, and an application whose defaults, file subsystem
// and crash handler a test chooses.

#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/CDVLApp.h"
#include "app/shell/IAppDefaults.h"
#include "app/shell/ShellHooks.h"
#include "foundation/LogDispatch.h"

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
    void RecordEntry(const SLogEntry&) override {}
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
        std::string pattern = (std::filesystem::temp_directory_path() / "dravelin-shell-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~CTempFolder() { std::filesystem::remove_all(path_); }
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

class CTestDefaults : public IAppDefaults {
public:
    CTestDefaults(std::string iniPath, bool valid) : ini_(CStr::FromUtf8(iniPath)), valid_(valid) {}
    bool IsValid() const override { return valid_; }
    CFileSpec GetIniSpec() const override { return ini_; }
    CFileSpec GetIniFolder() const override { return CFileSpec(ini_.GetFolderPath()); }
    CFileSpec GetDefaultDocumentSpec() const override {
        CFileSpec spec(ini_.GetFolderPath());
        spec.SetFileName(CStr(u"Dravelin.SMP"));
        return spec;
    }
    void SaveUnitSelections() override { ++saves; }
    void OnServiceModeTimer() override { ++ticks; }
    int saves = 0;
    int ticks = 0;

private:
    CFileSpec ini_;
    bool valid_;
};

class CTestFileSubsystem : public IAppFileSubsystem {
public:
    bool OpenDefaultDocuments(CBaseApp&) override { return opens; }
    int GetLastOpenError() const override { return lastError; }
    bool opens = true;
    int lastError = 0;
};

class CTestApp : public CDVLApp {
public:
    explicit CTestApp(std::string iniPath) : iniPath_(std::move(iniPath)) {}
    std::unique_ptr<IAppDefaults> CreateDefaults() override {
        auto d = std::make_unique<CTestDefaults>(iniPath_, defaultsValid);
        defaults = d.get();
        return d;
    }
    std::unique_ptr<IAppFileSubsystem> CreateFileSubsystem() override {
        if (!makeFileSubsystem) return nullptr;
        auto f = std::make_unique<CTestFileSubsystem>();
        f->opens = documentsOpen;
        f->lastError = lastOpenError;
        return f;
    }
    std::unique_ptr<CLogUIInterface> MakeLogUI() override { return std::make_unique<CKeepingLogSink>(&shown); }
    void InstallCrashHandler() override {}

    bool defaultsValid = true;
    bool makeFileSubsystem = true;
    bool documentsOpen = true;
    int lastOpenError = 0;
    CTestDefaults* defaults = nullptr;
    std::vector<std::u16string> shown;  // texts shown through the message log

private:
    std::string iniPath_;
};

// Lock files of the test in their own folder.
class CScopedLockFolder {
public:
    explicit CScopedLockFolder(const std::string& folder) { setenv("DRAVELIN_LOCK_DIR", folder.c_str(), 1); }
    ~CScopedLockFolder() { unsetenv("DRAVELIN_LOCK_DIR"); }
};
