#pragma once
// The sample's editors in a sandbox: the settings folder with its document folders, the file
// manager and file subsystem, files listed by their real attributes, a main frame that records
// modeless panes, a scripted message log, the sample file's document types and a chosen
// feature set.

#include "editor/tests/FileComboWindowTestSupport.h"

#include "datafiles/DataObjectRegistry.h"
#include "editor/containers/CVHEditor.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/CUnitSelection.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/TestKit.h"
#include "sample/ApplicationFeatureSets.h"
#include "sample/CSampleTube.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>

class SampleEditorsFixture : public FileComboWindowTest {
protected:
    void SetUp() override {
        frameRect = {0, 0, 1000, 760};
        FileComboWindowTest::SetUp();
        CGasAdsCollectedData::ResetIniCache();
        manager_->RegisterApplicationName(300, u"Dravelin");
        RegisterGasAdsSampleFactories({});
    }
    void TearDown() override {
        container.reset();
        ui::test::ProcessPending();
        if (defaults_ && defaults_->IsServiceMode()) defaults_->OnServiceModeCommand(nullptr);
        FileComboWindowTest::TearDown();
    }

    // A feature set with exactly the given features on, selected for the documents made next.
    void UseFeatures(std::initializer_list<std::int32_t> on) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : on) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("editors" + std::to_string(++sets_));
        RegisterSubsetOptions(name, set);
        SelectFeatureSet(name);
    }
    void ServiceMode(bool on) {
        if (defaults_->IsServiceMode() == on) return;
        defaults_->SetAccessCodePrompt([](ui::HWND, const CStr&, const std::function<bool(const CStr&)>&) { return true; });
        defaults_->OnServiceModeCommand(nullptr);
        ASSERT_EQ(defaults_->IsServiceMode(), on);
    }
    // The folder the tube pickers list ("*.STB").
    std::filesystem::path TubeFolder() {
        return std::filesystem::path(files_->FindDirectoryInfoForFileType(8).GetFolder().ToUtf8());
    }
    std::filesystem::path DataFolder() const { return root_ / "ini" / "data"; }
    CFileSpec SpecOf(const std::filesystem::path& p) const { return CFileSpec(CStr::FromUtf8(p.string())); }
    // A tube file of the tube folder named `name` (its description), type 2 with the given
    // warm and cold free spaces.
    std::filesystem::path WriteTube(const std::string& file, const char16_t* name, double warm, double cold) {
        const auto p = TubeFolder() / file;
        CSampleTube tube(SpecOf(p), VHI_EXCLUSIVE);
        EXPECT_TRUE(tube.IsOpen());
        tube.SetComment(name);
        tube.GetData().m_warmFreeSpace.Set(warm);
        tube.GetData().m_coldFreeSpace.Set(cold);
        EXPECT_NE(tube.SaveAs(CFileSpec()), 0);
        return p;
    }
    // Opens `object` in a document window of its own.
    void OpenWindow(CCoordSubset* object, ui::Rect rect = {0, 0, 720, 700}) {
        container = std::make_unique<CContainer>(object, true);
        ASSERT_TRUE(container->CreateChildFrame(rect));
        ui::test::ProcessPending();
    }
    ui::Window* Item(CVHEditor& editor, int id) const { return editor.GetWindow()->GetDlgItem(id); }
    bool Visible(CVHEditor& editor, int id) const {
        ui::Window* item = Item(editor, id);
        return item && item->IsWindowVisible();
    }
    bool Enabled(CVHEditor& editor, int id) const {
        ui::Window* item = Item(editor, id);
        return item && item->IsWindowEnabled();
    }
    // Saves a shot of the main frame as build/test/screenshots/<name>.
    void Screenshot(const std::string& name) {
        const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(folder);
        const auto path = folder / name;
        std::filesystem::remove(path);
        ASSERT_TRUE(ui::test::GrabPng(main.GetHandle(), path.string()));
        EXPECT_GT(std::filesystem::file_size(path), 3000u);
    }

    ScopedUnitChoices units_;
    ScopedDataObjectRegistry types_;

private:
    int sets_ = 0;
};
