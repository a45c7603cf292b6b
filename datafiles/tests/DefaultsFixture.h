#pragma once
// A program folder, an .INI folder and both registry roots in a fresh temporary folder, with
// the option flags, the defaults and the modal interactions of the test kept to the test.

#include "datafiles/CDefaults.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/Registry.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKitGTest.h"
#include "platform/sys/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

class DefaultsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        ui::Application::Instance();
        std::string made = sys::MakeTempFolder({}, "defaults-");
        ASSERT_FALSE(made.empty());
        made.pop_back();  // the trailing "/"
        root_ = made;
        fs::create_directories(root_ / "prog");
        fs::create_directories(root_ / "ini");
        ::setenv("DRAVELIN_REGISTRY_USER", (root_ / "user.reg").c_str(), 1);
        ::setenv("DRAVELIN_REGISTRY_MACHINE", (root_ / "machine.reg").c_str(), 1);
        program_ = CFileSpec(CStr::FromUtf8((root_ / "prog" / "dravelin").string()));
    }
    void TearDown() override {
        scoped_.reset();
        defaults_.reset();
        ::unsetenv("DRAVELIN_REGISTRY_USER");
        ::unsetenv("DRAVELIN_REGISTRY_MACHINE");
        std::filesystem::remove_all(root_);
    }

    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
    CStr Folder(const std::string& relative) const { return CStr::FromUtf8((root_ / relative).string() + "/"); }
    void WriteIni(const std::string& text, const std::string& folder = "ini") {
        std::ofstream(root_ / folder / "dravelin.ini") << text;
    }
    // Records the .INI folder for this program under a registry root.
    void Record(sys::RegistryRoot root, const std::string& folder) {
        const std::string file = sys::RegistryFile(root);
        std::string key = IniRegistryKey(program_).ToUtf8();
        key.pop_back();  // the store keeps key paths without their closing separator
        std::ofstream(file, std::ios::app) << "[" << key << "]\nv"
                                           << program_.GetFolderPath().ToUtf8() << "=\"" << (root_ / folder).string() << "/\"\n";
    }
    CDefaults& MakeDefaults() {
        scoped_.reset();
        defaults_ = std::make_unique<CDefaults>(program_);
        return *defaults_;
    }
    // The .INI recorded per user and a valid defaults object in force.
    CDefaults& ValidDefaults(const std::string& ini = "[private]\n") {
        WriteIni(ini);
        Record(sys::RegistryRoot::CurrentUser, "ini");
        CDefaults& defaults = MakeDefaults();
        EXPECT_TRUE(defaults.IsValid());
        scoped_ = std::make_unique<CScopedDefaults>(&defaults);
        return defaults;
    }

    std::filesystem::path root_;
    CFileSpec program_;
    CScopedOptionFlags flags_;
    ScopedMessageLog log_;  // messages wait in its queue: no log window in these tests
    ui::test::ModalScript script_{ui::test::FailTest};
    std::unique_ptr<CDefaults> defaults_;
    std::unique_ptr<CScopedDefaults> scoped_;
};
