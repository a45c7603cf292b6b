#pragma once
// An adsorptive document opened in its document window under a shown main frame, with a scripted
// message log, a scripted file dialog and gas property files written on demand.

#include "editor/tests/ContainerTestSupport.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/editors/CAdsorptiveDataEditor.h"
#include "adsorptive/tests/AdsorptiveFixture.h"
#include "app/fileselector/CFileSelector.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/tests/LocaleScope.h"

#include <fstream>
#include <optional>
#include <string>

class AdsorptiveEditorTest : public AdsorptiveFixture {
protected:
    void SetUp() override {
        AdsorptiveFixture::SetUp();
        ASSERT_EQ(InstallMessageLog(std::make_unique<ScriptedLogSink>(&shown, &answers, &recorded)), 3);
        ASSERT_TRUE(main.CreateFrame(u"Station", {0, 0, 1000, 760}));
        main.ShowWindow(ui::SW_SHOW);
        previousMain = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(main.GetHandle());
        savedRunner = CFileSelector::ShellRunner();
        CFileSelector::ShellRunner() = [this](CFileSelector& selector, CFileSpec&, CStr& result) {
            ++fileDialogs;
            if (!fileAnswer) return 2;
            result = CStr::FromUtf8((root_ / *fileAnswer).string());
            selector.SelectedFiles() = {result};
            return 1;
        };
    }
    void TearDown() override {
        container.reset();
        ui::test::ProcessPending();
        CFileSelector::ShellRunner() = savedRunner;
        ui::Application::Instance().SetMainWindow(previousMain);
        CloseMessageLog();
        AdsorptiveFixture::TearDown();
    }

    // A fresh feature set holding exactly `on`, which documents opened afterwards take.
    void Features(std::initializer_list<std::int32_t> on) {
        const CStr name = CStr::FromUtf8("Features " + std::to_string(++featureSets));
        UseFeatures(name.Str().c_str(), on);
        featureName = name;
    }
    // Every feature the editor reads, on.
    void AllFeatures() {
        Features({8192, 8193, 8194, 8195, 8196, 8198, 8199, 8200, 8201, 8202, 8203, 8204, 8206, 8208,
                             8209, 8211, 8213, 8214, 8215});
    }
    // A saved adsorptive document of the library folder, changed by `edit` first.
    std::filesystem::path SaveDocument(const std::string& name, const std::function<void(SAdsorptiveData&)>& edit = {}) {
        container.reset();
        ui::test::ProcessPending();
        const auto path = Library() / name;
        std::filesystem::remove(path);
        CGasAdsAdsorptiveData doc(Spec(path), VHI_EXCLUSIVE, 320, u"N2");
        if (edit) edit(doc.GetData());
        EXPECT_EQ(doc.SaveAs(CFileSpec()), 1);
        return path;
    }
    // The document in its window; the page the container made.
    CAdsorptiveDataEditor* Open(const std::filesystem::path& path) {
        container.reset();
        auto* doc = new CGasAdsAdsorptiveData(Spec(path), VHI_EXCLUSIVE, 320, u"N2");
        doc->LoadFromFile(doc->GetSubsetFile());
        if (!featureName.IsEmpty()) doc->SetFeatureSetByName(featureName);
        document = doc;
        container = std::make_unique<CContainer>(doc, true);
        EXPECT_TRUE(container->CreateChildFrame({10, 10, 900, 700}));
        ui::test::ProcessPending();
        if (container->GetEditors().empty()) return nullptr;
        return dynamic_cast<CAdsorptiveDataEditor*>(container->GetEditors().front());
    }
    // A gas property file of version 7 under the settings folder.
    void WriteGasPropertyFile(const std::string& name, const std::string& hsd = "0.38", const std::string& rows =
                                                                                            "100 0.99 0.995 0.997\n760 0.95 0.96 0.97\n") {
        std::ofstream(root_ / name) << "FPIv7\n# for the tests\n#\n"
                                       "number_of_atoms 2\nMW\t28.0134\nMFC 1.0\nKalrez 1\nHSD " << hsd
                                    << "\nTC 0.026\nspecific_heat_capacity 1.04\nTcrit 126.2\nPcrit 25500\nTtrip 63.15\nPtrip 94\n"
                                       "temperature 77\t87 97\npsat 760 2000 4000\npsub 0 0 0\ngamma 1 1 1\nvliquid 34.7 36.1 37.9\n"
                                    << rows;
    }
    // Selects the line of `text` as the user does; false when the combo has none.
    static bool Choose(CFileSelectComboField& combo, const char16_t* text) {
        for (int i = 0; i < static_cast<int>(combo.SendMessage(ui::CB_GETCOUNT)); ++i) {
            if (combo.GetItemText(i) != CStr(text)) continue;
            ui::test::SelectItem(combo.GetHandle(), i);
            return true;
        }
        return false;
    }
    // Replaces the text of the current page's edit `id`, typed.
    void Enter(int id, const char16_t* text) {
        ui::HWND edit = container->GetEditors().front()->GetDlgItemHandle(id);
        ui::SendMessage(edit, ui::EM_SETSEL, 0, static_cast<ui::LParam>(-1));
        ui::test::Type(edit, text);
    }
    static CStr Resource(unsigned id) {
        CStr text;
        text.LoadString(id);
        return text;
    }

    LocaleScope locale{"C"};
    std::vector<CStr> shown;
    std::vector<CStr> recorded;
    std::deque<SLogAnswer> answers;
    HostFrame main;
    ui::HWND previousMain = 0;
    std::unique_ptr<CContainer> container;
    CGasAdsAdsorptiveData* document = nullptr;
    CFileSelector::Runner savedRunner;
    std::optional<std::string> fileAnswer;
    int fileDialogs = 0;
    int featureSets = 0;
    CStr featureName;
    ui::test::ModalScript script{ui::test::FailTest};
};
