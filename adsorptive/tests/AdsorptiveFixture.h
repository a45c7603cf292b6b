#pragma once
// Adsorptive documents in a sandbox: a settings folder with its folders (the adsorptive
// library is the folder of directory kind 7, "ini/param"), the file manager, the file
// subsystem, and fresh feature-set and data-object registries.

#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "datafiles/tests/DefaultsFixture.h"

#include <filesystem>
#include <initializer_list>
#include <memory>

class AdsorptiveFixture : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        for (const char* sub : {"data", "param", "service/userdiag", "service/template", "Libraries", "scripts"})
            std::filesystem::create_directories(root_ / "ini" / sub);
        ValidDefaults();
        // The file subsystem makes the file manager.
        files = std::make_unique<CFileSubsystem>(u"Dravelin");
        files->BuildDirectoryInfos();
        manager = CFileManager::GetInstance();
        manager->SetApplicationItems({{0, u"Dravelin", 2}});
        manager->RegisterApplicationName(320, u"Dravelin");
        RegisterAllSubsetOptions();
        scopedFiles = std::make_unique<CScopedFileSubsystem>(files.get());
    }
    void TearDown() override {
        scopedFiles.reset();
        files.reset();
        CFileManager::DeleteInstance();
        DefaultsFixture::TearDown();
    }
    // Registers a feature set with exactly the given features on and selects it; objects made
    // afterwards without a file of their own take it.
    static void UseFeatures(const char16_t* name, std::initializer_list<std::int32_t> on) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : on) set->options[id] = 1;
        RegisterSubsetOptions(name, set);
        SelectFeatureSet(name);
    }
    std::filesystem::path Library() const { return root_ / "ini" / "param"; }
    std::filesystem::path Data() const { return root_ / "ini" / "data"; }

    ScopedSubsetOptionsRegistry options;
    ScopedDataObjectRegistry types;
    CFileManager* manager = nullptr;
    std::unique_ptr<CFileSubsystem> files;
    std::unique_ptr<CScopedFileSubsystem> scopedFiles;
};
